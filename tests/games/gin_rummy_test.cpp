// Gin Rummy, Oklahoma Gin and Knock Rummy (32 to 34): the kit's runs, the
// up-card and what the human may declare after taking it, declarations held
// against the cards kept, the computer's knock, the scoring of a knock with
// its lay-off and undercut, a dead stock, Oklahoma Gin's limit and the end
// of a match.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/gin_rummy.h"
#include "games/two_player/two_player.h"
#include "kit/card_list.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {

int SlotX(int slot) { return 7 + 53 * slot + 26; }

class GinRummyTest : public HostFixture {
 protected:
  // Deals `game` and replaces the hands (slots 0 on) and the discard pile;
  // the stock keeps what the deal left.
  void Lay(int game, const std::string& human, const std::string& computer,
           const std::string& pile = "") {
    ASSERT_TRUE(DealToPlay(game));
    for (int side : {0, 1}) {
      const std::vector<int> cards = CardList(side == 0 ? human : computer);
      for (int k = 0; k < 53; ++k) {
        f().CardRows[side][k] = k < static_cast<int>(cards.size()) ? cards[k] : NoCard;
        f().RowFaceUp[side][k] = side == 0 ? 1 : 0;
        f().RowRaised[side][k] = 0;
      }
    }
    for (int k = 0; k < 53; ++k) f().TablePile[k] = NoCard;
    const std::vector<int> up = CardList(pile);
    for (size_t k = 0; k < up.size(); ++k) f().TablePile[k] = up[k];
    f().Scores[0] = f().Scores[1] = 0;
    // The hit rectangles of what the player now sees.
    DrawStock52(520, 150, 0);
    DrawPileStackTopFace(450, 150, 0);
  }
  // The hand shown and about to be scored: side `knocker` has knocked (or
  // gone gin with `gin`).
  void ShowDown(int game, const std::string& human, const std::string& computer, int knocker,
                bool gin = false) {
    Lay(game, human, computer, "2D");
    f().Turn = knocker;
    (gin ? f().SeatFlags : f().SeatStates)[knocker] = 1;
    f().PhaseStep = StepShowHands;
    f().Phase = PhaseCheckEnd;
  }
  int SlotOf(int side, const std::string& name) {
    for (int k = 0; k < 11; ++k)
      if (F().CardRows[side][k] == Card(name)) return k;
    return -1;
  }
};

