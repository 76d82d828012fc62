// A Platform with no window: a clock the test sets, recorded beeps, sounds,
// captions and messages, an in-memory settings store and scripted answers
// for the modal dialogs.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform.h"

// What the player does in the Preferences dialog. 0 / -1 keep the value the
// dialog opened with.
struct PreferencesAnswer {
  bool ok = true;      // false: Cancel
  int gameNo = 0;      // 1..GameCount
  int card = -1;       // 0..7
  int sound = -1;      // 0 or 1
};

// One showing of the message form, as the player saw it.
struct ShownMessage {
  std::string label1, label2, label3, label4;
  bool cancelVisible = false;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  // ---- clock ----
  uint32_t now = 1000;
  int64_t unixTime = 1700000000;
  void Advance(uint32_t ms) { now += ms; }
  void SetTime(uint32_t ms) { now = ms; }

  // ---- what the program did ----
  int beeps = 0;
  std::vector<int> sounds;
  std::vector<std::string> captions;  // every caption set, in order
  std::string caption;                // the last one
  std::vector<ShownMessage> messages;
  int repaints = 0;
  int aboutShown = 0;
  int preferencesShown = 0;
  int suitChooserShown = 0;

  // ---- settings store ----
  bool keyExists = false;
  std::map<std::string, int32_t> settings;  // a name absent here is missing
  std::set<std::string> notInteger;         // present but not an integer
  std::string readError;                    // the store is there but unreadable
  std::string saveError;                    // why every save fails; "" saves
  std::string notKept;                      // why nothing can be kept in this run
  std::string mend;                         // what the player can do about either
  std::string notExclusive;                 // why a second copy is not kept out
  int saves = 0;                            // saves that went through
  // Stores one value the way the program would find it (creates the key).
  void Store(const std::string& name, int32_t v) {
    keyExists = true;
    settings[name] = v;
  }

  // ---- scripted answers; with none queued: OK, Preferences unchanged,
  // suit 0, the About box clicked away ----
  std::deque<int> messageAnswers;  // 1 OK, 0 Cancel (Cancel only if shown)
  std::deque<PreferencesAnswer> preferencesAnswers;
  std::deque<int> suitAnswers;
  // Runs while any modal dialog is up, before it is answered (e.g. to check
  // that the table stands still).
  std::function<void()> whileModal;

  // ---- Platform ----
  uint32_t TickCount() override { return now; }
  int64_t UnixTime() override { return unixTime; }
  void Beep() override { ++beeps; }
  void PlayWave(int n) override { sounds.push_back(n); }
  void RepaintTable() override { ++repaints; }
  void SetCaption(const std::string& utf8) override;
  void ShowAbout() override;
  void ShowMessageForm() override;
  void ShowPreferences() override;
  void ShowSuitChooser() override;
  bool SettingsKeyExists() override { return keyExists; }
  bool ReadSetting(const char* name, int32_t& value) override;
  std::string SettingsReadError() override { return readError; }
  std::string WriteSettings(const std::vector<std::pair<std::string, int32_t>>& values) override;
  std::string SettingsPlace() override { return "/home/player/.config/Brackenmoy/Zem.conf"; }
  std::string SettingsNotKept() override { return notKept; }
  std::string SettingsMend() override { return mend; }
  std::string SecondCopyNotKeptOut() override { return notExclusive; }
  // A fresh folder of this platform's own, removed with it.
  std::string ProgramDir() override;

 private:
  std::string programDir_;
};
