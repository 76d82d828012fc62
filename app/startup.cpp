// The life of the main form: creation, start-up, close and destruction.
#include "app/startup.h"

#include <QImage>
#include <exception>

#include "app/exit_codes.h"
#include "app/frame.h"
#include "app/rest.h"
#include "app/titles.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace {

constexpr int32_t kJackpotFloor = 500000;

// Sets a stored counter together with its checksum twin.
void SetCounter(int32_t& value, int32_t& sum, int32_t v) {
  value = v;
  sum = TForm1::Checksum(v);
}

const char* const kCorrupted = "データーが壊れていたので初期化しました。 ";

// A stored counter that cannot be trusted: its checksum does not match, it
// or its checksum could not be read, or (for the coins and the games
// counter, which the table shows) it lies outside 0 to 999999999.
bool Damaged(int32_t value, int32_t sum, const char* name, const char* sumName, bool ranged) {
  return sum != TForm1::Checksum(value) || StoredValueMissing(name) ||
         StoredValueMissing(sumName) || (ranged && (value < 0 || value > CounterMax));
}

}  // namespace

void CreateForms() {
  Form1 = new TForm1;
  Form3 = new TForm3;
  Form4 = new TForm4;
  Form7 = new TForm7;
  Form2 = new TForm2;
}

void DestroyForms() {
  delete Form2;
  delete Form7;
  delete Form4;
  delete Form3;
  delete Form1;
  Form1 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  Form7 = nullptr;
  Form2 = nullptr;
}

int RunZem(const std::function<void()>& formsCreated,
           const std::function<void(const std::string&)>& showError,
           const std::function<void()>& runLoop, const std::function<void()>& loadSheets) {
  CreateForms();
  int code = ExitClosed;
  try {
    if (formsCreated) formsCreated();
    if (loadSheets)
      InitApplicationWith(loadSheets);
    else
      Form1->InitApplication();
    if (runLoop) runLoop();
  } catch (const std::exception& e) {
    if (showError) showError(e.what());
    code = ExitStartFailed;
  }
  DestroyForms();
  return code;
}

void TForm1::InitApplication() {
  InitApplicationWith([this] { LoadBitmaps(); });
}

void InitApplicationWith(const std::function<void()>& loadSheets) {
  ForgetRest();
  TForm1& f = *Form1;
  // The window's client size is fixed by the platform at 600 by 400.

  f.SelectionDeals = 0;
  f.SelectionWins = 0;
  SetCounter(f.Game, f.SGame, 0);
  f.AppActive = 1;
  f.BackBufferDirty = 0;
  f.AutoPlayStep = 0;
  f.AutoPlayLevel = 0;
  f.PhaseStep = 0;
  f.Phase = PhaseSetUp;
  SetCounter(f.Coin, f.SCoin, 0);
  SetCounter(f.Debt, f.SDebt, 0);
  SetCounter(f.Jackpot, f.SJackpot, kJackpotFloor);
  f.GameNo = 1;
  f.SoundOut = 1;
  f.CardBackDesign = 0;
  f.AnimFrame = 0;
  f.DialogResult = 1;

  f.LoadSettings();
  TakeBannerShown();  // none shown in this run yet

  if (f.GameNo < 1 || f.GameNo > GameCount) f.GameNo = 1;
  if (f.CardBackDesign < 0 || f.CardBackDesign > 7) f.CardBackDesign = 0;
  // A low jackpot is raised before its checksum is tested, so it passes.
  const bool raised = f.Jackpot < kJackpotFloor;
  if (raised) SetCounter(f.Jackpot, f.SJackpot, kJackpotFloor);

  // A stored counter edited outside the program is reset, each with its note.
  if (Damaged(f.Game, f.SGame, "Game", "SGame", true)) {
    SetCounter(f.Game, f.SGame, 0);
    ShowMessageBox(std::string(kCorrupted) + "#00A");
  }
  // A raised jackpot has its checksum anew, whatever was stored with it.
  if (!raised && Damaged(f.Jackpot, f.SJackpot, "Jackpot", "SJackpot", false)) {
    SetCounter(f.Jackpot, f.SJackpot, kJackpotFloor);
    ShowMessageBox(std::string(kCorrupted) + "#000");
  }
  if (Damaged(f.Coin, f.SCoin, "Coin", "SCoin", true)) {
    SetCounter(f.Jackpot, f.SJackpot, kJackpotFloor);
    SetCounter(f.Coin, f.SCoin, 0);
    ShowMessageBox(std::string(kCorrupted) + "#001");
  }
  if (Damaged(f.Debt, f.SDebt, "Debt", "SDebt", false)) {
    SetCounter(f.Jackpot, f.SJackpot, kJackpotFloor);
    SetCounter(f.Coin, f.SCoin, 0);
    SetCounter(f.Debt, f.SDebt, 0);
    ShowMessageBox(std::string(kCorrupted) + "#002");
  }
  // Sound is on or off: any other value would show the box ticked and play
  // nothing, and be saved back as it was.
  if (f.SoundOut != 0 && f.SoundOut != 1) {
    f.SoundOut = 1;
    ShowMessageBox(std::string(kCorrupted) + "#003");
  }
  if (f.Jackpot > CounterMax) SetCounter(f.Jackpot, f.SJackpot, CounterMax);

  loadSheets();

  f.QuitRequested = false;
  RandomSeed(static_cast<uint32_t>(gPlatform->UnixTime()));
  f.NextTickTime = static_cast<int32_t>(gPlatform->TickCount() + 83u);
  f.NextAnimTime = static_cast<int32_t>(gPlatform->TickCount() + kAnimPeriod);
  f.ModalBusy = 0;
  gPlatform->SetCaption(GameTitles(f.GameNo));
}

void TForm1::FormClose() {
  // The clamps, the reduction, the checksums and the range checks are
  // ClosingValues', which every save shares.
  SaveSettings();
}

void TForm1::FormDestroy() {
  for (QImage** sheet :
       {&TableBackBuffer, &TableBackground, &TableSnapshot, &GlyphSheet, &LargeFaceSheet,
        &LargeFaceSheetAlt, &FaceSheet, &FaceSheetAlt, &LargeMaskSheet, &MaskSheet,
        &PortraitSheet, &IndexSheet, &AboutPicture, &BidGlyphSheet, &BackSheet}) {
    ForgetSheet(*sheet);
    delete *sheet;
    *sheet = nullptr;
  }
}
