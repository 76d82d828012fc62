// Hearts and Black Lady (games 62 and 63), the trick of the four-player
// trick games and the human's card input they share.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "trick_table.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }
constexpr CardCode QueenOfSpades = Card(S, RankQueen);

int CardsIn(const int32_t* row) {
  return static_cast<int>(std::count_if(row, row + 53, [](int32_t c) { return c != NoCard; }));
}
int CardsIn(int row) { return CardsIn(F().CardRows[row]); }

std::vector<int> Hand(int row) {
  std::vector<int> cards;
  for (int s = 0; s < 53; ++s)
    if (F().CardRows[row][s] != NoCard) cards.push_back(F().CardRows[row][s]);
  return cards;
}

class HeartsTest : public TrickTableTest {};

TEST_F(HeartsTest, SeatZeroLeadsAfterTheDeal) {
  for (int game : {62, 63}) {
    SCOPED_TRACE(game);
    ASSERT_TRUE(DealToPlay(game));
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(seat), 13);
    EXPECT_EQ(F().Turn, 0);
    EXPECT_EQ(F().LeadSuit, NoSuit);
    EXPECT_EQ(F().PhaseStep, game == 62 ? int{TrickCheckOver} : int{HeartsPassTwoPrompt})
        << "Black Lady passes first";
  }
}

