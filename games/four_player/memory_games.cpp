// What the two memory games share: the board and its drawing, the human's
// click, the random unremembered card, the end of a turn and of the match.
#include "games/common/form.h"
#include "games/four_player/memory_games.h"

#include "engine/engine.h"
#include "games/four_player/grid.h"

namespace {

void DrawTable() {
  RedrawTable();
  // The stock shows while it is dealt out; empty, it draws nothing.
  DrawStock52(520, 150, 0);
  DrawConcentrationBoard();
}

bool HumanMayTurn(int place) {
  return F().CardRows[BoardRow][place] != NoCard && !MemoryTurnedUp(place);
}

}  // namespace

const FourPlayerGame kMemoryGame{
    .Deal = FourPlayerDeal::Board,
    .StatusMode = 0,
    .HigherBetter = true,
    .Order = ComputerOrder::EachAgainstBoth,
    .DrawTable = DrawTable,
};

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
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (int p = RandomRange(0, GridPlaces - 1); p < GridPlaces; ++p)
      if (fits(p, true)) return p;
  }
  for (int p = 0; p < GridPlaces; ++p)
    if (fits(p, true)) return p;
  for (int p = 0; p < GridPlaces; ++p)
    if (fits(p, false)) return p;
  return -1;
}

void MemoryTurnUp(int place, int slot) {
  TForm1& f = F();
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
      const int32_t taken = f.Scores[HumanSeat];
      if (f.Turn == HumanSeat && taken >= 0 && taken < GridPlaces) f.CardRows[TakenRow][taken] = card;
      f.Scores[f.Turn] += 1;
      f.CardRows[BoardRow][p] = NoCard;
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
  if (F().PhaseStep != 0) return;
  FourPlayerEndTest(kMemoryGame, F().Scores);
}