// The up-card taken may not go back at once: the buttons are withheld only
// when the best arrangement would throw that very card.
TEST_F(GinRummyTest, TheUpCardTakenWithholdsTheButtonsOnlyWhenItIsTheCardToThrow) {
  struct Case {
    const char* name;
    const char* hand;
    const char* drawn;
    bool fromStock;
    int mayKnock, mayGin;
  } cases[] = {
      {"gin by throwing a loose card", "3S 3H 3D 5C 6C 7C 9H TH JH KS", "8C", false, 0, 1},
      {"gin only by throwing the up-card back", "3S 3H 3D 5C 6C 7C 9H TH JH QH", "KD", false, 0,
       0},
      {"a knock by throwing a loose card", "3S 3H 3D 5C 6C 7C 9H TH 2D KS", "JH", false, 1, 0},
      {"a knock only by throwing the up-card back", "3S 3H 3D 5C 6C 7C 9H TH JH 2D", "KC", false,
       0, 0},
      {"the same card drawn from the stock may go", "3S 3H 3D 5C 6C 7C 9H TH JH QH", "KD", true,
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(32, c.hand, "2S 3C 4H 6D 8S TD QS KH AD AC", c.fromStock ? "4S" : c.drawn);
    f().Turn = 0;
    if (c.fromStock) {
      f().Deck[0] = Card(c.drawn);
      f().PhaseStep = StepDraw;
      Click(530, 175);
    } else {
      f().PhaseStep = StepFirstOption;
      Click(470, 180);
    }
    ASSERT_EQ(F().CardRows[0][10], Card(c.drawn));
    ASSERT_EQ(F().PickFlag, c.fromStock ? 0 : 1);
    Step();
    ASSERT_EQ(F().PhaseStep, StepHumanDiscards);
    EXPECT_EQ(F().HandFlag, c.mayKnock);
    EXPECT_EQ(F().TrumpSuit, c.mayGin);
    // The human's order is left as it was.
    EXPECT_EQ(F().CardRows[0][0], Card("3S"));
    EXPECT_EQ(F().CardRows[0][9], CardList(c.hand)[9]);
    // Throwing the card just taken is refused; a card of the hand goes.
    Click(SlotX(10), 300);
    EXPECT_EQ(F().PhaseStep, c.fromStock ? StepCloseGap : StepHumanDiscards);
    if (!c.fromStock) {
      Click(SlotX(9), 300);
      EXPECT_EQ(F().PhaseStep, StepCloseGap);
      EXPECT_EQ(F().TablePile[0], CardList(c.hand)[9]);
    }
  }
}

// After the discard a declaration must still hold for the ten cards kept.
TEST_F(GinRummyTest, ADeclarationIsHeldAgainstTheCardsKept) {
  struct Case {
    const char* name;
    bool gin, knock;
    int thrown;  // slot
    int knockAfter, ginAfter;
  } cases[] = {
      {"gin with no deadwood stands", true, false, 10, 0, 1},
      {"gin with a little deadwood is no declaration", true, false, 9, 0, 0},
      {"gin and knock with a little deadwood leave the knock", true, true, 9, 1, 0},
      {"a knock with too much deadwood is withdrawn", false, true, 0, 0, 0},
      {"a knock with no deadwood is no gin", false, true, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Melded but for the king of spades, the eleventh card. Without the
    // queen of hearts the king is 10 points of deadwood; without the three
    // of spades the other threes and the king are 16.
    Lay(32, "3S 3H 3D 5C 6C 7C 9H TH JH QH KS", "2S 3C 4H 6D 8S TD QS KH AD AC", "2C");
    f().Turn = 0;
    f().HandFlag = f().TrumpSuit = 1;
    f().PhaseStep = StepHumanDiscards;
    if (c.gin) {
      Click(530, 357);
      Step();
    }
    if (c.knock) {
      Click(460, 357);
      Step();
    }
    ASSERT_EQ(F().PhaseStep, StepHumanDiscards);
    Click(SlotX(c.thrown), 300);
    ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseResolve; }, 10));
    EXPECT_EQ(F().SeatStates[0] != 0, c.knockAfter == 1);
    EXPECT_EQ(F().SeatFlags[0], c.ginAfter);
    EXPECT_EQ(F().CardRows[0][10], NoCard);
    EXPECT_EQ(RowCount(0, 10), 10);
  }
}

