// Casino (41): four cards each from a full deck. A hand card captures the
// table cards of its value (a loose card, loose cards that add up to it, a
// build worth it), builds on the table for a later capture, or is trailed.
// The casinos, the aces and the sweeps score as they are taken, most cards
// and most spades when the deck is used up; a side at 21 after a hand ends
// the match.
//
// Every table card carries a build id in RowFaceUp row 4: cards with the
// same absolute id form one group. A sum build shares one positive id; a
// pair build keeps its hand card positive and the cards it covers negative,
// so a group is worth the sum of its positive cards.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/capture_games.h"
#include "games/two_player/entries.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int Slots = CaptureTableSlots;
constexpr int NoBuild = 99;  // no pending build, and the id of an empty table slot

constexpr int LittleCasino = MakeCard(SuitSpades, RankTwo);
constexpr int BigCasino = MakeCard(SuitDiamonds, RankTen);
constexpr int AceOfSpades = MakeCard(SuitSpades, RankAce);

// The three 60 by 30 action pictures of the glyph sheet, and where they stand.
constexpr int ButtonCasinoAction = 20;
enum Action { ActionCapture = 0, ActionBuild = 1, ActionPairBuild = 2 };
constexpr TablePoint ActionAt[3] = {{520, 320}, {520, 280}, {520, 240}};

// What CasinoChooseMove decided; the play step that carries it out is one
// more.
enum Move { MoveTrail = 0, MoveCapture = 1, MoveSumBuild = 2, MovePairBuild = 3 };

int* Hand(int seat) { return F().CardRows[seat]; }
int* HandRaised(int seat) { return F().RowRaised[seat]; }
int* Cards() { return F().CardRows[CaptureTableRow]; }
int* Ids() { return F().RowFaceUp[CaptureTableRow]; }
int* Raised() { return F().RowRaised[CaptureTableRow]; }
bool Occupied(int s) { return Cards()[s] != NoCard; }
int Group(int s) { return std::abs(Ids()[s]); }

// Ace 1, two to ten at face value, jack 11, queen 12, king 13.
int Value(int card) { return CardRank(card) == RankAce ? 1 : CardRank(card) + 2; }
// In a sum of loose cards the court cards count nothing.
int SumValue(int card) { return Value(card) > 10 ? 0 : Value(card); }

// How much a captured card is worth to the computer when it weighs
// captures.
int Weight(int card) {
  if (card == LittleCasino || card == BigCasino) return 10;
  if (card == AceOfSpades) return 6;
  return CardSuit(card) == SuitSpades ? 2 : 1;
}

// ---- the ways to make a number from loose cards ----

constexpr int MaxColumns = 7;
constexpr int MaxWays = 33;

// Every way to write n as a sum of at least two card values below n, each
// value at most four times: ascending within a way, the ways in
// lexicographic order, padded with zeros to `columns`.
struct SumWays {
  int count = 0;
  int columns = 0;
  int way[MaxWays][MaxColumns] = {};
};

constexpr void ExtendWays(SumWays& w, int n, int left, int low, int (&part)[MaxColumns], int len) {
  if (left == 0) {
    if (len < 2) return;
    for (int i = 0; i < len; ++i) w.way[w.count][i] = part[i];
    w.count += 1;
    if (len > w.columns) w.columns = len;
    return;
  }
  if (len == MaxColumns) return;
  for (int v = low; v <= left && v < n; ++v) {
    const bool fourAlready = len >= 4 && part[len - 4] == v;
    if (fourAlready) continue;
    part[len] = v;
    ExtendWays(w, n, left - v, v, part, len + 1);
  }
}

constexpr std::array<SumWays, 11> MakeWays() {
  std::array<SumWays, 11> all{};
  for (int n = 2; n <= 10; ++n) {
    int part[MaxColumns] = {};
    ExtendWays(all[n], n, n, 1, part, 0);
  }
  return all;
}

