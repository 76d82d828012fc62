// The memory games (49 and 50): the board, the human's clicks, the memory
// the computer seats share and how they use it, sets taken and turns, and
// how long a turned card shows.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "app/games.h"
#include "games/common/form.h"
#include "games/four_player/grid.h"
#include "games/four_player/memory_games.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int Concentration = 49, Ultra = 50;
// Steps 0 to SetSize - 1 are the turn's picks, card by card.
constexpr int ThirdPick = 2;

class MemoryTest : public HostFixture {
 protected:
  void Deal(int game) { ASSERT_TRUE(DealToPlay(game)); }

  // The board from a list of cards by place (NoCard for taken places),
  // nothing remembered or turned, `turn` to turn its first card.
  void SetBoard(const std::vector<int>& board, int turn) {
    TForm1& f = F();
    for (int r : {BoardRow, MemoryRow, TurnedRow}) {
      std::fill(f.CardRows[r], f.CardRows[r] + 53, NoCard);
      std::fill(f.RowFaceUp[r], f.RowFaceUp[r] + 53, 0);
    }
    std::copy(board.begin(), board.end(), f.CardRows[BoardRow]);
    std::fill(f.Scores, f.Scores + 4, 0);
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = MemoryPickStep(0);
  }
  // A full board: place p holds card p.
  void SetOrderedBoard(int turn) {
    std::vector<int> board(52);
    std::iota(board.begin(), board.end(), 0);
    SetBoard(board, turn);
  }
  void Remember(int place) { F().CardRows[MemoryRow][place] = F().CardRows[BoardRow][place]; }
  // A click where no other place's card lies over or under place p's.
  void ClickPlace(int p) { Click(GridPlaceX(p) + 25, GridPlaceY(p) + 30); }
  bool FaceUp(int p) { return F().RowFaceUp[BoardRow][p] == 1; }
};

TEST_F(MemoryTest, DealsTheBoardFaceDown) {
  Deal(Concentration);
  std::vector<int> cards(F().CardRows[BoardRow], F().CardRows[BoardRow] + 52);
  std::sort(cards.begin(), cards.end());
  for (int c = 0; c < 52; ++c) ASSERT_EQ(cards[c], c);
  for (int p = 0; p < 52; ++p) {
    EXPECT_FALSE(FaceUp(p));
    EXPECT_EQ(F().CardRows[MemoryRow][p], NoCard);
  }
  EXPECT_EQ(F().Turn, 0);
}

// Two clicks turn two cards; a pair goes to the human's row and he turns
// again; a click on a turned card, a taken place or off the board does
// nothing.
TEST_F(MemoryTest, TheHumanTurnsTwoCardsAndTakesAPair) {
  Deal(Concentration);
  SetOrderedBoard(3);
  const int spade5 = MakeCard(SuitSpades, RankFive), heart5 = MakeCard(SuitHearts, RankFive);
  F().CardRows[BoardRow][20] = NoCard;
  ClickPlace(20);
  Click(590, 390);
  EXPECT_EQ(F().PhaseStep, MemoryPickStep(0));
  ClickPlace(spade5);
  EXPECT_TRUE(FaceUp(spade5));
  EXPECT_EQ(F().PhaseStep, MemoryPickStep(1));
  ClickPlace(spade5);
  EXPECT_EQ(F().PhaseStep, MemoryPickStep(1)) << "the card already turned";
  // Where two places overlap, the one drawn last (the higher) is taken.
  Click(GridPlaceX(heart5) + 5, GridPlaceY(heart5) + 5);
  EXPECT_TRUE(FaceUp(heart5));
  EXPECT_FALSE(FaceUp(heart5 - 1));
  EXPECT_EQ(F().PhaseStep, MemoryStepAfterPicks(ConcentrationSetSize, MemoryCompare));
  StepGame();  // the pair is taken
  EXPECT_EQ(F().Scores[3], 2);
  EXPECT_EQ(F().CardRows[TakenRow][0], spade5);
  EXPECT_EQ(F().CardRows[TakenRow][1], heart5);
  EXPECT_EQ(F().CardRows[BoardRow][spade5], NoCard);
  EXPECT_EQ(F().PhaseStep, MemoryStepAfterPicks(ConcentrationSetSize, MemoryTaken));
  StepGame();
  EXPECT_EQ(F().Turn, 3) << "the taker turns again";
  EXPECT_EQ(F().PhaseStep, MemoryPickStep(0));
}

