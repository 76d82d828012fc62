// War, game 61 (戦争): each seat holds a face-down pile of 13. Every round
// the seats in play turn their top cards; seats that turned the same rank
// battle on while every turned card waits in the centre, and otherwise the
// highest card takes the centre to the bottom of its pile. The match ends
// before a round in which any pile is empty; the largest pile wins.
//
// Rows 0 to 3 are the piles, top card first, all face down. Row 4 slot s is
// the card seat s has turned; RowFaceUp[4][s] is 1 while seat s takes part
// in the round (all four at its start). TablePile is the centre. Turn is
// the last round's winner.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/all_at_once.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"
#include "games/four_player/war.h"

namespace {

constexpr int Slots = 52;

bool TakesPart(int seat) { return F().RowFaceUp[PlayedRow][seat] != 0; }
int PileSize(int seat) { return CardsIn(F().CardRows[seat], Slots); }

// The cards go out as fanned hands from the stock, then stand as piles.
void DrawTable() {
  DrawDealOrOwnTable([] {
    DrawPileStackFaceOrBack(530, 150, 0);
    DrawWarTable();
  });
}

void StartDeal() {
  TForm1& f = F();
  for (int s = 0; s < 53; ++s) {
    f.RowFaceUp[HumanSeat][s] = 0;
    f.RowFaceUp[PlayedRow][s] = 1;
  }
  f.LeadSuit = NoCard;
}

const FourPlayerGame kGame = AllAtOnceGame(DrawTable, StartDeal);

void Redraw(int row0 = PortraitAtRest, int row1 = PortraitAtRest, int row2 = PortraitAtRest) {
  AllAtOnceRedraw(kGame, row0, row1, row2);
}

// The computer seats in play look on.
void RedrawTakingPart() {
  auto row = [](int seat) { return TakesPart(seat) ? PortraitActing : PortraitAtRest; };
  Redraw(row(0), row(1), row(2));
}

void TurnCards() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat)
    if (TakesPart(seat)) f.CardRows[PlayedRow][seat] = PopCard52(f.CardRows[seat]);
  PlaySoundEffect(SoundCard);
  RedrawTakingPart();
  f.PhaseStep = StepTieTest;
}

// A seat stays in the round only while another seat in it has turned its
// rank: any pair battles, not only a pair of the highest cards.
void TieTest() {
  TForm1& f = F();
  const int32_t* turned = f.CardRows[PlayedRow];
  bool anyLeft = false;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (!TakesPart(seat)) continue;
    bool paired = false;
    for (int other = 0; other < SeatCount && turned[seat] != NoCard; ++other)
      paired = paired || (other != seat && TakesPart(other) && turned[other] != NoCard &&
                          CardRank(turned[other]) == CardRank(turned[seat]));
    f.RowFaceUp[PlayedRow][seat] = paired ? 1 : 0;
    anyLeft = anyLeft || paired;
  }
  f.PhaseStep = anyLeft ? StepBattle : StepSettle;
}

void TurnedCardsToCentre() { GatherPlayedCards(F().TablePile, PushCard52); }

void Settle() {
  TForm1& f = F();
  const int32_t* turned = f.CardRows[PlayedRow];
  int winner = -1;
  for (int seat = 0; seat < SeatCount; ++seat)
    if (turned[seat] != NoCard && (winner < 0 || CardRank(turned[seat]) > CardRank(turned[winner])))
      winner = seat;
  for (int seat = 0; seat < SeatCount; ++seat) f.RowFaceUp[PlayedRow][seat] = 1;
  TurnedCardsToCentre();
  if (winner >= 0) {
    f.Turn = winner;
    AppendCards52(f.CardRows[winner], f.TablePile);
  }
  PlaySoundEffect(SoundCard);
  auto row = [winner](int seat) { return seat == winner ? PortraitWinner : PortraitAtRest; };
  Redraw(row(0), row(1), row(2));
  f.PhaseStep = StepRoundStart;
}

void Battle() {
  TurnedCardsToCentre();
  PlaySoundEffect(SoundCard);
  RedrawTakingPart();
  F().PhaseStep = StepRoundStart;
}

void RoundStep() {
  bool allHold = true;
  for (int seat = 0; seat < SeatCount; ++seat) allHold = allHold && PileSize(seat) > 0;
  AllAtOnceRoundStart(!allHold);
}

void WaitHumanStep() {
  if (AllAtOnceWait(kGame)) {
    // A human out of the battle is not waited for.
    if (TakesPart(HumanSeat)) return;
  }
  F().PhaseStep = StepTurnCards;
}

constexpr FourPlayerStepFn kSteps[] = {RoundStep, WaitHumanStep, TurnCards,
                                       TieTest,   Settle,        Battle};
static_assert(std::size(kSteps) == StepBattle + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 30); }

// The largest pile wins; the human only with one larger than all three.
void EndStep() {
  int32_t sizes[SeatCount];
  for (int seat = 0; seat < SeatCount; ++seat) sizes[seat] = PileSize(seat);
  FourPlayerMatchEnd(kGame, sizes);
}

}  // namespace

void DrawWarTable() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    DrawSeatPile(110, 20 + 80 * seat, 0, seat);
    const CardCode card = f.CardRows[PlayedRow][seat];
    const int y = 17 + 80 * seat;
    if (!TakesPart(seat))
      DrawCard(card == NoCard ? NoCard : BackCode, 430, y, 0, 0, 0);
    else if (card == NoCard)
      DrawCard(MarkerCode, 430, y, 0, 0, 1);
    else
      DrawCard(card, 430, y, 0, 0, f.RowRaised[PlayedRow][seat]);
  }
  DrawSeatNumbers(f.RowCounts);
  f.BackBufferDirty = 1;
}

void WarIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void WarMouseDown(int x, int y) {
  TForm1& f = F();
  if (!AllAtOnceClickTaken()) return;
  if (!PointInRect(x, y, f.RowRects[HumanSeat])) return;
  SetTickDelay(1);
  f.PhaseStep = StepTurnCards;
}
