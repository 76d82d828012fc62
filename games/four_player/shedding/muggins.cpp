// Muggins, game 73 (マッギン): the deck is dealt into four face-down stocks of
// 13. In turn a seat turns up the top card of its stock and places it: an
// ace starts a centre pile by itself (and the seat turns up its next card);
// a card that follows a centre pile's top in its suit goes there; a card one
// rank above or below another seat's pile top may be dumped there; otherwise
// it goes on the seat's own pile. An empty stock is refilled by turning the
// pile over. The first seat with no cards left wins. The human who misses a
// centre or dump play, or misplaces a card, is called "Muggins": each
// computer seat puts the top card of its stock on his pile, and he places
// the same card again.
//
// Rows 0 to 3 are the stocks (slot 0 the top; RowFaceUp[s][0] 1 while it is
// turned up), rows 4 to 7 the seats' own piles (slot 0 the top, face up).
// The centre piles keep only their top card, in TablePile slots 0 to 3.
//
// PhaseResolve is the end of the game.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/dealer_panel.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/muggins.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/shedding.h"

namespace {

void MugginsRedraw();

constexpr int PileRow = 4;  // seat s's own pile is row PileRow + s
constexpr int CentrePiles = 4;
constexpr int RowSlots = 52;

// PhaseResolve's only step: the first seat out wins.
constexpr int32_t StepGameEnd = 0;

// Building and dumping go by AceLowValue: the ace low, king and ace not
// adjacent.

bool FollowsOnCentre(CardCode top, CardCode c) {
  return IsPlainCard(top) && CardSuit(top) == CardSuit(c) && AceLowValue(top) + 1 == AceLowValue(c);
}

bool FitsOnPile(CardCode top, CardCode c) {
  return IsPlainCard(top) &&
         (AceLowValue(top) == AceLowValue(c) + 1 || AceLowValue(top) + 1 == AceLowValue(c));
}

int32_t* Stock(int s) { return F().CardRows[s]; }
int32_t* Pile(int s) { return F().CardRows[PileRow + s]; }

int SeatCards(int s) { return CardsIn(Stock(s), RowSlots) + CardsIn(Pile(s), RowSlots); }

// The centre pile card c would go on, or -1.
int CentreFor(CardCode c) {
  for (int i = 0; i < CentrePiles; ++i)
    if (FollowsOnCentre(F().TablePile[i], c)) return i;
  return -1;
}

// A seat's stock is empty: its pile turned over becomes the stock, so the
// pile's bottom card comes up first.
void RefillStock(int s) {
  int32_t* stock = Stock(s);
  int32_t* pile = Pile(s);
  if (CardsIn(stock, RowSlots) > 0) return;
  const int n = CardsIn(pile, RowSlots);
  for (int i = 0; i < n; ++i) stock[i] = pile[n - 1 - i];
  std::fill(pile, pile + RowSlots, NoCard);
  CompactCards52(stock);
}

// The top card of seat s's stock leaves it for `dest` (pushed on top).
void MoveTopTo(int s, int32_t* dest) {
  const CardCode c = PopCard52(Stock(s));
  F().RowFaceUp[s][0] = 0;
  if (c != NoCard) PushCard52(dest, c);
}

void DrawDealing() {
  RedrawTable();
  DrawStock52(530, 150, 0);
  DrawFourHands();
}

// Until the stocks are dealt the cards show as hands; then as the stocks,
// piles and centre piles of play.
void DrawTable() {
  if (FourPlayerDealing()) {
    DrawDealing();
    return;
  }
  RedrawTable();
  MugginsRedraw();
}

void StartMatch() {
  TForm1& f = F();
  ResetPlayFields(NoCard);
  f.Turn = 0;
}

void StartDeal() {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) {
    std::fill(f.RowFaceUp[s], f.RowFaceUp[s] + 53, 0);
    std::fill(Pile(s), Pile(s) + 53, NoCard);
    std::fill(f.RowFaceUp[PileRow + s], f.RowFaceUp[PileRow + s] + 53, 1);
    std::fill(f.RowRaised[PileRow + s], f.RowRaised[PileRow + s] + 53, 0);
  }
  for (int i = 0; i < CentrePiles; ++i) {
    f.TablePile[i] = NoCard;
    f.TablePileFaceUp[i] = 1;
    f.TablePileRaised[i] = 0;
  }
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
}

