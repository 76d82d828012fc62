/*
 * Plays a patience in which cards leave a waste or four piles for four foundations, while the
 * caller's WastePilesGame decides what fits and where things lie. A press takes the card out of
 * its source into the held row, and the release puts it on a target or back where it came from.
 * PickFlag and PickRow carry the source from press to release, so both must stay untouched in
 * between. The finder moves cards directly, without the held row.
 */
#include "games/solitaire/waste_piles.h"

#include "engine/engine.h"
#include "engine/host.h"

namespace {

constexpr int kHeldRow = 7;
// The resolve's second step, 15 ticks after the move has shown.
constexpr int kRefillStep = 1;

int Waste() { return Form1->TablePile[0]; }
void TurnStock() { PushCard52(Form1->TablePile, PopCard52(Form1->Deck)); }

bool AllComplete() {
  for (int i = 0; i < 4; ++i)
    if (Form1->WorkArray1[i] != 13) return false;
  return true;
}

// A foundation keeps only its newest card, so the count beside it is what tells AllComplete that
// 13 have arrived.
void ToFoundation(int c, int i) {
  Form1->Foundations[i] = c;
  ++Form1->WorkArray1[i];
}

// Piles grow at the front, and every card on them shows its face.
void PushOnPile(int p, int c) {
  PushCard52(Form1->CardRows[p], c);
  // Runs from the back so that each flag is copied before it is overwritten; the flags must shift
  // with the cards.
  for (int s = 52; s > 0; --s) Form1->RowFaceUp[p][s] = Form1->RowFaceUp[p][s - 1];
  Form1->RowFaceUp[p][0] = 1;
}

int PopFromPile(int p) {
  for (int s = 0; s < 52; ++s) Form1->RowFaceUp[p][s] = Form1->RowFaceUp[p][s + 1];
  Form1->RowFaceUp[p][52] = 0;
  return PopCard52(Form1->CardRows[p]);
}

}  // namespace

int WastePilesFoundationFor(const WastePilesGame& w, int card) {
  if (card == NoCard) return -1;
  for (int i = 0; i < 4; ++i)
    if (w.fits(card, i)) return i;
  return -1;
}

void WastePilesSetUp(const WastePilesGame& w) {
  TForm1& f = *Form1;
  // The bases leave gaps in the deck, which the compacting closes before the first pop; 48 cards
  // stay as stock.
  for (int i = 0; i < 52; ++i)
    for (int b : w.bases)
      if (f.Deck[i] == b) f.Deck[i] = NoCard;
  CompactCards52(f.Deck);
  for (int r = 0; r < 8; ++r)
    for (int s = 0; s < 53; ++s) {
      f.CardRows[r][s] = NoCard;
      f.RowFaceUp[r][s] = f.RowRaised[r][s] = f.RowHints[r][s] = 0;
    }
  for (int i = 0; i < 4; ++i) {
    f.Foundations[i] = NoCard;
    f.WorkArray1[i] = 0;
  }
  w.game->DrawTable();
}

void WastePilesDealCard(const WastePilesGame& w, int i) {
  SetTickDelay(7);
  if (i < 4) {
    ToFoundation(w.bases[i], i);
    PlaySoundEffect(SoundCard);
    w.drawFoundations();
  }
  // Steps 4 and 5 only let the delay pass; step 6 turns the first stock card.
  if (i < WastePilesDealSteps - 1) return;
  TurnStock();
  PlaySoundEffect(SoundCard);
  w.game->DrawTable();
}

void WastePilesResolve(const SolitaireGame& g) {
  TForm1& f = *Form1;
  if (f.PhaseStep == ResolveShow) {
    SolitaireClearHints();
    f.Dragging = 0;
    SolitaireRedraw(g);
    f.PhaseStep = kRefillStep;
    SetTickDelay(15);
    return;
  }
  if (Waste() == NoCard && f.Deck[0] != NoCard) {
    TurnStock();
    PlaySoundEffect(SoundCard);
  }
  SolitaireRedraw(g);
  SolitaireResolved();
}

