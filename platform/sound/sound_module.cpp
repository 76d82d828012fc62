#include "platform/sound/sound_module.h"

#include <QSoundEffect>
#include <QString>
#include <QUrl>
#include <cstdio>
#include <string>

#include "app/sound_file.h"

namespace {

struct Bank {
  QSoundEffect* effects[12] = {};
  QSoundEffect* playing = nullptr;
};

}  // namespace

extern "C" {

void* ZemSoundOpen(const char* dir) {
  auto* bank = new Bank;
  for (int n = 0; n < 12; ++n) {
    const std::string path = std::string(dir) + std::to_string(27000 + n) + ".dat";
    // A bad file never reaches the decoder, which can leave the program
    // unable to end on it.
    const std::string why = CheckWaveFile(path);
    if (!why.empty()) {
      std::fprintf(stderr, "Zem: the sound %s does not play: %s.\n", path.c_str(), why.c_str());
      continue;
    }
    bank->effects[n] = new QSoundEffect();
    bank->effects[n]->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  }
  return bank;
}

int ZemSoundPlay(void* handle, int n) {
  auto* bank = static_cast<Bank*>(handle);
  if (!bank || n < 0 || n > 11) return 0;
  if (bank->playing) bank->playing->stop();
  bank->playing = bank->effects[n];
  if (!bank->playing || bank->playing->status() == QSoundEffect::Error) return 0;
  bank->playing->play();
  return 1;
}

void ZemSoundClose(void* handle) {
  auto* bank = static_cast<Bank*>(handle);
  if (!bank) return;
  for (QSoundEffect* e : bank->effects) delete e;
  delete bank;
}
}
