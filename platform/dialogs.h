// The four small modal windows: About box, message box, Preferences and the
// suit chooser. Each shows the state of its form object and hands every way
// out (buttons, clicks, Escape, the window manager) to one of that form's
// exit handlers, which clear ModalBusy.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The text with a line-break chance after each slash: a long path then
// wraps at its folders rather than running off a dialog's edge.
QString BreakablePaths(const QString& text);

class ZemDialog : public QDialog {
  Q_OBJECT
 public:
  // framed: a thin raised frame and no caption bar; otherwise a fixed
  // window with its caption bar.
  ZemDialog(int clientW, int clientH, bool framed);

  // Shows the dialog modally until one of its exits has run.
  void Run();
  // Leaves by the exit that stands for "dismiss" (used for Escape, the
  // window manager's close and a program-wide quit).
  void ForceExit() { Leave(dismiss_); }

 protected:
  // The area laid out in client pixels.
  QWidget* Client() { return client_; }
  // Runs an exit handler of the form once, then closes.
  void Leave(const std::function<void()>& handler);
  void SetDismiss(std::function<void()> handler) { dismiss_ = std::move(handler); }
  // A new height of the client area, the width kept.
  void SetClientHeight(int clientH);
  void reject() override;
  void paintEvent(QPaintEvent*) override;

 private:
  QWidget* client_;
  bool framed_;
  bool left_ = false;
  std::function<void()> dismiss_;
};

// A picture that reports clicks.
class ClickPicture : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QImage picture;

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
};

class AboutDialog : public ZemDialog {
  Q_OBJECT
 public:
  AboutDialog();
  void Open();

 private:
  ClickPicture* image_;
  QTimer timer_;
};

class MessageDialog : public ZemDialog {
  Q_OBJECT
 public:
  MessageDialog();
  void Open();

 private:
  static constexpr int kWidth = 435, kHeight = 155, kTextLeft = 48, kLineTop = 16,
                       kLineStep = 24, kLineHeight = 20, kButtonTop = 120;
  QLabel* labels_[4];
  QPushButton* ok_;
  QPushButton* cancel_;
};

class PreferencesDialog : public ZemDialog {
  Q_OBJECT
 public:
  PreferencesDialog();
  void Open();

 private:
  void Store();
  QCheckBox* sound_;
  QComboBox* rate_;
  QComboBox* card_;
};

class SuitDialog : public ZemDialog {
  Q_OBJECT
 public:
  SuitDialog();
  void Open();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  ClickPicture* suits_[4];
};