// No pile of an interrupted game stays beside the new deck.
void NewMatch(const FourPlayerGame&) {
  for (int s = 0; s < SeatCount; ++s) std::fill(Pile(s), Pile(s) + 53, NoCard);
}

constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepPlace}};

const FourPlayerGame kGame = {
    .StockX = 530,
    .StatusMode = NoSeatStatus,
    .HigherBetter = false,
    .Order = ComputerOrder::FirstOfTheBest,
    .DrawTable = DrawTable,
    .StartMatch = StartMatch,
    .StartDeal = StartDeal,
    .MatchSetUp = NewMatch,
    .HumanMove = kHumanSteps,
};

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

// Seat `giver` (0 to 2) pays the Muggins penalty: the top card of its stock
// onto the human's pile.
void PayPenalty(int giver) {
  RefillStock(giver);
  MoveTopTo(giver, Pile(HumanSeat));
  PlaySoundEffect(SoundCard);
  FourPlayerRedraw(kGame, F().Turn, giver == 0 ? PortraitWinner : PortraitAtRest,
                   giver == 1 ? PortraitWinner : PortraitAtRest,
                   giver == 2 ? PortraitWinner : PortraitAtRest);
}

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepTurnUp: {
      for (int s = 0; s < SeatCount; ++s) {
        if (SeatCards(s) == 0) {
          f.Phase = PhaseResolve;
          f.PhaseStep = StepGameEnd;
          return;
        }
      }
      RefillStock(f.Turn);
      f.RowFaceUp[f.Turn][0] = 1;
      Redraw();
      f.PhaseStep = CardRank(Stock(f.Turn)[0]) == RankAce ? StepAce : StepPlace;
      break;
    }
    case StepPlace:
      if (FourPlayerWaitForHuman(kGame)) break;
      MugginsComputerMove(f.Turn);
      f.PhaseStep = StepPlaced;
      break;
    case StepAce: {
      // An ace starts the first free centre pile by itself.
      const CardCode ace = PopCard52(Stock(f.Turn));
      f.RowFaceUp[f.Turn][0] = 0;
      int32_t* slot = std::find(f.TablePile, f.TablePile + CentrePiles, NoCard);
      if (slot != f.TablePile + CentrePiles) *slot = ace;
      PlaySoundEffect(SoundCard);
      Redraw();
      f.PhaseStep = StepTurnUp;
      break;
    }
    case StepPlaced:
      PlaySoundEffect(SoundCard);
      Redraw();
      f.Turn = (f.Turn + 1) % SeatCount;
      f.PhaseStep = StepShown;
      break;
    case StepShown:
    case StepPlaceAgain:
      Redraw();
      f.PhaseStep = StepTurnUp;
      break;
    case StepMuggins:
      SetTickDelay(60);
      PlaySoundEffect(SoundScore);
      WriteCaption(300, 233, 36, "Muggins", Stand::UntilNextStep);
      f.PhaseStep = StepPenaltyFirst;
      break;
    case StepPenaltyFirst:
    case StepPenaltyFirst + 1:
    case StepPenaltyLast:
      SetTickDelay(30);
      PayPenalty(f.PhaseStep - StepPenaltyFirst);
      f.PhaseStep += 1;
      break;
    default:
      break;
  }
}

// The first seat out wins: the first of the computer seats with no cards
// left, else the human.
void GameEndStep() {
  TForm1& f = F();
  if (f.PhaseStep != StepGameEnd) return;
  SetTickDelay(30);
  int32_t cards[SeatCount];
  for (int s = 0; s < SeatCount; ++s) cards[s] = SeatCards(s);
  f.Turn = FourPlayerMatchWinner(cards, kGame.HigherBetter, kGame.Order);
  FourPlayerEndTest(kGame, cards);
}

