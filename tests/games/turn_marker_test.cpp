// The turn marker at the human's seat tells the truth. A player reads it as
// "your move", so in every four-player game: whenever the window shows it
// there, a click is taken at once; and a game that stands still waiting for
// a click it would take shows it there, whoever the turn names (a chip, a
// bid or the next card of a run may be asked of him out of turn).
//
// The player of this test clicks as soon as the marker points at him, and
// whenever the table has stood still for a moment he tries the places where
// a click may mean something (the kit's aims and every card of the four
// hands, then the whole table, point by point), as someone who does not
// know the game would, until one is taken.
// A click is taken when its mouse-down changes the game (HostDigest). The
// marker is known by the colour of its icon on the kit's glyph sheet.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "games/four_player/four_player.h"
#include "kit/game_rows.h"
#include "kit/golden_replay.h"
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

  // The kit's aims and the four hands first, then the whole table.
  bool AClickIsTaken(const KitGame& kit, std::mt19937& rng) {
    std::vector<std::pair<int, int>> places = kit.aims;
    for (int seat = 0; seat < SeatCount; ++seat)
      for (int s = 0; s < 53; ++s)
        if (f().CardRows[seat][s] != NoCard)
          places.push_back({HandSlotX(s) + 5, HandSlotY(seat, s) + 10});
    if (OneTaken(places, rng)) return true;
    places.clear();
    for (int y = 5; y < 400; y += 10)
      for (int x = 5; x < 600; x += 10) places.push_back({x, y});
    return OneTaken(places, rng);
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
  int shown = 0, unmarkedWaits = 0;
  bool markers = false;
  uint64_t last = 0;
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
    if (MarkerAt(HumanSeat)) {
      ++shown;
      const std::string where = Where();
      EXPECT_TRUE(AClickIsTaken(kit, rng)) << "the marker points at the human, no click is taken ("
                                           << where << ", step " << step << ")";
    } else if (still >= kStill) {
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
