// Daihinmin (game 65): the strength order, sets played over sets, the end
// of a trick and of a deal, the titles, the exchange and the re-seating,
// the match to 70, and its computer player.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/centre_pile.h"
#include "games/four_player/shedding/daihinmin.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr int Joker = JokerCode;

constexpr int PlayX = 340, PlayY = 305, PassX = 340, PassY = 285;

int CardsIn(int row) {
  return static_cast<int>(std::count_if(F().CardRows[row], F().CardRows[row] + 53,
                                        [](int32_t c) { return c != NoCard; }));
}

std::vector<int> Hand(int seat) {
  std::vector<int> out;
  for (int s = 0; s < 53; ++s)
    if (F().CardRows[seat][s] != NoCard) out.push_back(F().CardRows[seat][s]);
  return out;
}

class DaihinminTest : public HostFixture {
 protected:
  // A deal in play: the hands as given, the table's play of `count` cards
  // of strength `strength` (0 cards: an empty table), seat `turn` to move.
  void SetUpPlay(const std::vector<std::vector<int>>& hands, int turn, int strength = 0,
                 int count = 0) {
    ASSERT_TRUE(DealToPlay(65));
    TForm1& f = F();
    FourPlayerEmptyRows();
    for (int r : {4, ClearedRow})
      std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
    std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
    std::fill(std::begin(f.TablePileRaised), std::end(f.TablePileRaised), 0);
    for (int seat = 0; seat < 4; ++seat) {
      for (size_t s = 0; s < hands[seat].size(); ++s) f.CardRows[seat][s] = hands[seat][s];
      f.HandTallies[seat] = 0;
      f.SeatFlags[seat] = 0;
    }
    f.ScratchA[0] = strength;
    f.ScratchA[1] = count;
    f.TrumpSuit = 0;
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = StepChoose;
  }
  // Raises the human's cards in these slots by clicking them.
  void RaiseSlots(const std::vector<int>& which) {
    for (int s : which) Click(HandSlotX(s) + 5, 260);
  }
  bool MissShown() {
    return F().Image1->copy(410, 270, 150, 50) != F().TableBackBuffer->copy(410, 270, 150, 50);
  }
};

TEST(DaihinminRules, StrengthOrderRunsFromTheThreeToTheTwoAndTheJoker) {
  struct Case {
    int card, strength;
  } cases[] = {
      {MakeCard(S, RankThree), 1}, {MakeCard(H, RankFour), 2},  {MakeCard(C, RankTen), 8},
      {MakeCard(D, RankKing), 11}, {MakeCard(S, RankAce), 12},  {MakeCard(C, RankTwo), 13},
      {Joker, 14},                 {SecondJokerCode, 14},
  };
  for (const auto& c : cases) EXPECT_EQ(DaihinminStrength(c.card), c.strength) << c.card;
  // Ordered: each rank from the three up beats the one below it.
  int last = 0;
  for (int rank : {RankThree, RankFour, RankFive, RankSix, RankSeven, RankEight, RankNine,
                   RankTen, RankJack, RankQueen, RankKing, RankAce, RankTwo}) {
    EXPECT_GT(DaihinminStrength(MakeCard(H, rank)), last);
    last = DaihinminStrength(MakeCard(H, rank));
  }
  EXPECT_GT(DaihinminStrength(Joker), last);
}

