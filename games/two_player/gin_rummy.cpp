// Gin Rummy (32), Oklahoma Gin (33) and Knock Rummy (34): one game with a
// variant, 0, 1 or 2. Ten cards each; draw from the stock or take the
// up-card, then discard. A side whose loose cards (deadwood) are few enough
// may knock, a side with none goes gin; the hand is scored and the first
// side past 99 wins the match. The computer's play, the human's permissions
// and the shown hands all rest on the rummy meld evaluator.
//
// Rows 0 (human) and 1 (computer): slots 0..9 the hand, slot 10 the card
// just drawn; slots 11 + i and 22 + i hold cards the other side lays off on
// the hand card in slot i. SeatStates[p] is side p's knock, SeatFlags[p] its
// gin; HandFlag and TrumpSuit say whether the human may knock or go gin now;
// HandTallies[p] is side p's deadwood once the hands are shown; HandLimit
// the highest deadwood a knock allows; PickFlag that the human took the
// up-card this turn.
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/common/rummy_melds.h"
#include "games/two_player/entries.h"
#include "games/two_player/gin_rummy.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int kKnockRummy = 2;
constexpr int kOklahoma = 1;
constexpr int kDrawnSlot = 10;
constexpr int kFirstLayOff = 11;
constexpr int kSecondLayOff = 22;

// RowRaised marks of the shown hands.
constexpr int kLaidOff = 1;  // a defender's slot whose card was laid off
constexpr int kInSet = 2;
constexpr int kInRun = 3;

// The computer's knock threshold in Knock Rummy, by RivalFace.
constexpr int kKnockThreshold[6] = {30, 25, 20, 15, 10, 5};

constexpr TablePoint kStock{520, 150};
constexpr TablePoint kPile{450, 150};
constexpr TablePoint kHumanTurn{260, 180};
constexpr TablePoint kComputerTurn{260, 160};

int* Hand(int side) { return F().CardRows[side]; }

bool Declared() {
  const TForm1& f = F();
  return f.SeatStates[0] != 0 || f.SeatStates[1] != 0 || f.SeatFlags[0] != 0 ||
         f.SeatFlags[1] != 0;
}

int ActingRow() { return F().Turn == SideComputer ? FaceActing : FaceAtRest; }

int Points(int card) { return RummyCardPoints(card, 0); }

int StockCount() {
  int n = 0;
  for (int k = 0; k < 52; ++k)
    if (F().Deck[k] != NoCard) ++n;
  return n;
}

// The whole table; the discard pile shows a back on top once a side has
// declared, for the declaring discard lies face down.
void Redraw(int variant, int row) {
  RedrawTable();
  DrawStock52(kStock.x, kStock.y, 0);
  if (Declared())
    DrawPileStackBackOnTop(kPile.x, kPile.y, 0);
  else
    DrawPileStackTopFace(kPile.x, kPile.y, 0);
  DrawRummyHands();
  DrawRival(PortraitRummy, row);
  DrawRummyStatus(F().Turn, variant);
}

// A fresh shuffled deck and empty hands: the cards of the last hand go back
// into the deck.
void NewDeckAndHands() {
  NewDeck52();
  EmptyRows(0, 1, 0);
  for (int k = 0; k < 53; ++k) F().RowFaceUp[SideHuman][k] = 1;
}

void LayOut(int variant) {
  NewDeckAndHands();
  F().HandLimit = variant == kKnockRummy ? 200 : 10;
}

void ShowTable() {
  RedrawTable();
  DrawStock52(kStock.x, kStock.y, 0);
  DrawPileStackTopFace(kPile.x, kPile.y, 0);
}

void NewDeal() {
  TForm1& f = F();
  for (int side : {SideHuman, SideComputer}) {
    f.SeatStates[side] = f.SeatFlags[side] = 0;
    f.HandTallies[side] = 0;
  }
  f.HandFlag = f.TrumpSuit = 0;
  NewDeckAndHands();
  ShowTable();
  TwoPlayerFirstTurn(SideComputer);
}

// Oklahoma Gin's knock limit: the up-card's points, and an ace allows gin
// only.
int UpCardLimit(int card) { return CardRank(card) == RankAce ? 0 : Points(card); }

