// Piquet (35): 32 cards, twelve each and a talon of eight; the computer
// exchanges first, then the human card by card; the combinations are
// compared and scored, twelve tricks without trumps follow, and the match
// goes to 200 points.
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/piquet.h"
#include "games/two_player/rules.h"
#include "games/two_player/tricks.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int HandSize = 12;
constexpr int TalonSize = 8;
constexpr int MatchPoints = 200;

// The rows of the hand's score sheet (Grid, column = side).
enum SheetRow {
  SheetCarteBlanche = 0,
  SheetPoint = 1,
  SheetSequence = 2,
  SheetSet = 3,
  SheetRepique = 4,
  SheetSevenTricks = 5,
  SheetCapot = 6,
  SheetLastTrick = 7,
  SheetHighTricks = 8,
  SheetPique = 9,
  SheetTricksWon = 10,
  SheetDeclared = 11,
  SheetPlayed = 12,
};

// The trick card of side p lies in talon slot 5 + 2p.
constexpr int TrickSlot(int side) { return 5 + 2 * side; }

constexpr int HandLeft = 17, HandPitch = 40;
int HandX(int i) { return HandLeft + HandPitch * i; }

// 2 to 13 from the two to the king, the ace 1: a court card is 11 or more.
int FaceTest(int card) { return CardRank(card) == RankAce ? 1 : CardRank(card) + 2; }
// Ace low, for sets and sequences: an ace never joins a sequence.
int CombinationValue(int card) { return FaceTest(card); }
int PointValue(int card) {
  if (CardRank(card) == RankAce) return 11;
  return CardRank(card) >= RankJack ? 10 : CardRank(card) + 2;
}
// Ace high.
int TieOrder(int card) { return CardRank(card) + 2; }

// The six opponents as the score sheets name them, by RivalFace.
const char* const RivalNames[6] = {"ハカセ", "ミミ", "ケンタ", "レイコ", "ゴンザ", "タマ"};

int* Hand(int side) { return F().CardRows[side]; }
int* Talon() { return F().CardRows[TrickRow]; }

int TalonCount() { return RowCount(TrickRow, TalonSize); }

// Empties the talon's first slot that holds a card and returns that card
// (99 when the talon is empty). The human's exchange leaves holes in the
// talon, so its first slot may be empty when auto-play takes over.
int TakeTalonCard() {
  for (int j = 0; j < TalonSize; ++j) {
    const int c = Talon()[j];
    if (c == NoCard) continue;
    Talon()[j] = NoCard;
    F().RowRaised[TrickRow][j] = 0;
    return c;
  }
  return NoCard;
}

// Closes up the talon to the left, raised flags along.
void CompactTalon() {
  TForm1& f = F();
  int n = 0;
  for (int j = 0; j < TalonSize; ++j) {
    if (Talon()[j] == NoCard) continue;
    const int raised = f.RowRaised[TrickRow][j];
    f.RowRaised[TrickRow][j] = 0;
    Talon()[n] = Talon()[j];
    if (n != j) Talon()[j] = NoCard;
    f.RowRaised[TrickRow][n++] = raised;
  }
}

void DiscardTalon() {
  for (int j = 0; j < TalonSize; ++j) SetAside(TakeTalonCard());
}

// Sets the flags of the twelve hand slots.
void SetHandFlags(int32_t* flags, int value) {
  for (int i = 0; i < HandSize; ++i) flags[i] = value;
}

void Redraw(int row, int button = -1) {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawPiquetTable();
  DrawRival(PortraitCorner, row);
  DrawPiquetStatus(F().Turn);
  if (button >= 0) DrawLabelButton(LabelPass, button, ButtonLeft);
}

void RedrawFace(int row) { Redraw(row); }

void Deal() {
  if (DealTrickHands(HandSize, RedrawFace)) return;
  TForm1& f = F();
  for (int j = 0; j < TalonSize; ++j) {
    Talon()[j] = PopCard52(f.Deck);
    f.RowFaceUp[TrickRow][j] = 0;
  }
  Redraw(FaceAtRest);
  TwoPlayerGoTo(PhasePlay, StepComputerExchange);
}

// A score sheet: its title and the labels of five Grid rows from
// `FirstRow` on.
struct ScoreSheet {
  const char* Title;
  const char* Labels[5];
  int FirstRow;
};
constexpr ScoreSheet CombinationSheet{
    "［コンビ戦］",
    {"カルテ・ブラッシュ", "ポイント", "シークエンス", "セット", "リピック"},
    SheetCarteBlanche};
