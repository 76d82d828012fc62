// The trick of the four-player trick games: row 4, the lead, following suit,
// the taker.
#include "games/four_player/tricks/trick.h"

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"

namespace {

// Keeps the trick in the shared form: each seat's card lies in PlayedRow at the seat's own index,
// and LeadSuit holds the suit to follow. TrickMayPlay tests a slot, TrickPlayCard moves the card
// without testing it, and TrickWinner judges the row by LeadSuit, so it has to run before
// TrickClear resets both.
constexpr int HandSlots = 52;

// Card a beats card b in a trick led in `lead` with trumps `trump`.
bool Beats(CardCode a, CardCode b, int32_t lead, int32_t trump) {
  if (!IsPlainCard(a)) return false;
  // Even an off-suit plain card beats one that is not plain.
  if (!IsPlainCard(b)) return true;
  const bool aTrump = CardSuit(a) == trump, bTrump = CardSuit(b) == trump;
  if (aTrump != bTrump) return aTrump;
  if (aTrump) return CardRank(a) > CardRank(b);
  // No trumps from here on: off the lead a card beats no plain card, so with hearts led the ace of
  // spades loses to the two of hearts.
  if (CardSuit(a) != lead) return false;
  return CardSuit(b) != lead || CardRank(a) > CardRank(b);
}

}  // namespace

int HandSuitCount(int seat, int suit) {
  int n = 0;
  for (int s = 0; s < HandSlots; ++s) {
    const CardCode c = F().CardRows[seat][s];
    n += IsPlainCard(c) && CardSuit(c) == suit ? 1 : 0;
  }
  return n;
}

CardCode TrickHandCard(int seat, int slot) {
  if (slot < 0 || slot >= HandSlots) return NoCard;
  return F().CardRows[seat][slot];
}

bool TrickMayPlay(int seat, int slot) {
  const TForm1& f = F();
  const CardCode c = TrickHandCard(seat, slot);
  if (c == NoCard) return false;
  if (f.LeadSuit == NoSuit) return true;
  // A card that is not plain follows no suit, so it needs a hand void of the lead.
  return (IsPlainCard(c) && CardSuit(c) == f.LeadSuit) || HandSuitCount(seat, f.LeadSuit) == 0;
}

void TrickPlayCard(int seat, int slot) {
  TForm1& f = F();
  const CardCode c = f.CardRows[seat][slot];
  f.CardRows[PlayedRow][seat] = c;
  f.CardRows[seat][slot] = NoCard;
  f.RowRaised[seat][slot] = 0;
  // A lead that is not plain leaves the suit open for the next plain card to set.
  if (f.LeadSuit == NoSuit && IsPlainCard(c)) f.LeadSuit = CardSuit(c);
}

int TrickCardCount() { return CardsIn(F().CardRows[PlayedRow], SeatCount); }

int TrickSeatOf(CardCode card) {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (F().CardRows[PlayedRow][seat] == card) return seat;
  return -1;
}

// The order of the list decides, not that of the seats.
int FirstInTrick(const CardCode* order, int n) {
  for (int i = 0; i < n; ++i) {
    const int seat = TrickSeatOf(order[i]);
    if (seat >= 0) return seat;
  }
  return -1;
}

int TrickCardsLeft() {
  int n = TrickCardCount();
  for (int seat = 0; seat < SeatCount; ++seat) n += SeatCardsIn(seat);
  return n;
}

bool TrickNoCardsLeft() { return TrickCardsLeft() == 0; }

int TrickNextSeat() { return (F().Turn + 1) & 3; }

int TrickWinner(int32_t trumpSuit) {
  const TForm1& f = F();
  const int32_t* trick = f.CardRows[PlayedRow];
  for (int seat = 0; seat < HumanSeat; ++seat) {
    bool best = true;
    for (int other = 0; other < SeatCount && best; ++other)
      if (other != seat) best = Beats(trick[seat], trick[other], f.LeadSuit, trumpSuit);
    if (best) return seat;
  }
  // Also the answer when no seat beats all others, as with an empty row.
  return HumanSeat;
}

void TrickClear() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    f.CardRows[PlayedRow][seat] = NoCard;
    f.RowRaised[PlayedRow][seat] = 0;
  }
  f.LeadSuit = NoSuit;
}
