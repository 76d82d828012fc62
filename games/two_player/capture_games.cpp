// What the two capture games, Casino and Scopa, share: the score panel, the
// sweep, and the steps of a hand that both play alike (the deal, the
// redeals, the rest of the table to the last capturer, the end of a hand).
#include "games/two_player/capture_games.h"

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/two_player.h"

namespace {

int* Hand(int seat) { return F().CardRows[seat]; }
int* Table() { return F().CardRows[CaptureTableRow]; }

constexpr TablePoint HumanMarker{495, 130};
constexpr TablePoint ComputerMarker{495, 110};
constexpr TablePoint HumanScore{450, 208};
constexpr TablePoint ComputerScore{450, 188};

bool HandsHoldCards() {
  return RowCount(SideHuman, CaptureHandSlots) + RowCount(SideComputer, CaptureHandSlots) > 0;
}

// The next four cards each, the human's slot first; true while a hand holds
// a card afterwards.
bool Redeal() {
  TForm1& f = F();
  bool first = true;
  for (int i = 0; i < CaptureHandSlots; ++i) {
    for (int side : {SideHuman, SideComputer}) {
      if (f.Deck[0] == NoCard) continue;
      Hand(side)[i] = PopCard52(f.Deck);
      if (first) PlaySoundEffect(SoundCard);
      first = false;
    }
  }
  return HandsHoldCards();
}

// The end of a hand: the last capturer moves next and takes what is left
// on the table, each card scored by `score` (may be null). Leaves the
// table's RowFaceUp alone.
void TakeRestOfTable(void (*score)(int seat, int card)) {
  TForm1& f = F();
  f.Turn = f.LastCapturer;
  bool moved = false;
  for (int s = 0; s < CaptureTableSlots; ++s) {
    const int c = Table()[s];
    if (c == NoCard) continue;
    CaptureTake(f.Turn, c);
    if (score) score(f.Turn, c);
    Table()[s] = NoCard;
    f.RowRaised[CaptureTableRow][s] = 0;
    moved = true;
  }
  if (moved) PlaySoundEffect(SoundCard);
}

// After the hand is counted: the next hand after a click while both scores
// are below `target`, else the match is decided, a tie to the computer.
void EndOfHand(int target) {
  TForm1& f = F();
  f.PhaseStep = 0;
  if (f.Scores[SideHuman] < target && f.Scores[SideComputer] < target) {
    TwoPlayerHandScored();
    return;
  }
  const bool won = f.Scores[SideHuman] > f.Scores[SideComputer];
  DrawRival(PortraitCorner, won ? FaceHumanWins : FaceRivalWins);
  TwoPlayerMatchOver(won);
}

// The steps from CapturePass on; false for another step.
bool EndStep(const CaptureRules& r) {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case CapturePass:
      CasinoScoreSweep(f.Turn);
      f.Turn = OtherSide(f.Turn);
      if (r.PassSound) PlaySoundEffect(SoundCard);
      r.Redraw();
      f.PhaseStep = HandsHoldCards() ? CaptureChoose : CaptureRedealStep;
      return true;
    case CaptureRedealStep: {
      const bool more = Redeal();
      r.Redraw();
      f.PhaseStep = more ? CaptureChoose : CaptureRestOfTable;
      return true;
    }
    case CaptureRestOfTable:
      TakeRestOfTable(r.ScoreCard);
      if (r.TableCleared) r.TableCleared();
      r.Redraw();
      f.PhaseStep = CaptureCount;
      return true;
    case CaptureCount:
      r.CountHand();
      r.Redraw();
      f.PhaseStep = CaptureEnd;
      return true;
    case CaptureEnd:
      EndOfHand(r.Target);
      return true;
    default:
      return false;
  }
}

}  // namespace

void CapturePlay(const CaptureRules& r) {
  SetTickDelay(30);
  if (EndStep(r)) return;
  if (F().PhaseStep == CaptureChoose && TwoPlayerWaitForHuman(r.Redraw)) return;
  r.Play();
}

void CasinoDrawScores(int turn) {
  DrawTurnMarker(turn, HumanMarker, ComputerMarker);
  DrawScore(SideHuman, HumanScore);
  DrawScore(SideComputer, ComputerScore);
}

void CasinoScoreSweep(int side) {
  if (RowCount(CaptureTableRow, CaptureTableSlots) == 0) F().Scores[side] += 1;
}

void CaptureDrawHands() {
  TForm1& f = F();
  DrawHands(CaptureHandSlots, 27, 17);
  for (int side : {SideHuman, SideComputer}) {
    const int row = 2 + side, y = side == SideHuman ? 257 : 7;
    for (int i = 0; i < 52; ++i) {
      const int c = f.CardRows[row][i];
      if (c == NoCard) continue;
      DrawCard(f.RowFaceUp[row][i] == 1 ? c : BackCode, 150 + 10 * (i % 30), y + 15 * (i / 30),
               0, 0, 0);
    }
  }
  f.BackBufferDirty = 1;
}

void CaptureTake(int seat, int card) { AppendToRow(2 + seat, card); }

void CaptureDeal(void (*redraw)(), void (*laid)()) {
  if (DealAlternately(CaptureHandSlots, [&] { redraw(); })) return;
  TForm1& f = F();
  SetTickDelay(30);
  PlaySoundEffect(SoundCard);
  for (int i = 0; i < 4; ++i) Table()[i] = PopCard52(f.Deck);
  if (laid) laid();
  redraw();
  TwoPlayerGoTo(PhasePlay);
}
