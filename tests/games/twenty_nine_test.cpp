// Twenty-Nine (game 60): the running total, the exact 29, passes, the end
// of the deal, and its computer player.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/centre_pile.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/shedding.h"
#include "games/four_player/shedding/twenty_nine.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr int PassX = 340, PassY = 305;

// Counts the filled slots wherever they lie, so a gap left by a played card doesn't cut the count
// short.
int CardsIn(int row) {
  return static_cast<int>(std::count_if(F().CardRows[row], F().CardRows[row] + 53,
                                        [](int32_t c) { return c != NoCard; }));
}

int PileCards() {
  return static_cast<int>(
      std::count_if(F().TablePile, F().TablePile + 53, [](int32_t c) { return c != NoCard; }));
}

// DealToPlay brings the game to a real deal, then SetUpPlay overwrites the hands, pile, flags and
// turn. A test then clicks or calls StepGame and checks the state after each step.
class TwentyNineTest : public HostFixture {
 protected:
  // A deal in play: the hands and the pile as given, seat `turn` to move.
  void SetUpPlay(const std::vector<std::vector<int>>& hands, const std::vector<int>& pile,
                 int turn) {
    ASSERT_TRUE(DealToPlay(60));
    TForm1& f = F();
    FourPlayerEmptyRows();
    std::fill(std::begin(f.CardRows[ClearedRow]), std::end(f.CardRows[ClearedRow]), NoCard);
    // The copies below write only the cards given, so anything left from the real deal would still
    // count in the pile total.
    std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
    std::copy(pile.begin(), pile.end(), f.TablePile);
    for (int seat = 0; seat < 4; ++seat) {
      std::copy(hands[seat].begin(), hands[seat].end(), f.CardRows[seat]);
      f.SeatFlags[seat] = 0;
    }
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = StepChoose;
  }
  // The click lands five pixels to the right of the slot's own x, at a height inside the hand row.
  void ClickSlot(int s) { Click(HandSlotX(s) + 5, 260); }
};

TEST(TwentyNineRules, CardValues) {
  struct Case {
    int rank, value;
  } cases[] = {{RankTwo, 2},  {RankFive, 5},  {RankNine, 9},  {RankTen, 10},
               {RankJack, 1}, {RankQueen, 1}, {RankKing, 1}, {RankAce, 1}};
  for (const auto& c : cases)
    for (int suit : {S, H, D, C}) EXPECT_EQ(TwentyNineValue(MakeCard(suit, c.rank)), c.value);
}

// The pile stands at 25 (ten, nine, six): the human's four makes 29.
TEST_F(TwentyNineTest, AnExact29ScoresAndTheScorerStartsTheNextPile) {
  const std::vector<int> pile = {MakeCard(S, RankTen), MakeCard(H, RankNine), MakeCard(D, RankSix)};
  // The room is 4. The ace would fit too, for 26, but only the four is exact.
  SetUpPlay({{MakeCard(S, RankTwo)}, {MakeCard(H, RankTwo)}, {MakeCard(D, RankTwo)},
             {MakeCard(C, RankSeven), MakeCard(C, RankFour), MakeCard(C, RankAce)}},
            pile, 3);
  // Seat 1 counts as having passed, so the clearing of the flags can be seen below.
  F().SeatFlags[1] = 1;
  // The seven would pass 29: nothing happens.
  ClickSlot(0);
  EXPECT_EQ(F().PhaseStep, StepChoose);
  EXPECT_EQ(PileCards(), 3);
  ClickSlot(1);
  // The click only lays the card on the pile; the point and the clearing come with the next
  // StepGame.
  EXPECT_EQ(F().PhaseStep, StepPlayed);
  EXPECT_EQ(F().TablePile[3], MakeCard(C, RankFour));
  StepGame();
  EXPECT_EQ(F().Scores[3], 1);
  EXPECT_EQ(PileCards(), 0);
  EXPECT_EQ(CardsIn(ClearedRow), 4) << "the full pile is cleared away";
  EXPECT_EQ(F().SeatFlags[1], 0) << "a new pile: every seat plays again";
  EXPECT_EQ(F().Turn, 3);
  // Slot 0 still holds the refused seven. The four left slot 1 empty, and the ace moved down from
  // slot 2.
  EXPECT_EQ(F().CardRows[3][1], MakeCard(C, RankAce)) << "the hand is closed up";
}

