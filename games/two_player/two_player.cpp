// The steps every two-player game shares: sides, counting of deals and
// matches, the phase switch, portrait, turn marker, scores, buttons,
// captions, and the table of games 30 and 31, and the trick-and-meld table of
// games 38 and 43.
#include "games/two_player/two_player.h"

#include "engine/engine.h"
#include "engine/host.h"

namespace {

TForm1& F() { return *Form1; }

}  // namespace

bool ComputerActs() { return AutoPlayOn() || F().Turn == SideComputer; }

bool HumanMayAct() { return !AutoPlayOn() && F().Turn == SideHuman; }


void EmptyRows(int first, int last, int faceUp) {
  for (int r = first; r <= last; ++r) {
    for (int k = 0; k < 53; ++k) {
      F().CardRows[r][k] = NoCard;
      F().RowFaceUp[r][k] = faceUp;
      F().RowRaised[r][k] = 0;
    }
  }
}

int RowCount(int row, int n) {
  int count = 0;
  for (int k = 0; k < n; ++k)
    if (F().CardRows[row][k] != NoCard) ++count;
  return count;
}

void TwoPlayerFinishDealSetUp() {
  TForm1& f = F();
  if (f.PhaseStep == StartRequested) {
    CountMatch();
    f.Phase = PhaseDeal;
  } else {
    f.Phase = PhaseWaitStart;
  }
  f.PhaseStep = 0;
}

void TwoPlayerDealBanner(bool won) {
  if (won) {
    ShowWinBanner();
  } else {
    PlaySoundEffect(F().RivalFace);
    ShowLostBanner();
  }
}

void TwoPlayerNewMatch() {
  TForm1& f = F();
  f.RivalFace = RandomRange(0, 5);
  f.Scores[SideHuman] = 0;
  f.Scores[SideComputer] = 0;
  CountMatch();
  f.PhaseStep = 0;
  f.Phase = PhaseWaitStart;
}

void TwoPlayerMatchBanner(bool won) {
  if (ShowMatchBanner(won)) TwoPlayerNewMatch();
}


void TwoPlayerIdle(const TwoPlayerSteps& steps) {
  TForm1& f = F();
  auto run = [](void (*step)()) {
    if (step != nullptr) step();
  };
  switch (f.Phase) {
    case PhaseSetUp:
      run(f.PhaseStep == StartRequested ? steps.NewHand : steps.NewMatch);
      break;
    case PhaseWaitStart:
      WaitStartStep();
      break;
    case PhaseDeal:
      run(steps.Deal);
      break;
    case PhasePlay:
      run(steps.Play);
      break;
    case PhaseResolve:
      run(steps.Resolve);
      break;
    case PhaseWon:
      TwoPlayerMatchBanner(true);
      break;
    case PhaseLost:
      TwoPlayerMatchBanner(false);
      break;
    default:
      break;
  }
}

void DrawRival(TablePoint at, int row) { DrawPortrait(F().RivalFace, row, at.x, at.y); }

void DrawTurnMarker(int side, TablePoint human, TablePoint computer) {
  if (side != SideHuman)
    DrawIcon20(IconTurnReverse, computer.x, computer.y);
  else
    DrawIcon20(IconTurn, human.x, human.y);
}

void DrawScore(int side, TablePoint at) { DrawNumber9(F().Scores[side], at.x, at.y, 0, 0); }

void DrawLabelButton(int picture, int state, TablePoint at) {
  DrawButton(picture, state, at.x, at.y);
}

bool OnButton(int x, int y, TablePoint at) {
  return PointInRect(x, y, at.x, at.y, at.x + 60, at.y + 15) != 0;
}

// The lay-out of games 30 and 31: a new face and deck, rows 0 to 7 emptied
// with the two played piles face up, nothing owed, the human first.
void BeatYourNeighbourSetUp() {
  TForm1& f = F();
  f.RivalFace = RandomRange(0, 5);
  NewDeck52();
  EmptyRows(0, 7, 0);
  for (int k = 0; k < 53; ++k) f.RowFaceUp[2][k] = f.RowFaceUp[3][k] = 1;
  f.WorkArray1[SideHuman] = f.WorkArray1[SideComputer] = 0;
  f.Turn = SideHuman;
  f.RedealsLeft = 0;
}

