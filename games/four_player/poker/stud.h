// The stud tables, games 78 (Five Card Stud), 79 (Seven Card Stud) and 80
// (Indian Poker): one protocol of deals and betting turns, which each game
// runs with its own card counts, band of chips and decisions. The betting
// turns themselves are the draw-poker table's PokerRound (poker_betting.cpp)
// with the stud limits: a total of 5 in an earlier turn (the human may add
// chips above the bet once), 20 in the last (three times).
//
// Host fields, as the stud tables use them:
//   CardRows rows 0..3   the seats' cards in the order dealt; the cards a
//                        seat may not see are face down (RowFaceUp 0).
//   AuxRows row 4        the muck: the cards of dropped hands, and in Indian
//                        Poker the cards of past deals until the deck is
//                        made again, so every card lies somewhere.
//   AuxRows rows 0..3    Seven Card Stud: each seat's best five, copies.
//   Scores[4]            chips; HandTallies[4] what each has put in since the
//                        pot was last collected; Jackpot the pot (see
//                        PotGameStartMatch).
//   SeatStates[4]        0 still to act, 1 called, 2 dropped.
//   HandFlag, PlayCounter  raises in this turn, actions since it began or
//                        since its last raise.
//   Turn                 the seat to act; after a showdown the winner (the
//                        highest seat of a split), who is dealt first next.
//   ScratchA[0..4]       the panel buttons (poker_panel.h).
//
// PhasePlay steps: StudTurnStart opens an earlier betting turn (its round
// from StudEarlyRound), StudNextCard deals one card to every seat still in,
// StudLastTurnStart opens the last turn (from StudLastRound), then the calls,
// the showdown, the hand names and the end of the deal.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "games/four_player/four_player.h"
#include "games/four_player/poker/family_poker.h"
#include "games/four_player/poker_panel.h"

constexpr int StudMuckRow = 4;

enum StudStep : int32_t {
  StudTurnStart = 900,
  StudTurnShow = 901,
  StudNextCard = 8,
  StudLastTurnStart = 9,
  StudCallsBeforeShowdown = 18,
  StudShowdown = 20,
  StudHandNames = 21,
  StudDealEnd = 22,
};
// The first steps of the betting rounds (PokerRound First): the earlier
// turns' round takes steps 30 to 45, the last turn's 50 to 65.
constexpr int32_t StudEarlyFirst = 30;
constexpr int32_t StudLastFirst = 50;
// The stud tables' moves of the human on his turn: his bet in either
// round, from its prompt to his decision.
inline constexpr FourPlayerInput StudHumanMove[] = {
    {PhasePlay, StudEarlyFirst + RoundPrompt, PokerHumanInHand},
    {PhasePlay, StudEarlyFirst + RoundDecide, PokerHumanInHand},
    {PhasePlay, StudLastFirst + RoundPrompt, PokerHumanInHand},
    {PhasePlay, StudLastFirst + RoundDecide, PokerHumanInHand}};

struct StudGame {
  const FourPlayerGame* Table;
  int32_t StartChips;
  // Deals go on while every seat holds the table's DealChipsMin to
  // MostChips.
  int32_t MostChips;
  int Cards;  // a full hand: 5, 7 or 1
  // The decisions of an earlier and of the last betting turn: 0 nothing
  // (dropped), 1 drop, 2 call or bet, 3 raise; chips moved by the decision.
  int (*EarlyBet)(int seat);
  int (*FinalBet)(int seat);
  // The showdown's score of a seat that called.
  int32_t (*Score)(int seat);
  // The value of what a seat shows, which chooses the first to act; null:
  // Turn is kept (Indian Poker: the seat dealt first acts first).
  int32_t (*Visible)(int seat) = nullptr;
  // Hand names at the showdown.
  bool NamesHands = false;
  // Seven Card Stud: the best five of a full hand is raised at the
  // showdown, and only full hands are named.
  bool BestFiveOfSeven = false;
};

// ---- the shared steps ----

