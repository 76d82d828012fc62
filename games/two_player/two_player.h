// The two-player frame: what games 30 to 45 share around their own rules.
// The smallest game of the family is template_game.cpp: start there.
//
// A game describes itself with one constant TwoPlayerGame and passes it to
// TwoPlayerIdle; the frame runs the phase machine:
//   PhaseSetUp        a game counted by matches (TwoPlayerCount::Match):
//                       step 0, a new match: LayOut, then the match made
//                       ready (a new RivalFace, both Scores 0, one more
//                       Game and SelectionDeals, PhaseWaitStart), then
//                       ShowTable;
//                       step 1 (StartRequested), the next hand: NewHand
//                       (or LayOut again), then PhaseDeal step 0.
//                     a game counted by deals (TwoPlayerCount::Deal, games
//                       30 and 31): a new RivalFace, LayOut, then with the
//                       start request the deal counted and PhaseDeal, else
//                       PhaseWaitStart; then ShowTable.
//   PhaseWaitStart    WaitStartStep: the start click, or at once in auto-play.
//   PhaseDeal, PhasePlay, PhaseResolve, PhaseCheckEnd, PhaseGame8
//                     the game's own steps: Deal, Play, Resolve, CheckEnd,
//                     OwnPhase (a phase it does not use is left out).
//   PhaseWon, PhaseLost
//                     the banner (the opponent's voice first on a loss);
//                     a game counted by matches then makes the next match
//                     ready at once (LayOut again where LayOutEachMatch).
// Each step is a plain function or one that takes the variant (games 32 to
// 34 share one idle step with the variant 0, 1 or 2).
//
// The verbs a game provides (entries.h), each named after its key:
//   <Key>Idle()            TwoPlayerIdle(its TwoPlayerGame)
//   <Key>MouseDown(x, y)   only records the human's choice (moves a card
//                          between host arrays, toggles a flag) and advances
//                          PhaseStep or Phase; the idle step acts on it.
//                          From game 32 on it starts with the gate
//                          `if (!HumanMayAct()) return;`, then tests Phase
//                          and PhaseStep.
// The game's steps end a hand with TwoPlayerHandScored or, without a score,
// TwoPlayerNextHand (the match goes on after the next click), throw a hand
// in with TwoPlayerRedeal, and end a match with TwoPlayerMatchOver (a human
// win counted before PhaseWon) or, where the banner follows a step later,
// with CountHumanWin (match.h) in the deciding step and TwoPlayerShowResult
// in the next; they never set the frame's phases themselves. Steps it
// numbers are named by an enum.
//
// The shared steps it may call:
//   Sides: SideHuman 0, SideComputer 1; OtherSide. ComputerActs() is the
//     test "is the computer to act": it also passes in auto-play, so the idle
//     step plays the human's side with the computer's rules.
//   Steps: TwoPlayerGoTo (the next phase and step), TwoPlayerWaitForHuman
//     (the wait for the human's move).
//   Set-up: NewDeck52 (match.h), EmptyRows, TwoPlayerFirstTurn,
//     DealAlternately.
//   Portrait: DrawRival at PortraitTop, PortraitRummy or PortraitCorner with
//     an expression row (FaceAtRest, FaceActing, FaceRivalWins,
//     FaceHumanWins; rows 3 and 5 are a single game's own).
//   Turn marker: DrawTurnMarker; the trick games' DrawTurnMarkerAndScores.
//   Scores: DrawScore.
//   Cards: DrawRowSlot, DrawRowSlots, DrawHands, DrawTrickOfTwo; the
//     human's hand card under the mouse, FannedHandSlotAt.
//   Buttons (label_buttons.h): DrawLabelButton at ButtonLeft / ButtonRight
//     with a Label picture (engine.h), OnButton as their hit test.
//   Captions (match.h): WriteCaption straight onto the window's picture,
//     standing over every copy of the back buffer through the step's pause
//     or until the player's input.
// What groups of games share beyond the frame (a group's description
// builder fills in the steps its games share):
//   rules.h            each game's rules and drawers that other files call;
//                      the races on one table (30 and 31, RaceGame)
//   tricks.h           trick play on short decks (35 to 37, TrickGame), the
//                      computer's card of a trick (ComputerPlaysCard)
//   pinochle_table.h   the trick-and-meld table (38 and 43, PinochleGame)
//   pinochle_melds.h   American Pinochle's melds (38)
//   capture_games.h    the capture games (41 and 45, CaptureGame)
//   rummy_melds.h      the rummy meld evaluator (games/common; 32 to 34)
#pragma once

#include <cstdint>
#include <functional>

#include "engine/host.h"
#include "games/common/label_buttons.h"

constexpr int SideHuman = 0;
constexpr int SideComputer = 1;
constexpr int OtherSide(int side) { return 1 - side; }

// The portrait's expression rows every game shares.
constexpr int FaceAtRest = 0;     // at rest, or the human is to act
constexpr int FaceActing = 1;     // the computer acts
constexpr int FaceRivalWins = 2;  // the computer has won the hand, match or table
constexpr int FaceHumanWins = 4;  // the human has

// Where the opponent's 60 by 60 portrait stands.
constexpr TablePoint PortraitTop{300, 20};     // games 30 and 31
constexpr TablePoint PortraitRummy{350, 150};  // games 32 to 34
constexpr TablePoint PortraitCorner{520, 20};  // games 35 to 45

// ---- the frame ----

// What a game counts as one game: a deal when it starts (games 30 and 31),
// or a match when it is made ready (games 32 to 45).
enum class TwoPlayerCount { Deal, Match };