// The computer goes gin with nothing loose and knocks at its limit: the
// deal's limit, or its face's threshold in Knock Rummy.
TEST_F(GinRummyTest, TheComputerKnocksAtItsLimit) {
  struct Case {
    const char* name;
    int game, face, limit;
    const char* hand;  // eleven cards; the king of clubs is always thrown
    bool knocks, gin;
  } cases[] = {
      {"gin", 32, 0, 10, "3S 3H 3D 5C 6C 7C 9H TH JH QH KC", false, true},
      {"ten points knock", 32, 0, 10, "2S 3S 4S 5S 9S 9H 9D 9C 4H 6D KC", true, false},
      {"eleven do not", 32, 0, 10, "2S 3S 4S 5S 9S 9H 9D 9C 5H 6D KC", false, false},
      {"Oklahoma's ace allows gin only", 33, 0, 0, "3S 3H 3D 5C 6C 7C 9H TH JH AS KC", false,
       false},
      {"Knock Rummy's easy face knocks with 23", 34, 0, 200,
       "3S 3H 3D 5C 6C 7C 9H 8S 4D 2H KC", true, false},
      {"its hardest face not with 6", 34, 5, 200, "3S 3H 3D 5C 6C 7C 9H TH JH 6S KC", false,
       false},
      {"its next face with 10", 34, 4, 200, "3S 3H 3D 5C 6C 7C 9H TH JH TS KC", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(c.game, "2S 3C 4H 6D 8S TD QS KH AD AC", c.hand, "2C");
    f().RivalFace = c.face;
    f().HandLimit = c.limit;
    f().Turn = 1;
    f().PhaseStep = StepDiscard;
    Step();
    EXPECT_EQ(F().TablePile[0], Card("KC"));
    EXPECT_EQ(F().CardRows[1][10], NoCard);
    EXPECT_EQ(F().SeatStates[1] != 0, c.knocks);
    EXPECT_EQ(F().SeatFlags[1], c.gin ? 1 : 0);
    EXPECT_EQ(F().Phase, PhaseResolve);
    Step();
    EXPECT_EQ(F().Phase, c.knocks || c.gin ? PhaseCheckEnd : PhasePlay);
  }
}

// A knock shown down: the defender lays off on the knocker's melds, the
// knocker's turned-down card and the cards laid off stop counting, and a
// defender no higher than the knocker undercuts.
TEST_F(GinRummyTest, AKnockIsScoredAfterTheLayOff) {
  struct Case {
    const char* name;
    int game, knocker;
    const char* knockerHand;
    const char* defenderHand;
    int humanGets, computerGets;
  } cases[] = {
      // 1 less the ace turned down: 0. The defender's 63 less 3, 4, 8, 9
      // and the king laid off: 29.
      {"the human knocks and the computer lays off", 32, 0, "5S 6S 7S 9H 9D 9C KS KH KD AC",
       "3S 4S 8S 9S KC 2H 6H 7H QC 4D", 29, 0},
      // 15 less the six turned down: 9, against the computer's 1: 9 + 25 - 1.
      {"the computer undercuts", 32, 0, "5S 6S 7S 9H 9D 9C 2C 3D 4H 6H",
       "TC JC QC 8H 8D 8C 2S 3S 4S AH", 0, 33},
      {"the computer knocks and the human lays off", 33, 1, "5S 6S 7S 9H 9D 9C KS KH KD AC",
       "3S 4S 8S 9S KC 2H 6H 7H QC 4D", 0, 29},
      // Knock Rummy: no lay-off, nothing turned down.
      {"Knock Rummy: the lower knocker scores the difference", 34, 0,
       "5S 6S 7S 9H 9D 9C KS KH KD 4C", "TC JC QC 8H 8D 8C 2S 3S 4S 6H", 2, 0},
      {"Knock Rummy: equal deadwood gives the other side 10", 34, 0,
       "5S 6S 7S 9H 9D 9C KS KH KD 4C", "TC JC QC 8H 8D 8C 2S 3S 4S 4H", 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int defender = 1 - c.knocker;
    ShowDown(c.game, c.knocker == 0 ? c.knockerHand : c.defenderHand,
             c.knocker == 0 ? c.defenderHand : c.knockerHand, c.knocker);
    Step();  // the hands are shown, sets and runs marked
    for (int k = 0; k < 10; ++k) EXPECT_EQ(F().RowFaceUp[1][k], 1);
    const int five = SlotOf(c.knocker, "5S"), nine = SlotOf(c.knocker, "9H");
    ASSERT_GE(five, 0);
    EXPECT_EQ(F().RowRaised[c.knocker][five], 3);
    EXPECT_EQ(F().RowRaised[c.knocker][nine], 2);
    if (c.game == 34) {
      ASSERT_TRUE(RunUntil([] { return F().PhaseStep == StepMatchTest; }, 5));
    } else {
      ASSERT_TRUE(RunUntil([] { return F().PhaseStep == StepTurnDown; }, 5));
      if (c.knocker == 0) {
        Click(SlotX(9), 300);  // any loose card turns the highest one down
        EXPECT_EQ(F().RowFaceUp[0][9], 0);
      }
      ASSERT_TRUE(RunUntil([] { return F().PhaseStep == StepMatchTest; }, 10));
      EXPECT_EQ(F().RowFaceUp[c.knocker][9], 0);
    }
    EXPECT_EQ(F().Scores[0], c.humanGets);
    EXPECT_EQ(F().Scores[1], c.computerGets);
    if (c.game == 34 || c.computerGets == 33) continue;
    // Four below the run's five, the three below that, eight above its
    // seven, and the king and nine of spades beside the sets.
    EXPECT_EQ(F().CardRows[c.knocker][11 + five], Card("4S"));
    EXPECT_EQ(F().RowRaised[c.knocker][11 + five], 3);
    EXPECT_EQ(F().CardRows[c.knocker][22 + five], Card("3S"));
    EXPECT_EQ(F().CardRows[c.knocker][11 + SlotOf(c.knocker, "7S")], Card("8S"));
    int besideSets = 0;
    for (int k = 11; k < 21; ++k)
      if (F().RowRaised[c.knocker][k] == 2) ++besideSets;
    EXPECT_EQ(besideSets, 2);
    EXPECT_EQ(RowCount(defender, 10), 5);
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(F().RowRaised[defender][k], F().CardRows[defender][k] == NoCard ? 1 : 0);
  }
  // After the undercut the flags name the winner.
  ShowDown(32, "5S 6S 7S 9H 9D 9C 2C 3D 4H 6H", "TC JC QC 8H 8D 8C 2S 3S 4S AH", 0);
  RunTicks(3);
  Click(SlotX(9), 300);
  ASSERT_TRUE(RunUntil([] { return F().PhaseStep == StepMatchTest; }, 10));
  EXPECT_EQ(F().SeatStates[0], 0);
  EXPECT_EQ(F().SeatStates[1], 1);
}

TEST_F(GinRummyTest, GinScoresTheOtherDeadwoodAndTwentyFive) {
  for (int game : {32, 34}) {
    SCOPED_TRACE(game);
    ShowDown(game, "3S 3H 3D 5C 6C 7C 9H TH JH QH", "2S 3C 4H 6D 8S TD QS KH AD AC", 0, true);
    ASSERT_TRUE(RunUntil([] { return F().PhaseStep == StepMatchTest; }, 5));
    EXPECT_EQ(F().Scores[0], 2 + 3 + 4 + 6 + 8 + 10 + 10 + 10 + 1 + 1 + 25);
    EXPECT_EQ(F().Scores[1], 0);
  }
}

// With two cards left in the stock after a discard and no declaration the
// hand is drawn: nothing scored, and the next click deals in the same match.
TEST_F(GinRummyTest, ADeadStockIsADraw) {
  Lay(32, "2S 3C 4H 6D 8S TD QS KH AD AC", "3S 3H 3D 5C 6C 7C 9H TH 5H 6S", "2C");
  for (int k = 0; k < 53; ++k) f().Deck[k] = k < 2 ? Card(k == 0 ? "9C" : "9D") : NoCard;
  f().Scores[0] = 40;
  f().Turn = 1;
  f().PhaseStep = PhaseFirstStep;
  f().Phase = PhaseResolve;
  const int deals = F().SelectionDeals;
  ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseWaitStart; }, 10));
  EXPECT_EQ(F().Scores[0], 40);
  EXPECT_EQ(F().Scores[1], 0);
  EXPECT_EQ(F().RowFaceUp[1][0], 1);  // the hands were shown
  Click(300, 200);
  RunTicks(2);
  EXPECT_EQ(F().Phase, PhaseDeal);
  EXPECT_EQ(F().Scores[0], 40);
  EXPECT_EQ(F().SelectionDeals, deals);
}

