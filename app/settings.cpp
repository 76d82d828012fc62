// The stored settings and the checksums that guard the stored counters.
#include <algorithm>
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

// A banner's save that failed has been told, and none has gone through
// since: the next failure is not told again.
bool gBannerSaveFailTold = false;

void TellAboutTheFile(const char* what, const std::string& reason, const std::string& outcome) {
  const std::string place = gPlatform->SettingsPlace();
  std::fprintf(stderr, "Zem: %s %s: %s%s%s\n", what, place.c_str(), reason.c_str(),
               outcome.empty() ? "" : " ", outcome.c_str());
  ShowMessageLines(what, place, reason, outcome);
}

// Told at the start, with what the player can do about it: nothing of this
// run is kept there, so no save is tried, and none says so again.
void TellKeptNothing(const char* what, const std::string& reason, const char* outcome) {
  const std::string mend = gPlatform->SettingsMend();
  TellAboutTheFile(what, reason, outcome + (mend.empty() ? "" : " " + mend));
}

bool KeepsNothing() {
  return !gPlatform->SettingsReadError().empty() || !gPlatform->SettingsNotKept().empty();
}

// Where nothing keeps a second copy out, the player is told once, at the
// start: of two copies that both save, the later save undoes the coins the
// other won.
void TellAboutASecondCopy() {
  const std::string why = gPlatform->SecondCopyNotKeptOut();
  if (why.empty()) return;
  const char* what = "A second copy of Zem is not kept out while this one runs:";
  std::fprintf(stderr, "Zem: %s %s\n", what, why.c_str());
  ShowMessageLines(what, why, "", "Start one copy at a time, or one may save over the other's coins.");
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
  gBannerSaveFailTold = false;
  TellAboutASecondCopy();
  // Read where they can be. A folder that keeps nothing is said rather than
  // the file it keeps from being read (a folder of root's for him alone).
  const std::string error = gPlatform->SettingsReadError();
  const std::string notKept = gPlatform->SettingsNotKept();
  if (!notKept.empty())
    TellKeptNothing("The coins and settings cannot be kept in", notKept,
                    error.empty() ? "Zem starts with what it could read there, and saves nothing."
                                  : "Zem starts without them, and saves nothing.");
  else if (!error.empty())  // told, not taken for a first run
    TellKeptNothing("The coins and settings could not be read from", error,
                    "Zem starts without them, leaves the file as it is, and saves nothing.");
  if (!error.empty() || !gPlatform->SettingsKeyExists()) return;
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

std::vector<std::pair<std::string, int32_t>> ClosingValues(const TForm1& f) {
  const int32_t coin = std::min(f.Coin, CounterMax);
  const int32_t jackpot = std::min(f.Jackpot, CounterMax);
  // Reduced, not clamped: what is over the top counts on from 0.
  const int32_t game = f.Game > CounterMax ? f.Game - CounterMax : f.Game;
  const int32_t gameNo = f.GameNo >= 1 && f.GameNo <= GameCount ? f.GameNo : 1;
  const int32_t design = f.CardBackDesign >= 0 && f.CardBackDesign <= 7 ? f.CardBackDesign : 0;
  // The packed value is made without folding it into SoundOut, so a second
  // close (window manager, then signal) saves the same values again.
  return {{"SoundOut", f.SoundOut + 10 * design},
          {"Coin", coin},
          {"SCoin", TForm1::Checksum(coin)},
          {"Debt", f.Debt},
          {"SDebt", TForm1::Checksum(f.Debt)},
          {"Jackpot", jackpot},
          {"SJackpot", TForm1::Checksum(jackpot)},
          {"Game", game},
          {"SGame", TForm1::Checksum(game)},
          {"GameNo", gameNo}};
}

void TForm1::SaveSettings() {
  if (KeepsNothing()) return;
  const std::string error = gPlatform->WriteSettings(ClosingValues(*this));
  if (!error.empty()) TellAboutTheFile("The coins and settings could not be saved to", error, "");
}

void SaveAfterBanner() {
  if (KeepsNothing()) return;
  const std::string error = gPlatform->WriteSettings(ClosingValues(*Form1));
  if (error.empty()) {
    gBannerSaveFailTold = false;
  } else if (!gBannerSaveFailTold) {
    gBannerSaveFailTold = true;
    TellAboutTheFile("The coins and settings could not be saved to", error,
                     "Zem tries again after each game.");
  }
}