void Deal(int variant) {
  if (DealAlternately(10, [&] { Redraw(variant, FaceAtRest); })) return;
  TForm1& f = F();
  SetTickDelay(30);
  for (int side : {SideHuman, SideComputer})
    SortCardsBySuit(Hand(side), f.RowFaceUp[side], f.RowRaised[side], 11);
  PlaySoundEffect(SoundCard);
  PushCard52(f.TablePile, PopCard52(f.Deck));
  Redraw(variant, FaceAtRest);
  f.PhaseStep = StepOffer;
  if (variant == kOklahoma) {
    f.HandLimit = UpCardLimit(f.TablePile[0]);
    f.Phase = PhaseGame8;
  } else {
    f.Phase = PhasePlay;
  }
}

// Oklahoma Gin tells the knock limit the up-card has set.
void Notice(int variant) {
  if (variant != kOklahoma) return;
  TForm1& f = F();
  SetTickDelay(180);
  if (f.HandLimit < 2) {
    WriteCaption(30, 102, 24, "Ginのみです。", Stand::UntilNextStep);
  } else {
    WriteCaption(30, 102, 24, "Knockは、", Stand::UntilNextStep);
    WriteCaption(160, 102, 24, std::to_string(f.HandLimit), Stand::UntilNextStep);
    WriteCaption(200, 102, 24, "点以下です。", Stand::UntilNextStep);
  }
  TwoPlayerGoTo(PhasePlay, StepOffer);
}

bool WantsUpCard(int side) { return RummyShouldTakeDiscard(side, 10, 0) == 1; }

void TakeUpCard(int side) { Hand(side)[kDrawnSlot] = PopCard52(F().TablePile); }

// The acting side throws the card the evaluator leaves last, after going gin
// when nothing is left loose or knocking when little enough is.
void ComputerDiscard(int variant) {
  TForm1& f = F();
  const int side = f.Turn;
  const int d = RummyArrangeMelds(side, 11, 0);
  const int limit = variant == kKnockRummy ? kKnockThreshold[f.RivalFace] : f.HandLimit;
  if (d == 0) {
    f.SeatFlags[side] = 1;
    PlaySoundEffect(SoundCall);
  } else if (d <= limit) {
    f.SeatStates[side] = d;
    PlaySoundEffect(SoundCall);
  }
  PlaySoundEffect(SoundCard);
  PushCard52(f.TablePile, Hand(side)[kDrawnSlot]);
  Hand(side)[kDrawnSlot] = NoCard;
  f.RowRaised[side][kDrawnSlot] = 0;
  Redraw(variant, ActingRow());
  TwoPlayerGoTo(PhaseResolve);
}

// What the human may declare after drawing, judged on the best arrangement
// of the eleven cards; the hand itself keeps the human's order.
void HumanPermissions() {
  TForm1& f = F();
  int cards[11], raised[11], faceUp[11];
  for (int i = 0; i < 11; ++i)
    cards[i] = Hand(SideHuman)[i], raised[i] = f.RowRaised[SideHuman][i],
    faceUp[i] = f.RowFaceUp[SideHuman][i];
  const int taken = Hand(SideHuman)[kDrawnSlot];
  f.HandFlag = f.TrumpSuit = 0;
  const int d = RummyArrangeMelds(SideHuman, 11, 0);
  if (d == 0)
    f.TrumpSuit = 1;
  else if (d <= f.HandLimit)
    f.HandFlag = 1;
  // The up-card taken may not be thrown back this turn: when the best
  // arrangement would throw it, neither declaration is offered.
  if (f.PickFlag == 1 && Hand(SideHuman)[kDrawnSlot] == taken) f.HandFlag = f.TrumpSuit = 0;
  for (int i = 0; i < 11; ++i)
    Hand(SideHuman)[i] = cards[i], f.RowRaised[SideHuman][i] = raised[i],
    f.RowFaceUp[SideHuman][i] = faceUp[i];
}

// After the human's discard the declarations are held against the ten cards
// kept: gin needs no deadwood, a knock at most HandLimit.
void CheckHumanDeclaration() {
  TForm1& f = F();
  f.HandFlag = f.TrumpSuit = 0;
  const int d = RummyCountDeadwood(SideHuman, 10, 0);
  if (d == 0) {
    f.SeatStates[SideHuman] = 0;
    f.TrumpSuit = 1;
  } else if (d > f.HandLimit) {
    f.SeatStates[SideHuman] = f.SeatFlags[SideHuman] = 0;
  } else {
    f.SeatFlags[SideHuman] = 0;
    f.HandFlag = 1;
  }
}

