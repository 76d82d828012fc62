// Stored settings, checksums and the checks at start-up and close.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "app/startup.h"
#include "engine/engine.h"
#include "games/two_player/pinochle_table.h"
#include "kit/host_fixture.h"

namespace {

const std::string kBroken = "データーが壊れていたので初期化しました。 ";

TEST(Checksum, WorkedValues) {
  struct Case {
    int32_t v, sum;
  };
  for (const Case c : {Case{0, 5707}, Case{1, 5819}, Case{500000, 43382},
                       Case{999999999, 101179}, Case{-1, 9929}})
    EXPECT_EQ(TForm1::Checksum(c.v), c.sum) << c.v;
  // The longest texts stay within 32 bits.
  EXPECT_GT(TForm1::Checksum(INT32_MIN), 0);
  EXPECT_GT(TForm1::Checksum(INT32_MAX), 0);
}

// A start-up over the given stored values, on a fresh set of forms.
class StartUp : public HostFixture {
 protected:
  void Restart() {
    DestroyForms();
    platform.messages.clear();
    CreateForms();
    InitApplicationWith(&InstallSyntheticSheets);
  }
  void StoreCounters(int32_t coin, int32_t debt, int32_t jackpot, int32_t game) {
    platform.Store("Coin", coin);
    platform.Store("SCoin", TForm1::Checksum(coin));
    platform.Store("Debt", debt);
    platform.Store("SDebt", TForm1::Checksum(debt));
    platform.Store("Jackpot", jackpot);
    platform.Store("SJackpot", TForm1::Checksum(jackpot));
    platform.Store("Game", game);
    platform.Store("SGame", TForm1::Checksum(game));
    platform.Store("GameNo", 1);
    platform.Store("SoundOut", 1);
  }
  // Plays on in auto-play to the next end banner and through the step that
  // shows it; true when it came.
  bool PlayThroughBanner() {
    const auto inBanner = [this] { return f().Phase == PhaseWon || f().Phase == PhaseLost; };
    return RunUntil(inBanner) && RunUntil([&] { return !inBanner(); });
  }
  // The set the close would store now.
  std::map<std::string, int32_t> Closing() {
    const auto values = ClosingValues(f());
    return {values.begin(), values.end()};
  }
  std::vector<std::string> MessageCodes() {
    std::vector<std::string> codes;
    for (const ShownMessage& m : platform.messages) {
      EXPECT_EQ(m.label1.substr(0, kBroken.size()), kBroken);
      codes.push_back(m.label1.substr(kBroken.size()));
    }
    return codes;
  }
};

// The tens are the card-back design, the units the sound, on or off. A
// sound neither on nor off is damaged: back to on, with its note, and saved
// so; a design out of range is 0, without one.
TEST_F(StartUp, SoundOutUnpacksDesignAndSound) {
  struct Case {
    int32_t stored, sound, design;
    bool damaged;
    int32_t saved;
  };
  for (const Case c : {Case{31, 1, 3, false, 31}, Case{30, 0, 3, false, 30},
                       Case{80, 0, 0, false, 0}, Case{71, 1, 7, false, 71},
                       Case{-10, 0, 0, false, 0}, Case{-1, 1, 0, true, 1},
                       Case{7, 1, 0, true, 1}, Case{-5, 1, 0, true, 1},
                       Case{32, 1, 3, true, 31}, Case{INT32_MIN, 1, 0, true, 1}}) {
    StoreCounters(12, 0, 600000, 40);
    platform.Store("SoundOut", c.stored);
    Restart();
    EXPECT_EQ(f().SoundOut, c.sound) << c.stored;
    EXPECT_EQ(f().CardBackDesign, c.design) << c.stored;
    EXPECT_EQ(MessageCodes(), c.damaged ? std::vector<std::string>{"#003"}
                                        : std::vector<std::string>{})
        << c.stored;
    EXPECT_EQ(Closing()["SoundOut"], c.saved) << c.stored;
    EXPECT_EQ(f().Coin, 12) << c.stored;  // nothing else is reset
  }
}

TEST_F(StartUp, RangeChecksWithoutMessages) {
  StoreCounters(3, 0, 100, 9);
  for (int32_t bad : {0, GameCount + 1}) {
    platform.Store("GameNo", bad);
    platform.Store("SJackpot", 12345);  // any checksum: a low jackpot is raised first
    Restart();
    EXPECT_EQ(f().GameNo, 1);
    EXPECT_EQ(f().Jackpot, 500000);
    EXPECT_EQ(f().SJackpot, 43382);
    EXPECT_EQ(f().Coin, 3);
    EXPECT_EQ(f().Game, 9);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.caption, "  Zem: <1> ピラミッド");
  }
  platform.Store("GameNo", 40);
  Restart();
  EXPECT_EQ(platform.caption, "  Zem: <2> １５");
}

