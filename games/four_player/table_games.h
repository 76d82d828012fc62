// The named functions of the four-player table games at the root of the
// family (Baba Nuki, Chicken Run, Donuts, Fifty-One, Pig's Tail, Red and
// Black, Same, Usunoro, War): their computer players, their counts and their
// drawers, which the tests call. Authors and Go Fish are asking.h's.
#pragma once

#include <cstdint>

// ---- the Old Maid family, games 46 to 48 (baba_nuki.cpp) ----

// PhasePlay: seat PhaseStep (0 to 3) throws away its pairs, one a step;
// then the hands close up. PhaseResolve, the drawing of cards:
enum OldMaidStep : int32_t {
  // The out check: seats with empty hands go out and score; fewer than two
  // left ends the hand.
  OldMaidOutCheck = 0,
  // The drawer chooses the neighbour's card (the human: by the mouse).
  OldMaidChoose = 1,
  // The chosen card, seen raised for a moment, goes to the drawer.
  OldMaidTake = 2,
  OldMaidOutCheckAfterDraw = 3,  // the out check again
  // The drawer throws away the pair it made and shuffles; the next seat.
  OldMaidPairAndPass = 4,
  // The hand over: the next hand, or the match's end at 6 points.
  OldMaidHandOver = 6,
};

// Takes the first pair of equal ranks (never the joker) out of `row`;
// 1 when a pair went, else 0.
int DiscardOnePair(int32_t* row);
// Seat `seat` picks a card of its neighbour's hand to draw: the card is
// raised; 1 when one was found.
int BabaNukiDrawFromNeighbour(int seat);

// ---- Chicken Run, game 84 (chicken_run.cpp) ----

// A random card, never looking at the others' cards or the score: upward
// from a random slot, then downward from another, then upward once more,
// then the first card held.
int ChickenRunChooseCard(int seat);
// The computers' hands as face-down stacks, the human's clubs in a fan, the
// points under the portraits, and the card each seat has played beside its
// hand. There is no turn marker: everybody plays at once.
void DrawChickenRunTable();

// ---- Donuts, game 64 (donuts.cpp) ----

// The seat's move: a hand slot off the ring's last suit (FromHand + slot),
// turning the stock when the hand is empty, or none.
int DonutsChooseMove(int seat);
// The stock as a squared pile at (x, y), its layers in StockLayers.
void DrawDonutsStock(int x, int y, int size);
// The ring's cards at their places.
void DrawDonutsRing();
// Where ring slot `slot` lies.
void DonutsRingPlace(int slot, int& x, int& y);

// ---- Fifty-One, game 58 (fifty_one.cpp) ----

// The value of a hand: its best suit's points less the other suits', the
// joker adding 10 beside that suit's ace, else its own points.
int FiftyOneHandValue(const int32_t* cards);
// The computer's turn: 2 a pass (only with `mayPass`), 1 the whole table,
// 0 an exchange of the cards it raises in its row and the table's.
int FiftyOneChooseExchange(int seat, int mayPass);
// Whether the seat stops the round now: now and then, with a hand above its
// face's threshold.
int FiftyOneDecideStop(int seat);

// ---- Pig's Tail, game 56 (pigs_tail.cpp) ----

// The seat's card: from its hand off the suit on the table (FromHand +
// slot), else from the spiral, or none.
int PigsTailChooseCard(int seat);
// The spiral of face-down cards and its turned ones.
void DrawPigsTailSpiral();

// ---- Red and Black, game 82 (red_and_black.cpp) ----

// Which of the played card and the target wins the capture (TargetWins,
// PlayedWins or NeitherWins).
int RedAndBlackCaptureWinner();
// Seat p's card against the target: by side, then by colour, else its
// first card.
int RedAndBlackChooseCard(int p);
// The stacks, the won piles, the human's hand, the table cards, the stock
// and the turn marker.
void RedAndBlackDrawTable();

// ---- Same, game 85 (same.cpp) ----

// The up-piles of seats a and b show the same rank: 1, else 0.
int SameTopRanksEqual(int a, int b);
// The taker takes the giver's whole up-pile into its won cards.
void SameTakePile(int taker, int giver);
// A stock or up-pile as a small stack: one layer a card up to three, then
// one more for every fourteen, each showing the row's card 0 (its face for
// an up-pile) and raised while the row's first raised flag is set.
void SameDrawPile(int x, int y, int size, int row);
// The stocks, the up-piles and the tallies of the four seats.
void DrawSameTable();

// ---- Usunoro, game 54 (usunoro.cpp) ----

// Seat `seat` grabs a token when it may (four of a kind, or a token already
// taken): 1 when it took one.
int UsunoroTryGrab(int seat);
// The seat lays the card it passes on in its pass slot.
void UsunoroChoosePass(int seat);
// The human's row of cards.
void DrawUsunoroHumanRow();
// Every seat's cards, face up (the end of a deal).
void DrawUsunoroHands();
// Each seat's penalty letters.
void DrawUsunoroPenalties();
// The first n letters of the penalty strip at (x, y).
void DrawPenaltyStrip(int n, int x, int y);
// The tokens, lit where taken.
void DrawUsunoroTokens();

// ---- War, game 61 (war.cpp) ----

// The seats' piles and counts and the cards they have played.
void DrawWarTable();
