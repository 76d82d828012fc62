// The deal from Turn, the four-number panel and the play loop of the plain
// trick games.
#include "games/four_player/tricks/trick_table.h"

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/tricks/trick.h"

void DrawFourScores() {
  static constexpr int ScoreY[SeatCount] = {70, 150, 230, 310};
  for (int seat = 0; seat < SeatCount; ++seat)
    DrawNumber9(F().HandTallies[seat], 320, ScoreY[seat], 0, 0);
  F().BackBufferDirty = 1;
}

void DrawTrickTable() {
  RedrawTable();
  DrawStock52(530, 150, 0);
  DrawFourHands();
  DrawPlayedCards();
}

void DrawTrumpTrickTable(bool showTrump) {
  RedrawTable();
  DrawFourHands();
  DrawPlayedCards();
  if (showTrump) DrawSuitSelector(F().TrumpSuit);
  DrawStock52(530, 150, 0);
}

void TrickStartDeal() {
  TForm1& f = F();
  // Once a deal is enough: TrickClear empties the row between tricks but keeps these flags.
  for (int32_t& up : f.RowFaceUp[PlayedRow]) up = 1;
  f.LeadSuit = NoSuit;
  f.PlayCounter = 0;
}

void TrickStartMatch() { F().LeadSuit = NoSuit; }

void TrickMatchFromSeat0(const FourPlayerGame&) { F().Turn = 0; }

void ClearTablePile() {
  TForm1& f = F();
  for (int s = 0; s < 53; ++s) {
    f.TablePile[s] = NoCard;
    f.TablePileFaceUp[s] = 1;
  }
}

// The human's seat has no portrait among the three, so a taker of 3 leaves them all in othersRow.
void TrickRedrawTaker(const FourPlayerGame& g, int taker, int takerRow, int othersRow) {
  auto row = [&](int seat) { return seat == taker ? takerRow : othersRow; };
  FourPlayerRedraw(g, F().Turn, row(0), row(1), row(2));
}

void TrickGatherAfterPause() {
  // Replaces the 15 ticks TrickTableStep set before it called Gather.
  SetTickDelay(60);
  TrickClear();
}

void MoveMarkedCards(int seat, int32_t* pile, int slotCount) {
  TForm1& f = F();
  for (int s = 0; s < slotCount; ++s) {
    if (f.RowRaised[seat][s] == 0) continue;
    // Taken off before the empty-slot test, so a mark on a slot without a card does not outlive
    // the call.
    f.RowRaised[seat][s] = 0;
    if (f.CardRows[seat][s] == NoCard) continue;
    AppendCard(pile, f.CardRows[seat][s]);
    f.CardRows[seat][s] = NoCard;
  }
}

bool AnyScoreReaches(int32_t target) {
  for (int32_t s : F().Scores)
    if (s >= target) return true;
  return false;
}

int TrickTopRankOfSuit(int32_t suit) {
  return TrickTopRank([suit](CardCode c) { return CardSuit(c) == suit; });
}

int TrickMatchEnd(const FourPlayerGame& g, bool (*scoreDeal)(const FourPlayerGame& g)) {
  TForm1& f = F();
  SetTickDelay(15);
  if (f.PhaseStep == 0) {
    // A deal that leaves the match open returns before Turn is set to a winner, so a game that
    // keeps Turn can still deal from the last trick's taker.
    if (!scoreDeal(g)) return -1;
    f.Turn = FourPlayerMatchWinner(f.Scores, g.HigherBetter, g.Order);
    f.PhaseStep = 1;
  } else if (f.PhaseStep == 1) {
    SetTickDelay(30);
    return FourPlayerEndTest(g, f.Scores);
  }
  return -1;
}

void TrickShowDealEnd(const FourPlayerGame& g) {
  TForm1& f = F();
  SetTickDelay(30);
  FourPlayerRedraw(g, f.Turn, PortraitActing, PortraitActing, PortraitActing);
  FourPlayerDealOver();
}

void TeamMatchOver(const FourPlayerGame& g) {
  // Partners tie on Scores, so the winner may be either of them; its parity alone picks the side.
  const int turn = F().Turn;
  SetTickDelay(30);
  // The human's side is seats 1 and 3; a loss shows seat 0's face.
  if (turn % 2 == 1)
    FourPlayerMatchWonBy(HumanSeat, {PortraitAtRest, PortraitWinner, PortraitAtRest}, g, turn);
  else
    FourPlayerMatchWonBy(0, {PortraitWinner, PortraitAtRest, PortraitWinner}, g, turn);
}

void TrickCloseUpHands() {
  // Row 4 is left out because its slot number tells which seat played the card.
  for (int seat = 0; seat < SeatCount; ++seat) CompactCards52(F().CardRows[seat]);
}

bool TrickHumanHoldsCards() { return SeatCardsIn(HumanSeat) != 0; }

bool TrickSeatDone(int seat) {
  return F().CardRows[PlayedRow][seat] != NoCard || SeatCardsIn(seat) == 0;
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
      // With AfterPassOn 0 this is asked between the cards of a trick too, so DealOver must stay
      // false mid-trick, or play ends before the trick is judged.
      if (t.DealOver()) {
        f.Phase = PhaseResolve;
        f.PhaseStep = 0;
      } else {
        f.PhaseStep = TrickSeatPlays;
      }
      break;
    case TrickSeatPlays:
      if (FourPlayerWaitForHuman([&] {
            // A human who has dropped out has nothing to wait for.
            if (SeatCardsIn(HumanSeat) == 0) f.PhaseStep = TrickAllPlayed;
            FourPlayerRedraw(g, f.Turn);
          }))
        break;
      // A result of 0 means the card already lies in row 4. Otherwise step 2 is skipped, so a seat
      // without cards makes no sound and is not counted by Played.
      f.PhaseStep = t.ChooseCard(f.Turn) == 0 ? TrickCardPlayed : TrickAllPlayed;
      break;
    case TrickCardPlayed:
      PlaySoundEffect(SoundCard);
      // Runs before the hand is closed up, so the played card's gap is still in it.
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
      // Asks each seat instead of counting to four: with seat 2 out of cards, three cards complete
      // the trick.
      for (int seat = 0; seat < SeatCount; ++seat) all = all && TrickSeatDone(seat);
      if (all) {
        f.PhaseStep = TrickJudgeStep;
      } else {
        // Turn may land on a seat without cards; step 1 then sends it straight back here.
        f.Turn = TrickNextSeat();
        f.PhaseStep = t.AfterPassOn;
      }
      FourPlayerRedraw(g, f.Turn);
      break;
    }
    case TrickJudgeStep:
      SetTickDelay(t.JudgeDelay);
      // Row 4 must still hold the trick here, and Turn must leave as the taker, who leads once
      // step 5 has gathered the cards.
      t.Judge();
      f.PhaseStep = TrickGatherStep;
      break;
    case TrickGatherStep:
      if (t.Gather)
        t.Gather();
      else
        TrickClear();
      FourPlayerRedraw(g, f.Turn);
      // Set after Gather, so a PhaseStep chosen inside Gather would be overwritten.
      f.PhaseStep = t.AfterGather;
      break;
    default:
      if (t.OtherStep) t.OtherStep();
      break;
  }
}
