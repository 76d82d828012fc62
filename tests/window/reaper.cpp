// Runs a real-window test's script and leaves nothing of it running. It is a
// child subreaper: whatever the script starts stays below it, the orphan of a
// killed program (a launcher its library forked, a child stopped before its
// exec) included, where it would otherwise go to init and run on after the
// test; CTest's kill at a timeout, which walks the tree from here, reaches
// them too. Once the script has ended, every process still below is killed
// and reaped, again until none is left, and each is named on stderr, since
// a test that leaves one behind has a fault to find:
//   zem_reaper: left running by the test, ended: 1234 Xvfb -displayfd 5 ...
// A SIGTERM, SIGINT or SIGHUP (CTest's, a terminal's) goes on to the script,
// which is killed outright if it has not ended three seconds later. Exits
// with the script's status (a skip's 77 too), or 128 and the signal's number
// where a signal ended it, as a shell would.
// scripts/test.sh runs each whole CTest run below one too, with --left: its
// output is the tests', so each process ended goes to FILE instead, appended
// as "PID COMMAND" on a line of its own, for the caller to name and fail on.
// usage: zem_reaper [--left FILE] program [argument...]
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct Process {
  pid_t pid;
  bool ended;  // a zombie, gone but for its status: not left running
};

// The processes whose parent is this one, as /proc has them now.
std::vector<Process> Children() {
  std::vector<Process> children;
  DIR* proc = opendir("/proc");
  if (!proc) return children;
  const pid_t self = getpid();
  while (dirent* entry = readdir(proc)) {
    char* end;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (*end != '\0' || pid <= 0) continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2) continue;
    if (parent == self) children.push_back({static_cast<pid_t>(pid), state == 'Z'});
  }
  closedir(proc);
  return children;
}

// Its command line; a process on its way out has none left, only its name.
std::string CommandOf(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream file(proc + "/cmdline", std::ios::binary);
  std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!command.empty() && command.back() == '\0') command.pop_back();
  for (char& c : command)
    if (c == '\0') c = ' ';
  if (command.empty()) {
    std::ifstream comm(proc + "/comm");
    std::getline(comm, command);
    command = "[" + command + "]";
  }
  return command;
}

// Kills every process below this one, naming each that still ran (on
// stderr, or as "PID COMMAND" on `left` where that is open), and reaps them;
// the orphans each kill makes come up here, and go the same way.
void EndEverythingBelow(FILE* left) {
  std::set<pid_t> named;
  for (;;) {
    const std::vector<Process> children = Children();
    for (const Process& child : children) {
      if (!child.ended && named.insert(child.pid).second) {
        const std::string command = CommandOf(child.pid);
        if (left)
          std::fprintf(left, "%d %s\n", static_cast<int>(child.pid), command.c_str());
        else
          std::fprintf(stderr, "zem_reaper: left running by the test, ended: %d %s\n",
                       static_cast<int>(child.pid), command.c_str());
      }
      kill(child.pid, SIGKILL);
    }
    // Each one killed ends at once: wait for one, then look again. With none
    // seen, one may have come up since the look; ECHILD says none is left.
    const pid_t reaped = waitpid(-1, nullptr, children.empty() ? WNOHANG : 0);
    if (reaped < 0 && errno == ECHILD) return;
    if (reaped == 0) usleep(1000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  FILE* left = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--left") == 0) {
    // Opened before anything runs, so that a place it cannot be written
    // ends this at once rather than losing the names at the end; its
    // descriptor stays out of the program.
    const int fd = open(argv[2], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || !(left = fdopen(fd, "a"))) {
      std::fprintf(stderr, "zem_reaper: cannot write %s: %s\n", argv[2], std::strerror(errno));
      return 2;
    }
    argc -= 2;
    argv += 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: zem_reaper [--left FILE] program [argument...]\n");
    return 2;
  }
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    std::perror("zem_reaper: PR_SET_CHILD_SUBREAPER");
    return 2;
  }
  // Every signal this waits for is blocked, and taken in turn below: none
  // comes between a look and a wait. One that came ignored (a shell's
  // background job ignores SIGINT) would never come at all: each is set to
  // its default first. The script gets the mask and the dispositions as
  // they were.
  constexpr int kWanted[] = {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGALRM};
  struct sigaction was[std::size(kWanted)], plain = {};
  plain.sa_handler = SIG_DFL;
  sigset_t wanted, old;
  sigemptyset(&wanted);
  for (size_t i = 0; i < std::size(kWanted); ++i) {
    sigaction(kWanted[i], &plain, &was[i]);
    sigaddset(&wanted, kWanted[i]);
  }
  sigprocmask(SIG_BLOCK, &wanted, &old);
  signal(SIGPIPE, SIG_IGN);

  const pid_t script = fork();
  if (script < 0) {
    std::perror("zem_reaper: fork");
    return 2;
  }
  if (script == 0) {
    signal(SIGPIPE, SIG_DFL);
    for (size_t i = 0; i < std::size(kWanted); ++i) sigaction(kWanted[i], &was[i], nullptr);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "zem_reaper: cannot run %s: %s\n", argv[1], std::strerror(errno));
    _exit(127);
  }

  int status = -1;
  bool told = false;
  while (status < 0) {
    siginfo_t info;
    if (sigwaitinfo(&wanted, &info) < 0) continue;
    switch (info.si_signo) {
      case SIGCHLD: {
        // The orphans that come up here end too while the script runs.
        int st;
        pid_t pid;
        while ((pid = waitpid(-1, &st, WNOHANG)) > 0)
          if (pid == script) status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        break;
      }
      case SIGALRM:
        kill(script, SIGKILL);
        break;
      default:
        kill(script, info.si_signo);
        if (!told) alarm(3);
        told = true;
    }
  }
  alarm(0);
  EndEverythingBelow(left);
  if (left && std::fclose(left) != 0) {
    std::perror("zem_reaper: the list of what was left");
    return status == 0 ? 2 : status;
  }
  return status;
}
