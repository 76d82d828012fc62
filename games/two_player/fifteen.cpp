// Fifteen (40): the human draws cards one at a time and stands, then the
// computer draws; the total nearest 15 without reaching 16 wins, ties going
// to the computer. Every deal is a match of its own.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/fifteen.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int Bust = 16;

// Two to ten at face value, the court cards 10, the ace 1.
int CardValue(int card) {
  if (CardRank(card) == RankAce) return 1;
  return CardRank(card) >= RankTen ? 10 : CardRank(card) + 2;
}

int Total(int side) {
  int total = 0;
  for (int i = 0; i < 10; ++i)
    if (F().CardRows[side][i] != NoCard) total += CardValue(F().CardRows[side][i]);
  return total;
}

// Button states: -1 leaves the button off the table.
void Redraw(int draw, int stand = -1, int row = FaceAtRest) {
  RedrawTable();
  DrawStock52(520, 150, 0);
  MateDrawTable();
  DrawRival(PortraitCorner, row);
  if (draw >= 0) DrawLabelButton(LabelDraw, draw, ButtonLeft);
  if (stand >= 0) DrawLabelButton(LabelStand, stand, ButtonRight);
}

void DrawCardTo(int side) {
  TForm1& f = F();
  f.CardRows[side][f.PlayCounter] = PopCard52(f.Deck);
  f.PlayCounter += 1;
  PlaySoundEffect(SoundCard);
}

void PassTurn(int side) {
  F().Turn = side;
  F().PlayCounter = 0;
}

// Goes on drawing below 16 with room for a card, else hands over.
bool MayDrawAgain(int side) { return Total(side) < Bust && F().PlayCounter <= 9; }

// After `side` drew: it decides again (step `again`) while it may draw,
// else the turn passes and step `next` follows.
void DecideAgainOr(int side, int again, int next) {
  if (MayDrawAgain(side)) {
    F().PhaseStep = again;
    return;
  }
  PassTurn(OtherSide(side));
  F().PhaseStep = next;
}

void NewDeal() {
  NewDeck52();
  EmptyRows(0, 7, 1);
  for (int k = 0; k < 53; ++k) F().RowFaceUp[SideComputer][k] = 0;
}

void NewHand() {
  NewDeal();
  Redraw(0);
  PassTurn(SideHuman);
}

void ShowTable() { Redraw(0); }

void Deal() {
  TForm1& f = F();
  SetTickDelay(20);
  if (f.PhaseStep == DealHumansCard) {
    DrawCardTo(SideHuman);
    Redraw(1);
    f.PhaseStep = DealDone;
  } else {
    Redraw(0, 0);
    TwoPlayerGoTo(PhasePlay, StepHumanDecides);
  }
}

void Result() {
  TForm1& f = F();
  SetTickDelay(60);
  const int h = f.Scores[SideHuman], c = f.Scores[SideComputer];
  bool won;
  if (h >= Bust && c >= Bust) won = h < c;
  else if (h >= Bust) won = false;
  else if (c >= Bust) won = true;
  else won = h > c;
  TwoPlayerMatchOver(won);
  f.PhaseStep = 0;
  Redraw(0, -1, won ? FaceHumanWins : FaceRivalWins);
}

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(20);
  switch (f.PhaseStep) {
    case StepHumanDecides:
      if (!AutoPlayOn()) {
        SetTickDelay(10);
        Redraw(0, 0);
      } else if (FifteenComputerDraws(SideHuman)) {
        DrawCardTo(SideHuman);
        Redraw(1, 0);
        f.PhaseStep = StepHumanDrew;
      } else {
        Redraw(0, 1);
        PassTurn(SideComputer);
        f.PhaseStep = StepComputerDecides;
      }
      return;
    case StepHumanDrew:
      Redraw(0, 0);
      DecideAgainOr(SideHuman, StepHumanDecides, StepComputerDecides);
      return;
    case StepComputerDecides:
      if (!FifteenComputerDraws(SideComputer)) {
        PassTurn(SideHuman);
        f.PhaseStep = StepShow;
        return;
      }
      DrawCardTo(SideComputer);
      Redraw(-1);
      f.PhaseStep = StepComputerDrew;
      return;
    case StepComputerDrew:
      Redraw(-1);
      DecideAgainOr(SideComputer, StepComputerDecides, StepShow);
      return;
    case StepShow:
      for (int k = 0; k < 10; ++k) f.RowFaceUp[SideComputer][k] = 1;
      Redraw(-1);
      f.Scores[SideHuman] = Total(SideHuman);
      f.Scores[SideComputer] = Total(SideComputer);
      f.PhaseStep = StepResult;
      return;
    case StepResult:
      Result();
      return;
    default:
      return;
  }
}

constexpr TwoPlayerGame kGame{.LayOut = NewDeal,
                              .ShowTable = ShowTable,
                              .NewHand = NewHand,
                              .Deal = Deal,
                              .Play = PlayStep};

}  // namespace

int FifteenComputerDraws(int side) { return Total(side) < RandomRange(11, 13) ? 1 : 0; }

void FifteenIdle() { TwoPlayerIdle(kGame); }

void FifteenMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay || f.PhaseStep != StepHumanDecides) return;
  if (OnButton(x, y, ButtonLeft)) {
    SetTickDelay(20);
    DrawCardTo(SideHuman);
    Redraw(1, 0);
    f.PhaseStep = StepHumanDrew;
  } else if (OnButton(x, y, ButtonRight)) {
    SetTickDelay(20);
    Redraw(0, 1);
    PassTurn(SideComputer);
    f.PhaseStep = StepComputerDecides;
  }
}
