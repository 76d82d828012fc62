// The single-instance lock on a real disk: it lies beside the settings file
// in every environment, never anywhere a relative path or another user could
// choose; only a running copy holds it (a child it forked does not); a place
// that cannot serve (a pipe, a folder, a link, another user's file or
// folder, one that cannot be written) is refused at once with a message
// naming it, never a hang; and the settings store keeps to the folder the
// lock opened.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kit/child_process.h"
#include "platform/qt_platform.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;

bool Root() { return geteuid() == 0; }

// What a start finds: "taken", "other copy", or the message.
std::string Outcome(const InstanceLock& lock) {
  if (lock.fd >= 0) return "taken";
  if (lock.otherCopy) return "other copy";
  return lock.problem.toStdString();
}

using Values = std::vector<std::pair<std::string, int32_t>>;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override { settings = base + "/home/.config/Brackenmoy"; }

  // A start; the lock, if taken, is let go at once.
  std::string Start() {
    InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
    const std::string outcome = Outcome(lock);
    ReleaseInstanceLock(lock);
    return outcome;
  }

  ScratchFolder folder{"lock"};
  const std::string base = folder.Path();
  std::string settings;
};

void MakeFile(const std::string& path) { std::ofstream(path) << "x"; }

void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  close(fd);
}

void GiveAway(const std::string& path) { ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0); }

// What is put at the place, and what the start must say of it.
struct Case {
  const char* what;
  std::function<void(const std::string& path)> make;
  const char* why;
  bool needsRoot;  // another user's: made with chown, by root alone
};

TEST_F(InstanceLockTest, ALockFileThatCannotServeIsNamedNeverWaitedOn) {
  const std::vector<Case> cases = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "is a pipe, not a plain file.", false},
      {"a folder", [](const std::string& p) { fs::create_directory(p); },
       "is a folder, not a plain file.", false},
      {"a link to a plain file",
       [](const std::string& p) {
         MakeFile(p + ".target");
         fs::create_symlink(p + ".target", p);
       },
       "is a link, not a plain file.", false},
      {"a link to nothing", [](const std::string& p) { fs::create_symlink(p + ".none", p); },
       "is a link, not a plain file.", false},
      {"a socket", MakeSocket, "is a socket, not a plain file.", false},
      {"another user's file",
       [](const std::string& p) {
         MakeFile(p);
         GiveAway(p);
       },
       "belongs to another user (user id 65534).", true},
      {"another user's pipe",
       [](const std::string& p) {
         ASSERT_EQ(mkfifo(p.c_str(), 0666), 0);
         GiveAway(p);
       },
       "is a pipe, not a plain file.", true},
  };
  ASSERT_EQ(Start(), "taken");  // makes the settings folder
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !Root()) continue;
    const std::string path = settings + "/ZemRun.lock";
    fs::remove(path);  // what the last start made
    c.make(path);
    EXPECT_EQ(Start(), "Zem cannot start: its lock file\n" + path + "\n" + c.why);
    fs::remove_all(path);
    EXPECT_EQ(Start(), "taken");
  }
}