// What anyone turns up and back, the human included, every computer seat
// remembers; the first to find two known cards of a rank takes them.
TEST_F(MemoryTest, TheComputerSeatsRememberWhatWasShown) {
  Deal(Concentration);
  SetOrderedBoard(3);
  const int spade5 = MakeCard(SuitSpades, RankFive), heart5 = MakeCard(SuitHearts, RankFive);
  const int club9 = MakeCard(SuitClubs, RankNine);
  ClickPlace(spade5);
  ClickPlace(club9);
  StepGame();  // no pair: turned back
  EXPECT_EQ(F().PhaseStep, MemoryStepAfterPicks(ConcentrationSetSize, MemoryNextSeat));
  EXPECT_FALSE(FaceUp(spade5));
  EXPECT_EQ(F().CardRows[MemoryRow][spade5], spade5);
  EXPECT_EQ(F().CardRows[MemoryRow][club9], club9);
  StepGame();
  EXPECT_EQ(F().Turn, 0);
  // Seat 0 once saw the five of hearts as well.
  Remember(heart5);
  StepGame();
  EXPECT_TRUE(FaceUp(spade5)) << "the known pair's first card";
  StepGame();
  EXPECT_TRUE(FaceUp(heart5));
  StepGame();
  EXPECT_EQ(F().Scores[0], 2);
  EXPECT_EQ(F().CardRows[MemoryRow][spade5], NoCard);
  EXPECT_EQ(F().CardRows[MemoryRow][heart5], NoCard);
  EXPECT_EQ(F().CardRows[TakenRow][0], NoCard) << "a computer seat's cards are only counted";
}

TEST_F(MemoryTest, TheSecondCardFollowsTheMemoryOrIsUnknown) {
  Deal(Concentration);
  const int spade5 = MakeCard(SuitSpades, RankFive), club5 = MakeCard(SuitClubs, RankFive);
  const int club9 = MakeCard(SuitClubs, RankNine);
  for (int n = 0; n < 20; ++n) {
    SetOrderedBoard(0);
    Remember(club5);
    Remember(club9);
    MemoryTurnUp(spade5, 0);
    EXPECT_EQ(ConcentrationPickSecond(), 1);
    EXPECT_EQ(F().CardRows[TurnedRow][1], club5);

    // The mate unknown: a card nobody has seen, never the first again.
    SetOrderedBoard(0);
    for (int p = 0; p < 52; ++p)
      if (p != spade5 && p % 13 != RankFive && p < 50) Remember(p);
    MemoryTurnUp(spade5, 0);
    EXPECT_EQ(ConcentrationPickSecond(), 0);
    const int second = F().CardRows[TurnedRow][1];
    EXPECT_TRUE(second == 50 || second == 51 || CardRank(second) == RankFive) << second;
    EXPECT_NE(second, spade5);
  }
}

// A seat's last pair ends the match without a turn change; the most cards
// win and a tie for the most never goes to the human.
TEST_F(MemoryTest, TheLastPairEndsTheMatch) {
  Deal(Concentration);
  std::vector<int> board(52, NoCard);
  board[3] = MakeCard(SuitSpades, RankTwo);
  board[40] = MakeCard(SuitDiamonds, RankTwo);
  SetBoard(board, 1);
  Remember(3);
  Remember(40);
  const int32_t before[4] = {12, 14, 10, 14};
  std::copy(before, before + 4, F().Scores);
  for (int i = 0; i < 4; ++i) StepGame();  // first, second, taken, the taker's portrait
  EXPECT_EQ(F().Scores[1], 16);
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[1]);
}

// The second card of a turn shows for half a second on the window before
// the cards are turned back.
TEST_F(MemoryTest, TurnedCardsShowBeforeTheyAreTurnedBack) {
  Deal(Concentration);
  SetOrderedBoard(0);
  StepGame();
  StepGame();
  int up = 0;
  for (int p = 0; p < 52; ++p) up += FaceUp(p) ? 1 : 0;
  ASSERT_EQ(up, 2);
  EXPECT_EQ(*F().Image1, *F().TableBackBuffer) << "the turned cards are on the window";
  EXPECT_GE(F().NextTickTime - static_cast<int32_t>(platform.now), 500);
  StepGame();
  up = 0;
  for (int p = 0; p < 52; ++p) up += FaceUp(p) ? 1 : 0;
  EXPECT_EQ(up, 0);
}

