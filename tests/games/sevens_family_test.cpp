// The Sevens family (games 51 to 53): the layout and its place table, which
// cards may be laid, the computer's choice, passes and the "PASS" call, Fan
// Tan's chips and settlement, Killer Sevens' dead places.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/shedding/sevens_family.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "kit/synthetic_sheets.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr int Sevens = 51, FanTan = 52, KillerSevens = 53;

// The card whose layout place is p.
CardCode CardAt(int place) {
  for (int c = 0; c < 52; ++c)
    if (SevensPlace(c) == place) return c;
  return NoCard;
}

class SevensTest : public HostFixture {
 protected:
  void Deal(int game) { ASSERT_TRUE(DealToPlay(game)); }

  // A position in play: the layout's cards at their places, the hands in
  // rows 1 to 4 from slot 0, Scores counting them, `turn` to move.
  void Set(const std::vector<int>& layout, const std::vector<std::vector<int>>& hands,
           int turn = 3) {
    TForm1& f = F();
    for (int r = 0; r <= 4; ++r) std::fill(f.CardRows[r], f.CardRows[r] + 53, NoCard);
    for (int c : layout) f.CardRows[0][SevensPlace(c)] = c;
    for (int seat = 0; seat < 4; ++seat) {
      const std::vector<int> hand = seat < static_cast<int>(hands.size()) ? hands[seat]
                                                                         : std::vector<int>{};
      std::copy(hand.begin(), hand.end(), f.CardRows[seat + 1]);
      f.Scores[seat] = static_cast<int32_t>(hand.size());
    }
    for (int p = 0; p < 53; ++p) f.CardRows[KillerSevensDeadRow][p] = 0;
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = SevensMove;
  }

  // A click on slot s of the human's hand.
  void ClickSlot(int s) { Click(110 + 11 * s + 5, 280); }
  void ClickPass() { Click(460, 357); }
};

TEST(SevensRules, PlaceTable) {
  EXPECT_EQ(SevensPlaceTable[MakeCard(S, RankAce)], 0);
  EXPECT_EQ(SevensPlaceTable[MakeCard(S, RankTwo)], 1);
  EXPECT_EQ(SevensPlaceTable[MakeCard(H, RankSeven)], 13 + 6);
  EXPECT_EQ(SevensPlaceTable[MakeCard(D, RankAce)], 26);
  EXPECT_EQ(SevensPlaceTable[MakeCard(C, RankKing)], 51);
  std::set<int> places;
  for (int c = 0; c < 52; ++c) {
    EXPECT_EQ(SevensPlaceTable[c] / 13, CardSuit(c)) << c;
    places.insert(SevensPlaceTable[c]);
  }
  EXPECT_EQ(places.size(), 52u);
  for (int c = 52; c <= 100; ++c) EXPECT_EQ(SevensPlaceTable[c], NoCard) << c;
}

TEST_F(SevensTest, DealLaysOutTheSevensAndCountsTheCards) {
  Deal(Sevens);
  int held = 0;
  for (int seat = 0; seat < 4; ++seat) {
    int n = 0;
    for (int s = 0; s < 13; ++s) {
      const int c = F().CardRows[seat + 1][s];
      if (c == NoCard) continue;
      ++n;
      EXPECT_NE(CardRank(c), RankSeven) << "a seven left in seat " << seat << "'s hand";
    }
    EXPECT_EQ(F().Scores[seat], n);
    held += n;
  }
  EXPECT_EQ(held, 48);
  for (int suit = 0; suit < 4; ++suit)
    EXPECT_EQ(F().CardRows[0][suit * 13 + 6], MakeCard(suit, RankSeven));

  // Fan Tan lays nothing out: the sevens stay in the hands.
  Deal(FanTan);
  for (int p = 0; p < 52; ++p) EXPECT_EQ(F().CardRows[0][p], NoCard);
  EXPECT_EQ(F().Scores[0] + F().Scores[1] + F().Scores[2] + F().Scores[3], 52);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(F().HandTallies[seat], 20);
  EXPECT_EQ(F().SidePot, 0);
}

