// Forty-One (44): six cards each and one turned up to start a common pile;
// the sides lay one card in turn and the pile's total may never pass 41.
// Reaching exactly 11, 21 or 31 scores 1, exactly 41 scores 2; a side that
// cannot lay passes, and two passes in a row end the deal. A match is four
// deals of thirteen cards from one shuffled deck; the higher score wins and
// a tie goes to the computer.
//
// Rows 0 and 1 slots 0..5: the hands (slots do not move); row 4 slots
// 0..12: the pile, first card in slot 0; row 5: the cards of the deals
// already played in this match. TrumpSuit counts the pile's cards,
// Scores[2] is its total as last computed, HandFlag the deal number (1 to
// 4), Grid[1][side] a side's pass since the last card was laid.
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/forty_one.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int kHandSlots = 6;
constexpr int kPileRow = 4;
constexpr int kUsedRow = 5;
constexpr int kPileSlots = 13;
constexpr int kLimit = 41;
constexpr int kDeals = 4;
constexpr TablePoint kComputerPass{430, 70};

int* Hand(int side) { return F().CardRows[side]; }
int* Pile() { return F().CardRows[kPileRow]; }
int32_t& Passed(int side) { return F().Grid[1][side]; }

// By rank index: two to ten at face value, the jack takes one away, the
// queen adds nothing, the ace 1. The king has no value of its own.
int CardValue(int card) {
  switch (CardRank(card)) {
    case RankJack: return -1;
    case RankQueen: return 0;
    case RankKing: return 0;
    case RankAce: return 1;
    default: return CardRank(card) + 2;
  }
}

// The total of the first n cards of `cards`: a king counts what the card
// below it counted, and a king at the bottom what the first card above it
// that is no king counts.
int TotalOf(const int* cards, int n) {
  int total = 0, last = 0;
  bool counted = false;
  for (int i = 0; i < n; ++i) {
    const int c = cards[i];
    if (CardRank(c) != RankKing) {
      last = CardValue(c);
    } else if (!counted) {
      last = 0;
      for (int j = i + 1; j < n; ++j)
        if (CardRank(cards[j]) != RankKing) {
          last = CardValue(cards[j]);
          break;
        }
    }
    counted = true;
    total += last;
  }
  return total;
}

int PileCount() {
  int n = 0;
  while (n < kPileSlots && Pile()[n] != NoCard) ++n;
  return n;
}

bool Legal(int card) { return FortyOneTotal(card) <= kLimit; }

bool HasLegalCard(int side) {
  for (int s = 0; s < kHandSlots; ++s)
    if (Hand(side)[s] != NoCard && Legal(Hand(side)[s])) return true;
  return false;
}

void Redraw(bool passIndicators) {
  TForm1& f = F();
  RedrawTable();
  DrawStock52(520, 150, 0);
  if (passIndicators) {
    DrawLabelButton(LabelPass, Passed(SideHuman), ButtonLeft);
    DrawLabelButton(LabelPass, Passed(SideComputer), kComputerPass);
  }
  FortyOneDrawTable();
  DrawRival(PortraitCorner, FaceAtRest);
  FortyOneDrawScores(f.Turn);
}

// The cards of the deal just played leave the table for the rest of the
// match.
void ClearTable() {
  TForm1& f = F();
  int* used = f.CardRows[kUsedRow];
  for (int r : {0, 1, kPileRow}) AppendCards52(used, f.CardRows[r]);
  EmptyRows(0, kPileRow, 0);
  for (int k = 0; k < 53; ++k) f.RowFaceUp[SideHuman][k] = 1;
  for (auto& row : f.Grid) row[0] = row[1] = 0;
}

// One shuffled deck for the four deals of a match.
void NewDeck() {
  NewDeck52();
  EmptyRows(0, kUsedRow, 0);
  TForm1& f = F();
  f.Scores[2] = 0;
  f.HandFlag = 1;
}

void DrawEmptyTable() {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawRival(PortraitCorner, FaceAtRest);
}

// The first match opens with the computer to start; a match after a
// banner keeps the side that was to start.
void ShowTable() {
  F().Turn = SideComputer;
  DrawEmptyTable();
}

