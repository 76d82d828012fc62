/*
 * Copies the stock into the form's shared table line, leaving the stock itself unchanged, and
 * gives access to the line's slots. Both layouts empty the line and its flags first, so unfilled
 * slots read as NoCard.
 */
#include "games/solitaire/line.h"

#include "engine/engine.h"
#include "games/common/form.h"

namespace {

constexpr CardCode kQueenOfHearts = MakeCard(SuitHearts, RankQueen);
constexpr CardCode kKingOfHearts = MakeCard(SuitHearts, RankKing);

void ClearLine() {
  for (int i = 0; i < 53; ++i) {
    F().TablePile[i] = NoCard;
    F().TablePileRaised[i] = F().TablePileHints[i] = 0;
  }
}

}  // namespace

bool LineHolds(int slot) { return F().TablePile[slot] != NoCard; }
int& LineSelected(int slot) { return F().TablePileRaised[slot]; }
int LineCount() { return CardsIn(F().TablePile, 52); }

void ClearLineFlags(int n, bool selection) {
  for (int i = 0; i < n; ++i) {
    F().TablePileHints[i] = 0;
    if (selection) F().TablePileRaised[i] = 0;
  }
}

void LineFromDeck(bool (*leftOut)(int card)) {
  TForm1& f = F();
  ClearLine();
  int slot = 0;
  // The slot advances only for a kept card, so leaving out the second of three cards fills slots 0
  // and 1 without a gap.
  for (int i = 0; i < 52; ++i)
    if (f.Deck[i] != NoCard && !(leftOut && leftOut(f.Deck[i]))) f.TablePile[slot++] = f.Deck[i];
}

void QueenToKingLine() {
  TForm1& f = F();
  ClearLine();
  f.TablePile[0] = kQueenOfHearts;
  f.TablePile[51] = kKingOfHearts;
  int slot = 1;
  // A full deck less the two hearts fills slots 1..50 exactly; the bound keeps the king in slot 51
  // from being overwritten.
  for (int i = 0; i < 52 && slot <= 50; ++i) {
    const int c = f.Deck[i];
    if (c == NoCard || c == kQueenOfHearts || c == kKingOfHearts) continue;
    f.TablePile[slot++] = c;
  }
}