// The stud redraw: the table (panel, stock, hands), the chips and the pot,
// the portraits with computer seat `acting` (0 to 2) in row 1.
void StudRedraw(int acting = -1);
void StudDrawTable();
// Cards a seat holds in the first `n` slots of its row.
int StudCardCount(int seat, int n = 7);
// The seat with the highest value (the lowest seat of a tie).
int StudFirstToAct(int32_t (*value)(int seat));
// The rounds of the earlier and the last turn of game `g`.
PokerRound StudEarlyRound(const StudGame& g);
PokerRound StudLastRound(const StudGame& g);
// A seat's row to the muck: its cards leave the table.
void StudFold(int seat);
// Every deal: the ante, the hidden buttons, every seat to act. (The frame
// then ends the match at once when a seat is below the band.)
void StudAnte(const StudGame& g);
// The match set-up's fields: chips, pot, hidden buttons.
void StudStartMatch(const StudGame& g);
// A new deal of Five and Seven Card Stud: every row face up but the hole
// card slots, the muck empty, and the ante.
void StudStartDeal(const StudGame& g, std::initializer_list<int> holeSlots);
// The dealt hand: the human sees his own hole cards, and betting begins.
void StudAfterDeal();
// One step of PhasePlay.
void StudPlayStep(const StudGame& g);
// A new match: the muck of an interrupted one is gone (the tables'
// MatchSetUp).
void StudNewMatch(const FourPlayerGame& g);

// The frame's description of a stud table: the cards dealt from Turn,
// `dealSize` of them, the stud redraw with the chips, the computer seats by
// FirstOfTheBest, and a deal whose ante leaves a seat below `fewestChips`
// ends the match. `nextDeal` (optional) replaces the frame's deal set-up.
constexpr FourPlayerGame StudTable(int dealSize, int32_t fewestChips, void (*startMatch)(),
                                   void (*startDeal)(), void (*afterDeal)(),
                                   FourPlayerHook nextDeal = nullptr) {
  return PokerTable(dealSize, fewestChips, StudDrawTable, startMatch, startDeal, afterDeal,
                    StudNewMatch, StudHumanMove, nextDeal);
}

// What the other seats show (g.Visible) against a seat's own value `own`:
// some other seat shows more; every other seat shows less.
bool StudBelowAnyOther(const StudGame& g, int seat, int32_t own);
bool StudAboveEveryOther(const StudGame& g, int seat, int32_t own);
// The idle step of a stud game.
void StudIdle(const StudGame& g);

// ---- the computer's betting ----

// An earlier turn's decision of Five and Seven Card Stud. With no bet yet
// the seat opens with 2 to 5 chips when `strong` holds, else 1 to 5 (1 when
// it holds fewer than that); a seat that cannot meet the bet drops; else
// `answer` decides from the count of cards the seat holds in its first
// g.Cards slots.
int StudEarlyBet(const StudGame& g, int seat, bool (*strong)(int seat),
                 int (*answer)(int seat, int cards));
// The last turn's decision of Five and Seven Card Stud, by the seat's own
// value g.Score. With no bet yet a seat opens big, `bigOpening(own)` chips,
// when it holds more chips than a draw from 20 to its face plus 50 (the
// higher the face, the more it wants first) and shows above every other
// seat; else small. A seat that cannot meet the bet or shows below another
// drops; else it raises or calls.
int StudFinalBet(const StudGame& g, int seat, int32_t (*bigOpening)(int32_t own));
// A raise attempt of an earlier turn: with room to reach 5, a 1 drawn from
// 0..k and nobody's raise yet, a raise to a level drawn from the bet up to
// 5 (2 when that is the bet itself, 3 above it); otherwise a call (2).
int StudRaiseAttempt(int seat, int32_t k);
// The last turn's raise or call: with room to reach 20, a 1 drawn from
// 0..10 and fewer than four raises, a raise to a level from the bet to 20;
// otherwise a call. Returns 3 for a raise, 2 for a call.
int StudFinalRaiseOrCall(int seat);
// The small opening of a seat that does not open big: 2 chips one time in
// four when it holds more than one, else 1.
void StudSmallOpening(int seat);

// ---- the games' decisions and values ----
// EarlyBet and FinalBet of each game: the decision of a betting turn
// before the last and of the last (see StudGame).

// Five Card Stud (five_card_stud.cpp).
int FiveCardStudBet(int seat);
int FiveCardStudFinalBet(int seat);
// What the others see: the up cards, the hole card blanked for the count.
int32_t FiveCardStudVisible(int seat);

// Seven Card Stud (seven_card_stud.cpp).
int SevenCardStudBet(int seat);
int SevenCardStudFinalBet(int seat);
// The value of the best five of the seat's cards; the five are copied to
// the seat's AuxRows row.
int32_t SevenCardStudBestFive(int seat);
// What the others see: the four up cards of slots 2 to 5, valued in slots 1
// to 4 with slot 0 blank; the row is put back afterwards.
int32_t SevenCardStudVisible(int seat);
// Three (four) of the first five slots make a draw: as many of one suit, or
// as many ranks in a row, the ace below the two as well as above the king.
int PokerHasThreeCardDraw(int seat);
int PokerHasFourCardDraw(int seat);

// Indian Poker (indian_poker.cpp): both turns' decision, from the others'
// cards alone.
int IndianPokerBet(int seat);
