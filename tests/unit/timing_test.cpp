// Step delays, sound gating and the loading of the sheets.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "app/exit_codes.h"
#include "app/startup.h"
#include "engine/engine.h"
#include "kit/child_process.h"
#include "kit/host_fixture.h"
#include "kit/test_hooks.h"

namespace {

class Timing : public HostFixture {};

TEST_F(Timing, TickDelayInEveryMode) {
  struct Case {
    int autoStep, level, n;
    int64_t delay;  // -1: NextTickTime left as it was
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{0, 0, 1, 16}, Case{0, 0, 5, 83}, Case{0, 0, 7, 116},
                       Case{0, 0, 20, 333}, Case{0, 0, 180, 3000}, Case{4, 0, 60, 1000},
                       Case{5, 0, 60, -1}, Case{5, 1, 60, -1}, Case{5, 2, 60, 300},
                       Case{5, 2, 1, 5}}) {
    f().AutoPlayStep = c.autoStep;
    f().AutoPlayLevel = c.level;
    f().NextTickTime = 12345;
    SetTickDelay(c.n);
    EXPECT_EQ(f().NextTickTime,
              c.delay < 0 ? 12345 : static_cast<int32_t>(platform.now + c.delay))
        << c.autoStep << " " << c.level << " " << c.n;
  }
}

TEST_F(Timing, AtLevelsZeroAndOneEveryIdleRunsAStep) {
  StartAutoPlay(0);
  f().GameNo = 0;
  Idle();  // no time passes: the step due since start-up runs
  platform.Advance(84);
  Idle();
  EXPECT_EQ(f().GameNo, 1);
  f().GameNo = 0;
  Idle();  // the next one runs at once, with no time passing
  EXPECT_EQ(f().GameNo, 1);
}

TEST_F(Timing, SoundPlaysOnlyWhenOnActiveAndNotAutoPlaying) {
  struct Case {
    int n, soundOut, active, autoStep;
    bool plays;
  };
  for (const Case c : {Case{7, 1, 1, 0, true}, Case{0, 1, 1, 0, true}, Case{11, 1, 1, 0, true},
                       Case{12, 1, 1, 0, false}, Case{-1, 1, 1, 0, false}, Case{7, 0, 1, 0, false},
                       Case{7, 7, 1, 0, false}, Case{7, 1, 0, 0, false}, Case{7, 1, 1, 5, false},
                       Case{7, 1, 1, 4, true}}) {
    platform.sounds.clear();
    f().SoundOut = c.soundOut;
    f().AppActive = c.active;
    f().AutoPlayStep = c.autoStep;
    PlaySoundEffect(c.n);
    EXPECT_EQ(platform.sounds, c.plays ? std::vector<int>{c.n} : std::vector<int>{})
        << c.n << " " << c.soundOut << " " << c.active << " " << c.autoStep;
  }
}

TEST_F(Timing, ActivationSwitchesSound) {
  f().AppDeactivate();
  PlaySoundEffect(SoundCard);
  f().AppActivate();
  PlaySoundEffect(SoundWin);
  EXPECT_EQ(platform.sounds, std::vector<int>{SoundWin});
}

struct DataSheet {
  const char* name;
  int w, h;
};
const DataSheet kDataSheets[] = {
    {"A00", 600, 400}, {"B00", 300, 346}, {"C00", 505, 825}, {"C01", 505, 825}, {"C02", 365, 529},
    {"C03", 365, 529}, {"C04", 365, 529}, {"CX00", 505, 825}, {"CX01", 365, 529}, {"D00", 360, 360},
    {"E00", 169, 177}, {"F00", 400, 160}, {"G00", 241, 221},
};

std::string SheetPath(const std::string& dir, const std::string& name) {
  return dir + "Data/" + name + ".dat";
}

// Writes the thirteen picture files at their sizes, leaving one out.
void WriteDataFolder(const std::string& dir, const std::string& leaveOut) {
  std::filesystem::create_directories(dir + "Data");
  for (const DataSheet& s : kDataSheets) {
    if (leaveOut == s.name) continue;
    QImage img(s.w, s.h, QImage::Format_RGB888);
    img.fill(qRgb(0, 100, 0));
    ASSERT_TRUE(img.save(QString::fromStdString(SheetPath(dir, s.name)), "BMP"));
  }
}

