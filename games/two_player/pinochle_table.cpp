// The trick-and-meld table of American Pinochle and Jass: its deck and deal,
// the draw after a trick, the steps of the meld both games play alike, and
// its drawers.
#include "games/two_player/pinochle_table.h"

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/tricks.h"

namespace {

// Runs the part of a trick that follows its taking, as small timed steps: each call does one step,
// sets the pause and stores the next step in PhaseStep. PinochleTrickTaken makes the winner Turn
// and enters PinochleWin; from there a meld is chosen, accepted and laid, or the trick is cleared,
// and both ways lead to PhaseResolve. PinochleResolve then draws, lets the game's afterDraw decide
// what follows, and sorts the hands for the next lead. The RowRaised flags carry the chosen meld
// from step to step, so they must survive until it is laid.
void RedrawFace(int face) { PinochleRedraw(face); }

int* Trick() { return F().CardRows[4]; }

// The human's total beats the computer's: a tie goes to the computer.
bool HumanAhead() { return F().Scores[SideHuman] > F().Scores[SideComputer]; }

// The winner's redraw while a meld is shown: the human's with the buttons,
// the computer's plain.
void RedrawMeld(int side, int humanFace, int computerFace) {
  if (side == SideHuman)
    PinochleRedraw(humanFace, 1, 0);
  else
    PinochleRedraw(computerFace);
}

// The trick's cards leave the table, counted out.
void EndTrick() {
  TForm1& f = F();
  SetTickDelay(30);
  for (int j = 0; j < 2; ++j) {
    // The card is counted before its slot is emptied, since its code is lost after that.
    PinochleCountOut(Trick()[j]);
    Trick()[j] = NoCard;
    f.RowRaised[4][j] = 0;
  }
  PinochleRedraw(FaceActing);
  TwoPlayerGoTo(PhaseResolve);
}

// The human has taken the trick: his best meld is proposed, raised, or he
// waits with nothing to meld; the computer chooses in PinochleMeld.
void WinStep(const PinochleRules& r) {
  TForm1& f = F();
  PinochleWinCaption(f.Turn);
  SetTickDelay(30);
  if (ComputerActs()) {
    f.PhaseStep = PinochleMeld;
    return;
  }
  // The finder of American Pinochle skips raised cards, so a leftover mark would hide a card from
  // the proposal.
  PinochleClearRaised(SideHuman);
  if (r.ChooseMeld(SideHuman)) {
    f.PhaseStep = PinochleProposed;
  } else {
    // PinochleWait counts its steps up from here.
    f.PlayCounter = 0;
    f.PhaseStep = PinochleWait;
  }
}

void MeldStep(const PinochleRules& r) {
  TForm1& f = F();
  if (ComputerActs()) {
    SetTickDelay(20);
    // Whatever the human had raised gives way to the computer's choice.
    PinochleClearRaised(f.Turn);
    f.PhaseStep = r.ChooseMeld(f.Turn) ? PinochleMeldAccepted : PinochleEndTrick;
    return;
  }
  // The human's branch leaves PhaseStep alone, so the table is redrawn at this pace until a click
  // in PinochleMeldMouseDown moves it on.
  SetTickDelay(r.ChooseTicks);
  PinochleRedraw(r.ChooseFace, 0, 0);
}

}  // namespace

void PinochleNewStock(int lowest, int copies) {
  TForm1& f = F();
  ClearTable52();
  // The 53rd slots lie outside a 52-card game; a fresh host holds card 0
  // there.
  f.Deck[52] = f.TablePile[52] = NoCard;
  int n = 0;
  // Two copies from the nine up give 2 * 6 * 4 = 48 cards; the test on n stops a larger request at
  // 52, before it runs into the slot kept empty above.
  for (int k = 0; k < copies; ++k)
    for (int c = 0; c < 52; ++c)
      if (CardRank(c) >= lowest && n < 52) f.Deck[n++] = c;
  ShuffleDeck52();
  CutDeck52();
  CompactCards52(f.Deck);
}

void PinochleNewDeal() {
  EmptyRows(0, 7, 1);
  // This must follow EmptyRows, which turns the computer's row face up with the others.
  for (int k = 0; k < 53; ++k) F().RowFaceUp[SideComputer][k] = 0;
  for (int c = 0; c < 52; ++c) F().SparePile[c] = 0;
}

