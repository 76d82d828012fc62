/*
 * Plays out prepared Scopa positions and checks what is captured, laid and scored. Lay puts down
 * the human's hand, the computer's hand and the table. A click, Settle or a single Step then moves
 * the game on, or ScopaChooseCard is asked directly, and the form's shared state is read back.
 * Rows 0 and 1 are the hands, 2 and 3 the captured cards, 4 the table; in each pair, and in
 * Scores, the human comes first. Lay has to come before any direct write to the rows or PhaseStep,
 * since it sets the position those writes adjust.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/rules.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"
#include "capture_table.h"

namespace {

// Scopa's forty cards: two to seven and the court cards, and the ace.
const std::vector<int> kDeck = DeckOfRanks({RankTwo, RankThree, RankFour, RankFive, RankSix,
                                            RankSeven, RankJack, RankQueen, RankKing, RankAce});

int C(int suit, int rank) { return MakeCard(suit, rank); }
constexpr int SevenOfDiamonds = MakeCard(SuitDiamonds, RankSeven);

class ScopaTest : public CaptureTableTest {
 protected:
  // 45 is the game number, the same one the last test gives DealToPlay.
  ScopaTest() : CaptureTableTest(45) {}
};

// An equal card goes before a sum, and a sum counts only if it uses the whole table. The king
// counts ten: it takes six and four, but not six and three, which make nine. With another king on
// the table it takes that king alone and leaves the ten lying.
TEST_F(ScopaTest, ACardTakesItsEqualsElseTheWholeTableByItsSum) {
  const int four = C(SuitHearts, RankFour), king = C(SuitHearts, RankKing);
  struct Case {
    const char* what;
    int played;
    std::vector<int> table;
    std::set<int> taken;
    // The point expected for emptying the table; the first and fourth cases capture but leave
    // cards behind, so they score 0.
    int sweep;
  } cases[] = {
      {"both fours, not just one", four,
       {C(SuitClubs, RankFour), C(SuitSpades, RankFour), C(SuitClubs, RankTwo)},
       {C(SuitClubs, RankFour), C(SuitSpades, RankFour)}, 0},
      {"ace and three by their sum, a sweep", four, {C(SuitClubs, RankAce), C(SuitClubs, RankThree)},
       {C(SuitClubs, RankAce), C(SuitClubs, RankThree)}, 1},
      {"a king takes six and four", king, {C(SuitClubs, RankSix), C(SuitClubs, RankFour)},
       {C(SuitClubs, RankSix), C(SuitClubs, RankFour)}, 1},
      {"a king on six, four and king takes the king alone", king,
       {C(SuitClubs, RankSix), C(SuitClubs, RankFour), C(SuitClubs, RankKing)},
       {C(SuitClubs, RankKing)}, 0},
      {"a king on six and three is laid", king, {C(SuitClubs, RankSix), C(SuitClubs, RankThree)}, {}, 0},
  };
  for (const Case& c : cases) {
    // The computer plays the card: its only one.
    Lay({C(SuitSpades, RankAce)}, {c.played}, c.table, 1);
    // The human still holds an ace, so the hand is not over and Scores[1] can show the sweep
    // without the final count.
    Settle();
    // The played card joins the cards it captures; if it captures nothing it must be on the table
    // instead.
    std::set<int> taken = c.taken;
    if (!taken.empty()) taken.insert(c.played);
    EXPECT_EQ(Cards(3), taken) << c.what;
    EXPECT_EQ(Cards(4).count(c.played), taken.empty() ? 1u : 0u) << c.what;
    EXPECT_EQ(F().Scores[1], c.sweep) << c.what;
    EXPECT_EQ(F().LastCapturer, taken.empty() ? 0 : 1) << c.what;
  }
}

// The four matches ace and three by their sum, but the ace in the same hand has its equal on the
// table, so the four is refused: it stays in slot 0, not raised. The ace then takes only the ace.
TEST_F(ScopaTest, TheHumanMayNotTakeTheTableBySumWhileAnotherCardTakesItsEqual) {
  const int four = C(SuitHearts, RankFour), ace = C(SuitHearts, RankAce), seven = C(SuitSpades, RankSeven);
  const std::vector<int> table = {C(SuitClubs, RankAce), C(SuitClubs, RankThree)};
  Lay({four, ace}, {C(SuitHearts, RankKing), C(SuitSpades, RankKing)}, table);
  ClickHand(0);
  RunTicks(3);
  EXPECT_EQ(F().CardRows[0][0], four) << "the four took the table by its sum";
  EXPECT_EQ(F().RowRaised[0][0], 0);
  ClickHand(1);
  Settle();
  EXPECT_EQ(Cards(2), (std::set<int>{ace, C(SuitClubs, RankAce)}));
  // A card that takes nothing may always be laid, another card's capture
  // notwithstanding.
  Lay({seven, ace}, {C(SuitHearts, RankKing), C(SuitSpades, RankKing)}, table);
  ClickHand(0);
  Settle();
  EXPECT_EQ(Cards(4), (std::set<int>{C(SuitClubs, RankAce), C(SuitClubs, RankThree), seven}));
  EXPECT_TRUE(Cards(2).empty());
}

// The right answer is slot 1 in every case, so a choice that merely falls back on the first card
// fails. In the sum case either six takes two and four, and the diamond decides.
TEST_F(ScopaTest, TheComputerGoesForTheSevenOfDiamondsAndTheDiamonds) {
  struct Case {
    const char* what;
    std::vector<int> hand, table;
    int slot;
  } cases[] = {
      {"any seven for the seven of diamonds", {C(SuitClubs, RankTwo), C(SuitClubs, RankSeven)},
       {C(SuitHearts, RankTwo), SevenOfDiamonds}, 1},
      {"a diamond on the table before a plain card", {C(SuitClubs, RankTwo), C(SuitClubs, RankFive)},
       {C(SuitHearts, RankTwo), C(SuitDiamonds, RankFive)}, 1},
      {"the seven of diamonds from the hand", {C(SuitClubs, RankSeven), SevenOfDiamonds},
       {C(SuitHearts, RankSeven)}, 1},
      {"a diamond from the hand", {C(SuitClubs, RankSix), C(SuitDiamonds, RankSix)},
       {C(SuitHearts, RankSix)}, 1},
      {"the table's sum, a diamond first", {C(SuitClubs, RankSix), C(SuitDiamonds, RankSix)},
       {C(SuitHearts, RankTwo), C(SuitHearts, RankFour)}, 1},
      {"nothing to take: not a diamond", {C(SuitDiamonds, RankTwo), C(SuitClubs, RankKing)},
       {C(SuitHearts, RankJack), C(SuitHearts, RankQueen)}, 1},
      {"only diamonds: not the seven", {SevenOfDiamonds, C(SuitDiamonds, RankTwo)}, {}, 1},
  };
  for (const Case& c : cases) {
    Lay({}, c.hand, c.table, 1);
    EXPECT_EQ(ScopaChooseCard(1), c.slot) << c.what;
  }
}

// In the first case cards and diamonds are level and score nothing: the human has one point for
// the aces, the computer one for the kings and one for the seven of diamonds. The six of diamonds
// gives the human a majority in both, 1 + 1 + 1 = 3.
TEST_F(ScopaTest, AHandIsCountedByCardsDiamondsTheSevenOfDiamondsAndSetsOfFour) {
  // The human's twenty: the four aces, four more diamonds, eight spades and
  // four hearts; the computer has the rest, the kings and the seven of
  // diamonds among them.
  std::vector<int> human = {C(SuitSpades, RankAce), C(SuitHearts, RankAce), C(SuitDiamonds, RankAce),
                            C(SuitClubs, RankAce)};
  for (int r : {RankTwo, RankThree, RankFour, RankFive}) human.push_back(C(SuitDiamonds, r));
  for (int r : {RankTwo, RankThree, RankFour, RankFive, RankSix, RankSeven, RankJack, RankQueen})
    human.push_back(C(SuitSpades, r));
  for (int r : {RankTwo, RankThree, RankFour, RankFive}) human.push_back(C(SuitHearts, r));
  struct Case {
    const char* what;
    int given;  // one of the computer's cards moved to the human
    int human, computer;
  } cases[] = {
      {"twenty cards and five diamonds each: the sets and the seven only", NoCard, 1, 2},
      {"twenty-one cards and six diamonds", C(SuitDiamonds, RankSix), 3, 2},
      {"the seven of diamonds with the human", SevenOfDiamonds, 1 + 1 + 1 + 1, 1},
  };
  for (const Case& c : cases) {
    // Laying an empty position first keeps the cases apart: the computer has 20 cards in the first
    // but 19 in the next, so an old card in slot 19 would be counted.
    Lay({}, {}, {});
    std::vector<int> mine = human;
    if (c.given != NoCard) mine.push_back(c.given);
    int k = 0;
    for (size_t i = 0; i < mine.size(); ++i) f().CardRows[2][i] = mine[i];
    // The computer gets whatever the human lacks, so the two rows always share out the full forty.
    for (int card : kDeck)
      if (std::find(mine.begin(), mine.end(), card) == mine.end()) f().CardRows[3][k++] = card;
    f().PhaseStep = CaptureCount;
    Step();
    EXPECT_EQ(F().Scores[0], c.human) << c.what;
    EXPECT_EQ(F().Scores[1], c.computer) << c.what;
  }
}

TEST_F(ScopaTest, ASweepOnTheLastPlayCountsAndTheRestGoesToTheLastCapturer) {
  Lay({C(SuitSpades, RankAce)}, {C(SuitHearts, RankKing)}, {C(SuitClubs, RankSix), C(SuitClubs, RankThree)});
  ClickHand(0);  // laid: the table makes ten
  // Stops on reaching the count, before it adds its points, so the score checked next is the sweep
  // alone: six, three and the laid ace make ten for the king.
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == CaptureCount; }, 30));
  EXPECT_EQ(F().Scores[1], 1);
  EXPECT_EQ(Cards(3).size(), 4u);
  EXPECT_EQ(F().Turn, 1);
  // No capture at all: what is left goes to the side that began the hand.
  Lay({C(SuitSpades, RankAce)}, {C(SuitHearts, RankKing)}, {C(SuitClubs, RankJack)});
  // Set after Lay and before the play; as neither card captures, it alone decides who gets the
  // jack, ace and king.
  f().LastCapturer = 0;
  ClickHand(0);
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == CaptureCount; }, 30));
  EXPECT_EQ(Cards(2).size(), 3u);
  EXPECT_EQ(F().Scores[0] + F().Scores[1], 0);
}

// Eleven points end the match, and the human wins only when ahead: 12 to 11 is won, 11 all is
// lost, 10 to 9 goes on to another hand.
TEST_F(ScopaTest, ElevenAllIsLostAndBelowItTheNextHandWaitsForAClick) {
  ExpectHandEnds({{11, 11, PhaseLost}, {12, 11, PhaseWon}, {10, 9, PhaseWaitStart}, {3, 11, PhaseLost}},
                 [&] { Lay({}, {}, {}); });
}

TEST_F(ScopaTest, TheDeckHasFortyCardsAndTheLastRedealGivesTwoEach) {
  ASSERT_TRUE(DealToPlay(45));
  std::set<int> seen;
  for (int k = 0; k < 52; ++k)
    if (F().Deck[k] != NoCard) seen.insert(F().Deck[k]);
  // With the deck, the two hands and the table hold the whole pack, as nothing has been captured
  // yet.
  for (int r : {0, 1, 4})
    for (int k = 0; k < 52; ++k)
      if (F().CardRows[r][k] != NoCard) seen.insert(F().CardRows[r][k]);
  EXPECT_EQ(seen, std::set<int>(kDeck.begin(), kDeck.end()));
  Lay({}, {}, {});
  // Four cards cannot fill two hands of three, so they are dealt in turn: the first and third to
  // the human, the second and fourth to the computer.
  for (int k = 0; k < 4; ++k) f().Deck[k] = kDeck[k];
  f().PhaseStep = CaptureRedealStep;
  Step();
  EXPECT_EQ(F().CardRows[0][0], kDeck[0]);
  EXPECT_EQ(F().CardRows[1][0], kDeck[1]);
  EXPECT_EQ(F().CardRows[0][1], kDeck[2]);
  EXPECT_EQ(F().CardRows[1][1], kDeck[3]);
  EXPECT_EQ(F().PhaseStep, CaptureChoose);
}

}  // namespace
