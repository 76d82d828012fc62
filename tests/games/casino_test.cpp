/*
 * Tests Casino by laying a position by hand, playing it with clicks or calling the rule functions
 * directly, and then comparing rows, raised cards and scores. Lay fills the hands (rows 0 and 1)
 * and the table (row 4), with the build ids in RowFaceUp[4]; captured cards are looked for in rows
 * 2 and 3. A human move is a click on a hand card, clicks on table cards and a button, after which
 * Settle runs until the turn has passed. ScratchB and ScratchC hold, for each side, the value and
 * the id of the build it owes, and 99 in ScratchB means none.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/rules.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"
#include "capture_table.h"

namespace {

// Points to click, as x and y. Capture also serves for a trail: pressed with a hand card chosen
// and no table card raised, it asks to lay that card on the table.
constexpr int Capture[2] = {550, 335};
constexpr int Build[2] = {550, 295};
constexpr int PairBuild[2] = {550, 255};

int C(int suit, int rank) { return MakeCard(suit, rank); }

// A table card with its build id.
struct On {
  // Cards of a sum build share one id, and a loose card has an id of its own. In a pair build the
  // covered card carries the negative of the top card's id, such as -1 under 1.
  int card, id;
};

class CasinoTest : public CaptureTableTest {
 protected:
  CasinoTest() : CaptureTableTest(41) {}

  // The human to move (or `turn`), the deck used up, hands, table (with the
  // build ids) and captured rows as given, no build owed.
  void Lay(std::vector<int> human, std::vector<int> computer, std::vector<On> table, int turn = 0) {
    std::vector<int> cards;
    for (const On& on : table) cards.push_back(on.card);
    CaptureTableTest::Lay(human, computer, cards, turn);
    // Slots without a card get 99 as well, so no id from the dealt game is left behind.
    for (int k = 0; k < 53; ++k) f().RowFaceUp[4][k] = 99;
    for (size_t i = 0; i < table.size(); ++i) f().RowFaceUp[4][i] = table[i].id;
    for (int s : {0, 1}) f().ScratchB[s] = f().ScratchC[s] = 99;
    // With the computer to move no step is made, so the position stays exactly as laid for a
    // direct call such as CasinoChooseMove.
    if (turn == 0) Step();  // the table is drawn, so its cards can be clicked
  }
  void ClickTable(int card) {
    for (int s = 0; s < 52; ++s) {
      if (F().CardRows[4][s] != card) continue;
      // Uses the places stored by the last drawing, so the table must have been drawn since it was
      // laid. Cards of a sum build stand 10 apart, and 5 from the left edge stays on the strip the
      // next card leaves free.
      Click(F().TableCardX[s] + 5, F().TableCardY[s] + 40);
      return;
    }
    ADD_FAILURE() << "card " << card << " is not on the table";
  }
  void PressButton(const int (&button)[2]) { Click(button[0], button[1]); }
  std::set<int> TableCards() { return Cards(4); }
  std::set<int> Captured(int side) { return Cards(2 + side); }
  std::set<int> Raised() {
    std::set<int> s;
    for (int k = 0; k < 52; ++k)
      if (F().CardRows[4][k] != NoCard && F().RowRaised[4][k]) s.insert(F().CardRows[4][k]);
    return s;
  }
  int IdOf(int card) {
    for (int k = 0; k < 52; ++k)
      if (F().CardRows[4][k] == card) return F().RowFaceUp[4][k];
    return 0;
  }
};

TEST_F(CasinoTest, ACardTakesEveryGroupAndEverySumOfLooseCardsWorthItsValue) {
  const int five = C(SuitHearts, RankFive);
  struct Case {
    const char* what;
    std::vector<On> table;
    int value;
    std::set<int> taken;
  } cases[] = {
      {"a five, two and three, four and ace, all loose",
       {{C(SuitClubs, RankFive), 1}, {C(SuitClubs, RankTwo), 2}, {C(SuitClubs, RankThree), 3},
        {C(SuitClubs, RankFour), 4}, {C(SuitClubs, RankAce), 5}},
       5,
       {C(SuitClubs, RankFive), C(SuitClubs, RankTwo), C(SuitClubs, RankThree),
        C(SuitClubs, RankFour), C(SuitClubs, RankAce)}},
      {"a sum build of ten and a loose ten",
       {{C(SuitClubs, RankSix), 1}, {C(SuitHearts, RankFour), 1}, {C(SuitSpades, RankTen), 2},
        {C(SuitHearts, RankNine), 3}},
       10,
       {C(SuitClubs, RankSix), C(SuitHearts, RankFour), C(SuitSpades, RankTen)}},
      {"a loose king and a pair build of kings",
       {{C(SuitClubs, RankKing), -1}, {C(SuitHearts, RankKing), 1}, {C(SuitSpades, RankKing), 2},
        {C(SuitHearts, RankQueen), 3}},
       13,
       {C(SuitClubs, RankKing), C(SuitHearts, RankKing), C(SuitSpades, RankKing)}},
      {"a pair build of fives is worth five, not ten",
       {{C(SuitClubs, RankFive), -1}, {five, 1}, {C(SuitClubs, RankTen), 2}},
       5,
       {C(SuitClubs, RankFive), five}},
      {"no court card in a sum",
       {{C(SuitClubs, RankJack), 1}, {C(SuitClubs, RankFour), 2}, {C(SuitHearts, RankAce), 3}},
       5,
       {C(SuitClubs, RankFour), C(SuitHearts, RankAce)}},
      {"a card of a build never makes a sum of loose cards",
       {{C(SuitClubs, RankTwo), 1}, {C(SuitClubs, RankFour), 1}, {C(SuitHearts, RankThree), 2}},
       5,
       {}},
  };
  for (const Case& c : cases) {
    Lay({}, {}, c.table);
    // Works on the table alone: it raises what a card of this value would take and returns a
    // weight, which is 0 when nothing can be taken. Lay has lowered every card before, so Raised
    // shows this call's choice and nothing from the case before.
    const int weight = CasinoFindSums(c.value);
    EXPECT_EQ(Raised(), c.taken) << c.what;
    EXPECT_EQ(weight > 0, !c.taken.empty()) << c.what;
  }
}

TEST_F(CasinoTest, ASumBuildIsTakenLaterWithTheCardItWasBuiltFor) {
  const int two = C(SuitClubs, RankTwo), three = C(SuitHearts, RankThree),
            five = C(SuitSpades, RankFive);
  const int king = C(SuitHearts, RankKing), queen = C(SuitClubs, RankQueen);
  // The three laid on the two makes five, and the five in slot 1 is the card that can take the
  // build later. The computer holds only kings, which match nothing here.
  Lay({three, five}, {king, C(SuitSpades, RankKing)}, {{two, 1}, {queen, 2}});
  ClickHand(0);
  ClickTable(two);
  PressButton(Build);
  Settle();
  EXPECT_EQ(IdOf(two), IdOf(three));
  EXPECT_EQ(F().ScratchB[0], 5);
  EXPECT_EQ(F().Turn, 1);
  // The computer cannot touch it: it trails its king.
  Settle();
  ASSERT_EQ(F().Turn, 0);
  ASSERT_EQ(TableCards(), (std::set<int>{two, three, queen, king}));
  // The five is still in slot 1: playing slot 0 leaves a gap and does not move the other cards up.
  ClickHand(1);
  ClickTable(two);  // the whole build rises
  EXPECT_EQ(Raised(), (std::set<int>{two, three}));
  PressButton(Capture);
  Settle();
  EXPECT_EQ(Captured(0), (std::set<int>{two, three, five}));
  EXPECT_EQ(F().ScratchB[0], 99);
  EXPECT_EQ(F().LastCapturer, 0);
}

TEST_F(CasinoTest, APairBuildStaysWithItsOwnerUntilTakenWhole) {
  const int five = C(SuitHearts, RankFive), otherFive = C(SuitDiamonds, RankFive),
            tableFive = C(SuitClubs, RankFive), king = C(SuitHearts, RankKing);
  Lay({five, otherFive}, {king, C(SuitSpades, RankKing)}, {{tableFive, 1}});
  ClickHand(0);
  ClickTable(tableFive);
  PressButton(PairBuild);
  Settle();
  EXPECT_EQ(IdOf(tableFive), -IdOf(five));
  EXPECT_EQ(F().ScratchB[0], 5);
  // While he owes the build, neither a trail nor another build is allowed.
  Settle();
  ASSERT_EQ(F().Turn, 0);
  // No table card is raised here, so the Capture button asks for a trail.
  ClickHand(1);
  PressButton(Capture);
  // A refused move does not pass the turn, so Settle would wait in vain; two plain steps let the
  // game answer.
  Step();
  Step();
  EXPECT_EQ(F().CardRows[0][1], otherFive) << "trailed while owing a build";
  ClickHand(1);
  ClickTable(king);
  PressButton(Build);
  Step();
  Step();
  EXPECT_EQ(F().CardRows[0][1], otherFive) << "built again while owing a build";
  ClickHand(1);
  ClickTable(five);
  PressButton(Capture);
  Settle();
  EXPECT_EQ(Captured(0), (std::set<int>{five, otherFive, tableFive}));
  EXPECT_EQ(TableCards(), (std::set<int>{king}));
}

// A refused capture used to free the human from the build he owed.
TEST_F(CasinoTest, ARefusedCaptureLeavesTheBuildOwed) {
  const int two = C(SuitClubs, RankTwo), three = C(SuitHearts, RankThree),
            five = C(SuitSpades, RankFive), seven = C(SuitHearts, RankSeven);
  // Two and three form the owed build of five, with id 1. The five cannot take the loose seven, so
  // the capture below must be refused.
  Lay({five}, {C(SuitHearts, RankKing)}, {{two, 1}, {three, 1}, {seven, 2}});
  f().ScratchB[0] = 5;
  f().ScratchC[0] = 1;
  ClickHand(0);
  ClickTable(seven);
  PressButton(Capture);
  Step();
  Step();
  EXPECT_EQ(F().ScratchB[0], 5);
  EXPECT_EQ(F().ScratchC[0], 1);
  EXPECT_EQ(F().PhaseStep, CaptureChoose);
  EXPECT_EQ(F().CardRows[0][0], five);
  // Nor may he now trail the five.
  ClickHand(0);
  PressButton(Capture);
  Step();
  Step();
  EXPECT_EQ(F().CardRows[0][0], five);
  EXPECT_EQ(F().ScratchB[0], 5);
}

TEST_F(CasinoTest, TheCasinosAndAcesScoreAtOnceAndASweepOnce) {
  const int bigCasino = C(SuitDiamonds, RankTen), littleCasino = C(SuitSpades, RankTwo);
  struct Case {
    const char* what;
    int hand;
    std::vector<On> table;
    std::vector<int> take;
    int score;
  } cases[] = {
      {"the big casino, with a card left", C(SuitClubs, RankTen), {{bigCasino, 1}, {C(SuitHearts, RankSix), 2}},
       {bigCasino}, 2},
      {"the big casino and a sweep", C(SuitClubs, RankTen), {{bigCasino, 1}}, {bigCasino}, 3},
      {"the little casino taken by an ace and an ace, and the sweep",
       C(SuitHearts, RankThree), {{littleCasino, 1}, {C(SuitClubs, RankAce), 2}},
       {littleCasino, C(SuitClubs, RankAce)}, 3},
      {"nothing to score", C(SuitClubs, RankSix), {{C(SuitHearts, RankSix), 1}, {C(SuitHearts, RankFour), 2}},
       {C(SuitHearts, RankSix)}, 0},
  };
  for (const Case& c : cases) {
    // The computer keeps a king, so the turn has a player to pass to after the human's last card.
    Lay({c.hand}, {C(SuitHearts, RankKing)}, c.table);
    ClickHand(0);
    for (int card : c.take) ClickTable(card);
    PressButton(Capture);
    Settle();
    EXPECT_EQ(F().Scores[0], c.score) << c.what;
    EXPECT_EQ(F().Turn, 1) << c.what;
  }
}

TEST_F(CasinoTest, TheComputerTakesItsOwnBuildAndPrefersWeightyCaptures) {
  // Its pending build of nine first, though the big casino lies there too.
  const int four = C(SuitClubs, RankFour), fiveBuilt = C(SuitHearts, RankFive);
  const int nine = C(SuitSpades, RankNine), ten = C(SuitClubs, RankTen);
  const int bigCasino = C(SuitDiamonds, RankTen);
  Lay({}, {ten, nine}, {{four, 3}, {fiveBuilt, 3}, {bigCasino, 4}}, 1);
  f().ScratchB[1] = 9;
  f().ScratchC[1] = 3;
  // The result 1 stands for a capture and 2 for a build. The chosen cards are raised in the table
  // row and in the computer's hand row, and the owed build is cleared as soon as the capture is
  // chosen.
  EXPECT_EQ(CasinoChooseMove(1), 1);
  EXPECT_EQ(Raised(), (std::set<int>{four, fiveBuilt}));
  EXPECT_EQ(F().RowRaised[1][1], 1);
  EXPECT_EQ(F().ScratchB[1], 99);
  // Without it, the ten goes for the big casino.
  EXPECT_EQ(CasinoChooseMove(1), 1);
  // The second call lowers the earlier choice itself. The nine could still take the four and five,
  // but with no build owed the big casino weighs more.
  EXPECT_EQ(Raised(), (std::set<int>{bigCasino}));
  EXPECT_EQ(F().RowRaised[1][0], 1);
}

TEST_F(CasinoTest, TheComputersBuildsNeedACardToTakeThemWith) {
  const int six = C(SuitClubs, RankSix), two = C(SuitHearts, RankTwo), eight = C(SuitSpades, RankEight);
  Lay({}, {two, eight, C(SuitHearts, RankKing)}, {{six, 1}}, 1);
  // Two on the six makes eight, which it holds.
  EXPECT_EQ(CasinoChooseMove(1), 2);
  EXPECT_EQ(Raised(), (std::set<int>{six}));
  EXPECT_EQ(F().ScratchB[1], 8);
  EXPECT_EQ(CasinoFindBuild(2, 12), 0) << "no sum build above ten";
  // Equal values ask for a pair build, here a six on the table's six. An eight cannot be built
  // towards a two.
  EXPECT_EQ(CasinoFindBuild(6, 6), 2);
  EXPECT_EQ(CasinoFindBuild(8, 2), 0);
}

TEST_F(CasinoTest, ClickingACardOfABuildRaisesAndLowersTheWholeBuild) {
  const int a = C(SuitClubs, RankTwo), b = C(SuitHearts, RankThree), loose = C(SuitSpades, RankNine);
  Lay({C(SuitClubs, RankFive)}, {}, {{a, 1}, {b, 1}, {loose, 2}});
  ClickTable(b);
  EXPECT_EQ(Raised(), (std::set<int>{a, b}));
  ClickTable(loose);
  EXPECT_EQ(Raised(), (std::set<int>{a, b, loose}));
  // The build was raised through its other card, yet a click on this one lowers both, while the
  // loose nine stays up.
  ClickTable(a);
  EXPECT_EQ(Raised(), (std::set<int>{loose}));
}

TEST_F(CasinoTest, TheTableWrapsIntoRowsThatShareTheSpaceBetweenTheHands) {
  struct Case {
    int loose;
    std::vector<int> rows;
  } cases[] = {{8, {140}}, {9, {100, 180}}, {17, {100, 140, 180}}};
  for (const Case& c : cases) {
    std::vector<On> table;
    for (int i = 0; i < c.loose; ++i) table.push_back({C(i % 4, i / 4), i + 1});
    Lay({C(SuitClubs, RankAce)}, {}, table);
    std::set<int> rows;
    for (int s = 0; s < c.loose; ++s) rows.insert(F().TableCardY[s]);
    EXPECT_EQ(rows, std::set<int>(c.rows.begin(), c.rows.end())) << c.loose << " cards";
    EXPECT_EQ(F().TableCardX[0], 15);
    EXPECT_EQ(F().TableCardX[1], 70);
    // Loose cards are 55 apart, so the eighth stands at 15 + 7 * 55 = 400.
    EXPECT_EQ(F().TableCardX[7], 400);
  }
  // A sum build stands 10 apart, a pair build's covered cards 3.
  Lay({C(SuitClubs, RankAce)}, {},
      {{C(SuitClubs, RankFive), -2}, {C(SuitHearts, RankFive), 2}, {C(SuitClubs, RankTwo), 3},
       {C(SuitClubs, RankThree), 3}, {C(SuitClubs, RankSix), 1}});
  // Drawing has put the row in order of build id regardless of sign, so the six with id 1 moves
  // from last to first.
  EXPECT_EQ(F().CardRows[4][0], C(SuitClubs, RankSix));
  // The six stands at 15, the pair build at 70 and 73, and the sum build starts 55 after the last
  // five, at 128, with its second card at 138.
  const int x[5] = {15, 70, 73, 128, 138};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(F().TableCardX[s], x[s]) << s;
}

TEST_F(CasinoTest, TheHandEndsWithTheTableToTheLastCapturerAndTheCount) {
  struct Case {
    int lastCapturer, humanCards, humanSpades;
    int human, computer;
  } cases[] = {
      {0, 27, 7, 3 + 1 + 1, 0},  // the table's ace goes to the human
      {1, 26, 6, 0, 1 + 1},      // 26 each: nobody gets the three
      {0, 20, 3, 1, 3 + 1},
  };
  for (const Case& c : cases) {
    Lay({}, {}, {{C(SuitHearts, RankAce), 1}});
    f().LastCapturer = c.lastCapturer;
    // Captured rows of the given sizes, the table's ace not among them.
    int h = 0, k = 0, spades = 0;
    for (int card = 0; card < 52; ++card) {
      if (card == C(SuitHearts, RankAce)) continue;
      const bool spade = CardSuit(card) == SuitSpades;
      // Spades go to the human until he has his number; other suits fill the rest of his cards,
      // where h - spades counts those he already has. Aces placed here add no points, since the
      // count at the end does not score captured aces again.
      const bool toHuman =
          spade ? spades < c.humanSpades : h - spades < c.humanCards - c.humanSpades;
      if (!toHuman) {
        f().CardRows[3][k++] = card;
        continue;
      }
      f().CardRows[2][h++] = card;
      if (spade) ++spades;
    }
    ASSERT_EQ(h, c.humanCards);
    f().PhaseStep = CaptureRedealStep;
    // Stops at CaptureEnd, before the points are judged for the match, so the scores are those of
    // the count alone.
    ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == CaptureEnd; }, 10));
    EXPECT_TRUE(TableCards().empty());
    EXPECT_EQ(F().Turn, c.lastCapturer);
    EXPECT_EQ(F().Scores[0], c.human) << c.humanCards << " cards";
    EXPECT_EQ(F().Scores[1], c.computer) << c.humanCards << " cards";
  }
}

TEST_F(CasinoTest, TwentyOneAllIsLostAndBelowItTheNextHandWaitsForAClick) {
  // The human wins with 21 or more and a lead; a tie at 21 counts as lost. At 20 to 19 neither
  // side has reached 21, so the match goes on.
  ExpectHandEnds({{21, 21, PhaseLost}, {22, 21, PhaseWon}, {20, 19, PhaseWaitStart}, {19, 23, PhaseLost}},
                 [&] { Lay({}, {}, {}); });
}

TEST_F(CasinoTest, ClicksCountOnlyOnTheHumansTurnWithoutAutoPlay) {
  const int five = C(SuitClubs, RankFive);
  Lay({five}, {C(SuitHearts, RankKing)}, {{C(SuitHearts, RankNine), 1}}, 1);
  ClickHand(0);
  EXPECT_EQ(F().RowRaised[0][0], 0);
  f().Turn = 0;
  f().AutoPlayStep = 5;
  // The same point is pressed again below once AutoPlayStep is 0 and then raises the card, which
  // shows that the press was refused here and did not miss.
  Press(27 + 8, 300);
  EXPECT_EQ(F().RowRaised[0][0], 0);
  f().AutoPlayStep = 0;
  Press(27 + 8, 300);
  EXPECT_EQ(F().RowRaised[0][0], 1);
}

}  // namespace