// Oklahoma Gin: the first up-card sets the knock limit, and an ace allows
// only gin; the notice is written on the window.
TEST_F(GinRummyTest, OklahomaGinsUpCardSetsTheKnockLimit) {
  struct Case {
    const char* up;
    int limit;
  } cases[] = {{"AS", 0}, {"2H", 2}, {"7D", 7}, {"TC", 10}, {"KH", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.up);
    Select(33);
    ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseWaitStart; }, 5));
    Click(300, 200);
    ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseDeal && F().PhaseStep == DealStepAfter(20); }, 40));
    // The up-card comes from the top of the stock.
    for (int k = 0; k < 52; ++k)
      if (F().Deck[k] == Card(c.up)) std::swap(f().Deck[k], f().Deck[0]);
    for (int side : {0, 1})
      for (int k = 0; k < 10; ++k)
        if (F().CardRows[side][k] == Card(c.up)) std::swap(f().CardRows[side][k], f().Deck[0]);
    Step();
    EXPECT_EQ(F().TablePile[0], Card(c.up));
    EXPECT_EQ(F().HandLimit, c.limit);
    ASSERT_EQ(F().Phase, PhaseGame8);
    Step();
    EXPECT_NE(F().Image1->copy(30, 102, 300, 32), F().TableBackBuffer->copy(30, 102, 300, 32))
        << "no notice on the window";
    EXPECT_EQ(F().Phase, PhasePlay);
  }
  // With the ace a human one point away from gin is offered nothing.
  Lay(33, "3S 3H 3D 5C 6C 7C 9H TH JH AS", "2S 3C 4H 6D 8S TD QS KH AD 5D", "KS");
  f().HandLimit = 0;
  f().Turn = 0;
  f().Deck[0] = Card("2D");
  f().PhaseStep = StepDraw;
  Click(530, 175);
  Step();
  EXPECT_EQ(F().HandFlag, 0);
  EXPECT_EQ(F().TrumpSuit, 0);
}

