// Page One (game 55): following suit or drawing, the joker, PAGE ONE and
// its penalty, the stock formed again from the tricks, the hand and the
// match.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/page_one.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/tricks/trick.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }

int CardsIn(const int32_t* pile) {
  return static_cast<int>(std::count_if(pile, pile + 53, [](int32_t c) { return c != NoCard; }));
}
int CardsIn(int row) { return CardsIn(F().CardRows[row]); }

int SlotX(int s) { return 110 + 11 * s + 5; }
constexpr int HandY = 280;
constexpr int ButtonX = 440, ButtonY = 357;

void Fill(int32_t* pile, const std::vector<int>& cards) {
  std::fill(pile, pile + 53, NoCard);
  std::copy(cards.begin(), cards.end(), pile);
}

// The window's picture where the calls are written differs from the back
// buffer: a call is showing.
bool CallShowing() {
  return F().Image1->copy(170, 330, 300, 60) != F().TableBackBuffer->copy(170, 330, 300, 60);
}

class PageOneTest : public HostFixture {
 protected:
  // A dealt hand replaced by the given hands, trick, stock and discard; seat
  // `turn` to play in PhasePlay StepChoose.
  void SetTable(const std::vector<std::vector<int>>& hands, const std::vector<int>& trick = {},
                int32_t lead = NoSuit, int turn = 3, const std::vector<int>& stock = {},
                const std::vector<int>& discard = {}) {
    ASSERT_TRUE(DealToPlay(55));
    FourPlayerEmptyRows();
    for (int seat = 0; seat < 4; ++seat) Fill(F().CardRows[seat], hands[seat]);
    for (int s = 0; s < 53; ++s) F().RowFaceUp[4][s] = 1;
    Fill(F().CardRows[4], trick);
    Fill(F().Deck, stock);
    Fill(F().TablePile, discard);
    F().LeadSuit = lead;
    F().Turn = turn;
    F().TrumpSuit = 0;
    F().PlayCounter = 0;
    F().Phase = PhasePlay;
    F().PhaseStep = StepChoose;
    // The human's turn shows the table as it now stands (and the stock's
    // place for his click).
    if (turn == 3) StepGame();
  }
};

TEST_F(PageOneTest, DealsFourCardsEachAndSeatZeroLeads) {
  ASSERT_TRUE(DealToPlay(55));
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(seat), 4);
  EXPECT_EQ(CardsIn(F().Deck), 53 - 16);
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().LeadSuit, NoSuit);
}

// The human's card must follow the led suit, or be the joker; the stock is
// his only while he can do neither, or while the joker is all he holds.
TEST_F(PageOneTest, TheHumanFollowsSuitOrDraws) {
  const std::vector<int> stock = {Card(S, RankTwo), Card(S, RankThree)};
  struct Case {
    std::vector<int> hand;
    int32_t lead;
    int clickSlot;  // -1: the stock
    int step;       // where the click leads
  } cases[] = {
      {{Card(C, RankFive), Card(D, RankNine)}, D, 0, StepChoose},
      {{Card(C, RankFive), Card(D, RankNine)}, D, 1, StepPlayed},
      {{Card(C, RankFive), Card(D, RankNine)}, D, -1, StepChoose},
      {{Card(C, RankFive), JokerCode, Card(D, RankNine)}, D, 1, StepPlayed},
      {{Card(C, RankFive), JokerCode}, D, -1, StepChoose},
      {{Card(C, RankFive), Card(H, RankNine)}, D, -1, StepDraw},
      {{Card(C, RankFive), Card(H, RankNine)}, D, 0, StepChoose},
      {{Card(C, RankFive), Card(H, RankNine)}, NoSuit, 0, StepPlayed},
      {{JokerCode}, NoSuit, 0, StepChoose},
      {{JokerCode}, NoSuit, -1, StepDraw},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lead " << c.lead << ", slot " << c.clickSlot);
    const std::vector<int> trick = {c.lead == NoSuit ? NoCard : Card(c.lead, RankSix)};
    SetTable({{1}, {2}, {3}, c.hand}, trick, c.lead, 3, stock);
    if (c.clickSlot < 0)
      Click(F().StockRect.Left + 20, F().StockRect.Top + 30);
    else
      Click(SlotX(c.clickSlot), HandY);
    EXPECT_EQ(F().PhaseStep, c.step);
    if (c.step == StepPlayed) {
      const CardCode played = c.hand[c.clickSlot];
      EXPECT_EQ(F().CardRows[4][3], played);
      if (c.lead == NoSuit) {
        EXPECT_EQ(F().LeadSuit, CardSuit(played));
      }
    }
  }
}

