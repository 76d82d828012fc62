// What the two memory games share: the board and its drawing, the human's
// click, the random unremembered card, the end of a turn and of the match.
#include "games/common/form.h"
#include "games/four_player/memory_games.h"

#include <iterator>
#include <span>

#include "engine/engine.h"
#include "games/four_player/grid.h"

namespace {

void DrawTable() {
  RedrawTable();
  // The stock shows while it is dealt out; empty, it draws nothing.
  DrawStock52(520, 150, 0);
  DrawConcentrationBoard();
}

// The filter for GridPlaceAt. A card already up is refused, else one card could fill two slots and
// match itself.
bool HumanMayTurn(int place) {
  return F().CardRows[BoardRow][place] != NoCard && !MemoryTurnedUp(place);
}

const int32_t* Turned() { return F().CardRows[TurnedRow]; }

// The steps after the picks move with the set size: compare, next seat and taken are 2, 3 and 4
// for pairs, but 4, 5 and 6 for sets of four.
int StepAfterPicks(const MemoryRules& r, MemoryAfterPicks step) {
  return MemoryStepAfterPicks(r.SetSize, step);
}

// The step after card `slot` is turned up: the next card, or the
// comparison once a card differs from the first or the last is up.
int AfterPick(const MemoryRules& r, int slot) {
  // A plain first card matches itself, so slot 0 leads on to step 1. In a set of four a mismatch
  // at slot 1 goes straight to step 4, leaving slots 2 and 3 unused.
  const bool last = slot == r.SetSize - 1 || !MemoryMatchesFirst(Turned()[slot]);
  return last ? StepAfterPicks(r, MemoryCompare) : slot + 1;
}

void PickStep(const MemoryRules& r) {
  TForm1& f = F();
  // The lambda supplies the default portrait rows, which a plain pointer to MemoryRedraw would not
  // carry. While this waits, the human's click moves the step on through MemoryMouseDown.
  if (FourPlayerWaitForHuman([] { MemoryRedraw(); })) return;
  const int slot = f.PhaseStep;
  PlaySoundEffect(SoundCard);
  r.Picks[slot]();
  if (slot == 0)
    MemoryRedrawActing(f.Turn);
  else
    MemoryRedraw();
  // The next step is judged from the card in row 2, so the value returned by the pick plays no
  // part.
  f.PhaseStep = AfterPick(r, slot);
}

void CompareStep(const MemoryRules& r) {
  bool set = true;
  // Judged before MemoryEndTurn, which empties row 2. A turn cut short still has the mismatching
  // card there, so the set fails whatever the later slots hold.
  for (int s = 0; s < r.SetSize; ++s) set = set && MemoryMatchesFirst(Turned()[s]);
  MemoryEndTurn(set);
  F().PhaseStep = StepAfterPicks(r, set ? MemoryTaken : MemoryNextSeat);
}

void NextSeatStep() {
  TForm1& f = F();
  f.Turn = (f.Turn + 1) & 3;
  MemoryRedraw();
  f.PhaseStep = MemoryPickStep(0);
}

// The seat that took the set turns again.
void TakenStep() {
  TForm1& f = F();
  auto row = [&f](int seat) { return f.Turn == seat ? PortraitWinner : PortraitAtRest; };
  MemoryRedraw(row(0), row(1), row(2));
  // Step 0 is set even when the board is empty, because MemoryEndOfMatch does nothing at any other
  // step.
  f.PhaseStep = MemoryPickStep(0);
  if (MemoryBoardEmpty()) f.Phase = PhaseResolve;
}

// The picking steps of a turn: a game takes the human's clicks at as many
// as its sets have cards.
constexpr FourPlayerInput kPickSteps[] = {{PhasePlay, MemoryPickStep(0)},
                                          {PhasePlay, MemoryPickStep(1)},
                                          {PhasePlay, MemoryPickStep(2)},
                                          {PhasePlay, MemoryPickStep(3)}};
// MemoryGame takes the first `setSize` entries, so the table must be as long as the largest set.
static_assert(std::size(kPickSteps) == UltraConcentrationSetSize);

constexpr FourPlayerGame MemoryGame(int setSize) {
  return {.Deal = FourPlayerDeal::Board,
          .DrawTable = DrawTable,
          .HumanMove = std::span(kPickSteps).first(setSize)};
}

const FourPlayerGame kPairTable = MemoryGame(ConcentrationSetSize);
const FourPlayerGame kFourTable = MemoryGame(UltraConcentrationSetSize);
// Both tables draw and end a match alike.
const FourPlayerGame& kMemoryGame = kPairTable;

}  // namespace

const FourPlayerGame& MemoryTable(int setSize) {
  return setSize == UltraConcentrationSetSize ? kFourTable : kPairTable;
}

void DrawConcentrationBoard() {
  DrawGridRow(BoardRow);
  DrawBottomLine(TakenRow);
}

