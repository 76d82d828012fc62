// What the two capture games, Casino (41) and Scopa (45), share: the score
// panel, the sweep, the hands and the captured rows, and the steps of a
// hand both play alike (the deal, the redeals, the rest of the table to the
// last capturer, the end of a hand).
//
// Hands in CardRows rows 0 and 1 (slots 0 to 3, not closed up), captured
// cards in rows 2 and 3 from slot 0, the table in row 4 (52 slots).
#pragma once

#include <cstdint>

#include "games/two_player/two_player.h"

constexpr int CaptureTableRow = 4;
constexpr int CaptureHandSlots = 4;
constexpr int CaptureTableSlots = 52;

// The sub-steps of PhasePlay both games number alike; each game has its
// own between CaptureChoose and CapturePass.
enum CaptureStep : int32_t {
  CaptureChoose = 0,       // the side to act chooses its card
  CapturePass = 5,         // a sweep scored, the turn passes
  CaptureRedealStep = 6,   // both hands empty: four more cards each
  CaptureRestOfTable = 7,  // the stock is out: the table to the last capturer
  CaptureCount = 8,        // the hand counted
  CaptureEnd = 9,          // the next hand, or the match decided
};

// What the two games do differently.
struct CaptureRules {
  void (*Redraw)() = nullptr;
  // PhasePlay's own steps from CaptureChoose (the computer's choice; the
  // human's waits for his click) up to CapturePass.
  void (*Play)() = nullptr;
  // The deal's last step marks the four table cards (may be null).
  void (*Laid)() = nullptr;
  // Each card the last capturer takes from the table at the end (may be
  // null).
  void (*ScoreCard)(int seat, int card) = nullptr;
  // After the rest of the table is taken (may be null).
  void (*TableCleared)() = nullptr;
  // The hand's own counts, added to the scores.
  void (*CountHand)() = nullptr;
  int Target = 0;            // the score that ends a match
  bool PassSound = false;    // the card sound as the turn passes
};

// PhasePlay: the steps from CapturePass on, the wait for the human's
// choice, and the game's own steps.
void CapturePlay(const CaptureRules& r);

// The score panel: the turn marker (495,130 for the human, 495,110 for the
// computer) and both match scores.
void CasinoDrawScores(int turn);
// A side that has left the table empty scores a sweep.
void CasinoScoreSweep(int side);
// Both hands (backs where RowFaceUp is not 1) and both captured rows.
void CaptureDrawHands();
// The card goes to the end of `seat`'s captured row.
void CaptureTake(int seat, int card);
// One step of PhaseDeal: four cards each, one at a time, then four to the
// table; `laid` (may be null) marks the table cards before the last redraw.
void CaptureDeal(void (*redraw)(), void (*laid)());

// The description of a capture game ruled by `R`: `g` with the deal and
// PhasePlay.
template <const CaptureRules& R>
constexpr TwoPlayerGame CaptureGame(TwoPlayerGame g) {
  g.Deal = TwoPlayerStep(+[] { CaptureDeal(R.Redraw, R.Laid); });
  g.Play = TwoPlayerStep(+[] { CapturePlay(R); });
  return g;
}
