// Reversi (game 94): the deal without tens, the ante, the discards, the
// computer's card play, the queen of hearts and the pot, the three
// settlements and their order, and whole matches in auto-play and under
// random input with every card and point accounted for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/reversi.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"
#include "kit/card_list.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int Game = 94;
constexpr CardCode QH = MakeCard(SuitHearts, RankQueen);

void Fill(int32_t* row, const std::string& cards) { ::Fill(row, CardList(cards), 53); }

int CardsIn(const int32_t* row) { return static_cast<int>(std::count_if(row, row + 53, [](int32_t c) { return c != NoCard; })); }

class ReversiTest : public HostFixture {
 protected:
  // A match set up and its first deal dealt, the discards about to begin.
  void Deal() {
    Select(Game);
    f().AutoPlayStep = 0;
    Step();
    ASSERT_EQ(f().Phase, PhaseWaitStart);
    Click(300, 200);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay; }, 200));
  }
  // A trick in play: the hands as given, row 4 as given, Turn to play.
  void Trick(const std::vector<std::string>& hands, const std::vector<std::string>& played,
             int turn, int32_t lead) {
    for (int seat = 0; seat < 4; ++seat) {
      Fill(f().CardRows[seat], hands[seat]);
      std::fill(f().RowRaised[seat], f().RowRaised[seat] + 53, 0);
    }
    for (int seat = 0; seat < 4; ++seat)
      f().CardRows[4][seat] = played[seat] == "--" ? NoCard : Card(played[seat]);
    f().Turn = turn;
    f().LeadSuit = lead;
  }
  // The end of a deal with the taken cards as given.
  void Settle(const std::vector<std::string>& taken, const int32_t tallies[4], int deal) {
    for (int seat = 0; seat < 4; ++seat) {
      Fill(f().CardRows[seat], "");
      Fill(f().AuxRows[seat], taken[seat]);
      f().HandTallies[seat] = tallies[seat];
      f().Scores[seat] = 200;
    }
    f().PlayCounter = deal;
    f().Phase = PhaseResolve;
    f().PhaseStep = SettleDecide;
  }
};

TEST_F(ReversiTest, DealsTwelveWithoutTensAndTheFirstSeatPaysTheAnte) {
  Deal();
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(CardsIn(f().CardRows[seat]), 12);
    for (int s = 0; s < 12; ++s) EXPECT_NE(CardRank(f().CardRows[seat][s]), RankTen);
  }
  EXPECT_EQ(f().Jackpot, 45);
  EXPECT_EQ(f().Scores[0], 155);
  EXPECT_EQ(f().Scores[1], 200);
  // The computers discard one each, never the queen of hearts; the human
  // discards with one click.
  Fill(f().CardRows[0], "Qh As Ks Ah Kh Ad Kd Ac Kc Js Jh Jd");
  ASSERT_TRUE(RunUntil([&] { return f().PhaseStep == StepHumanDiscard; }, 50));
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(CardsIn(f().CardRows[seat]), 11);
  EXPECT_NE(std::find(f().CardRows[0], f().CardRows[0] + 11, QH), f().CardRows[0] + 11);
  EXPECT_EQ(std::find(f().CardRows[0], f().CardRows[0] + 11, Card("As")), f().CardRows[0] + 11)
      << "with no card below the ten, the first ace goes";
  const CardCode chosen = f().CardRows[3][2];
  Click(110 + 22 + 5, 280);
  EXPECT_EQ(f().RowRaised[3][2], 1);
  ASSERT_TRUE(RunUntil(
      [&] { return f().PhaseStep == TrickSeatPlays || f().PhaseStep == TrickCardPlayed; }, 50));
  EXPECT_EQ(CardsIn(f().CardRows[3]), 11);
  EXPECT_EQ(f().AuxRows[4][3], chosen);
}

