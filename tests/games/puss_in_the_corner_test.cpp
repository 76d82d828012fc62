// Puss in the Corner (22).
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"
#include "kit/card_names.h"
#include "kit/host_fixture.h"
#include "patience_helpers.h"

namespace {

int Count(const int* pile) { return PileCount(pile); }

class PussTest : public PatienceTest {
 protected:
  void SetUp() override { Deal(22); }
  void SetWaste(int c) {
    f().TablePile[0] = c;
    Step();
  }
  // Presses in the middle of PileRect and lets go at (x1, y1) without a Step. A drop on a corner
  // pile shows in CardRows at once; the foundation and refill checks wait for Settle.
  void Drag(int x1, int y1) {
    const HitRect& w = f().PileRect;
    MouseDown((w.Left + w.Right) / 2, (w.Top + w.Bottom) / 2);
    MouseMove(x1, y1);
    MouseUp(x1, y1);
  }
};

TEST_F(PussTest, DealPutsTheAcesUpAndTurnsOneCard) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f().Foundations[i], MakeCard(i, RankAce));
    EXPECT_EQ(f().WorkArray1[i], 1);
    EXPECT_EQ(Count(f().CardRows[i]), 0);
  }
  // 52 cards less the four aces and the one turned up.
  EXPECT_EQ(Count(f().Deck), 47);
  EXPECT_NE(f().TablePile[0], NoCard);
}

TEST_F(PussTest, APressBesideEveryCardLeavesTheGameListening) {
  MouseDown(590, 10);
  EXPECT_EQ(f().PhaseStep, PlayFree);
  EXPECT_EQ(f().Dragging, 0);
  MouseUp(590, 10);
  Step();
  const int w = f().TablePile[0];
  const HitRect& r = f().PileRect;
  MouseDown((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(f().PhaseStep, PlayHolding);
  // During a drag the held card lies in slot 0 of row 7.
  EXPECT_EQ(f().CardRows[7][0], w);
}

TEST_F(PussTest, FoundationsBuildByColour) {
  struct Case {
    int foundationTop, card;
    bool taken;
  };
  // Colour and the next rank decide, not suit: the two of clubs goes on the ace of spades, the two
  // of hearts does not. A five cannot skip onto a two, and a king does not wrap round to an ace.
  const Case cases[] = {
      {Card("AS"), Card("2C"), true},    {Card("AS"), Card("2H"), false},
      {Card("2D"), Card("3H"), true},  {Card("2D"), Card("5D"), false},
      {Card("KH"), Card("AD"), false},  {Card("QC"), Card("KS"), true},
  };
  for (const Case& c : cases) {
    f().Foundations[0] = c.foundationTop;
    f().WorkArray1[0] = 5;
    SetWaste(c.card);
    Drag(150 + 26, 120 + 30);
    Settle();
    EXPECT_EQ(f().Foundations[0], c.taken ? c.card : c.foundationTop) << c.card;
    if (!c.taken) {
      EXPECT_EQ(f().TablePile[0], c.card);
    }
  }
}

TEST_F(PussTest, WasteGoesOnAnyCornerPileSilentlyAndPilesOnlyGoUp) {
  const int first = f().TablePile[0];
  platform.sounds.clear();
  Drag(273 + 26, 217 + 30);  // corner pile 3, empty
  EXPECT_EQ(f().CardRows[3][0], first);
  EXPECT_TRUE(platform.sounds.empty());
  Settle();
  // The emptied waste takes the next stock card without a click.
  EXPECT_NE(f().TablePile[0], NoCard);
  const int second = f().TablePile[0];
  Drag(273 + 26, 217 + 30);
  Settle();
  // Slot 0 is a pile's top, so the second card pushes the first down to slot 1.
  EXPECT_EQ(f().CardRows[3][0], second);
  EXPECT_EQ(f().CardRows[3][1], first);
  // The pile's top dropped on another pile goes home.
  Step();
  const HitRect r = f().RowRects[3];
  MouseDown((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  // Corner pile 0 is empty, and an empty corner took a waste card above, so this refusal depends
  // on where the card came from.
  MouseUp(80 + 26, 90 + 30);
  Settle();
  EXPECT_EQ(f().CardRows[3][0], second);
  EXPECT_EQ(f().CardRows[0][0], NoCard);
}

TEST_F(PussTest, FinderPlacesTheWasteByRank) {
  // Piles hold a five and a king; a waste three goes on the nearest higher
  // rank, the five.
  f().CardRows[1][0] = Card("KS");
  f().CardRows[2][0] = Card("5H");
  f().CardRows[0][0] = Card("KD");
  f().CardRows[3][0] = Card("QC");
  f().TablePile[0] = Card("3S");
  // The three is 2 below the five, 9 below the queen and 10 below the kings. Argument 1 only marks
  // pile 2 and leaves the waste card for the next call; argument 0 moves it.
  EXPECT_EQ(PussInTheCornerFindMove(1), 1);
  EXPECT_EQ(f().RowHints[2][0], 1);
  EXPECT_EQ(PussInTheCornerFindMove(0), 1);
  EXPECT_EQ(f().CardRows[2][0], Card("3S"));
  EXPECT_EQ(f().TablePile[0], NoCard);
}

TEST_F(PussTest, RandomDragsBetweenThePlaces) {
  std::vector<HitRect> places = {{455, 290, 508, 357}};
  for (int p = 0; p < 4; ++p) {
    const int x = p % 2 == 0 ? 80 : 273, y = 90 + 127 * (p / 2);
    // Corner piles start at x 80 or 273 and y 90 or 217; the 10 pixels of margin reach past their
    // upper left edges.
    places.push_back({x - 10, y - 10, x + 45, y + 60});
  }
  for (int i = 0; i < 4; ++i) {
    const int x = 150 + 53 * (i % 2), y = 120 + 67 * (i / 2);
    places.push_back({x, y, x + 53, y + 67});
  }
  RandomDrags(WastePilesKit(22), places, 400, 22);
}

}  // namespace