constexpr std::array<SumWays, 11> Ways = MakeWays();

constexpr bool WaysAre(int n, int count, int columns) {
  return Ways[n].count == count && Ways[n].columns == columns;
}
static_assert(WaysAre(2, 1, 2) && WaysAre(3, 2, 3) && WaysAre(4, 4, 4) && WaysAre(5, 5, 4) &&
              WaysAre(6, 9, 5) && WaysAre(7, 12, 5) && WaysAre(8, 18, 6) && WaysAre(9, 24, 6) &&
              WaysAre(10, 33, 7));
static_assert(Ways[10].way[0][6] == 2 && Ways[10].way[32][0] == 5 && Ways[10].way[32][1] == 5 &&
              Ways[9].way[0][5] == 3 && Ways[9].way[23][1] == 5);

// ---- groups of the table ----

struct Groups {
  int value[NoBuild + 1] = {};      // the sum of the positive cards, by id
  int size[NoBuild + 1] = {};       // the cards, by absolute id
  int positives[NoBuild + 1] = {};  // the positive cards, by id
};

Groups CountGroups() {
  Groups g;
  for (int s = 0; s < Slots; ++s) {
    if (!Occupied(s)) continue;
    g.size[Group(s)] += 1;
    if (Ids()[s] > 0) {
      g.value[Ids()[s]] += Value(Cards()[s]);
      g.positives[Ids()[s]] += 1;
    }
  }
  return g;
}

void ClearTableRaised() {
  for (int s = 0; s < Slots; ++s) Raised()[s] = 0;
}

bool AnyTableRaised() {
  for (int s = 0; s < Slots; ++s)
    if (Occupied(s) && Raised()[s]) return true;
  return false;
}

void RaiseGroup(int id, int on) {
  for (int s = 0; s < Slots; ++s)
    if (Occupied(s) && Group(s) == id) Raised()[s] = on;
}

int FirstEmptyTableSlot() {
  for (int s = 0; s < Slots; ++s)
    if (!Occupied(s)) return s;
  return Slots - 1;
}

// ---- hands ----

int FirstRaisedHandSlot(int seat) {
  for (int i = 0; i < CaptureHandSlots; ++i)
    if (Hand(seat)[i] != NoCard && HandRaised(seat)[i]) return i;
  return -1;
}

// The human's raised hand slot for a new build: -1 while he owes a build
// or raises no hand card.
int BuildSlot() {
  if (F().ScratchB[SideHuman] != NoBuild) return -1;
  return FirstRaisedHandSlot(SideHuman);
}

int FirstHandSlotOfValue(int seat, int v) {
  for (int i = 0; i < CaptureHandSlots; ++i)
    if (Hand(seat)[i] != NoCard && Value(Hand(seat)[i]) == v) return i;
  return -1;
}

int HandCardsOfValue(int seat, int v) {
  int n = 0;
  for (int i = 0; i < CaptureHandSlots; ++i)
    if (Hand(seat)[i] != NoCard && Value(Hand(seat)[i]) == v) ++n;
  return n;
}

// Another card of value v stays in the hand to take the build later.
bool KeepsCardOfValue(int seat, int v) {
  for (int i = 0; i < CaptureHandSlots; ++i)
    if (Hand(seat)[i] != NoCard && !HandRaised(seat)[i] && Value(Hand(seat)[i]) == v) return true;
  return false;
}

void ClearHandRaised(int seat) {
  for (int i = 0; i < CaptureHandSlots; ++i) HandRaised(seat)[i] = 0;
}

void RaiseHandSlot(int seat, int slot) {
  ClearHandRaised(seat);
  HandRaised(seat)[slot] = 1;
}

// The hand card leaves its slot.
int TakeFromHand(int seat, int slot) {
  const int card = Hand(seat)[slot];
  Hand(seat)[slot] = NoCard;
  HandRaised(seat)[slot] = 0;
  return card;
}

