#include "platform/instance_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "app/own_links.h"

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

QString Foreign(uid_t owner) {
  return QStringLiteral("belongs to another user (user id %1).").arg(owner);
}

// Why what lstat or fstat found cannot serve as the user's own lock file or
// folder, by its kind and its owner; empty when it can. Owned by the user
// means by the effective user: a copy run as root treats a file of any
// other user as foreign.
QString Unfit(const struct stat& st, bool folder) {
  const bool rightKind = folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
  if (!rightKind)
    return QStringLiteral("is %1, not a %2.")
        .arg(KindOf(st.st_mode), folder ? QStringLiteral("folder") : QStringLiteral("plain file"));
  if (st.st_uid != geteuid()) return Foreign(st.st_uid);
  return {};
}

QString Unseen(int error) { return QStringLiteral("cannot be examined (%1).").arg(Reason(error)); }

// The refusal's message ends with what the user can do about it, `mend`,
// where one sentence can say it.
void Refuse(InstanceLock& lock, const QString& what, const QString& path, const QString& why,
            const QString& mend = {}) {
  lock.what = what;
  lock.path = path;
  lock.why = why;
  lock.problem = QStringLiteral("Zem cannot start: %1\n%2\n%3").arg(what, path, why);
  if (!mend.isEmpty()) lock.problem += QLatin1Char(' ') + mend;
}

// Where the settings folder `folder` cannot serve and the player cannot
// mend it, as the end of a sentence: another XDG_CONFIG_HOME, and, where
// the folder is his, the settings copied there, wherever the way leads.
std::string Elsewhere(const std::string& folder) {
  struct stat st;
  const std::string there = "\"$XDG_CONFIG_HOME/Brackenmoy\"";
  return "set XDG_CONFIG_HOME to a folder of your own that you can write, and " +
         (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
              ? "copy the settings there (mkdir -p " + there + " && cp -r " +
                    Quoted(folder + "/.") + " " + there + ")"
              : std::string("Zem starts afresh"));
}

// Where no copy can write: why, of the folder, and what the player can do
// to keep them.
void KeepNothing(InstanceLock& lock, const QString& why, const std::string& toKeep) {
  lock.notKept = why;
  lock.toKeep = QString::fromStdString("To keep them, " + toKeep + ".");
}

void ReadOnly(InstanceLock& lock) {
  KeepNothing(lock, QStringLiteral("is on a read-only file system."), Elsewhere(lock.folder));
}

