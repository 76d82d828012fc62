// What the trick games around the trick routine (trick.h) share: their
// description (TrickGame), the deal that starts at Turn, the tables, the
// starts of a match and a deal, the four-number panel, one play loop, the
// end of a match and the computers' searches of a hand and a trick.
//
// Every trick game plays through the loop: Four Jacks, Confirmation, Last
// In, Whist, Seven Up, Hearts, Reversi, the bidding games (bidding.h) and
// the joker trick games (joker_tricks.h) each give it their own deck
// filter, deal start, judge and score; the loop runs the rest:
//   PhasePlay step 0   the game's DealOver: true ends play (PhaseResolve 0),
//                      else step 1.
//   step 1             the seat at Turn plays: the human (auto-play off)
//                      waits (FourPlayerWaitForHuman) with a redraw every
//                      10 ticks for the game's input, which plays the card and sets step 2; a
//                      computer seat plays by the game's ChooseCard. A seat
//                      with no card to play goes to step 3.
//   step 2             SoundCard, the acting portrait, the game's Played
//                      (a count, say), the hand closed up (CloseUp, else
//                      CompactCards52).
//   step 3             every seat has played or holds no card: step 4;
//                      else Turn passes on and step 0 (or, for a game
//                      whose AfterPassOn says so, straight to step 1).
//   step 4             JudgeDelay, the game's Judge: Turn to the taker, the
//                      score, its own redraw with the portraits of the trick.
//   step 5             the game's Gather (null: TrickClear), a redraw, then
//                      step AfterGather: 0, or a step of the game's own
//                      (the draw from the stock of the joker trick games).
// Other PhasePlay steps (a bid, a trump shown) go to the game's OtherStep.
// Every play step starts at a delay of 15 ticks.
//
// DrawFourScores is the panel of four numbers beside the seats: the bid
// counters of Confirmation, the deal points of Two-Ten-Jack (a game's
// FourPlayerGame::DrawStatus or DrawTable draws it). A game that keeps Turn
// deals from it (FourPlayerDeal::OnePerSeat with KeepsTurn), which leaves
// the first slots of the seats before Turn empty: TrickCloseUpHands, as its
// AfterDeal or the first thing of its own, closes them up (Four Jacks,
// Confirmation and Whist here; Face Cards, Two-Ten-Jack and Seven Up deal
// the same way).
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "games/four_player/four_player.h"

// The portrait of a computer seat whose side lost a trick or a deal.
constexpr int PortraitDidBadly = 5;

// The table of most trick games: the stock at (530, 150), the hands and the
// trick.
void DrawTrickTable();
// The table of the trick games with a trump: the hands, the trick, the
// suit selector lit at TrumpSuit (when `showTrump`) and the stock at
// (530, 150).
void DrawTrumpTrickTable(bool showTrump);
// At every deal: the trick face up, nobody led, no trick counted.
void TrickStartDeal();
// At a match set-up and after each banner: nobody has led.
void TrickStartMatch();
// A new match (FourPlayerGame::MatchSetUp) of a game that keeps Turn: the
// first deal starts at seat 0; a match after a banner starts where the last
// one ended.
void TrickMatchFromSeat0(const FourPlayerGame& g);

// The loop's PhasePlay steps, as above.
enum TrickTableStepName : int32_t {
  TrickCheckOver = 0,
  TrickSeatPlays = 1,
  TrickCardPlayed = 2,
  TrickAllPlayed = 3,
  TrickJudgeStep = 4,
  TrickGatherStep = 5,
};

// The human plays his card at the loop's step 1, while he holds one.
bool TrickHumanHoldsCards();
inline constexpr FourPlayerInput TrickHumanMove[] = {
    {PhasePlay, TrickSeatPlays, TrickHumanHoldsCards}};

// The description of a trick game: `dealSize` cards (0: the whole deck)
// from the stock at (530, 150), ties among the computers to the lower seat,
// and the game's own removals (null: none), table, start values and status
// (`drawStatus` null and `statusMode` 0: the standard one). A game that
// keeps Turn from deal to deal (`keepsTurn`), the last trick's taker being
// dealt to first and leading, starts a new match from seat 0
// (TrickMatchFromSeat0).
constexpr FourPlayerGame TrickGame(int dealSize, void (*removals)(), void (*drawTable)(),
                                   void (*startMatch)(), void (*startDeal)(),
                                   void (*afterDeal)(), void (*drawStatus)(int, int) = nullptr,
                                   int statusMode = 0, bool keepsTurn = true) {
  return {.Removals = removals,
          .DealSize = dealSize,
          .StockX = 530,
          .StatusMode = statusMode,
          .DrawStatus = drawStatus,
          .Order = ComputerOrder::FirstOfTheBest,
          .KeepsTurn = keepsTurn,
          .DrawTable = drawTable,
          .StartMatch = startMatch,
          .StartDeal = startDeal,
          .AfterDeal = afterDeal,
          .MatchSetUp = keepsTurn ? TrickMatchFromSeat0 : nullptr,
          .HumanMove = TrickHumanMove};
}

// TablePile empty, every slot face up.
void ClearTablePile();
// The standard redraw after a trick: the taker's portrait in `takerRow`, the
// other computers' in `othersRow`.
void TrickRedrawTaker(const FourPlayerGame& g, int taker, int takerRow = PortraitWinner,
                      int othersRow = PortraitDidBadly);
// The trick gathered (TrickClear) with a pause of 60 ticks: a TrickTable's
// Gather.
void TrickGatherAfterPause();
// The cards marked (RowRaised) among a hand's first `slotCount` slots move to
// `pile` (AppendCard), leaving gaps; every mark is taken off.
void MoveMarkedCards(int seat, int32_t* pile, int slotCount = 53);
// Some seat's Scores reach `target`.
bool AnyScoreReaches(int32_t target);

