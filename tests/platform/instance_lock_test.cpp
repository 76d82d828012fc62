// The single-instance lock on a real disk: it lies beside the settings file
// in every environment, never anywhere a relative path or another user could
// choose; only a running copy holds it (a child it forked does not); a place
// that another user could reach (their file, folder or link, a pipe or a
// folder in its place) is refused at once with a message naming it, never a
// hang; where no copy can write, the start goes on keeping nothing; on a
// file system without locks a name that leaves nothing on disk keeps one
// copy a host; and the settings store keeps to the folder the lock holds.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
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

#include <QCoreApplication>
#include <QSocketNotifier>

#include "app/own_links.h"
#include "app/settings_file.h"
#include "kit/child_process.h"
#include "platform/qt_platform.h"
#include "platform/instance_lock.h"

// The user database as the program asks it: each look-up of a group by
// name is counted, and while gDatabaseHome is set, the home of the user
// looked up is that folder. Every call goes on to the real one.
static int gGroupsAsked = 0;
static std::string gDatabaseHome;

extern "C" group* getgrnam(const char* name) {
  static auto real = reinterpret_cast<group* (*)(const char*)>(dlsym(RTLD_NEXT, "getgrnam"));
  ++gGroupsAsked;
  return real(name);
}

extern "C" passwd* getpwuid(uid_t uid) {
  static auto real = reinterpret_cast<passwd* (*)(uid_t)>(dlsym(RTLD_NEXT, "getpwuid"));
  static passwd moved;
  passwd* found = real(uid);
  if (!found || gDatabaseHome.empty()) return found;
  moved = *found;
  moved.pw_dir = gDatabaseHome.data();
  return &moved;
}

