// Basic Rummy (68) and Seven Bridge (69): the meld test, the claims, the
// human's refusals and the meld area. Auto-play and random input with the
// card count run in every_game_test.cpp (RummyKit).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/rummy/rummy.h"
#include "games/common/rummy_melds.h"
#include "games/four_player/rummy/seven_bridge.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }

// Each hand is judged twice, by the last argument: 0 for Basic Rummy, 1 for Seven Bridge. The two
// differ here only on Q-K-A and on the short melds around a seven; an expected 0 means no meld.
TEST(RummyMeldKind, JudgesBothVariants) {
  struct Case {
    const char* name;
    std::vector<int32_t> cards;
    int basic, sevenBridge;
  } cases[] = {
      {"four of a kind", {Card(S, RankNine), Card(H, RankNine), Card(D, RankNine), Card(C, RankNine)},
       MeldSet, MeldSet},
      {"three of a kind, any order", {Card(C, RankKing), Card(S, RankKing), Card(H, RankKing)},
       MeldSet, MeldSet},
      {"A-2-3-4 shuffled", {Card(H, RankThree), Card(H, RankAce), Card(H, RankFour), Card(H, RankTwo)},
       MeldRun, MeldRun},
      {"Q-K-A", {Card(S, RankAce), Card(S, RankQueen), Card(S, RankKing)}, 0, MeldRun},
      {"K-A-2 never", {Card(S, RankKing), Card(S, RankAce), Card(S, RankTwo)}, 0, 0},
      {"mixed suits", {Card(S, RankFour), Card(H, RankFive), Card(S, RankSix)}, 0, 0},
      {"a gap", {Card(D, RankFour), Card(D, RankFive), Card(D, RankSeven)}, 0, 0},
      {"a lone seven", {Card(C, RankSeven)}, 0, MeldRun},
      {"a lone eight", {Card(C, RankEight)}, 0, 0},
      {"six and seven", {Card(D, RankSeven), Card(D, RankSix)}, 0, MeldRun},
      {"seven and eight", {Card(D, RankSeven), Card(D, RankEight)}, 0, MeldRun},
      {"seven and nine", {Card(D, RankSeven), Card(D, RankNine)}, 0, 0},
      {"two sevens", {Card(D, RankSeven), Card(S, RankSeven)}, 0, 0},
      {"two tens", {Card(D, RankTen), Card(S, RankTen)}, 0, 0},
      // An empty slot's 99 is a ten by its remainder: it is no card.
      {"tens and empty slots", {Card(D, RankTen), Card(S, RankTen), NoCard}, 0, 0},
      {"empty slots", {NoCard, NoCard, NoCard}, 0, 0},
      {"nothing", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> before = c.cards;
    // The empty row passes a count of 0 with a data() pointer that may be null, so the function
    // must look at the count before it reads a card.
    EXPECT_EQ(RummyMeldKind(c.cards.data(), static_cast<int>(c.cards.size()), 0), c.basic);
    EXPECT_EQ(RummyMeldKind(c.cards.data(), static_cast<int>(c.cards.size()), 1), c.sevenBridge);
    EXPECT_EQ(c.cards, before) << "the caller's list is left alone";
  }
}

// The row shifts up by one to free slot 0, so whatever stands in the last slot falls out. Here
// that is the empty slot, and all three cards survive; a full row would lose a card.
TEST(RummyMeldKind, InsertFrontDropsOnlyTheLastSlot) {
  int32_t row[4] = {1, 2, 3, NoCard};
  InsertFront(row, 9, 4);
  EXPECT_EQ(std::vector<int32_t>(row, row + 4), (std::vector<int32_t>{9, 1, 2, 3}));
}

// The same marks array goes through every call without being reset between them, so the counts
// also show that each call clears what the one before it left.
TEST(SevenBridgeClaims, PungAndChowTests) {
  int32_t marks[7] = {};
  // Two tens and empty slots: the empty slots never pass for a third ten.
  int32_t hand[7] = {Card(S, RankTen), Card(H, RankTen), NoCard, NoCard, NoCard, NoCard, NoCard};
  EXPECT_EQ(SevenBridgeCanPung(hand, marks, 7, Card(D, RankTen)), 1);
  EXPECT_EQ(std::count(marks, marks + 7, 1), 2);
  int32_t one[7] = {Card(S, RankTen), NoCard, NoCard, NoCard, NoCard, NoCard, NoCard};
  EXPECT_EQ(SevenBridgeCanPung(one, marks, 7, Card(D, RankTen)), 0);
  // The two marks of the successful call above must be gone: a refused claim leaves nothing
  // selected.
  EXPECT_EQ(std::count(marks, marks + 7, 1), 0);
  // NoCard as the discard needs its own test. 99 % 13 is 8, the rank of a ten, so by rank alone
  // the two tens in this hand would form a Pung with an empty pile.
  EXPECT_EQ(SevenBridgeCanPung(hand, marks, 7, NoCard), 0);

  struct Chow {
    const char* name;
    std::vector<int32_t> hand;
    CardCode discard;
    int result;
  } chows[] = {
      {"below", {Card(S, RankThree), Card(S, RankFour), Card(H, RankKing)}, Card(S, RankFive), 1},
      {"around", {Card(S, RankAce), Card(S, RankThree), Card(H, RankKing)}, Card(S, RankTwo), 1},
      {"Q-K take the ace", {Card(C, RankQueen), Card(C, RankKing), Card(H, RankTwo)}, Card(C, RankAce), 1},
      {"K-2 never take the ace", {Card(C, RankKing), Card(C, RankTwo), Card(H, RankTwo)}, Card(C, RankAce), 0},
      {"other suit", {Card(H, RankThree), Card(H, RankFour), Card(D, RankKing)}, Card(S, RankFive), 0},
  };
  for (const Chow& c : chows) {
    SCOPED_TRACE(c.name);
    // The hand is padded to the seven slots that the call scans, so a Chow must also be found, or
    // refused, with empty slots behind the cards.
    int32_t h[7] = {NoCard, NoCard, NoCard, NoCard, NoCard, NoCard, NoCard};
    std::copy(c.hand.begin(), c.hand.end(), h);
    EXPECT_EQ(SevenBridgeCanChow(h, marks, 7, c.discard), c.result);
    // A Chow marks exactly the two hand cards that join the discard. The refused K-2 row comes
    // right after a successful one, so it also proves that old marks are wiped.
    EXPECT_EQ(std::count(marks, marks + 7, 1), c.result ? 2 : 0);
  }
}

// The evaluator numbers the meld groups it finds; the computer lays down
// group 1 alone, so group 1 must always be one whole meld.
TEST_F(HostFixture, RummyEvaluatorGroupOneIsAWholeMeld) {
  // A fixed seed makes every run deal the same hands, so the trial number in a failure message is
  // enough to find the hand again.
  RandomSeed(7);
  for (int trial = 0; trial < 3000; ++trial) {
    const int variant = trial % 2;
    // Hands run from 4 to 8 cards. The remainders by 2, 5 and 3 (variant, size, bias) are
    // independent, so all 30 combinations come up 100 times each. Trial 7, for example, is a
    // biased Seven Bridge hand of six cards.
    const int n = 4 + trial % 5;
    int32_t deck[52];
    for (int c = 0; c < 52; ++c) deck[c] = c;
    // The shuffle only swaps, so the deck keeps each of the 52 cards once and a hand can never
    // hold a duplicate.
    for (int i = 51; i > 0; --i) std::swap(deck[i], deck[RandomRange(0, i)]);
    // Biased hands: cards from a few ranks and suits meld more often.
    std::fill(std::begin(F().CardRows[0]), std::end(F().CardRows[0]), NoCard);
    std::fill(std::begin(F().RowRaised[0]), std::end(F().RowRaised[0]), 0);
    int k = 0;
    // Every third trial takes the cards as they come. The others keep spades, hearts and the ranks
    // 2, 6, 10 and ace: 26 + 8 = 34 cards, more than the largest hand needs, so the hand always
    // fills to n.
    for (int c = 0; c < 52 && k < n; ++c)
      if (trial % 3 == 0 || CardSuit(deck[c]) < 2 || CardRank(deck[c]) % 4 == 0)
        F().CardRows[0][k++] = deck[c];
    // The search reads seat 0's row and leaves its answer in the scratch arrays. ScratchE runs
    // parallel to the hand: a 1 in slot i puts card i into group 1.
    const int d = RummyArrangeMelds(0, n, variant);
    std::vector<int32_t> group;
    for (int i = 0; i < n; ++i)
      if (F().ScratchE[i] == 1) group.push_back(F().CardRows[0][i]);
    // A hand without any meld has no group 1 and is a valid outcome, so there is nothing to judge.
    if (group.empty()) continue;
    EXPECT_NE(RummyMeldKind(group.data(), static_cast<int>(group.size()), variant), 0)
        << "trial " << trial << " deadwood " << d << " variant " << variant << " group " << ::testing::PrintToString(group)
        << " hand " << ::testing::PrintToString(std::vector<int32_t>(F().CardRows[0], F().CardRows[0] + n))
        << " E " << ::testing::PrintToString(std::vector<int32_t>(F().ScratchE, F().ScratchE + n))
        << " C " << ::testing::PrintToString(std::vector<int32_t>(F().ScratchC, F().ScratchC + n))
        << " D " << ::testing::PrintToString(std::vector<int32_t>(F().ScratchD, F().ScratchD + n));
  }
}

// ---- the table, set up by hand ----

class RummyTable : public HostFixture {
 protected:
  // Game `game` dealt; then the hands, pile and stock as given, the human
  // (or `turn`) in step `step`.
  void Setup(int game, const std::vector<std::vector<int32_t>>& hands, std::vector<int32_t> pile,
             int turn, int step) {
    // A real deal comes first, so that the state not set below is that of a game in progress; the
    // cards are then replaced.
    ASSERT_TRUE(DealToPlay(game));
    TForm1& f = F();
    // Notes every card placed in a hand or on the pile, so that the stock can be built from the
    // rest and the table adds up to 52. The codes index this list directly, so callers must pass
    // real cards, each once, and never NoCard.
    std::vector<bool> used(52, false);
    for (int seat = 0; seat < 4; ++seat) {
      std::fill(std::begin(f.CardRows[seat]), std::end(f.CardRows[seat]), NoCard);
      std::fill(std::begin(f.RowRaised[seat]), std::end(f.RowRaised[seat]), 0);
      for (size_t s = 0; s < hands[seat].size(); ++s) {
        f.CardRows[seat][s] = hands[seat][s];
        used[hands[seat][s]] = true;
      }
    }
    std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
    for (size_t s = 0; s < pile.size(); ++s) {
      f.TablePile[s] = pile[s];
      used[pile[s]] = true;
    }
    // The stock is filled from slot 0 without gaps and in code order, not shuffled. Some tests
    // rely on its first empty slot being the number of cards in it.
    std::fill(std::begin(f.Deck), std::end(f.Deck), NoCard);
    int k = 0;
    for (int c = 0; c < 52; ++c)
      if (!used[c]) f.Deck[k++] = c;
    // Melds lie outside the hands and the pile, so they need their own clearing. A card left there
    // would also be in the new stock and count twice.
    ClearMeldArea();
    ClearRummyFlags();
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = step;
    // In Seven Bridge this counts the turns that must still pass before claims are allowed; 0 lets
    // a test claim at once.
    f.SidePot = 0;
    f.PlayCounter = 0;
    // LeadSuit holds a card code here, not a suit. Basic Rummy compares a discard with it to
    // refuse the card just taken. Slot 0 is the top of the pile.
    f.LeadSuit = pile.empty() ? NoCard : pile[0];
  }
  // Counts the stock, the pile, the meld area and all five card rows, row 4 included. A lost card
  // gives 51 and a doubled one 53.
  int CardsOnTable() {
    int n = CardsIn(F().Deck, 52) + CardsIn(F().TablePile, 52) + CardsIn(F().RummyScratch, 260);
    for (int seat = 0; seat < 5; ++seat) n += CardsIn(F().CardRows[seat], 53);
    return n;
  }
  // Hand cards lie 11 pixels apart from x = 110, and the extra 5 lands inside the strip of the
  // card wanted: slot 2 is clicked at x = 137.
  void ClickHand(int slot) { Click(110 + 11 * slot + 5, 290); }
};

TEST_F(RummyTable, BasicRummyRefusesTheCardJustTakenUnlessItIsTheLast) {
  const CardCode taken = Card(H, RankFive);
  Setup(68, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)},
             {taken, Card(S, RankKing)}},
        {Card(D, RankNine)}, 3, RummyMeldOrDiscard);
  // Setup has put the nine from the pile here; this makes the five the card taken this turn.
  F().LeadSuit = taken;
  ClickHand(0);
  ASSERT_EQ(F().RowRaised[3][0], 1);
  Click(490, 357);  // the discard button
  EXPECT_EQ(F().PhaseStep, RummyBackToMeld) << "refused";
  EXPECT_EQ(F().CardRows[3][0], taken);
  EXPECT_EQ(F().TablePile[0], Card(D, RankNine));

  // Alone in his hand, it goes: otherwise the turn could never end.
  F().CardRows[3][1] = NoCard;
  // The king leaves the hand for the stock, so that the count at the end still holds. With five
  // cards in hands and one on the pile the stock has 46, in slots 0 to 45, and the king goes into
  // slot 46.
  F().Deck[CardsIn(F().Deck, 52)] = Card(S, RankKing);
  F().PhaseStep = RummyMeldOrDiscard;
  // Raised directly, not by a click, so that the result does not depend on whether the refusal
  // left the card raised.
  F().RowRaised[3][0] = 1;
  Click(490, 357);
  EXPECT_EQ(F().PhaseStep, RummyTurnOver);
  EXPECT_EQ(F().TablePile[0], taken);
  EXPECT_EQ(CardsOnTable(), 52);
}

