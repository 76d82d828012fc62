// Eights (エイト, game 71): five cards each, the rest the stock. In turn a
// seat lays a card of the suit to follow or of the top card's rank on the
// discard pile, or an eight, whose player names the next suit. A seat may
// draw instead of laying (the computers only when they must); with the
// stock empty and nothing to lay it passes. The deal ends when a seat goes
// out or all four have passed in a row; each card left in a hand costs its
// penalty, and the best (least negative) score wins.
//
// Deck is the stock, TablePile the discard pile (slot 0 the top card),
// LeadSuit the suit to follow (NoSuit while an eight waits for its suit and
// before the first card), SeatFlags the passes since the last card laid,
// MoveResult the computer's last choice.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/centre_pile.h"
#include "games/four_player/shedding/eights.h"
#include "games/four_player/shedding/refusal.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/shedding.h"

namespace {

constexpr int HandSlots = 52;
constexpr int DealCards = 20;
constexpr HitRect PassButton{430, 300, 490, 315};
constexpr int PassLabelX = 430;

constexpr int32_t kPenalty[13] = {2, 3, 4, 5, 6, 7, 50, 9, 10, 10, 10, 10, 1};

void DrawTable() {
  RedrawTable();
  DrawStock52(530, 180, 0);
  DrawPileStackTopFace(530, 90, 0);
  DrawFourHands();
  DrawPassLabels(PassButton.Top, PassLabelX);
  DrawSuitSelector(F().LeadSuit);
}

void StartMatch() {
  TForm1& f = F();
  ResetPlayFields(NoSuitYet);
  f.Turn = 0;
}

void StartDeal() {
  TForm1& f = F();
  StartMatch();
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  std::fill(std::begin(f.RowFaceUp[PlayedRow]), std::end(f.RowFaceUp[PlayedRow]), 1);
  EmptyTablePile();
  f.TrumpSuit = 0;
}

// The human lays, draws or passes on his turn, and names a suit after his
// eight.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}, {PhasePlay, StepNameSuit}};

const FourPlayerGame kGame{.DealSize = DealCards,
                           .StockX = 530,
                           .StockY = 180,
                           .DrawTable = DrawTable,
                           .StartMatch = StartMatch,
                           .StartDeal = StartDeal,
                           .HumanMove = kHumanSteps};

// Seat 0 in row 1, whoever acts.
void RedrawSeatZeroActing() {
  FourPlayerRedraw(kGame, F().Turn, PortraitActing, PortraitAtRest, PortraitAtRest);
}

bool StockEmpty() { return PileCount(F().Deck) == 0; }

bool IsEight(CardCode c) { return CardRank(c) == RankEight; }

bool Playable(CardCode c) {
  const TForm1& f = F();
  if (!IsPlainCard(c)) return false;
  const CardCode top = f.TablePile[0];
  if (!IsPlainCard(top)) return true;
  return IsEight(c) || CardSuit(c) == f.LeadSuit || CardRank(c) == CardRank(top);
}

bool HoldsPlayable(int seat) {
  for (int s = 0; s < HandSlots; ++s)
    if (Playable(F().CardRows[seat][s])) return true;
  return false;
}

// The hand closed up, the human's face up, nothing raised.
void CloseUp(int seat) {
  TForm1& f = F();
  int32_t* row = f.CardRows[seat];
  std::stable_partition(row, row + HandSlots, [](int32_t c) { return c != NoCard; });
  std::fill(f.RowFaceUp[seat], f.RowFaceUp[seat] + HandSlots, seat == HumanSeat ? 1 : 0);
  std::fill(f.RowRaised[seat], f.RowRaised[seat] + HandSlots, 0);
}

constexpr int RefusalY = 341;
constexpr int RefusalTicks = 40;

void Refuse(SheddingRefusal r) { RefuseClick(r, RefusalY, RefusalTicks); }

bool NotEight(CardCode c) { return !IsEight(c); }
bool AnyCard(CardCode) { return true; }
bool OfTopRank(CardCode c) {
  return !IsEight(c) && IsPlainCard(F().TablePile[0]) && CardRank(c) == CardRank(F().TablePile[0]);
}
bool OfLeadSuit(CardCode c) { return !IsEight(c) && CardSuit(c) == F().LeadSuit; }

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepEndTest: {
      bool allPassed = true, allHold = true;
      for (int seat = 0; seat < SeatCount; ++seat) {
        allPassed = allPassed && f.SeatFlags[seat] != 0;
        allHold = allHold && SeatCardsIn(seat) > 0;
      }
      FourPlayerResolveOr(allPassed || !allHold, StepChoose);
      break;
    }
    case StepChoose:
      if (ComputerChose(kGame, EightsChooseCard))
        f.PhaseStep = f.MoveResult == 1 ? StepLay : StepDraw;
      break;
    case StepLay:
      std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
      FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
      LayRaisedOnDiscard(f.Turn);
      f.PhaseStep = StepLaid;
      break;
    case StepLaid:
      PlaySoundEffect(SoundCard);
      RedrawSeatZeroActing();
      f.PhaseStep =
          IsPlainCard(f.TablePile[0]) && IsEight(f.TablePile[0]) ? StepNameSuit : StepNextSeat;
      break;
    case StepNextSeat:
      CloseUp(f.Turn);
      f.Turn = (f.Turn + 1) % SeatCount;
      RedrawSeatZeroActing();
      f.PhaseStep = StepEndTest;
      break;
    case StepNameSuit:
      // A seat that went out on its eight names nothing.
      if (SeatCardsIn(f.Turn) == 0) {
        SetTickDelay(1);
        f.PhaseStep = StepNextSeat;
        break;
      }
      if (FourPlayerWaitForHuman(kGame)) break;
      EightsChooseSuit(f.Turn);
      f.PhaseStep = StepNextSeat;
      break;
    case StepDraw:
      if (!StockEmpty()) {
        PushCard52(f.CardRows[f.Turn], PopCard52(f.Deck));
        CloseUp(f.Turn);
        PlaySoundEffect(SoundCard);
      } else {
        f.SeatFlags[f.Turn] = 1;
        f.Turn = (f.Turn + 1) % SeatCount;
        PlaySoundEffect(SoundScore);
      }
      RedrawSeatZeroActing();
      f.PhaseStep = StepEndTest;
      break;
    default:
      break;
  }
}

