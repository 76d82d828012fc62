// Sixty-six (37): 24 cards, six each and a turned-up trump; the trick's
// winner draws first from the stock until a side closes or it runs out;
// marriages score when their side takes the trick, a nine may change the
// trump card, and 66 card points take the hand. The match goes to 7 game
// points.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/rules.h"
#include "games/two_player/sixty_six.h"
#include "games/two_player/tricks.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int HandSize = 6;
constexpr int HandPoints = 66;
constexpr int MatchPoints = 7;

// The hand's sheet (Grid, column = side).
enum SheetRow { SheetPoints = 0, SheetClosed = 1, SheetMarriage = 2, SheetTricks = 3 };

int CardPoints(int card) {
  switch (CardRank(card)) {
    case RankTen: return 10;
    case RankJack: return 2;
    case RankQueen: return 3;
    case RankKing: return 4;
    case RankAce: return 11;
    default: return 0;
  }
}

// The order in which the computer gives up a card of the led suit it cannot
// beat with: jack, queen, king, ten, nine, ace.
int DiscardOrder(int card) {
  switch (CardRank(card)) {
    case RankJack: return 9;
    case RankQueen: return 10;
    case RankKing: return 11;
    case RankTen: return 12;
    case RankNine: return 13;
    case RankAce: return 14;
    default: return CardRank(card) + 2;
  }
}

bool IsQueenOrKing(int card) { return CardRank(card) == RankQueen || CardRank(card) == RankKing; }

int* Hand(int side) { return F().CardRows[side]; }
int* Trick() { return F().CardRows[TrickRow]; }
int Trump() { return CardSuit(F().TablePile[0]); }
bool Closed() { return F().Grid[SheetClosed][SideHuman] || F().Grid[SheetClosed][SideComputer]; }
bool StockEmpty() { return F().Deck[0] == NoCard; }
bool HandsEmpty() { return RowCount(SideHuman, HandSize) == 0 && RowCount(SideComputer, HandSize) == 0; }

void Redraw(int row) {
  TForm1& f = F();
  RedrawTable();
  if (!Closed()) DrawStock52(520, 150, 0);
  DrawLabelButton(LabelClose, f.Grid[SheetClosed][SideHuman], ButtonLeft);
  DrawPileStackTopFace(450, 150, 0);
  DrawSixtySixTable();
  DrawRival(PortraitCorner, row);
  DrawSixtySixStatus(f.Turn);
}

void LayOut() {
  TrickLayOut(RankNine);
  for (auto& row : F().Grid) row[SideHuman] = row[SideComputer] = 0;
}

void Deal() {
  if (DealTrickHands(HandSize, Redraw)) return;
  TForm1& f = F();
  PushCard52(f.TablePile, PopCard52(f.Deck));
  Redraw(FaceAtRest);
  TwoPlayerGoTo(PhasePlay, StepFirstLead);
}

// Side s has just played its trick card: a queen or king whose partner is
// still in hand declares a marriage, which scores only if s takes the trick.
bool MarriageTest(int s) {
  TForm1& f = F();
  f.Grid[SheetMarriage][s] = 0;
  const int c = Trick()[s];
  if (c == NoCard || !IsQueenOrKing(c)) return false;
  for (int i = 0; i < HandSize; ++i) {
    const int h = Hand(s)[i];
    if (h != NoCard && IsQueenOrKing(h) && CardSuit(h) == CardSuit(c)) {
      f.Grid[SheetMarriage][s] = 1;
      break;
    }
  }
  return f.Grid[SheetMarriage][s] != 0;
}

// `side` changes the nine it has taken out of its hand for the up-card: the
// up-card fills the first empty slot of the hand and the nine lies on the
// up-card pile.
void TrumpChange(int side, int nine) {
  TForm1& f = F();
  Hand(side)[FirstEmptySlot(side, HandSize)] = f.TablePile[0];
  f.TablePile[0] = nine;
}

// The led card is a nine that the leader may change for the up-card.
bool LeadChangesTrump(int leader) {
  const int c = Trick()[leader];
  const int up = CardRank(F().TablePile[0]);
  return c != NoCard && CardRank(c) == RankNine &&
         (up == RankQueen || up == RankKing || up == RankAce) && !Closed() && !StockEmpty();
}

// After a lead by `leader`: the other side answers, or the leader's marriage
// is shown first.
void AfterLead(int leader) {
  TForm1& f = F();
  f.Turn = OtherSide(leader);
  f.PhaseStep = MarriageTest(leader) ? StepLeadMarriage : StepAnswer;
}