namespace {

namespace fs = std::filesystem;

// Root's powers over other users' files, where this process has them.
bool Root() { return CanBeOtherUsers(); }

// What a start finds: "taken", "other copy", the message, or what it
// cannot do.
std::string Outcome(const InstanceLock& lock) {
  if (lock.fd.Get() >= 0 || lock.named) return "taken";
  if (lock.otherCopy) return "other copy";
  if (lock.Refused()) return lock.problem.toStdString();
  if (!lock.notKept.isEmpty())
    return "not kept: " + lock.notKept.toStdString() + " " + lock.toKeep.toStdString();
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
    InstanceLock lock = TakeInstanceLock(settings);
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

  // Follows what `said` (a refusal, or a note of the start) says to do:
  // its last command, run as it is written through the player's shell
  // (bash, which takes a name quoted as $'...'), as the player (user 65534)
  // where `player`, else as root, whose powers a "sudo" in it stands for.
  // Then the next start, where the command leaves the settings folder:
  // with XDG_CONFIG_HOME at base/elsewhere where it names that, with the
  // HOME it exports, else at the same place. What that start found, and the
  // coin it read: "taken / coin 7", "taken / no coin".
  std::string Followed(const std::string& said, bool player) {
    size_t at = std::string::npos;
    for (const char* verb : {"(mv ", "(rm ", "(chmod ", "(mkdir ", "(sudo ", "(export "}) {
      const size_t found = said.rfind(verb);
      if (found != std::string::npos && (at == std::string::npos || found > at)) at = found;
    }
    std::string command;
    bool quoted = false;
    for (size_t i = at + 1; at != std::string::npos && command.empty() && i < said.size(); ++i) {
      if (said[i] == '\'') quoted = !quoted;
      if (said[i] == ')' && !quoted) command = said.substr(at + 1, i - at - 1);
    }
    // "set XDG_CONFIG_HOME to a folder of your own ..., and Zem starts
    // afresh" gives no command: the variable alone.
    const std::string& says = command.empty() ? said : command;
    const bool moves = says.find("XDG_CONFIG_HOME") != std::string::npos;
    if (command.empty() && !moves) return "no command in: " + said;
    if (command.empty()) command = "true";
    const std::string elsewhere = base + "/elsewhere";
    fs::create_directories(elsewhere);
    if (player && Root()) {
      EXPECT_EQ(chown(elsewhere.c_str(), 65534, 65534), 0);
    }
    fs::create_directories(base + "/bin");
    std::ofstream(base + "/bin/sudo") << "#!/bin/sh\nexec \"$@\"\n";
    chmod((base + "/bin/sudo").c_str(), 0755);
    const bool admin = command.rfind("sudo ", 0) == 0;
    const std::string home = InChild(
        [&] {
          setenv("XDG_CONFIG_HOME", elsewhere.c_str(), 1);
          setenv("USER", player ? "nobody" : "root", 1);
          setenv("PATH", (base + "/bin:" + std::getenv("PATH")).c_str(), 1);
          const std::string line = command + " && printf %s \"$HOME\"";
          FILE* shell = popen(("bash -c " + Quoted(line)).c_str(), "r");
          char text[4096];
          const size_t n = shell ? std::fread(text, 1, sizeof text, shell) : 0;
          return shell && pclose(shell) == 0 ? std::string(text, n) : "[failed]";
        },
        player && !admin);
    if (home == "[failed]") return "the command failed: " + command;
    return InChild(
        [&] {
          setenv("HOME", home.c_str(), 1);
          unsetenv("XDG_CONFIG_HOME");
          if (moves) setenv("XDG_CONFIG_HOME", elsewhere.c_str(), 1);
          const bool moved = moves || command.rfind("export HOME=", 0) == 0;
          InstanceLock lock = TakeInstanceLock(moved ? SettingsFolder() : settings);
          std::string found = Outcome(lock);
          if (lock.Refused()) return found;
          QtPlatform platform(std::move(lock));
          int32_t coin = 0;
          return found + (platform.ReadSetting("Coin", coin) ? " / coin " + std::to_string(coin)
                                                              : " / no coin");
        },
        player);
  }

  ScratchFolder folder{"lock"};
  const std::string base = folder.Path();
  std::string settings;
};

// The coins a settings file holds: 7, where a test follows them.
const char kCoins[] = "[General]\nCoin=7\n";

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

// A child process that holds something for the test (a lock, a name), as
// another copy or another user would, until the object goes.
class Holder {
 public:
  // `hold` runs in the child; it may end the child to give no answer. Once
  // it has answered, the child runs `then` (waits for its end, by default).
  explicit Holder(const std::function<bool()>& hold,
                  const std::function<void()>& then = [] { pause(); }) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      [[maybe_unused]] ssize_t n = write(ready[1], hold() ? "y" : "n", 1);
      close(ready[1]);
      then();
      _exit(0);
    }
    // Only the holder keeps the pipe's writing end: it closes, rather than
    // hangs, where the holder ends without an answer.
    close(ready[1]);
    if (read(ready[0], &answer_, 1) != 1) answer_ = 0;
    close(ready[0]);
  }
  ~Holder() { Stop(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // 'y' where it holds, 'n' where it could not, 0 without an answer.
  char Answer() const { return answer_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  char answer_ = 0;
};

// What is put at the place, and what the start must say of it.
struct Case {
  const char* what;
  std::function<void(const std::string& path)> make;
  std::string why;
  bool needsRoot;  // another user's: made with chown, by root alone
  bool needsAcl = false;  // made with setfacl (package acl)
  // What the next start finds once the refusal's last command has run
  // (InstanceLockTest::Followed), and whether the player is user 65534,
  // whose files root makes, rather than the test's own user.
  std::string followed = {};
  bool player = false;
};

// Gives `path` to a third user, neither the player (65534) nor root.
void GiveToAThird(const std::string& path) { ASSERT_EQ(lchown(path.c_str(), 4242, 4242), 0); }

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
  std::ofstream(settings + "/Zem.conf") << kCoins;
  // The refusal's mend, run as it is written, lets the next start play with
  // the coins: as root, then as the player, whose own lock file it is.
  auto refusedThenPlays = [&](const std::string& why, bool player) {
    const std::string path = settings + "/ZemRun.lock";
    const std::string said = player ? InChild([&] { return Start(); }, true) : Start();
    unsetenv("ZEM_TEST_NO_CHMOD");
    EXPECT_EQ(said, "Zem cannot start: its lock file\n" + path + "\n" + why + " " + Aside(path));
    EXPECT_EQ(Followed(said, player), "taken / coin 7");
    fs::remove_all(path + ".old");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !Root()) continue;
    const std::string path = settings + "/ZemRun.lock";
    fs::remove(path);  // what the last start made
    c.make(path);
    refusedThenPlays(c.why, false);
  }
  // Its mode cannot be closed: fchmod fails, as where the file system
  // keeps modes of its own.
  chmod((settings + "/ZemRun.lock").c_str(), 0644);
  setenv("ZEM_TEST_NO_CHMOD", "EPERM", 1);
  refusedThenPlays("is open to others, and cannot be closed to them (Operation not permitted).",
                   false);
  if (!CanActAsAPlayer()) return;
  chmod(base.c_str(), 0755);
  if (Root()) {
    ASSERT_EQ(std::system(("chown -R 65534:65534 " + base + "/home").c_str()), 0);
  }
  for (const mode_t mode : {0400, 0000}) {
    SCOPED_TRACE("the player's own lock file at mode " + std::to_string(mode));
    chmod((settings + "/ZemRun.lock").c_str(), mode);
    refusedThenPlays("cannot be made or opened (Permission denied).", true);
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
  for (const Runtime& r : runtimes)
    if (!r.needsRoot || Root()) r.make();
  for (const Runtime& first : runtimes) {
    SCOPED_TRACE(std::string("the first copy's runtime folder ") + first.what);
    if (first.needsRoot && !Root()) continue;
    setRuntime(first.dir);
    EXPECT_EQ(SettingsFolder(), settings);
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
// the lock is refused rather than made wherever the program started; the
// refusal's command sets HOME to the home the user database gives, and the
// next start plays there with the coins. Names are the environment's byte
// for byte: a folder whose name is not UTF-8 is read and kept as it is.
TEST_F(InstanceLockTest, TheSettingsFolderIsNeverRelative) {
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string keptConfig = oldConfig ? oldConfig : "";
  const std::string home = base + "/home";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
  EXPECT_EQ(SettingsFolder(), base + "/config/Brackenmoy");
  for (const char* relative : {"config", "./config", ""}) {
    setenv("XDG_CONFIG_HOME", relative, 1);
    EXPECT_EQ(SettingsFolder(), home + "/.config/Brackenmoy") << relative;
  }
  setenv("HOME", "home", 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFolder(), "home/.config/Brackenmoy");
  fs::create_directories(home + "/.config/Brackenmoy");
  std::ofstream(home + "/.config/Brackenmoy/Zem.conf") << kCoins;
  gDatabaseHome = home;
  const InstanceLock lock = TakeInstanceLock(SettingsFolder());
  const std::string said = Outcome(lock);
  EXPECT_EQ(said, "Zem cannot start: the settings folder\nhome/.config/Brackenmoy\nis not a full "
                  "path: it would lie in whatever folder Zem was started from. Set HOME to the "
                  "full path of your home folder (export HOME=" + home + ").");
  EXPECT_EQ(Followed(said, false), "taken / coin 7");
  gDatabaseHome.clear();

  for (const char* variable : {"XDG_CONFIG_HOME", "HOME"}) {
    SCOPED_TRACE(variable);
    const std::string latin = base + "/lat\xe9in";
    unsetenv("XDG_CONFIG_HOME");
    setenv(variable, latin.c_str(), 1);
    const std::string config = latin + (*variable == 'X' ? "" : "/.config");
    EXPECT_EQ(SettingsFolder(), config + "/Brackenmoy");
    fs::create_directories(config + "/Brackenmoy");
    std::ofstream(config + "/Brackenmoy/Zem.conf") << kCoins;
    QtPlatform platform(TakeInstanceLock(SettingsFolder()));
    int32_t coin = 0;
    EXPECT_TRUE(platform.ReadSetting("Coin", coin) && coin == 7);
    EXPECT_TRUE(fs::exists(config + "/Brackenmoy/ZemRun.lock"));
    fs::remove_all(latin);
    EXPECT_FALSE(fs::exists(base + "/lat\xef\xbf\xbdin"));  // as UTF-8 would read it
  }
  setenv("HOME", oldHome.c_str(), 1);
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

// Every refusal ends with what the player can do, and where it gives a
// command, that command, run as it is written by whoever the refusal asks
// (the player, or the administrator for a sudo), lets the next start play:
// with the coins where it says it keeps them, afresh where it says so. No
// command is offered that the player cannot carry out: not in a folder of
// another user's, a sticky one of root's, or one of root's he may write.
TEST_F(InstanceLockTest, ASettingsFolderThatCannotServeIsNamed) {
  if (!RootIsRoots()) GTEST_SKIP() << "\"/\" is not root's here, so no absolute link is followed";
  const std::string config = base + "/home/.config";
  const std::string open = ", a folder that other users can write, which Zem does not follow. ";
  auto closeIt = [](const std::string& folders) {
    return "Close that folder to them (chmod go-w " + folders + ").";
  };
  // The way out where the player cannot mend the way: another
  // XDG_CONFIG_HOME, with the settings copied there from `folder` where it
  // is one of his.
  auto elsewhere = [](const std::string& folder) {
    return "set XDG_CONFIG_HOME to a folder of your own that you can write, and " +
           (folder.empty() ? std::string("Zem starts afresh.")
                           : "copy the settings there (mkdir -p \"$XDG_CONFIG_HOME/Brackenmoy\" "
                             "&& cp -r " + folder + "/. \"$XDG_CONFIG_HOME/Brackenmoy\").");
  };
  const std::string foreign = ", a link that belongs to another user (user id 65534), which Zem "
                              "does not follow. ";
  auto folderOf = [](const std::string& path, mode_t mode, const char* coins = nullptr) {
    fs::create_directories(path);
    chmod(path.c_str(), mode);
    if (coins) std::ofstream(path + "/Zem.conf") << coins;
  };
  const std::string sticky = base + "/sticky";
  const std::string third = "belongs to another user (user id 4242). It is not yours to move: "
                            "ask the administrator, or " + elsewhere("");
  const std::vector<Case> cases = {
      {"the user's link in a folder others can write",
       [&](const std::string& p) {
         folderOf(base + "/mine", 0700, kCoins);
         folderOf(config, 0777);
         fs::create_symlink(base + "/mine", p);
       },
       "is a link in " + config + open + closeIt(config), false, false, "taken / coin 7"},
      {"a link to nothing",
       [](const std::string& p) {
         fs::create_directories(fs::path(p).parent_path());
         fs::create_symlink(p + ".none", p);
       },
       "is a link, not a folder. " + Aside(settings), false, false, "taken / no coin"},
      {"a pipe",
       [](const std::string& p) {
         fs::create_directories(fs::path(p).parent_path());
         ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
       },
       "is a pipe, not a folder. " + Aside(settings), false, false, "taken / no coin"},
      {"a plain file",
       [](const std::string& p) {
         fs::create_directories(fs::path(p).parent_path());
         MakeFile(p);
       },
       "is a plain file, not a folder. " + Aside(settings), false, false, "taken / no coin"},
      {"another user's folder",
       [&](const std::string& p) {
         folderOf(p, 0700, kCoins);
         GiveAway(p);
       },
       "belongs to another user (user id 65534). " + Aside(settings), true, false,
       "taken / no coin"},
      {"another user's link to the user's own folder",
       [&](const std::string& p) {
         folderOf(base + "/mine", 0700, kCoins);
         fs::create_directories(fs::path(p).parent_path());
         fs::create_symlink(base + "/mine", p);
         GiveAway(p);
       },
       "is a link that belongs to another user (user id 65534), which Zem does not follow. Remove "
       "it (rm " + settings + ") to start afresh, or " + elsewhere(settings),
       true, false, "taken / coin 7"},
      {"the user's link through a folder others can write",
       [this](const std::string& p) { PublicFolderOnTheWay(p); },
       "leads through " + base + "/pub" + open + closeIt(base + "/pub"), false, false,
       "taken / no coin"},
      {"another user's link on the way",
       [this](const std::string& p) {
         PublicFolderOnTheWay(p);
         chmod((base + "/pub").c_str(), 0755);
         GiveAway(base + "/pub/zem");
       },
       "leads through " + base + "/pub/zem" + foreign +
           "That link is not yours: ask the administrator, or " + elsewhere(settings),
       true, false, "taken / no coin"},
      // Above the settings folder's own place, as where XDG_CONFIG_HOME is
      // another user's link: the whole way counts.
      {"another user's link on the way to the configuration folder",
       [&](const std::string& p) {
         folderOf(base + "/config", 0700);
         fs::create_directories(base + "/home");
         fs::create_symlink(base + "/config", fs::path(p).parent_path());
         GiveAway(fs::path(p).parent_path());
       },
       "leads through " + config + foreign + "Remove it (rm " + config + ") to start afresh, or " +
           elsewhere(""),
       true, false, "taken / no coin"},
      // The way to the home itself: the whole way from the root counts.
      {"a home reached through another user's link",
       [&](const std::string&) {
         folderOf(base + "/real/.config/Brackenmoy", 0700, kCoins);
         fs::create_symlink(base + "/real", base + "/home");
         GiveAway(base + "/home");
       },
       "leads through " + base + "/home" + foreign + "Remove it (rm " + base +
           "/home) to start afresh, or " + elsewhere(settings),
       true, false, "taken / coin 7"},
      // A user the ACL names may write wherever its mask lets the group
      // write, whoever the group is.
      {"a folder on the way that an ACL lets another user write",
       [&](const std::string& p) {
         folderOf(base + "/mine", 0700, kCoins);
         folderOf(config, 0755);
         ASSERT_TRUE(LetAnotherUserWrite(config));
         fs::create_symlink(base + "/mine", p);
       },
       "is a link in " + config + open + closeIt(config), false, true, "taken / coin 7"},
      // Sticky as /tmp is: anybody may make names in it, one where the way
      // would end among them.
      {"the user's link to a folder of his in a sticky folder",
       [&](const std::string& p) {
         folderOf(sticky, 01777);
         folderOf(sticky + "/zem", 0700, kCoins);
         fs::create_directories(fs::path(p).parent_path());
         fs::create_symlink(sticky + "/zem", p);
       },
       "leads into " + sticky + open + "A sticky folder is open to all by design: " +
           elsewhere(settings),
       false, false, "taken / coin 7"},
      // Not his to close: no chmod is offered.
      {"the user's link into a folder of another user's that others can write",
       [&](const std::string& p) {
         folderOf(base + "/shared/zem", 0700, kCoins);
         chmod((base + "/shared").c_str(), 0777);
         GiveAway(base + "/shared");
         fs::create_directories(fs::path(p).parent_path());
         fs::create_symlink(base + "/shared/zem", p);
       },
       "leads into " + base + "/shared, a folder of another user (user id 65534), which Zem does "
       "not follow. That folder is not yours to close: ask the administrator to close it, or " +
           elsewhere(settings),
       true, false, "taken / coin 7"},
      // As the player (user 65534), whose home is his: a folder of root's
      // that anybody may write (not sticky) is not his to close, and every
      // folder of his to close is named with it.
      {"the player's link into a folder of root's that others can write",
       [&](const std::string& p) {
         folderOf(base + "/pub/zem", 0700, kCoins);
         chmod((base + "/pub").c_str(), 0777);
         folderOf(config, 0755);
         fs::create_symlink(base + "/pub/zem", p);
       },
       "leads into " + base + "/pub" + open +
           "That folder is not yours to close: ask the administrator to close it, or " +
           elsewhere(settings),
       true, false, "taken / coin 7", true},
      {"the player's link in a folder of his that others can write, into one of root's",
       [&](const std::string& p) {
         folderOf(base + "/pub/zem", 0700, kCoins);
         chmod((base + "/pub").c_str(), 0777);
         folderOf(config, 0777);
         fs::create_symlink(base + "/pub/zem", p);
       },
       "leads into " + base + "/pub" + open +
           "That folder is not yours to close: ask the administrator to close it and close yours "
           "on the way (chmod go-w " + config + "), or " + elsewhere(settings),
       true, false, "taken / coin 7", true},
      // A shared XDG_CONFIG_HOME, sticky as /tmp is and root's: what a third
      // user put there at the settings folder's name, or on the way to it,
      // the player can neither remove nor move.
      {"a third user's folder at the settings folder's name, in a sticky folder of root's",
       [&](const std::string&) {
         folderOf(sticky + "/Brackenmoy", 0755, kCoins);
         chmod(sticky.c_str(), 01777);
         GiveToAThird(sticky + "/Brackenmoy");
         settings = sticky + "/Brackenmoy";
       },
       third, true, false, "taken / no coin", true},
      {"a third user's link at the settings folder's name, in a sticky folder of root's",
       [&](const std::string&) {
         folderOf(base + "/third", 0755, kCoins);
         GiveToAThird(base + "/third");
         folderOf(sticky, 01777);
         fs::create_symlink(base + "/third", sticky + "/Brackenmoy");
         GiveToAThird(sticky + "/Brackenmoy");
         settings = sticky + "/Brackenmoy";
       },
       "is a link that belongs to another user (user id 4242), which Zem does not follow. That "
       "link is not yours: ask the administrator, or " + elsewhere(""),
       true, false, "taken / no coin", true},
      {"a third user's link on the way, in a sticky folder of root's",
       [&](const std::string&) {
         folderOf(base + "/third/Brackenmoy", 0700);
         GiveToAThird(base + "/third");
         folderOf(sticky, 01777);
         fs::create_symlink(base + "/third", sticky + "/config");
         GiveToAThird(sticky + "/config");
         settings = sticky + "/config/Brackenmoy";
       },
       "leads through " + sticky + "/config, a link that belongs to another user (user id 4242), "
       "which Zem does not follow. That link is not yours: ask the administrator, or " +
           elsewhere(""),
       true, false, "taken / no coin", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.needsRoot && !Root()) || (c.needsAcl && !AclsHere())) {
      std::printf("not tried here: %s\n", c.what);
      continue;
    }
    c.make(settings);
    if (c.player) {  // his home, and the folder of his his link leads to
      chmod(base.c_str(), 0755);
      fs::create_directories(config);
      for (const std::string& his : {base + "/home", base + "/pub/zem"})
        if (fs::exists(his)) {
          ASSERT_EQ(std::system(("chown -R 65534:65534 " + his).c_str()), 0);
        }
    }
    const std::string said = c.player ? InChild([&] { return Start(); }, true) : Start();
    EXPECT_EQ(said, "Zem cannot start: the settings folder\n" + settings + "\n" + c.why);
    // Where the way led is left as it was.
    if (fs::exists(base + "/project")) {
      EXPECT_EQ(ModeOf(base + "/project") & 07777, 0775u);
    }
    for (const char* led : {"/project", "/sticky/zem", "/shared/zem", "/pub/zem"})
      EXPECT_FALSE(fs::exists(base + led + "/ZemRun.lock")) << led;
    EXPECT_EQ(Followed(said, c.player), c.followed);
    folder.Empty();
    SetUp();
  }

  // Every folder of his that must be closed is named at once, and the one
  // command the refusal gives, run as it is written, lets the next start
  // play: a chain of links through two of them, one with a blank, a
  // newline and a byte that is not UTF-8 in its name, which the command
  // names as the shell takes them.
  const std::string dotfiles = base + "/dot files\n\xe9";
  fs::create_directories(dotfiles + "/zem");
  chmod(dotfiles.c_str(), 0777);
  fs::create_directories(config);
  chmod(config.c_str(), 0777);
  fs::create_symlink(dotfiles + "/zem", settings);
  const std::string said = Start();
  // The name in the sentence is shown as the box can show it.
  EXPECT_EQ(said, QString::fromStdString("Zem cannot start: the settings folder\n" + settings +
                                         "\nis a link in " + config + " and leads into " + dotfiles)
                          .toStdString() +
                      ", folders that other users can write, which Zem does not follow. Close "
                      "those folders to them (chmod go-w " + config + " '" + base +
                      "/dot files'$'\\12'''$'\\351''').");
  EXPECT_EQ(Followed(said, false), "taken / no coin");
  folder.Empty();
  SetUp();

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
  if (!Root()) return;

  // Root's links are followed as root's folders are: a player's absolute
  // link whose way passes through one, as where /home is root's link to
  // /var/home.
  folder.Empty();
  chmod(base.c_str(), 0755);
  fs::create_directories(base + "/var/home/zem");
  fs::create_symlink(base + "/var/home", base + "/home");
  chmod((base + "/var/home/zem").c_str(), 0700);
  fs::create_directories(base + "/player/.config");
  chmod((base + "/player/.config").c_str(), 0700);
  const std::string linked = base + "/player/.config/Brackenmoy";
  fs::create_symlink(base + "/home/zem", linked);
  for (const std::string& p : {base + "/var/home/zem", base + "/player", base + "/player/.config",
                               linked})
    GiveAway(p);
  EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(linked)); },
                    true),
            "taken");
  EXPECT_TRUE(fs::exists(base + "/var/home/zem/ZemRun.lock"));
}