bool ReadOnlyFileSystem(int fd) {
  struct statvfs fs;
  return fstatvfs(fd, &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

// Creates the folder `dir` and the folders above it that are missing, each
// for the user alone (mode 0700, as the base directory rules make them: the
// lock lives in the settings folder too). 0, or the errno of the failure;
// whatever stands at a name already is the caller's to judge.
int MakeFolders(const std::string& dir) {
  for (size_t pos = 1; pos <= dir.size(); ++pos)
    if ((pos == dir.size() || dir[pos] == '/') && mkdir(dir.substr(0, pos).c_str(), 0700) != 0 &&
        errno != EEXIST)
      return errno;
  return 0;
}

// The settings folder at `name`, a full path, as it leads there now: the
// whole way from the root by the one rule for links. Open as a path; or -1
// with `why` where the rule is broken or no folder stands there, else with
// `error`. `mend` is what the user can do where it cannot serve: what stands
// at its name is moved aside where he may move it.
int ReachFolder(const std::string& name, QString& why, QString& mend, int& error) {
  const OwnedFd root(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  Way way;
  const std::string broken = FollowOwnLinks(root.Get(), "/", name.substr(1), way, Elsewhere(name));
  mend = QString::fromStdString(
      !broken.empty()    ? way.mend
      : way.name.empty() ? "To start, " + Elsewhere(name) + "."
      : Removable(way.dir, way.entry.st_uid)
          ? Aside(name)
          : "It is not yours to move: ask the administrator, or " + Elsewhere(name) + ".");
  if (!broken.empty()) {
    why = QString::fromStdString(broken);
    return -1;
  }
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
// it cannot be made. It must be closed to others (OthersMay), or another
// user could put a lock file of theirs in the place of this one, or a link
// in the settings file's place that turns the next save onto a file of the
// player's. A folder of root's that nobody else can write (left by a start
// under sudo) is read, and kept from writes with lock.notKept.
int OpenSettingsFolder(const std::string& dir, InstanceLock& lock) {
  QString why, mend;
  auto refuse = [&](const QString& why) {
    Refuse(lock, QStringLiteral("the settings folder"), QString::fromStdString(dir), why, mend);
    return -1;
  };
  // Only a relative HOME makes one: a relative XDG_CONFIG_HOME is not taken.
  if (dir[0] != '/') {
    const passwd* me = getpwuid(geteuid());
    mend = QString::fromStdString("Set HOME to the full path of your home folder" +
                                  (me ? " (export HOME=" + Quoted(me->pw_dir) + ")" : "") + ".");
    return refuse(QStringLiteral("is not a full path: it would lie in whatever folder Zem was "
                                 "started from."));
  }
  int error = 0;
  OwnedFd fd(ReachFolder(dir, why, mend, error));
  if (fd.Get() < 0 && why.isEmpty() && error == ENOENT) {  // the first run
    struct stat st;
    error = MakeFolders(dir);
    if (error == 0) {
      fd.Reset(ReachFolder(dir, why, mend, error));
    } else if (lstat(dir.c_str(), &st) != 0) {
      // Nothing there, and nothing can be made: no copy can keep anything.
      KeepNothing(lock, QStringLiteral("cannot be made (%1).").arg(Reason(error)), Elsewhere(dir));
      return -1;
    }
  }
  if (fd.Get() < 0 && why.isEmpty()) {
    struct stat st;
    if (lstat(dir.c_str(), &st) == 0) why = Unfit(st, true);
    if (why.isEmpty()) why = QStringLiteral("cannot be opened (%1).").arg(Reason(error));
  }
  if (fd.Get() < 0) return refuse(why);
  // Checked on what was opened, not on the name, which may have changed.
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) return refuse(Unseen(errno));
  const Others others = OthersMay(st, fd.Get());
  if (others == Others::kWrite && ReadOnlyFileSystem(fd.Get()))  // whatever the mode says
    ReadOnly(lock);
  else if (st.st_uid != geteuid() && others == Others::kNobody)
    KeepNothing(lock, Foreign(st.st_uid), MakeYours(dir));
  else if (st.st_uid != geteuid())
    why = Foreign(st.st_uid);
  else if (others == Others::kWrite) {
    // Earlier versions made the folder with the user's umask, which may
    // leave it writable by a group of others. The folder is the user's, and
    // Zem's alone: it is closed to their writing rather than refused, so
    // those players still start; the group bits an ACL masks go with it.
    const OwnedFd writable(openat(fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (writable.Get() < 0 ||
        fchmod(writable.Get(), st.st_mode & 07777 & ~(S_IWGRP | S_IWOTH)) != 0)
      why = QStringLiteral("cannot be closed to other users (%1), who can write it (mode %2).")
                .arg(Reason(errno))
                .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
  }
  if (!why.isEmpty()) return refuse(why);
  return fd.Take();
}

// Where the folder is the user's own but no save can go into it: why, and
// what he can do about it.
void Unwritable(InstanceLock& lock) {
  if (ReadOnlyFileSystem(lock.folderFd.Get())) return ReadOnly(lock);
  if (faccessat(lock.folderFd.Get(), ".", W_OK, AT_EACCESS) == 0) return;
  if (errno == EROFS) return ReadOnly(lock);
  KeepNothing(lock, QStringLiteral("cannot be written to (%1).").arg(Reason(errno)),
              "make it writable (chmod u+w " + Quoted(lock.folder) + ")");
}

// The user who runs process `pid`, or -1 where it cannot be seen.
long OwnerOf(pid_t pid) {
  struct stat st;
  if (stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0) return -1;
  return st.st_uid;
}

// Where the file system keeps no locks (the lock call failed with
// `lockError`), one copy a host is kept by a name in the abstract socket
// namespace that only a listening socket of this copy's holds. A second
// copy that finds it held asks the holder's credentials: the user's own is
// a copy that runs, while another user's (who could take any name) never
// keeps the player from starting. Nothing is left on disk for a killed copy
// to leave behind. The name is per network namespace, so copies on two
// hosts that share the home, or in a sandbox with a network of its own, are
// not kept apart.
void HoldName(InstanceLock& lock, const QString& lockError) {
  auto notOut = [&](const QString& why) {
    lock.notExclusive =
        QStringLiteral("cannot be locked (%1), and the other way Zem keeps one copy at a time %2")
            .arg(lockError, why);
  };
  const QString unusable = QStringLiteral("cannot be used here (%1).");
  struct stat folder;
  if (fstat(lock.folderFd.Get(), &folder) != 0) return notOut(unusable.arg(Reason(errno)));
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string name = InstanceName(folder);  // after a 0, which makes it abstract
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto* at = reinterpret_cast<const sockaddr*>(&address);
  const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  // A name that is held but takes no connection belongs to a copy between
  // its bind and its listen, or to one that has not yet taken those asked
  // before: it is asked again for about a second before any note.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (attempt > 0) usleep(10000);
    // Not blocking: the running copy takes every connection as it comes.
    OwnedFd held(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (held.Get() >= 0 && bind(held.Get(), at, size) == 0 && listen(held.Get(), SOMAXCONN) == 0) {
      lock.fd = std::move(held);
      lock.named = true;
      return;
    }
    if (errno != EADDRINUSE) return notOut(unusable.arg(Reason(errno)));
    OwnedFd peer(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    ucred holder = {};
    socklen_t length = sizeof holder;
    if (connect(peer.Get(), at, size) != 0 ||
        getsockopt(peer.Get(), SOL_SOCKET, SO_PEERCRED, &holder, &length) != 0) {
      if (errno == ECONNREFUSED || errno == EAGAIN) continue;
      return notOut(unusable.arg(Reason(errno)));
    }
    if (holder.uid != geteuid())
      return notOut(QStringLiteral("is held by a process of another user (user id %1, process %2).")
                        .arg(holder.uid)
                        .arg(holder.pid));
    // This process holds it already: its folder came back under the same
    // number while it ran, and the lock is taken there again.
    if (holder.pid == getpid()) {
      lock.named = true;
      return;
    }
    // The copy that took it has ended, and a child it forked holds it
    // until that child runs another program or ends.
    if (holder.pid > 0 && kill(holder.pid, 0) != 0 && errno == ESRCH)
      return notOut(
          QStringLiteral("is held by a process that a copy which has ended left running."));
    lock.otherCopy = true;
    return;
  }
  notOut(QStringLiteral("is held by a process that does not answer."));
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
// file's record lock, or where the file system keeps none, the name.
void LockIn(InstanceLock& lock) {
  const int dirFd = lock.folderFd.Get();
  const std::string path = lock.folder + "/" + kLockFileName;
  // Whatever keeps it from serving, the player can move it aside: its
  // folder is his.
  auto refuse = [&](const QString& why) {
    Refuse(lock, QStringLiteral("its lock file"), QString::fromStdString(path), why,
           QString::fromStdString(Aside(path)));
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
    const QString reason = Reason(errno);
    const QString why =
        fstatat(dirFd, kLockFileName, &st, AT_SYMLINK_NOFOLLOW) == 0 ? Unfit(st, false) : QString();
    return refuse(why.isEmpty() ? QStringLiteral("cannot be made or opened (%1).").arg(reason)
                                : why);
  }
  lock.fd.Reset(fd);  // let go of with the lock, whatever follows
  Step(kLockFileOpened);
  if (const QString why = fstat(fd, &st) == 0 ? Unfit(st, false) : Unseen(errno); !why.isEmpty())
    return refuse(why);
  // Another user who could open it could hold a lock on it too, and keep
  // the player from starting.
  if ((st.st_mode & 077) && fchmod(fd, 0600) != 0)
    return refuse(QStringLiteral("is open to others, and cannot be closed to them (%1).")
                      .arg(Reason(errno)));
  if (LockWhole(fd, F_WRLCK) == 0) return Step(kLockTaken);
  const int error = errno;
  if (error == EACCES || error == EAGAIN) {
    struct flock holder = {};
    const long owner =
        LockWhole(fd, F_WRLCK, F_GETLK, &holder) == 0 && holder.l_pid > 0 ? OwnerOf(holder.l_pid) : -1;
    if (owner >= 0 && static_cast<uid_t>(owner) != geteuid())
      return refuse(QStringLiteral("is held by a process of another user (user id %1, process %2).")
                        .arg(owner)
                        .arg(holder.l_pid));
    lock.otherCopy = true;
    return;
  }
  if (error != ENOLCK && error != EOPNOTSUPP && error != EINVAL)
    return refuse(QStringLiteral("cannot be locked (%1).").arg(Reason(error)));
  // A file system that keeps no locks (a network home whose lock service
  // is absent, say).
  lock.fd.Reset();
  HoldName(lock, Reason(error));
  if (lock.named) Step(kLockTaken);
}

}  // namespace

std::string InstanceName(const struct stat& folder) {
  char name[64];
  std::snprintf(name, sizeof name, "Zem-%u-%llx-%llx", static_cast<unsigned>(geteuid()),
                static_cast<unsigned long long>(folder.st_dev),
                static_cast<unsigned long long>(folder.st_ino));
  return name;
}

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
InstanceLock TakeInstanceLock(const std::string& settingsDir) {
  InstanceLock lock;
  lock.folder = settingsDir;
  lock.folderFd.Reset(OpenSettingsFolder(lock.folder, lock));
  if (lock.folderFd.Get() < 0) return lock;
  if (lock.notKept.isEmpty()) Unwritable(lock);
  // No copy can save here, so none can save over another's: there is
  // nothing for a lock to keep, and the start reads what it can.
  if (!lock.notKept.isEmpty()) return lock;
  LockIn(lock);
  // Only a copy that holds the lock, or may run without it, keeps the folder.
  if (lock.Refused() || lock.otherCopy)
    lock.Release();
  else if (lock.fd.Get() >= 0 || lock.named)
    // Earlier versions kept one copy on a file system without locks by a
    // link beside the lock file, and by claims beside that link while a copy
    // cleared a killed copy's: the user's own links, which nothing reads now.
    ClearOwn(lock.folderFd.Get(), "ZemRun.link", S_IFLNK, [](const std::string&) { return true; });
  return lock;
}

void InstanceLock::Release() {
  named = false;
  fd.Reset();
  folderFd.Reset();
}

bool ReplaceInstanceLock(InstanceLock& held, InstanceLock& fresh) {
  bool kept = true;
  if (!held.named && !fresh.named && held.fd.Get() >= 0 && fresh.fd.Get() >= 0 &&
      SameFile(held.fd.Get(), fresh.fd.Get())) {
    // Either close lets go of the lock the process holds on the file: the
    // lock is taken again on the descriptor that stays.
    fresh.fd.Reset();
    kept = LockWhole(held.fd.Get(), F_WRLCK) == 0;
    fresh.fd = std::move(held.fd);
  }
  if (fresh.named && fresh.fd.Get() < 0) fresh.fd = std::move(held.fd);  // the name held already
  held = std::move(fresh);
  return kept;
}

QString InstanceLockMoved(const InstanceLock& lock, const QString& shown) {
  struct stat held, now;
  if (fstat(lock.folderFd.Get(), &held) != 0) return {};
  if (held.st_nlink == 0) return QStringLiteral("Its folder was removed while Zem ran");
  QString why, mend;
  int error = 0;
  const OwnedFd there(ReachFolder(lock.folder, why, mend, error));
  if (error == ENOENT) return QStringLiteral("Its folder %1 was moved away while Zem ran").arg(shown);
  if (error)
    return QStringLiteral("Its folder %1 could not be looked at again while Zem ran (%2)")
        .arg(shown, Reason(error));
  if (there.Get() < 0 || fstat(there.Get(), &now) != 0 || now.st_dev != held.st_dev ||
      now.st_ino != held.st_ino)
    return QStringLiteral("Its folder %1 was replaced while Zem ran").arg(shown);
  if (lock.fd.Get() < 0 || lock.named) return {};
  const QString file = QDir(shown).filePath(QLatin1String(kLockFileName));
  struct stat mine;
  if (fstat(lock.fd.Get(), &mine) != 0) return {};
  if (fstatat(lock.folderFd.Get(), kLockFileName, &now, AT_SYMLINK_NOFOLLOW) != 0)
    return QStringLiteral("Its lock file %1 was removed while Zem ran").arg(file);
  if (now.st_dev != mine.st_dev || now.st_ino != mine.st_ino)
    return QStringLiteral("Its lock file %1 was replaced while Zem ran").arg(file);
  return {};
}
