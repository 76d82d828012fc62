// Piles shown as small squared stacks, the rectangles they leave behind for
// the mouse handlers, and the redraw of the bare table with its counters.
#include <QImage>
#include <QRect>

#include "engine/engine.h"
#include "engine/host.h"

namespace {

int CountCards(const int32_t* pile, int from, int to) {
  return CardsIn(pile + from, to - from + 1);
}

// A deep pile shows only a few layers: one per card up to three, then one
// more for every fourteen cards.
int Layers(int n) { return n <= 3 ? n : n / 14 + 3; }

HitRect CardRect(int x, int y, int size) {
  return size == 1 ? HitRect{x, y, x + 73, y + 104} : HitRect{x, y, x + 53, y + 67};
}

// What one stack drawer needs: how to draw layer j of L, and the empty place.
struct StackStyle {
  int32_t card;          // the layers' code
  int32_t topCard;       // the code of the top layer
  int mark;
  bool emptyMarker;      // draw the marker when the pile is empty
  int emptyAlt;
};

// Draws the stack and returns its layer count; rect gets the place one
// step beyond the top layer.
int DrawStack(int x, int y, int size, int n, const StackStyle& st, HitRect& rect) {
  const int layers = Layers(n);
  if (layers == 0) {
    if (st.emptyMarker) DrawCard(MarkerCode, x, y, 0, size, st.emptyAlt);
  } else {
    for (int j = 0; j < layers; ++j)
      DrawCard(j == layers - 1 ? st.topCard : st.card, x - 2 * j, y - 2 * j, st.mark, size, 0);
  }
  rect = CardRect(x - 2 * layers, y - 2 * layers, size);
  return layers;
}

// The stock drawers' empty place: the marker while a redeal is left, else
// its alternate form (or nothing at all for the 52-card stock).
void DrawBackStack(int x, int y, int size, int n, bool blankWhenSpent) {
  TForm1& f = *Form1;
  const bool redeal = f.RedealsLeft > 0;
  StackStyle st{BackCode, BackCode, 0, redeal || !blankWhenSpent, redeal ? 0 : 1};
  f.StockLayers = DrawStack(x, y, size, n, st, f.StockRect);
}

}  // namespace

void DrawSquaredPile(int x, int y, int p) {
  TForm1& f = *Form1;
  const bool faceUp = f.RowFaceUp[p][0] == 1;
  const int32_t card = faceUp ? f.CardRows[p][0] : BackCode;
  StackStyle st{card, card, faceUp ? f.RowHints[p][0] : 0, true, 1};
  DrawStack(x, y, 0, CardsIn(f.CardRows[p], 52), st, f.RowRects[p]);
}

int PointInRect(int x, int y, const HitRect& r) {
  return x > r.Left && x <= r.Right && y > r.Top && y <= r.Bottom ? 1 : 0;
}

void DrawStock52(int x, int y, int size) {
  DrawBackStack(x, y, size, CountCards(Form1->Deck, 0, 51), true);
}

void DrawStock53(int x, int y, int size) {
  DrawBackStack(x, y, size, CountCards(Form1->Deck, 0, 52), false);
}

void DrawPileStackFrom(int x, int y, int size, int from) {
  const int n = from >= 52 ? 0 : CountCards(Form1->TablePile, from < 0 ? 0 : from, 51);
  DrawBackStack(x, y, size, n, false);
}

void DrawPileStackTopFace(int x, int y, int size) {
  TForm1& f = *Form1;
  const int32_t top = f.TablePile[0];
  StackStyle st{top, top, f.TablePileHints[0], true, 1};
  f.PileLayers = DrawStack(x, y, size, CountCards(f.TablePile, 0, 51), st, f.PileRect);
}

void DrawPileStackBackOnTop(int x, int y, int size) {
  TForm1& f = *Form1;
  StackStyle st{f.TablePile[0], BackCode, 0, true, 1};
  f.PileLayers = DrawStack(x, y, size, CountCards(f.TablePile, 0, 51), st, f.PileRect);
}

void DrawPileStackFaceOrBack(int x, int y, int size) {
  TForm1& f = *Form1;
  const int32_t card = f.TablePileFaceUp[0] == 1 ? f.TablePile[0] : BackCode;
  StackStyle st{card, card, 0, true, 1};
  const int n = CountCards(f.TablePile, 0, 51);
  DrawStack(x, y, size, n, st, f.PileRect);
  f.PileLayers = n;
}

void DrawPlayerPile(int x, int y, int size, int p) {
  TForm1& f = *Form1;
  const int32_t top = f.CardRows[p][0];
  StackStyle st{top, top, f.RowHints[p][0], true, 1};
  f.RowCounts[p] = DrawStack(x, y, size, CountCards(f.CardRows[p], 0, 51), st, f.RowRects[p]);
}

void DrawPileTop(int x, int y, int size) {
  TForm1& f = *Form1;
  if (f.TablePile[0] == NoCard) {
    DrawCard(MarkerCode, x, y, f.TablePileHints[0], size, 1);
    f.PileLayers = 0;
    return;
  }
  DrawCard(f.TablePile[0], x, y, f.TablePileHints[0], size, f.TablePileRaised[0]);
  f.PileRect = CardRect(x, y, size);
  f.PileLayers = 1;
}

void DrawPileFan13(int x, int y, int size) {
  TForm1& f = *Form1;
  const int step = CountCards(f.TablePile, 0, 12) >= 7 ? 4 : 9;
  for (int j = 12; j >= 0; --j) {
    if (f.TablePile[j] == NoCard) continue;
    const int cx = x - j * step;
    DrawCard(f.TablePile[j], cx, y, 0, size, f.TablePileRaised[j]);
    f.PileRect = CardRect(cx, y, size);
    f.PileLayers = 1;
  }
}

void RedrawTable() {
  TForm1& f = *Form1;
  if (f.TableBackBuffer && f.TableBackground)
    CopyRectPlain(*f.TableBackBuffer, QRect(0, 0, 600, 400), *f.TableBackground,
                  QRect(0, 0, 600, 400));
  DrawCounters();
}

namespace {

// The bottom line shows the selection's wins and deals once a deal is
// counted, else (and on the level-1 auto-play tour) the coins and games.
bool ShowsSelection() { return Form1->AutoPlayLevel != 1 && Form1->SelectionDeals != 0; }

}  // namespace

void DrawCounters() {
  TForm1& f = *Form1;
  const bool selection = ShowsSelection();
  const int row = selection ? 0 : 1;
  DrawNumber9(selection ? f.SelectionWins : f.Coin, 409, 370, row, 1);
  DrawNumber9(selection ? f.SelectionDeals : f.Game, 20, 370, row, 2);
  f.BackBufferDirty = 1;
}

void DrawWinCount() {
  TForm1& f = *Form1;
  const bool selection = ShowsSelection();
  DrawNumber9(selection ? f.SelectionWins : f.Coin, 409, 370, selection ? 0 : 1, 0);
}