void ForgetBuild(int seat) {
  F().ScratchB[seat] = NoBuild;
  F().ScratchC[seat] = NoBuild;
}

// A group the other side owes a capture for is gone or taken over.
void ReleaseOpponentIfTheirs(int seat, int id) {
  const int other = OtherSide(seat);
  if (F().ScratchC[other] != NoBuild && F().ScratchC[other] == id) ForgetBuild(other);
}

// ---- drawing ----

// `pressed` lights one action button; -1 none.
void Redraw(int pressed = -1) {
  RedrawTable();
  DrawStock52(530, 100, 0);
  DrawRival(PortraitCorner, FaceAtRest);
  CasinoDrawScores(F().Turn);
  for (int b : {ActionCapture, ActionBuild, ActionPairBuild})
    DrawButton(ButtonCasinoAction + b, b == pressed ? 1 : 0, ActionAt[b].x, ActionAt[b].y);
  CasinoDrawTable();
}

// How far the next table card stands from slot s; the table is sorted, so
// the occupied slots come first.
int Advance(int s) {
  if (Ids()[s] < 0) return 3;
  if (s + 1 >= Slots || !Occupied(s + 1)) return 0;
  return Ids()[s + 1] != Ids()[s] ? 55 : 10;
}

// ---- the moves ----

// The table in group order: by absolute id, a group's positive cards after
// the ones they cover.
void SortTable(int* cards, int* ids, int* raised, int n) {
  auto after = [&](int a, int b) {
    const int ia = std::abs(ids[a]), ib = std::abs(ids[b]);
    return ia > ib || (ia == ib && ids[a] > ids[b]);
  };
  int i = 0;
  while (i + 1 < n) {
    if (!after(i, i + 1)) {
      ++i;
      continue;
    }
    std::swap(cards[i], cards[i + 1]);
    std::swap(ids[i], ids[i + 1]);
    std::swap(raised[i], raised[i + 1]);
    i = 0;
  }
}

void Trail(int seat) {
  const int slot = FirstRaisedHandSlot(seat);
  if (slot < 0) return;
  const int id = CasinoFreeBuildId();
  const int s = FirstEmptyTableSlot();
  Cards()[s] = TakeFromHand(seat, slot);
  Ids()[s] = id;
  Raised()[s] = 0;
}

void Capture(int seat) {
  for (int s = 0; s < Slots; ++s) {
    if (!Occupied(s) || !Raised()[s]) continue;
    ReleaseOpponentIfTheirs(seat, Group(s));
    const int card = Cards()[s];
    CaptureTake(seat, card);
    CasinoScoreCard(seat, card);
    Cards()[s] = NoCard;
    Ids()[s] = NoBuild;
    Raised()[s] = 0;
  }
  const int slot = FirstRaisedHandSlot(seat);
  if (slot >= 0) {
    const int card = TakeFromHand(seat, slot);
    CaptureTake(seat, card);
    CasinoScoreCard(seat, card);
  }
  F().LastCapturer = seat;
}

void Build(int seat, int pair) {
  const int slot = FirstRaisedHandSlot(seat);
  if (slot < 0) return;
  int id = 0;
  for (int s = 0; s < Slots && id == 0; ++s)
    if (Occupied(s) && Raised()[s]) id = Group(s);
  if (id == 0) id = CasinoFreeBuildId();
  F().ScratchC[seat] = id;
  for (int s = 0; s < Slots; ++s) {
    if (!Occupied(s) || !Raised()[s]) continue;
    ReleaseOpponentIfTheirs(seat, Group(s));
    Ids()[s] = pair ? -id : id;
  }
  const int s = FirstEmptyTableSlot();
  Cards()[s] = TakeFromHand(seat, slot);
  Ids()[s] = id;
  ClearTableRaised();
  ClearHandRaised(seat);
}

// ---- the phases ----