// Play stops: with both hands played out and the stock open, `w` scores
// the last trick's 10 first; else the hand is scored.
void LastTrickOrScore(int w) {
  if (HandsEmpty() && !Closed()) {
    F().Grid[SheetPoints][w] += 10;
    F().PhaseStep = StepLastTrick;
  } else {
    TwoPlayerGoTo(PhaseResolve);
  }
}

void ResolveTrick() {
  TForm1& f = F();
  SetTickDelay(90);
  auto& g = f.Grid;
  const int h = Trick()[SideHuman], c = Trick()[SideComputer];
  const int w = TrickTaker(h, c, f.Turn, Trump(), RankIndexOrder);
  f.Turn = w;
  if (g[SheetMarriage][w]) g[SheetPoints][w] += CardSuit(Trick()[w]) == Trump() ? 40 : 20;
  g[SheetMarriage][SideHuman] = g[SheetMarriage][SideComputer] = 0;
  g[SheetPoints][w] += CardPoints(h) + CardPoints(c);
  g[SheetTricks][w] += 1;
  PushCard52(f.CardRows[2 + w], h);
  PushCard52(f.CardRows[2 + w], c);
  Trick()[SideHuman] = Trick()[SideComputer] = NoCard;
  Redraw(w == SideHuman ? FaceHumanWins : FaceRivalWins);
  if (g[SheetPoints][SideHuman] < HandPoints && g[SheetPoints][SideComputer] < HandPoints) {
    SetTickDelay(60);
    f.PhaseStep = StepDraw;
  } else {
    LastTrickOrScore(w);
  }
}

// The trick's winner draws first, then the other side, while nobody has
// closed and the stock holds two cards.
void DrawFromStock() {
  TForm1& f = F();
  SetTickDelay(30);
  const int w = f.Turn;
  if (!Closed() && f.Deck[1] != NoCard) {
    for (int side : {w, OtherSide(w)}) {
      const int slot = FirstEmptySlot(side, HandSize);
      if (slot < 0) continue;
      Hand(side)[slot] = PopCard52(f.Deck);
      if (side == w) PlaySoundEffect(SoundCard);
    }
  }
  Redraw(w == SideHuman ? FaceHumanWins : FaceRivalWins);
  if (!HandsEmpty())
    f.PhaseStep = StepLead;
  else
    LastTrickOrScore(w);
}

// A lead: the first of the hand, or one after a trick, where a nine may
// change the trump card.
void LeadStep() {
  TForm1& f = F();
  SetTickDelay(30);
  if (!ComputerActs()) {
    SetTickDelay(20);
    if (f.PhaseStep == StepFirstLead) Redraw(FaceAtRest);
    return;
  }
  PlaySoundEffect(SoundCard);
  const int leader = f.Turn;
  if (f.PhaseStep == StepFirstLead) {
    SixtySixComputerFirstLead(leader);
  } else {
    SixtySixComputerLead(leader);
    if (LeadChangesTrump(leader)) {
      TrumpChange(leader, Trick()[leader]);
      Trick()[leader] = NoCard;
      Redraw(FaceAtRest);
      f.PhaseStep = StepTrumpChange;
      return;
    }
  }
  AfterLead(leader);
  Redraw(FaceAtRest);
}

void AnswerStep() {
  TForm1& f = F();
  SetTickDelay(30);
  if (TwoPlayerWaitForHuman([] { Redraw(FaceAtRest); }, 20)) return;
  PlaySoundEffect(SoundCard);
  const int side = f.Turn;
  SixtySixComputerFollow(side);
  f.Turn = OtherSide(side);
  f.PhaseStep = MarriageTest(side) ? StepAnswerMarriage : StepTrick;
  Redraw(FaceActing);
}

void PlayStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepFirstLead:
    case StepLead:
      LeadStep();
      return;
    case StepAnswer:
      AnswerStep();
      return;
    case StepTrick:
      ResolveTrick();
      return;
    case StepDraw:
      DrawFromStock();
      return;
    case StepLeadMarriage:
    case StepAnswerMarriage:
      ShowTimedCaption(30, 250, "マリッジ", 30);
      f.PhaseStep = f.PhaseStep == StepLeadMarriage ? StepAnswer : StepTrick;
      return;
    case StepLastTrick:
      ShowTimedCaption(30, 250, "ラストゲーム", 30);
      TwoPlayerGoTo(PhaseResolve);
      return;
    case StepTrumpChange:
      ShowTimedCaption(30, 250, "切り札の変更", 30);
      f.PhaseStep = StepTrumpChanged;
      return;
    case StepTrumpChanged:
      SetTickDelay(30);
      PlaySoundEffect(SoundCard);
      Redraw(FaceAtRest);
      f.PhaseStep = StepNewTrump;
      return;
    case StepNewTrump:
      // The next stock card turned onto the nine names the new trump suit.
      SetTickDelay(30);
      PlaySoundEffect(SoundCard);
      if (!StockEmpty()) PushCard52(f.TablePile, PopCard52(f.Deck));
      Redraw(FaceAtRest);
      f.PhaseStep = StepLead;
      return;
    default:
      return;
  }
}

