// Ecarte (36): 32 cards, five each dealt three and two, a turned-up trump;
// the computer may propose an exchange, which the human accepts by raising
// cards or refuses; five tricks, and the match goes to 5 points.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/ecarte.h"
#include "games/two_player/entries.h"
#include "games/two_player/rules.h"
#include "games/two_player/tricks.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int HandSize = 5;
constexpr int MatchPoints = 5;
// The label picture of the exchange button.
constexpr int EcarteExchangeLabel = 3;

// King highest, then queen, jack, ace, ten, nine, eight, seven.
int EcarteOrder(int card) {
  switch (CardRank(card)) {
    case RankJack: return 12;
    case RankQueen: return 13;
    case RankKing: return 14;
    case RankAce: return 11;
    default: return CardRank(card) + 2;
  }
}

int* Hand(int side) { return F().CardRows[side]; }
int Trump() { return CardSuit(F().TablePile[0]); }

constexpr int HandLeft = 37, HandPitch = 53;
int HandX(int i) { return HandLeft + HandPitch * i; }

void ClearRaised() {
  for (int side : {SideHuman, SideComputer})
    for (int i = 0; i < HandSize; ++i) F().RowRaised[side][i] = 0;
}

// Button states: -1 leaves the two buttons off the table.
void Redraw(int row, int refuse = -1, int exchange = -1) {
  RedrawTable();
  DrawEcarteTable();
  DrawStock52(520, 150, 0);
  DrawPileStackTopFace(450, 150, 0);
  DrawRival(PortraitCorner, row);
  DrawTurnMarkerAndScores(F().Turn);
  if (refuse >= 0) DrawLabelButton(LabelPass, refuse, ButtonLeft);
  if (exchange >= 0) DrawLabelButton(EcarteExchangeLabel, exchange, ButtonRight);
}

void RedrawFace(int row) { Redraw(row); }

// The new hand is drawn before the computer takes the lead.
void NewHand() {
  TrickNewHand(RankSeven, true);
  Redraw(FaceAtRest);
  TwoPlayerFirstTurn(SideComputer);
}

// Three and three, then two and two, then the trump turned up.
void Deal() {
  TForm1& f = F();
  SetTickDelay(7);
  PlaySoundEffect(SoundCard);
  const int k = f.PhaseStep;
  if (k < 4) {
    const int side = k % 2, first = k < 2 ? 0 : 3, count = k < 2 ? 3 : 2;
    for (int i = first; i < first + count; ++i) Hand(side)[i] = PopCard52(f.Deck);
    if (k == 3) SetTickDelay(30);
    f.PhaseStep += 1;
    Redraw(FaceAtRest);
    return;
  }
  PushCard52(f.TablePile, PopCard52(f.Deck));
  SortHand(SideHuman, HandSize);
  SortHand(SideComputer, HandSize);
  SetTickDelay(60);
  TwoPlayerGoTo(PhasePlay, StepPropose);
  // A turned-up king scores for the human.
  if (CardRank(f.TablePile[0]) == RankKing) {
    f.Scores[SideHuman] += 1;
    if (f.Scores[SideHuman] >= MatchPoints) TwoPlayerMatchOver(true);
  }
  Redraw(FaceAtRest);
}

void Proposals() {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case StepPropose:
      if (EcarteDecideProposal(f.Turn)) {
        f.Grid[0][0] += 1;
        f.Turn = OtherSide(f.Turn);
        f.PhaseStep = StepProposed;
        Redraw(FaceAtRest, 0, 0);
      } else {
        f.PhaseStep = StepTricks;
        Redraw(FaceAtRest);
      }
      return;
    case StepProposed:
      // A proposal to the human stands until he answers.
      ShowTimedCaption(100, 114, "プロポーズ", 30, UntilInputIf(!ComputerActs()));
      f.PhaseStep = StepAnswer;
      return;
    case StepAnswer:  // the human's answer
      if (!ComputerActs()) return;
      if (EcarteDecideProposal(f.Turn)) {
        f.PhaseStep = StepExchange;
      } else {
        f.Grid[1][0] = 1;
        f.PhaseStep = StepRefused;
      }
      return;
    case StepExchange:  // the raised cards of both hands are exchanged
      PlaySoundEffect(SoundCard);
      for (int side : {SideHuman, SideComputer}) {
        for (int i = 0; i < HandSize; ++i) {
          if (!f.RowRaised[side][i] || Hand(side)[i] == NoCard) continue;
          f.RowRaised[side][i] = 0;
          if (f.Deck[0] == NoCard) continue;
          SetAside(Hand(side)[i]);
          Hand(side)[i] = PopCard52(f.Deck);
        }
      }
      f.PhaseStep = f.Deck[0] == NoCard ? StepTricks : StepPropose;
      f.Turn = OtherSide(f.Turn);
      ClearRaised();
      Redraw(FaceActing, 0, 1);
      return;
    case StepRefused:
      Redraw(FaceActing, 1, 0);
      f.PhaseStep = StepTricks;
      return;
    case StepTricks:
      ClearRaised();
      f.Turn = SideComputer;
      SortHand(SideHuman, HandSize);
      SortHand(SideComputer, HandSize);
      Redraw(FaceAtRest);
      TwoPlayerGoTo(PhaseResolve, StepLead);
      return;
    default:
      return;
  }
}

