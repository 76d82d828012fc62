// Draw Poker, Progressive Jackpot and Low Ball (games 75 to 77) on the
// draw-poker table: the opener requirement and its levels, the opener test
// with the human's question, the hand nobody opens in each game, the opening
// round and its single raise, low ball's discards and bets, and whole
// matches in auto-play and under random input with every card and chip
// accounted for.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/poker/family_poker.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "poker_table.h"

namespace {

constexpr int DrawPoker = 75, Progressive = 76, LowBall = 77;
constexpr int32_t StartChips = 70;

// Hands that open nothing at level 0, one a seat.
const char* const kNothing[4] = {"2c 5d 9h Js 7c", "3c 6d Th Qs 8c", "2d 4h 7s 9c Kd",
                                 "3h 5s 8d Tc Ah"};

class DrawPokerTest : public HostFixture {
 protected:
  // `game` selected and dealt, auto-play off, waiting at the opener test
  // (StepOpenerTest) with Turn at seat `turn`.
  void DealTo(int game, int turn = 0) {
    Select(game);
    f().AutoPlayStep = 0;
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }, 100));
    f().Turn = turn;
    Click(300, 200);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay; }, 100));
    ASSERT_EQ(f().PhaseStep, StepOpenerTest);
  }
  // PhaseStep at `step` of the opening round.
  static int32_t Opening(PokerRoundStep step) { return FamilyPokerOpeningRound().First + step; }
  // Every seat holds a hand that opens nothing.
  void NobodyOpens() {
    for (int seat = 0; seat < 4; ++seat) Hold(seat, kNothing[seat]);
  }
  // Steps until PhaseStep is one of `steps` in PhasePlay, or the phase has
  // left play.
  bool StepTo(std::set<int32_t> steps, int max = 2000) {
    for (int i = 0; i < max; ++i) {
      if (f().Phase == PhasePlay && steps.count(f().PhaseStep)) return true;
      StepGame();
    }
    return false;
  }
  int Questions() {
    int n = 0;
    for (const auto& m : platform.messages) n += m.label1 == "ベットしますか？" ? 1 : 0;
    return n;
  }
  // Yellow pixels of the window's picture in the rectangle: the table texts.
  int Yellow(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += f().Image1->pixel(x, y) == 0xFFFFFF00u ? 1 : 0;
    return n;
  }
  int PassesWritten() {
    int n = 0;
    for (int seat = 0; seat < 4; ++seat)
      n += Yellow(320, 80 * seat + 25, 400, 80 * seat + 55) > 30 ? 1 : 0;
    return n;
  }
  void Tap(int x, int y) { f().Image1MouseDown(x, y); }
};

TEST(DrawPokerOpener, RequirementsAtTheEdgesOfTheirBands) {
  const std::pair<int, int32_t> cases[] = {
      {0, 1100},    {3, 1400},    {4, 20000},   {5, 30000},   {16, 140000}, {17, 200200},
      {29, 201400}, {30, 210500}, {39, 211400}, {40, 240000}, {41, 600200}, {53, 601400},
      {54, 610200}, {66, 611400}, {67, 620500}, {75, 621300}, {76, 630000},
      {-1, 1100},   {77, 630000},  // outside the table: the nearest level
  };
  for (auto [level, score] : cases) EXPECT_EQ(OpenerRequirement(level), score) << level;
  for (int level = 1; level < OpenerLevels; ++level)
    EXPECT_GT(OpenerRequirement(level), OpenerRequirement(level - 1)) << level;
}

