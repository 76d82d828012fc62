// What Face Cards (game 89) and Two-Ten-Jack (game 90) share: the pack with
// the joker in place of the two of clubs, three deals with clubs, diamonds
// and hearts as trumps, hands of four refilled from the stock after each
// trick, the first trick that may not be led with a trump or a spade, the
// face-down play of a hand that holds nothing else, the void trick of four
// face-down cards, the powers of the joker and the three of spades, and the
// human's card (FaceCardsMouseDown, the mouse handler of both games).
//
// Row 4 is the trick; its RowFaceUp flag of slot p is 0 for a card seat p
// played face down. LeadSuit is the suit led, JokerLed or ThreeOfSpadesLed,
// or NoSuit while nobody has led face up. SidePot is the first-trick flag:
// 0 until a trick of the deal has been judged. TrumpSuit counts the deals
// down: 4 before the first deal, then 3 (clubs), 2 (diamonds), 1 (hearts).
//
// A game gives its own trick judge and scoring and its computer player;
// the rest of its play is JokerTrickTable's loop (trick_table.h) with the
// steps below:
//   step 4   JokerTrickJudge: a trick with a face-up card goes to the
//            game's judge, which scores it; four face-down cards are void
//            ("勝負が成立しませんでした。"), scored by nobody, and the
//            seat of the fourth card leads the next trick, again a first
//            trick.
//   step 5   JokerTrickGather: the cards leave play.
//   step 6   JokerTrickDrawStep: each seat from the taker on draws a card
//            from the stock into slot 5, shown face up for a moment;
//   step 7   turned down again and the hands closed up; step 0.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/trick_table.h"

// LeadSuit when the joker or the three of spades was led.
constexpr int32_t JokerLed = 52;
constexpr int32_t ThreeOfSpadesLed = 53;
constexpr CardCode ThreeOfSpades = MakeCard(SuitSpades, RankThree);
constexpr CardCode AceOfSpades = MakeCard(SuitSpades, RankAce);
// TrumpSuit before the first deal (no suit lit) and during the last deal.
constexpr int32_t JokerTrickNoTrump = 4;
constexpr int32_t JokerTrickLastTrump = SuitHearts;

// The parts of the game description both games share.
void JokerTrickRemovals();    // the joker in place of the two of clubs
void JokerTrickStartMatch();  // trumps from clubs again, Turn 0
void JokerTrickStartDeal();   // rows 3 and 4 face up, no lead, no first trick yet
void JokerTrickAfterDeal();   // hands closed up, the next trump
// The table: hands, trick, the suit selector (once dealt) and the stock.
void JokerTrickDrawTable();

// Whether a card seat `seat` holds passes `fits`.
bool JokerHandHolds(int seat, bool (*fits)(CardCode));
bool IsTrump(CardCode c);
bool IsSpade(CardCode c);
// Neither trump nor spade: a card that may lead the first trick (the joker
// is one).
bool MayLeadFirstTrick(CardCode c);
// The first trick of the deal and nobody has led face up yet.
bool JokerFirstTrickLead();

// Whether seat may play the card in slot `slot` now, and whether it would go
// face down (the human's and the computer's rules alike).
bool JokerTrickMayPlay(int seat, int slot);
bool JokerTrickPlaysFaceDown(int seat);
// Seat plays the card in slot `slot` to the trick: face down, or face up
// and, when nobody has led, leading (JokerLed, ThreeOfSpadesLed, the suit).
void JokerTrickPlay(int seat, int slot);

// The computer searches its hand (never more than four cards when it plays)
// with trick_table.h's TrickSlotOfRank and TrickHighestAbove, which pass
// the joker by, and with JokerLowest where the rules rank the joker with
// the twos: the lowest card passing `fits`; -1 for none.
template <typename Fits>
int JokerLowest(int seat, Fits fits);
// The slot holding `card` among the first four; -1 for none.
int JokerSlotOf(int seat, CardCode card);
// The highest rank among the trick's cards (face-down ones too) that pass
// `fits`; -1 for none.
template <typename Fits>
int JokerTrickHighRank(Fits fits);
bool JokerInTrick();
// The computer's card to a face-up lead, both games alike: to the joker
// the lowest trump, else the lowest card; to the three of spades the joker,
// else the lowest spade when the joker is in the trick, else the highest
// from the ace down to the three, else the lowest card; to a suit it holds
// the highest card that beats the trick (none beats a trump), else its
// lowest of the suit. JokerVoidInLead when it holds none of the led suit:
// the game's own choice.
constexpr int JokerVoidInLead = -2;
int JokerFollowSlot(int seat);

