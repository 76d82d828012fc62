// The generated Data folder: every sheet the program loads, with the grid
// sizes its drawers address, card masks that show the table through the
// corners and nothing else, filled tiles, and clean sound files.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#ifdef ZEM_DATA_DIR

namespace {

QString dataPath(const QString& name) { return QString(ZEM_DATA_DIR) + "/" + name; }

QImage sheet(const char* name) {
  QImage img(dataPath(QString(name) + ".dat"), "BMP");
  return img.convertToFormat(QImage::Format_RGB32);
}

int distinctColours(const QImage& img, QRect r) {
  QSet<QRgb> seen;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) seen.insert(img.pixel(x, y) & 0xffffffu);
  return static_cast<int>(seen.size());
}

bool sameTile(const QImage& img, QRect a, QRect b) { return img.copy(a) == img.copy(b); }

}  // namespace

TEST(DataFiles, EverySheetIsABitmapOfItsGridSize) {
  const struct {
    const char* name;
    int w, h;
  } sheets[] = {
      {"A00", 600, 400}, {"B00", 300, 346}, {"C00", 505, 825}, {"C01", 505, 825}, {"C02", 365, 529},
      {"C03", 365, 529}, {"C04", 365, 529}, {"CX00", 505, 825}, {"CX01", 365, 529}, {"D00", 360, 360},
      {"E00", 169, 177}, {"F00", 400, 160}, {"G00", 241, 221},
  };
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.name);
    QFile f(dataPath(QString(s.name) + ".dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "BM");
    QImage img(f.fileName(), "BMP");
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.depth(), 24);
    EXPECT_EQ(img.width(), s.w);
    EXPECT_EQ(img.height(), s.h);
  }
  EXPECT_TRUE(QFile::exists(dataPath("LICENSE-cards.txt")));
}

// AND with the mask, then OR with the picture, onto a coloured table: the
// corners keep the table, the card keeps none of it, and all 56 masks of a
// sheet are one silhouette with a solid inside.
TEST(DataFiles, MaskedCopiesShowTheTableOnlyThroughTheCorners) {
  const struct {
    const char* mask;
    std::vector<const char*> pictures;
    int w, h, px, py;
  } sets[] = {
      {"CX01", {"C02", "C03", "C04"}, 53, 67, 52, 66},
      {"CX00", {"C00", "C01"}, 73, 104, 72, 103},
  };
  const QRgb table = qRgb(0x2c, 0x74, 0x46);
  for (const auto& set : sets) {
    const QImage mask = sheet(set.mask);
    ASSERT_FALSE(mask.isNull());
    const QRect first(0, 0, set.w, set.h);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 7; ++c) {
        QRect t(set.px * c, set.py * r, set.w, set.h);
        ASSERT_TRUE(sameTile(mask, first, t)) << set.mask << " tile " << c << "," << r;
      }
    // The silhouette: white corners, black everywhere a card must cover.
    for (QPoint corner : {QPoint(0, 0), QPoint(set.w - 1, 0), QPoint(0, set.h - 1), QPoint(set.w - 1, set.h - 1)})
      EXPECT_EQ(mask.pixel(corner) & 0xffffffu, 0xffffffu) << set.mask;
    for (int y = 4; y < set.h - 4; ++y)
      for (int x = 0; x < set.w; ++x) ASSERT_EQ(mask.pixel(x, y) & 0xffffffu, 0u) << set.mask << " " << x << "," << y;
    for (int y = 0; y < set.h; ++y)
      for (int x = 0; x < set.w; ++x) {
        QRgb m = mask.pixel(x, y) & 0xffffffu;
        ASSERT_TRUE(m == 0u || m == 0xffffffu) << set.mask << " is not black and white";
      }

    for (const char* name : set.pictures) {
      const QImage pic = sheet(name);
      ASSERT_FALSE(pic.isNull());
      for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
          QRgb out = ((table & mask.pixel(x, y)) | pic.pixel(x, y)) & 0xffffffu;
          bool outside = (mask.pixel(x, y) & 0xffffffu) != 0;
          if (outside) {
            ASSERT_EQ(out, table & 0xffffffu) << name << " not black outside at " << x << "," << y;
          }
        }
    }
  }
}

