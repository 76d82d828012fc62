// Damaged picture headers: every field of a bitmap's header at the values
// that overflow or point past the file, and random headers. Each is either
// read whole or named with what is wrong; none may crash or overflow.
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "app/startup.h"

namespace {

constexpr int kW = 7, kH = 5;

class BitmapHeader : public ::testing::Test {
 protected:
  BitmapHeader() {
    std::filesystem::create_directories(dir_);
    QImage picture(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) picture.setPixel(x, y, qRgb(x * 30, y * 50, 200));
    original_ = picture;
    // 24 bits, rows bottom up and padded: the kind the Data folder holds.
    EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB888)
                    .save(QString::fromStdString(path_), "BMP"));
    std::ifstream in(path_, std::ios::binary);
    good_.assign(std::istreambuf_iterator<char>(in), {});
  }
  ~BitmapHeader() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The file with `size` bytes at `at` set to the low bytes of v.
  std::string With(size_t at, int size, int64_t v) const {
    std::string bytes = good_;
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return bytes;
  }
  // Checked as a sheet of kW by kH: the reader of the whole file names what
  // the check of its header names, and a file that passes reads whole.
  std::string Check() {
    const std::string why = CheckBitmapFile(path_, kW, kH);
    QImage sheet;
    EXPECT_EQ(ReadSheet(sheet, path_, kW, kH), why);
    if (why.empty()) {
      EXPECT_EQ(sheet.size(), QSize(kW, kH));
    }
    return why;
  }

  const std::string dir_ = std::filesystem::temp_directory_path() /
                           ("zem-header-" + std::to_string(getpid()));
  const std::string path_ = dir_ + "/E00.dat";
  std::string good_;
  QImage original_;
};

TEST_F(BitmapHeader, EveryFieldAtItsEdgesIsReadOrNamed) {
  ASSERT_EQ(good_.size(), 54u + kH * 24u);  // 7 pixels of 3 bytes, padded to 24
  ASSERT_EQ(Check(), "");
  const int64_t pastEnd = static_cast<int64_t>(good_.size()) + 1;  // 175
  const std::string bad = "its header is damaged", notBmp = "it is not a bitmap",
                    shortFile = "it is cut short";
  auto size = [](const std::string& w, const std::string& h) {
    return "it is " + w + " by " + h + " pixels, not 7 by 5";
  };
  struct Field {
    const char* name;
    size_t at;
    int size;
    // For 0, -1, INT32_MIN, INT32_MAX and one past the file's end; "" reads.
    std::string expect[5];
  };
  const Field fields[] = {
      {"file size", 2, 4, {"", "", "", "", ""}},
      {"pixel offset", 10, 4, {bad, shortFile, shortFile, shortFile, shortFile}},
      {"header size", 14, 4, {notBmp, notBmp, notBmp, notBmp, notBmp}},
      {"width", 18, 4,
       {size("0", "5"), size("-1", "5"), size("-2147483648", "5"), size("2147483647", "5"),
        size("175", "5")}},
      {"height", 22, 4,
       {size("7", "0"), size("7", "1"), size("7", "2147483648"), size("7", "2147483647"),
        size("7", "175")}},
      // Two bytes: INT32_MIN leaves 0 of them, the others all ones.
      {"planes", 26, 2, {bad, bad, bad, bad, bad}},
      {"bits", 28, 2, {bad, bad, bad, bad, bad}},
      {"compression", 30, 4, {"", bad, bad, bad, bad}},
      {"image size", 34, 4, {"", "", "", "", ""}},
      {"x resolution", 38, 4, {"", "", "", "", ""}},
      {"y resolution", 42, 4, {"", "", "", "", ""}},
      {"colours", 46, 4, {"", "", "", "", ""}},
      {"important colours", 50, 4, {"", "", "", "", ""}},
  };
  const int64_t values[5] = {0, -1, INT32_MIN, INT32_MAX, pastEnd};
  for (const Field& field : fields) {
    for (int i = 0; i < 5; ++i) {
      Write(With(field.at, field.size, values[i]));
      EXPECT_EQ(Check(), field.expect[i]) << field.name << " at " << values[i];
    }
  }
  // A picture whose rows run from the top down reads the same.
  Write(With(22, 4, -kH));
  ASSERT_EQ(Check(), "");
  QImage sheet;
  ASSERT_EQ(ReadSheet(sheet, path_, kW, kH), "");
  EXPECT_EQ(sheet, original_.mirrored());
}

// Random headers, and random bytes in a good one: a known answer each time,
// and a file that passes reads whole.
// A pipe or a folder put in a picture's place is named at once: opening a
// pipe to read would wait for a writer for ever.
TEST_F(BitmapHeader, APipeOrAFolderInItsPlaceIsNamedNotWaitedOn) {
  std::filesystem::remove(path_);
  ASSERT_EQ(mkfifo(path_.c_str(), 0644), 0);
  EXPECT_EQ(Check(), "it is not a plain file");
  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  EXPECT_EQ(Check(), "it is a folder");
}

TEST_F(BitmapHeader, RandomHeadersNeverGoPastTheFile) {
  const std::set<std::string> reasons = {"its header is damaged", "it is not a bitmap",
                                         "it is cut short"};
  std::mt19937 random(45);
  std::uniform_int_distribution<int> byte(0, 255), place(0, 53), count(1, 4);
  int passed = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = good_;
    if (round % 10 == 0) {
      for (size_t i = 2; i < 54; ++i) bytes[i] = static_cast<char>(byte(random));
    } else {
      for (int n = count(random); n > 0; --n) bytes[place(random)] = static_cast<char>(byte(random));
    }
    Write(bytes);
    const std::string why = Check();
    if (why.empty()) ++passed;
    else
      EXPECT_TRUE(reasons.count(why) || (why.rfind("it is ", 0) == 0 &&
                                         why.find(" pixels, not 7 by 5") != std::string::npos))
          << why;
  }
  EXPECT_GT(passed, 0);  // the harmless fields were hit too
}

}  // namespace