void NewDeal() {
  TForm1& f = F();
  f.HandTallies[0] = f.HandTallies[1] = 0;
  ClearTable();
  DrawEmptyTable();
  f.PickFlag = 0;
  f.TrumpSuit = 0;
  f.RedealsLeft = 0;
}

void Deal() {
  if (DealAlternately(6, [] { Redraw(false); })) return;
  TForm1& f = F();
  SetTickDelay(30);
  for (int side : {SideHuman, SideComputer})
    SortCardsBySuit(Hand(side), f.RowFaceUp[side], f.RowRaised[side], kHandSlots);
  Pile()[0] = PopCard52(f.Deck);
  f.TrumpSuit = 1;
  f.Scores[2] = FortyOnePileTotal();
  // A queen turned up gives the side not on turn a point.
  if (IsPlainCard(Pile()[0]) && CardRank(Pile()[0]) == RankQueen) {
    f.Scores[OtherSide(f.Turn)] += 1;
    PlaySoundEffect(SoundScore);
  } else {
    PlaySoundEffect(SoundCard);
  }
  Redraw(true);
  TwoPlayerGoTo(PhasePlay, StepPause);
}

int FirstRaised(int side) {
  for (int s = 0; s < kHandSlots; ++s)
    if (Hand(side)[s] != NoCard && F().RowRaised[side][s] != 0) return s;
  return -1;
}

void PlayStep() {
  TForm1& f = F();
  const int side = f.Turn;
  switch (f.PhaseStep) {
    case StepPause:
      SetTickDelay(30);
      f.PhaseStep = StepChoose;
      return;
    case StepChoose: {
      SetTickDelay(30);
      if (TwoPlayerWaitForHuman([] { Redraw(true); })) return;
      const int slot = FortyOneChooseCard(side);
      if (slot == NoCard) {
        Passed(side) = 1;
      } else {
        Passed(SideHuman) = Passed(SideComputer) = 0;
        f.RowRaised[side][slot] = 1;
      }
      f.PhaseStep = StepLay;
      return;
    }
    case StepLay: {
      SetTickDelay(20);
      Redraw(true);
      const int slot = FirstRaised(side);
      if (Passed(side) == 0 && slot >= 0) {
        const int n = PileCount();
        if (n < kPileSlots) {
          Pile()[n] = Hand(side)[slot];
          f.TrumpSuit = n + 1;
          Hand(side)[slot] = NoCard;
        }
        f.RowRaised[side][slot] = 0;
      }
      f.PhaseStep = StepScore;
      return;
    }
    case StepScore: {
      SetTickDelay(20);
      f.Scores[2] = FortyOnePileTotal();
      if (Passed(side) == 0) {
        const int t = f.Scores[2];
        const int points = t == kLimit ? 2 : (t == 11 || t == 21 || t == 31) ? 1 : 0;
        f.Scores[side] += points;
        PlaySoundEffect(points > 0 ? SoundScore : SoundCard);
      }
      Redraw(true);
      f.PhaseStep = StepNext;
      return;
    }
    case StepNext: {
      SetTickDelay(20);
      const bool humanOut = RowCount(SideHuman, kHandSlots) == 0;
      const bool computerOut = RowCount(SideComputer, kHandSlots) == 0;
      f.PhaseStep = 0;
      if (Passed(SideHuman) != 0 && Passed(SideComputer) != 0) {
        f.Phase = PhaseResolve;
      } else if (humanOut && computerOut) {
        f.Phase = PhaseResolve;
      } else if ((humanOut && Passed(SideComputer) != 0) ||
                 (computerOut && Passed(SideHuman) != 0)) {
        f.Turn = OtherSide(side);
        f.Phase = PhaseResolve;
      } else {
        f.Turn = OtherSide(side);
        f.PhaseStep = StepChoose;
      }
      Redraw(true);
      return;
    }
    default:
      return;
  }
}