// The ways a picture file of the face sheets' size (365 by 529) is spoilt,
// and what is said of each.
struct SpoiltPicture {
  const char* what;
  std::function<void(const std::string& path)> spoil;
  std::string reason;
};

std::vector<SpoiltPicture> SpoiltPictures() {
  auto picture = [](int w, int h, const char* format) {
    return [=](const std::string& path) {
      QImage img(w, h, QImage::Format_RGB888);
      img.fill(Qt::red);
      img.save(QString::fromStdString(path), format);
    };
  };
  auto cut = [](size_t size) {
    return [=](const std::string& path) { std::filesystem::resize_file(path, size); };
  };
  return {
      {"too small", picture(8, 8, "BMP"), "it is 8 by 8 pixels, not 365 by 529"},
      {"too tall", picture(365, 600, "BMP"), "it is 365 by 600 pixels, not 365 by 529"},
      {"cut short", cut(60000), "it is cut short"},
      {"height INT32_MIN",
       [](const std::string& path) {
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(22);
         file.write("\x00\x00\x00\x80", 4);
       },
       "it is 365 by 2147483648 pixels, not 365 by 529"},
      {"empty", cut(0), "it is not a bitmap"},
      {"not a bitmap", picture(365, 529, "PNG"), "it is not a bitmap"},
      {"gone", [](const std::string& path) { std::filesystem::remove(path); },
       std::strerror(ENOENT)},
  };
}

// The table is read at once; every other sheet when it is first drawn from,
// as RGB32, and a file spoilt in between gives a blank sheet and a message.
TEST_F(Timing, LoadBitmapsReadsTheTableNowAndTheRestOnFirstUse) {
  const std::string dir = platform.ProgramDir();
  WriteDataFolder(dir, "");
  f().FormDestroy();
  f().Image1->fill(Qt::black);
  f().LoadBitmaps();
  ASSERT_NE(f().BackSheet, nullptr);
  EXPECT_EQ(f().TableBackBuffer->format(), QImage::Format_RGB32);
  EXPECT_EQ(f().Image1->pixel(5, 5), qRgb(0, 100, 0));
  EXPECT_TRUE(f().GlyphSheet->isNull());
  DrawIcon20(0, 10, 10);
  EXPECT_EQ(f().GlyphSheet->format(), QImage::Format_RGB32);
  EXPECT_EQ(f().GlyphSheet->size(), QSize(300, 346));
  EXPECT_TRUE(f().FaceSheet->isNull());
  // The three table pictures are independent copies.
  f().TableBackBuffer->setPixel(0, 0, qRgb(255, 0, 0));
  EXPECT_EQ(f().TableBackground->pixel(0, 0), qRgb(0, 100, 0));
  EXPECT_EQ(f().TableSnapshot->pixel(0, 0), qRgb(0, 100, 0));
  // Gone since the start: blank at its size, and said.
  std::filesystem::remove(SheetPath(dir, "C02"));
  DrawCard(0, 10, 10, 0, 0, 0);
  EXPECT_EQ(f().FaceSheet->size(), QSize(365, 529));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].label2, SheetPath(dir, "C02"));
  DrawCard(1, 10, 10, 0, 0, 0);
  EXPECT_EQ(platform.messages.size(), 1u);  // once
  EXPECT_EQ(f().MaskSheet->size(), QSize(365, 529));
}