TEST_F(TwentyNineTest, PassIsAcceptedOnlyWhenNoCardFits) {
  const std::vector<int> pile = {MakeCard(S, RankTen), MakeCard(H, RankTen), MakeCard(D, RankSix)};
  // Room 3: the three fits, so the human may not pass.
  SetUpPlay({{MakeCard(S, RankTwo)}, {MakeCard(H, RankTwo)}, {MakeCard(D, RankTwo)},
             {MakeCard(C, RankNine), MakeCard(C, RankThree)}},
            pile, 3);
  Click(PassX, PassY);
  EXPECT_EQ(F().PhaseStep, StepChoose);
  EXPECT_EQ(F().SeatFlags[3], 0);
  // Room 2 with a nine and a four: the pass stands, and the human is the
  // first to pass on this pile.
  F().TablePile[3] = MakeCard(C, RankAce);
  // The pile is now 27. The refused pass left the turn with the human, so the same deal can go on.
  F().CardRows[3][1] = MakeCard(C, RankFour);
  Click(PassX, PassY);
  EXPECT_EQ(F().PhaseStep, StepPassed);
  StepGame();
  EXPECT_EQ(F().SeatFlags[3], 1);
  // In this game TrumpSuit holds the seat that passed first on the pile.
  EXPECT_EQ(F().TrumpSuit, 3);
  EXPECT_EQ(F().Turn, 0);
}

// All four pass: the pile is cleared and the seat that passed first leads.
TEST_F(TwentyNineTest, AfterFourPassesTheFirstToPassStartsTheNextPile) {
  // The pile is 28 and the lowest card held is a five, so no seat can play. The human's extra
  // cards keep 48 points in the hands, enough for another 29 once the pile is gone.
  const std::vector<int> pile = {MakeCard(S, RankTen), MakeCard(H, RankTen), MakeCard(D, RankEight)};
  SetUpPlay({{MakeCard(S, RankFive)}, {MakeCard(H, RankFive)}, {MakeCard(D, RankFive)},
             {MakeCard(C, RankFive), MakeCard(C, RankTen), MakeCard(C, RankNine),
              MakeCard(S, RankNine)}},
            pile, 1);
  // Auto-play lets the human's seat pass without a click.
  F().AutoPlayStep = 5;
  // Stops as soon as the pile is cleared, before the new leader plays. The limit of 40 ends the
  // loop if that never happens.
  for (int i = 0; i < 40 && PileCards() > 0; ++i) StepGame();
  EXPECT_EQ(PileCards(), 0);
  EXPECT_EQ(F().Turn, 1) << "seat 1 passed first";
  EXPECT_EQ(F().SeatFlags[0] + F().SeatFlags[1] + F().SeatFlags[2] + F().SeatFlags[3], 0);
  EXPECT_EQ(F().Phase, PhasePlay);
}

TEST_F(TwentyNineTest, TheDealEndsWhenAHandIsEmptyAndShowsTheHands) {
  SetUpPlay({{MakeCard(S, RankFive), MakeCard(S, RankSix)},
             {MakeCard(H, RankFive)},
             {MakeCard(D, RankFive)},
             {MakeCard(C, RankTwo)}},
            {MakeCard(S, RankTen)}, 3);
  F().Scores[1] = 2;
  // The two makes 12, and the other hands still hold 21. As 33 is enough for a 29, only the empty
  // hand can end this deal.
  ClickSlot(0);
  StepGame();  // the human's hand is empty
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepGame();
  for (int s = 0; s < 2; ++s) EXPECT_EQ(F().RowFaceUp[0][s], 1) << "the computer hands are shown";
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[1]);
}

