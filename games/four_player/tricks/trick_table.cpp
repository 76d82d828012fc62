// The deal from Turn, the four-number panel and the play loop of the plain
// trick games.
#include "games/four_player/tricks/trick_table.h"

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/four_player/tricks/trick.h"

void DrawFourScores() {
  static constexpr int ScoreY[SeatCount] = {70, 150, 230, 310};
  for (int seat = 0; seat < SeatCount; ++seat)
    DrawNumber9(F().HandTallies[seat], 320, ScoreY[seat], 0, 0);
  F().BackBufferDirty = 1;
}

void TrickCloseUpHands() {
  for (int seat = 0; seat < SeatCount; ++seat) CompactCards52(F().CardRows[seat]);
}

bool TrickSeatDone(int seat) {
  return F().CardRows[PlayedRow][seat] != NoCard || HandCardCount(seat) == 0;
}

void DrawTakerPortraits(int taker, int takerRow, int othersRow) {
  auto row = [&](int seat) { return seat == taker ? takerRow : othersRow; };
  DrawSeatPortraits(row(0), row(1), row(2));
}

void TrickTableStep(const TrickTable& t) {
  TForm1& f = F();
  const FourPlayerGame& g = *t.table;
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case TrickCheckOver:
      if (t.DealOver()) {
        f.Phase = PhaseResolve;
        f.PhaseStep = 0;
      } else {
        f.PhaseStep = TrickSeatPlays;
      }
      break;
    case TrickSeatPlays:
      if (!FourPlayerComputerPlays(f.Turn)) {
        FourPlayerAwaitHuman();
        // A human who has dropped out has nothing to wait for.
        if (HandCardCount(HumanSeat) == 0) f.PhaseStep = TrickAllPlayed;
        SetTickDelay(10);
        FourPlayerRedraw(g, f.Turn);
        break;
      }
      f.PhaseStep = t.ChooseCard(f.Turn) == 0 ? TrickCardPlayed : TrickAllPlayed;
      break;
    case TrickCardPlayed:
      PlaySoundEffect(SoundCard);
      if (t.Played) t.Played(f.Turn);
      FourPlayerRedrawActing(g, f.Turn, f.Turn);
      if (t.CloseUp)
        t.CloseUp(f.Turn);
      else
        CompactCards52(f.CardRows[f.Turn]);
      f.PhaseStep = TrickAllPlayed;
      break;
    case TrickAllPlayed: {
      bool all = true;
      for (int seat = 0; seat < SeatCount; ++seat) all = all && TrickSeatDone(seat);
      if (all) {
        f.PhaseStep = TrickJudgeStep;
      } else {
        f.Turn = TrickNextSeat();
        f.PhaseStep = t.AfterPassOn;
      }
      FourPlayerRedraw(g, f.Turn);
      break;
    }
    case TrickJudgeStep:
      SetTickDelay(t.JudgeDelay);
      t.Judge();
      f.PhaseStep = TrickGatherStep;
      break;
    case TrickGatherStep:
      if (t.Gather)
        t.Gather();
      else
        TrickClear();
      FourPlayerRedraw(g, f.Turn);
      f.PhaseStep = t.AfterGather;
      break;
    default:
      if (t.OtherStep) t.OtherStep();
      break;
  }
}
