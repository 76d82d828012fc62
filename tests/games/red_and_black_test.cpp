// Red and Black (game 82): the capture rule with its two weak aces, the
// second target, the pairs that beat nothing, the joker, the computer's
// choice, the human's card and the result with its tie.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/red_and_black.h"
#include "games/four_player/table_games.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr int PlayedWins = 0, TargetWins = 1, NeitherWins = 2;
constexpr CardCode AceOfHearts = MakeCard(H, RankAce), AceOfClubs = MakeCard(C, RankAce);

std::vector<int> Cards(const int32_t* row, int n = 53) {
  std::vector<int> out;
  for (int s = 0; s < n; ++s)
    if (row[s] != NoCard) out.push_back(row[s]);
  return out;
}

class RedAndBlackTest : public HostFixture {
 protected:
  // A dealt hand replaced by these hands, target (NoCard: none) and stock
  // (top first), with `turn` about to play.
  void SetPlay(const std::vector<std::vector<int>>& hands, int target,
               const std::vector<int>& stock, int turn = 0, int secondTurnOn = 1,
               bool autoPlay = true) {
    ASSERT_TRUE(DealToPlay(82));
    TForm1& f = F();
    for (int r = 0; r < 8; ++r) std::fill(f.CardRows[r], f.CardRows[r] + 53, NoCard);
    for (int seat = 0; seat < 4; ++seat)
      std::copy(hands[seat].begin(), hands[seat].end(), f.CardRows[seat]);
    std::fill(f.Deck, f.Deck + 53, NoCard);
    std::copy(stock.begin(), stock.end(), f.Deck);
    f.TablePile[0] = NoCard;
    f.TablePile[1] = target;
    f.Turn = turn;
    f.SidePot = secondTurnOn;
    f.PlayCounter = 0;
    f.AutoPlayStep = autoPlay ? 5 : 0;
    f.Phase = PhasePlay;
    f.PhaseStep = StepPlay;
  }
  std::vector<int> Won(int seat) { return Cards(F().CardRows[4 + seat]); }
};

// Every pair of suits, and both aces against every suit and each other: the
// cycle spades > hearts > clubs > diamonds > spades, one colour beating
// nothing, and the two aces that beat nothing they would but the ace of
// clubs beating the ace of hearts.
TEST_F(RedAndBlackTest, TheCaptureRuleOverAllSuitPairsAndBothAces) {
  const int kinds[6] = {MakeCard(S, RankSeven), MakeCard(H, RankSeven), MakeCard(D, RankSeven),
                        MakeCard(C, RankSeven), AceOfHearts, AceOfClubs};
  const char* names[6] = {"spade", "heart", "diamond", "club", "ace of hearts", "ace of clubs"};
  constexpr int P = PlayedWins, T = TargetWins, N = NeitherWins;
  // [played][target]
  const int expected[6][6] = {
      /* spade */ {N, P, T, N, P, N},
      /* heart */ {T, N, N, P, N, P},
      /* diamond */ {P, N, N, T, N, P},
      /* club */ {N, T, P, N, P, N},
      /* ace of hearts */ {T, N, N, T, N, T},
      /* ace of clubs */ {N, T, T, N, P, N},
  };
  for (int p = 0; p < 6; ++p) {
    for (int t = 0; t < 6; ++t) {
      if (p >= 4 && p == t) continue;
      F().TablePile[0] = kinds[p];
      F().TablePile[1] = kinds[t];
      EXPECT_EQ(RedAndBlackCaptureWinner(), expected[p][t])
          << names[p] << " played against a " << names[t] << " target";
    }
  }
  F().TablePile[1] = NoCard;
  EXPECT_EQ(RedAndBlackCaptureWinner(), NeitherWins);
}

