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

#include "engine/engine.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"

void DrawWarTable();

namespace {

TForm1& F() { return *Form1; }

constexpr int Slots = 52;

enum Step {
  StepRound = 0,
  StepWaitHuman = 1,
  StepTurnCards = 2,
  StepTieTest = 3,
  StepSettle = 4,
  StepBattle = 5,
};

bool TakesPart(int seat) { return F().RowFaceUp[PlayedRow][seat] != 0; }
int PileSize(int seat) { return CardsIn(F().CardRows[seat], Slots); }

void DrawTable() {
  const TForm1& f = F();
  RedrawTable();
  // The cards go out as fanned hands from the stock, then stand as piles.
  if (f.Phase == PhaseSetUp || f.Phase == PhaseDeal) {
    DrawStock52(530, 150, 0);
    DrawFourHands();
    return;
  }
  DrawPileStackFaceOrBack(530, 150, 0);
  DrawWarTable();
}

void StartDeal() {
  TForm1& f = F();
  for (int s = 0; s < 53; ++s) {
    f.RowFaceUp[HumanSeat][s] = 0;
    f.RowFaceUp[PlayedRow][s] = 1;
  }
  f.LeadSuit = NoCard;
}

const FourPlayerGame kGame = {
    .Deal = FourPlayerDeal::OnePerSeat,
    .StockX = 530,
    .StockY = 150,
    .StatusMode = NoSeatStatus,
    .Order = ComputerOrder::FirstOfTheBest,
    .DrawTable = DrawTable,
    .StartDeal = StartDeal,
};

void Redraw(int row0 = PortraitAtRest, int row1 = PortraitAtRest, int row2 = PortraitAtRest) {
  FourPlayerRedraw(kGame, NoSeatStatus, row0, row1, row2);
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

void TurnedCardsToCentre() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t& card = f.CardRows[PlayedRow][seat];
    if (card != NoCard) PushCard52(f.TablePile, card);
    card = NoCard;
  }
}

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
  f.PhaseStep = StepRound;
}

void Battle() {
  TurnedCardsToCentre();
  PlaySoundEffect(SoundCard);
  RedrawTakingPart();
  F().PhaseStep = StepRound;
}

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case StepRound: {
      bool allHold = true;
      for (int seat = 0; seat < SeatCount; ++seat) allHold = allHold && PileSize(seat) > 0;
      if (allHold) {
        f.PhaseStep = StepWaitHuman;
      } else {
        f.Phase = PhaseResolve;
        f.PhaseStep = 0;
      }
      break;
    }
    case StepWaitHuman:
      if (AutoPlayOn()) {
        f.PhaseStep = StepTurnCards;
        break;
      }
      SetTickDelay(10);
      Redraw();
      // A human out of the battle is not waited for.
      if (!TakesPart(HumanSeat)) f.PhaseStep = StepTurnCards;
      break;
    case StepTurnCards:
      TurnCards();
      break;
    case StepTieTest:
      TieTest();
      break;
    case StepSettle:
      Settle();
      break;
    case StepBattle:
      Battle();
      break;
    default:
      break;
  }
}

// The largest pile wins; the human only with one larger than all three.
void EndStep() {
  SetTickDelay(30);
  int32_t sizes[SeatCount];
  for (int seat = 0; seat < SeatCount; ++seat) sizes[seat] = PileSize(seat);
  FourPlayerMatchOver(kGame, sizes);
}

}  // namespace

void DrawWarTable() {
  TForm1& f = F();
  static constexpr int kCountY[SeatCount] = {70, 150, 230, 320};
  for (int seat = 0; seat < SeatCount; ++seat) {
    DrawSeatPile(110, 20 + 80 * seat, 0, seat);
    DrawNumber9(f.RowCounts[seat], -30, kCountY[seat], 1, 0);
    const CardCode card = f.CardRows[PlayedRow][seat];
    const int y = 17 + 80 * seat;
    if (!TakesPart(seat))
      DrawCard(card == NoCard ? NoCard : BackCode, 430, y, 0, 0, 0);
    else if (card == NoCard)
      DrawCard(MarkerCode, 430, y, 0, 0, 1);
    else
      DrawCard(card, 430, y, 0, 0, f.RowRaised[PlayedRow][seat]);
  }
  f.BackBufferDirty = 1;
}

void WarIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void WarMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Phase != PhasePlay || f.PhaseStep != StepWaitHuman) return;
  if (!PointInRect(x, y, f.RowRects[HumanSeat])) return;
  SetTickDelay(1);
  f.PhaseStep = StepTurnCards;
}
