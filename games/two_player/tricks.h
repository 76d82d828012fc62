// What the two-player trick games on stripped decks share (Piquet, Ecarte,
// Sixty-six; American Pinochle and Jass may use it too): the short deck, the
// cards set aside, the human's lead and answer, the computer's scan of its
// hand in suit order, the taker of a trick and the captions shown for a few
// seconds.
//
// Hands lie in CardRows rows 0 (the human) and 1 (the computer); a played
// slot stays empty (99) until the game sorts or refills the hand. The trick
// lies in row 4 at slots the game names. Cards that leave the play without a
// won pile of their own (exchanged away, discarded, or the cards of a
// finished trick where the game keeps no won piles) go to row 5, which no
// drawer shows, so that every card of the deck is always somewhere.
//
// The computer scans its hand after SortCardsBySuit: among equal candidates
// the first in suit order (spades, hearts, diamonds, clubs; the ace first
// within a suit) is chosen.
#pragma once

#include <string>

#include "engine/cards.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/two_player/two_player.h"

// An order of the cards within a suit: larger is higher.
using CardOrder = int (*)(int card);
// The rank index itself: two lowest, ace highest.
int RankIndexOrder(int card);

constexpr int SetAsideRow = 5;
constexpr int TrickRow = 4;
constexpr int NoSuit = -1;

// A shuffled and cut Deck without the ranks below `lowest`, compacted.
void TrickNewDeck(int lowestRank);
// `card` out of play, onto the front of row 5 (99 is ignored).
void SetAside(int card);
// A new match's lay-out: the short deck, rows 0 to 5 emptied face down.
void TrickLayOut(int lowestRank);
// A new hand: no tallies, the short deck, rows 0 to 5 emptied face down but
// the human's hand (and, where `trickFaceUp`, the trick's two slots), and
// the hand's score sheet (Grid) cleared.
void TrickNewHand(int lowestRank, bool trickFaceUp);

// The description of a trick game on a short deck from `LowestRank` up,
// whose table `Redraw` draws with a portrait face: `g` with the set-up it
// leaves out. A match lays the short deck out; the table shows at rest; a
// hand comes from a new short deck (the trick's slots face up where
// `TrickFaceUp`), the computer to act first.
template <int LowestRank, bool TrickFaceUp, void (*Redraw)(int face)>
constexpr TwoPlayerGame TrickGame(TwoPlayerGame g) {
  if (!g.LayOut.Given()) g.LayOut = TwoPlayerStep(+[] { TrickLayOut(LowestRank); });
  if (!g.ShowTable.Given()) g.ShowTable = TwoPlayerStep(+[] { Redraw(FaceAtRest); });
  if (!g.NewHand.Given()) {
    g.NewHand = TwoPlayerStep(+[] {
      TrickNewHand(LowestRank, TrickFaceUp);
      TwoPlayerFirstTurn(SideComputer);
      Redraw(FaceAtRest);
    });
  }
  return g;
}

// PhaseDeal's steps of a hand dealt one card at a time (DealAlternately,
// redrawn by `redraw` at rest). False once both hands of n are full, after
// the last step: both sorted, the card sound and a pause of 60 ticks; the
// game's own end of the deal follows.
bool DealTrickHands(int n, void (*redraw)(int face));

// The table of Ecarte and Sixty-six: both hands of n, slot i at x
// 37 + 53 i, their empty slots marked, and the trick of two (its empty slots
// marked where `trickMarker`).
void DrawTrickHandsAndTrick(int n, bool trickMarker);

// Sorts the first n slots of `side`'s hand by suit (flags go along).
void SortHand(int side, int n);
// True when one of the first n slots of `side`'s hand holds a card of `suit`.
bool HandHoldsSuit(int side, int n, int suit);
// The first empty slot of the first n of `side`'s hand, or -1.
int FirstEmptySlot(int side, int n);
// Moves hand slot `slot` of `side` into trick slot `trickSlot`; the hand slot
// is left empty.
void PlayToTrick(int side, int slot, int trickSlot);

// The human's click on a fanned hand of n slots, slot i at (x0 + pitch i,
// top), 53 by 67, tried from the top card (slot n-1) down. Only a slot that
// holds a card can be played; while `led` is a card and the hand holds its
// suit, only a card of that suit (the scan goes on to the card beneath).
// Returns the slot, or -1.
int HumanTrickSlot(int x, int y, int x0, int pitch, int top, int n, int led = NoCard);

// The steps of a trick as HumanTrickCard plays into it.
enum TwoPlayerTrickStep : int32_t {
  TwoPlayerTrickLead = 0,
  TwoPlayerTrickAnswer = 1,
  TwoPlayerTrickBothPlayed = 2,
};

// The human's card to the trick, from a click on his hand of n slots at
// (x0 + pitch i, 270): at TwoPlayerTrickLead his lead, else his answer to
// the computer's card in trick slot `computerSlot` (he follows suit when he
// can). The card goes to trick slot `humanSlot`, Turn passes, the table is
// redrawn (`redraw` with the computer acting after an answer) and the next
// step is TwoPlayerTrickAnswer after a lead, TwoPlayerTrickBothPlayed after
// an answer, 60 ticks on. False when the click plays nothing.
bool HumanTrickCard(int x, int y, int x0, int pitch, int n, int humanSlot, int computerSlot,
                    void (*redraw)(int face));

// The side that takes a trick: of one suit, the higher card by `order`
// (the computer's unless its card is lower); of two suits, a trump of `trump`
// (NoSuit: none), else the leader.
int TrickTaker(int humanCard, int computerCard, int leader, int trump, CardOrder order);

// The computer's lead of the highest card by `order`: the hand is sorted
// first, so the first such card in suit order. Returns the slot played, -1
// for an empty hand.
int LeadHighest(int side, int n, int trickSlot, CardOrder order);
// The computer's answer to `led`, the first rule that finds a card: the
// lowest card of the led suit above it by `beat`; the lowest card of the
// led suit by `discard`; the lowest trump (NoSuit: no such rule) by rank
// index; the lowest card by rank index. The hand is sorted first. Returns 1
// when a card was played, 0 for an empty hand (nothing is played then).
int FollowLowest(int side, int n, int trickSlot, int led, CardOrder beat, CardOrder discard,
                 int trump);

// The computer's card to the trick (in auto-play the human's too):
// `play(Turn)` with the card sound, Turn passes, the table is redrawn with
// `face` and the next step is `next`. False, with nothing played, on the
// human's turn.
template <typename Play>
bool ComputerPlaysCard(Play play, void (*redraw)(int face), int face, int next) {
  TForm1& f = F();
  if (!ComputerActs()) return false;
  PlaySoundEffect(SoundCard);
  play(f.Turn);
  f.Turn = OtherSide(f.Turn);
  redraw(face);
  f.PhaseStep = next;
  return true;
}

// One line of 24 points at (x, y), standing through the pause of `ticks`
// that it sets (or `until` says otherwise).
void ShowTimedCaption(int x, int y, const std::string& text, int ticks,
                      Stand until = Stand::UntilNextStep);