// A settings folder of the user's own that others could write (an earlier
// version made it with the user's umask, or an ACL names another user) is
// closed to their writing, and the start goes on; what it could read stays
// as it was. Its group is one with another member (nogroup, whose member is
// nobody): a group of the user's own alone is his (AGroupOfTheUsersOwnIsHis).
TEST_F(InstanceLockTest, TheUsersOwnSettingsFolderIsClosedToOthersWriting) {
  const struct {
    const char* what;
    mode_t mode;
    bool linked;  // the user's link, in a folder of the user's own, leads to it
    mode_t after;
    bool shared;  // its group has another member, which only root can give it
    bool acl = false;  // an ACL lets another user write it (setfacl, package acl)
  } cases[] = {
      {"open to others", 0777, false, 0755, false},
      {"open to its group", 0775, false, 0755, true},
      {"open to its group alone", 0770, false, 0750, true},
      {"a link to a folder open to others", 0777, true, 0755, false},
      {"open to a user its ACL names", 0755, false, 0755, false, true},
  };
  const std::string config = base + "/home/.config";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.shared && !Root()) || (c.acl && !AclsHere()) ||
        (c.linked && !RootIsRoots())) {
      std::printf("not tried here: %s (another user, an ACL or a link of the machine's)\n", c.what);
      continue;
    }
    const std::string folder = c.linked ? base + "/mine" : settings;
    fs::create_directories(folder);
    chmod(folder.c_str(), c.mode);
    if (c.shared) {
      ASSERT_EQ(chown(folder.c_str(), -1, 65534), 0);
    }
    if (c.acl) {
      ASSERT_TRUE(LetAnotherUserWrite(folder));
      ASSERT_EQ(ModeOf(folder) & 07777, 0775u);  // the mask, shown as the group's bits
    }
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

