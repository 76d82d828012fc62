// TEMPORARY during the first build-out: weak no-op definitions so that the
// tree links while the pieces land. Every real definition overrides these.
// Deleted once every piece has landed.
#include "engine/engine.h"
#include "engine/host.h"
#include "engine/platform.h"

// Gives the linker fallback bodies for the engine's functions, the form methods and the global
// pointers, each yielding to an ordinary definition of the same symbol in another linked object.
// The fallbacks keep no state: they return at once, with a constant or an argument where a value
// is due. Matching goes by exact signature, so a free function defined with other parameter types
// is a separate overload, and calls to the declared one still land here without a link error.
#define W __attribute__((weak))

W void InitTable() {}
W void InitDeckAndPiles() {}
W void ClearTable52() {}
W void ShuffleDeck52() {}
W void ShuffleDeck53() {}
W void ShuffleCards53(int32_t*) {}
W void CutDeck52() {}
W void CutDeck53() {}
W void CutCards52(int32_t*) {}
W void CutCards53(int32_t*) {}
W void CompactCards52(int32_t*) {}
W void CompactCards53(int32_t*) {}
// Returns without reading the array, so repeated calls give 99 each time and no card is removed.
W int32_t PopCard52(int32_t*) { return 99; }
W int32_t PopCard53(int32_t*) { return 99; }
W void PushCard52(int32_t*, int32_t) {}
W void PushCard53(int32_t*, int32_t) {}
W void AppendCards52(int32_t*, int32_t*) {}
W void PrependCards52(int32_t*, int32_t*) {}
W void SortCardsBySuit(int32_t*, int32_t*, int32_t*, int) {}
W void SortCardsByRank(int32_t*, int32_t*, int32_t*, int) {}
W void RandomSeed(uint32_t) {}
// The low bound keeps the result inside the asked range: RandomRange(3, 8) gives 3 on every call.
W int32_t RandomRange(int32_t lo, int32_t) { return lo; }
W void SetTickDelay(int32_t) {}
W void PlaySoundEffect(int32_t) {}
W void ShowMessageBox(const std::string&) {}
// Answers 1 at once, without opening the message form or reading Form1->DialogResult.
W int32_t AskYesNo(const std::string&, const std::string&, const std::string&, const std::string&) { return 1; }
// Does not call UseSheet either, so a sheet queued with AddUnreadSheet stays unread.
W void CopyRectPlain(QImage&, const QRect&, const QImage&, const QRect&) {}
W void CopyRectMasked(QImage&, const QRect&, const QImage&, const QImage&, const QRect&) {}
W void WindowText(int, int, int, uint32_t, const std::string&) {}
W void DrawCard(int32_t, int, int, int, int, int) {}
W void DrawNumber9(int32_t, int, int, int, int) {}
W void DrawNumber2(int32_t, int, int, int, int) {}
W void DrawPortrait(int, int, int, int) {}
W void DrawPortraitHalf(int, int, int, int) {}
W void DrawIcon20(int, int, int) {}
W void DrawButton(int, int, int, int) {}
// Zero means outside, so no click hits a rectangle.
W int PointInRect(int, int, const HitRect&) { return 0; }
W void DrawStock52(int, int, int) {}
W void DrawStock53(int, int, int) {}
W void DrawPileStackFrom(int, int, int, int) {}
W void DrawPileStackTopFace(int, int, int) {}
W void DrawPileTop(int, int, int) {}
W void DrawPileStackBackOnTop(int, int, int) {}
W void DrawPileFan13(int, int, int) {}
W void DrawPileStackFaceOrBack(int, int, int) {}
W void DrawPlayerPile(int, int, int, int) {}
W void RedrawTable() {}
W void ShowWinBanner() {}
W void ShowLostBanner() {}
W void ShowWinBannerLow() {}
W void ShowLostBannerLow() {}
W void DrawIconButton(int, int, int, int) {}
W void DrawSuitSelector(int) {}

// An empty body leaves members with just their own default initializers.
W TForm1::TForm1() {}
W TForm1::~TForm1() {}
W void TForm1::InitApplication() {}
W void TForm1::FormClose() {}
W void TForm1::FormDestroy() {}
W void TForm1::LoadSettings() {}
W void TForm1::SaveSettings() {}
W int32_t TForm1::Checksum(int32_t) { return 0; }
W void TForm1::LoadBitmaps() {}
// The caller's flag keeps the value it came in with.
W void TForm1::AppIdle(bool&) {}
W void TForm1::Tick() {}
W void TForm1::SelectGame() {}
W void TForm1::Image1MouseDown(int, int) {}
W void TForm1::Image1MouseMove(int, int) {}
W void TForm1::Image1MouseUp(int, int) {}
W void TForm1::HintButtonDispatch(int, int) {}
W void TForm1::HintMenuDispatch() {}
W void TForm1::Start1Click() {}
W void TForm1::Hint1Click() {}
W void TForm1::Quit2Click() {}
W void TForm1::Preferences1Click() {}
W void TForm1::AboutPyramid1Click() {}
W void TForm1::AppActivate() {}
W void TForm1::AppDeactivate() {}
W void TForm1::FormKeyPress(char) {}
W void TForm3::Image1Click() {}
W void TForm3::Timer1Timer() {}
W void TForm4::Button1Click() {}
W void TForm4::Button2Click() {}
W void TForm7::Button1Click() {}
W void TForm7::Button2Click() {}
W void TForm2::ImageClick(int) {}
// The drawers dereference Form1 unchecked, so it must point to a form before the first draw.
W TForm1* Form1 = nullptr;
W TForm3* Form3 = nullptr;
W TForm4* Form4 = nullptr;
W TForm7* Form7 = nullptr;
W TForm2* Form2 = nullptr;
// SetTickDelay and ShowModal call through this pointer unchecked, so it must be set before either
// runs.
W Platform* gPlatform = nullptr;
