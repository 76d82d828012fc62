// The game-test kit: runs a game through the real frame (Form1's tick and
// input handlers) on the headless platform and checks it after every event
// and every tick.
//
// How a game joins the test of every built game (tests/games/every_game_test.cpp)
// and the golden replays: add one row {number, key, Describe} to the table in
// tests/kit/game_rows.cpp, where Describe(number) returns the game's KitGame
// (each family's in its kit: patience_kit.h, two_player_kit.h,
// four_player_kit.h):
//   deck    the cards it plays with: Deck52, Deck53 (with the joker), Deck32,
//           Deck40 or Deck48 (two of each nine to ace), or part of one
//           (inDeck);
//   places  every host array that holds its cards, by name; the places from
//           which its rules take cards out of play are marked removable;
//   tally   what its rules take out of play: the piles that show only their
//           top card (tops, with the order they build in), the groups its
//           rules remove (removes) and the cards it leaves out of the deal
//           (outOfDeal, or dealtWithout for cards taken out unseen).
// The test then plays it in auto-play and under random input with every
// check below; a built game without a row fails that test.
//
// The checks: every card of the deck is in exactly one place, on a top pile
// or out of play; a card that leaves the places goes onto a top pile as the
// next in its order or leaves in a group the rules remove (from a removable
// place); no card appears from nowhere; a hint or a menu hint changes
// nothing but hint marks (selections may only be cleared); each win banner
// adds exactly one coin and one win, in the step that goes to it or, for a
// match decided a step before its banner, in that step, each counted deal or
// match exactly one to the deal counters, and nothing else counts; the game's own facts hold
// (holds, outCount, removesAt); a message box stops the game until it is
// answered, and a game that asks shows only its question; after random
// input, auto-play still reaches a banner.
//
// RunAutoPlay and RunRandomInput use the host a fixture has set up
// (host_fixture.h) or, with none, one of their own for the run; the helpers
// for scripted tests need the fixture.
//
//   TEST_F(HostFixture, PyramidAutoPlay) {
//     auto r = RunAutoPlay(PyramidKit(1), 5);
//     EXPECT_EQ(r.banners, 5);
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/cards.h"

// Every card code in some places right now, in any order.
using CardCollector = std::function<std::vector<int>()>;

struct AutoPlayResult {
  int banners = 0, wins = 0, losses = 0;
  long ticks = 0;
};

// One place of a game's cards: a host array or a part of one.
struct KitPlace {
  std::string name;
  CardCollector cards;
  // The rules take cards out of play from here (a removal game's layout).
  bool removable = false;
};

// Piles that show only their top card, such as foundations that keep their
// top in Foundations[i]: the kit remembers what lies below each top, and a
// card may join a pile only as the next in the pile's order.
struct KitTopPiles {
  int count = 0;
  std::function<int(int pile)> top;  // NoCard when the pile is empty
  // Whether `card` may go onto `below` (NoCard: onto the empty pile) as
  // card number height + 1 of the pile.
  std::function<bool(int pile, int below, int height, int card)> takes;
};

struct KitGame {
  int game = 0;
  CardDeck deck = Deck52;
  // A game that plays with part of `deck`: whether the part holds the card.
  std::function<bool(int card)> inDeck;
  std::vector<KitPlace> places;
  // ---- the tally of cards out of play ----
  KitTopPiles tops;
  // Whether the cards that left the removable places in one step make a
  // group the rules take out of play; none: no card ever leaves.
  std::function<bool(const std::vector<int>& group)> removes;
  // Cards the rules leave out of the deal; they are not counted at all.
  std::function<bool(int card)> outOfDeal;
  // Cards the rules may make anew in play (Bank's two of spades, paid by a
  // bank that holds no 1000 card): one that appears from nowhere is one
  // more copy of it, followed like the others from then on.
  std::function<bool(int card)> made;
  // Cards the rules take out unseen as a deal is made (Old Maid's queen):
  // given the cards missing once the deal is out, whether that is allowed.
  std::function<bool(const std::vector<int>& missing)> dealtWithout;
  // Whether cards may leave play in a step that starts at this Phase and
  // PhaseStep (Pinochle's end of a trick and laying of a meld); none: in any.
  std::function<bool(int phase, int step)> removesAt;
  // ---- the game's own facts, judged after every step and every event once
  // the first deal is laid out: "" when they hold, else what is wrong ----
  // What the game keeps true besides its cards: chips, money or points that
  // add up, a pot never below 0, tallies that count the right cards.
  std::function<std::string()> holds;
  // Whether the game's own tally agrees with `out`, the cards of the deck
  // that are not in the places now (the books the scores count, the pairs
  // PlayCounter counts).
  std::function<std::string(int out)> outCount;
  // ---- input ----
  // Points where the game takes the human's clicks (hand slots, piles,
  // buttons): half the random presses aim at one of them.
  std::vector<std::pair<int, int>> aims;
  // The game's own buttons (left, top, right, bottom): a third of the random
  // presses and clicks land in one of them, whoever's turn it is, so that
  // small buttons are pressed at every step of the game.
  struct Button {
    int left, top, right, bottom;
  };
  std::vector<Button> buttons;
  int hintX = -1, hintY = -1;  // the hint button's corner; hintX < 0: none
  // The game asks the human yes/no questions (the message box with Cancel):
  // random input answers each at random; otherwise the box takes OK.
  bool asks = false;
  // The first line of the one question the game asks: auto-play is never
  // asked it, and random input must see it asked, always with Cancel.
  std::string question;
  // No message box ever shows but `question` (a seat with nothing to name
  // must not stall the table with one).
  bool silent = false;
  // AuxRows rows in which the game keeps hint marks and selection flags.
  std::vector<int> hintRows, selectionRows;
  // ---- sizes of the runs ----
  int deals = 6;      // banners in auto-play
  int events = 1500;  // random input
  unsigned seed = 1;
  // A deal showing no banner for this many ticks is stuck.
  long stuckTicks = 50000;
};

