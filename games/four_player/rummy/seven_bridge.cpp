// Seven Bridge, game 69 (セブン・ブリッジ): Basic Rummy with sevens worth 20
// that meld alone, ace-high runs (Q-K-A), five meld rows a seat (5p to
// 5p+4) and claims: from the fifth turn of a deal the next seat may take
// the discard for a run ("Chow") instead of drawing, and any other seat for
// a set ("Pung"), asked in seat order after the discarder. The all-at-once
// declaration is CLOSE; PASS declines a claim.
//
// SidePot counts down the first four turns, in which nothing is claimed.
// PlayCounter is the offset of the seat asked for a Pung (1 to 3), and in
// the human's draw step 1 once the Chow has been offered. A claim's two hand
// cards are marked in the claimer's RowRaised row.
//
// Its own steps: 10 a Chow is laid down, 11 to 13 the Pung question to the
// seat PlayCounter after the discarder, 14 a Pung is laid down, 15 the
// human's Pung test, 16 "Pung ?", 17 the human's answer, 18 "Chow ?", 19 the
// human's answer.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/rummy/rummy.h"
#include "games/four_player/rummy/seven_bridge.h"

namespace {

void DrawTable();

constexpr int ClaimSlots = 7;
constexpr int32_t QuietTurns = 4;
constexpr HitRect PassButton{526, 350, 586, 365};

void RowOrigin(int row, int& x, int& y) {
  const int seat = row / 5, k = row % 5;
  x = 250 + 20 * k;
  y = 80 * seat + 12 * k + 8;
}

void StartDeal() {
  RummyStartDeal();
  F().PlayCounter = 0;
}

// The human's draw from the stock, once the Chow has been offered.
bool ChowOffered() { return F().PlayCounter == 1; }

// On his turn the human answers "Chow ?", draws, then melds or discards.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChowQuestion},
                                           {PhasePlay, StepChowAnswer},
                                           {PhasePlay, RummyDraw, ChowOffered},
                                           RummyMeldOrDiscardInput};

// SidePot counts down the first turns, in which nothing is claimed.
constexpr FourPlayerGame SevenBridgeTable() {
  FourPlayerGame g = RummyTable(100, DrawTable, kHumanSteps, StartDeal);
  g.PotStart = QuietTurns;
  return g;
}
const FourPlayerGame kTable = SevenBridgeTable();

// The calls in red beside the seat concerned, small enough that "Chow ?"
// ends before the pile and the buttons; a question to the human stands
// until he answers.
void Call(int seat, const char* text, Stand until) {
  WriteCaption(390, 80 * seat + 13, 28, text, until, CaptionRed);
}
void Call(int seat, const char* text) { Call(seat, text, Stand::UntilNextStep); }

extern const RummyGame kRummy;

void Redraw() { RummyRedraw(kRummy); }

void ClearMarks(int seat) {
  std::fill(std::begin(F().RowRaised[seat]), std::end(F().RowRaised[seat]), 0);
}

// A claim needs a free row to lay it in.
bool CanChow(int seat) {
  TForm1& f = F();
  return FreeMeldRow(kRummy, seat) >= 0 &&
         SevenBridgeCanChow(f.CardRows[seat], f.RowRaised[seat], ClaimSlots, f.TablePile[0]) == 1;
}

bool CanPung(int seat) {
  TForm1& f = F();
  return FreeMeldRow(kRummy, seat) >= 0 &&
         SevenBridgeCanPung(f.CardRows[seat], f.RowRaised[seat], ClaimSlots, f.TablePile[0]) == 1;
}

// Step 1. A computer takes the discard for a run when it can, else draws;
// the human is first asked about the Chow, then waits for his stock click.
void Draw() {
  TForm1& f = F();
  const int seat = f.Turn;
  if (FourPlayerComputerPlays(seat)) {
    ClearMarks(seat);
    if (f.SidePot == 0 && CanChow(seat)) {
      SetTickDelay(90);
      PlaySoundEffect(SoundCall);
      Call(seat, "Chow !");
      f.PhaseStep = StepChow;
      return;
    }
    DrawFromStock(seat, HandCount(seat, ClaimSlots));
    f.MoveResult = 0;
    f.PhaseStep = RummyAfterDraw;
    return;
  }
  if (f.PlayCounter == 0) {
    f.PlayCounter = 1;
    if (f.SidePot == 0 && CanChow(seat)) {
      SetTickDelay(5);
      PlaySoundEffect(SoundCall);
      // His answer is taken from this redraw on, the question after it
      // included.
      f.PhaseStep = StepChowQuestion;
      FourPlayerAwaitHuman();
      Redraw();
      return;
    }
  }
  FourPlayerWaitForHuman(Redraw);
}

