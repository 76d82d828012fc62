#include "platform/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/own_links.h"
#include "app/settings_file.h"

void (*gLockStepHook)(int step) = nullptr;

namespace {

void Step(int step) {
  if (gLockStepHook) gLockStepHook(step);
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What stands at a place where a plain file, a folder or a link was wanted.
QString KindOf(mode_t mode) {
  if (S_ISREG(mode)) return QStringLiteral("a plain file");
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISLNK(mode)) return QStringLiteral("a link");
  if (S_ISFIFO(mode)) return QStringLiteral("a pipe");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("a device");
}

bool OthersWrite(const struct stat& st) { return st.st_mode & (S_IWGRP | S_IWOTH); }

QString Foreign(uid_t owner) {
  return QStringLiteral("belongs to another user (user id %1).").arg(owner);
}

// Why what lstat or fstat found cannot serve as the user's own lock file or
// folder; empty when it can. Owned by the user means by the effective user:
// a copy run as root treats a file of any other user as foreign.
QString Unfit(const struct stat& st, bool folder) {
  const bool rightKind = folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
  if (!rightKind)
    return QStringLiteral("is %1, not a %2.")
        .arg(KindOf(st.st_mode), folder ? QStringLiteral("folder") : QStringLiteral("plain file"));
  if (st.st_uid != geteuid()) return Foreign(st.st_uid);
  if (folder && OthersWrite(st))
    return QStringLiteral("can be written by other users (mode %1).")
        .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
  return {};
}

QString Unseen(int error) { return QStringLiteral("cannot be examined (%1).").arg(Reason(error)); }

void Refuse(InstanceLock& lock, const QString& what, const QString& path, const QString& why) {
  lock.what = what;
  lock.path = path;
  lock.why = why;
  lock.problem = QStringLiteral("Zem cannot start: %1\n%2\n%3").arg(what, path, why);
}

bool FullPath(const QString& path) { return path.startsWith(QLatin1Char('/')); }

bool ReadOnlyFileSystem(int fd) {
  struct statvfs fs;
  return fstatvfs(fd, &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

// Earlier versions made the settings folder with the user's umask, which on
// many systems (a group of the user's own, umask 002) leaves it writable by
// the group. The folder is the user's, and Zem's alone: it is closed to
// others' writing rather than refused, so those players still start. Where
// that cannot be done, the check that follows names the folder.
void CloseToOthers(int pathFd) {
  const int fd = openat(pathFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0) fchmod(fd, st.st_mode & 07777 & ~(S_IWGRP | S_IWOTH));
  close(fd);
}

// The settings folder at `name`, as its path leads there now: the folders
// above it looked up by name, as the system gives the home, and from there
// the one rule for links. Open as a path; or -1 with `why` where the rule is
// broken or no folder stands there, else with `error`.
int ReachFolder(const QByteArray& name, QString& why, int& error) {
  const int slash = name.lastIndexOf('/');
  const std::string parent = slash == 0 ? "/" : name.left(slash).toStdString();
  const OwnedFd parentFd(open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (parentFd.Get() < 0) {
    error = errno;
    return -1;
  }
  Way way;
  why = QString::fromStdString(
      FollowOwnLinks(parentFd.Get(), parent, name.mid(slash + 1).toStdString(), way));
  if (!why.isEmpty()) return -1;
  error = way.error ? way.error : way.exists ? 0 : ENOENT;
  if (error) return -1;
  if (!S_ISDIR(way.entry.st_mode)) {
    why = Unfit(way.entry, true);
    return -1;
  }
  const int fd = openat(way.dir, way.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) error = errno;
  return fd;
}

// The settings folder, open, made for the user alone if it is missing; -1
// with lock.problem set when it cannot serve, or with lock.notKept set when
// it cannot be made. It must be written by nobody but the user, or another
// user could put a lock file of theirs in the place of this one, or a link
// in the settings file's place that turns the next save onto a file of the
// player's. Links in its place are followed by the one rule for links. A
// folder of root's that nobody else can write (left by
// a start under sudo) is read, and kept from writes with lock.notKept.
int OpenSettingsFolder(const QString& dir, InstanceLock& lock) {
  const QString what = QStringLiteral("the folder of its lock file");
  auto refuse = [&](const QString& why) {
    Refuse(lock, what, dir, why);
    return -1;
  };
  if (!FullPath(dir))
    return refuse(QStringLiteral("is not a full path: it would lie in whatever folder Zem was "
                                 "started from."));
  const QByteArray name = QFile::encodeName(dir);
  struct stat st;
  if (const int error = MakeFolders(name.toStdString())) {
    if (lstat(name.constData(), &st) == 0) {
      QString why = Unfit(st, true);
      if (why.isEmpty()) why = QStringLiteral("cannot be made (%1).").arg(Reason(error));
      return refuse(why);
    }
    // Nothing there, and nothing can be made: no copy can keep anything.
    lock.notKept = QStringLiteral("cannot be made (%1).").arg(Reason(error));
    return -1;
  }
  QString why;
  int error = 0;
  const int fd = ReachFolder(name, why, error);
  if (fd < 0)
    return refuse(why.isEmpty() ? QStringLiteral("cannot be opened (%1).").arg(Reason(error)) : why);
  // Checked on what was opened, not on the name, which may have changed.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && OthersWrite(st))
    CloseToOthers(fd);
  if (fstat(fd, &st) != 0) {
    why = Unseen(errno);
  } else if (S_ISDIR(st.st_mode) && (st.st_uid == geteuid() || st.st_uid == 0) &&
             OthersWrite(st) && ReadOnlyFileSystem(fd)) {
    // Nobody can write on a read-only file system, whatever the mode says.
    lock.notKept = QStringLiteral("is on a read-only file system.");
  } else if (S_ISDIR(st.st_mode) && st.st_uid == 0 && geteuid() != 0 && !OthersWrite(st)) {
    lock.notKept = Foreign(0);
  } else {
    why = Unfit(st, true);
  }
  if (!why.isEmpty()) {
    close(fd);
    return refuse(why);
  }
  return fd;
}

// Why no save can go into the folder, where it is the user's own; "" when
// one can.
QString Unwritable(int folderFd) {
  if (ReadOnlyFileSystem(folderFd)) return QStringLiteral("is on a read-only file system.");
  if (faccessat(folderFd, ".", W_OK, AT_EACCESS) == 0) return {};
  const int error = errno;
  if (error == EROFS) return QStringLiteral("is on a read-only file system.");
  return QStringLiteral("cannot be written to (%1).").arg(Reason(error));
}

// The user who runs process `pid`, or -1 where it cannot be seen.
long OwnerOf(pid_t pid) {
  struct stat st;
  if (stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0) return -1;
  return st.st_uid;
}

// ---- the lock link, for a file system that keeps no locks ----
//
// The link's text names the copy that made it, enough for another copy to
// tell whether it still runs: "<host>:<process>:<boot>:<start>:<process
// namespace>:<machine>". A link is cleared only where its copy has surely
// ended: a process of this machine's namespace that is gone or started at
// another moment, or one of an earlier boot of this machine. Where that
// cannot be told (another process namespace, /proc unreadable, a field the
// copy could not fill), the link is taken for a running copy's and named,
// never cleared.

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// When the process started, in clock ticks since the machine booted: the
// 22nd field of /proc/<process>/stat; "" where it cannot be read. With the
// boot, it tells the process from a later one given the same number.
std::string StartTime(const std::string& process) {
  const std::string stat = FirstLine("/proc/" + process + "/stat");
  const size_t name = stat.rfind(')');  // the name may hold spaces and brackets
  if (name == std::string::npos) return {};
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)  // the fields after the name start at the third
    if (i == 22) return field;
  return {};
}

// The process namespace whose numbers this copy's pid and /proc give; ""
// where /proc is of another namespace (its numbers would name other
// processes) or cannot be read.
std::string ProcessSpace() {
  char text[64];
  ssize_t n = readlink("/proc/self", text, sizeof text - 1);
  if (n <= 0 || std::string(text, static_cast<size_t>(n)) != std::to_string(getpid())) return {};
  n = readlink("/proc/self/ns/pid", text, sizeof text - 1);  // "pid:[4026531836]"
  const std::string ns = n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
  const size_t open = ns.find('['), close = ns.find(']');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) return {};
  return ns.substr(open + 1, close - open - 1);
}

// What the link of a copy on this machine, in this namespace, would say
// but for its process.
struct Identity {
  std::string host = HostName();
  std::string boot = FirstLine("/proc/sys/kernel/random/boot_id");
  std::string space = ProcessSpace();
  std::string machine = [] {
    const std::string id = FirstLine("/etc/machine-id");
    return id.empty() ? FirstLine("/var/lib/dbus/machine-id") : id;
  }();
};

std::string LinkText() {
  const Identity me;
  return me.host + ":" + std::to_string(getpid()) + ":" + me.boot + ":" + StartTime("self") + ":" +
         me.space + ":" + me.machine;
}

struct LinkOwner {
  std::string host, boot, start, space, machine;
  pid_t pid = 0;
};

bool Only(const std::string& text, const char* allowed) {
  return text.find_first_not_of(allowed) == std::string::npos;
}

// The owner a link's text names, where the text is exactly what a copy of
// Zem writes: six fields, or the four of an earlier version (which named no
// namespace or machine). false for anything else.
bool ParseLink(const std::string& text, LinkOwner& owner) {
  std::vector<std::string> f;
  for (size_t from = 0;;) {
    const size_t colon = text.find(':', from);
    f.push_back(text.substr(from, colon - from));
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  if (f.size() == 4) f.resize(6);
  constexpr char kDigits[] = "0123456789";
  constexpr char kHex[] = "0123456789abcdef";
  if (f.size() != 6 || f[0].empty() || !Only(f[0], "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ||
      f[1].empty() || f[1].size() > 10 || f[1][0] == '0' || !Only(f[1], kDigits) ||
      !Only(f[2], "0123456789abcdef-") || !Only(f[3], kDigits) || !Only(f[4], kDigits) ||
      !Only(f[5], kHex))
    return false;
  const long long pid = std::stoll(f[1]);
  if (pid > INT_MAX) return false;
  owner = {f[0], f[2], f[3], f[4], f[5], static_cast<pid_t>(pid)};
  return true;
}

enum class Owner {
  Runs,     // a copy that runs
  Ended,    // a copy that has surely ended
  Nobody,   // text Zem never writes
  Unknown,  // a copy this one cannot judge: taken for a running one, and named
};
struct Verdict {
  Owner owner;
  QString why;  // for Unknown: what the refusal says of the link
};

Verdict Judge(const std::string& text) {
  LinkOwner o;
  if (!ParseLink(text, o)) return {Owner::Nobody, {}};
  const Identity me;
  const QString host = QString::fromStdString(o.host);
  auto unknown = [&](const QString& where, const QString& why = {}) {
    return Verdict{Owner::Unknown,
                   QStringLiteral("was made by a copy of Zem %1 (process %2)%3. If none runs "
                                  "there now, remove it, and Zem starts.")
                       .arg(where)
                       .arg(o.pid)
                       .arg(why)};
  };
  const QString untold = QStringLiteral(
      ", and whether it runs still cannot be told here: the link, or /proc, says too little");
  const QString onHost = QStringLiteral("on the host %1").arg(host);
  if (o.host != me.host) return unknown(onHost);
  if (o.boot.empty() || me.boot.empty()) return unknown(onHost, untold);
  if (o.boot != me.boot) {
    // Another boot of this machine has ended every copy it ran; a machine
    // of the same name that shares the folder may run its copy still.
    if (o.machine.empty() || me.machine.empty()) return unknown(onHost, untold);
    if (o.machine == me.machine) return {Owner::Ended, {}};
    return unknown(QStringLiteral("on another host named %1").arg(host));
  }
  if (o.space.empty() || me.space.empty()) return unknown(onHost, untold);
  if (o.space != me.space)
    return unknown(QStringLiteral("in a sandbox or another process namespace on this host"),
                   QStringLiteral(", whose processes this copy cannot see"));
  if (kill(o.pid, 0) != 0 && errno == ESRCH) return {Owner::Ended, {}};
  if (o.start.empty()) return unknown(onHost, untold);
  const std::string start = StartTime(std::to_string(o.pid));
  if (start.empty()) {
    if (kill(o.pid, 0) != 0 && errno == ESRCH) return {Owner::Ended, {}};  // ended meanwhile
    return unknown(onHost, untold);
  }
  return {start == o.start ? Owner::Runs : Owner::Ended, {}};
}

std::string ReadLink(int dir, const std::string& name) {
  char text[PATH_MAX];
  const ssize_t n = readlinkat(dir, name.c_str(), text, sizeof text - 1);
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

// The name of the claim on clearing `stale` from `name`: one for each stale
// text, so that the copies that would clear it take turns.
std::string ClaimName(const std::string& name, const std::string& stale) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const unsigned char c : stale) hash = (hash ^ c) * 1099511628211ull;
  char tag[20];
  std::snprintf(tag, sizeof tag, ".%016llx", static_cast<unsigned long long>(hash));
  return name + tag;
}

// Clears the link `name` while it still holds `stale`, the text of a copy
// that has ended. Only the copy whose claim (a link made in one step, naming
// it) stands clears it, and only after reading the stale text there once
// more: nothing but a clearer of that same text can change the name while
// it holds it, so no link that a running copy made is ever moved or
// removed. A claim left by a clearer that ended is cleared the same way.
// 0 once the stale text is gone from the name; EBUSY while a running copy
// clears it; ECANCELED where a claim is refused (lock.problem); else the
// errno of a failure.
int ClearStale(int dir, const std::string& name, const std::string& stale, const std::string& mine,
               InstanceLock& lock, int depth = 0) {
  const std::string claim = ClaimName(name, stale);
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (symlinkat(mine.c_str(), dir, claim.c_str()) == 0) {
      int error = 0;
      if (ReadLink(dir, name) == stale) {
        Step(kStaleLinkClaimed);
        if (unlinkat(dir, name.c_str(), 0) != 0) error = errno;
      }
      unlinkat(dir, claim.c_str(), 0);
      return error;
    }
    if (errno != EEXIST) return errno;
    const std::string other = ReadLink(dir, claim);
    if (other.empty()) {
      if (errno == ENOENT) continue;  // let go of meanwhile
      return EEXIST;                  // something else stands at the claim's name
    }
    const Verdict clearer = Judge(other);
    if (clearer.owner == Owner::Runs) return EBUSY;
    if (clearer.owner == Owner::Unknown) {
      Refuse(lock, QStringLiteral("the claim on its lock link"),
             QDir(lock.folder).filePath(QString::fromStdString(claim)), clearer.why);
      return ECANCELED;
    }
    if (depth == 3) return ELOOP;
    if (const int error = ClearStale(dir, claim, other, mine, lock, depth + 1)) return error;
  }
  return EBUSY;
}

// The lock as a link, made in one step (a name is made once or not at all,
// on every file system), where the lock file cannot be locked because of
// `lockError`.
void TakeLockLink(int dir, const QString& lockError, InstanceLock& lock) {
  const QString path = QDir(lock.folder).filePath(QLatin1String(kLockLinkName));
  const QString what = QStringLiteral("its lock link");
  const std::string text = LinkText();
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (symlinkat(text.c_str(), dir, kLockLinkName) == 0) {
      lock.link = text;
      return;
    }
    int error = errno;
    struct stat st;
    if (error == EEXIST && fstatat(dir, kLockLinkName, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile
      error = errno;
    }
    if (error != EEXIST) {
      lock.notExclusive = QStringLiteral(
                              "cannot be locked (%1), and no lock link can be made beside it "
                              "(%2).")
                              .arg(lockError, Reason(error));
      return;
    }
    if (!S_ISLNK(st.st_mode))
      return Refuse(lock, what, path,
                    QStringLiteral("is %1, not a link.").arg(KindOf(st.st_mode)));
    if (st.st_uid != geteuid()) return Refuse(lock, what, path, Foreign(st.st_uid));
    const std::string found = ReadLink(dir, kLockLinkName);
    if (found.empty()) continue;  // gone meanwhile
    const Verdict owner = Judge(found);
    if (owner.owner == Owner::Unknown) return Refuse(lock, what, path, owner.why);
    if (owner.owner == Owner::Runs) {
      lock.otherCopy = true;
      return;
    }
    Step(kStaleLinkFound);
    const int cleared = ClearStale(dir, kLockLinkName, found, text, lock);
    if (cleared == EBUSY) {
      lock.otherCopy = true;  // the copy that clears it runs, and takes it next
      return;
    }
    if (cleared == ECANCELED) return;
    if (cleared != 0) {
      lock.notExclusive =
          QStringLiteral("cannot be locked (%1), and the lock link beside it, %2, cannot be "
                         "cleared (%3).")
              .arg(lockError,
                   owner.owner == Owner::Ended
                       ? QStringLiteral("left by a copy that has ended")
                       : QStringLiteral("which holds nothing that Zem writes"),
                   Reason(cleared));
      return;
    }
  }
  lock.otherCopy = true;  // other copies kept making it: one of them runs
}

bool SameFile(int a, int b) {
  struct stat sa, sb;
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

int LockWhole(int fd, short type, int cmd = F_SETLK, struct flock* found = nullptr) {
  struct flock range = {};
  range.l_type = type;
  range.l_whence = SEEK_SET;  // from the start, l_len 0: the whole file
  int result;
  do {
    result = fcntl(fd, cmd, &range);
  } while (result != 0 && errno == EINTR);
  if (found) *found = range;
  return result;
}

// Takes the lock in the settings folder the start holds open: the lock
// file's record lock, or where the file system keeps none, the lock link.
void LockIn(InstanceLock& lock) {
  const int dirFd = lock.folderFd;
  const QString path = QDir(lock.folder).filePath(QLatin1String(kLockFileName));
  const QString what = QStringLiteral("its lock file");
  // Not blocking, so a pipe in its place cannot hang the start; no link is
  // followed; kept from any program a child execs.
  int fd;
  do {
    fd = openat(dirFd, kLockFileName,
                O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  } while (fd < 0 && errno == EINTR);
  struct stat st;
  if (fd < 0) {
    const int error = errno;
    QString why;
    if (fstatat(dirFd, kLockFileName, &st, AT_SYMLINK_NOFOLLOW) == 0) why = Unfit(st, false);
    if (why.isEmpty()) why = QStringLiteral("cannot be made or opened (%1).").arg(Reason(error));
    return Refuse(lock, what, path, why);
  }
  lock.fd = fd;  // let go of with the lock, whatever follows
  Step(kLockFileOpened);
  if (const QString why = fstat(fd, &st) == 0 ? Unfit(st, false) : Unseen(errno); !why.isEmpty())
    return Refuse(lock, what, path, why);
  // Another user who could open it could hold a lock on it too, and keep
  // the player from starting.
  if (st.st_mode & 077) fchmod(fd, 0600);
  if (LockWhole(fd, F_WRLCK) == 0) return Step(kLockTaken);
  const int error = errno;
  if (error == EACCES || error == EAGAIN) {
    struct flock holder = {};
    const long owner =
        LockWhole(fd, F_WRLCK, F_GETLK, &holder) == 0 && holder.l_pid > 0 ? OwnerOf(holder.l_pid) : -1;
    if (owner >= 0 && static_cast<uid_t>(owner) != geteuid())
      return Refuse(lock, what, path,
                    QStringLiteral("is held by a process of another user (user id %1, process %2).")
                        .arg(owner)
                        .arg(holder.l_pid));
    lock.otherCopy = true;
    return;
  }
  if (error != ENOLCK && error != EOPNOTSUPP && error != EINVAL)
    return Refuse(lock, what, path, QStringLiteral("cannot be locked (%1).").arg(Reason(error)));
  // A file system that keeps no locks (a network home whose lock service
  // is absent, say).
  close(std::exchange(lock.fd, -1));
  TakeLockLink(dirFd, Reason(error), lock);
  if (!lock.link.empty()) Step(kLockTaken);
}

}  // namespace

// A record lock (fcntl), not a flock: a flock belongs to the open file, which
// a forked child shares until it execs, so a library's helper process stuck
// before its exec would keep it after the program ended, and every later
// start would be refused. A record lock belongs to the process alone. The
// cost: the process loses it when any descriptor of the file it holds is
// closed, so nothing else in the program may open this file while the copy
// runs (a QFile to read it, say): its close would let the lock go in silence.
// A save opens only its own files (the settings file, the new file renamed
// over it) and the folder itself, and the settings file refuses to be this
// one, whatever link or second name leads there.
InstanceLock TakeInstanceLock(const QString& settingsDir) {
  InstanceLock lock;
  lock.folder = QDir::cleanPath(settingsDir);
  lock.folderFd = OpenSettingsFolder(lock.folder, lock);
  if (lock.folderFd < 0) return lock;
  if (lock.notKept.isEmpty()) lock.notKept = Unwritable(lock.folderFd);
  // No copy can save here, so none can save over another's: there is
  // nothing for a lock to keep, and the start reads what it can.
  if (!lock.notKept.isEmpty()) return lock;
  LockIn(lock);
  // Only a copy that holds the lock, or may run without it, keeps the folder.
  if (lock.Refused() || lock.otherCopy) lock.Release();
  return lock;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this == &other) return *this;
  Release();
  fd = std::exchange(other.fd, -1);
  link = std::exchange(other.link, {});
  folderFd = std::exchange(other.folderFd, -1);
  folder = std::move(other.folder);
  otherCopy = other.otherCopy;
  problem = std::move(other.problem);
  what = std::move(other.what);
  path = std::move(other.path);
  why = std::move(other.why);
  notKept = std::move(other.notKept);
  notExclusive = std::move(other.notExclusive);
  return *this;
}

void InstanceLock::Release() {
  if (!link.empty() && folderFd >= 0 && ReadLink(folderFd, kLockLinkName) == link)
    unlinkat(folderFd, kLockLinkName, 0);
  link.clear();
  for (int* open : {&fd, &folderFd}) {
    if (*open >= 0) close(*open);
    *open = -1;
  }
}

bool ReplaceInstanceLock(InstanceLock& held, InstanceLock& fresh) {
  bool kept = true;
  if (held.fd >= 0 && fresh.fd >= 0 && SameFile(held.fd, fresh.fd)) {
    // Either close lets go of the lock the process holds on the file: the
    // lock is taken again on the descriptor that stays.
    close(fresh.fd);
    kept = LockWhole(held.fd, F_WRLCK) == 0;
    fresh.fd = std::exchange(held.fd, -1);
  }
  if (held.link == fresh.link) held.link.clear();  // the same link: it stays
  held = std::move(fresh);
  return kept;
}

QString InstanceLockMoved(const InstanceLock& lock, const QString& shown) {
  struct stat held, now;
  if (lock.folderFd < 0 || fstat(lock.folderFd, &held) != 0) return {};
  if (held.st_nlink == 0) return QStringLiteral("Its folder was removed while Zem ran");
  QString why;
  int error = 0;
  const OwnedFd there(ReachFolder(QFile::encodeName(lock.folder), why, error));
  if (error == ENOENT) return QStringLiteral("Its folder %1 was moved away while Zem ran").arg(shown);
  if (error)
    return QStringLiteral("Its folder %1 could not be looked at again while Zem ran (%2)")
        .arg(shown, Reason(error));
  if (there.Get() < 0 || fstat(there.Get(), &now) != 0 || now.st_dev != held.st_dev ||
      now.st_ino != held.st_ino)
    return QStringLiteral("Its folder %1 was replaced while Zem ran").arg(shown);
  const QString file = QDir(shown).filePath(QLatin1String(kLockFileName));
  if (lock.fd >= 0) {
    struct stat mine;
    if (fstat(lock.fd, &mine) != 0) return {};
    if (fstatat(lock.folderFd, kLockFileName, &now, AT_SYMLINK_NOFOLLOW) != 0)
      return QStringLiteral("Its lock file %1 was removed while Zem ran").arg(file);
    if (now.st_dev != mine.st_dev || now.st_ino != mine.st_ino)
      return QStringLiteral("Its lock file %1 was replaced while Zem ran").arg(file);
  }
  if (!lock.link.empty() && ReadLink(lock.folderFd, kLockLinkName) != lock.link)
    return QStringLiteral("Its lock link %1 was removed or replaced while Zem ran")
        .arg(QDir(shown).filePath(QLatin1String(kLockLinkName)));
  return {};
}