// Tiles one pixel larger than their pitch share their border with the next
// tile; a tile whose first and last column (and row) agree looks the same
// whichever neighbour was drawn last.
TEST(DataFiles, NeighbouringTilesAgreeOnTheSharedLine) {
  const struct {
    const char* name;
    int w, h, px, py, cols, rows;
  } grids[] = {
      {"C00", 73, 104, 72, 103, 7, 8}, {"C01", 73, 104, 72, 103, 7, 8}, {"C02", 53, 67, 52, 66, 7, 8},
      {"C03", 53, 67, 52, 66, 7, 8},   {"C04", 53, 67, 52, 66, 7, 8},   {"E00", 13, 23, 12, 22, 14, 8},
      {"G00", 13, 23, 12, 22, 20, 10},
  };
  for (const auto& g : grids) {
    const QImage img = sheet(g.name);
    ASSERT_FALSE(img.isNull()) << g.name;
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c) {
        const int x = g.px * c, y = g.py * r;
        EXPECT_EQ(img.copy(x, y, 1, g.h), img.copy(x + g.w - 1, y, 1, g.h)) << g.name << " tile " << c << "," << r;
        EXPECT_EQ(img.copy(x, y, g.w, 1), img.copy(x, y + g.h - 1, g.w, 1)) << g.name << " tile " << c << "," << r;
      }
  }
}

TEST(DataFiles, EveryTileInUseHasAPicture) {
  const QImage faces = sheet("C02"), alt = sheet("C03"), backs = sheet("C04"), portraits = sheet("D00");
  const QImage index = sheet("E00"), bids = sheet("G00"), glyphs = sheet("B00");
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 7; ++c) {
      QRect t(52 * c, 66 * r, 53, 67);
      EXPECT_GT(distinctColours(faces, t), 6) << "face " << c << "," << r;
      EXPECT_GT(distinctColours(alt, t), 6) << "alt face " << c << "," << r;
      if (!(c == 6 && r == 7)) {
        EXPECT_NE(faces.copy(t), alt.copy(t)) << "alt face looks the same " << c << "," << r;
      }
      EXPECT_GT(distinctColours(backs, t), 6) << "back " << c << "," << r;
    }
  // Backs: five frames that move, a raised back and a marker of their own.
  for (int d = 0; d < 8; ++d) {
    for (int f = 1; f < 7; ++f)
      EXPECT_FALSE(sameTile(backs, QRect(0, 66 * d, 53, 67), QRect(52 * f, 66 * d, 53, 67))) << d << " " << f;
  }
  // Tiny indices: every card, joker, back and marker in both sets.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 14; ++c)
      EXPECT_GT(distinctColours(index, QRect(12 * c, 22 * r, 13, 23)), 2) << "index " << c << "," << r;
  // Bid glyphs of both menus, normal and greyed.
  for (int g = 5; g < 20; ++g)
    for (int h = 0; h < 10; ++h)
      if (g < 10 || g >= 12) {
        EXPECT_GT(distinctColours(bids, QRect(12 * g, 22 * h, 13, 23)), 2) << "bid " << g << "," << h;
      }
  // The penalty letters: each of the seven shows on its own.
  for (int i = 0; i < 7; ++i) EXPECT_GT(distinctColours(glyphs, QRect(80 + 15 * i, 26, 15, 19)), 3) << "letter " << i;
  for (int k = 0; k < 6; ++k)
    for (int st = 0; st < 2; ++st)
      EXPECT_GT(distinctColours(glyphs, QRect(120 + 30 * k, 136 + 30 * st, 30, 30)), 4) << "icon button " << k;
  EXPECT_GT(distinctColours(sheet("F00"), QRect(0, 0, 400, 160)), 200) << "About picture";
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      QRect t(60 * c, 60 * r, 60, 60);
      EXPECT_GT(distinctColours(portraits, t), 20) << "portrait " << c << "," << r;
      if (r) {
        EXPECT_FALSE(sameTile(portraits, t, QRect(60 * c, 0, 60, 60))) << "expression " << c << "," << r;
      }
    }
}

