// The game host: one object that holds every setting, counter and the whole
// state of the current game. Every subsystem reads and writes its fields
// directly through the global Form1. Games keep no state of their own; the
// one exception is the drawing mode of the bid menu that Five Hundred and
// Napoleon hand to their table drawer (a file-level menuMode, set just
// before a redraw and reset by it), which never outlives one drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QImage;

using CardCode = int32_t;

// A card pile: 53 slots, cards first, 99 after the last card; slot 0 is the top.
using CardPile = int32_t[53];

constexpr int32_t NoCard = 99;
constexpr int32_t BackCode = 54;
constexpr int32_t MarkerCode = 55;

// The games of the collection, by number (TForm1::GameNo): 1 to GameCount.
constexpr int32_t GameCount = 100;

// A rectangle stored by pile drawers and buttons; PointInRect treats left and
// top as exclusive, right and bottom as inclusive.
struct HitRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum GamePhase : int32_t {
  PhaseSetUp = 0,
  PhaseWaitStart = 1,
  PhaseDeal = 2,
  PhasePlay = 3,
  PhaseResolve = 4,
  PhaseCheckEnd = 5,
  PhaseWon = 6,
  PhaseLost = 7,
  PhaseGame8 = 8,  // a phase of its own in games 8 and 32 to 34
};

// Every phase begins at its step 0; what follows is the game's or frame's own.
constexpr int32_t PhaseFirstStep = 0;
constexpr int32_t StartRequested = 1;

// How long a text written onto the window's picture stands there: every
// copy of the back buffer over the window is followed by writing it again
// until then (StandWindowText, engine.h).
enum class Stand : int32_t {
  UntilNextStep,  // through the pause its step set, until the game's next step
  UntilInput,     // until the player's next press on the table, key or menu
};

struct StandingText {
  int32_t X = 0, Y = 0, Points = 0;
  uint32_t Rgb = 0;
  std::string Text;
  Stand Until = Stand::UntilNextStep;
  // Written while a drawing still waited to be copied to the window: the
  // next copy is the table it was written for.
  bool AwaitsItsTable = false;
  // Written again over a later copy of the table than its own.
  bool OverLaterTable = false;
};

enum SoundEffect : int32_t {
  SoundVoice = 0,  // 0..5: the voice of the character with that face number
  SoundWin = 6,
  SoundCard = 7,
  SoundCall = 8,
  SoundRestart = 9,
  SoundScore = 10,
  SoundChip = 11,
};