// The human may play any card while nobody has led, a card of the led suit,
// or anything once he holds none of it; every other click changes nothing.
TEST_F(HeartsTest, TheHumanFollowsSuit) {
  const std::vector<int> human = {Card(S, RankTwo), Card(H, RankFive), Card(D, RankNine),
                                  Card(H, RankKing)};
  struct Case {
    int32_t lead;
    std::vector<int> hand;
    int slot;
    bool plays;
  } cases[] = {
      {NoSuit, human, 0, true},  {H, human, 0, false}, {H, human, 2, false},
      {H, human, 1, true},       {H, human, 3, true},  {C, human, 2, true},
      {S, {Card(H, RankTwo), Card(S, RankAce)}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lead " << c.lead << ", slot " << c.slot);
    const std::vector<int> trick = {c.lead == NoSuit ? NoCard : Card(c.lead, RankSix)};
    SetTable(62, {{1, 2}, {3, 4}, {5, 6}, c.hand}, trick, c.lead);
    const CardCode card = c.hand[c.slot];
    Click(SlotX(c.slot), HandY);
    if (c.plays) {
      EXPECT_EQ(F().CardRows[4][3], card);
      EXPECT_EQ(F().CardRows[3][c.slot], NoCard) << "the hand keeps its gap";
      EXPECT_EQ(F().PhaseStep, TrickCardPlayed);
      EXPECT_EQ(F().LeadSuit, c.lead == NoSuit ? CardSuit(card) : c.lead);
    } else {
      EXPECT_EQ(F().CardRows[4][3], NoCard);
      EXPECT_EQ(F().CardRows[3][c.slot], card);
      EXPECT_EQ(F().PhaseStep, TrickSeatPlays);
    }
  }
}

TEST_F(HeartsTest, ClicksOutsideTheHumansTurnDoNothing) {
  const std::vector<std::vector<int>> hands = {{1}, {2}, {3}, {Card(H, RankTwo), Card(H, RankSix)}};
  // Between the cards, past the last one, on a computer's hand.
  SetTable(62, hands);
  const std::pair<int, int> misses[] = {{SlotX(1) + 50, HandY}, {SlotX(0), 240}, {SlotX(0), 30}};
  for (auto [x, y] : misses) Click(x, y);
  EXPECT_EQ(F().PhaseStep, TrickSeatPlays);
  // A computer's turn, auto-play, another step.
  struct Case {
    int turn, step;
    bool autoPlay;
  } cases[] = {{2, TrickSeatPlays, false}, {3, TrickSeatPlays, true}, {3, TrickAllPlayed, false}};
  for (const auto& c : cases) {
    SetTable(62, hands, {}, NoSuit, c.turn);
    F().PhaseStep = c.step;
    F().AutoPlayStep = c.autoPlay ? 5 : 0;
    HeartsMouseDown(SlotX(0), HandY, 1);
    EXPECT_EQ(CardsIn(3), 2);
    EXPECT_EQ(F().PhaseStep, c.step);
  }
}

TEST_F(HeartsTest, ATrickGoesToTheHighestOfTheLedSuitWhoLeadsTheNext) {
  // Seat 1 leads the six of clubs; the human's ace of hearts cannot take it.
  SetTable(62, {{Card(C, RankTwo)}, {Card(C, RankSix)}, {Card(C, RankNine)}, {Card(H, RankAce)}},
           {}, NoSuit, 1);
  F().AutoPlayStep = 5;
  for (int i = 0; i < 40 && TrickCardCount() < 4; ++i) StepGame();
  ASSERT_EQ(TrickCardCount(), 4);
  while (F().PhaseStep != TrickGatherStep) StepGame();
  EXPECT_EQ(F().Turn, 2);
  EXPECT_EQ(F().Scores[2], 1) << "the heart goes with the trick";
  StepGame();
  EXPECT_EQ(TrickCardCount(), 0);
  EXPECT_EQ(F().LeadSuit, NoSuit);
  EXPECT_EQ(F().PhaseStep, TrickCheckOver);
  StepGame();  // no card left: the deal is over
  EXPECT_EQ(F().Phase, PhaseResolve);
}

TEST(TrickWinner, HighestTrumpElseHighestOfTheLedSuit) {
  HeadlessHost h(62);
  struct Case {
    std::vector<int> trick;
    int32_t lead, trump;
    int winner;
  } cases[] = {
      {{Card(C, RankTwo), Card(C, RankAce), Card(H, RankAce), Card(C, RankKing)}, C, NoSuit, 1},
      {{Card(C, RankTwo), Card(D, RankAce), Card(H, RankAce), Card(C, RankKing)}, C, NoSuit, 3},
      {{Card(C, RankTwo), Card(C, RankAce), Card(H, RankThree), Card(C, RankKing)}, C, H, 2},
      {{Card(H, RankTwo), Card(C, RankAce), Card(H, RankThree), Card(C, RankKing)}, C, H, 2},
      {{Card(S, RankJack), Card(C, RankAce), Card(D, RankThree), Card(S, RankTen)}, S, H, 0},
      // A seat that has not played (a seat out of the game) never takes it.
      {{NoCard, Card(D, RankFour), Card(D, RankTwo), NoCard}, D, NoSuit, 1},
  };
  for (const auto& c : cases) {
    std::copy(c.trick.begin(), c.trick.end(), F().CardRows[4]);
    F().LeadSuit = c.lead;
    EXPECT_EQ(TrickWinner(c.trump), c.winner);
  }
}

TEST_F(HeartsTest, TheTricksPointsAndTheQueensTaker) {
  struct Case {
    int game;
    std::vector<int> trick;
    int32_t taker, points;
  } cases[] = {
      {62, {Card(H, RankTwo), Card(H, RankFive), Card(S, RankTwo), Card(H, RankAce)}, 3, 3},
      {62, {Card(S, RankKing), QueenOfSpades, Card(S, RankTwo), Card(D, RankAce)}, 0, 0},
      {63, {Card(S, RankKing), QueenOfSpades, Card(H, RankTwo), Card(S, RankAce)}, 3, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    SetTable(c.game, {{1}, {2}, {3}, {4}}, c.trick, CardSuit(c.trick[0]), 3);
    F().PhaseStep = TrickJudgeStep;
    platform.sounds.clear();
    StepGame();
    EXPECT_EQ(F().Turn, c.taker);
    EXPECT_EQ(F().Scores[c.taker], c.points);
    if (c.game == 63) {
      EXPECT_EQ(F().PlayCounter, c.taker);
    }
    EXPECT_EQ(std::count(platform.sounds.begin(), platform.sounds.end(), SoundCall),
              c.points > 0 ? 1 : 0);
  }
}

TEST_F(HeartsTest, TheMoonAndTheLowestScore) {
  struct Case {
    int game;
    int32_t scores[4];
    int32_t queen;
    int32_t after[4];
    int winner;
  } cases[] = {
      {62, {0, 13, 0, 0}, 0, {0, -13, 0, 0}, 1},
      {62, {3, 4, 5, 1}, 0, {3, 4, 5, 1}, 3},
      {62, {3, 4, 5, 3}, 0, {3, 4, 5, 3}, 0},   // a tie is never the human's
      {62, {5, 2, 4, 2}, 0, {5, 2, 4, 2}, 1},   // seat 1 and the human equal
      {62, {1, 5, 1, 6}, 0, {1, 5, 1, 6}, 0},   // seats 0 and 2 equal
      {63, {13, 0, 13, 0}, 2, {-13, 0, 13, 0}, 0},  // every heart; the queen alone
      {63, {0, 0, 0, 26}, 3, {0, 0, 0, -26}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "game " << c.game << ", winner " << c.winner);
    SetTable(c.game, {{}, {}, {}, {}});
    std::copy(c.scores, c.scores + 4, F().Scores);
    F().PlayCounter = c.queen;
    F().Phase = PhaseResolve;
    F().PhaseStep = PhaseFirstStep;
    const int coins = F().Coin;
    StepGame();
    EXPECT_TRUE(std::equal(c.after, c.after + 4, F().Scores));
    EXPECT_EQ(F().Turn, c.winner);
    StepGame();
    EXPECT_EQ(F().Phase, c.winner == 3 ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (c.winner == 3 ? 1 : 0));
    if (c.winner != 3) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.winner]);
    }
  }
}