// The human's click on a card of his hand, by game: laid next to the layout
// or refused.
TEST_F(SevensTest, WhichCardTheHumanMayLay) {
  const int s7 = MakeCard(S, RankSeven);
  std::vector<int> spadesTwoToSeven, spadesSevenToQueen;
  for (int r = RankTwo; r <= RankSeven; ++r) spadesTwoToSeven.push_back(MakeCard(S, r));
  for (int r = RankSeven; r <= RankQueen; ++r) spadesSevenToQueen.push_back(MakeCard(S, r));
  struct Case {
    int game;
    std::vector<int> layout;
    int card;
    bool laid;
    const char* why;
  } cases[] = {
      {Sevens, {s7}, MakeCard(S, RankSix), true, "left of the seven"},
      {Sevens, {s7}, MakeCard(S, RankEight), true, "right of the seven"},
      {Sevens, {s7}, MakeCard(S, RankFive), false, "a gap between"},
      {Sevens, {s7}, MakeCard(H, RankEight), false, "another suit's row"},
      {Sevens, spadesTwoToSeven, MakeCard(S, RankAce), true, "the ace next to the two"},
      {Sevens, {s7}, MakeCard(S, RankAce), false, "the ace is low, not next to the king"},
      {Sevens, spadesSevenToQueen, MakeCard(S, RankKing), true, "the king next to the queen"},
      {FanTan, {}, MakeCard(H, RankSeven), true, "a seven opens its row"},
      {FanTan, {}, MakeCard(H, RankEight), false, "its row is not open"},
      {FanTan, {s7}, MakeCard(S, RankEight), true, "right of the seven"},
      {KillerSevens, {MakeCard(S, RankEight)}, MakeCard(H, RankEight), true,
       "below the eight of spades"},
      {KillerSevens, {MakeCard(C, RankFour)}, MakeCard(D, RankFour), true,
       "above the four of clubs"},
      {KillerSevens, {MakeCard(S, RankEight)}, MakeCard(D, RankEight), false,
       "two rows below the eight of spades"},
      {KillerSevens, {MakeCard(S, RankKing)}, MakeCard(H, RankAce), false,
       "the rows do not wrap"},
      // Enclosed on all four sides: dead.
      {KillerSevens,
       {MakeCard(S, RankEight), MakeCard(H, RankSeven), MakeCard(H, RankNine),
        MakeCard(D, RankEight)},
       MakeCard(H, RankEight), false, "its place is dead"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "game " << c.game << ": " << c.why);
    Deal(c.game);
    Set(c.layout, {{MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFive)},
                   {MakeCard(D, RankTwo), c.card}});
    if (c.game == KillerSevens) KillerSevensRuleStep();
    ClickSlot(1);
    const int p = SevensPlace(c.card);
    EXPECT_EQ(F().CardRows[0][p] == c.card, c.laid);
    EXPECT_EQ(F().CardRows[4][1] == NoCard, c.laid);
    EXPECT_EQ(F().Scores[3], c.laid ? 1 : 2);
    EXPECT_EQ(F().PhaseStep, c.laid ? SevensAfterMove : SevensMove);
  }
}

