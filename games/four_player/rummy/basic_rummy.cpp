// Basic Rummy, game 68 (ベイシック・ラミー): seven cards each; a turn draws
// from the stock or takes the top discard, may meld and lay off, and ends
// with a discard. Who empties his hand first scores the cards left in the
// others; one who lays all eight down at once declares RUMMY and scores
// double. The match ends at 100 points. Seat p melds into rows 2p and 2p+1.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/common/rummy_melds.h"
#include "games/four_player/entries.h"
#include "games/four_player/rummy/rummy.h"

namespace {

int BasicRummyChooseDraw(int p, int n);
void DrawTable();

void RowOrigin(int row, int& x, int& y) {
  x = row % 2 == 0 ? 280 : 300;
  y = 80 * (row / 2) + (row % 2 == 0 ? 8 : 30);
}

// The human draws (from the stock or the pile), then melds or discards.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, RummyDraw}, RummyMeldOrDiscardInput};

const FourPlayerGame kTable = RummyTable(120, DrawTable, kHumanSteps);

void Call(int, const char* text) { WriteCaption(180, 330, 48, text, Stand::UntilNextStep); }

// Step 1: the computer's choice; the human's click (OwnClick) meanwhile.
void Draw() {
  TForm1& f = F();
  const int seat = f.Turn;
  if (FourPlayerWaitForHuman(kTable)) return;
  std::fill(std::begin(f.RowRaised[seat]), std::end(f.RowRaised[seat]), 0);
  const int n = HandCount(seat, 7);
  f.MoveResult = BasicRummyChooseDraw(seat, n);
  if (f.MoveResult != 0 && IsPlainCard(f.TablePile[0]))
    f.CardRows[seat][n] = PopCard52(f.TablePile);
  else
    DrawFromStock(seat, n);
  f.PhaseStep = RummyAfterDraw;
}

void TurnEnd() {
  TForm1& f = F();
  bool declared = false;
  for (int seat = 0; seat < SeatCount; ++seat) declared = declared || RummyDeclared()[seat] != 0;
  if (!declared) f.Turn = (f.Turn + 1) % SeatCount;
  f.PhaseStep = RummyNextTurn;
}

// Holding the first melds of the table back: a full hand, fewer than two
// rows laid, and the seat's dice say so.
bool HoldsBack(int seat, int n, int) {
  TForm1& f = F();
  int rows = 0;
  for (int row = 0; row < 8; ++row) rows += MeldRowCards(row) > 0 ? 1 : 0;
  const int t = seat == HumanSeat ? 5 : f.OpponentFaces[seat] + 2;
  return n == RummyHandSlots && rows < 2 && RandomRange(0, t) != 1;
}

bool OwnClick(int x, int y);

const RummyGame kRummy{.Table = &kTable,
                       .RowOrigin = RowOrigin,
                       .TooFewText = "メルドするカードを３枚以上選択して下さい。",
                       // At 18 points, like the other messages, it would run
                       // from x 70 to 507, over the discard button at (460,
                       // 350); at 16 it ends at 453.
                       .TooFewPoints = 16,
                       .DiscardButton = {460, 350, 520, 365},
                       .MeldButton = {526, 350, 586, 365},
                       .DeclareButton = {526, 330, 586, 345},
                       .Call = Call,
                       .Draw = Draw,
                       .TurnEnd = TurnEnd,
                       .OwnClick = OwnClick,
                       .HoldsBack = HoldsBack};

// Step 1 of the human's turn: the stock, or the pile when it holds a card.
bool OwnClick(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kTable) || f.PhaseStep != RummyDraw) return false;
  const int n = HandCount(HumanSeat, 7);
  if (PointInRect(x, y, f.StockRect)) {
    DrawFromStock(HumanSeat, n);
  } else if (PointInRect(x, y, f.PileRect) && IsPlainCard(f.TablePile[0])) {
    f.CardRows[HumanSeat][n] = PopCard52(f.TablePile);
  } else {
    return true;
  }
  f.MoveResult = 0;
  SetTickDelay(1);
  f.PhaseStep = RummyAfterDraw;
  return true;
}

int BasicRummyChooseDraw(int p, int n) {
  TForm1& f = F();
  if (n == 0 || !IsPlainCard(f.TablePile[0])) return 0;
  if (n == 7) return RummyShouldTakeDiscard(p, 7, 0);
  const int t = p == HumanSeat ? 5 : f.OpponentFaces[p] + 1;
  if (RandomRange(0, t) == 1 || n < 4) {
    if (RummyShouldTakeDiscard(p, n, 0) == 1) return 1;
    if (FirstFit(kRummy, f.TablePile[0], MeldRun) >= 0) return MeldRun;
    if (FirstFit(kRummy, f.TablePile[0], MeldSet) >= 0) return MeldSet;
    return 0;
  }
  return RummyShouldTakeDiscard(p, n, 0);
}

void DrawTable() { RummyDrawTable(kRummy); }

}  // namespace

void BasicRummyIdle() { RummyIdle(kRummy); }

void BasicRummyMouseDown(int x, int y) { RummyMouseDown(kRummy, x, y); }