// Real hands against the levels: each opens at its own level and not at the
// next.
TEST(DrawPokerOpener, HandsOpenAtTheirLevelAndNotAbove) {
  HeadlessHost h(DrawPoker);
  const std::pair<const char*, int> cases[] = {
      {"Js Jd 2c 3h 4s", 0},  // jacks, the lowest kicker
      {"Ks Kd Ac Qh Js", 2},  // kings
      {"As Ad Kc Qh Js", 3},  // aces
      {"3s 3d 2c 2h 4s", 5},  // threes up: any two pair
      {"As Ad 2c 2h 4s", 16},
      {"2s 2d 2c 5h 4s", 17},
      {"Ah 2d 3c 4h 5s", 30},  // the five-high straight
      {"Ts Jd Qc Kh As", 39},
      {"2h 3h 4h 5h 7h", 40},  // the lowest flush
      {"2s 2d 2c 5h 5s", 41},
      {"Ks Kd Kc Kh 2s", 65},
      {"9h Th Jh Qh Kh", 75},
      {"Th Jh Qh Kh Ah", 76},
  };
  for (auto [cards, level] : cases) {
    Hold(0, cards);
    F().SeatStates[0] = 0;
    const int32_t score = EvaluatePokerHand(0);
    EXPECT_GE(score, OpenerRequirement(level)) << cards;
    if (level < 76) {
      EXPECT_LT(score, OpenerRequirement(level + 1)) << cards;
    }
  }
  Hold(0, "Ts Td Ac Kh Qs");
  EXPECT_LT(EvaluatePokerHand(0), OpenerRequirement(0)) << "tens do not open";
}

// The hand nobody opens, in each game: "PASS" beside every seat; in 75 and
// 76 the antes stay in the pot and the next click deals again (76's level
// climbing by one), in 77 the same cards are played low.
TEST_F(DrawPokerTest, AHandNobodyOpens) {
  for (int game : {DrawPoker, Progressive, LowBall}) {
    SCOPED_TRACE(game);
    DealTo(game, 2);
    NobodyOpens();
    const std::vector<int32_t> hands(f().CardRows[1], f().CardRows[1] + 5);
    ASSERT_TRUE(StepTo({StepAllPassed, StepLowPoker}));
    EXPECT_EQ(Questions(), 0) << "the human may not open: no question";
    EXPECT_EQ(f().Turn, 2) << "round to the first seat tested";
    if (game == LowBall) {
      EXPECT_EQ(f().LeadSuit, 1);
      EXPECT_EQ(f().Jackpot, 0);
      for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().HandTallies[seat], 1) << "antes stay bets";
      f().Image1->fill(0xFF000000);
      StepGame();
      EXPECT_EQ(PassesWritten(), 4);
      EXPECT_GT(Yellow(250, 325, 420, 355), 50) << "LOW POKER";
      EXPECT_EQ(f().PhaseStep, StepOpeningRound);
      StepGame();
      EXPECT_EQ(f().PhaseStep, Opening(RoundPrompt));
      EXPECT_EQ(std::vector<int32_t>(f().CardRows[1], f().CardRows[1] + 5), hands)
          << "the same cards";
      continue;
    }
    EXPECT_EQ(f().Jackpot, 4);
    for (int seat = 0; seat < 4; ++seat) {
      EXPECT_EQ(f().HandTallies[seat], 0);
      EXPECT_EQ(f().Scores[seat], StartChips - 1);
      EXPECT_EQ(f().SeatStates[seat], 0);
    }
    EXPECT_EQ(f().LeadSuit, game == Progressive ? 1 : 0);
    f().Image1->fill(0xFF000000);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }, 10));
    EXPECT_EQ(PassesWritten(), 4);
    EXPECT_EQ(Yellow(250, 311, 400, 330) > 30, game == Progressive) << "Next Pot";
    Click(300, 200);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseDeal; }, 10));
    EXPECT_EQ(f().Jackpot, 4) << "the antes wait in the pot";
    EXPECT_EQ(f().Scores[0], StartChips - 2);
  }
}

