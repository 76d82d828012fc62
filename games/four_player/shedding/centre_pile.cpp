/*
 * Keeps the shared pile of played cards, from drawing it to moving its cards into the cleared row,
 * and passes the turn round the table. A deal's start empties the cleared row but not TablePile,
 * so cards still on the pile would carry over into the new deal.
 */
#include "games/four_player/shedding/centre_pile.h"

#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"

namespace {

constexpr int PileSlots = 53;
constexpr int PerLine = 7;

}  // namespace

int DrawCentrePile() {
  TForm1& f = F();
  int n = 0;
  for (int i = 0; i < PileSlots; ++i) {
    const CardCode card = f.TablePile[i];
    if (card == NoCard) continue;
    // The place comes from the slot, not from n, so an empty slot leaves a gap: slot 9 is drawn at
    // (452, 75).
    DrawCard(card, 430 + 11 * (i % PerLine), 50 + 25 * (i / PerLine), 0, 0,
             f.TablePileRaised[i]);
    ++n;
  }
  f.BackBufferDirty = 1;
  return n;
}

void DrawPassLabels(int humanY, int x) {
  const int y[SeatCount] = {60, 140, 220, humanY};
  for (int seat = 0; seat < SeatCount; ++seat)
    DrawButton(LabelPass, F().SeatFlags[seat] ? 1 : 0, x, y[seat]);
}

void CentrePileStartDeal() {
  TForm1& f = F();
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  std::fill(std::begin(f.RowFaceUp[PlayedRow]), std::end(f.RowFaceUp[PlayedRow]), 1);
  std::fill(std::begin(f.CardRows[ClearedRow]), std::end(f.CardRows[ClearedRow]), NoCard);
  std::fill(std::begin(f.TablePileFaceUp), std::end(f.TablePileFaceUp), 1);
  std::fill(std::begin(f.TablePileRaised), std::end(f.TablePileRaised), 0);
  f.LeadSuit = NoCard;
  f.TrumpSuit = 0;
}

void CentrePilePassTurn(bool (*skip)(int seat)) {
  TForm1& f = F();
  f.Turn = NextSeatInRound(f.Turn, skip);
  f.PhaseStep = CentrePileRedraw;
}

void CentrePileMatchSetUp(const FourPlayerGame&) {
  std::fill(std::begin(F().CardRows[ClearedRow]), std::end(F().CardRows[ClearedRow]), NoCard);
}

void ClearCentrePile() {
  TForm1& f = F();
  for (int i = 0; i < PileSlots; ++i) {
    // Appended before the slot is emptied, or the card would be lost.
    if (f.TablePile[i] != NoCard) AppendCard(f.CardRows[ClearedRow], f.TablePile[i]);
    f.TablePile[i] = NoCard;
  }
  std::fill(std::begin(f.TablePileFaceUp), std::end(f.TablePileFaceUp), 1);
  std::fill(std::begin(f.TablePileRaised), std::end(f.TablePileRaised), 0);
}

bool SeatHandEmpty(int seat) { return SeatCardsIn(seat, HandRowSlots) == 0; }

int NextSeatInRound(int seat, bool (*skip)(int seat)) {
  int next = (seat + 1) & 3;
  // From seat 2 with seat 3 skipped, next goes 3, then 0. After three skips it is back at `seat`,
  // which is returned without being tested.
  for (int i = 0; i < 3 && skip(next); ++i) next = (next + 1) & 3;
  return next;
}