// A sheet read when first drawn from gets the check of the start: a file
// spoilt since in any way is told, once however many are, and its sheet is
// drawn blank at its size while the game goes on.
TEST_F(Timing, APictureSpoiltSinceTheStartIsToldOnceAndDrawnBlank) {
  const std::string dir = platform.ProgramDir();
  WriteDataFolder(dir, "");
  const std::string faces = SheetPath(dir, "C02"), glyphs = SheetPath(dir, "B00");
  for (const std::string& path : {faces, glyphs}) std::filesystem::copy_file(path, path + ".good");
  for (const SpoiltPicture& c : SpoiltPictures()) {
    for (const std::string& path : {faces, glyphs})
      std::filesystem::copy_file(path + ".good", path,
                                 std::filesystem::copy_options::overwrite_existing);
    f().FormDestroy();
    platform.messages.clear();
    f().LoadBitmaps();
    c.spoil(faces);
    DrawCard(0, 10, 10, 0, 0, 0);
    ASSERT_EQ(platform.messages.size(), 1u) << c.what;
    EXPECT_EQ(platform.messages[0].label1, "Cannot read the picture file") << c.what;
    EXPECT_EQ(platform.messages[0].label2, faces) << c.what;
    EXPECT_EQ(platform.messages[0].label3, c.reason + ".") << c.what;
    EXPECT_EQ(f().ModalBusy, 0) << c.what;
    EXPECT_EQ(f().FaceSheet->size(), QSize(365, 529)) << c.what;
    EXPECT_EQ(f().FaceSheet->pixel(0, 0), qRgb(255, 255, 255)) << c.what;
    // A second file spoilt in the same run: blank as well, not told again.
    c.spoil(glyphs);
    DrawIcon20(0, 10, 10);
    DrawCard(1, 10, 10, 0, 0, 0);
    EXPECT_EQ(platform.messages.size(), 1u) << c.what;
    EXPECT_EQ(f().GlyphSheet->size(), QSize(300, 346)) << c.what;
  }
}

// Changes `target` once, the first time a piece of it has been read into
// memory, as a copy or an editor writing over it while the program reads.
class ChangeWhileRead {
 public:
  ChangeWhileRead(std::string target, std::function<void(const std::string&)> change) {
    target_ = std::move(target);
    change_ = std::move(change);
    SetHook(gPictureReadHook, [](const std::string& path) {
      if (path != target_ || !change_) return;
      const auto change = std::move(change_);
      change_ = nullptr;
      change(path);
    });
  }
  ~ChangeWhileRead() { SetHook(gPictureReadHook, nullptr); }
  bool Changed() const { return !change_; }

 private:
  static inline std::string target_;
  static inline std::function<void(const std::string&)> change_;
};

// A picture file cut, emptied or rewritten while it is being read: the
// table on the start's own thread, a sheet when a game first draws from it.
// Each is named as a file spoilt before would be and never read past its
// end: the start stops with its message; later the sheet is blank, told
// once, and the game goes on to its banner. A file renamed over the one
// being read leaves the open one to be read whole.
TEST_F(Timing, APictureChangedWhileItIsReadIsNamedAndTheGameGoesOn) {
  if (!kTestHooks) GTEST_SKIP() << kWithoutTestHooks;
  const std::string dir = platform.ProgramDir();
  WriteDataFolder(dir, "");
  const std::string table = SheetPath(dir, "A00"), faces = SheetPath(dir, "C02");
  for (const std::string& path : {table, faces}) std::filesystem::copy_file(path, path + ".good");
  auto restore = [&] {
    for (const std::string& path : {table, faces})
      std::filesystem::copy_file(path + ".good", path,
                                 std::filesystem::copy_options::overwrite_existing);
  };
  auto cut = [](size_t size) {
    return [=](const std::string& path) { std::filesystem::resize_file(path, size); };
  };
  auto small = [](const std::string& path) {
    QImage img(8, 8, QImage::Format_RGB888);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString(path + ".new"), "BMP"));
  };
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> change;
    std::string reason;  // "": read whole, as it was
  };
  const std::vector<Case> cases = {
      {"cut to its header", cut(54), "it is cut short"},
      {"emptied", cut(0), "it is cut short"},
      {"written over in place",
       [&](const std::string& path) {
         small(path);
         std::ifstream in(path + ".new", std::ios::binary);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << in.rdbuf();
       },
       "it is cut short"},
      {"replaced by a rename",
       [&](const std::string& path) {
         small(path);
         std::filesystem::rename(path + ".new", path);
       },
       ""},
  };
  for (const Case& c : cases) {
    // The table, read at the start on a thread of its own.
    restore();
    f().FormDestroy();
    StartSheets read;
    {
      ChangeWhileRead change(table, c.change);
      read = std::async(std::launch::async, ReadStartSheets, dir).get();
      EXPECT_TRUE(change.Changed()) << c.what;
    }
    const std::string told = "Cannot read the picture file " + table + ": " + c.reason + ".";
    EXPECT_EQ(read.failure, c.reason.empty() ? "" : told) << c.what;
    if (c.reason.empty()) {
      InstallStartSheets(std::move(read));
      EXPECT_EQ(f().TableBackBuffer->pixel(5, 5), qRgb(0, 100, 0)) << c.what;
    }

    // The faces, read when the game first draws a card.
    restore();
    f().FormDestroy();
    platform.messages.clear();
    f().LoadBitmaps();
    Select(1);
    Key('x');  // the last case's auto-play off, to be typed anew
    StartAutoPlay(0);
    {
      ChangeWhileRead change(faces, c.change);
      ASSERT_TRUE(RunToBanner()) << c.what;
      EXPECT_TRUE(change.Changed()) << c.what;
    }
    EXPECT_EQ(f().FaceSheet->size(), QSize(365, 529)) << c.what;
    if (c.reason.empty()) {
      EXPECT_TRUE(platform.messages.empty()) << c.what;
      EXPECT_EQ(f().FaceSheet->pixel(0, 0), qRgb(0, 100, 0)) << c.what;
      continue;
    }
    ASSERT_EQ(platform.messages.size(), 1u) << c.what;
    EXPECT_EQ(platform.messages[0].label1, "Cannot read the picture file") << c.what;
    EXPECT_EQ(platform.messages[0].label2, faces) << c.what;
    EXPECT_EQ(platform.messages[0].label3, c.reason + ".") << c.what;
    EXPECT_EQ(f().FaceSheet->pixel(0, 0), qRgb(255, 255, 255)) << c.what;
    EXPECT_EQ(f().ModalBusy, 0) << c.what;
  }
}