TEST_F(HeartsTest, TheComputersCard) {
  struct Case {
    int game;
    std::vector<int> hand, trick;
    int32_t lead;
    int played;
  } cases[] = {
      // Following: the lowest of the led suit.
      {62, {Card(D, RankNine), Card(D, RankThree), Card(H, RankAce)}, {Card(D, RankTen)}, D,
       Card(D, RankThree)},
      // Void: the highest heart, else the highest card (the first of equals).
      {62, {Card(C, RankNine), Card(H, RankFive), Card(H, RankJack)}, {Card(D, RankTen)}, D,
       Card(H, RankJack)},
      {62, {Card(C, RankNine), Card(S, RankKing), Card(C, RankKing)}, {Card(D, RankTen)}, D,
       Card(S, RankKing)},
      // Black Lady: the queen under the king of spades, and away when void.
      {63, {Card(S, RankTwo), QueenOfSpades}, {Card(S, RankKing)}, S, QueenOfSpades},
      {63, {Card(S, RankTwo), QueenOfSpades}, {Card(S, RankJack)}, S, Card(S, RankTwo)},
      {63, {Card(H, RankAce), QueenOfSpades}, {Card(D, RankJack)}, D, QueenOfSpades},
      // Leading: a small heart first, whichever comes first in the hand.
      {62, {Card(C, RankAce), Card(H, RankFour), Card(H, RankTwo)}, {}, NoSuit, Card(H, RankFour)},
      // More than six cards: the highest non-heart; six or fewer: the lowest.
      {62, {Card(C, RankTen), Card(H, RankAce), Card(D, RankKing), 0, 1, 3, 4}, {}, NoSuit,
       Card(D, RankKing)},
      {62, {Card(C, RankTen), Card(H, RankAce), Card(D, RankKing), Card(S, RankSix)}, {}, NoSuit,
       Card(S, RankSix)},
      {62, {Card(H, RankAce), Card(H, RankNine)}, {}, NoSuit, Card(H, RankNine)},
      // Black Lady keeps the high spades back, hearts or not.
      {63, {Card(S, RankAce), Card(H, RankNine), Card(S, RankKing), QueenOfSpades, 0, 1, 2}, {},
       NoSuit, Card(S, RankFour)},
      {63, {Card(S, RankAce), Card(H, RankNine), QueenOfSpades}, {}, NoSuit, Card(H, RankNine)},
      {63, {Card(S, RankAce), QueenOfSpades}, {}, NoSuit, QueenOfSpades},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "game " << c.game << ", plays " << c.played);
    SetTable(c.game, {c.hand, {}, {}, {}}, {}, c.lead, 0);
    for (size_t k = 0; k < c.trick.size(); ++k) F().CardRows[4][1 + k] = c.trick[k];
    EXPECT_EQ(HeartsChooseCard(0, c.game - 62), 0);
    EXPECT_EQ(F().CardRows[4][0], c.played);
    EXPECT_EQ(CardsIn(0), static_cast<int>(c.hand.size()) - 1);
    if (c.lead == NoSuit) {
      EXPECT_EQ(F().LeadSuit, CardSuit(c.played));
    }
  }
  SetTable(62, {{}, {}, {}, {}}, {}, NoSuit, 0);
  EXPECT_EQ(HeartsChooseCard(0, 0), 1) << "an empty hand plays nothing";
}