void DealOver() {
  TForm1& f = F();
  SetTickDelay(20);
  f.PhaseStep = 0;
  if (f.HandFlag < kDeals) {
    Redraw(true);
    f.HandFlag += 1;
    f.Scores[2] = 0;
    f.Phase = PhaseCheckEnd;
    return;
  }
  f.Scores[2] = 0;
  Redraw(true);
  const bool won = f.Scores[SideComputer] < f.Scores[SideHuman];
  DrawRival(PortraitCorner, won ? FaceHumanWins : FaceRivalWins);
  TwoPlayerMatchOver(won);
}

void BetweenDeals() {
  SetTickDelay(5);
  WriteCaption(25, 342, 18, "マウスのボタンをクリックして下さい。", Stand::UntilInput);
  TwoPlayerNextHand();
}

// One shuffled deck serves the four deals of a match: a new one comes with
// every match, also after a banner.
constexpr TwoPlayerGame kGame{.LayOut = NewDeck,
                              .ShowTable = ShowTable,
                              .NewHand = NewDeal,
                              .Deal = Deal,
                              .Play = PlayStep,
                              .Resolve = DealOver,
                              .CheckEnd = BetweenDeals,
                              .LayOutEachMatch = true};

}  // namespace

int FortyOnePileTotal() { return TotalOf(Pile(), PileCount()); }

int FortyOneTotal(int card) {
  int cards[kPileSlots + 1];
  const int n = PileCount();
  for (int i = 0; i < n; ++i) cards[i] = Pile()[i];
  cards[n] = card;
  return TotalOf(cards, n + 1);
}

int FortyOneChooseCard(int seat) {
  const int* hand = Hand(seat);
  for (int target : {11, 21, 31, 41})
    for (int s = 0; s < kHandSlots; ++s)
      if (hand[s] != NoCard && FortyOneTotal(hand[s]) == target) return s;
  if (F().Scores[2] < 21)
    for (int s = 0; s < kHandSlots; ++s) {
      if (hand[s] == NoCard) continue;
      const int r = CardRank(hand[s]);
      if (r >= RankSix && r <= RankNine && Legal(hand[s])) return s;
    }
  for (int s = 0; s < kHandSlots; ++s)
    if (hand[s] != NoCard && Legal(hand[s])) return s;
  return NoCard;
}

void FortyOneDrawTable() {
  TForm1& f = F();
  for (int side : {SideHuman, SideComputer}) {
    const int y = side == SideHuman ? 270 : 20;
    for (int i = 0; i < kHandSlots; ++i) {
      const int c = Hand(side)[i], x = 37 + 53 * i;
      if (c == NoCard)
        DrawCard(MarkerCode, x, y, 0, 0, 1);
      else
        DrawCard(f.RowFaceUp[side][i] == 1 ? c : BackCode, x, y, 0, 0, f.RowRaised[side][i]);
    }
  }
  for (int i = 0; i < kPileSlots; ++i)
    if (Pile()[i] != NoCard) DrawCard(Pile()[i], 70 + 14 * i, 150, 0, 0, 0);
  f.BackBufferDirty = 1;
}

void FortyOneDrawScores(int turn) {
  TForm1& f = F();
  DrawTurnMarker(turn, {440, 180}, {440, 160});
  DrawNumber9(f.Scores[0], 300, 198, 0, 0);
  DrawNumber9(f.Scores[1], 300, 148, 0, 0);
  DrawNumber9(f.Scores[2], 0, 223, 1, 0);
  DrawNumber2(f.HandFlag, 340, 173, 1, 0);
}

void FortyOneIdle() { TwoPlayerIdle(kGame); }

void FortyOneMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay || f.PhaseStep != StepChoose) return;
  const bool legal = HasLegalCard(SideHuman);
  if (OnButton(x, y, ButtonLeft)) {
    if (Passed(SideHuman) == 0 && !legal) {
      SetTickDelay(1);
      Passed(SideHuman) = 1;
      f.PhaseStep = StepLay;
    }
    return;
  }
  const int s = FannedHandSlotAt(x, y, kHandSlots, 37, 53);
  if (s < 0 || !Legal(Hand(SideHuman)[s])) return;
  SetTickDelay(1);
  Passed(SideHuman) = Passed(SideComputer) = 0;
  f.RowRaised[SideHuman][s] = 1;
  f.PhaseStep = StepLay;
}