// What the human may put on the table: one strength, the joker standing in
// for it or alone, the same number of cards as the table's play and
// stronger.
TEST_F(DaihinminTest, ASetIsBeatenOnlyByAStrongerSetOfTheSameSize) {
  const int nine1 = MakeCard(S, RankNine), nine2 = MakeCard(H, RankNine);
  const int five = MakeCard(D, RankFive), two = MakeCard(C, RankTwo), ace = MakeCard(S, RankAce);
  // The human's hand, slots 0 to 5.
  const std::vector<int> hand = {five, nine1, nine2, ace, two, Joker};
  struct Case {
    const char* what;
    int strength, count;  // the table's play
    std::vector<int> raise;
    bool stands;
    int newStrength;
  } cases[] = {
      {"a single on an empty table", 0, 0, {0}, true, 3},
      {"a pair on an empty table", 0, 0, {1, 2}, true, 7},
      {"the joker with a nine is a pair of nines", 0, 0, {1, 5}, true, 7},
      {"the joker alone on an empty table", 0, 0, {5}, true, 14},
      {"two ranks are no set", 0, 0, {0, 1}, false, 0},
      {"nothing raised", 0, 0, {}, false, 0},
      {"a pair of nines over a pair of eights", 6, 2, {1, 2}, true, 7},
      {"nine and joker over a pair of eights", 6, 2, {1, 5}, true, 7},
      {"a pair of nines over a pair of nines", 7, 2, {1, 2}, false, 0},
      {"a pair of nines over a pair of tens", 8, 2, {1, 2}, false, 0},
      {"a single over a pair", 6, 2, {3}, false, 0},
      {"a pair over a single", 6, 1, {1, 2}, false, 0},
      {"the two over the ace", 12, 1, {4}, true, 13},
      {"the joker alone over the two", 13, 1, {5}, true, 14},
      {"the two over the joker", 14, 1, {4}, false, 0},
      {"a five over the two", 13, 1, {0}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpPlay({{MakeCard(S, RankSix)}, {MakeCard(H, RankSix)}, {MakeCard(D, RankSix)}, hand}, 3,
              c.strength, c.count);
    RaiseSlots(c.raise);
    for (int s : c.raise) ASSERT_EQ(F().RowRaised[3][s], 1);
    StepGame();  // the raised cards show
    Click(PlayX, PlayY);
    if (!c.stands) {
      EXPECT_EQ(F().PhaseStep, StepChoose);
      EXPECT_TRUE(MissShown());
      EXPECT_EQ(F().ScratchA[0], c.strength);
      for (int s : c.raise) EXPECT_EQ(F().RowRaised[3][s], 1) << "a refused play stays raised";
      continue;
    }
    EXPECT_EQ(F().ScratchA[0], c.newStrength);
    EXPECT_EQ(F().ScratchA[1], c.count ? c.count : static_cast<int>(c.raise.size()));
    EXPECT_EQ(F().TrumpSuit, 1) << "PLAY lit";
    StepGame();  // onto the pile
    EXPECT_EQ(CardsIn(3), static_cast<int>(hand.size() - c.raise.size()));
    for (size_t i = 0; i < c.raise.size(); ++i) {
      EXPECT_EQ(F().TablePile[i], hand[c.raise[i]]);
      EXPECT_EQ(F().TablePileRaised[i], 1);
    }
    EXPECT_EQ(F().TrumpSuit, 0);
  }
}

TEST_F(DaihinminTest, PassIsRefusedOnAnEmptyTableAndLowersTheRaisedCards) {
  const std::vector<int> hand = {MakeCard(S, RankFive), MakeCard(H, RankFive)};
  SetUpPlay({{MakeCard(S, RankSix)}, {MakeCard(H, RankSix)}, {MakeCard(D, RankSix)}, hand}, 3);
  RaiseSlots({0});
  StepGame();
  Click(PassX, PassY);
  EXPECT_TRUE(MissShown());
  EXPECT_EQ(F().PhaseStep, StepChoose);
  EXPECT_EQ(F().SeatFlags[3], 0);
  EXPECT_EQ(F().RowRaised[3][0], 0);

  SetUpPlay({{MakeCard(S, RankSix)}, {MakeCard(H, RankSix)}, {MakeCard(D, RankSix)}, hand}, 3, 9,
            1);
  Click(PassX, PassY);
  EXPECT_EQ(F().SeatFlags[3], 1);
  StepGame();
  EXPECT_EQ(F().Turn, 0) << "play goes on with seat 0";
  EXPECT_EQ(CardsIn(3), 2);
}

TEST_F(DaihinminTest, TheMouseDoesNothingOnAComputersTurnOrInAutoPlay) {
  const std::vector<int> hand = {MakeCard(S, RankFive)};
  SetUpPlay({{MakeCard(S, RankSix)}, {MakeCard(H, RankSix)}, {MakeCard(D, RankSix)}, hand}, 2);
  Click(HandSlotX(0) + 5, 260);
  Click(PlayX, PlayY);
  EXPECT_EQ(F().RowRaised[3][0], 0);
  EXPECT_EQ(F().ScratchA[1], 0);
  SetUpPlay({{MakeCard(S, RankSix)}, {MakeCard(H, RankSix)}, {MakeCard(D, RankSix)}, hand}, 3);
  F().AutoPlayStep = 5;
  Press(HandSlotX(0) + 5, 260);
  EXPECT_EQ(F().RowRaised[3][0], 0);
}

// Once the others have all passed after a play, its player leads into an
// empty table; a seat that goes out takes the place points of its order.
TEST_F(DaihinminTest, TheLastPlayerLeadsTheNextTrickAndSeatsGoOutInOrder) {
  SetUpPlay({{MakeCard(S, RankFour), MakeCard(C, RankSeven)},
             {MakeCard(S, RankAce)},
             {MakeCard(H, RankThree), MakeCard(D, RankSix)},
             {MakeCard(S, RankFive), MakeCard(H, RankEight)}},
            1, 11, 1);  // a king on the table, seat 1 to move with an ace
  F().AutoPlayStep = 5;
  StepGame();  // seat 1 plays its ace (its only card above the king)
  ASSERT_EQ(F().PhaseStep, StepPlay);
  StepGame();
  StepGame();  // it went out first
  EXPECT_EQ(F().HandTallies[1], PointsDaifugo);
  EXPECT_EQ(F().Turn, 2);
  // Seats 2, 3 and 0 cannot beat the ace: they pass, and the trick is over.
  for (int i = 0; i < 40 && F().Phase == PhasePlay; ++i) StepGame();
  ASSERT_EQ(F().Phase, PhaseResolve);
  ASSERT_EQ(F().PhaseStep, StepTrickOver);
  EXPECT_EQ(F().SeatFlags[2] + F().SeatFlags[3], 2);
  StepGame();
  EXPECT_EQ(F().Phase, PhasePlay);
  EXPECT_EQ(F().ScratchA[1], 0) << "an empty table";
  EXPECT_EQ(F().TablePile[0], NoCard);
  EXPECT_EQ(CardsIn(ClearedRow), 1) << "the trick is cleared away, not lost";
  EXPECT_EQ(F().Turn, 0) << "seat 1 is out: the first seat still in the trick leads";
  EXPECT_EQ(F().SeatFlags[0] + F().SeatFlags[2] + F().SeatFlags[3], 0);
}

TEST_F(DaihinminTest, TheLastSeatHoldingCardsIsTheDaihinmin) {
  SetUpPlay({{}, {}, {MakeCard(H, RankThree)}, {MakeCard(S, RankFive), MakeCard(H, RankEight)}},
            3, 2, 1);
  F().HandTallies[0] = PointsDaifugo;
  F().HandTallies[1] = PointsFugo;
  F().Scores[2] = 10;
  F().AutoPlayStep = 5;
  // The human plays a card over the four, seat 2 cannot answer, the human
  // leads its last card and goes out third.
  for (int i = 0; i < 60 && F().Phase != PhaseWaitStart; ++i) StepGame();
  ASSERT_EQ(F().Phase, PhaseWaitStart);
  EXPECT_EQ(F().SidePot, 1);
  const int32_t* last = F().Foundations;
  std::vector<int> titles(last, last + 4);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<int>{0, 1, 5, 15}));
  // The human is the 貧民: after the re-seating the 富豪, the 大富豪 and
  // the 大貧民 (seat 2 with its score of 10) sit at seats 0, 1 and 2.
  EXPECT_EQ(F().Foundations[3], PointsHinmin);
  EXPECT_EQ(std::vector<int>(last, last + 3),
            (std::vector<int>{PointsFugo, PointsDaifugo, PointsDaihinmin}));
  EXPECT_EQ(std::vector<int>(F().Scores, F().Scores + 4), (std::vector<int>{5, 15, 10, 1}));
  EXPECT_EQ(DaihinminLeader(), 2);
}

