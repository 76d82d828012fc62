// Family Poker (game 74) on the draw-poker table: the deal and its ante, the
// human's marks and the draw, the betting round after it with the chip, call
// and drop buttons, the computer seats' choices, the showdown's split, the
// end of a match, and whole matches in auto-play and under random input
// with every card and every chip accounted for.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "app/games.h"
#include "games/common/form.h"
#include "games/four_player/poker/family_poker.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "poker_table.h"

namespace {

constexpr int Game = 74;
constexpr int StartChips = 30;

int32_t ChipsOnTable() {
  int32_t sum = F().Jackpot;
  for (int seat = 0; seat < 4; ++seat) sum += F().Scores[seat] + F().HandTallies[seat];
  return sum;
}

class FamilyPokerTest : public PokerTableTest {
 protected:
  // Game 74 dealt and waiting in the draw (PhasePlay), auto-play off.
  void Deal() { PokerTableTest::Deal(Game); }
  // Steps until PhaseStep is `step` (the game waiting there for the human).
  bool StepTo(int32_t step, int max = 400) {
    for (int i = 0; i < max; ++i) {
      if (f().Phase == PhasePlay && f().PhaseStep == step) return true;
      StepGame();
    }
    return false;
  }
  // PhaseStep at `step` of the betting round after the draw.
  static int32_t AfterDraw(PokerRoundStep step) {
    return FamilyPokerRoundAfterDraw(Game - 74).First + step;
  }
  // The round after the draw, seat `turn` to act, every seat in with its
  // ante and `bets`; Scores as given.
  void Betting(int turn, std::vector<int32_t> chips, std::vector<int32_t> bets) {
    f().Phase = PhasePlay;
    f().PhaseStep = AfterDraw(RoundDecide);
    f().Turn = turn;
    f().HandLimit = 1;
    f().HandFlag = 0;
    f().PlayCounter = 0;
    f().Jackpot = 0;
    for (int seat = 0; seat < 4; ++seat) {
      f().Scores[seat] = chips[seat];
      f().HandTallies[seat] = bets[seat];
      f().SeatStates[seat] = 0;
    }
    OfferBettingButtons();
  }
  int32_t* Buttons() { return f().ScratchA; }
  // The mouse on the table, with no step after it.
  void Tap(int x, int y) { f().Image1MouseDown(x, y); }
  // Yellow pixels of the window's picture in the rectangle: the table texts.
  int Yellow(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += f().Image1->pixel(x, y) == 0xFFFFFF00u ? 1 : 0;
    return n;
  }
};

TEST_F(FamilyPokerTest, EverySeatAntesAndFiveCardsGoRoundFromTheSeatToAct) {
  Select(Game);
  f().AutoPlayStep = 0;
  Step();
  EXPECT_EQ(f().Phase, PhaseWaitStart);
  EXPECT_EQ(f().Jackpot, 0) << "the table's pot starts empty";
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().Scores[seat], StartChips);
  f().Turn = 2;  // as a hand won by seat 2 leaves it
  platform.sounds.clear();
  Click(300, 200);
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseDeal; }, 10));
  EXPECT_EQ(platform.sounds, std::vector<int>{SoundChip});
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(f().Scores[seat], StartChips - 1);
    EXPECT_EQ(f().HandTallies[seat], 1);
    EXPECT_EQ(f().SeatStates[seat], 0);
  }
  EXPECT_EQ(f().HandLimit, 1);
  for (int b = 0; b < 16; ++b) EXPECT_EQ(f().ScratchA[b], PokerButtonHidden);
  const std::vector<int32_t> deck(f().Deck, f().Deck + 52);
  for (int k = 0; k < 20; ++k) {
    Step();
    EXPECT_EQ(f().RowFaceUp[3][k / 4], 0) << "the human's cards come face down";
  }
  // Card k to seat (2 + k) mod 4, slot k div 4: every hand from slot 0.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(f().CardRows[(2 + k) % 4][k / 4], deck[k]) << k;
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().CardRows[seat][5], NoCard);
  EXPECT_EQ(f().Deck[31], deck[51]);
  EXPECT_EQ(f().Deck[32], NoCard);
  Step();
  EXPECT_EQ(f().Phase, PhasePlay);
  EXPECT_EQ(f().PhaseStep, StepFirstDraw) << "game 74 draws at once";
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(f().RowFaceUp[3][s], 1);
    EXPECT_EQ(f().RowFaceUp[0][s], 0);
  }
  EXPECT_EQ(f().Turn, 2) << "seat 2 draws first";
}