TEST_F(StartUp, ChecksumFailuresResetInOrderWithTheirMessages) {
  struct Case {
    const char* wrong;  // the checksum names spoiled, comma separated
    std::vector<std::string> codes;
    int32_t coin, debt, jackpot, game;
  };
  const std::vector<Case> cases = {
      {"", {}, 12, 5, 700000, 40},
      {"SGame", {"#00A"}, 12, 5, 700000, 0},
      {"SJackpot", {"#000"}, 12, 5, 500000, 40},
      {"SCoin", {"#001"}, 0, 5, 500000, 40},
      {"SDebt", {"#002"}, 0, 0, 500000, 40},
      {"SDebt,SGame,SCoin,SJackpot", {"#00A", "#000", "#001", "#002"}, 0, 0, 500000, 0},
  };
  for (const Case& c : cases) {
    StoreCounters(12, 5, 700000, 40);
    for (const char* name : {"SGame", "SJackpot", "SCoin", "SDebt"})
      if (std::string(c.wrong).find(name) != std::string::npos) platform.settings[name] += 1;
    Restart();
    EXPECT_EQ(MessageCodes(), c.codes) << c.wrong;
    EXPECT_EQ(f().Coin, c.coin) << c.wrong;
    EXPECT_EQ(f().Debt, c.debt) << c.wrong;
    EXPECT_EQ(f().Jackpot, c.jackpot) << c.wrong;
    EXPECT_EQ(f().Game, c.game) << c.wrong;
    for (auto [v, s] : {std::pair{f().Coin, f().SCoin}, {f().Debt, f().SDebt},
                        {f().Jackpot, f().SJackpot}, {f().Game, f().SGame}})
      EXPECT_EQ(s, TForm1::Checksum(v)) << c.wrong;
  }
}

TEST_F(StartUp, HighJackpotIsCappedAfterTheChecks) {
  StoreCounters(0, 0, 2000000000, 0);
  Restart();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(f().Jackpot, 999999999);
  EXPECT_EQ(f().SJackpot, 101179);
}

TEST_F(StartUp, MissingOrNonIntegerValueFallsBackToItsDefault) {
  // One bad value must not lock the player out: the default stands and the
  // checksum tests reset whatever no longer matches.
  StoreCounters(25, 0, 600000, 30);
  platform.settings.erase("Coin");
  platform.notInteger.insert("GameNo");
  platform.Store("SoundOut", 41);
  Restart();
  EXPECT_EQ(MessageCodes(), std::vector<std::string>{"#001"});
  EXPECT_EQ(f().Coin, 0);
  EXPECT_EQ(f().Jackpot, 500000);
  EXPECT_EQ(f().Game, 30);
  EXPECT_EQ(f().GameNo, 1);
  EXPECT_EQ(f().CardBackDesign, 4);
}

TEST_F(StartUp, CloseClampsChecksumsAndSavesAllTenValues) {
  f().Coin = 1000000005;
  f().Game = 1000000005;
  f().Jackpot = 1000000005;
  f().Debt = 17;
  f().SoundOut = 1;
  f().CardBackDesign = 5;
  f().GameNo = 77;
  f().FormClose();
  const std::map<std::string, int32_t> want = {
      {"SoundOut", 51},     {"Coin", 999999999}, {"SCoin", 101179},
      {"Debt", 17},         {"SDebt", TForm1::Checksum(17)},
      {"Jackpot", 999999999}, {"SJackpot", 101179},
      {"Game", 6},          {"SGame", TForm1::Checksum(6)},
      {"GameNo", 77}};
  EXPECT_EQ(platform.settings, want);
  // A second close (window manager, then a signal) stores the same again.
  f().FormClose();
  EXPECT_EQ(platform.settings, want);
  // And the next start-up reads back what was saved, without a message.
  Restart();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(f().Coin, 999999999);
  EXPECT_EQ(f().Game, 6);
  EXPECT_EQ(f().Debt, 17);
  EXPECT_EQ(f().CardBackDesign, 5);
  EXPECT_EQ(f().SoundOut, 1);
  EXPECT_EQ(f().GameNo, 77);
}

