// What the two capture games, Casino and Scopa, share: the score panel, the
// sweep, and the steps of a hand that both play alike (the deal, the
// redeals, the rest of the table to the last capturer, the end of a hand).
#include "engine/engine.h"
#include "engine/host.h"
#include "games/two_player/two_player.h"

namespace {

TForm1& F() { return *Form1; }

int* Hand(int seat) { return F().CardRows[seat]; }
int* Table() { return F().CardRows[CaptureTableRow]; }

constexpr TablePoint HumanMarker{495, 130};
constexpr TablePoint ComputerMarker{495, 110};
constexpr TablePoint HumanScore{450, 208};
constexpr TablePoint ComputerScore{450, 188};

}  // namespace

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
  for (int side : {SideHuman, SideComputer}) {
    const int y = side == SideHuman ? 270 : 20;
    for (int i = 0; i < CaptureHandSlots; ++i) {
      const int c = Hand(side)[i];
      if (c == NoCard) continue;
      DrawCard(f.RowFaceUp[side][i] == 1 ? c : BackCode, 27 + 17 * i, y, 0, 0,
               f.RowRaised[side][i]);
    }
  }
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

void CaptureTake(int seat, int card) {
  int* row = F().CardRows[2 + seat];
  for (int i = 0; i < 52; ++i) {
    if (row[i] != NoCard) continue;
    row[i] = card;
    return;
  }
}

bool CaptureHandsHoldCards() {
  return RowCount(SideHuman, CaptureHandSlots) + RowCount(SideComputer, CaptureHandSlots) > 0;
}

void CaptureDeal(void (*redraw)(), void (*laid)()) {
  if (DealAlternately(CaptureHandSlots, [&] { redraw(); })) return;
  TForm1& f = F();
  SetTickDelay(30);
  PlaySoundEffect(SoundCard);
  for (int i = 0; i < 4; ++i) Table()[i] = PopCard52(f.Deck);
  if (laid) laid();
  redraw();
  f.PhaseStep = 0;
  f.Phase = PhasePlay;
}

bool CaptureRedeal() {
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
  return CaptureHandsHoldCards();
}

bool CaptureTakeRestOfTable(void (*score)(int seat, int card)) {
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
  return moved;
}

void CaptureEndOfHand(int target) {
  TForm1& f = F();
  f.PhaseStep = 0;
  if (f.Scores[SideHuman] < target && f.Scores[SideComputer] < target) {
    SetTickDelay(60);
    PlaySoundEffect(SoundScore);
    f.Phase = PhaseWaitStart;
    return;
  }
  if (f.Scores[SideHuman] <= f.Scores[SideComputer]) {
    DrawRival(PortraitCorner, FaceRivalWins);
    f.Phase = PhaseLost;
  } else {
    CountHumanWin();
    DrawRival(PortraitCorner, FaceHumanWins);
    f.Phase = PhaseWon;
  }
}
