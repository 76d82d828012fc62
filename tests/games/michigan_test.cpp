// Michigan (game 100): the antes, the extra hand exchanged or sold, the
// bids refused, leads and runs (a run stopping at a card out of play, the
// lead passing on) and the boodle chips. Auto-play, random input, the card
// count and the chips are the test of every built game's (the kit's row).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/banking/banking.h"
#include "games/four_player/banking/michigan.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }

constexpr int ExtraRow = 5;

class MichiganTest : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(DealToPlay(100)); }

  // Rows 0 to 3 the hands, row 5 the hand out of play, row 4 the cards
  // already played; the chips on the boodle cards and the seats' chips.
  void Table(const std::vector<std::vector<CardCode>>& hands, std::vector<CardCode> out,
             std::vector<CardCode> played) {
    TForm1& f = F();
    for (int r = 0; r < 6; ++r) {
      std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
      std::fill(std::begin(f.RowRaised[r]), std::end(f.RowRaised[r]), 0);
    }
    std::fill(std::begin(f.RowFaceUp[HumanSeat]), std::end(f.RowFaceUp[HumanSeat]), 1);
    for (int seat = 0; seat < 4; ++seat) {
      for (size_t s = 0; s < hands[seat].size(); ++s) f.CardRows[seat][s] = hands[seat][s];
      f.Scores[seat] = static_cast<int32_t>(hands[seat].size());
    }
    for (size_t s = 0; s < out.size(); ++s) f.CardRows[ExtraRow][s] = out[s];
    for (CardCode c : played) f.CardRows[PlayedRow][c] = c;
    f.Deck[0] = NoCard;
    std::fill(std::begin(f.Deck), std::end(f.Deck), NoCard);
  }
  void Chips(std::vector<int32_t> seats, std::vector<int32_t> boodles) {
    std::copy(seats.begin(), seats.end(), F().HandTallies);
    std::copy(boodles.begin(), boodles.end(), F().SeatStates);
  }
  void At(int step, int turn) {
    F().Phase = PhasePlay;
    F().PhaseStep = step;
    F().Turn = turn;
  }
  // Steps until PhaseStep is `step` (at most n steps).
  bool StepTo(int step, int n = 40) {
    for (int i = 0; i < n && !(F().Phase == PhasePlay && F().PhaseStep == step); ++i) StepGame();
    return F().Phase == PhasePlay && F().PhaseStep == step;
  }
  bool Played(CardCode c) { return F().CardRows[PlayedRow][c] == c; }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // The visible strip of the human's hand slot s.
  void ClickHandSlot(int s) { Click(112 + 11 * s, 280); }
  bool WindowShowsTable() { return *F().Image1 == *F().TableBackBuffer; }
  // The window shows the table as it stands, with no text on it.
  void ClearWindow() {
    ShowTableNow();
    ASSERT_TRUE(WindowShowsTable());
  }
};

TEST_F(MichiganTest, TheHumanAntesOnTheBoodleCardHeClicksAndThenSeesHisHand) {
  ASSERT_TRUE(StepTo(HumanAnte));
  EXPECT_EQ(F().RowFaceUp[HumanSeat][0], 0) << "the hand shows before the ante";
  int32_t onBoodles = 0;
  for (int32_t b : F().SeatStates) onBoodles += b;
  EXPECT_EQ(onBoodles, 4) << "seat 0 antes two chips, seats 1 and 2 one each";
  const int32_t onKing = F().SeatStates[2];
  Click(300, 200);  // not a boodle card
  EXPECT_EQ(F().PhaseStep, HumanAnte);
  Click(130, 150);  // the king of diamonds
  EXPECT_EQ(F().SeatStates[2], onKing + 1);
  EXPECT_EQ(F().HandTallies[HumanSeat], 9);
  StepGame();
  EXPECT_EQ(F().RowFaceUp[HumanSeat][0], 1);
}