TEST_F(StartUp, CloseRangeChecksGameAndDesign) {
  f().GameNo = 0;
  f().CardBackDesign = 9;
  f().SoundOut = 0;
  f().FormClose();
  EXPECT_EQ(platform.settings["GameNo"], 1);
  EXPECT_EQ(platform.settings["SoundOut"], 0);
}

TEST_F(StartUp, AFailedSaveWritesNothingAndSaysWhereAndWhy) {
  StoreCounters(12, 0, 600000, 40);
  const auto before = platform.settings;
  platform.saveError = "No space left on device.";
  f().Coin = 13;
  f().FormClose();
  EXPECT_EQ(platform.settings, before);
  ASSERT_EQ(platform.messages.size(), 1u);
  const ShownMessage& m = platform.messages[0];
  EXPECT_EQ(m.label1, "The coins and settings could not be saved to");
  EXPECT_EQ(m.label2, platform.SettingsPlace());
  EXPECT_EQ(m.label3, "No space left on device.");
  EXPECT_FALSE(m.cancelVisible);
  EXPECT_EQ(f().ModalBusy, 0);
}

// It is said once, at the start, with what the player can do; the file is
// left as it is, so no save is tried, and Quit says nothing more.
TEST_F(StartUp, AnUnreadableStoreIsToldNotTakenForAFirstRun) {
  platform.readError = "Permission denied.";
  platform.mend = "Move it aside (mv a a.old), and Zem makes a new one of your own.";
  platform.keyExists = false;
  Restart();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].label1, "The coins and settings could not be read from");
  EXPECT_EQ(platform.messages[0].label2, platform.SettingsPlace());
  EXPECT_EQ(platform.messages[0].label3, "Permission denied.");
  EXPECT_EQ(platform.messages[0].label4,
            "Zem starts without them, leaves the file as it is, and saves nothing. " +
                platform.mend);
  EXPECT_EQ(f().Coin, 0);
  EXPECT_EQ(f().GameNo, 1);
  f().FormClose();
  EXPECT_EQ(platform.saves, 0);
  EXPECT_EQ(platform.messages.size(), 1u);
}

// Counters the table would show wrong, a value or a checksum the file no
// longer holds: each is damaged, reset with its usual note.
TEST_F(StartUp, OutOfRangeOrMissingCountersAreDamaged) {
  struct Case {
    const char* what;
    std::function<void(HeadlessPlatform&)> spoil;
    std::vector<std::string> codes;
    int32_t coin, game;
  };
  auto set = [](const char* name, int32_t v) {
    return [=](HeadlessPlatform& p) {
      p.Store(name, v);
      p.Store(std::string("S") + name, TForm1::Checksum(v));
    };
  };
  auto erase = [](const char* name) {
    return [=](HeadlessPlatform& p) { p.settings.erase(name); };
  };
  const std::vector<Case> cases = {
      {"coins -1", set("Coin", -1), {"#001"}, 0, 40},
      {"coins 1e9", set("Coin", 1000000000), {"#001"}, 0, 40},
      {"coins 999999999", set("Coin", 999999999), {}, 999999999, 40},
      {"games -5", set("Game", -5), {"#00A"}, 12, 0},
      {"games INT32_MAX", set("Game", INT32_MAX), {"#00A"}, 12, 0},
      {"no SCoin", erase("SCoin"), {"#001"}, 0, 40},
      {"no Game", erase("Game"), {"#00A"}, 12, 0},
      {"no SJackpot", erase("SJackpot"), {"#000"}, 12, 40},
      {"no Debt", erase("Debt"), {"#002"}, 0, 40},
      {"no GameNo", erase("GameNo"), {}, 12, 40},
  };
  for (const Case& c : cases) {
    platform.settings.clear();
    StoreCounters(12, 0, 700000, 40);
    c.spoil(platform);
    Restart();
    EXPECT_EQ(MessageCodes(), c.codes) << c.what;
    EXPECT_EQ(f().Coin, c.coin) << c.what;
    EXPECT_EQ(f().Game, c.game) << c.what;
  }
  // A low jackpot is raised with its checksum, so a missing one is no harm.
  platform.settings.clear();
  StoreCounters(12, 0, 100, 40);
  platform.settings.erase("SJackpot");
  Restart();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(f().Jackpot, 500000);
}

