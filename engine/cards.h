// The card vocabulary every game speaks: a card code is suit * 13 + rank
// index, the jokers are 52 and 53, and NoCard (99) marks an empty slot.
#pragma once

#include "engine/host.h"

enum CardSuitId : int32_t {
  SuitSpades = 0,
  SuitHearts = 1,
  SuitDiamonds = 2,
  SuitClubs = 3,
};

// Rank indices: the two is 0 and the ace 12.
enum CardRankId : int32_t {
  RankTwo = 0,
  RankThree = 1,
  RankFour = 2,
  RankFive = 3,
  RankSix = 4,
  RankSeven = 5,
  RankEight = 6,
  RankNine = 7,
  RankTen = 8,
  RankJack = 9,
  RankQueen = 10,
  RankKing = 11,
  RankAce = 12,
};

constexpr CardCode JokerCode = 52;
constexpr CardCode SecondJokerCode = 53;

constexpr CardCode MakeCard(int suit, int rank) { return suit * 13 + rank; }
constexpr int CardSuit(CardCode c) { return c / 13; }
constexpr int CardRank(CardCode c) { return c % 13; }
constexpr bool CardIsRed(CardCode c) { return c >= 13 && c <= 38; }
// A face of the 52-card deck (not a joker, back, marker or empty slot).
constexpr bool IsPlainCard(CardCode c) { return c >= 0 && c < 52; }

// ---- rank orders ----

// Ace high: the two counts 2, the ten 10, the jack 11 ... the king 13 and
// the ace 14.
constexpr int AceHighValue(CardCode c) { return CardRank(c) + 2; }
// Ace low: the ace counts 1, the two 2 ... the king 13.
constexpr int AceLowValue(CardCode c) { return CardRank(c) == RankAce ? 1 : CardRank(c) + 2; }
// The place in the ace-low order: the ace 0, the two 1 ... the king 12.
constexpr int AceLowOrder(CardCode c) { return AceLowValue(c) - 1; }
// The ranks as one circle (... queen, king, ace, two, three ...), for games
// that build round the corner: the rank one above and one below.
constexpr int WrappedRankAbove(int rank) { return (rank + 1) % 13; }
constexpr int WrappedRankBelow(int rank) { return (rank + 12) % 13; }
// The card of the same suit one rank higher in the ace-low order (ace, two
// ... king), NoCard above the king; and one rank lower, NoCard below the ace.
constexpr CardCode SuitCardAbove(CardCode c) {
  return CardRank(c) == RankKing ? NoCard : CardRank(c) == RankAce ? c - 12 : c + 1;
}
constexpr CardCode SuitCardBelow(CardCode c) {
  return CardRank(c) == RankAce ? NoCard : CardRank(c) == RankTwo ? c + 12 : c - 1;
}

// ---- decks ----

// The decks the games play with: the 52 cards, the 52 and one joker, the
// 32 cards from the seven to the ace, the 40 cards without the eights,
// nines and tens, and two copies each of the nine to the ace (48).
enum CardDeck : int32_t { Deck52, Deck53, Deck32, Deck40, Deck48 };

// How many copies of card code c the deck holds: 0, 1 or 2.
constexpr int DeckCopies(CardDeck deck, CardCode c) {
  if (c == JokerCode) return deck == Deck53 ? 1 : 0;
  if (!IsPlainCard(c)) return 0;
  const int r = CardRank(c);
  switch (deck) {
    case Deck32: return r >= RankSeven ? 1 : 0;
    case Deck40: return r < RankEight || r > RankTen ? 1 : 0;
    case Deck48: return r >= RankNine ? 2 : 0;
    default: return 1;
  }
}
constexpr int DeckSize(CardDeck deck) {
  int n = 0;
  for (CardCode c = 0; c <= JokerCode; ++c) n += DeckCopies(deck, c);
  return n;
}

// ---- piles ----

// The cards at the front of a pile, before its first empty slot, looking at
// no more than `width` slots.
inline int PileCount(const int32_t* pile, int width = 52) {
  int n = 0;
  while (n < width && pile[n] != NoCard) ++n;
  return n;
}
// The slots of the first n that hold anything but NoCard, gaps or not.
inline int CardsIn(const int32_t* cells, int n) {
  int count = 0;
  for (int i = 0; i < n; ++i) count += cells[i] != NoCard ? 1 : 0;
  return count;
}