TEST_F(PageOneTest, AMissedPageOneCostsFiveCards) {
  const std::vector<int> stock = {0, 1, 2, 3, 4, 5, 6};
  SetTable({{13}, {14}, {15}, {Card(C, RankFive), Card(D, RankNine)}}, {}, NoSuit, 3, stock);
  platform.sounds.clear();
  Click(SlotX(0), HandY);
  StepGame();  // the card is played: one left, no PAGE ONE said
  EXPECT_EQ(F().PhaseStep, StepMiss);
  EXPECT_EQ(F().Turn, 3);
  StepGame();
  EXPECT_TRUE(CallShowing()) << "MISS !";
  EXPECT_EQ(F().PlayCounter, 5);
  for (int draw = 1; draw <= 5; ++draw) {
    StepGame();
    EXPECT_EQ(CardsIn(3), 1 + draw);
    EXPECT_EQ(F().Turn, draw < 5 ? 3 : 0) << "the fifth card ends the human's turn";
  }
  EXPECT_EQ(F().PhaseStep, StepShown);
  EXPECT_EQ(std::count(platform.sounds.begin(), platform.sounds.end(), SoundCall), 0);
}

TEST_F(PageOneTest, PageOneSaidInTime) {
  const std::vector<std::vector<int>> hands = {
      {13}, {14}, {15}, {Card(C, RankFive), Card(D, RankNine), Card(D, RankTen)}};
  SetTable(hands, {}, NoSuit, 3, {0, 1});
  Click(ButtonX, ButtonY);
  EXPECT_EQ(F().TrumpSuit, 0) << "only with two cards in hand";
  SetTable({{13}, {14}, {15}, {Card(C, RankFive), Card(D, RankNine)}}, {}, NoSuit, 3, {0, 1});
  Click(ButtonX, ButtonY);
  EXPECT_EQ(F().TrumpSuit, 1);
  platform.sounds.clear();
  Click(SlotX(0), HandY);
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepPageOne);
  EXPECT_EQ(F().Turn, 0);
  StepGame();
  EXPECT_TRUE(CallShowing()) << "PAGE ONE";
  EXPECT_EQ(std::count(platform.sounds.begin(), platform.sounds.end(), SoundCall), 1);
  EXPECT_EQ(F().PhaseStep, StepShown);

  // Said, then a draw: the word is lost.
  SetTable({{13}, {14}, {15}, {Card(C, RankFive), Card(D, RankNine)}}, {Card(H, RankSix)}, H, 3,
           {0, 1});
  Click(ButtonX, ButtonY);
  ASSERT_EQ(F().TrumpSuit, 1);
  Click(F().StockRect.Left + 20, F().StockRect.Top + 30);
  StepGame();
  EXPECT_EQ(F().TrumpSuit, 0);
  EXPECT_EQ(CardsIn(3), 3);
  EXPECT_EQ(F().Turn, 3) << "after a plain draw the same seat plays again";
}

