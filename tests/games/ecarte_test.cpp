/*
 * These tests drive a two-player trick game through its form and judge it by the form's fields. A
 * test usually lays a fixed table over a real deal, then moves the game with single steps or
 * clicks on the window and reads the result. Both accessors reach the same form, so a value
 * written through one is seen through the other. Side 0 is the human and side 1 the computer, in
 * the hands, the scores and the turn. The proposal, the answer, the exchange, the scoring and the
 * king turned up in the deal are covered in that order.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/ecarte.h"
#include "games/two_player/rules.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {


constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, Cl = SuitClubs;
constexpr int C(int suit, int rank) { return MakeCard(suit, rank); }

class EcarteTest : public HostFixture {
 protected:
  EcarteTest() { Select(36); }
  // A dealt hand with these cards and this up-card, at `step` of `phase`.
  void Lay(std::vector<int> human, std::vector<int> computer, int up, int phase, int step) {
    // Dealing first leaves the form in a state the game made itself, and only the fields below are
    // overwritten. The stock and the turn keep their dealt values, so a test that draws cards or
    // depends on the side to move sets those after this call.
    ASSERT_TRUE(DealToPlay(36));
    // Every row is emptied, or cards and marks of the real deal would mix with the given ones.
    // Only row 0, the human's hand, and row 4, the cards played to the trick, lie face up.
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 53; ++k) {
        f().CardRows[r][k] = NoCard;
        f().RowRaised[r][k] = 0;
        f().RowFaceUp[r][k] = r == 0 || r == 4 ? 1 : 0;
      }
    // Rows 0 and 1 count proposals and refusals, rows 2 and 3 the tricks taken. All start at zero,
    // so only what a test sets affects the scoring.
    for (auto& row : f().Grid) row[0] = row[1] = 0;
    for (size_t i = 0; i < human.size(); ++i) f().CardRows[0][i] = human[i];
    for (size_t i = 0; i < computer.size(); ++i) f().CardRows[1][i] = computer[i];
    f().TablePile[0] = up;
    f().Scores[0] = f().Scores[1] = 0;
    f().Phase = phase;
    f().PhaseStep = step;
  }
};

// The up-card is the jack of hearts, so hearts are trumps. The ace ranks below the jack: in the
// fifth case slots 0, 1 and 4 (eight, ace, ten) are marked, while the trump seven and the queen
// stay. With four trumps the odd card goes even when it is a king, as slot 0 shows in the third
// case.
TEST_F(EcarteTest, TheComputerProposesByItsTrumpsKingsAndCourtCards) {
  struct Case {
    const char* what;
    std::vector<int> hand;
    int proposes;
    std::vector<int> marked;  // slots
  } cases[] = {
      {"three kings", {C(S, RankKing), C(H, RankKing), C(D, RankKing), C(S, RankSeven), C(Cl, RankEight)}, 0, {}},
      {"five trumps", {C(H, RankSeven), C(H, RankEight), C(H, RankNine), C(H, RankTen), C(H, RankAce)}, 0, {}},
      {"four trumps give away the fifth card",
       {C(S, RankKing), C(H, RankSeven), C(H, RankEight), C(H, RankNine), C(H, RankAce)}, 1, {0}},
      {"four court cards", {C(S, RankJack), C(S, RankQueen), C(D, RankKing), C(Cl, RankJack), C(H, RankSeven)}, 0, {}},
      {"plain cards below the jack, the ace among them",
       {C(S, RankEight), C(S, RankAce), C(H, RankSeven), C(D, RankQueen), C(Cl, RankTen)}, 1, {0, 1, 4}},
      {"nothing below the jack outside trumps",
       {C(S, RankKing), C(H, RankSeven), C(H, RankEight), C(H, RankNine), C(D, RankQueen)}, 0, {}},
  };
  for (const Case& c : cases) {
    Lay({}, c.hand, C(H, RankJack), PhasePlay, StepPropose);
    EXPECT_EQ(EcarteDecideProposal(1), c.proposes) << c.what;
    // Slots are gathered in ascending order, which is the order the expected lists must use.
    std::vector<int> marked;
    for (int i = 0; i < 5; ++i)
      if (F().RowRaised[1][i]) marked.push_back(i);
    EXPECT_EQ(marked, c.marked) << c.what;
  }
}

TEST_F(EcarteTest, TheHumanAcceptsAProposalByRaisingCardsAndPressingExchange) {
  const std::vector<int> human = {C(S, RankSeven), C(S, RankKing), C(H, RankNine), C(D, RankAce),
                                  C(Cl, RankEight)};
  Lay(human, {C(S, RankEight), C(S, RankAce), C(H, RankSeven), C(D, RankQueen), C(Cl, RankTen)},
      C(H, RankJack), PhasePlay, StepPropose);
  for (int k = 0; k < 53; ++k) f().Deck[k] = NoCard;
  // The exchange takes four of these six cards, one for the human and three for the computer. The
  // two left over are what allows another proposal at the end.
  const std::vector<int> stock = {C(Cl, RankKing), C(Cl, RankQueen), C(Cl, RankJack), C(D, RankKing),
                                  C(D, RankJack), C(H, RankAce)};
  for (size_t i = 0; i < stock.size(); ++i) f().Deck[i] = stock[i];
  f().Turn = 1;
  Step();  // the computer proposes
  EXPECT_EQ(F().Grid[0][0], 1);
  EXPECT_EQ(F().Turn, 0);
  // A deep copy is needed because the step draws on this same picture.
  const QImage before = F().Image1->copy();
  Step();  // "プロポーズ", straight onto the window
  EXPECT_NE(F().Image1->copy(), before);
  ASSERT_EQ(F().PhaseStep, StepAnswer);
  Click(530, 357);  // exchange with no card raised: nothing
  // The ticks give a wrongly accepted click time to show itself.
  RunTicks(3);
  EXPECT_EQ(F().PhaseStep, StepAnswer);
  Click(37 + 20, 300);  // the seven of spades
  EXPECT_EQ(F().RowRaised[0][0], 1);
  Click(530, 357);
  EXPECT_EQ(F().PhaseStep, StepExchange);
  Step();
  // The human's seven first, then the computer's three marked cards.
  EXPECT_EQ(F().CardRows[0][0], C(Cl, RankKing));
  EXPECT_EQ(F().CardRows[1][0], C(Cl, RankQueen));
  EXPECT_EQ(F().CardRows[1][1], C(Cl, RankJack));
  EXPECT_EQ(F().CardRows[1][4], C(D, RankKing));
  EXPECT_EQ(F().CardRows[5][3], C(S, RankSeven)) << "the cards given away are set aside";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(F().RowRaised[0][i] + F().RowRaised[1][i], 0);
  // Stock left: the computer may propose again.
  EXPECT_EQ(F().PhaseStep, StepPropose);
  EXPECT_EQ(F().Turn, 1);
}

// The refusal count must already be 1 right after the click, before another step runs, since the
// trick points depend on it.
TEST_F(EcarteTest, RefusingAProposalIsRecordedByTheButton) {
  Lay({C(S, RankSeven)}, {C(S, RankEight), C(S, RankAce), C(H, RankSeven), C(D, RankQueen), C(Cl, RankTen)},
      C(H, RankJack), PhasePlay, StepPropose);
  f().Turn = 1;
  Step();
  Step();
  Click(460, 357);
  EXPECT_EQ(F().Grid[1][0], 1);
  EXPECT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 5));
  EXPECT_EQ(F().Turn, 1) << "the computer leads the first trick";
}

// Without a proposal the human's trick is worth 2 and the computer's 1; after a refusal it is the
// reverse, and after an exchange each is worth 1. In the sixth case 4 + 2 = 6 passes the five
// points that win the match. In the last, 1 for the fifth trick and 2 more give 3, so a new hand
// is awaited.
TEST_F(EcarteTest, TrickPointsDependOnTheProposal) {
  const int hK = C(H, RankKing), h7 = C(H, RankSeven);
  struct Case {
    const char* what;
    int proposals, refused, humanScore, tricksBefore;
    bool humanTakes;
    int gained, phase;
  } cases[] = {
      {"no proposal: the human scores 2", 0, 0, 0, 0, true, 2, PhaseResolve},
      {"no proposal: the computer 1", 0, 0, 0, 0, false, 1, PhaseResolve},
      {"refused: the computer scores 2", 1, 1, 0, 0, false, 2, PhaseResolve},
      {"refused: the human 1", 1, 1, 0, 0, true, 1, PhaseResolve},
      {"accepted: one each", 2, 0, 0, 0, true, 1, PhaseResolve},
      {"the third trick without a proposal wins the match", 0, 0, 4, 2, true, 2, PhaseWon},
      {"all five tricks: two more after the fifth's point", 1, 0, 0, 4, true, 3, PhaseWaitStart},
  };
  for (const Case& c : cases) {
    Lay({}, {}, C(S, RankSeven), PhaseResolve, StepScore);
    f().Grid[0][0] = c.proposals;
    f().Grid[1][0] = c.refused;
    // Both sides get the same count, so a case works whichever side takes the trick.
    f().Grid[2][0] = f().Grid[3][0] = c.tricksBefore;
    f().Scores[0] = c.humanScore;
    // Both cards are hearts while spades are trumps, so rank alone decides. Slot 0 is the human's
    // card and slot 1 the computer's.
    f().CardRows[4][0] = c.humanTakes ? hK : h7;
    f().CardRows[4][1] = c.humanTakes ? h7 : hK;
    f().Turn = 1;
    const int taker = c.humanTakes ? 0 : 1;
    const int before = F().Scores[taker];
    Step();
    EXPECT_EQ(F().Scores[taker] - before, c.gained) << c.what;
    EXPECT_EQ(F().Scores[1 - taker], taker == 0 ? 0 : c.humanScore) << c.what;
    EXPECT_EQ(F().Phase, c.phase) << c.what;
    EXPECT_EQ(F().Turn, taker) << c.what;
  }
}

TEST_F(EcarteTest, ATurnedUpKingWinsTheMatchForAHumanWithFourPoints) {
  Step();  // the match is set up
  f().Scores[0] = 4;
  Click(300, 200);
  // The deal is stopped just before the up-card is turned, when the top of the stock is still the
  // next card.
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseDeal && F().PhaseStep == DealStepAfter(4); }, 20));
  // A king to be turned up, from the stock or a hand.
  auto king = [](int c) { return c != NoCard && CardRank(c) == RankKing; };
  // The stock is searched first and the hands only if it holds no king.
  int* found = &f().Deck[0];
  for (int k = 1; k < 52 && !king(*found); ++k) found = &f().Deck[k];
  for (int side : {0, 1})
    for (int i = 0; i < 5 && !king(*found); ++i) found = &f().CardRows[side][i];
  // Swapping instead of writing a king keeps every card on the table exactly once.
  std::swap(*found, f().Deck[0]);
  ASSERT_TRUE(king(F().Deck[0]));
  const int coins = F().Coin;
  // The king is worth one point, and 4 + 1 = 5 ends the match while still in the deal.
  Step();
  EXPECT_EQ(F().Phase, PhaseWon);
  EXPECT_EQ(F().Scores[0], 5);
  EXPECT_EQ(F().Coin, coins + 1);
  EXPECT_EQ(F().CardRows[4][0], NoCard) << "no card was played";
}

}  // namespace
