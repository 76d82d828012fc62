// The exits of the four small forms. The platform closes the form after
// calling one of them.
#include "engine/host.h"

void TForm3::Image1Click() {
  Form1->ModalBusy = 0;
  TimerEnabled = false;
}

void TForm3::Timer1Timer() { Image1Click(); }

void TForm4::Button1Click() {
  Form1->DialogResult = 1;
  Form1->ModalBusy = 0;
}

void TForm4::Button2Click() {
  Form1->DialogResult = 0;
  Form1->ModalBusy = 0;
}

void TForm7::Button1Click() {
  Form1->SoundOut = CheckBox1 ? 1 : 0;
  Form1->GameNo = Rate + 1;
  Form1->CardBackDesign = Card;
  Form1->ModalBusy = 0;
}

void TForm7::Button2Click() { Form1->ModalBusy = 0; }

void TForm2::ImageClick(int suit) {
  Form1->LeadSuit = suit;
  Form1->ModalBusy = 0;
}