TEST_F(MichiganTest, SeatZeroExchangesItsHandWithNoChipsMoving) {
  ASSERT_TRUE(StepTo(HumanAnte));
  Click(130, 40);
  ASSERT_TRUE(StepTo(SeatZeroChooses));
  // No boodle card holds chips, so seat 0 takes the extra hand.
  Chips({8, 9, 9, 9}, {0, 0, 0, 0});
  std::vector<int32_t> own(F().CardRows[0], F().CardRows[0] + 53);
  std::vector<int32_t> extra(F().CardRows[ExtraRow], F().CardRows[ExtraRow] + 53);
  StepGame();
  EXPECT_EQ(F().PhaseStep, RunsBegin) << "nobody bids";
  EXPECT_EQ(std::vector<int32_t>(F().CardRows[0], F().CardRows[0] + 53), extra);
  EXPECT_EQ(std::vector<int32_t>(F().CardRows[ExtraRow], F().CardRows[ExtraRow] + 53), own);
  EXPECT_EQ(F().HandTallies[0], 8);
  EXPECT_EQ(F().Scores[0], 11);
}

TEST_F(MichiganTest, TheExtraHandIsSoldToTheHuman) {
  // Seat 0 holds the ace of hearts, which has chips on it, and sells; seat 1
  // has no chip to bid with and seat 2 holds the king of diamonds.
  Table({{Card(H, RankAce), Card(S, RankTwo)},
         {Card(S, RankThree)},
         {Card(D, RankKing)},
         {Card(C, RankTwo), Card(C, RankThree)}},
        {Card(H, RankTwo), Card(H, RankThree), Card(H, RankFour)}, {});
  Chips({8, 0, 9, 3}, {4, 2, 3, 1});
  At(SeatZeroChooses, 0);
  ASSERT_TRUE(StepTo(HumanBids));
  StepGame();
  EXPECT_EQ(F().PhaseStep, HumanBids) << "the bid waits for the human";
  EXPECT_EQ(F().SeatFlags[0], 0) << "nobody has bid";
  Click(530, 358);  // Exchange
  EXPECT_EQ(F().PhaseStep, Sale);
  EXPECT_EQ(F().SeatFlags[0], 1);
  EXPECT_EQ(F().SeatFlags[1], HumanSeat);
  ASSERT_TRUE(StepTo(RunsBegin, 3));
  EXPECT_EQ(F().CardRows[HumanSeat][0], Card(H, RankTwo));
  EXPECT_EQ(F().Scores[HumanSeat], 3);
  EXPECT_EQ(F().CardRows[ExtraRow][0], Card(C, RankTwo)) << "his own hand is out of play";
  EXPECT_EQ(F().HandTallies[HumanSeat], 2);
  EXPECT_EQ(F().HandTallies[0], 9);
}

// A bid the human cannot pay is refused with its message, and the bidding
// stays open: he may still pass.
TEST_F(MichiganTest, ABidHeCannotPayIsRefused) {
  struct Case {
    int32_t humanChips, price;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}};
  for (const Case& c : cases) {
    Chips({9, 9, 9, c.humanChips}, {1, 1, 1, 1});
    At(HumanBids, 1);
    F().SeatFlags[0] = c.price;
    F().SeatFlags[1] = c.price > 0 ? 2 : 99;
    StepGame();
    ClearWindow();
    Click(530, 358);
    EXPECT_EQ(F().PhaseStep, HumanBids) << c.humanChips << " chips";
    EXPECT_EQ(F().SeatFlags[0], c.price);
    EXPECT_EQ(F().HandTallies[HumanSeat], c.humanChips);
    EXPECT_FALSE(WindowShowsTable()) << "the refusal is written on the window";
    StepGame();
    EXPECT_FALSE(WindowShowsTable()) << "and stays while the bid waits";
    Click(460, 358);  // Pass
    EXPECT_EQ(F().PhaseStep, c.price > 0 ? Sale : RunsBegin);
  }
}