// Each end banner, of the solitaires and of the others, saves the result at
// once in the set the close would store; before it only the step that counts
// a win saves, in the same set.
TEST_F(StartUp, EachBannerSavesOnceWhatTheCloseWouldStore) {
  StartAutoPlay(0);
  for (int game : {1, 4, 30, 40, 57, 80}) {
    Select(game);
    for (int banner = 0; banner < 2; ++banner) {
      const int saves = platform.saves;
      const int32_t coins = f().Coin;
      ASSERT_TRUE(RunToBanner()) << game;
      const int won = f().Coin - coins;
      EXPECT_EQ(platform.saves, saves + won) << game << " before banner " << banner;
      if (won) {
        EXPECT_EQ(platform.settings, Closing()) << game << " before banner " << banner;
      }
      ASSERT_TRUE(PlayThroughBanner()) << game;
      EXPECT_EQ(platform.saves, saves + won + 1) << game << " banner " << banner;
      EXPECT_EQ(platform.settings, Closing()) << game << " banner " << banner;
    }
    EXPECT_TRUE(platform.messages.empty()) << game;
  }
  EXPECT_GT(platform.settings["Coin"], 0);  // a won game among them
}

// American Pinochle and Jass count a won match a step before its banner. A
// program ended between the two steps, by Quit or a signal (which closes as
// Quit does) or by a kill (no close at all), starts again with that win,
// once.
TEST_F(StartUp, AWinCountedBeforeItsBannerIsKeptHoweverTheProgramEnds) {
  for (int game : {38, 43}) {
    for (bool closed : {true, false}) {
      SCOPED_TRACE(testing::Message() << "game " << game << (closed ? ", Quit" : ", a kill"));
      Restart();
      Select(game);
      StartAutoPlay(0);
      const int32_t coins = f().Coin;
      ASSERT_TRUE(RunUntil([this] {
        return f().Phase == PhaseResolve && f().PhaseStep == PinochleDecided &&
               f().Scores[0] > f().Scores[1];
      }));
      if (closed) {
        f().Quit2Click();
        Idle();  // no step runs: the banner never comes
        EXPECT_EQ(f().Phase, PhaseResolve);
        f().FormClose();
      }
      Restart();
      EXPECT_EQ(f().Coin, coins + 1);
    }
  }
}

// The close's clamps and reduction apply to what a banner stores; the game
// that goes on keeps what it holds, checksums included.
TEST_F(StartUp, ABannerSaveClampsWhatItStoresNotWhatTheGameHolds) {
  StartAutoPlay(0);
  ASSERT_TRUE(RunToBanner());
  f().Coin = 1000000005;
  f().Game = 1000000005;
  f().Jackpot = 1000000005;
  const int32_t sums[] = {f().SCoin, f().SGame, f().SJackpot};
  ASSERT_TRUE(PlayThroughBanner());
  EXPECT_EQ(platform.saves, 1);
  EXPECT_EQ(platform.settings["Coin"], 999999999);
  EXPECT_EQ(platform.settings["SCoin"], 101179);
  EXPECT_EQ(platform.settings["Jackpot"], 999999999);
  EXPECT_EQ(platform.settings["SJackpot"], 101179);
  EXPECT_EQ(platform.settings["Game"], 6);
  EXPECT_EQ(platform.settings["SGame"], TForm1::Checksum(6));
  EXPECT_EQ(f().Jackpot, 1000000005);
  EXPECT_EQ(f().Game, 1000000005);
  EXPECT_EQ(std::vector<int32_t>({f().SCoin, f().SGame, f().SJackpot}),
            std::vector<int32_t>(std::begin(sums), std::end(sums)));
}

