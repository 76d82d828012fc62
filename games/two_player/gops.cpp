// Gops (42): the human bids with the thirteen spades, the computer with the
// thirteen clubs, for the thirteen diamonds turned up one a round. The
// higher bid takes every prize in the pile; equal bids leave the pile to the
// next round. One deal is the match: the higher total of prizes wins, a tie
// going to the computer.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/gops.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int Rounds = 13;
constexpr int BidRow = 4;
// The prizes a side has won, out of sight: the scores show them.
constexpr int WonRow[2] = {5, 6};

int* Hand(int seat) { return F().CardRows[seat]; }
int* Bids() { return F().CardRows[BidRow]; }

// Ace 1, two to ten at face value, jack 11, queen 12, king 13: hand slot k
// holds the card of value k + 1 once the hand is sorted.
int Value(int card) { return CardRank(card) == RankAce ? 1 : CardRank(card) + 2; }

int PrizeTotal() {
  int total = 0;
  for (int k = 0; k < Rounds; ++k)
    if (F().TablePile[k] != NoCard) total += Value(F().TablePile[k]);
  return total;
}

bool BidSlot(int seat, int slot) {
  if (Hand(seat)[slot] == NoCard) return false;
  Bids()[seat] = Hand(seat)[slot];
  Hand(seat)[slot] = NoCard;
  F().RowRaised[seat][slot] = 0;
  return true;
}

// The highest card left of value at most 13 - from.
bool SearchDown(int seat, int from) {
  for (int i = from; i < Rounds; ++i)
    if (BidSlot(seat, Rounds - 1 - i)) return true;
  return false;
}

// The lowest card left of value at least from + 1.
bool SearchUp(int seat, int from) {
  for (int i = from; i < Rounds; ++i)
    if (BidSlot(seat, i)) return true;
  return false;
}

// Thirteen prizes in the deck, the spades and the clubs in the hands.
void LayCards(int humanFaceUp) {
  TForm1& f = F();
  InitTable();
  EmptyRows(0, 6, 0);
  for (int k = 0; k < 53; ++k) f.Deck[k] = NoCard;
  for (int r = RankTwo; r <= RankAce; ++r) {
    f.Deck[r] = MakeCard(SuitDiamonds, r);
    Hand(SideHuman)[r] = MakeCard(SuitSpades, r);
    Hand(SideComputer)[r] = MakeCard(SuitClubs, r);
  }
  ShuffleDeck52();
  CutDeck52();
  CompactCards52(f.Deck);
  for (int k = 0; k < 53; ++k) f.RowFaceUp[SideHuman][k] = humanFaceUp;
}

void Redraw(int row = FaceAtRest) {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawPileFan13(450, 150, 0);
  GopsDrawTable();
  DrawRival(PortraitCorner, row);
  GopsDrawScores();
}

// The match's table, laid after its face is drawn.
void ShowTable() {
  LayCards(0);
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawPileFan13(450, 150, 0);
  DrawRival(PortraitCorner, FaceAtRest);
}

void NewDeal() {
  TForm1& f = F();
  f.HandTallies[SideHuman] = f.HandTallies[SideComputer] = 0;
  LayCards(1);
  for (int side : {SideHuman, SideComputer})
    SortCardsBySuit(Hand(side), f.RowFaceUp[side], f.RowRaised[side], Rounds);
  Redraw();
  TwoPlayerFirstTurn(SideHuman);
  f.PlayCounter = 0;
}

void TurnUpPrize() {
  PlaySoundEffect(SoundCard);
  PushCard52(F().TablePile, PopCard52(F().Deck));
}

void Deal() {
  TForm1& f = F();
  SetTickDelay(60);
  if (f.PhaseStep == DealSound) {
    PlaySoundEffect(SoundCard);
    Redraw();
    f.PhaseStep = DealFirstPrize;
    return;
  }
  TurnUpPrize();
  Redraw();
  TwoPlayerGoTo(PhasePlay, StepFirstBid);
}

// The higher bid takes the pile; equal bids leave it for the next round.
void ResolveRound() {
  TForm1& f = F();
  const int human = Bids()[SideHuman], computer = Bids()[SideComputer];
  if (human != NoCard && computer != NoCard && Value(human) != Value(computer)) {
    const int winner = Value(human) > Value(computer) ? SideHuman : SideComputer;
    f.Scores[winner] += PrizeTotal();
    for (int k = 0; k < 53; ++k) {
      if (f.TablePile[k] == NoCard) continue;
      f.CardRows[WonRow[winner]][RowCount(WonRow[winner], 52)] = f.TablePile[k];
      f.TablePile[k] = NoCard;
    }
  }
  f.CardRows[2][f.PlayCounter] = human;
  f.CardRows[3][f.PlayCounter] = computer;
  Bids()[SideHuman] = Bids()[SideComputer] = NoCard;
}

void PlayStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepFirstBid:
      Redraw();
      if (!ComputerActs()) return;
      SetTickDelay(1);
      GopsChooseBid(f.Turn);
      f.Turn = OtherSide(f.Turn);
      f.PhaseStep = StepSecondBid;
      return;
    case StepSecondBid:
      SetTickDelay(60);
      PlaySoundEffect(SoundCard);
      GopsChooseBid(f.Turn);
      f.Turn = OtherSide(f.Turn);
      Redraw();
      f.PhaseStep = StepRound;
      return;
    case StepRound:
      SetTickDelay(60);
      ResolveRound();
      Redraw(FaceActing);
      f.PhaseStep = StepNextPrize;
      return;
    case StepNextPrize:
      SetTickDelay(60);
      f.PlayCounter += 1;
      if (f.PlayCounter < Rounds) {
        f.PhaseStep = StepFirstBid;
        TurnUpPrize();
      } else {
        f.PhaseStep = StepEnd;
      }
      Redraw();
      return;
    case StepEnd: {
      SetTickDelay(30);
      const bool won = f.Scores[SideHuman] > f.Scores[SideComputer];
      TwoPlayerMatchOver(won);
      f.PhaseStep = 0;
      Redraw(won ? FaceHumanWins : FaceRivalWins);
      return;
    }
    default:
      return;
  }
}

constexpr TwoPlayerGame kGame{
    .ShowTable = ShowTable, .NewHand = NewDeal, .Deal = Deal, .Play = PlayStep};

}  // namespace

int GopsChooseBid(int seat) {
  if (RowCount(seat, Rounds) == 0) return 0;
  // The richer the pile, the higher the bid; the numbers are drawn in this
  // order and only as far as they are needed.
  const int p = PrizeTotal();
  const int face = F().RivalFace;
  if (p > RandomRange(10, 12)) {
    if (RandomRange(0, 15 + seat) == 10 && face == 0 && SearchUp(seat, 0)) return 1;
    if (SearchDown(seat, RandomRange(0, 2))) return 1;
    SearchDown(seat, 0);
    return 1;
  }
  if (p > RandomRange(5, 11)) {
    const int from = face < 2 ? RandomRange(1, 1 + seat) : RandomRange(2, 2 + seat);
    if (SearchDown(seat, from)) return 1;
    SearchDown(seat, 0);
    return 1;
  }
  if (p > RandomRange(2, 6)) {
    if (SearchDown(seat, RandomRange(4, 4 + seat))) return 1;
    if (SearchDown(seat, RandomRange(2, 2 + seat))) return 1;
    SearchDown(seat, 0);
    return 1;
  }
  if (SearchUp(seat, RandomRange(0, 2))) return 1;
  SearchUp(seat, 0);
  return 1;
}

void GopsDrawTable() {
  TForm1& f = F();
  for (int i = 0; i < Rounds; ++i) {
    if (Hand(SideHuman)[i] != NoCard)
      DrawCard(Hand(SideHuman)[i], 17 + 37 * i, 270, 0, 0, f.RowRaised[SideHuman][i]);
    if (Hand(SideComputer)[i] != NoCard) DrawCard(BackCode, 17 + 37 * i, 20, 0, 0, 0);
  }
  for (int r = 0; r < Rounds; ++r) {
    if (f.CardRows[2][r] != NoCard) DrawCard(f.CardRows[2][r], 17 + 11 * r, 200, 0, 0, 0);
    if (f.CardRows[3][r] != NoCard) DrawCard(f.CardRows[3][r], 17 + 11 * r, 90, 0, 0, 0);
  }
  if (Bids()[SideHuman] != NoCard) DrawCard(Bids()[SideHuman], 270, 150, 0, 0, 0);
  if (Bids()[SideComputer] != NoCard) DrawCard(Bids()[SideComputer], 340, 150, 0, 0, 0);
  f.BackBufferDirty = 1;
}

void GopsDrawScores() {
  DrawNumber9(F().Scores[SideHuman], 440, 223, 0, 0);
  DrawNumber9(F().Scores[SideComputer], 440, 123, 0, 0);
}

void GopsIdle() { TwoPlayerIdle(kGame); }

void GopsMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay || f.PhaseStep != StepFirstBid) return;
  const int s = FannedHandSlotAt(x, y, Rounds, 17, 37);
  if (s < 0) return;
  SetTickDelay(1);
  Bids()[SideHuman] = Hand(SideHuman)[s];
  Hand(SideHuman)[s] = NoCard;
  f.Turn = SideComputer;
  f.PhaseStep = StepSecondBid;
}
