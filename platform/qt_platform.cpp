#include "platform/qt_platform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLibrary>
#include <QRegion>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/host.h"
#include "platform/dialogs.h"
#include "platform/icon_art.h"
#include "platform/kept_frames.h"
#include "platform/sound/sound_module.h"

QFont ZemFont(int pixelHeight) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(pixelHeight);
  return font;
}

const QIcon& ZemIcon() {
  // Each size a title bar, a panel or a task switcher asks for, drawn at
  // that size, so that none is scaled up from a small one.
  static const QIcon icon = [] {
    QIcon sized;
    for (int side : {16, 32, 48, 64, 128, 256})
      sized.addPixmap(QPixmap::fromImage(ZemIconImage(side)));
    return sized;
  }();
  return icon;
}

// ---- sound ----

SoundBank::~SoundBank() {
  if (close_) close_(bank_);
}

namespace {

// The module's beep for a sound that does not play, called on its own
// thread: the default beep is given on the window's.
void BeepFromModule() {
  QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

}  // namespace

void SoundBank::Load() {
  loaded_ = true;
  QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/zem_sound.so"));
  auto open = reinterpret_cast<decltype(&ZemSoundOpen)>(module.resolve("ZemSoundOpen"));
  play_ = reinterpret_cast<decltype(&ZemSoundPlay)>(module.resolve("ZemSoundPlay"));
  close_ = reinterpret_cast<decltype(&ZemSoundClose)>(module.resolve("ZemSoundClose"));
  if (!open || !play_ || !close_) {
    std::fprintf(stderr, "Zem: no sound module: %s\n", qPrintable(module.errorString()));
    play_ = nullptr;
    close_ = nullptr;
    return;
  }
  // The sounds lie with the pictures in the Data folder beside the program,
  // so the current folder of whoever started it plays no part.
  bank_ = open(QString(QCoreApplication::applicationDirPath() + QStringLiteral("/Data/"))
                   .toLocal8Bit()
                   .constData(),
               BeepFromModule);
}

void SoundBank::Play(int n) {
  if (n < 0 || n > 11) return;
  if (!loaded_) Load();
  // Without the module every sound is the default beep; with it, the module
  // asks for the beep of a sound whose file is missing or unreadable.
  if (play_)
    play_(bank_, n);
  else
    QApplication::beep();
}

// ---- platform ----

QtPlatform::QtPlatform(InstanceLock&& lock) : lock_(std::move(lock)) {
  clock_.start();
  AnswerStarts();
}

// Where a name keeps one copy, every start asks it by connecting: each
// connection is taken and closed as it comes, so that no queue of them
// fills, however many come and from whom. The connecting start has read who
// holds the name by then. They are taken on a thread of their own, which
// sleeps until one comes: the window's thread answers its own events
// however fast others connect, and a stop is seen between every few.
void QtPlatform::AnswerStarts() {
  StopAnswering();
  if (!lock_.named || lock_.fd.Get() < 0) return;
  stopAnswering_.Reset(eventfd(0, EFD_CLOEXEC));
  if (stopAnswering_.Get() < 0) return;
  answerer_ = std::thread([stop = stopAnswering_.Get(), listening = lock_.fd.Get()] {
    pollfd ways[] = {{stop, POLLIN, 0}, {listening, POLLIN, 0}};
    while ((poll(ways, 2, -1) >= 0 || errno == EINTR) && !ways[0].revents) {
      int taken = 0, asked;
      while (taken++ < 64 && (asked = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
        close(asked);
      // Out of descriptors, one left waiting would wake this at once
      // again: it waits a while, or for the stop, before it asks again.
      if (asked < 0 && errno != EAGAIN && errno != EINTR && errno != ECONNABORTED)
        poll(ways, 1, 100);
    }
  });
}

void QtPlatform::StopAnswering() {
  if (!answerer_.joinable()) return;
  eventfd_write(stopAnswering_.Get(), 1);
  answerer_.join();
}

QtPlatform::~QtPlatform() {
  StopAnswering();
  store_.reset();
  lock_.Release();
  frames_.reset();
  about_.reset();
  message_.reset();
  preferences_.reset();
  suit_.reset();
  window_.reset();
}

void QtPlatform::CreateWidgets() {
  // The desktop's name of the program, which Wayland's desktops match to the
  // installed menu entry for its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZEM_APP_ID));
  window_ = std::make_unique<MainWindow>();
  window_->setWindowTitle(caption_);
}

// The dialogs are built the first time they are shown: most runs never
// open most of them, and the window comes up sooner.
template <typename Dialog>
static Dialog& Built(std::unique_ptr<Dialog>& dialog) {
  if (!dialog) dialog = std::make_unique<Dialog>();
  return *dialog;
}

uint32_t QtPlatform::TickCount() { return static_cast<uint32_t>(clock_.elapsed()); }

int64_t QtPlatform::UnixTime() { return QDateTime::currentSecsSinceEpoch(); }

void QtPlatform::Beep() { QApplication::beep(); }

void QtPlatform::PlayWave(int n) { sound_.Play(n); }

void QtPlatform::RepaintTable() {
  if (window_) window_->Table()->update();
}

void QtPlatform::RepaintTableRects(const std::vector<TableRect>& rects) {
  if (!window_) return;
  QRegion region;
  for (const TableRect& r : rects) region += QRect(r.X, r.Y, r.W, r.H);
  // Painted and sent now, in the step that drew it: a later update would
  // wake the program once more for the same picture.
  window_->Table()->repaint(region);
}

void QtPlatform::KeepTableFrame(int frame, const std::vector<TableRect>& rects) {
  if (!window_ || displayGone_ || !Form1 || !Form1->Image1) return;
  if (!frames_) frames_ = std::make_unique<KeptFrames>(window_.get(), window_->Table());
  frames_->Keep(frame, *Form1->Image1, rects);
}

bool QtPlatform::ShowTableFrame(int frame, const std::vector<TableRect>& rects) {
  return frames_ && !displayGone_ && frames_->Show(frame, rects);
}

void QtPlatform::SetCaption(const std::string& utf8) {
  caption_ = QString::fromStdString(utf8);
  if (window_) window_->setWindowTitle(caption_);
}

void QtPlatform::ShowAbout() {
  WaitForFonts();
  Built(about_).Open();
}

void QtPlatform::ShowMessageForm() {
  WaitForFonts();
  if (!displayGone_ && !endAsked_) {
    Built(message_).Open();
    return;
  }
  // Nothing can be shown any more, or nobody is to wait for it: the lines
  // go to the error output.
  for (const std::string* line : {&Form4->Label1, &Form4->Label2, &Form4->Label3, &Form4->Label4})
    if (!line->empty()) std::fprintf(stderr, "Zem: %s\n", line->c_str());
  Form4->Button1Click();
}

void QtPlatform::ShowPreferences() {
  WaitForFonts();
  Built(preferences_).Open();
}

void QtPlatform::ShowSuitChooser() {
  WaitForFonts();
  Built(suit_).Open();
}

std::string SettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Taken as it stands, a relative one would put the settings, and the lock
  // beside them, in whatever folder the program was started from. No home
  // is the root, as for the toolkit.
  const std::string dir = (config && config[0] == '/' ? std::string(config)
                           : std::string(home && *home ? home : "/") + "/.config") +
                          "/Brackenmoy";
  std::string clean;
  for (const char c : dir)
    if (c != '/' || clean.empty() || clean.back() != '/') clean += c;
  return clean;
}

namespace {

constexpr char kSettingsFileName[] = "Zem.conf";

std::unique_ptr<SettingsFile> StoreIn(const InstanceLock& lock) {
  return std::make_unique<SettingsFile>(lock.folderFd.Get(), lock.folder, kSettingsFileName,
                                        lock.named ? -1 : lock.fd.Get(),
                                        lock.folder + "/" + kLockFileName);
}

// Home as "~", the way a desktop user reads a place of their own.
QString Tilde(const std::string& bytes) {
  const QString path = QString::fromStdString(bytes), home = QDir::homePath();
  if (home.size() > 1 && path.startsWith(home + QLatin1Char('/')))
    return QLatin1Char('~') + path.mid(home.size());
  return path;
}

}  // namespace

SettingsFile* QtPlatform::Store() {
  if (!store_ && lock_.folderFd.Get() >= 0) {
    store_ = StoreIn(lock_);
    store_->Load();
  }
  return store_.get();
}

bool QtPlatform::SettingsKeyExists() { return Store() && Store()->Found(); }

bool QtPlatform::ReadSetting(const char* name, int32_t& value) {
  return Store() && Store()->Get(name, value);
}

std::string QtPlatform::SettingsReadError() { return Store() ? Store()->ReadError() : ""; }

std::string QtPlatform::WriteSettings(const std::vector<std::pair<std::string, int32_t>>& values) {
  if (!lock_.notKept.isEmpty() || !Store()) return SettingsNotKept();
  if (!Store()->ReadError().empty()) return Store()->Save(values);
  // A save goes only where this copy holds the lock: where the folder or
  // its lock was moved, removed or replaced while Zem ran, the lock is taken
  // again at the folder's path (made anew if it is gone, as at a first run)
  // before anything is written there, so that a copy started since meets
  // it, or this save gives way.
  const QString moved = InstanceLockMoved(lock_, Tilde(lock_.folder));
  if (!moved.isEmpty()) {
    InstanceLock again = TakeInstanceLock(lock_.folder);
    QString failed;
    if (again.otherCopy)
      failed = QStringLiteral("another copy of Zem now keeps its settings there.");
    else if (again.Refused() && again.path == QString::fromStdString(again.folder))
      failed = QStringLiteral("the folder there now %1").arg(again.why);
    else if (again.Refused())
      failed = QStringLiteral("%1 there %2")
                   .arg(QString(again.what).replace(QLatin1String("its "), QLatin1String("the ")),
                        again.why);
    else if (!again.notKept.isEmpty())
      failed = QStringLiteral("the folder there now %1 %2").arg(again.notKept, again.toKeep);
    if (!failed.isEmpty()) return QStringLiteral("%1, and %2").arg(moved, failed).toStdString();
    store_.reset();
    // The name's socket may close with the lock let go of: what takes its
    // connections stops first, and starts again on the one held now.
    StopAnswering();
    const bool kept = ReplaceInstanceLock(lock_, again);
    AnswerStarts();
    if (!kept) {
      // Lost to a copy that came between: from now on that copy keeps them.
      lock_.notKept = QStringLiteral("is kept by another copy of Zem now.");
      return QStringLiteral("%1, and another copy of Zem now keeps its settings there.")
          .arg(moved)
          .toStdString();
    }
    // Read first, as at a start: a file there that cannot be read is left
    // as it was rather than saved over.
    if (!Store()->ReadError().empty())
      return QStringLiteral("%1, and the file there is left as it was, since it cannot be read: %2")
          .arg(moved, QString::fromStdString(Store()->ReadError()))
          .toStdString();
  }
  return Store()->Save(values);
}

std::string QtPlatform::SettingsPlace() {
  return Tilde(store_ ? store_->Path() : lock_.folder + "/" + kSettingsFileName).toStdString();
}

std::string QtPlatform::SettingsNotKept() {
  if (lock_.notKept.isEmpty()) return "";
  return QStringLiteral("Its folder %1 %2").arg(Tilde(lock_.folder), lock_.notKept).toStdString();
}

std::string QtPlatform::SettingsMend() {
  if (!lock_.notKept.isEmpty()) return lock_.toKeep.toStdString();
  return Store() ? Store()->Mend() : "";
}

std::string QtPlatform::SecondCopyNotKeptOut() {
  if (lock_.notExclusive.isEmpty()) return "";
  return QStringLiteral("Its lock file %1 %2")
      .arg(Tilde(lock_.folder + "/" + kLockFileName), lock_.notExclusive)
      .toStdString();
}

std::string QtPlatform::ProgramDir() {
  return (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
}
