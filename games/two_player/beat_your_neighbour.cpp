// Beat Your Neighbour (30): each side turns the top card of its stock in
// turn; a jack, queen, king or ace makes the other side pay one to four
// cards, and a side that pays without turning one up loses the table. The
// side that must play with no cards left loses. The computer makes no
// choices.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

// The deal's steps: the two stocks, then a pause.
enum BeatDealStep : int32_t { StepHumanStock = 0, StepComputerStock = 1, StepPause = 2 };
// PhaseCheckEnd: the card resolved, or the table just taken shown.
enum BeatCheckStep : int32_t { StepResolve = 0, StepTableTaken = 1 };

// Rows of a side: its stock, its played pile and its payment row.
int* Stock(int side) { return F().CardRows[side]; }
int* Played(int side) { return F().CardRows[2 + side]; }
int* Payment(int side) { return F().CardRows[4 + side]; }
int32_t& Owed(int side) { return F().WorkArray1[side]; }

// What a card makes the other side pay: a jack 1 up to an ace 4.
int Penalty(int card) {
  if (!IsPlainCard(card) || CardRank(card) < RankJack) return 0;
  return CardRank(card) - RankTen;
}

// The taker's stock gets, at its bottom, its own payment row and played
// pile, then the other side's.
void Gather(int taker) {
  const int other = OtherSide(taker);
  AppendCards52(Stock(taker), Payment(taker));
  AppendCards52(Stock(taker), Played(taker));
  AppendCards52(Stock(taker), Payment(other));
  AppendCards52(Stock(taker), Played(other));
}

void Redraw(int row, bool marker) {
  RedrawTable();
  DrawStock52(520, 290, 0);
  DrawBeatYourNeighbourTable(Owed(SideHuman), Owed(SideComputer));
  DrawRival(PortraitTop, row);
  if (marker) DrawBeatYourNeighbourTurnMarker(F().Turn);
}

int ActingRow() { return F().Turn == SideComputer ? FaceActing : FaceAtRest; }

void ShowTable() { Redraw(FaceAtRest, false); }

void DealStep() {
  TForm1& f = F();
  SetTickDelay(7);
  switch (f.PhaseStep) {
    case StepHumanStock:
    case StepComputerStock:
      for (int i = 0; i < 26; ++i) Stock(f.PhaseStep)[i] = PopCard52(f.Deck);
      PlaySoundEffect(SoundCard);
      Redraw(FaceAtRest, false);
      break;
    case StepPause:
      break;
    default:
      Redraw(FaceAtRest, true);
      TwoPlayerGoTo(PhasePlay);
      return;
  }
  f.PhaseStep += 1;
}

void PlayStep() {
  TForm1& f = F();
  Redraw(ActingRow(), true);
  if (!ComputerActs()) return;
  f.MoveResult = PlayBeatYourNeighbourCard();
  f.Phase = PhaseResolve;
  if (!AutoPlayOn()) SetTickDelay(20);
}

void ResolveStep() {
  PlaySoundEffect(SoundCard);
  Redraw(ActingRow(), true);
  SetTickDelay(20);
  TwoPlayerGoTo(PhaseCheckEnd, StepResolve);
}

void CheckEndStep() {
  TForm1& f = F();
  if (f.PhaseStep == StepTableTaken) {
    PlaySoundEffect(SoundCall);
    Redraw(f.MoveResult == RaceComputerTookTable ? 3 : 5, false);
    SetTickDelay(20);
    TwoPlayerGoTo(PhasePlay);
    return;
  }
  f.MoveResult = ResolveBeatYourNeighbourTrick();
  switch (f.MoveResult) {
    case RaceHumanWon:
      TwoPlayerMatchOver(true);
      Redraw(FaceHumanWins, false);
      break;
    case RacePlayOn:
      Redraw(FaceAtRest, false);
      if (f.Turn == SideComputer) SetTickDelay(20);
      TwoPlayerGoTo(PhasePlay);
      break;
    case RaceHumanTookTable:
      Redraw(FaceHumanWins, false);
      SetTickDelay(20);
      f.PhaseStep = StepTableTaken;
      break;
    case RaceComputerTookTable:
      Redraw(FaceRivalWins, false);
      SetTickDelay(20);
      f.PhaseStep = StepTableTaken;
      break;
    default:
      Redraw(FaceRivalWins, false);
      TwoPlayerMatchOver(false);
      break;
  }
}

constexpr TwoPlayerGame kGame = RaceGame({.ShowTable = ShowTable,
                                          .Deal = DealStep,
                                          .Play = PlayStep,
                                          .Resolve = ResolveStep,
                                          .CheckEnd = CheckEndStep});

}  // namespace

void BeatYourNeighbourLayOut() {
  TForm1& f = F();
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

void DrawBeatYourNeighbourTurnMarker(int side) {
  DrawTurnMarker(side, {260, 283}, {260, 77});
}

int PlayBeatYourNeighbourCard() {
  const int side = F().Turn;
  if (Stock(side)[0] == NoCard) return side == SideHuman ? RaceComputerWon : RaceHumanWon;
  const int card = PopCard52(Stock(side));
  PushCard52(Owed(side) > 0 ? Payment(side) : Played(side), card);
  return RacePlayOn;
}

int ResolveBeatYourNeighbourTrick() {
  TForm1& f = F();
  const int p = f.Turn, o = OtherSide(p);
  if (Owed(p) > 0) {
    const int paid = Payment(p)[0];
    if (Penalty(paid) > 0) {
      // The payer turned up a court card or an ace: the payment joins its
      // played pile, the card paid first on top, and the other side pays.
      Owed(o) = Penalty(paid);
      for (int k = 0; k < Owed(p); ++k) {
        const int c = PopCard52(Payment(p));
        if (c != NoCard) PushCard52(Played(p), c);
      }
      CompactCards52(Played(p));
      Owed(p) = 0;
      f.Turn = o;
    } else if (Payment(p)[Owed(p) - 1] != NoCard) {
      // Paid in full without a court card: the other side takes the table
      // and plays next.
      Gather(o);
      Owed(p) = 0;
      f.Turn = o;
      return o == SideHuman ? RaceHumanTookTable : RaceComputerTookTable;
    }
  } else {
    f.Turn = o;
    if (Penalty(Played(p)[0]) > 0) Owed(o) = Penalty(Played(p)[0]);
  }
  const int next = f.Turn;
  if (Stock(next)[0] != NoCard) return RacePlayOn;
  Gather(OtherSide(next));
  Owed(next) = 0;
  return next == SideComputer ? RaceHumanWon : RaceComputerWon;
}

void BeatYourNeighbourIdle() { TwoPlayerIdle(kGame); }

void BeatYourNeighbourMouseDown(int x, int y) {
  TForm1& f = F();
  if (f.Phase != PhasePlay || f.Turn != SideHuman || Stock(SideHuman)[0] == NoCard) return;
  if (!PointInRect(x, y, 188, 271, 253, 350)) return;
  PlayBeatYourNeighbourCard();
  TwoPlayerGoTo(PhaseResolve);
}
