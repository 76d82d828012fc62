// The single-instance lock on a real disk: it lies beside the settings file
// in every environment, never anywhere a relative path or another user could
// choose; only a running copy holds it (a child it forked does not); a place
// that another user could reach (their file, folder or link, a pipe or a
// folder in its place) is refused at once with a message naming it, never a
// hang; where no copy can write, the start goes on keeping nothing; on a
// file system without locks a link keeps one copy; and the settings store
// keeps to the folder the lock holds.
#include <gtest/gtest.h>

#include <poll.h>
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
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>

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

// The fields of a lock link's text, empty ones too.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  for (size_t from = 0;;) {
    const size_t colon = text.find(':', from);
    fields.push_back(text.substr(from, colon - from));
    if (colon == std::string::npos) return fields;
    from = colon + 1;
  }
}

// Field `n` (from 1) of /proc/<process>/stat, counted past the name in
// brackets as the kernel's manual counts them.
std::string StatField(const std::string& process, int n) {
  const std::string stat = Slurp("/proc/" + process + "/stat");
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= n; ++i) rest >> field;
  return field;
}

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override { settings = base + "/home/.config/Brackenmoy"; }

  // A start; the lock, if taken, is let go at once.
  std::string Start() {
    InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
    const std::string outcome = Outcome(lock);
    lock.Release();
    return outcome;
  }

  // The player's link at `p` to pub/zem, in a folder everybody may write
  // (and not sticky), where a link leads on to project, a folder of the
  // player's own that the group may write.
  void PublicFolderOnTheWay(const std::string& p) {
    fs::create_directories(base + "/project");
    chmod((base + "/project").c_str(), 0775);
    fs::create_directories(base + "/pub");
    chmod((base + "/pub").c_str(), 0777);
    fs::create_symlink(base + "/project", base + "/pub/zem");
    fs::create_directories(fs::path(p).parent_path());
    fs::create_symlink(base + "/pub/zem", p);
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
  std::string why;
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
    lock.Release();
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
       "is a link in " + config + ", a folder that other users can write, which Zem does not "
       "follow.",
       false},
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
       "is a link that belongs to another user (user id 65534), which Zem does not follow.", true},
      {"the user's link through a folder others can write",
       [this](const std::string& p) {
         PublicFolderOnTheWay(p);
         if (Root()) GiveAway(base + "/pub/zem");
       },
       "leads through " + base + "/pub, a folder that other users can write, which Zem does not "
       "follow.",
       false},
      {"another user's link on the way",
       [this](const std::string& p) {
         PublicFolderOnTheWay(p);
         chmod((base + "/pub").c_str(), 0755);
         GiveAway(base + "/pub/zem");
       },
       "leads through " + base + "/pub/zem, a link that belongs to another user (user id "
       "65534), which Zem does not follow.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !Root()) continue;
    c.make(settings);
    EXPECT_EQ(Start(),
              "Zem cannot start: the folder of its lock file\n" + settings + "\n" + c.why);
    // Where the way led is left as it was.
    if (fs::exists(base + "/project")) {
      EXPECT_EQ(ModeOf(base + "/project") & 07777, 0775u);
      EXPECT_TRUE(fs::is_empty(base + "/project"));
    }
    folder.Empty();
    SetUp();
  }
  // The user's own links, through folders nobody else writes or that are
  // sticky (as /tmp is), into a folder of the user's: the user's choice (a
  // folder of saved settings kept elsewhere, as a dotfile manager links
  // it). They are followed.
  fs::create_directories(base + "/mine");
  chmod((base + "/mine").c_str(), 0700);
  fs::create_directories(base + "/sticky/dotfiles");
  chmod((base + "/sticky").c_str(), 01777);
  fs::create_symlink(base + "/mine", base + "/sticky/dotfiles/zem");
  fs::create_directories(config);
  chmod(config.c_str(), 0700);
  fs::create_symlink(base + "/sticky/dotfiles/zem", settings);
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
            QtPlatform platform(std::move(lock));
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
    lock.Release();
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

  // What a link found there may say. This process's own link gives the
  // fields a copy on this machine writes ("host:process:boot:start:process
  // namespace:machine"); its start is the 22nd field of /proc/self/stat.
  std::vector<std::string> mine;
  {
    const InstanceLock held = TakeInstanceLock(QString::fromStdString(settings));
    ASSERT_TRUE(held.Held()) << Outcome(held);
    mine = Fields(held.link);
  }
  ASSERT_EQ(mine.size(), 6u);
  EXPECT_EQ(mine[0], HostName());
  EXPECT_EQ(mine[1], std::to_string(getpid()));
  EXPECT_EQ(mine[3], StatField("self", 22));
  auto with = [&](std::map<int, std::string> changed, size_t count = 6) {
    std::vector<std::string> f = mine;
    for (const auto& [i, v] : changed) f[i] = v;
    f.resize(count);
    std::string text = f[0];
    for (size_t i = 1; i < f.size(); ++i) text += ":" + f[i];
    return text;
  };
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string self = std::to_string(getpid());
  const std::string refused = "Zem cannot start: its lock link\n" + link + "\nwas made by a copy of Zem ";
  const std::string untold =
      ", and whether it runs still cannot be told here: the link, or /proc, says too little. If "
      "none runs there now, remove it, and Zem starts.";
  const std::string onHost = "on the host " + HostName() + " (process " + self + ")";
  struct Left {
    const char* what;
    std::string text;
    std::string outcome;
  };
  const std::vector<Left> left = {
      {"a process that runs, as it started (this one)", with({}), "other copy"},
      {"a process of this machine that has ended", with({{1, std::to_string(gone)}}), "taken"},
      {"a running process that started later than the copy did",
       with({{3, std::to_string(std::stoll(mine[3]) + 1)}}), "taken"},
      {"a running process, in an earlier boot of this machine", with({{2, "00000000-0000-4000-8000-000000000000"}}),
       "taken"},
      {"a running process, on another machine of this host's name",
       with({{2, "00000000-0000-4000-8000-000000000000"}, {5, "0123456789abcdef0123456789abcdef"}}),
       refused + "on another host named " + HostName() + " (process " + self +
           "). If none runs there now, remove it, and Zem starts."},
      {"a copy on another host", with({{0, "another-host"}, {1, "4242"}}),
       refused + "on the host another-host (process 4242). If none runs there now, remove it, "
                 "and Zem starts."},
      {"a copy in another process namespace", with({{4, "4026531835"}}),
       refused + "in a sandbox or another process namespace on this host (process " + self +
           "), whose processes this copy cannot see. If none runs there now, remove it, and Zem "
           "starts."},
      {"a copy that could not read /proc", with({{2, ""}, {3, ""}, {4, ""}}), refused + onHost + untold},
      {"a copy that could read /proc but for its start", with({{3, ""}}), refused + onHost + untold},
      {"an earlier version's link", with({}, 4), refused + onHost + untold},
      {"an earlier version's link, written without /proc", with({{2, ""}, {3, ""}}, 4),
       refused + onHost + untold},
      {"words Zem never writes", "nothing of Zem's", "taken"},
      {"a number with a sign", with({{1, "+" + std::to_string(gone)}}), "taken"},
      {"a field too many", with({}) + ":", "taken"},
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

  // A stale link that cannot be cleared: the copy starts, and says what it
  // found there.
  setenv("ZEM_TEST_NO_CLAIMS", "EPERM", 1);
  for (const auto& [text, found] : {std::pair{with({{1, std::to_string(gone)}}),
                                              "left by a copy that has ended"},
                                    std::pair{std::string("nothing of Zem's"),
                                              "which holds nothing that Zem writes"}}) {
    fs::remove(link);
    fs::create_symlink(text, link);
    EXPECT_EQ(Start(), std::string("not exclusive: cannot be locked (Invalid argument), and the "
                                   "lock link beside it, ") +
                           found + ", cannot be cleared (Operation not permitted).");
    EXPECT_EQ(fs::read_symlink(link), text);
  }
  fs::remove(link);
  unsetenv("ZEM_TEST_NO_CLAIMS");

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
    QtPlatform platform(std::move(lock));
    EXPECT_EQ(platform.SecondCopyNotKeptOut(), "Its lock file " + settings + "/ZemRun.lock " + why);
    EXPECT_EQ(platform.SettingsNotKept(), "");
    EXPECT_EQ(platform.WriteSettings({{"Coin", 7}}), "");
    EXPECT_EQ(Slurp(settings + "/Zem.conf"), "[General]\nCoin=7\n");
  }
  unsetenv("ZEM_TEST_NO_LINKS");
  unsetenv("ZEM_TEST_NO_LOCKS");
}

