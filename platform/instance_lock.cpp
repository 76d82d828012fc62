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
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The settings folder, open, made for the user alone if it is missing; -1
// with lock.problem set when it cannot serve, or with lock.notKept set when
// it cannot be made. It must be written by nobody but the user, or another
// user could put a lock file of theirs in the place of this one, or a link
// in the settings file's place that turns the next save onto a file of the
// player's. A link in its place is followed only where nobody else could
// have put it: the user's own link, in a folder that only the user (or
// root) can write. A folder of root's that nobody else can write (left by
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
  const int slash = name.lastIndexOf('/');
  const QByteArray leaf = name.mid(slash + 1);
  const int parentFd =
      open(slash == 0 ? "/" : name.left(slash).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return refuse(QStringLiteral("cannot be opened (%1).").arg(Reason(errno)));
  int fd = openat(parentFd, leaf.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  int error = errno;
  QString why;
  if (fd < 0 && fstatat(parentFd, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    why = Unfit(st, true);
    struct stat parent;
    if (S_ISLNK(st.st_mode)) {
      if (st.st_uid != geteuid())
        why = QStringLiteral("is a link that belongs to another user (user id %1).").arg(st.st_uid);
      else if (fstat(parentFd, &parent) != 0)
        why = Unseen(errno);
      else if ((parent.st_uid != geteuid() && parent.st_uid != 0) || OthersWrite(parent))
        why = QStringLiteral("is a link in a folder that other users can write.");
      else
        why.clear();  // the user's own link: the folder it leads to is checked below
      if (why.isEmpty()) {
        fd = openat(parentFd, leaf.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        error = errno;
      }
    }
  }
  close(parentFd);
  if (fd < 0) {
    if (why.isEmpty()) why = QStringLiteral("cannot be opened (%1).").arg(Reason(error));
    return refuse(why);
  }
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

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// When process `pid` started, in clock ticks since the machine booted; ""
// where it cannot be seen. With the boot, it tells the process from a later
// one that is given the same number.
std::string StartTime(pid_t pid) {
  const std::string stat = FirstLine(("/proc/" + std::to_string(pid) + "/stat").c_str());
  const size_t name = stat.rfind(')');
  if (name == std::string::npos) return {};
  std::istringstream fields(stat.substr(name + 2));
  std::string field;
  // The fields after the name start at the third; the start time is the 22nd.
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return field;
  return {};
}

std::string BootId() { return FirstLine("/proc/sys/kernel/random/boot_id"); }

// "<host>:<process>:<boot>:<start>": enough for another copy on this host
// to tell whether the copy that made it still runs, and for one on another
// host sharing the folder to name it.
std::string LinkText() {
  return HostName() + ":" + std::to_string(getpid()) + ":" + BootId() + ":" + StartTime(getpid());
}

struct LinkOwner {
  std::string host, boot, start;
  pid_t pid = 0;
};

bool ParseLink(const std::string& text, LinkOwner& owner) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  if (parts.size() != 4 || parts[0].empty()) return false;
  char* end = nullptr;
  const long pid = std::strtol(parts[1].c_str(), &end, 10);
  if (*end || pid <= 0 || pid > INT_MAX) return false;
  owner = {parts[0], parts[2], parts[3], static_cast<pid_t>(pid)};
  return true;
}

// The copy that made a lock link of this host runs still: its process is
// there, from the same boot and started at the same moment.
bool StillRuns(const LinkOwner& owner) {
  if (kill(owner.pid, 0) != 0 && errno == ESRCH) return false;
  if (!owner.boot.empty() && owner.boot != BootId()) return false;
  return owner.start.empty() || owner.start == StartTime(owner.pid);
}

std::string ReadLink(int dir, const char* name) {
  char text[PATH_MAX];
  const ssize_t n = readlinkat(dir, name, text, sizeof text - 1);
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

// Clears the lock link of a copy that no longer runs, found as `stale`. It
// is moved aside first, so that a link another copy made meanwhile is put
// back rather than removed. 0, or the errno of a failure.
int ClearStaleLink(int dir, const std::string& stale) {
  const std::string aside =
      std::string(kLockLinkName) + "." + HostName() + "." + std::to_string(getpid()) + ".stale";
  if (renameat(dir, kLockLinkName, dir, aside.c_str()) != 0) return errno == ENOENT ? 0 : errno;
  const std::string moved = ReadLink(dir, aside.c_str());
  if (moved != stale && !moved.empty()) symlinkat(moved.c_str(), dir, kLockLinkName);
  unlinkat(dir, aside.c_str(), 0);
  return 0;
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
    LinkOwner owner;
    const bool parsed = ParseLink(found, owner);
    if (parsed && owner.host != HostName())
      return Refuse(lock, what, path,
                    QStringLiteral("was made by a copy of Zem on the host %1 (process %2). If "
                                   "none runs there now, remove it, and Zem starts.")
                        .arg(QString::fromStdString(owner.host))
                        .arg(owner.pid));
    if (parsed && StillRuns(owner)) {
      lock.otherCopy = true;
      return;
    }
    // Left by a copy of this host that has ended, or by nothing Zem makes.
    if (const int cleared = ClearStaleLink(dir, found)) {
      lock.notExclusive = QStringLiteral(
                              "cannot be locked (%1), and the lock link beside it, left by a copy "
                              "that has ended, cannot be cleared (%2).")
                              .arg(lockError, Reason(cleared));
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
  const QString dir = QDir::cleanPath(settingsDir);
  lock.folder = dir;
  const int dirFd = OpenSettingsFolder(dir, lock);
  if (dirFd < 0) return lock;
  lock.folderFd = dirFd;
  if (lock.notKept.isEmpty()) lock.notKept = Unwritable(dirFd);
  // No copy can save here, so none can save over another's: there is
  // nothing for a lock to keep, and the start reads what it can.
  if (!lock.notKept.isEmpty()) return lock;
  const QString path = QDir(dir).filePath(QLatin1String(kLockFileName));
  const QString what = QStringLiteral("its lock file");
  auto refuse = [&](int fd, const QString& why) {
    if (fd >= 0) close(fd);
    close(dirFd);
    lock.folderFd = -1;
    Refuse(lock, what, path, why);
    return lock;
  };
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
    return refuse(-1, why);
  }
  Step(1);
  const QString why = fstat(fd, &st) == 0 ? Unfit(st, false) : Unseen(errno);
  if (!why.isEmpty()) return refuse(fd, why);
  // Another user who could open it could hold a lock on it too, and keep
  // the player from starting.
  if (st.st_mode & 077) fchmod(fd, 0600);
  if (LockWhole(fd, F_WRLCK) != 0) {
    const int error = errno;
    if (error == EACCES || error == EAGAIN) {
      struct flock holder = {};
      const long owner = LockWhole(fd, F_WRLCK, F_GETLK, &holder) == 0 && holder.l_pid > 0
                             ? OwnerOf(holder.l_pid)
                             : -1;
      if (owner >= 0 && static_cast<uid_t>(owner) != geteuid())
        return refuse(fd, QStringLiteral("is held by a process of another user (user id %1, "
                                         "process %2).")
                              .arg(owner)
                              .arg(holder.l_pid));
      close(fd);
      close(dirFd);
      lock.folderFd = -1;
      lock.otherCopy = true;
      return lock;
    }
    if (error != ENOLCK && error != EOPNOTSUPP && error != EINVAL)
      return refuse(fd, QStringLiteral("cannot be locked (%1).").arg(Reason(error)));
    // A file system that keeps no locks (a network home whose lock service
    // is absent, say).
    close(fd);
    TakeLockLink(dirFd, Reason(error), lock);
    if (lock.Refused() || lock.otherCopy) {
      close(dirFd);
      lock.folderFd = -1;
      return lock;
    }
    if (!lock.link.empty()) Step(2);
    return lock;
  }
  Step(2);
  lock.fd = fd;
  return lock;
}

void ReleaseInstanceLock(InstanceLock& lock) {
  if (!lock.link.empty() && lock.folderFd >= 0 &&
      ReadLink(lock.folderFd, kLockLinkName) == lock.link)
    unlinkat(lock.folderFd, kLockLinkName, 0);
  lock.link.clear();
  for (int* fd : {&lock.fd, &lock.folderFd}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

bool ReplaceInstanceLock(InstanceLock& held, InstanceLock& fresh) {
  bool kept = true;
  if (held.fd >= 0 && fresh.fd >= 0 && SameFile(held.fd, fresh.fd)) {
    // Either close lets go of the lock the process holds on the file: the
    // lock is taken again on the descriptor that stays.
    close(fresh.fd);
    kept = LockWhole(held.fd, F_WRLCK) == 0;
    fresh.fd = held.fd;
    held.fd = -1;
  }
  if (held.link == fresh.link) held.link.clear();  // the same link: it stays
  ReleaseInstanceLock(held);
  held = fresh;
  fresh = InstanceLock();
  return kept;
}

QString InstanceLockMoved(const InstanceLock& lock, const QString& shown) {
  struct stat held, now;
  if (lock.folderFd < 0 || fstat(lock.folderFd, &held) != 0) return {};
  if (held.st_nlink == 0) return QStringLiteral("Its folder was removed while Zem ran");
  const QByteArray name = QFile::encodeName(lock.folder);
  if (stat(name.constData(), &now) != 0)
    return QStringLiteral("Its folder %1 was moved away while Zem ran").arg(shown);
  if (now.st_dev != held.st_dev || now.st_ino != held.st_ino)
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
