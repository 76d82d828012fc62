// The card-table engine: cards, piles, random numbers, timing, sound,
// drawing into the back buffer, pile drawers, banners and icon buttons.
// Free functions over the game host Form1.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/cards.h"
#include "engine/host.h"
#include "engine/platform.h"

class QImage;
class QRect;

// ---- cards, piles and random numbers ----
void InitTable();
void InitDeckAndPiles();
void ClearTable52();
void ShuffleDeck52();
void ShuffleDeck53();
void ShuffleCards53(int32_t* pile);
void CutDeck52();
void CutDeck53();
void CutCards52(int32_t* pile);
void CutCards53(int32_t* pile);
void CompactCards52(int32_t* pile);
void CompactCards53(int32_t* pile);
int32_t PopCard52(int32_t* pile);
int32_t PopCard53(int32_t* pile);
void PushCard52(int32_t* pile, int32_t card);
void PushCard53(int32_t* pile, int32_t card);
void AppendCards52(int32_t* dst, int32_t* src);
void PrependCards52(int32_t* dst, int32_t* src);
void SortCardsBySuit(int32_t* cards, int32_t* flagsA, int32_t* flagsB, int n);
void SortCardsByRank(int32_t* cards, int32_t* flagsA, int32_t* flagsB, int n);
void RandomSeed(uint32_t seed);  // srand
int32_t RandomRange(int32_t lo, int32_t hi);

// ---- timing, sound and message boxes ----
// The hidden auto-play mode is on: the whole key sequence has been typed.
bool AutoPlayOn();
void SetTickDelay(int32_t n);
// The pause the last SetTickDelay asked for, in sixtieths of a second, as
// the game asked it: auto-play shortens or drops the wait, not this.
int32_t LastTickDelay();
void PlaySoundEffect(int32_t n);
// The OK box; a carriage return in the text starts its next line.
void ShowMessageBox(const std::string& text);
// The message box with up to four lines and OK only (the frame's notes
// about its files).
void ShowMessageLines(const std::string& l1, const std::string& l2, const std::string& l3,
                      const std::string& l4);
// Shows a dialog modally through one of the platform's Show functions.
// ModalBusy is 1 while it is up; the dialog's exits clear it, and should a
// platform close it some other way, it is cleared here rather than waited for.
void ShowModal(void (Platform::*show)());
// The yes/no form of the message box; returns DialogResult (1 OK, 0 Cancel).
int32_t AskYesNo(const std::string& l1, const std::string& l2 = "",
                 const std::string& l3 = "", const std::string& l4 = "");

// ---- what the engine has done, for the loop ----
// Counts that only grow, and the generator's state: the frame compares them
// before and after a game step to tell a step that changed nothing
// (app/frame.h) from one that drew a number, played a sound or drew.
struct EngineMarks {
  uint64_t Generator = 0;  // the random generator's state
  // Pixels written into a picture: the back buffer, the drag snapshot or
  // the window.
  uint64_t Drawings = 0;
  // Drawings of a piece that moves with AnimFrame: a back at rest, a raised
  // or hint-marked card.
  uint64_t FrameDrawings = 0;
  // What reaches the player besides the back buffer: a sound played, a
  // dialog shown, a text written straight onto the window.
  uint64_t Signals = 0;
  bool operator==(const EngineMarks&) const = default;
};
EngineMarks CurrentEngineMarks();

// ---- sheets read on first use ----
// A sheet whose file has not been read yet: `read` fills it the first time
// its pixels are needed. CopyRectPlain and CopyRectMasked, the only
// functions that read the sheets' pixels, ask for that themselves; any
// other reader of a sheet calls UseSheet first.
void AddUnreadSheet(QImage* sheet, std::function<void(QImage& sheet)> read);
// Reads the sheet now if it has not been read yet.
void UseSheet(const QImage& sheet);
// The sheet is about to go: no reading of it any more.
void ForgetSheet(const QImage* sheet);

// ---- raster copies (the only code that touches pixels of the sheets) ----
// Copies sr of src onto dr of dst, stretching (fast, not smooth) if sizes differ.
void CopyRectPlain(QImage& dst, const QRect& dr, const QImage& src, const QRect& sr);
// AND of the mask tile, then OR of the picture tile, onto the same place.
void CopyRectMasked(QImage& dst, const QRect& dr, const QImage& mask,
                    const QImage& pic, const QRect& sr);
// Text straight onto the window's picture (Form1->Image1), transparent
// background, in the table font at a fixed pixel size for the given point
// size (96 dots per inch). rgb is 0xRRGGBB.
void WindowText(int x, int y, int pointSize, uint32_t rgb, const std::string& utf8);
// Whole-table copies for the drag of a card: the back buffer into
// TableSnapshot, TableSnapshot back over the back buffer, and the back
// buffer onto the window at once (repainted without waiting for the tick).
void SaveTableSnapshot();
void RestoreTableSnapshot();
void ShowTableNow();

