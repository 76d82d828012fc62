// Zem's Data generator: draws every sheet and synthesises every sound the
// program loads from its Data folder.
//
//   zem_datagen OUT_DIR [PREVIEW_DIR]
//   zem_datagen --icons THEME_DIR NAME SIDE...
//
// Writes A00 ... G00 (BMP) and 27000 ... 27011 (WAV) as ".dat" files into
// OUT_DIR, the licence notice of any third-party material beside them, and,
// when PREVIEW_DIR is given, a PNG per sheet at twice the size with tile
// numbers plus, for review, a composed table and a look page (the tightest
// fans of both face sets, the rank corners, every back raised and at rest,
// and the icons and buttons on the felt of their places).
//
// With --icons it writes only the program's icon for the desktop, as NAME
// in an icon theme's folder: a PNG of each SIDE and an SVG.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "art.h"
#include "preview.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The toolkit looks for a runtime folder as it starts, and a build often
  // has none (run as root, from a script, in a container): it would say so
  // in every build's output. The generator keeps nothing there, so an empty
  // folder of its own, gone at the end, serves.
  const QTemporaryDir runtime;
  if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    fprintf(stderr, "usage: %s OUT_DIR [PREVIEW_DIR]\n", argv[0]);
    return 2;
  }
  if (QString(argv[1]) == "--icons") {
    if (argc < 5) {
      fprintf(stderr, "usage: %s --icons THEME_DIR NAME SIDE...\n", argv[0]);
      return 2;
    }
    std::vector<int> sides;
    for (int i = 4; i < argc; ++i) sides.push_back(std::atoi(argv[i]));
    gen::writeIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), sides);
    return 0;
  }
  // Drawn in other fonts the sheets would differ from machine to machine:
  // a missing font stops the build instead.
  const std::pair<const char*, const char*> fonts[] = {
      {"DejaVu Sans", "fonts-dejavu-core"},
      {"DejaVu Serif", "fonts-dejavu-core"},
      {"IPAGothic", "fonts-ipafont-gothic"},
      {"Noto Color Emoji", "fonts-noto-color-emoji"},
  };
  for (const auto& [family, package] : fonts) {
    if (gen::haveFamily(family)) continue;
    fprintf(stderr, "datagen: the font %s is missing; install the Debian package %s (bash scripts/setup.sh)\n",
            family, package);
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  auto path = [&](const QString& name) { return out + "/" + name; };

  QString notice;
  gen::FaceSheets faces = gen::makeFaceSheets(&notice);
  const QImage backs = gen::makeBackSheet();
  const QImage portraits = gen::makePortraitSheet();
  const QImage glyphs = gen::makeGlyphSheet();
  const QImage bids = gen::makeBidGlyphSheet();
  const QImage table = gen::makeTable();
  const QImage about = gen::makeAbout(faces, portraits);

  const std::pair<const char*, const QImage*> sheets[] = {
      {"A00", &table},      {"B00", &glyphs},      {"C00", &faces.c00}, {"C01", &faces.c01},
      {"C02", &faces.c02},  {"C03", &faces.c03},   {"C04", &backs},     {"CX00", &faces.cx00},
      {"CX01", &faces.cx01}, {"D00", &portraits},  {"E00", &faces.e00}, {"F00", &about},
      {"G00", &bids},
  };
  for (const auto& [name, img] : sheets) gen::writeBmp(*img, path(QString(name) + ".dat"));
  for (int n = 0; n < 12; ++n) gen::writeWav(gen::makeSound(n), path(QString::number(27000 + n) + ".dat"));

  notice.prepend(
        "The animals, faces and tools on the card backs in C04.dat (and on the\n"
        "backs in C02.dat, C03.dat and E00.dat) are drawn with glyphs of the\n"
        "Noto Color Emoji font (Debian package fonts-noto-color-emoji),\n"
        "Copyright 2013-2017 Google Inc.: images under the Apache License 2.0\n"
        "(/usr/share/common-licenses/Apache-2.0), font under the SIL Open Font\n"
        "License 1.1.\n\n");
  QFile lic(path("LICENSE-cards.txt"));
  if (!lic.open(QIODevice::WriteOnly | QIODevice::Truncate) || lic.write(notice.toUtf8()) < 0) {
    fprintf(stderr, "datagen: cannot write %s\n", qPrintable(lic.fileName()));
    return 1;
  }
  lic.close();

  if (argc >= 3) {
    gen::Sheets all{table, glyphs, faces.c00, faces.c01, faces.c02, faces.c03, backs,
                    faces.cx00, faces.cx01, portraits, faces.e00, about, bids};
    gen::writePreview(all, QString::fromLocal8Bit(argv[2]));
  }
  printf("datagen: wrote 25 files to %s in %lld ms\n", qPrintable(out), static_cast<long long>(clock.elapsed()));
  return 0;
}