constexpr ScoreSheet TrickSheet{
    "［ピケット戦］",
    {"７回以上勝ち", "キャボット", "ザ・ラスト", "９以上のカード", "ピック"},
    SheetSevenTricks};

// A score sheet straight onto the window, standing through a pause of 180
// ticks: the title, the two sides and the non-zero entries of its rows
// under their labels. Step `next` follows.
void ScoreSheetStep(const ScoreSheet& sheet, int next) {
  TForm1& f = F();
  SetTickDelay(180);
  WriteCaption(30, 101, 12, sheet.Title, Stand::UntilNextStep);
  WriteCaption(200, 101, 12, "あなた", Stand::UntilNextStep);
  WriteCaption(300, 101, 12, RivalNames[f.RivalFace % 6], Stand::UntilNextStep);
  for (int r = 0; r < 5; ++r) {
    const int y = 121 + 15 * r;
    WriteCaption(30, y, 12, sheet.Labels[r], Stand::UntilNextStep);
    const int* entry = f.Grid[sheet.FirstRow + r];
    if (entry[SideHuman] != 0)
      WriteCaption(200, y, 12, std::to_string(entry[SideHuman]), Stand::UntilNextStep);
    if (entry[SideComputer] != 0)
      WriteCaption(300, y, 12, std::to_string(entry[SideComputer]), Stand::UntilNextStep);
  }
  f.PhaseStep = next;
}

// Side s's best suit for the point: most cards, then the larger sum of
// point values. Returns {count, sum}.
struct PointOfSuit {
  int count = 0, sum = 0;
};
PointOfSuit BestSuit(int s) {
  TForm1& f = F();
  // Counts of suits 0..3 in slots 0..3, point sums in slots 4..7.
  int* const tally = f.WorkArray1;
  for (int k = 0; k < 8; ++k) tally[k] = 0;
  for (int i = 0; i < HandSize; ++i) {
    const int c = Hand(s)[i];
    if (c == NoCard) continue;
    tally[CardSuit(c)] += 1;
    tally[4 + CardSuit(c)] += PointValue(c);
  }
  PointOfSuit best;
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit) {
    if (tally[suit] > best.count || (tally[suit] == best.count && tally[4 + suit] > best.sum))
      best = {tally[suit], tally[4 + suit]};
  }
  return best;
}

// The better of two (length, top) pairs: 0, 1, or -1 for a full tie.
int Better(int length0, int top0, int length1, int top1) {
  if (length0 != length1) return length0 > length1 ? 0 : 1;
  if (top0 != top1) return top0 > top1 ? 0 : 1;
  return -1;
}

// A combination of side s from the scratch column `entry` (ScratchD for
// sequences, ScratchC for sets): the largest entry above `above` and the
// highest tie order among its cards.
struct Combination {
  int size = 0, top = 0;
};
Combination BestCombination(int s, const int32_t* entry, int above) {
  EvaluatePiquetCombinations(s);
  Combination best;
  for (int i = 0; i < HandSize; ++i)
    if (entry[i] > above && entry[i] > best.size) best.size = entry[i];
  for (int i = 0; i < HandSize; ++i)
    if (best.size > 0 && entry[i] == best.size && TieOrder(F().ScratchA[i]) > best.top)
      best.top = TieOrder(F().ScratchA[i]);
  return best;
}

// The declarations of both sides: carte blanche, the point, the best
// sequence and the best set, and a repique.
void Declarations() {
  TForm1& f = F();
  auto& g = f.Grid;
  // Carte blanche: no jack, queen or king. Its cards, raised, join no set
  // and no sequence.
  for (int s : {SideHuman, SideComputer}) {
    bool court = false;
    for (int i = 0; i < HandSize; ++i)
      if (Hand(s)[i] != NoCard && FaceTest(Hand(s)[i]) >= 11) court = true;
    if (court) continue;
    g[SheetCarteBlanche][s] = 10;
    for (int i = 0; i < HandSize; ++i) f.RowRaised[s][i] = 1;
  }
  const PointOfSuit point[2] = {BestSuit(SideHuman), BestSuit(SideComputer)};
  const int pointWinner =
      Better(point[0].count, point[0].sum, point[1].count, point[1].sum);
  if (pointWinner >= 0) g[SheetPoint][pointWinner] = point[pointWinner].count;

  const Combination run[2] = {BestCombination(SideHuman, f.ScratchD, 1),
                              BestCombination(SideComputer, f.ScratchD, 1)};
  const int runWinner = Better(run[0].size, run[0].top, run[1].size, run[1].top);
  if (runWinner >= 0) g[SheetSequence][runWinner] = run[runWinner].size + 11;

  const Combination set[2] = {BestCombination(SideHuman, f.ScratchC, 2),
                              BestCombination(SideComputer, f.ScratchC, 2)};
  const int setWinner = Better(set[0].size, set[0].top, set[1].size, set[1].top);
  if (setWinner >= 0) g[SheetSet][setWinner] = set[setWinner].size + 10;

  for (int r = SheetCarteBlanche; r <= SheetSet; ++r) {
    for (int s : {SideHuman, SideComputer}) {
      g[SheetDeclared][s] += g[r][s];
      if (g[SheetDeclared][s] > 29 && g[SheetRepique][SideHuman] == 0 &&
          g[SheetRepique][SideComputer] == 0)
        g[SheetRepique][s] = 60;
    }
  }
}