// A spade target on the table beats the heart played: the player takes the
// spade and the heart is the next target.
TEST_F(RedAndBlackTest, TheWinnerIsTakenAndTheLoserIsTheNextTarget) {
  SetPlay({{MakeCard(H, RankFive)}, {MakeCard(C, RankTwo)}, {}, {}}, MakeCard(S, RankKing), {});
  StepGame();  // the heart is played
  StepGame();  // against the target on the table
  StepGame();  // captured
  EXPECT_EQ(Won(0), std::vector<int>{MakeCard(S, RankKing)});
  EXPECT_EQ(F().PhaseStep, StepNextTurn);
  StepGame();
  StepGame();
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().TablePile[1], MakeCard(H, RankFive));
  EXPECT_EQ(F().TablePile[0], NoCard);
}

// A freshly turned target that wins calls a second one, but not on the
// deal's first turn.
TEST_F(RedAndBlackTest, AFreshTargetThatWinsCallsASecondFromTheSecondTurnOn) {
  for (int secondTurnOn : {0, 1}) {
    SCOPED_TRACE(secondTurnOn ? "a later turn" : "the first turn");
    SetPlay({{MakeCard(H, RankFive)}, {MakeCard(C, RankTwo)}, {}, {}}, NoCard,
            {MakeCard(S, RankKing), MakeCard(C, RankSeven), MakeCard(D, RankTwo)}, 0,
            secondTurnOn);
    StepGame();  // played
    StepGame();  // the spade is turned
    StepGame();  // and beats the heart
    EXPECT_EQ(Won(0), std::vector<int>{MakeCard(S, RankKing)});
    if (!secondTurnOn) {
      EXPECT_EQ(F().PhaseStep, StepNextTurn);
      continue;
    }
    ASSERT_EQ(F().PhaseStep, StepSecondTarget);
    StepGame();  // the club is turned
    StepGame();  // and loses to the heart
    EXPECT_EQ(Won(0), (std::vector<int>{MakeCard(H, RankFive), MakeCard(S, RankKing)}));
    EXPECT_EQ(F().TablePile[1], MakeCard(C, RankSeven));
    EXPECT_EQ(F().PhaseStep, StepNextTurn);
  }
}

TEST_F(RedAndBlackTest, TwoCardsOfOneColourLeaveTheGame) {
  SetPlay({{MakeCard(C, RankFive)}, {MakeCard(C, RankTwo)}, {}, {}}, MakeCard(S, RankKing), {});
  for (int i = 0; i < 3; ++i) StepGame();
  EXPECT_EQ(F().TablePile[0], NoCard);
  EXPECT_EQ(F().TablePile[1], NoCard);
  EXPECT_TRUE(Won(0).empty());
  EXPECT_EQ(F().PlayCounter, 2);
}

// The joker, first or second target, ends the deal; the hands' cards are
// not counted.
TEST_F(RedAndBlackTest, TheJokerEndsTheDeal) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second target" : "first target");
    const std::vector<int> stock =
        second ? std::vector<int>{MakeCard(S, RankKing), JokerCode} : std::vector<int>{JokerCode};
    SetPlay({{MakeCard(H, RankFive), MakeCard(D, RankTwo)}, {MakeCard(C, RankTwo)}, {},
             {MakeCard(D, RankNine)}},
            NoCard, stock);
    ASSERT_TRUE(StepUntilPhase(PhaseResolve, 10));
    EXPECT_EQ(F().TablePile[1], JokerCode);
    StepGame();  // the won piles are shown
    EXPECT_EQ(Cards(F().CardRows[0]), second ? std::vector<int>{MakeCard(S, RankKing)}
                                             : std::vector<int>{});
    EXPECT_EQ(Cards(F().CardRows[3]), std::vector<int>{});
    StepGame();
    EXPECT_EQ(F().Phase, PhaseLost) << "no red card won by Black";
  }
}