void DrawBeatYourNeighbourTable(int humanSlots, int computerSlots) {
  TForm1& f = F();
  auto slots = [&](int row, int count, int y) {
    for (int i = 0; i < count; ++i) {
      const int c = f.CardRows[row][i];
      if (c != NoCard)
        DrawCard(c, 170 + 53 * i, y, 0, 0, 0);
      else
        DrawCard(MarkerCode, 170 + 53 * i, y, 0, 0, 1);
    }
  };
  DrawSquaredPile(200, 30, 1);
  DrawSquaredPile(100, 123, 3);
  slots(5, computerSlots, 123);
  DrawSquaredPile(100, 190, 2);
  slots(4, humanSlots, 190);
  DrawSquaredPile(200, 283, 0);
  f.BackBufferDirty = 1;
}

void PinochleNewStock(int lowest, int copies) {
  TForm1& f = F();
  ClearTable52();
  // The 53rd slots lie outside a 52-card game; a fresh host holds card 0
  // there.
  f.Deck[52] = f.TablePile[52] = NoCard;
  int n = 0;
  for (int k = 0; k < copies; ++k)
    for (int c = 0; c < 52; ++c)
      if (CardRank(c) >= lowest && n < 52) f.Deck[n++] = c;
  ShuffleDeck52();
  CutDeck52();
  CompactCards52(f.Deck);
}

void PinochleNewDeal() {
  EmptyRows(0, 7, 1);
  for (int k = 0; k < 53; ++k) F().RowFaceUp[SideComputer][k] = 0;
  for (int c = 0; c < 52; ++c) F().SparePile[c] = 0;
}

void PinochleClearRaised(int side) {
  if (side != SideHuman && side != SideComputer) return;
  TForm1& f = F();
  for (int i = 0; i < 12; ++i) f.RowRaised[side][i] = 0;
  f.RowRaised[4][side] = 0;
  for (int i = 0; i < 52; ++i) f.RowRaised[2 + side][i] = 0;
}

bool PinochleDrawFromStock(int winner, int slots) {
  TForm1& f = F();
  if (f.Deck[0] == NoCard || f.Deck[1] == NoCard) return false;
  PlaySoundEffect(SoundCard);
  for (int side : {winner, OtherSide(winner)}) {
    int* hand = f.CardRows[side];
    for (int i = 0; i < slots; ++i) {
      if (hand[i] != NoCard) continue;
      hand[i] = PopCard52(f.Deck);
      break;
    }
  }
  return true;
}

int PinochleHandSlotAt(int x, int y, int slots) {
  for (int s = slots - 1; s >= 0; --s)
    if (F().CardRows[SideHuman][s] != NoCard &&
        PointInRect(x, y, 27 + 17 * s, 270, 80 + 17 * s, 337))
      return s;
  return -1;
}

void PinochleWinCaption(int winner) {
  if (winner == SideHuman)
    WriteCaption(PinochleHumanCaption.x, PinochleHumanCaption.y, 24, "Win", Stand::UntilNextStep);
  else
    WriteCaption(30, 114, 24, "Win", Stand::UntilNextStep);
}

void PinochleNewMatch(int lowest, int copies, int firstSide) {
  PinochleNewStock(lowest, copies);
  PinochleNewDeal();
  F().Turn = firstSide;
  TwoPlayerNewMatch();
  PinochleRedraw(FaceAtRest);
}

bool DealAlternately(int handSize, const std::function<void()>& redraw) {
  TForm1& f = F();
  SetTickDelay(7);
  const int k = f.PhaseStep;
  if (k >= 2 * handSize) return false;
  f.CardRows[k % 2][k / 2] = PopCard52(f.Deck);
  PlaySoundEffect(SoundCard);
  redraw();
  if (k == 2 * handSize - 1) SetTickDelay(30);
  f.PhaseStep += 1;
  return true;
}
