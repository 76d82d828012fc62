// Esu Appu (game 14): a seven-column tableau of three cards each; a click on
// the stock deals one face-up card onto every column. Builds on the
// Klondike tableau.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/solitaire.h"
#include "games/solitaire/tableau.h"

namespace {

int EsuAppuColumnX(int c) { return 7 + 53 * c; }
int EsuAppuColumnTop(int) { return 15; }

const TableauRules kEsuAppu{7, false, false, 6, EsuAppuColumnX, EsuAppuColumnTop, nullptr, 0};

void DrawEsuAppuTable() {
  RedrawTable();
  DrawStock52(520, 290, 0);
  DrawTableau();
  DrawFoundations();
}

// One face-up card after the last card of each column, while the stock lasts.
void DealStockRow() {
  for (int c = 0; c < 7 && F().Deck[0] != NoCard; ++c) {
    const int n = TableauCount(c);
    F().CardRows[c][n] = PopCard52(F().Deck);
    F().RowFaceUp[c][n] = 1;
  }
}

int EsuAppuState() {
  if (AllKingsHome()) return 2;
  if (!StockEmpty()) {
    F().LeadSuit = 0;
    return 1;
  }
  return TableauTableDecides(kEsuAppu);
}

int EsuAppuFindMove(int mode) {
  if (AllKingsHome()) return 2;
  // The moves the usual search leaves out only once the stock is spent.
  if (PlayTableauMove(kEsuAppu, mode, StockEmpty())) return 1;
  if (StockEmpty()) return 0;
  if (mode == 0) DealStockRow();
  return 1;
}

void SetUp(const SolitaireGame&) {
  TForm1& f = F();
  ClearTableau();
  SolitaireClearHints();
  if (f.PhaseStep == StartRequested) f.LeadSuit = 0;
  DrawEsuAppuTable();
}

// Three cards a column, the last face up.
void LayOut(const SolitaireGame&) {
  TForm1& f = F();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c) {
      f.CardRows[c][r] = PopCard52(f.Deck);
      f.RowFaceUp[c][r] = r == 2 ? 1 : 0;
    }
}

// The stock deals a row, or a run is lifted.
void Lift(int x, int y) {
  TForm1& f = F();
  f.PickFlag = f.PickRow = f.PickIndex = 0;
  if (f.StockLayers > 0 && PointInRect(x, y, f.StockRect)) {
    DealStockRow();
    SolitaireMoved();
    return;
  }
  LiftTableauRun(kEsuAppu, x, y);
}

const SolitaireGame kGame{.HintX = 380, .HintY = 350, .DragGame = true,
                          .DrawTable = DrawEsuAppuTable, .DrawHeld = DrawHeldRun,
                          .FindMove = EsuAppuFindMove, .EndTest = EsuAppuState, .SetUp = SetUp,
                          .LayOut = LayOut, .DealCount = 21, .DealCard = DealTableauCard,
                          .DealPaced = false};

}  // namespace

SOLITAIRE_VERBS(EsuAppu, kGame);

void EsuAppuMouseDown(int x, int y) { SolitaireDragDown(kGame, x, y, Lift); }

void EsuAppuMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }
void EsuAppuMouseUp(int x, int y) { DropTableauRun(kEsuAppu, x, y); }