// The next seat to be asked for a Pung, or the turn passes on.
void AskNext() {
  TForm1& f = F();
  if (f.PlayCounter < 3) {
    f.PhaseStep = StepAskFirst + f.PlayCounter;
  } else {
    f.Turn = (f.Turn + 1) % SeatCount;
    f.PhaseStep = RummyNextTurn;
  }
}

void TurnEnd() {
  TForm1& f = F();
  if (f.SidePot > 0) {
    f.SidePot -= 1;
    f.Turn = (f.Turn + 1) % SeatCount;
    f.PhaseStep = RummyNextTurn;
    return;
  }
  bool over = false;
  for (int seat = 0; seat < SeatCount; ++seat)
    over = over || RummyDeclared()[seat] != 0 || HandCount(seat) == 0;
  if (over) {
    f.PhaseStep = RummyNextTurn;
    return;
  }
  f.PlayCounter = 0;
  f.PhaseStep = StepAskFirst;
}

// The claimer's two (or three) marked cards and the top discard go down.
// The marks are found afresh, so that only a true claim is ever laid.
void LayClaim(bool chow) {
  TForm1& f = F();
  SetTickDelay(30);
  const int seat = f.Turn;
  const bool still = chow ? CanChow(seat) : CanPung(seat);
  if (!still) {
    ClearMarks(seat);
    if (chow) {
      f.PhaseStep = RummyDraw;
    } else {
      f.Turn = (f.Turn + 1) % SeatCount;
      f.PhaseStep = RummyNextTurn;
    }
    return;
  }
  MeldMarked(seat, ClaimSlots, FreeMeldRow(kRummy, seat), chow ? MeldRun : MeldSet,
             PopCard52(f.TablePile));
  Redraw();
  f.PhaseStep = RummyAfterMeld;
}

void Ask() {
  TForm1& f = F();
  f.PlayCounter = f.PhaseStep - StepAskFirst + 1;
  const int seat = (f.Turn + f.PlayCounter) % SeatCount;
  if (!FourPlayerComputerPlays(seat)) {
    f.PhaseStep = StepHumanPungTest;
    return;
  }
  ClearMarks(seat);
  if (CanPung(seat)) {
    f.Turn = seat;
    SetTickDelay(90);
    PlaySoundEffect(SoundCall);
    Call(seat, "Pung !");
    f.PhaseStep = StepPung;
    return;
  }
  AskNext();
}

void OwnStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepChow:
      LayClaim(true);
      break;
    case StepPung:
      LayClaim(false);
      break;
    case StepHumanPungTest:
      if (CanPung(HumanSeat)) {
        SetTickDelay(5);
        PlaySoundEffect(SoundCall);
        Redraw();
        f.PhaseStep = StepPungQuestion;
      } else {
        AskNext();
      }
      break;
    case StepPungQuestion:
      f.PhaseStep = StepPungAnswer;
      FourPlayerOpenHumanWait(Redraw);
      Call(HumanSeat, "Pung ?", Stand::UntilInput);
      break;
    case StepChowQuestion:
      Call(HumanSeat, "Chow ?", Stand::UntilInput);
      f.PhaseStep = StepChowAnswer;
      break;
    case StepPungAnswer:
      // Auto-play answers for the human as a computer seat would; else the
      // answer is his, out of turn.
      if (AutoPlayOn()) {
        f.Turn = HumanSeat;
        f.PhaseStep = StepPung;
      } else {
        FourPlayerStandForHuman(Redraw);
      }
      break;
    case StepChowAnswer:
      if (AutoPlayOn()) f.PhaseStep = StepChow;
      break;
    default:
      if (f.PhaseStep >= StepAskFirst && f.PhaseStep <= StepAskLast) Ask();
      break;
  }
}

// The PASS button lights for the moment of the redraw.
void ShowPass() {
  SetTickDelay(30);
  FourPlayerHumanMoved();
  RummyPassed()[HumanSeat] = 1;
  Redraw();
  RummyPassed()[HumanSeat] = 0;
  ClearMarks(HumanSeat);
}

