#include "kit/golden_replay.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/host.h"
#include "kit/host_fixture.h"

namespace {

// FNV-1a over the bytes of each field, in the host's order.
class Digest {
 public:
  template <typename T>
  Digest& operator<<(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ULL;
    return *this;
  }
  Digest& operator<<(const HitRect& r) { return *this << r.Left << r.Top << r.Right << r.Bottom; }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

ReplayBanner Counters(const TForm1& f) {
  ReplayBanner b;
  b.coin = f.Coin;
  b.game = f.Game;
  b.deals = f.SelectionDeals;
  b.wins = f.SelectionWins;
  b.jackpot = f.Jackpot;
  return b;
}

std::string CountersText(const ReplayBanner& b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "coin %d game %d deals %d wins %d jackpot %d", b.coin, b.game,
                b.deals, b.wins, b.jackpot);
  return buf;
}

std::string BannerText(const ReplayBanner& b) {
  return "banner " + std::to_string(b.step) + (b.won ? " won " : " lost ") + CountersText(b);
}

bool ReadCounters(std::istringstream& in, ReplayBanner& b) {
  std::string c, g, d, w, j;
  return static_cast<bool>(in >> c >> b.coin >> g >> b.game >> d >> b.deals >> w >> b.wins >> j >>
                           b.jackpot) &&
         c == "coin" && g == "game" && d == "deals" && w == "wins" && j == "jackpot";
}

bool InBanner(const TForm1& f) { return f.Phase == PhaseWon || f.Phase == PhaseLost; }

}  // namespace

uint64_t HostDigest(const TForm1& f) {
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

Replay PlayReplay(int game, const std::string& key, long steps, uint32_t seed) {
  Replay r;
  r.game = game;
  r.key = key;
  r.seed = seed;
  r.steps = steps;
  HeadlessHost h(game, seed);
  h.StartAutoPlay(0);
  bool wasInBanner = InBanner(h.f());
  r.digests.reserve(steps);
  for (long s = 1; s <= steps; ++s) {
    h.Step();
    const uint64_t d = HostDigest(h.f());
    r.digests.push_back(static_cast<uint32_t>(d ^ (d >> 32)));
    const bool inBanner = InBanner(h.f());
    if (inBanner && !wasInBanner) {
      ReplayBanner b = Counters(h.f());
      b.step = s;
      b.won = h.f().Phase == PhaseWon;
      r.banners.push_back(b);
    }
    wasInBanner = inBanner;
  }
  r.final = Counters(h.f());
  return r;
}

long ReplayLength(int game, uint32_t seed) {
  HeadlessHost h(game, seed);
  h.StartAutoPlay(0);
  bool wasInBanner = InBanner(h.f());
  int banners = 0;
  long s = 0;
  while (banners < 3 && s < 2000000) {
    h.Step();
    ++s;
    const bool inBanner = InBanner(h.f());
    if (inBanner && !wasInBanner) ++banners;
    wasInBanner = inBanner;
  }
  // A few steps past the third banner show the frame's step after it.
  return (s + 16 + 255) / 256 * 256;
}

std::string FormatReplay(const Replay& r) {
  std::string out = "zem-golden-replay 1\n";
  out += "game " + std::to_string(r.game) + " " + r.key + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  out += "steps " + std::to_string(r.steps) + "\n";
  for (const ReplayBanner& b : r.banners) out += BannerText(b) + "\n";
  out += "digests\n";
  char hex[10];
  for (size_t i = 0; i < r.digests.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%08x", r.digests[i]);
    out += hex;
    out += (i % 16 == 15 || i + 1 == r.digests.size()) ? "\n" : " ";
  }
  out += "final " + CountersText(r.final) + "\n";
  return out;
}

bool ParseReplay(const std::string& text, Replay& r, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  bool inDigests = false, done = false;
  while (std::getline(lines, line)) {
    ++lineNo;
    std::istringstream in(line);
    if (lineNo == 1) {
      if (line != "zem-golden-replay 1") return fail("not a golden replay");
      continue;
    }
    std::string word;
    if (!(in >> word)) continue;
    if (word == "final") {
      if (!ReadCounters(in, r.final)) return fail("bad final counters");
      done = true;
    } else if (inDigests) {
      do {
        if (word.size() != 8) return fail("bad digest " + word);
        r.digests.push_back(static_cast<uint32_t>(std::stoul(word, nullptr, 16)));
      } while (in >> word);
    } else if (word == "game") {
      if (!(in >> r.game >> r.key)) return fail("bad game line");
    } else if (word == "seed") {
      if (!(in >> r.seed)) return fail("bad seed");
    } else if (word == "steps") {
      if (!(in >> r.steps)) return fail("bad steps");
    } else if (word == "banner") {
      ReplayBanner b;
      std::string result;
      if (!(in >> b.step >> result) || (result != "won" && result != "lost") ||
          !ReadCounters(in, b))
        return fail("bad banner");
      b.won = result == "won";
      r.banners.push_back(b);
    } else if (word == "digests") {
      inDigests = true;
    } else {
      return fail("unknown line");
    }
  }
  if (!done) return fail("no final line");
  if (static_cast<long>(r.digests.size()) != r.steps)
    return fail(std::to_string(r.digests.size()) + " digests for " + std::to_string(r.steps) +
                " steps");
  return true;
}

std::string CompareReplays(const Replay& want, const Replay& got) {
  const size_t n = std::min(want.digests.size(), got.digests.size());
  for (size_t i = 0; i < n; ++i) {
    if (want.digests[i] == got.digests[i]) continue;
    std::string out = "the host first differs after step " + std::to_string(i + 1) + "\n";
    for (const ReplayBanner& b : want.banners)
      if (b.step <= static_cast<long>(i + 1)) out += "  recorded " + BannerText(b) + "\n";
    for (const ReplayBanner& b : got.banners)
      if (b.step <= static_cast<long>(i + 1)) out += "  played   " + BannerText(b) + "\n";
    return out;
  }
  if (want.digests.size() != got.digests.size()) return "the number of steps differs";
  if (want.banners != got.banners) {
    std::string out = "the banners differ\n";
    for (const ReplayBanner& b : want.banners) out += "  recorded " + BannerText(b) + "\n";
    for (const ReplayBanner& b : got.banners) out += "  played   " + BannerText(b) + "\n";
    return out;
  }
  if (!(want.final == got.final))
    return "the final counters differ: recorded " + CountersText(want.final) + ", played " +
           CountersText(got.final);
  return "";
}

std::string ReplayFileName(int game, const std::string& key) {
  char num[8];
  std::snprintf(num, sizeof num, "%03d", game);
  return std::string(num) + "_" + key + ".txt";
}