TEST_F(DaihinminTest, ReseatingPutsTheTitlesInPlayingOrder) {
  struct Case {
    int human;
    int seats[3];
  } cases[] = {
      {PointsDaifugo, {PointsDaihinmin, PointsHinmin, PointsFugo}},
      {PointsFugo, {PointsDaifugo, PointsDaihinmin, PointsHinmin}},
      {PointsHinmin, {PointsFugo, PointsDaifugo, PointsDaihinmin}},
      {PointsDaihinmin, {PointsHinmin, PointsFugo, PointsDaifugo}},
  };
  const int all[4] = {PointsDaifugo, PointsFugo, PointsHinmin, PointsDaihinmin};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.human);
    // The computer seats hold the other three titles in every order.
    std::vector<int> others;
    for (int t : all)
      if (t != c.human) others.push_back(t);
    std::sort(others.begin(), others.end());
    do {
      for (int seat = 0; seat < 3; ++seat) {
        F().Foundations[seat] = others[seat];
        F().OpponentFaces[seat] = seat + 2;  // faces and scores follow the titles
        F().Scores[seat] = 100 + others[seat];
      }
      F().Foundations[3] = c.human;
      F().Scores[3] = 7;
      DaihinminReseat();
      for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(F().Foundations[seat], c.seats[seat]);
        EXPECT_EQ(F().Scores[seat], 100 + c.seats[seat]);
        const int from = static_cast<int>(
            std::find(others.begin(), others.end(), c.seats[seat]) - others.begin());
        EXPECT_EQ(F().OpponentFaces[seat], from + 2);
      }
      EXPECT_EQ(F().Scores[3], 7);
    } while (std::next_permutation(others.begin(), others.end()));
  }
}

