// The two-player frame: the phase machine every game of the family runs, the
// counting of deals and matches, and the steps and drawers they share.
#include "games/two_player/two_player.h"

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"

namespace {

// A new match made ready: a new RivalFace, both scores 0, counted, and the
// game waits in PhaseWaitStart.
void NewMatch() {
  // The cards are left alone here, so a caller that needs a new table has to run LayOut itself.
  TForm1& f = F();
  f.RivalFace = RandomRange(0, 5);
  f.Scores[SideHuman] = 0;
  f.Scores[SideComputer] = 0;
  CountMatch();
  TwoPlayerGoTo(PhaseWaitStart);
}

// The start request travels in PhaseStep, so it must still be there when the branches test it;
// LayOut therefore has to leave PhaseStep alone. ShowTable comes last because it may draw the new
// RivalFace and scores.
void SetUp(const TwoPlayerGame& g, int variant) {
  TForm1& f = F();
  if (g.Count == TwoPlayerCount::Deal) {
    // Every set-up lays a new table out; the start request deals it and
    // counts it.
    f.RivalFace = RandomRange(0, 5);
    g.LayOut(variant);
    if (f.PhaseStep == StartRequested) {
      CountMatch();
      f.Phase = PhaseDeal;
    } else {
      f.Phase = PhaseWaitStart;
    }
    // Cleared only after the test above, so the next phase begins at step 0 and the request is not
    // seen twice.
    f.PhaseStep = 0;
    g.ShowTable(variant);
  } else if (f.PhaseStep == StartRequested) {
    (g.NewHand.Given() ? g.NewHand : g.LayOut)(variant);
    TwoPlayerGoTo(PhaseDeal);
  } else {
    g.LayOut(variant);
    NewMatch();
    g.ShowTable(variant);
  }
}

// The banner; a game counted by matches then makes the next match ready at
// once, unless the level-1 tour has moved on to another game, whose set-up
// must stand. A deal's game waits for the click that lays it out again.
void Banner(const TwoPlayerGame& g, int variant, bool won) {
  if (g.Count == TwoPlayerCount::Deal) {
    if (won) {
      ShowWinBanner();
    } else {
      // RivalFace doubles as the number of the sound, so each opponent has a voice of its own.
      PlaySoundEffect(F().RivalFace);
      ShowLostBanner();
    }
    return;
  }
  if (!ShowMatchBanner(won)) return;
  if (g.LayOutEachMatch) g.LayOut(variant);
  NewMatch();
}

}  // namespace

// Phase is read once per call, so a phase set by a step takes effect on the next call. A step the
// game did not give does nothing and leaves the phase where it is.
void TwoPlayerIdle(const TwoPlayerGame& g, int variant) {
  switch (F().Phase) {
    case PhaseSetUp:
      SetUp(g, variant);
      break;
    case PhaseWaitStart:
      WaitStartStep();
      break;
    case PhaseDeal:
      g.Deal(variant);
      break;
    case PhasePlay:
      g.Play(variant);
      break;
    case PhaseResolve:
      g.Resolve(variant);
      break;
    case PhaseCheckEnd:
      g.CheckEnd(variant);
      break;
    case PhaseWon:
      Banner(g, variant, true);
      break;
    case PhaseLost:
      Banner(g, variant, false);
      break;
    case PhaseGame8:
      g.OwnPhase(variant);
      break;
    default:
      break;
  }
}

// The step is written along with the phase, so a number left from the old phase cannot carry over
// into the new one.
void TwoPlayerGoTo(GamePhase phase, int step) {
  F().PhaseStep = step;
  F().Phase = phase;
}

void TwoPlayerNextHand() { TwoPlayerGoTo(PhaseWaitStart); }

void TwoPlayerHandScored(int ticks) {
  SetTickDelay(ticks);
  PlaySoundEffect(SoundScore);
  TwoPlayerNextHand();
}

// StartRequested steers SetUp past NewMatch, so in a game counted by matches the scores stay and
// no further match is counted.
void TwoPlayerRedeal() { TwoPlayerGoTo(PhaseSetUp, StartRequested); }

void TwoPlayerMatchOver(bool won) {
  if (won) CountHumanWin();
  TwoPlayerShowResult(won);
}

void TwoPlayerShowResult(bool won) { F().Phase = won ? PhaseWon : PhaseLost; }

// While Turn is 0 or 1 this is the exact opposite of HumanMayAct.
bool ComputerActs() { return AutoPlayOn() || F().Turn == SideComputer; }