TEST_F(FamilyPokerTest, TheHumanMarksCardsAndExchangesThem) {
  Deal();
  ASSERT_TRUE(RunUntil([&] { return f().Turn == 3 && f().PhaseStep == StepDrawChoose; }, 400));
  StepGame();  // he is waiting
  ASSERT_EQ(f().PhaseStep, StepDrawChoose);
  EXPECT_EQ(Buttons()[PokerButtonStand], 0) << "nothing marked: stand pat only";
  EXPECT_EQ(Buttons()[PokerButtonExchange], PokerButtonHidden);
  const std::vector<int32_t> hand(f().CardRows[3], f().CardRows[3] + 5);

  // Where slots 0 to 2 overlap the card on top, slot 2, is taken.
  Tap(110 + 2 * 11 + 5, 280);
  EXPECT_EQ(Marked(3), std::vector<int>{2});
  EXPECT_EQ(f().PhaseStep, StepCardMarked);
  EXPECT_EQ(Buttons()[PokerButtonExchange], 0);
  EXPECT_EQ(Buttons()[PokerButtonStand], PokerButtonHidden);
  StepGame();
  StepGame();
  // A second click on it takes the mark off: stand pat is offered again.
  Tap(110 + 2 * 11 + 5, 280);
  EXPECT_TRUE(Marked(3).empty());
  EXPECT_EQ(Buttons()[PokerButtonExchange], PokerButtonHidden);
  EXPECT_EQ(Buttons()[PokerButtonStand], 0);
  StepGame();
  StepGame();
  Tap(110 + 4 * 11 + 50, 300);  // slot 4 alone
  StepGame();
  StepGame();
  Tap(115, 260);  // slot 0 alone
  StepGame();
  StepGame();
  EXPECT_EQ(Marked(3), (std::vector<int>{0, 4}));
  // Clicks elsewhere, and on the hidden stand-pat button, change nothing.
  Tap(130, 100);
  Tap(550, 307);
  Tap(300, 200);
  EXPECT_EQ(f().PhaseStep, StepDrawChoose);
  EXPECT_EQ(Marked(3), (std::vector<int>{0, 4}));

  const std::vector<int32_t> stock(f().Deck, f().Deck + 2);
  Tap(490, 307);  // exchange
  EXPECT_EQ(Buttons()[PokerButtonExchange], 1);
  EXPECT_EQ(f().PhaseStep, StepExchangeTake);
  while (f().PhaseStep >= StepExchangeTake && f().PhaseStep <= StepExchangeShown) StepGame();
  // The three cards kept, sorted by suit, which closes the gaps; then the
  // stock's first two in the places left. The two exchanged cards are out of
  // play.
  std::vector<int32_t> kept = {hand[1], hand[2], hand[3]};
  std::vector<int32_t> got(f().CardRows[3], f().CardRows[3] + 3);
  std::sort(kept.begin(), kept.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, kept);
  for (int s = 0; s < 2; ++s)
    EXPECT_LE(CardSuit(f().CardRows[3][s]), CardSuit(f().CardRows[3][s + 1]));
  EXPECT_EQ(f().CardRows[3][3], stock[0]);
  EXPECT_EQ(f().CardRows[3][4], stock[1]);
  for (int32_t gone : {hand[0], hand[4]}) {
    for (int r = 0; r < 4; ++r) EXPECT_EQ(std::count(f().CardRows[r], f().CardRows[r] + 53, gone), 0);
    EXPECT_EQ(std::count(f().Deck, f().Deck + 52, gone), 0);
  }
  EXPECT_TRUE(Marked(3).empty());
}