// A start in a child process of its own that holds what it took until the
// test lets it end, and that can stop at a step of the lock's (kLockStep...)
// until the test lets it go on: for two starts that meet in the middle. In
// a `sandbox` it starts in process and mount namespaces of its own, with a
// /proc of its own, as a sandbox that shares the home would run it.
class Copy {
 public:
  Copy(const std::string& settings, int stopAt = 0, bool sandbox = false) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(pair[0]);
      gCopySocket = pair[1];
      gCopyStopAt = stopAt;
      gLockStepHook = [](int step) {
        if (step != gCopyStopAt) return;
        char go;
        if (write(gCopySocket, "s", 1) != 1 || read(gCopySocket, &go, 1) != 1) _exit(3);
      };
      if (sandbox && !Sandboxed()) {
        Say("no sandbox here");
        _exit(0);
      }
      const InstanceLock lock = TakeInstanceLock(QString::fromStdString(settings));
      Say(Outcome(lock) + "\x1f" + lock.link);
      char end;
      [[maybe_unused]] ssize_t n = read(gCopySocket, &end, 1);  // until the test ends it
      _exit(0);
    }
    close(pair[1]);
    socket_ = pair[0];
  }
  ~Copy() {
    if (socket_ >= 0) close(socket_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  // Waits (10 s at most, never for ever) for it to stop at its step.
  bool Stopped() { return Read() == "s"; }
  void GoOn() { [[maybe_unused]] ssize_t n = write(socket_, "g", 1); }
  // What the start found, as Outcome says it: waits 10 s at most.
  std::string Found() {
    const std::string said = Read();
    const size_t end = said.find('\x1f');
    if (end != std::string::npos) link_ = said.substr(end + 1);
    return said.substr(0, end);
  }
  // The text of the lock link it made, once Found has been read.
  const std::string& Link() const { return link_; }

 private:
  static inline int gCopySocket = -1;
  static inline int gCopyStopAt = 0;

  static void Say(const std::string& text) {
    [[maybe_unused]] ssize_t n = write(gCopySocket, text.data(), text.size());
  }
  // A sandbox: the copy runs as the first process of a process namespace,
  // whose /proc is mounted in a mount namespace of its own. false where
  // namespaces cannot be made here.
  static bool Sandboxed() {
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return false;
    const pid_t first = fork();
    if (first != 0) {
      int status = 0;
      waitpid(first, &status, 0);
      _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    return mount("proc", "/proc", "proc", 0, nullptr) == 0;
  }
  std::string Read() {
    pollfd p = {socket_, POLLIN, 0};
    if (poll(&p, 1, 10000) != 1) return "[no answer in 10 s]";
    char text[4096];
    const ssize_t n = read(socket_, text, sizeof text);
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : "[ended]";
  }

  pid_t pid_ = -1;
  int socket_ = -1;
  std::string link_;
};

// Starts that meet at one stale lock link (a killed copy's) on a file
// system without locks: only the copy whose claim on clearing it stands
// clears it, and only while the stale text is still there, so a link that
// a running copy made is never moved or removed and one copy alone runs.
// A first copy stops at a step of its clearing while a second starts in
// full; then the first goes on. A clearer killed while its claim stands
// never blocks a later start.
TEST_F(InstanceLockTest, AStaleLinkIsClearedByOneCopyAlone) {
  setenv("ZEM_TEST_NO_LOCKS", "ENOLCK", 1);
  const std::string link = settings + "/ZemRun.link";
  // A copy killed once it holds the lock, or, `atClaim`, once it has
  // claimed the stale link it clears.
  auto killedCopy = [&](bool atClaim) {
    return InChild([&] {
      if (atClaim)
        gLockStepHook = [](int step) {
          if (step == kStaleLinkClaimed) raise(SIGKILL);
        };
      const InstanceLock held = TakeInstanceLock(QString::fromStdString(settings));
      if (held.Held()) raise(SIGKILL);
      return Outcome(held);
    });
  };
  const struct {
    const char* what;
    int stopAt;
    const char* first;   // what the first copy finds
    const char* second;  // and the second
  } cases[] = {
      // The second clears the stale link and makes its own before the first
      // has claimed: the first reads the name again, and leaves it.
      {"the first judged it stale", kStaleLinkFound, "other copy", "taken"},
      // The first has claimed and read the stale text again: the second
      // meets its claim and leaves the clearing to it.
      {"the first claimed it", kStaleLinkClaimed, "taken", "other copy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(killedCopy(false), "[child ended with status 9]");
    ASSERT_TRUE(fs::is_symlink(link));
    Copy first(settings, c.stopAt);
    ASSERT_TRUE(first.Stopped());
    Copy second(settings);
    EXPECT_EQ(second.Found(), c.second);
    first.GoOn();
    EXPECT_EQ(first.Found(), c.first);
    const std::string& runs = std::string(c.first) == "taken" ? first.Link() : second.Link();
    EXPECT_EQ(fs::read_symlink(link).string(), runs);
  }
  ASSERT_EQ(Start(), "taken");

  // Killed with its claim made: the claim is cleared as the link is.
  ASSERT_EQ(killedCopy(false), "[child ended with status 9]");
  EXPECT_EQ(killedCopy(true), "[child ended with status 9]");
  EXPECT_EQ(std::distance(fs::directory_iterator(settings), fs::directory_iterator{}), 3);
  EXPECT_EQ(Start(), "taken");
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(settings)) left.insert(e.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"ZemRun.lock"}));
  unsetenv("ZEM_TEST_NO_LOCKS");
}

