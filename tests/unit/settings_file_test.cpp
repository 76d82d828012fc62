// The settings file on a real disk: damaged files read as far as they can
// be, a save that is all or nothing whenever the program ends, and saves and
// loads that fail say why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/own_links.h"
#include "app/settings_file.h"
#include "kit/child_process.h"
#include "kit/test_hooks.h"

// While set, the random bytes a save puts in its new file's name are all
// zero, so that the test knows the name it will try next.
static bool gZeroRandom = false;

extern "C" ssize_t getrandom(void* buffer, size_t size, unsigned flags) {
  if (!gZeroRandom) return syscall(SYS_getrandom, buffer, size, flags);
  std::memset(buffer, 0, size);
  return static_cast<ssize_t>(size);
}

namespace {

namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, int32_t>>;
using Map = std::map<std::string, int32_t>;

const Values kOld = {{"SoundOut", 31}, {"Coin", 12},  {"SCoin", 6140},  {"Debt", 0},
                     {"SDebt", 5707},  {"Jackpot", 500000}, {"SJackpot", 43382},
                     {"Game", 40},     {"SGame", 6350}, {"GameNo", 7}};
const Values kNew = {{"SoundOut", 1},  {"Coin", 13},  {"SCoin", 6257},  {"Debt", 0},
                     {"SDebt", 5707},  {"Jackpot", 500000}, {"SJackpot", 43382},
                     {"Game", 41},     {"SGame", 6467}, {"GameNo", 8}};

Map AsMap(const Values& v) { return Map(v.begin(), v.end()); }

// `text` with the name of a new file of `target` (its process and random
// part differ at each save) as "<new>".
std::string Unnamed(const std::string& text, const std::string& target) {
  const std::string prefix = NewFilePrefix(target);
  const size_t at = text.find(prefix);
  if (at == std::string::npos) return text;
  const size_t end = text.find(".new", at + prefix.size());
  if (end == std::string::npos) return text;
  const std::string middle = text.substr(at + prefix.size(), end - at - prefix.size());
  if (middle.find_first_not_of("0123456789abcdef-") != std::string::npos) return text;
  return text.substr(0, at) + "<new>" + text.substr(end + 4);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The settings file at `path` as the program holds it: its folder, made
// where it is missing, held open while the object lives, as the start holds
// the folder it checked.
class HeldFolder {
 protected:
  explicit HeldFolder(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    held_.Reset(open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  OwnedFd held_;
};

class HeldFile : private HeldFolder, public SettingsFile {
 public:
  explicit HeldFile(const std::string& path)
      : HeldFolder(fs::path(path).parent_path()),
        SettingsFile(held_.Get(), fs::path(path).parent_path(), fs::path(path).filename()) {}
};

Map Loaded(const std::string& path) {
  HeldFile file(path);
  file.Load();
  Map m;
  for (const auto& [name, value] : AsMap(kOld)) {
    int32_t v;
    if (file.Get(name, v)) m[name] = v;
  }
  return m;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Open to the unprivileged child, which makes its own files inside.
    chmod(dir.c_str(), 0777);
    path = dir + "/Brackenmoy/Zem.conf";
  }
  std::string SaveOld() {
    HeldFile file(path);
    file.Load();
    return file.Save(kOld);
  }
  ScratchFolder folder{"settings"};
  const std::string dir = folder.Path();
  std::string path;
};

TEST_F(SettingsFileTest, SavesTheWholeSetInOrderAndReadsItBack) {
  EXPECT_EQ(SaveOld(), "");
  std::string want = "[General]\n";
  for (const auto& [name, value] : kOld) want += name + "=" + std::to_string(value) + "\n";
  EXPECT_EQ(Slurp(path), want);
  EXPECT_EQ(Loaded(path), AsMap(kOld));
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/Brackenmoy"), fs::directory_iterator{}), 1);
}

// A damaged file gives what can still be read, and never stands in the way
// of the next save.
TEST_F(SettingsFileTest, DamagedFilesGiveWhatCanBeRead) {
  std::string good = "[General]\n";
  for (const auto& [name, value] : kOld) good += name + "=" + std::to_string(value) + "\n";
  const Map all = AsMap(kOld);
  Map head = {{"SoundOut", 31}, {"Coin", 12}, {"SCoin", 6140}, {"Debt", 0}, {"SDebt", 5}};
  std::string garbage;
  for (int i = 0; i < 600; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  std::string utf16 = "\xff\xfe";
  for (char c : good) utf16 += std::string(1, c) + '\0';
  std::string crlf = "\xef\xbb\xbf";
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  struct Case {
    const char* what;
    std::string text;
    Map want;
  };
  const std::vector<Case> cases = {
      {"a bad line added", good + "oops\n", all},
      {"a bad line first", "oops\n" + good, all},
      {"cut short", good.substr(0, good.find("SDebt=") + 7), head},
      {"binary garbage", garbage, {}},
      {"garbage between lines",
       good.substr(0, good.find("SDebt")) + garbage + "\n" + good.substr(good.find("SDebt")), all},
      {"UTF-16", utf16, all},
      {"byte-order mark and CRLF", crlf, all},
      {"Shift-JIS comment", "; \x83\x52\x83\x43\x83\x93\n" + good, all},
      {"not a number", good + "Coin=abc\n", all},
      {"too big for 32 bits", good + "Coin=99999999999\n", all},
      {"Coin not a number only", "[General]\nCoin=12x\nSCoin=6140\n", {{"SCoin", 6140}}},
      {"another heading", good + "[Other]\nCoin=5\n", all},
      {"later line wins", good + "Coin=13\n", [&] { Map m = all; m["Coin"] = 13; return m; }()},
      {"empty", "", {}},
      {"no value", "[General]\nCoin=\nSoundOut=1\n", {{"SoundOut", 1}}},
  };
  fs::create_directories(dir + "/Brackenmoy");
  for (const Case& c : cases) {
    Spit(path, c.text);
    HeldFile file(path);
    file.Load();
    EXPECT_TRUE(file.Found()) << c.what;
    EXPECT_EQ(file.ReadError(), "") << c.what;
    EXPECT_EQ(Loaded(path), c.want) << c.what;
    EXPECT_EQ(file.Save(kNew), "") << c.what;
    EXPECT_EQ(Loaded(path), AsMap(kNew)) << c.what;
  }
}

// A valid file of any size up to 1 MiB keeps every value, however far into
// it they stand; a bigger one is unreadable, and left on the disk as it is
// rather than saved over with the values of a fresh start.
TEST_F(SettingsFileTest, ALargeFileKeepsItsValuesAndOneTooLargeIsLeftAlone) {
  Values rich = kOld;
  rich[1] = {"Coin", 12345};
  rich[2] = {"SCoin", 34823};
  std::string keys;
  for (const auto& [name, value] : rich) keys += name + "=" + std::to_string(value) + "\n";
  const std::string gameNo = "GameNo=7\n";
  const std::string firstKeys = keys.substr(0, keys.size() - gameNo.size());
  ASSERT_EQ(keys.substr(firstKeys.size()), gameNo);
  const size_t mib = 1024 * 1024;
  const std::string head = "[General]\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a 100 KB line before the keys", head + "; " + std::string(100 * 1024, 'x') + "\n" + keys},
      {"a 70 KB comment after GameNo",
       head + gameNo + "# " + std::string(70 * 1024, 'x') + "\n" + firstKeys},
      {"a very long key", head + std::string(80 * 1024, 'K') + "=1\n" + keys},
      {"1 MiB to the byte",
       head + "; " + std::string(mib - head.size() - 3 - keys.size(), 'x') + "\n" + keys},
  };
  ASSERT_EQ(cases.back().text.size(), mib);
  fs::create_directories(dir + "/Brackenmoy");
  for (const Case& c : cases) {
    Spit(path, c.text);
    HeldFile file(path);
    file.Load();
    EXPECT_EQ(file.ReadError(), "") << c.what;
    EXPECT_EQ(Loaded(path), AsMap(rich)) << c.what;
  }

  const std::string big = head + keys + "; " + std::string(2 * mib, 'x') + "\n";
  for (const std::string& text : {big, big.substr(0, mib + 1)}) {
    Spit(path, text);
    HeldFile file(path);
    file.Load();
    EXPECT_FALSE(file.Found()) << text.size();
    EXPECT_EQ(file.ReadError(), "It is larger than 1 MiB, too large for a settings file.")
        << text.size();
    EXPECT_EQ(file.Save(kNew), "It could not be read at start-up, so it is left as it was.");
    EXPECT_EQ(Slurp(path), text) << text.size();
  }
}

// Ends the program at every step of a save: the file holds all the old
// values up to the rename and all the new ones from then on.
TEST_F(SettingsFileTest, AKillAtAnyStepLeavesTheOldOrTheNewSet) {
  if (!kTestHooks) GTEST_SKIP() << kWithoutTestHooks;
  int firstNew = 0;
  for (int stop = 1;; ++stop) {
    ASSERT_EQ(SaveOld(), "");
    static int stopAt;
    stopAt = stop;
    const std::string out = InChild([this] {
      SetHook(gSaveStepHook, [](int step) {
        if (step == stopAt) kill(getpid(), SIGKILL);
      });
      HeldFile file(path);
      file.Load();
      return file.Save(kNew);
    });
    const Map now = Loaded(path);
    if (out.empty()) {  // the save ran to its end without being stopped
      EXPECT_EQ(now, AsMap(kNew));
      EXPECT_GT(stop, 12);  // the new file, eleven lines, then the flushes
      break;
    }
    ASSERT_NE(out.find("status 9"), std::string::npos) << out;
    if (now == AsMap(kNew)) {
      if (!firstNew) firstNew = stop;
    } else {
      EXPECT_EQ(now, AsMap(kOld)) << "stopped after step " << stop;
      EXPECT_EQ(firstNew, 0) << "the old set came back after step " << stop;
    }
    ASSERT_LT(stop, 100);
  }
  EXPECT_GT(firstNew, 12);  // not before every line is written and flushed
  // The next save goes through and leaves no new file behind.
  ASSERT_EQ(SaveOld(), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/Brackenmoy"), fs::directory_iterator{}), 1);
}

// What cannot be written is said, and the file keeps what it held. The
// saves run as a player would, without the powers of root.
TEST_F(SettingsFileTest, AFailedSaveSaysWhyAndKeepsTheFile) {
  if (!CanActAsAPlayer()) GTEST_SKIP() << "root here cannot give up its powers to save as a player";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> prepare;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"read-only file", [](const std::string& p) { chmod(p.c_str(), 0444); },
       "The file is read-only."},
      {"read-only folder",
       [](const std::string& p) { chmod(fs::path(p).parent_path().c_str(), 0555); },
       "Its folder <dir>/Brackenmoy cannot be written to: Permission denied."},
      {"a folder in its place",
       [](const std::string& p) {
         unlink(p.c_str());
         mkdir(p.c_str(), 0755);
       },
       "It is a folder, not a file."},
      {"a dangling link",
       [&](const std::string& p) {
         unlink(p.c_str());
         symlink((dir + "/gone/Zem.conf").c_str(), p.c_str());
       },
       "It is a link to <dir>/gone/Zem.conf, which does not exist."},
      {"a full disk",
       [](const std::string&) {
         signal(SIGXFSZ, SIG_IGN);
         const rlimit none = {0, 0};
         setrlimit(RLIMIT_FSIZE, &none);
       },
       "Its new copy <new> cannot be written: File too large."},
  };
  for (const Case& c : cases) {
    const std::string out = InChild(
        [&] {
          HeldFile old(path);
          old.Load();
          std::string why = old.Save(kOld);
          if (!why.empty()) return "could not write the old set: " + why;
          const std::string before = Slurp(path);
          // Read at start-up, spoilt while the program runs.
          HeldFile file(path);
          file.Load();
          c.prepare(path);
          why = file.Save(kNew);
          const bool kept = fs::is_directory(path) || fs::is_symlink(path) || Slurp(path) == before;
          return why + (kept ? "" : " [the file changed]");
        },
        true);
    std::string want = c.reason;
    if (const size_t at = want.find("<dir>"); at != std::string::npos) want.replace(at, 5, dir);
    EXPECT_EQ(Unnamed(out, path), want) << c.what;
    folder.Empty();
  }
}

TEST_F(SettingsFileTest, AnUnreadableFileIsToldAndLeftAlone) {
  if (!CanActAsAPlayer()) GTEST_SKIP() << "root here cannot give up its powers to save as a player";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> prepare;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no permission", [](const std::string& p) { chmod(p.c_str(), 0); }, "Permission denied."},
      {"a folder", [](const std::string& p) {
         unlink(p.c_str());
         mkdir(p.c_str(), 0755);
       }, "It is a folder, not a file."},
      {"a pipe", [](const std::string& p) {
         unlink(p.c_str());
         mkfifo(p.c_str(), 0644);
       }, "It is not a plain file."},
      {"a dangling link", [&](const std::string& p) {
         unlink(p.c_str());
         symlink("nowhere.conf", p.c_str());
       }, "It is a link to nowhere.conf, which does not exist."},
  };
  for (const Case& c : cases) {
    const std::string out = InChild(
        [&] {
          HeldFile old(path);
          old.Load();
          if (!old.Save(kOld).empty()) return std::string("could not write the old set");
          c.prepare(path);
          HeldFile file(path);
          file.Load();
          std::string seen = file.ReadError();
          if (file.Found()) seen += " [found]";
          // The save at the end leaves it as it is, with its reason.
          seen += " / " + file.Save(kNew);
          return seen;
        },
        true);
    EXPECT_EQ(out, c.reason + " / It could not be read at start-up, so it is left as it was.")
        << c.what;
    folder.Empty();
  }
  // No file at all is a first run, not a failure.
  HeldFile none(path);
  none.Load();
  EXPECT_FALSE(none.Found());
  EXPECT_EQ(none.ReadError(), "");
}

