// Poker hands as one number, for every poker table of the collection (the
// draw-poker family, low ball and the stud games).
//
// EvaluatePokerHand reads SeatStates[p] and slots 0..4 of CardRows row p and
// returns the seat's HandScore: the better poker hand always has the larger
// score, so winners, rankings and opening requirements are plain integer
// comparisons. EvaluateLowHand scores the same slots for low ball, where the
// lower LowScore wins. DrawHandName writes the name of a score straight onto
// the window's picture (Image1), never into the back buffer. Nothing here
// writes a host field or keeps state of its own.
//
// An empty slot (99) is no card wherever it stands, so the stud games may
// blank a hole card in the middle of a row and score the cards left; any code
// outside the 52 faces counts as an empty slot too.
#pragma once

#include <cstdint>
#include <string>

// HandScore, by category (larger is better; each category lies wholly above
// the ones before it):
//   0                      a dropped seat, or no card at all
//   2..14                  high card: the highest rank index + 2
//   100P + 202 + k         one pair P, k the highest other rank
//                          (100P + 200 with no other card)
//   10000(H+2) + 100L + k + 202   two pair H over L, k the fifth card
//                          (... + 200 with no fifth card)
//   200200 + 100t          three of a kind
//   210200 + 100h          straight to h; ace to five is 210500
//   82742 + r0 + 14r1 + 196r2 + 2744r3 + 38416r4
//                          flush, r0..r4 its ranks ascending (base 14)
//   600202 + 100t + p      full house
//   610200 + 100r          four of a kind
//   620200 + 100h          straight flush; ace to five is 620500
//   630000                 royal straight flush
// Only the named kickers count: two pairs of aces with the same highest
// other card score the same whatever the remaining cards are.
constexpr int32_t HandScoreRoyalFlush = 630000;

// The HandScore of seat p (0..3); 0 when SeatStates[p] is 2 (dropped), when
// the slots hold no card, or for any other p.
int32_t EvaluatePokerHand(int p);

// The LowScore of seat p (0..3) for low ball: the ace is the lowest card
// (low value 1, the two 2 ... the king 13), straights and flushes do not
// count, and the lower score wins:
//   v(highest card)                         no pair
//   100 v(pair) + v(highest other card)     one pair
//   10000 v(H) + 100 v(L) + v(fifth card)   two pair, H the pair of the
//                                           higher rank index (aces over
//                                           kings make 11312 with a queen)
//   200000 + 100 v(three)                   three of a kind
//   600000 + 100 v(three) + v(pair)         full house
//   610000 + 100 v(four)                    four of a kind
// SeatStates is not read. A card missing from a partial hand adds nothing;
// a hand with no card scores 0, which no showdown counts.
int32_t EvaluateLowHand(int p);

// The text DrawHandName writes for a score: rank labels followed by the
// hand's name, by the score's range; a flush shows its score's digits, and
// low scores read through the same ranges (a low two pair of aces falls in
// the one-pair range). Empty above HandScoreRoyalFlush.
std::string HandNameText(int32_t score);

// Writes HandNameText(score) with its top-left corner at (x, y) onto the
// window's picture, transparent, in the given point size and 0xRRGGBB
// colour (the poker tables write it in their 24-point yellow), a caption
// standing through the step's pause (match.h). It does not touch the back
// buffer or BackBufferDirty.
void DrawHandName(int x, int y, int32_t score, int pointSize = 24, uint32_t rgb = 0xFFFF00);

// The rank label index clamped to 0..14.
int ClampRankLabel(int i);
