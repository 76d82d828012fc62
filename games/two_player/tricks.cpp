// The shared steps of the two-player trick games: the short deck, the cards
// set aside, leading and answering, the taker of a trick and the timed
// captions.
#include "games/two_player/tricks.h"

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/two_player.h"

namespace {

int* Hand(int side) { return F().CardRows[side]; }

// Plays the first of the first n slots whose card has the least key(card)
// among those with want(card); -1 if none qualifies.
template <typename Want, typename Key>
int LeastSlot(int side, int n, Want want, Key key) {
  // Holds a slot index, not a card, so -1 can mean that nothing has qualified yet.
  int best = -1;
  for (int i = 0; i < n; ++i) {
    const int c = Hand(side)[i];
    if (c == NoCard || !want(c)) continue;
    // The strict comparison keeps the earlier slot on equal keys, so the callers' sort beforehand
    // decides ties.
    if (best < 0 || key(c) < key(Hand(side)[best])) best = i;
  }
  return best;
}

}  // namespace

int RankIndexOrder(int card) { return CardRank(card); }

// Ranks count from 0 for the two, so a lowestRank of 7 drops two to eight, 28 cards, and leaves
// the 24 from nine to ace.
void TrickNewDeck(int lowestRank) {
  TForm1& f = F();
  NewDeck52();
  for (int k = 0; k < 52; ++k)
    if (f.Deck[k] != NoCard && CardRank(f.Deck[k]) < lowestRank) f.Deck[k] = NoCard;
  // Blanking leaves holes scattered through the deck; they must be closed up before cards are
  // taken from it.
  CompactCards52(f.Deck);
}

void SetAside(int card) {
  if (card != NoCard) PushCard52(F().CardRows[SetAsideRow], card);
}

// Row 5 is emptied with the others because its cards are in the new deck again; left there, they
// would exist twice.
void TrickLayOut(int lowestRank) {
  TrickNewDeck(lowestRank);
  EmptyRows(0, SetAsideRow, 0);
}

void TrickNewHand(int lowestRank, bool trickFaceUp) {
  TForm1& f = F();
  f.HandTallies[SideHuman] = f.HandTallies[SideComputer] = 0;
  TrickLayOut(lowestRank);
  // This has to follow TrickLayOut, which turns these rows face down.
  for (int k = 0; k < 53; ++k) f.RowFaceUp[SideHuman][k] = 1;
  if (trickFaceUp) f.RowFaceUp[TrickRow][0] = f.RowFaceUp[TrickRow][1] = 1;
  for (auto& row : f.Grid) row[SideHuman] = row[SideComputer] = 0;
}

bool DealTrickHands(int n, void (*redraw)(int face)) {
  if (DealAlternately(n, [redraw] { redraw(FaceAtRest); })) return true;
  SetTickDelay(60);
  SortHand(SideHuman, n);
  SortHand(SideComputer, n);
  PlaySoundEffect(SoundCard);
  return false;
}

void DrawTrickHandsAndTrick(int n, bool trickMarker) {
  DrawHands(n, 37, 53, true);
  DrawTrickOfTwo(trickMarker);
  F().BackBufferDirty = 1;
}

void SortHand(int side, int n) {
  SortCardsBySuit(Hand(side), F().RowFaceUp[side], F().RowRaised[side], n);
}

bool HandHoldsSuit(int side, int n, int suit) {
  for (int i = 0; i < n; ++i)
    if (Hand(side)[i] != NoCard && CardSuit(Hand(side)[i]) == suit) return true;
  return false;
}

int FirstEmptySlot(int side, int n) {
  for (int i = 0; i < n; ++i)
    if (Hand(side)[i] == NoCard) return i;
  return -1;
}

// The raised flag is cleared at both ends, so neither the played card nor the next card to fill
// this hand slot is drawn raised.
void PlayToTrick(int side, int slot, int trickSlot) {
  TForm1& f = F();
  f.CardRows[TrickRow][trickSlot] = Hand(side)[slot];
  f.RowRaised[TrickRow][trickSlot] = 0;
  Hand(side)[slot] = NoCard;
  f.RowRaised[side][slot] = 0;
}