// The sub-steps of PhasePlay between CaptureChoose and CapturePass.
enum CasinoStep : int32_t {
  StepTrail = 1,  // StepTrail + a Move carries that move out
  StepCapture = 2,
  StepSumBuild = 3,
  StepPairBuild = 4,
  // StepButton + an Action: the human pressed its button.
  StepButton = 10,
  StepCaptureButton = StepButton,
  StepBuildButton = 11,
  StepPairBuildButton = 12,
  StepRefused = 13,  // the human's selection allows no such move: cleared
};

void EmptyTable() {
  EmptyRows(0, 7, 1);
  for (int k = 0; k < 53; ++k) Ids()[k] = NoBuild;
}

// The match's table, laid after its face is drawn.
void ShowTable() {
  NewDeck52();
  // Whatever another game or an abandoned match left in the rows goes.
  EmptyTable();
  RedrawTable();
  DrawStock52(530, 100, 0);
  DrawRival(PortraitCorner, FaceAtRest);
}

void NewHand() {
  TForm1& f = F();
  f.HandTallies[SideHuman] = f.HandTallies[SideComputer] = 0;
  f.SidePot = 0;
  NewDeck52();
  EmptyTable();
  for (int k = 0; k < 53; ++k) f.RowFaceUp[SideComputer][k] = 0;
  ForgetBuild(SideHuman);
  ForgetBuild(SideComputer);
  TwoPlayerFirstTurn(SideHuman);
  f.LastCapturer = SideHuman;
  Redraw();
}

void NumberDealtTable() {
  for (int s = 0; s < 4; ++s) Ids()[s] = s + 1;
}

void RedrawPlain() { Redraw(); }

// The end of the hand: most cards +3, most spades +1.
void CountHand() {
  TForm1& f = F();
  for (int side : {SideHuman, SideComputer}) {
    const int* taken = f.CardRows[2 + side];
    int cards = 0, spades = 0;
    for (int i = 0; i < 52; ++i) {
      if (taken[i] == NoCard) continue;
      ++cards;
      if (CardSuit(taken[i]) == SuitSpades) ++spades;
    }
    if (cards > 26) f.Scores[side] += 3;
    if (spades > 6) f.Scores[side] += 1;
  }
}

void ForgetBuilds() {
  for (int s = 0; s < 53; ++s) Ids()[s] = NoBuild;
}

// The human's button: the move it asks for if the selection allows it,
// else the selection is cleared.
int HumanAction(int action) {
  TForm1& f = F();
  if (FirstRaisedHandSlot(SideHuman) < 0) return StepRefused;
  const bool owes = f.ScratchB[f.Turn] != NoBuild;
  if (!AnyTableRaised()) return action == ActionCapture && !owes ? StepTrail : StepRefused;
  switch (action) {
    case ActionCapture: return CasinoCheckCapture() ? StepCapture : StepRefused;
    case ActionBuild: return !owes && CasinoCheckBuild() ? StepSumBuild : StepRefused;
    default: return !owes && CasinoCheckPairBuild() ? StepPairBuild : StepRefused;
  }
}

// Turn's move is shown with the button of `action` lit and made with the
// card sound; the turn then passes.
template <typename Move>
void MakeMove(int action, Move move) {
  Redraw(action);
  PlaySoundEffect(SoundCard);
  move(F().Turn);
  F().PhaseStep = CapturePass;
}

void PlayStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case CaptureChoose:
      f.PhaseStep = StepTrail + CasinoChooseMove(f.Turn);
      return;
    case StepTrail:
      MakeMove(ActionCapture, Trail);
      return;
    case StepCapture:
      MakeMove(ActionCapture, Capture);
      return;
    case StepSumBuild:
      MakeMove(ActionBuild, [](int side) { Build(side, 0); });
      return;
    case StepPairBuild:
      MakeMove(ActionPairBuild, [](int side) { Build(side, 1); });
      return;
    case StepCaptureButton:
    case StepBuildButton:
    case StepPairBuildButton:
      SetTickDelay(1);
      f.PhaseStep = HumanAction(f.PhaseStep - StepButton);
      return;
    case StepRefused:
      SetTickDelay(1);
      ClearHandRaised(SideHuman);
      ClearTableRaised();
      Redraw();
      f.PhaseStep = CaptureChoose;
      return;
    default:
      return;
  }
}