void PinochleLayOut(int lowest, int copies, int firstSide) {
  PinochleNewStock(lowest, copies);
  PinochleNewDeal();
  F().Turn = firstSide;
}

void PinochleClearRaised(int side) {
  // The side serves as hand row, trick slot and offset of the meld row, so another value would
  // clear marks elsewhere.
  if (side != SideHuman && side != SideComputer) return;
  TForm1& f = F();
  for (int i = 0; i < 12; ++i) f.RowRaised[side][i] = 0;
  f.RowRaised[4][side] = 0;
  for (int i = 0; i < 52; ++i) f.RowRaised[2 + side][i] = 0;
}

bool PinochleDrawFromStock(int winner, int slots) {
  TForm1& f = F();
  // Both top slots are tested before anything is taken, so either both sides can draw or neither
  // does; a single last card stays in the stock.
  if (f.Deck[0] == NoCard || f.Deck[1] == NoCard) return false;
  PlaySoundEffect(SoundCard);
  for (int side : {winner, OtherSide(winner)}) {
    int* hand = f.CardRows[side];
    for (int i = 0; i < slots; ++i) {
      if (hand[i] != NoCard) continue;
      hand[i] = PopCard52(f.Deck);
      // One card per side: the search ends at the first gap, and a hand without a gap takes
      // nothing.
      break;
    }
  }
  return true;
}

void PinochleSortHands(int slots) {
  TForm1& f = F();
  for (int side : {SideHuman, SideComputer})
    SortCardsBySuit(f.CardRows[side], f.RowFaceUp[side], f.RowRaised[side], slots);
}

void PinochleCountOut(int card) {
  if (IsPlainCard(card)) F().SparePile[card] += 1;
}

void PinochlePlayCard(int (*choose)(int side), int waitTicks, int next) {
  SetTickDelay(30);
  if (ComputerPlaysCard(choose, RedrawFace, FaceActing, next)) return;
  SetTickDelay(waitTicks);
  PinochleRedraw(FaceAtRest);
}

bool PinochleMeldStep(const PinochleRules& r) {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case PinochleWin:
      WinStep(r);
      return true;
    case PinochleMeld:
      MeldStep(r);
      return true;
    case PinochleMeldAccepted:
      SetTickDelay(30);
      if (r.AcceptSound) PlaySoundEffect(SoundCard);
      RedrawMeld(f.Turn, FaceHumanWins, FaceRivalWins);
      f.PhaseStep = PinochleLayMeld;
      return true;
    case PinochleLayMeld:
      SetTickDelay(30);
      // PhaseStep is not advanced here; the game's LayMeld leaves the step through
      // PinochleMeldLaid.
      r.LayMeld(f.Turn);
      return true;
    case PinochleEndTrick:
      EndTrick();
      return true;
    case PinochleProposed:
      SetTickDelay(r.ProposedTicks);
      PinochleRedraw(FaceHumanMelds, 0, 0);
      // The proposed cards stay raised, so the human can accept them as they are or change them
      // first.
      f.PhaseStep = PinochleMeld;
      return true;
    case PinochleWait:
      SetTickDelay(r.WaitTicks);
      f.PlayCounter += 1;
      // With WaitSteps 10, the first ten visits stay here and the eleventh moves on.
      if (f.PlayCounter > r.WaitSteps) f.PhaseStep = PinochleEndTrick;
      return true;
    default:
      return false;
  }
}

bool PinochleMeldMouseDown(const PinochleRules& r, int x, int y) {
  TForm1& f = F();
  if (f.PhaseStep == PinochleWait) {
    if (!PointInRect(x, y, 0, 0, 600, 400)) return true;
    // The short delay replaces the pause still running, so the click takes effect at once.
    SetTickDelay(1);
    f.PhaseStep = PinochleEndTrick;
    return true;
  }
  if (f.PhaseStep != PinochleMeld) return false;
  if (OnButton(x, y, ButtonRight)) {
    SetTickDelay(30);
    // Passing also lowers a proposed meld the human never touched.
    PinochleClearRaised(f.Turn);
    PinochleRedraw(FaceHumanWins, 0, 1);
    f.PhaseStep = PinochleEndTrick;
  } else if (OnButton(x, y, ButtonLeft)) {
    r.CheckSelection();
  } else if (int32_t* flag = r.MeldCardAt(x, y)) {
    *flag = *flag == 0 ? 1 : 0;
    SetTickDelay(1);
    PinochleRedraw(FaceHumanWins, 0, 0);
  }
  // A click that hits nothing is still consumed while the human chooses.
  return true;
}