// Whatever the runtime folder (set, unset, relative, missing, not a folder,
// open to others, another user's), the settings folder is the same, and the
// lock lies there, made for the user alone: copies started in any two of
// these environments, from any folder, meet the same lock. Nothing is made
// where the program was started, nor in the runtime folder named.
TEST_F(InstanceLockTest, TheLockIsBesideTheSettingsInEveryEnvironment) {
  const std::string start = base + "/start";
  fs::create_directories(start + "/run");
  chmod((start + "/run").c_str(), 0700);
  fs::create_directories(base + "/run");
  chmod((base + "/run").c_str(), 0700);
  const fs::path oldDir = fs::current_path();
  fs::current_path(start);  // where a relative name would lead
  const mode_t oldMask = umask(0);  // a permissive umask does not open it up
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string keptRuntime = oldRuntime ? oldRuntime : "";
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string keptConfig = oldConfig ? oldConfig : "";
  setenv("XDG_CONFIG_HOME", (base + "/home/.config").c_str(), 1);
  struct Runtime {
    const char* what;
    std::string dir;  // "-": unset
    std::function<void()> make;
    bool needsRoot;
  };
  const std::vector<Runtime> runtimes = {
      {"set", base + "/run", [] {}, false},
      {"unset", "-", [] {}, false},
      {"relative, though a folder of that name is there", "run", [] {}, false},
      {"missing", base + "/missing", [] {}, false},
      {"a file", base + "/file", [this] { MakeFile(base + "/file"); }, false},
      {"open to others",
       base + "/open",
       [this] {
         fs::create_directory(base + "/open");
         chmod((base + "/open").c_str(), 0777);
       },
       false},
      {"another user's",
       base + "/others",
       [this] {
         fs::create_directory(base + "/others");
         chmod((base + "/others").c_str(), 0700);
         GiveAway(base + "/others");
       },
       true},
  };
  auto setRuntime = [](const std::string& dir) {
    if (dir == "-")
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  };
  for (const Runtime& r : runtimes) r.make();
  for (const Runtime& first : runtimes) {
    SCOPED_TRACE(std::string("the first copy's runtime folder ") + first.what);
    if (first.needsRoot && !Root()) continue;
    setRuntime(first.dir);
    EXPECT_EQ(SettingsFolder().toStdString(), settings);
    InstanceLock lock = TakeInstanceLock(SettingsFolder());
    ASSERT_EQ(Outcome(lock), "taken");
    struct stat st;
    ASSERT_EQ(lstat(settings.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    ASSERT_EQ(lstat((settings + "/ZemRun.lock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Held there against a second copy in every other environment.
    for (const Runtime& second : runtimes) {
      if (second.needsRoot && !Root()) continue;
      EXPECT_EQ(InChild([&] {
                  setRuntime(second.dir);
                  return Outcome(TakeInstanceLock(SettingsFolder()));
                }),
                "other copy")
          << "the second copy's runtime folder " << second.what;
    }
    ReleaseInstanceLock(lock);
    EXPECT_EQ(std::distance(fs::directory_iterator(start), fs::directory_iterator{}), 1);
    EXPECT_TRUE(fs::is_empty(start + "/run"));
    for (const Runtime& r : runtimes) {
      if (r.dir == "-") continue;
      EXPECT_FALSE(fs::exists((r.dir[0] == '/' ? "" : start + "/") + r.dir + "/ZemRun.lock"))
          << r.what;
    }
    fs::remove_all(base + "/home");
  }
  if (oldRuntime)
    setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  umask(oldMask);
  fs::current_path(oldDir);
}

// The settings folder is found once, for the settings file and the lock
// alike: a relative XDG_CONFIG_HOME is ignored, and with a relative HOME
// the lock is refused rather than made wherever the program started.
TEST_F(InstanceLockTest, TheSettingsFolderIsNeverRelative) {
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string keptConfig = oldConfig ? oldConfig : "";
  const std::string home = base + "/home";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
  EXPECT_EQ(SettingsFolder().toStdString(), base + "/config/Brackenmoy");
  for (const char* relative : {"config", "./config", ""}) {
    setenv("XDG_CONFIG_HOME", relative, 1);
    EXPECT_EQ(SettingsFolder().toStdString(), home + "/.config/Brackenmoy") << relative;
  }
  setenv("HOME", "home", 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFolder().toStdString(), "home/.config/Brackenmoy");
  const InstanceLock lock = TakeInstanceLock(SettingsFolder());
  EXPECT_EQ(Outcome(lock),
            "Zem cannot start: the folder of its lock file\nhome/.config/Brackenmoy\nis not a "
            "full path: it would lie in whatever folder Zem was started from.");
  setenv("HOME", oldHome.c_str(), 1);
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(InstanceLockTest, ASettingsFolderThatCannotServeIsNamed) {
  const std::string config = base + "/home/.config";
  const std::vector<Case> cases = {
      {"the user's link in a folder others can write",
       [this](const std::string& p) {
         fs::create_directories(base + "/mine");
         chmod((base + "/mine").c_str(), 0700);
         fs::create_directories(fs::path(p).parent_path());
         chmod(fs::path(p).parent_path().c_str(), 0777);
         fs::create_symlink(base + "/mine", p);
       },
       "is a link in a folder that other users can write.", false},
      {"a link to nothing",
       [](const std::string& p) {
         fs::create_directories(fs::path(p).parent_path());
         fs::create_symlink(p + ".none", p);
       },
       "is a link, not a folder.", false},
      {"a pipe",
       [](const std::string& p) {
         fs::create_directories(fs::path(p).parent_path());
         ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
       },
       "is a pipe, not a folder.", false},
      {"a plain file",
       [](const std::string& p) {
         fs::create_directories(fs::path(p).parent_path());
         MakeFile(p);
       },
       "is a plain file, not a folder.", false},
      {"another user's folder",
       [](const std::string& p) {
         fs::create_directories(p);
         chmod(p.c_str(), 0700);
         GiveAway(p);
       },
       "belongs to another user (user id 65534).", true},
      {"another user's link to the user's own folder",
       [this](const std::string& p) {
         fs::create_directories(base + "/mine");
         chmod((base + "/mine").c_str(), 0700);
         fs::create_directories(fs::path(p).parent_path());
         fs::create_symlink(base + "/mine", p);
         GiveAway(p);
       },
       "is a link that belongs to another user (user id 65534).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !Root()) continue;
    c.make(settings);
    EXPECT_EQ(Start(),
              "Zem cannot start: the folder of its lock file\n" + settings + "\n" + c.why);
    folder.Empty();
    SetUp();
  }
  // The user's own link, in a folder only the user writes, is the user's
  // choice (a folder of saved settings kept elsewhere): it is followed.
  fs::create_directories(base + "/mine");
  chmod((base + "/mine").c_str(), 0700);
  fs::create_directories(config);
  chmod(config.c_str(), 0700);
  fs::create_symlink(base + "/mine", settings);
  EXPECT_EQ(Start(), "taken");
  EXPECT_TRUE(fs::exists(base + "/mine/ZemRun.lock"));
}

// A settings folder of the user's own that others could write (an earlier
// version made it with the user's umask) is closed to their writing, and
// the start goes on; what it could read stays as it was.
TEST_F(InstanceLockTest, TheUsersOwnSettingsFolderIsClosedToOthersWriting) {
  const struct {
    const char* what;
    mode_t mode;
    bool linked;  // the user's link, in a folder of the user's own, leads to it
    mode_t after;
  } cases[] = {
      {"open to others", 0777, false, 0755},
      {"open to its group", 0775, false, 0755},
      {"open to its group alone", 0770, false, 0750},
      {"a link to a folder open to others", 0777, true, 0755},
  };
  const std::string config = base + "/home/.config";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = c.linked ? base + "/mine" : settings;
    fs::create_directories(folder);
    chmod(folder.c_str(), c.mode);
    if (c.linked) {
      fs::create_directories(config);
      chmod(config.c_str(), 0700);
      fs::create_symlink(folder, settings);
    }
    EXPECT_EQ(Start(), "taken");
    EXPECT_EQ(ModeOf(folder) & 07777, c.after);
    EXPECT_TRUE(fs::exists(folder + "/ZemRun.lock"));
    fs::remove_all(base + "/home");
    fs::remove_all(base + "/mine");
  }
}

// What cannot be written is named, as an ordinary user finds it (root's
// rights would pass it): a read-only settings folder names the lock file
// it cannot make; a read-only configuration folder, the settings folder.
TEST_F(InstanceLockTest, ASettingsFolderThatCannotBeWrittenIsNamed) {
  const std::string config = base + "/home/.config";
  fs::create_directories(config);
  chmod(base.c_str(), 0755);
  for (const std::string& p : {base + "/home", config}) {
    chmod(p.c_str(), 0755);
    if (Root()) GiveAway(p);
  }
  chmod(config.c_str(), 0555);
  EXPECT_EQ(InChild([&] { return Start(); }, true),
            "Zem cannot start: the folder of its lock file\n" + settings +
                "\ncannot be made (Permission denied).");
  chmod(config.c_str(), 0755);
  fs::create_directory(settings);
  chmod(settings.c_str(), 0555);
  if (Root()) GiveAway(settings);
  EXPECT_EQ(InChild([&] { return Start(); }, true),
            "Zem cannot start: its lock file\n" + settings +
                "/ZemRun.lock\ncannot be made or opened (Permission denied).");
}

// The kernel's part: a running copy holds the lock against another process;
// a child it forked and that never reached its exec does not keep it once
// the copy has ended.
TEST_F(InstanceLockTest, OnlyARunningCopyHoldsTheLock) {
  const QString settingsDir = QString::fromStdString(settings);
  InstanceLock held = TakeInstanceLock(settingsDir);
  ASSERT_EQ(Outcome(held), "taken");
  EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(settingsDir)); }), "other copy");
  ReleaseInstanceLock(held);

  // A copy that forks a child, which stops before its exec, then ends.
  const std::string copy = InChild([&] {
    const InstanceLock lock = TakeInstanceLock(settingsDir);
    if (lock.fd < 0) return Outcome(lock);
    const pid_t child = fork();
    if (child == 0) {
      // It keeps the lock file open, as such a child does, and nothing
      // else: the pipe to the test must close when the copy ends.
      close_range(3, lock.fd - 1, 0);
      close_range(lock.fd + 1, ~0u, 0);
      raise(SIGSTOP);
      _exit(0);
    }
    return std::to_string(child);
  });
  const pid_t stopped = std::atoi(copy.c_str());
  ASSERT_GT(stopped, 0) << copy;
  ASSERT_EQ(kill(stopped, 0), 0);  // still there, with the lock file open
  EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(settingsDir)); }), "taken");
  kill(stopped, SIGKILL);
}

