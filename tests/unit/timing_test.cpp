// Step delays, sound gating and the loading of the sheets.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/startup.h"
#include "engine/engine.h"
#include "kit/host_fixture.h"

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

// Writes the thirteen picture files as small bitmaps, leaving one out.
void WriteDataFolder(const std::string& dir, const std::string& leaveOut) {
  std::filesystem::create_directories(dir + "Data");
  for (const char* name : {"A00", "B00", "C00", "C01", "C02", "C03", "C04", "CX00", "CX01",
                           "D00", "E00", "F00", "G00"}) {
    if (leaveOut == name) continue;
    QImage img(std::string(name) == "A00" ? 600 : 8, std::string(name) == "A00" ? 400 : 8,
               QImage::Format_RGB888);
    img.fill(qRgb(0, 100, 0));
    ASSERT_TRUE(img.save(QString::fromStdString(dir + "Data/" + name + ".dat"), "BMP"));
  }
}

TEST_F(Timing, LoadBitmapsReadsTheDataFolderAsRgb32) {
  WriteDataFolder(platform.ProgramDir(), "");
  f().FormDestroy();
  f().Image1->fill(Qt::black);
  f().LoadBitmaps();
  ASSERT_NE(f().BackSheet, nullptr);
  EXPECT_EQ(f().TableBackBuffer->format(), QImage::Format_RGB32);
  EXPECT_EQ(f().GlyphSheet->format(), QImage::Format_RGB32);
  EXPECT_EQ(f().Image1->pixel(5, 5), qRgb(0, 100, 0));
  // The three table pictures are independent copies.
  f().TableBackBuffer->setPixel(0, 0, qRgb(255, 0, 0));
  EXPECT_EQ(f().TableBackground->pixel(0, 0), qRgb(0, 100, 0));
  EXPECT_EQ(f().TableSnapshot->pixel(0, 0), qRgb(0, 100, 0));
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

TEST_F(Timing, StartUpFailureShowsTheMessageRunsNoLoopAndSavesNothing) {
  WriteDataFolder(platform.ProgramDir(), "B00");
  DestroyForms();
  std::string shown;
  bool looped = false, formsSeen = false;
  const int code = RunZem([&] { formsSeen = Form1 && Form2; },
                          [&](const std::string& m) { shown = m; }, [&] { looped = true; });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(formsSeen);
  EXPECT_FALSE(looped);
  EXPECT_NE(shown.find("Data/B00.dat"), std::string::npos) << shown;
  EXPECT_TRUE(platform.settings.empty());
  EXPECT_EQ(Form1, nullptr);
}

}  // namespace