// PhaseResolve of a match of several deals, Scores the measure: at step 0
// `scoreDeal` scores the deal and tells whether the match is over; when it
// is not, it has shown the deal and handed over to the next start click;
// when it is, Turn becomes the winner and step 1 runs the end test, whose
// winner it returns (-1 at any other step). Every step starts at a delay of
// 15 ticks, the end test at 30.
int TrickMatchEnd(const FourPlayerGame& g, bool (*scoreDeal)(const FourPlayerGame& g));
// A deal of the match is over and shown, every computer portrait acting:
// after 30 ticks the next start click deals again.
void TrickShowDealEnd(const FourPlayerGame& g);
// The end test of a partnership match (seats 0 and 2 against 1 and 3, the
// human's side; partners hold equal Scores), Turn being the winner: the
// winning side's portraits, a human win counted, PhaseWon or PhaseLost.
void TeamMatchOver(const FourPlayerGame& g);

// HandTallies[0] to [3] as nine-digit numbers at x = 320, y = 70, 150, 230
// and 310, first digit colour, no label: the digits fill x = 360 to 450. A
// negative number shows its minus sign.
void DrawFourScores();

// Rows 0 to 3 closed up: a deal from Turn leaves the first slots of the
// seats before Turn empty.
void TrickCloseUpHands();

// Whist and Last In show a seat's trump card after the deal, in the steps
// after the loop's.
enum TrumpShownStep : int32_t {
  ShowTrumpStep = 6,
  HideTrumpStep = 7,
};

struct TrickTable {
  const FourPlayerGame* table = nullptr;
  bool (*DealOver)() = nullptr;
  // Plays a card for the seat (trick.h's TrickPlayCard); 1 when it has none.
  int (*ChooseCard)(int seat) = nullptr;
  void (*Played)(int seat) = nullptr;
  void (*CloseUp)(int seat) = nullptr;
  // The step after Turn has passed on within a trick.
  int AfterPassOn = 0;
  int JudgeDelay = 30;
  void (*Judge)() = nullptr;
  void (*Gather)() = nullptr;
  int AfterGather = 0;
  void (*OtherStep)() = nullptr;
};

// One PhasePlay step of the loop above.
void TrickTableStep(const TrickTable& t);

// A seat has played to the trick or holds no card (it sits the trick out).
bool TrickSeatDone(int seat);

// The portraits after a trick: the taker's in `takerRow`, the other
// computers' in `othersRow`; all three in `othersRow` when the human took it.
void DrawTakerPortraits(int taker, int takerRow, int othersRow);

// Card choice for the computers of the plain trick games: slots of a seat's
// hand (CardRows[seat]) by rank, scanning slots in order so that among equal
// cards the first in the hand is chosen. `fits` filters the cards; each
// returns -1 when no card qualifies.
template <typename Fits>
int TrickSlotOfRank(int seat, int rank, Fits fits) {
  for (int s = 0; s < 52; ++s) {
    const CardCode c = Form1->CardRows[seat][s];
    if (IsPlainCard(c) && CardRank(c) == rank && fits(c)) return s;
  }
  return -1;
}

template <typename Fits>
int TrickLowest(int seat, Fits fits) {
  for (int rank = RankTwo; rank <= RankAce; ++rank) {
    const int s = TrickSlotOfRank(seat, rank, fits);
    if (s >= 0) return s;
  }
  return -1;
}

// The highest card passing `fits` of a rank above `above`.
template <typename Fits>
int TrickHighestAbove(int seat, int above, Fits fits) {
  for (int rank = RankAce; rank > above; --rank) {
    const int s = TrickSlotOfRank(seat, rank, fits);
    if (s >= 0) return s;
  }
  return -1;
}

// The highest card, a trump (`isTrump`) before any other card of its rank.
template <typename IsTrump>
int TrickHighestTrumpFirst(int seat, IsTrump isTrump) {
  for (int rank = RankAce; rank >= RankTwo; --rank) {
    int s = TrickSlotOfRank(seat, rank, isTrump);
    if (s < 0) s = TrickSlotOfRank(seat, rank, [](CardCode) { return true; });
    if (s >= 0) return s;
  }
  return -1;
}

// The highest rank among the trick's plain cards that pass `fits`; -1 for
// none.
template <typename Fits>
int TrickTopRank(Fits fits) {
  int best = -1;
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode c = Form1->CardRows[PlayedRow][seat];
    if (IsPlainCard(c) && fits(c) && CardRank(c) > best) best = CardRank(c);
  }
  return best;
}
int TrickTopRankOfSuit(int32_t suit);

// The first of a hand's first `slotCount` slots whose card passes `fits`; -1
// for none.
template <typename Fits>
int TrickFirstSlot(int seat, Fits fits, int slotCount = 52) {
  for (int s = 0; s < slotCount; ++s) {
    const CardCode c = Form1->CardRows[seat][s];
    if (c != NoCard && fits(c)) return s;
  }
  return -1;
}

// The lowest card passing `fits` among a hand's first `slotCount` slots, or the
// highest with `highest`; of equal ranks the first slot; -1 for none.
template <typename Fits>
int TrickRankedSlot(int seat, bool highest, Fits fits, int slotCount = 52) {
  for (int i = 0; i <= RankAce; ++i) {
    const int rank = highest ? RankAce - i : i;
    const int s = TrickFirstSlot(seat, [&](CardCode c) { return CardRank(c) == rank && fits(c); }, slotCount);
    if (s >= 0) return s;
  }
  return -1;
}