// The user's own link is followed where nobody else could change where it
// leads: not through a folder that others can write (and that is not
// sticky), as the test's folder is.
TEST_F(SettingsFileTest, ALinkIsFollowedAndTheModeKept) {
  if (!RootIsRoots()) GTEST_SKIP() << "\"/\" is not root's here, so no absolute link is followed";
  const std::string real = dir + "/elsewhere/Zem.conf";
  ASSERT_EQ(HeldFile(real).Save(kOld), "");
  chmod(real.c_str(), 0600);
  fs::create_directories(dir + "/Brackenmoy");
  ASSERT_EQ(symlink(real.c_str(), path.c_str()), 0);
  HeldFile through(path);
  through.Load();
  EXPECT_EQ(through.ReadError(), "It leads through " + dir +
                                     ", a folder that other users can write, which Zem does not "
                                     "follow.");
  chmod(dir.c_str(), 0755);
  HeldFile file(path);
  file.Load();
  EXPECT_EQ(Loaded(path), AsMap(kOld));
  ASSERT_EQ(file.Save(kNew), "");
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(Loaded(real), AsMap(kNew));
  struct stat st;
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Another user's link in the file's place is never followed: not at the
// start, and not at a save when it was put there after the start (as by a
// user who could write the folder before it was closed to others); the
// file it leads to keeps what it held. The user's own link is followed
// (above).
TEST_F(SettingsFileTest, AnotherUsersLinkIsNeverFollowed) {
  if (!CanBeOtherUsers()) GTEST_SKIP() << "a link of another user needs root to be made";
  const std::string victim = dir + "/victim.txt";
  const std::string kept = "the player's own words\n";
  const std::string refused =
      "It is a link that belongs to another user (user id 65534), which Zem does not follow.";
  auto plant = [&] {
    fs::remove(path);
    ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
    ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0);
  };
  ASSERT_EQ(SaveOld(), "");
  Spit(victim, kept);

  HeldFile atStart(path);
  plant();
  atStart.Load();
  EXPECT_FALSE(atStart.Found());
  EXPECT_EQ(atStart.ReadError(), refused);
  EXPECT_EQ(atStart.Save(kNew), "It could not be read at start-up, so it is left as it was.");
  EXPECT_EQ(Slurp(victim), kept);

  fs::remove(path);
  ASSERT_EQ(SaveOld(), "");
  HeldFile later(path);
  later.Load();
  EXPECT_EQ(later.ReadError(), "");
  plant();
  EXPECT_EQ(later.Save(kNew), refused);
  EXPECT_EQ(Slurp(victim), kept);
  EXPECT_TRUE(fs::is_symlink(path));
}

