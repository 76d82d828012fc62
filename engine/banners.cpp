// The end-of-game banners, written straight onto the window's picture so
// that the next copy of the back buffer wipes them, and the suit selector.
#include "engine/engine.h"
#include "engine/host.h"

namespace {

constexpr uint32_t Yellow = 0xFFFF00;
constexpr uint32_t Red = 0xFF0000;

bool gBannerShown = false;

void Banner(int overX, int overY, int wordX, int wordY, bool won) {
  const uint32_t colour = won ? Yellow : Red;
  WindowText(overX, overY, 18, colour, "Game Over");
  WindowText(wordX, wordY, 36, colour, won ? "WIN !" : "LOST");
  if (won) {
    PlaySoundEffect(SoundWin);
    SetTickDelay(30);
  }
  TForm1& f = *Form1;
  if (f.AutoPlayLevel == 1) {
    // The unattended tour moves on to the next game.
    f.GameNo = f.GameNo + 1 > GameCount ? 1 : f.GameNo + 1;
    f.SelectGame();
    f.Phase = PhaseSetUp;
  } else {
    f.Phase = PhaseWaitStart;
  }
  f.PhaseStep = 0;
  gBannerShown = true;
}

}  // namespace

bool TakeBannerShown() {
  const bool shown = gBannerShown;
  gBannerShown = false;
  return shown;
}

void ShowWinBanner() { Banner(395, 102, 400, 128, true); }
void ShowLostBanner() { Banner(395, 102, 400, 128, false); }
void ShowWinBannerLow() { Banner(70, 337, 230, 336, true); }
void ShowLostBannerLow() { Banner(70, 337, 230, 336, false); }

void DrawSuitSelector(int suit) {
  static constexpr int Places[4][2] = {{525, 15}, {555, 15}, {525, 45}, {555, 45}};
  for (int icon = 0; icon < 4; ++icon)
    DrawIconButton(icon, icon == suit ? 1 : 0, Places[icon][0], Places[icon][1]);
}
