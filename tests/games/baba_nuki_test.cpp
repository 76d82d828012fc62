// The Old Maid family (games 46 to 48) and, through it, the four-player
// match frame: deal, counters, the end test and banners (the level-1 tour is
// solitaire_tour_test.cpp's).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "app/games.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int Queen = RankQueen;

// A hand in its drawing phase: rows 0 to 3 as given, the rest of the state
// as a fresh hand leaves it.
void SetHands(const std::vector<std::vector<int>>& hands, int turn = 0) {
  TForm1& f = F();
  FourPlayerEmptyRows();
  for (int seat = 0; seat < 4; ++seat)
    for (size_t s = 0; s < hands[seat].size(); ++s) f.CardRows[seat][s] = hands[seat][s];
  for (int seat = 0; seat < 4; ++seat) f.HandTallies[seat] = 0;
  f.SidePot = 3;
  f.Turn = turn;
  f.Phase = PhaseResolve;
  f.PhaseStep = OldMaidOutCheck;
}

class BabaNukiTest : public HostFixture {
 protected:
  // Game `game` dealt, its opening discards about to begin.
  void Deal(int game = 46) { ASSERT_TRUE(DealToPlay(game)); }
};

TEST_F(BabaNukiTest, DealsByVariant) {
  struct Case {
    int game;
    int counts[4];
  } cases[] = {{46, {14, 13, 13, 13}}, {47, {13, 13, 13, 12}}, {48, {13, 13, 13, 12}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    Deal(c.game);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(SeatCardsIn(seat, HandRowSlots), c.counts[seat]);
    for (int s = 0; s < 53; ++s) {
      EXPECT_EQ(F().RowFaceUp[3][s], 1);
      EXPECT_EQ(F().RowFaceUp[0][s], 0);
    }
  }
}

// Game 47 leaves out the first queen of the shuffled deck; game 48 any card.
TEST_F(BabaNukiTest, TheCardTheDeckIsDealtWithout) {
  auto missing = [](const int32_t* deck) {
    std::vector<int> out;
    std::vector<bool> seen(54, false);
    for (int i = 0; i < 53; ++i)
      if (deck[i] != NoCard) seen[deck[i]] = true;
    for (int c = 0; c < 53; ++c)
      if (!seen[c]) out.push_back(c);
    return out;
  };
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    // The same draws as the selection and the set-up: the faces, the deck.
    RandomSeed(seed);
    Select(47);
    FourPlayerDrawFaces();
    InitDeckAndPiles();
    ShuffleDeck53();
    CutDeck53();
    const int32_t* first =
        std::find_if(F().Deck, F().Deck + 53, [](int32_t c) { return c < 52 && CardRank(c) == Queen; });
    const int queen = *first;
    RandomSeed(seed);
    Select(47);
    Step();
    EXPECT_EQ(missing(F().Deck), (std::vector<int>{queen, JokerCode})) << "seed " << seed;
  }
  std::set<int> hidden;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    RandomSeed(seed);
    Select(48);
    Step();
    const std::vector<int> out = missing(F().Deck);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], JokerCode);
    hidden.insert(out[0]);
  }
  EXPECT_GT(hidden.size(), 40u) << "the hidden card should be any of the 52";
}

TEST(BabaNukiRules, DiscardOnePairTakesTheFirstPairByRank) {
  const int S = SuitSpades, H = SuitHearts, D = SuitDiamonds;
  struct Case {
    std::vector<int> row;
    int removed;
    std::vector<int> left;
  } cases[] = {
      {{MakeCard(S, RankTwo), MakeCard(H, RankFive), MakeCard(D, RankTwo)}, 1,
       {NoCard, MakeCard(H, RankFive), NoCard}},
      // The joker pairs with nothing, not even the twos (code mod 13 is 0).
      {{JokerCode, MakeCard(S, RankTwo), MakeCard(H, RankAce)}, 0,
       {JokerCode, MakeCard(S, RankTwo), MakeCard(H, RankAce)}},
      // One pair a call, the earliest first; gaps are skipped.
      {{NoCard, MakeCard(S, RankKing), MakeCard(S, RankAce), MakeCard(H, RankAce),
        MakeCard(H, RankKing)},
       1, {NoCard, NoCard, MakeCard(S, RankAce), MakeCard(H, RankAce), NoCard}},
      {{MakeCard(S, RankTen), MakeCard(H, RankTen), MakeCard(D, RankTen)}, 1,
       {NoCard, NoCard, MakeCard(D, RankTen)}},
      {{}, 0, {}},
  };
  for (const auto& c : cases) {
    int32_t row[53];
    std::fill(row, row + 53, NoCard);
    std::copy(c.row.begin(), c.row.end(), row);
    EXPECT_EQ(DiscardOnePair(row), c.removed);
    EXPECT_TRUE(std::equal(c.left.begin(), c.left.end(), row));
  }
  // The last slot takes part.
  int32_t row[53];
  std::fill(row, row + 53, NoCard);
  row[0] = MakeCard(S, RankNine);
  row[52] = MakeCard(D, RankNine);
  EXPECT_EQ(DiscardOnePair(row), 1);
  EXPECT_EQ(row[52], NoCard);
}