// The end of the hand: the side past 65 card points scores 3 if the other
// took no trick, 2 if it stayed below 33, else 1.
void ScoreHand() {
  TForm1& f = F();
  const int* points = f.Grid[SheetPoints];
  if (points[SideHuman] >= HandPoints || points[SideComputer] >= HandPoints) {
    const int w = points[SideHuman] > points[SideComputer] ? SideHuman : SideComputer;
    const int o = OtherSide(w);
    if (f.Grid[SheetTricks][o] == 0) f.Scores[w] += 3;
    else if (points[o] < 33) f.Scores[w] += 2;
    else if (points[o] < HandPoints) f.Scores[w] += 1;
  }
  if (f.Scores[SideHuman] >= MatchPoints) {
    TwoPlayerMatchOver(true);
    Redraw(FaceHumanWins);
  } else if (f.Scores[SideComputer] >= MatchPoints) {
    TwoPlayerMatchOver(false);
    Redraw(FaceRivalWins);
  } else {
    TwoPlayerHandScored();
    Redraw(FaceAtRest);
  }
}

// The computer closes once its points and the aces in its hand should carry
// it to 66.
void CloseTest(int p) {
  int aces = 0;
  for (int i = 0; i < HandSize; ++i)
    if (Hand(p)[i] != NoCard && CardRank(Hand(p)[i]) == RankAce) ++aces;
  if (F().Grid[SheetPoints][p] > HandPoints - 11 * aces) F().Grid[SheetClosed][p] = 1;
}

constexpr TwoPlayerGame kGame = TrickGame<RankNine, true, Redraw>(
    {.LayOut = LayOut, .Deal = Deal, .Play = PlayStep, .Resolve = ScoreHand});

}  // namespace

void DrawSixtySixTable() { DrawTrickHandsAndTrick(HandSize, true); }

void DrawSixtySixStatus(int side) {
  const TForm1& f = F();
  DrawTurnMarkerAndScores(side);
  DrawNumber9(f.Grid[SheetPoints][SideHuman], 270, 198, 1, 0);
  DrawNumber9(f.Grid[SheetPoints][SideComputer], 270, 148, 1, 0);
}

void SixtySixComputerFirstLead(int p) {
  CloseTest(p);
  LeadHighest(p, HandSize, p, RankIndexOrder);
}

void SixtySixComputerLead(int p) {
  CloseTest(p);
  SortHand(p, HandSize);
  const int up = CardRank(F().TablePile[0]);
  if (up == RankQueen || up == RankKing) {
    for (int i = 0; i < HandSize; ++i) {
      const int c = Hand(p)[i];
      if (c != NoCard && CardRank(c) == RankNine) {
        PlayToTrick(p, i, p);
        return;
      }
    }
  }
  LeadHighest(p, HandSize, p, RankIndexOrder);
}

void SixtySixComputerFollow(int p) {
  CloseTest(p);
  FollowLowest(p, HandSize, p, Trick()[OtherSide(p)], RankIndexOrder, DiscardOrder, Trump());
}

void SixtySixIdle() { TwoPlayerIdle(kGame); }

void SixtySixMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay || (f.PhaseStep != StepLead && f.PhaseStep != StepAnswer))
    return;
  if (OnButton(x, y, ButtonLeft) && !f.Grid[SheetClosed][SideHuman]) {
    SetTickDelay(1);
    f.Grid[SheetClosed][SideHuman] = 1;
    Redraw(FaceActing);
    return;
  }
  if (f.PhaseStep == StepAnswer) {
    HumanTrickCard(x, y, 37, 53, HandSize, SideHuman, SideComputer, Redraw);
    return;
  }
  const int slot = HumanTrickSlot(x, y, 37, 53, 270, HandSize);
  if (slot < 0) return;
  if (CardRank(Hand(SideHuman)[slot]) == RankNine && !Closed() && !StockEmpty() &&
      AskYesNo("切り札の変更をしますか？") == 1) {
    SetTickDelay(30);
    PlaySoundEffect(SoundCard);
    const int nine = Hand(SideHuman)[slot];
    Hand(SideHuman)[slot] = NoCard;
    TrumpChange(SideHuman, nine);
    Redraw(FaceAtRest);
    f.PhaseStep = StepTrumpChange;
    return;
  }
  SetTickDelay(60);
  PlaySoundEffect(SoundCard);
  PlayToTrick(SideHuman, slot, SideHuman);
  AfterLead(SideHuman);
  Redraw(FaceActing);
}
