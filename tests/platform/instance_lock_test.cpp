// The single-instance lock on a real disk: only a running copy holds it (a
// child it forked does not), and a place that cannot serve (a pipe, a
// folder, a link, another user's file or folder, a folder others can write)
// is refused at once with a message naming it, never a hang.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kit/child_process.h"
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

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run = base + "/run";
    temp = base + "/tmp";
    fs::create_directories(run);
    fs::create_directories(temp);
    chmod(run.c_str(), 0700);
    // The temporary folder, as /tmp is: anyone writes, the sticky bit set.
    chmod(temp.c_str(), 01777);
    fallback = temp + "/ZemRun-" + std::to_string(geteuid());
  }

  // A start with XDG_RUNTIME_DIR as given ("" for unset); the lock, if
  // taken, is let go at once.
  std::string Start(const std::string& runtime) {
    const InstanceLock lock = TakeInstanceLock(QString::fromStdString(runtime),
                                               QString::fromStdString(temp));
    if (lock.fd >= 0) close(lock.fd);
    return Outcome(lock);
  }

  ScratchFolder folder{"lock"};
  const std::string base = folder.Path();
  std::string run, temp, fallback;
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

// The lock file, whether in the runtime folder or in the fallback one.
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
  for (const bool unset : {false, true}) {
    const std::string folder = unset ? fallback : run;
    if (unset) {
      ASSERT_EQ(Start(""), "taken");  // makes the fallback folder
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (unset ? ", XDG_RUNTIME_DIR unset" : ""));
      if (c.needsRoot && !Root()) continue;
      const std::string path = folder + "/ZemRun.lock";
      fs::remove(path);  // what the last start made
      c.make(path);
      EXPECT_EQ(Start(unset ? "" : run), "Zem cannot start: its lock file\n" + path + "\n" + c.why);
      fs::remove_all(path);
      EXPECT_EQ(Start(unset ? "" : run), "taken");
    }
  }
}

// XDG_RUNTIME_DIR unset, or naming no folder: the lock goes in a folder of
// the user's own under the temporary folder, made for the user alone.
TEST_F(InstanceLockTest, WithoutARuntimeFolderTheLockHasAFolderOfItsOwn) {
  const mode_t oldMask = umask(0);  // a permissive umask does not open it up
  for (const std::string& runtime : {std::string(), base + "/missing", base + "/file"}) {
    SCOPED_TRACE("XDG_RUNTIME_DIR=" + runtime);
    MakeFile(base + "/file");
    const InstanceLock lock = TakeInstanceLock(QString::fromStdString(runtime),
                                               QString::fromStdString(temp));
    EXPECT_EQ(Outcome(lock), "taken");
    struct stat st;
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    ASSERT_EQ(lstat((fallback + "/ZemRun.lock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Nothing was put straight into the temporary folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator{}), 1);
    if (lock.fd >= 0) close(lock.fd);
    fs::remove_all(fallback);
  }
  umask(oldMask);
}

TEST_F(InstanceLockTest, AFallbackFolderThatCannotServeIsNamed) {
  const std::vector<Case> cases = {
      {"open to others",
       [](const std::string& p) {
         fs::create_directory(p);
         chmod(p.c_str(), 0777);
       },
       "can be written by other users (mode 0777).", false},
      {"open to its group",
       [](const std::string& p) {
         fs::create_directory(p);
         chmod(p.c_str(), 0770);
       },
       "can be written by other users (mode 0770).", false},
      {"a link to the user's own folder",
       [this](const std::string& p) {
         fs::create_directory(base + "/mine");
         chmod((base + "/mine").c_str(), 0700);
         fs::create_symlink(base + "/mine", p);
       },
       "is a link, not a folder.", false},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "is a pipe, not a folder.", false},
      {"a plain file", MakeFile, "is a plain file, not a folder.", false},
      {"another user's folder",
       [](const std::string& p) {
         fs::create_directory(p);
         chmod(p.c_str(), 0700);
         GiveAway(p);
       },
       "belongs to another user (user id 65534).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !Root()) continue;
    c.make(fallback);
    EXPECT_EQ(Start(""),
              "Zem cannot start: the folder of its lock file\n" + fallback + "\n" + c.why);
    fs::remove_all(fallback);
  }
  // Nor does a temporary folder that cannot be written hang or pass in silence.
  if (!Root()) {
    chmod(temp.c_str(), 0555);
    EXPECT_EQ(Start(""), "Zem cannot start: the folder of its lock file\n" + fallback +
                             "\ncannot be made (Permission denied).");
  }
}

// The kernel's part: a running copy holds the lock against another process;
// a child it forked and that never reached its exec does not keep it once
// the copy has ended.
TEST_F(InstanceLockTest, OnlyARunningCopyHoldsTheLock) {
  for (const bool unset : {false, true}) {
    SCOPED_TRACE(unset ? "XDG_RUNTIME_DIR unset" : "in the runtime folder");
    const QString runtime = unset ? QString() : QString::fromStdString(run);
    const QString tempDir = QString::fromStdString(temp);
    const InstanceLock held = TakeInstanceLock(runtime, tempDir);
    ASSERT_EQ(Outcome(held), "taken");
    EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(runtime, tempDir)); }), "other copy");
    close(held.fd);

    // A copy that forks a child, which stops before its exec, then ends.
    const std::string copy = InChild([&] {
      const InstanceLock lock = TakeInstanceLock(runtime, tempDir);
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
    EXPECT_EQ(InChild([&] { return Outcome(TakeInstanceLock(runtime, tempDir)); }), "taken");
    kill(stopped, SIGKILL);
  }
}

}  // namespace