// A copy in a sandbox on the same host (its own process namespace, the home
// shared) names processes by numbers that mean others outside it: its link
// is taken for a running copy's and named, never cleared, and a copy inside
// names the link of one outside alike.
TEST_F(InstanceLockTest, ACopyInAnotherProcessNamespaceIsNamedNeverCleared) {
  if (!Root()) GTEST_SKIP() << "namespaces need root to be made";
  setenv("ZEM_TEST_NO_LOCKS", "ENOLCK", 1);
  const std::string link = settings + "/ZemRun.link";
  const std::string refused = "Zem cannot start: its lock link\n" + link +
                              "\nwas made by a copy of Zem in a sandbox or another process "
                              "namespace on this host (process ";
  const std::string tail =
      "), whose processes this copy cannot see. If none runs there now, remove it, and Zem "
      "starts.";
  {
    Copy inside(settings, 0, true);
    const std::string found = inside.Found();
    if (found == "no sandbox here") GTEST_SKIP() << "no process namespace can be made here";
    ASSERT_EQ(found, "taken");
    EXPECT_EQ(Fields(inside.Link())[1], "1");
    EXPECT_EQ(Start(), refused + "1" + tail);
    EXPECT_EQ(fs::read_symlink(link).string(), inside.Link());
  }
  // Its copy has ended, and still nothing outside can tell: the link stays.
  EXPECT_EQ(Start(), refused + "1" + tail);
  fs::remove(link);

  InstanceLock outside = TakeInstanceLock(QString::fromStdString(settings));
  ASSERT_EQ(Outcome(outside), "taken");
  Copy inside(settings, 0, true);
  EXPECT_EQ(inside.Found(), refused + std::to_string(getpid()) + tail);
  EXPECT_EQ(fs::read_symlink(link).string(), outside.link);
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
  // Only the holder keeps the pipe's writing end: it closes, rather than
  // hangs, where the holder ends without an answer.
  close(ready[1]);
  char answer = 0;
  const bool answered = read(ready[0], &answer, 1) == 1;
  close(ready[0]);
  if (!answered || answer != 'y') {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    if (!answered) GTEST_SKIP() << "the holder could not become another user here";
    FAIL() << "another user could not hold a lock on the lock file open to them";
  }
  EXPECT_EQ(Start(), "Zem cannot start: its lock file\n" + file +
                         "\nis held by a process of another user (user id 65534, process " +
                         std::to_string(holder) + ").");
  EXPECT_EQ(ModeOf(file) & 07777, 0600u);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(Start(), "taken");
  EXPECT_EQ(InChild([&] { return std::to_string(open(file.c_str(), O_RDONLY)); }, true), "-1");
}

