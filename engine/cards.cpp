// Cards, piles and the one random generator of the program.
#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/marks.h"

namespace {

// The generator keeps the state of the classic 64-bit linear congruential
// runtime generator: seeding steps the low word once with the 32-bit
// recurrence; each draw steps the whole state and yields the high word.
uint64_t gRandomState = 0;

constexpr uint64_t kRandomMultiplier = (uint64_t{346} << 32) + 20021;

uint32_t Draw() {
  gRandomState = gRandomState * kRandomMultiplier + 1;
  return static_cast<uint32_t>(gRandomState >> 32) & 0x7fffffffu;
}

void FillPile(int32_t* pile, int n, int32_t v) { std::fill(pile, pile + n, v); }

// Empties the spare and table piles over n slots with the table pile's
// flags, and the layout with its flags.
void ResetPiles(int n) {
  TForm1& f = *Form1;
  FillPile(f.SparePile, n, NoCard);
  FillPile(f.TablePile, n, NoCard);
  FillPile(f.TablePileFaceUp, n, 0);
  FillPile(f.TablePileRaised, n, 0);
  FillPile(f.TablePileHints, n, 0);
  FillPile(f.Layout, 28, NoCard);
  FillPile(f.LayoutFree, 28, 0);
  FillPile(f.LayoutRaised, 28, 0);
  FillPile(f.LayoutHints, 28, 0);
}

void Shuffle(int32_t* pile, int n) {
  const int32_t k = RandomRange(0, 100) + 321;
  for (int32_t i = 0; i < k; ++i) {
    const int32_t a = RandomRange(0, n - 1);
    const int32_t b = RandomRange(0, n - 1);
    std::swap(pile[a], pile[b]);
  }
}

void Cut(int32_t* pile, int n) {
  const int32_t c = RandomRange(10, 40);
  int32_t old[53];
  std::memcpy(old, pile, sizeof(int32_t) * n);
  for (int j = 0; j < n; ++j) pile[j] = old[(j + c) % n];
}

void Compact(int32_t* pile, int n) {
  int to = 0;
  for (int i = 0; i < n; ++i)
    if (pile[i] != NoCard) pile[to++] = pile[i];
  for (; to < n; ++to) pile[to] = NoCard;
}

int32_t Pop(int32_t* pile, int n) {
  const int32_t card = pile[0];
  pile[0] = NoCard;
  Compact(pile, n);
  return card;
}

void Push(int32_t* pile, int n, int32_t card) {
  for (int i = n - 1; i > 0; --i) pile[i] = pile[i - 1];
  pile[0] = card;
}

// Joins the cards of `first` and then `second` (52 slots each) into `dst`
// and empties `src`. More than 52 cards together is outside the callers'
// contract; the surplus is dropped rather than written past the pile.
void Join(int32_t* dst, int32_t* src, const int32_t* first, const int32_t* second) {
  int32_t tmp[52];
  FillPile(tmp, 52, NoCard);
  int to = 0;
  for (const int32_t* part : {first, second})
    for (int i = 0; i < 52 && to < 52; ++i)
      if (part[i] != NoCard) tmp[to++] = part[i];
  for (int i = 0; i < 52; ++i) {
    dst[i] = tmp[i];
    src[i] = NoCard;
  }
}

// Suits in code order, the ace first inside its suit; everything that is not
// a playing card sorts last.
constexpr int32_t SuitKey(int32_t c) {
  return c >= 0 && c < 52 ? 13 * (c / 13) + ((c % 13) + 1) % 13 : 99;
}

// The shared restart pass of both sorts: exchange the first out-of-order pair
// and start again from slot 0. Slots 0 and 1 are always compared once.
template <typename OutOfOrder>
void RestartSort(int32_t* cards, int32_t* flagsA, int32_t* flagsB, int n, OutOfOrder outOfOrder) {
  int i = 0;
  do {
    if (outOfOrder(cards[i], cards[i + 1])) {
      std::swap(cards[i], cards[i + 1]);
      if (flagsA) std::swap(flagsA[i], flagsA[i + 1]);
      if (flagsB) std::swap(flagsB[i], flagsB[i + 1]);
      i = 0;
    } else {
      ++i;
    }
  } while (i < n - 1);
}

}  // namespace

uint64_t GeneratorState() { return gRandomState; }

void RandomSeed(uint32_t seed) {
  const uint32_t low = seed * 22695477u + 1u;
  gRandomState = low;
}

int32_t RandomRange(int32_t lo, int32_t hi) {
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u);
  if (n <= 0) return lo;
  return lo + static_cast<int32_t>(Draw() % static_cast<uint32_t>(n));
}

void InitDeckAndPiles() {
  for (int i = 0; i < 53; ++i) Form1->Deck[i] = i;
  ResetPiles(53);
}

void InitTable() {
  InitDeckAndPiles();
  TForm1& f = *Form1;
  for (int r = 12; r < 16; ++r) FillPile(f.AuxRows[r], 53, 0);
  for (auto& row : f.RowHints) FillPile(row, 53, 0);
  for (auto& row : f.GridHints) FillPile(row, 5, 0);
  FillPile(f.FoundationHints, 25, 0);
}

void ClearTable52() {
  FillPile(Form1->Deck, 52, NoCard);
  ResetPiles(52);
}

void ShuffleDeck52() { Shuffle(Form1->Deck, 52); }
void ShuffleDeck53() { Shuffle(Form1->Deck, 53); }
void ShuffleCards53(int32_t* pile) { Shuffle(pile, 53); }
void CutDeck52() { Cut(Form1->Deck, 52); }
void CutDeck53() { Cut(Form1->Deck, 53); }
void CutCards52(int32_t* pile) { Cut(pile, 52); }
void CutCards53(int32_t* pile) { Cut(pile, 53); }
void CompactCards52(int32_t* pile) { Compact(pile, 52); }
void CompactCards53(int32_t* pile) { Compact(pile, 53); }
int32_t PopCard52(int32_t* pile) { return Pop(pile, 52); }
int32_t PopCard53(int32_t* pile) { return Pop(pile, 53); }
void PushCard52(int32_t* pile, int32_t card) { Push(pile, 52, card); }
void PushCard53(int32_t* pile, int32_t card) { Push(pile, 53, card); }
void AppendCards52(int32_t* dst, int32_t* src) { Join(dst, src, dst, src); }
void PrependCards52(int32_t* dst, int32_t* src) { Join(dst, src, src, dst); }

void SortCardsBySuit(int32_t* cards, int32_t* flagsA, int32_t* flagsB, int n) {
  RestartSort(cards, flagsA, flagsB, n,
              [](int32_t a, int32_t b) { return SuitKey(a) > SuitKey(b); });
}

void SortCardsByRank(int32_t* cards, int32_t* flagsA, int32_t* flagsB, int n) {
  RestartSort(cards, flagsA, flagsB, n,
              [](int32_t a, int32_t b) { return a % 13 > b % 13 && b != NoCard; });
}