void PinochleSelectionChecked(bool exact, int acceptTicks) {
  TForm1& f = F();
  // A wrong selection leaves PhaseStep at PinochleMeld, so he can choose again.
  if (!exact) {
    SetTickDelay(1);
    PinochleClearRaised(f.Turn);
    PinochleRedraw(FaceHumanWins, 0, 0);
    return;
  }
  f.PhaseStep = PinochleMeldAccepted;
  SetTickDelay(acceptTicks);
  PinochleRedraw(FaceHumanWins, 1, 0);
}

void PinochleMeldLaid(int side) {
  RedrawMeld(side, FaceHumanMelds, FaceRivalMelded);
  TwoPlayerGoTo(PhaseResolve);
}

void PinochleTrickTaken(int winner) {
  // Turn is set before the redraw, which places the turn marker by it.
  F().Turn = winner;
  PinochleRedraw(winner == SideHuman ? FaceHumanWins : FaceRivalWins);
  F().PhaseStep = PinochleWin;
}

void PinochleResolve(int slots, int (*afterDraw)(), int nextLeadTicks) {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case PinochleDrawCards: {
      // Marks belong to slots, not cards: one left standing would raise the card drawn into its
      // slot.
      PinochleClearRaised(SideHuman);
      PinochleClearRaised(SideComputer);
      // The result is not needed: when the stock is too low the hands just shrink.
      PinochleDrawFromStock(f.Turn, slots);
      // afterDraw has to change the step or the phase, or the next call would draw again; both are
      // therefore read only after it returns.
      const int face = afterDraw();
      // The step that decides the match counts a win before its redraw, so
      // that the table shows it through the pause and under the banner.
      if (f.Phase == PhaseResolve && f.PhaseStep == PinochleDecided && HumanAhead())
        CountHumanWin();
      PinochleRedraw(face);
      return;
    }
    case PinochleDecided:
      TwoPlayerShowResult(HumanAhead());
      f.PhaseStep = 0;
      return;
    case PinochleNextLead:
      if (nextLeadTicks > 0) SetTickDelay(nextLeadTicks);
      // Until now a drawn card lay in the gap it filled; sorting takes the face-up and raised
      // flags along.
      PinochleSortHands(slots);
      PinochleRedraw(FaceAtRest);
      TwoPlayerGoTo(PhasePlay, PinochleLead);
      return;
    default:
      return;
  }
}

void PinochleWinCaption(int winner) {
  if (winner == SideHuman)
    WriteCaption(PinochleHumanCaption.x, PinochleHumanCaption.y, 24, "Win", Stand::UntilNextStep);
  else
    WriteCaption(30, 114, 24, "Win", Stand::UntilNextStep);
}

void PinochleDrawScores(int side, int marker) {
  if (marker != 0)
    DrawTurnMarkerAndScores(side);
  else
    DrawTrickScores();
}

void PinochleDrawTable() {
  DrawHands(12, 27, 17);
  DrawTrickOfTwo(true);
  for (int i = 0; i < 52; ++i) DrawRowSlot(2, i, 290 + 11 * (i % 15), 228 + 21 * (i / 15));
  for (int i = 0; i < 52; ++i) DrawRowSlot(3, i, 290 + 11 * (i % 15), 20 + 21 * (i / 15));
  F().BackBufferDirty = 1;
}

void PinochleRedraw(int face, int meld, int pass) {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawPileStackTopFace(450, 150, 0);
  PinochleDrawTable();
  DrawRival(PortraitCorner, face);
  PinochleDrawScores(F().Turn, 1);
  if (meld >= 0) DrawLabelButton(LabelMeld, meld, ButtonLeft);
  if (pass >= 0) DrawLabelButton(LabelPass, pass, ButtonRight);
}