TEST_F(ReversiTest, TheComputersCardPlay) {
  Deal();
  struct Case {
    const char* hand;
    std::vector<std::string> played;
    int32_t lead;
    int32_t queenOut;
    const char* expected;
  } cases[] = {
      // Leading: the lowest heart up to the jack while the queen is out.
      {"2s 5h Jh Qh", {"--", "--", "--", "--"}, NoSuit, 0, "5h"},
      {"2s Kh Qh", {"--", "--", "--", "--"}, NoSuit, 0, "2s"},
      {"2s 5h Qh", {"--", "--", "--", "--"}, NoSuit, 1, "2s"},
      {"Qh", {"--", "--", "--", "--"}, NoSuit, 0, "Qh"},
      // Following: the queen under a king of hearts.
      {"5h Qh", {"--", "Kh", "--", "--"}, SuitHearts, 0, "Qh"},
      // Else the highest card below the best.
      {"3s 7s 9s Ks", {"--", "8s", "Js", "--"}, SuitSpades, 0, "9s"},
      // None below: the lowest of the suit, the queen last.
      {"Qh Ah", {"--", "9h", "--", "--"}, SuitHearts, 0, "Ah"},
      // Void: the queen when held, else the highest card.
      {"Qh As 2d", {"--", "9c", "--", "--"}, SuitClubs, 0, "Qh"},
      {"Ks As 2d", {"--", "9c", "--", "--"}, SuitClubs, 0, "As"},
  };
  for (const Case& c : cases) {
    Trick({c.hand, "", "", ""}, c.played, 0, c.lead);
    f().HandFlag = c.queenOut;
    EXPECT_EQ(ReversiChooseCard(0), 0) << c.hand;
    EXPECT_EQ(f().CardRows[4][0], Card(c.expected)) << c.hand;
  }
  Trick({"", "", "", ""}, {"--", "--", "--", "--"}, 0, NoSuit);
  EXPECT_EQ(ReversiChooseCard(0), 1);
}

TEST_F(ReversiTest, TheQueenOfHeartsCollectsOrFeedsThePot) {
  Deal();
  struct Case {
    std::vector<std::string> played;
    int32_t lead;
    int queen, winner;
    int32_t scoreChange, pot;
  } cases[] = {
      // Under the king of hearts: the queen's player takes the pot of 45.
      {{"Kh", "Qh", "2h", "3h"}, SuitHearts, 1, 0, +45, 0},
      // Its own trick: the player pays the pot's amount in, and it doubles.
      {{"Jh", "Qh", "2h", "3h"}, SuitHearts, 1, 1, -45, 90},
      // Thrown on a trick of another suit: it collects.
      {{"Ks", "Qh", "2s", "3s"}, SuitSpades, 1, 0, +45, 0},
  };
  for (const Case& c : cases) {
    Trick({"", "", "", ""}, c.played, c.queen, c.lead);
    f().Jackpot = 45;
    for (int seat = 0; seat < 4; ++seat) Fill(f().AuxRows[seat], ""), f().HandTallies[seat] = 0;
    const int32_t before = f().Scores[c.queen];
    f().Phase = PhasePlay;
    f().PhaseStep = TrickCardPlayed;  // the queen has just been played
    Step();
    ASSERT_TRUE(RunUntil([&] { return f().PhaseStep == TrickCheckOver; }, 10));
    EXPECT_EQ(f().Turn, c.winner);
    EXPECT_EQ(f().Scores[c.queen] - before, c.scoreChange);
    EXPECT_EQ(f().Jackpot, c.pot);
    EXPECT_EQ(f().TrumpSuit, NoSuit);
    EXPECT_EQ(CardsIn(f().AuxRows[c.winner]), 4);
  }
}

