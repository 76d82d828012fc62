#include "platform/run.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "app/exit_codes.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "engine/host.h"
#include "platform/dialogs.h"
#include "platform/instance_lock.h"
#include "platform/kept_frames.h"
#include "platform/qt_platform.h"

#include <xcb/xcb.h>

namespace {

QtMessageHandler gPreviousHandler = nullptr;

// While the main thread makes the application object. A display that cannot
// be opened ends the program there: the toolkit's platform plugin says so in
// a warning, then the toolkit aborts with a page on platform plugins and
// reinstalling. One line says what is wrong instead, and the start ends with
// gNoDisplayCode. The plugin's warnings wait meanwhile, and are let through
// once the application stands.
std::atomic<bool> gMakingApplication{false};
std::thread::id gMainThread;
int gNoDisplayCode = ExitStartFailed;
struct HeldMessage {
  QtMsgType type;
  const char* category;  // the toolkit's categories are static strings
  QString text;
};
std::vector<HeldMessage> gHeldMessages;

[[noreturn]] void EndForNoDisplay(const QString& fatal) {
  QString why = gHeldMessages.empty() ? fatal.section(QLatin1Char('\n'), 0, 0).trimmed()
                                      : gHeldMessages.front().text.trimmed();
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    why = QStringLiteral("DISPLAY is not set");
  std::fprintf(stderr, "Zem cannot start: the display cannot be opened (%s).\n", qPrintable(why));
  std::fflush(stderr);
  // Nothing is saved yet, and the threads reading ahead hold nothing that
  // needs an end: the process ends here, as the toolkit would have ended it.
  std::_Exit(gNoDisplayCode);
}

void ReleaseHeldMessages() {
  gMakingApplication = false;
  for (const HeldMessage& m : gHeldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category);
    if (gPreviousHandler)
      gPreviousHandler(m.type, context, m.text);
    else
      std::fprintf(stderr, "%s: %s\n", m.category, qPrintable(m.text));
  }
  gHeldMessages.clear();
}

// Without a sound device the multimedia backend warns once per effect; the
// program is fine without sound, so those lines are noise.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (gMakingApplication && std::this_thread::get_id() == gMainThread) {
    if (type == QtFatalMsg) EndForNoDisplay(message);
    if (context.category && QByteArray(context.category).startsWith("qt.qpa")) {
      gHeldMessages.push_back({type, context.category, message});
      return;
    }
  }
  if (context.category && QByteArray(context.category).startsWith("qt.multimedia")) return;
  if (message.contains(QLatin1String("PulseAudio")) ||
      message.contains(QLatin1String("No audio device")))
    return;
  if (gPreviousHandler)
    gPreviousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// SIGTERM, SIGINT and SIGHUP end the program with 0 through Quit, so the
// session is saved as on any other ending, from before anything shows: a
// note of the start, or a refused start's box, is on the screen before the
// table. The handler only writes a byte; whichever loop the main thread
// runs (a note's, a box's, the table's) reads it and calls gOnSignal, which
// says what an ending means at that point of the run.
int gSignalPipe[2] = {-1, -1};
std::function<void()> gOnSignal;

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(gSignalPipe[0], &byte, 1);
}

// Whether a signal came that no loop has read: between its notes the start
// runs none, so one that came meanwhile waits here.
bool TakeSignals() {
  char buffer[16];
  bool any = false;
  while (recv(gSignalPipe[1], buffer, sizeof buffer, MSG_DONTWAIT) > 0) any = true;
  return any;
}

// Set before the application object is made: a signal while the toolkit
// connects to the display then waits for the first loop, rather than end
// the program with the signal's code.
void CatchSignals() {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) return;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    // One ignored from the start stays ignored: nohup starts a program so,
    // to have it outlive its terminal.
    struct sigaction before;
    if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

void ReadSignalsIn(QApplication& app) {
  if (gSignalPipe[1] < 0) return;
  auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    if (TakeSignals() && gOnSignal) gOnSignal();
  });
}

// What the start has open waits no longer: a note leaves by its dismiss
// exit, as at the player's Escape, and the start goes on past it; a
// refused or failed start's box closes, and the start ends with its code.
void CloseStartWindows() {
  for (int guard = 0; guard < 8; ++guard) {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<ZemDialog*>(modal))
      dialog->ForceExit();
    else if (auto* box = qobject_cast<QDialog*>(modal))
      box->reject();
    else
      break;
  }
}

// Once the settings are saved nothing may keep the program from ending: a
// sound library stuck in its clean-up, say. What is left after this moment
// gets a few seconds, then the program ends regardless, with `code`.
void ArmShutdownWatchdog(int code) {
  std::thread([code] {
    std::this_thread::sleep_for(std::chrono::seconds(5));
    std::fprintf(stderr, "Zem: the end took too long; ending now.\n");
    std::_Exit(code);
  }).detach();
}

