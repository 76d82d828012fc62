// The Qt side of the program: the main window, the four dialogs, the
// settings store, the clock and sound. Everything here runs on the one GUI
// thread; the logic in app/ and games/ never sees a Qt widget.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <thread>

#include "app/settings_file.h"
#include "engine/platform.h"
#include "platform/instance_lock.h"

class AboutDialog;
class KeptFrames;
class MessageDialog;
class PreferencesDialog;
class SuitDialog;
class MainWindow;

// Twelve wave effects, played through the sound module beside the program,
// which is loaded the first time a sound is asked for.
class SoundBank {
 public:
  SoundBank() = default;
  ~SoundBank();
  void Play(int n);

 private:
  void Load();
  bool loaded_ = false;
  void* bank_ = nullptr;
  void (*play_)(void*, int) = nullptr;
  void (*close_)(void*) = nullptr;
};

// The folder of the settings file Zem.conf: "Brackenmoy" in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config). The single-
// instance lock opens and checks it, and the settings store uses the folder
// the lock opened. A relative XDG_CONFIG_HOME is ignored, as the base
// directory rules say; with a relative HOME the answer is relative too,
// which the lock refuses. Byte for byte as the environment names it: a name
// that is not UTF-8 is the player's all the same.
std::string SettingsFolder();

class QtPlatform : public Platform {
 public:
  // `lock`: the lock this copy holds, and the settings folder it opened,
  // which the settings store uses for every load and save; both let go of
  // with this.
  explicit QtPlatform(InstanceLock&& lock);
  ~QtPlatform() override;

  // Builds the main window; call after the forms exist.
  void CreateWidgets();
  MainWindow* Window() { return window_.get(); }
  // The display has gone: from now on messages go to the error output.
  void DisplayGone() { displayGone_ = true; }
  // An ending was asked for while the start ran (a signal at one of its
  // notes): from now on messages go to the error output rather than wait for
  // the player, and once the start is done the program ends as a Quit right
  // after it would, before the table shows. Kept here, since the start
  // clears the logic's QuitRequested as it ends.
  void AskEnd() { endAsked_ = true; }
  bool EndAsked() const { return endAsked_; }

  uint32_t TickCount() override;
  int64_t UnixTime() override;
  void Beep() override;
  void PlayWave(int n) override;
  void RepaintTable() override;
  void RepaintTableRects(const std::vector<TableRect>& rects) override;
  void KeepTableFrame(int frame, const std::vector<TableRect>& rects) override;
  bool ShowTableFrame(int frame, const std::vector<TableRect>& rects) override;
  void SetCaption(const std::string& utf8) override;
  void ShowAbout() override;
  void ShowMessageForm() override;
  void ShowPreferences() override;
  void ShowSuitChooser() override;
  bool SettingsKeyExists() override;
  bool ReadSetting(const char* name, int32_t& value) override;
  std::string SettingsReadError() override;
  std::string WriteSettings(const std::vector<std::pair<std::string, int32_t>>& values) override;
  std::string SettingsPlace() override;
  std::string SettingsNotKept() override;
  std::string SettingsMend() override;
  std::string SecondCopyNotKeptOut() override;
  std::string ProgramDir() override;

 private:
  // The settings file, read once; none where the folder could not be made.
  SettingsFile* Store();
  // Takes the connections of the starts that ask the name the lock holds,
  // if it holds one, until StopAnswering().
  void AnswerStarts();
  void StopAnswering();
  QElapsedTimer clock_;
  InstanceLock lock_;
  std::unique_ptr<SettingsFile> store_;
  std::thread answerer_;   // where a name keeps one copy
  OwnedFd stopAnswering_;  // written to stop it
  SoundBank sound_;
  QString caption_ = QStringLiteral("Zem");
  bool displayGone_ = false;
  bool endAsked_ = false;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<KeptFrames> frames_;
  std::unique_ptr<AboutDialog> about_;
  std::unique_ptr<MessageDialog> message_;
  std::unique_ptr<PreferencesDialog> preferences_;
  std::unique_ptr<SuitDialog> suit_;
};

// The widget that shows the table picture and takes the mouse.
class TableView : public QWidget {
  Q_OBJECT
 public:
  explicit TableView(QWidget* parent);

 signals:
  void Input();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();

  TableView* Table() { return table_; }
  // Sizes, places and shows the window, its menus and table included.
  void ShowWindow();
  // Runs the logic's idle pass and sleeps until the next due time.
  void Pump();
  // The one close sequence every ending goes through: saves the settings.
  void RunCloseSequence();
  // An ending asked for from outside (signal, session end): quit as Quit does.
  void RequestQuit();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The menu bar's height: the default style's bar around the table's
  // 12-pixel font.
  static constexpr int kMenuBarHeight = 18;
  void BuildMenus();
  TableView* table_;
  QTimer wake_;
  bool pumping_ = false;
  bool closed_ = false;
};

// Returns once the font configuration, read on a second thread from the
// start, is ready; call before anything measures or draws text.
void WaitForFonts();

// The font all windows use, at a pixel height.
QFont ZemFont(int pixelHeight);
// The program's icon at every size a desktop shows, drawn once.
const QIcon& ZemIcon();
