// Daihinmin (大貧民, game 65): what the game file, its computer player and
// their tests share.
//
// Strength orders the cards: the three is the weakest (1), the ace 12, the
// two the strongest plain card (13) and the joker stands above them all
// (14). A play is one or more cards of one strength; the joker may stand in
// for any rank, and alone it beats every single.
//
// Host fields of the game:
//   CardRows 0 to 3      the hands, slots 0 to 13 (the leader is dealt 14);
//                        RowRaised marks the cards a seat is about to play.
//   TablePile            the current trick (centre_pile.h), TablePileRaised
//                        the latest play; CardRows[ClearedRow] the tricks
//                        cleared away in this deal.
//   ScratchA[0], [1]     the strength and the number of cards of the play
//                        on the table; [1] 0: the table is empty, a free lead.
//   ScratchB[0..13]      counts by strength 1 to 14 (DaihinminCountCards).
//   SeatFlags[s]         seat s has passed in this trick.
//   HandTallies[s]       seat s's place points in this deal (15, 5, 1),
//                        0 while it still plays.
//   Foundations[0..3]    each seat's place points of the last deal: its title.
//   SidePot              0 on the first deal of a match (no exchange, seat 0
//                        leads), 1 afterwards. The game owns it and Turn.
//   WorkArray1[0..5]     the exchange: [0], [1] from the 大富豪, [2] from the
//                        富豪, [3] from the 貧民, [4], [5] from the 大貧民.
//   TrumpSuit            the PLAY button lit (the human's play chosen).
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "games/four_player/shedding/centre_pile.h"

constexpr int DaihinminHandSlots = 14;
constexpr int StrengthWeakest = 1;   // the three
constexpr int StrengthTwo = 13;      // the strongest plain card
constexpr int StrengthJoker = 14;

// Place points and titles: first, second, third and last out.
constexpr int PointsDaifugo = 15;    // 大富豪
constexpr int PointsFugo = 5;        // 富豪
constexpr int PointsHinmin = 1;      // 貧民
constexpr int PointsDaihinmin = 0;   // 大貧民

int DaihinminStrength(CardCode card);
// Counts seat's cards in slots 0 to 13 (only the raised ones when
// raisedOnly) into ScratchB: [strength - 1], the joker in [13]; [14] is 0.
void DaihinminCountCards(int seat, bool raisedOnly);

// The computer's move for `seat`: raises the cards it will play and returns
// 0, or returns 1 to pass. A free lead sets ScratchA[0] and ScratchA[1];
// a follow sets ScratchA[0] to its strength.
int DaihinminChoosePlay(int seat);

// The seat that leads the deal: seat 0 on a match's first deal, else the
// 大貧民 of the last deal (tested seat 3 first, then 0, 1, 2).
int DaihinminLeader();
// The cards the titles of the last deal give each other before play.
void DaihinminExchange();
// The computer players change seats, each with its face, its last-deal
// points and its score, so that play runs 大貧民, 貧民, 富豪, 大富豪 from
// seat 0 round to the human.
void DaihinminReseat();

// The steps of PhasePlay: the centre pile's, and its own between them.
enum DaihinminStep : int32_t {
  StepCheck = CentrePileCheck,  // deal or trick over?
  StepChoose = CentrePileChoose,
  StepPlay = 2,      // the raised cards go onto the pile
  StepAfter = 3,     // out or not, the next seat
  StepRedraw = CentrePileRedraw,
  StepNotice = 5,    // after the deal: the exchange message
  StepExchange = 6,  // the exchange, the human's hand sorted
};
// The steps of PhaseResolve.
enum DaihinminResolveStep {
  StepTrickOver = 0,
  StepDealOver = 1,
  StepMatchOver = 2,
  StepTitles = 3,
};
