/*
 * Plays the player's side of a windowless run. A modal call leaves its trace in a counter or a
 * list, runs the test's whileModal hook, takes the front of its answer queue if there is one, and
 * calls the matching form's click handler directly, so the dialog is over when the call returns.
 * Settings stay in memory, while the program folder is a real one on disk.
 */
#include "headless_platform.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "engine/host.h"

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() {
  if (!programDir_.empty()) {
    std::error_code ec;
    // The error_code form reports failure instead of throwing, which must not happen in a
    // destructor.
    std::filesystem::remove_all(programDir_, ec);
  }
}

void HeadlessPlatform::SetCaption(const std::string& utf8) {
  caption = utf8;
  captions.push_back(utf8);
}

void HeadlessPlatform::ShowAbout() {
  ++aboutShown;
  if (whileModal) whileModal();
  Form3->Image1Click();
}

void HeadlessPlatform::ShowMessageForm() {
  // Copied before the hook runs, so whileModal can already read the message in messages.back().
  messages.push_back({Form4->Label1, Form4->Label2, Form4->Label3, Form4->Label4,
                      Form4->Button2Visible});
  if (whileModal) whileModal();
  int answer = 1;
  if (!messageAnswers.empty()) {
    answer = messageAnswers.front();
    messageAnswers.pop_front();
  }
  // A queued 0 counts as Cancel only while that button is shown; otherwise it falls through to
  // Button1.
  if (answer == 0 && Form4->Button2Visible) Form4->Button2Click();
  else Form4->Button1Click();
}

void HeadlessPlatform::ShowPreferences() {
  ++preferencesShown;
  if (whileModal) whileModal();
  PreferencesAnswer a;
  if (!preferencesAnswers.empty()) {
    a = preferencesAnswers.front();
    preferencesAnswers.pop_front();
  }
  // The answer counts games from 1 and Rate from 0: gameNo 15 sets Rate to 14, and 0 leaves it
  // alone.
  if (a.gameNo > 0) Form7->Rate = a.gameNo - 1;
  if (a.card >= 0) Form7->Card = a.card;
  if (a.sound >= 0) Form7->CheckBox1 = a.sound != 0;
  if (a.ok) Form7->Button1Click();
  else Form7->Button2Click();
}

void HeadlessPlatform::ShowSuitChooser() {
  ++suitChooserShown;
  if (whileModal) whileModal();
  int suit = 0;
  if (!suitAnswers.empty()) {
    suit = suitAnswers.front();
    suitAnswers.pop_front();
  }
  Form2->ImageClick(suit);
}

bool HeadlessPlatform::ReadSetting(const char* name, int32_t& value) {
  // On a false return `value` keeps what the caller put there.
  if (!keyExists || notInteger.count(name)) return false;
  const auto it = settings.find(name);
  if (it == settings.end()) return false;
  value = it->second;
  return true;
}

std::string HeadlessPlatform::WriteSettings(
    const std::vector<std::pair<std::string, int32_t>>& values) {
  if (!saveError.empty()) return saveError;
  // All or nothing, as the real store.
  keyExists = true;
  notInteger.clear();
  settings.clear();
  for (const auto& [name, value] : values) settings[name] = value;
  ++saves;
  return "";
}

std::string HeadlessPlatform::ProgramDir() {
  if (programDir_.empty()) {
    static std::atomic<int> serial{0};
    // The process id keeps parallel test runs apart, the serial several platforms within one run.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zem-kit-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    programDir_ = dir.string() + "/";
  }
  return programDir_;
}