// The penalty runs through an empty stock: the tricks gathered are shuffled
// into a new one between two draws.
TEST_F(PageOneTest, TheStockIsFormedAgainFromTheTricks) {
  const std::vector<int> discard = {20, 21, 22, 23, 24, 25, 26, 27};
  SetTable({{13}, {14}, {15}, {Card(C, RankFive), Card(D, RankNine)}}, {}, NoSuit, 3, {0, 1},
           discard);
  F().RedealsLeft = 1;
  Click(SlotX(0), HandY);
  StepGame();
  StepGame();  // MISS !
  for (int i = 0; i < 5; ++i) StepGame();
  EXPECT_EQ(CardsIn(3), 6);
  EXPECT_EQ(CardsIn(F().Deck), 5);
  EXPECT_EQ(CardsIn(F().TablePile), 0);
  EXPECT_EQ(F().RedealsLeft, 0);
  std::vector<int> seen(F().Deck, F().Deck + 5);
  for (int s = 0; s < 6; ++s) seen.push_back(F().CardRows[3][s]);
  std::sort(seen.begin(), seen.end());
  std::vector<int> all = {0, 1, Card(D, RankNine)};
  all.insert(all.end(), discard.begin(), discard.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(seen, all) << "every card of the discard came back";
}

TEST_F(PageOneTest, NothingLeftToDrawIsNoGame) {
  SetTable({{Card(C, RankTwo)}, {14}, {15}, {16}}, {NoCard, NoCard, NoCard, Card(H, RankSix)}, H,
           0);
  F().Scores[0] = 7;
  const int deals = F().SelectionDeals;
  platform.sounds.clear();
  for (int i = 0; i < 4 && F().Phase == PhasePlay; ++i) StepGame();
  EXPECT_EQ(F().Phase, PhaseWaitStart);
  EXPECT_TRUE(CallShowing()) << "NO GAME";
  EXPECT_EQ(platform.sounds, std::vector<int>{SoundCall});
  EXPECT_EQ(F().Scores[0], 7);
  EXPECT_EQ(F().SelectionDeals, deals) << "the same match goes on";
}

TEST_F(PageOneTest, TheComputersCard) {
  struct Case {
    std::vector<int> hand, trick;
    int32_t lead;
    int played;  // NoCard: it must draw
    int32_t leadAfter;
  } cases[] = {
      // Two cards, one the joker: the joker, whatever was led.
      {{JokerCode, Card(C, RankFive)}, {Card(C, RankTwo)}, C, JokerCode, C},
      {{Card(C, RankFive), JokerCode}, {}, NoSuit, JokerCode, NoSuit},
      // The joker alone cannot go out.
      {{JokerCode}, {}, NoSuit, NoCard, NoSuit},
      // Void: the joker, else a draw.
      {{Card(S, RankTwo), JokerCode, Card(H, RankFour)}, {Card(C, RankTwo)}, C, JokerCode, C},
      {{Card(S, RankTwo), Card(H, RankFour)}, {Card(C, RankTwo)}, C, NoCard, C},
      // After a led joker: the lowest card sets the suit.
      {{Card(C, RankNine), Card(D, RankThree), Card(S, RankAce)}, {JokerCode}, NoSuit,
       Card(D, RankThree), D},
      // Leading: the joker, else the highest card (the first of equals).
      {{Card(C, RankNine), JokerCode, Card(S, RankAce)}, {}, NoSuit, JokerCode, NoSuit},
      {{Card(C, RankNine), Card(D, RankThree), Card(S, RankAce), Card(H, RankAce)}, {}, NoSuit,
       Card(S, RankAce), S},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "plays " << c.played);
    SetTable({c.hand, {}, {}, {1}}, {}, c.lead, 0);
    std::copy(c.trick.begin(), c.trick.end(), F().CardRows[4] + 1);
    EXPECT_EQ(PageOneChooseCard(0), c.played == NoCard ? 1 : 0);
    EXPECT_EQ(F().CardRows[4][0], c.played);
    EXPECT_EQ(F().LeadSuit, c.leadAfter);
  }
  // Following: the lowest or the highest of the led suit, by chance.
  std::vector<int> played;
  for (int i = 0; i < 30; ++i) {
    SetTable({{Card(D, RankNine), Card(D, RankThree), Card(D, RankSix), Card(C, RankAce)}, {},
              {}, {1}},
             {NoCard, Card(D, RankTwo)}, D, 0);
    PageOneChooseCard(0);
    played.push_back(F().CardRows[4][0]);
  }
  for (int c : played) EXPECT_TRUE(c == Card(D, RankNine) || c == Card(D, RankThree)) << c;
  EXPECT_NE(std::count(played.begin(), played.end(), Card(D, RankThree)), 0);
  EXPECT_NE(std::count(played.begin(), played.end(), Card(D, RankNine)), 0);
  // In auto-play the human's two cards say PAGE ONE by themselves.
  SetTable({{}, {}, {}, {Card(C, RankNine), Card(D, RankThree)}}, {}, NoSuit, 3);
  PageOneChooseCard(3);
  EXPECT_EQ(F().TrumpSuit, 1);
}

