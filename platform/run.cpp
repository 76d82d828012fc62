#include "platform/run.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "app/settings_file.h"
#include "app/startup.h"
#include "engine/host.h"
#include "platform/kept_frames.h"
#include "platform/qt_platform.h"

#include <xcb/xcb.h>

namespace {

QtMessageHandler gPreviousHandler = nullptr;

// Without a sound device the multimedia backend warns once per effect; the
// program is fine without sound, so those lines are noise.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArray(context.category).startsWith("qt.multimedia")) return;
  if (message.contains(QLatin1String("PulseAudio")) ||
      message.contains(QLatin1String("No audio device")))
    return;
  if (gPreviousHandler)
    gPreviousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The file whose lock keeps a second copy from starting: in the user's
// runtime folder, else in the temporary folder under a per-user name.
QString LockPath() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(QStringLiteral("ZemRun.lock"));
  return QDir(QDir::tempPath()).filePath(QStringLiteral("ZemRun-%1.lock").arg(getuid()));
}

// SIGTERM, SIGINT and SIGHUP end the program through Quit, so the session
// is saved as on any other ending.
int gSignalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(gSignalPipe[0], &byte, 1);
}

// Once the settings are saved nothing may keep the program from ending: a
// sound library stuck in its clean-up, say. What is left after this moment
// gets a few seconds, then the program ends regardless.
void ArmShutdownWatchdog() {
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(5));
    std::fprintf(stderr, "Zem: the end took too long; ending now.\n");
    std::_Exit(0);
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
  ArmShutdownWatchdog();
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

// For the window test: the save stops dead after step N, as a kill or a
// power cut at that moment would stop it.
int gSaveStopAt = 0;

void StopSaveForTest(int step) {
  if (step == gSaveStopAt) raise(SIGKILL);
}

// For the window test: the start stops dead after its step N (1 the lock
// file opened, 2 locked, 3 the application made, 4 the window shown), as a
// kill at that moment would stop it.
int gStartStopAt = 0;

void StartStep(int step) {
  if (step == gStartStopAt) raise(SIGKILL);
}

// The single instance: a kernel lock on the lock file. Only a running copy
// can hold it, as the kernel lets go of it when the process ends, however it
// ends; what the file holds, and whether an ended copy left it behind, play
// no part.
struct InstanceLock {
  int fd = -1;             // open and locked while this copy runs
  bool otherCopy = false;  // another copy holds it
  int error = 0;           // else why it could not be taken
  QString failure;         // "made" or "locked", for the message
};

InstanceLock TakeInstanceLock(const QString& path) {
  InstanceLock lock;
  const QByteArray name = QFile::encodeName(path);
  // Read-only: a lock needs no more, and the file's content is never used.
  int fd;
  do {
    fd = open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    lock.error = errno;
    lock.failure = QStringLiteral("made");
    return lock;
  }
  StartStep(1);
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    lock.otherCopy = errno == EWOULDBLOCK;
    lock.error = errno;
    lock.failure = QStringLiteral("locked");
    close(fd);
    return lock;
  }
  StartStep(2);
  lock.fd = fd;
  return lock;
}

void RouteSignalsToQuit(MainWindow* window) {
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char buffer[16];
    [[maybe_unused]] ssize_t n = read(gSignalPipe[1], buffer, sizeof buffer);
    window->RequestQuit();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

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
  RouteSignalsToQuit(window);
  if (Form1->QuitRequested) {
    window->RunCloseSequence();
    return;
  }
  window->ShowWindow();
  StartStep(4);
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
  if (const char* stop = std::getenv("ZEM_TEST_SAVE_STOP")) {
    gSaveStopAt = std::atoi(stop);
    gSaveStepHook = &StopSaveForTest;
  }
  if (const char* stop = std::getenv("ZEM_TEST_START_STOP")) gStartStopAt = std::atoi(stop);
  const InstanceLock lock = TakeInstanceLock(LockPath());
  if (lock.otherCopy) return 1;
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
  QApplication app(argc, argv);
  WidenDisplayConnection();
  StartStep(3);
  if (lock.fd < 0) {
    // Said, rather than ending silently as if another copy were running.
    ShowFailure(QStringLiteral("Zem cannot start: its lock file\n%1\ncannot be %2 (%3).")
                    .arg(LockPath(), lock.failure,
                         QString::fromLocal8Bit(std::strerror(lock.error))));
    WaitForFonts();
    return 0;
  }
  SetAppState(AppState::Ready);
  QApplication::setApplicationName(QStringLiteral("Zem"));
  QApplication::setStyle(new TableStyle);
  for (const char* cls : {static_cast<const char*>(nullptr), "QMenuBar", "QMenu"})
    QApplication::setFont(ZemFont(12), cls);

  QtPlatform platform;
  const int code = RunZem(
      [&platform] {
        gPlatform = &platform;
        platform.CreateWidgets();
      },
      [](const std::string& message) { ShowFailure(QString::fromStdString(message)); },
      [&app, &platform] { RunLoop(app, platform); },
      [&sheets] { InstallSheetsReadAside(sheets); });
  ArmShutdownWatchdog();
  WaitForFonts();
  gPlatform = nullptr;
  close(lock.fd);
  return code;
}

void WaitForFonts() {
  SetAppState(AppState::Never);  // no effect once it is ready
  if (gFontWarmUp.joinable()) gFontWarmUp.join();
}
