// The rummy meld evaluator (see rummy_melds.h for what it reads and leaves).
#include "games/common/rummy_melds.h"

#include <utility>

#include "engine/engine.h"

namespace {

constexpr int kMaxCards = 16;

// A card's place in a run: two to king 2..13, the ace 1. Not a card: 0, so
// it never fits a meld.
int RunValueAceLow(CardCode c) { return IsPlainCard(c) ? AceLowValue(c) : 0; }

// Two to ace 2..14.
int RunValueAceHigh(CardCode c) { return IsPlainCard(c) ? AceHighValue(c) : 0; }

enum class Passes { SetsThenRuns, RunsThenSets, RunsOfThree, TopThreeOfRuns };

struct Order {
  int number;   // 1..8: breaks ties between equal scores, the lower first
  bool byRank;  // sorted by rank with ace-high runs, else by suit, ace low
  Passes passes;
};

constexpr Order kOrders[8] = {
    {1, false, Passes::SetsThenRuns}, {2, false, Passes::RunsThenSets},
    {3, false, Passes::RunsOfThree},  {4, false, Passes::TopThreeOfRuns},
    {5, true, Passes::SetsThenRuns},  {6, true, Passes::RunsThenSets},
    {7, true, Passes::RunsOfThree},   {8, true, Passes::TopThreeOfRuns},
};

// Each ace-high order is tried right after the ace-low order of its kind.
constexpr int kSequence0[] = {0, 1, 2, 3};
constexpr int kSequence1[] = {0, 4, 1, 5, 2, 6, 3, 7};

// The working arrays of the host, one entry per hand slot.
struct Work {
  int32_t* A;  // the card
  int32_t* B;  // its RowRaised flag
  int32_t* C;  // set value (set size + 1; 2 for a pair of the discard pass)
  int32_t* D;  // run value (run length - 1; 1 for a two-card sequence; 99 lone seven)
  int32_t* E;  // set group while searching; meld group (or sort key) after
  int32_t* F;  // run group

  Work()
      : A(Form1->ScratchA), B(Form1->ScratchB), C(Form1->ScratchC),
        D(Form1->ScratchD), E(Form1->ScratchE), F(Form1->ScratchF) {}