// A group of the user's own is his: Debian makes one for every user, and
// with umask 002 his folders are its to write. The player's chain of links
// from the settings folder's place into his dotfiles, through a
// ~/.config of mode 0775, is followed, and so is the settings file's link
// into another such folder, where the player is the group's one member (by
// his primary group, and on its list or not). A group with a second member
// (by primary group or on its list), or with no entry, is other users. The
// user database is nss_wrapper's, from files of the test's own: the
// machine's is never touched. The test runs itself again under it, as the
// player, once for each case.
TEST_F(InstanceLockTest, AGroupOfTheUsersOwnIsHis) {
  if (const char* player = std::getenv("ZEM_TEST_PLAYERS_SETTINGS")) {
    // As the player, in a child: this run stays root, to clean up after it.
    const pid_t run = fork();
    if (run == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(4242) != 0 || setuid(4242) != 0) _exit(3);
      InstanceLock lock = TakeInstanceLock(player);
      std::string found = Outcome(lock);
      if (found == "taken") {
        QtPlatform platform(std::move(lock));
        found += " / " + platform.SettingsReadError();
      }
      std::replace(found.begin(), found.end(), '\n', '|');
      std::printf("\nfound: %s\n", found.c_str());
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(run, &status, 0);
    EXPECT_EQ(status, 0);
    return;
  }
  if (!Root()) GTEST_SKIP() << "the player's files need root to be given to him";
  if (access(ZEM_NSS_WRAPPER, R_OK) != 0)
    GTEST_SKIP() << "no nss_wrapper here (package libnss-wrapper)";
  chmod(base.c_str(), 0755);
  const std::string home = base + "/home", dotfiles = home + "/dotfiles";
  const std::string player = home + "/.config/Brackenmoy";
  for (const std::string& f : {home + "/.config", dotfiles + "/zem", dotfiles + "/conf"}) {
    fs::create_directories(f);
    chmod(f.c_str(), 0775);
  }
  chmod(dotfiles.c_str(), 0775);
  std::ofstream(dotfiles + "/conf/Zem.conf") << "[General]\nCoin=7\n";
  fs::create_symlink(dotfiles + "/zem", player);
  fs::create_symlink(dotfiles + "/conf/Zem.conf", dotfiles + "/zem/Zem.conf");
  for (const auto& e : fs::recursive_directory_iterator(home))
    ASSERT_EQ(lchown(e.path().c_str(), 4242, 4242), 0);
  ASSERT_EQ(lchown(home.c_str(), 4242, 4242), 0);
  fs::create_directories(base + "/nss");
  const std::string users = "root:x:0:0::/root:/bin/sh\nplayer:x:4242:4242::" + home + ":/bin/sh\n";
  const std::string refused = "Zem cannot start: the settings folder|" + player + "|is a link in " +
                              home + "/.config and leads into " + dotfiles +
                              ", folders that other users can write, which Zem does not follow. "
                              "Close those folders to them (chmod go-w " + home + "/.config " +
                              dotfiles + ").";
  // Where his primary group is another, shared one.
  const std::string inUsers = "root:x:0:0::/root:/bin/sh\nplayer:x:4242:100::" + home + ":/bin/sh\n";
  const struct {
    const char* what;
    std::string passwd, group, found;
    std::string acl = {};  // a folder an ACL lets user 65534 write, made with setfacl
  } cases[] = {
      {"a group of his own", users, "root:x:0:\nplayer:x:4242:\n", "taken / "},
      {"a group of his own that lists him", users, "player:x:4242:player\n", "taken / "},
      {"a group of his own that is nobody's primary group and lists him", inUsers,
       "users:x:100:\nplayer:x:4242:player\n", "taken / "},
      {"a second user whose primary group it is", users + "mate:x:4243:4242::/:/bin/sh\n",
       "player:x:4242:\n", refused},
      {"a second member on its list", users + "mate:x:4243:4243::/:/bin/sh\n",
       "player:x:4242:player,mate\nmate:x:4243:\n", refused},
      {"no entry for the group", users, "root:x:0:\n", refused},
      {"a group named as he is that lists nobody and is not his primary group", inUsers,
       "users:x:100:\nplayer:x:4242:\n", refused},
      // As a domain's users, whose members a directory service does not list.
      {"his primary group, named otherwise and listing nobody", users, "users:x:4242:\n",
       refused},
      {"a group of his own, and an ACL on a folder on the way", users, "player:x:4242:\n",
       "Zem cannot start: the settings folder|" + player + "|leads into " + dotfiles +
           ", a folder that other users can write, which Zem does not follow. Close that folder "
           "to them (chmod go-w " + dotfiles + ").",
       dotfiles},
      {"a group of his own, and an ACL on the settings folder", users, "player:x:4242:\n",
       "taken / ", dotfiles + "/zem"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.acl.empty()) {
      if (!AclsHere()) {
        std::printf("not tried here: %s (no setfacl, package acl)\n", c.what);
        continue;
      }
      ASSERT_TRUE(LetAnotherUserWrite(c.acl));
    }
    std::ofstream(base + "/nss/passwd") << c.passwd;
    std::ofstream(base + "/nss/group") << c.group;
    const char* asan = std::getenv("ASAN_OPTIONS");
    FILE* run = popen(("env ASAN_OPTIONS=" + std::string(asan ? asan : "") +
                       ":verify_asan_link_order=0 LD_PRELOAD=" ZEM_NSS_WRAPPER
                       " NSS_WRAPPER_PASSWD=" + base + "/nss/passwd NSS_WRAPPER_GROUP=" + base +
                       "/nss/group ZEM_TEST_PLAYERS_SETTINGS=" + player + " " +
                       fs::read_symlink("/proc/self/exe").string() +
                       " --gtest_filter=InstanceLockTest.AGroupOfTheUsersOwnIsHis")
                          .c_str(),
                      "r");
    ASSERT_NE(run, nullptr);
    std::string said;
    char line[4096];
    while (std::fgets(line, sizeof line, run)) said += line;
    const int status = pclose(run);
    const size_t at = said.find("\nfound: ");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.substr(at + 8, said.find('\n', at + 1) - at - 8), c.found) << said;
    EXPECT_EQ(status, 0) << said;
    // His folder is left as he made it, unless an ACL opened it to others:
    // then it is closed to them, the ACL's mask with its group bits.
    const bool opened = c.acl == dotfiles + "/zem";
    EXPECT_EQ(ModeOf(dotfiles + "/zem") & 07777, opened ? 0755u : 0775u);
    if (!c.acl.empty()) {
      ASSERT_EQ(std::system(("setfacl -b " + c.acl + " && chmod 0775 " + c.acl).c_str()), 0);
    }
    fs::remove(dotfiles + "/zem/ZemRun.lock");
  }
}

