// Last One (ラストワン, game 95): four cards each; a seat laying its second to
// last card calls "last one" (the human with the button above PASS). One who
// is down to one card without the call is shown Miss!! at his next turn,
// draws a penalty card and loses the turn. The rest is the family's
// (last_one_family.h).
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/shedding/last_one_family.h"

namespace {

constexpr int StepMiss = SheddingStepCall, StepPenalty = SheddingStepCall + 1;

void DrawTable() { SheddingCallDrawTable(LabelLastOne); }

constexpr FourPlayerGame kGame = SheddingCallTable(16, DrawTable);

bool AnyCallStanding() {
  for (int32_t call : F().SeatStates)
    if (call == 1) return true;
  return false;
}

CardCode Top() { return F().TablePile[0]; }
bool IsRank(CardCode c, int rank) { return IsPlainCard(c) && CardRank(c) == rank; }
bool IsTwo(CardCode c) { return IsRank(c, RankTwo); }
bool IsEight(CardCode c) { return IsRank(c, RankEight); }
bool TwoOfSuit(CardCode c) { return IsTwo(c) && CardSuit(c) == F().LeadSuit; }
bool TwoOnTwo(CardCode c) { return IsTwo(c) && IsTwo(Top()); }
bool ThreeOfSuit(CardCode c) { return IsRank(c, RankThree) && CardSuit(c) == F().LeadSuit; }
bool ThreeOnThree(CardCode c) { return IsRank(c, RankThree) && IsRank(Top(), RankThree); }

// The call against a seat about to go out: the cards that hurt the others.
int ChooseAgainstCall(int seat) {
  for (auto wanted : {IsEight, TwoOfSuit, TwoOnTwo, ThreeOfSuit, ThreeOnThree})
    if (SheddingTakeCard(seat, wanted)) return 1;
  return 0;
}

bool HumanCall(int x, int y) {
  TForm1& f = F();
  const int n = SeatCardsIn(HumanSeat);
  if (n == 1 && f.SeatStates[HumanSeat] != 1) {
    f.PhaseStep = StepMiss;
    SetTickDelay(1);
    // The miss and its penalty take no click: the marker leaves his seat
    // before "Miss!!" is written.
    FourPlayerRedraw(kGame, f.Turn);
    return true;
  }
  if (n == 2 && PointInRect(x, y, SheddingCallButton)) {
    f.SeatStates[HumanSeat] = 1;
    SetTickDelay(3);
    FourPlayerRedraw(kGame, f.Turn);
    return true;
  }
  return false;
}

void CallStep() {
  TForm1& f = F();
  const int seat = f.Turn;
  if (f.PhaseStep == StepMiss) {
    SetTickDelay(60);
    WriteCaption(220, 44 + 80 * seat, 24, "Miss!!", Stand::UntilNextStep, CaptionRed);
    f.PhaseStep = StepPenalty;
    return;
  }
  f.SeatStates[seat] = 0;
  SheddingDrawCard(seat);
  f.Turn = SheddingNextSeat(seat);
  FourPlayerRedrawActing(kGame, f.Turn, seat);
  f.PhaseStep = SheddingStepEndTest;
}

const SheddingCall kCall{.Table = &kGame,
                         .DrawTakesCallBack = true,
                         .ChooseMove = LastOneChooseMove,
                         .HumanCall = HumanCall,
                         .CallStep = CallStep};

}  // namespace

int LastOneChooseMove(int seat) {
  TForm1& f = F();
  SortCardsByRank(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], 52);
  const int n = SeatCardsIn(seat);
  if (n == 1 && f.SeatStates[seat] != 1) return 3;
  int move = 0;
  if (SheddingTwosOwed()) {
    if (!SheddingTakeCard(seat, IsTwo)) return 2;
    move = 1;
  }
  if (move == 0 && AnyCallStanding()) move = ChooseAgainstCall(seat);
  if (move == 0) move = SheddingSearchCard(seat);
  if (move == 1 && n == 2) f.SeatStates[seat] = 1;
  return move;
}

void LastOneIdle() { SheddingCallIdle(kCall); }

void LastOneMouseDown(int x, int y) { SheddingCallMouseDown(kCall, x, y); }