TEST_F(DaihinminTest, TheExchangeGivesTheWeakestUpAndTheStrongestDown) {
  ASSERT_TRUE(DealToPlay(65));
  FourPlayerEmptyRows();
  // Seat 0 the 大富豪, 1 the 富豪, 2 the 貧民, 3 the 大貧民.
  const int32_t titles[4] = {PointsDaifugo, PointsFugo, PointsHinmin, PointsDaihinmin};
  std::copy(titles, titles + 4, F().Foundations);
  const std::vector<std::vector<int>> hands = {
      // The joker is never given up; the two threes go, first by slot.
      {Joker, MakeCard(S, RankKing), MakeCard(H, RankThree), MakeCard(S, RankThree),
       MakeCard(D, RankThree)},
      // A five is its weakest (the two is the strongest).
      {MakeCard(C, RankTwo), MakeCard(C, RankSeven), MakeCard(C, RankFive)},
      // Its strongest is the two.
      {MakeCard(H, RankAce), MakeCard(H, RankTwo), MakeCard(H, RankFour)},
      // The ace and the king: strongest first.
      {MakeCard(D, RankKing), MakeCard(D, RankFour), MakeCard(D, RankAce)},
  };
  for (int seat = 0; seat < 4; ++seat)
    std::copy(hands[seat].begin(), hands[seat].end(), F().CardRows[seat]);
  DaihinminExchange();
  EXPECT_EQ(Hand(0), (std::vector<int>{MakeCard(D, RankAce), MakeCard(D, RankKing), Joker,
                                       MakeCard(S, RankKing), MakeCard(D, RankThree)}));
  EXPECT_EQ(Hand(1), (std::vector<int>{MakeCard(H, RankTwo), MakeCard(C, RankTwo),
                                       MakeCard(C, RankSeven)}));
  EXPECT_EQ(Hand(2), (std::vector<int>{MakeCard(C, RankFive), MakeCard(H, RankAce),
                                       MakeCard(H, RankFour)}));
  EXPECT_EQ(Hand(3), (std::vector<int>{MakeCard(H, RankThree), MakeCard(S, RankThree),
                                       MakeCard(D, RankFour)}));

  // The joker is the first card the poor give.
  FourPlayerEmptyRows();
  const std::vector<std::vector<int>> jokerDown = {
      {MakeCard(S, RankSix), MakeCard(S, RankSeven)},
      {MakeCard(C, RankEight)},
      {MakeCard(H, RankTwo), MakeCard(H, RankFour)},
      {MakeCard(D, RankFour), Joker, MakeCard(D, RankTwo), MakeCard(D, RankAce)},
  };
  for (int seat = 0; seat < 4; ++seat)
    std::copy(jokerDown[seat].begin(), jokerDown[seat].end(), F().CardRows[seat]);
  DaihinminExchange();
  EXPECT_EQ(Hand(0), (std::vector<int>{Joker, MakeCard(D, RankTwo)}));
  EXPECT_EQ(Hand(2), (std::vector<int>{MakeCard(C, RankEight), MakeCard(H, RankFour)}));
  EXPECT_EQ(Hand(1), (std::vector<int>{MakeCard(H, RankTwo)}));
}