int HumanTrickSlot(int x, int y, int x0, int pitch, int top, int n, int led) {
  const bool mustFollow = led != NoCard && HandHoldsSuit(SideHuman, n, CardSuit(led));
  // Fanned cards overlap: with x0 27 and pitch 17, x = 50 lies on slots 0 and 1. Slot 1 is tried
  // first, and slot 0 gets the click if slot 1 is empty or fails to follow suit.
  for (int i = n - 1; i >= 0; --i) {
    const int c = Hand(SideHuman)[i];
    if (c == NoCard) continue;
    if (!PointInRect(x, y, x0 + pitch * i, top, x0 + pitch * i + 53, top + 67)) continue;
    if (mustFollow && CardSuit(c) != CardSuit(led)) continue;
    return i;
  }
  return -1;
}

// Any step other than TwoPlayerTrickLead counts as an answer, and neither the phase nor the turn
// is tested here, so the caller must do that first.
bool HumanTrickCard(int x, int y, int x0, int pitch, int n, int humanSlot, int computerSlot,
                    void (*redraw)(int face)) {
  TForm1& f = F();
  const bool lead = f.PhaseStep == TwoPlayerTrickLead;
  const int led = lead ? NoCard : f.CardRows[TrickRow][computerSlot];
  const int slot = HumanTrickSlot(x, y, x0, pitch, 270, n, led);
  if (slot < 0) return false;
  SetTickDelay(60);
  PlaySoundEffect(SoundCard);
  PlayToTrick(SideHuman, slot, humanSlot);
  f.Turn = OtherSide(f.Turn);
  redraw(lead ? FaceAtRest : FaceActing);
  f.PhaseStep = lead ? TwoPlayerTrickAnswer : TwoPlayerTrickBothPlayed;
  return true;
}

// Both cards must be real. Two trumps are settled by the same-suit test, so past it at most one
// card is a trump. Without one, the answer did not follow suit and cannot win.
int TrickTaker(int humanCard, int computerCard, int leader, int trump, CardOrder order) {
  if (CardSuit(humanCard) == CardSuit(computerCard))
    return order(computerCard) < order(humanCard) ? SideHuman : SideComputer;
  if (trump != NoSuit) {
    if (CardSuit(humanCard) == trump) return SideHuman;
    if (CardSuit(computerCard) == trump) return SideComputer;
  }
  return leader;
}

int LeadHighest(int side, int n, int trickSlot, CardOrder order) {
  SortHand(side, n);
  // Negating the order makes the least key the highest card. The slot counts in the sorted hand,
  // not as it stood before the call.
  const int slot =
      LeastSlot(side, n, [](int) { return true; }, [order](int c) { return -order(c); });
  if (slot >= 0) PlayToTrick(side, slot, trickSlot);
  return slot;
}

int FollowLowest(int side, int n, int trickSlot, int led, CardOrder beat, CardOrder discard,
                 int trump) {
  SortHand(side, n);
  const int suit = CardSuit(led);
  auto ofSuit = [suit](int c) { return CardSuit(c) == suit; };
  // By rank index, a led ten (8) against nine, jack and ace of its suit (7, 9, 12) draws the jack,
  // the cheapest card that wins.
  int slot = LeastSlot(side, n, [&](int c) { return ofSuit(c) && beat(c) > beat(led); }, beat);
  if (slot < 0) slot = LeastSlot(side, n, ofSuit, discard);
  // Reached only when the hand is void in the led suit; if trumps were led, this finds nothing
  // either.
  if (slot < 0 && trump != NoSuit)
    slot = LeastSlot(side, n, [trump](int c) { return CardSuit(c) == trump; }, RankIndexOrder);
  if (slot < 0) slot = LeastSlot(side, n, [](int) { return true; }, RankIndexOrder);
  if (slot >= 0) {
    PlayToTrick(side, slot, trickSlot);
    return 1;
  }
  // Nothing in hand: slot 0 is empty too, and nothing is played.
  return 0;
}

void ShowTimedCaption(int x, int y, const std::string& text, int ticks, Stand until) {
  SetTickDelay(ticks);
  WriteCaption(x, y, 24, text, until);
}