// A raised hand card and a raised talon card change places; the card taken
// lies face down, so that it cannot be exchanged again.
void Swap() {
  TForm1& f = F();
  int slot = -1, from = -1;
  for (int i = 0; i < HandSize && slot < 0; ++i)
    if (f.RowRaised[SideHuman][i] && Hand(SideHuman)[i] != NoCard) slot = i;
  for (int j = 0; j < TalonSize && from < 0; ++j)
    if (f.RowRaised[TrickRow][j] && Talon()[j] != NoCard) from = j;
  Redraw(FaceAtRest, 0);
  if (slot < 0 || from < 0) {
    SetTickDelay(1);
    f.PhaseStep = StepHumanExchange;
    return;
  }
  SetTickDelay(30);
  SetAside(Hand(SideHuman)[slot]);
  Hand(SideHuman)[slot] = Talon()[from];
  f.RowFaceUp[SideHuman][slot] = 0;
  f.RowRaised[SideHuman][slot] = 0;
  Talon()[from] = NoCard;
  f.RowRaised[TrickRow][from] = 0;
  f.PhaseStep = StepSwapped;
}

void Swapped() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  SetTickDelay(1);
  if (TalonCount() == 0) {
    SetHandFlags(f.RowFaceUp[SideHuman], 1);
    f.Turn = SideComputer;
    Redraw(FaceActing, 1);
    SetTickDelay(30);
    f.PhaseStep = StepDeclare;
  } else {
    Redraw(FaceActing, 0);
    f.PhaseStep = StepHumanExchange;
  }
}

void Declare() {
  TForm1& f = F();
  SetHandFlags(f.RowFaceUp[SideHuman], 1);
  SetHandFlags(f.RowRaised[SideHuman], 0);
  // A talon card raised before auto-play took over the exchange.
  for (int j = 0; j < TalonSize; ++j) f.RowRaised[TrickRow][j] = 0;
  SortHand(SideHuman, HandSize);
  SortHand(SideComputer, HandSize);
  Redraw(FaceAtRest);
  Declarations();
  f.PhaseStep = StepCombinationSheet;
}

// The exchange and the declarations.
void Exchanges() {
  TForm1& f = F();
  SetTickDelay(20);
  switch (f.PhaseStep) {
    case StepComputerExchange: {
      const bool talonLeft = PiquetExchange(f.Turn) != 0;
      SortHand(SideComputer, HandSize);
      f.Turn = OtherSide(f.Turn);
      f.PhaseStep = talonLeft ? StepHumanExchange : StepDeclare;
      Redraw(FaceAtRest, talonLeft ? 0 : -1);
      return;
    }
    case StepHumanExchange: {
      if (!ComputerActs()) {
        Redraw(FaceAtRest, 0);
        return;
      }
      PiquetExchange(f.Turn);
      DiscardTalon();
      SortHand(f.Turn, HandSize);
      const int button = f.Turn == SideHuman ? 1 : -1;
      f.Turn = OtherSide(f.Turn);
      Redraw(FaceActing, button);
      f.PhaseStep = StepDeclare;
      return;
    }
    case StepSwap:
      Swap();
      return;
    case StepSwapped:
      Swapped();
      return;
    case StepDeclare:
      Declare();
      return;
    case StepCombinationSheet:
      ScoreSheetStep(CombinationSheet, StepCombinationsScored);
      return;
    case StepCombinationsScored:
      SetTickDelay(60);
      for (int j = 0; j < TalonSize; ++j) f.RowFaceUp[TrickRow][j] = 1;
      for (int side : {SideHuman, SideComputer})
        for (int r = SheetCarteBlanche; r <= SheetRepique; ++r) f.Scores[side] += f.Grid[r][side];
      Redraw(FaceAtRest);
      f.HandLimit = 0;
      f.Grid[SheetTricksWon][SideHuman] = f.Grid[SheetTricksWon][SideComputer] = 0;
      TwoPlayerGoTo(PhaseResolve, StepLead);
      return;
    default:
      return;
  }
}

