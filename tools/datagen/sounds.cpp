// The twelve sounds: six character voices (spoken by espeak-ng), the win
// jingle and five effects.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "art.h"

namespace gen {
namespace {

constexpr double kTau = 6.283185307179586;
using Buf = std::vector<double>;

Buf silence(double seconds) { return Buf(static_cast<size_t>(seconds * kRate), 0.0); }

void mixAt(Buf& dst, const Buf& src, double atSeconds, double gain = 1.0) {
  size_t off = static_cast<size_t>(atSeconds * kRate);
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// A struck tone: partials (frequency ratio, amplitude) decaying exponentially.
Buf bell(double freq, double seconds, double decay, std::initializer_list<std::pair<double, double>> partials) {
  Buf b(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double attack = std::min(1.0, t / 0.004);
    double v = 0;
    for (auto [ratio, amp] : partials) v += amp * std::sin(kTau * freq * ratio * t) * std::exp(-t * decay * ratio);
    b[i] = v * attack;
  }
  return b;
}

double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Scales to an even loudness (root mean square `rms`) without letting the
// peak pass `peak`, and fades the last few milliseconds out.
std::vector<int16_t> finish(Buf b, double peak, double rms = 0.1) {
  double m = 1e-9, sum = 0;
  for (double v : b) m = std::max(m, std::abs(v)), sum += v * v;
  const double level = std::sqrt(sum / std::max<size_t>(1, b.size()));
  const double gain = std::min(peak / m, rms / std::max(level, 1e-9));
  size_t fade = std::min<size_t>(b.size(), kRate / 200);
  for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / fade;
  std::vector<int16_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i) out[i] = static_cast<int16_t>(std::lround(b[i] * gain * 32767.0));
  return out;
}

// Speech has a few peaks far above its body; scaling the whole line by its
// highest peak leaves some voices a few decibels quieter than the rest. This
// pulls the peaks down to `ceiling` with a gain that eases in over 3 ms and
// out over 60 ms, so the body can be raised to the common loudness unbroken.
Buf limited(Buf b, double rms, double ceiling) {
  double sum = 0;
  for (double v : b) sum += v * v;
  const double level = std::sqrt(sum / std::max<size_t>(1, b.size()));
  const double gain = rms / std::max(level, 1e-9);
  Buf g(b.size());
  for (size_t i = 0; i < b.size(); ++i) g[i] = std::min(1.0, ceiling / std::max(1e-9, std::abs(b[i] * gain)));
  const double attack = 1.0 / (0.003 * kRate), release = 1.0 / (0.06 * kRate);
  for (size_t i = 1; i < g.size(); ++i) g[i] = std::min(g[i], g[i - 1] + release);
  for (size_t i = g.size() - 1; i-- > 0;) g[i] = std::min(g[i], g[i + 1] + attack);
  for (size_t i = 0; i < b.size(); ++i) b[i] *= gain * g[i];
  return b;
}

Buf winJingle() {
  Buf b = silence(1.15);
  const int seq[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    mixAt(b, bell(note(seq[i]), 0.5, 5, {{1, 1.0}, {2, 0.35}, {3, 0.12}}), 0.11 * i, 0.8);
  for (int s : {3, 7, 10, 15})
    mixAt(b, bell(note(s), 0.7, 3.2, {{1, 1.0}, {2, 0.3}, {4, 0.08}}), 0.46, 0.45);
  return b;
}

Buf cardSnap() {
  Buf b = silence(0.07);
  double lp = 0, prev = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double n = noise01(static_cast<int>(i), 0, 77) * 2 - 1;
    lp += 0.35 * (n - lp);        // soften the hiss
    double hp = lp - prev * 0.6;  // keep the snap
    prev = lp;
    double env = std::min(1.0, t / 0.002) * std::exp(-t * 70);
    double thump = std::sin(kTau * 140 * t) * std::exp(-t * 90) * 0.5;
    b[i] = hp * env + thump;
  }
  return b;
}

Buf callChime() {
  Buf b = silence(0.32);
  mixAt(b, bell(note(12), 0.3, 9, {{1, 1}, {2, 0.25}}), 0.0);
  mixAt(b, bell(note(19), 0.22, 10, {{1, 1}, {2, 0.2}}), 0.1);
  return b;
}

Buf restartRise() {
  Buf b = silence(0.36);
  const int seq[] = {-2, 3, 7};
  for (int i = 0; i < 3; ++i) mixAt(b, bell(note(seq[i]), 0.22, 12, {{1, 1}, {3, 0.15}}), 0.075 * i);
  return b;
}

Buf scoreDing() { return bell(note(12), 0.55, 5, {{1, 1.0}, {2.0, 0.4}, {3.01, 0.15}}); }

Buf chipClink() {
  Buf b = silence(0.16);
  for (int k = 0; k < 2; ++k)
    mixAt(b, bell(3100 + 350 * k, 0.06, 60, {{1, 1.0}, {1.47, 0.6}, {2.09, 0.4}}), 0.055 * k, k ? 0.7 : 1.0);
  return b;
}

// What a character says when it wins, and how espeak-ng speaks it.
struct SpokenLine {
  const char* voice;
  int pitch, speed;
  const char* line;  // kana: the Japanese voice reads kana
};
const SpokenLine kSpokenLines[6] = {
    {"ja+m3", 25, 130, "ふぉっふぉっふぉ"},
    {"ja+f2", 85, 170, "やったね！"},
    {"ja+m1", 55, 180, "よっしゃー！"},
    {"ja+f4", 60, 160, "ふふっ、いただき"},
    {"ja+m7", 30, 165, "がはは、かちだ"},
    {"ja+f5", 95, 220, "いえーい！"},
};

// Reads the samples of a 16-bit mono WAV; empty when it isn't one.
Buf readWav(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray d = f.readAll();
  if (d.size() < 44 || !d.startsWith("RIFF")) return {};
  int pos = 12, rate = 0, bits = 0, chans = 0;
  while (pos + 8 <= d.size()) {
    QByteArray id = d.mid(pos, 4);
    quint32 len = qFromLittleEndian<quint32>(d.constData() + pos + 4);
    if (id == "fmt ") {
      chans = qFromLittleEndian<quint16>(d.constData() + pos + 10);
      rate = static_cast<int>(qFromLittleEndian<quint32>(d.constData() + pos + 12));
      bits = qFromLittleEndian<quint16>(d.constData() + pos + 22);
    } else if (id == "data") {
      if (bits != 16 || chans != 1 || rate <= 0) return {};
      len = std::min<quint32>(len, static_cast<quint32>(d.size() - pos - 8));
      Buf in(len / 2);
      for (size_t i = 0; i < in.size(); ++i)
        in[i] = qFromLittleEndian<qint16>(d.constData() + pos + 8 + 2 * i) / 32768.0;
      if (rate == kRate) return in;
      Buf out(static_cast<size_t>(in.size() * static_cast<double>(kRate) / rate));
      for (size_t i = 0; i < out.size(); ++i) {
        double s = i * static_cast<double>(rate) / kRate;
        size_t k = static_cast<size_t>(s);
        double fr = s - k;
        out[i] = in[std::min(k, in.size() - 1)] * (1 - fr) + in[std::min(k + 1, in.size() - 1)] * fr;
      }
      return out;
    }
    pos += 8 + static_cast<int>(len) + (len & 1);
  }
  return {};
}

// Cuts leading and trailing silence, keeping a short breath around the line.
Buf trim(const Buf& b) {
  size_t a = 0, e = b.size();
  while (a < e && std::abs(b[a]) < 0.01) ++a;
  while (e > a && std::abs(b[e - 1]) < 0.01) --e;
  size_t pad = kRate / 50;
  a = a > pad ? a - pad : 0;
  e = std::min(b.size(), e + pad);
  return Buf(b.begin() + static_cast<long>(a), b.begin() + static_cast<long>(e));
}

Buf spokenVoice(int who) {
  const QString exe = QStandardPaths::findExecutable("espeak-ng");
  if (exe.isEmpty()) return {};
  QTemporaryDir tmp;
  if (!tmp.isValid()) return {};
  const SpokenLine& v = kSpokenLines[who];
  const QString wav = tmp.path() + "/v.wav";
  QProcess p;
  p.start(exe, {"-v", v.voice, "-p", QString::number(v.pitch), "-s", QString::number(v.speed), "-w", wav,
                QString::fromUtf8(v.line)});
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  Buf b = trim(readWav(wav));
  if (b.size() < kRate / 10) return {};
  // Gentle fade-in so no click starts the line.
  for (size_t i = 0; i < std::min<size_t>(b.size(), 110); ++i) b[i] *= i / 110.0;
  return b;
}

}  // namespace

std::vector<int16_t> makeSound(int n) {
  switch (n) {
    case 6: return finish(winJingle(), 0.6);
    case 7: return finish(cardSnap(), 0.5);
    case 8: return finish(callChime(), 0.5);
    case 9: return finish(restartRise(), 0.5);
    case 10: return finish(scoreDing(), 0.5);
    case 11: return finish(chipClink(), 0.45);
    default: {
      Buf v = spokenVoice(n);
      if (v.empty()) {
        // Without the speech engine the voices would come out different.
        fprintf(stderr,
                "datagen: espeak-ng did not speak voice %d; install the Debian package "
                "espeak-ng (bash scripts/setup.sh)\n",
                n);
        std::exit(1);
      }
      return finish(limited(v, 0.1, 0.55), 0.6);
    }
  }
}

void writeWav(const std::vector<int16_t>& s, const QString& path) {
  QByteArray d;
  auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); d.append(b, 4); };
  auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); d.append(b, 2); };
  const quint32 bytes = static_cast<quint32>(s.size() * 2);
  d.append("RIFF");
  u32(36 + bytes);
  d.append("WAVEfmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  d.append("data");
  u32(bytes);
  for (int16_t v : s) u16(static_cast<quint16>(v));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(d) != d.size()) {
    fprintf(stderr, "datagen: cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

}  // namespace gen
