// The stored settings and the checksums that guard the stored counters.
#include <string>

#include "engine/engine.h"
#include "engine/platform.h"

namespace {

// The stored values in their order. "SoundOut" carries the card-back design
// in its tens.
struct StoredValue {
  const char* name;
  int32_t TForm1::*field;
};

constexpr StoredValue kCounters[] = {
    {"Coin", &TForm1::Coin},       {"SCoin", &TForm1::SCoin},       {"Debt", &TForm1::Debt},
    {"SDebt", &TForm1::SDebt},     {"Jackpot", &TForm1::Jackpot},   {"SJackpot", &TForm1::SJackpot},
    {"Game", &TForm1::Game},       {"SGame", &TForm1::SGame},       {"GameNo", &TForm1::GameNo},
};

}  // namespace

int32_t TForm1::Checksum(int32_t v) {
  const std::string text = std::to_string(v);
  const int32_t n = static_cast<int32_t>(text.size());
  int32_t h = 2683;
  for (const char ch : text) {
    const int32_t c = static_cast<unsigned char>(ch);
    h = ((c * c + h) % 100000) + c * n * 15;
  }
  return h;
}

void TForm1::LoadSettings() {
  if (!gPlatform->SettingsKeyExists()) return;
  // A value that is missing or not a number keeps its default: the checksum
  // tests that follow reset whatever no longer matches, so one bad value
  // never locks the player out.
  int32_t v = 0;
  if (gPlatform->ReadSetting("SoundOut", v)) {
    CardBackDesign = v / 10;
    SoundOut = v % 10;
    if (CardBackDesign < 0 || CardBackDesign > 7) CardBackDesign = 0;
  }
  for (const StoredValue& s : kCounters)
    if (gPlatform->ReadSetting(s.name, v)) this->*s.field = v;
}

void TForm1::SaveSettings() {
  if (CardBackDesign < 0 || CardBackDesign > 7) CardBackDesign = 0;
  // The packed value is written without folding it into SoundOut, so a second
  // close (window manager, then signal) saves the same values again.
  if (!gPlatform->WriteSetting("SoundOut", SoundOut + 10 * CardBackDesign)) return;
  for (const StoredValue& s : kCounters)
    if (!gPlatform->WriteSetting(s.name, this->*s.field)) return;
}