TEST(DataFiles, GlyphSheetStatesDiffer) {
  const QImage g = sheet("B00");
  // Digits: ten different glyphs, blank, minus, in two colour rows.
  for (int r : {0, 13}) {
    QSet<QByteArray> seen;
    for (int d = 0; d < 12; ++d) {
      QImage t = g.copy(10 * d, r, 10, 13);
      seen.insert(QByteArray(reinterpret_cast<const char*>(t.constBits()), static_cast<int>(t.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 12) << "row " << r;
    EXPECT_EQ(distinctColours(g, QRect(100, r, 10, 13)), 1) << "blank is flat";
  }
  EXPECT_FALSE(sameTile(g, QRect(0, 0, 120, 13), QRect(0, 13, 120, 13)));
  for (int label = 1; label <= 3; ++label) EXPECT_GT(distinctColours(g, QRect(80 + 40 * label, 0, 40, 13)), 2);
  for (int icon : {0, 2}) EXPECT_GT(distinctColours(g, QRect(20 * icon, 26, 20, 20)), 2);
  const int labels[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
  for (int i : labels) {
    EXPECT_GT(distinctColours(g, QRect(0, 46 + 15 * i, 60, 15)), 4) << "label " << i;
    EXPECT_FALSE(sameTile(g, QRect(0, 46 + 15 * i, 60, 15), QRect(60, 46 + 15 * i, 60, 15))) << "label " << i;
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(sameTile(g, QRect(120, 46 + 30 * i, 60, 30), QRect(180, 46 + 30 * i, 60, 30))) << "button " << i;
  for (int k = 0; k < 6; ++k)
    EXPECT_FALSE(sameTile(g, QRect(120 + 30 * k, 136, 30, 30), QRect(120 + 30 * k, 166, 30, 30))) << "icon " << k;
  for (int j : {10, 11, 12, 13, 15})
    EXPECT_FALSE(sameTile(g, QRect(120, 46 + 15 * j, 60, 15), QRect(180, 46 + 15 * j, 60, 15))) << "label " << j;

  const QImage bids = sheet("G00");
  for (int gr : {5, 9, 12, 19})
    for (int h = 0; h < 5; ++h)
      EXPECT_FALSE(sameTile(bids, QRect(12 * gr, 22 * h, 13, 23), QRect(12 * gr, 22 * (h + 5), 13, 23)));
  const QImage index = sheet("E00");
  for (int c = 0; c < 13; ++c)
    EXPECT_FALSE(sameTile(index, QRect(12 * c, 0, 13, 23), QRect(12 * c, 88, 13, 23)));
}

namespace {

// Where a face tile of the card code lies in a face sheet.
QPoint faceAt(int code, int pitchX, int pitchY) {
  return {pitchX * (code % 13 % 7), pitchY * (2 * (code / 13) + code % 13 / 7)};
}

// Ink of an index: far from the card's own ground, which the selected set
// tints yellow.
bool ink(QRgb pixel, QRgb ground) {
  return std::abs(qRed(pixel) - qRed(ground)) + std::abs(qGreen(pixel) - qGreen(ground)) +
             std::abs(qBlue(pixel) - qBlue(ground)) >
         90;
}

}  // namespace

// The castle games fan normal cards 11 pixels apart, the tableau games 20
// pixels down: in both face sets the index of every card (its rank, and the
// pip under it) lies inside the left 11 columns and the top 20 rows, where
// no neighbour covers it, and no two ranks show the same strip.
TEST(DataFiles, FannedIndexesStayWhole) {
  for (const char* name : {"C02", "C03"}) {
    SCOPED_TRACE(name);
    const QImage faces = sheet(name);
    ASSERT_FALSE(faces.isNull());
    for (int suit = 0; suit < 4; ++suit) {
      QSet<QByteArray> strips;
      for (int k = 0; k < 13; ++k) {
        const int code = 13 * suit + k;
        const QPoint o = faceAt(code, 52, 66);
        auto px = [&](int x, int y) { return faces.pixel(o.x() + x, o.y() + y); };
        const QRgb ground = px(12, 26);
        int rankInk = 0, pipInk = 0;
        // Inside the selected set's frame (columns and rows 1 and 2).
        for (int y = 3; y < 30; ++y)
          for (int x = 3; x < 14; ++x) {
            if (!ink(px(x, y), ground)) continue;
            ASSERT_TRUE(x < 11 && y < 20) << "index of card " << code << " runs out at " << x << "," << y;
            (y < 12 ? rankInk : pipInk) += 1;
          }
        EXPECT_GT(rankInk, 12) << "no rank on card " << code;
        EXPECT_GT(pipInk, 12) << "no pip under the rank of card " << code;
        const QImage strip = faces.copy(o.x(), o.y(), 11, 20);
        strips.insert(QByteArray(reinterpret_cast<const char*>(strip.constBits()), static_cast<int>(strip.sizeInBytes())));
      }
      EXPECT_EQ(strips.size(), 13) << "suit " << suit;
    }
  }
  // One game shows only the top-left 14 x 17 pixels of a large face: the
  // rank whole inside, no ink on its last row or column, where a glyph cut
  // short would run out.
  for (const char* name : {"C00", "C01"}) {
    const QImage large = sheet(name);
    ASSERT_FALSE(large.isNull());
    for (int code = 0; code < 52; ++code) {
      const QPoint o = faceAt(code, 72, 103);
      EXPECT_GT(distinctColours(large, QRect(o, QSize(14, 17))), 3) << name << " " << code;
      auto dark = [&](int x, int y) { return qGray(large.pixel(o.x() + x, o.y() + y)) < 128; };
      for (int x = 1; x < 13; ++x) EXPECT_FALSE(dark(x, 16)) << name << " corner cut at the bottom, card " << code;
      for (int y = 1; y < 16; ++y) EXPECT_FALSE(dark(13, y)) << name << " corner cut at the right, card " << code;
    }
  }
}

// Our faces show only the card: the middle of every ace is its pip and
// ground, with nothing cut into the pip (a light patch that the ground
// around the pip cannot reach).
TEST(DataFiles, AcesShowOnlyTheirPip) {
  const struct {
    const char* name;
    int w, h, px, py;
  } sets[] = {{"C00", 73, 104, 72, 103}, {"C01", 73, 104, 72, 103}, {"C02", 53, 67, 52, 66}, {"C03", 53, 67, 52, 66}};
  for (const auto& set : sets) {
    const QImage faces = sheet(set.name);
    ASSERT_FALSE(faces.isNull());
    for (int suit = 0; suit < 4; ++suit) {
      const QPoint o = faceAt(13 * suit + 12, set.px, set.py);
      const QImage tile = faces.copy(QRect(o, QSize(set.w, set.h)));
      std::vector<char> reached(static_cast<size_t>(set.w * set.h), 0);
      std::vector<QPoint> todo;
      // From the ground just inside the card's edge and the selected frame.
      const int in = 4;
      for (int x = in; x < set.w - in; ++x) todo.push_back({x, in}), todo.push_back({x, set.h - 1 - in});
      for (int y = in; y < set.h - in; ++y) todo.push_back({in, y}), todo.push_back({set.w - 1 - in, y});
      while (!todo.empty()) {
        const QPoint q = todo.back();
        todo.pop_back();
        if (q.x() < in || q.y() < in || q.x() >= set.w - in || q.y() >= set.h - in) continue;
        char& r = reached[static_cast<size_t>(q.y() * set.w + q.x())];
        if (r || qGray(tile.pixel(q)) < 150) continue;
        r = 1;
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) todo.push_back(q + d);
      }
      int holes = 0;
      for (int y = set.h / 4; y < set.h - set.h / 4; ++y)
        for (int x = set.w / 4; x < set.w - set.w / 4; ++x)
          if (!reached[static_cast<size_t>(y * set.w + x)] && qGray(tile.pixel(x, y)) >= 150) ++holes;
      // A maker's mark is dozens of pixels; a soft pixel caught in a notch
      // of the pip's outline is none.
      EXPECT_LE(holes, 3) << set.name << " ace of suit " << suit;
    }
  }
}

// A raised back reads as chosen the way a raised face does: the same frame
// inside its edge, and the design as strong as at rest, not faded.
TEST(DataFiles, RaisedBacksLookSelected) {
  const QImage backs = sheet("C04"), alt = sheet("C03");
  auto meanGrey = [](const QImage& img, QRect r) {
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) sum += qGray(img.pixel(x, y));
    return sum / (r.width() * r.height());
  };
  for (int d = 0; d < 8; ++d) {
    for (QPoint edge : {QPoint(1, 33), QPoint(2, 33), QPoint(26, 1), QPoint(26, 2), QPoint(51, 33), QPoint(26, 65)})
      EXPECT_EQ(backs.pixel(QPoint(52 * 5, 66 * d) + edge), alt.pixel(edge)) << "design " << d;
    const QRect inner(4, 4, 45, 59);
    const double rest = meanGrey(backs, inner.translated(0, 66 * d)), raised = meanGrey(backs, inner.translated(260, 66 * d));
    EXPECT_LT(std::abs(raised - rest), 16.0) << "design " << d;
  }
}

// Icons and icon buttons are copied onto the table without a mask: round
// shapes on the felt of their places, not in dark squares.
TEST(DataFiles, IconButtonsSitOnTheFelt) {
  const QImage glyphs = sheet("B00"), table = sheet("A00");
  auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 30;
  };
  const QPoint places[6] = {{525, 15}, {555, 15}, {525, 45}, {555, 45}, {410, 300}, {540, 120}};
  for (int k = 0; k < 6; ++k)
    for (int st = 0; st < 2; ++st)
      for (QPoint c : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 29)})
        EXPECT_TRUE(near(glyphs.pixel(QPoint(120 + 30 * k, 136 + 30 * st) + c), table.pixel(places[k] + c)))
            << "icon button " << k << " state " << st << " corner " << c.x() << "," << c.y();
  // The turn icons, beside the portraits from (80, 20) down.
  for (int i = 0; i < 4; ++i)
    for (QPoint c : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19)})
      EXPECT_TRUE(near(glyphs.pixel(QPoint(20 * i, 26) + c), table.pixel(QPoint(80, 20) + c))) << "icon " << i;
}