TEST_F(HeartsTest, TheComputersPass) {
  auto raised = [](int seat) {
    std::vector<int> cards;
    for (int s = 0; s < 13; ++s)
      if (F().RowRaised[seat][s] == 1) cards.push_back(F().CardRows[seat][s]);
    return cards;
  };
  struct Case {
    std::vector<int> hand;
    int two;
    std::vector<int> passed;
  } cases[] = {
      // Few spades: the ace and king of spades go first.
      {{Card(S, RankKing), Card(D, RankAce), Card(S, RankAce), Card(H, RankTwo)}, 1,
       {Card(S, RankKing), Card(S, RankAce)}},
      // Four spades shelter them: the highest other cards instead.
      {{Card(S, RankKing), Card(S, RankAce), Card(S, RankTwo), Card(S, RankThree),
        Card(C, RankNine), Card(H, RankJack)},
       1, {Card(C, RankNine), Card(H, RankJack)}},
      {{Card(S, RankAce), Card(H, RankQueen), Card(D, RankQueen)}, 0, {Card(S, RankAce)}},
      // Spades alone: by rank.
      {{Card(S, RankTwo), Card(S, RankFive), Card(S, RankNine), Card(S, RankJack)}, 1,
       {Card(S, RankNine), Card(S, RankJack)}},
  };
  for (const auto& c : cases) {
    SetTable(63, {c.hand, {}, {}, {}});
    EXPECT_EQ(HeartsChoosePass(0, c.two), 0);
    EXPECT_EQ(raised(0), c.passed);
  }
  // A card the human raised before auto-play took over is one of the two.
  SetTable(63, {{}, {}, {}, {Card(D, RankTwo), Card(D, RankAce), Card(C, RankAce)}});
  F().RowRaised[3][0] = 1;
  EXPECT_EQ(HeartsChoosePass(3, 1), 0);
  EXPECT_EQ(raised(3), (std::vector<int>{Card(D, RankTwo), Card(D, RankAce)}));
}

// Black Lady: the prompt, two cards chosen (one raised and lowered again
// first), the human's cards to seat 2 and seat 0's to the human, then one
// card each the same way round, then seat 0 leads.
TEST_F(HeartsTest, APassInBlackLady) {
  ASSERT_TRUE(DealToPlay(63));
  ASSERT_EQ(F().PhaseStep, HeartsPassTwoPrompt);
  const std::vector<int> human = Hand(3);
  StepGame();
  EXPECT_EQ(F().PhaseStep, HeartsPassTwoChoose);
  EXPECT_NE(F().Image1->copy(120, 335, 400, 30), F().TableBackBuffer->copy(120, 335, 400, 30))
      << "the prompt is on the window";
  StepGame();
  EXPECT_EQ(F().PhaseStep, HeartsPassTwoChoose) << "it waits for the human";

  Click(SlotX(0), HandY);
  EXPECT_EQ(F().RowRaised[3][0], 1);
  Click(SlotX(0), HandY);
  EXPECT_EQ(F().RowRaised[3][0], 0);
  EXPECT_EQ(F().PhaseStep, HeartsPassTwoChoose);
  Click(SlotX(4), HandY);
  Click(110 + 12 * 11 + 30, HandY);  // the last card, lying whole
  EXPECT_EQ(F().PhaseStep, HeartsPassTwoComputers);
  Click(SlotX(6), HandY);
  EXPECT_EQ(F().RowRaised[3][6], 0) << "no third card";

  const std::vector<int> seat2 = Hand(2);
  StepGame();  // the computers choose
  std::vector<int> fromSeat0;
  for (int s = 0; s < 13; ++s)
    if (F().RowRaised[0][s] == 1) fromSeat0.push_back(F().CardRows[0][s]);
  ASSERT_EQ(fromSeat0.size(), 2u);
  StepGame();  // aside
  EXPECT_EQ(CardsIn(3), 11);
  StepGame();  // taken
  std::vector<int> now = Hand(3);
  for (int c : fromSeat0) EXPECT_NE(std::find(now.begin(), now.end(), c), now.end());
  std::vector<int> seat2Now = Hand(2);
  for (int c : {human[4], human[12]})
    EXPECT_NE(std::find(seat2Now.begin(), seat2Now.end(), c), seat2Now.end());
  EXPECT_EQ(CardsIn(2), 13);

  StepGame();
  EXPECT_EQ(F().PhaseStep, HeartsPassOneChoose) << "one more card";
  Click(SlotX(0), HandY);
  EXPECT_EQ(F().PhaseStep, HeartsPassOneComputers);
  for (int i = 0; i < 3; ++i) StepGame();
  EXPECT_EQ(F().PhaseStep, TrickCheckOver);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(seat), 13);
  for (int seat = 0; seat < 4; ++seat)
    for (int s = 0; s < 13; ++s) EXPECT_EQ(F().RowRaised[seat][s], 0);
  StepGame();
  StepGame();
  EXPECT_EQ(CardsIn(0), 12) << "seat 0 leads";
}

TEST_F(HeartsTest, AutoPlayPassesForTheHumanWithoutWaiting) {
  ASSERT_TRUE(DealToPlay(63));
  F().AutoPlayStep = 5;
  for (int i = 0; i < 20 && F().PhaseStep != TrickCheckOver; ++i) StepGame();
  EXPECT_EQ(F().PhaseStep, TrickCheckOver);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(seat), 13);
}

}  // namespace