constexpr CaptureRules kRules{.Redraw = RedrawPlain,
                              .Play = PlayStep,
                              .Laid = NumberDealtTable,
                              .ScoreCard = CasinoScoreCard,
                              .TableCleared = ForgetBuilds,
                              .CountHand = CountHand,
                              .Target = 21,
                              .PassSound = true};

constexpr TwoPlayerGame kGame = CaptureGame<kRules>({.ShowTable = ShowTable, .NewHand = NewHand});

}  // namespace

int CasinoFreeBuildId() {
  bool used[Slots + 1] = {};
  for (int s = 0; s < Slots; ++s)
    if (Occupied(s) && Ids()[s] > 0 && Ids()[s] <= Slots) used[Ids()[s]] = true;
  for (int id = 1; id <= Slots; ++id)
    if (!used[id]) return id;
  return Slots;
}

int CasinoFindSums(int v) {
  ClearTableRaised();
  const Groups g = CountGroups();
  for (int s = 0; s < Slots; ++s)
    if (Occupied(s) && g.value[Group(s)] == v) Raised()[s] = 1;
  if (v >= 2 && v <= 10)
    while (CasinoFindCombo(v)) {
    }
  int weight = 0;
  for (int s = 0; s < Slots; ++s)
    if (Occupied(s) && Raised()[s]) weight += Weight(Cards()[s]);
  return weight;
}

int CasinoFindCombo(int n) {
  if (n < 2 || n > 10) return 0;
  const SumWays& ways = Ways[n];
  const Groups g = CountGroups();
  for (int k = 0; k < ways.count; ++k) {
    bool taken[Slots] = {};
    bool found = true;
    for (int col = 0; col < ways.columns && found; ++col) {
      const int v = ways.way[k][col];
      if (v == 0) continue;
      found = false;
      for (int s = 0; s < Slots && !found; ++s) {
        if (!Occupied(s) || Raised()[s] || taken[s]) continue;
        if (SumValue(Cards()[s]) != v || g.size[Group(s)] != 1) continue;
        taken[s] = true;
        found = true;
      }
    }
    if (!found) continue;
    for (int s = 0; s < Slots; ++s)
      if (taken[s]) Raised()[s] = 1;
    return 1;
  }
  return 0;
}

int CasinoFindBuild(int p, int t) {
  if (t < p) return 0;
  int d = p;
  if (p != t) {
    if (p > 10 || t > 10) return 0;
    d = t - p;
  }
  const Groups g = CountGroups();
  ClearTableRaised();
  if (p == t) {
    for (int s = 0; s < Slots; ++s) {
      if (!Occupied(s) || g.value[Group(s)] != d || Value(Cards()[s]) != d) continue;
      RaiseGroup(Group(s), 1);
      return 2;
    }
    return 0;
  }
  if (d >= 2 && d <= 10 && CasinoFindCombo(d)) return 1;
  for (int s = 0; s < Slots; ++s) {
    if (!Occupied(s)) continue;
    const int id = Group(s);
    const bool loose = g.size[id] == 1 && g.value[id] == d;
    const bool build = g.size[id] > 1 && g.value[id] == d && Value(Cards()[s]) != d;
    if (!loose && !build) continue;
    RaiseGroup(id, 1);
    return 1;
  }
  return 0;
}

