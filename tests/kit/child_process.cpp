/*
 * Runs test code in a forked child whose string comes back through a pipe, and finds out by trying
 * whether files can be given to another user or opened to one by ACL. Those two trials keep their
 * answer in a static, so each runs once per process. The rest reads the kernel's counters under
 * /proc and manages temporary folders.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

std::string InChild(const std::function<std::string()>& fn, bool unprivileged) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    // Groups are given up before the user, because after setuid the process may no longer change
    // them.
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(3);
    const std::string out = fn();
    [[maybe_unused]] ssize_t n = write(pipeFds[1], out.data(), out.size());
    // _exit skips the exit handlers and stdio buffers that fork copied from the parent.
    _exit(0);
  }
  // While the parent holds a write end, read never reports the end and the loop below would hang.
  close(pipeFds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after draining the pipe: a child with more output than the pipe holds blocks
  // until it is read.
  waitpid(pid, &status, 0);
  // The status reported is the raw wait status, so exit code 3 appears as 768.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return out + "[child ended with status " + std::to_string(status) + "]";
  return out;
}

bool CanBeOtherUsers() {
  static const bool can = [] {
    char path[] = "/tmp/zem-owner-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    const bool given = fchown(fd, 65534, 65534) == 0;
    close(fd);
    unlink(path);
    return given;
  }();
  return can;
}

bool CanActAsAPlayer() { return geteuid() != 0 || CanBeOtherUsers(); }

bool RootIsRoots() {
  struct stat st;
  return stat("/", &st) == 0 && st.st_uid == 0;
}

bool LetAnotherUserWrite(const std::string& path) {
  const std::string quoted = "'" + path + "'";  // the tests' paths hold no quote
  return std::system(("setfacl -m u:65534:rwx " + quoted + " 2>/dev/null").c_str()) == 0;
}

bool AclsHere() {
  static const bool can = [] {
    char path[] = "/tmp/zem-acl-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    close(fd);
    const bool done = LetAnotherUserWrite(path);
    unlink(path);
    return done;
  }();
  return can;
}

int64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  throw std::runtime_error("no count of bytes read in /proc/self/io");
}

int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = -1;
  statm >> size >> resident;
  // The -1 survives when the file cannot be read.
  if (resident < 0) throw std::runtime_error("no resident size in /proc/self/statm");
  return resident * sysconf(_SC_PAGESIZE);
}

ScratchFolder::ScratchFolder(const std::string& what) {
  std::string pattern = "/tmp/zem-" + what + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder for " + pattern);
  path_ = pattern;
}

void ScratchFolder::Empty() {
  namespace fs = std::filesystem;
  std::error_code e;
  struct stat own {};
  const bool known = stat(path_.c_str(), &own) == 0;
  chmod(path_.c_str(), 0700);
  // The walk yields a folder before entering it, so the chmod comes in time; links are skipped
  // because chmod would follow them.
  for (auto it = fs::recursive_directory_iterator(path_, e); !e && it != fs::end(it);
       it.increment(e))
    if (it->is_directory() && !it->is_symlink()) chmod(it->path().c_str(), 0777);
  for (const auto& entry : fs::directory_iterator(path_, e)) fs::remove_all(entry.path(), e);
  if (known) chmod(path_.c_str(), own.st_mode & 07777);
}

ScratchFolder::~ScratchFolder() {
  Empty();
  std::error_code e;
  // This removes only an empty folder, hence Empty() first; the error code keeps the destructor
  // from throwing.
  std::filesystem::remove(path_, e);
}
