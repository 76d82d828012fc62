// Black Jack, game 72 (ブラック・ジャック): the three computer seats and the
// human each play their own hand against a dealer at the right of the table,
// who plays by a fixed rule and pays or takes every bet: there is no pot.
// Everyone starts a match with 10 chips and pays an ante of 1 a deal; the
// match ends after the deal that leaves a seat with no chips or with 21 or
// more, and the most chips win it.
//
// Rows 0 to 3 are the hands (slot 1, the second card, dealt face down);
// TablePile slots 0 to 11 the dealer's cards. Scores are the chips,
// HandTallies the bets (ante included), SeatFlags[0..2] the lit states of
// the Draw, Stand and chip buttons, SeatStates the portrait row each seat
// shows after the settlement.
//
// The deal is the banker table's (banker_table.h), with the dealer drawing
// until it stands and a seat's turn going on until it stands or even its
// aces counted low make 21. PhaseResolve is the end of the match.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/banking/banker_table.h"
#include "games/four_player/dealer_panel.h"
#include "games/four_player/four_player.h"
#include "games/four_player/banking/banking.h"

namespace {

constexpr int HandSlots = 12;
constexpr int32_t TopChips = 21;  // a seat that reaches it ends the match
constexpr int32_t BlackJack = 21;

// The value of a card as a first card: the ace 11.
constexpr int kFirstValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 11};

// The value of card c in total row r: the ace of suit s counts 11 when bit s
// of r is set, else 1.
int ValueInRow(CardCode c, int r) {
  if (CardRank(c) == RankAce) return (r >> CardSuit(c)) & 1 ? 11 : 1;
  return std::min(kFirstValue[CardRank(c)], 10);
}

int CardsIn(const int32_t* hand) {
  return static_cast<int>(std::count_if(hand, hand + HandSlots, IsPlainCard));
}

// Two cards making 21, both above the ten: an ace with a jack, queen or
// king. An ace with a ten is an ordinary 21.
bool IsBlackJack(const int32_t* hand) {
  if (CardsIn(hand) != 2 || BlackJackTotal(hand, 1) != BlackJack) return false;
  for (int i = 0; i < HandSlots; ++i)
    if (IsPlainCard(hand[i]) && CardRank(hand[i]) <= RankTen) return false;
  return true;
}

void DrawTable() { BankerDrawTable(DealerAllButtons); }

// A deal whose ante takes a seat's chips out of range ends the match.
const FourPlayerGame kGame =
    BankerTable(DrawTable, DealerGameStartMatch, DealerGameStartDeal, TopChips - 1);

void WriteTotal(int x, int y, const int32_t* hand, bool red) {
  const uint32_t colour = red ? CaptionRed : CaptionYellow;
  if (IsBlackJack(hand))
    WriteCaption(x, y + 12, 24, "Black Jack", Stand::UntilNextStep, colour);
  else
    WriteCaption(x, y, 36, std::to_string(BlackJackTotal(hand, 1)), Stand::UntilNextStep, colour);
}

// The dealer pays or takes each bet, and every total is written onto the
// window, red for the losers.
void Settle() {
  TForm1& f = F();
  const int32_t* dealer = f.TablePile;
  const int d = BlackJackTotal(dealer, 1);
  const bool dealerBlackJack = IsBlackJack(dealer);
  WriteTotal(430, 133, dealer, d >= 22);
  for (int s = 0; s < SeatCount; ++s) {
    const int32_t* hand = f.CardRows[s];
    const int t = BlackJackTotal(hand, 1);
    const int32_t bet = f.HandTallies[s];
    f.HandTallies[s] = 0;
    const bool lost =
        t >= 22 || (d > t && d < 22) || (dealerBlackJack && !IsBlackJack(hand));
    if (!lost) {
      f.SeatStates[s] = BankerSeatPaid;
      if (dealerBlackJack || d == t)
        f.Scores[s] += bet;  // a push
      else if (t == BlackJack)
        f.Scores[s] += bet + BlackJackBonus(hand) * bet;
      else
        f.Scores[s] += 2 * bet;
    }
    WriteTotal(250, 80 * s + 13, hand, lost);
  }
}

// The turn goes on until even the aces counted low make 21.
bool DrawsAgain(int seat) { return BlackJackTotal(F().CardRows[seat], 0) < BlackJack; }

const BankerRules kRules = {
    .Table = &kGame,
    .ComputerBet = ComputerRaiseBet,
    .SeatStands = ComputerStands,
    .BankerStands = DealerStands,
    .Settle = Settle,
    .StepDelay = 30,
    .SeatDrawsAgain = DrawsAgain,
    .BankerDrawsToStand = true,
};

}  // namespace

int BlackJackTotal(const int32_t* hand, int mode) {
  int totals[16] = {};
  for (int r = 0; r < 16; ++r)
    for (int i = 0; i < HandSlots; ++i)
      if (IsPlainCard(hand[i])) totals[r] += ValueInRow(hand[i], r);
  if (mode == 0) return totals[0];
  int best = totals[0];
  for (int t : totals)
    if (t < 22 && t > best) best = t;
  return best;
}

int BlackJackBonus(const int32_t* hand) {
  const int n = CardsIn(hand);
  if (n >= 7) return 5;
  if (n == 6) return 4;
  if (n == 5) return 3;
  if (n != 3) return 1;
  int ranks[3], k = 0;
  for (int i = 0; i < HandSlots; ++i)
    if (IsPlainCard(hand[i])) ranks[k++] = CardRank(hand[i]);
  std::sort(ranks, ranks + 3);
  if (ranks[0] == RankSeven && ranks[2] == RankSeven) return 3;
  if (ranks[0] == RankSix && ranks[1] == RankSeven && ranks[2] == RankEight) return 2;
  return 1;
}

int ComputerStands(int s) {
  const int standOn = RandomRange(0, 4) == 1 ? 16 : 17;
  return BlackJackTotal(F().CardRows[s], 1) >= standOn ? 1 : 0;
}

int DealerStands() { return BlackJackTotal(F().TablePile, 1) >= 17 ? 1 : 0; }

void ComputerRaiseBet(int s) {
  TForm1& f = F();
  const CardCode first = f.CardRows[s][0];
  const bool high = IsPlainCard(first) && kFirstValue[CardRank(first)] > 9;
  auto raise = [&] {
    if (f.Scores[s] <= 0) return;
    f.Scores[s] -= 1;
    f.HandTallies[s] += 1;
  };
  if (high && RandomRange(0, f.OpponentFaces[s]) == 1) raise();
  if (high && RandomRange(0, 2) == 1) raise();
  if (high && RandomRange(0, 4) == 2) raise();
  if (RandomRange(0, 8) == 3) raise();
}

void BlackJackIdle() { BankerIdle(kRules); }

void BlackJackMouseDown(int x, int y) { BankerMouseDown(kRules, x, y); }
