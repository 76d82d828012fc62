// The rules and drawers of the two-player games that other files and the
// tests call, game by game. Each is defined in its game's file; what a file
// keeps to itself lies in its anonymous namespace. (The entry points the
// frame calls are in entries.h.)
#pragma once

#include "games/two_player/two_player.h"

// ---- Beat Your Neighbour (30) and Speed (31) ----
// The human's stock is row 0, the computer's row 1; rows 2 and 3 the played
// piles, rows 4 and 5 the payment (or open) slots.

// What a card leads to (kept in MoveResult).
enum RaceOutcome : int {
  RaceComputerWon = 0,
  RacePlayOn = 1,
  RaceHumanWon = 2,
  RaceHumanTookTable = 3,     // Beat Your Neighbour: the human takes the table
  RaceComputerTookTable = 4,  // and the computer does
};

// The lay-out of both: rows 0 to 7 emptied with the played piles face up, a
// new deck, nothing owed, the human first.
void BeatYourNeighbourLayOut();
// The description of a race on this table: `g` counted by deals and laid
// out by BeatYourNeighbourLayOut where it gives no lay-out of its own.
constexpr TwoPlayerGame RaceGame(TwoPlayerGame g) {
  g.Count = TwoPlayerCount::Deal;
  if (!g.LayOut.Given()) g.LayOut = BeatYourNeighbourLayOut;
  return g;
}
// Turn's card: the top of its stock onto its played pile, or into its
// payment row while it owes. RacePlayOn when played; with an empty stock
// the other side has won.
int PlayBeatYourNeighbourCard();
// After a card: play goes on, a side took the table, or a side won (the
// side to play is out of cards).
int ResolveBeatYourNeighbourTrick();
// The two stocks, the two played piles and the two rows of payment (or
// open) slots, `humanSlots` and `computerSlots` of them shown.
void DrawBeatYourNeighbourTable(int humanSlots, int computerSlots);
void DrawBeatYourNeighbourTurnMarker(int side);

// Speed: the computer's move at its pace (1 when it moved or filled a
// slot); in auto-play both sides' moves; CheckSpeedState: the side out of
// cards has won, else RacePlayOn (a stall stops play until the human
// restarts).
int SpeedComputerMove();
int SpeedAutoMove();
int CheckSpeedState();

// ---- Gin Rummy, Oklahoma Gin, Knock Rummy (32 to 34) ----
void DrawRummyHands();
void DrawRummyStatus(int side, int variant);

// ---- Piquet (35) ----
void DrawPiquetTable();
void DrawPiquetStatus(int side);
// Side p's sets (ScratchC) and sequences (ScratchD) of its sorted hand,
// ScratchA its cards, ScratchE how much each card takes part in.
void EvaluatePiquetCombinations(int p);
// Side p exchanges its weak cards for talon cards; 1 while the talon holds
// a card afterwards.
int PiquetExchange(int p);
void PiquetComputerLead(int p);
void PiquetComputerFollow(int p);

// ---- Ecarte (36) ----
void DrawEcarteTable();
// Side p's wish for an exchange: 1 with the cards it would give away
// raised.
int EcarteDecideProposal(int p);
int EcarteComputerLead(int p);
int EcarteComputerFollow(int p);

// ---- Sixty-six (37) ----
void DrawSixtySixTable();
void DrawSixtySixStatus(int side);
void SixtySixComputerFirstLead(int p);
void SixtySixComputerLead(int p);
void SixtySixComputerFollow(int p);

// ---- American Pinochle (38) ----
// Side p's card into its trick slot; 1 when one was played.
int PinochleChooseCard(int p);

// ---- Mate (39) ----
int MateCanFollow(int side);
int MateChooseLead(int side);
int MateChooseFollow(int side);

// ---- Fifteen (40) ----
// 1 when the side draws another card.
int FifteenComputerDraws(int side);

// ---- Casino (41) ----
// Every table card carries a build id in RowFaceUp row 4: cards with the
// same absolute id form one group.
int CasinoFreeBuildId();
// Raises the table cards that a card of value v would capture; returns
// their weight for the computer (0: none).
int CasinoFindSums(int v);
// Raises loose cards (none raised yet) that add up to n in the first way
// found; 1 when found.
int CasinoFindCombo(int n);
// What a card of value p played towards a build of t would take: 2 a pair
// build (p == t), 1 a sum build, 0 none; the cards raised.
int CasinoFindBuild(int p, int t);
int CasinoChooseTrail(int seat);
// The computer's move for `seat`, its cards raised: 0 trail, 1 capture, 2 a
// sum build, 3 a pair build.
int CasinoChooseMove(int seat);
// The human's capture, build and pair build, judged on his raised cards.
int CasinoCheckCapture();
int CasinoCheckBuild();
int CasinoCheckPairBuild();
void CasinoScoreCard(int seat, int card);
void CasinoDrawTable();

// ---- Gops (42) ----
int GopsChooseBid(int seat);
void GopsDrawTable();
void GopsDrawScores();

// ---- Jass (43) ----
// 2 when side has the meld of `type` complete, 1 when one card it lacks can
// still come, 0 else; `start` the lowest card of a sequence found.
int JassFindMeld(int side, int type, int& start);
void JassApplyMeld(int side, int type, int start);
int JassChooseLead(int side);
int JassChooseFollow(int side);
int JassChooseMeld(int side);
void JassScoreMeld(int side);

// ---- Forty-One (44) ----
int FortyOnePileTotal();
// The pile's total with `card` laid on it.
int FortyOneTotal(int card);
// The slot side `seat` lays, or NoCard to pass.
int FortyOneChooseCard(int seat);
void FortyOneDrawTable();
void FortyOneDrawScores(int turn);

// ---- Scopa (45) ----
// What the raised hand card takes: 1 the table cards of its value, 2 the
// whole table (its total), 0 nothing, 99 no card raised; `mark` raises
// them.
int ScopaFindCapture(int seat, int mark);
// The hand slot the computer plays (99 for none).
int ScopaChooseCard(int seat);
void ScopaLayCard(int seat);
void ScopaTakeCards(int seat);
void ScopaDrawTable();