TEST_F(FamilyPokerTest, TheHumanStandsPat) {
  Deal();
  ASSERT_TRUE(RunUntil([&] { return f().Turn == 3 && f().PhaseStep == StepDrawChoose; }, 400));
  const std::vector<int32_t> hand(f().CardRows[3], f().CardRows[3] + 5);
  const int drawn = f().PlayCounter;
  Tap(550, 307);
  EXPECT_EQ(f().PhaseStep, StepStandPat);
  EXPECT_EQ(Buttons()[PokerButtonStand], 1);
  StepGame();
  StepGame();
  ASSERT_EQ(f().PhaseStep, StepStandPatCall);
  StepGame();
  EXPECT_GT(Yellow(250, 265, 400, 300), 50) << "\"Stand pat\" beside the human";
  EXPECT_EQ(std::vector<int32_t>(f().CardRows[3], f().CardRows[3] + 5), hand);
  EXPECT_EQ(f().PlayCounter, drawn + 1);
  EXPECT_EQ(f().Turn, 0);
}

TEST(FamilyPokerPlayers, ChooseDiscards) {
  HeadlessHost h(Game);
  struct Case {
    const char* cards;
    int result;
    std::vector<int> marked;
  } cases[] = {
      {"3s 4d 5c 6h Kd", 1, {4}},     // four in a row at the low end
      {"8s 2d 9c Th Jd", 1, {1}},     // at the high end
      {"Kc 2s 3d 4c 5h", 1, {0}},
      {"3h 4h 5h 6s Kh", 1, {4}},     // the run comes before the four hearts
      {"2h 7h 9s Jh Kh", 1, {2}},     // four hearts: the odd suit goes
      {"2s 7h Td Jc Ks", 1, {0, 1, 2}},  // neither: two to ten go
      {"As 9h 7d 4c 2s", 1, {1, 2, 3, 4}},
      {"Qs 3h Qd 8c Ac", 1, {1, 3, 4}},  // a pair keeps the pair
      {"Ks 5h Kd 5c 9s", 1, {4}},        // two pair: the fifth card
      {"7s 7h 2d 7c Ks", 1, {2, 4}},     // three of a kind
      {"9s 9h 9d Ks 9c", 1, {3}},        // four of a kind: the fifth card
      {"2c 3d 4h 5s 6c", 0, {}},         // a straight stands pat
      {"2h 5h 9h Jh Kh", 0, {}},         // a flush
      {"Ks Kd Kh 5c 5d", 0, {}},         // a full house
      {"9c Tc Jc Qc Kc", 0, {}},         // a straight flush
      {"Th Jh Qh Kh Ah", 0, {}},
  };
  for (const auto& c : cases) {
    Hold(1, c.cards);
    F().SeatStates[1] = 0;
    EXPECT_EQ(ChooseDiscards(1, EvaluatePokerHand(1)), c.result) << c.cards;
    EXPECT_EQ(Marked(1), c.marked) << c.cards;
  }
}

constexpr int32_t HighCard = 13, PairOfTwos = 205, PairOfJacks = 1113, TwoPair = 130509,
                  Trips = 201000;

TEST(FamilyPokerPlayers, DecisionsThatLeaveNoChoice) {
  HeadlessHost h(Game);
  struct Case {
    const char* what;
    bool opening;
    int variant;
    int32_t score, chips;
    std::vector<int32_t> bets;
    int32_t handFlag;
    int result;
    int32_t betAfter;
  } cases[] = {
      {"8 chips facing 10 with 1 in", true, 0, Trips, 8, {1, 10, 1, 1}, 0, 1, 1},
      {"no chips, owing nothing", true, 0, Trips, 0, {1, 1, 1, 1}, 0, 1, 1},
      {"no chips after the draw", false, 0, Trips, 0, {1, 1, 1, 1}, 0, 1, 1},
      {"three of a kind after a raise calls", true, 0, Trips, 30, {1, 4, 1, 1}, 1, 2, 4},
      {"three of a kind out of reach of the cap calls", true, 0, Trips, 8, {1, 4, 1, 1}, 0, 2, 4},
      {"three raises after the draw: a call", false, 0, Trips, 30, {1, 6, 1, 1}, 3, 2, 6},
      {"nine-high facing 6 drops", true, 0, 11 - 2, 30, {1, 6, 1, 1}, 0, 1, 1},
      {"two pair facing 8 calls", true, 0, TwoPair, 30, {1, 8, 1, 1}, 0, 2, 8},
      {"a pair of jacks facing 6 drops in game 74", false, 0, PairOfJacks, 30, {1, 6, 1, 1}, 0, 1, 1},
      {"two pair facing 6 calls in game 74", false, 0, TwoPair, 30, {1, 6, 1, 1}, 0, 2, 6},
      {"below jacks facing 4 drops", false, 0, PairOfTwos, 30, {1, 4, 1, 1}, 0, 1, 1},
  };
  for (const auto& c : cases) {
    RandomSeed(3);
    for (int i = 0; i < 30; ++i) {
      Facing(0, c.chips, c.bets, c.handFlag);
      const int32_t chips = F().Scores[0];
      const int r = c.opening ? DecideOpeningBet(0, c.score) : DecideBetAfterDraw(0, c.score, c.variant);
      ASSERT_EQ(r, c.result) << c.what;
      EXPECT_EQ(F().HandTallies[0], c.betAfter) << c.what;
      EXPECT_EQ(F().Scores[0], chips - (c.betAfter - 1)) << c.what;
    }
  }
  Facing(0, 30, {1, 1, 1, 1});
  F().SeatStates[0] = 2;
  EXPECT_EQ(DecideOpeningBet(0, Trips), 0) << "a dropped seat has nothing to do";
  EXPECT_EQ(DecideBetAfterDraw(0, Trips, 0), 0);
}