// ---- texts that stand on the window ----
// A text written straight onto the window is covered by the next copy of
// the back buffer, and a step that waits for the player redraws the table
// every few ticks. A standing text is written now and again after every
// copy of the back buffer over the window (CopyBackBufferToWindow,
// ShowTableNow) for as long as `until` says; one written at the same place
// replaces it. In auto-play nobody gives input: a text meant to stand until
// input stands until the next step instead.
void StandWindowText(int x, int y, int pointSize, uint32_t rgb, const std::string& utf8,
                     Stand until);
// A text as a step wrote it onto the window: once (WindowText), or to
// stand `Until` (StandWindowText).
struct WrittenText {
  int32_t X = 0, Y = 0, Points = 0;
  uint32_t Rgb = 0;
  std::string Text;
  bool Stands = false;
  Stand Until = Stand::UntilNextStep;
};
// While set, `watcher` hears of every text written onto the window, whether
// or not a window shows it: the golden replays compare what each step
// wrote. An empty function stops it.
void WatchWrittenTexts(std::function<void(const WrittenText&)> watcher);
// Writes the standing texts onto the window again (after a copy of the
// back buffer over it). It repaints nothing.
void WriteStandingTexts();
// The texts standing `until` end, and the window is owed a copy of the
// back buffer (BackBufferDirty) to show them gone: always for the texts of
// the player's input; for those of a step only when one stood over a later
// copy of the table than the one it was written on (else it stays until the
// next copy, like any text on the window, so that a step which draws
// nothing leaves it where it was read).
void EndStandingTexts(Stand until);

// ---- drawing of cards, numbers, portraits, icons and buttons ----
void DrawCard(int32_t card, int x, int y, int mark, int size, int alt);
void DrawNumber9(int32_t value, int x, int y, int row, int label);
void DrawNumber2(int32_t value, int x, int y, int row, int label);
void DrawPortrait(int column, int row, int x, int y);
void DrawPortraitHalf(int column, int row, int x, int y);
void DrawIcon20(int icon, int x, int y);
void DrawButton(int picture, int state, int x, int y);
// The rank corner (14 by 17) of the large spade of that value (1 the ace ..
// 13 the king) at (x, y); any other value draws nothing.
void DrawRankCorner(int value, int x, int y);

// ---- pile drawers, hit rectangles and table redraw ----
int PointInRect(int x, int y, const HitRect& r);
inline int PointInRect(int x, int y, int l, int t, int r, int b) {
  return PointInRect(x, y, HitRect{l, t, r, b});
}
void DrawStock52(int x, int y, int size);
void DrawStock53(int x, int y, int size);
void DrawPileStackFrom(int x, int y, int size, int from);
void DrawPileStackTopFace(int x, int y, int size);
void DrawPileTop(int x, int y, int size);
void DrawPileStackBackOnTop(int x, int y, int size);
void DrawPileFan13(int x, int y, int size);
void DrawPileStackFaceOrBack(int x, int y, int size);
void DrawPlayerPile(int x, int y, int size, int p);
// CardRows row p as a squared stack at (x, y): its first card face up when
// RowFaceUp[p][0] is 1 (with its hint mark), else backs; the empty-place
// marker when empty. Stores RowRects[p] as the place one step beyond the top
// layer.
void DrawSquaredPile(int x, int y, int p);
void RedrawTable();
// The bottom line's two counters as RedrawTable draws them, over what stands
// there.
void DrawCounters();
// The right-hand counter's digits alone, as a win changes them: its label,
// over whose edge a game may draw (the patience games' hint button), and
// everything else on the table stay as they are.
void DrawWinCount();

// ---- end-of-game banners and icon buttons ----
void ShowWinBanner();
void ShowLostBanner();
void ShowWinBannerLow();
void ShowLostBannerLow();
// True when a banner has shown since the last call (the frame then saves
// the game's result); false until the next one shows.
bool TakeBannerShown();
void DrawIconButton(int icon, int state, int x, int y);
void DrawSuitSelector(int suit);

constexpr int IconTurn = 0;
constexpr int IconTurnReverse = 2;
constexpr int IconButtonSpade = 0;
constexpr int IconButtonHeart = 1;
constexpr int IconButtonDiamond = 2;
constexpr int IconButtonClub = 3;
constexpr int IconButtonChip = 4;
constexpr int IconButtonHint = 5;

// Label pictures of the glyph sheet's first column (DrawButton; 60 by 15,
// state 0 plain, 1 lit).
constexpr int LabelKnock = 0;
constexpr int LabelGin = 1;
constexpr int LabelPass = 2;
constexpr int LabelExchange = 3;
constexpr int LabelClose = 4;
constexpr int LabelMeld = 5;
constexpr int LabelDraw = 6;
constexpr int LabelStand = 7;
constexpr int LabelPageOne = 9;
constexpr int LabelDoubt = 10;
constexpr int LabelExchangeAll = 11;
constexpr int LabelStop = 12;
constexpr int LabelPlay = 13;
constexpr int LabelRummy = 14;

// Counters wrap to 0 above this.
constexpr int32_t CounterMax = 999999999;
// Adds one to a counter, wrapping to 0 above CounterMax.
inline void CountUp(int32_t& counter) {
  counter = counter >= CounterMax ? 0 : counter + 1;
}
