// Klondike (game 15) and Whitehead (game 27): seven columns, a stock turned
// three at a time and two redeals, on the shared tableau.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/solitaire.h"
#include "games/solitaire/tableau.h"

namespace {

constexpr int kWhiteheadVariant = 1;  // Whitehead (game 27)

int KlondikeColumnX(int c) { return 7 + 53 * c; }
int KlondikeColumnTop(int) { return 15; }

const TableauRules kKlondike{7, false, true, 6, KlondikeColumnX, KlondikeColumnTop, nullptr, 0};
const TableauRules kWhitehead{7, true, true, 0, KlondikeColumnX, KlondikeColumnTop, nullptr, 0};

const TableauRules& Rules(bool whitehead) { return whitehead ? kWhitehead : kKlondike; }

void DrawKlondikeTable() {
  RedrawTable();
  DrawStockAndWaste();
  DrawTableau();
  DrawFoundations();
}

void EmptyPile(int32_t* pile) {
  for (int i = 0; i < 53; ++i) pile[i] = NoCard;
}

// The visible waste goes under the older waste, its top card in front.
void CoverWaste() {
  for (int i = 2; i >= 0; --i)
    if (F().TablePile[i] != NoCard) PushCard52(F().SparePile, F().TablePile[i]);
  EmptyPile(F().TablePile);
}

// The stock click: a redeal when the stock is empty (the stock then runs in
// the order it was first turned), then up to three cards onto the waste.
void TurnStock() {
  TForm1& f = F();
  if (StockEmpty() && f.RedealsLeft != 0) {
    f.RedealsLeft -= 1;
    CoverWaste();
    int n = 0;
    for (int i = 51; i >= 0; --i)
      if (f.SparePile[i] != NoCard) f.Deck[n++] = f.SparePile[i];
    EmptyPile(f.SparePile);
  }
  CoverWaste();
  for (int i = 0; i < 3 && f.Deck[0] != NoCard; ++i) PushCard52(f.TablePile, PopCard52(f.Deck));
}

int CheckState(bool whitehead) {
  TForm1& f = F();
  const TableauRules& r = Rules(whitehead);
  if (AllKingsHome()) return 2;
  if (f.RedealsLeft > 0) {
    if (!whitehead) f.LeadSuit = 0;
    return 1;
  }
  TurnUpTops(r);
  const TableauMove m = FindTableauMove(r, whitehead ? nullptr : &f.LeadSuit);
  if (m.Kind == TableauMoveKind::Shift) return 1;
  if (m.Kind != TableauMoveKind::None) {
    f.RedealsLeft = 2;
    if (!whitehead) f.LeadSuit = 0;
    return 1;
  }
  if (!StockEmpty()) {
    if (!whitehead) f.LeadSuit = 0;
    return 1;
  }
  if (FindFallbackMove(r).Kind != TableauMoveKind::None) {
    if (!whitehead) f.LeadSuit = 0;
    return 1;
  }
  return 0;
}

int FindMove(bool whitehead, int mode) {
  if (AllKingsHome()) return 2;
  const bool stockCanTurn = !StockEmpty() || F().RedealsLeft != 0;
  // The moves the usual search leaves out only where the stock can do
  // nothing more.
  if (PlayTableauMove(Rules(whitehead), mode, !stockCanTurn)) return 1;
  if (mode == 1) return 1;
  if (!stockCanTurn) return 0;
  TurnStock();
  return F().TablePile[0] == NoCard ? 0 : 1;
}

// The end test, then: with stock and waste all gone no redeal is left.
int EndTest(bool whitehead) {
  const int result = CheckState(whitehead);
  if (F().TablePile[0] == NoCard && F().SparePile[0] == NoCard && StockEmpty()) F().RedealsLeft = 0;
  return result;
}

int KlondikeEndTest() { return EndTest(false); }
int WhiteheadEndTest() { return EndTest(true); }
int KlondikeFindMove(int mode) { return FindMove(false, mode); }
int WhiteheadFindMove(int mode) { return FindMove(true, mode); }

void SetUp(const SolitaireGame& g) {
  TForm1& f = F();
  ClearTableau();
  EmptyPile(f.TablePile);
  EmptyPile(f.SparePile);
  SolitaireClearHints();
  if (g.Variant != kWhiteheadVariant && f.PhaseStep == StartRequested) f.LeadSuit = 0;
  DrawKlondikeTable();
}

// A triangle of seven columns, Klondike's with only its last cards face up.
void LayOut(const SolitaireGame& g) {
  TForm1& f = F();
  for (int c = 0; c < 7; ++c)
    for (int k = 0; k <= c; ++k) {
      f.CardRows[c][k] = PopCard52(f.Deck);
      f.RowFaceUp[c][k] = g.Variant == kWhiteheadVariant || k == c ? 1 : 0;
    }
}

// The stock turns (or is redealt), or the waste card or a run is lifted.
void Lift(int x, int y) {
  TForm1& f = F();
  f.PickFlag = f.PickRow = f.PickIndex = 0;
  if ((f.StockLayers > 0 || f.RedealsLeft != 0) && PointInRect(x, y, f.StockRect)) {
    TurnStock();
    SolitaireMoved();
    return;
  }
  if (f.PileLayers > 0 && f.TablePile[0] != NoCard && PointInRect(x, y, f.PileRect)) {
    for (int j = 0; j < 53; ++j) {
      f.CardRows[TableauHeldRow][j] = NoCard;
      f.RowFaceUp[TableauHeldRow][j] = 0;
    }
    f.CardRows[TableauHeldRow][0] = PopCard52(f.TablePile);
    f.RowFaceUp[TableauHeldRow][0] = 1;
    f.PickFlag = 1;
    f.PickRow = f.PickIndex = -1;
    f.PhaseStep = PlayHolding;
  } else {
    LiftTableauRun(Rules(f.GameNo == 27), x, y);
  }
}

// The end test runs in the resolve for its side effects: cards turned up,
// redeals, the stall count. Whitehead's player table refreshes every 10
// ticks, its auto player's too.
constexpr SolitaireGame Tableau(int variant, int (*findMove)(int), int (*endTest)(),
                                int playTicks) {
  return {.Variant = variant, .HintX = 380, .HintY = 350, .DragGame = true,
          .DrawTable = DrawKlondikeTable, .DrawHeld = DrawHeldRun,
          .DragClearsWasteMark = true, .FindMove = findMove,
          .EndTest = endTest, .Redeals = 2, .SetUp = SetUp, .LayOut = LayOut,
          .DealCount = 49, .DealCard = DealTableauCard, .DealPaced = false,
          .PlayTicks = playTicks, .PlayTicksInAutoPlay = true,
          .AutoPlayRedraws = variant != kWhiteheadVariant, .ResolveRunsEndTest = true};
}
const SolitaireGame kKlondikeGame = Tableau(0, KlondikeFindMove, KlondikeEndTest, 0);
const SolitaireGame kWhiteheadGame =
    Tableau(kWhiteheadVariant, WhiteheadFindMove, WhiteheadEndTest, 10);

}  // namespace

SOLITAIRE_VERBS(Klondike, kKlondikeGame);
SOLITAIRE_VERBS(Whitehead, kWhiteheadGame);

// Klondike's mouse-down serves Whitehead too.
void KlondikeMouseDown(int x, int y) {
  SolitaireDragDown(F().GameNo == 27 ? kWhiteheadGame : kKlondikeGame, x, y, Lift);
}

void KlondikeMouseMove(int x, int y) { SolitaireDragMove(kKlondikeGame, x, y); }
void KlondikeMouseUp(int x, int y) { DropTableauRun(kKlondike, x, y); }
void WhiteheadMouseUp(int x, int y) { DropTableauRun(kWhitehead, x, y); }
