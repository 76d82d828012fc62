// Puss in the Corner (22): the four aces build up by colour in a square in
// the middle; the waste card may be laid on any of four corner piles, and
// the corner piles' top cards may only go up to the foundations.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/waste_piles.h"

namespace {

int FoundationX(int f) { return 150 + 53 * (f % 2); }
int FoundationY(int f) { return 120 + 67 * (f / 2); }
int PileX(int p) { return p % 2 == 0 ? 80 : 273; }
int PileY(int p) { return 90 + 127 * (p / 2); }

// A foundation takes the next rank up in the colour of its ace; a king ends it.
bool Fits(int c, int f) {
  const int t = Form1->Foundations[f];
  if (t == NoCard || CardIsRed(c) != CardIsRed(t)) return false;
  return CardRank(t) != RankKing && CardRank(c) == WrappedRankAbove(CardRank(t));
}

bool OverPile(int x, int y, int p) { return PointInRect(x, y, Form1->RowRects[p]); }

bool OverFoundation(int x, int y, int f) {
  return PointInRect(x, y, FoundationX(f), FoundationY(f), FoundationX(f) + 53, FoundationY(f) + 67);
}

// Where the auto player lays the waste card: on its own rank, kings and
// queens and jacks into the last corner, into an empty corner, on the
// nearest higher rank, on any higher rank, else by rank.
int PileFor(int w) {
  const int r = CardRank(w);
  auto top = [](int p) { return Form1->CardRows[p][0]; };
  for (int p = 0; p < 4; ++p)
    if (top(p) != NoCard && CardRank(top(p)) == r) return p;
  if (top(3) == NoCard && r >= RankJack) return 3;
  for (int p = 0; p < 3; ++p)
    if (top(p) == NoCard) return p;
  for (int d = 0; d <= 10 - r; ++d)
    for (int p = 0; p < 4; ++p)
      if (top(p) != NoCard && CardRank(top(p)) == r + d) return p;
  for (int p = 0; p < 4; ++p)
    if (top(p) != NoCard && CardRank(top(p)) > r) return p;
  return r / 3;
}

void DrawPussInTheCornerFoundations() {
  for (int f = 0; f < 4; ++f) {
    const int top = Form1->Foundations[f];
    if (top != NoCard) {
      DrawCard(top, FoundationX(f), FoundationY(f), Form1->FoundationHints[f], 0, 0);
    } else {
      DrawCard(MarkerCode, FoundationX(f), FoundationY(f), 0, 0, 1);
    }
  }
  Form1->BackBufferDirty = 1;
}

void DrawPussInTheCornerPiles() {
  for (int p = 0; p < 4; ++p) DrawSquaredPile(PileX(p), PileY(p), p);
  Form1->BackBufferDirty = 1;
}

void DrawTable() {
  RedrawTable();
  DrawStockAndWaste();
  DrawPussInTheCornerPiles();
  DrawPussInTheCornerFoundations();
}

extern const WastePilesGame kPuss;
void SetUp(const SolitaireGame&) { WastePilesSetUp(kPuss); }
void DealCard(int i) { WastePilesDealCard(kPuss, i); }
int PussInTheCornerState() { return WastePilesState(kPuss); }

const SolitaireGame kGame = WastePilesDescription(DrawTable, PussInTheCornerFindMove,
                                                  PussInTheCornerState, SetUp, DealCard);
const WastePilesGame kPuss = {&kGame, {12, 25, 38, 51}, Fits, OverPile, OverFoundation, PileFor,
                              DrawPussInTheCornerFoundations};

}  // namespace

int PussInTheCornerFindMove(int mode) { return WastePilesFindMove(kPuss, mode); }
SOLITAIRE_VERBS(PussInTheCorner, kGame);
void PussInTheCornerMouseDown(int x, int y) { WastePilesMouseDown(kPuss, x, y); }
void PussInTheCornerMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }
void PussInTheCornerMouseUp(int x, int y) { WastePilesMouseUp(kPuss, x, y); }