TEST_F(RummyTable, BasicRummyHumanMeldsAndLaysOff) {
  Setup(68, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)},
             {Card(S, RankFive), Card(S, RankSix), Card(S, RankSeven), Card(S, RankEight),
              Card(H, RankKing)}},
        {Card(D, RankNine)}, 3, RummyMeldOrDiscard);
  // Three selected of five: a run.
  for (int s = 0; s < 3; ++s) ClickHand(s);
  Click(556, 357);  // MELD
  EXPECT_EQ(F().PhaseStep, RummyAfterMeld);
  // Row 6 is where the human's first meld lands in Basic Rummy; in Seven Bridge his rows start at
  // 15.
  EXPECT_EQ(MeldRowCards(6), 3);
  EXPECT_EQ(MeldRowKinds(6)[0], MeldRun);
  RunUntil([] { return F().PhaseStep == RummyMeldOrDiscard; }, 50);
  // The eight goes onto the run by a click on the row.
  const int eight = static_cast<int>(std::find(F().CardRows[3], F().CardRows[3] + 8,
                                               Card(S, RankEight)) - F().CardRows[3]);
  // The hand may have closed up after the meld, which is why the eight was looked up instead of
  // being expected in slot 3.
  F().RowRaised[3][eight] = 1;
  Click(300, 280);
  EXPECT_EQ(F().PhaseStep, RummyAfterMeld);
  EXPECT_EQ(MeldRowCards(6), 4);
  EXPECT_EQ(CardsOnTable(), 52);
}