TEST_F(MichiganTest, ARunStopsAtACardOutOfPlayAndItsLastPlayerLeads) {
  // The five of spades is played; seat 1 holds the six, the seven lies in the
  // hand out of play. Seat 1 then holds no untouched suit but spades, so
  // the lead passes on to seat 2.
  Table({{Card(C, RankTwo)},
         {Card(S, RankSix), Card(S, RankNine)},
         {Card(D, RankThree), Card(D, RankQueen)},
         {Card(C, RankFive)}},
        {Card(S, RankSeven)}, {Card(S, RankFive)});
  Chips({9, 9, 9, 9}, {1, 1, 1, 1});
  At(WhatNext, 0);
  ASSERT_TRUE(StepTo(RunCardLaid));
  EXPECT_TRUE(Played(Card(S, RankSix)));
  EXPECT_EQ(F().Turn, 1);
  StepGame();
  StepGame();
  EXPECT_EQ(MichiganRunContinues(), 0);
  EXPECT_EQ(MichiganCanOpenSuit(), 1);
  EXPECT_EQ(F().PhaseStep, NextLead);
  EXPECT_EQ(F().Turn, 1) << "the player of the last card leads";
  StepGame();
  StepGame();  // seat 1 has nothing to lead
  EXPECT_EQ(F().PhaseStep, NextLead);
  EXPECT_EQ(F().Turn, 2);
  StepGame();
  StepGame();
  EXPECT_EQ(F().PhaseStep, WhatNext);
  EXPECT_TRUE(Played(Card(D, RankThree))) << "seat 2 leads its lowest diamond";
  EXPECT_EQ(F().Turn, 2);
}

TEST_F(MichiganTest, TheHumanLeadsHisLowestCardOfAnUntouchedSuitOrPasses) {
  Table({{Card(C, RankTwo)}, {Card(S, RankSix)}, {Card(D, RankThree)},
         {Card(S, RankNine), Card(H, RankFour), Card(H, RankSix)}},
        {}, {Card(S, RankFive)});
  Chips({9, 9, 9, 9}, {1, 1, 1, 1});
  At(Lead, HumanSeat);
  EXPECT_EQ(MichiganIsLegalLead(Card(S, RankNine)), 0) << "spades are touched";
  EXPECT_EQ(MichiganIsLegalLead(Card(H, RankSix)), 0) << "not his lowest heart";
  ClickHandSlot(0);
  ClickHandSlot(2);
  Click(460, 358);  // Pass, while he can lead
  EXPECT_EQ(F().PhaseStep, Lead);
  EXPECT_EQ(F().Turn, HumanSeat);
  ClickHandSlot(1);
  EXPECT_TRUE(Played(Card(H, RankFour)));
  EXPECT_EQ(F().PhaseStep, WhatNext);
  EXPECT_EQ(F().Scores[HumanSeat], 2);

  // With no untouched suit in hand only Pass is taken, and the lead goes on
  // to seat 0.
  Table({{Card(C, RankTwo)}, {Card(S, RankSix)}, {Card(D, RankThree)}, {Card(S, RankNine)}},
        {}, {Card(S, RankFive)});
  At(Lead, HumanSeat);
  ClickHandSlot(0);
  EXPECT_FALSE(Played(Card(S, RankNine)));
  Click(460, 358);
  EXPECT_EQ(F().PhaseStep, NextLead);
  EXPECT_EQ(F().Turn, 0);
}

TEST_F(MichiganTest, TheHumanContinuesARunWithTheRightCardOnly) {
  Table({{Card(C, RankTwo)}, {Card(C, RankSix)}, {Card(D, RankThree)},
         {Card(H, RankThree), Card(S, RankSix), Card(S, RankEight)}},
        {}, {Card(S, RankFive)});
  Chips({9, 9, 9, 9}, {1, 1, 1, 1});
  At(WhatNext, 0);
  ASSERT_TRUE(StepTo(HumanRuns));
  StepGame();
  ASSERT_EQ(F().PhaseStep, HumanRuns) << "the run waits for the human";
  EXPECT_EQ(MichiganNextCardHeld(HumanSeat), Card(S, RankSix));
  ClearWindow();
  ClickHandSlot(0);  // the three of hearts
  ClickHandSlot(2);  // the eight of spades
  EXPECT_EQ(F().PhaseStep, HumanRuns);
  EXPECT_EQ(F().Scores[HumanSeat], 3);
  EXPECT_FALSE(WindowShowsTable()) << "the wrong card is refused with its message";
  ClickHandSlot(1);
  EXPECT_TRUE(Played(Card(S, RankSix)));
  EXPECT_EQ(F().Turn, HumanSeat);
  EXPECT_EQ(F().PhaseStep, RunCardLaid);
}