// Game 76: four hands in a row that nobody opens raise the requirement from
// a pair of jacks to any two pair and the pot keeps every ante; the first
// hand that is opened sets it back; after the royal flush it wraps to 0.
TEST_F(DrawPokerTest, TheProgressiveLevelClimbsAndFallsBack) {
  Select(Progressive);
  f().AutoPlayStep = 0;
  Step();
  EXPECT_EQ(f().Phase, PhasePlay) << "the first requirement is shown first";
  EXPECT_EQ(f().PhaseStep, StepHandEnd);
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }, 10));
  EXPECT_GT(Yellow(250, 311, 400, 330), 30) << "Next Pot";
  EXPECT_GT(Yellow(250, 335, 450, 365), 30) << "the hand that opens it";
  auto deal = [&] {
    f().Turn = 0;
    Click(300, 200);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay; }, 100));
    NobodyOpens();
  };
  for (int hand = 1; hand <= 4; ++hand) {
    deal();
    ASSERT_TRUE(StepTo({StepAllPassed, Opening(RoundDecide)}));
    ASSERT_EQ(f().PhaseStep, StepAllPassed) << "hand " << hand;
    EXPECT_EQ(f().LeadSuit, hand);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }, 10));
  }
  EXPECT_EQ(OpenerRequirement(f().LeadSuit), 20000) << "any two pair";
  EXPECT_EQ(f().Jackpot, 16) << "every ante kept";
  // Jacks no longer open; two pair does, and the level falls back.
  deal();
  Hold(0, "Js Jd 2c 3h 4s");
  Hold(1, "3s 3d 2h 2d 4s");
  ASSERT_TRUE(StepTo({StepAllPassed, Opening(RoundDecide)}));
  EXPECT_EQ(f().PhaseStep, Opening(RoundDecide));
  EXPECT_EQ(f().Turn, 1) << "seat 0 passed, seat 1 opened";
  EXPECT_EQ(f().LeadSuit, 0);
  // The last level wraps to the first.
  f().LeadSuit = OpenerLevels - 1;
  f().PhaseStep = StepOpenerSeat;
  for (int32_t& state : f().SeatStates) state = 0;
  NobodyOpens();
  ASSERT_TRUE(StepTo({StepAllPassed}));
  EXPECT_EQ(f().LeadSuit, 0);
}

// The human is asked only when he holds the requirement and no seat before
// him has opened; no is a pass, yes opens with him first to bet.
TEST_F(DrawPokerTest, TheHumanIsAskedWhetherToOpen) {
  struct Case {
    const char* what;
    int turn;  // the first seat tested
    const char* humanHand;
    int answer;
    int questions;
    int32_t stepAfter;  // where the test stands after one seat
  } cases[] = {
      {"no requirement, no question", 3, kNothing[3], 1, 0, StepOpenerSeat},
      {"he may open and says no", 3, "Qs Qd 2c 3h 4s", 0, 1, StepOpenerSeat},
      {"he may open and says yes", 3, "Qs Qd 2c 3h 4s", 1, 1, StepOpeningRound},
      {"a seat before him opens", 0, "Qs Qd 2c 3h 4s", 1, 0, Opening(RoundDecide)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DealTo(DrawPoker, c.turn);
    platform.messages.clear();
    NobodyOpens();
    Hold(0, "As Ad 2h 3d 4c");
    Hold(3, c.humanHand);
    platform.messageAnswers = {c.answer};
    ASSERT_TRUE(StepTo({StepOpenerSeat}));
    StepGame();  // seat Turn is tested
    EXPECT_EQ(Questions(), c.questions);
    EXPECT_EQ(f().PhaseStep, c.stepAfter);
    if (!platform.messages.empty()) {
      EXPECT_TRUE(platform.messages.back().cancelVisible) << "a yes/no question";
      EXPECT_EQ(platform.messages.back().label2, "");
    }
    if (c.stepAfter == StepOpenerSeat) {
      EXPECT_EQ(f().SeatStates[3], 1) << "a pass";
      EXPECT_EQ(f().Turn, 0);
    }
    if (c.stepAfter == StepOpeningRound) {
      StepGame();
      EXPECT_EQ(f().ScratchA[PokerButtonChip], 0) << "his chip, call and drop";
      EXPECT_EQ(f().ScratchA[PokerButtonCall], 0);
      EXPECT_EQ(f().ScratchA[PokerButtonDrop], 0);
      StepGame();  // the prompt
      EXPECT_EQ(f().PhaseStep, Opening(RoundDecide));
      Tap(445, 315);
      EXPECT_EQ(f().HandTallies[3], 2) << "he bets";
    }
  }
}

// The mended fault: the raises of the last round after the draw must not
// carry into the opening round, whoever opens. Computer openers with a
// stale count of three, played out by the computer: each opening round has
// at most one raise, bets stay under 10, and some rounds have their raise.
TEST_F(DrawPokerTest, TheOpeningRoundHasOneRaiseWhoeverOpens) {
  int raised = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomSeed(seed);
    DealTo(DrawPoker, seed % 4);
    f().HandFlag = 3;
    const int opener = (seed + 1) % 4;
    // Three of a kind: each raises when it may.
    Hold(opener, "Ks Kh Kc 4d 6h");
    for (int seat = 0; seat < 4; ++seat)
      if (seat != opener) Hold(seat, seat == (opener + 1) % 4 ? "Qh Qd Qc 7h 8s" : kNothing[seat]);
    f().AutoPlayStep = 5;
    ASSERT_TRUE(StepTo({Opening(RoundDecide)}));
    EXPECT_EQ(f().HandFlag, 0) << "seed " << seed;
    int most = 0;
    for (int i = 0; i < 500 && !(f().Phase == PhasePlay && (f().PhaseStep == StepOpeningClosed ||
                                                           f().PhaseStep == StepShowdown));
         ++i) {
      StepGame();
      most = std::max<int>(most, f().HandFlag);
      ASSERT_LE(PokerMaxBet(), 10);
    }
    ASSERT_TRUE(f().PhaseStep == StepOpeningClosed || f().PhaseStep == StepShowdown);
    EXPECT_LE(most, 1) << "seed " << seed;
    raised += most;
  }
  EXPECT_GT(raised, 0) << "a raise is possible in the opening round";
}