// The window whose loop runs, for an ending that never returns to the loop:
// when the X server goes away (a session that ends by taking the display
// with it) the toolkit calls exit() from inside the loop.
MainWindow* gRunningWindow = nullptr;
QtPlatform* gRunningPlatform = nullptr;

void SaveOnExit() {
  if (!gRunningWindow) return;
  gRunningPlatform->DisplayGone();
  gRunningWindow->RunCloseSequence();
  // The toolkit's own code for a lost display, 1, would read as the
  // single-instance guard's. The window has closed and the settings are
  // saved, as at any other ending; what is left of the exit (the libraries'
  // clean-up, with no display to talk to) has nothing to keep.
  std::fflush(nullptr);
  std::_Exit(ExitClosed);
}

// The font configuration takes about as long to read as the rest of the
// start together, and the window needs it only for the menu bar's words,
// drawn just after the window maps. It is read on a second thread from the
// first moment, while the toolkit connects to the display, through the same
// library the toolkit then finds it ready in; once the application object
// stands, the same thread lists the fonts into the toolkit's font database.
std::thread gFontWarmUp;
std::mutex gFontMutex;
std::condition_variable gFontChanged;
enum class AppState { Coming, Ready, Never } gAppState = AppState::Coming;

void WarmUpFonts() {
  using FcInitFunction = int (*)();
  auto fcInit = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
  gFontWarmUp = std::thread([fcInit] {
    if (fcInit) fcInit();
    std::unique_lock lock(gFontMutex);
    gFontChanged.wait(lock, [] { return gAppState != AppState::Coming; });
    if (gAppState != AppState::Ready) return;
    lock.unlock();
    // The font database's functions are safe from any thread.
    QFontDatabase::families();
  });
}

void SetAppState(AppState state) {
  {
    std::lock_guard lock(gFontMutex);
    if (gAppState == AppState::Coming) gAppState = state;
  }
  gFontChanged.notify_all();
}

// The application's style, less one picture: the menu bar makes the icon of
// its overflow button as it is built, which means looking through every
// image format the toolkit knows, and that button never shows on a window
// as wide as the table.
class TableStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton) return {};
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

// The program's folder, found as the toolkit finds it once it stands.
std::string ExecutableDir() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string() + "/";
}

// The Data folder is checked and the table picture read on a thread of its
// own while the toolkit starts, so the window does not wait for the disk.
std::future<StartSheets> ReadStartSheetsAside() {
  return std::async(std::launch::async, [] { return ReadStartSheets(ExecutableDir()); });
}

void InstallSheetsReadAside(std::future<StartSheets>& reading) {
  StartSheets read = reading.get();
  // Read somewhere the toolkit would not look: read again where it does.
  const std::string dir = gPlatform->ProgramDir();
  if (read.dir != dir + "Data/") read = ReadStartSheets(dir);
  InstallStartSheets(std::move(read));
}

#ifdef ZEM_TEST_HOOKS
// The window tests' switches: ZEM_TEST_SAVE_STOP=N stops the save dead
// after its step N, ZEM_TEST_START_STOP=N the start after its step N
// (LockStep), as a kill or a power cut at that moment would stop them.
int gSaveStopAt = 0;
int gStartStopAt = 0;

void ReadTestSwitches() {
  if (const char* stop = std::getenv("ZEM_TEST_SAVE_STOP")) {
    gSaveStopAt = std::atoi(stop);
    gSaveStepHook = [](int step) {
      if (step == gSaveStopAt) raise(SIGKILL);
    };
  }
  if (const char* stop = std::getenv("ZEM_TEST_START_STOP")) {
    gStartStopAt = std::atoi(stop);
    gLockStepHook = [](int step) {
      if (step == gStartStopAt) raise(SIGKILL);
    };
  }
}
#endif