class TForm1 {
 public:
  TForm1();
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- operations of the main form (defined in app/) ----
  void InitApplication();
  void FormClose();
  void FormDestroy();
  void LoadSettings();
  void SaveSettings();
  static int32_t Checksum(int32_t v);
  void LoadBitmaps();
  void AppIdle(bool& done);
  void Tick();
  void SelectGame();
  void Image1MouseDown(int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(int x, int y);
  void HintButtonDispatch(int x, int y);
  void HintMenuDispatch();
  void Start1Click();
  void Hint1Click();
  void Quit2Click();
  void Preferences1Click();
  void AboutPyramid1Click();
  void AppActivate();
  void AppDeactivate();
  void FormKeyPress(char key);

  // ---- the window's own picture (Image1): what the player sees ----
  QImage* Image1 = nullptr;

  // ---- frame block ----
  bool QuitRequested = false;
  int32_t AutoPlayStep = 0;
  int32_t AutoPlayLevel = 0;
  int32_t ModalBusy = 0;
  int32_t DialogResult = 0;
  int32_t NextTickTime = 0;
  int32_t SoundOut = 0;
  int32_t GameNo = 0;
  int32_t Coin = 0;
  int32_t SCoin = 0;
  int32_t Debt = 0;
  int32_t SDebt = 0;
  int32_t Jackpot = 0;
  int32_t SJackpot = 0;
  int32_t BackBufferDirty = 0;
  int32_t Phase = 0;
  int32_t PhaseStep = 0;
  int32_t Game = 0;
  int32_t SGame = 0;
  int32_t SelectionDeals = 0;
  int32_t SelectionWins = 0;

  // ---- hit rectangles and layer counts left by the pile drawers ----
  HitRect StockRect;
  HitRect PileRect;
  HitRect RowRects[10];
  int32_t StockLayers = 0;
  int32_t PileLayers = 0;
  int32_t RowCounts[10] = {};

  // ---- card arrays ----
  CardPile Deck = {};
  CardPile SparePile = {};
  int32_t WorkArray1[53] = {};
  int32_t WorkArray2[53] = {};
  int32_t Foundations[25] = {};
  int32_t FoundationHints[25] = {};
  int32_t Grid[13][5] = {};
  int32_t GridRaised[13][5] = {};
  int32_t GridHints[13][5] = {};
  int32_t AuxRows[16][53] = {};
  int32_t StakeTable[7][3] = {};
  CardCode CardRows[10][53] = {};
  int32_t RowFaceUp[10][53] = {};
  int32_t RowRaised[10][53] = {};
  int32_t RowHints[10][53] = {};
  int32_t RummyScratch[780] = {};   // games 68 and 69
  int32_t RummyScratch2[16] = {};   // games 68 and 69
  CardPile TablePile = {};
  int32_t TablePileFaceUp[53] = {};
  int32_t TablePileRaised[53] = {};
  int32_t TablePileHints[53] = {};
  CardCode Layout[28] = {};
  int32_t LayoutFree[28] = {};
  int32_t LayoutRaised[28] = {};
  int32_t LayoutHints[28] = {};
  int32_t ScratchA[16] = {};
  int32_t ScratchB[16] = {};
  int32_t ScratchC[16] = {};
  int32_t ScratchD[16] = {};
  int32_t ScratchE[16] = {};
  int32_t ScratchF[16] = {};

  // ---- seat block ----
  int32_t LeadSuit = 0;
  int32_t PickFlag = 0;
  int32_t PickRow = 0;
  int32_t PickIndex = 0;
  int32_t Turn = 0;
  int32_t RivalFace = 0;
  int32_t OpponentFaces[4] = {};
  int32_t RedealsLeft = 0;
  int32_t MoveResult = 0;
  int32_t AppActive = 0;
  int32_t SeatStates[4] = {};
  int32_t SeatFlags[4] = {};
  int32_t HandFlag = 0;
  int32_t TrumpSuit = 0;
  int32_t Scores[4] = {};
  int32_t HandTallies[4] = {};
  int32_t HandLimit = 0;
  int32_t SidePot = 0;
  // The four-player games: the phase, step and turn at which the game last
  // waited for the human's move (-1: not since the deal began). The turn
  // marker shows at the human's seat only while the game stands there.
  int32_t HumanWaitPhase = -1;
  int32_t HumanWaitStep = -1;
  int32_t HumanWaitTurn = -1;
  // The capture games (41 and 45): the seat that took cards last in the
  // hand, and where Casino last drew each table slot (0 when empty).
  int32_t LastCapturer = 0;
  int32_t TableCardX[52] = {};
  int32_t TableCardY[52] = {};

  // ---- tail ----
  int32_t PlayCounter = 0;
  int32_t CardBackDesign = 0;
  int32_t AnimFrame = 0;
  int32_t NextAnimTime = 0;
  QImage* TableBackBuffer = nullptr;
  QImage* TableBackground = nullptr;
  QImage* TableSnapshot = nullptr;
  QImage* GlyphSheet = nullptr;
  QImage* LargeFaceSheet = nullptr;
  QImage* LargeFaceSheetAlt = nullptr;
  QImage* FaceSheet = nullptr;
  QImage* FaceSheetAlt = nullptr;
  QImage* IndexSheet = nullptr;
  QImage* BidGlyphSheet = nullptr;
  QImage* PortraitSheet = nullptr;
  QImage* AboutPicture = nullptr;
  QImage* LargeMaskSheet = nullptr;
  QImage* MaskSheet = nullptr;
  QImage* BackSheet = nullptr;
  int32_t Dragging = 0;

  // The card being dragged in Carpet, Gaps and Golf; 99 = none.
  int32_t HeldCard = 99;

  // The texts standing on the window, in the order they were written.
  std::vector<StandingText> StandingTexts;
};

// The one global reference to the main form.
extern TForm1* Form1;

// ---- the four small forms: their state; the platform shows them ----

// About box.
struct TForm3 {
  bool TimerEnabled = false;
  void Image1Click();
  void Timer1Timer();
};

// Message box, doubling as a yes/no question.
struct TForm4 {
  std::string Label1, Label2, Label3, Label4;
  bool Button2Visible = true;
  void Button1Click();  // OK
  void Button2Click();  // Cancel
};

// Preferences.
struct TForm7 {
  bool CheckBox1 = false;  // "Sound Out"
  int Rate = 0;            // selected game item, game - 1
  int Card = 0;            // selected card-back design
  void Button1Click();     // OK
  void Button2Click();     // Cancel
};

// Suit chooser.
struct TForm2 {
  void ImageClick(int suit);  // Image1Click .. Image4Click
};

extern TForm3* Form3;
extern TForm4* Form4;
extern TForm7* Form7;
extern TForm2* Form2;