// The frame resets SidePot and Turn at every deal and every banner; the
// game owns both, or its first deal would not start at seat 0 and the
// exchange would never run.
TEST_F(DaihinminTest, FirstDealOfAMatchHasNoExchangeAndTheNextDealsDo) {
  ASSERT_TRUE(DealToPlay(65));
  EXPECT_EQ(F().SidePot, 0);
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(CardsIn(0), 14) << "seat 0 leads and is dealt 14 cards";
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(CardsIn(seat), 13);
  StepGame();  // no exchange message
  EXPECT_EQ(F().Image1->copy(), *F().TableBackBuffer);
  // Play the deal out.
  F().AutoPlayStep = 5;
  ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseWaitStart; }, 20000));
  F().AutoPlayStep = 0;
  ASSERT_EQ(F().SidePot, 1);
  const int leader = DaihinminLeader();
  EXPECT_EQ(F().Foundations[leader], PointsDaihinmin);
  std::vector<int32_t> titles(F().Foundations, F().Foundations + 4);
  // The next deal: the 大貧民 leads and is dealt 14 cards.
  Click(300, 200);
  ASSERT_TRUE(RunUntil([] { return F().Phase == PhasePlay; }, 200));
  EXPECT_EQ(F().Turn, leader);
  EXPECT_EQ(CardsIn(leader), 14);
  std::vector<std::vector<int>> before;
  for (int seat = 0; seat < 4; ++seat) before.push_back(Hand(seat));
  StepGame();  // the exchange message
  EXPECT_NE(F().Image1->copy(120, 342, 300, 25), F().TableBackBuffer->copy(120, 342, 300, 25));
  StepGame();  // the exchange
  EXPECT_EQ(F().PhaseStep, StepCheck);
  auto seatOf = [&](int points) {
    return static_cast<int>(std::find(titles.begin(), titles.end(), points) - titles.begin());
  };
  const int rich = seatOf(PointsDaifugo), poor = seatOf(PointsDaihinmin);
  // The 大富豪 has the 大貧民's two best cards, the 大貧民 the 大富豪's two worst.
  auto best = [](std::vector<int> cards, int n) {
    std::stable_sort(cards.begin(), cards.end(), [](int a, int b) {
      return DaihinminStrength(a) > DaihinminStrength(b);
    });
    cards.resize(n);
    return cards;
  };
  const std::vector<int> given = best(before[poor], 2);
  std::vector<int> richNow = Hand(rich);
  for (int card : given) EXPECT_NE(std::find(richNow.begin(), richNow.end(), card), richNow.end());
  EXPECT_EQ(CardsIn(poor), 14);
  EXPECT_EQ(CardsIn(rich), 13);
  std::vector<int> poorNow = Hand(poor);
  for (int card : given) EXPECT_EQ(std::find(poorNow.begin(), poorNow.end(), card), poorNow.end());
}

