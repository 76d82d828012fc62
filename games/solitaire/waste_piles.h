// The shape Calculation (18) and Puss in the Corner (22) share: four base
// cards start four foundations (their card counts in WorkArray1); the stock
// turns one card at a time onto a single waste card (TablePile slot 0); the
// waste card may be dragged onto any of four piles (CardRows rows 0..3,
// newest in slot 0, each card face up) or up to a foundation, and a pile's
// top card only up to a foundation. The held card sits in CardRows row 7.
#pragma once

#include "games/solitaire/solitaire.h"

struct WastePilesGame {
  const SolitaireGame* game;
  int bases[4];  // taken out of the deck, dealt onto foundations 0..3
  bool (*fits)(int card, int foundation);
  bool (*overPile)(int x, int y, int p);
  bool (*overFoundation)(int x, int y, int i);
  int (*pileFor)(int card);      // where the auto player lays the waste card
  void (*drawFoundations)();     // during the deal
};

// The steps the two games share, for their descriptions: the set-up takes
// the base cards out of the deck; the deal lays them onto their foundations
// (cards 0..3), pauses two steps and turns the first stock card (card 6);
// the resolve shows the move, and 15 ticks later an emptied waste takes the
// next stock card without a click.
constexpr int WastePilesDealSteps = 7;
void WastePilesSetUp(const WastePilesGame& w);
void WastePilesDealCard(const WastePilesGame& w, int i);
void WastePilesResolve(const SolitaireGame& g);
void WastePilesDrawHeld(int x, int y);
// A game's description: its table, finder and end test, and its set-up and
// deal card, which call the two above with its WastePilesGame.
constexpr SolitaireGame WastePilesDescription(void (*drawTable)(), int (*findMove)(int),
                                              int (*endTest)(), SolitaireHook setUp,
                                              void (*dealCard)(int)) {
  return {.HintX = 380, .HintY = 350, .DragGame = true, .DrawTable = drawTable,
          .DrawHeld = WastePilesDrawHeld, .FindMove = findMove, .EndTest = endTest,
          .SetUp = setUp, .DealCount = WastePilesDealSteps, .DealCard = dealCard,
          .DealPaced = false, .TestAfterDeal = false, .OwnResolve = WastePilesResolve};
}

void WastePilesMouseDown(const WastePilesGame& w, int x, int y);
void WastePilesMouseUp(const WastePilesGame& w, int x, int y);
// 2 all foundations complete, 1 a stock card or a card that can go up,
// 0 none.
int WastePilesState(const WastePilesGame& w);
// 2 complete; else the first of: a pile top up (foundations outer, piles
// inner), the waste card up, a stock card turned (mode 0, empty waste), the
// waste card onto the pile pileFor chooses.
int WastePilesFindMove(const WastePilesGame& w, int mode);
// The first foundation the card fits, or -1.
int WastePilesFoundationFor(const WastePilesGame& w, int card);
