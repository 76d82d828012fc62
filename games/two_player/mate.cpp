// Mate (39): twenty cards, ten each; a card played must match the led card
// in suit or rank, and a side that cannot is mated: the mating side scores
// the value of its card times the number of the trick. A match is two
// deals, the second with the hands exchanged and the computer leading.
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/mate.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int MateRanks[5] = {RankSeven, RankTen, RankQueen, RankKing, RankAce};

// By rank index; only the five ranks above occur. Both orders run seven,
// queen, king, ten, ace.
int Strength(int card) {
  switch (CardRank(card)) {
    case RankSeven: return 7;
    case RankTen: return 13;
    case RankQueen: return 11;
    case RankKing: return 12;
    default: return 14;
  }
}
int SortKey(int card) {
  switch (CardRank(card)) {
    case RankSeven: return 5;
    case RankTen: return 11;
    case RankQueen: return 8;
    case RankKing: return 9;
    default: return 12;
  }
}
int MateValue(int card) {
  switch (CardRank(card)) {
    case RankSeven: return 7;
    case RankTen: return 10;
    case RankQueen: return 3;
    case RankKing: return 4;
    default: return 11;
  }
}
// Clubs highest, then spades, hearts, diamonds.
int SuitOrder(int card) {
  static constexpr int Order[4] = {2, 1, 0, 3};
  return Order[CardSuit(card)];
}

int* Hand(int side) { return F().CardRows[side]; }
int* Played(int side) { return F().CardRows[2 + side]; }
// The led card of the current trick: the other side's.
int Led(int side) { return Played(OtherSide(side))[F().PlayCounter]; }

// Plays hand slot i of `side` into the current trick.
bool PlayFromHand(int side, int i) {
  Played(side)[F().PlayCounter] = Hand(side)[i];
  Hand(side)[i] = NoCard;
  return true;
}

// Plays the first hand card of `side` for which want(card) holds; false if
// there is none.
template <typename Want>
bool PlayFirst(int side, Want want) {
  for (int i = 0; i < 10; ++i)
    if (Hand(side)[i] != NoCard && want(Hand(side)[i])) return PlayFromHand(side, i);
  return false;
}

void NewStock() {
  TForm1& f = F();
  InitTable();
  EmptyRows(0, 7, 1);
  for (int k = 0; k < 53; ++k) f.Deck[k] = NoCard;
  int n = 0;
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit)
    for (int rank : MateRanks) f.Deck[n++] = MakeCard(suit, rank);
  ShuffleDeck52();
  CutDeck52();
  CompactCards52(f.Deck);
}

void Redraw(int row) {
  RedrawTable();
  MateDrawTable();
  DrawRival(PortraitCorner, row);
  DrawTurnMarkerAndScores(F().Turn);
}

void RedrawAtRest() { Redraw(FaceAtRest); }

void NewHand() {
  TForm1& f = F();
  NewStock();
  for (int k = 0; k < 53; ++k) f.RowFaceUp[SideComputer][k] = 0;
  f.SidePot = 0;
  f.Turn = SideHuman;
  f.PlayCounter = 0;
}

void Deal() {
  if (DealAlternately(10, [] { Redraw(FaceAtRest); })) return;
  TForm1& f = F();
  for (int side : {SideHuman, SideComputer})
    SortCardsBySuit(Hand(side), f.RowFaceUp[side], f.RowRaised[side], 10);
  PlaySoundEffect(SoundCard);
  Redraw(FaceAtRest);
  TwoPlayerGoTo(PhasePlay, StepLead);
}

// The second deal: each side gets the other's ten cards of the first.
void DealCrosswise() {
  TForm1& f = F();
  SetTickDelay(7);
  const int k = f.PhaseStep;
  Hand(SideHuman)[k] = f.CardRows[5][k];
  Hand(SideComputer)[k] = f.CardRows[4][k];
  f.CardRows[4][k] = f.CardRows[5][k] = NoCard;
  PlaySoundEffect(SoundCard);
  Redraw(FaceAtRest);
  if (k < 9) {
    f.PhaseStep += 1;
    return;
  }
  SetTickDelay(60);
  TwoPlayerGoTo(PhasePlay, StepLead);
}

