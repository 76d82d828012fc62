// Accordion (game 12): a row of seven piles refilled from the stock; a pile
// goes onto the pile one or three places to its left when their top cards
// share rank or suit.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int HeldRow = 7;
// The resolve's steps after the move has shown: the gaps close, then the
// stock fills the empty piles.
enum { CloseGapsStep = 1, RefillStep = 2 };

bool HasCards(int p) { return F().CardRows[p][0] != NoCard; }

bool TopsMatch(int a, int b) {
  if (!HasCards(a) || !HasCards(b)) return false;
  const int x = F().CardRows[a][0], y = F().CardRows[b][0];
  return CardRank(x) == CardRank(y) || CardSuit(x) == CardSuit(y);
}

void DrawAccordionPiles() {
  for (int p = 0; p < 7; ++p) DrawPlayerPile(15 + 54 * p, 151, 0, p);
}

void DrawAccordionTable() {
  RedrawTable();
  DrawStock52(410, 30, 0);
  DrawAccordionPiles();
}

void AccordionDealCard(int i) {
  DrawPlayerPile(15 + 54 * (i % 7), 151, 0, i % 7);
  DrawStock52(410, 30, 0);
}

void DrawHeldPile(int x, int y) { DrawPlayerPile(x, y, 0, HeldRow); }

int AccordionState() {
  for (int p = 0; p < 7; ++p)
    if (F().CardRows[p][51] != NoCard) return 2;
  for (int p = 0; p < 6; ++p)
    if (TopsMatch(p, p + 1)) return 1;
  for (int p = 0; p < 4; ++p)
    if (TopsMatch(p, p + 3)) return 1;
  return 0;
}

int AccordionFindMove(int mode) {
  for (int p = 0; p < 7; ++p)
    if (F().CardRows[p][51] != NoCard) return 2;
  // Moves over three places first, from the right, then onto neighbours.
  static constexpr int kPairs[10][2] = {{3, 6}, {2, 5}, {1, 4}, {0, 3}, {5, 6},
                                        {4, 5}, {3, 4}, {2, 3}, {1, 2}, {0, 1}};
  for (const auto& pair : kPairs) {
    const int left = pair[0], right = pair[1];
    if (!TopsMatch(left, right)) continue;
    if (mode == 1) {
      F().RowHints[left][0] = 1;
      F().RowHints[right][0] = 1;
    } else {
      PrependCards52(F().CardRows[left], F().CardRows[right]);
    }
    return 1;
  }
  return 0;
}

void SetUp(const SolitaireGame&) {
  TForm1& f = F();
  for (int p = 0; p <= HeldRow; ++p)
    for (int k = 0; k < 53; ++k) {
      f.CardRows[p][k] = NoCard;
      f.RowHints[p][k] = 0;
    }
  DrawAccordionTable();
}

void LayOut(const SolitaireGame&) {
  for (int p = 0; p < 7; ++p) F().CardRows[p][0] = PopCard52(F().Deck);
}

// Closes every gap in the row: the piles after it shift one place left.
void CloseGaps() {
  for (int p = 0; p < 6; ++p) {
    if (HasCards(p) || !HasCards(p + 1)) continue;
    for (int q = p; q < 6; ++q) {
      if (!HasCards(q + 1)) continue;
      AppendCards52(F().CardRows[q], F().CardRows[q + 1]);
      SetTickDelay(20);
    }
  }
}

// The move has shown with its marks; they go as the gaps close.
void Resolve(const SolitaireGame& g) {
  TForm1& f = F();
  if (f.PhaseStep == CloseGapsStep) {
    for (int p = 0; p < 7; ++p) f.RowHints[p][0] = 0;
    f.Dragging = 0;
    CloseGaps();
    SolitaireRedraw(g);
    f.PhaseStep = RefillStep;
    return;
  }
  for (int p = 0; p < 7 && f.Deck[0] != NoCard; ++p) {
    if (HasCards(p)) continue;
    f.CardRows[p][0] = PopCard52(f.Deck);
    SetTickDelay(20);
    PlaySoundEffect(SoundCard);
  }
  SolitaireRedraw(g);
  SolitaireResolved();
}

// A whole pile is lifted.
void Lift(int x, int y) {
  TForm1& f = F();
  f.PickRow = 0;
  for (int p = 0; p < 7; ++p) {
    if (f.RowCounts[p] == 0 || !HasCards(p) || !PointInRect(x, y, f.RowRects[p])) continue;
    for (int k = 0; k < 53; ++k) f.CardRows[HeldRow][k] = NoCard;
    AppendCards52(f.CardRows[HeldRow], f.CardRows[p]);
    f.PickRow = p;
    f.PhaseStep = PlayHolding;
    return;
  }
}

const SolitaireGame kGame{.HintX = 540, .HintY = 120, .LowBanners = true, .DragGame = true,
                          .DrawTable = DrawAccordionTable, .DrawHeld = DrawHeldPile,
                          .FindMove = AccordionFindMove, .EndTest = AccordionState, .SetUp = SetUp,
                          .LayOut = LayOut, .DealCount = 7, .DealCard = AccordionDealCard,
                          .ResolveKeepsMarks = true, .Resolve = Resolve};

}  // namespace

SOLITAIRE_VERBS(Accordion, kGame);

void AccordionMouseDown(int x, int y) { SolitaireDragDown(kGame, x, y, Lift); }

void AccordionMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }

void AccordionMouseUp(int x, int y) {
  TForm1& f = F();
  if (!SolitaireHolds(f.CardRows[HeldRow][0])) return;
  const int p = f.PickRow;
  auto takes = [&](int target) {
    return target >= 0 && HasCards(target) && PointInRect(x, y, f.RowRects[target]) &&
           (CardRank(f.CardRows[target][0]) == CardRank(f.CardRows[HeldRow][0]) ||
            CardSuit(f.CardRows[target][0]) == CardSuit(f.CardRows[HeldRow][0]));
  };
  const int target = takes(p - 1) ? p - 1 : takes(p - 3) ? p - 3 : p;
  PrependCards52(f.CardRows[target], f.CardRows[HeldRow]);
  SolitaireMoved();
}

