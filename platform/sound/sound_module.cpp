#include "platform/sound/sound_module.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/sound_file.h"

namespace {

QAudioFormat FormatOf(const WaveSound& sound) {
  QAudioFormat format;
  format.setSampleRate(sound.rate);
  format.setChannelCount(sound.channels);
  switch (sound.sample) {
    case WaveSound::Sample::UInt8: format.setSampleFormat(QAudioFormat::UInt8); break;
    case WaveSound::Sample::Int16: format.setSampleFormat(QAudioFormat::Int16); break;
    case WaveSound::Sample::Int32: format.setSampleFormat(QAudioFormat::Int32); break;
    case WaveSound::Sample::Float: format.setSampleFormat(QAudioFormat::Float); break;
  }
  return format;
}

// Plays one effect at a time, from the samples read and checked at the
// start, on a thread of its own: the sound device, and the sound server
// behind it, are never waited for on the window's thread, nor are the
// files read there.
class Player : public QObject {
 public:
  explicit Player(const WaveSound* effects) : effects_(effects) {
    tail_.setInterval(kTailLookMs);
    connect(&tail_, &QTimer::timeout, this, &Player::LookAtTail);
  }

  // Cuts off what plays, then plays effect n; nothing more when n is below 0.
  void Play(int n) {
    // A sink of its own for each sound: a sink stopped and started again
    // may take the new sound and never play it.
    ++played_;
    Release();
    if (n < 0) return;
    // No sound device: nothing plays, and nothing is said.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    const WaveSound& sound = effects_[n];
    const QAudioFormat format = FormatOf(sound);
    length_ = format.durationForBytes(static_cast<qint32>(sound.frames.size()));
    sink_ = new QAudioSink(device, format, this);
    // Idle once it has taken the whole sound, the sink plays on what it
    // holds: it is watched until it has played it all, then let go, so that
    // nothing of it wakes the program while no sound plays.
    const int playing = played_;
    connect(sink_, &QAudioSink::stateChanged, this, [this, playing](QAudio::State state) {
      if (state == QAudio::IdleState && playing == played_ && !tail_.isActive()) tail_.start();
    });
    // The sink reads these bytes where they lie, and only these.
    buffer_.setData(QByteArray::fromRawData(sound.frames.data(),
                                            static_cast<qsizetype>(sound.frames.size())));
    buffer_.open(QIODevice::ReadOnly);
    sink_->start(&buffer_);
  }

 private:
  // How often the end of a sound is looked for, and for how long at most:
  // longer than any sound server holds, should the sink never tell.
  static constexpr int kTailLookMs = 50, kTailLooks = 60;

  void Release() {
    tail_.stop();
    tailLooks_ = 0;
    delete sink_;
    sink_ = nullptr;
    buffer_.close();
  }

  void LookAtTail() {
    if (sink_ && sink_->processedUSecs() < length_ && ++tailLooks_ < kTailLooks) return;
    Release();
  }

  const WaveSound* effects_;
  QAudioSink* sink_ = nullptr;
  qint64 length_ = 0;  // of the sound playing, in microseconds
  int played_ = 0;     // sounds asked for so far
  QBuffer buffer_{this};
  QTimer tail_{this};
  int tailLooks_ = 0;
};

// No effect asked for since the player last looked.
constexpr int kNothingAsked = INT_MIN;

struct Bank {
  std::string dir;
  void (*beep)() = nullptr;
  // Read, and looked at, on the player's thread only.
  WaveSound effects[12];
  bool good[12] = {};
  QThread thread;
  Player* player = nullptr;
  // The effect asked for last, and whether the player has yet to look: the
  // player goes straight to the last of several asked for while it was
  // busy. Each effect asked for meanwhile has its bit in `everAsked`, so
  // that each one that does not play still beeps.
  std::atomic<int> asked{kNothingAsked};
  std::atomic<unsigned> everAsked{0};
  std::atomic<bool> told{false};
  // Set by the end: the files not read yet are left unread, and nothing
  // more beeps.
  std::atomic<bool> closing{false};
};

// The player's first job: the twelve files, each read once and checked.
void ReadSounds(Bank* bank) {
  for (int n = 0; n < 12 && !bank->closing; ++n) {
    const std::string path = bank->dir + std::to_string(27000 + n) + ".dat";
    const std::string why = ReadWaveFile(path, bank->effects[n]);
    bank->good[n] = why.empty();
    if (!why.empty())
      std::fprintf(stderr, "Zem: the sound %s does not play: %s.\n", path.c_str(), why.c_str());
  }
}

// What the player does when it looks: a beep for each effect asked for
// that does not play, then the last one asked for, where it plays; where it
// does not, the one playing is cut off all the same.
void Answer(Bank* bank) {
  bank->told = false;
  const unsigned everAsked = bank->everAsked.exchange(0);
  const int asked = bank->asked.exchange(kNothingAsked);
  for (int n = 0; n < 12; ++n)
    if ((everAsked & 1u << n) && !bank->good[n] && !bank->closing && bank->beep) bank->beep();
  if (asked != kNothingAsked) bank->player->Play(bank->good[asked] ? asked : -1);
}

// How long the end waits for the player to stop; past that it is left as it
// is, for the program's end to take with it.
constexpr int kCloseWaitMs = 1000;

#ifdef ZEM_TEST_HOOKS
// For the window test: once a sound file has been checked, the file of the
// same name in this folder, where there is one, is put in its place, as a
// change to the file between its check and its playing would.
std::string gSwapFolder;

void SwapForTest(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  std::rename((gSwapFolder + "/" + name).c_str(), path.c_str());
}
#endif

}  // namespace

extern "C" {

void* ZemSoundOpen(const char* dir, void (*beep)()) {
#ifdef ZEM_TEST_HOOKS
  if (const char* swap = std::getenv("ZEM_TEST_SOUND_SWAP")) {
    gSwapFolder = swap;
    gWaveCheckedHook = SwapForTest;
  }
#endif
  auto* bank = new Bank;
  bank->dir = dir;
  bank->beep = beep;
  bank->player = new Player(bank->effects);
  bank->player->moveToThread(&bank->thread);
  QObject::connect(&bank->thread, &QThread::finished, bank->player, &QObject::deleteLater);
  // Queued before the thread starts, the reading comes before any sound.
  QMetaObject::invokeMethod(bank->player, [bank] { ReadSounds(bank); }, Qt::QueuedConnection);
  bank->thread.setObjectName(QStringLiteral("Zem sound"));
  bank->thread.start();
  return bank;
}

void ZemSoundPlay(void* handle, int n) {
  auto* bank = static_cast<Bank*>(handle);
  if (!bank || n < 0 || n > 11) return;
  bank->everAsked |= 1u << n;
  bank->asked = n;
  if (!bank->told.exchange(true))
    QMetaObject::invokeMethod(bank->player, [bank] { Answer(bank); }, Qt::QueuedConnection);
}

void ZemSoundClose(void* handle) {
  auto* bank = static_cast<Bank*>(handle);
  if (!bank) return;
  // The reading stops at the file it is in; the player goes with its
  // thread, on its thread.
  bank->closing = true;
  bank->thread.quit();
  if (bank->thread.wait(QDeadlineTimer(kCloseWaitMs))) delete bank;
}
}