void ResolveTrick() {
  TForm1& f = F();
  const int h = Played(SideHuman)[f.PlayCounter], c = Played(SideComputer)[f.PlayCounter];
  int winner;
  if (CardSuit(h) == CardSuit(c)) {
    winner = Strength(h) > Strength(c) ? SideHuman : SideComputer;
  } else if (CardRank(h) == CardRank(c)) {
    winner = SuitOrder(h) > SuitOrder(c) ? SideHuman : SideComputer;
  } else {
    // Only the human can play a card that matches neither: it costs 100
    // points, and the leader mates with its card as well.
    const int leader = f.Turn;
    f.Turn = OtherSide(leader);
    DrawRival(PortraitCorner, leader == SideComputer ? FaceRivalWins : FaceHumanWins);
    ShowMessageBox(std::string(" 間違ったカードを出した為、ペナルティ発生です。") + "\r" +
                   " 相手に＋１００点加算されます。");
    SetTickDelay(90);
    f.Scores[leader] += 100;
    f.PhaseStep = StepMate;
    return;
  }
  DrawRival(PortraitCorner, winner == SideComputer ? FaceRivalWins : FaceHumanWins);
  f.Turn = winner;
  f.PlayCounter += 1;
  f.PhaseStep = f.PlayCounter <= 9 ? StepLead : StepEndDeal;
}

// The end of a deal: after the first, each side's twenty cards are set
// aside for the exchange and the computer leads the second.
void EndDeal() {
  TForm1& f = F();
  SetTickDelay(60);
  f.SidePot += 1;
  if (f.SidePot != 1) {
    f.PhaseStep = StepEndMatch;
    return;
  }
  SetTickDelay(120);
  for (int side : {SideHuman, SideComputer}) {
    int* aside = f.CardRows[4 + side];
    int n = 0;
    for (int i = 0; i < 10; ++i)
      if (Hand(side)[i] != NoCard) aside[n++] = Hand(side)[i];
    for (int t = 0; t < 10; ++t)
      if (Played(side)[t] != NoCard) aside[n++] = Played(side)[t];
    for (int r : {side, 2 + side})
      for (int i = 0; i < 52; ++i) f.CardRows[r][i] = NoCard;
  }
  f.Turn = SideComputer;
  f.PlayCounter = 0;
  Redraw(FaceAtRest);
  for (int r : {4, 5}) SortCardsBySuit(f.CardRows[r], f.RowFaceUp[r], f.RowRaised[r], 10);
  TwoPlayerGoTo(PhaseResolve);
}

void EndMatch() {
  TForm1& f = F();
  SetTickDelay(60);
  RedrawTable();
  MateDrawTable();
  const bool won = f.Scores[SideHuman] > f.Scores[SideComputer];
  DrawRival(PortraitCorner, won ? FaceHumanWins : FaceRivalWins);
  TwoPlayerMatchOver(won);
  DrawTurnMarkerAndScores(f.Turn);
}

void PlayStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepLead:
      SetTickDelay(20);
      if (TwoPlayerWaitForHuman([] { Redraw(FaceAtRest); })) return;
      MateChooseLead(f.Turn);
      f.Turn = OtherSide(f.Turn);
      PlaySoundEffect(SoundCard);
      Redraw(FaceAtRest);
      if (MateCanFollow(f.Turn)) {
        f.PhaseStep = StepAnswer;
      } else {
        SetTickDelay(60);
        f.PhaseStep = StepMate;
      }
      return;
    case StepAnswer:
      SetTickDelay(1);
      if (TwoPlayerWaitForHuman([] { Redraw(FaceAtRest); })) return;
      if (MateChooseFollow(f.Turn)) {
        f.Turn = OtherSide(f.Turn);
        PlaySoundEffect(SoundCard);
        f.PhaseStep = StepTrick;
      } else {
        f.PhaseStep = StepMate;
      }
      return;
    case StepTrick:
      SetTickDelay(30);
      RedrawTable();
      ResolveTrick();
      MateDrawTable();
      DrawTurnMarkerAndScores(f.Turn);
      return;
    case StepMate: {
      SetTickDelay(f.SidePot == 0 ? 120 : 60);
      const int mater = OtherSide(f.Turn);
      const int card = Played(mater)[f.PlayCounter];
      if (card != NoCard) f.Scores[mater] += MateValue(card) * (f.PlayCounter + 1);
      Redraw(FaceAtRest);
      f.PhaseStep = StepEndDeal;
      return;
    }
    case StepEndDeal:
      EndDeal();
      return;
    case StepEndMatch:
      EndMatch();
      return;
    default:
      return;
  }
}