// Phase and PhaseStep stay as they are, so the same step comes round again and redraws until the
// player's input moves the game on.
bool TwoPlayerWaitForHuman(const std::function<void()>& redraw, int delay) {
  if (ComputerActs()) return false;
  SetTickDelay(delay);
  redraw();
  return true;
}

bool HumanMayAct() { return !AutoPlayOn() && F().Turn == SideHuman; }

// Clears 53 slots, one more than AppendToRow can fill, so a row of 52 cards still ends in NoCard.
void EmptyRows(int first, int last, int faceUp) {
  for (int r = first; r <= last; ++r) {
    for (int k = 0; k < 53; ++k) {
      F().CardRows[r][k] = NoCard;
      F().RowFaceUp[r][k] = faceUp;
      F().RowRaised[r][k] = 0;
    }
  }
}

void TwoPlayerFirstTurn(int side) {
  F().PickFlag = 0;
  F().Turn = side;
  F().RedealsLeft = 0;
}

// PhaseStep counts the cards dealt, so the deal must begin at step 0. With handSize 10, step 0
// fills the human's slot 0, step 1 the computer's slot 0 and step 19 the computer's slot 9; step
// 20 returns false.
bool DealAlternately(int handSize, const std::function<void()>& redraw) {
  TForm1& f = F();
  SetTickDelay(7);
  const int k = f.PhaseStep;
  if (k >= 2 * handSize) return false;
  f.CardRows[k % 2][k / 2] = PopCard52(f.Deck);
  PlaySoundEffect(SoundCard);
  redraw();
  // Replaces the 7 ticks set above, after the last card only.
  if (k == 2 * handSize - 1) SetTickDelay(30);
  f.PhaseStep += 1;
  return true;
}

int RowCount(int row, int n) { return CardsIn(F().CardRows[row], n); }

// Takes the first gap, so a slot emptied in the middle of a row is filled again before the end
// grows.
void AppendToRow(int row, int card) {
  int* cards = F().CardRows[row];
  for (int i = 0; i < 52; ++i) {
    if (cards[i] != NoCard) continue;
    cards[i] = card;
    return;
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

void DrawRowSlot(int r, int k, int x, int y, bool marker) {
  const TForm1& f = F();
  const int c = f.CardRows[r][k];
  if (c != NoCard)
    DrawCard(f.RowFaceUp[r][k] == 1 ? c : BackCode, x, y, 0, 0, f.RowRaised[r][k]);
  else if (marker)
    DrawCard(MarkerCode, x, y, 0, 0, 1);
}

void DrawRowSlots(int r, int n, int x0, int pitch, int y, bool marker) {
  for (int k = 0; k < n; ++k) DrawRowSlot(r, k, x0 + pitch * k, y, marker);
}

void DrawHands(int n, int x0, int pitch, bool marker) {
  DrawRowSlots(SideHuman, n, x0, pitch, 270, marker);
  DrawRowSlots(SideComputer, n, x0, pitch, 20, marker);
}

void DrawTrickOfTwo(bool marker) { DrawRowSlots(4, 2, 110, 70, 150, marker); }

// Searches from the right because DrawRowSlots paints later slots over earlier ones. With the
// defaults, x 50 lies in slot 0 (from 27) and slot 1 (from 44): slot 1 is returned, or slot 0 when
// slot 1 is empty.
int FannedHandSlotAt(int x, int y, int slots, int x0, int pitch) {
  for (int s = slots - 1; s >= 0; --s) {
    const int left = x0 + pitch * s;
    if (F().CardRows[SideHuman][s] != NoCard && PointInRect(x, y, left, 270, left + 53, 337))
      return s;
  }
  return -1;
}

void DrawTrickScores() {
  DrawScore(SideHuman, {270, 183});
  DrawScore(SideComputer, {270, 163});
}

void DrawTurnMarkerAndScores(int side) {
  DrawTurnMarker(side, {410, 180}, {410, 160});
  DrawTrickScores();
}

// The hands end with a card at x 27 + 40 * 9 = 387, the played rows with one at 27 + 25 * 9 = 252.
// Both pitches are below the card width of 53, so each card partly covers the one before it.
void MateDrawTable() {
  DrawHands(10, 27, 40);
  DrawRowSlots(2, 10, 27, 25, 180);
  DrawRowSlots(3, 10, 27, 25, 110);
  F().BackBufferDirty = 1;
}
