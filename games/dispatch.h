// The fixed list of entry points the frame calls for each game number.
// A game that is not built yet has null entries and gets no call.
#pragma once

struct GameEntry {
  void (*Idle)() = nullptr;
  void (*IdleV)(int variant) = nullptr;  // idle step shared by variants
  int IdleVariant = 0;
  void (*MouseDown)(int x, int y) = nullptr;
  void (*MouseDownV)(int x, int y, int variant) = nullptr;
  int DownVariant = 0;
  void (*MouseMove)(int x, int y) = nullptr;
  void (*MouseUp)(int x, int y) = nullptr;
  void (*MouseUp0)() = nullptr;  // games 7, 11 and 13 ignore the point
  void (*HintButton)(int x, int y) = nullptr;
  void (*MenuHint)() = nullptr;
};

// Entry of game 1..100; any other number gives an empty entry.
const GameEntry& GameEntryFor(int gameNo);

bool GameHasIdle(int gameNo);
void CallGameIdle(int gameNo);
void CallGameMouseDown(int gameNo, int x, int y);
void CallGameMouseMove(int gameNo, int x, int y);
void CallGameMouseUp(int gameNo, int x, int y);
void CallGameHintButton(int gameNo, int x, int y);
void CallGameMenuHint(int gameNo);
