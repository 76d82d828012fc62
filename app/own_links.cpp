#include "app/own_links.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <vector>

void OwnedFd::Reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

namespace {

// Links followed on one way at most, as the kernel allows.
constexpr int kMaxLinks = 40;

std::string Within(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string Above(const std::string& dir) {
  const size_t slash = dir.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : dir.substr(0, slash);
}

// The group of the user's own, as Debian makes one for every user: named as
// he is, with him as a member (his primary group, or on its list), and
// nobody else's by the user database, as primary group or on the list. The
// name keeps out a group a directory service lists no members of, such as a
// domain's users. -1 where he has none. Asked once a start, since a
// directory service may be slow to list every user; a child that became
// another user asks anew.
gid_t OwnGroup() {
  static uid_t askedFor = static_cast<uid_t>(-1);
  static gid_t own = static_cast<gid_t>(-1);
  if (askedFor == geteuid()) return own;
  askedFor = geteuid();
  own = static_cast<gid_t>(-1);
  const passwd* me = getpwuid(askedFor);
  const group* g = me ? getgrnam(me->pw_name) : nullptr;
  if (!g) return own;
  const std::string name = me->pw_name;  // the next look-ups reuse the entries
  const gid_t gid = g->gr_gid;
  bool member = me->pw_gid == gid;
  for (char** m = g->gr_mem; *m; ++m) {
    if (name != *m) return own;
    member = true;
  }
  setpwent();
  while (const passwd* p = getpwent())
    if (p->pw_gid == gid && name != p->pw_name) member = false;
  endpwent();
  return own = member ? gid : own;
}

// An access ACL makes the group bits its mask: a user or group it names may
// write wherever the bits let the group write. Where it cannot be told, as
// without /proc, it counts as there.
bool CarriesAcl(int fd) {
  const std::string at = "/proc/self/fd/" + std::to_string(fd);
  return getxattr(at.c_str(), "system.posix_acl_access", nullptr, 0) >= 0 ||
         (errno != ENODATA && errno != EOPNOTSUPP);
}

}  // namespace

Others OthersMay(const struct stat& st, int fd) {
  if (st.st_uid != geteuid() && st.st_uid != 0) return Others::kOwn;
  if (S_ISLNK(st.st_mode)) return Others::kNobody;
  if ((st.st_mode & S_IWOTH) ||
      ((st.st_mode & S_IWGRP) && (st.st_gid != OwnGroup() || CarriesAcl(fd))))
    return Others::kWrite;
  return Others::kNobody;
}

std::string Quoted(const std::string& path) {
  const char* plain = "+,-./0123456789:=@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
  if (path.find_first_not_of(plain) == std::string::npos) return path;
  std::string quoted = "'";
  for (size_t i = 0, n; i < path.size(); i += n) {
    // The bytes of one UTF-8 character, or 0 where none starts here.
    const auto c = static_cast<unsigned char>(path[i]);
    n = c < 0x80 ? 1 : c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0;
    for (size_t k = 1; k < n; ++k)
      if (i + k >= path.size() || (path[i + k] & 0xc0) != 0x80) n = 0;
    // A control character, or a byte of no character, by its octal digits.
    const bool raw = n == 0 || c < 0x20 || c == 0x7f;
    quoted += raw ? "'$'\\" + std::to_string(c / 64 * 100 + c / 8 % 8 * 10 + c % 8) + "''"
                  : c == '\'' ? "'\\''" : path.substr(i, n);
    if (raw) n = 1;
  }
  return quoted + "'";
}

std::string Aside(const std::string& path) {
  return "Move it aside (mv " + Quoted(path) + " " + Quoted(path + ".old") +
         "), and Zem makes a new one of your own.";
}

std::string MakeYours(const std::string& path) {
  return "make it yours (sudo chown -R $USER: " + Quoted(path) + ")";
}

bool Removable(int dir, uid_t owner) {
  struct stat st;
  return fstat(dir, &st) == 0 && faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) == 0 &&
         (!(st.st_mode & S_ISVTX) || st.st_uid == geteuid() || owner == geteuid());
}