TEST_F(RummyTable, RefusalsLeaveTheHandAlone) {
  struct Case {
    int game;
    std::vector<int> select;  // hand slots
    int x, y;                 // button
  } cases[] = {
      {68, {}, 490, 357},            // discard with none selected
      {68, {0, 1}, 490, 357},        // discard with two
      {68, {0, 1, 2, 3}, 556, 357},  // meld with none kept back
      {68, {0, 1}, 556, 357},        // meld of two
      {68, {0, 1, 3}, 556, 357},     // meld that is no meld
      {69, {}, 556, 297},            // Seven Bridge: meld of none
      {69, {0, 3}, 556, 297},        // no meld
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    // Every case deals afresh, so one refusal cannot leave a selection or a step behind for the
    // next. The hand, 5-6-8 of spades and the king of hearts, contains no meld in either game.
    Setup(c.game, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)},
                   {Card(S, RankFive), Card(S, RankSix), Card(S, RankEight), Card(H, RankKing)}},
          {Card(D, RankNine)}, 3, RummyMeldOrDiscard);
    for (int s : c.select) ClickHand(s);
    std::vector<int32_t> hand(F().CardRows[3], F().CardRows[3] + 8);
    Click(c.x, c.y);
    // This step is the sign of a refusal; an accepted meld goes to RummyAfterMeld and an accepted
    // discard to RummyTurnOver.
    EXPECT_EQ(F().PhaseStep, RummyBackToMeld);
    EXPECT_EQ(std::vector<int32_t>(F().CardRows[3], F().CardRows[3] + 8), hand);
    EXPECT_EQ(CardsIn(F().RummyScratch, 260), 0);
  }
}

