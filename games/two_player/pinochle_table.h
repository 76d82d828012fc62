// The trick-and-meld table of American Pinochle (38) and Jass (43): a
// stock, a turned-up trump, two hands of up to twelve cards, a trick of two,
// and a row per side for the melds (or the won cards). After each trick its
// winner may lay a meld; both sides then draw while the stock lasts.
//
// Rows 0 and 1 hold the hands, 2 and 3 the meld (or won) rows, 4 the trick
// (slot 0 the human's card, slot 1 the computer's); TablePile slot 0 is the
// up-card, whose suit is trumps; SparePile[code] counts the copies of a
// card that are out (seen by both sides).
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "games/two_player/two_player.h"

// The sub-steps of PhasePlay both games number alike.
enum PinochleStep : int32_t {
  PinochleLead = 0,
  PinochleAnswer = 1,
  PinochleTrick = 2,
  PinochleMeld = 3,  // the trick's winner may meld
  PinochleMeldAccepted = 4,
  PinochleRedeal = 5,    // American Pinochle: a hand that cannot lead to the first trick
  PinochleNoWinner = 6,  // American Pinochle: two cards that stop each other
  PinochleEndTrick = 7,  // no meld: the trick is cleared
  PinochleWin = 8,
  PinochleLayMeld = 9,
  PinochleProposed = 10,  // the human's best meld shown raised
  PinochleWait = 11,      // the human won with nothing to meld
};

// The sub-steps of PhaseResolve, after a trick.
enum PinochleResolveStep : int32_t {
  PinochleDrawCards = 0,  // both sides draw; a hand run out ends the hand
  PinochleDecided = 1,    // the match is over
  PinochleNextLead = 2,   // the hands sorted for the next trick
};

// The portrait rows of this table beyond the shared ones.
constexpr int FaceRivalMelded = 3;
constexpr int FaceHumanMelds = 5;

// What the two games do differently around the meld.
struct PinochleRules {
  int HandSlots = 12;
  // Raises the cards of the meld `side` should lay and returns 1; 0 when
  // it has none.
  int (*ChooseMeld)(int side) = nullptr;
  // The human's MELD button: his raised cards judged as a meld
  // (PinochleSelectionChecked).
  void (*CheckSelection)() = nullptr;
  // The raised flag of the card under (x, y) that the human may raise for a
  // meld; null for none.
  int32_t* (*MeldCardAt)(int x, int y) = nullptr;
  // PinochleLayMeld: the raised cards of `side`, the trick's winner, become
  // its meld (PinochleMeldLaid), after a pause of 30 ticks.
  void (*LayMeld)(int side) = nullptr;
  // While the human chooses his meld: the step's pause and his portrait.
  int ChooseTicks = 20;
  int ChooseFace = FaceHumanMelds;
  bool AcceptSound = false;  // the card sound when a meld is accepted
  int ProposedTicks = 30;    // the pause that shows the proposed meld
  // After a trick the human won with nothing to meld: `WaitSteps` steps of
  // `WaitTicks` before the trick is cleared (a click clears it at once).
  int WaitTicks = 30;
  int WaitSteps = 10;
  // The stock: `Copies` of every card from `LowestRank` up; a new match's
  // first side to act.
  int LowestRank = RankNine;
  int Copies = 1;
  int FirstSide = SideComputer;
  // PhaseResolve's PinochleDrawCards and PinochleNextLead (PinochleResolve).
  int (*AfterDraw)() = nullptr;
  int NextLeadTicks = 0;
};