// The end test after a trick: the human is tested first, but one trick
// raises only one side's score.
void EndTest() {
  TForm1& f = F();
  if (f.Scores[SideHuman] >= MatchPoints) {
    TwoPlayerMatchOver(true);
  } else if (f.Scores[SideComputer] >= MatchPoints) {
    TwoPlayerMatchOver(false);
  } else {
    f.PhaseStep = StepLead;
  }
}

void ScoreTrick() {
  TForm1& f = F();
  SetTickDelay(120);
  const int w = TrickTaker(f.CardRows[TrickRow][SideHuman], f.CardRows[TrickRow][SideComputer],
                           f.Turn, Trump(), EcarteOrder);
  f.Turn = w;
  // Without a proposal the computer, having kept its cards, wins less;
  // after a refusal the human does.
  int points = 1;
  if (f.Grid[0][0] == 0) points = w == SideComputer ? 1 : 2;
  else if (f.Grid[1][0] != 0) points = w == SideComputer ? 2 : 1;
  f.Scores[w] += points;
  EndTest();
  f.Grid[2][w] += 1;
  if (f.Grid[2][w] > 4) {
    f.Scores[w] += 2;
    if (f.Phase == PhaseResolve) EndTest();
  }
  f.Grid[3][0] += 1;
  if (f.Phase == PhaseResolve && f.Grid[3][0] >= HandSize) TwoPlayerHandScored();
  for (int side : {SideHuman, SideComputer}) {
    SetAside(f.CardRows[TrickRow][side]);
    f.CardRows[TrickRow][side] = NoCard;
  }
  Redraw(w == SideHuman ? FaceHumanWins : FaceRivalWins);
}

void Tricks() {
  TForm1& f = F();
  SetTickDelay(60);
  switch (f.PhaseStep) {
    case StepLead:
      ComputerPlaysCard(EcarteComputerLead, RedrawFace, FaceAtRest, StepFollow);
      return;
    case StepFollow:
      if (!ComputerPlaysCard(EcarteComputerFollow, RedrawFace, FaceActing, StepScore)) {
        SetTickDelay(10);
        Redraw(FaceAtRest);
      }
      return;
    case StepScore:
      ScoreTrick();
      return;
    default:
      return;
  }
}

constexpr TwoPlayerGame kGame = TrickGame<RankSeven, true, RedrawFace>(
    {.NewHand = NewHand, .Deal = Deal, .Play = Proposals, .Resolve = Tricks});

}  // namespace

void DrawEcarteTable() { DrawTrickHandsAndTrick(HandSize, false); }

int EcarteDecideProposal(int p) {
  TForm1& f = F();
  const int trump = Trump();
  int kings = 0, trumps = 0, courts = 0;
  for (int i = 0; i < HandSize; ++i) {
    const int c = Hand(p)[i];
    if (c == NoCard) continue;
    if (CardRank(c) == RankKing) ++kings;
    if (CardSuit(c) == trump) ++trumps;
    if (CardRank(c) >= RankJack && CardRank(c) <= RankKing) ++courts;
  }
  if (kings >= 3 || trumps == HandSize) return 0;
  if (trumps < 4 && courts > 3) return 0;
  // Four trumps give away the odd card; fewer give away every plain card
  // below the jack.
  int marked = 0;
  for (int i = 0; i < HandSize; ++i) {
    const int c = Hand(p)[i];
    if (c == NoCard || CardSuit(c) == trump) continue;
    if (trumps == 4 || EcarteOrder(c) < EcarteOrder(MakeCard(SuitSpades, RankJack))) {
      f.RowRaised[p][i] = 1;
      ++marked;
    }
  }
  if (trumps == 4) return 1;
  return marked > 0 ? 1 : 0;
}

int EcarteComputerLead(int p) { return LeadHighest(p, HandSize, p, EcarteOrder) >= 0 ? 1 : 0; }

int EcarteComputerFollow(int p) {
  return FollowLowest(p, HandSize, p, F().CardRows[TrickRow][OtherSide(p)], EcarteOrder,
                      EcarteOrder, Trump());
}

void EcarteIdle() { TwoPlayerIdle(kGame); }

void EcarteMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct()) return;
  if (f.Phase == PhasePlay && f.PhaseStep == StepAnswer) {
    if (OnButton(x, y, ButtonLeft)) {
      SetTickDelay(1);
      f.Grid[1][0] = 1;
      f.PhaseStep = StepRefused;
      return;
    }
    if (OnButton(x, y, ButtonRight)) {
      bool raised = false;
      for (int i = 0; i < HandSize; ++i)
        if (f.RowRaised[SideHuman][i] && Hand(SideHuman)[i] != NoCard) raised = true;
      // Nothing to give away: the button does nothing.
      if (!raised) return;
      SetTickDelay(40);
      Redraw(FaceAtRest, 0, 1);
      f.PhaseStep = StepExchange;
      return;
    }
    for (int i = HandSize - 1; i >= 0; --i) {
      if (Hand(SideHuman)[i] == NoCard || f.RowFaceUp[SideHuman][i] != 1) continue;
      if (!PointInRect(x, y, HandX(i), 270, HandX(i) + 53, 337)) continue;
      f.RowRaised[SideHuman][i] = f.RowRaised[SideHuman][i] ? 0 : 1;
      SetTickDelay(1);
      Redraw(FaceAtRest, 0, 0);
      return;
    }
    return;
  }
  if (f.Phase != PhaseResolve || (f.PhaseStep != StepLead && f.PhaseStep != StepFollow)) return;
  HumanTrickCard(x, y, 37, 53, HandSize, SideHuman, SideComputer, RedrawFace);
}