TEST_F(RummyTable, LayOffOntoALongRunLosesNoCard) {
  Setup(69, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)},
             {Card(S, RankKing), Card(H, RankKing)}},
        {Card(D, RankNine)}, 3, RummyMeldOrDiscard);
  // A to Q of spades in the human's first row: the king makes thirteen.
  for (int r = RankTwo; r <= RankQueen; ++r) MeldRow(15)[r] = Card(S, r);
  // The loop above fills slots 0 to 10 by rank. The ace, whose rank is 12, goes into slot 11
  // instead, so that the twelve cards stand without a gap.
  MeldRow(15)[11] = Card(S, RankAce);
  for (int j = 0; j < 12; ++j) MeldRowKinds(15)[j] = MeldRun;
  // The used cards are no longer in the stock.
  for (int32_t& c : F().Deck)
    if (CardSuit(c) == S && c != NoCard && CardRank(c) != RankKing) c = NoCard;
  // Taking out the twelve spades leaves holes in the stock, and they are closed before play goes
  // on.
  CompactCards52(F().Deck);
  // Checked before the click too, so that a wrong total at the end can only come from the lay-off:
  // 5 in hands, 1 on the pile, 34 in the stock and 12 melded.
  ASSERT_EQ(CardsOnTable(), 52);
  ClickHand(0);
  Click(260, 280);
  EXPECT_EQ(F().PhaseStep, RummyAfterMeld);
  // The meld area is 260 slots, 13 to a row, so the king fills the row to its last slot. One slot
  // fewer in the insertion would drop a card, and the total below would be 51.
  EXPECT_EQ(MeldRowCards(15), 13);
  EXPECT_EQ(CardsOnTable(), 52);
}

