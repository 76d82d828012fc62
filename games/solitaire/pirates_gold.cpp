// Pirates' Gold (game 21): remove two of the ten table cards of equal rank;
// the next two stock cards take their places. Won when the stock is used up,
// lost when no two table cards share a rank. Removed cards leave the game.
//
// The table is TablePile slots 0..9 (the grid drawers' places), the stock
// Deck.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/line.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int Places = 10;

void DrawBase() { RedrawTable(), DrawStock52(410, 30, 0); }
void DrawTable() { DrawBase(), DrawGrid(Places); }
void DealCard(int i) { DrawStock52(410, 30, 0), DrawGridCard(i); }

// The first pair (i, j), i < j, of equal rank among the table places.
bool FirstPair(int& a, int& b) {
  const TForm1& f = F();
  for (int i = 0; i < Places - 1; ++i) {
    if (f.TablePile[i] == NoCard) continue;
    for (int j = i + 1; j < Places; ++j) {
      if (f.TablePile[j] != NoCard && CardRank(f.TablePile[i]) == CardRank(f.TablePile[j])) {
        a = i, b = j;
        return true;
      }
    }
  }
  return false;
}

void ClearSelection(int places) {
  for (int i = 0; i < places; ++i) F().TablePileRaised[i] = 0;
}

void LayOut(const SolitaireGame&) {
  TForm1& f = F();
  DrawBase();
  for (int i = 0; i < Places; ++i) f.TablePile[i] = PopCard52(f.Deck);
}

int CheckPiratesGoldState() {
  if (F().Deck[0] == NoCard) return 2;
  int a, b;
  return FirstPair(a, b) ? 1 : 0;
}

int PiratesGoldFindMove(int mode) {
  TForm1& f = F();
  if (f.Deck[0] == NoCard) return 2;
  // The finder starts from a clean selection. A card the player left
  // selected would otherwise make three with the auto player's pair, which
  // the resolve only keeps, so auto-play would select that pair for ever;
  // and after a hint the two marked cards could never be taken together.
  ClearSelection(Places);
  int a, b;
  if (!FirstPair(a, b)) return 0;
  int* flags = mode == 1 ? f.TablePileHints : f.TablePileRaised;
  flags[a] = flags[b] = 1;
  return 1;
}

// Resolve steps 1 and 2: two selected cards of one rank go after a pause
// and the next stock cards take their places.
void Decide(const SolitaireGame& g) {
  TForm1& f = F();
  if (f.PhaseStep == ResolveDecide) {
    int chosen[Places], n = 0;
    for (int i = 0; i < Places; ++i)
      if (f.TablePile[i] != NoCard && f.TablePileRaised[i] == 1) chosen[n++] = i;
    if (n == 2) {
      for (int i = 0; i < 52; ++i) f.TablePileHints[i] = 0;
      if (CardRank(f.TablePile[chosen[0]]) == CardRank(f.TablePile[chosen[1]])) {
        f.PhaseStep = ResolveApply;
        return;
      }
      ClearSelection(Places);
    }
  } else {
    SetTickDelay(20);
    for (int i = 0; i < Places; ++i)
      if (f.TablePile[i] != NoCard && f.TablePileRaised[i] == 1)
        f.TablePile[i] = PopCard52(f.Deck);
    SolitaireRedraw(g);
    CompactCards52(f.TablePile);
    ClearSelection(13);
  }
  SolitaireResolved();
}

// The table places are not shown until the deal lays them out.
const SolitaireGame kGame = {.HintX = 380, .HintY = 350, .DrawTable = DrawTable,
                             .FindMove = PiratesGoldFindMove,
                             .EndTest = CheckPiratesGoldState, .SetUp = LayOut,
                             .DrawCounted = DrawBase, .DealCount = Places, .DealCard = DealCard,
                             .Resolve = Decide};

}  // namespace

void PiratesGoldMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, Places, LineHolds, LineSelected, GridPlace);
}


SOLITAIRE_VERBS(PiratesGold, kGame);
