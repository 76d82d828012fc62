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
#include "games/four_player/shedding/refusal.h"
#include "games/four_player/shedding/rules.h"

namespace {

constexpr int HandSlots = 52;
constexpr int32_t NoSuitYet = 99;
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
  f.LeadSuit = NoSuitYet;
  f.PlayCounter = 0;
  f.RedealsLeft = 0;
  f.Turn = 0;
}

void StartDeal() {
  TForm1& f = F();
  StartMatch();
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  std::fill(std::begin(f.RowFaceUp[PlayedRow]), std::end(f.RowFaceUp[PlayedRow]), 1);
  std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
  std::fill(std::begin(f.TablePileFaceUp), std::end(f.TablePileFaceUp), 1);
  std::fill(std::begin(f.TablePileRaised), std::end(f.TablePileRaised), 0);
  f.TrumpSuit = 0;
}

const FourPlayerGame kGame{.DealSize = DealCards,
                           .StockX = 530,
                           .StockY = 180,
                           .DrawTable = DrawTable,
                           .StartMatch = StartMatch,
                           .StartDeal = StartDeal};

// Seat 0 in row 1, whoever acts.
void RedrawSeatZeroActing() {
  FourPlayerRedraw(kGame, F().Turn, PortraitActing, PortraitAtRest, PortraitAtRest);
}

int CardsIn(int seat) {
  const int32_t* row = F().CardRows[seat];
  return static_cast<int>(std::count_if(row, row + HandSlots, [](int32_t c) { return c != NoCard; }));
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

// The scans run from the last slot down: the hand is in rank order, so the
// highest card is tried first.
int FindSlot(int seat, bool (*wanted)(CardCode c)) {
  for (int s = HandSlots - 1; s >= 0; --s) {
    const CardCode c = F().CardRows[seat][s];
    if (IsPlainCard(c) && wanted(c)) return s;
  }
  return -1;
}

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
    case 0: {
      bool allPassed = true, allHold = true;
      for (int seat = 0; seat < SeatCount; ++seat) {
        allPassed = allPassed && f.SeatFlags[seat] != 0;
        allHold = allHold && CardsIn(seat) > 0;
      }
      if (allPassed || !allHold) {
        f.Phase = PhaseResolve;
        f.PhaseStep = 0;
      } else {
        f.PhaseStep = 1;
      }
      break;
    }
    case 1:
      if (!FourPlayerComputerPlays(f.Turn)) {
        FourPlayerAwaitHuman();
        SetTickDelay(10);
        FourPlayerRedraw(kGame, f.Turn);
        break;
      }
      f.MoveResult = EightsChooseCard(f.Turn);
      f.PhaseStep = f.MoveResult == 1 ? 2 : 6;
      break;
    case 2: {
      std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
      FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
      int32_t* hand = f.CardRows[f.Turn];
      for (int s = 0; s < HandSlots; ++s) {
        if (f.RowRaised[f.Turn][s] == 0 || !IsPlainCard(hand[s])) continue;
        const CardCode c = hand[s];
        PushCard52(f.TablePile, c);
        hand[s] = NoCard;
        f.RowRaised[f.Turn][s] = 0;
        f.LeadSuit = IsEight(c) ? NoSuitYet : CardSuit(c);
        break;
      }
      f.PhaseStep = 3;
      break;
    }
    case 3:
      PlaySoundEffect(SoundCard);
      RedrawSeatZeroActing();
      f.PhaseStep = IsPlainCard(f.TablePile[0]) && IsEight(f.TablePile[0]) ? 5 : 4;
      break;
    case 4:
      CloseUp(f.Turn);
      f.Turn = (f.Turn + 1) % SeatCount;
      RedrawSeatZeroActing();
      f.PhaseStep = 0;
      break;
    case 5:
      // A seat that went out on its eight names nothing.
      if (CardsIn(f.Turn) == 0) {
        SetTickDelay(1);
        f.PhaseStep = 4;
        break;
      }
      if (!FourPlayerComputerPlays(f.Turn)) {
        FourPlayerAwaitHuman();
        SetTickDelay(10);
        FourPlayerRedraw(kGame, f.Turn);
        break;
      }
      EightsChooseSuit(f.Turn);
      f.PhaseStep = 4;
      break;
    case 6:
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
      f.PhaseStep = 0;
      break;
    default:
      break;
  }
}

void ScoreStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case 0:
      SetTickDelay(15);
      for (int seat = 0; seat < SeatCount; ++seat)
        for (int s = 0; s < HandSlots; ++s)
          if (IsPlainCard(f.CardRows[seat][s])) f.Scores[seat] -= kPenalty[CardRank(f.CardRows[seat][s])];
      DrawSeatStatus(f.Turn, 0);
      DrawSuitSelector(f.LeadSuit);
      f.PhaseStep = 1;
      break;
    case 1:
      SetTickDelay(30);
      FourPlayerEndTest(kGame, f.Scores);
      break;
    default:
      break;
  }
}

}  // namespace

int EightsChooseCard(int seat) {
  TForm1& f = F();
  SortCardsByRank(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], HandSlots);
  int slot = -1;
  if (!IsPlainCard(f.TablePile[0])) {
    slot = FindSlot(seat, NotEight);
    if (slot < 0) slot = FindSlot(seat, AnyCard);
  } else {
    const bool rankFirst = RandomRange(0, f.OpponentFaces[seat]) >= 3;
    slot = FindSlot(seat, rankFirst ? OfTopRank : OfLeadSuit);
    if (slot < 0) slot = FindSlot(seat, rankFirst ? OfLeadSuit : OfTopRank);
    if (slot < 0) slot = FindSlot(seat, IsEight);
  }
  if (slot < 0) return 0;
  f.RowRaised[seat][slot] = 1;
  return 1;
}

void EightsChooseSuit(int seat) {
  TForm1& f = F();
  const int slot = FindSlot(seat, AnyCard);
  if (slot < 0) {
    SetTickDelay(1);
    return;
  }
  f.LeadSuit = CardSuit(f.CardRows[seat][slot]);
  SetTickDelay(30);
  PlaySoundEffect(SoundCall);
  RedrawSeatZeroActing();
}

void EightsIdle() { FourPlayerIdle(kGame, PlayStep, ScoreStep); }

void EightsMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Turn != HumanSeat || f.Phase != PhasePlay) return;
  if (f.PhaseStep == 5) {
    if (CardsIn(HumanSeat) > 0) {
      static constexpr HitRect kSuits[4] = {
          {525, 15, 555, 45}, {555, 15, 585, 45}, {525, 45, 555, 75}, {555, 45, 585, 75}};
      int suit = -1;
      for (int s = 0; s < 4 && suit < 0; ++s)
        if (PointInRect(x, y, kSuits[s])) suit = s;
      if (suit < 0) {
        Refuse(ChooseASuit);
        return;
      }
      f.LeadSuit = suit;
    }
    SetTickDelay(1);
    f.PhaseStep = 4;
    if (f.LeadSuit != NoSuitYet) {
      SetTickDelay(30);
      PlaySoundEffect(SoundCall);
      DrawSeatStatus(f.Turn, 0);
      DrawSuitSelector(f.LeadSuit);
    }
    return;
  }
  if (f.PhaseStep != 1) return;
  if (PointInRect(x, y, PassButton)) {
    if (!IsPlainCard(f.TablePile[0]) || HoldsPlayable(HumanSeat) || !StockEmpty()) {
      Refuse(CannotPass);
      return;
    }
    SetTickDelay(1);
    f.PhaseStep = 6;
    return;
  }
  if (PointInRect(x, y, f.StockRect)) {
    if (StockEmpty()) {
      Refuse(NoStock);
      return;
    }
    SetTickDelay(1);
    f.PhaseStep = 6;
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
    f.PhaseStep = 2;
    return;
  }
}
