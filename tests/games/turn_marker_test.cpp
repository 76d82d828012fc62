// The turn marker at the human's seat tells the truth. A player reads it as
// "your move", so in every four-player game: whenever the window shows it
// there, a click is taken at once; and whenever a click would be taken, the
// window shows it there, from the first picture of his move on, whoever the
// turn names (a chip, a bid or the next card of a run may be asked of him
// out of turn).
//
// The player of this test clicks as soon as the marker points at him, and
// whenever the table has stood still for a moment he tries the places where
// a click may mean something (the kit's aims and every card of the four
// hands, then the whole table, point by point), as someone who does not
// know the game would, until one is taken. After every other step of a deal
// in play the test asks whether one of the kit's aims or the hands' cards
// would be taken: it tries each and puts the host back as it was.
// A click is taken when its mouse-down changes the game (the host's game
// fields, which HostDigest reads). The marker is known by the colour of its
// icon on the kit's glyph sheet.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "games/four_player/four_player.h"
#include "kit/game_rows.h"
#include "kit/golden_replay.h"
#include "kit/host_fields.h"
#include "kit/host_fixture.h"
#include "kit/synthetic_sheets.h"

namespace {

// Steps each game is played for, the player starting a new match whenever
// one ends.
const int kSteps = getenv("TM_STEPS") ? atoi(getenv("TM_STEPS")) : 1500;
// Steps without a change after which the player tries his clicks.
constexpr int kStill = 3;

class FourPlayerTurnMarker : public ::testing::TestWithParam<GameRow>, public HeadlessHost {
 protected:
  FourPlayerTurnMarker() : HeadlessHost(GetParam().game, getenv("TM_SEED") ? atoi(getenv("TM_SEED")) : 12345) {
    *f().GlyphSheet = kit::GlyphSheet();
  }

  // The turn icon (either direction) at `seat`'s place on the window.
  bool MarkerAt(int seat) {
    const QImage& glyph = *f().GlyphSheet;
    const QRgb c = f().Image1->pixel(90, 30 + 80 * seat);
    return c == glyph.pixel(20 * IconTurn + 5, 30) || c == glyph.pixel(20 * IconTurnReverse + 5, 30);
  }

  // Whether a click at one of `places`, tried from a random one on, is
  // taken: its mouse-down changes the game.
  bool OneTaken(const std::vector<std::pair<int, int>>& places, std::mt19937& rng) {
    const size_t first = rng() % places.size();
    for (size_t k = 0; k < places.size(); ++k) {
      const auto [x, y] = places[(first + k) % places.size()];
      const uint64_t before = HostDigest(f());
      f().Image1MouseDown(x, y);
      const bool taken = HostDigest(f()) != before;
      MouseUp(x, y);
      if (taken) return true;
    }
    return false;
  }

  // The kit's aims and a point of every card of the four hands.
  std::vector<std::pair<int, int>> AimsAndHands(const KitGame& kit) {
    std::vector<std::pair<int, int>> places = kit.aims;
    for (int seat = 0; seat < SeatCount; ++seat)
      for (int s = 0; s < 53; ++s)
        if (f().CardRows[seat][s] != NoCard)
          places.push_back({HandSlotX(s) + 5, HandSlotY(seat, s) + 10});
    return places;
  }

  // The kit's aims and the four hands first, then the whole table.
  bool AClickIsTaken(const KitGame& kit, std::mt19937& rng) {
    std::vector<std::pair<int, int>> places = AimsAndHands(kit);
    if (OneTaken(places, rng)) return true;
    places.clear();
    for (int y = 5; y < 400; y += 10)
      for (int x = 5; x < 600; x += 10) places.push_back({x, y});
    return OneTaken(places, rng);
  }

  // Whether a click at one of the kit's aims or on a hand's card would be
  // taken now. Each is tried in turn; the host (its game and clock fields,
  // the standing texts, the table and the window) is put back as it was
  // after every try, so the game goes on as if none had been made.
  bool AClickWouldBeTaken(const KitGame& kit) {
    auto* host = reinterpret_cast<unsigned char*>(&f());
    static const std::vector<HostField> kept = [] {
      std::vector<HostField> v;
      for (const HostField& field : HostFields())
        if (field.role == FieldRole::Game || field.role == FieldRole::Clock) v.push_back(field);
      return v;
    }();
    std::vector<unsigned char> saved(sizeof(TForm1));
    for (const HostField& field : kept)
      std::memcpy(saved.data() + field.offset, host + field.offset, field.size);
    const std::vector<StandingText> texts = f().StandingTexts;
    const QImage table = *f().TableBackBuffer, window = *f().Image1;
    auto restore = [&] {
      for (const HostField& field : kept)
        std::memcpy(host + field.offset, saved.data() + field.offset, field.size);
      f().StandingTexts = texts;
      *f().TableBackBuffer = table;
      *f().Image1 = window;
    };
    for (const auto& [x, y] : AimsAndHands(kit)) {
      f().Image1MouseDown(x, y);
      bool changed = false;
      for (const HostField& field : kept)
        changed = changed || (field.role == FieldRole::Game &&
                              std::memcmp(host + field.offset, saved.data() + field.offset,
                                          field.size) != 0);
      restore();
      if (changed) return true;
    }
    return false;
  }