// A banner's save that fails is told once, not after every game; once one
// goes through, the next failure is told again. A file that could not be
// read at the start is not written at a banner, nor told of again.
TEST_F(StartUp, AFailedBannerSaveIsToldOnceUntilOneGoesThrough) {
  StartAutoPlay(0);
  platform.saveError = "No space left on device.";
  for (int banner = 0; banner < 3; ++banner) ASSERT_TRUE(PlayThroughBanner());
  ASSERT_EQ(platform.messages.size(), 1u);
  const ShownMessage& m = platform.messages[0];
  EXPECT_EQ(m.label1, "The coins and settings could not be saved to");
  EXPECT_EQ(m.label2, platform.SettingsPlace());
  EXPECT_EQ(m.label3, "No space left on device.");
  EXPECT_EQ(m.label4, "Zem tries again after each game.");
  EXPECT_EQ(f().ModalBusy, 0);
  platform.saveError.clear();
  ASSERT_TRUE(PlayThroughBanner());
  EXPECT_EQ(platform.saves, 1);
  EXPECT_EQ(platform.settings, Closing());
  platform.saveError = "Read-only file system.";
  for (int banner = 0; banner < 2; ++banner) ASSERT_TRUE(PlayThroughBanner());
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].label3, "Read-only file system.");

  platform.saveError.clear();
  platform.readError = "Permission denied.";
  Restart();
  Select(1);
  StartAutoPlay(0);
  for (int banner = 0; banner < 2; ++banner) ASSERT_TRUE(PlayThroughBanner());
  EXPECT_EQ(platform.saves, 1);  // the one before
  EXPECT_EQ(platform.messages.size(), 1u);  // the start's
}

// Where the settings cannot be kept (a folder no copy can write), the start
// reads what is there and says once, at the start, that this run keeps
// nothing; no save is tried at a banner or at the close, so none fails and
// none is told of again.
TEST_F(StartUp, SettingsThatCannotBeKeptAreReadAndToldOfOnce) {
  StoreCounters(12, 0, 600000, 40);
  platform.notKept = "Its folder ~/.config/Brackenmoy is on a read-only file system.";
  platform.mend = "To keep them, set XDG_CONFIG_HOME to a folder of your own.";
  Restart();
  ASSERT_EQ(platform.messages.size(), 1u);
  const ShownMessage& m = platform.messages[0];
  EXPECT_EQ(m.label1, "The coins and settings cannot be kept in");
  EXPECT_EQ(m.label2, platform.SettingsPlace());
  EXPECT_EQ(m.label3, platform.notKept);
  EXPECT_EQ(m.label4,
            "Zem starts with what it could read there, and saves nothing. " + platform.mend);
  EXPECT_EQ(f().Coin, 12);
  EXPECT_EQ(f().Game, 40);
  StartAutoPlay(0);
  for (int banner = 0; banner < 2; ++banner) ASSERT_TRUE(PlayThroughBanner());
  f().FormClose();
  EXPECT_EQ(platform.saves, 0);
  EXPECT_EQ(platform.messages.size(), 1u);

  // A folder of root's for him alone, as a start under su leaves it: the
  // file in it cannot be read either, and the folder is what is said.
  platform.readError = "Permission denied.";
  platform.notKept = "Its folder ~/.config/Brackenmoy belongs to another user (user id 0).";
  platform.mend = "To keep them, make it yours (sudo chown -R $USER: /home/p/.config/Brackenmoy).";
  Restart();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].label3, platform.notKept);
  EXPECT_EQ(platform.messages[0].label4,
            "Zem starts without them, and saves nothing. " + platform.mend);
  EXPECT_EQ(f().Coin, 0);
  f().FormClose();
  EXPECT_EQ(platform.saves, 0);
  EXPECT_EQ(platform.messages.size(), 1u);
}

// Where nothing keeps a second copy out, the start says so once, and the
// coins are read and saved as ever.
TEST_F(StartUp, ASecondCopyNotKeptOutIsToldAtTheStart) {
  StoreCounters(12, 0, 600000, 40);
  platform.notExclusive =
      "Its lock file ~/.config/Brackenmoy/ZemRun.lock cannot be locked (No locks available).";
  Restart();
  ASSERT_EQ(platform.messages.size(), 1u);
  const ShownMessage& m = platform.messages[0];
  EXPECT_EQ(m.label1, "A second copy of Zem is not kept out while this one runs:");
  EXPECT_EQ(m.label2, platform.notExclusive);
  EXPECT_EQ(m.label4, "Start one copy at a time, or one may save over the other's coins.");
  EXPECT_EQ(f().Coin, 12);
  f().FormClose();
  EXPECT_EQ(platform.saves, 1);
  EXPECT_EQ(platform.messages.size(), 1u);
}

}  // namespace
