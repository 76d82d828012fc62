/*
 * Lays chosen Piquet hands into the game's shared state, moves the game on with steps or clicks,
 * and reads back rows, score sheet, scores and phase. The order within a hand is exchange,
 * declarations, tricks, then the end test, and each test enters that order at its own step instead
 * of playing up to it. Lay comes first in a test because it clears the state that the test then
 * adjusts. Points are first written to the sheet in Grid and reach Scores in a later step, so the
 * tests check the two separately.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/piquet.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {

// Looks at all 53 slots instead of stopping at the first empty one, because an exchange leaves
// holes in a row.
int RowCountOf(int row) {
  int n = 0;
  for (int k = 0; k < 53; ++k) n += F().CardRows[row][k] != NoCard;
  return n;
}

// Clubs is Cl here because C is the shorthand that builds a card.
constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, Cl = SuitClubs;
constexpr int C(int suit, int rank) { return MakeCard(suit, rank); }

// Row 0 is the human's hand and row 1 the computer's. Row 4 holds the talon during the exchange
// and the trick during the play, and row 5 takes the cards set aside.
class PiquetTest : public HostFixture {
 protected:
  PiquetTest() { Select(35); }
  // A dealt hand with these cards, at `step` of `phase`; the talon as given.
  void Lay(std::vector<int> human, std::vector<int> computer, int phase, int step,
           std::vector<int> talon = {}) {
    // A real deal brings the game to its play phase first; the loops below then replace its cards.
    ASSERT_TRUE(DealToPlay(35));
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 53; ++k) {
        f().CardRows[r][k] = NoCard;
        f().RowRaised[r][k] = 0;
        // The human's hand lies face up. Row 4 does so only in PhaseResolve, where it holds the
        // trick; as the talon it starts face down.
        f().RowFaceUp[r][k] = r == 0 || (r == 4 && phase == PhaseResolve) ? 1 : 0;
      }
    // Clears both sides of the whole sheet, so a test that needs earlier tricks or points must
    // write them after Lay.
    for (auto& row : f().Grid) row[0] = row[1] = 0;
    for (size_t i = 0; i < human.size(); ++i) f().CardRows[0][i] = human[i];
    for (size_t i = 0; i < computer.size(); ++i) f().CardRows[1][i] = computer[i];
    // The talon may contain NoCard, which lays a hole at that slot.
    for (size_t i = 0; i < talon.size(); ++i) f().CardRows[4][i] = talon[i];
    f().Scores[0] = f().Scores[1] = 0;
    // Jumps straight to the wanted step. Turn and HandLimit keep what the deal left, so a test
    // that depends on them sets them itself.
    f().Phase = phase;
    f().PhaseStep = step;
  }
  // Side 0 is the human, side 1 the computer.
  int Sheet(int row, int side) { return F().Grid[row][side]; }
};

TEST_F(PiquetTest, DeclarationsCompareTheTwoHands) {
  struct Case {
    const char* what;
    std::vector<int> human, computer;
    // A sequence scores ten plus its length, and an ace on top does not lengthen it: jack to ace
    // gives 13, seven to ace 17. In the second case both hands hold three cards of every suit, so
    // the sum alone gives the computer its 3 for the point. In the third both hands hold two sets
    // of three, yet just the better hand scores, and a single 13. In the last, 8 + 17 + 14 = 39
    // passes thirty and adds 60.
    int sheet[5][2];  // carte blanche, point, sequence, set, repique
  } cases[] = {
      {"carte blanche: its cards, raised, make no sequence and no set",
       {C(S, RankSeven), C(S, RankEight), C(S, RankNine), C(S, RankTen), C(S, RankAce),
        C(H, RankSeven), C(H, RankEight), C(H, RankNine), C(H, RankTen), C(D, RankSeven),
        C(D, RankEight), C(Cl, RankSeven)},
       {C(S, RankJack), C(S, RankQueen), C(S, RankKing), C(H, RankJack), C(H, RankQueen),
        C(H, RankKing), C(H, RankAce), C(D, RankJack), C(D, RankQueen), C(D, RankKing),
        C(D, RankAce), C(Cl, RankJack)},
       {{10, 0}, {5, 0}, {0, 13}, {0, 14}, {0, 0}}},
      {"ace, seven, eight is no sequence; seven, eight, nine scores 13",
       {C(S, RankAce), C(S, RankSeven), C(S, RankEight), C(H, RankSeven), C(H, RankEight),
        C(H, RankNine), C(D, RankSeven), C(D, RankJack), C(D, RankQueen), C(Cl, RankSeven),
        C(Cl, RankJack), C(Cl, RankKing)},
       {C(S, RankNine), C(S, RankJack), C(S, RankKing), C(H, RankTen), C(H, RankQueen),
        C(H, RankAce), C(D, RankEight), C(D, RankTen), C(D, RankKing), C(Cl, RankEight),
        C(Cl, RankTen), C(Cl, RankQueen)},
       {{0, 0}, {0, 3}, {13, 0}, {14, 0}, {0, 0}}},
      {"equal longest suits with equal sums, equal sequences: nobody scores",
       {C(S, RankSeven), C(S, RankEight), C(S, RankNine), C(S, RankTen), C(H, RankJack),
        C(H, RankQueen), C(H, RankKing), C(D, RankJack), C(D, RankQueen), C(D, RankKing),
        C(Cl, RankJack), C(Cl, RankQueen)},
       {C(H, RankSeven), C(H, RankEight), C(H, RankNine), C(H, RankTen), C(S, RankJack),
        C(S, RankQueen), C(S, RankKing), C(D, RankSeven), C(D, RankEight), C(D, RankNine),
        C(Cl, RankSeven), C(Cl, RankEight)},
       {{0, 0}, {0, 0}, {0, 0}, {13, 0}, {0, 0}}},
      {"thirty before the play: repique",
       {C(S, RankSeven), C(S, RankEight), C(S, RankNine), C(S, RankTen), C(S, RankJack),
        C(S, RankQueen), C(S, RankKing), C(S, RankAce), C(H, RankAce), C(D, RankAce),
        C(Cl, RankAce), C(H, RankKing)},
       {C(H, RankSeven), C(H, RankEight), C(H, RankNine), C(H, RankTen), C(H, RankJack),
        C(H, RankQueen), C(D, RankSeven), C(D, RankEight), C(D, RankNine), C(D, RankTen),
        C(D, RankJack), C(D, RankQueen)},
       {{0, 0}, {8, 0}, {17, 0}, {14, 0}, {60, 0}}},
  };
  for (const Case& c : cases) {
    Lay(c.human, c.computer, PhasePlay, StepDeclare);
    // One step fills all five rows of the sheet for both sides.
    Step();
    EXPECT_EQ(F().PhaseStep, StepCombinationSheet) << c.what;
    for (int r = 0; r < 5; ++r)
      for (int side : {0, 1})
        EXPECT_EQ(Sheet(r, side), c.sheet[r][side]) << c.what << ": row " << r << ", side " << side;
  }
}

TEST_F(PiquetTest, TheDeclarationsScoreAfterTheFirstScoreSheet) {
  Lay({C(S, RankSeven), C(S, RankEight), C(S, RankNine), C(S, RankTen), C(S, RankJack),
       C(S, RankQueen), C(S, RankKing), C(S, RankAce), C(H, RankAce), C(D, RankAce),
       C(Cl, RankAce), C(H, RankKing)},
      {C(H, RankSeven), C(H, RankEight), C(H, RankNine), C(H, RankTen), C(H, RankJack),
       C(H, RankQueen), C(D, RankSeven), C(D, RankEight), C(D, RankNine), C(D, RankTen),
       C(D, RankJack), C(D, RankQueen)},
      PhasePlay, StepDeclare);
  Step();
  // Taken after the declarations are worked out, so a difference can come only from the step that
  // draws the sheet.
  const QImage before = F().Image1->copy();
  Step();  // the sheet, straight onto the window
  EXPECT_EQ(F().PhaseStep, StepCombinationsScored);
  EXPECT_NE(F().Image1->copy(), before);
  // The sheet is shown while the scores still lack the declarations; the next step adds them.
  EXPECT_EQ(F().Scores[0], 0);
  Step();
  // Point, sequence, four aces and repique: 99 in all.
  EXPECT_EQ(F().Scores[0], 8 + 17 + 14 + 60);
  EXPECT_EQ(F().Scores[1], 0);
  EXPECT_EQ(F().Phase, PhaseResolve);
}

TEST_F(PiquetTest, TheHumanExchangesCardByCardThenPressesDone) {
  const std::vector<int> talon = {C(S, RankAce), C(H, RankAce), C(D, RankAce), C(Cl, RankAce)};
  Lay({C(S, RankSeven), C(S, RankEight), C(S, RankNine), C(S, RankTen), C(S, RankJack),
       C(S, RankQueen), C(S, RankKing), C(H, RankSeven), C(H, RankEight), C(H, RankNine),
       C(H, RankTen), C(H, RankJack)},
      {}, PhasePlay, StepHumanExchange, talon);
  f().Turn = 0;
  // Hand and talon cards lie 40 pixels apart from x = 17, so 17 + 40 * slot + 20 falls on the card
  // in that slot.
  Click(17 + 20, 300);  // the seven of spades
  EXPECT_EQ(F().RowRaised[0][0], 1);
  // An exchange needs one raised card in the hand and one in the talon.
  Step();  // no talon card raised: nothing happens
  EXPECT_EQ(F().PhaseStep, StepHumanExchange);
  EXPECT_EQ(F().CardRows[0][0], C(S, RankSeven));
  Click(17 + 40 + 20, 180);  // the second talon card
  RunUntil([&] { return F().PhaseStep == StepHumanExchange; }, 5);
  EXPECT_EQ(F().CardRows[0][0], C(H, RankAce));
  // The talon does not close up: the slot stays empty and the other cards keep their places.
  EXPECT_EQ(F().CardRows[4][1], NoCard);
  EXPECT_EQ(F().CardRows[5][0], C(S, RankSeven)) << "the card given away is set aside";
  // The card just taken lies face down and cannot be given away again.
  EXPECT_EQ(F().RowFaceUp[0][0], 0);
  Click(17 + 20, 300);
  EXPECT_EQ(F().RowRaised[0][0], 0);
  // Done: the rest of the talon leaves, and the computer leads.
  Click(460, 357);
  EXPECT_EQ(F().PhaseStep, StepDeclare);
  EXPECT_EQ(F().Turn, 1);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(F().CardRows[4][j], NoCard);
  // The seven of spades given away and the three aces left in the talon.
  EXPECT_EQ(RowCountOf(5), 4);
}

TEST_F(PiquetTest, AutoPlayTakingOverTheExchangeTakesCardsPastTheTalonsHoles) {
  // The human has taken the first two talon cards by hand.
  Lay({C(S, RankSeven), C(S, RankNine), C(S, RankJack), C(S, RankKing), C(H, RankSeven),
       C(H, RankNine), C(H, RankJack), C(H, RankKing), C(D, RankEight), C(D, RankTen),
       C(D, RankQueen), C(D, RankAce)},
      {}, PhasePlay, StepHumanExchange,
      {NoCard, NoCard, C(Cl, RankSeven), C(Cl, RankNine), C(Cl, RankJack), C(Cl, RankKing),
       C(Cl, RankAce), C(Cl, RankEight)});
  f().Turn = 0;
  // Hands the human's exchange to the program; it is set back after the one step that does the
  // whole exchange.
  f().AutoPlayStep = 5;
  Step();
  f().AutoPlayStep = 0;
  EXPECT_EQ(F().PhaseStep, StepDeclare);
  // The eight and ten of diamonds, in no set and no sequence, went for the
  // first two talon cards; nothing empty came into the hand.
  EXPECT_EQ(RowCountOf(0), 12);
  std::vector<int> hand(F().CardRows[0], F().CardRows[0] + 12);
  EXPECT_NE(std::find(hand.begin(), hand.end(), C(Cl, RankSeven)), hand.end());
  EXPECT_NE(std::find(hand.begin(), hand.end(), C(Cl, RankNine)), hand.end());
  EXPECT_EQ(std::find(hand.begin(), hand.end(), C(D, RankEight)), hand.end());
  EXPECT_EQ(RowCountOf(4), 0);
  // Row 5 starts empty in this test, so the cards given for the two talon cards taken earlier are
  // not in the count.
  EXPECT_EQ(RowCountOf(5), 6) << "two cards given away and four left in the talon";
}

TEST_F(PiquetTest, ATrickScoresItsRowsAndTheWinnerLeadsNext) {
  Lay({C(S, RankSeven), C(H, RankSeven)}, {C(S, RankAce), C(D, RankSeven)}, PhaseResolve, StepLead);
  f().Turn = 1;
  // Makes this trick count as the last one. Empty hands cannot be the sign, since each side still
  // holds a card after it.
  f().HandLimit = 11;
  f().Grid[10][1] = 6;   // six tricks taken already
  // The trick adds 1 for the ace, 10 for the seventh trick and 1 for the last: 19 + 12 = 31,
  // enough for pique. The 30 for pique goes to its own row and is not part of the 31.
  f().Grid[12][1] = 19;  // and 19 points of the play
  Step();                // the computer leads its ace
  // In the trick row the computer's card lies in slot 7 and the human's in slot 5.
  EXPECT_EQ(F().CardRows[4][7], C(S, RankAce));
  // The human must follow suit: the heart is refused.
  Click(17 + 40 + 20, 300);
  EXPECT_EQ(F().CardRows[4][5], NoCard);
  Click(17 + 20, 300);
  EXPECT_EQ(F().CardRows[4][5], C(S, RankSeven));
  Step();
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(Sheet(8, 1), 1);   // taken with a card of nine or above
  EXPECT_EQ(Sheet(5, 1), 10);  // the seventh trick
  EXPECT_EQ(Sheet(7, 1), 1);   // the last trick
  EXPECT_EQ(Sheet(9, 1), 30);  // 31 points in the play: pique
  EXPECT_EQ(Sheet(12, 1), 31);
}

// The scores are compared before this hand's play is added. In the first case 150 and 190 are both
// short of 200, so the match goes on although the human then stands at 210. In the third, 200
// against 200 already ends it, and the 5 from the play does not break the tie.
TEST_F(PiquetTest, TheEndTestCountsThisHandsPlayOnlyFromTheNextHand) {
  struct Case {
    int human, computer, humanPlay, phase;
  } cases[] = {
      {150, 190, 60, PhaseWaitStart},  // past 200 only through the play
      {201, 190, 0, PhaseWon},
      {200, 200, 5, PhaseLost},        // equal scores lose
      {150, 205, 0, PhaseLost},
  };
  for (const Case& c : cases) {
    Lay({}, {}, PhaseResolve, StepEndHand);
    // Set after Lay, which resets both scores to zero.
    f().Scores[0] = c.human;
    f().Scores[1] = c.computer;
    f().Grid[5][0] = c.humanPlay;
    // Read anew for each case, as a win in an earlier one has already added a coin.
    const int coins = F().Coin;
    Step();
    EXPECT_EQ(F().Phase, c.phase) << c.human;
    EXPECT_EQ(F().Coin, coins + (c.phase == PhaseWon ? 1 : 0)) << c.human;
    if (c.phase == PhaseWaitStart) {
      EXPECT_EQ(F().Scores[0], c.human + c.humanPlay);
    }
  }
}

}  // namespace