// Captions of five colours (yellow, red, white, blue, black) are written
// straight onto the table: it must be a quiet mid tone, without bright or
// dark patches that would swallow one of them.
TEST(DataFiles, TableIsACalmMidTone) {
  const QImage t = sheet("A00");
  ASSERT_FALSE(t.isNull());
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      QRgb p = t.pixel(x, y);
      sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
    }
  const double n = double(t.width()) * t.height();
  const double mean[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      QRgb p = t.pixel(x, y);
      const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
      for (int k = 0; k < 3; ++k) ASSERT_LT(std::abs(c[k] - mean[k]), 24.0) << "patch at " << x << "," << y;
    }
  auto lin = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * lin(mean[0]) + 0.7152 * lin(mean[1]) + 0.0722 * lin(mean[2]);
  EXPECT_GT(luminance, 0.08) << "too dark for black captions";
  EXPECT_LT(luminance, 0.25) << "too light for yellow and white captions";
  // Red and blue captions read by hue: the table must be neither.
  EXPECT_GT(mean[1], mean[0] + 30);
  EXPECT_GT(mean[1], mean[2] + 30);
}

namespace {

// Loudness of the part of a sound that is heard (20 ms blocks above 1% of
// the peak), in dB below full scale.
double heardLoudness(const qint16* s, int count, int rate) {
  int peak = 1;
  for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(s[i])));
  const int block = rate / 50;
  double sum = 0;
  int blocks = 0;
  for (int b = 0; b + block <= count; b += block) {
    double e = 0;
    for (int i = b; i < b + block; ++i) e += double(s[i]) * s[i];
    if (std::sqrt(e / block) > peak * 0.01) sum += e / block, ++blocks;
  }
  return blocks ? 10 * std::log10(sum / blocks / (32768.0 * 32768.0)) : -200;
}

}  // namespace

