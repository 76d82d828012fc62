// What the plain trick games around the trick routine (trick.h) share: the
// deal that starts at Turn, the four-number panel, and one play loop.
//
// Four Jacks, Confirmation, Last In and Whist each give the loop their own
// deck filter, deal start, judge and score; the loop runs the rest:
//   PhasePlay step 0   the game's DealOver: true ends play (PhaseResolve 0),
//                      else step 1.
//   step 1             the seat at Turn plays: the human (auto-play off)
//                      waits with a redraw every 10 ticks for the game's
//                      input, which plays the card and sets step 2; a
//                      computer seat plays by the game's ChooseCard. A seat
//                      with no card to play goes to step 3.
//   step 2             SoundCard, the acting portrait, the game's Played
//                      (a count, say), the hand closed up (CloseUp, else
//                      CompactCards52).
//   step 3             every seat has played or holds no card: step 4;
//                      else Turn passes on and step 0 (or, for a game
//                      whose AfterPassOn says so, straight to step 1).
//   step 4             JudgeDelay, the game's Judge: Turn to the taker, the
//                      score, its own redraw with the portraits of the trick.
//   step 5             the game's Gather (null: TrickClear), a redraw, then
//                      step AfterGather: 0, or a step of the game's own
//                      (the draw from the stock of the joker trick games).
// Other PhasePlay steps (a bid, a trump shown) go to the game's OtherStep.
// Every play step starts at a delay of 15 ticks.
//
// DrawFourScores is the panel of four numbers beside the seats: the bid
// counters of Confirmation, the deal points of Two-Ten-Jack (a game's
// FourPlayerGame::DrawStatus or DrawTable draws it). A game that keeps Turn
// deals from it (FourPlayerDeal::OnePerSeat with KeepsTurn), which leaves
// the first slots of the seats before Turn empty: TrickCloseUpHands, as its
// AfterDeal or the first thing of its own, closes them up (Four Jacks,
// Confirmation and Whist here; Face Cards, Two-Ten-Jack and Seven Up deal
// the same way).
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "games/four_player/four_player.h"

// HandTallies[0] to [3] as nine-digit numbers at x = 320, y = 70, 150, 230
// and 310, first digit colour, no label: the digits fill x = 360 to 450. A
// negative number shows its minus sign.
void DrawFourScores();

// Rows 0 to 3 closed up: a deal from Turn leaves the first slots of the
// seats before Turn empty.
void TrickCloseUpHands();

// The loop's PhasePlay steps, as above.
enum TrickTableStepName : int32_t {
  TrickCheckOver = 0,
  TrickSeatPlays = 1,
  TrickCardPlayed = 2,
  TrickAllPlayed = 3,
  TrickJudgeStep = 4,
  TrickGatherStep = 5,
};

struct TrickTable {
  const FourPlayerGame* table = nullptr;
  bool (*DealOver)() = nullptr;
  // Plays a card for the seat (trick.h's TrickPlayCard); 1 when it has none.
  int (*ChooseCard)(int seat) = nullptr;
  void (*Played)(int seat) = nullptr;
  void (*CloseUp)(int seat) = nullptr;
  // The step after Turn has passed on within a trick.
  int AfterPassOn = 0;
  int JudgeDelay = 30;
  void (*Judge)() = nullptr;
  void (*Gather)() = nullptr;
  int AfterGather = 0;
  void (*OtherStep)() = nullptr;
};

// One PhasePlay step of the loop above.
void TrickTableStep(const TrickTable& t);

// A seat has played to the trick or holds no card (it sits the trick out).
bool TrickSeatDone(int seat);

// The portraits after a trick: the taker's in `takerRow`, the other
// computers' in `othersRow`; all three in `othersRow` when the human took it.
void DrawTakerPortraits(int taker, int takerRow, int othersRow);

// Card choice for the computers of the plain trick games: slots of a seat's
// hand (CardRows[seat]) by rank, scanning slots in order so that among equal
// cards the first in the hand is chosen. `fits` filters the cards; each
// returns -1 when no card qualifies.
template <typename Fits>
int TrickSlotOfRank(int seat, int rank, Fits fits) {
  for (int s = 0; s < 52; ++s) {
    const CardCode c = Form1->CardRows[seat][s];
    if (IsPlainCard(c) && CardRank(c) == rank && fits(c)) return s;
  }
  return -1;
}

template <typename Fits>
int TrickLowest(int seat, Fits fits) {
  for (int rank = RankTwo; rank <= RankAce; ++rank) {
    const int s = TrickSlotOfRank(seat, rank, fits);
    if (s >= 0) return s;
  }
  return -1;
}

// The highest card passing `fits` of a rank above `above`.
template <typename Fits>
int TrickHighestAbove(int seat, int above, Fits fits) {
  for (int rank = RankAce; rank > above; --rank) {
    const int s = TrickSlotOfRank(seat, rank, fits);
    if (s >= 0) return s;
  }
  return -1;
}