TEST_F(PageOneTest, TheJokerOrTheHighestTakesTheTrickOntoTheDiscard) {
  struct Case {
    std::vector<int> trick;
    int taker;
  } cases[] = {
      {{Card(C, RankFive), Card(C, RankNine), Card(C, RankKing), Card(C, RankTwo)}, 2},
      {{Card(C, RankFive), JokerCode, Card(C, RankKing), Card(C, RankTwo)}, 1},
      {{Card(C, RankFive), Card(C, RankNine), Card(C, RankTwo), Card(C, RankAce)}, 3},
      {{Card(D, RankFive), Card(D, RankNine), Card(D, RankTwo), JokerCode}, 3},
  };
  for (const auto& c : cases) {
    SetTable({{1}, {2}, {3}, {4}}, c.trick, CardSuit(c.trick[0]), 0, {}, {30});
    F().Phase = PhasePlay;
    F().PhaseStep = StepTrickFull;
    StepGame();
    ASSERT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(F().Turn, c.taker);
    StepGame();
    EXPECT_EQ(TrickCardCount(), 0);
    EXPECT_EQ(F().LeadSuit, NoSuit);
    EXPECT_EQ(CardsIn(F().TablePile), 5);
    EXPECT_EQ(F().RedealsLeft, 1);
    StepGame();
    EXPECT_EQ(F().Phase, PhasePlay) << "the taker leads";
    EXPECT_EQ(F().Turn, c.taker);
  }
}

TEST_F(PageOneTest, GoingOutScoresTheCardsLeftToTwenty) {
  struct Case {
    int32_t before[4];
    int32_t after3;
    int phase;
  } cases[] = {
      {{3, 0, 0, 0}, 6, PhaseWaitStart},  // 1 + 2 + 3 cards left
      {{19, 0, 0, 14}, 20, PhaseWon},
      {{20, 0, 0, 14}, 20, PhaseLost},  // a tie is not the human's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat 0 had " << c.before[0]);
    SetTable({{1}, {2, 3}, {4, 5, JokerCode}, {Card(C, RankFive)}}, {}, NoSuit, 3);
    std::copy(c.before, c.before + 4, F().Scores);
    platform.sounds.clear();
    Click(SlotX(0), HandY);
    StepGame();
    EXPECT_EQ(F().PhaseStep, StepStop);
    StepGame();
    EXPECT_TRUE(CallShowing()) << "STOP !";
    EXPECT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(F().Scores[3], c.after3);
    if (c.phase == PhaseWaitStart) {
      EXPECT_EQ(F().Phase, PhaseWaitStart);
      EXPECT_EQ(platform.sounds.back(), SoundScore);
      continue;
    }
    StepGame();
    EXPECT_EQ(F().Phase, c.phase);
    if (c.phase == PhaseLost) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[0]);
    }
  }
}

}  // namespace