  std::string Where() {
    std::ostringstream s;
    s << "Phase " << f().Phase << ", PhaseStep " << f().PhaseStep << ", Turn " << f().Turn;
    return s.str();
  }
};

TEST_P(FourPlayerTurnMarker, AtTheHumansSeatOnlyWhileAClickIsTaken) {
  const KitGame kit = GetParam().describe(GetParam().game);
  std::mt19937 rng(GetParam().game + (getenv("TM_SEED") ? atoi(getenv("TM_SEED")) : 0));
  int shown = 0, unmarkedWaits = 0, unmarkedClicks = 0;
  std::string firstUnmarked;
  bool markers = false;
  uint64_t last = 0, probed = 0;
  int still = 0;
  for (int step = 0; step < kSteps; ++step) {
    Step();
    if (f().Phase == PhaseWaitStart) {
      Click(300, 200);
      continue;
    }
    const uint64_t now = HostDigest(f());
    still = now == last ? still + 1 : 0;
    markers = markers || MarkerAt(0) || MarkerAt(1) || MarkerAt(2);
    const bool pointsAtHim = MarkerAt(HumanSeat);
    if (pointsAtHim) {
      ++shown;
      const std::string where = Where();
      EXPECT_FALSE(MarkerAt(0) || MarkerAt(1) || MarkerAt(2))
          << "the marker points at the human and at another seat (" << where << ", step " << step
          << ")";
      const bool taken = AClickIsTaken(kit, rng);
      EXPECT_TRUE(taken) << "the marker points at the human, no click is taken (" << where
                         << ", step " << step << ")";
      // The picture his move left stands until the next step: where his
      // next click would be taken at once, it points at him too.
      if (taken && !MarkerAt(HumanSeat) && AClickWouldBeTaken(kit) && unmarkedClicks++ == 0)
        firstUnmarked = Where() + ", after his click at step " + std::to_string(step);
    } else {
      // The picture this step left is the one the player sees while the
      // game stands here: where a click of his would be taken, it must
      // point at him.
      const bool playing = f().Phase == PhasePlay || f().Phase == PhaseResolve;
      if (markers && playing && now != probed) {
        probed = now;
        if (AClickWouldBeTaken(kit) && unmarkedClicks++ == 0)
          firstUnmarked = Where() + ", step " + std::to_string(step);
      }
    }
    if (!pointsAtHim && still >= kStill) {
      // Whatever Turn holds: a game may wait on the human's click before
      // it names him the seat to move.
      const bool playing = f().Phase == PhasePlay || f().Phase == PhaseResolve;
      const std::string where = Where();
      if (AClickIsTaken(kit, rng) && playing && markers) {
        ++unmarkedWaits;
        ADD_FAILURE() << "the game waited for the human's click with no marker at his seat ("
                      << where << ", step " << step << ")";
      }
      still = 0;
    }
    last = HostDigest(f());
  }
  RecordProperty("MarkerAtTheHuman", shown);
  // A table with a turn marker shows it at the human's seat too.
  if (markers) {
    EXPECT_GT(shown, 0);
  }
  EXPECT_EQ(unmarkedWaits, 0);
  EXPECT_EQ(unmarkedClicks, 0) << "a click of the human's would have been taken with no marker at "
                                  "his seat, first at "
                               << firstUnmarked;
}

std::vector<GameRow> FourPlayerRows() {
  std::vector<GameRow> rows;
  for (const GameRow& r : EveryGameRow())
    if (r.game >= 46) rows.push_back(r);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Game, FourPlayerTurnMarker, ::testing::ValuesIn(FourPlayerRows()),
                         [](const ::testing::TestParamInfo<GameRow>& info) {
                           return GameCaseName(info.param);
                         });

}  // namespace