TEST_F(DaihinminTest, AMatchEndsAtSeventyAndANewOneStartsFromSeatZero) {
  struct Case {
    int32_t scores[4];  // before the deal's points
    int32_t deal[4];
    int phase;  // PhaseWaitStart: the match goes on
    int rival;
  } cases[] = {
      {{40, 30, 20, 55}, {0, 1, 5, 15}, PhaseWon, -1},        // exactly 70
      {{40, 30, 20, 50}, {0, 1, 5, 15}, PhaseWaitStart, -1},  // 65
      {{55, 30, 20, 65}, {15, 0, 1, 5}, PhaseLost, 0},        // a tie: the human loses
      {{20, 65, 70, 55}, {15, 5, 0, 1}, PhaseLost, 1},        // 70 and 70: the lower seat
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scores[3]);
    SetUpPlay({{}, {}, {}, {MakeCard(S, RankFive)}}, 3);
    std::copy(c.scores, c.scores + 4, F().Scores);
    std::copy(c.deal, c.deal + 4, F().HandTallies);
    F().Phase = PhaseResolve;
    F().PhaseStep = StepDealOver;
    StepGame();
    EXPECT_EQ(F().PhaseStep, c.phase == PhaseWaitStart ? StepTitles : StepMatchOver);
    StepGame();
    EXPECT_EQ(F().Phase, c.phase);
    if (c.phase == PhaseWaitStart) {
      EXPECT_EQ(F().SidePot, 1);
      continue;
    }
    if (c.phase == PhaseLost) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
    StepGame();  // the banner
    EXPECT_EQ(F().Phase, PhaseWaitStart);
    EXPECT_EQ(F().SidePot, 0) << "a new match: no exchange";
    EXPECT_EQ(F().Scores[0] + F().Scores[1] + F().Scores[2] + F().Scores[3], 0);
    Click(300, 200);
    StepGame();
    EXPECT_EQ(F().Phase, PhaseDeal);
    EXPECT_EQ(F().Turn, 0);
  }
}

// ---- the computer player ----

class DaihinminPlayer : public DaihinminTest {
 protected:
  // Seat 0 to move with `hand`, the table as given; every other seat holds
  // `others` cards.
  int Choose(const std::vector<int>& hand, int strength, int count, int others = 5) {
    TForm1& f = F();
    FourPlayerEmptyRows();
    for (int seat = 1; seat < 4; ++seat)
      for (int s = 0; s < others; ++s) f.CardRows[seat][s] = MakeCard(C, RankFive);
    std::copy(hand.begin(), hand.end(), f.CardRows[0]);
    std::fill(std::begin(f.HandTallies), std::end(f.HandTallies), 0);
    f.ScratchA[0] = strength;
    f.ScratchA[1] = count;
    return DaihinminChoosePlay(0);
  }
  std::vector<int> Raised() {
    std::vector<int> out;
    for (int s = 0; s < 14; ++s)
      if (F().RowRaised[0][s]) out.push_back(F().CardRows[0][s]);
    return out;
  }
  void SetUp() override { ASSERT_TRUE(DealToPlay(65)); }
};

TEST_F(DaihinminPlayer, LeadsItsLargestGroupWeakWhileTheDealIsYoungStrongNearItsEnd) {
  const int three = MakeCard(S, RankThree), four1 = MakeCard(S, RankFour),
            four2 = MakeCard(H, RankFour), king1 = MakeCard(S, RankKing),
            king2 = MakeCard(H, RankKing), two = MakeCard(D, RankTwo);
  const std::vector<int> hand = {three, king1, four1, two, king2, four2, Joker};
  // Weak: the weakest pair (no larger group is held).
  EXPECT_EQ(Choose(hand, 0, 0), 0);
  EXPECT_EQ(Raised(), (std::vector<int>{four1, four2}));
  EXPECT_EQ(F().ScratchA[0], 2);
  EXPECT_EQ(F().ScratchA[1], 2);
  // Strong once a seat holds a single card: the strongest pair.
  EXPECT_EQ(Choose(hand, 0, 0, 1), 0);
  EXPECT_EQ(Raised(), (std::vector<int>{king1, king2}));
  EXPECT_EQ(F().ScratchA[0], 11);
  // Only singles: weak leads the three, strong the joker.
  EXPECT_EQ(Choose({two, three, Joker}, 0, 0), 0);
  EXPECT_EQ(Raised(), std::vector<int>{three});
  EXPECT_EQ(Choose({two, three, Joker}, 0, 0, 1), 0);
  EXPECT_EQ(Raised(), std::vector<int>{Joker});
  EXPECT_EQ(F().ScratchA[0], 14);
  // Weak leads the joker only when it is all that is left.
  EXPECT_EQ(Choose({Joker}, 0, 0), 0);
  EXPECT_EQ(Raised(), std::vector<int>{Joker});
}

