// Daihinmin's computer player: it leads its largest groups, weak ones while
// the deal is young and strong ones once a seat is about to go out, and
// follows with the weakest cards that beat the table, passing now and then
// by temperament; the joker is kept for last.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/centre_pile.h"
#include "games/four_player/shedding/daihinmin.h"

namespace {

int Held(int strength) { return F().ScratchB[strength - 1]; }
bool HoldsJoker() { return F().ScratchB[StrengthJoker - 1] > 0; }

// Raises the first n cards of the strength in slot order (the joker only
// when the strength is the joker's).
void Raise(int seat, int strength, int n) {
  TForm1& f = F();
  for (int s = 0; s < DaihinminHandSlots && n > 0; ++s) {
    const CardCode card = f.CardRows[seat][s];
    if (card == NoCard || f.RowRaised[seat][s] || DaihinminStrength(card) != strength) continue;
    f.RowRaised[seat][s] = 1;
    --n;
  }
}

int SeatsStillPlaying() {
  int n = 0;
  for (int seat = 0; seat < SeatCount; ++seat) n += F().HandTallies[seat] == 0 ? 1 : 0;
  return n;
}

bool SomeSeatHoldsOneCard() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (SeatCardsIn(seat, HandRowSlots) == 1) return true;
  return false;
}

// The group to lead: its strength, for group sizes 4 down to 1; 0 for an
// empty hand.
int LeadStrength(bool strong, int& size) {
  for (size = 4; size >= 1; --size) {
    if (strong) {
      if (size == 1 && HoldsJoker()) return StrengthJoker;
      for (int t = StrengthTwo; t >= StrengthWeakest; --t)
        if (Held(t) == size) return t;
    } else {
      for (int t = StrengthWeakest; t <= StrengthTwo; ++t)
        if (Held(t) == size) return t;
      if (size == 1 && HoldsJoker()) return StrengthJoker;
    }
  }
  return 0;
}

// The weakest strength above `above` held exactly (or at least) n times.
int Weakest(int above, int n, bool atLeast) {
  for (int t = above + 1; t <= StrengthTwo; ++t)
    if (atLeast ? Held(t) >= n : Held(t) == n) return t;
  return 0;
}

int Play(int seat, int strength, int n) {
  Raise(seat, strength, n);
  F().ScratchA[0] = strength;
  return 0;
}

}  // namespace

int DaihinminStrength(CardCode card) {
  if (card == JokerCode || card == SecondJokerCode) return StrengthJoker;
  const int rank = CardRank(card);
  return rank == RankTwo ? StrengthTwo : rank - RankThree + StrengthWeakest;
}

void DaihinminCountCards(int seat, bool raisedOnly) {
  TForm1& f = F();
  for (int i = 0; i <= StrengthJoker; ++i) f.ScratchB[i] = 0;
  for (int s = 0; s < DaihinminHandSlots; ++s) {
    const CardCode card = f.CardRows[seat][s];
    if (card == NoCard || (raisedOnly && f.RowRaised[seat][s] == 0)) continue;
    f.ScratchB[DaihinminStrength(card) - 1] += 1;
  }
}

int DaihinminChoosePlay(int seat) {
  TForm1& f = F();
  const int face = f.OpponentFaces[seat];
  DaihinminCountCards(seat, false);

  if (f.ScratchA[1] == 0) {
    const bool strong = SeatsStillPlaying() == 2 || SomeSeatHoldsOneCard();
    int size = 0;
    const int t = LeadStrength(strong, size);
    if (t == 0) return 1;
    f.ScratchA[1] = size;
    return Play(seat, t, size);
  }

  const int table = f.ScratchA[0], n = f.ScratchA[1];
  if (table == StrengthJoker && n == 1) return 1;
  // A single that only the joker can beat leaves the joker's own chances.
  bool jokerOnly = false;
  if (n == 1) {
    if (const int t = Weakest(table, 1, false)) return Play(seat, t, 1);
    jokerOnly = HoldsJoker();
  }
  if (RandomRange(0, face + 7) == 1) return 1;
  if (!jokerOnly)
    if (const int t = Weakest(table, n, false)) return Play(seat, t, n);
  if (RandomRange(0, face + 2) == 1) return 1;
  if (!jokerOnly)
    if (const int t = Weakest(table, n, true)) return Play(seat, t, n);
  if (HoldsJoker()) {
    if (n == 1) return Play(seat, StrengthJoker, 1);
    for (int t = StrengthTwo; t > table; --t) {
      if (Held(t) >= n - 1) {
        Raise(seat, StrengthJoker, 1);
        return Play(seat, t, n - 1);
      }
    }
  }
  return 1;
}
