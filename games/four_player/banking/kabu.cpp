// Kabu, game 97 (カブ): the four seats each play against a banker hand for
// chips, with the 40 cards from the two to the ten and the aces. A hand is
// worth its card values modulo 10 (the ten 0, the ace 1). Three cards of one
// rank ("嵐") pay five times the bet, a four and an ace as the only two cards
// ("シッピン") three times, a hand above the banker's twice, an equal hand
// gets its bet back; a banker nine and ace ("クッピン") takes every bet at
// once. Everyone starts a match with 10 chips and antes 1 a deal; the match
// ends after the deal that leaves a seat with no chips or with more than 20.
//
// Rows 0 to 3 are the hands: slots 0 and 1 dealt (slot 1 face down until its
// seat's decision, or the end of the deal), slot 2 a third card. TablePile is
// the banker's hand. The deal's steps are the banker games'
// (banker_table.h); the dealer panel shows all three buttons throughout.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/banking/banker_table.h"
#include "games/four_player/dealer_panel.h"
#include "games/common/match.h"
#include "games/four_player/banking/banking.h"

namespace {

constexpr int HandSlots = 12;
constexpr int ValueSlots = 3;
constexpr int32_t StartChips = 10;

// Jacks, queens and kings never occur.
constexpr int kCardValues[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 1};

// Results beyond any value: three of a rank, and a four and an ace alone.
constexpr int ResultArashi = 10;
constexpr int ResultShippin = 11;

int Value(CardCode c) { return kCardValues[CardRank(c)]; }

bool IsCourtCard(CardCode c) {
  return IsPlainCard(c) && CardRank(c) >= RankJack && CardRank(c) <= RankKing;
}

void RemoveCourtCards() {
  for (int32_t& c : F().Deck)
    if (IsCourtCard(c)) c = NoCard;
}

// The first two slots hold `a` and `b`, in either order.
bool FirstTwoAre(const int32_t* row, int a, int b) {
  if (!IsPlainCard(row[0]) || !IsPlainCard(row[1])) return false;
  const int r0 = CardRank(row[0]), r1 = CardRank(row[1]);
  return (r0 == a && r1 == b) || (r0 == b && r1 == a);
}

int CardsHeld(const int32_t* row) { return CardsIn(row, HandSlots); }

// 嵐, シッピン, or the hand's value.
int Result(const int32_t* row) {
  if (CardsHeld(row) == 3 && CardRank(row[0]) == CardRank(row[1]) &&
      CardRank(row[1]) == CardRank(row[2]))
    return ResultArashi;
  if (CardsHeld(row) == 2 && FirstTwoAre(row, RankFour, RankAce)) return ResultShippin;
  return KabuHandValue(row);
}

void DrawTable() { BankerDrawTable(DealerAllButtons); }

void StartMatch() { BankerStartMatch(StartChips); }

void StartDeal() { BankerStartDeal(1, 1, false); }

const FourPlayerGame kGame = BankerTable(DrawTable, StartMatch, StartDeal, 20, RemoveCourtCards);

bool BankerNineAndAce() { return FirstTwoAre(F().TablePile, RankNine, RankAce); }

void Settle() {
  TForm1& f = F();
  const int b = KabuHandValue(f.TablePile);
  WriteCaption(430, 134, 36, std::to_string(b), Stand::UntilNextStep, CaptionYellow);
  for (int s = 0; s < SeatCount; ++s) {
    const int r = Result(f.CardRows[s]);
    const int32_t bet = f.HandTallies[s];
    const uint32_t colour = r < b ? CaptionRed : CaptionYellow;
    if (r >= b) {
      f.SeatStates[s] = BankerSeatPaid;
      f.Scores[s] += r == b             ? bet
                     : r == ResultArashi  ? 5 * bet
                     : r == ResultShippin ? 3 * bet
                                          : 2 * bet;
    }
    f.HandTallies[s] = 0;
    if (r == ResultArashi)
      WriteCaption(250, 80 * s + 24, 24, "嵐", Stand::UntilNextStep, colour);
    else if (r == ResultShippin)
      WriteCaption(250, 80 * s + 24, 24, "シッピン", Stand::UntilNextStep, colour);
    else
      WriteCaption(250, 80 * s + 14, 36, std::to_string(r), Stand::UntilNextStep, colour);
  }
}

void TakeAll() { WriteCaption(430, 134, 36, "クッピン", Stand::UntilNextStep, CaptionYellow); }

const BankerRules kRules = {
    .Table = &kGame,
    .ComputerBet = KabuComputerBet,
    .SeatStands = KabuPlayerStands,
    .BankerStands = KabuBankerStands,
    .BankerTakesAll = BankerNineAndAce,
    .Settle = Settle,
    .TakeAll = TakeAll,
    .SettleDelay = 120,
};

// Stands at 7 or more, one time in five only at 8 or more.
int StandsAtSeven(const int32_t* row) {
  const int need = RandomRange(0, 4) == 1 ? 8 : 7;
  return KabuHandValue(row) >= need ? 1 : 0;
}

}  // namespace

int KabuHandValue(const int32_t* row) {
  int sum = 0;
  for (int i = 0; i < ValueSlots; ++i)
    if (IsPlainCard(row[i])) sum += Value(row[i]);
  return sum % 10;
}

void KabuComputerBet(int s) {
  TForm1& f = F();
  const CardCode first = f.CardRows[s][0];
  const int v = IsPlainCard(first) ? Value(first) : 0;
  if (v < 5 && RandomRange(0, f.OpponentFaces[s]) == 1) BankerBetChip(s);
  if (v == 4 && RandomRange(0, 2) == 1) BankerBetChip(s);
  if (v == 1 && RandomRange(0, 2) == 1) BankerBetChip(s);
  for (int i = 0; i < 2; ++i)
    if (f.Scores[s] > 0 && RandomRange(0, 8) == 3) BankerBetChip(s);
}

int KabuPlayerStands(int s) {
  const int32_t* row = F().CardRows[s];
  if (FirstTwoAre(row, RankFour, RankAce)) return 1;
  if (RandomRange(0, 3) == 1 && IsPlainCard(row[0]) && IsPlainCard(row[1]) &&
      CardRank(row[0]) == CardRank(row[1]))
    return 0;
  return StandsAtSeven(row);
}

int KabuBankerStands() { return StandsAtSeven(F().TablePile); }

void KabuIdle() { BankerIdle(kRules); }

void KabuMouseDown(int x, int y) { BankerMouseDown(kRules, x, y); }
