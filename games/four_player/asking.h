// The asking games, Authors (game 66) and Go Fish (game 67): the seat to
// move asks another seat for a card (Authors) or a rank (Go Fish) and goes
// on while the asks are answered; four cards of a rank in one hand make a
// book, laid aside for a point. The deal ends when all 13 books are down.
//
//   CardRows[0..3]   the hands, 52 slots; RowFaceUp shows the human's cards
//                    and a card being handed over, RowRaised the cards shown
//                    as they change hands.
//   Scores[s]        seat s's books.
//   Turn, PickRow    the asking seat and the seat asked.
//   PickIndex        the card named (Go Fish asks for its rank); NoCard
//                    while none is named.
//   WorkArray2       who may hold each card (may_hold.h).
//   WorkArray1       the request board's state of each card, rebuilt by
//                    every drawing of the board.
//   SeatStates[s]    Go Fish: 1 once seat s is out (no cards and no stock).
//
// Both games deal through the frame into PhasePlay, where the books of the
// dealt hands are laid (AskingOpeningBooks); the asks are PhaseResolve, the
// steps of AskStep, whose AskName with Turn 3 is the human's: he names a
// card on the board at the bottom right, then clicks the row of the seat he
// asks (AuthorsMouseDown).
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "games/four_player/four_player.h"

// The asks, PhaseResolve, in both games. AskOpen to AskHandedOver are the
// shared ask (AskingAskStep); the steps from AskBook on are each game's own
// (AskingRules::ownStep), numbered alike where they do alike.
enum AskStep : int32_t {
  // All 13 books down: the end of the deal. Else the next ask (Go Fish: a
  // seat without cards draws, or is out).
  AskOpen = 0,
  // The asker names a card (Go Fish: a rank) and the seat asked; the
  // human's clicks.
  AskName = 1,
  // The call of the ask; the asked seat shows what it holds of it (none:
  // AskRefused).
  AskCall = 2,
  AskShowGiver = 3,   // the asked seat's portrait beaten, the others watching
  AskHandOver = 4,    // the cards to the front of the asker's hand
  AskHandedOver = 5,  // an emptied hand noted; the asker's book next
  // The asker's book test: a book (AskBookLaid), or he asks again.
  AskBook = 6,
  // The table after a book (Go Fish: or a seat out); the next ask.
  AskBookLaid = 7,
  // The asked seat holds none: Authors shows it, Go Fish calls "Go Fish !".
  AskRefused = 8,
  AuthorsRefusalCall = 9,  // "おあいにくさま"; the ask comes off the masks
  GoFishDraw = 9,          // the asker draws from the stock
  // The turn passes on (Go Fish: after the drawer's book test).
  AskTurnPasses = 10,
  // The end of the deal: the most books win.
  AuthorsDealEnd = 11,
  GoFishDealEnd = 20,
};

constexpr int AskingHandSlots = 52;
constexpr int32_t AskingBooks = 13;

// The portraits of the other seats while a card changes hands.
constexpr int PortraitWatching = 3;

// Board states (WorkArray1).
constexpr int32_t BoardInBook = 99;
constexpr int32_t BoardElsewhere = 0;  // a computer hand or the stock
constexpr int32_t BoardNamed = 1;
constexpr int32_t BoardHumans = 2;

// The two tables, for the handlers the games share.
// The human names a card and a seat at AskName on his turn.
inline constexpr FourPlayerInput AskingHumanSteps[] = {{PhaseResolve, AskName}};

const FourPlayerGame& AuthorsTable();
const FourPlayerGame& GoFishTable();

// The lowest rank of which the 52-slot hand holds all four cards leaves it
// as a book (its masks 0): 1; no book: 0.
int AuthorsFindBook(int32_t* hand);

// The request board at the bottom right: every card not in a book, a tiny
// back for the human's own, its face otherwise; the named card (Go Fish:
// its whole rank) raised while the human asks. Rebuilds WorkArray1.
void DrawRequestBoard(bool wholeRank);

// The deal's fields: masks, the ask, the seats in play.
void AskingStartDeal();
// PhasePlay: seat PhaseStep (0 to 3) lays one book of its dealt hand a
// step; then the hands are closed up and the asks begin.
void AskingOpeningBooks(const FourPlayerGame& g);

// The card goes in front of seat's hand, face up (shown) and raised as asked.
void AskingTakeFront(int seat, CardCode card, bool raised);
// Every hand closed up and at rest: the computers' cards face down, the
// human's face up and in rank order, nothing raised.
void AskingCloseUp();
int32_t AskingBooksDown();
// The computer's ask of a card the hand-overs show to lie with one seat
// other than `seat`: the first such card from `from` on becomes PickIndex,
// its holder PickRow. False when no card from `from` on is known so.
bool AskingNameKnownCard(int seat, int from);
// The standard redraw with the asked seat in `askedRow` and the other
// computer seats in `othersRow`.
void AskingRedrawAsk(const FourPlayerGame& g, int askedRow, int othersRow);
// A call in white at (x, y) with its coloured twin at (x2, y2) over it.
void AskingCall(int x, int y, int x2, int y2, int points, const char* text, uint32_t rgb);
// No card can be named: by the masks this cannot happen while books remain.
// The box says so, and the deal is scored with the books laid.
void AskingThinkFailed(const char* text);
// AskName. The human's turn keeps the table drawn while he picks; a
// computer seat names its ask through `think` and goes on to AskCall, or,
// when it can name none, `failText` shows and the asks end at `endStep`.
void AskingComputerAsk(const FourPlayerGame& g, int (*think)(int seat), const char* failText,
                       AskStep endStep);

// What an asking game gives the ask step they share: at AskOpen the deal
// ends at `endStep` once all books are down, else the asks go on at
// `startAsk`'s step; AskCall writes `callAsk` and shows the asked seat's
// cards that `asked` accepts; `handEmptied` at AskHandedOver. The steps
// from AskBook on, but `endStep`, are the game's own (`ownStep`).
struct AskingRules {
  const FourPlayerGame* game;
  int (*think)(int seat);
  const char* thinkFailText;
  AskStep endStep;
  AskStep (*startAsk)();
  void (*callAsk)();
  bool (*asked)(CardCode card);
  // The seat asked has handed over its last card.
  void (*handEmptied)(int seat);
  bool redrawAfterHandOver = false;
  void (*ownStep)() = nullptr;
};
void AskingAskStep(const AskingRules& r);
// The idle tick of either game: the opening books, then the ask step of
// `r` for the asks, the frame's step otherwise.
void AskingIdle(const AskingRules& r);

// ---- Authors (オーサーズ, game 66) (authors.cpp) ----

// The computer's ask: now and then a card the asks have shown to lie with
// one seat; else a card of the rank it holds most of, from a seat that may
// hold it. Never a card of its own hand.
int ThinkAuthors(int seat);

// ---- Go Fish (ゴー・フィッシュ, game 67) (go_fish.cpp) ----

// The computer's ask: now and then a card the hand-overs have shown to lie
// with one seat (always once a seat is out); else a card from a random
// place on that is in no book, from a random seat still in play.
int ThinkGoFish(int seat);