TEST_F(MemoryTest, UltraFollowsItsMemoryOnlyToCompleteASet) {
  Deal(Ultra);
  const int jacks[4] = {MakeCard(SuitSpades, RankJack), MakeCard(SuitHearts, RankJack),
                        MakeCard(SuitDiamonds, RankJack), MakeCard(SuitClubs, RankJack)};
  // Four known jacks: the lowest first, then the others in order.
  SetOrderedBoard(0);
  for (int j : jacks) Remember(j);
  EXPECT_EQ(UltraConcentrationPick1(), 1);
  EXPECT_EQ(F().CardRows[TurnedRow][0], jacks[0]);
  EXPECT_EQ(UltraConcentrationPick2(), 1);
  EXPECT_EQ(UltraConcentrationPick3(), 1);
  EXPECT_EQ(UltraConcentrationPick4(), 1);
  EXPECT_EQ(std::vector<int>(F().CardRows[TurnedRow], F().CardRows[TurnedRow] + 4),
            std::vector<int>(jacks, jacks + 4));

  // Three known: the first card is an unknown one.
  for (int n = 0; n < 20; ++n) {
    SetOrderedBoard(0);
    for (int j = 1; j < 4; ++j) Remember(jacks[j]);
    EXPECT_EQ(UltraConcentrationPick1(), 0);
    EXPECT_NE(F().CardRows[TurnedRow][0], jacks[1]);
    // Had it turned the unknown jack, the memory completes the set.
    SetOrderedBoard(0);
    for (int j = 1; j < 4; ++j) Remember(jacks[j]);
    MemoryTurnUp(jacks[0], 0);
    EXPECT_EQ(UltraConcentrationPick2(), 1);
    EXPECT_EQ(F().CardRows[TurnedRow][1], jacks[1]);
    // Two known with an unknown first: not a set, so an unknown second.
    SetOrderedBoard(0);
    Remember(jacks[2]);
    Remember(jacks[3]);
    MemoryTurnUp(jacks[0], 0);
    EXPECT_EQ(UltraConcentrationPick2(), 0);
    EXPECT_NE(F().CardRows[TurnedRow][1], jacks[2]);
    EXPECT_NE(F().CardRows[TurnedRow][1], jacks[3]);
  }
}

// The human's turn ends at the first card of another rank, and every card
// turned is remembered; four of one rank are taken as a set of four.
TEST_F(MemoryTest, UltraTheHumanTurnsUpToFour) {
  Deal(Ultra);
  const int queens[4] = {MakeCard(SuitSpades, RankQueen), MakeCard(SuitHearts, RankQueen),
                         MakeCard(SuitDiamonds, RankQueen), MakeCard(SuitClubs, RankQueen)};
  SetOrderedBoard(3);
  ClickPlace(queens[0]);
  ClickPlace(queens[1]);
  EXPECT_EQ(F().PhaseStep, ThirdPick);
  ClickPlace(MakeCard(SuitClubs, RankTwo));
  EXPECT_EQ(F().PhaseStep, MemoryStepAfterPicks(UltraConcentrationSetSize, MemoryCompare))
      << "another rank ends the turn at once";
  ClickPlace(queens[2]);
  EXPECT_FALSE(FaceUp(queens[2]));
  StepGame();
  for (int c : {queens[0], queens[1], MakeCard(SuitClubs, RankTwo)}) {
    EXPECT_EQ(F().CardRows[MemoryRow][c], c);
    EXPECT_FALSE(FaceUp(c));
  }
  EXPECT_EQ(F().PhaseStep, MemoryStepAfterPicks(UltraConcentrationSetSize, MemoryNextSeat));

  SetOrderedBoard(3);
  for (int q : queens) ClickPlace(q);
  EXPECT_EQ(F().PhaseStep, MemoryStepAfterPicks(UltraConcentrationSetSize, MemoryCompare));
  StepGame();
  EXPECT_EQ(F().Scores[3], 4);
  EXPECT_EQ(std::vector<int>(F().CardRows[TakenRow], F().CardRows[TakenRow] + 4),
            std::vector<int>(queens, queens + 4));
  EXPECT_EQ(F().PhaseStep, MemoryStepAfterPicks(UltraConcentrationSetSize, MemoryTaken));
  StepGame();
  EXPECT_EQ(F().Turn, 3);
  EXPECT_EQ(F().PhaseStep, MemoryPickStep(0));
}

TEST_F(MemoryTest, TheMouseDoesNothingOnAComputersTurnOrInAutoPlay) {
  Deal(Concentration);
  SetOrderedBoard(2);
  F().Image1MouseDown(GridPlaceX(10) + 25, GridPlaceY(10) + 30);
  EXPECT_FALSE(FaceUp(10));
  SetOrderedBoard(3);
  F().AutoPlayStep = 5;
  F().Image1MouseDown(GridPlaceX(10) + 25, GridPlaceY(10) + 30);
  EXPECT_FALSE(FaceUp(10));
}

}  // namespace