// What a seat with 40 chips does over many draws of the random numbers: the
// bets it makes fill their ranges and stay under the cap, and a raise is a
// bet above the highest.
TEST(FamilyPokerPlayers, BetsFillTheirRangesUnderTheCap) {
  HeadlessHost h(Game);
  struct Case {
    bool opening;
    int variant;
    int32_t score;
    std::vector<int32_t> bets;
    int32_t lowest, highest;  // the seat's bet afterwards
  } cases[] = {
      // The first bet: 1 to 4 more, now and then 2 or 1.
      {true, 0, HighCard, {1, 1, 1, 1}, 2, 5},
      {true, 0, TwoPair, {1, 1, 1, 1}, 3, 7},
      {true, 0, Trips, {1, 1, 1, 1}, 4, 10},
      {false, 0, TwoPair, {1, 1, 1, 1}, 3, 7},
      {false, 1, TwoPair, {1, 1, 1, 1}, 5, 20},  // games 75 to 77 bet up to 20
      {false, 1, Trips, {1, 1, 1, 1}, 8, 20},
      // Facing a bet, three of a kind bets up to the cap.
      {true, 0, Trips, {1, 4, 1, 1}, 4, 10},
      {false, 0, Trips, {1, 4, 1, 1}, 4, 10},
      {false, 1, Trips, {1, 4, 1, 1}, 4, 20},
  };
  RandomSeed(11);
  for (const auto& c : cases) {
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
      Facing(0, 40, c.bets);
      const int32_t maxBet = PokerMaxBet();
      const int r = c.opening ? DecideOpeningBet(0, c.score) : DecideBetAfterDraw(0, c.score, c.variant);
      const int32_t bet = F().HandTallies[0];
      seen.insert(bet);
      EXPECT_EQ(F().Scores[0] + bet, 41);
      EXPECT_EQ(r, maxBet > 1 && bet > maxBet ? 3 : 2);
    }
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
  }
}

// A higher face bets big less often: with 40 chips and a high card a face-5
// seat opens big with probability 30 / 46, a face-0 seat 30 / 41; a big
// bet is 1 to 4 chips, so half of them are 3 or 4.
TEST(FamilyPokerPlayers, TheFaceDecidesHowOftenASeatBetsBig) {
  HeadlessHost h(Game);
  for (auto [face, big] : {std::pair{5, 30.0 / 46}, {0, 30.0 / 41}}) {
    F().OpponentFaces[0] = face;
    RandomSeed(7);
    int n = 0;
    constexpr int Trials = 20000;
    for (int i = 0; i < Trials; ++i) {
      Facing(0, 40, {1, 1, 1, 1});
      DecideOpeningBet(0, HighCard);
      n += F().HandTallies[0] >= 4 ? 1 : 0;
    }
    EXPECT_NEAR(double(n) / Trials, big / 2, 0.015) << "face " << face;
  }
}

