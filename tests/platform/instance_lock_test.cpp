// The single-instance lock on a real disk: it lies beside the settings file
// in every environment, never anywhere a relative path or another user could
// choose; only a running copy holds it (a child it forked does not); a place
// that another user could reach (their file, folder or link, a pipe or a
// folder in its place) is refused at once with a message naming it, never a
// hang; where no copy can write, the start goes on keeping nothing; on a
// file system without locks a link keeps one copy; and the settings store
// keeps to the folder the lock holds.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/settings_file.h"
#include "kit/child_process.h"
#include "platform/qt_platform.h"
#include "platform/instance_lock.h"

namespace {

namespace fs = std::filesystem;

bool Root() { return geteuid() == 0; }

// What a start finds: "taken", "other copy", the message, or what it
// cannot do.
std::string Outcome(const InstanceLock& lock) {
  if (lock.Held()) return "taken";
  if (lock.otherCopy) return "other copy";
  if (lock.Refused()) return lock.problem.toStdString();
  if (!lock.notKept.isEmpty()) return "not kept: " + lock.notKept.toStdString();
  return "not exclusive: " + lock.notExclusive.toStdString();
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

// Where no copy can write the settings, nothing of another user's is at
// stake and no copy can save over another's: the start goes on, reads what
// it can and keeps nothing, the same with an earlier run's lock file and
// without one, and a second copy starts alike. Tried as an ordinary user
// (root's rights would pass a mode); the read-only file system and root's
// folder need root to be made, and the file system a mount namespace.
TEST_F(InstanceLockTest, WhereNoCopyCanWriteTheStartReadsAndKeepsNothing) {
  const std::string config = base + "/home/.config";
  const std::string coin = "[General]\nCoin=7\n";
  struct Case {
    const char* what;
    std::function<bool()> make;  // false: cannot be tried here
    std::string why;             // of the folder
    bool read;                   // the stored coin is read
  };
  auto owned = [&](const std::string& path, mode_t mode) {
    fs::create_directories(path);
    chmod(path.c_str(), mode);
    if (Root()) GiveAway(path);
  };
  auto stored = [&](bool lockFile) {
    owned(settings, 0700);
    std::ofstream(settings + "/Zem.conf") << coin;
    if (lockFile) MakeFile(settings + "/ZemRun.lock");
    chmod(settings.c_str(), 0555);
    if (Root()) {
      GiveAway(settings + "/Zem.conf");
      if (lockFile) GiveAway(settings + "/ZemRun.lock");
    }
    return true;
  };
  auto readOnlyMount = [&](bool lockFile) {
    if (!Root() || unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return false;
    owned(settings, 0700);
    if (mount("tmpfs", settings.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) return false;
    std::ofstream(settings + "/Zem.conf") << coin;
    if (lockFile) MakeFile(settings + "/ZemRun.lock");
    GiveAway(settings);
    for (const char* f : {"/Zem.conf", "/ZemRun.lock"})
      if (fs::exists(settings + f)) GiveAway(settings + f);
    return mount(nullptr, settings.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  };
  const std::vector<Case> cases = {
      {"a configuration folder the player cannot write",
       [&] {
         owned(base + "/home", 0755);
         owned(config, 0555);
         return true;
       },
       "cannot be made (Permission denied).", false},
      {"a settings folder the player cannot write", [&] { return stored(false); },
       "cannot be written to (Permission denied).", true},
      {"a settings folder the player cannot write, with an earlier lock file",
       [&] { return stored(true); }, "cannot be written to (Permission denied).", true},
      {"a settings folder of root's, as a start under sudo leaves it",
       [&] {
         if (!Root()) return false;
         fs::create_directories(settings);
         chmod(settings.c_str(), 0755);
         std::ofstream(settings + "/Zem.conf") << coin;
         return true;
       },
       "belongs to another user (user id 0).", true},
      {"a read-only file system", [&] { return readOnlyMount(false); },
       "is on a read-only file system.", true},
      {"a read-only file system, with an earlier lock file", [&] { return readOnlyMount(true); },
       "is on a read-only file system.", true},
  };
  chmod(base.c_str(), 0755);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.make()) {
      std::printf("not tried here: %s\n", c.what);
      continue;
    }
    const std::string seen = InChild(
        [&] {
          std::string out;
          InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
          out = Outcome(lock);
          // A second copy meets the same, not a lock.
          out += " / " + InChild([&] { return Outcome(TakeInstanceLock(QString::fromStdString(settings))); });
          {
            QtPlatform platform(lock);
            int32_t v = 0;
            out += platform.ReadSetting("Coin", v) ? " / coin " + std::to_string(v) : " / no coin";
            out += " / " + platform.SettingsNotKept();
            out += " / " + platform.WriteSettings({{"Coin", 8}});
          }
          return out;
        },
        true);
    const std::string note = "Its folder " + settings + " " + c.why;
    EXPECT_EQ(seen, "not kept: " + c.why + " / not kept: " + c.why + " / " +
                        (c.read ? "coin 7" : "no coin") + " / " + note + " / " + note);
    if (c.read) {
      EXPECT_EQ(Slurp(settings + "/Zem.conf"), coin);
    }
    umount2(settings.c_str(), MNT_DETACH);
    folder.Empty();
    chmod(base.c_str(), 0755);
  }
}

// With HOME unset the settings folder is "/.config/Brackenmoy", which a
// player cannot make: the start goes on, keeping nothing, as for any
// folder that cannot be made.
TEST_F(InstanceLockTest, WithoutAHomeTheStartKeepsNothing) {
  if (fs::exists("/.config")) GTEST_SKIP() << "/.config is there: nothing to try";
  const std::string seen = InChild(
      [] {
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        if (geteuid() == 0) return std::string("root could make /.config");
        const QString dir = SettingsFolder();
        return dir.toStdString() + " / " + Outcome(TakeInstanceLock(dir));
      },
      true);
  if (seen == "root could make /.config") GTEST_SKIP() << "no ordinary user to try it as";
  EXPECT_EQ(seen, "/.config/Brackenmoy / not kept: cannot be made (Permission denied).");
}

// On a file system that keeps no locks (the lock call fails with ENOLCK,
// EOPNOTSUPP or EINVAL, as on a network home without its lock service) a
// link beside the lock file, made in one step and naming the host and the
// process, keeps one copy: a second is refused while the first runs, the
// link goes when it ends, and a link that a copy killed on this host left
// behind never blocks a start. Another host's link is named; where no link
// can be made either, the start goes on and says that a second copy is not
// kept out.
TEST_F(InstanceLockTest, WithoutLocksALinkKeepsOneCopy) {
  const std::string link = settings + "/ZemRun.link";
  for (const char* error : {"ENOLCK", "EOPNOTSUPP", "EINVAL"}) {
    SCOPED_TRACE(error);
    setenv("ZEM_TEST_NO_LOCKS", error, 1);
    InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
    ASSERT_EQ(Outcome(lock), "taken");
    EXPECT_EQ(lock.fd, -1);
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(fs::read_symlink(link).string().rfind(HostName() + ":" + std::to_string(getpid()) + ":", 0), 0u)
        << fs::read_symlink(link);
    EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
    ReleaseInstanceLock(lock);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    // A copy killed while it ran leaves its link: the next start clears it.
    EXPECT_EQ(InChild([&] {
                const InstanceLock held = TakeInstanceLock(QString::fromStdString(settings));
                if (!held.Held()) return Outcome(held);
                raise(SIGKILL);
                return std::string("not killed");
              }),
              "[child ended with status 9]");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Start(), "taken");
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  }

  // What a link found there may say.
  const std::string host = HostName();
  const std::string boot = [] {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
  }();
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  struct Left {
    const char* what;
    std::string text;
    std::string outcome;
  };
  const std::vector<Left> left = {
      {"a process of this host that has ended", host + ":" + std::to_string(gone) + ":" + boot + ":1",
       "taken"},
      {"a running process that started later than the copy did",
       host + ":1:" + boot + ":999999999999", "taken"},
      {"a process of an earlier boot", host + ":1:not-this-boot:1", "taken"},
      {"words Zem never writes", "nothing of Zem's", "taken"},
      {"a copy on another host", "another-host:4242:" + boot + ":1",
       "Zem cannot start: its lock link\n" + link +
           "\nwas made by a copy of Zem on the host another-host (process 4242). If none runs "
           "there now, remove it, and Zem starts."},
  };
  for (const Left& l : left) {
    SCOPED_TRACE(l.what);
    fs::remove(link);
    fs::create_symlink(l.text, link);
    EXPECT_EQ(Start(), l.outcome);
    EXPECT_EQ(fs::is_symlink(link), l.outcome != "taken");
  }
  fs::remove(link);
  MakeFile(link);
  EXPECT_EQ(Start(), "Zem cannot start: its lock link\n" + link + "\nis a plain file, not a link.");
  fs::remove(link);
  if (Root()) {
    fs::create_symlink("another user's", link);
    GiveAway(link);
    EXPECT_EQ(Start(), "Zem cannot start: its lock link\n" + link +
                           "\nbelongs to another user (user id 65534).");
    fs::remove(link);
  }

  // No link can be made either: the copy starts, and says so.
  setenv("ZEM_TEST_NO_LINKS", "EPERM", 1);
  setenv("ZEM_TEST_NO_LOCKS", "ENOLCK", 1);
  const std::string why =
      "cannot be locked (No locks available), and no lock link can be made beside it "
      "(Operation not permitted).";
  InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
  EXPECT_EQ(Outcome(lock), "not exclusive: " + why);
  EXPECT_EQ(InChild([&] { return Start(); }), "not exclusive: " + why);
  {
    QtPlatform platform(lock);
    EXPECT_EQ(platform.SecondCopyNotKeptOut(), "Its lock file " + settings + "/ZemRun.lock " + why);
    EXPECT_EQ(platform.SettingsNotKept(), "");
    EXPECT_EQ(platform.WriteSettings({{"Coin", 7}}), "");
    EXPECT_EQ(Slurp(settings + "/Zem.conf"), "[General]\nCoin=7\n");
  }
  unsetenv("ZEM_TEST_NO_LINKS");
  unsetenv("ZEM_TEST_NO_LOCKS");
}

// The lock file is the user's alone: one that others could read (made so by
// hand) is closed to them as it is opened, since whoever can open it can
// hold a lock on it; one that another user's process holds already is
// named rather than taken for a copy running.
TEST_F(InstanceLockTest, TheLockFileIsClosedToOthers) {
  const std::string file = settings + "/ZemRun.lock";
  ASSERT_EQ(Start(), "taken");
  chmod(file.c_str(), 0644);
  ASSERT_EQ(Start(), "taken");
  EXPECT_EQ(ModeOf(file) & 07777, 0600u);
  if (!Root()) return;
  // Opened by another user while it was open to them, and held.
  chmod(base.c_str(), 0755);
  for (const std::string& p : {base + "/home", base + "/home/.config", settings})
    chmod(p.c_str(), 0755);
  chmod(file.c_str(), 0644);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const int fd = open(file.c_str(), O_RDONLY);
    struct flock range = {};
    range.l_type = F_RDLCK;
    const bool held = fd >= 0 && fcntl(fd, F_SETLK, &range) == 0;
    [[maybe_unused]] ssize_t n = write(ready[1], held ? "y" : "n", 1);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(Start(), "Zem cannot start: its lock file\n" + file +
                         "\nis held by a process of another user (user id 65534, process " +
                         std::to_string(holder) + ").");
  EXPECT_EQ(ModeOf(file) & 07777, 0600u);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(Start(), "taken");
  EXPECT_EQ(InChild([&] { return std::to_string(open(file.c_str(), O_RDONLY)); }, true), "-1");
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

// A save goes only where this copy holds the lock. While the folder at the
// settings' path and the lock file at its name are the ones the start took,
// the save goes into the folder the lock opened, never looked up by name.
// When either was moved, removed or replaced while the copy ran, the save
// takes the lock again at the path (making the folder anew where it is
// gone) before it writes there, or gives way and says why: another copy
// holds it, or the place there is another user's.
TEST_F(InstanceLockTest, TheSettingsKeepToTheFolderTheLockHolds) {
  const Values values = {{"Coin", 7}, {"SCoin", 6022}};
  const std::string saved = "[General]\nCoin=7\nSCoin=6022\n";
  const std::string conf = settings + "/Zem.conf";
  InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
  ASSERT_EQ(Outcome(lock), "taken");
  QtPlatform platform(lock);
  EXPECT_EQ(platform.SettingsReadError(), "");

  // Moved aside by the player, with the player's own link in it: the save
  // takes the lock where the folder was, and saves there.
  std::ofstream(conf + ".real") << "[General]\nCoin=1\n";
  fs::create_symlink("Zem.conf.real", conf);
  fs::rename(settings, settings + ".moved");
  ASSERT_EQ(platform.WriteSettings(values), "");
  EXPECT_EQ(Slurp(conf), saved);
  EXPECT_EQ(Slurp(settings + ".moved/Zem.conf.real"), "[General]\nCoin=1\n");
  EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
  fs::remove_all(settings + ".moved");

  // A folder of the user's own made in its place: the same.
  fs::rename(settings, settings + ".moved");
  fs::create_directory(settings);
  chmod(settings.c_str(), 0700);
  ASSERT_EQ(platform.WriteSettings(values), "");
  EXPECT_EQ(Slurp(conf), saved);
  EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
  fs::remove_all(settings + ".moved");

  // Removed: made anew, for the user alone.
  fs::remove_all(settings);
  ASSERT_EQ(platform.WriteSettings(values), "");
  EXPECT_EQ(ModeOf(settings) & 07777, 0700u);
  EXPECT_EQ(Slurp(conf), saved);
  EXPECT_EQ(InChild([&] { return Start(); }), "other copy");

  // Another copy holds the place by the save: the save gives way, and says
  // why, whatever changed there.
  auto besideAnotherCopy = [&](const std::function<void()>& change) {
    const std::string said = InChild([&] {
      change();
      int ready[2];
      if (pipe(ready) != 0) return std::string("no pipe");
      const pid_t holder = fork();
      if (holder == 0) {
        InstanceLock held = TakeInstanceLock(QString::fromStdString(settings));
        [[maybe_unused]] ssize_t n = write(ready[1], held.Held() ? "y" : "n", 1);
        pause();
        _exit(0);
      }
      char answer = 0;
      [[maybe_unused]] ssize_t n = read(ready[0], &answer, 1);
      std::string why = answer == 'y' ? platform.WriteSettings({{"Coin", 9}}) : "no holder";
      kill(holder, SIGKILL);
      if (Slurp(conf).find("Coin=9") != std::string::npos) why += " [written]";
      return why;
    });
    // The copy that held it has ended: the save goes through again.
    EXPECT_EQ(platform.WriteSettings(values), "");
    return said;
  };
  EXPECT_EQ(besideAnotherCopy([&] { fs::remove_all(settings); }),
            "Its folder was removed while Zem ran, and another copy of Zem now keeps its "
            "settings there.");
  EXPECT_EQ(besideAnotherCopy([&] { fs::remove(settings + "/ZemRun.lock"); }),
            "Its lock file " + settings +
                "/ZemRun.lock was replaced while Zem ran, and another copy of Zem now keeps its "
                "settings there.");
  EXPECT_EQ(besideAnotherCopy([&] { fs::rename(settings, settings + ".moved"); }),
            "Its folder " + settings +
                " was replaced while Zem ran, and another copy of Zem now keeps its settings "
                "there.");
  EXPECT_EQ(Slurp(conf), saved);

  if (Root()) {
    // Moved aside by another user, who made a folder of theirs in its place
    // with a link to a file of the player's: nothing is written anywhere,
    // and the failure says what failed, not that Zem cannot start.
    const std::string victim = base + "/victim.txt";
    std::ofstream(victim) << "the player's own words\n";
    fs::rename(settings, settings + ".aside");
    fs::create_directory(settings);
    fs::create_symlink(victim, conf);
    GiveAway(conf);
    GiveAway(settings);
    EXPECT_EQ(platform.WriteSettings(values),
              "Its folder " + settings +
                  " was replaced while Zem ran, and the folder there now belongs to another user "
                  "(user id 65534).");
    EXPECT_EQ(Slurp(victim), "the player's own words\n");
    EXPECT_FALSE(fs::exists(settings + "/ZemRun.lock"));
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
    std::string file = {};  // where the way ends, if not at the victim
  };
  const std::string mine = base + "/mine", shared = base + "/shared";
  auto folderOf = [](const std::string& path, mode_t mode) {
    fs::create_directories(path);
    chmod(path.c_str(), mode);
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
      {"a chain of the user's own links",
       [&] {
         folderOf(mine, 0700);
         fs::create_symlink("../victim.txt", mine + "/next");
         fs::create_symlink(mine + "/next", conf);
       },
       "", false},
      {"a chain of the user's links to the lock file",
       [&] {
         folderOf(mine, 0700);
         fs::create_symlink(lockFile, mine + "/next");
         fs::create_symlink(mine + "/next", conf);
       },
       "It leads to the lock file " + lockFile + ", which Zem does not open.", false},
      {"the user's link into a folder others can write",
       [&] {
         folderOf(shared, 0777);
         std::ofstream(shared + "/real.conf") << kept;
         fs::create_symlink(shared + "/real.conf", conf);
       },
       "It is a link into " + shared +
           ", a folder that other users can write, which Zem does not follow.",
       false, shared + "/real.conf"},
      {"another user's link on the way",
       [&] {
         folderOf(mine, 0755);
         fs::create_symlink(victim, mine + "/next");
         GiveAway(mine + "/next");
         fs::create_symlink(mine + "/next", conf);
       },
       "It leads through " + mine +
           "/next, a link that belongs to another user (user id 65534), which Zem does not "
           "follow.",
       true},
      {"the user's link into another user's folder",
       [&] {
         folderOf(mine, 0755);
         std::ofstream(mine + "/real.conf") << kept;
         GiveAway(mine);
         fs::create_symlink(mine + "/real.conf", conf);
       },
       "It is a link into " + mine +
           ", a folder of another user (user id 65534), which Zem does not follow.",
       true, mine + "/real.conf"},
      {"links that go round", [&] {
         fs::create_symlink("Zem.conf.2", conf);
         fs::create_symlink("Zem.conf", conf + ".2");
       },
       "Too many levels of symbolic links.", false},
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
        if (!c.file.empty()) {
          EXPECT_EQ(Slurp(c.file), kept);
        }
        EXPECT_EQ(fs::file_size(lockFile), 0u);
      }
      EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
    }
    EXPECT_EQ(Start(), "taken");
    for (const std::string& p : {base + "/home", mine, shared}) fs::remove_all(p);
  }
}

}  // namespace