// The first option on the up-card: the side to act takes it, or passes it
// to the other side, who may then draw.
void FirstOption(int variant) {
  TForm1& f = F();
  if (!ComputerActs()) return;
  if (WantsUpCard(f.Turn)) {
    PlaySoundEffect(SoundCard);
    TakeUpCard(f.Turn);
    Redraw(variant, ActingRow());
    f.PhaseStep = StepDiscard;
    return;
  }
  f.Turn = OtherSide(f.Turn);
  Redraw(variant, ActingRow());
  if (f.Turn == SideComputer) DrawLabelButton(LabelPass, 1, ButtonLeft);
  f.PhaseStep = StepDraw;
}

// The drawn card closes the gap the human's discard left.
void CloseGap(int variant) {
  TForm1& f = F();
  Redraw(variant, FaceAtRest);
  int* hand = Hand(SideHuman);
  for (int i = 0; i < kDrawnSlot && hand[kDrawnSlot] != NoCard; ++i) {
    if (hand[i] != NoCard) continue;
    hand[i] = hand[kDrawnSlot];
    f.RowRaised[SideHuman][i] = f.RowRaised[SideHuman][kDrawnSlot];
    f.RowFaceUp[SideHuman][i] = f.RowFaceUp[SideHuman][kDrawnSlot];
    hand[kDrawnSlot] = NoCard;
    f.RowRaised[SideHuman][kDrawnSlot] = 0;
  }
  f.PhaseStep = StepHeld;
}

void PlayStep(int variant) {
  TForm1& f = F();
  SetTickDelay(20);
  switch (f.PhaseStep) {
    case StepOffer:
      if (!WantsUpCard(f.Turn)) f.Turn = OtherSide(f.Turn);
      Redraw(variant, ActingRow());
      if (f.Turn == SideHuman) DrawLabelButton(LabelPass, 0, ButtonLeft);
      f.PhaseStep = StepFirstOption;
      return;
    case StepFirstOption:
      FirstOption(variant);
      return;
    case StepDraw:
      Redraw(variant, ActingRow());
      if (!ComputerActs()) return;
      PlaySoundEffect(SoundCard);
      if (WantsUpCard(f.Turn))
        TakeUpCard(f.Turn);
      else
        Hand(f.Turn)[kDrawnSlot] = PopCard52(f.Deck);
      f.PhaseStep = StepDiscard;
      return;
    case StepDiscard:
      ComputerDiscard(variant);
      return;
    case StepHumanDrew:
      HumanPermissions();
      Redraw(variant, FaceAtRest);
      f.PhaseStep = StepHumanDiscards;
      return;
    case StepHumanDiscards:
      // Auto-play switched on while the human was to discard plays the
      // human's side from here, with no declaration of the human's standing.
      if (!AutoPlayOn()) return;
      f.SeatStates[SideHuman] = f.SeatFlags[SideHuman] = 0;
      f.HandFlag = f.TrumpSuit = 0;
      f.PhaseStep = StepDiscard;
      return;
    case StepCloseGap:
      CloseGap(variant);
      return;
    case StepHeld:
      if (f.Turn == SideHuman) CheckHumanDeclaration();
      Redraw(variant, FaceAtRest);
      TwoPlayerGoTo(PhaseResolve);
      return;
    case StepDeclared:
      Redraw(variant, FaceAtRest);
      f.PhaseStep = StepHumanDiscards;
      return;
    default:
      return;
  }
}

// After a discard: with no declaration the other side draws, unless the
// stock is down to two cards; a declaration ends the hand.
void AfterDiscard(int variant) {
  TForm1& f = F();
  const bool declared = Declared();
  if (!declared) f.Turn = OtherSide(f.Turn);
  Redraw(variant, ActingRow());
  SetTickDelay(20);
  f.PhaseStep = StepShowHands;
  if (!declared && StockCount() >= 3) {
    TwoPlayerGoTo(PhasePlay, StepDraw);
  } else {
    f.Phase = PhaseCheckEnd;
  }
}

int Knocker() { return F().SeatStates[SideHuman] != 0 ? SideHuman : SideComputer; }

bool HumanDeclared() {
  return F().SeatStates[SideHuman] != 0 || F().SeatFlags[SideHuman] != 0;
}

// The portrait when the hands are shown; in Knock Rummy a knock is decided
// at once by the two deadwoods.
int ShownRow(int variant) {
  TForm1& f = F();
  if (!Declared()) return FaceAtRest;
  const bool gin = f.SeatStates[0] == 0 && f.SeatStates[1] == 0;
  if (gin) return HumanDeclared() ? FaceHumanWins : FaceRivalWins;
  if (variant != kKnockRummy) return FaceAtRest;
  const int k = Knocker();
  const bool below = f.HandTallies[k] < f.HandTallies[OtherSide(k)];
  return (k == SideHuman) == below ? FaceHumanWins : FaceRivalWins;
}