TEST_F(FamilyPokerTest, ThreeEqualHandsSplitThePotAndTheRemainderStays) {
  Deal();
  f().Phase = PhasePlay;
  f().PhaseStep = StepShowdown;
  // Ace high is all that counts of a hand without a pair.
  Hold(0, "As 9d 7c 4h 2d");
  Hold(1, "Ah Td 8c 5h 3s");
  Hold(2, "Kd Qs 9h 7s 3c");
  Hold(3, "Ac Jd 6c 4s 2h");
  for (int seat = 0; seat < 4; ++seat) {
    f().SeatStates[seat] = 1;
    f().HandTallies[seat] = 10;
    f().Scores[seat] = 20;
  }
  f().Jackpot = 60;
  platform.sounds.clear();
  Step();
  EXPECT_EQ(f().Jackpot, 1);
  EXPECT_EQ((std::vector<int32_t>(f().Scores, f().Scores + 4)), (std::vector<int32_t>{53, 53, 20, 53}));
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().HandTallies[seat], 0);
  EXPECT_EQ(f().Turn, 3) << "the last winner acts first next hand";
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().RowFaceUp[seat][4], 1) << "hands turned up";
  EXPECT_EQ(platform.sounds, std::vector<int>{SoundCard});
  Step();  // the names
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_GT(Yellow(230, 80 * seat + 25, 430, 80 * seat + 55), 50) << "seat " << seat;
  Step();
  EXPECT_EQ(f().Phase, PhaseWaitStart) << "the match goes on";
}

TEST_F(FamilyPokerTest, ASeatLeftAloneTakesThePotUnseen) {
  for (int winner : {1, 3}) {
    SCOPED_TRACE(winner);
    Deal();
    f().Phase = PhasePlay;
    f().PhaseStep = StepShowdown;
    Hold(0, "-- -- -- -- --");
    Hold(1, "2c 5d 9h Js 7c");
    Hold(2, "As Ad Ac Ah Kd");  // dropped: it counts for nothing
    Hold(3, "3c 6d Th Qs 8c");
    for (int seat = 0; seat < 4; ++seat) {
      f().SeatStates[seat] = seat == winner ? 1 : 2;
      f().HandTallies[seat] = seat == winner ? 5 : 1;
      f().Scores[seat] = 20;
    }
    f().Jackpot = 2;
    for (int s = 0; s < 12; ++s) f().RowFaceUp[1][s] = 0;
    Step();
    EXPECT_EQ(f().Scores[winner], 30);
    EXPECT_EQ(f().Jackpot, 0);
    EXPECT_EQ(f().RowFaceUp[1][0], 0) << "its cards stay hidden";
    f().Image1->fill(0xFF000000);
    Step();
    const int named = Yellow(0, 0, 600, 400);
    if (winner == 3)
      EXPECT_GT(named, 50) << "the human's own hand is named";
    else
      EXPECT_EQ(named, 0);
  }
}