bool OwnClick(int x, int y) {
  TForm1& f = F();
  const bool onPile = PointInRect(x, y, f.PileRect) && IsPlainCard(f.TablePile[0]);
  const bool onPass = PointInRect(x, y, PassButton) != 0;
  switch (f.PhaseStep) {
    case StepPungAnswer:
      if (f.PlayCounter == 0) return true;
      if (onPile) {
        f.Turn = HumanSeat;
        SetTickDelay(1);
        f.PhaseStep = StepPung;
      } else if (onPass) {
        ShowPass();
        AskNext();
      }
      return true;
    case StepChowQuestion:
    case StepChowAnswer:
      if (!FourPlayerHumanMayAct(kTable)) return true;
      if (onPile) {
        SetTickDelay(1);
        f.PhaseStep = StepChow;
      } else if (onPass) {
        // Declining the Chow leaves the ordinary draw from the stock, his
        // move at once: the picture of his pass points at him still.
        f.PhaseStep = RummyDraw;
        ShowPass();
        FourPlayerShowHumanTurn(kTable, false);
      }
      return true;
    case RummyDraw:
      if (!FourPlayerHumanMayAct(kTable)) return true;
      if (PointInRect(x, y, f.StockRect)) {
        DrawFromStock(HumanSeat, HandCount(HumanSeat, ClaimSlots));
        f.MoveResult = 0;
        SetTickDelay(1);
        f.PhaseStep = RummyAfterDraw;
      }
      return true;
    default:
      return false;
  }
}

// A seat that holds back now and then lays a card off instead.
bool LaysOffWhileHolding(int seat, int n) {
  const int t = seat == HumanSeat ? 3 : F().OpponentFaces[seat] % 2 + 1;
  if (n == RummyHandSlots || RandomRange(0, t) != 1) return false;
  return ChooseLayOff(kRummy, seat, n, false);
}

// Holding the first melds back: a full hand, fewer than two rows on the
// table, a first group shorter than seven, and the seat's dice say so.
bool HoldsBack(int seat, int n, int group) {
  if (n != RummyHandSlots) return false;
  const int t = seat == HumanSeat ? 5 : F().OpponentFaces[seat] + 2;
  if (RandomRange(0, t) == 1) return false;
  int rows = 0;
  for (int row = 0; row < MeldRowCount; ++row) rows += MeldRowCards(row) > 0 ? 1 : 0;
  return rows < 2 && group < 7;
}

const RummyGame kRummy{.Table = &kTable,
                       .Variant = 1,
                       .RowsPerSeat = 5,
                       .RowOrigin = RowOrigin,
                       .MeldMinimum = 1,
                       .TooFewText = "メルドするカードを１枚以上選択して下さい。",
                       .LayOffHandMax = 7,
                       .DiscardButton = {526, 330, 586, 345},
                       .MeldButton = {526, 290, 586, 305},
                       .DeclareButton = {526, 310, 586, 325},
                       .MessageY = 343,
                       .DeclareText = "CLOSE",
                       .DeclareLabel = LabelClose,
                       .Call = Call,
                       .Draw = Draw,
                       .TurnEnd = TurnEnd,
                       .OwnStep = OwnStep,
                       .OwnClick = OwnClick,
                       .HoldsBack = HoldsBack,
                       .LaysOffWhileHolding = LaysOffWhileHolding,
                       .LoneSevens = true};

}  // namespace

int SevenBridgeCanPung(int32_t* hand, int32_t* marks, int n, CardCode discard) {
  if (!IsPlainCard(discard) || n < 3) return 0;
  std::fill(marks, marks + n, 0);
  int marked = 0;
  for (int s = 0; s < n; ++s) {
    if (IsPlainCard(hand[s]) && CardRank(hand[s]) == CardRank(discard)) {
      marks[s] = 1;
      ++marked;
    }
  }
  if (marked >= 2) return 1;
  std::fill(marks, marks + n, 0);
  return 0;
}

int SevenBridgeCanChow(int32_t* hand, int32_t* marks, int n, CardCode discard) {
  if (!IsPlainCard(discard) || n <= 2) return 0;
  for (int (*value)(CardCode) : {AceLowValue, AceHighValue}) {
    const int v = value(discard);
    const int pairs[3][2] = {{v - 1, v - 2}, {v - 1, v + 1}, {v + 1, v + 2}};
    for (const auto& pair : pairs) {
      std::fill(marks, marks + n, 0);
      int marked = 0;
      for (int s = 0; s < n; ++s) {
        if (!IsPlainCard(hand[s]) || CardSuit(hand[s]) != CardSuit(discard)) continue;
        const int w = value(hand[s]);
        if (w == pair[0] || w == pair[1]) {
          marks[s] = 1;
          ++marked;
        }
      }
      if (marked >= 2) return 1;
    }
  }
  std::fill(marks, marks + n, 0);
  return 0;
}

namespace {

// Pass shows beside the shared buttons.
void DrawTable() {
  if (RummyDrawTable(kRummy))
    DrawButton(LabelPass, RummyPassed()[HumanSeat], PassButton.Left, PassButton.Top);
}

}  // namespace

void SevenBridgeIdle() { RummyIdle(kRummy); }

void SevenBridgeMouseDown(int x, int y) { RummyMouseDown(kRummy, x, y); }