TEST_F(TwentyNineTest, TheDealEndsWhenTheCardsLeftCannotReach29) {
  // 20 on the pile: after the human's three, 23 with 5 left in the hands.
  SetUpPlay({{MakeCard(S, RankTwo)}, {MakeCard(H, RankAce)}, {MakeCard(D, RankAce)},
             {MakeCard(C, RankThree), MakeCard(C, RankJack)}},
            {MakeCard(S, RankTen), MakeCard(H, RankTen)}, 3);
  // 23 and 5 make 28, one short. The human still holds the jack, so no hand is empty.
  ClickSlot(0);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve);
}

TEST_F(TwentyNineTest, EqualTopScoresGoToTheLowerComputerSeat) {
  struct Case {
    int32_t scores[4];
    int phase, rival;
  } cases[] = {{{1, 2, 2, 3}, PhaseWon, -1},
               {{2, 2, 1, 2}, PhaseLost, 0},
               {{1, 3, 3, 2}, PhaseLost, 1},
               {{0, 0, 0, 0}, PhaseLost, 0}};
  for (const auto& c : cases) {
    SetUpPlay({{}, {}, {}, {}}, {}, 0);
    std::copy(c.scores, c.scores + 4, F().Scores);
    F().Phase = PhaseResolve;
    // Starts right at the winner test, without the steps that show the hands.
    F().PhaseStep = SettleEndTestStep;
    StepGame();
    EXPECT_EQ(F().Phase, c.phase);
    if (c.phase == PhaseLost) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
  }
}

TEST_F(TwentyNineTest, TheComputerTakesAnExact29AndPassesOnlyWhenNothingFits) {
  ASSERT_TRUE(DealToPlay(60));
  // The fixed seed gives the same deals on every run.
  std::mt19937 rng(60);
  for (int round = 0; round < 3000; ++round) {
    std::vector<int> deck(52);
    for (int c = 0; c < 52; ++c) deck[c] = c;
    std::shuffle(deck.begin(), deck.end(), rng);
    const int size = 1 + static_cast<int>(rng() % 13);
    TForm1& f = F();
    FourPlayerEmptyRows();
    std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
    int total = 0, k = size;
    const int target = static_cast<int>(rng() % 29);
    while (total < target) {
      const int v = TwentyNineValue(deck[k]);
      // The total stays at 28 or less, so the room is at least 1. With 20 on the pile and a target
      // of 25, a ten would make 30: the pile stays at 20 and the room is 9.
      if (total + v > 28) break;
      // The pile is drawn from behind the hand's cards, so no card is in both. With at most 13
      // cards in the hand and 28 on the pile, the deck can't run out.
      f.TablePile[k - size] = deck[k];
      total += v;
      ++k;
    }
    std::copy(deck.begin(), deck.begin() + size, f.CardRows[0]);
    // The face varies from 0 to 5, and the checks below must hold for each.
    f.OpponentFaces[0] = static_cast<int>(rng() % 6);
    const int room = 29 - total;
    bool fits = false, exact = false;
    for (int i = 0; i < size; ++i) {
      fits = fits || TwentyNineValue(deck[i]) <= room;
      exact = exact || TwentyNineValue(deck[i]) == room;
    }
    const int result = TwentyNineChooseCard(0);
    // 0 means a card was played, 1 a pass.
    ASSERT_EQ(result, fits ? 0 : 1) << "room " << room;
    if (!fits) continue;
    ASSERT_EQ(CardsIn(0), size - 1);
    // k - size is the number of cards the pile had before the move, so it is the slot where the
    // new card lands.
    const int played = f.TablePile[k - size];
    ASSERT_LE(TwentyNineValue(played), room);
    if (exact) {
      ASSERT_EQ(TwentyNineValue(played), room) << "an exact 29 is never missed";
    }
  }
}

}  // namespace