// Where the human may place his card.
bool InRect(int x, int y, int left, int top) {
  return PointInRect(x, y, left, top, left + 53, top + 67) != 0;
}

void MugginsRedraw() {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) {
    DrawPlayerStack(110, 20 + 80 * s, 0, s);
    DrawPlayerStack(180, 20 + 80 * s, 0, PileRow + s);
  }
  static constexpr int CountY[SeatCount] = {70, 150, 230, 320};
  for (int s = 0; s < SeatCount; ++s)
    DrawNumber9(f.RowCounts[s] + f.RowCounts[PileRow + s], -30, CountY[s], 1, 0);
  for (int i = 0; i < CentrePiles; ++i) {
    const int x = 360 + 55 * i;
    const CardCode c = f.TablePile[i];
    if (c == NoCard) {
      if (f.TablePileFaceUp[i] == 1) DrawCard(MarkerCode, x, 50, 0, 0, 1);
    } else {
      DrawCard(f.TablePileFaceUp[i] == 1 ? c : BackCode, x, 50, 0, 0, f.TablePileRaised[i]);
    }
  }
  DrawTurnMarker(f.Turn);
  f.BackBufferDirty = 1;
}

}  // namespace

// A computer seat places its turned-up card at once: on the centre, else
// dumped on the first other seat's pile after it that takes it, else on its
// own pile.
void MugginsComputerMove(int s) {
  TForm1& f = F();
  f.RowFaceUp[s][0] = 0;
  const CardCode c = Stock(s)[0];
  if (!IsPlainCard(c)) return;
  const int centre = CentreFor(c);
  if (centre >= 0) {
    PopCard52(Stock(s));
    f.TablePile[centre] = c;
    return;
  }
  for (int k = 1; k < SeatCount; ++k) {
    const int other = (s + k) % SeatCount;
    if (FitsOnPile(Pile(other)[0], c)) {
      MoveTopTo(s, Pile(other));
      return;
    }
  }
  MoveTopTo(s, Pile(s));
}

void MugginsIdle() { FourPlayerIdle(kGame, PlayStep, GameEndStep); }

// The human places his turned-up card on his own pile, a computer seat's
// pile or a centre pile. A centre play comes before a dump and a dump
// before his own pile: missing one, or a card where it does not go, is
// "Muggins".
void MugginsMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  const CardCode c = Stock(HumanSeat)[0];
  if (!IsPlainCard(c)) return;
  const bool centrePlay = CentreFor(c) >= 0;
  bool dumpPlay = false;
  for (int s = 0; s < HumanSeat; ++s) dumpPlay = dumpPlay || FitsOnPile(Pile(s)[0], c);
  // A place the rules allow takes the card; any other is "Muggins", whose
  // call is written after this redraw, which takes the turn marker off his
  // seat as the move is taken.
  const auto place = [&f](bool allowed, auto move) {
    if (allowed) {
      move();
      f.PhaseStep = StepPlaced;
    } else {
      f.PhaseStep = StepMuggins;
      Redraw();
    }
  };

  if (InRect(x, y, 180, 260)) {
    place(!centrePlay && !dumpPlay, [] { MoveTopTo(HumanSeat, Pile(HumanSeat)); });
    return;
  }
  for (int s = 0; s < HumanSeat; ++s) {
    if (!InRect(x, y, 180, 80 * s + 20)) continue;
    place(!centrePlay && FitsOnPile(Pile(s)[0], c), [s] { MoveTopTo(HumanSeat, Pile(s)); });
    return;
  }
  for (int i = 0; i < CentrePiles; ++i) {
    if (!InRect(x, y, 360 + 55 * i, 50)) continue;
    place(FollowsOnCentre(f.TablePile[i], c), [&f, i, c] {
      PopCard52(Stock(HumanSeat));
      f.RowFaceUp[HumanSeat][0] = 0;
      f.TablePile[i] = c;
    });
    return;
  }
}
