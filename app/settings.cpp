// The stored settings and the checksums that guard the stored counters.
#include <cstdio>
#include <set>
#include <string>

#include "app/startup.h"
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

// Values that a settings file which was there did not hold in a readable form.
std::set<std::string> gMissing;

void TellAboutTheFile(const char* what, const std::string& reason, const char* outcome) {
  const std::string place = gPlatform->SettingsPlace();
  std::fprintf(stderr, "Zem: %s %s: %s\n", what, place.c_str(), reason.c_str());
  ShowMessageLines(what, place, reason, outcome);
}

}  // namespace

bool StoredValueMissing(const char* name) { return gMissing.count(name) != 0; }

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
  gMissing.clear();
  const std::string error = gPlatform->SettingsReadError();
  if (!error.empty()) {
    // Told, not taken for a first run; the save at the end leaves it alone.
    TellAboutTheFile("The coins and settings could not be read from", error,
                     "Zem starts without them and leaves the file as it is.");
    return;
  }
  if (!gPlatform->SettingsKeyExists()) return;
  // A value that is missing or not a number keeps its default; a counter or
  // checksum among them counts as damaged at the checks that follow, so one
  // bad line never locks the player out and never goes unnoticed.
  int32_t v = 0;
  if (gPlatform->ReadSetting("SoundOut", v)) {
    CardBackDesign = v / 10;
    SoundOut = v % 10;
    if (CardBackDesign < 0 || CardBackDesign > 7) CardBackDesign = 0;
  }
  for (const StoredValue& s : kCounters) {
    if (gPlatform->ReadSetting(s.name, v))
      this->*s.field = v;
    else
      gMissing.insert(s.name);
  }
}

void TForm1::SaveSettings() {
  if (CardBackDesign < 0 || CardBackDesign > 7) CardBackDesign = 0;
  // The packed value is written without folding it into SoundOut, so a second
  // close (window manager, then signal) saves the same values again.
  std::vector<std::pair<std::string, int32_t>> values = {
      {"SoundOut", SoundOut + 10 * CardBackDesign}};
  for (const StoredValue& s : kCounters) values.emplace_back(s.name, this->*s.field);
  const std::string error = gPlatform->WriteSettings(values);
  if (!error.empty()) TellAboutTheFile("The coins and settings could not be saved to", error, "");
}
