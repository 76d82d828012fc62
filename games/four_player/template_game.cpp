// The four-player template: the least a new four-player game writes. It is
// built and tested like the games (tests/games/template_game_test.cpp
// stands it in for game 46) but it is not one of them: nothing selects it.
//
// Its rules: thirteen cards to each seat; from seat 0 on, each seat plays a
// card to the table, and the highest rank of the four takes them and a
// point, and leads the next round. When the hands are empty the most points
// win the match.
//
// A new game writes what its rules say and the frame (four_player.h) does
// the rest: one FourPlayerGame with its table drawer and deal; its play
// (PhasePlay: one function per named step, run by FourPlayerRunStep) and
// end (PhaseResolve, often FourPlayerMatchEnd) for FourPlayerIdle; a
// mouse-down that acts when FourPlayerHumanMayAct, at the steps its
// description names (HumanMove); and the verbs the
// registry names
// (entries.h, games/dispatch.cpp), each one line. A step of its own inside
// the frame's phases is a hook of the description (MatchSetUp, StartDeal,
// AfterDeal, DealStep ...). It joins the tests with a kit row
// (tests/kit/game_rows.cpp).
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"

namespace {

constexpr int TakenRow = 5;  // the cards taken, every round's four

enum TemplateStep : int32_t {
  StepTurn = 0,  // the seat to play chooses (the human by a click)
  StepPlayed = 1,
  StepRound = 2,
};

void DrawTable() {
  RedrawTable();
  DrawStock52(530, 150, 0);
  DrawFourHands();
  DrawPlayedCards();
}

// Every deal, and a new match, takes a fresh deck: the taken cards go with
// the old one.
void EmptyTaken() {
  std::fill(std::begin(F().CardRows[TakenRow]), std::end(F().CardRows[TakenRow]), NoCard);
}

// The human plays his card at StepTurn, on his turn.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepTurn}};

const FourPlayerGame kGame{.DrawTable = DrawTable,
                           .StartDeal = EmptyTaken,
                           .MatchSetUp = [](const FourPlayerGame&) { EmptyTaken(); },
                           .HumanMove = kHumanSteps};

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

void Play(int seat, int slot) {
  TForm1& f = F();
  f.CardRows[PlayedRow][seat] = f.CardRows[seat][slot];
  f.RowFaceUp[PlayedRow][seat] = 1;
  f.CardRows[seat][slot] = NoCard;
  PlaySoundEffect(SoundCard);
}

int FirstCard(int seat) {
  for (int s = 0; s < 13; ++s)
    if (F().CardRows[seat][s] != NoCard) return s;
  return -1;
}

// The highest rank takes the round; the first of equal ranks in seat order.
void EndRound() {
  TForm1& f = F();
  int best = 0;
  for (int seat = 1; seat < SeatCount; ++seat)
    if (CardRank(f.CardRows[PlayedRow][seat]) > CardRank(f.CardRows[PlayedRow][best])) best = seat;
  f.Scores[best] += 1;
  for (int seat = 0; seat < SeatCount; ++seat) {
    AppendCard(f.CardRows[TakenRow], f.CardRows[PlayedRow][seat]);
    f.CardRows[PlayedRow][seat] = NoCard;
  }
  f.Turn = best;
  f.PhaseStep = StepTurn;
  if (FirstCard(best) < 0) f.Phase = PhaseResolve;
  SetTickDelay(60);
  Redraw();
}

// One function per step, in the order of the step enum.
void TurnStep() {
  TForm1& f = F();
  if (FourPlayerComputerPlays(f.Turn)) {
    Play(f.Turn, FirstCard(f.Turn));
    f.PhaseStep = StepPlayed;
  }
  Redraw();
}

void PlayedStep() {
  TForm1& f = F();
  f.Turn = (f.Turn + 1) & 3;
  f.PhaseStep = f.CardRows[PlayedRow][f.Turn] == NoCard ? StepTurn : StepRound;
  Redraw();
}

constexpr FourPlayerStepFn kSteps[] = {TurnStep, PlayedStep, EndRound};
static_assert(std::size(kSteps) == StepRound + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 20); }

void EndStep() { FourPlayerMatchEnd(kGame, F().Scores); }

}  // namespace

void FourPlayerTemplateIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void FourPlayerTemplateMouseDown(int x, int y) {
  if (!FourPlayerHumanMayAct(kGame)) return;
  const int slot = HandSlotAt(HumanSeat, x, y);
  if (slot < 0) return;
  Play(HumanSeat, slot);
  F().PhaseStep = StepPlayed;
}
