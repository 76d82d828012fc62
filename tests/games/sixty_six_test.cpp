/*
 * Plays prepared positions of sixty-six, game 37, through the hosted form and checks cards, points
 * and phases after each move. The tests write state through f() and read it through F(), so a
 * position must be laid completely before the first click or Step. Human moves go in as clicks on
 * the window, while Step and RunUntil carry the game through the computer's moves and the scoring.
 * Points, closing, marriages and tricks are all kept in Grid, and match points in Scores.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/sixty_six.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {


constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, Cl = SuitClubs;
// The suit comes first, then the rank; clubs are called Cl above because C is this function.
constexpr int C(int suit, int rank) { return MakeCard(suit, rank); }

class SixtySixTest : public HostFixture {
 protected:
  SixtySixTest() { Select(37); }
  // A hand in play with these cards, up-card and stock, at PhasePlay `step`.
  void Lay(std::vector<int> human, std::vector<int> computer, int up, std::vector<int> stock,
           int step, int turn) {
    // A real deal comes first, so that the form is in a running hand before its cards are
    // replaced.
    ASSERT_TRUE(DealToPlay(37));
    // Clears every column, not just the hand's, so that no dealt card survives beside the laid
    // ones. Row 0 is the human's hand, row 1 the computer's, and row 4 holds the trick with the
    // human's card in column 0 and the computer's in column 1. Only rows 0 and 4 lie face up.
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 53; ++k) {
        f().CardRows[r][k] = NoCard;
        f().RowRaised[r][k] = 0;
        f().RowFaceUp[r][k] = r == 0 || r == 4 ? 1 : 0;
      }
    for (int k = 0; k < 53; ++k) f().Deck[k] = f().TablePile[k] = NoCard;
    // Column 0 is the human's and column 1 the computer's: row 0 counts card points, row 2 marks a
    // declared marriage and row 3 counts tricks. Grid[1][0] is set once the stock is closed.
    for (auto& row : f().Grid) row[0] = row[1] = 0;
    for (size_t i = 0; i < human.size(); ++i) f().CardRows[0][i] = human[i];
    for (size_t i = 0; i < computer.size(); ++i) f().CardRows[1][i] = computer[i];
    // Deck[0] is the next card to be drawn, so the order of `stock` matters.
    for (size_t i = 0; i < stock.size(); ++i) f().Deck[i] = stock[i];
    f().TablePile[0] = up;
    f().Scores[0] = f().Scores[1] = 0;
    // Phase, step and turn are set last and put the game at the wanted point, wherever the deal
    // had left it.
    f().Phase = PhasePlay;
    f().PhaseStep = step;
    f().Turn = turn;
  }
  int Points(int side) { return F().Grid[0][side]; }
};

// Cards in the hand lie 53 pixels apart from x = 37, and 20 more lands inside the card: slot 2
// gives 37 + 106 + 20 = 163.
int HandX(int slot) { return 37 + 53 * slot + 20; }

TEST_F(SixtySixTest, TheHumansNineAsksForATrumpChangeWhileTheTableStandsStill) {
  // The nine is a heart and the up-card a spade, so the question does not depend on the nine
  // matching the up-card's suit.
  const int nine = C(H, RankNine), up = C(S, RankQueen);
  for (int answer : {1, 0}) {
    Lay({C(S, RankAce), C(S, RankTen), nine, C(D, RankJack), C(Cl, RankKing), C(Cl, RankAce)},
        {C(H, RankAce), C(H, RankTen), C(D, RankNine), C(D, RankTen), C(Cl, RankNine), C(Cl, RankTen)},
        up, {C(D, RankAce), C(D, RankKing), C(H, RankJack)}, StepLead, 0);
    bool still = false;
    platform.messages.clear();
    platform.messageAnswers = {answer};
    // Runs while the question is open: ten seconds pass and five ticks are delivered, yet step,
    // turn and the nine in its slot must stay as they were.
    platform.whileModal = [&] {
      const int step = F().PhaseStep, turn = F().Turn;
      platform.Advance(10000);
      RunTicks(5);
      still = F().ModalBusy == 1 && F().PhaseStep == step && F().Turn == turn &&
              F().CardRows[0][2] == nine;
    };
    Click(HandX(2), 300);
    // The callback refers to locals of this pass, so it is dropped before they go out of scope.
    platform.whileModal = nullptr;
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].label1, "切り札の変更をしますか？");
    EXPECT_TRUE(platform.messages[0].cancelVisible);
    EXPECT_TRUE(still) << "the table moved while the question was open";
    if (answer == 1) {
      // Accepting first swaps the nine with the up-card; the new trump is turned only in the step
      // that follows.
      EXPECT_EQ(F().CardRows[0][2], up);
      EXPECT_EQ(F().TablePile[0], nine);
      EXPECT_EQ(F().PhaseStep, StepTrumpChange);
      ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepLead; }, 5));
      // The next stock card on the nine names the new trump; the human
      // leads again.
      EXPECT_EQ(F().TablePile[0], C(D, RankAce));
      EXPECT_EQ(F().TablePile[1], nine);
      EXPECT_EQ(F().Deck[0], C(D, RankKing));
      EXPECT_EQ(F().Turn, 0);
    } else {
      // Cancel leads the nine.
      EXPECT_EQ(F().CardRows[4][0], nine);
      EXPECT_EQ(F().CardRows[0][2], NoCard);
      EXPECT_EQ(F().TablePile[0], up);
      EXPECT_EQ(F().PhaseStep, StepAnswer);
      EXPECT_EQ(F().Turn, 1);
    }
  }
}

TEST_F(SixtySixTest, AMarriageScoresOnlyForTheSideThatTakesTheTrick) {
  struct Case {
    // Card points plus the marriage: the king counts 4 and the nine nothing, so 4 + 20 = 24, or 44
    // in trumps. When the ace wins, the human gets 11 + 4 = 15 and the computer nothing.
    int trump, answer, computerPoints, humanPoints;
  } cases[] = {
      {H, RankNine, 4 + 20, 0},   // the king takes the nine: 20
      {S, RankNine, 4 + 40, 0},   // in trumps: 40
      {S, RankAce, 0, 11 + 4},    // the ace takes the king: no marriage
  };
  for (const Case& c : cases) {
    // The computer leads its king of spades, holding the queen.
    Lay({C(S, RankAce), C(S, RankNine), C(D, RankNine)},
        {C(S, RankKing), C(S, RankQueen), C(Cl, RankJack)}, C(c.trump, RankJack),
        {C(D, RankAce), C(D, RankKing), C(H, RankAce)}, StepLead, 1);
    Step();
    EXPECT_EQ(F().CardRows[4][1], C(S, RankKing));
    EXPECT_EQ(F().PhaseStep, StepLeadMarriage);
    // The marriage is only marked here; its points wait until the trick is decided.
    EXPECT_EQ(F().Grid[2][1], 1);
    Step();  // "マリッジ"
    ASSERT_EQ(F().PhaseStep, StepAnswer);
    // Slot 0 holds the ace of spades and slot 1 the nine.
    Click(HandX(c.answer == RankAce ? 0 : 1), 300);
    EXPECT_EQ(F().PhaseStep, StepTrick);
    Step();
    EXPECT_EQ(Points(1), c.computerPoints) << c.trump << " " << c.answer;
    EXPECT_EQ(Points(0), c.humanPoints) << c.trump << " " << c.answer;
    // The mark is cleared whether or not the marriage scored, so it cannot count again in a later
    // trick.
    EXPECT_EQ(F().Grid[2][1], 0);
  }
}

TEST_F(SixtySixTest, ClosingStopsTheDrawingAndHidesTheStock) {
  Lay({C(S, RankAce), C(S, RankNine), C(D, RankNine)}, {C(S, RankKing), C(H, RankQueen), C(Cl, RankJack)},
      C(H, RankJack), {C(D, RankAce), C(D, RankKing), C(H, RankAce)}, StepLead, 0);
  // The stock is drawn over this pixel, so a difference from the bare background means that it is
  // visible.
  auto stockShows = [] {
    return F().TableBackBuffer->pixel(560, 200) != F().TableBackground->pixel(560, 200);
  };
  EXPECT_TRUE(stockShows());
  Click(460, 357);  // CLOSE
  EXPECT_EQ(F().Grid[1][0], 1);
  EXPECT_FALSE(stockShows());
  // Closing does not use up the lead: the human still has to play a card.
  EXPECT_EQ(F().PhaseStep, StepLead);
  Click(HandX(0), 300);  // the ace of spades
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepLead || F().Phase != PhasePlay; }, 10));
  EXPECT_EQ(F().Deck[0], C(D, RankAce)) << "nobody draws after a close";
  EXPECT_EQ(F().Deck[2], C(H, RankAce));
  // The human leads again because his ace took the trick, although the computer held the queen of
  // hearts, a trump.
  EXPECT_EQ(F().Turn, 0);
  // A closed hand that nobody takes with 66 gives no game point.
  f().Phase = PhaseResolve;
  f().PhaseStep = PhaseFirstStep;
  Step();
  EXPECT_EQ(F().Scores[0] + F().Scores[1], 0);
  EXPECT_EQ(F().Phase, PhaseWaitStart);
}

TEST_F(SixtySixTest, TheLastTrickWithoutAClosingAddsTen) {
  Lay({C(S, RankAce)}, {C(S, RankNine)}, C(H, RankJack), {C(D, RankAce)}, StepLead, 0);
  Click(HandX(0), 300);
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepLastTrick; }, 10));
  // The ace counts 11, the nine nothing and the last trick 10, which makes 21.
  EXPECT_EQ(Points(0), 11 + 10);
  // A deep copy is needed, since the next step draws its text into the same image.
  const QImage before = F().Image1->copy();
  Step();  // "ラストゲーム"
  EXPECT_NE(F().Image1->copy(), before);
  EXPECT_EQ(F().Phase, PhaseResolve);
}

TEST_F(SixtySixTest, SixtySixEndsTheHandAtOnceAndScoresOneToThreeGamePoints) {
  struct Case {
    // Game points depend on the loser: 33 card points or more cost one, fewer cost two, and no
    // trick at all costs three. The pair 33 and 32 tests both sides of that limit.
    int humanPoints, humanTricks, gamePoints;
  } cases[] = {{40, 3, 1}, {33, 1, 1}, {32, 1, 2}, {0, 0, 3}};
  for (const Case& c : cases) {
    // The human's marriage, declared, is lost with the trick.
    Lay({C(S, RankNine), C(D, RankQueen)}, {C(S, RankTen), C(Cl, RankTen)}, C(H, RankJack),
        {C(D, RankAce), C(D, RankKing), C(H, RankAce)}, StepTrick, 1);
    f().CardRows[4][1] = C(S, RankAce);
    f().CardRows[4][0] = C(S, RankKing);
    f().Grid[2][0] = 1;
    // The trick adds 11 for the ace and 4 for the king, so 60 becomes 75 and passes 66 with cards
    // still in hand.
    f().Grid[0][1] = 60;
    f().Grid[0][0] = c.humanPoints;
    f().Grid[3][0] = c.humanTricks;
    Step();
    EXPECT_EQ(Points(1), 75);
    EXPECT_EQ(Points(0), c.humanPoints) << "the marriage of the side that lost the trick";
    ASSERT_EQ(F().Phase, PhaseResolve) << "the hand ends with cards in hand";
    Step();
    EXPECT_EQ(F().Scores[1], c.gamePoints) << c.humanPoints << " " << c.humanTricks;
    EXPECT_EQ(F().Scores[0], 0);
  }
}

TEST_F(SixtySixTest, SevenGamePointsEndTheMatch) {
  // One game point is won in each pass: 6 becomes 7 and ends the match, while 5 becomes 6 and the
  // match waits for another hand.
  for (int human : {6, 5}) {
    Lay({}, {}, C(H, RankJack), {}, StepFirstLead, 0);
    f().Phase = PhaseResolve;
    f().Scores[0] = human;
    f().Grid[0][0] = 70;
    // The computer has 40 points and two tricks, so the human's win is worth exactly one game
    // point.
    f().Grid[0][1] = 40;
    f().Grid[3][1] = 2;
    // Read after the deal in Lay, so that only the resolving step can account for a change.
    const int coins = F().Coin;
    Step();
    EXPECT_EQ(F().Scores[0], human + 1);
    EXPECT_EQ(F().Phase, human + 1 >= 7 ? PhaseWon : PhaseWaitStart);
    EXPECT_EQ(F().Coin, coins + (human + 1 >= 7 ? 1 : 0));
  }
}

}  // namespace