  bool Free(int i) const { return B[i] == 0 && C[i] == 0 && D[i] == 0; }
  bool Melded(int i) const { return B[i] != 0 || C[i] >= 3 || D[i] >= 2; }
};

struct RunRule {
  int (*value)(CardCode);
  int limit;  // the run's values stay below this
};

RunRule RuleOf(const Order& o) {
  return o.byRank ? RunRule{RunValueAceHigh, 15} : RunRule{RunValueAceLow, 14};
}

// Slot s+k continues the run that starts at slot s.
bool Continues(const Work& w, int s, int k, const RunRule& rule) {
  const CardCode c = w.A[s + k];
  const int v = rule.value(w.A[s]);
  return IsPlainCard(c) && CardSuit(c) == CardSuit(w.A[s]) && rule.value(c) == v + k &&
         v + k < rule.limit;
}

// Sets of three or four of one rank. Before the runs a card is free when it
// is not already melded in the hand; after them it must be in no run either.
void FindSets(const Work& w, int n, bool afterRuns, int& group) {
  for (int v = 1; v <= 13; ++v) {
    auto fits = [&](int i) {
      return RunValueAceLow(w.A[i]) == v && (afterRuns ? w.Free(i) : w.B[i] == 0);
    };
    int count = 0;
    for (int i = 0; i < n; ++i) count += fits(i) ? 1 : 0;
    if (count < 3) continue;
    ++group;
    for (int i = 0; i < n; ++i)
      if (fits(i)) w.C[i] = count + 1, w.E[i] = group;
  }
}

// How many free cards after slot s continue a run from it.
int Following(const Work& w, int n, int s, const RunRule& rule) {
  int k = 1;
  while (s + k < n && w.Free(s + k) && Continues(w, s, k, rule)) ++k;
  return k - 1;
}

bool CanStartRun(const Work& w, int s) {
  return IsPlainCard(w.A[s]) && w.B[s] == 0 && w.C[s] == 0;
}

// Runs of any length among neighbouring slots.
void FindRuns(const Work& w, int n, const RunRule& rule, int& group) {
  for (int s = 0; s + 1 < n; ++s) {
    if (!CanStartRun(w, s)) continue;
    const int follow = Following(w, n, s, rule);
    if (follow < 2) continue;
    ++group;
    for (int j = s; j <= s + follow; ++j) w.D[j] = follow, w.F[j] = group;
  }
}

// Runs of exactly three from every start slot, so that a longer run is
// covered by overlapping threes. Overlapping threes are one sequence and
// keep one group number, so a group stays one whole meld.
void FindRunsOfThree(const Work& w, int n, const RunRule& rule, int& group) {
  for (int s = 0; s + 2 < n; ++s) {
    if (!IsPlainCard(w.A[s]) || w.B[s] != 0) continue;
    bool run = true;
    for (int k = 1; k <= 2 && run; ++k)
      run = w.B[s + k] == 0 && w.C[s + k] == 0 && Continues(w, s, k, rule);
    if (!run) continue;
    const int g = w.F[s] != 0 ? w.F[s] : ++group;
    for (int k = 0; k <= 2; ++k) w.D[s + k] = 2, w.F[s + k] = g;
  }
}

// Runs cut to their highest three cards: the lower cards stay free for sets.
void FindTopThreeOfRuns(const Work& w, int n, const RunRule& rule, int& group) {
  int s = 0;
  while (s + 1 < n) {
    const int follow = CanStartRun(w, s) ? Following(w, n, s, rule) : 0;
    if (follow < 2) {
      ++s;
      continue;
    }
    ++group;
    for (int j = s + follow - 2; j <= s + follow; ++j) w.D[j] = follow, w.F[j] = group;
    s += follow + 1;
  }
}

// Variant 1: a seven that melds with nothing stands alone as a meld.
void MarkLoneSevens(const Work& w, int n, int& group) {
  for (int i = 0; i < n; ++i)
    if (IsPlainCard(w.A[i]) && CardRank(w.A[i]) == RankSeven && w.Free(i))
      w.D[i] = 99, w.F[i] = ++group;
}

// Sorts the row as the order asks, fills the working arrays afresh and runs
// the order's passes over them.
void ApplyOrder(int p, int n, const Order& o, int variant) {
  TForm1& f = *Form1;
  // The engine's sorts always look at slots 0 and 1; a shorter hand is
  // sorted already and must not reach past its last card.
  if (n >= 2) {
    if (o.byRank)
      SortCardsByRank(f.CardRows[p], f.RowFaceUp[p], f.RowRaised[p], n);
    else
      SortCardsBySuit(f.CardRows[p], f.RowFaceUp[p], f.RowRaised[p], n);
  }
  const Work w;
  for (int i = 0; i < kMaxCards; ++i) {
    w.A[i] = i < n ? f.CardRows[p][i] : NoCard;
    w.B[i] = i < n ? f.RowRaised[p][i] : 0;
    w.C[i] = w.D[i] = w.E[i] = w.F[i] = 0;
  }
  const RunRule rule = RuleOf(o);
  int group = 0;
  switch (o.passes) {
    case Passes::SetsThenRuns:
      FindSets(w, n, false, group);
      FindRuns(w, n, rule, group);
      break;
    case Passes::RunsThenSets:
      FindRuns(w, n, rule, group);
      FindSets(w, n, true, group);
      break;
    case Passes::RunsOfThree:
      FindRunsOfThree(w, n, rule, group);
      FindSets(w, n, true, group);
      break;
    case Passes::TopThreeOfRuns:
      FindTopThreeOfRuns(w, n, rule, group);
      FindSets(w, n, true, group);
      break;
  }
  if (variant == 1) MarkLoneSevens(w, n, group);
}

int32_t LoosePoints(int counted, int variant) {
  const Work w;
  int32_t sum = 0;
  for (int i = 0; i < counted; ++i)
    if (!w.Melded(i)) sum += RummyCardPoints(w.A[i], variant);
  return sum;
}

// Tries the variant's orders and leaves the row and the arrays holding the
// cheapest one; `counted` slots of each order are summed.
void SearchBestOrder(int p, int n, int variant, int counted) {
  const int* sequence = variant == 1 ? kSequence1 : kSequence0;
  const int length = variant == 1 ? 8 : 4;
  int best = -1;
  int32_t bestScore = 0;
  for (int k = 0; k < length; ++k) {
    const Order& o = kOrders[sequence[k]];
    ApplyOrder(p, n, o, variant);
    const int32_t score = LoosePoints(counted, variant);
    if (best < 0 || score < bestScore ||
        (score == bestScore && o.number < kOrders[best].number)) {
      best = sequence[k];
      bestScore = score;
    }
  }
  if (best != sequence[length - 1]) ApplyOrder(p, n, kOrders[best], variant);
}

// A stable sort of slots 0..n-1 by key (exchanging only neighbours strictly
// out of order), carrying the row, its flags, the working arrays and the
// extra array `also` along with the cards.
void SortSlots(int p, int n, int32_t* key, bool descending, int32_t* also) {
  TForm1& f = *Form1;
  int32_t* arrays[] = {f.CardRows[p], f.RowFaceUp[p], f.RowRaised[p], f.ScratchA, f.ScratchB,
                       f.ScratchC,    f.ScratchD,    f.ScratchE,    f.ScratchF, key, also};
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0; --j) {
      const bool outOfOrder = descending ? key[j - 1] < key[j] : key[j - 1] > key[j];
      if (!outOfOrder) break;
      for (int32_t* a : arrays)
        if (a) std::swap(a[j - 1], a[j]);
    }
}

