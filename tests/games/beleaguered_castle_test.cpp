// Beleaguered Castle (17), Streets and Alleys (28) and Fortress (29).
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/engine.h"
#include "games/solitaire/rules.h"
#include "kit/card_names.h"
#include "kit/host_fixture.h"
#include "patience_helpers.h"

namespace {

int Rows(int game) { return game == 29 ? 10 : 8; }

int RowLen(int r) { return PileCount(Form1->CardRows[r]); }

class CastleTest : public PatienceTest {
 protected:
  // Lays out rows (left to right) and foundation tops; 99 = empty foundation.
  void Lay(const std::vector<std::vector<int>>& rows, std::initializer_list<int> found) {
    for (int r = 0; r < 10; ++r)
      for (int s = 0; s < 53; ++s) {
        f().CardRows[r][s] = NoCard;
        f().RowFaceUp[r][s] = 0;
        f().RowHints[r][s] = 0;
      }
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t s = 0; s < rows[r].size(); ++s) {
        f().CardRows[r][s] = rows[r][s];
        f().RowFaceUp[r][s] = 1;
      }
    int i = 0;
    for (int t : found) f().Foundations[i++] = t;
    Step();
  }
  int X(int game, int r, int slot) const { return (r < Rows(game) / 2 ? 10 : 335) + 11 * slot; }
  int Y(int game, int r) const { return game == 29 ? 8 + 72 * (r % 5) : 20 + 80 * (r % 4); }
  // Drags the card at slot `slot` of row `from` onto the last card of row `to`.
  void Move(int game, int from, int slot, int to) {
    const int n = RowLen(to);
    const int tx = X(game, to, n == 0 ? 0 : n - 1);
    MouseDown(X(game, from, slot) + 5, Y(game, from) + 30);
    MouseMove(tx + 30, Y(game, to) + 30);
    MouseUp(tx + 30, Y(game, to) + 30);
    Settle();
    Step();
  }
};

TEST_F(CastleTest, DealsLayTheRowsAndFoundations) {
  struct Case {
    int game;
    std::vector<int> lengths;
    bool aces;
  };
  const Case cases[] = {
      {17, {6, 6, 6, 6, 6, 6, 6, 6}, true},
      {28, {7, 7, 7, 7, 6, 6, 6, 6}, false},
      {29, {6, 5, 5, 5, 5, 6, 5, 5, 5, 5}, false},
  };
  for (const Case& c : cases) {
    Deal(c.game);
    for (int r = 0; r < Rows(c.game); ++r) {
      EXPECT_EQ(RowLen(r), c.lengths[r]) << "game " << c.game << " row " << r;
      for (int s = 0; s < RowLen(r); ++s) EXPECT_EQ(f().RowFaceUp[r][s], 1);
    }
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(f().Foundations[i], c.aces ? MakeCard(i, RankAce) : NoCard) << "game " << c.game;
    EXPECT_EQ(f().SelectionDeals, 1);
  }
}

TEST_F(CastleTest, RowsTakeOneRankLowerAnySuitAndEmptyRowsOnlyKings) {
  Deal(17);
  // Row 0 ends in a king, row 1 in a two, row 2 holds a queen under a five,
  // row 3 is empty.
  Lay({{Card("5S"), Card("KH")},
       {Card("6D"), Card("2C")},
       {Card("QD"), Card("5C")},
       {},
       {Card("JS")},
       {Card("KH"), Card("6S")}},
      {Card("AS"), Card("AH"), Card("AD"), Card("AC")});
  Move(17, 2, 0, 0);  // the queen with the five to its right onto the king
  EXPECT_EQ(RowLen(0), 4);
  EXPECT_EQ(f().CardRows[0][2], Card("QD"));
  EXPECT_EQ(f().CardRows[0][3], Card("5C"));
  EXPECT_EQ(RowLen(2), 0);
  Move(17, 4, 0, 3);  // a jack on an empty row goes back
  EXPECT_EQ(RowLen(3), 0);
  EXPECT_EQ(f().CardRows[4][0], Card("JS"));
  Move(17, 5, 0, 3);  // a king with its card goes onto the empty row
  EXPECT_EQ(RowLen(3), 2);
  EXPECT_EQ(f().CardRows[3][0], Card("KH"));
  EXPECT_EQ(RowLen(5), 0);
}

TEST_F(CastleTest, SingleCardGoesToItsFoundationWhereverReleased) {
  Deal(28);
  Lay({{Card("KS"), Card("AH")},
       {Card("2C"), Card("AD"), Card("QS")},
       {Card("2S")},
       {Card("AC")},
       {Card("KD")}},
      {99, 99, 99, 99});
  MouseDown(X(28, 0, 1) + 5, Y(28, 0) + 30);
  MouseUp(590, 390);
  Settle();
  EXPECT_EQ(f().Foundations[SuitHearts], Card("AH"));
  // An ace carried with a card to its right goes to no foundation but may
  // lie on a two; and a king may lie on an ace.
  Move(28, 1, 1, 2);
  EXPECT_EQ(f().Foundations[SuitDiamonds], NoCard);
  EXPECT_EQ(f().CardRows[2][1], Card("AD"));
  EXPECT_EQ(f().CardRows[2][2], Card("QS"));
  EXPECT_EQ(RowLen(1), 1);
  Move(28, 4, 0, 3);
  EXPECT_EQ(f().CardRows[3][1], Card("KD"));
}