TEST_F(SevensTest, TheComputerKeepsItsEndCardsForLast) {
  const int s7 = MakeCard(S, RankSeven);
  auto sp = [](int rank) { return MakeCard(S, rank); };
  std::vector<int> twoToSeven, sevenToQueen;
  for (int r = RankTwo; r <= RankSeven; ++r) twoToSeven.push_back(sp(r));
  for (int r = RankSeven; r <= RankQueen; ++r) sevenToQueen.push_back(sp(r));
  struct Case {
    std::vector<int> layout, hand;
    int laid;  // NoCard: a pass
    const char* why;
  } cases[] = {
      {{s7}, {sp(RankEight), sp(RankSix), sp(RankFive)}, sp(RankSix),
       "the eight is the outermost above the seven, the five below"},
      {{s7}, {sp(RankEight), sp(RankSix)}, sp(RankEight), "only end cards: the first playable"},
      {twoToSeven, {sp(RankEight), sp(RankAce)}, sp(RankAce), "an ace is never an end card"},
      {sevenToQueen, {sp(RankSix), sp(RankKing)}, sp(RankKing), "a king is never an end card"},
      {{s7}, {MakeCard(H, RankNine)}, NoCard, "nothing to lay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Deal(Sevens);
    Set(c.layout, {c.hand, {MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFour)}}, 0);
    const int passes = F().HandTallies[0];
    EXPECT_EQ(SevensChooseCard(0), c.laid == NoCard ? 0 : 1);
    if (c.laid == NoCard) {
      EXPECT_EQ(F().HandTallies[0], passes + 1);
    } else {
      EXPECT_EQ(F().CardRows[0][SevensPlace(c.laid)], c.laid);
      EXPECT_EQ(F().Scores[0], static_cast<int>(c.hand.size()) - 1);
    }
  }
  // Fan Tan lays a seven before anything else; Killer Sevens only a live one.
  Deal(FanTan);
  Set({s7}, {{sp(RankEight), MakeCard(H, RankSeven)}, {MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFour)}}, 0);
  EXPECT_EQ(FanTanChooseCard(0), 1);
  EXPECT_EQ(F().CardRows[0][SevensPlace(MakeCard(H, RankSeven))], MakeCard(H, RankSeven));
  Deal(KillerSevens);
  Set({MakeCard(S, RankSeven), MakeCard(H, RankSix), MakeCard(H, RankEight), MakeCard(D, RankSeven)},
      {{MakeCard(H, RankSeven), MakeCard(C, RankEight)}, {MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFour)}}, 0);
  KillerSevensRuleStep();
  const int chips = F().HandTallies[0], pot = F().SidePot;
  EXPECT_EQ(KillerSevensChooseCard(0), 0) << "the seven of hearts' place is dead";
  EXPECT_EQ(F().HandTallies[0], chips - 1);
  EXPECT_EQ(F().SidePot, pot + 1);
}

// The human may pass in Sevens whenever he likes; the fourth pass ends the
// deal and ranks him last, however few cards he holds.
TEST_F(SevensTest, TheFourthPassEndsTheDealRankedLast) {
  Deal(Sevens);
  Set({MakeCard(S, RankSeven)},
      {{MakeCard(H, RankTwo), MakeCard(H, RankThree)}, {MakeCard(H, RankFour), MakeCard(H, RankFive)},
       {MakeCard(D, RankTwo), MakeCard(D, RankThree)}, {MakeCard(S, RankEight)}});
  F().HandTallies[3] = 3;
  ClickPass();
  EXPECT_EQ(F().HandTallies[3], 4) << "a pass with a playable card in hand";
  EXPECT_EQ(F().PhaseStep, SevensPassCall);
  StepGame();  // the call
  StepGame();  // the end of the move: the deal is over
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  // Seats 0 and 1 tie for the fewest and seat 2 too: the loss goes to seat 2.
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[2]);
}

TEST_F(SevensTest, SevensEndTestChargesTheLossBySeatOrder) {
  struct Case {
    int cards[4];
    int passes[4];
    bool won;
    int rival;
  } cases[] = {
      {{2, 2, 3, 0}, {0, 0, 0, 0}, true, -1},
      {{1, 1, 3, 2}, {0, 0, 0, 0}, false, 1},  // seat 1 is below seat 2
      {{1, 1, 1, 2}, {0, 0, 0, 0}, false, 2},
      {{0, 3, 3, 0}, {0, 0, 0, 0}, false, 0},  // a tie with the human is a loss
      {{0, 1, 2, 3}, {4, 0, 0, 0}, false, 1},  // four passes rank seat 0 last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cards[0] << c.cards[1] << c.cards[2] << c.cards[3]);
    Deal(Sevens);
    std::copy(c.cards, c.cards + 4, F().Scores);
    std::copy(c.passes, c.passes + 4, F().HandTallies);
    F().Phase = PhaseResolve;
    F().PhaseStep = PhaseFirstStep;
    StepGame();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost);
    if (!c.won) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
  }
}