// Playing a boodle card collects its chips; a boodle card nobody plays keeps
// them into the next deal.
TEST_F(MichiganTest, BoodleChipsAreCollectedByTheirCardAndOtherwiseCarryOver) {
  Table({{Card(C, RankTwo)}, {Card(S, RankQueen), Card(H, RankTwo)}, {Card(D, RankThree)},
         {Card(C, RankFive)}},
        {}, {Card(S, RankJack)});
  Chips({5, 6, 7, 8}, {3, 4, 5, 2});
  At(WhatNext, 0);
  ASSERT_TRUE(StepTo(RunCardLaid));
  EXPECT_EQ(F().HandTallies[1], 6) << "the chips come when the card is shown";
  StepGame();
  EXPECT_EQ(F().HandTallies[1], 9);
  EXPECT_EQ(F().SeatStates[0], 0);

  // Seat 1 leads its last card and the deal is over: the limits hold, the
  // next deal is dealt and the antes add to the boodle chips left.
  ASSERT_TRUE(StepUntilPhase(PhaseWaitStart, 10));
  EXPECT_TRUE(Played(Card(H, RankTwo)));
  const int32_t carried = F().SeatStates[1] + F().SeatStates[2] + F().SeatStates[3];
  EXPECT_EQ(carried, 11);
  F().Start1Click();
  ASSERT_TRUE(StepTo(HumanAnte, 200));
  int32_t onBoodles = 0;
  for (int32_t b : F().SeatStates) onBoodles += b;
  EXPECT_EQ(onBoodles, 11 + 4);
}

TEST_F(MichiganTest, TheMatchEndsAtTheLimitsWhenTheDealIsOver) {
  struct Case {
    std::vector<int32_t> chips;
    int32_t phase;
  } cases[] = {
      {{1, 10, 10, 14}, PhaseWon},    // seat 0 below two
      {{12, 0, 10, 11}, PhaseLost},   // seat 1 with none; seat 0 is best
      {{5, 5, 5, 20}, PhaseWon},      // the human reaches twenty
      {{20, 5, 5, 5}, PhaseLost},
      {{9, 9, 9, 9}, PhaseWaitStart}, // no limit: the next deal
  };
  for (const Case& c : cases) {
    Table({{}, {Card(S, RankTwo)}, {Card(D, RankThree)}, {Card(C, RankFive)}}, {}, {});
    int32_t sum = 0;
    for (int32_t v : c.chips) sum += v;
    Chips(c.chips, {40 - sum, 0, 0, 0});
    At(WhatNext, 0);
    StepGame();
    if (F().Phase == PhasePlay) StepGame();
    EXPECT_EQ(F().Phase, c.phase) << c.chips[0] << " " << c.chips[1] << " " << c.chips[3];
  }
}

// A player who only clicks (the start, a boodle card, Pass at the bid, his
// leads, Pass when he has none, his run cards) plays matches to their
// banners.
TEST_F(MichiganTest, ClicksAloneReachTheBanners) {
  int banners = 0;
  auto slotOf = [](CardCode c) {
    for (int s = 0; s < 53; ++s)
      if (F().CardRows[HumanSeat][s] == c) return s;
    return -1;
  };
  for (long n = 0; n < 400000 && banners < 2; ++n) {
    const int32_t phase = F().Phase, step = F().PhaseStep;
    if (phase == PhaseWaitStart) {
      Click(300, 200);
    } else if (phase == PhasePlay && step == HumanAnte) {
      Click(130, 40 + 56 * static_cast<int>(n % 4));
    } else if (phase == PhasePlay && step == HumanBids) {
      Click(460, 358);
    } else if (phase == PhasePlay && step == Lead && F().Turn == HumanSeat) {
      int lead = -1;
      for (int s = 0; s < 53 && lead < 0; ++s)
        if (MichiganIsLegalLead(F().CardRows[HumanSeat][s])) lead = s;
      if (lead < 0)
        Click(460, 358);
      else
        ClickHandSlot(lead);
    } else if (phase == PhasePlay && step == HumanRuns &&
               MichiganNextCardHeld(HumanSeat) != 99) {
      ClickHandSlot(slotOf(MichiganNextCardHeld(HumanSeat)));
    }
    StepGame();
    if ((phase == PhaseWon || phase == PhaseLost) && F().Phase != phase) ++banners;
  }
  EXPECT_EQ(banners, 2);
}

}  // namespace