TEST_F(CastleTest, FortressBuildsInSuitUpOrDown) {
  Deal(29);
  struct Case {
    int target, moving;
    bool taken;
  };
  const Case cases[] = {
      {Card("5H"), Card("6H"), true},   {Card("7H"), Card("6H"), true},
      {Card("6H"), Card("6S"), false},   {Card("7S"), Card("6H"), false},
      {Card("AC"), Card("2C"), true},    {Card("AC"), Card("KC"), false},
      {Card("KC"), Card("QC"), true}, {Card("3C"), Card("2C"), true},
  };
  for (const Case& c : cases) {
    // Rows 2 and 3 keep a move open, so the game plays on after each drop.
    Lay({{Card("KD"), c.target}, {Card("QD"), c.moving}, {Card("8S")}, {Card("9S")}},
        {99, 99, 99, 99});
    ASSERT_EQ(f().Phase, PhasePlay);
    MouseDown(X(29, 1, 1) + 5, Y(29, 1) + 30);
    MouseUp(X(29, 0, 1) + 30, Y(29, 0) + 30);
    Settle();
    EXPECT_EQ(RowLen(0), c.taken ? 3 : 2) << c.moving << " on " << c.target;
  }
}

TEST_F(CastleTest, FortressLosesOnTheFifthMoveOfOneCardButNotForHints) {
  Deal(29);
  // The six of hearts can go back and forth between the five and the seven;
  // nothing can go to a foundation.
  Lay({{Card("KS"), Card("5H")}, {Card("KD"), Card("7H")}, {Card("KC"), Card("6H")},
       {Card("QS")}, {Card("QD")}, {Card("QC")}, {Card("KH")}, {Card("QH")},
       {Card("JS")}, {Card("JD")}},
      {99, 99, 99, 99});
  for (int i = 0; i < 10; ++i) {
    Hint();
    Step();
  }
  EXPECT_EQ(f().PlayCounter, 0);
  EXPECT_EQ(f().HandLimit, NoCard);
  EXPECT_EQ(f().RowHints[2][1], 1);
  int from = 2;
  for (int i = 0; i < 5; ++i) {
    const int to = i % 2 == 0 ? 0 : 1;
    Move(29, from, RowLen(from) - 1, to);
    from = to;
    if (i < 4) {
      EXPECT_EQ(f().Phase, PhasePlay) << "move " << i;
    }
  }
  EXPECT_EQ(f().PlayCounter, 4);
  RunUntil([&] { return f().Phase != PhasePlay; }, 5);
  EXPECT_EQ(CheckFortressState(), 0);
}

TEST_F(CastleTest, FortressFinderMovesAndCounts) {
  Deal(29);
  Lay({{Card("KS"), Card("5H")}, {Card("KD"), Card("6H")}}, {99, 99, 99, 99});
  EXPECT_EQ(FortressFindMove(1), 1);
  EXPECT_EQ(RowLen(1), 2);
  EXPECT_EQ(f().RowHints[0][1], 1);
  EXPECT_EQ(f().RowHints[1][1], 1);
  // The first scan offers a card onto the card just above it.
  EXPECT_EQ(FortressFindMove(0), 1);
  EXPECT_EQ(f().CardRows[1][2], Card("5H"));
  EXPECT_EQ(f().HandLimit, Card("5H"));
  EXPECT_EQ(f().PlayCounter, 0);
}

TEST_F(CastleTest, ReleaseOverNothingPutsTheRunBack) {
  Deal(17);
  const std::vector<int> before(&f().CardRows[5][0], &f().CardRows[5][6]);
  MouseDown(X(17, 5, 2) + 5, Y(17, 5) + 30);
  EXPECT_EQ(RowLen(5), 2);
  MouseDown(X(17, 1, 0) + 5, Y(17, 1) + 30);  // a second button lifts nothing
  EXPECT_EQ(f().WorkArray1[0], before[2]);
  MouseUp(300, 395);
  Settle();
  EXPECT_EQ(std::vector<int>(&f().CardRows[5][0], &f().CardRows[5][6]), before);
}

TEST_F(CastleTest, RandomDragsBetweenTheRows) {
  for (int game : {17, 28, 29}) {
    std::vector<HitRect> places;
    for (int r = 0; r < Rows(game); ++r)
      places.push_back({X(game, r, 0), Y(game, r), X(game, r, 11), Y(game, r) + 67});
    for (int i = 0; i < 4; ++i) places.push_back({270, 20 + 80 * i, 323, 87 + 80 * i});
    RandomDrags(CastleKit(game), places, 400, game);
  }
}

}  // namespace
