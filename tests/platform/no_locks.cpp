// A file system that keeps no locks, and a host where no name can be held
// in the abstract socket namespace, as the program meets them: while
// ZEM_TEST_NO_LOCKS names an error (ENOLCK, EOPNOTSUPP or EINVAL, or its
// number) every record lock call fails with it, as on a network home whose
// lock service is absent; while ZEM_TEST_NO_NAMES names one (EPERM, say),
// binding a socket to such a name fails with it; while ZEM_TEST_SLOW_LISTEN
// is "yield", or a number of milliseconds, a listen on a socket yields the
// processor, or waits that long, first, as a copy slowed between its bind
// and its listen would; while ZEM_TEST_NO_CHMOD names an error, every
// fchmod fails with it, as on a file whose mode its file system keeps.
// Preloaded into the program by the window tests, and linked into the
// platform tests, where the program's own calls reach these definitions
// first. Every other call goes through unchanged.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The error the variable names; 0 while it is unset.
int Named(const char* variable) {
  const char* name = std::getenv(variable);
  if (!name || !*name) return 0;
  static const struct {
    const char* name;
    int error;
  } known[] = {{"ENOLCK", ENOLCK}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EINVAL", EINVAL},
               {"EPERM", EPERM},   {"ENOSYS", ENOSYS},         {"EACCES", EACCES}};
  for (const auto& k : known)
    if (std::strcmp(k.name, name) == 0) return k.error;
  return std::atoi(name);
}

bool IsLockCall(int cmd) {
  switch (cmd) {
    case F_GETLK:
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
      return true;
    default:
      return false;
  }
}

template <typename Fn>
Fn Real(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

int Fcntl(const char* name, int fd, int cmd, void* arg) {
  if (IsLockCall(cmd)) {
    if (const int error = Named("ZEM_TEST_NO_LOCKS")) {
      errno = error;
      return -1;
    }
  }
  using Call = int (*)(int, int, ...);
  static Call realFcntl = Real<Call>("fcntl");
  static Call realFcntl64 = Real<Call>("fcntl64");
  Call call = std::strcmp(name, "fcntl64") == 0 && realFcntl64 ? realFcntl64 : realFcntl;
  return call(fd, cmd, arg);
}

}  // namespace

// Every argument fcntl takes is an int or a pointer, and both pass in the
// same register.
extern "C" int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return Fcntl("fcntl", fd, cmd, arg);
}

extern "C" int fcntl64(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return Fcntl("fcntl64", fd, cmd, arg);
}

extern "C" int bind(int fd, const sockaddr* address, socklen_t size) {
  const auto* unix = reinterpret_cast<const sockaddr_un*>(address);
  if (address->sa_family == AF_UNIX && size > sizeof(sa_family_t) && unix->sun_path[0] == '\0') {
    if (const int error = Named("ZEM_TEST_NO_NAMES")) {
      errno = error;
      return -1;
    }
  }
  using Call = int (*)(int, const sockaddr*, socklen_t);
  static Call real = Real<Call>("bind");
  return real(fd, address, size);
}

extern "C" int fchmod(int fd, mode_t mode) {
  if (const int error = Named("ZEM_TEST_NO_CHMOD")) {
    errno = error;
    return -1;
  }
  using Call = int (*)(int, mode_t);
  static Call real = Real<Call>("fchmod");
  return real(fd, mode);
}

extern "C" int listen(int fd, int backlog) {
  if (const char* slow = std::getenv("ZEM_TEST_SLOW_LISTEN"); slow && *slow) {
    if (std::strcmp(slow, "yield") == 0)
      sched_yield();
    else
      usleep(static_cast<useconds_t>(std::atoi(slow)) * 1000);
  }
  using Call = int (*)(int, int);
  static Call real = Real<Call>("listen");
  return real(fd, backlog);
}
