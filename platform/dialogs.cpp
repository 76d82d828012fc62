/*
 * Builds the program's modal windows from Qt widgets and ties them to the global form objects. A
 * constructor lays its widgets out once; each Open then brings them up to date and calls Run,
 * which blocks until the window has closed. Every exit passes through Leave, whose left_ flag lets
 * one handler run per showing, before the window closes. Preferences alone writes widget values
 * back to its form, and only on OK. The form objects must exist before a window is opened.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <qdrawutil.h>

#include <algorithm>

#include "app/titles.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "platform/qt_platform.h"

namespace {

// Width of the thin raised frame around the caption-less dialogs.
constexpr int kFrame = 2;

// The parent owns the label and deletes it. The font is set before adjustSize, since the size is
// measured with it; a label made with empty text needs a size from its caller.
QLabel* MakeLabel(QWidget* parent, int x, int y, const QString& text, int pixelHeight) {
  auto* label = new QLabel(text, parent);
  label->setFont(ZemFont(pixelHeight));
  label->move(x, y);
  label->adjustSize();
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QRect& r, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(r);
  return button;
}

// The image has exactly the widget's size, so it is painted unscaled from the corner. It is filled
// at once because a new QImage holds undefined pixels.
ClickPicture* MakePicture(QWidget* parent, const QRect& r) {
  auto* picture = new ClickPicture(parent);
  picture->setGeometry(r);
  picture->picture = QImage(r.size(), QImage::Format_RGB32);
  picture->picture.fill(Qt::white);
  return picture;
}

// A label beside a drop-down list: as tall as the list, its text centred
// the way the list centres its own, so both stand on one line.
QLabel* MakeListLabel(QWidget* parent, int x, int y, const QString& text, int listHeight) {
  QLabel* label = MakeLabel(parent, x, y, text, 12);
  label->resize(label->width(), listHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// A drop-down list that shows where the keyboard is: with the focus, its
// choice is drawn in the selection colours.
class FocusList : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // Paints in layers: the list's frame, the highlight over its text field, then the text, which
  // the highlight would otherwise cover.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (hasFocus()) {
      const QRect field =
          style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
      p.fillRect(field.adjusted(0, 1, 0, -1), opt.palette.brush(QPalette::Highlight));
      // Styles differ in which of these two roles colours the text, so both are changed.
      opt.palette.setBrush(QPalette::ButtonText, opt.palette.brush(QPalette::HighlightedText));
      opt.palette.setBrush(QPalette::Text, opt.palette.brush(QPalette::HighlightedText));
    }
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
  }
};

// The program's icon in a 32 by 32 place.
void MakeIcon(QWidget* parent, int x, int y) {
  auto* icon = new QLabel(parent);
  icon->setGeometry(x, y, 32, 32);
  icon->setPixmap(ZemIcon().pixmap(32));
}

}  // namespace

// Puts an invisible zero-width space after each slash, so the result is for display only and no
// longer works as a path.
QString BreakablePaths(const QString& text) {
  QString out = text;
  return out.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

// The window is larger than its client area by the frame: 400 by 160 framed becomes 404 by 164,
// with the client at (2, 2). The client widget thus leaves the edge free for paintEvent, and
// children can be placed without regard to the frame.
ZemDialog::ZemDialog(int clientW, int clientH, bool framed) : framed_(framed) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  flags |= framed ? Qt::FramelessWindowHint : Qt::WindowTitleHint;
  setWindowFlags(flags);
  setWindowTitle(QStringLiteral("Zem"));
  setWindowIcon(ZemIcon());
  setModal(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  const int border = framed ? kFrame : 0;
  setFixedSize(clientW + 2 * border, clientH + 2 * border);
  client_ = new QWidget(this);
  client_->setGeometry(border, border, clientW, clientH);
}

// The window has a fixed size, so its limits must be set anew; a plain resize would be held to the
// old height.
void ZemDialog::SetClientHeight(int clientH) {
  const int border = framed_ ? kFrame : 0;
  setFixedSize(width(), clientH + 2 * border);
  client_->resize(client_->width(), clientH);
}

void ZemDialog::Run() {
  // The dialog object can be shown again, so the mark of the last exit is cleared first; otherwise
  // Leave would return at once and the window would stay open.
  left_ = false;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  exec();
  // A dialog ended by something that bypassed its exits still frees the
  // opener's wait.
  if (!left_) Leave(dismiss_);
}

// left_ is set before the handler runs, so a second exit arriving meanwhile does nothing. The
// handler finishes before done ends exec, so the opener finds the form's state already settled.
void ZemDialog::Leave(const std::function<void()>& handler) {
  if (left_) return;
  left_ = true;
  if (handler) handler();
  QDialog::done(0);
}

// QDialog sends both Escape and a window close here. Without this override the window would close
// before the dismiss handler had run.
void ZemDialog::reject() { Leave(dismiss_); }

void ZemDialog::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (!framed_) return;
  QPainter p(this);
  // The panel's edge is two pixels thick, which is the kFrame left around the client area.
  qDrawWinPanel(&p, rect(), palette(), false);
}

void ClickPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture);
}

// Reacts to the press, not the release, and to any mouse button.
void ClickPicture::mousePressEvent(QMouseEvent*) { emit Clicked(); }

// ---- About box ----

AboutDialog::AboutDialog() : ZemDialog(400, 160, true) {
  image_ = MakePicture(Client(), QRect(0, 0, 400, 160));
  timer_.setSingleShot(true);
  // Ten seconds, after which the box closes by itself through an exit handler of its own.
  timer_.setInterval(10000);
  auto close = [] { Form3->Image1Click(); };
  SetDismiss(close);
  connect(image_, &ClickPicture::Clicked, this, [this, close] { Leave(close); });
  connect(&timer_, &QTimer::timeout, this, [this] { Leave([] { Form3->Timer1Timer(); }); });
}

// The picture is composed afresh on every opening, so one loaded after the constructor ran is
// still used. Without it the box shows the version text on white.
void AboutDialog::Open() {
  QImage& pic = image_->picture;
  pic.fill(Qt::white);
  {
    QPainter p(&pic);
    if (Form1->AboutPicture) {
      UseSheet(*Form1->AboutPicture);
      p.drawImage(0, 0, *Form1->AboutPicture);
    }
    // 14 points at 96 dots per inch; the white copy one pixel down and
    // right is the text's shadow.
    p.setFont(ZemFont(19));
    const QString version = QStringLiteral("Version 2.0.0");
    p.setPen(Qt::white);
    p.drawText(QRect(271, 6, 129, 40), Qt::AlignLeft | Qt::AlignTop, version);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(270, 5, 130, 40), Qt::AlignLeft | Qt::AlignTop, version);
  }
  image_->update();
  // Started before Run, which blocks, and stopped after it, so a box closed by a click leaves no
  // timeout behind to fire later.
  timer_.start();
  Run();
  timer_.stop();
}

// ---- message box ----

MessageDialog::MessageDialog() : ZemDialog(kWidth, kHeight, true) {
  // Lines start at y 16, 40, 64 and 88. The width is fixed at 435 - 48 - 8 = 379, which Open needs
  // to work out wrapped heights, and plain text keeps markup characters in a message visible as
  // they are.
  for (int i = 0; i < 4; ++i) {
    labels_[i] = MakeLabel(Client(), kTextLeft, kLineTop + kLineStep * i, QString(), 16);
    labels_[i]->setTextFormat(Qt::PlainText);
    labels_[i]->setWordWrap(true);
    labels_[i]->resize(kWidth - kTextLeft - 8, kLineHeight);
  }
  MakeIcon(Client(), 8, 8);
  ok_ = MakeButton(Client(), QRect(336, kButtonTop, 65, 25), QStringLiteral("OK"));
  cancel_ = MakeButton(Client(), QRect(248, kButtonTop, 65, 25), QStringLiteral("Cancel"));
  ok_->setDefault(true);
  setTabOrder(ok_, cancel_);
  auto ok = [] { Form4->Button1Click(); };
  auto cancel = [] { Form4->Button2Click(); };
  connect(ok_, &QPushButton::clicked, this, [this, ok] { Leave(ok); });
  connect(cancel_, &QPushButton::clicked, this, [this, cancel] { Leave(cancel); });
  // Escape and the window manager answer as the visible way out would.
  SetDismiss([] {
    if (Form4->Button2Visible)
      Form4->Button2Click();
    else
      Form4->Button1Click();
  });
}

void MessageDialog::Open() {
  const std::string* texts[4] = {&Form4->Label1, &Form4->Label2, &Form4->Label3,
                                 &Form4->Label4};
  // A line too long for the box (a long path) wraps; the lines below it and
  // the buttons move down, and the box grows by as much.
  int grown = 0;
  // Places are worked out from the constants, so the growth of an earlier message does not linger.
  // If the second line needs 38 pixels, grown becomes 18: the third line moves from 64 to 82, the
  // buttons from 120 to 138, and the client height from 155 to 173.
  for (int i = 0; i < 4; ++i) {
    QLabel* label = labels_[i];
    label->setText(BreakablePaths(QString::fromStdString(*texts[i])));
    // A short or empty line still keeps its full 20 pixels, so grown never falls.
    const int height = std::max(kLineHeight, label->heightForWidth(label->width()));
    label->move(kTextLeft, kLineTop + kLineStep * i + grown);
    label->resize(label->width(), height);
    grown += height - kLineHeight;
  }
  ok_->move(ok_->x(), kButtonTop + grown);
  cancel_->move(cancel_->x(), kButtonTop + grown);
  SetClientHeight(kHeight + grown);
  cancel_->setVisible(Form4->Button2Visible);
  // The focus may still be on Cancel from the last showing.
  ok_->setFocus();
  Run();
}

// ---- Preferences ----

PreferencesDialog::PreferencesDialog() : ZemDialog(328, 144, false) {
  MakeLabel(Client(), 16, 8, QStringLiteral("Preferences"), 24);
  MakeListLabel(Client(), 16, 40, QStringLiteral("Game :"), 20);
  MakeListLabel(Client(), 112, 72, QStringLiteral("Card :"), 20);
  rate_ = new FocusList(Client());
  rate_->setGeometry(64, 40, 249, 20);
  rate_->setMaxVisibleItems(14);
  // An item's place in the list is the game's number, since Store saves the index as Rate; the
  // card list below works the same way with Card.
  for (int i = 0; i < GameCount; ++i) rate_->addItem(QString::fromStdString(PreferencesGameItem(i)));
  sound_ = new QCheckBox(QStringLiteral("Sound Out"), Client());
  sound_->setGeometry(16, 72, 81, 17);
  card_ = new FocusList(Client());
  card_->setGeometry(152, 72, 161, 20);
  for (const char* name : CardBackNames) card_->addItem(QString::fromUtf8(name));
  // Drop-down lists under the box (14 lines for the games), not menus over it.
  for (QComboBox* list : {rate_, card_})
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  auto* ok = MakeButton(Client(), QRect(216, 104, 75, 25), QStringLiteral("OK"));
  auto* cancel = MakeButton(Client(), QRect(120, 104, 73, 25), QStringLiteral("Cancel"));
  ok->setDefault(true);
  // The Tab key goes from OK to Cancel, the sound box, the game list and the card list, which is
  // not the order of creation.
  setTabOrder(ok, cancel);
  setTabOrder(cancel, sound_);
  setTabOrder(sound_, rate_);
  setTabOrder(rate_, card_);
  // Store must come first, so that Button1Click finds the new choices in the form.
  auto okExit = [this] {
    Store();
    Form7->Button1Click();
  };
  auto cancelExit = [] { Form7->Button2Click(); };
  connect(ok, &QPushButton::clicked, this, [this, okExit] { Leave(okExit); });
  connect(cancel, &QPushButton::clicked, this, [this, cancelExit] { Leave(cancelExit); });
  SetDismiss(cancelExit);
}

void PreferencesDialog::Store() {
  Form7->CheckBox1 = sound_->isChecked();
  Form7->Rate = rate_->currentIndex();
  Form7->Card = card_->currentIndex();
}

void PreferencesDialog::Open() {
  sound_->setChecked(Form7->CheckBox1);
  // A value outside the list is brought to its nearest end, so -1 shows the first game; pressing
  // OK then stores that index.
  rate_->setCurrentIndex(std::clamp(Form7->Rate, 0, GameCount - 1));
  card_->setCurrentIndex(std::clamp(Form7->Card, 0, 7));
  Run();
}

// ---- suit chooser ----

SuitDialog::SuitDialog() : ZemDialog(446, 178, true) {
  MakeLabel(Client(), 112, 16, QString::fromUtf8("マークを選択してください。"), 24);
  MakeIcon(Client(), 16, 16);
  // The cards stand at x 72, 160, 248 and 336. The number is captured by value, because the loop
  // variable is gone by the time a card is clicked.
  for (int suit = 0; suit < 4; ++suit) {
    suits_[suit] = MakePicture(Client(), QRect(72 + 88 * suit, 56, 73, 104));
    connect(suits_[suit], &ClickPicture::Clicked, this,
            [this, suit] { Leave([suit] { Form2->ImageClick(suit); }); });
  }
  // The chooser has no way out but a suit; a forced end picks spades.
  SetDismiss([] { Form2->ImageClick(0); });
}

// Escape is swallowed here, since QDialog would turn it into reject and so pick a suit the player
// did not choose.
void SuitDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;
  ZemDialog::keyPressEvent(e);
}

void SuitDialog::Open() {
  // The eight of each suit from the large sheets, masked onto white.
  for (int suit = 0; suit < 4; ++suit) {
    QImage& pic = suits_[suit]->picture;
    pic.fill(Qt::white);
    // With either sheet absent the cards stay white but can still be clicked. Otherwise the source
    // column is x 432 and the rows start at y 0, 206, 412 and 618.
    if (Form1->LargeFaceSheet && Form1->LargeMaskSheet)
      CopyRectMasked(pic, QRect(0, 0, 73, 104), *Form1->LargeMaskSheet, *Form1->LargeFaceSheet,
                     QRect(72 * 6, 103 * 2 * suit, 73, 104));
  }
  Run();
}