// The call is written onto the window's picture where the table leaves room
// for it, with its sound, after the pass has been drawn.
TEST_F(SevensTest, APassIsCalledOnTheWindow) {
  Deal(Sevens);
  Set({MakeCard(S, RankSeven)}, {{MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFour)}, {MakeCard(H, RankTwo)}});
  ClickPass();
  EXPECT_EQ(F().PhaseStep, SevensPassCall);
  platform.sounds.clear();
  StepGame();
  EXPECT_EQ(platform.sounds, std::vector<int>{SoundCall});
  EXPECT_EQ(F().PhaseStep, SevensAfterMove);
  const QImage& window = *F().Image1;
  const QImage& table = *F().TableBackBuffer;
  int inside = 0, outside = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      if (window.pixel(x, y) == table.pixel(x, y)) continue;
      (x >= 380 && y >= 250 ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 200) << "PASS at (380, 250)";
  EXPECT_EQ(outside, 0);
  StepGame();  // the next seat: the table is drawn over the call
  F().Tick();
  EXPECT_EQ(window, table);
}

TEST_F(SevensTest, FanTanPassesOnlyWhenStuckAndPaysAChip) {
  Deal(FanTan);
  Set({MakeCard(S, RankSeven)}, {{MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFour)}, {MakeCard(S, RankEight), MakeCard(H, RankTwo)}});
  ClickPass();
  EXPECT_EQ(F().PhaseStep, SevensMove) << "the eight of spades can be laid";
  EXPECT_EQ(F().HandTallies[3], 20);
  Set({MakeCard(S, RankSeven)}, {{MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFive)}, {MakeCard(S, RankFour), MakeCard(H, RankTwo)}});
  ClickSlot(0);
  EXPECT_EQ(F().PhaseStep, SevensMove) << "the four of spades cannot";
  ClickPass();
  EXPECT_EQ(F().PhaseStep, SevensPassCall);
  EXPECT_EQ(F().HandTallies[3], 19);
  EXPECT_EQ(F().SidePot, 1);
}

TEST(SevensChips, TheCollectorHasStrictlyTheFewestCards) {
  struct Case {
    int32_t cards[4];
    int collector;
  } cases[] = {
      {{4, 3, 2, 0}, 3}, {{2, 2, 2, 2}, 0}, {{3, 1, 1, 5}, 1}, {{1, 5, 1, 3}, 0},
      {{3, 0, 5, 2}, 1}, {{5, 4, 1, 1}, 2},  // the human ties seat 2: seat 2
  };
  kit::SheetHost host;
  for (const auto& c : cases) {
    std::copy(c.cards, c.cards + 4, Form1->Scores);
    EXPECT_EQ(SevensChipCollector(), c.collector)
        << c.cards[0] << " " << c.cards[1] << " " << c.cards[2] << " " << c.cards[3];
  }
}

// Settlement at the end of a Fan Tan deal: a chip a card to the collector,
// and the pot; the match goes on while every seat has 1 to 39 chips.
TEST_F(SevensTest, FanTanSettlesTheDeal) {
  struct Case {
    std::vector<std::vector<int>> hands;
    int32_t chips[4];
    int32_t pot;
    int32_t after[4];
    bool matchOver;
  } cases[] = {
      // Seat 1 has gone out: it collects 3 + 5 + 2 and the pot of 4.
      {{{0, 1, 2}, {}, {3, 4, 5, 6, 8}, {9, 10}}, {20, 18, 20, 18}, 4, {17, 32, 15, 16}, false},
      // A payer left with no chip ends the match.
      {{{0, 1, 2, 3}, {}, {4}, {5}}, {3, 20, 20, 33}, 4, {-1, 30, 19, 32}, true},
      // The collector reaching 40 ends it too.
      {{{0, 1, 2}, {3, 4, 5}, {6, 8, 9}, {}}, {20, 20, 10, 28}, 2, {17, 17, 7, 39}, false},
      {{{0, 1, 2}, {3, 4, 5}, {6, 8, 9}, {}}, {20, 20, 10, 29}, 1, {17, 17, 7, 39}, false},
      {{{0, 1, 2}, {3, 4, 5}, {6, 8, 9}, {}}, {19, 20, 10, 29}, 2, {16, 17, 7, 40}, true},
  };
  for (const auto& c : cases) {
    Deal(FanTan);
    Set({MakeCard(C, RankSeven)}, c.hands, 3);
    std::copy(c.chips, c.chips + 4, F().HandTallies);
    F().SidePot = c.pot;
    F().PhaseStep = SevensAfterMove;
    platform.sounds.clear();
    StepGame();
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(F().HandTallies[seat], c.after[seat]) << seat;
    EXPECT_EQ(F().SidePot, 0);
    if (c.matchOver) {
      EXPECT_EQ(F().Phase, PhaseResolve);
      StepGame();
      EXPECT_TRUE(F().Phase == PhaseWon || F().Phase == PhaseLost);
    } else {
      EXPECT_EQ(F().Phase, PhaseWaitStart);
      EXPECT_EQ(platform.sounds, std::vector<int>{SoundScore});
      // The next deal keeps the chips.
      Click(300, 200);
      StepGame();
      for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(F().HandTallies[seat], c.after[seat]);
    }
  }
}