TEST_F(BabaNukiTest, DrawsFromTheNearestSeatBeforeItStillInPlay) {
  Deal();
  struct Case {
    int seat;
    int out[4];
    int neighbour;
  } cases[] = {
      {0, {0, 0, 0, 0}, 3}, {3, {0, 0, 0, 0}, 2}, {0, {0, 0, 0, 1}, 2},
      {0, {0, 0, 1, 1}, 1},  // neither seat before it: the one after it
      {2, {0, 1, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.seat << " draws from " << c.neighbour);
    SetHands({{0, 1}, {13, 14, 15}, {26, 27, 28, 29}, {39}});
    std::copy(c.out, c.out + 4, F().HandTallies);
    EXPECT_EQ(BabaNukiDrawFromNeighbour(c.seat), 1);
    for (int r = 0; r < 4; ++r) {
      const int raised = static_cast<int>(std::count(F().RowRaised[r], F().RowRaised[r] + 53, 1));
      EXPECT_EQ(raised, r == c.neighbour ? 1 : 0) << "row " << r;
    }
  }
  SetHands({{0}, {}, {}, {}});
  F().HandTallies[1] = F().HandTallies[2] = 1;
  EXPECT_EQ(BabaNukiDrawFromNeighbour(0), 0) << "seat 3 holds nothing";
}

TEST_F(BabaNukiTest, SeatsOutInOneCheckScoreInSeatOrder) {
  Deal();
  SetHands({{0}, {}, {}, {14}});
  StepGame();
  EXPECT_EQ(F().Scores[1], 3);
  EXPECT_EQ(F().Scores[2], 2);
  EXPECT_EQ(F().SidePot, 1);
  EXPECT_EQ(F().HandTallies[1] + F().HandTallies[2], 2);
  EXPECT_EQ(F().PhaseStep, OldMaidChoose);
}

// The mended fault: a seat that threw away its whole hand in the opening
// discards used to take the first draw anyway, and the card it took stayed
// out of play for the rest of the hand.
TEST_F(BabaNukiTest, ASeatOutBeforeTheFirstDrawIsSkipped) {
  Deal();
  F().AutoPlayStep = 5;
  SetHands({{}, {MakeCard(SuitSpades, RankThree), MakeCard(SuitHearts, RankFour)},
            {MakeCard(SuitHearts, RankThree), JokerCode}, {MakeCard(SuitSpades, RankFour)}},
           0);
  StepGame();  // the out check
  EXPECT_EQ(F().HandTallies[0], 1);
  EXPECT_EQ(F().Turn, 1) << "seat 0 is out: seat 1 draws first";
  // Play the hand out: seat 0 never holds a card again, the joker stays in play.
  for (int i = 0; i < 2000 && F().Phase == PhaseResolve; ++i) {
    StepGame();
    ASSERT_EQ(SeatCardsIn(0, HandRowSlots), 0);
  }
  EXPECT_NE(F().Phase, PhaseResolve);
  int jokers = 0;
  for (int r = 0; r < 4; ++r) jokers += static_cast<int>(std::count(F().CardRows[r], F().CardRows[r] + 53, JokerCode));
  EXPECT_EQ(jokers, 1);
}

TEST_F(BabaNukiTest, HandEndsWhenTheSecondToLastSeatGoesOut) {
  Deal();
  F().AutoPlayStep = 5;
  // Seats 0 and 1 are out: seat 2 draws seat 3's last card, which pairs
  // with its own.
  SetHands({{}, {}, {MakeCard(SuitSpades, RankSeven)}, {MakeCard(SuitHearts, RankSeven)}}, 2);
  F().HandTallies[0] = F().HandTallies[1] = 1;
  F().Scores[0] = 3;
  F().Scores[1] = 2;
  F().SidePot = 1;
  StepGame();  // out check: two in play
  StepGame();  // seat 2 chooses seat 3's card
  EXPECT_EQ(F().RowRaised[3][0], 1);
  StepGame();  // it takes it
  EXPECT_EQ(SeatCardsIn(2, HandRowSlots), 2);
  StepGame();  // the out check: seat 3 is out, one seat left
  EXPECT_EQ(F().Scores[3], 1);
  EXPECT_EQ(F().PhaseStep, OldMaidHandOver);
  StepGame();
  EXPECT_EQ(F().Scores[2], 0) << "the last seat scores nothing";
  EXPECT_EQ(SeatCardsIn(2, HandRowSlots), 2) << "its pair is never thrown away";
  EXPECT_EQ(F().Phase, PhaseWaitStart);
}

TEST_F(BabaNukiTest, AHandOverWaitsForTheNextDealOfTheSameMatch) {
  Deal();
  SetHands({{}, {}, {}, {5}});
  const int32_t scores[4] = {3, 2, 1, 0};
  std::copy(scores, scores + 4, F().Scores);
  F().HandTallies[0] = F().HandTallies[1] = F().HandTallies[2] = 1;
  F().PhaseStep = OldMaidHandOver;
  const int deals = F().SelectionDeals;
  platform.sounds.clear();
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWaitStart);
  EXPECT_EQ(platform.sounds, std::vector<int>{SoundScore});
  // The start click deals the next hand: scores kept, no game counted.
  Click(300, 200);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseDeal);
  EXPECT_EQ(F().Scores[0], 3);
  EXPECT_EQ(F().SelectionDeals, deals);
  EXPECT_EQ(F().SidePot, 3);
  EXPECT_EQ(F().HandTallies[0], 0);
}