// A bitmap file of w by h at 32 bits a pixel, the deepest a sheet's file
// has: the biggest file a sheet of that shape can be.
void WriteDeepBitmap(const std::string& path, int w, int h) {
  auto le = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
  };
  const uint32_t pixels = uint32_t(w) * uint32_t(h) * 4;
  std::string file = "BM";
  for (const auto& [value, bytes] : std::initializer_list<std::pair<uint32_t, int>>{
           {54 + pixels, 4}, {0, 4}, {54, 4}, {40, 4}, {uint32_t(w), 4}, {uint32_t(h), 4},
           {1, 2}, {32, 2}, {0, 4}, {pixels, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}})
    le(file, value, bytes);
  file += std::string(pixels, '\x40');
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
}

// A picture file whose size says it is no sheet is refused by that alone,
// before anything of it is read: at the start (the table, which is read
// then, and a sheet, which is only checked) and when a game first draws
// from it. A file that grows while it is read is read no further than a
// sheet's file can reach. Neither costs more than a sheet, on whatever
// thread it is read; a sheet of the biggest shape at the deepest depth
// still reads.
TEST_F(Timing, APictureFileIsReadNoFurtherThanASheetReaches) {
  const std::string dir = platform.ProgramDir();
  WriteDataFolder(dir, "");
  const std::string table = SheetPath(dir, "A00"), faces = SheetPath(dir, "C02"),
                    glyphs = SheetPath(dir, "B00");
  for (const std::string& path : {table, faces, glyphs})
    std::filesystem::copy_file(path, path + ".good");
  auto restore = [&] {
    for (const std::string& path : {table, faces, glyphs})
      std::filesystem::copy_file(path + ".good", path,
                                 std::filesystem::copy_options::overwrite_existing);
  };
  // Its header as it was, its size 4 GiB (a sparse file).
  auto huge = [](const std::string& path) { std::filesystem::resize_file(path, uint64_t{4} << 30); };
  constexpr int64_t kSheetReach = int64_t{5} << 20;  // the reader's cap, and a piece more

  const std::string large = SheetPath(dir, "C00");
  WriteDeepBitmap(large, 505, 825);
  QImage deep;
  EXPECT_EQ(ReadSheet(deep, large, 505, 825), "");
  EXPECT_EQ(deep.pixel(504, 824), qRgb(0x40, 0x40, 0x40));

  for (const std::string& path : {table, faces}) {
    restore();
    huge(path);
    const int64_t before = BytesReadSoFar();
    const StartSheets read = ReadStartSheets(dir);
    EXPECT_EQ(read.failure, "Cannot read the picture file " + path + ": it is too big.");
    EXPECT_LT(BytesReadSoFar() - before, int64_t{1} << 20) << path;
  }

  restore();
  f().FormDestroy();
  platform.messages.clear();
  f().LoadBitmaps();
  huge(glyphs);
  int64_t before = BytesReadSoFar();
  DrawIcon20(0, 10, 10);
  EXPECT_LT(BytesReadSoFar() - before, 4096);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].label2, glyphs);
  EXPECT_EQ(platform.messages[0].label3, "it is too big.");

  // Twice as much written at its end as is read, for each piece read.
  if (!kTestHooks) GTEST_SKIP() << "a file that grows while it is read: " << kWithoutTestHooks;
  restore();
  f().FormDestroy();
  platform.messages.clear();
  f().LoadBitmaps();
  static std::string growing;
  growing = glyphs;
  SetHook(gPictureReadHook, [](const std::string& path) {
    if (path == growing)
      std::ofstream(path, std::ios::binary | std::ios::app) << std::string(128 << 10, '\0');
  });
  before = BytesReadSoFar();
  DrawIcon20(0, 10, 10);
  SetHook(gPictureReadHook, nullptr);
  EXPECT_LT(BytesReadSoFar() - before, kSheetReach);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].label3, "it is too big.");
}