// A save never waits on what stands in the folder: each new file has a name
// of its own, so a folder or another user's file at a name an earlier save
// used passes unnoticed, and the new files that earlier saves on this host
// left behind (their program ended before the rename) are cleared. Nothing
// else is: what a running process or another user made stays.
TEST_F(SettingsFileTest, NothingLeftInTheFolderBlocksASave) {
  ASSERT_EQ(SaveOld(), "");
  const std::string prefix = NewFilePrefix(path);
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = prefix + std::to_string(gone) + "-0badc0de.new";
  const std::string running = prefix + "1-00c0ffee.new";  // the first process runs still
  const std::string own = prefix + std::to_string(getpid()) + "-12345678.new";
  const std::string earlier = prefix + "new";  // one name per host, as it once was
  // The folder at the name every save of an earlier version made.
  mkdir(earlier.c_str(), 0700);
  mkdir((prefix + std::to_string(gone) + "-0000beef.new").c_str(), 0700);
  for (const std::string& p : {dead, running, own}) Spit(p, "half a set");
  // Names a save never makes, though each names a process that has ended.
  const std::string g = std::to_string(gone);
  const std::vector<std::string> alike = {
      "look-alike.new", "+" + g + "-0badc0de.new", " " + g + "-0badc0de.new",
      g + "-0x1.new",   g + "-1.new",              g + "-0BADC0DE.new",
      "0" + g + "-0badc0de.new", g + "-0badc0de.new.new"};
  for (const std::string& name : alike) Spit(prefix + name, "not a name a save makes");
  if (CanBeOtherUsers()) {
    Spit(prefix + std::to_string(gone) + "-0000cafe.new", "another user's");
    ASSERT_EQ(chown((prefix + std::to_string(gone) + "-0000cafe.new").c_str(), 65534, 65534), 0);
  }
  HeldFile file(path);
  file.Load();
  ASSERT_EQ(file.Save(kNew), "");
  EXPECT_EQ(Loaded(path), AsMap(kNew));
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir + "/Brackenmoy")) left.insert(e.path().string());
  std::set<std::string> want = {path, earlier, running,
                                prefix + std::to_string(gone) + "-0000beef.new"};
  for (const std::string& name : alike) want.insert(prefix + name);
  if (CanBeOtherUsers()) want.insert(prefix + std::to_string(gone) + "-0000cafe.new");
  EXPECT_EQ(left, want);
  // The file an earlier version left at that name goes too.
  rmdir(earlier.c_str());
  Spit(earlier, "half a set");
  ASSERT_EQ(file.Save(kOld), "");
  EXPECT_FALSE(fs::exists(earlier));
}

