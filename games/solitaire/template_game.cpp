// The patience template: the least a new patience game writes. It is built
// and tested like the games (tests/games/template_game_test.cpp stands it
// in for game 1) but it is not one of them: nothing selects it.
//
// Its rules: the shuffled deck lies in one line whose first eight cards
// show in a row; two shown cards of one rank or one suit leave the line,
// which closes up. An empty line wins; no such pair among the shown cards
// loses.
//
// A new game writes what its rules say and the frame (solitaire.h) does
// the rest: one SolitaireGame with its table, finder, end test, set-up,
// deal and resolve; a mouse-down; and the verbs the registry names
// (entries.h, games/dispatch.cpp), each one line. It joins the tests with a
// kit row (tests/kit/game_rows.cpp). A drag game also gives DragGame, its
// held cards' drawer, a lift for SolitaireDragDown and a drop that ends
// with SolitaireMoved (golf.cpp is the smallest).
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/line.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kShown = 8;

void Place(int i, int& x, int& y) {
  x = 60 + 60 * i;
  y = 150;
}

bool Match(int a, int b) {
  const int x = F().TablePile[a], y = F().TablePile[b];
  return CardRank(x) == CardRank(y) || CardSuit(x) == CardSuit(y);
}

// The first matching pair among the shown cards, in slot order.
bool FirstPair(int& a, int& b) {
  for (a = 0; a < kShown; ++a)
    for (b = a + 1; b < kShown; ++b)
      if (LineHolds(a) && LineHolds(b) && Match(a, b)) return true;
  return false;
}

// ---- the table ----

void DrawWaiting() { RedrawTable(), DrawLineStock(kShown); }
void DrawTable() { DrawWaiting(), DrawLine(kShown, Place); }
void DealCard(int i) { DrawLineStock(kShown), DrawLineCard(i, Place); }

// ---- the rules ----

int EndTest() {
  if (LineCount() == 0) return 2;
  int a, b;
  return FirstPair(a, b) ? 1 : 0;
}

// The finder starts from a clean selection, so that a card the player left
// selected never makes three with the auto player's pair.
int FindMove(int mode) {
  if (LineCount() == 0) return 2;
  ClearLineFlags(kShown, true);
  int a, b;
  if (!FirstPair(a, b)) return 0;
  int* flags = mode == 1 ? F().TablePileHints : F().TablePileRaised;
  flags[a] = flags[b] = 1;
  return 1;
}

// ---- the steps ----

// The table waits with the whole stock; the line is the shuffled deck.
void SetUp(const SolitaireGame&) {
  RedrawTable();
  DrawStock52(410, 30, 0);
  LineFromDeck();
}

// Two selected cards that match leave the line; a lone card waits for its
// partner, and any other selection starts afresh.
void Resolve(const SolitaireGame&) {
  TForm1& f = F();
  int chosen[kShown], n = 0;
  for (int i = 0; i < kShown; ++i)
    if (LineHolds(i) && LineSelected(i) == 1) chosen[n++] = i;
  if (n == 2 && Match(chosen[0], chosen[1])) {
    f.TablePile[chosen[0]] = f.TablePile[chosen[1]] = NoCard;
    CompactCards52(f.TablePile);
    SetTickDelay(20);
  }
  if (n >= 2) ClearLineFlags(kShown, true);
  SolitaireResolved();
}

const SolitaireGame kGame{.HintX = 540, .HintY = 120, .DrawTable = DrawTable,
                          .FindMove = FindMove, .EndTest = EndTest, .SetUp = SetUp,
                          .DrawCounted = DrawWaiting, .DealCount = kShown, .DealCard = DealCard,
                          .Resolve = Resolve};

}  // namespace

SOLITAIRE_VERBS(SolitaireTemplate, kGame);
void SolitaireTemplateMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, kShown, LineHolds, LineSelected, Place);
}