TEST_F(RummyTable, SevenBridgeAsksForPungsInSeatOrder) {
  const CardCode ten = Card(D, RankTen);
  // Seat 0 has discarded the ten; seats 1 and 2 could both claim it.
  Setup(69, {{Card(C, RankTwo), Card(C, RankThree), Card(C, RankFour)},
             {Card(S, RankTen), Card(H, RankTen), Card(C, RankFive)},
             {Card(C, RankTen), Card(H, RankTwo), Card(H, RankFive)},
             {Card(S, RankTwo), Card(S, RankFive), Card(D, RankKing)}},
        {ten}, 0, RummyTurnOver);
  RunUntil([] { return F().PhaseStep == RummyAfterMeld; }, 50);
  EXPECT_EQ(F().Turn, 1) << "the first seat after the discarder takes it";
  // Each seat has five rows in Seven Bridge, starting at five times its number, so row 5 is seat
  // 1's first. It holds the two tens from the hand and the claimed one.
  EXPECT_EQ(MeldRowCards(5), 3);

  // Seat 1 discards with seat 2 unable and the human able: he is asked.
  Setup(69, {{Card(C, RankTwo), Card(C, RankThree), Card(C, RankFour)},
             {Card(S, RankNine), Card(H, RankTwo), Card(C, RankFive)},
             {Card(C, RankSix), Card(H, RankFour), Card(H, RankFive)},
             {Card(S, RankTen), Card(C, RankTen), Card(D, RankKing)}},
        {ten}, 1, RummyTurnOver);
  RunUntil([] { return F().PhaseStep == StepPungAnswer; }, 50);
  ASSERT_EQ(F().PhaseStep, StepPungAnswer);
  Click(556, 357);  // PASS
  RunUntil([] { return F().PhaseStep == RummyCheckOver; }, 50);
  EXPECT_EQ(F().Turn, 2) << "the turn passes from the discarder";
  EXPECT_EQ(F().TablePile[0], ten) << "a declined claim leaves the discard";
}