TEST_F(DaihinminPlayer, FollowsASingleWithItsWeakestLoneCardAndNeverBeatsTheJoker) {
  const int five = MakeCard(S, RankFive), six1 = MakeCard(S, RankSix), six2 = MakeCard(H, RankSix),
            nine = MakeCard(D, RankNine);
  // A lone card above the table comes before breaking a pair, at once.
  for (int face = 0; face < 6; ++face) {
    F().OpponentFaces[0] = face;
    EXPECT_EQ(Choose({five, six1, six2, nine}, 2, 1), 0);
    EXPECT_EQ(Raised(), std::vector<int>{five});
    EXPECT_EQ(Choose({five, six1, six2, nine}, 3, 1), 0);
    EXPECT_EQ(Raised(), std::vector<int>{nine});
    EXPECT_EQ(Choose({five, Joker, nine}, 14, 1), 1) << "nothing beats the joker alone";
    EXPECT_TRUE(Raised().empty());
  }
}

TEST_F(DaihinminPlayer, TheJokerMakesUpASetWhenNothingElseBeatsTheTable) {
  const int nine = MakeCard(D, RankNine), three = MakeCard(S, RankThree);
  int played = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomSeed(seed);
    F().OpponentFaces[0] = 5;
    if (Choose({three, nine, Joker}, 6, 2) == 1) continue;  // a pass by temperament
    ++played;
    EXPECT_EQ(Raised(), (std::vector<int>{nine, Joker}));
    EXPECT_EQ(F().ScratchA[0], 7) << "a pair of nines";
    // A single only the joker beats: the joker alone.
    if (Choose({three, Joker}, 12, 1) == 0) {
      EXPECT_EQ(Raised(), std::vector<int>{Joker});
    }
  }
  EXPECT_GT(played, 20);
}

// Whatever it holds and whatever lies on the table, the computer's play is
// a set the human would be allowed to play, and it never passes a free lead.
TEST_F(DaihinminPlayer, NeverMakesAnIllegalPlay) {
  std::mt19937 rng(65);
  for (int round = 0; round < 3000; ++round) {
    std::vector<int> deck(53);
    for (int c = 0; c < 53; ++c) deck[c] = c;
    std::shuffle(deck.begin(), deck.end(), rng);
    const int size = 1 + static_cast<int>(rng() % 14);
    const std::vector<int> hand(deck.begin(), deck.begin() + size);
    const int count = static_cast<int>(rng() % 5);
    const int strength = count == 0 ? 0 : count == 1 ? 1 + static_cast<int>(rng() % 14)
                                                     : 1 + static_cast<int>(rng() % 13);
    F().OpponentFaces[0] = static_cast<int>(rng() % 6);
    const int result = Choose(hand, strength, count, 1 + static_cast<int>(rng() % 3));
    const std::vector<int> raised = Raised();
    if (count == 0) {
      ASSERT_EQ(result, 0) << "a free lead is never passed";
    }
    if (result == 1) {
      ASSERT_TRUE(raised.empty());
      ASSERT_EQ(F().ScratchA[0], strength);
      continue;
    }
    const int n = count == 0 ? F().ScratchA[1] : count;
    ASSERT_EQ(static_cast<int>(raised.size()), n);
    ASSERT_GT(F().ScratchA[0], strength);
    for (int card : raised) {
      const int t = DaihinminStrength(card);
      ASSERT_TRUE(t == F().ScratchA[0] || (t == StrengthJoker && n > 1))
          << "card " << card << " in a play of strength " << F().ScratchA[0];
    }
  }
}

}  // namespace