// Where no copy can write the settings, nothing of another user's is at
// stake and no copy can save over another's: the start goes on, reads what
// it can and keeps nothing, the same with an earlier run's lock file and
// without one, and a second copy starts alike. Tried as an ordinary user
// (root's rights would pass a mode); the read-only file system and root's
// folder need root to be made, and the file system a mount namespace.
TEST_F(InstanceLockTest, WhereNoCopyCanWriteTheStartReadsAndKeepsNothing) {
  if (!CanActAsAPlayer()) GTEST_SKIP() << "root here cannot give up its powers to start as a player";
  const std::string config = base + "/home/.config";
  const std::string coin = "[General]\nCoin=7\n";
  struct Case {
    const char* what;
    std::function<bool()> make;  // false: cannot be tried here
    std::string why;             // of the folder
    std::string toKeep;          // what the player can do, which the test does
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
  // The settings file is read as it is where nobody can write it, though
  // its mode (`mode`) lets others write it.
  auto readOnlyMount = [&](bool lockFile, mode_t mode) {
    if (!Root() || unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return false;
    owned(settings, 0700);
    if (mount("tmpfs", settings.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) return false;
    std::ofstream(settings + "/Zem.conf") << coin;
    chmod((settings + "/Zem.conf").c_str(), mode);
    if (lockFile) MakeFile(settings + "/ZemRun.lock");
    GiveAway(settings);
    for (const char* f : {"/Zem.conf", "/ZemRun.lock"})
      if (fs::exists(settings + f)) GiveAway(settings + f);
    return mount(nullptr, settings.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  };
  // Left by a start under su or sudo: root's, and closed to others.
  auto roots = [&](mode_t mode) {
    if (!Root()) return false;
    fs::create_directories(settings);
    chmod(settings.c_str(), mode);
    std::ofstream(settings + "/Zem.conf") << coin;
    return true;
  };
  const std::string unwritable = "cannot be written to (Permission denied).";
  const std::string writable = "To keep them, make it writable (chmod u+w " + settings + ").";
  const std::string readOnly = "is on a read-only file system.";
  const std::string elsewhere = "To keep them, set XDG_CONFIG_HOME to a folder of your own that "
                                "you can write, and copy the settings there (mkdir -p "
                                "\"$XDG_CONFIG_HOME/Brackenmoy\" && cp -r " + settings +
                                "/. \"$XDG_CONFIG_HOME/Brackenmoy\").";
  const std::string yours = "To keep them, make it yours (sudo chown -R $USER: " + settings + ").";
  const std::vector<Case> cases = {
      {"a configuration folder the player cannot write",
       [&] {
         owned(base + "/home", 0755);
         owned(config, 0555);
         return true;
       },
       "cannot be made (Permission denied).",
       "To keep them, set XDG_CONFIG_HOME to a folder of your own that you can write, and Zem "
       "starts afresh.",
       false},
      {"a settings folder the player cannot write", [&] { return stored(false); }, unwritable,
       writable, true},
      {"a settings folder the player cannot write, with an earlier lock file",
       [&] { return stored(true); }, unwritable, writable, true},
      {"a settings folder of root's, as a start under sudo leaves it", [&] { return roots(0755); },
       "belongs to another user (user id 0).", yours, true},
      {"a settings folder of root's for him alone, as a start under su leaves it",
       [&] { return roots(0700); }, "belongs to another user (user id 0).", yours, false},
      {"a read-only file system", [&] { return readOnlyMount(false, 0600); }, readOnly, elsewhere,
       true},
      {"a read-only file system, with an earlier lock file",
       [&] { return readOnlyMount(true, 0600); }, readOnly, elsewhere, true},
      {"a read-only file system, with a settings file others may write",
       [&] { return readOnlyMount(false, 0666); }, readOnly, elsewhere, true},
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
          InstanceLock lock = TakeInstanceLock(settings);
          out = Outcome(lock);
          // A second copy meets the same, not a lock.
          out += " / " + InChild([&] { return Outcome(TakeInstanceLock(settings)); });
          {
            QtPlatform platform(std::move(lock));
            int32_t v = 0;
            out += platform.ReadSetting("Coin", v) ? " / coin " + std::to_string(v) : " / no coin";
            out += " / " + platform.SettingsNotKept();
            out += " / " + platform.SettingsMend();
            out += " / " + platform.WriteSettings({{"Coin", 8}});
          }
          return out;
        },
        true);
    const std::string note = "Its folder " + settings + " " + c.why;
    const std::string found = "not kept: " + c.why + " " + c.toKeep;
    EXPECT_EQ(seen, found + " / " + found + " / " + (c.read ? "coin 7" : "no coin") + " / " + note +
                        " / " + c.toKeep + " / " + note);
    if (c.read) {
      EXPECT_EQ(Slurp(settings + "/Zem.conf"), coin);
    }
    // What the note says to do keeps the coins from then on, or starts
    // afresh where it says so.
    const bool afresh = c.toKeep.find("afresh") != std::string::npos;
    EXPECT_EQ(Followed(c.toKeep, true), afresh ? "taken / no coin" : "taken / coin 7");
    umount2(settings.c_str(), MNT_DETACH);
    folder.Empty();
    chmod(base.c_str(), 0755);
  }
}

// With HOME unset the settings folder is "/.config/Brackenmoy", which a
// player cannot make: the start goes on, keeping nothing, as for any
// folder that cannot be made.
TEST_F(InstanceLockTest, WithoutAHomeTheStartKeepsNothing) {
  if (!CanActAsAPlayer()) GTEST_SKIP() << "root here cannot give up its powers to start as a player";
  if (fs::exists("/.config")) GTEST_SKIP() << "/.config is there: nothing to try";
  const std::string seen = InChild(
      [] {
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        if (geteuid() == 0) return std::string("root could make /.config");
        const std::string dir = SettingsFolder();
        return dir + " / " + Outcome(TakeInstanceLock(dir));
      },
      true);
  if (seen == "root could make /.config") GTEST_SKIP() << "no ordinary user to try it as";
  EXPECT_EQ(seen, "/.config/Brackenmoy / not kept: cannot be made (Permission denied). To keep "
                  "them, set XDG_CONFIG_HOME to a folder of your own that you can write, and Zem "
                  "starts afresh.");
}

// A start in a child process of its own: it takes the lock at the test's
// word, says what it found, and holds what it took until the test ends it.
class Copy {
 public:
  explicit Copy(const std::string& settings) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(pair[0]);
      char go;
      if (read(pair[1], &go, 1) != 1) _exit(3);
      const InstanceLock lock = TakeInstanceLock(settings);
      const std::string found = Outcome(lock);
      [[maybe_unused]] ssize_t n = write(pair[1], found.data(), found.size());
      n = read(pair[1], &go, 1);  // until the test ends it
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

  void Go() { [[maybe_unused]] ssize_t n = write(socket_, "g", 1); }
  // What the start found, as Outcome says it: waits 10 s at most.
  std::string Found() {
    pollfd p = {socket_, POLLIN, 0};
    if (poll(&p, 1, 10000) != 1) return "[no answer in 10 s]";
    char text[4096];
    const ssize_t n = read(socket_, text, sizeof text);
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : "[ended]";
  }

 private:
  pid_t pid_ = -1;
  int socket_ = -1;
};

// On a file system that keeps no locks (the lock call fails with ENOLCK,
// EOPNOTSUPP or EINVAL, as on a network home without its lock service) a
// name in the abstract socket namespace keeps one copy a host: a second is
// refused while the first runs, and whatever ends the first, the kernel
// lets go of the name, so nothing a killed copy leaves behind blocks a
// start. Two copies started at one instant give one. Where the name cannot
// be held, or another user's process holds it, the start goes on and says
// that a second copy is not kept out.
TEST_F(InstanceLockTest, WithoutLocksANameKeepsOneCopyAHost) {
  auto only = [&](std::set<std::string> names) {
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(settings)) left.insert(e.path().filename());
    return left == names;
  };
  for (const char* error : {"ENOLCK", "EOPNOTSUPP", "EINVAL"}) {
    SCOPED_TRACE(error);
    setenv("ZEM_TEST_NO_LOCKS", error, 1);
    InstanceLock lock = TakeInstanceLock(settings);
    ASSERT_EQ(Outcome(lock), "taken");
    EXPECT_TRUE(lock.named);
    EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
    lock.Release();
    EXPECT_EQ(InChild([&] { return Start(); }), "taken");
    // A copy killed while it ran leaves nothing that blocks the next start.
    EXPECT_EQ(InChild([&] {
                const InstanceLock held = TakeInstanceLock(settings);
                if (!held.named) return Outcome(held);
                raise(SIGKILL);
                return std::string("not killed");
              }),
              "[child ended with status 9]");
    EXPECT_EQ(Start(), "taken");
    EXPECT_TRUE(only({"ZemRun.lock"}));
  }

  // Two copies started at one instant give one, also where the one that
  // takes the name is slow to answer on it: it only yields, or waits 300 ms,
  // between its bind and its listen.
  for (const char* slow : {"", "yield", "300"}) {
    SCOPED_TRACE(*slow ? slow : "not slowed");
    setenv("ZEM_TEST_SLOW_LISTEN", slow, 1);
    for (int round = 0; round < (std::strcmp(slow, "300") == 0 ? 3 : 20); ++round) {
      Copy first(settings), second(settings);
      first.Go();
      second.Go();
      const std::multiset<std::string> found = {first.Found(), second.Found()};
      ASSERT_EQ(found, (std::multiset<std::string>{"other copy", "taken"})) << "round " << round;
    }
  }
  unsetenv("ZEM_TEST_SLOW_LISTEN");

  // Taken again by the copy that holds it, as a save does where its folder
  // came back under the same number: the name stays held.
  {
    InstanceLock held = TakeInstanceLock(settings);
    InstanceLock again = TakeInstanceLock(settings);
    ASSERT_EQ(Outcome(again), "taken");
    EXPECT_TRUE(ReplaceInstanceLock(held, again));
    EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
  }

  // The links and claims an earlier version kept one copy with are the
  // user's own: they go once the guard is held, with locks or without.
  // Anything else at such a name stays.
  for (const char* locks : {"ENOLCK", ""}) {
    SCOPED_TRACE(*locks ? "without locks" : "with locks");
    setenv("ZEM_TEST_NO_LOCKS", locks, 1);
    fs::create_symlink("host:4242:boot:1:ns:id", settings + "/ZemRun.link");
    fs::create_symlink("host:4243:boot:2:ns:id", settings + "/ZemRun.link.00c0ffee00c0ffee");
    fs::create_symlink("host:4244:boot:3:ns:id",
                       settings + "/ZemRun.link.00c0ffee00c0ffee.0badc0de0badc0de");
    MakeFile(settings + "/ZemRun.link.txt");
    if (Root()) {
      fs::create_symlink("another user's", settings + "/ZemRun.link.another");
      GiveAway(settings + "/ZemRun.link.another");
    }
    EXPECT_EQ(Start(), "taken");
    EXPECT_TRUE(Root() ? only({"ZemRun.lock", "ZemRun.link.txt", "ZemRun.link.another"})
                       : only({"ZemRun.lock", "ZemRun.link.txt"}));
    fs::remove(settings + "/ZemRun.link.txt");
    fs::remove(settings + "/ZemRun.link.another");
  }
  setenv("ZEM_TEST_NO_LOCKS", "ENOLCK", 1);

  // Another user's process holds the name: the player starts, told so.
  const std::string notOut = "not exclusive: cannot be locked (No locks available), and the other "
                             "way Zem keeps one copy at a time ";
  if (Root()) {
    struct stat folderStat;
    ASSERT_EQ(stat(settings.c_str(), &folderStat), 0);
    const std::string name = InstanceName(folderStat);
    Holder holder([&] {
      sockaddr_un address = {};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      return setgid(65534) == 0 && setuid(65534) == 0 &&
             bind(fd, reinterpret_cast<sockaddr*>(&address),
                  offsetof(sockaddr_un, sun_path) + 1 + name.size()) == 0 &&
             listen(fd, 1) == 0;
    });
    EXPECT_EQ(holder.Answer(), 'y');
    EXPECT_EQ(Start(), notOut + "is held by a process of another user (user id 65534, process " +
                           std::to_string(holder.Pid()) + ").");
    holder.Stop();
    EXPECT_EQ(Start(), "taken");
  }

  // No name can be held either: the copy starts, and says so.
  setenv("ZEM_TEST_NO_NAMES", "EPERM", 1);
  const std::string why =
      "cannot be locked (No locks available), and the other way Zem keeps one copy at a time "
      "cannot be used here (Operation not permitted).";
  InstanceLock lock = TakeInstanceLock(settings);
  EXPECT_EQ(Outcome(lock), "not exclusive: " + why);
  EXPECT_EQ(InChild([&] { return Start(); }), "not exclusive: " + why);
  {
    QtPlatform platform(std::move(lock));
    EXPECT_EQ(platform.SecondCopyNotKeptOut(), "Its lock file " + settings + "/ZemRun.lock " + why);
    EXPECT_EQ(platform.SettingsNotKept(), "");
    EXPECT_EQ(platform.WriteSettings({{"Coin", 7}}), "");
    EXPECT_EQ(Slurp(settings + "/Zem.conf"), "[General]\nCoin=7\n");
  }
  unsetenv("ZEM_TEST_NO_NAMES");
  unsetenv("ZEM_TEST_NO_LOCKS");
}

// Without locks the name is a running copy's alone, and each settings folder
// has a name of its own: a second folder of the user's keeps its own one
// copy; a child that runs another program keeps no name; a process that a
// copy which has ended left behind holds it but is no running copy.
TEST_F(InstanceLockTest, WithoutLocksTheNameIsARunningCopysAlone) {
  setenv("ZEM_TEST_NO_LOCKS", "ENOLCK", 1);
  const std::string here = settings;
  const std::string notOut = "not exclusive: cannot be locked (No locks available), and the other "
                             "way Zem keeps one copy at a time ";
  {
    const std::string other = base + "/other/Brackenmoy";
    InstanceLock first = TakeInstanceLock(here);
    InstanceLock second = TakeInstanceLock(other);
    ASSERT_EQ(Outcome(first) + " / " + Outcome(second), "taken / taken");
    EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(here)); }), "other copy");
    EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(other)); }), "other copy");
  }

  // A copy that forks a child, which runs another program (or stops before
  // it), then ends.
  for (const bool runs : {true, false}) {
    SCOPED_TRACE(runs ? "a child that runs another program" : "a child stopped before it");
    const std::string copy = InChild([&] {
      const InstanceLock lock = TakeInstanceLock(here);
      if (!lock.named) return Outcome(lock);
      int ran[2];  // closes at the child's exec
      if (pipe2(ran, O_CLOEXEC) != 0) return std::string("no pipe");
      const pid_t child = fork();
      if (child == 0) {
        if (runs) {
          // Everything else closes at the exec, the pipe to the test too;
          // the name's socket only as the lock made it.
          close_range(3, lock.fd.Get() - 1, CLOSE_RANGE_CLOEXEC);
          close_range(lock.fd.Get() + 1, ~0u, CLOSE_RANGE_CLOEXEC);
          execl("/bin/sleep", "sleep", "30", nullptr);
        }
        // Nothing but what the copy holds: the pipe to the test must close
        // when the copy ends.
        close_range(3, lock.fd.Get() - 1, 0);
        close_range(lock.fd.Get() + 1, ~0u, 0);
        raise(SIGSTOP);
        _exit(0);
      }
      close(ran[1]);
      char none;
      if (runs) [[maybe_unused]] ssize_t n = read(ran[0], &none, 1);  // until it runs sleep
      return std::to_string(child);
    });
    const pid_t child = std::atoi(copy.c_str());
    ASSERT_GT(child, 0) << copy;
    if (runs) {
      EXPECT_EQ(Start(), "taken");
    } else {
      EXPECT_EQ(Start(), notOut + "is held by a process that a copy which has ended left running.");
    }
    kill(child, SIGKILL);
  }

  unsetenv("ZEM_TEST_NO_LOCKS");
}