TEST_F(Timing, AMissingPictureFileIsNamedAndStopsTheLoad) {
  WriteDataFolder(platform.ProgramDir(), "C04");
  f().FormDestroy();
  try {
    f().LoadBitmaps();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Data/C04.dat"), std::string::npos) << e.what();
  }
  EXPECT_NE(f().BidGlyphSheet, nullptr);  // the fourteen before it loaded
}

// The start reads the Data folder on a thread of its own while the forms
// are being made, so the reading may touch no form; what it found is then
// installed as LoadBitmaps would, a failure included.
TEST_F(Timing, TheDataFolderIsReadApartFromTheForms) {
  const std::string dir = platform.ProgramDir();
  WriteDataFolder(dir, "");
  f().FormDestroy();
  f().Image1->fill(Qt::black);
  TForm1* const form = Form1;
  Form1 = nullptr;  // any touch of the forms while reading fails loudly
  StartSheets read = std::async(std::launch::async, ReadStartSheets, dir).get();
  Form1 = form;
  EXPECT_EQ(read.failure, "");
  InstallStartSheets(std::move(read));
  EXPECT_EQ(f().Image1->pixel(5, 5), qRgb(0, 100, 0));
  EXPECT_TRUE(f().GlyphSheet->isNull());
  DrawIcon20(0, 10, 10);
  EXPECT_EQ(f().GlyphSheet->size(), QSize(300, 346));

  // A table only the general reader takes is read as it is installed.
  QImage indexed(600, 400, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(0, 0, 0), qRgb(7, 8, 9)});
  indexed.fill(1);
  ASSERT_TRUE(indexed.save(QString::fromStdString(SheetPath(dir, "A00")), "BMP"));
  f().FormDestroy();
  read = ReadStartSheets(dir);
  EXPECT_TRUE(read.table.isNull());
  InstallStartSheets(std::move(read));
  EXPECT_EQ(f().TableBackBuffer->pixel(5, 5), qRgb(7, 8, 9));
  EXPECT_EQ(f().TableBackBuffer->format(), QImage::Format_RGB32);

  std::filesystem::remove(SheetPath(dir, "E00"));
  f().FormDestroy();
  Form1 = nullptr;
  read = std::async(std::launch::async, ReadStartSheets, dir).get();
  Form1 = form;
  EXPECT_EQ(read.failure, "Cannot read the picture file " + SheetPath(dir, "E00") + ": " +
                              std::strerror(ENOENT) + ".");
  EXPECT_THROW(InstallStartSheets(std::move(read)), std::runtime_error);
  EXPECT_NE(f().PortraitSheet, nullptr);  // the sheets before it are in place
  EXPECT_EQ(f().AboutPicture, nullptr);
}