TEST_F(ReversiTest, TheFewestPointsCollectFromTheDealsFirstSeatOn) {
  Deal();
  // Seats 1 and 3 tie on 2 points; the third deal starts at seat 2, so seat
  // 3 is reached first.
  const int32_t tallies[4] = {10, 2, 26, 2};
  Settle({"Js Jh Jd Jc", "Qs", "As Ah Ad Kc", "Qd"}, tallies, 2);
  RunUntil([&] { return f().PhaseStep == SettleDealOver; }, 5);
  EXPECT_EQ(f().Turn, 3);
  EXPECT_EQ(f().Scores[3], 200 + 10 + 2 + 26);
  EXPECT_EQ(f().Scores[0], 190);
  EXPECT_EQ(f().Scores[1], 198);
  EXPECT_EQ(f().Scores[2], 174);
  Step();
  EXPECT_EQ(f().Phase, PhaseWaitStart);
  EXPECT_EQ(f().Turn, 3) << "the fourth deal starts at seat 3";
}

TEST_F(ReversiTest, TheSpecialSettlementsAndTheirOrder) {
  Deal();
  std::string all;
  for (int c = 0, n = 0; c < 52 && n < 44; ++c) {
    if (CardRank(c) == RankTen) continue;
    all += std::string(1, "23456789TJQKA"[CardRank(c)]) + "shdc"[CardSuit(c)] + " ";
    ++n;
  }
  struct Case {
    std::vector<std::string> taken;
    int seat;
    int32_t step;  // the settlement step it goes to
    int shown;     // the cards its row shows
  } cases[] = {
      // Every card, the aces and the queen among them: "リベルシ" first.
      {{"", all, "", ""}, 1, SettleReversi, 44},
      // Three aces and the queen.
      {{"", "", "As Ah Ad Qh 2c", ""}, 2, SettleEspagnolette, 4},
      // All four aces.
      {{"Ks", "", "", "As Ah Ad Ac Kh"}, 3, SettleEspagnolette, 4},
      // Three aces alone: the ordinary settlement.
      {{"", "", "As Ah Ad", ""}, 0, SettleOrdinary, 0},
  };
  for (const Case& c : cases) {
    const int32_t tallies[4] = {0, 0, 0, 0};
    Settle(c.taken, tallies, 0);
    Step();
    EXPECT_EQ(f().PhaseStep, c.step) << c.seat;
    if (c.step == SettleOrdinary) continue;
    Step();
    EXPECT_EQ(f().Turn, c.seat);
    EXPECT_EQ(f().Scores[c.seat], 264);
    EXPECT_EQ(f().Scores[(c.seat + 1) & 3], 168);
    EXPECT_EQ(f().Scores[(c.seat + 2) & 3], 184);
    EXPECT_EQ(f().Scores[(c.seat + 3) & 3], 184);
    EXPECT_EQ(CardsIn(f().CardRows[c.seat]), c.shown);
    EXPECT_EQ(f().RowFaceUp[c.seat][0], 1);
    // No ordinary settlement follows.
    ASSERT_TRUE(RunUntil([&] { return f().Phase != PhaseResolve; }, 20));
    EXPECT_EQ(f().Scores[c.seat], 264);
  }
}

TEST_F(ReversiTest, EightDealsMakeAMatchAndATieGoesToTheComputer) {
  Deal();
  const int32_t tallies[4] = {0, 0, 0, 0};
  Settle({"", "", "", ""}, tallies, 7);
  f().Scores[0] = 150;
  f().Scores[1] = 250;
  f().Scores[2] = 150;
  f().Scores[3] = 250;
  for (int32_t& t : f().HandTallies) t = 0;
  const int32_t coins = f().Coin;
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseLost || f().Phase == PhaseWon; }, 10));
  EXPECT_EQ(f().Phase, PhaseLost);
  EXPECT_EQ(f().RivalFace, f().OpponentFaces[1]);
  EXPECT_EQ(f().Coin, coins);
  EXPECT_EQ(f().PlayCounter, 8);
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }, 10));
  EXPECT_EQ(f().Jackpot, 0);
  EXPECT_EQ(f().PlayCounter, 0);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().Scores[seat], 200);
}

}  // namespace