// A save's new file is always one it made itself: whatever stands at the
// name it tries (a folder; another user's file, which root could open) is
// passed over and left as it was, never opened and written through.
TEST_F(SettingsFileTest, ANewFileIsAlwaysMadeAnew) {
  ASSERT_EQ(SaveOld(), "");
  const std::string kept = "another user's own words\n";
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "another user's file");
    if (!folder && !CanBeOtherUsers()) continue;
    gZeroRandom = true;
    // Without randomness the names differ by their count alone: the save
    // tries the name after this one first.
    const std::string seen = NewFileName(path);
    const std::string prefix = seen.substr(0, seen.rfind('-') + 1);
    char next[16];
    std::snprintf(next, sizeof next, "%08lx.new",
                  std::stoul(seen.substr(prefix.size(), 8), nullptr, 16) + 1);
    const std::string taken = prefix + next;
    if (folder) {
      fs::create_directory(taken);
    } else {
      Spit(taken, kept);
      ASSERT_EQ(chown(taken.c_str(), 65534, 65534), 0);
    }
    HeldFile file(path);
    file.Load();
    const std::string saved = file.Save(folder ? kNew : kOld);
    gZeroRandom = false;
    EXPECT_EQ(saved, "");
    EXPECT_EQ(Loaded(path), AsMap(folder ? kNew : kOld));
    if (folder) {
      EXPECT_TRUE(fs::is_directory(taken));
    } else {
      EXPECT_EQ(Slurp(taken), kept);
    }
    fs::remove_all(taken);
  }
}