// Auto-play (level 0) from a fresh selection until `deals` banners have
// shown, with every check after every tick.
AutoPlayResult RunAutoPlay(const KitGame& game, int deals);
// Random clicks, drags, hint presses, menu hints, Start commands and spells
// of auto-play with ticks between them, every check after each; then the
// mouse is released and auto-play must reach a banner.
void RunRandomInput(const KitGame& game, int events, unsigned seed);

// The card count of the runs for scripted tests that step a game
// themselves: Check() after each move, while the game is in play. A deal
// counted since the last look is followed afresh once it is out.
class CardCount {
 public:
  explicit CardCount(KitGame game);
  ~CardCount();
  // Reports (ADD_FAILURE) and returns false when a card is unaccounted for.
  bool Check(const char* after);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The counter check of the runs, for tests that step a game, or plant its
// counters, themselves: Start() once, BeforeStep() before each game step,
// AfterStep() after it, AfterEvent() after each input event. Each reports
// (ADD_FAILURE) and returns false on a fault: Game and SelectionDeals, or
// Coin and SelectionWins, moving apart; a deal counted outside the step
// that counts deals; input changing a counter; a win counted other than
// once, in the step that goes to its banner or in the one just before it.
class CounterCheck {
 public:
  explicit CounterCheck(int game);
  // From here on the counters as they stand are the ones to compare with.
  void Start();
  void BeforeStep();
  bool AfterStep(const char* what);
  bool AfterEvent(const char* what);

 private:
  struct Counters {
    int32_t gameNo, game, coin, deals, wins;
  };
  static Counters Now();
  bool Fail(const char* what, const std::string& fault);
  bool perDeal_;
  // A win counted whose banner has not come yet, and where the game stood
  // after the step that counted it.
  bool owed_ = false;
  int32_t owedPhase_ = 0, owedStep_ = 0;
  Counters last_{};
  int32_t phase_ = 0, step_ = 0;
};

// ---- helpers for scripted rule tests ----

// Selects `game` (auto-play off) and runs it until it waits for the
// player's first move of a fresh deal (PhasePlay), dealing again when a deal
// ends at once; false if that takes more than maxTicks ticks.
bool DealToPlay(int game, long maxTicks = 10000);
// One pass of the frame's tick with the clock moved past the next step
// time, so that exactly one game step runs.
void StepGame();
// Steps until Phase is `phase` (or maxSteps steps); true when reached.
bool StepUntilPhase(int phase, long maxSteps = 1000);
// Steps until the game waits for the player again (PhasePlay, or the end of
// the deal: PhaseWaitStart after a banner); true when reached.
bool StepUntilSettled(long maxSteps = 1000);
// The player's mouse on the table: press, move, release.
void Press(int x, int y);
void MoveTo(int x, int y);
void Release(int x, int y);
// Press and release at one point, then step until the game is settled.
void ClickAndSettle(int x, int y);

// Whether the game's places hold each card of its deck now, as often as the
// deck holds it (for a moment when no card is out of play), and its own
// facts (holds): "" when they do, else what is wrong.
std::string PlacesFault(const KitGame& game);

// Appends `n` slots of `pile` that hold a card (0..53) to `out`.
void CollectCards(std::vector<int>& out, const int* pile, int n);
// A place of `n` slots of a host array, found when the kit looks:
//   Slots("stock", [] { return Form1->Deck; }, 52)
KitPlace Slots(std::string name, std::function<const int*()> pile, int n,
               bool removable = false);
