// Yukon (game 16): six columns without stock; any face-up card moves with
// whatever lies on it. Follows Klondike's card order, drops, finder and end
// test.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/solitaire.h"
#include "games/solitaire/tableau.h"

namespace {

constexpr int kColumnTop[6] = {115, 95, 75, 55, 35, 15};

int YukonColumnX(int c) { return 20 + 53 * c; }
int YukonColumnTop(int c) { return kColumnTop[c]; }
int YukonSqueezeExtra(int c) { return 5 - c; }

// The end test counts five shift results, not six as in Klondike.
const TableauRules kYukon{6, false, false, 5, YukonColumnX, YukonColumnTop, YukonSqueezeExtra, 5};

void DrawYukonColumns() {
  for (int c = 0; c < 6; ++c)
    DrawTableauColumn(c, YukonColumnX(c), YukonColumnTop(c), YukonSqueezeExtra(c));
  F().BackBufferDirty = 1;
}

void DrawYukonTable() {
  RedrawTable();
  DrawYukonColumns();
  DrawFoundationsAt365();
}

// The backs appear line by line from the top, each line from the leftmost
// column that reaches it.
constexpr int kBackCol[21] = {5, 4, 5, 3, 4, 5, 2, 3, 4, 5, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
constexpr int kBackRow[21] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5};

void DealYukonCard(int step) {
  if (step < 21) {
    DrawCard(BackCode, 20 + 53 * kBackCol[step], 15 + 20 * kBackRow[step], 0, 0, 0);
  } else {
    const int k = step - 21, r = k / 6, c = k % 6;
    DrawCard(F().CardRows[c][c + 1 + r], 20 + 53 * c, 135 + 20 * r, 0, 0, 0);
  }
  PlaySoundEffect(SoundCard);
  SetTickDelay(7);
  F().BackBufferDirty = 1;
}

int CheckYukonState() {
  if (AllKingsHome()) return 2;
  return TableauTableDecides(kYukon);
}

int YukonFindMove(int mode) {
  if (AllKingsHome()) return 2;
  return PlayTableauMove(kYukon, mode, true) ? 1 : 0;
}

void SetUp(const SolitaireGame&) {
  TForm1& f = F();
  ClearTableau();
  SolitaireClearHints();
  // Every deal starts its stall count afresh, so that a new deal can never
  // be declared lost by what its predecessor left.
  f.LeadSuit = 0;
  DrawYukonTable();
  // While waiting for the start the full deck shows as a stock.
  if (f.PhaseStep != StartRequested) DrawStock52(520, 290, 0);
}

// An ace starts its foundation; the columns get one to six face-down cards
// and five face-up cards each.
void LayOut(const SolitaireGame&) {
  TForm1& f = F();
  for (int i = 0; i < 52; ++i)
    if (f.Deck[i] != NoCard && CardRank(f.Deck[i]) == RankAce) {
      f.Foundations[CardSuit(f.Deck[i])] = f.Deck[i];
      f.Deck[i] = NoCard;
      break;
    }
  CompactCards52(f.Deck);
  for (int r = 0; r < 6; ++r)
    for (int c = r; c < 6; ++c) {
      f.CardRows[c][r] = PopCard52(f.Deck);
      f.RowFaceUp[c][r] = 0;
    }
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c) {
      f.CardRows[c][c + 1 + r] = PopCard52(f.Deck);
      f.RowFaceUp[c][c + 1 + r] = 1;
    }
}

void Lift(int x, int y) {
  F().PickFlag = F().PickRow = F().PickIndex = 0;
  LiftTableauRun(kYukon, x, y);
}

const SolitaireGame kGame{.HintX = 380, .HintY = 350, .DragGame = true, .DrawTable = DrawYukonTable,
                          .DrawHeld = DrawHeldRun, .FindMove = YukonFindMove,
                          .EndTest = CheckYukonState, .SetUp = SetUp, .LayOut = LayOut,
                          .DealCount = 51, .DealCard = DealYukonCard, .DealPaced = false};

}  // namespace

SOLITAIRE_VERBS(Yukon, kGame);

void YukonMouseDown(int x, int y) { SolitaireDragDown(kGame, x, y, Lift); }

void YukonMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }
void YukonMouseUp(int x, int y) { DropTableauRun(kYukon, x, y); }