// Shows both hands with their sets and runs marked, and counts them.
void ShowHands(int variant) {
  TForm1& f = F();
  for (int k = 0; k < 53; ++k) {
    f.RowFaceUp[SideComputer][k] = 1;
    f.RowRaised[SideHuman][k] = f.RowRaised[SideComputer][k] = 0;
  }
  for (int side : {SideHuman, SideComputer}) {
    f.HandTallies[side] = RummyCountDeadwood(side, 10, 0);
    for (int i = 0; i < 10; ++i) {
      if (f.ScratchC[i] != 0) f.RowRaised[side][i] = kInSet;
      if (f.ScratchD[i] != 0) f.RowRaised[side][i] = kInRun;
    }
  }
  Redraw(variant, ShownRow(variant));
  if (!Declared())
    f.PhaseStep = StepDeadStock;
  else if (f.SeatStates[0] == 0 && f.SeatStates[1] == 0)
    f.PhaseStep = StepGin;
  else
    f.PhaseStep = StepKnock;
}

void ScoreCaption(int side, int points) {
  const int y = side == SideHuman ? 206 : 138;
  WriteCaption(30, y, 12, "Point:", Stand::UntilNextStep);
  WriteCaption(80, y, 12, std::to_string(points), Stand::UntilNextStep);
}

void Score(int side, int points) {
  F().Scores[side] += points;
  ScoreCaption(side, points);
}

// Knock Rummy scores a knock at once: the difference to the lower knocker,
// or 10 to the other side when the knocker is not strictly lower.
void ScoreKnockAtOnce() {
  TForm1& f = F();
  const int k = Knocker(), o = OtherSide(k);
  if (f.HandTallies[k] < f.HandTallies[o])
    Score(k, f.HandTallies[o] - f.HandTallies[k]);
  else
    Score(o, 10);
}

// The defender's loose cards go onto the knocker's melds: next to a run
// card, beside a set card of the same rank, then next to a card already
// laid beside a run.
void LayOff(int knocker) {
  TForm1& f = F();
  const int defender = OtherSide(knocker);
  int* k = Hand(knocker);
  int* d = Hand(defender);
  auto beside = [](int base, int card) {
    if (CardSuit(base) != CardSuit(card)) return false;
    const int v = AceLowValue(base), c = AceLowValue(card);
    return (v > 1 && c == v - 1) || (v < 13 && c == v + 1);
  };
  auto pass = [&](int from, int to, int mark, bool run) {
    for (int i = 0; i < 10; ++i) {
      const int base = k[from + i];
      if (base == NoCard || f.RowRaised[knocker][from + i] != mark || k[to + i] != NoCard) continue;
      for (int j = 0; j < 10; ++j) {
        const int c = d[j];
        if (c == NoCard || f.RowRaised[defender][j] != 0) continue;
        if (run ? !beside(base, c) : CardRank(base) != CardRank(c)) continue;
        k[to + i] = c;
        f.RowRaised[knocker][to + i] = mark;
        f.RowFaceUp[knocker][to + i] = 1;
        d[j] = NoCard;
        f.RowRaised[defender][j] = kLaidOff;
        break;
      }
    }
  };
  pass(0, kFirstLayOff, kInRun, true);
  pass(0, kFirstLayOff, kInSet, false);
  pass(kFirstLayOff, kSecondLayOff, kInRun, true);
}

// A knock after the lay-off: the knocker's turned-down card and the
// defender's laid-off cards no longer count; the defender undercuts with a
// deadwood no higher than the knocker's.
void ScoreKnock(int knocker) {
  TForm1& f = F();
  const int defender = OtherSide(knocker);
  for (int i = 0; i < 10; ++i) {
    if (Hand(knocker)[i] != NoCard && f.RowFaceUp[knocker][i] == 0) {
      f.HandTallies[knocker] -= Points(Hand(knocker)[i]);
      break;
    }
  }
  for (int from : {kFirstLayOff, kSecondLayOff})
    for (int i = 0; i < 10; ++i) {
      const int c = Hand(knocker)[from + i];
      const int mark = f.RowRaised[knocker][from + i];
      if (c != NoCard && (mark == kInSet || mark == kInRun)) f.HandTallies[defender] -= Points(c);
    }
  const bool undercut = f.HandTallies[defender] <= f.HandTallies[knocker];
  if (undercut) {
    f.SeatStates[knocker] = 0;
    f.SeatStates[defender] = 1;
  }
  WriteCaption(30, 152, 36, "KNOCK", Stand::UntilNextStep);
  if (undercut)
    Score(defender, f.HandTallies[knocker] + 25 - f.HandTallies[defender]);
  else
    Score(knocker, f.HandTallies[defender] - f.HandTallies[knocker]);
}