TEST_F(RummyTable, SevenBridgeClaimsWaitForTheFifthTurn) {
  Setup(69, {{Card(C, RankTwo), Card(C, RankThree), Card(C, RankFour)},
             {Card(S, RankTen), Card(H, RankTen), Card(C, RankFive)},
             {Card(C, RankSix), Card(H, RankFour), Card(H, RankFive)},
             {Card(S, RankTwo), Card(S, RankFive), Card(D, RankKing)}},
        {Card(D, RankTen)}, 0, RummyTurnOver);
  // One quiet turn is left. Seat 1 holds the same pair of tens that claims at once when the count
  // is 0; here the turn passes to its normal draw and uses up that last quiet turn.
  F().SidePot = 1;
  RunUntil([] { return F().PhaseStep == RummyDraw; }, 50);
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().SidePot, 0);
  EXPECT_EQ(MeldRowCards(5), 0) << "no Pung while the quiet turns last";
}

TEST_F(RummyTable, SevenBridgeHumanPungOfHisLastCardsEndsTheHand) {
  const CardCode ten = Card(D, RankTen);
  Setup(69, {{Card(C, RankTwo), Card(C, RankThree), Card(C, RankFour)},
             {Card(S, RankNine), Card(H, RankTwo), Card(C, RankFive)},
             {Card(C, RankSix), Card(H, RankFour), Card(H, RankFive)},
             {Card(S, RankTen), Card(C, RankTen)}},
        {ten}, 2, RummyTurnOver);
  RunUntil([] { return F().PhaseStep == StepPungAnswer; }, 50);
  ASSERT_EQ(F().PhaseStep, StepPungAnswer);
  Click(545, 210);  // the pile
  ASSERT_TRUE(RunUntil([] { return F().Phase != PhasePlay; }, 200));
  EXPECT_EQ(F().Phase, PhaseResolve);
  // The two tens were his whole hand, so the Pung leaves him nothing to discard and play ends
  // without the usual discard.
  EXPECT_EQ(MeldRowCards(15), 3);
  RunUntil([] { return F().Phase != PhaseResolve; }, 50);
  EXPECT_GT(F().Scores[3], 0);
}

TEST_F(RummyTable, SevenBridgeDeclinedChowGoesBackToTheDraw) {
  Setup(69, {{Card(C, RankTwo), Card(C, RankThree), Card(C, RankFour)},
             {Card(S, RankNine), Card(H, RankTwo), Card(C, RankFive)},
             {Card(C, RankSix), Card(H, RankFour), Card(H, RankFive)},
             {Card(D, RankEight), Card(D, RankNine), Card(S, RankKing)}},
        {Card(D, RankTen)}, 3, RummyCheckOver);
  // The eight and nine of diamonds would make a Chow with the ten on the pile, so the turn stops
  // for his answer before the draw.
  RunUntil([] { return F().PhaseStep == StepChowAnswer; }, 50);
  ASSERT_EQ(F().PhaseStep, StepChowAnswer);
  Click(556, 357);  // PASS
  EXPECT_EQ(F().PhaseStep, RummyDraw);
  EXPECT_TRUE(FourPlayerHumanAwaited()) << "the picture of his pass points at him: the draw is his";
  EXPECT_EQ(F().TablePile[0], Card(D, RankTen));
  // Thirty ticks without input must not draw for him; only the click on the stock below may.
  RunTicks(30);
  EXPECT_EQ(F().PhaseStep, RummyDraw) << "the stock click is awaited";
  Click(545, 120);
  RunUntil([] { return F().PhaseStep == RummyMeldOrDiscard; }, 50);
  // Three cards and the one drawn: the declined ten is not among them.
  EXPECT_EQ(HandCount(3), 4);
}

