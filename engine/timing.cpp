// Step timing, sound effects and the message box.
#include "engine/engine.h"
#include "engine/marks.h"
#include "engine/platform.h"

bool AutoPlayOn() { return Form1->AutoPlayStep == 5; }

void ShowModal(void (Platform::*show)()) {
  // A dialog opened while another is being opened (a picture found spoilt
  // as the About box draws) leaves the first one's flag standing.
  const int32_t before = Form1->ModalBusy;
  ++gEngineMarks.Signals;
  Form1->ModalBusy = 1;
  (gPlatform->*show)();
  Form1->ModalBusy = before;
}

namespace {

// Shows the message form as its labels stand and returns once it is closed.
void ShowMessageFormModal() {
  ShowModal(&Platform::ShowMessageForm);
  // The window under the dialog shows the table again at once.
  gPlatform->RepaintTable();
}

void SetLabels(const std::string& l1, const std::string& l2, const std::string& l3,
               const std::string& l4) {
  Form4->Label1 = l1;
  Form4->Label2 = l2;
  Form4->Label3 = l3;
  Form4->Label4 = l4;
}

}  // namespace

namespace {
int32_t gLastTickDelay = 0;
}  // namespace

int32_t LastTickDelay() { return gLastTickDelay; }

void SetTickDelay(int32_t n) {
  gLastTickDelay = n;
  TForm1& f = *Form1;
  uint32_t delay;
  if (!AutoPlayOn()) {
    delay = static_cast<uint32_t>(int64_t{n} * 50 / 3);
  } else if (f.AutoPlayLevel == 2) {
    delay = static_cast<uint32_t>(int64_t{n} * 5);
  } else {
    return;  // auto-play at full speed: the next idle call runs the next step
  }
  f.NextTickTime = static_cast<int32_t>(gPlatform->TickCount() + delay);
}

void PlaySoundEffect(int32_t n) {
  if (n < 0 || n > 11) return;
  const TForm1& f = *Form1;
  if (f.SoundOut != 1 || f.AppActive != 1 || AutoPlayOn()) return;
  ++gEngineMarks.Signals;
  gPlatform->PlayWave(n);
}

void ShowMessageBox(const std::string& text) {
  Form4->Button2Visible = false;
  // A carriage return starts the next line of the box (four at most).
  std::string lines[4];
  int n = 0;
  for (char c : text) {
    if (c == '\r' && n < 3) ++n;
    else lines[n] += c;
  }
  SetLabels(lines[0], lines[1], lines[2], lines[3]);
  ShowMessageFormModal();
}

void ShowMessageLines(const std::string& l1, const std::string& l2, const std::string& l3,
                      const std::string& l4) {
  Form4->Button2Visible = false;
  SetLabels(l1, l2, l3, l4);
  ShowMessageFormModal();
}

int32_t AskYesNo(const std::string& l1, const std::string& l2, const std::string& l3,
                 const std::string& l4) {
  Form4->Button2Visible = true;
  SetLabels(l1, l2, l3, l4);
  ShowMessageFormModal();
  return Form1->DialogResult;
}