// One owner of the lock: a copy of it let go of would drop the kernel's lock
// while the other still seemed to hold it.
static_assert(!std::is_copy_constructible_v<InstanceLock> && !std::is_copy_assignable_v<InstanceLock>);
static_assert(std::is_nothrow_move_constructible_v<InstanceLock>);

// The kernel's part: a running copy holds the lock against another process;
// a child it forked and that never reached its exec does not keep it once
// the copy has ended.
TEST_F(InstanceLockTest, OnlyARunningCopyHoldsTheLock) {
  const QString settingsDir = QString::fromStdString(settings);
  InstanceLock held = TakeInstanceLock(settingsDir);
  ASSERT_EQ(Outcome(held), "taken");
  EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(settingsDir)); }), "other copy");
  held.Release();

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
  held.Release();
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
  QtPlatform platform(std::move(lock));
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
      close(ready[1]);  // the holder's alone: no answer closes it, never hangs
      char answer = 0;
      [[maybe_unused]] ssize_t n = read(ready[0], &answer, 1);
      close(ready[0]);
      std::string why = answer == 'y' ? platform.WriteSettings({{"Coin", 9}}) : "no holder";
      kill(holder, SIGKILL);
      waitpid(holder, nullptr, 0);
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

  // Moved aside, and a folder of the user's made in its place that holds a
  // second name of the lock file: the lock the process holds on that file
  // stays held when the lock is taken there.
  fs::remove_all(settings + ".moved");
  fs::rename(settings, settings + ".moved");
  fs::create_directory(settings);
  chmod(settings.c_str(), 0700);
  fs::create_hard_link(settings + ".moved/ZemRun.lock", settings + "/ZemRun.lock");
  ASSERT_EQ(platform.WriteSettings(values), "");
  EXPECT_EQ(Slurp(conf), saved);
  EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
  fs::remove_all(settings + ".moved");

  // A path that cannot be looked along any more is said as it is, not as a
  // folder moved away; put back, the save goes on there.
  fs::rename(settings, settings + ".moved");
  fs::create_symlink("Brackenmoy", settings);
  EXPECT_EQ(platform.WriteSettings(values),
            "Its folder " + settings +
                " could not be looked at again while Zem ran (Too many levels of symbolic "
                "links), and the folder there now is a link, not a folder.");
  fs::remove(settings);
  fs::rename(settings + ".moved", settings);
  ASSERT_EQ(platform.WriteSettings(values), "");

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
    fs::remove_all(settings);
    fs::rename(settings + ".aside", settings);
  }

  // A folder of the user's put in its place, whose settings file cannot be
  // read: it is read before the save, as at a start, and left as it was.
  fs::rename(settings, settings + ".moved");
  fs::create_directory(settings);
  chmod(settings.c_str(), 0700);
  const std::string large(2 << 20, '#');
  std::ofstream(conf) << large;
  EXPECT_EQ(platform.WriteSettings(values),
            "Its folder " + settings +
                " was replaced while Zem ran, and the file there is left as it was, since it "
                "cannot be read: It is larger than 1 MiB, too large for a settings file.");
  EXPECT_EQ(Slurp(conf), large);
  EXPECT_EQ(platform.SettingsReadError(), "It is larger than 1 MiB, too large for a settings file.");
  EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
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
      QtPlatform platform(std::move(lock));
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