// The human declares RUMMY with eight cards and throws the eighth: seven
// that all meld score double; seven that do not let the call lapse.
TEST_F(RummyTable, BasicRummyHumanDeclaresRummy) {
  for (bool holds : {true, false}) {
    SCOPED_TRACE(holds);
    const std::vector<int32_t> hand =
        holds ? std::vector<int32_t>{Card(S, RankAce), Card(S, RankTwo), Card(S, RankThree),
                                     Card(S, RankFour), Card(H, RankSix), Card(D, RankSix),
                                     Card(C, RankSix), Card(D, RankKing)}
              : std::vector<int32_t>{Card(S, RankAce), Card(S, RankTwo), Card(S, RankThree),
                                     Card(S, RankFour), Card(H, RankFive), Card(D, RankFive),
                                     Card(C, RankNine), Card(D, RankKing)};
    Setup(68, {{Card(C, RankTwo), Card(C, RankThree)}, {Card(C, RankFour)}, {Card(C, RankFive)}, hand},
          {Card(D, RankNine)}, 3, RummyMeldOrDiscard);
    Click(556, 337);  // RUMMY
    // The call is noted at once, whatever the hand holds. It is tested only when the eighth card
    // is thrown, which is why the flag is read again after the discard.
    EXPECT_EQ(RummyDeclared()[3], 1);
    F().RowRaised[3][7] = 1;  // the king
    Click(490, 357);
    EXPECT_EQ(F().PhaseStep, RummyTurnOver);
    EXPECT_EQ(RummyDeclared()[3], holds ? 1 : 0);
    // Once the call has lapsed the hand simply goes on, so there is no score to look at.
    if (!holds) continue;
    ASSERT_TRUE(
        RunUntil([] { return F().Phase == PhaseResolve && F().PhaseStep == RummyShowHands; }, 50));
    // 2 + 3, 4, 5: doubled.
    EXPECT_EQ(F().Scores[3], 2 * 14);
  }
}

TEST_F(RummyTable, SevenBridgeLoneSevenIsAMeld) {
  Setup(69, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)},
             {Card(S, RankSeven), Card(H, RankKing), Card(D, RankTwo)}},
        {Card(D, RankNine)}, 3, RummyMeldOrDiscard);
  ClickHand(0);
  Click(556, 297);  // MELD
  EXPECT_EQ(F().PhaseStep, RummyAfterMeld);
  EXPECT_EQ(MeldRow(15)[0], Card(S, RankSeven));
  EXPECT_EQ(MeldRowKinds(15)[0], MeldRun);
}