int ClampCount(int n) { return n < 0 ? 0 : n > kMaxCards ? kMaxCards : n; }

}  // namespace

int32_t RummyCardPoints(CardCode card, int variant) {
  if (!IsPlainCard(card)) return 0;
  const int rank = CardRank(card);
  if (rank == RankAce) return 1;
  if (variant == 1) return rank == RankSeven ? 20 : rank + 2;
  return rank >= RankJack ? 10 : rank + 2;
}

int32_t RummyCountDeadwood(int p, int n, int variant) {
  n = ClampCount(n);
  SearchBestOrder(p, n, variant, n);
  const Work w;
  int32_t value[kMaxCards], key[kMaxCards];
  for (int i = 0; i < n; ++i) {
    key[i] = w.B[i] + w.E[i] + w.F[i];
    w.E[i] += w.F[i];  // one numbering for sets, runs and lone sevens
    value[i] = IsPlainCard(w.A[i]) ? RunValueAceLow(w.A[i]) : 99;
  }
  // Loose cards last in ascending value, the melds first, the group found
  // last first.
  SortSlots(p, n, value, false, key);
  SortSlots(p, n, key, true, nullptr);
  int32_t sum = 0;
  for (int i = 0; i < n; ++i)
    if (!w.Melded(i)) sum += RummyCardPoints(w.A[i], variant);
  return sum;
}

int32_t RummyArrangeMelds(int p, int n, int variant) {
  n = ClampCount(n);
  if (n == 0) return 0;
  // The last slot of each order is the one it would throw away.
  SearchBestOrder(p, n, variant, n - 1);
  const Work w;
  // Two-card sequences and pairs are worth keeping over loose cards.
  for (int s = 0; s < n; ++s) {
    if (!IsPlainCard(w.A[s]) || !w.Free(s)) continue;
    int k = 1;
    while (s + k < n && w.Free(s + k) && Continues(w, s, k, RunRule{RunValueAceLow, 14})) ++k;
    if (k < 2) continue;
    for (int j = s; j < s + k; ++j) w.D[j] = k - 1;
  }
  for (int v = 1; v <= 13; ++v) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += RunValueAceLow(w.A[i]) == v && w.Free(i) ? 1 : 0;
    if (count < 2) continue;
    for (int i = 0; i < n; ++i)
      if (RunValueAceLow(w.A[i]) == v && w.Free(i)) w.C[i] = count;
  }
  int32_t key[kMaxCards];
  for (int i = 0; i < n; ++i) key[i] = w.E[i] = w.C[i] + 3 * w.D[i] + 30 * w.B[i];
  SortSlots(p, n, key, true, nullptr);
  return RummyCountDeadwood(p, n - 1, variant);
}

int32_t RummyShouldTakeDiscard(int p, int n, int variant) {
  TForm1& f = *Form1;
  if (n < 0 || n + 1 > kMaxCards) return 0;
  const CardCode up = f.TablePile[0];
  if (!IsPlainCard(up)) return 0;
  bool related = false;
  for (int i = 0; i < n && !related; ++i) {
    const CardCode c = f.CardRows[p][i];
    if (!IsPlainCard(c)) continue;
    const int gap = RunValueAceLow(c) - RunValueAceLow(up);
    related = CardRank(c) == CardRank(up) || (CardSuit(c) == CardSuit(up) && (gap == 1 || gap == -1));
  }
  if (!related) return 0;

  int32_t cards[kMaxCards], raised[kMaxCards], faceUp[kMaxCards];
  for (int i = 0; i <= n; ++i)
    cards[i] = f.CardRows[p][i], raised[i] = f.RowRaised[p][i], faceUp[i] = f.RowFaceUp[p][i];
  f.CardRows[p][n] = up;
  f.RowRaised[p][n] = 0;
  f.RowFaceUp[p][n] = 1;
  RummyArrangeMelds(p, n + 1, variant);
  // Kept is not enough: a card kept only as half of a pair or a two-card
  // sequence is not worth showing the other side.
  bool melds = false;
  const Work w;
  for (int i = 0; i < n; ++i)
    if (f.CardRows[p][i] == up) melds = w.Melded(i);
  for (int i = 0; i <= n; ++i)
    f.CardRows[p][i] = cards[i], f.RowRaised[p][i] = raised[i], f.RowFaceUp[p][i] = faceUp[i];
  return melds ? 1 : 0;
}