// The judges' pieces. Only face-up cards win. The first of seats 0 to 3
// whose face-up card passes `fits`, -1 for none.
int JokerFirstFaceUp(bool (*fits)(CardCode));
// The seat whose face-up card of `suit` outranks every other face-up card of
// that suit, -1 for none.
int JokerHighestFaceUp(int32_t suit);
// The joker led: its seat. The three of spades led: with the joker in the
// trick the three's seat; without, LeadSuit becomes spades and -1 is
// returned for the game's own rules. Any other lead: -1.
int JokerLeadRules();

// The step-4 judge: `judge` finds the taker of a trick with a face-up card,
// `score` credits the trick's cards to him.
void JokerTrickJudge(const FourPlayerGame& g, int (*judge)(), void (*score)(int taker));
// Steps 6 and 7 (the loop's OtherStep).
void JokerTrickDrawStep(const FourPlayerGame& g);
// The loop's DealOver: no card left in the hands, the trick or the stock.
bool JokerTrickDealOver();
// After a deal: the next deal waits for the click, or after the third the
// match ends, highest score best, in two steps: the winner is found and
// takes the turn, then the result is drawn and counted.
void JokerTrickResolve(const FourPlayerGame& g);

// The draw step after the gather (the loop's AfterGather).
constexpr int JokerTrickDrawStepNo = 6;

// The computer's card, both games alike but for their lead to a trick after
// the first (`lead`, a slot) and for a game whose spades cost points
// (`shedsSpades`): the first trick is led with the joker, else the highest
// card that may lead it, else the card that goes face down (the highest
// spade when it sheds them, else the lowest card); a face-up lead is
// followed by JokerFollowSlot; holding none of the led suit, it trumps
// above the trick's highest trump (a spade above it first when it sheds
// them), else throws its lowest card but a trump, else its lowest.
int JokerTrickChooseCard(int seat, int (*lead)(int seat), bool shedsSpades);

// A joker trick game's description: its status drawer (null: the standard
// one) and its own start values around the shared ones.
constexpr FourPlayerGame JokerTrickGame(void (*drawStatus)(int, int), void (*startMatch)(),
                                        void (*startDeal)()) {
  FourPlayerGame g = TrickGame(16, JokerTrickRemovals, JokerTrickDrawTable, startMatch, startDeal,
                               JokerTrickAfterDeal, drawStatus);
  g.KeepsSidePot = true;
  return g;
}

// The loop of a joker trick game `G`. Only the game's computer player
// (`Choose`), judge (`Winner`) and scoring (`Score`) differ.
template <const FourPlayerGame& G, int (*Choose)(int seat), int (*Winner)(),
          void (*Score)(int taker)>
constexpr TrickTable JokerTrickTable() {
  return {
      .table = &G,
      .DealOver = JokerTrickDealOver,
      .ChooseCard = Choose,
      .JudgeDelay = 60,
      .Judge = [] { JokerTrickJudge(G, Winner, Score); },
      .Gather = TrickGatherAfterPause,
      .AfterGather = JokerTrickDrawStepNo,
      .OtherStep = [] { JokerTrickDrawStep(G); },
  };
}

// ---- template definitions ----

template <typename Fits>
int JokerLowest(int seat, Fits fits) {
  const int32_t* hand = Form1->CardRows[seat];
  for (int rank = RankTwo; rank <= RankAce; ++rank)
    for (int s = 0; s < 52; ++s)
      if (hand[s] != NoCard && CardRank(hand[s]) == rank && fits(hand[s])) return s;
  return -1;
}

template <typename Fits>
int JokerTrickHighRank(Fits fits) {
  int best = -1;
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode c = Form1->CardRows[PlayedRow][seat];
    if (c != NoCard && fits(c) && CardRank(c) > best) best = CardRank(c);
  }
  return best;
}