// The end of the deal: the cards left in hand charged.
void Charge() {
  TForm1& f = F();
  SetTickDelay(15);
  ChargeHandPenalties(kPenalty);
  DrawSeatStatus(f.Turn, 0);
  DrawSuitSelector(f.LeadSuit);
  f.PhaseStep = SettleEndTestStep;
}

}  // namespace

// The scans run from the last slot down: the hand is in rank order, so the
// highest card is tried first.
int EightsChooseCard(int seat) {
  TForm1& f = F();
  SortCardsByRank(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], HandSlots);
  if (!IsPlainCard(f.TablePile[0]))
    return SheddingTakeCard(seat, NotEight) || SheddingTakeCard(seat, AnyCard) ? 1 : 0;
  const bool rankFirst = RandomRange(0, f.OpponentFaces[seat]) >= 3;
  return SheddingTakeCard(seat, rankFirst ? OfTopRank : OfLeadSuit) ||
                 SheddingTakeCard(seat, rankFirst ? OfLeadSuit : OfTopRank) ||
                 SheddingTakeCard(seat, IsEight)
             ? 1
             : 0;
}

void EightsChooseSuit(int seat) {
  if (NameSuitOfHighestCard(seat)) RedrawSeatZeroActing();
}

void EightsIdle() {
  FourPlayerIdle(kGame, PlayStep, [] { SettleThenEndTest(kGame, Charge); });
}

void EightsMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  if (f.PhaseStep == StepNameSuit) {
    if (SeatCardsIn(HumanSeat) > 0) {
      const int suit = SuitIconAt(x, y);
      if (suit < 0) {
        Refuse(ChooseASuit);
        return;
      }
      f.LeadSuit = suit;
    }
    SetTickDelay(1);
    f.PhaseStep = StepNextSeat;
    if (f.LeadSuit != NoSuitYet) {
      SetTickDelay(30);
      PlaySoundEffect(SoundCall);
      DrawSeatStatus(f.Turn, 0);
      DrawSuitSelector(f.LeadSuit);
    }
    return;
  }
  if (PointInRect(x, y, PassButton)) {
    if (!IsPlainCard(f.TablePile[0]) || HoldsPlayable(HumanSeat) || !StockEmpty()) {
      Refuse(CannotPass);
      return;
    }
    SetTickDelay(1);
    f.PhaseStep = StepDraw;
    return;
  }
  if (PointInRect(x, y, f.StockRect)) {
    if (StockEmpty()) {
      Refuse(NoStock);
      return;
    }
    SetTickDelay(1);
    f.PhaseStep = StepDraw;
    return;
  }
  for (int s = HandSlots - 1; s >= 0; --s) {
    const CardCode c = f.CardRows[HumanSeat][s];
    if (c == NoCard) continue;
    const int left = HandSlotX(s), top = HandSlotY(HumanSeat, s);
    if (!PointInRect(x, y, left, top, left + 53, top + 67)) continue;
    if (!Playable(c)) {
      Refuse(CannotLay);
      return;
    }
    f.RowRaised[HumanSeat][s] = 1;
    SetTickDelay(1);
    f.PhaseStep = StepLay;
    return;
  }
}