// When every other seat drops in the opening round the hand ends at once:
// the last seat takes the pot with no draw.
TEST_F(DrawPokerTest, TheLastSeatInTakesThePotWithNoDraw) {
  DealTo(DrawPoker, 0);
  NobodyOpens();
  Hold(0, "As Ad 2c 3h 4s");
  // Seats 1 and 2 cannot meet any bet: they drop.
  f().Scores[1] = f().Scores[2] = 0;
  ASSERT_TRUE(StepTo({Opening(RoundDecide)}));
  const std::vector<int32_t> deck(f().Deck, f().Deck + 52);
  ASSERT_TRUE(
      RunUntil([&] { return f().PhaseStep == Opening(RoundDecide) && f().Turn == 3; }, 200));
  Tap(550, 322);  // he drops
  ASSERT_TRUE(StepTo({StepShowdown}, 200));
  const int32_t pot = f().HandTallies[0] + 3;
  const int32_t chips = f().Scores[0];
  StepGame();
  EXPECT_EQ(f().Scores[0], chips + pot);
  EXPECT_EQ(f().Jackpot, 0);
  EXPECT_EQ(std::vector<int32_t>(f().Deck, f().Deck + 52), deck) << "nobody drew";
  EXPECT_EQ(f().RowFaceUp[0][0], 0) << "its cards stay hidden";
}

// A low-poker hand through to its showdown: the lowest hand takes the pot,
// and the hand that is opened next sets the flag back.
TEST_F(DrawPokerTest, ALowHandIsWonByTheLowestHand) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    RandomSeed(seed);
    DealTo(LowBall, 0);
    NobodyOpens();
    ASSERT_TRUE(StepTo({StepLowPoker}));
    f().AutoPlayStep = 5;
    ASSERT_TRUE(StepTo({StepShowdown}, 5000));
    EXPECT_EQ(&FamilyPokerRules(3), &LowPokerRules);
    int32_t best = 0;
    for (int seat = 0; seat < 4; ++seat) {
      if (f().SeatStates[seat] != 1) continue;
      const int32_t low = EvaluateLowHand(seat);
      EXPECT_GT(low, 0);
      if (best == 0 || low < best) best = low;
    }
    int32_t before[4];
    for (int seat = 0; seat < 4; ++seat) before[seat] = f().Scores[seat];
    StepGame();
    for (int seat = 0; seat < 4; ++seat) {
      const bool won = f().SeatStates[seat] == 1 && EvaluateLowHand(seat) == best;
      EXPECT_EQ(f().Scores[seat] > before[seat], won) << "seed " << seed << " seat " << seat;
    }
    EXPECT_EQ(f().LeadSuit, 1) << "the flag stays until a seat opens";
  }
}

