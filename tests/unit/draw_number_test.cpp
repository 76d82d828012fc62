// Counters from digit glyphs: blank leading digits, the minus sign, labels,
// the clamping of the two-digit counter, in both colour rows.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/engine.h"
#include "engine/host.h"
#include "kit/sheet_test.h"

namespace {

class DrawNumberTest : public kit::SheetTest {
 protected:
  // The glyph a position shows: ' ' blank, '-' minus, else a digit.
  QRgb Glyph(char c, int r) const {
    const int gx = c == ' ' ? 100 : c == '-' ? 110 : 10 * (c - '0');
    return s.glyph.pixel(gx + 5, r + 6);
  }
  void ExpectShows(const std::string& text, int x, int y, int r) {
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(At(x + 45 + 10 * int(i), y + 6), Glyph(text[i], r))
          << "position " << i << " of \"" << text << "\"";
      // Where two stretched glyphs overlap, the later one lies on top (the
      // minus, drawn last, may cover the start of the first digit).
      if (i > 0 && text[i - 1] != '-') {
        EXPECT_EQ(At(x + 42 + 10 * int(i), y + 6), Glyph(text[i], r))
            << "overlap before position " << i << " of \"" << text << "\"";
      }
    }
    // The units glyph shows whole: all 13 stretched columns.
    const int last = x + 40 + 10 * int(text.size() - 1);
    EXPECT_EQ(At(last + 12, y + 12), Glyph(text.back(), r));
    EXPECT_EQ(At(last + 13, y + 6), kit::TableColour);
  }
};

TEST_F(DrawNumberTest, NineDigitsInBothRows) {
  struct Case {
    int32_t value;
    const char* shows;
  } cases[] = {{0, "        0"},         {-5, "       -5"},  {1234567890, "234567890"},
               {150, "      150"},       {-3, "       -3"},  {999999999, "999999999"},
               {-123456789, "123456789"}, {INT_MIN, "147483648"}, {1000, "     1000"}};
  for (int row : {0, 1}) {
    const int r = row == 1 ? 13 : 0;
    for (const auto& c : cases) {
      // Over a longer number: the blanks must wipe it.
      DrawNumber9(-99999999, 100, 200, row, 0);
      Form1->BackBufferDirty = 0;
      DrawNumber9(c.value, 100, 200, row, 0);
      EXPECT_EQ(Form1->BackBufferDirty, 1);
      ExpectShows(c.shows, 100, 200, r);
    }
    // With all nine positions shown the minus stands left of them.
    RedrawTable();
    DrawNumber9(-123456789, 100, 200, row, 0);
    EXPECT_EQ(At(135, 206), Glyph('-', r));
    EXPECT_EQ(At(142, 206), Glyph('-', r));
    EXPECT_EQ(At(143, 206), Glyph('1', r));
  }
}

TEST_F(DrawNumberTest, TwoDigitsAreClamped) {
  struct Case {
    int32_t value;
    const char* shows;
  } cases[] = {{150, "99"}, {-3, " 0"}, {7, " 7"}, {0, " 0"}, {10, "10"}, {INT_MIN, " 0"}};
  for (int row : {0, 1}) {
    for (const auto& c : cases) {
      DrawNumber2(88, 100, 200, row, 0);
      DrawNumber2(c.value, 100, 200, row, 0);
      ExpectShows(c.shows, 100, 200, row == 1 ? 13 : 0);
    }
  }
}

TEST_F(DrawNumberTest, LabelsOneToThreeOnly) {
  for (int row : {0, 1, 5}) {
    const int r = row == 1 ? 13 : 0;
    for (int label = -1; label <= 4; ++label) {
      RedrawTable();
      DrawNumber9(42, 100, 200, row, label);
      DrawNumber2(42, 100, 250, row, label);
      const bool shown = label >= 1 && label <= 3;
      for (int y : {200, 250}) {
        EXPECT_EQ(At(100 + 20, y + 6),
                  shown ? s.glyph.pixel(80 + 40 * label + 20, r + 6) : kit::TableColour)
            << "label " << label << " row " << row;
        EXPECT_EQ(At(100, y), shown ? s.glyph.pixel(120 + 40 * (label - 1), r) : kit::TableColour);
      }
    }
  }
}

}  // namespace
