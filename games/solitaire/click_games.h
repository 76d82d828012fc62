// The shape the click solitaires share beyond the frame: their idle step,
// the table redrawn with its hint button (also in the resolve and end-test
// steps), and the selection toggle under the point. Each game gives its
// deal, its drawing and its decision; the rest is here once.
#pragma once

#include "games/solitaire/solitaire.h"

struct ClickGame {
  const SolitaireGame* frame;
  int dealCount;
  // After NewDeck52: the game lays the deal out in its arrays,
  // clears their flags and draws the table that waits for the start.
  void (*layOut)();
  // The table drawn again when the deal is counted: no layout yet, the
  // cards come out one by one.
  void (*drawBeforeDeal)();
  void (*dealCard)(int i);
  // The resolve steps from 1 on: apply, keep or clear the selection; ends
  // with ClickGameResolved() or moves to a further step.
  void (*decide)();
  bool endTestAfterDeal = true;
  // The player's table refreshes every 10 ticks (auto-play goes on at once).
  bool slowPlay = false;
};

void ClickGameIdle(const ClickGame& g);
// The whole table with the unlit hint button.
void ClickGameRedraw(const SolitaireGame& g);
// The resolution is over: PhaseStep 0, PhaseCheckEnd.
void ClickGameResolved();

// Toggles the selection of the first of places n-1 down to 0 that may be
// taken and whose card rectangle (53 by 67 from its place) holds the point,
// then hands over to the resolve step. With overlapping cards the one with
// the higher index lies on top. False when no place was hit.
bool ClickGameToggleAt(int x, int y, int n, bool (*takes)(int i), int& (*selected)(int i),
                       void (*place)(int i, int& px, int& py));

// TablePile as a line of cards: slot i holds a card; its selection flag.
bool LineHolds(int slot);
int& LineSelected(int slot);
// Cards left in the line (slots 0..51).
int LineCount();
