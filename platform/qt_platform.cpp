#include "platform/qt_platform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLibrary>
#include <QRegion>
#include <QStandardPaths>
#include <cstdio>

#include "engine/host.h"
#include "platform/dialogs.h"
#include "platform/icon_art.h"
#include "platform/kept_frames.h"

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

void SoundBank::Load() {
  loaded_ = true;
  QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/zem_sound.so"));
  auto open = reinterpret_cast<void* (*)(const char*)>(module.resolve("ZemSoundOpen"));
  play_ = reinterpret_cast<int (*)(void*, int)>(module.resolve("ZemSoundPlay"));
  close_ = reinterpret_cast<void (*)(void*)>(module.resolve("ZemSoundClose"));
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
                   .constData());
}

void SoundBank::Play(int n) {
  if (n < 0 || n > 11) return;
  if (!loaded_) Load();
  // A sound whose file is missing or unreadable gives the default beep.
  if (!play_ || !play_(bank_, n)) QApplication::beep();
}

// ---- platform ----

QtPlatform::QtPlatform() { clock_.start(); }

QtPlatform::~QtPlatform() {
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
  if (!displayGone_) {
    Built(message_).Open();
    return;
  }
  // Nothing can be shown any more: the lines go to the error output.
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

QString SettingsFolder() {
  QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // Taken as it stands, a relative one would put the settings, and the lock
  // beside them, in whatever folder the program was started from.
  if (!config.startsWith(QLatin1Char('/'))) config = QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(config + QStringLiteral("/Brackenmoy"));
}

// The file where the settings have always been kept, read once.
SettingsFile& QtPlatform::Store() {
  if (!store_) {
    store_ = std::make_unique<SettingsFile>(
        (SettingsFolder() + QStringLiteral("/Zem.conf")).toStdString());
    store_->Load();
  }
  return *store_;
}

bool QtPlatform::SettingsKeyExists() { return Store().Found(); }

bool QtPlatform::ReadSetting(const char* name, int32_t& value) { return Store().Get(name, value); }

std::string QtPlatform::SettingsReadError() { return Store().ReadError(); }

std::string QtPlatform::WriteSettings(const std::vector<std::pair<std::string, int32_t>>& values) {
  return Store().Save(values);
}

std::string QtPlatform::SettingsPlace() {
  // Home as "~", the way a desktop user reads a place of their own.
  const QString path = QString::fromStdString(Store().Path());
  const QString home = QDir::homePath();
  if (home.size() > 1 && path.startsWith(home + QLatin1Char('/')))
    return (QLatin1Char('~') + path.mid(home.size())).toStdString();
  return path.toStdString();
}

std::string QtPlatform::ProgramDir() {
  return (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
}
