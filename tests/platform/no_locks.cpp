// A file system that keeps no locks, and one where no link can be made, as
// the program meets them: while ZEM_TEST_NO_LOCKS names an error (ENOLCK,
// EOPNOTSUPP or EINVAL, or its number) every record lock call fails with
// it, as on a network home whose lock service is absent; while
// ZEM_TEST_NO_LINKS names one (EPERM, say), making a link fails with it,
// and while ZEM_TEST_NO_CLAIMS does, making any link but the lock link.
// Preloaded into the program by the window tests, and linked into the
// platform tests, where the program's own calls reach these definitions
// first. Every other call goes through unchanged.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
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

extern "C" int symlinkat(const char* target, int dir, const char* name) {
  int error = Named("ZEM_TEST_NO_LINKS");
  if (!error && std::strcmp(name, "ZemRun.link") != 0) error = Named("ZEM_TEST_NO_CLAIMS");
  if (error) {
    errno = error;
    return -1;
  }
  using Call = int (*)(const char*, int, const char*);
  static Call real = Real<Call>("symlinkat");
  return real(target, dir, name);
}