TEST_F(FamilyPokerTest, AChipAndACallCountAsACallOrARaise) {
  Deal();
  struct Case {
    const char* what;
    std::vector<int32_t> bets;
    int chips;  // chip clicks before the call
    int32_t step;
    int32_t betAfter;
  } cases[] = {
      {"the first bet above the base is a call", {1, 1, 1, 1}, 1, AfterDraw(RoundCall), 2},
      {"the call alone bets a chip when nobody has", {1, 1, 1, 1}, 0, AfterDraw(RoundCall), 2},
      {"matching the highest bet", {1, 3, 1, 1}, 1, AfterDraw(RoundCall), 3},
      {"the call alone pays what is owed", {1, 3, 1, 1}, 0, AfterDraw(RoundCall), 3},
      {"a bet above another seat's is a raise", {1, 3, 1, 1}, 2, AfterDraw(RoundRaise), 4},
      {"two more above the highest", {2, 3, 1, 1}, 3, AfterDraw(RoundRaise), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Betting(3, {20, 20, 20, 20}, c.bets);
    for (int i = 0; i < c.chips; ++i) {
      Tap(445, 315);
      EXPECT_EQ(f().PhaseStep, AfterDraw(RoundAfterChip));
      EXPECT_EQ(Buttons()[PokerButtonDrop], PokerButtonHidden) << "no drop once a chip is in";
      StepGame();
      ASSERT_EQ(f().PhaseStep, AfterDraw(RoundDecide));
    }
    Tap(490, 322);
    EXPECT_EQ(f().PhaseStep, c.step);
    EXPECT_EQ(f().HandTallies[3], c.betAfter);
    EXPECT_EQ(f().Scores[3], 20 - (c.betAfter - c.bets[3]));
  }
  // A raise sends the others back to act and counts the turns afresh.
  StepGame();
  EXPECT_EQ(f().HandFlag, 1);
  EXPECT_EQ(f().PlayCounter, 0);
  EXPECT_EQ((std::vector<int32_t>(f().SeatStates, f().SeatStates + 4)), (std::vector<int32_t>{0, 0, 0, 1}));
}

TEST_F(FamilyPokerTest, TheChipButtonStopsAtTheCapAndAfterThreeRaises) {
  Deal();
  // Up to 10 chips in game 74.
  Betting(3, {20, 20, 20, 20}, {1, 8, 1, 1});
  Tap(445, 315);
  EXPECT_EQ(f().HandTallies[3], 8);
  EXPECT_EQ(Buttons()[PokerButtonChip], 0);
  StepGame();
  Tap(445, 315);
  StepGame();
  Tap(445, 315);
  EXPECT_EQ(f().HandTallies[3], 10);
  EXPECT_EQ(Buttons()[PokerButtonChip], PokerButtonHidden);
  StepGame();
  Tap(445, 315);
  EXPECT_EQ(f().HandTallies[3], 10) << "a hidden button takes no click";
  // After three raises the chip only matches the highest bet.
  Betting(3, {20, 20, 20, 20}, {1, 5, 1, 1});
  f().HandFlag = 3;
  Tap(445, 315);
  EXPECT_EQ(f().HandTallies[3], 5);
  EXPECT_EQ(Buttons()[PokerButtonChip], PokerButtonHidden);
  // The last chips: the button goes.
  Betting(3, {20, 20, 20, 2}, {1, 1, 1, 1});
  Tap(445, 315);
  StepGame();
  Tap(445, 315);
  EXPECT_EQ(f().Scores[3], 0);
  EXPECT_EQ(Buttons()[PokerButtonChip], PokerButtonHidden);
}

TEST_F(FamilyPokerTest, ABetHeCannotMeetLeavesHimOnlyTheDrop) {
  Deal();
  Betting(3, {20, 20, 20, 2}, {1, 5, 1, 1});
  EXPECT_EQ(Buttons()[PokerButtonChip], PokerButtonHidden);
  EXPECT_EQ(Buttons()[PokerButtonCall], PokerButtonHidden);
  EXPECT_EQ(Buttons()[PokerButtonDrop], 0);
  Tap(445, 315);
  Tap(490, 322);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDecide));
  EXPECT_EQ(f().Scores[3], 2);
  Tap(550, 322);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDrop));
  EXPECT_EQ(Buttons()[PokerButtonDrop], 1);
  StepGame();
  EXPECT_EQ(f().SeatStates[3], 2);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(f().CardRows[3][s], NoCard) << "his hand leaves play";
}

// The mended fault: with no chips and nothing owed he was offered chip, call
// and drop; a chip click hid the chip and the drop although it paid nothing,
// the call did nothing, and only New Game got out. A click that moves no
// chip now changes no button, so the drop stays open.
TEST_F(FamilyPokerTest, AChipClickThatPaysNothingChangesNoButton) {
  Deal();
  Betting(3, {20, 20, 20, 0}, {1, 1, 1, 1});
  const std::vector<int32_t> offered(Buttons(), Buttons() + 5);
  EXPECT_EQ(Buttons()[PokerButtonChip], 0);
  EXPECT_EQ(Buttons()[PokerButtonCall], 0);
  EXPECT_EQ(Buttons()[PokerButtonDrop], 0);
  Tap(445, 315);
  EXPECT_EQ(std::vector<int32_t>(Buttons(), Buttons() + 5), offered);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDecide));
  Tap(490, 322);
  EXPECT_EQ(std::vector<int32_t>(Buttons(), Buttons() + 5), offered);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDecide));
  EXPECT_EQ(f().HandTallies[3], 1);
  Tap(550, 322);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDrop));
  StepGame();
  EXPECT_EQ(f().SeatStates[3], 2);
}