void MemoryRedraw(int row0, int row1, int row2) {
  FourPlayerRedraw(kMemoryGame, F().Turn, row0, row1, row2);
}

void MemoryRedrawActing(int acting) { FourPlayerRedrawActing(kMemoryGame, F().Turn, acting); }

bool MemoryTurnedUp(int place) { return F().RowFaceUp[BoardRow][place] == 1; }

int MemoryRandomPlace(bool skipTurned) {
  const TForm1& f = F();
  auto fits = [&](int p, bool unremembered) {
    return f.CardRows[BoardRow][p] != NoCard && !(skipTurned && MemoryTurnedUp(p)) &&
           !(unremembered && f.CardRows[MemoryRow][p] != NoCard);
  };
  // A pass does not wrap: a start at 30 looks at 30 to 51 only and misses an unseen card at place
  // 5, which the full pass from 0 below then finds.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (int p = RandomRange(0, GridPlaces - 1); p < GridPlaces; ++p)
      if (fits(p, true)) return p;
  }
  for (int p = 0; p < GridPlaces; ++p)
    if (fits(p, true)) return p;
  // Reached only when every card that may be chosen is already remembered, so a remembered one is
  // accepted.
  for (int p = 0; p < GridPlaces; ++p)
    if (fits(p, false)) return p;
  return -1;
}

void MemoryTurnUp(int place, int slot) {
  TForm1& f = F();
  // MemoryRandomPlace can return -1; such a place changes neither the board nor row 2. The slot is
  // not checked, so the caller keeps it in range.
  if (place < 0 || place >= GridPlaces) return;
  f.RowFaceUp[BoardRow][place] = 1;
  f.CardRows[TurnedRow][slot] = f.CardRows[BoardRow][place];
}

int MemoryHumanTurnUp(int x, int y, int slot) {
  const int p = GridPlaceAt(x, y, HumanMayTurn);
  if (p < 0) return -1;
  SetTickDelay(30);
  PlaySoundEffect(SoundCard);
  MemoryTurnUp(p, slot);
  MemoryRedraw();
  return p;
}

void MemoryEndTurn(bool take) {
  TForm1& f = F();
  if (take) PlaySoundEffect(SoundCard);
  for (int p = 0; p < GridPlaces; ++p) {
    if (!MemoryTurnedUp(p)) continue;
    f.RowFaceUp[BoardRow][p] = 0;
    const CardCode card = f.CardRows[BoardRow][p];
    if (take) {
      // The human's score before this card is also the next free slot of row 3: with two cards
      // taken, the third goes to slot 2. The score must therefore rise only after the card is
      // stored.
      const int32_t taken = f.Scores[HumanSeat];
      if (f.Turn == HumanSeat && taken >= 0 && taken < GridPlaces) f.CardRows[TakenRow][taken] = card;
      f.Scores[f.Turn] += 1;
      f.CardRows[BoardRow][p] = NoCard;
      // The memory is cleared along with the board, so that no card already taken is still
      // remembered at this place.
      f.CardRows[MemoryRow][p] = NoCard;
    } else {
      f.CardRows[MemoryRow][p] = card;
    }
  }
  for (int32_t& c : f.CardRows[TurnedRow]) c = NoCard;
  MemoryRedraw();
}

bool MemoryBoardEmpty() {
  for (int p = 0; p < GridPlaces; ++p)
    if (F().CardRows[BoardRow][p] != NoCard) return false;
  return true;
}

void MemoryEndOfMatch() {
  SetTickDelay(30);
  if (F().PhaseStep != MemoryPickStep(0)) return;
  FourPlayerEndTest(kMemoryGame, F().Scores);
}

bool MemoryMatchesFirst(CardCode c) {
  const CardCode first = Turned()[0];
  // Ranks are compared only between plain cards, so a slot without one never matches, not even
  // against itself.
  return IsPlainCard(c) && IsPlainCard(first) && CardRank(c) == CardRank(first);
}

void MemoryPlayStep(const MemoryRules& r) {
  SetTickDelay(30);
  const int step = F().PhaseStep;
  if (step >= 0 && step < r.SetSize)
    PickStep(r);
  else if (step == StepAfterPicks(r, MemoryCompare))
    CompareStep(r);
  else if (step == StepAfterPicks(r, MemoryNextSeat))
    NextSeatStep();
  else if (step == StepAfterPicks(r, MemoryTaken))
    TakenStep();
}

void MemoryMouseDown(const MemoryRules& r, int x, int y) {
  if (!FourPlayerHumanMayAct(MemoryTable(r.SetSize))) return;
  const int slot = F().PhaseStep;
  // A click that hits nothing leaves the step alone and the turn goes on waiting. A hit advances
  // it by the same rule as a computer pick.
  if (MemoryHumanTurnUp(x, y, slot) >= 0) F().PhaseStep = AfterPick(r, slot);
}