TEST_F(BabaNukiTest, MatchEndsAtSixPointsAndATieIsALoss) {
  struct Case {
    int32_t scores[4];
    bool won;
    int rival;
  } cases[] = {
      {{5, 3, 1, 6}, true, -1},
      {{6, 2, 1, 6}, false, 0},  // the human ties seat 0 for the most
      {{7, 7, 1, 6}, false, 2},  // seats 0 and 1 tie: charged to seat 2
      {{3, 7, 1, 0}, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scores[0] << " " << c.scores[1] << " " << c.scores[2]
                                    << " " << c.scores[3]);
    Deal();
    SetHands({{}, {}, {}, {5}});
    std::copy(c.scores, c.scores + 4, F().Scores);
    F().PhaseStep = OldMaidHandOver;
    const int coins = F().Coin, wins = F().SelectionWins, deals = F().SelectionDeals;
    StepGame();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost);
    // A win is counted before its banner.
    EXPECT_EQ(F().Coin, coins + (c.won ? 1 : 0));
    EXPECT_EQ(F().SelectionWins, wins + (c.won ? 1 : 0));
    if (!c.won) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
    const int rival = F().RivalFace;
    platform.sounds.clear();
    StepGame();  // the banner
    if (c.won)
      EXPECT_EQ(platform.sounds, std::vector<int>{SoundWin});
    else
      EXPECT_EQ(platform.sounds, std::vector<int>{rival}) << "the winner's voice";
    EXPECT_EQ(F().Phase, PhaseWaitStart);
    EXPECT_EQ(F().SelectionDeals, deals + 1);
    EXPECT_EQ(F().Scores[0] + F().Scores[1] + F().Scores[2] + F().Scores[3], 0);
    EXPECT_EQ(F().SidePot, 3);
  }
}

TEST_F(BabaNukiTest, TheHumanDrawsByClickingTheNeighboursCard) {
  Deal();
  SetHands({{0, 1}, {13, 14, 15}, {26, 27, 28, 29}, {39, 40}}, 3);
  StepGame();  // out check
  ASSERT_EQ(F().PhaseStep, OldMaidChoose);
  StepGame();  // it waits for the human
  ASSERT_EQ(F().PhaseStep, OldMaidChoose);
  // Seat 1's cards and the bare table do nothing.
  Click(130, 120);
  Click(500, 380);
  EXPECT_EQ(F().PhaseStep, OldMaidChoose);
  // Where slots 1 and 2 of seat 2 overlap, the later one lies on top.
  Click(110 + 2 * 11 + 5, 200);
  EXPECT_EQ(F().RowRaised[2][2], 1);
  EXPECT_EQ(F().RowRaised[2][1], 0);
  EXPECT_EQ(F().PhaseStep, OldMaidTake);
  Click(110 + 3 * 11 + 5, 200);  // a second click while the first is pending
  EXPECT_EQ(F().RowRaised[2][3], 0);
  StepGame();  // the card joins the human's hand
  EXPECT_EQ(F().CardRows[3][2], 28);
  EXPECT_EQ(SeatCardsIn(2, HandRowSlots), 3);
  EXPECT_EQ(F().RowRaised[2][2], 0);

  // With seat 2 out the human draws from seat 1.
  SetHands({{0, 1}, {13, 14, 15}, {}, {39, 40}}, 3);
  F().HandTallies[2] = 1;
  StepGame();
  Click(110 + 5, 170 + 30);  // where seat 2's hand was
  EXPECT_EQ(F().PhaseStep, OldMaidChoose);
  Click(110 + 5, 90 + 30);
  EXPECT_EQ(F().RowRaised[1][0], 1);
}

TEST_F(BabaNukiTest, TheMouseDoesNothingInAutoPlayOrOnAComputersTurn) {
  Deal();
  SetHands({{0, 1}, {13, 14, 15}, {26, 27, 28, 29}, {39, 40}}, 2);
  StepGame();
  Click(115, 200);
  EXPECT_EQ(F().RowRaised[2][0], 0);
  SetHands({{0, 1}, {13, 14, 15}, {26, 27, 28, 29}, {39, 40}}, 3);
  F().PhaseStep = OldMaidChoose;
  F().AutoPlayStep = 5;
  F().Image1MouseDown(115, 200);
  EXPECT_EQ(F().RowRaised[2][0], 0);
}

}  // namespace