// A running copy takes every connection that asks its name, so that no
// queue of them, from whoever, ever reads as no copy or a copy that does not
// answer: in a flood of more than a queue holds, and in a second one after
// it; out of descriptors, when it has them again (it waits for them, and
// spends next to no time meanwhile); and after it has taken its lock anew at
// a folder made again where the one it held was moved away.
TEST_F(InstanceLockTest, WithoutLocksARunningCopyAnswersEveryFlood) {
  setenv("ZEM_TEST_NO_LOCKS", "ENOLCK", 1);
  // The copy runs its event loop, and saves each time the test writes to it:
  // 'y' where it did.
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  OwnedFd save(ends[0]), saving(ends[1]);
  Holder running(
      [&] {
        static int argc = 1;
        static char name[] = "zem";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        auto* platform = new QtPlatform(TakeInstanceLock(settings));
        auto* asked = new QSocketNotifier(saving.Get(), QSocketNotifier::Read);
        QObject::connect(asked, &QSocketNotifier::activated, [&, platform] {
          char ask;
          if (read(saving.Get(), &ask, 1) != 1) _exit(0);
          const bool saved = platform->WriteSettings({{"Coin", 7}}).empty();
          [[maybe_unused]] ssize_t n = write(saving.Get(), saved ? "y" : "n", 1);
        });
        return platform->SettingsNotKept().empty();
      },
      [] { QCoreApplication::exec(); });
  ASSERT_EQ(running.Answer(), 'y');
  saving.Reset();  // the copy's alone: it closes when the copy ends
  int queue = 4096;
  std::ifstream("/proc/sys/net/core/somaxconn") >> queue;
  // More connections than the queue holds, as fast as they go, from
  // another user where the test is root: some may find the queue full
  // before the copy has taken the ones before. Then a start.
  auto floodThenStart = [&] {
    struct stat folderStat;
    if (stat(settings.c_str(), &folderStat) != 0) return std::string("no folder");
    const std::string name = InstanceName(folderStat);
    const std::string flood = InChild(
        [&] {
          sockaddr_un address = {};
          address.sun_family = AF_UNIX;
          std::memcpy(address.sun_path + 1, name.data(), name.size());
          const auto size = offsetof(sockaddr_un, sun_path) + 1 + name.size();
          for (int i = 0; i < queue + 100; ++i) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            [[maybe_unused]] const int asked =
                connect(fd, reinterpret_cast<sockaddr*>(&address), size);
            close(fd);
          }
          return std::string("flooded");
        },
        Root());
    return flood + ", then " + InChild([&] { return Start(); });
  };
  EXPECT_EQ(floodThenStart(), "flooded, then other copy");
  EXPECT_EQ(floodThenStart(), "flooded, then other copy");

  // No descriptor left below its limit: a start is still kept out by the
  // connection it leaves waiting, which the copy cannot take yet.
  const std::string proc = "/proc/" + std::to_string(running.Pid());
  int lowest = 0;  // its lowest free descriptor
  for (struct stat st; lstat((proc + "/fd/" + std::to_string(lowest)).c_str(), &st) == 0;) ++lowest;
  rlimit was, none;
  ASSERT_EQ(prlimit(running.Pid(), RLIMIT_NOFILE, nullptr, &was), 0);
  none = {static_cast<rlim_t>(lowest), was.rlim_max};
  ASSERT_EQ(prlimit(running.Pid(), RLIMIT_NOFILE, &none, nullptr), 0);
  EXPECT_EQ(InChild([&] { return Start(); }), "other copy");
  // The processor time of all its threads, in clock ticks.
  auto spent = [&] {
    std::ifstream in(proc + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int n = 3; n < 14 && fields >> field;) ++n;  // up to utime, the 14th
    fields >> user >> system;
    return user + system;
  };
  const long before = spent();
  usleep(1000000);
  EXPECT_LT(spent() - before, sysconf(_SC_CLK_TCK) / 10) << "a second out of descriptors";
  ASSERT_EQ(prlimit(running.Pid(), RLIMIT_NOFILE, &was, nullptr), 0);
  EXPECT_EQ(floodThenStart(), "flooded, then other copy");

  // Its folder moved away: the save takes the lock anew at a folder made
  // again at its path, and saves there.
  fs::rename(settings, settings + ".moved");
  char saved = 0;
  ASSERT_EQ(write(save.Get(), "s", 1), 1);
  ASSERT_EQ(read(save.Get(), &saved, 1), 1);
  ASSERT_EQ(saved, 'y');
  EXPECT_EQ(Slurp(settings + "/Zem.conf"), "[General]\nCoin=7\n");
  EXPECT_EQ(floodThenStart(), "flooded, then other copy");
  running.Stop();
  EXPECT_EQ(Start(), "taken");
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
  Holder holder([&] {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const int fd = open(file.c_str(), O_RDONLY);
    struct flock range = {};
    range.l_type = F_RDLCK;
    return fd >= 0 && fcntl(fd, F_SETLK, &range) == 0;
  });
  if (holder.Answer() == 0) GTEST_SKIP() << "the holder could not become another user here";
  ASSERT_EQ(holder.Answer(), 'y') << "another user could not hold a lock on the lock file open to them";
  const std::string said = Start();
  EXPECT_EQ(said, "Zem cannot start: its lock file\n" + file +
                      "\nis held by a process of another user (user id 65534, process " +
                      std::to_string(holder.Pid()) + "). Move it aside (mv " + file + " " + file +
                      ".old), and Zem makes a new one of your own.");
  EXPECT_EQ(ModeOf(file) & 07777, 0600u);
  // Moved aside as the refusal says, while the other user still holds it.
  EXPECT_EQ(Followed(said, false), "taken / no coin");
  holder.Stop();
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
  const std::string settingsDir = settings;
  InstanceLock held = TakeInstanceLock(settingsDir);
  ASSERT_EQ(Outcome(held), "taken");
  EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(settingsDir)); }), "other copy");
  held.Release();

  // A copy that forks a child, which stops before its exec, then ends.
  const std::string copy = InChild([&] {
    const InstanceLock lock = TakeInstanceLock(settingsDir);
    if (lock.fd.Get() < 0) return Outcome(lock);
    const pid_t child = fork();
    if (child == 0) {
      // It keeps the lock file open, as such a child does, and nothing
      // else: the pipe to the test must close when the copy ends.
      close_range(3, lock.fd.Get() - 1, 0);
      close_range(lock.fd.Get() + 1, ~0u, 0);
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
  InstanceLock held = TakeInstanceLock(settings);
  ASSERT_EQ(Outcome(held), "taken");
  EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(other)); }, true),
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
  InstanceLock lock = TakeInstanceLock(settings);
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
      Holder holder([&] {
        static InstanceLock held;  // kept until the holder is killed
        held = TakeInstanceLock(settings);
        return held.fd.Get() >= 0;
      });
      std::string why = holder.Answer() == 'y' ? platform.WriteSettings({{"Coin", 9}}) : "no holder";
      holder.Stop();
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
  if (!RootIsRoots()) GTEST_SKIP() << "\"/\" is not root's here, so no absolute link is followed";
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
       "It leads into " + shared +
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
       "It leads into " + mine +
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
    InstanceLock lock = TakeInstanceLock(settings);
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