// The quick reader of plain bitmaps gives what the general one gives, for
// every kind of bitmap a Data folder may hold.
TEST_F(Timing, PlainBitmapsReadAsTheGeneralReaderReadsThem) {
  const std::string dir = platform.ProgramDir();
  QImage picture(37, 23, QImage::Format_RGB32);  // odd sizes: padded rows
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) picture.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
  struct File {
    std::string path;
    int w, h;
  };
  std::vector<File> files;
  for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32,
                                QImage::Format_Indexed8, QImage::Format_Mono}) {
    const std::string path = dir + "kind" + std::to_string(files.size()) + ".dat";
    ASSERT_TRUE(picture.convertToFormat(format).save(QString::fromStdString(path), "BMP"));
    files.push_back({path, 37, 23});
  }
#ifdef ZEM_DATA_DIR
  for (const DataSheet& s : kDataSheets)
    files.push_back({SheetPath(ZEM_DATA_DIR "/../", s.name), s.w, s.h});
#endif
  for (const auto& [path, w, h] : files) {
    QImage mine, general(QString::fromStdString(path), "BMP");
    ASSERT_EQ(ReadSheet(mine, path, w, h), "") << path;
    EXPECT_EQ(mine.format(), QImage::Format_RGB32) << path;
    EXPECT_EQ(mine, general.convertToFormat(QImage::Format_RGB32)) << path;
  }
  // Rows stored from the top down, which a negative height announces.
  std::string bytes;
  {
    std::ifstream in(files[0].path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t at = static_cast<unsigned char>(bytes[10]), row = (37 * 3 + 3) / 4 * 4;
  std::string flipped = bytes.substr(0, at);
  for (int y = 22; y >= 0; --y) flipped += bytes.substr(at + y * row, row);
  const int32_t up = -23;
  std::memcpy(flipped.data() + 22, &up, 4);
  const std::string path = dir + "topdown.dat";
  std::ofstream(path, std::ios::binary) << flipped;
  QImage mine;
  ASSERT_EQ(ReadSheet(mine, path, 37, 23), "");
  EXPECT_EQ(mine, picture);
}

// A picture that would draw garbled or not at all stops the start-up with
// the message of an unreadable file, naming it and what is wrong.
TEST_F(Timing, APictureOfTheWrongShapeIsNamed) {
  const std::string dir = platform.ProgramDir();
  WriteDataFolder(dir, "");
  const std::string good = SheetPath(dir, "C02") + ".good";
  std::filesystem::copy_file(SheetPath(dir, "C02"), good);
  for (const SpoiltPicture& c : SpoiltPictures()) {
    std::filesystem::copy_file(good, SheetPath(dir, "C02"),
                               std::filesystem::copy_options::overwrite_existing);
    c.spoil(SheetPath(dir, "C02"));
    f().FormDestroy();
    try {
      f().LoadBitmaps();
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), "Cannot read the picture file " + SheetPath(dir, "C02") + ": " +
                              c.reason + ".")
          << c.what;
    }
  }
}

TEST_F(Timing, StartUpFailureShowsTheMessageRunsNoLoopAndSavesNothing) {
  WriteDataFolder(platform.ProgramDir(), "B00");
  DestroyForms();
  std::string shown;
  bool looped = false, formsSeen = false;
  const int code = RunZem([&] { formsSeen = Form1 && Form2; },
                          [&](const std::string& m) { shown = m; }, [&] { looped = true; });
  EXPECT_EQ(code, ExitStartFailed);
  EXPECT_TRUE(formsSeen);
  EXPECT_FALSE(looped);
  EXPECT_NE(shown.find("Data/B00.dat"), std::string::npos) << shown;
  EXPECT_TRUE(platform.settings.empty());
  EXPECT_EQ(Form1, nullptr);
}

}  // namespace