std::string FollowOwnLinks(int start, const std::string& startPath, const std::string& name,
                           Way& way, const std::string& away) {
  way = Way();
  way.dir = start;
  way.dirPath = startPath;
  // The names of a path, put before what is left of the way.
  std::deque<std::string> parts;
  auto push = [&](const std::string& path) {
    for (size_t from = path.size();;) {
      const size_t slash = from == 0 ? std::string::npos : path.rfind('/', from - 1);
      const size_t begin = slash == std::string::npos ? 0 : slash + 1;
      parts.push_front(path.substr(begin, from - begin));
      if (slash == std::string::npos) return;
      from = slash;
    }
  };
  push(name);
  // Empty names and "." go nowhere: what is left of the way after them.
  auto more = [&] {
    for (const std::string& p : parts)
      if (!p.empty() && p != ".") return true;
    return false;
  };
  // The first folder on the way that the user cannot close, where it
  // stands: sticky (open to all by design) or not his. The way is followed
  // on past it, so that one refusal names every folder of his to close.
  std::string unclosable;
  bool sticky = false;
  // What breaks the rule, once the way is known as far as it goes.
  auto said = [&] {
    std::string close;
    for (const std::string& f : way.toClose) close += " " + Quoted(f);
    const bool one = way.toClose.size() == 1;
    if (!unclosable.empty()) {
      way.mend = sticky ? "A sticky folder is open to all by design: " + away + "."
                        : "That folder is not yours to close: ask the administrator to close it" +
                              (close.empty() ? "" : " and close yours on the way (chmod go-w" +
                                                        close + ")") +
                              ", or " + away + ".";
      return unclosable + ", which Zem does not follow.";
    }
    if (close.empty()) return std::string();
    way.mend = std::string(one ? "Close that folder" : "Close those folders") +
               " to them (chmod go-w" + close + ").";
    return way.closing + (one ? ", a folder" : ", folders") +
           " that other users can write, which Zem does not follow.";
  };
  auto fail = [&](int error) {
    way.error = error;
    return unclosable.empty() ? std::string() : said();
  };
  auto enter = [&](int fd, const std::string& path) {
    way.held.Reset(fd);
    way.dir = fd;
    way.dirPath = path;
  };
  while (!parts.empty()) {
    const std::string part = parts.front();
    parts.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!more()) return fail(EISDIR);
      const int fd = openat(way.dir, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) return fail(errno);
      enter(fd, Above(way.dirPath));
      continue;
    }
    struct stat st;
    const bool found = fstatat(way.dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!found && (errno != ENOENT || more())) return fail(errno);
    const bool link = found && S_ISLNK(st.st_mode);
    const bool end = !link && !more();
    // The folder the name was looked up in decides what it leads to, once
    // the way has met a link or meets one here. A sticky one counts as
    // closed where the way passes through: nobody else can move what the
    // user put there. One of his own that he can close is noted, so that
    // one refusal names them all.
    if (link || way.links > 0) {
      struct stat folder;
      if (fstat(way.dir, &folder) != 0) return fail(errno);
      const bool itself = link && way.links == 0 && !more();  // the name is the first link
      const std::string where = end ? "leads into " : itself ? "is a link in " : "leads through ";
      const Others others = OthersMay(folder, way.dir);
      const bool open = folder.st_mode & S_ISVTX;  // sticky
      const bool closed = others == Others::kNobody || (others == Others::kWrite && !end && open);
      if (!closed && others == Others::kWrite && folder.st_uid == geteuid() && !open) {
        if (std::find(way.toClose.begin(), way.toClose.end(), way.dirPath) == way.toClose.end()) {
          way.toClose.push_back(way.dirPath);
          way.closing += (way.closing.empty() ? "" : " and ") + where + way.dirPath;
        }
      } else if (!closed && unclosable.empty()) {
        sticky = open;
        const std::string owner = std::to_string(folder.st_uid);
        unclosable = where + way.dirPath +
                     (others == Others::kOwn ? ", a folder of another user (user id " + owner + ")"
                                             : ", a folder that other users can write");
      }
    }
    if (link) {
      if (OthersMay(st) == Others::kOwn) {
        if (!unclosable.empty()) return said();
        // Only the first link's removal leaves a way to follow: to nothing,
        // where Zem makes its folder or file anew.
        const std::string at = Within(way.dirPath, part);
        way.mend = way.links == 0 && Removable(way.dir, st.st_uid)
                       ? "Remove it (rm " + Quoted(at) + ") to start afresh, or " + away + "."
                       : "That link is not yours: ask the administrator, or " + away + ".";
        const std::string owner = "that belongs to another user (user id " +
                                  std::to_string(st.st_uid) + "), which Zem does not follow.";
        if (way.links == 0 && !more()) return "is a link " + owner;
        return "leads through " + at + ", a link " + owner;
      }
      if (++way.links > kMaxLinks) return fail(ELOOP);
      char text[PATH_MAX];
      const ssize_t n = readlinkat(way.dir, part.c_str(), text, sizeof text);
      if (n <= 0 || static_cast<size_t>(n) >= sizeof text) return fail(n < 0 ? errno : ENAMETOOLONG);
      const std::string target(text, static_cast<size_t>(n));
      if (way.links == 1) way.target = target;
      push(target);
      if (target[0] == '/') {
        const int root = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) return fail(errno);
        enter(root, "/");
      }
      continue;
    }
    if (end) {
      way.name = part;
      way.exists = found;
      if (found) way.entry = st;
      return said();
    }
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    const int fd = openat(way.dir, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    enter(fd, Within(way.dirPath, part));
  }
  return fail(EISDIR);  // the way ends in a folder's own "." or "/"
}

void ClearOwn(int folder, const std::string& prefix, mode_t type,
              const std::function<bool(const std::string& rest)>& gone) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!listing) {
    if (fd >= 0) close(fd);
    return;
  }
  std::vector<std::string> names;
  struct stat st;
  while (const dirent* e = readdir(listing)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) == 0 && gone(name.substr(prefix.size())) &&
        fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && (st.st_mode & S_IFMT) == type &&
        st.st_uid == geteuid())
      names.push_back(name);
  }
  for (const std::string& name : names) unlinkat(fd, name.c_str(), 0);
  closedir(listing);
}