// What stands in the settings file's place and is not read is said at the
// start with what the player can do, and that, run as it is written by
// whoever it asks, lets the next start play: with the coins where it keeps
// them, afresh where it moves what stood there aside.
TEST_F(InstanceLockTest, EveryNoteOfTheSettingsFileEndsWithWhatWorks) {
  if (!Root() || !RootIsRoots()) GTEST_SKIP() << "another user's files need root to be made";
  const std::string conf = settings + "/Zem.conf", old = conf + ".old";
  const std::string aside = "Move it aside (mv " + conf + " " + old +
                            "), and Zem makes a new one of your own.";
  const std::string copy = "put a copy of the file it leads to in its place (mv " + conf + " " +
                           old + " && cp " + old + " " + conf + ").";
  const std::string open = ", a folder that other users can write, which Zem does not follow. ";
  auto coinsIn = [](const std::string& folder, mode_t mode) {
    fs::create_directories(folder);
    chmod(folder.c_str(), mode);
    std::ofstream(folder + "/real.conf") << kCoins;
  };
  const struct {
    const char* what;
    std::function<void()> make;
    std::string note;      // the file's reason, and what to do
    std::string followed;  // what the next start finds once that is done
    bool player;           // read by the player (user 65534), not root
  } cases[] = {
      {"another user's file",
       [&] {
         std::ofstream(conf) << kCoins;
         GiveAway(conf);
       },
       "It is a file that belongs to another user (user id 65534). " + aside, "taken / no coin",
       false},
      {"another user's pipe",
       [&] {
         ASSERT_EQ(mkfifo(conf.c_str(), 0666), 0);
         GiveAway(conf);
       },
       "It is not a plain file. " + aside, "taken / no coin", false},
      {"another user's folder",
       [&] {
         fs::create_directory(conf);
         GiveAway(conf);
       },
       "It is a folder, not a file. " + aside, "taken / no coin", false},
      {"another user's link",
       [&] {
         coinsIn(base + "/theirs", 0755);
         fs::create_symlink(base + "/theirs/real.conf", conf);
         GiveAway(conf);
       },
       "It is a link that belongs to another user (user id 65534), which Zem does not follow. "
       "Remove it (rm " + conf + ") to start afresh, or " + copy,
       "taken / coin 7", false},
      {"a link into a folder of his that others can write",
       [&] {
         coinsIn(base + "/shared", 0777);
         fs::create_symlink(base + "/shared/real.conf", conf);
       },
       "It leads into " + base + "/shared" + open + "Close that folder to them (chmod go-w " +
           base + "/shared).",
       "taken / coin 7", false},
      {"a link into a sticky folder",
       [&] {
         coinsIn(base + "/sticky", 01777);
         fs::create_symlink(base + "/sticky/real.conf", conf);
       },
       "It leads into " + base + "/sticky" + open + "A sticky folder is open to all by design: " +
           copy,
       "taken / coin 7", false},
      {"the player's link into a folder of root's that others can write",
       [&] {
         coinsIn(base + "/shared", 0777);
         fs::create_symlink(base + "/shared/real.conf", conf);
         lchown(conf.c_str(), 65534, 65534);
       },
       "It leads into " + base + "/shared" + open +
           "That folder is not yours to close: ask the administrator to close it, or " + copy,
       "taken / coin 7", true},
      {"root's file that others can write, read by the player",
       [&] {
         std::ofstream(conf) << kCoins;
         chmod(conf.c_str(), 0666);
       },
       "It cannot be closed to other users (Operation not permitted), who can write it (mode "
       "0666). To keep them, make it yours (sudo chown -R $USER: " + conf + ").",
       "taken / coin 7", true},
  };
  chmod(base.c_str(), 0755);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(settings);
    chmod(settings.c_str(), 0700);
    if (c.player) {
      ASSERT_EQ(std::system(("chown -R 65534:65534 " + base + "/home").c_str()), 0);
    }
    c.make();
    const std::string note = InChild(
        [&] {
          QtPlatform platform(TakeInstanceLock(settings));
          return platform.SettingsReadError() + " " + platform.SettingsMend();
        },
        c.player);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(Followed(note, c.player), c.followed);
    folder.Empty();
  }
}

// The user database is asked once a start, however many folders and files
// on the way its group may write: a directory service may be slow to list
// every user.
TEST_F(InstanceLockTest, TheUserDatabaseIsAskedOnceAStart) {
  if (!Root()) GTEST_SKIP() << "the player, who has not asked yet, needs root to be made";
  chmod(base.c_str(), 0755);
  fs::create_directories(settings);
  std::ofstream(settings + "/Zem.conf") << kCoins;
  chmod(settings.c_str(), 0770);
  chmod((settings + "/Zem.conf").c_str(), 0664);
  ASSERT_EQ(std::system(("chown -R 65534:65534 " + base + "/home").c_str()), 0);
  EXPECT_EQ(InChild(
                [&] {
                  gGroupsAsked = 0;
                  QtPlatform platform(TakeInstanceLock(settings));
                  int32_t coin = 0;
                  const bool read = platform.ReadSetting("Coin", coin);
                  return std::to_string(read ? coin : 0) + " / " + std::to_string(gGroupsAsked);
                },
                true),
            "7 / 1");
}

}  // namespace
