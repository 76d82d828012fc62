// Concentration, game 49 (神経衰弱): in turn each seat turns up two cards of
// the board; two of one rank are a pair, taken by the seat, which turns
// again; otherwise both are turned back and the turn passes. The computer
// seats remember every card that anyone has turned up and back, and use
// that memory perfectly.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/grid.h"
#include "games/four_player/memory_games.h"

namespace {

const int32_t* Memory() { return F().CardRows[MemoryRow]; }

bool SameRank(CardCode a, CardCode b) {
  return IsPlainCard(a) && IsPlainCard(b) && CardRank(a) == CardRank(b);
}

// PhasePlay: step 0 and 1 the first and second card, 2 the comparison,
// 3 the next seat, 4 the pair taken.
void PlayStep() {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case 0:
    case 1:
      if (!FourPlayerComputerPlays(f.Turn)) {
        FourPlayerAwaitHuman();
        SetTickDelay(10);
        MemoryRedraw();
        break;
      }
      PlaySoundEffect(SoundCard);
      if (f.PhaseStep == 0) {
        ConcentrationPickFirst();
        MemoryRedrawActing(f.Turn);
      } else {
        ConcentrationPickSecond();
        MemoryRedraw();
      }
      f.PhaseStep += 1;
      break;
    case 2: {
      const bool pair = SameRank(f.CardRows[TurnedRow][0], f.CardRows[TurnedRow][1]);
      MemoryEndTurn(pair);
      f.PhaseStep = pair ? 4 : 3;
      break;
    }
    case 3:
      f.Turn = (f.Turn + 1) & 3;
      MemoryRedraw();
      f.PhaseStep = 0;
      break;
    case 4:
      MemoryRedraw(f.Turn == 0 ? PortraitWinner : PortraitAtRest,
                   f.Turn == 1 ? PortraitWinner : PortraitAtRest,
                   f.Turn == 2 ? PortraitWinner : PortraitAtRest);
      // The seat that took the pair turns again.
      if (MemoryBoardEmpty()) {
        f.PhaseStep = 0;
        f.Phase = PhaseResolve;
      } else {
        f.PhaseStep = 0;
      }
      break;
    default:
      break;
  }
}

}  // namespace

int ConcentrationPickFirst() {
  const int32_t* mem = Memory();
  for (int i = 0; i < GridPlaces - 1; ++i) {
    if (mem[i] == NoCard) continue;
    for (int j = i + 1; j < GridPlaces; ++j) {
      if (SameRank(mem[i], mem[j])) {
        MemoryTurnUp(i, 0);
        return 1;
      }
    }
  }
  MemoryTurnUp(MemoryRandomPlace(false), 0);
  return 0;
}

int ConcentrationPickSecond() {
  const int32_t* mem = Memory();
  const CardCode first = F().CardRows[TurnedRow][0];
  for (int i = 0; i < GridPlaces; ++i) {
    if (mem[i] != NoCard && mem[i] != first && SameRank(mem[i], first)) {
      MemoryTurnUp(i, 1);
      return 1;
    }
  }
  MemoryTurnUp(MemoryRandomPlace(true), 1);
  return 0;
}

void ConcentrationIdle() { FourPlayerIdle(kMemoryGame, PlayStep, MemoryEndOfMatch); }

void ConcentrationMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(PhasePlay, 0) && !FourPlayerHumanMayAct(PhasePlay, 1)) return;
  if (MemoryHumanTurnUp(x, y, f.PhaseStep) >= 0) f.PhaseStep += 1;
}