// A seat whose five rows all hold cards melds no more and claims nothing:
// no row is ever laid over.
TEST_F(RummyTable, SevenBridgeSixthMeldIsRefused) {
  Setup(69, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)},
             {Card(S, RankSeven), Card(H, RankTen), Card(C, RankTen)}},
        {Card(D, RankTen)}, 3, RummyMeldOrDiscard);
  // The spade seven is in his hand, so only three sevens are free and two aces fill the other
  // rows. They need not be melds: it is enough that slot 0 of each row is taken. The stock still
  // holds these cards too, so this test does not count the table.
  const int32_t sevens[5] = {Card(H, RankSeven), Card(D, RankSeven), Card(C, RankSeven),
                             Card(H, RankAce), Card(D, RankAce)};
  for (int k = 0; k < 5; ++k) {
    MeldRow(15 + k)[0] = sevens[k];
    MeldRowKinds(15 + k)[0] = MeldRun;
  }
  ClickHand(0);
  Click(556, 297);  // MELD
  EXPECT_EQ(F().PhaseStep, RummyBackToMeld);
  EXPECT_EQ(F().CardRows[3][0], Card(S, RankSeven));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(MeldRow(15 + k)[0], sevens[k]);
  // The ten on the pile: his two tens would make a Pung, but he is not asked.
  F().Turn = 2;
  F().PhaseStep = RummyTurnOver;
  // If he were asked, play would wait at StepPungAnswer for a click that never comes and this
  // would run out of steps.
  ASSERT_TRUE(RunUntil([] { return F().PhaseStep == RummyCheckOver; }, 50));
  EXPECT_EQ(F().Turn, 3);
  EXPECT_EQ(F().TablePile[0], Card(D, RankTen));
}

TEST_F(RummyTable, ScoringDoublesARummyAndLeavesItsHandUncounted) {
  Setup(68, {{Card(C, RankTwo), Card(C, RankThree), Card(C, RankFour)},
             {Card(S, RankNine), Card(H, RankTwo), Card(C, RankFive)},
             {Card(C, RankKing)},
             {Card(S, RankAce)}},
        {Card(D, RankTen)}, 0, RummyCheckOver);
  // The flag is set directly, without the test of a real call, so seat 0 can win while still
  // holding 2-3-4. Those nine points must not enter the score.
  RummyDeclared()[0] = 1;
  ASSERT_TRUE(
      RunUntil([] { return F().Phase == PhaseResolve && F().PhaseStep == RummyShowHands; }, 50));
  // 9 + 2 + 5, 10, 1: doubled for seat 0.
  EXPECT_EQ(F().Scores[0], 2 * 27);
  EXPECT_EQ(F().Scores[2], 0);
}

}  // namespace

namespace {

// Auto-play plays many matches without a stuck state, the human winning
// some; the computers' decisions (meld searches included) stay quick.
class RummyAutoPlay : public HostFixture {
 protected:
  // Processor time of this thread in milliseconds: 2 s and 500,000,000 ns give 2500. Only
  // differences between two readings mean anything.
  static double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
  void Play(int game) {
    Select(game);
    StartAutoPlay(0);
    double worst = 0;
    int banners = 0;
    // The step limit turns a stuck game into a failed banner count instead of an endless loop.
    for (long i = 0; i < 400000 && banners < 6; ++i) {
      // Phase and step are read before StepGame, which may change both; the time must be charged
      // to the step that ran, not to the one that follows.
      const int phase = f().Phase;
      const int stepBefore = f().PhaseStep;
      const double start = ThreadMs();
      StepGame();
      const double ms = ThreadMs() - start;
      // The steps that decide (draw, meld and discard, claims) and draw
      // nothing; the redraws cost the same in every four-player game.
      const bool decides = stepBefore == RummyDraw || stepBefore == RummyMeldOrDiscard ||
                           stepBefore == RummyLayOffLast ||
                           (stepBefore >= StepAskFirst && stepBefore <= StepAskLast);
      // The slowest single step is kept, not an average, since one long search would be felt as a
      // pause even if all the others were quick.
      if (phase == PhasePlay && decides) worst = std::max(worst, ms);
      // A match counts when its banner gives way to the next start, not while the banner shows, so
      // a banner that lasts several steps still counts once.
      if ((phase == PhaseWon || phase == PhaseLost) && f().Phase == PhaseWaitStart) ++banners;
    }
    EXPECT_EQ(banners, 6);
    EXPECT_GT(f().SelectionWins, 0);
    RecordProperty("worst_play_step_ms", std::to_string(worst));
    // The thread's own time, so that a busy machine does not count; generous
    // for the sanitizers.
    EXPECT_LT(worst, 25.0);
  }
};

TEST_F(RummyAutoPlay, BasicRummy) { Play(68); }
TEST_F(RummyAutoPlay, SevenBridge) { Play(69); }

}  // namespace