// Low ball's discards on the hands of its rules. Face 5 draws T from 8 to
// 10: a card above 10 always goes, the nine only when T is 8.
TEST(LowBallPlayers, DiscardsBreakPairsAndDropHighCards) {
  HeadlessHost h(LowBall);
  F().OpponentFaces[1] = 5;
  struct Case {
    const char* cards;
    int result;
    std::vector<int> marked;
  } cases[] = {
      {"8s 5d 4c 3h 2s", 0, {}},            // all at or below T: stand pat
      {"7s 7d As 2h 3c", 1, {0}},           // a pair: one of it
      {"5s 5d 3c 3h 2s", 1, {0, 2}},        // two pair: one of each
      {"4s 4d 4c 2h 3s", 1, {0, 1}},        // three of a kind: two
      {"4s 4d 4c 2h 2s", 1, {0, 1, 3}},     // full house: one of the pair, two of the three
      {"6s 6d 6c 6h 2s", 1, {0, 1, 2}},     // four of a kind: three
  };
  for (const auto& c : cases) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      RandomSeed(seed);
      Hold(1, c.cards);
      EXPECT_EQ(ChooseLowDiscards(1, EvaluateLowHand(1)), c.result) << c.cards;
      EXPECT_EQ(Marked(1), c.marked) << c.cards;
    }
  }
  std::set<std::vector<int>> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    RandomSeed(seed);
    Hold(1, "Js 9d 5c 3h 2s");
    EXPECT_EQ(ChooseLowDiscards(1, EvaluateLowHand(1)), 1);
    seen.insert(Marked(1));
  }
  EXPECT_EQ(seen, (std::set<std::vector<int>>{{0}, {0, 1}})) << "the jack, and the nine at T 8";
}

TEST(LowBallPlayers, BetsByTheLowScore) {
  HeadlessHost h(LowBall);
  F().OpponentFaces[0] = 2;
  struct Case {
    const char* what;
    bool opening;
    int32_t score, chips;
    std::vector<int32_t> bets;
    int32_t handFlag;
    std::set<int> results;
    int32_t lowest, highest;  // the seat's bet afterwards
  } cases[] = {
      {"a seven low opens up to 9 more", true, 7, 40, {1, 1, 1, 1}, 0, {2}, 2, 10},
      {"a pair opens up to 4 more", true, 505, 40, {1, 1, 1, 1}, 0, {2}, 2, 5},
      {"worse than 900 opens up to 3 more", true, 1313, 40, {1, 1, 1, 1}, 0, {2}, 2, 4},
      {"after the draw a six low bets 3 up to the cap", false, 6, 40, {5, 5, 5, 5}, 0, {2}, 8, 20},
      {"a good low after a raise only calls", true, 8, 40, {1, 4, 1, 1}, 1, {2}, 4, 4},
      {"a good low raises up to 10", true, 8, 40, {1, 4, 1, 1}, 0, {2, 3}, 4, 10},
      {"two pair facing 6 drops", true, 20000, 40, {1, 6, 1, 1}, 0, {1}, 1, 1},
      {"a bet it cannot meet", false, 5, 3, {1, 6, 1, 1}, 0, {1}, 1, 1},
      {"no chips", true, 5, 0, {1, 1, 1, 1}, 0, {1}, 1, 1},
      {"after the draw three raises: a call", false, 5, 40, {1, 9, 1, 1}, 3, {2}, 9, 9},
      {"after the draw aces with a king facing 6 drop or call", false, 113, 40, {1, 6, 1, 1}, 0, {1, 2}, 1, 6},
  };
  for (const auto& c : cases) {
    std::set<int> results;
    std::set<int32_t> bets;
    RandomSeed(5);
    for (int i = 0; i < 400; ++i) {
      Facing(0, c.chips, c.bets, c.handFlag);
      if (!c.opening) F().HandLimit = c.bets[2];
      const int r = c.opening ? DecideLowOpeningBet(0, c.score) : DecideLowBetAfterDraw(0, c.score);
      results.insert(r);
      bets.insert(F().HandTallies[0]);
      EXPECT_EQ(F().Scores[0] + F().HandTallies[0], c.chips + c.bets[0]) << c.what;
    }
    EXPECT_EQ(results, c.results) << c.what;
    EXPECT_EQ(*bets.begin(), c.lowest) << c.what;
    EXPECT_EQ(*bets.rbegin(), c.highest) << c.what;
  }
  Facing(0, 30, {1, 1, 1, 1});
  F().SeatStates[0] = 2;
  EXPECT_EQ(DecideLowOpeningBet(0, 5), 0);
  EXPECT_EQ(DecideLowBetAfterDraw(0, 5), 0);
}

}  // namespace