// A new stock in Deck: `copies` of every card from `lowest` up to the ace,
// shuffled, cut and compacted (ClearTable52 first, so TablePile is empty).
void PinochleNewStock(int lowest, int copies);
// Rows 0 to 7 emptied, face up and not raised, the computer's hand face
// down, and no card counted out yet.
void PinochleNewDeal();
// The lay-out of a new match: a fresh stock and deal, Turn to `firstSide`.
void PinochleLayOut(int lowest, int copies, int firstSide);
// The side's marks: its hand slots 0..11, its trick slot and its meld row.
void PinochleClearRaised(int side);
// While the stock holds two cards or more: the trick's winner, then the
// other side, takes the top card into the first empty of its `slots` hand
// slots. False when the stock is too low to draw.
bool PinochleDrawFromStock(int winner, int slots);
// Both hands sorted by suit.
void PinochleSortHands(int slots);
// A card counted out: both sides have seen it.
void PinochleCountOut(int card);

// The computer plays its card (in auto-play the human's too) with
// `choose(Turn)`, then Turn passes and the next step is `next`; on the
// human's turn the table waits, redrawn every `waitTicks`.
void PinochlePlayCard(int (*choose)(int side), int waitTicks, int next);
// The steps of the meld both games share: PinochleWin, PinochleMeld,
// PinochleMeldAccepted, PinochleLayMeld, PinochleEndTrick, PinochleProposed
// and PinochleWait. False for another step.
bool PinochleMeldStep(const PinochleRules& r);
// The human's clicks while he may meld (PinochleMeld) or waits after his
// trick (PinochleWait). False for another step.
bool PinochleMeldMouseDown(const PinochleRules& r, int x, int y);
// The end of the human's MELD: an exact meld is accepted (PinochleMeldAccepted
// after `acceptTicks`); else his selection is dropped and he chooses again.
void PinochleSelectionChecked(bool exact, int acceptTicks);
// The meld laid: the table redrawn, and PhaseResolve.
void PinochleMeldLaid(int side);
// The trick is taken: the winner to act, the table redrawn with the
// winner's face, and PinochleWin.
void PinochleTrickTaken(int winner);
// PhaseResolve, after a trick (the steps of PinochleResolveStep):
//   PinochleDrawCards  both sides' marks cleared, both draw from the stock,
//                      then `afterDraw` says what follows (it sets PhaseStep
//                      or ends the hand) and returns the portrait's face for
//                      the redraw; a match it decides (PinochleDecided) for
//                      the human is counted before that redraw;
//   PinochleDecided    the banner: the higher total wins, a tie going to the
//                      computer;
//   PinochleNextLead   after a pause of `nextLeadTicks` (0: the pause set
//                      before stands), both hands sorted and the next trick.
void PinochleResolve(int slots, int (*afterDraw)(), int nextLeadTicks);

// Where a caption about the human's side stands: below the trick, clear of
// the hand.
constexpr TablePoint PinochleHumanCaption{30, 224};
// "Win" beside the side that took the trick, through the step's pause.
void PinochleWinCaption(int winner);
// The turn marker when `marker` is non-zero (as DrawTurnMarkerAndScores),
// then both scores.
void PinochleDrawScores(int side, int marker);
// The hands, the trick and both meld rows.
void PinochleDrawTable();
// The whole table: the stock at (520,150), the up-card at (450,150), the
// rows, the portrait with expression `face`, the marker of Turn and the
// scores, then LabelMeld and LabelPass in the given states (-1: not shown).
void PinochleRedraw(int face, int meld = -1, int pass = -1);

// The description of a game at this table, ruled by `R`: `g` with the
// match's lay-out (PinochleLayOut), the table shown at rest and PhaseResolve
// (PinochleResolve).
template <const PinochleRules& R>
constexpr TwoPlayerGame PinochleGame(TwoPlayerGame g) {
  g.LayOut = TwoPlayerStep(+[] { PinochleLayOut(R.LowestRank, R.Copies, R.FirstSide); });
  g.ShowTable = TwoPlayerStep(+[] { PinochleRedraw(FaceAtRest); });
  g.Resolve = TwoPlayerStep(+[] { PinochleResolve(R.HandSlots, R.AfterDraw, R.NextLeadTicks); });
  return g;
}