// A seat with its last chip that must pass goes to none, and the deal is
// settled right after that move.
TEST_F(SevensTest, FanTanTheLastChipEndsTheDeal) {
  Deal(FanTan);
  Set({MakeCard(S, RankSeven)}, {{MakeCard(H, RankTwo)}, {1, 2}, {3, 4}, {9, 10}}, 0);
  F().HandTallies[0] = 1;
  F().HandTallies[3] = 39;
  StepGame();  // seat 0 passes
  EXPECT_EQ(F().HandTallies[0], 0);
  EXPECT_EQ(F().SidePot, 1);
  StepGame();  // the call
  StepGame();  // settled: seat 0 collects 6 and the pot
  EXPECT_EQ(F().HandTallies[0], 7);
  EXPECT_EQ(F().HandTallies[3], 37);
  EXPECT_EQ(F().Phase, PhaseWaitStart);
}

TEST(KillerSevensRules, DeadPlaces) {
  struct Case {
    std::vector<int> filled;
    int place;
    bool dead;
  } cases[] = {
      {{4, 6, 18}, 5, true},           // top row: left, right, below
      {{43, 45, 31}, 44, true},        // bottom row: left, right, above
      {{17, 19, 5, 31}, 18, true},     // a middle row needs all four
      {{17, 19, 5}, 18, false},
      {{17, 19, 31}, 18, false},
      {{14, 0, 26}, 13, false},        // columns 0 and 12 never die
      {{24, 12, 38}, 25, false},
      {{4, 5, 6, 18}, 5, false},       // a filled place is not dead
  };
  kit::SheetHost host;
  for (const auto& c : cases) {
    std::fill(Form1->CardRows[0], Form1->CardRows[0] + 53, NoCard);
    for (int p : c.filled) Form1->CardRows[0][p] = CardAt(p);
    KillerSevensRuleStep();
    EXPECT_EQ(Form1->CardRows[KillerSevensDeadRow][c.place], c.dead ? 1 : 0) << c.place;
    int dead = 0;
    for (int p = 0; p < 52; ++p) dead += Form1->CardRows[KillerSevensDeadRow][p];
    EXPECT_EQ(dead, c.dead ? 1 : 0);
  }
}

// Only cards whose places are dead left in the hands: the deal ends though
// nobody has gone out, and the dead cards count in the settlement.
TEST_F(SevensTest, KillerSevensEndsWhenOnlyDeadPlacesAreLeft) {
  Deal(KillerSevens);
  const std::vector<int> layout = {CardAt(1),  CardAt(3),  CardAt(15), CardAt(8),
                                   CardAt(10), CardAt(22), CardAt(40), CardAt(42),
                                   CardAt(28), CardAt(46), CardAt(48), CardAt(34)};
  // The human holds a card whose place is alive: the deal goes on.
  Set(layout, {{CardAt(2)}, {CardAt(9)}, {CardAt(41), CardAt(47)}, {CardAt(16)}});
  F().PhaseStep = SevensAfterMove;
  StepGame();
  EXPECT_EQ(F().Phase, PhasePlay);
  EXPECT_EQ(F().Turn, 0);
  for (int p : {2, 9, 41, 47}) EXPECT_EQ(F().CardRows[KillerSevensDeadRow][p], 1) << p;

  // Now the human's card is dead too.
  Set(layout, {{CardAt(2)}, {CardAt(9)}, {CardAt(41)}, {CardAt(47)}});
  F().PhaseStep = SevensAfterMove;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWaitStart);
  // All tied on one card: seat 0 collects.
  EXPECT_EQ(F().HandTallies[0], 23);
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(F().HandTallies[seat], 19);
}

}  // namespace