void MatchTest(int variant) {
  TForm1& f = F();
  if (f.Scores[SideHuman] > 99 || f.Scores[SideComputer] > 99) {
    SetTickDelay(180);
    TwoPlayerMatchOver(f.Scores[SideHuman] > 99);
  } else {
    TwoPlayerHandScored();
  }
  f.PhaseStep = 0;
  int row;
  if (variant == kKnockRummy)
    row = ShownRow(variant);
  else
    row = HumanDeclared() ? FaceHumanWins : FaceRivalWins;
  Redraw(variant, row);
}

void EndStep(int variant) {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepShowHands:
      ShowHands(variant);
      return;
    case StepDeadStock:  // nobody scores
      SetTickDelay(30);
      WriteCaption(30, 152, 36, "DRAW", Stand::UntilNextStep);
      TwoPlayerNextHand();
      return;
    case StepKnock:
      SetTickDelay(120);
      WriteCaption(30, 152, 36, "KNOCK", Stand::UntilNextStep);
      if (variant == kKnockRummy) {
        ScoreKnockAtOnce();
        f.PhaseStep = StepMatchTest;
      } else {
        f.PhaseStep = StepTurnDown;
      }
      return;
    case StepGin: {
      SetTickDelay(120);
      WriteCaption(30, 152, 36, variant == kKnockRummy ? "KNOCK" : "GIN", Stand::UntilNextStep);
      const int gin = f.SeatFlags[SideHuman] != 0 ? SideHuman : SideComputer;
      Score(gin, f.HandTallies[OtherSide(gin)] + 25);
      f.PhaseStep = StepMatchTest;
      return;
    }
    case StepMatchTest:
      MatchTest(variant);
      return;
    case StepTurnDown:
      if (!ComputerActs()) return;
      SetTickDelay(90);
      F().RowFaceUp[Knocker()][9] = 0;
      f.PhaseStep = StepLayOff;
      return;
    case StepLayOff: {
      SetTickDelay(20);
      const int knocker = Knocker();
      LayOff(knocker);
      Redraw(variant, FaceAtRest);
      f.PhaseStep = knocker == SideHuman ? StepHumanKnockScored : StepComputerKnockScored;
      return;
    }
    case StepHumanKnockScored:
    case StepComputerKnockScored:
      SetTickDelay(120);
      ScoreKnock(f.PhaseStep == StepHumanKnockScored ? SideHuman : SideComputer);
      f.PhaseStep = StepMatchTest;
      return;
    default:
      return;
  }
}

// Hand slot i of the human: (7 + 53i, 270) to (60 + 53i, 337).
int HandSlotAt(int x, int y) {
  for (int i = 0; i <= kDrawnSlot; ++i)
    if (PointInRect(x, y, 7 + 53 * i, 270, 60 + 53 * i, 337)) return i;
  return -1;
}

constexpr TwoPlayerGame kGame{.LayOut = LayOut,
                              .ShowTable = ShowTable,
                              .NewHand = NewDeal,
                              .Deal = Deal,
                              .Play = PlayStep,
                              .Resolve = AfterDiscard,
                              .CheckEnd = EndStep,
                              .OwnPhase = Notice};

}  // namespace

void DrawRummyHands() {
  TForm1& f = F();
  auto card = [&](int side, int k) { return f.RowFaceUp[side][k] != 0 ? Hand(side)[k] : BackCode; };
  for (int i = 0; i <= kDrawnSlot; ++i) {
    const int x = 7 + 53 * i;
    for (int side : {SideHuman, SideComputer}) {
      const int y = side == SideHuman ? 270 : 20;
      const int step = side == SideHuman ? -20 : 20;
      if (Hand(side)[i] == NoCard) {
        if (i < kDrawnSlot) DrawCard(MarkerCode, x, y, 0, 0, 1);
        continue;
      }
      DrawCard(card(side, i), x, y, 0, 0, f.RowRaised[side][i]);
      for (int level = 1; level <= 2; ++level) {
        const int k = (level == 1 ? kFirstLayOff : kSecondLayOff) + i;
        if (i < 10 && Hand(side)[k] != NoCard) DrawCard(card(side, k), x, y + step * level, 0, 0, 0);
      }
    }
  }
  f.BackBufferDirty = 1;
}

