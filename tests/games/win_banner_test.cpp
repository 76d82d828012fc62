// Every game's win banner stands over a table that counts its win: the
// right-hand counter the player reads under "WIN !" is the one the state
// holds, never the count from before the win, in every family and whichever
// step of the game counted it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/match.h"
#include "kit/card_names.h"
#include "kit/game_rows.h"
#include "kit/host_fixture.h"
#include "kit/synthetic_sheets.h"

namespace {

// Five times what the slowest game takes to win (Remaining Ten).
constexpr int kMaxSteps = 400000;

// Accordion's auto player wins no deal in two million steps: each of its deals
// starts play one move from the win instead, every card on the first pile
// but the two of clubs, which lies alone on the second, under the three of
// clubs.
constexpr int kAccordion = 12;
void AccordionOneMoveFromItsWin() {
  TForm1& f = *Form1;
  for (int p = 0; p < 7; ++p)
    for (int k = 0; k < 53; ++k) f.CardRows[p][k] = NoCard, f.RowFaceUp[p][k] = 0;
  for (int& c : f.Deck) c = NoCard;
  const int two = Card("2C"), three = Card("3C");
  int k = 0;
  f.CardRows[0][k++] = three;
  for (int c = 0; c < 52; ++c)
    if (c != two && c != three) f.CardRows[0][k++] = c;
  f.CardRows[1][0] = two;
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 53; ++i) f.RowFaceUp[p][i] = f.CardRows[p][i] != NoCard;
}

class EveryWinBanner : public ::testing::TestWithParam<GameRow>, public HeadlessHost {
 protected:
  EveryWinBanner() : HeadlessHost(GetParam().game) { *f().GlyphSheet = kit::GlyphSheet(); }

  // Auto-play at `level` until a win banner has shown; false when none came
  // within kMaxSteps. At level 1 a lost game hands the tour on: the game is
  // selected again, as the player would.
  bool ToWinBanner(int level) {
    const int game = GetParam().game;
    StartAutoPlay(level);
    for (int steps = 0; steps < kMaxSteps; ++steps) {
      if (f().Phase == PhaseWon) {
        Step();  // the banner
        return true;
      }
      if (f().GameNo != game) Select(game);
      if (game == kAccordion && f().Phase == PhasePlay) AccordionOneMoveFromItsWin();
      Step();
    }
    return false;
  }

  // The hint button stands whole under the banner: counting the win drew
  // nothing over its edge (the counter's label begins in its last column).
  void ExpectWholeHintButton() {
    const KitGame g = GetParam().describe(GetParam().game);
    if (g.hintX < 0) return;
    const QImage shown = f().TableBackBuffer->copy(g.hintX, g.hintY, 30, 30);
    DrawIconButton(IconButtonHint, 0, g.hintX, g.hintY);
    EXPECT_EQ(shown, f().TableBackBuffer->copy(g.hintX, g.hintY, 30, 30))
        << "the hint button at (" << g.hintX << ", " << g.hintY << ") is drawn over";
  }

  // The counter under the banner is the one the table shows for the state:
  // the selection's wins once a deal is counted, else (and on the level-1
  // tour) the coins.
  void ExpectShownCount() {
    const kit::ShownCounter shown = kit::ShownWinCounter(*f().Image1);
    const bool coins = f().AutoPlayLevel == 1 || f().SelectionDeals == 0;
    EXPECT_EQ(shown.row, coins ? 1 : 0);
    EXPECT_EQ(shown.value, coins ? f().Coin : f().SelectionWins);
  }
};

// Odd-numbered games win on the level-1 tour, where the table shows the
// coins; the others at level 0, where it shows the selection's wins: each
// family shows both. One win each keeps the rarely won games quick.
TEST_P(EveryWinBanner, StandsOverTheCountOfItsWin) {
  const int level = GetParam().game % 2;
  const int32_t coins = f().Coin;
  ASSERT_TRUE(ToWinBanner(level)) << "auto-play won no game";
  ASSERT_EQ(f().Coin, coins + 1);
  ExpectShownCount();
  ExpectWholeHintButton();
}

// Counting a win draws its new digits and nothing else: the picture before
// the count and after differ only in the right-hand counter's digit places,
// whatever stood over the edge of its label.
TEST(CountHumanWin, ChangesOnlyTheDigitsOfTheCount) {
  kit::SheetHost host;
  TForm1& f = *Form1;
  for (const bool selection : {true, false}) {
    SCOPED_TRACE(selection ? "the selection's wins" : "the coins");
    f.SelectionDeals = selection ? 3 : 0;
    f.SelectionWins = 1;
    f.Coin = 99;
    RedrawTable();
    DrawIconButton(IconButtonHint, 0, 380, 350);
    const QImage before = *f.TableBackBuffer;
    CountHumanWin();
    const QImage& after = *f.TableBackBuffer;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
      for (int x = 0; x < before.width(); ++x) {
        if (before.pixel(x, y) == after.pixel(x, y)) continue;
        ++changed;
        // Nine digit places of 13 pixels, 10 apart, from x = 449.
        ASSERT_TRUE(x >= 449 && x < 542 && y >= 370 && y < 383)
            << "(" << x << ", " << y << ") changed";
      }
    }
    EXPECT_GT(changed, 0) << "the new count is drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(Game, EveryWinBanner, ::testing::ValuesIn(EveryGameRow()),
                         [](const ::testing::TestParamInfo<GameRow>& info) {
                           return GameCaseName(info.param);
                         });

}  // namespace
