// Preloaded into the program by the lock test: every child that fork makes
// stops before it can exec, and stays stopped, as a library's helper process
// stuck on its way to its own program would. A SIGCONT stops it again, and
// it ignores SIGHUP, so neither what the kernel sends to a process group
// left behind by its parent nor anything else lets it go on. Each child
// writes its process id, one a line, to the file named by ZEM_TEST_FORK_LOG
// first, for the test to find it and end it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" pid_t fork() {
  using Fork = pid_t (*)();
  static const Fork realFork = reinterpret_cast<Fork>(dlsym(RTLD_NEXT, "fork"));
  const pid_t pid = realFork();
  if (pid != 0) return pid;
  signal(SIGHUP, SIG_IGN);
  if (const char* log = std::getenv("ZEM_TEST_FORK_LOG")) {
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%d\n", static_cast<int>(getpid()));
    if (fd >= 0 && n > 0) {
      [[maybe_unused]] ssize_t written = write(fd, line, static_cast<size_t>(n));
      close(fd);
    }
  }
  for (;;) raise(SIGSTOP);
}
