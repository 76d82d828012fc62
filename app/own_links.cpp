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

// Why a folder (as fstat saw it, open at `fd`) lets somebody else choose
// what its names lead to; "" when it does not. A sticky one counts as
// closed where `passing`: nobody else can move what the user put there. One
// of the user's own that he can close is only noted in `way`, so that one
// refusal names them all, and the walk goes on.
std::string Exposed(const struct stat& st, int fd, const std::string& where, bool passing,
                    Way& way) {
  const Others others = OthersMay(st, fd);
  const bool sticky = st.st_mode & S_ISVTX;
  if (others == Others::kNobody || (others == Others::kWrite && passing && sticky)) return "";
  if (others == Others::kWrite && st.st_uid == geteuid() && !sticky) {
    if (std::find(way.toClose.begin(), way.toClose.end(), way.dirPath) == way.toClose.end()) {
      way.toClose.push_back(way.dirPath);
      way.closing += (way.closing.empty() ? "" : " and ") + where + way.dirPath;
    }
    return "";
  }
  way.mend = std::string(sticky ? "A sticky folder is open to all by design"
                                : "That folder is not yours to close") +
             ": put the folder the link leads to in the link's place, " + (sticky ? "or " : "") +
             "set XDG_CONFIG_HOME to a folder of your own" +
             (sticky ? "." : ", or ask the administrator.");
  if (others == Others::kOwn)
    return "a folder of another user (user id " + std::to_string(st.st_uid) + ")";
  return "a folder that other users can write";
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
  for (const char c : path) quoted += c == '\'' ? "'\\''" : std::string(1, c);
  return quoted + "'";
}

std::string FollowOwnLinks(int start, const std::string& startPath, const std::string& name,
                           Way& way) {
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
  auto fail = [&](int error) {
    way.error = error;
    return std::string();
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
    // the way has met a link or meets one here.
    if (link || way.links > 0) {
      struct stat folder;
      if (fstat(way.dir, &folder) != 0) return fail(errno);
      const bool itself = link && way.links == 0 && !more();  // the name is the first link
      const char* where = end ? "leads into " : itself ? "is a link in " : "leads through ";
      if (const std::string why = Exposed(folder, way.dir, where, !end, way); !why.empty())
        return where + way.dirPath + ", " + why + ", which Zem does not follow.";
    }
    if (link) {
      if (OthersMay(st) == Others::kOwn) {
        way.mend = "Remove it (rm " + Quoted(Within(way.dirPath, part)) +
                   ") to start with new settings, or put the folder it leads to in its place to "
                   "keep the coins there.";
        const std::string owner = "that belongs to another user (user id " +
                                  std::to_string(st.st_uid) + "), which Zem does not follow.";
        if (way.links == 0 && !more()) return "is a link " + owner;
        return "leads through " + Within(way.dirPath, part) + ", a link " + owner;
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
      if (way.toClose.empty()) return "";
      const bool one = way.toClose.size() == 1;
      way.mend = one ? "Close that folder to them (chmod go-w"
                     : "Close those folders to them (chmod go-w";
      for (const std::string& f : way.toClose) way.mend += " " + Quoted(f);
      way.mend += ").";
      return way.closing + (one ? ", a folder" : ", folders") +
             " that other users can write, which Zem does not follow.";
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