TEST(DataFiles, SoundsAreShortCleanWaves) {
  double voiceLoudness[6] = {};
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(n);
    QFile f(dataPath(QString::number(27000 + n) + ".dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    ASSERT_GE(d.size(), 44);
    ASSERT_TRUE(d.startsWith("RIFF"));
    ASSERT_EQ(d.mid(8, 8), QByteArray("WAVEfmt "));
    const char* p = d.constData();
    EXPECT_EQ(qFromLittleEndian<quint32>(p + 4), static_cast<quint32>(d.size() - 8));
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 20), 1);  // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 22), 1);  // mono
    const quint32 rate = qFromLittleEndian<quint32>(p + 24);
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 34), 16);
    ASSERT_EQ(d.mid(36, 4), QByteArray("data"));
    const quint32 bytes = qFromLittleEndian<quint32>(p + 40);
    ASSERT_EQ(bytes, static_cast<quint32>(d.size() - 44));
    const double seconds = bytes / 2.0 / rate;
    EXPECT_LT(seconds, n == 7 ? 0.1 : 2.5);  // the card repeats every 116 ms while dealing
    EXPECT_GT(seconds, 0.03);
    int peak = 0;
    for (quint32 i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(p + 44 + 2 * i))));
    EXPECT_LT(peak, 32000) << "clipped";
    EXPECT_GT(peak, 8000) << "too quiet";
    std::vector<qint16> samples(bytes / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = qFromLittleEndian<qint16>(p + 44 + 2 * i);
    const double loud = heardLoudness(samples.data(), int(samples.size()), int(rate));
    EXPECT_GT(loud, -25.0) << "too quiet beside the others";
    EXPECT_LT(loud, -16.0) << "too loud beside the others";
    if (n < 6) voiceLoudness[n] = loud;
  }
  // The six voices take turns after a loss: none may stand out.
  const auto [lo, hi] = std::minmax_element(std::begin(voiceLoudness), std::end(voiceLoudness));
  EXPECT_LT(*hi - *lo, 2.5) << "voices differ in loudness";
}

#else
TEST(DataFiles, NoDataGenerator) {
  GTEST_SKIP() << "built without the Data generator (tools/): there is no Data folder to check";
}
#endif
