#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <exception>

#include "app/frame.h"
#include "engine/host.h"
#include "platform/dialogs.h"
#include "platform/icon_art.h"
#include "platform/qt_platform.h"
#include "platform/run.h"

namespace {
// After the window shows, the moment its icon gets every size: the table's
// first paint is well over by then.
constexpr int kAllIconsAfterMs = 300;
}  // namespace

void ShowFailure(const QString& text) {
  WaitForFonts();
  // It may come before the main window, which sets the icon as it shows.
  QApplication::setWindowIcon(ZemIcon());
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Zem"), BreakablePaths(text),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ShowFailure(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowFailure(QStringLiteral("Unknown error"));
  }
  return false;
}

// ---- table ----

TableView::TableView(QWidget* parent) : QWidget(parent) {
  setFixedSize(600, 400);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (Form1 && Form1->Image1 && !Form1->Image1->isNull())
    for (const QRect& r : e->region()) p.drawImage(r, *Form1->Image1, r);
  else
    p.fillRect(rect(), Qt::white);
}

void TableView::mousePressEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  RunGuarded([&] { Form1->Image1MouseDown(pt.x(), pt.y()); });
  emit Input();
}

void TableView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  RunGuarded([&] { Form1->Image1MouseMove(pt.x(), pt.y()); });
  emit Input();
}

void TableView::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  RunGuarded([&] { Form1->Image1MouseUp(pt.x(), pt.y()); });
  emit Input();
}

// ---- main window ----

MainWindow::MainWindow() {
  // Title only: the table has no maximise, and closing goes through Quit.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  table_ = new TableView(this);
  setCentralWidget(table_);
  BuildMenus();
  // A bar of fixed height gives the window a size known before any font is
  // read, so the window can map first and the fonts be read after.
  menuBar()->setFixedHeight(kMenuBarHeight);
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &MainWindow::Pump);
  connect(table_, &TableView::Input, this, &MainWindow::Pump);
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto add = [this](QMenu* menu, const char* text, QKeySequence key, void (TForm1::*handler)()) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setShortcut(key);
    if (handler)
      connect(a, &QAction::triggered, this, [this, handler] {
        RunGuarded([handler] { (Form1->*handler)(); });
        Pump();
      });
    else
      a->setEnabled(false);
    return a;
  };
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  add(file, "New Game / Start", QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::Start1Click);
  file->addSeparator();
  add(file, "Hint !?", QKeySequence(Qt::CTRL | Qt::Key_H), &TForm1::Hint1Click);
  file->addSeparator();
  add(file, "Preferences", QKeySequence(), &TForm1::Preferences1Click);
  file->addSeparator();
  add(file, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), &TForm1::Quit2Click);
  QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
  add(edit, "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), nullptr);
  add(edit, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), nullptr);
  add(edit, "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), nullptr);
  edit->menuAction()->setEnabled(false);
  QMenu* help = bar->addMenu(QStringLiteral("Help"));
  add(help, "About Zem ...", QKeySequence(), &TForm1::AboutPyramid1Click);
}

void MainWindow::ShowWindow() {
  setFixedSize(table_->width(), table_->height() + kMenuBarHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  // The window maps before its children show. A child's first show asks the
  // desktop's accessibility service whether a screen reader listens, which
  // waits on a session-bus connection, and the menu bar's words need the
  // fonts: a window shown with its children would map only after both.
  // Nothing paints before the loop runs, so the first paint shows the whole
  // window as ever.
  menuBar()->hide();
  table_->hide();
  show();
  // Drawn once the window is on its way; the dialogs have it from the
  // application too. The title bar has the 32 pixels at once. Every size a
  // panel or a task switcher shows comes once the table is up: drawing and
  // sending them all takes some milliseconds the first paint need not wait
  // for.
  QApplication::setWindowIcon(QPixmap::fromImage(ZemIconImage(kZemIconSide)));
  QTimer::singleShot(kAllIconsAfterMs, this, [] { QApplication::setWindowIcon(ZemIcon()); });
  WaitForFonts();
  menuBar()->show();
  table_->show();
  layout()->activate();
}

void MainWindow::Pump() {
  if (pumping_ || closed_) return;
  pumping_ = true;
  RunGuarded([] {
    bool done = false;
    Form1->AppIdle(done);
  });
  pumping_ = false;
  if (Form1->QuitRequested) {
    close();
    return;
  }
  // While a dialog is up nothing is due; its exit brings us back here. With
  // nothing to step the program sleeps until input.
  const int32_t wait = Form1->ModalBusy ? -1 : MillisecondsUntilNextWake();
  if (wait < 0)
    wake_.stop();
  else
    wake_.start(wait);
}

void MainWindow::RunCloseSequence() {
  if (closed_) return;
  closed_ = true;
  wake_.stop();
  Form1->QuitRequested = true;
  RunGuarded([] { Form1->FormClose(); });
}

void MainWindow::RequestQuit() {
  Form1->QuitRequested = true;
  // An open dialog leaves by its dismiss exit; the code that opened it then
  // returns here through Pump, which closes the window.
  for (int guard = 0; guard < 8; ++guard) {
    auto* dialog = qobject_cast<ZemDialog*>(QApplication::activeModalWidget());
    if (!dialog) break;
    dialog->ForceExit();
  }
  if (!pumping_) Pump();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  RunCloseSequence();
  e->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  if (text.size() == 1 && text[0].unicode() < 256) {
    const char key = static_cast<char>(text[0].unicode());
    RunGuarded([key] { Form1->FormKeyPress(key); });
    Pump();
    return;
  }
  QMainWindow::keyPressEvent(e);
}