void WastePilesMouseDown(const WastePilesGame& w, int x, int y) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay) return;
  if (f.PhaseStep == PlayFree) {
    f.PickFlag = f.PickRow = f.PickIndex = 0;
    int card = NoCard;
    if (Waste() != NoCard && PointInRect(x, y, f.PileRect)) {
      f.PickFlag = 1;
      // PickFlag marks the waste as source; PickRow gets a value that is no pile.
      f.PickRow = NoCard;
      card = PopCard52(f.TablePile);
    } else {
      for (int p = 0; p < 4 && card == NoCard; ++p)
        if (f.CardRows[p][0] != NoCard && w.overPile(x, y, p)) {
          card = PopFromPile(p);
          f.PickRow = p;
        }
    }
    // A press beside every card lifts nothing and leaves the game listening.
    if (card == NoCard) return;
    f.CardRows[kHeldRow][0] = card;
    f.RowFaceUp[kHeldRow][0] = 1;
    f.PhaseStep = PlayHolding;
  }
  // Also reached when a card is already held: the press then resumes the drag and lifts nothing
  // more.
  if (f.CardRows[kHeldRow][0] != NoCard) SolitaireDragStart(*w.game, x, y);
}

void WastePilesMouseUp(const WastePilesGame& w, int x, int y) {
  TForm1& f = *Form1;
  const int c = f.CardRows[kHeldRow][0];
  if (!SolitaireHolds(c)) return;
  // A card laid on a pile is placed: nothing else takes it, and it does not
  // also go back to where it came from.
  bool placed = false;
  if (f.PickFlag == 1) {
    for (int p = 0; p < 4 && !placed; ++p)
      if (w.overPile(x, y, p)) {
        PushOnPile(p, c);
        placed = true;
      }
  }
  // A card from a pile gets here untested against the piles, since it may only go up or back.
  for (int i = 0; i < 4 && !placed; ++i)
    if (w.overFoundation(x, y, i) && w.fits(c, i)) {
      PlaySoundEffect(SoundCard);
      ToFoundation(c, i);
      placed = true;
    }
  if (!placed) {
    PlaySoundEffect(SoundCard);
    if (f.PickFlag == 1) {
      PushCard52(f.TablePile, c);
    } else {
      PushOnPile(f.PickRow, c);
    }
  }
  f.CardRows[kHeldRow][0] = NoCard;
  f.RowFaceUp[kHeldRow][0] = 0;
  SolitaireMoved();
}

int WastePilesState(const WastePilesGame& w) {
  if (AllComplete()) return 2;
  // With stock left, play goes on whatever the tops are. Once it is gone, laying the waste card on
  // a pile doesn't count, as that only covers another top.
  if (Form1->Deck[0] != NoCard) return 1;
  for (int p = 0; p < 4; ++p)
    if (WastePilesFoundationFor(w, Form1->CardRows[p][0]) >= 0) return 1;
  return WastePilesFoundationFor(w, Waste()) >= 0 ? 1 : 0;
}

int WastePilesFindMove(const WastePilesGame& w, int mode) {
  TForm1& f = *Form1;
  if (AllComplete()) return 2;
  // Foundation order decides: if pile 3 fits foundation 0 and pile 0 fits foundation 1, pile 3
  // moves first.
  for (int i = 0; i < 4; ++i)
    for (int p = 0; p < 4; ++p) {
      if (f.CardRows[p][0] == NoCard || !w.fits(f.CardRows[p][0], i)) continue;
      if (mode == 1) {
        f.RowHints[p][0] = 1;
        f.FoundationHints[i] = 1;
      } else {
        ToFoundation(PopFromPile(p), i);
      }
      return 1;
    }
  if (const int i = WastePilesFoundationFor(w, Waste()); i >= 0) {
    if (mode == 1) {
      f.TablePileHints[0] = 1;
      f.FoundationHints[i] = 1;
    } else {
      ToFoundation(PopCard52(f.TablePile), i);
    }
    return 1;
  }
  if (Waste() == NoCard) {
    // Turning the stock has no card to mark, so a hint request reports no move here.
    if (mode == 1 || f.Deck[0] == NoCard) return 0;
    TurnStock();
    return 1;
  }
  const int p = w.pileFor(Waste());
  if (mode == 1) {
    f.TablePileHints[0] = 1;
    // An empty target pile has no card to mark, so only the waste card is hinted.
    if (f.CardRows[p][0] != NoCard) f.RowHints[p][0] = 1;
  } else {
    PushOnPile(p, PopCard52(f.TablePile));
  }
  return 1;
}

void WastePilesDrawHeld(int x, int y) {
  DrawCard(Form1->CardRows[kHeldRow][0], x, y, 0, 0, 0);
}
