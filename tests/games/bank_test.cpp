// Bank (game 81): the bank's payments from its own cards, the money rows
// closed up before a payment, the settlement of the positions, the human's
// staking and the end of a match.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/banking/bank.h"
#include "games/four_player/four_player.h"
#include "games/four_player/banking/banking.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "kit/synthetic_sheets.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

std::vector<int> Row(const int32_t* cards, int n = 52) {
  std::vector<int> out;
  for (int s = 0; s < n; ++s)
    if (cards[s] != NoCard) out.push_back(cards[s]);
  return out;
}

void SetMoney(int seat, const std::vector<int>& cards) {
  int32_t* row = F().AuxRows[seat];
  std::fill(row, row + 53, NoCard);
  std::copy(cards.begin(), cards.end(), row);
}

class BankTest : public HostFixture {
 protected:
  // A dealt hand, the punters about to stake, auto-play off.
  void Deal() {
    ASSERT_TRUE(DealToPlay(81));
    F().AutoPlayStep = 0;
  }
  // Position q's card and the bank card, face up, and nothing staked.
  void SetCards(const std::vector<int>& positions, int bankCard) {
    for (int q = 0; q < 7; ++q) {
      std::fill(F().CardRows[q], F().CardRows[q] + 53, NoCard);
      F().CardRows[q][0] = positions[q];
    }
    F().CardRows[7][0] = bankCard;
    for (auto& row : F().StakeTable) std::fill(row, row + 3, 0);
  }
  void Stake(int q, int punter, int card) {
    AppendCard(F().CardRows[q], card);
    F().StakeTable[q][punter - 1] += CardIsRed(card) ? 2 : 1;
  }
  // A press and release, with no step between.
  void Tap(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // Steps until the human may stake again.
  void StepToHuman() {
    for (int i = 0; i < 10 && !(F().Turn == HumanSeat && F().PhaseStep == StepStake); ++i)
      StepGame();
    ASSERT_EQ(F().PhaseStep, StepStake);
  }
  void HumanTurn() {
    F().Turn = HumanSeat;
    F().Phase = PhasePlay;
    F().PhaseStep = StepStake;
  }
};

TEST_F(BankTest, TheOpeningMoneyAndTheDeal) {
  Deal();
  EXPECT_EQ(BankMoney(0), 27000);
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(BankMoney(seat), 9000);
  for (int r = 0; r < 8; ++r) {
    EXPECT_GE(CardRank(F().CardRows[r][0]), RankJack) << "row " << r;
    EXPECT_EQ(F().RowFaceUp[r][0], 0);
  }
  EXPECT_EQ(Row(F().Deck).size(), 8u);
  EXPECT_EQ(F().Turn, 1);
}

// What the bank pays with: its own card of the value owed, a 2000 owed as
// two 1000s, and a 1000 it does not hold as a two of spades that it does
// not lose, so that the money on the table grows.
struct Payment {
  const char* what;
  bool high;
  std::vector<int> bank, punter;
  std::vector<int> bankAfter, punterAfter;
  int32_t grows;
};

TEST_F(BankTest, PaysWithItsOwnCardOrTheTwoOfSpades) {
  const int s2 = MakeCard(S, RankTwo), c3 = MakeCard(C, RankThree), c4 = MakeCard(C, RankFour),
            h4 = MakeCard(H, RankFour), d5 = MakeCard(D, RankFive), s9 = MakeCard(S, RankNine);
  const Payment cases[] = {
      {"1000 with its first 1000 card", false, {h4, c3, d5}, {s9}, {h4, d5}, {c3, s9}, 0},
      {"1000 without a 1000 card", false, {h4, d5}, {s9}, {h4, d5}, {s2, s9}, 1000},
      {"1000 with nothing", false, {}, {s9}, {}, {s2, s9}, 1000},
      {"1000 to a punter who holds the two of spades", false, {}, {s2}, {}, {s2, s2}, 1000},
      {"2000 with its first 2000 card", true, {c3, d5, h4}, {}, {c3, h4}, {d5}, 0},
      {"2000 as two 1000 cards", true, {c3, c4}, {s9}, {}, {c4, c3, s9}, 0},
      {"2000 as its last 1000 card and a two of spades", true, {c3}, {}, {}, {s2, c3}, 1000},
      {"2000 with nothing", true, {}, {}, {}, {s2, s2}, 2000},
  };
  for (const Payment& p : cases) {
    SCOPED_TRACE(p.what);
    SetMoney(0, p.bank);
    SetMoney(2, p.punter);
    const int32_t bank = BankMoney(0), punter = BankMoney(2);
    if (p.high)
      BankPayHighCard(2);
    else
      BankPayLowCard(2);
    EXPECT_EQ(Row(F().AuxRows[0]), p.bankAfter);
    EXPECT_EQ(Row(F().AuxRows[2]), p.punterAfter);
    EXPECT_EQ(BankMoney(2), punter + (p.high ? 2000 : 1000));
    EXPECT_EQ(BankMoney(0), bank - (p.high ? 2000 : 1000) + p.grows);
  }
}

// A payment into a full row of 52 cards pushes the row's last card off its
// end, as any push into a full pile does.
TEST_F(BankTest, APaymentIntoAFullRowDropsItsLastCard) {
  std::vector<int> full;
  for (int k = 0; k < 52; ++k) full.push_back(MakeCard(k % 2 ? C : S, RankTwo + k % 9));
  SetMoney(3, full);
  SetMoney(0, {MakeCard(D, RankTen)});
  BankPayHighCard(3);
  std::vector<int> after = {MakeCard(D, RankTen)};
  after.insert(after.end(), full.begin(), full.end() - 1);
  EXPECT_EQ(Row(F().AuxRows[3], 53), after);
}

// A row with gaps is closed up before a card is pushed in: before, the card
// in the last slot fell off.
TEST_F(BankTest, APaymentClosesTheRowUpAndLosesNothing) {
  int32_t* human = F().AuxRows[3];
  std::fill(human, human + 53, NoCard);
  human[10] = MakeCard(S, RankEight);
  human[51] = MakeCard(H, RankNine);
  SetMoney(0, {MakeCard(C, RankTwo)});
  BankPayLowCard(3);
  EXPECT_EQ(Row(human, 53),
            (std::vector<int>{MakeCard(C, RankTwo), MakeCard(S, RankEight), MakeCard(H, RankNine)}));
}

// Position 0 outranks the bank card, 1 ties it, 2 is below: the stakes are
// paid twice, returned, and lost.
TEST_F(BankTest, SettlesWinningTiedAndLosingPositions) {
  Deal();
  SetCards({MakeCard(S, RankAce), MakeCard(H, RankQueen), MakeCard(D, RankJack),
            MakeCard(C, RankJack), MakeCard(S, RankJack), MakeCard(H, RankJack),
            MakeCard(C, RankKing)},
           MakeCard(D, RankQueen));
  SetMoney(0, {MakeCard(D, RankTwo), MakeCard(D, RankThree), MakeCard(C, RankTwo),
               MakeCard(C, RankThree)});
  SetMoney(1, {MakeCard(S, RankTwo)});
  SetMoney(2, {MakeCard(S, RankFive)});
  SetMoney(3, {MakeCard(S, RankEight)});
  Stake(0, 1, MakeCard(S, RankThree));   // 1000 on a winner: 2000 back
  Stake(1, 2, MakeCard(H, RankSix));     // 2000 on a tie: 2000 back
  Stake(2, 3, MakeCard(H, RankNine));    // 2000 lost
  Stake(6, 3, MakeCard(S, RankNine));    // 1000 on a winner
  const int32_t total = BankMoney(0) + BankMoney(1) + BankMoney(2) + BankMoney(3) + 6000;
  F().Turn = 0;
  F().PhaseStep = StepTurnUp;
  StepGame();  // turned
  StepGame();  // shown
  EXPECT_EQ(F().RowRaised[0][1], 1);
  EXPECT_EQ(F().RowRaised[1][0], 1);
  EXPECT_EQ(F().RowRaised[2][0], 0);
  ASSERT_EQ(F().PhaseStep, StepSettle);
  StepGame();
  EXPECT_EQ(BankMoney(1), 1000 + 2000);
  EXPECT_EQ(BankMoney(2), 2000 + 1000);
  EXPECT_EQ(BankMoney(3), 1000 + 2000);
  EXPECT_EQ(BankMoney(0) + BankMoney(1) + BankMoney(2) + BankMoney(3), total);
  for (int q = 0; q < 7; ++q) EXPECT_EQ(F().CardRows[q][1], NoCard) << "position " << q;
  EXPECT_EQ(F().Phase, PhaseWaitStart);
}

// A tied position returns its stakes unit for unit: where the bank has no
// 2000 card left, a 2000 stake comes back as two 1000 cards, and a bank
// without those pays the rest in twos of spades.
TEST_F(BankTest, ATieReturnsItsStakesUnitForUnitWhenTheBankHasNo2000Card) {
  const int s2 = MakeCard(S, RankTwo), s3 = MakeCard(S, RankThree), c2 = MakeCard(C, RankTwo),
            c3 = MakeCard(C, RankThree), h6 = MakeCard(H, RankSix);
  struct Case {
    const char* what;
    std::vector<int> bank, punter1After, punter2After, bankAfter;
  };
  // Position 0 outranks the bank card and takes the bank's one 2000 card,
  // the stake collected from the tie on position 1, before the tie is paid.
  const Case cases[] = {
      {"with 1000 cards", {c2, c3}, {h6}, {c2, s3}, {c3}},
      {"with nothing of its own", {}, {h6}, {s2, s3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deal();
    SetCards({MakeCard(S, RankAce), MakeCard(H, RankQueen), MakeCard(D, RankJack),
              MakeCard(C, RankJack), MakeCard(S, RankJack), MakeCard(H, RankJack),
              MakeCard(C, RankJack)},
             MakeCard(D, RankQueen));
    SetMoney(0, c.bank);
    SetMoney(1, {});
    SetMoney(2, {});
    Stake(0, 1, s3);  // 1000 on a winner: 2000 back
    Stake(1, 2, h6);  // 2000 on a tie: 2000 back
    F().Turn = 0;
    F().PhaseStep = StepSettle;
    StepGame();
    EXPECT_EQ(Row(F().AuxRows[1]), c.punter1After);
    EXPECT_EQ(Row(F().AuxRows[2]), c.punter2After);
    EXPECT_EQ(Row(F().AuxRows[0]), c.bankAfter);
  }
}

// Two twos of spades in the human's money are two cards: the one clicked
// is selected and staked, the other stays, and a payment adds a third.
TEST_F(BankTest, TheHumanStakesOneOfTwoTwosOfSpades) {
  const int s2 = MakeCard(S, RankTwo), h9 = MakeCard(H, RankNine);
  Deal();
  SetMoney(3, {s2, s2, h9});
  HumanTurn();
  Tap(136, 300);  // the second two, where the third card does not cover it
  StepToHuman();
  EXPECT_EQ(F().AuxRows[11][0], 0);
  EXPECT_EQ(F().AuxRows[11][1], 1);
  EXPECT_EQ(F().AuxRows[11][2], 0);
  Tap(185, 40);  // position 0
  StepGame();
  EXPECT_EQ(F().StakeTable[0][2], 1);
  EXPECT_EQ(Row(F().CardRows[0], 53), (std::vector<int>{F().CardRows[0][0], s2}));
  EXPECT_EQ(Row(F().AuxRows[3], 53), (std::vector<int>{s2, h9}));
  EXPECT_EQ(BankMoney(3), 3000);
  StepToHuman();

  // Both twos are drawn: the one left and, after a payment, the new one.
  SetMoney(0, {});
  BankPayLowCard(3);
  EXPECT_EQ(Row(F().AuxRows[3], 53), (std::vector<int>{s2, s2, h9}));
  const kit::SyntheticSheets sheets;
  *f().FaceSheet = sheets.face;
  *f().MaskSheet = sheets.mask;
  BankDrawTable();
  const QImage& table = *f().TableBackBuffer;
  for (int x : {125, 136}) EXPECT_EQ(table.pixel(x, 300), sheets.FaceColour(s2));
  EXPECT_EQ(table.pixel(160, 300), sheets.FaceColour(h9));
}

TEST_F(BankTest, TheHumanStakesEitherWayRoundAndEndsHisTurnOnlyAfterAStake) {
  Deal();
  SetMoney(3, {MakeCard(S, RankEight), MakeCard(S, RankNine), MakeCard(H, RankTen)});
  HumanTurn();
  Tap(300, 200);  // empty table before any stake
  EXPECT_EQ(F().Turn, HumanSeat);
  EXPECT_EQ(F().PhaseStep, StepStake);

  // Cards first, then the position: both cards at once.
  Tap(125, 300);
  StepToHuman();
  Tap(136, 300);
  StepToHuman();
  EXPECT_EQ(F().AuxRows[11][0], 1);
  EXPECT_EQ(F().AuxRows[11][1], 1);
  Tap(185 + 55 * 2, 40);
  StepGame();
  EXPECT_EQ(F().StakeTable[2][2], 2);
  EXPECT_EQ(Row(F().CardRows[2], 53).size(), 3u);
  StepToHuman();

  // The position first, then one card.
  Tap(185 + 55 * 5, 40);
  StepToHuman();
  EXPECT_EQ(F().RowRaised[5][0], 1);
  Tap(125 + 11 * 2, 300);
  StepGame();
  EXPECT_EQ(F().StakeTable[5][2], 2);
  EXPECT_EQ(BankMoney(3), 0);
  StepToHuman();

  Tap(300, 200);
  EXPECT_EQ(F().Turn, 0);
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepTurnUp) << "the cards are turned next";
}

// The human wins only when richer than each computer player; the bank
// takes every tie.
TEST_F(BankTest, TheRichestWinsAndTheBankTakesTies) {
  struct Case {
    std::vector<std::vector<int>> money;
    int winner;
  };
  const int s2 = MakeCard(S, RankTwo), s3 = MakeCard(S, RankThree), h2 = MakeCard(H, RankTwo),
            h3 = MakeCard(H, RankThree), c2 = MakeCard(C, RankTwo);
  const Case cases[] = {
      {{{}, {s2}, {s3}, {h2}}, HumanSeat},
      {{{h2}, {}, {s2}, {h3}}, 0},
      {{{}, {h2}, {s2}, {h3}}, 1},
      {{{s2}, {s3}, {h2}, {}}, 2},
      {{{c2}, {}, {s3}, {s2}}, 0},
  };
  for (const Case& c : cases) {
    Deal();
    for (int seat = 0; seat < 4; ++seat) SetMoney(seat, c.money[seat]);
    F().PhaseStep = StepCheck;
    StepGame();  // someone has no money
    ASSERT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(F().Phase, c.winner == HumanSeat ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Turn, c.winner);
    StepGame();  // the banner deals the opening money again
    EXPECT_EQ(BankMoney(0), 27000);
  }
}

// Money that grows: over a long run of matches the bank pays many a two of
// spades that it does not hold, and no row ever fills: every card stays in
// play (the kit's count after every step) with room to spare.
TEST(BankLongRun, LosesNoCardOffARow) {
  KitGame g = OwnTablesKit(81);
  int fullest = 0, mostTwos = 0;
  g.holds = [holds = g.holds, &fullest, &mostTwos] {
    int twos = 0;
    for (int seat = 0; seat < 4; ++seat) {
      fullest = std::max(fullest, static_cast<int>(Row(F().AuxRows[seat], 53).size()));
      twos += static_cast<int>(std::count(F().AuxRows[seat], F().AuxRows[seat] + 53, 0));
    }
    for (int q = 0; q < 7; ++q)
      twos += static_cast<int>(std::count(F().CardRows[q] + 1, F().CardRows[q] + 53, 0));
    mostTwos = std::max(mostTwos, twos);
    return holds();
  };
  // Forty matches from the kit's seed hold long ones, in which the bank pays
  // up to seven twos of spades it does not have.
  EXPECT_EQ(RunAutoPlay(g, 40).banners, 40);
  EXPECT_GE(mostTwos, 1 + 5) << "the bank paid few twos of spades of its own making";
  EXPECT_LT(fullest, 52);
}

}  // namespace