void ScoreTrick(int w) {
  TForm1& f = F();
  auto& g = f.Grid;
  g[SheetTricksWon][w] += 1;
  if (CardRank(Talon()[TrickSlot(w)]) >= RankNine) {
    g[SheetHighTricks][w] += 1;
    g[SheetPlayed][w] += 1;
  }
  if (g[SheetTricksWon][w] == 7) {
    g[SheetSevenTricks][w] = 10;
    g[SheetPlayed][w] += 10;
  }
  if (g[SheetTricksWon][w] == HandSize) {
    g[SheetCapot][w] = 40;
    g[SheetPlayed][w] += 40;
  }
  if (f.HandLimit == HandSize) {
    g[SheetLastTrick][w] = 1;
    g[SheetPlayed][w] += 1;
  }
  if (g[SheetPique][SideHuman] == 0 && g[SheetPique][SideComputer] == 0 &&
      g[SheetPlayed][w] > 29)
    g[SheetPique][w] = 30;
}

void EndHand() {
  TForm1& f = F();
  if (f.Scores[SideHuman] < MatchPoints && f.Scores[SideComputer] < MatchPoints)
    TwoPlayerHandScored();
  else
    TwoPlayerMatchOver(f.Scores[SideHuman] > f.Scores[SideComputer]);
  // The trick play of this hand counts from the next end test on.
  for (int side : {SideHuman, SideComputer})
    for (int r = SheetSevenTricks; r <= SheetPique; ++r) f.Scores[side] += f.Grid[r][side];
  Redraw(FaceAtRest);
}

void Tricks() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepLead:
      ComputerPlaysCard(PiquetComputerLead, RedrawFace, FaceAtRest, StepFollow);
      return;
    case StepFollow:
      ComputerPlaysCard(PiquetComputerFollow, RedrawFace, FaceActing, StepTaker);
      return;
    case StepTaker:
      f.HandLimit += 1;
      // Turn is the leader again; no trumps.
      f.Turn = TrickTaker(Talon()[TrickSlot(SideHuman)], Talon()[TrickSlot(SideComputer)], f.Turn,
                          NoSuit, RankIndexOrder);
      ScoreTrick(f.Turn);
      f.PhaseStep = StepWinCaption;
      return;
    case StepWinCaption:
      ShowTimedCaption(170, f.Turn == SideComputer ? 94 : 234, "Win !", 120);
      f.PhaseStep = StepClear;
      return;
    case StepClear:
      if (f.Turn == SideComputer) SetTickDelay(60);
      for (int side : {SideHuman, SideComputer}) {
        SetAside(Talon()[TrickSlot(side)]);
        Talon()[TrickSlot(side)] = NoCard;
      }
      Redraw(f.Turn == SideComputer ? FaceRivalWins : FaceHumanWins);
      f.PhaseStep = f.HandLimit >= HandSize ? StepTrickSheet : StepLead;
      return;
    case StepTrickSheet:
      ScoreSheetStep(TrickSheet, StepEndHand);
      return;
    case StepEndHand:
      EndHand();
      return;
    default:
      return;
  }
}

constexpr TwoPlayerGame kGame =
    TrickGame<RankSeven, false, RedrawFace>({.Deal = Deal, .Play = Exchanges, .Resolve = Tricks});

}  // namespace

void DrawPiquetTable() {
  DrawHands(HandSize, HandLeft, HandPitch);
  DrawRowSlots(TrickRow, TalonSize, HandLeft, HandPitch, 150);
  F().BackBufferDirty = 1;
}

void DrawPiquetStatus(int side) {
  DrawTurnMarker(side, {460, 180}, {460, 160});
  DrawScore(SideHuman, {320, 183});
  DrawScore(SideComputer, {320, 163});
}