// The first side past 99 wins, the human's score tested first; a coin only
// for a human win.
TEST_F(GinRummyTest, AMatchEndsAbove99) {
  struct Case {
    int human, computer;
    int phase;
  } cases[] = {{100, 50, PhaseWon}, {99, 120, PhaseLost}, {99, 99, PhaseWaitStart}};
  for (const Case& c : cases) {
    ShowDown(32, "3S 3H 3D 5C 6C 7C 9H TH JH QH", "2S 3C 4H 6D 8S TD QS KH AD AC", 0, true);
    ASSERT_TRUE(RunUntil([] { return F().PhaseStep == StepMatchTest; }, 5));
    f().Scores[0] = c.human;
    f().Scores[1] = c.computer;
    const int coins = F().Coin, wins = F().SelectionWins;
    Step();
    EXPECT_EQ(F().Phase, c.phase) << c.human << " against " << c.computer;
    EXPECT_EQ(F().Coin - coins, c.phase == PhaseWon ? 1 : 0);
    EXPECT_EQ(F().SelectionWins - wins, c.phase == PhaseWon ? 1 : 0);
    if (c.phase == PhaseWaitStart) continue;
    const int deals = F().SelectionDeals;
    Step();  // the banner, then at once the next match, counted
    EXPECT_EQ(F().Phase, PhaseWaitStart);
    EXPECT_EQ(F().SelectionDeals, deals + 1);
    EXPECT_EQ(F().Scores[0] + F().Scores[1], 0);
  }
}

TEST_F(GinRummyTest, ClicksCountOnlyOnTheHumansTurnWithoutAutoPlay) {
  Lay(32, "2S 3C 4H 6D 8S TD QS KH AD AC", "3S 3H 3D 5C 6C 7C 9H TH 5H 6S", "2C");
  f().PhaseStep = StepDraw;
  f().Turn = 1;
  Press(530, 175);
  EXPECT_EQ(F().CardRows[0][10], NoCard);
  f().Turn = 0;
  f().AutoPlayStep = 5;
  Press(530, 175);
  EXPECT_EQ(F().CardRows[0][10], NoCard);
  f().AutoPlayStep = 0;
  Press(530, 175);
  EXPECT_NE(F().CardRows[0][10], NoCard);
}

}  // namespace