// Red counts its black cards, Black its red ones; equal counts go to Red.
TEST_F(RedAndBlackTest, BlackWinsOnlyWithMoreAndATieGoesToRed) {
  struct Case {
    std::vector<int> won0, won1, won2, won3;
    bool humanWins;
  };
  const int s2 = MakeCard(S, RankTwo), c3 = MakeCard(C, RankThree), h4 = MakeCard(H, RankFour),
            d5 = MakeCard(D, RankFive), h6 = MakeCard(H, RankSix);
  const Case cases[] = {
      {{s2}, {h4}, {}, {}, false},           // one each
      {{s2, h6}, {h4}, {}, {d5}, true},      // a red card won by Red counts nothing
      {{s2}, {c3}, {}, {h4}, false},         // a black card won by Black counts nothing
      {{}, {}, {}, {h4}, true},
  };
  for (const Case& c : cases) {
    SetPlay({{}, {}, {}, {}}, NoCard, {});
    TForm1& f = F();
    const std::vector<int>* won[4] = {&c.won0, &c.won1, &c.won2, &c.won3};
    for (int seat = 0; seat < 4; ++seat) std::copy(won[seat]->begin(), won[seat]->end(), f.CardRows[4 + seat]);
    f.Phase = PhaseResolve;
    f.PhaseStep = PhaseFirstStep;
    StepGame();
    StepGame();
    EXPECT_EQ(f.Phase, c.humanWins ? PhaseWon : PhaseLost);
    EXPECT_EQ(f.Turn, c.humanWins ? HumanSeat : 0);
  }
}

// The side's choice: a card that wins one of its own scoring colour, else a
// card of the target's colour, so that both leave.
TEST_F(RedAndBlackTest, TheComputerTakesItsColourOrThrowsBothAway) {
  struct Case {
    const char* what;
    int seat;
    std::vector<int> hand;
    int target, chosen;
  };
  const int s2 = MakeCard(S, RankTwo), h3 = MakeCard(H, RankThree), d4 = MakeCard(D, RankFour),
            c5 = MakeCard(C, RankFive), c6 = MakeCard(C, RankSix), h7 = MakeCard(H, RankSeven);
  const Case cases[] = {
      {"Red takes a heart target with a spade", 0, {d4, s2}, h7, s2},
      {"Black takes a spade target with a diamond", 1, {s2, d4}, MakeCard(S, RankNine), d4},
      {"Red against a club falls back on the ace of hearts", 2, {s2, AceOfHearts}, c6,
       AceOfHearts},
      {"Black against a diamond falls back on the ace of clubs", 3, {h3, AceOfClubs}, d4,
       AceOfClubs},
      {"Red has no spade for a heart: a red card", 0, {c5, d4}, h7, d4},
      {"Black has no club for a heart: the ace of clubs is no use", 1, {AceOfClubs, s2, h3}, h7,
       h3},
      {"without a target, the first card", 2, {c5, s2}, NoCard, c5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int s = 0; s < 53; ++s) F().CardRows[c.seat][s] = NoCard;
    std::copy(c.hand.begin(), c.hand.end(), F().CardRows[c.seat]);
    F().TablePile[1] = c.target;
    EXPECT_EQ(RedAndBlackChooseCard(c.seat), c.chosen);
    EXPECT_EQ(Cards(F().CardRows[c.seat]).size(), c.hand.size() - 1);
  }
}

TEST_F(RedAndBlackTest, TheHumanPlaysAnyOfHisCardsOnHisTurnOnly) {
  const int d9 = MakeCard(D, RankNine);
  SetPlay({{MakeCard(H, RankFive)}, {MakeCard(C, RankTwo)}, {}, {MakeCard(S, RankThree), NoCard, d9}},
          MakeCard(S, RankKing), {}, 3, 1, false);
  Press(300, 200);
  Release(300, 200);
  EXPECT_EQ(F().PhaseStep, StepPlay);
  Press(282 + 55, 300);  // the empty slot
  Release(282 + 55, 300);
  EXPECT_EQ(F().PhaseStep, StepPlay);
  Press(282 + 110, 300);
  Release(282 + 110, 300);
  EXPECT_EQ(F().TablePile[0], d9);
  EXPECT_EQ(F().CardRows[3][2], NoCard);
  StepGame();
  StepGame();
  EXPECT_EQ(Won(3), std::vector<int>{d9}) << "diamonds beat spades";
  EXPECT_EQ(F().TablePile[1], MakeCard(S, RankKing));
}

}  // namespace