// Rounds after the draw played by the computer on every seat: each closes
// with every seat either dropped or in for the highest bet, under the cap,
// with at most three raises, and the chips all on the table.
TEST_F(FamilyPokerTest, TheRoundAfterTheDrawClosesWithEveryoneEven) {
  int drops = 0, raises = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomSeed(seed);
    Deal();
    f().AutoPlayStep = 5;
    ASSERT_TRUE(StepTo(StepAfterDrawCalls, 2000)) << "seed " << seed;
    const int32_t maxBet = PokerMaxBet();
    EXPECT_LE(maxBet, 10);
    EXPECT_LE(f().HandFlag, 3);
    raises += f().HandFlag;
    for (int seat = 0; seat < 4; ++seat) {
      const int32_t state = f().SeatStates[seat];
      ASSERT_TRUE(state == 1 || state == 2) << "seed " << seed << " seat " << seat;
      if (state == 1) {
        EXPECT_EQ(f().HandTallies[seat], maxBet) << "seed " << seed;
      }
      drops += state == 2 ? 1 : 0;
    }
    EXPECT_EQ(ChipsOnTable(), 4 * StartChips);
  }
  EXPECT_GT(drops, 0);
  EXPECT_GT(raises, 0);
}

TEST_F(FamilyPokerTest, AMatchEndsAtOneOrSeventyChips) {
  struct Case {
    int32_t chips[4];
    int32_t phase;
    int rival;
  } cases[] = {
      {{30, 30, 30, 30}, PhaseWaitStart, -1},
      {{2, 30, 30, 69}, PhaseWaitStart, -1},
      {{40, 20, 10, 70}, PhaseWon, -1},
      {{35, 35, 1, 49}, PhaseWon, -1},
      {{70, 10, 10, 30}, PhaseLost, 0},
      {{50, 50, 1, 19}, PhaseLost, 0},  // a tie between computers: the lower seat
      {{20, 50, 1, 50}, PhaseLost, 1},  // the human ties seat 1: a loss
      {{1, 20, 50, 49}, PhaseLost, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chips[0] << " " << c.chips[1] << " " << c.chips[2] << " "
                                    << c.chips[3]);
    Deal();
    f().Phase = PhasePlay;
    f().PhaseStep = StepHandEnd;
    std::copy(c.chips, c.chips + 4, f().Scores);
    f().LeadSuit = 5;
    const int coins = f().Coin, deals = f().SelectionDeals;
    Step();
    if (c.phase == PhaseWaitStart) {
      EXPECT_EQ(f().Phase, PhaseWaitStart);
      continue;
    }
    EXPECT_EQ(f().Phase, PhaseResolve);
    Step();
    EXPECT_EQ(f().Phase, c.phase);
    EXPECT_EQ(f().Coin, coins + (c.phase == PhaseWon ? 1 : 0));
    if (c.rival >= 0) {
      EXPECT_EQ(f().RivalFace, f().OpponentFaces[c.rival]);
    }
    f().Jackpot = 7;
    Step();  // the banner
    EXPECT_EQ(f().Phase, PhaseWaitStart);
    EXPECT_EQ(f().SelectionDeals, deals + 1);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().Scores[seat], StartChips);
    EXPECT_EQ(f().Jackpot, 0);
    EXPECT_EQ(f().LeadSuit, 5) << "the opener level outlives the match";
  }
}

TEST_F(FamilyPokerTest, TheMouseIsIgnoredOnAComputersTurnInAutoPlayAndOnceDropped) {
  Deal();
  Betting(1, {20, 20, 20, 20}, {1, 1, 1, 1});
  Tap(550, 322);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDecide));
  Betting(3, {20, 20, 20, 20}, {1, 1, 1, 1});
  f().AutoPlayStep = 5;
  Tap(550, 322);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDecide));
  f().AutoPlayStep = 0;
  f().SeatStates[3] = 2;
  f().ScratchA[PokerButtonDrop] = 0;
  Tap(550, 322);
  EXPECT_EQ(f().PhaseStep, AfterDraw(RoundDecide));
}

}  // namespace
