// Scopa (45): forty cards (no eights, nines or tens), four each and four on
// the table. A card played takes every table card of its value; failing
// that, the whole table when its total is its value and below 11; else it
// is laid on the table. Sweeps score at once; most cards, most diamonds, the
// seven of diamonds and every complete set of four when a hand is counted;
// a side at 11 after a hand ends the match.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/capture_games.h"
#include "games/two_player/entries.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int Slots = CaptureTableSlots;
constexpr int SevenOfDiamonds = MakeCard(SuitDiamonds, RankSeven);
constexpr int NoSlot = 99;

int* Hand(int seat) { return F().CardRows[seat]; }
int* Table() { return F().CardRows[CaptureTableRow]; }
int* TableRaised() { return F().RowRaised[CaptureTableRow]; }

bool OutOfDeck(int card) {
  return CardRank(card) == RankEight || CardRank(card) == RankNine || CardRank(card) == RankTen;
}

// Ace 1, two to seven at face value, jack 8, queen 9, king 10.
int Value(int card) {
  switch (CardRank(card)) {
    case RankAce: return 1;
    case RankJack: return 8;
    case RankQueen: return 9;
    case RankKing: return 10;
    default: return OutOfDeck(card) ? 0 : CardRank(card) + 2;
  }
}

bool IsDiamond(int card) { return CardSuit(card) == SuitDiamonds; }

int TableTotal() {
  int total = 0;
  for (int s = 0; s < Slots; ++s)
    if (Table()[s] != NoCard) total += Value(Table()[s]);
  return total;
}

int FirstRaisedHandSlot(int seat) {
  for (int i = 0; i < CaptureHandSlots; ++i)
    if (Hand(seat)[i] != NoCard && F().RowRaised[seat][i]) return i;
  return -1;
}

void LowerHand(int seat) {
  for (int i = 0; i < CaptureHandSlots; ++i) F().RowRaised[seat][i] = 0;
}

// The raised hand card leaves the hand; the computer's shows its back
// again in that slot.
int TakeRaisedFromHand(int seat) {
  const int slot = FirstRaisedHandSlot(seat);
  if (slot < 0) return NoCard;
  const int card = Hand(seat)[slot];
  Hand(seat)[slot] = NoCard;
  F().RowRaised[seat][slot] = 0;
  if (seat == SideComputer) F().RowFaceUp[seat][slot] = 0;
  return card;
}

// ---- the computer's choice, as a list of rules tried in order ----

// The values a rule looks for: none (any card will do), those of table
// cards of a kind in slot order, or the table's total while below 11.
enum class Aim { Anything, SevenOfDiamondsOnTable, DiamondsOnTable, EachTableCard, TotalBelow11 };
// Which hand cards the rule plays.
enum class Pick { Any, Diamond, SevenOfDiamonds, NotDiamond, NotSevenOfDiamonds };

struct Rule {
  Aim aim;
  Pick pick;
};

// The diamonds are worth a point together, the seven of diamonds one of its
// own: take them first, and trail something else.
constexpr Rule ChoiceRules[] = {
    {Aim::SevenOfDiamondsOnTable, Pick::Any},
    {Aim::DiamondsOnTable, Pick::Any},
    {Aim::EachTableCard, Pick::SevenOfDiamonds},
    {Aim::EachTableCard, Pick::Diamond},
    {Aim::EachTableCard, Pick::Any},
    {Aim::TotalBelow11, Pick::Diamond},
    {Aim::TotalBelow11, Pick::Any},
    {Aim::Anything, Pick::NotDiamond},
    {Aim::Anything, Pick::NotSevenOfDiamonds},
    {Aim::Anything, Pick::Any},
};

bool Picks(Pick pick, int card) {
  switch (pick) {
    case Pick::Diamond: return IsDiamond(card);
    case Pick::SevenOfDiamonds: return card == SevenOfDiamonds;
    case Pick::NotDiamond: return !IsDiamond(card);
    case Pick::NotSevenOfDiamonds: return card != SevenOfDiamonds;
    default: return true;
  }
}

