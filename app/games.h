// What the frame calls of the games: for each game, its entry points by
// game number. The rows are the registry's (games/dispatch.cpp), the layer
// above the game families; the frame reaches them only through here.
#pragma once

#include <span>

// One entry point with the name the frame's table gives it.
template <typename Fn>
struct GameVerb {
  Fn* Call = nullptr;
  const char* Name = nullptr;
  constexpr explicit operator bool() const { return Call != nullptr; }
};

struct GameEntry {
  int No = 0;
  GameVerb<void()> Idle;
  GameVerb<void(int variant)> IdleV;  // idle step shared by variants
  int IdleVariant = 0;
  GameVerb<void(int x, int y)> MouseDown;
  GameVerb<void(int x, int y, int variant)> MouseDownV;
  int DownVariant = 0;
  GameVerb<void(int x, int y)> MouseMove;
  GameVerb<void(int x, int y)> MouseUp;
  GameVerb<void()> MouseUp0;  // games 7, 11 and 13 ignore the point
  GameVerb<void(int x, int y)> HintButton;
  GameVerb<void()> MenuHint;
};

// The rows of every game, in game order: defined by the registry.
std::span<const GameEntry> BuiltGames();
// Entry of game 1..GameCount; any other number gives an empty entry, for which
// the frame calls nothing.
const GameEntry& GameEntryFor(int gameNo);

// ---- templates ----
// Each family has one template: a small game file named as the template
// (games/solitaire/template_game.cpp, ...) that shows the least a new game
// of the family writes. It is built and played through the same checks as
// the games, but it is not a game of the collection: its row is not among
// BuiltGames() and nothing selects it. A test runs it by standing it in for
// a game of its family (GameStandIn), whose number the frame then routes to
// it. Both are for tests alone: only a build with the test hooks
// (app/test_hooks.h) has the templates' rows and the stand-ins.
#ifdef ZEM_TEST_HOOKS
struct TemplateGame {
  const char* Key;  // as the tests name it, "SolitaireTemplate"
  GameEntry Entry;  // Entry.No: the game of its family it stands in for
};
// The templates' rows: defined by the registry beside BuiltGames().
std::span<const TemplateGame> TemplateGames();

// While alive, the frame calls the verbs of `entry` for game entry.No
// instead of the registry's row; the row comes back when it ends. For
// tests; stand-ins do not nest for one number.
class GameStandIn {
 public:
  explicit GameStandIn(const GameEntry& entry);
  ~GameStandIn();
  GameStandIn(const GameStandIn&) = delete;
  GameStandIn& operator=(const GameStandIn&) = delete;

 private:
  int no_;
};
#endif

bool GameHasIdle(int gameNo);
void CallGameIdle(int gameNo);
void CallGameMouseDown(int gameNo, int x, int y);
void CallGameMouseMove(int gameNo, int x, int y);
void CallGameMouseUp(int gameNo, int x, int y);
void CallGameHintButton(int gameNo, int x, int y);
void CallGameMenuHint(int gameNo);