int CasinoChooseTrail(int seat) {
  // Keep what scores: spades, aces and the casinos go last, the big casino
  // last of all.
  using Keep = bool (*)(int);
  static constexpr Keep Order[] = {
      [](int c) { return CardSuit(c) != SuitSpades && CardRank(c) != RankAce && c != BigCasino; },
      [](int c) { return c != LittleCasino && c != BigCasino && CardRank(c) != RankAce; },
      [](int c) { return c != LittleCasino && c != BigCasino; },
      [](int c) { return c != BigCasino; },
      [](int) { return true; },
  };
  for (Keep trailable : Order) {
    for (int i = 0; i < CaptureHandSlots; ++i) {
      if (Hand(seat)[i] == NoCard || !trailable(Hand(seat)[i])) continue;
      RaiseHandSlot(seat, i);
      return 1;
    }
  }
  return 0;
}

int CasinoChooseMove(int seat) {
  TForm1& f = F();
  ClearHandRaised(seat);
  if (RowCount(CaptureTableRow, Slots) == 0) {
    ClearTableRaised();
    CasinoChooseTrail(seat);
    ForgetBuild(seat);
    return MoveTrail;
  }
  // Its own build first.
  if (f.ScratchB[seat] != NoBuild && CasinoFindSums(f.ScratchB[seat]) > 0) {
    const int slot = FirstHandSlotOfValue(seat, f.ScratchB[seat]);
    if (slot >= 0) {
      RaiseHandSlot(seat, slot);
      f.ScratchB[seat] = NoBuild;
      return MoveCapture;
    }
  }
  for (int v = 1; v <= 13; ++v) {
    if (HandCardsOfValue(seat, v) < 2 || CasinoFindBuild(v, v) != 2) continue;
    RaiseHandSlot(seat, FirstHandSlotOfValue(seat, v));
    f.ScratchB[seat] = v;
    return MovePairBuild;
  }
  int best = -1, bestWeight = 0;
  for (int i = 0; i < CaptureHandSlots; ++i) {
    if (Hand(seat)[i] == NoCard) continue;
    const int w = CasinoFindSums(Value(Hand(seat)[i]));
    if (w > bestWeight) best = i, bestWeight = w;
  }
  if (best >= 0) {
    RaiseHandSlot(seat, best);
    CasinoFindSums(Value(Hand(seat)[best]));
    f.ScratchB[seat] = NoBuild;
    return MoveCapture;
  }
  for (int i = 0; i < CaptureHandSlots; ++i) {
    for (int j = 0; j < CaptureHandSlots; ++j) {
      if (Hand(seat)[i] == NoCard || Hand(seat)[j] == NoCard) continue;
      const int played = Value(Hand(seat)[i]), target = Value(Hand(seat)[j]);
      if (target <= played || CasinoFindBuild(played, target) != 1) continue;
      RaiseHandSlot(seat, i);
      f.ScratchB[seat] = target;
      return MoveSumBuild;
    }
  }
  ClearTableRaised();
  CasinoChooseTrail(seat);
  f.ScratchB[seat] = NoBuild;
  return MoveTrail;
}

int CasinoCheckCapture() {
  TForm1& f = F();
  const int slot = FirstRaisedHandSlot(SideHuman);
  if (slot < 0) return 0;
  const int v = Value(Hand(SideHuman)[slot]);
  if (f.ScratchB[SideHuman] != NoBuild && v != f.ScratchB[SideHuman]) return 0;
  // The search runs over the selected cards alone: it must take them all.
  int cards[Slots], ids[Slots], selected[Slots];
  for (int s = 0; s < Slots; ++s) {
    cards[s] = Cards()[s];
    ids[s] = Ids()[s];
    selected[s] = Occupied(s) && Raised()[s];
    if (!selected[s]) Cards()[s] = NoCard, Ids()[s] = NoBuild;
  }
  bool ok = CasinoFindSums(v) > 0;
  for (int s = 0; s < Slots; ++s)
    if (selected[s] && !Raised()[s]) ok = false;
  for (int s = 0; s < Slots; ++s) {
    Cards()[s] = cards[s];
    Ids()[s] = ids[s];
    Raised()[s] = selected[s];
  }
  if (!ok) return 0;
  // Only a capture that is made frees the human from the build he owes.
  ForgetBuild(SideHuman);
  return 1;
}