// One of a game's steps: a plain function, or one that takes the variant.
class TwoPlayerStep {
 public:
  constexpr TwoPlayerStep() = default;
  constexpr TwoPlayerStep(void (*step)()) : plain_(step) {}
  constexpr TwoPlayerStep(void (*step)(int variant)) : withVariant_(step) {}
  // Whether the game gave this step.
  constexpr bool Given() const { return plain_ != nullptr || withVariant_ != nullptr; }
  // A step not given does nothing.
  void operator()(int variant) const {
    if (withVariant_ != nullptr) withVariant_(variant);
    if (plain_ != nullptr) plain_();
  }

 private:
  void (*plain_)() = nullptr;
  void (*withVariant_)(int) = nullptr;
};

struct TwoPlayerGame {
  TwoPlayerCount Count = TwoPlayerCount::Match;
  // PhaseSetUp of a new match (or of every deal): LayOut before the frame
  // counts it (the deck and the rows), ShowTable after (the table drawn and
  // the match's first values; Casino, Scopa and Gops also lay their deck
  // here, after the opponent's face is drawn).
  TwoPlayerStep LayOut{}, ShowTable{};
  // PhaseSetUp with the start request, a game counted by matches: the next
  // hand's deck, rows and values (LayOut where not given); the frame then
  // deals.
  TwoPlayerStep NewHand{};
  TwoPlayerStep Deal{};      // PhaseDeal
  TwoPlayerStep Play{};      // PhasePlay
  TwoPlayerStep Resolve{};   // PhaseResolve
  TwoPlayerStep CheckEnd{};  // PhaseCheckEnd
  TwoPlayerStep OwnPhase{};  // PhaseGame8
  // The match after a banner lays out again (a deck for a whole match).
  bool LayOutEachMatch = false;
};

// One idle step of game `g` (see the top of this file).
void TwoPlayerIdle(const TwoPlayerGame& g, int variant = 0);

// The next step is step `step` of phase `phase`.
void TwoPlayerGoTo(GamePhase phase, int step = 0);

// The end of a hand while the match goes on: the next hand waits for the
// start click.
void TwoPlayerNextHand();
// The same after a scored hand: the score sound and a pause of `ticks`
// first.
void TwoPlayerHandScored(int ticks = 60);
// The hand is thrown in and dealt again at once, with no click.
void TwoPlayerRedeal();
// The match is decided: a human win counted (CountHumanWin, which shows it
// on the table at once), then TwoPlayerShowResult, in one step. PhaseStep is
// left alone.
void TwoPlayerMatchOver(bool won);
// The banner of a match decided in this step or the one before: PhaseWon,
// else PhaseLost. A won match has been counted already (CountHumanWin);
// PhaseStep is left alone.
void TwoPlayerShowResult(bool won);

// The computer is to act: Turn is the computer's, or auto-play plays both
// sides.
bool ComputerActs();
// The step waits for the human's move (ComputerActs is false): a pause of
// `delay` ticks and `redraw`; true then, and the step does nothing more.
bool TwoPlayerWaitForHuman(const std::function<void()>& redraw, int delay = 10);
// The mouse gate of games 32 to 45: not in auto-play, and only on the
// human's turn.
bool HumanMayAct();

// Rows first..last of CardRows: every slot empty, RowFaceUp = faceUp,
// RowRaised 0.
void EmptyRows(int first, int last, int faceUp);
// A hand about to be dealt: nothing picked, no redeal, `side` to act.
void TwoPlayerFirstTurn(int side);
// PhaseDeal's first steps: one card a step from the stock to each side's
// hand (CardRows 0 and 1) in turn, with the card sound and `redraw`, 7 ticks
// apart and 30 after the last. False, leaving PhaseStep at 2 * handSize,
// once both hands are full: the game's own end of the deal follows.
bool DealAlternately(int handSize, const std::function<void()>& redraw);
// The cards in slots 0..n-1 of CardRows row `row`.
int RowCount(int row, int n = 52);
// The card into the first empty of the 52 slots of CardRows row `row` (a
// won or captured row).
void AppendToRow(int row, int card);

// ---- drawing ----
void DrawRival(TablePoint at, int row);
// IconTurn at `human` when side is 0, IconTurnReverse at `computer` else.
void DrawTurnMarker(int side, TablePoint human, TablePoint computer);
// Scores[side] with DrawNumber9, first colour row, no label.
void DrawScore(int side, TablePoint at);
// Slot k of CardRows row r at (x, y): its face, or a back while it lies
// face down, raised by its RowRaised flag; an empty slot draws the empty
// place's marker where `marker`, else nothing.
void DrawRowSlot(int r, int k, int x, int y, bool marker = false);
// Slots 0..n-1 of CardRows row r in a line from (x0, y), `pitch` apart.
void DrawRowSlots(int r, int n, int x0, int pitch, int y, bool marker = false);
// Both hands of n slots from x0: the human's (row 0) at y 270, then the
// computer's (row 1) at y 20.
void DrawHands(int n, int x0, int pitch, bool marker = false);
// The trick of two in row 4: the human's slot 0 at (110,150), the
// computer's slot 1 at (180,150).
void DrawTrickOfTwo(bool marker);
// The human's hand slot under (x, y) among the first `slots` of his hand,
// slot s a 53 by 67 card at (x0 + pitch s, 270), the card on top where they
// overlap; an empty slot is passed over. -1 for none.
int FannedHandSlotAt(int x, int y, int slots, int x0 = 27, int pitch = 17);

// The trick games' two scores (270,183 for the human, 270,163).
void DrawTrickScores();
// The trick games' turn marker (410,160 / 410,180) and the two scores.
void DrawTurnMarkerAndScores(int side);
// Games 39 and 40: hands (rows 0, 1) 40 apart, played cards (rows 2, 3) 25
// apart, backs where RowFaceUp is not 1.
void MateDrawTable();
