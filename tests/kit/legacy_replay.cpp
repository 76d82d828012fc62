/*
 * Replays a recorded game and reports the first way in which it departs from the recording. The
 * text is parsed into a game number, a seed, a step count, banners, per-step digests and final
 * counters; a fresh HeadlessHost then plays itself from that seed. The host's digest is compared
 * after each step, the banners and final counters once the steps are done. An empty result means
 * that everything matched.
 */
#include "kit/legacy_replay.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/host.h"
#include "kit/host_fixture.h"

namespace {

class Digest {
 public:
  template <typename T>
  Digest& operator<<(const T& v) {
    // Takes the object's bytes as they lie in memory, so a whole array goes in at once and the
    // result depends on the types' sizes and byte order.
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ULL;
    return *this;
  }
  Digest& operator<<(const HitRect& r) { return *this << r.Left << r.Top << r.Right << r.Bottom; }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Recordings hold results of exactly this sequence: adding, dropping or moving a field here
// changes the digests and old recordings stop matching. Clock fields, pictures, standing texts and
// the HumanWait fields are not part of it.
uint64_t LegacyHostDigest(const TForm1& f) {
  Digest d;
  d << f.QuitRequested << f.AutoPlayStep << f.AutoPlayLevel << f.ModalBusy << f.DialogResult
    << f.SoundOut << f.GameNo << f.Coin << f.SCoin << f.Debt << f.SDebt << f.Jackpot
    << f.SJackpot << f.Phase << f.PhaseStep << f.Game << f.SGame << f.SelectionDeals
    << f.SelectionWins;
  d << f.StockRect << f.PileRect;
  for (const HitRect& r : f.RowRects) d << r;
  d << f.StockLayers << f.PileLayers << f.RowCounts;
  d << f.Deck << f.SparePile << f.WorkArray1 << f.WorkArray2 << f.Foundations
    << f.FoundationHints << f.Grid << f.GridRaised << f.GridHints << f.AuxRows << f.StakeTable
    << f.CardRows << f.RowFaceUp << f.RowRaised << f.RowHints << f.RummyScratch
    << f.RummyScratch2 << f.TablePile << f.TablePileFaceUp << f.TablePileRaised
    << f.TablePileHints << f.Layout << f.LayoutFree << f.LayoutRaised << f.LayoutHints
    << f.ScratchA << f.ScratchB << f.ScratchC << f.ScratchD << f.ScratchE << f.ScratchF;
  d << f.LeadSuit << f.PickFlag << f.PickRow << f.PickIndex << f.Turn << f.RivalFace
    << f.OpponentFaces << f.RedealsLeft << f.MoveResult << f.AppActive << f.SeatStates
    << f.SeatFlags << f.HandFlag << f.TrumpSuit << f.Scores << f.HandTallies << f.HandLimit
    << f.SidePot << f.LastCapturer << f.TableCardX << f.TableCardY;
  d << f.PlayCounter << f.CardBackDesign << f.Dragging << f.HeldCard;
  return d.value();
}

struct Counters {
  long step = 0;
  bool won = false;
  int32_t coin = 0, game = 0, deals = 0, wins = 0, jackpot = 0;
  bool operator==(const Counters&) const = default;
};

Counters Read(const TForm1& f) {
  return {0, false, f.Coin, f.Game, f.SelectionDeals, f.SelectionWins, f.Jackpot};
}

// The labels between the numbers are read and dropped, so the order alone decides which counter
// gets which value.
bool ReadCounters(std::istringstream& in, Counters& b) {
  std::string c, g, d, w, j;
  return static_cast<bool>(in >> c >> b.coin >> g >> b.game >> d >> b.deals >> w >> b.wins >> j >>
                           b.jackpot);
}

}  // namespace

bool IsLegacyReplay(const std::string& text) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  return text.rfind("zem-golden-replay 1\n", 0) == 0;
}

std::string CheckLegacyReplay(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  int game = 0;
  long steps = 0;
  uint32_t seed = 0;
  std::vector<Counters> banners;
  std::vector<uint32_t> digests;
  Counters final;
  bool inDigests = false;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word == "zem-golden-replay") continue;
    if (word == "final") {
      ReadCounters(in, final);
      inDigests = false;
    } else if (inDigests) {
      // The first word of the line was already taken above, so it is converted before another is
      // read.
      do digests.push_back(static_cast<uint32_t>(std::stoul(word, nullptr, 16)));
      while (in >> word);
    } else if (word == "game") {
      in >> game;
    } else if (word == "seed") {
      in >> seed;
    } else if (word == "steps") {
      in >> steps;
    } else if (word == "banner") {
      Counters b;
      std::string result;
      in >> b.step >> result;
      b.won = result == "won";
      ReadCounters(in, b);
      banners.push_back(b);
    } else if (word == "digests") {
      inDigests = true;
    }
  }
  // Also guarantees that digests[s - 1] below exists for every step.
  if (static_cast<long>(digests.size()) != steps) return "the recording does not read";
  HeadlessHost h(game, seed);
  h.StartAutoPlay(0);
  std::vector<Counters> played;
  bool wasInBanner = false;
  for (long s = 1; s <= steps; ++s) {
    h.Step();
    const uint64_t d = LegacyHostDigest(h.f());
    // The recording keeps 32 bits, the two halves xored: 0x1111111122222222 becomes 0x33333333.
    if (static_cast<uint32_t>(d ^ (d >> 32)) != digests[s - 1])
      return "the host first differs after step " + std::to_string(s);
    const bool inBanner = h.f().Phase == PhaseWon || h.f().Phase == PhaseLost;
    // A banner can last several steps; only the step that enters it is noted.
    if (inBanner && !wasInBanner) {
      Counters b = Read(h.f());
      b.step = s;
      b.won = h.f().Phase == PhaseWon;
      played.push_back(b);
    }
    wasInBanner = inBanner;
  }
  if (played != banners) return "the banners differ";
  Counters last = Read(h.f());
  // Both sides leave step at 0 and won at false, so just the counters decide.
  if (!(last == final)) return "the final counters differ";
  return "";
}