int CasinoCheckBuild() {
  TForm1& f = F();
  const int slot = BuildSlot();
  if (slot < 0) return 0;
  const Groups g = CountGroups();
  bool loose = false, builds = false;
  int total = Value(Hand(SideHuman)[slot]);
  for (int s = 0; s < Slots; ++s) {
    if (!Occupied(s) || !Raised()[s]) continue;
    (g.size[Group(s)] == 1 ? loose : builds) = true;
    total += Value(Cards()[s]);
  }
  if (loose && builds) return 0;
  if (total >= 11 || !KeepsCardOfValue(SideHuman, total)) return 0;
  f.ScratchB[SideHuman] = total;
  return 1;
}

int CasinoCheckPairBuild() {
  TForm1& f = F();
  const int slot = BuildSlot();
  if (slot < 0) return 0;
  const int v = Value(Hand(SideHuman)[slot]);
  f.ScratchB[SideHuman] = v;
  const Groups g = CountGroups();
  bool ok = KeepsCardOfValue(SideHuman, v) && AnyTableRaised();
  for (int s = 0; s < Slots; ++s) {
    if (!Occupied(s) || !Raised()[s]) continue;
    if (Value(Cards()[s]) != v || g.positives[Group(s)] != 1) ok = false;
  }
  if (!ok) f.ScratchB[SideHuman] = NoBuild;
  return ok ? 1 : 0;
}

void CasinoScoreCard(int seat, int card) {
  if (card == LittleCasino || CardRank(card) == RankAce)
    F().Scores[seat] += 1;
  else if (card == BigCasino)
    F().Scores[seat] += 2;
}

void CasinoDrawTable() {
  TForm1& f = F();
  SortTable(Cards(), Ids(), Raised(), Slots);
  // A first pass counts the wraps, so that the rows share the space
  // between the hands.
  int lines = 0;
  for (int s = 0, x = 15; s < Slots && Occupied(s); ++s) {
    x += Advance(s);
    if (x > 400) ++lines, x = 15;
  }
  int y = lines == 0 ? 140 : 100;
  const int down = lines == 0 ? 0 : 80 / lines;
  for (int s = 0; s < Slots; ++s) f.TableCardX[s] = f.TableCardY[s] = 0;
  for (int s = 0, x = 15; s < Slots && Occupied(s); ++s) {
    DrawCard(Cards()[s], x, y, 0, 0, Raised()[s]);
    f.TableCardX[s] = x;
    f.TableCardY[s] = y;
    x += Advance(s);
    if (x > 400) x = 15, y += down;
  }
  CaptureDrawHands();
}

void CasinoIdle() { TwoPlayerIdle(kGame); }

void CasinoMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay || f.PhaseStep != CaptureChoose) return;
  if (const int s = FannedHandSlotAt(x, y, CaptureHandSlots); s >= 0) {
    SetTickDelay(1);
    RaiseHandSlot(SideHuman, s);
    Redraw();
    return;
  }
  for (int s = Slots - 1; s >= 0; --s) {
    const int tx = f.TableCardX[s], ty = f.TableCardY[s];
    if (!Occupied(s) || !PointInRect(x, y, tx, ty, tx + 53, ty + 67)) continue;
    SetTickDelay(1);
    RaiseGroup(Group(s), Raised()[s] ? 0 : 1);
    Redraw();
    return;
  }
  for (int b : {ActionCapture, ActionBuild, ActionPairBuild}) {
    const TablePoint at = ActionAt[b];
    if (!PointInRect(x, y, at.x, at.y, at.x + 60, at.y + 30)) continue;
    SetTickDelay(1);
    Redraw(b);
    f.PhaseStep = StepButton + b;
    return;
  }
}
