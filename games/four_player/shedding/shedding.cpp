/*
 * Moves cards between the hands and the table pile, and keeps the suit to follow, all on the one
 * form behind F(). A play has two halves joined by RowRaised: SheddingTakeCard marks a card, and
 * LayRaisedOnDiscard later finds that mark through TakeRaisedCard and pushes the card onto
 * TablePile. The marked slot must therefore stay as it is between the two calls.
 */
#include "games/four_player/shedding/shedding.h"

#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"

namespace {

constexpr int DiscardHandSlots = 52;

}  // namespace

CardCode TakeRaisedCard(int seat, int slots) {
  TForm1& f = F();
  int32_t* hand = f.CardRows[seat];
  for (int s = 0; s < slots; ++s) {
    if (f.RowRaised[seat][s] == 0 || !IsPlainCard(hand[s])) continue;
    const CardCode c = hand[s];
    hand[s] = NoCard;
    f.RowRaised[seat][s] = 0;
    return c;
  }
  return NoCard;
}

bool ComputerChose(const FourPlayerGame& g, int (*choose)(int seat)) {
  if (FourPlayerWaitForHuman(g)) return false;
  F().MoveResult = choose(F().Turn);
  return true;
}

void ResetPlayFields(int32_t noSuit) {
  TForm1& f = F();
  f.LeadSuit = noSuit;
  f.PlayCounter = 0;
  f.RedealsLeft = 0;
}

void TakeWholeTable(int32_t* hand) {
  TForm1& f = F();
  for (int s = 0; s < DiscardHandSlots; ++s) {
    // Empty slots are skipped rather than ending the loop, so a gap in the pile leaves no card
    // behind.
    if (f.TablePile[s] == NoCard) continue;
    PushCard52(hand, f.TablePile[s]);
    f.TablePile[s] = NoCard;
  }
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (f.CardRows[PlayedRow][seat] == NoCard) continue;
    PushCard52(hand, f.CardRows[PlayedRow][seat]);
    f.CardRows[PlayedRow][seat] = NoCard;
  }
}

void ScoresEndTest(const FourPlayerGame& g) {
  SetTickDelay(30);
  FourPlayerEndTest(g, F().Scores);
}

void EmptyTablePile() {
  TForm1& f = F();
  std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
  std::fill(std::begin(f.TablePileFaceUp), std::end(f.TablePileFaceUp), 1);
  std::fill(std::begin(f.TablePileRaised), std::end(f.TablePileRaised), 0);
}

CardCode LayRaisedOnDiscard(int seat) {
  TForm1& f = F();
  const CardCode c = TakeRaisedCard(seat, DiscardHandSlots);
  if (c == NoCard) return NoCard;
  PushCard52(f.TablePile, c);
  f.LeadSuit = CardRank(c) == RankEight ? NoSuitYet : CardSuit(c);
  return c;
}

bool SheddingTakeCard(int seat, bool (*wanted)(CardCode c)) {
  TForm1& f = F();
  // Scanning down from slot 51 lets the highest slot win: with matches in slots 3 and 9, slot 9 is
  // raised. The card itself stays in the hand.
  for (int s = DiscardHandSlots - 1; s >= 0; --s) {
    const CardCode c = f.CardRows[seat][s];
    if (!IsPlainCard(c) || !wanted(c)) continue;
    f.RowRaised[seat][s] = 1;
    return true;
  }
  return false;
}

bool NameSuitOfHighestCard(int seat) {
  TForm1& f = F();
  const int32_t* hand = f.CardRows[seat];
  for (int s = DiscardHandSlots - 1; s >= 0; --s) {
    if (!IsPlainCard(hand[s])) continue;
    f.LeadSuit = CardSuit(hand[s]);
    PlaySoundEffect(SoundCall);
    SetTickDelay(30);
    return true;
  }
  // LeadSuit is not touched here, so after an eight it still reads NoSuitYet.
  SetTickDelay(1);
  return false;
}

int SuitIconAt(int x, int y) {
  // The index is the suit number: (560, 50) falls in the fourth square and gives 3.
  static constexpr HitRect kSuits[4] = {
      {525, 15, 555, 45}, {555, 15, 585, 45}, {525, 45, 555, 75}, {555, 45, 585, 75}};
  for (int suit = 0; suit < 4; ++suit)
    if (PointInRect(x, y, kSuits[suit])) return suit;
  return -1;
}

// The hands are left as they are, so a second call for the same deal would charge them again.
void ChargeHandPenalties(const int32_t (&values)[13]) {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < DiscardHandSlots; ++s)
      if (IsPlainCard(f.CardRows[seat][s])) f.Scores[seat] -= values[CardRank(f.CardRows[seat][s])];
}
