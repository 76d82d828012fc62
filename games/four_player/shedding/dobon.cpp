// Dobon (ドボン, game 96): Last One with five cards each and, in place of the
// last-one call, the declaration: a seat at its turn whose two or more cards
// add up to the top card (the ace 1, the king 13) shows its hand with
// "どぼん！！", lays it all on the pile and so ends the deal. The human
// declares with the button above PASS. The rest is the family's
// (last_one_family.h).
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/shedding/last_one_family.h"

namespace {

constexpr int HandSlots = 52;
constexpr int StepShow = SheddingStepCall, StepAnnounce = SheddingStepCall + 1,
              StepLayDown = SheddingStepCall + 2;

void DrawTable() { SheddingCallDrawTable(LabelDobon); }

constexpr FourPlayerGame kGame = SheddingCallTable(20, DrawTable);

bool IsTwo(CardCode c) { return IsPlainCard(c) && CardRank(c) == RankTwo; }

// The whole hand raised and shown.
void Declare(int seat) {
  TForm1& f = F();
  for (int s = 0; s < HandSlots; ++s) {
    if (!IsPlainCard(f.CardRows[seat][s])) continue;
    f.RowRaised[seat][s] = 1;
    f.RowFaceUp[seat][s] = 1;
  }
  f.SeatStates[seat] = 1;
}

bool HumanCall(int x, int y) {
  TForm1& f = F();
  // Honoured even while twos are owed.
  if (!PointInRect(x, y, SheddingCallButton) || !DobonMayDeclare(HumanSeat)) return false;
  Declare(HumanSeat);
  SetTickDelay(3);
  FourPlayerRedraw(kGame, f.Turn);
  f.PhaseStep = StepShow;
  return true;
}

void CallStep() {
  TForm1& f = F();
  const int seat = f.Turn;
  switch (f.PhaseStep) {
    case StepShow:
      SetTickDelay(3);
      FourPlayerRedrawActing(kGame, seat, seat);
      f.PhaseStep = StepAnnounce;
      break;
    case StepAnnounce:
      SetTickDelay(120);
      PlaySoundEffect(SoundScore);
      WriteCaption(220, 44 + 80 * seat, 24, "どぼん！！", Stand::UntilNextStep, CaptionRed);
      f.PhaseStep = StepLayDown;
      break;
    case StepLayDown:
      // The last card laid lies on top.
      for (int s = 0; s < HandSlots; ++s) {
        if (f.RowRaised[seat][s] == 0) continue;
        f.RowRaised[seat][s] = 0;
        if (!IsPlainCard(f.CardRows[seat][s])) continue;
        PushCard52(f.TablePile, f.CardRows[seat][s]);
        f.CardRows[seat][s] = NoCard;
      }
      PlaySoundEffect(SoundCard);
      f.Turn = SheddingNextSeat(seat);
      FourPlayerRedrawActing(kGame, f.Turn, seat);
      f.PhaseStep = SheddingStepEndTest;
      break;
    default:
      break;
  }
}

const SheddingCall kCall{.Table = &kGame,
                         .ChooseMove = DobonChooseMove,
                         .HumanCall = HumanCall,
                         .CallStep = CallStep};

}  // namespace

bool DobonMayDeclare(int seat) {
  const TForm1& f = F();
  const CardCode top = f.TablePile[0];
  if (!IsPlainCard(top) || SeatCardsIn(seat) < 2) return false;
  int sum = 0;
  for (int s = 0; s < HandSlots; ++s)
    if (IsPlainCard(f.CardRows[seat][s])) sum += AceLowValue(f.CardRows[seat][s]);
  return sum == AceLowValue(top);
}

int DobonChooseMove(int seat) {
  TForm1& f = F();
  SortCardsByRank(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], HandSlots);
  if (SheddingTwosOwed()) return SheddingTakeCard(seat, IsTwo) ? 1 : 2;
  if (DobonMayDeclare(seat)) {
    Declare(seat);
    return 3;
  }
  return SheddingSearchCard(seat);
}

void DobonIdle() { SheddingCallIdle(kCall); }

void DobonMouseDown(int x, int y) { SheddingCallMouseDown(kCall, x, y); }