// Two users on one machine: each has the lock of their own settings
// folder, so neither keeps the other from starting.
TEST_F(InstanceLockTest, EachUserHasALockOfTheirOwn) {
  if (!Root()) GTEST_SKIP() << "a second user needs root to be made";
  const std::string other = base + "/other/.config/Brackenmoy";
  chmod(base.c_str(), 0755);
  fs::create_directories(base + "/other");
  GiveAway(base + "/other");
  InstanceLock held = TakeInstanceLock(QString::fromStdString(settings));
  ASSERT_EQ(Outcome(held), "taken");
  EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(QString::fromStdString(other))); }, true),
            "taken");
  ReleaseInstanceLock(held);
  struct stat st;
  ASSERT_EQ(lstat(other.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(ModeOf(other) & 07777, 0700u);
}

// The settings store keeps to the folder the lock opened and checked: a
// folder put in its place by name later is not written, and one cleared
// away while the copy runs is made anew at the save, with the lock taken
// there again, so that a copy started since meets it.
TEST_F(InstanceLockTest, TheSettingsKeepToTheFolderTheLockOpened) {
  const Values values = {{"Coin", 7}, {"SCoin", 6022}};
  InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
  ASSERT_EQ(Outcome(lock), "taken");
  {
    QtPlatform platform(lock);
    EXPECT_EQ(platform.SettingsReadError(), "");
    fs::rename(settings, settings + ".moved");
    fs::create_directory(settings);
    chmod(settings.c_str(), 0700);
    ASSERT_EQ(platform.WriteSettings(values), "");
    EXPECT_TRUE(fs::exists(settings + ".moved/Zem.conf"));
    EXPECT_FALSE(fs::exists(settings + "/Zem.conf"));

    fs::remove_all(settings);
    fs::remove_all(settings + ".moved");
    ASSERT_EQ(platform.WriteSettings(values), "");
    EXPECT_EQ(ModeOf(settings) & 07777, 0700u);
    EXPECT_EQ(Slurp(settings + "/Zem.conf"), "[General]\nCoin=7\nSCoin=6022\n");
    EXPECT_EQ(InChild([&] { return Start(); }), "other copy");

    // Removed again, and another copy holds the new folder's lock by the
    // save: the save gives way, and says why.
    fs::remove_all(settings);
    InstanceLock other;
    const std::string said = InChild([&] {
      int ready[2];
      if (pipe(ready) != 0) return std::string("no pipe");
      const pid_t holder = fork();
      if (holder == 0) {
        InstanceLock held = TakeInstanceLock(QString::fromStdString(settings));
        [[maybe_unused]] ssize_t n = write(ready[1], held.fd >= 0 ? "y" : "n", 1);
        pause();
        _exit(0);
      }
      char answer = 0;
      [[maybe_unused]] ssize_t n = read(ready[0], &answer, 1);
      const std::string why = answer == 'y' ? platform.WriteSettings(values) : "no holder";
      kill(holder, SIGKILL);
      return why;
    });
    EXPECT_EQ(said,
              "Its folder was removed while Zem ran, and another copy of Zem now keeps its "
              "settings there.");
  }
}

// The settings file is the user's: another user's link in its place is not
// followed, at the start or at a save, and whatever leads to the lock file
// (a link, a second name) is refused unopened, so the lock stays held. The
// user's own link elsewhere is followed.
TEST_F(InstanceLockTest, TheSettingsFileIsTheUsersAndNeverTheLock) {
  const std::string victim = base + "/victim.txt";
  const std::string conf = settings + "/Zem.conf";
  const std::string lockFile = settings + "/ZemRun.lock";
  const std::string kept = "the player's own words\n";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string why;  // "" when it is followed
    bool needsRoot;
  };
  const std::vector<Case> cases = {
      {"another user's link",
       [&] {
         fs::create_symlink(victim, conf);
         GiveAway(conf);
       },
       "It is a link that belongs to another user (user id 65534), which Zem does not follow.",
       true},
      {"the user's link to the lock file", [&] { fs::create_symlink(lockFile, conf); },
       "It leads to the lock file " + lockFile + ", which Zem does not open.", false},
      {"the user's relative link to the lock file",
       [&] { fs::create_symlink("ZemRun.lock", conf); },
       "It leads to the lock file " + lockFile + ", which Zem does not open.", false},
      {"a second name of the lock file", [&] { fs::create_hard_link(lockFile, conf); },
       "It leads to the lock file " + lockFile + ", which Zem does not open.", false},
      {"the user's own link", [&] { fs::create_symlink(victim, conf); }, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !Root()) continue;
    InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
    ASSERT_EQ(Outcome(lock), "taken");
    std::ofstream(victim) << kept;
    c.make();
    {
      QtPlatform platform(lock);
      EXPECT_EQ(platform.SettingsReadError(), c.why);
      EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
      const std::string saved = platform.WriteSettings({{"Coin", 7}});
      if (c.why.empty()) {
        EXPECT_EQ(saved, "");
        EXPECT_EQ(Slurp(victim), "[General]\nCoin=7\n");
      } else {
        EXPECT_EQ(saved, "It could not be read at start-up, so it is left as it was.");
        EXPECT_EQ(Slurp(victim), kept);
        EXPECT_EQ(fs::file_size(lockFile), 0u);
      }
      EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
    }
    EXPECT_EQ(Start(), "taken");
    fs::remove_all(base + "/home");
  }
}

}  // namespace