// After a successful start-up: wire the application's events, show the
// table and run the loop until the window has closed.
void RunLoop(QApplication& app, QtPlatform& platform) {
  MainWindow* window = platform.Window();
  QObject::connect(&app, &QGuiApplication::applicationStateChanged, window,
                   [](Qt::ApplicationState state) {
                     RunGuarded([state] {
                       if (state == Qt::ApplicationActive)
                         Form1->AppActivate();
                       else
                         Form1->AppDeactivate();
                     });
                   });
  // A session that ends, or anything else that quits the application,
  // still goes through the close sequence.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, window,
                   [window](QSessionManager&) { window->RequestQuit(); });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, window,
                   [window] { window->RunCloseSequence(); });
  // A signal during the start ends the run here, through the close sequence
  // and its save, once the start's checks have made the values what they
  // are; from now on one quits as Quit does.
  if (TakeSignals()) platform.AskEnd();
  gOnSignal = [window] { window->RequestQuit(); };
  if (Form1->QuitRequested || platform.EndAsked()) {
    window->RunCloseSequence();
    return;
  }
  window->ShowWindow();
  if (gLockStepHook) gLockStepHook(kWindowShown);
  // The first pass runs before the loop takes any input. The window is on
  // its way to the display already; a click that came with it (a quick
  // start click) must find the set-up step done if it is due by now, not a
  // table still being set, which would let the click go unseen.
  window->Pump();
  if (Form1->QuitRequested) return;  // the pass has closed the window
  gRunningWindow = window;
  gRunningPlatform = &platform;
  static const bool registered = std::atexit(SaveOnExit) == 0;
  (void)registered;
  app.exec();
  gRunningWindow = nullptr;
}

// The pieces of a table with many turning backs come to a few hundred
// kilobytes a frame; a connection that holds them all takes them without the
// program waiting for the server to read. A failure only costs wake-ups.
void WidenDisplayConnection() {
  xcb_connection_t* c = DisplayConnection();
  if (!c) return;
  const int bytes = 1 << 20;
  setsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

}  // namespace

int RunProgram(int argc, char** argv) {
#ifdef ZEM_TEST_HOOKS
  ReadTestSwitches();
#endif
  InstanceLock lock = TakeInstanceLock(SettingsFolder());
  if (lock.otherCopy) return ExitInstanceGuard;
  // Said at once where a terminal sees it, and in a box once the toolkit
  // stands, for the player who started the program from a menu.
  if (lock.Refused())
    std::fprintf(stderr, "%s\n", qPrintable(QString(lock.problem).replace('\n', ' ')));
  std::future<StartSheets> sheets = ReadStartSheetsAside();
  WarmUpFonts();

  gPreviousHandler = qInstallMessageHandler(FilterMessages);
  // The menus stay in the window, under its title, on every desktop: the
  // table's layout counts on them there, and a menu bar handed to the
  // desktop's own would first ask for it over the session bus, holding back
  // the window.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  // On X11 a picture sent through shared memory is answered by the server
  // with an event, which wakes the program's event thread and then its main
  // thread: three wake-ups for each frame of a turning back while the player
  // thinks. The table's pieces are small, and sent over the connection they
  // need no answer.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // The lock's refusal was said on the error output already: a display that
  // cannot be opened then ends the start with the refusal's code.
  gNoDisplayCode = lock.Refused() ? ExitInstanceGuard : ExitStartFailed;
  gMainThread = std::this_thread::get_id();
  CatchSignals();
  gMakingApplication = true;
  QApplication app(argc, argv);
  ReleaseHeldMessages();
  ReadSignalsIn(app);
  // Nothing of the run to save yet: a signal only closes the refusal's box.
  gOnSignal = CloseStartWindows;
  WidenDisplayConnection();
  if (gLockStepHook) gLockStepHook(kApplicationMade);
  // Before any window: the windows' class (WM_CLASS) is taken from it once,
  // the refusal's box included.
  QApplication::setApplicationName(QStringLiteral("Zem"));
  if (lock.Refused()) {
    // Said, rather than ending silently as if another copy were running.
    ShowFailure(lock.problem);
    WaitForFonts();
    return ExitInstanceGuard;
  }
  SetAppState(AppState::Ready);
  QApplication::setStyle(new TableStyle);
  for (const char* cls : {static_cast<const char*>(nullptr), "QMenuBar", "QMenu"})
    QApplication::setFont(ZemFont(12), cls);

  QtPlatform platform(std::move(lock));
  const int code = RunZem(
      [&platform] {
        gPlatform = &platform;
        // Closing at this point would save the values before the start's
        // checks have run, making good a counter edited by hand: a signal
        // closes the note it came at, and the start runs on to its end.
        gOnSignal = [&platform] {
          platform.AskEnd();
          CloseStartWindows();
        };
        platform.CreateWidgets();
      },
      [](const std::string& message) { ShowFailure(QString::fromStdString(message)); },
      [&app, &platform] { RunLoop(app, platform); },
      [&sheets] { InstallSheetsReadAside(sheets); });
  gOnSignal = nullptr;
  ArmShutdownWatchdog(code);
  WaitForFonts();
  gPlatform = nullptr;
  return code;
}

void WaitForFonts() {
  SetAppState(AppState::Never);  // no effect once it is ready
  if (gFontWarmUp.joinable()) gFontWarmUp.join();
}