bool Aims(Aim aim, int tableCard) {
  switch (aim) {
    case Aim::SevenOfDiamondsOnTable: return tableCard == SevenOfDiamonds;
    case Aim::DiamondsOnTable: return IsDiamond(tableCard);
    default: return true;
  }
}

// The first hand slot the pick allows whose value is v (any value for -1).
int FirstInHand(int seat, Pick pick, int v) {
  for (int i = 0; i < CaptureHandSlots; ++i) {
    const int c = Hand(seat)[i];
    if (c != NoCard && Picks(pick, c) && (v < 0 || Value(c) == v)) return i;
  }
  return NoSlot;
}

int ApplyRule(int seat, const Rule& rule) {
  switch (rule.aim) {
    case Aim::Anything:
      return FirstInHand(seat, rule.pick, -1);
    case Aim::TotalBelow11: {
      const int total = TableTotal();
      return total < 11 ? FirstInHand(seat, rule.pick, total) : NoSlot;
    }
    default:
      for (int s = 0; s < Slots; ++s) {
        if (Table()[s] == NoCard || !Aims(rule.aim, Table()[s])) continue;
        const int slot = FirstInHand(seat, rule.pick, Value(Table()[s]));
        if (slot != NoSlot) return slot;
      }
      return NoSlot;
  }
}

// A table card could be taken by its equal from the hand.
bool HasMatch(int seat) {
  for (int s = 0; s < Slots; ++s)
    if (Table()[s] != NoCard && FirstInHand(seat, Pick::Any, Value(Table()[s])) != NoSlot) return true;
  return false;
}

// ---- the phases ----

// The sub-steps of PhasePlay between CaptureChoose and CapturePass.
enum ScopaStep : int32_t {
  StepCapture = 1,  // what the raised card takes
  StepLay = 2,
  StepTake = 3,
  StepCloseUp = 4,  // the table closed up
};

// Forty cards, shuffled and cut.
void NewDeck() {
  TForm1& f = F();
  NewDeck52();
  for (int k = 0; k < 52; ++k)
    if (f.Deck[k] != NoCard && OutOfDeck(f.Deck[k])) f.Deck[k] = NoCard;
  CompactCards52(f.Deck);
}

void Redraw() {
  RedrawTable();
  DrawStock52(530, 100, 0);
  ScopaDrawTable();
  DrawRival(PortraitCorner, FaceAtRest);
  CasinoDrawScores(F().Turn);
}

// The match's table, laid after its face is drawn.
void ShowTable() {
  NewDeck();
  // Whatever another game or an abandoned match left in the rows goes.
  EmptyRows(0, 7, 1);
  RedrawTable();
  DrawStock52(530, 100, 0);
  DrawRival(PortraitCorner, FaceAtRest);
  F().Turn = SideHuman;
}

void NewHand() {
  TForm1& f = F();
  f.HandTallies[SideHuman] = f.HandTallies[SideComputer] = 0;
  NewDeck();
  EmptyRows(0, 7, 1);
  for (int k = 0; k < 53; ++k) f.RowFaceUp[SideComputer][k] = 0;
  Redraw();
  f.PickFlag = 0;
  f.LastCapturer = f.Turn;  // the side to lead
  f.RedealsLeft = 0;
}

void CountHand() {
  TForm1& f = F();
  bool sevenOfDiamondsTaken = false;
  for (int side : {SideHuman, SideComputer}) {
    const int* taken = f.CardRows[2 + side];
    int cards = 0, diamonds = 0, ofValue[11] = {};
    for (int i = 0; i < 52; ++i) {
      const int c = taken[i];
      if (c == NoCard) continue;
      ++cards;
      if (IsDiamond(c)) ++diamonds;
      ofValue[Value(c)] += 1;
      if (side == SideHuman && c == SevenOfDiamonds) sevenOfDiamondsTaken = true;
    }
    if (cards > 20) f.Scores[side] += 1;
    if (diamonds > 5) f.Scores[side] += 1;
    for (int v = 1; v <= 10; ++v)
      if (ofValue[v] == 4) f.Scores[side] += 1;
  }
  f.Scores[sevenOfDiamondsTaken ? SideHuman : SideComputer] += 1;
}

void PlayStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case CaptureChoose: {
      const int slot = ScopaChooseCard(f.Turn);
      LowerHand(f.Turn);
      if (slot != NoSlot) {
        f.RowRaised[f.Turn][slot] = 1;
        f.RowFaceUp[f.Turn][slot] = 1;
      }
      f.PhaseStep = StepCapture;
      return;
    }
    case StepCapture: {
      const int r = ScopaFindCapture(f.Turn, 1);
      Redraw();
      PlaySoundEffect(SoundCard);
      if (r == NoSlot) {
        TwoPlayerNextHand();
      } else {
        f.PhaseStep = r == 0 ? StepLay : StepTake;
      }
      return;
    }
    case StepLay:
      ScopaLayCard(f.Turn);
      Redraw();
      PlaySoundEffect(SoundCard);
      f.PhaseStep = StepCloseUp;
      return;
    case StepTake:
      ScopaTakeCards(f.Turn);
      Redraw();
      PlaySoundEffect(SoundCard);
      f.LastCapturer = f.Turn;
      f.PhaseStep = StepCloseUp;
      return;
    case StepCloseUp:
      CompactCards52(Table());
      Redraw();
      f.PhaseStep = CapturePass;
      return;
    default:
      return;
  }
}

constexpr CaptureRules kRules{
    .Redraw = Redraw, .Play = PlayStep, .CountHand = CountHand, .Target = 11};

constexpr TwoPlayerGame kGame = CaptureGame<kRules>({.ShowTable = ShowTable, .NewHand = NewHand});

}  // namespace

int ScopaFindCapture(int seat, int mark) {
  const int slot = FirstRaisedHandSlot(seat);
  if (slot < 0) return NoSlot;
  const int v = Value(Hand(seat)[slot]);
  int equal = 0;
  for (int s = 0; s < Slots; ++s) {
    if (Table()[s] == NoCard || Value(Table()[s]) != v) continue;
    ++equal;
    if (mark) TableRaised()[s] = 1;
  }
  if (equal > 0) return 1;
  const int total = TableTotal();
  if (total >= 11 || total != v) return 0;
  if (mark)
    for (int s = 0; s < Slots; ++s)
      if (Table()[s] != NoCard) TableRaised()[s] = 1;
  return 2;
}

int ScopaChooseCard(int seat) {
  for (const Rule& rule : ChoiceRules) {
    const int slot = ApplyRule(seat, rule);
    if (slot != NoSlot) return slot;
  }
  return NoSlot;
}

void ScopaLayCard(int seat) {
  const int card = TakeRaisedFromHand(seat);
  if (card == NoCard) return;
  for (int s = 0; s < Slots; ++s) {
    if (Table()[s] != NoCard) continue;
    Table()[s] = card;
    TableRaised()[s] = 0;
    return;
  }
}

void ScopaTakeCards(int seat) {
  const int card = TakeRaisedFromHand(seat);
  if (card != NoCard) CaptureTake(seat, card);
  for (int s = 0; s < Slots; ++s) {
    if (Table()[s] == NoCard || !TableRaised()[s]) continue;
    CaptureTake(seat, Table()[s]);
    Table()[s] = NoCard;
    TableRaised()[s] = 0;
  }
}

void ScopaDrawTable() {
  CaptureDrawHands();
  for (int s = 0; s < Slots; ++s)
    if (Table()[s] != NoCard)
      DrawCard(Table()[s], 60 + 17 * (s % 20), 120 + 30 * (s / 20), 0, 0, TableRaised()[s]);
  F().BackBufferDirty = 1;
}

void ScopaIdle() { TwoPlayerIdle(kGame); }

void ScopaMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay || f.PhaseStep != CaptureChoose) return;
  const int s = FannedHandSlotAt(x, y, CaptureHandSlots);
  if (s < 0) return;
  SetTickDelay(1);
  LowerHand(SideHuman);
  f.RowRaised[SideHuman][s] = 1;
  // No sum may take the table while another card could take its equal.
  if (HasMatch(SideHuman) && ScopaFindCapture(SideHuman, 0) == 2)
    f.RowRaised[SideHuman][s] = 0;
  else
    f.PhaseStep = StepCapture;
}