// A save goes where the start read: the settings folder it holds open, and
// from there the user's own link, read there, never looked up again by
// name. Moved aside (by another user, who put a folder of theirs in its
// place with a link to a file of the player's), or moved by the player,
// the folder still takes the save, and the other file keeps what it held.
TEST_F(SettingsFileTest, TheSaveWritesOnlyWhereTheStartRead) {
  const std::string settings = dir + "/Brackenmoy";
  const std::string victim = dir + "/victim.txt";
  const std::string kept = "the player's own words\n";
  for (const bool byAnother : {true, false}) {
    SCOPED_TRACE(byAnother ? "moved by another user" : "moved by the player");
    fs::create_directories(settings);
    chmod(settings.c_str(), 0700);
    ASSERT_EQ(HeldFile(settings + "/real.conf").Save(kOld), "");
    fs::create_symlink("real.conf", settings + "/Zem.conf");
    Spit(victim, kept);
    const int held = open(settings.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    SettingsFile file(held, settings, "Zem.conf");
    file.Load();
    EXPECT_EQ(file.ReadError(), "");
    fs::rename(settings, settings + ".aside");
    if (byAnother) {
      fs::create_directory(settings);
      fs::create_symlink(victim, settings + "/Zem.conf");
      if (CanBeOtherUsers()) {
        ASSERT_EQ(lchown((settings + "/Zem.conf").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(settings.c_str(), 65534, 65534), 0);
      }
    }
    EXPECT_EQ(file.Save(kNew), "");
    EXPECT_EQ(Loaded(settings + ".aside/real.conf"), AsMap(kNew));
    EXPECT_EQ(Slurp(victim), kept);
    close(held);
    fs::remove_all(settings);
    fs::remove_all(settings + ".aside");
  }
}

// A file of another user's in the file's place (put there while the folder
// was open to them) is not saved over, and the reason names its owner.
TEST_F(SettingsFileTest, AnotherUsersFileIsNamedAtASave) {
  if (!CanBeOtherUsers()) GTEST_SKIP() << "a file of another user needs root to be made";
  fs::create_directories(dir + "/Brackenmoy");
  chown((dir + "/Brackenmoy").c_str(), 65534, 65534);
  std::string text = "[General]\n";
  for (const auto& [name, value] : kOld) text += name + "=" + std::to_string(value) + "\n";
  Spit(path, text);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(InChild(
                [&] {
                  HeldFile file(path);
                  file.Load();
                  return file.ReadError() + "/" + file.Save(kNew);
                },
                true),
            "/It is a file that belongs to another user (user id 0).");
  EXPECT_EQ(Slurp(path), text);
}

}  // namespace

// The file's own mode counts as its folder's does: where others may write it
// (anybody, a group with another member, or a user an ACL names), what they
// wrote would be read as the player's coins. A file of the player's is closed
// to them before it is read, and read; one he cannot close is not read, and
// is left as it was, never saved over. A new file is never made open to
// them, whatever the umask.
TEST_F(SettingsFileTest, AFileOthersMayWriteIsClosedBeforeItIsRead) {
  const struct {
    const char* what;
    mode_t mode;
    const char* change;  // a command run on the file
    bool root;           // the change, or a player apart from the file's owner, needs root
    bool player;         // read by a player (user 65534), not the file's owner
    std::string error;   // "" where it is closed and read
  } cases[] = {
      {"open to all", 0666, "", false, false, ""},
      {"open to a group with another member", 0664, "chgrp nogroup", true, false, ""},
      {"open to a user an ACL names", 0644, "setfacl -m u:65534:rw", false, false, ""},
      {"another user's", 0644, "chown 65534", true, false,
       "It is a file that belongs to another user (user id 65534)."},
      {"root's, open to all, read by a player", 0666, "", true, true,
       "It cannot be closed to other users (Operation not permitted), who can write it (mode "
       "0666)."},
  };
  std::string text = "[General]\n";
  for (const auto& [name, value] : kOld) text += name + "=" + std::to_string(value) + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.root && !CanBeOtherUsers()) {
      std::printf("not tried here: %s (needs root)\n", c.what);
      continue;
    }
    if (std::string(c.change).rfind("setfacl", 0) == 0 && !AclsHere()) {
      std::printf("not tried here: %s (no setfacl, or no other user to name)\n", c.what);
      continue;
    }
    fs::create_directories(dir + "/Brackenmoy");
    chmod((dir + "/Brackenmoy").c_str(), 0755);
    Spit(path, text);
    chmod(path.c_str(), c.mode);
    if (*c.change) {
      ASSERT_EQ(std::system((std::string(c.change) + " " + path).c_str()), 0);
    }
    const std::string seen = InChild(
        [&] {
          HeldFile file(path);
          file.Load();
          // Read before the save, which replaces the file.
          const std::string read = file.ReadError() + "/" + std::to_string(AsMap(kOld) == Loaded(path));
          return read + "/" + file.Save(kNew);
        },
        c.player);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    if (c.error.empty()) {
      EXPECT_EQ(seen, "/1/");
      EXPECT_EQ(st.st_mode & 0777, c.mode & 0755);
      EXPECT_EQ(Loaded(path), AsMap(kNew));
    } else {
      EXPECT_EQ(seen, c.error + "/0/It could not be read at start-up, so it is left as it was.");
      EXPECT_EQ(st.st_mode & 0777, c.mode);
      EXPECT_EQ(Slurp(path), text);
    }
    fs::remove_all(dir + "/Brackenmoy");
  }
  // A first save with no umask to close it.
  const mode_t mask = umask(0);
  const std::string saved = SaveOld();
  umask(mask);
  EXPECT_EQ(saved, "");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}