void EvaluatePiquetCombinations(int p) {
  TForm1& f = F();
  SortHand(p, HandSize);
  int32_t* const card = f.ScratchA;
  int32_t* const raised = f.ScratchB;
  int32_t* const set = f.ScratchC;
  int32_t* const run = f.ScratchD;
  for (int i = 0; i < 16; ++i) {
    card[i] = i < HandSize ? Hand(p)[i] : NoCard;
    raised[i] = i < HandSize ? f.RowRaised[p][i] : 0;
    set[i] = run[i] = f.ScratchE[i] = 0;
  }
  auto free = [&](int i) { return card[i] != NoCard && raised[i] == 0; };
  for (int v = 1; v <= 13; ++v) {
    int count = 0;
    for (int i = 0; i < HandSize; ++i)
      if (free(i) && CombinationValue(card[i]) == v) ++count;
    if (count > 1)
      for (int i = 0; i < HandSize; ++i)
        if (free(i) && CombinationValue(card[i]) == v) set[i] = count;
  }
  for (int i = 0; i + 1 < HandSize; ++i) {
    if (!free(i)) continue;
    int count = 0;
    for (int j = i + 1; j < HandSize; ++j) {
      const int next = CombinationValue(card[i]) + (j - i);
      if (!free(j) || CardSuit(card[j]) != CardSuit(card[i]) || next >= 14 ||
          CombinationValue(card[j]) != next || run[j] != 0)
        break;
      ++count;
    }
    if (count == 0) continue;
    if (run[i] == 0) run[i] = count;
    for (int j = i + 1; j <= i + count; ++j) run[j] = count;
  }
  for (int i = 0; i < HandSize; ++i) f.ScratchE[i] = raised[i] + set[i] + run[i];
}

int PiquetExchange(int p) {
  TForm1& f = F();
  const int n = TalonCount();
  EvaluatePiquetCombinations(p);
  int k = 0;
  for (int i = 0; i < HandSize; ++i)
    if (f.ScratchE[i] < 2) ++k;
  const int m = n < k ? n : k;
  if (m > 0) {
    PlaySoundEffect(SoundCard);
    int done = 0;
    for (int i = 0; i < HandSize && done < m; ++i) {
      const int c = Hand(p)[i];
      if (c == NoCard || f.ScratchE[i] >= 2 || CardRank(c) >= RankQueen) continue;
      SetAside(c);
      Hand(p)[i] = TakeTalonCard();
      f.RowRaised[p][i] = 0;
      ++done;
    }
  }
  CompactTalon();
  return TalonCount() > 0 ? 1 : 0;
}

void PiquetComputerLead(int p) { LeadHighest(p, HandSize, TrickSlot(p), RankIndexOrder); }

void PiquetComputerFollow(int p) {
  FollowLowest(p, HandSize, TrickSlot(p), Talon()[TrickSlot(OtherSide(p))], RankIndexOrder,
               RankIndexOrder, NoSuit);
}

void PiquetIdle() { TwoPlayerIdle(kGame); }

void PiquetMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct()) return;
  if (f.Phase == PhasePlay && f.PhaseStep == StepHumanExchange) {
    if (OnButton(x, y, ButtonLeft)) {
      SetTickDelay(30);
      SetHandFlags(f.RowFaceUp[SideHuman], 1);
      f.Turn = SideComputer;
      DiscardTalon();
      Redraw(FaceAtRest, 1);
      f.PhaseStep = StepDeclare;
      return;
    }
    // Raises one card of a row (or lowers it again): the hand's face-up
    // cards (a card just taken lies face down) or the talon.
    auto pick = [&](int row, int n, int top) {
      for (int i = n - 1; i >= 0; --i) {
        const int c = f.CardRows[row][i];
        if (c == NoCard || (row == SideHuman && f.RowFaceUp[row][i] != 1)) continue;
        if (!PointInRect(x, y, HandX(i), top, HandX(i) + 53, top + 67)) continue;
        SetTickDelay(1);
        const int raise = f.RowRaised[row][i] ? 0 : 1;
        for (int k = 0; k < n; ++k) f.RowRaised[row][k] = 0;
        f.RowRaised[row][i] = raise;
        f.PhaseStep = StepSwap;
        return true;
      }
      return false;
    };
    if (!pick(SideHuman, HandSize, 270)) pick(TrickRow, TalonSize, 150);
    return;
  }
  if (f.Phase != PhaseResolve || (f.PhaseStep != StepLead && f.PhaseStep != StepFollow)) return;
  HumanTrickCard(x, y, 17, 40, HandSize, TrickSlot(SideHuman), TrickSlot(SideComputer), RedrawFace);
}