constexpr TwoPlayerGame kGame{.LayOut = NewStock,
                              .ShowTable = RedrawAtRest,
                              .NewHand = NewHand,
                              .Deal = Deal,
                              .Play = PlayStep,
                              .Resolve = DealCrosswise};

}  // namespace

int MateCanFollow(int side) {
  const int led = Led(side);
  if (led == NoCard) return 0;
  for (int i = 0; i < 10; ++i)
    if (Hand(side)[i] != NoCard && CardSuit(Hand(side)[i]) == CardSuit(led)) return 1;
  for (int i = 0; i < 10; ++i)
    if (Hand(side)[i] != NoCard && CardRank(Hand(side)[i]) == CardRank(led)) return 1;
  return 0;
}

int MateChooseLead(int side) {
  // The computer sees the other hand: a card whose suit and rank it lacks
  // mates at once.
  int theirSuits[4] = {}, theirRanks[13] = {};
  for (int i = 0; i < 10; ++i) {
    const int c = Hand(OtherSide(side))[i];
    if (c == NoCard) continue;
    ++theirSuits[CardSuit(c)];
    ++theirRanks[CardRank(c)];
  }
  if (PlayFirst(side, [&](int c) { return !theirSuits[CardSuit(c)] && !theirRanks[CardRank(c)]; }))
    return 1;
  // Else its longest suit and most frequent rank, the higher on ties.
  int suits[4] = {}, ranks[13] = {};
  for (int i = 0; i < 10; ++i) {
    const int c = Hand(side)[i];
    if (c == NoCard) continue;
    ++suits[CardSuit(c)];
    ++ranks[CardRank(c)];
  }
  int suit = SuitClubs, rank = RankAce;
  for (int s = SuitClubs; s >= SuitSpades; --s)
    if (suits[s] > suits[suit]) suit = s;
  for (int r = RankAce; r >= RankTwo; --r)
    if (ranks[r] > ranks[rank]) rank = r;
  if (PlayFirst(side, [&](int c) { return CardSuit(c) == suit && CardRank(c) == rank; })) return 1;
  if (RandomRange(0, 1) == 1) {
    if (PlayFirst(side, [&](int c) { return CardRank(c) == rank; })) return 1;
  } else {
    if (PlayFirst(side, [&](int c) { return CardSuit(c) == suit; })) return 1;
  }
  return PlayFirst(side, [&](int c) { return CardSuit(c) == suit || CardRank(c) == rank; }) ? 1 : 0;
}

int MateChooseFollow(int side) {
  const int led = Led(side);
  if (led == NoCard) return 0;
  auto sameSuit = [&](int c) { return CardSuit(c) == CardSuit(led); };
  auto sameRank = [&](int c) { return CardRank(c) == CardRank(led); };
  if (PlayFirst(side, [&](int c) { return sameSuit(c) && SortKey(c) > SortKey(led); })) return 1;
  if (PlayFirst(side, [&](int c) { return sameRank(c) && SuitOrder(c) > SuitOrder(led); })) return 1;
  if (RandomRange(0, 1) == 1 && PlayFirst(side, sameRank)) return 1;
  if (PlayFirst(side, sameSuit)) return 1;
  return PlayFirst(side, sameRank) ? 1 : 0;
}

void MateIdle() { TwoPlayerIdle(kGame); }

void MateMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay || (f.PhaseStep != StepLead && f.PhaseStep != StepAnswer))
    return;
  const int s = FannedHandSlotAt(x, y, 10, 27, 40);
  if (s < 0) return;
  SetTickDelay(1);
  PlayFromHand(SideHuman, s);
  f.Turn = OtherSide(f.Turn);
  PlaySoundEffect(SoundCard);
  if (f.PhaseStep == StepAnswer) {
    f.PhaseStep = StepTrick;
  } else {
    SetTickDelay(30);
    RedrawTable();
    MateDrawTable();
    DrawRival(PortraitCorner, FaceAtRest);
    DrawTurnMarkerAndScores(f.Turn);
    f.PhaseStep = StepAnswer;
  }
}