void DrawRummyStatus(int side, int variant) {
  TForm1& f = F();
  DrawTurnMarker(side, kHumanTurn, kComputerTurn);
  DrawScore(SideHuman, {120, 183});
  DrawScore(SideComputer, {120, 163});
  const bool knocked = f.SeatStates[SideHuman] != 0, gin = f.SeatFlags[SideHuman] != 0;
  if (knocked || f.HandFlag == 1) DrawLabelButton(LabelKnock, knocked ? 1 : 0, ButtonLeft);
  if (gin || f.TrumpSuit == 1) {
    if (variant == kKnockRummy)
      DrawLabelButton(LabelKnock, gin ? 1 : 0, ButtonLeft);
    else
      DrawLabelButton(LabelGin, gin ? 1 : 0, ButtonRight);
  }
}

void GinRummyIdle(int variant) { TwoPlayerIdle(kGame, variant); }

void GinRummyMouseDown(int x, int y, int variant) {
  TForm1& f = F();
  if (!HumanMayAct()) return;
  int* hand = Hand(SideHuman);
  const int slot = HandSlotAt(x, y);
  const bool onPile = PointInRect(x, y, f.PileRect) != 0;
  if (f.Phase == PhasePlay && f.PhaseStep == StepFirstOption) {  // the option on the first up-card
    if (OnButton(x, y, ButtonLeft)) {
      SetTickDelay(1);
      f.Turn = SideComputer;
      Redraw(variant, FaceAtRest);
      DrawLabelButton(LabelPass, 1, ButtonLeft);
      f.PickFlag = 0;
      f.PhaseStep = StepDraw;
    } else if (onPile && f.TablePile[0] != NoCard) {
      SetTickDelay(1);
      PlaySoundEffect(SoundCard);
      TakeUpCard(SideHuman);
      f.PickFlag = 1;
      Redraw(variant, FaceAtRest);
      f.PhaseStep = StepHumanDrew;
    }
    return;
  }
  if (f.Phase == PhasePlay && f.PhaseStep == StepDraw) {  // the draw
    if (PointInRect(x, y, f.StockRect) && f.StockLayers > 0) {
      hand[kDrawnSlot] = PopCard52(f.Deck);
      f.PickFlag = 0;
    } else if (onPile && f.PileLayers >= 1 && f.TablePile[0] != NoCard) {
      TakeUpCard(SideHuman);
      f.PickFlag = 1;
    } else {
      return;
    }
    SetTickDelay(1);
    PlaySoundEffect(SoundCard);
    Redraw(variant, FaceAtRest);
    f.PhaseStep = StepHumanDrew;
    return;
  }
  if (f.Phase == PhasePlay && f.PhaseStep == StepHumanDiscards) {  // declare and discard
    const TablePoint gin = variant == kKnockRummy ? ButtonLeft : ButtonRight;
    if (f.TrumpSuit == 1 && OnButton(x, y, gin)) {
      SetTickDelay(1);
      f.SeatFlags[SideHuman] = f.SeatFlags[SideHuman] != 0 ? 0 : 1;
      f.PhaseStep = StepDeclared;
      return;
    }
    if (f.HandFlag == 1 && OnButton(x, y, ButtonLeft)) {
      SetTickDelay(1);
      f.SeatStates[SideHuman] = f.SeatStates[SideHuman] != 0 ? 0 : 1;
      f.PhaseStep = StepDeclared;
      return;
    }
    // The up-card taken cannot be thrown back in the same turn.
    const int last = f.PickFlag == 1 ? kDrawnSlot - 1 : kDrawnSlot;
    if (slot < 0 || slot > last || hand[slot] == NoCard || f.RowRaised[SideHuman][slot] != 0)
      return;
    SetTickDelay(1);
    PlaySoundEffect(SoundCard);
    PushCard52(f.TablePile, hand[slot]);
    hand[slot] = NoCard;
    f.PhaseStep = StepCloseGap;
    return;
  }
  if (f.Phase == PhaseCheckEnd && f.PhaseStep == StepTurnDown) {  // the human knocker turns a card down
    if (slot < 0 || hand[slot] == NoCard || f.RowRaised[SideHuman][slot] != 0) return;
    SetTickDelay(1);
    f.RowFaceUp[SideHuman][9] = 0;
    f.PhaseStep = StepLayOff;
  }
}
