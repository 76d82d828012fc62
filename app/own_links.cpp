#include "app/own_links.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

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

// Whether the user is the one member of the group `gid`.
bool UsersAlone(gid_t gid) {
  const passwd* me = getpwuid(geteuid());
  const group* g = getgrgid(gid);
  if (!me || !g) return false;
  const std::string name = me->pw_name;  // the next look-ups reuse the entry
  bool member = me->pw_gid == gid;
  for (char** m = g->gr_mem; *m; ++m) {
    if (name != *m) return false;
    member = true;
  }
  setpwent();
  while (const passwd* p = getpwent())
    if (p->pw_gid == gid && name != p->pw_name) member = false;
  endpwent();
  return member;
}

// Why a folder (as fstat saw it) lets somebody else choose what its names
// lead to, with what the user can do about it; "" when it does not. A
// sticky one counts as closed where `passing`: nobody else can move what
// the user put there.
std::string Exposed(const struct stat& st, const std::string& path, bool passing, Way& way) {
  const Others others = OthersMay(st);
  if (others == Others::kNobody || (others == Others::kWrite && passing && (st.st_mode & S_ISVTX)))
    return "";
  // Only the user can close a folder, and a sticky one is open by design.
  way.mend = others == Others::kWrite && st.st_uid == geteuid() && !(st.st_mode & S_ISVTX)
                 ? "Close that folder to them (chmod go-w " + path + "), or remove the link."
                 : "Remove the link, or make it lead to a folder of your own that others cannot "
                   "write.";
  if (others == Others::kOwn)
    return "a folder of another user (user id " + std::to_string(st.st_uid) + ")";
  return "a folder that other users can write";
}

}  // namespace

Others OthersMay(const struct stat& st) {
  if (st.st_uid != geteuid() && st.st_uid != 0) return Others::kOwn;
  if (S_ISLNK(st.st_mode)) return Others::kNobody;
  if ((st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !UsersAlone(st.st_gid)))
    return Others::kWrite;
  return Others::kNobody;
}

std::string FollowOwnLinks(int start, const std::string& startPath, const std::string& name,
                           Way& way) {
  way = Way();
  way.dir = start;
  way.dirPath = startPath;
  std::deque<std::string> parts = {name};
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
      const std::string why = Exposed(folder, way.dirPath, !end, way);
      if (!why.empty()) {
        const char* where = end ? "is a link into " : way.links == 0 ? "is a link in " : "leads through ";
        return where + way.dirPath + ", " + why + ", which Zem does not follow.";
      }
    }
    if (link) {
      if (OthersMay(st) == Others::kOwn) {
        way.mend = "Remove that link (rm " + Within(way.dirPath, part) +
                   "), or make it again as your own.";
        const std::string owner = "that belongs to another user (user id " +
                                  std::to_string(st.st_uid) + "), which Zem does not follow.";
        if (way.links == 0) return "is a link " + owner;
        return "leads through " + Within(way.dirPath, part) + ", a link " + owner;
      }
      if (++way.links > kMaxLinks) return fail(ELOOP);
      char text[PATH_MAX];
      const ssize_t n = readlinkat(way.dir, part.c_str(), text, sizeof text);
      if (n <= 0 || static_cast<size_t>(n) >= sizeof text) return fail(n < 0 ? errno : ENAMETOOLONG);
      const std::string target(text, static_cast<size_t>(n));
      if (way.links == 1) way.target = target;
      for (size_t from = target.size();;) {
        const size_t slash = from == 0 ? std::string::npos : target.rfind('/', from - 1);
        const size_t begin = slash == std::string::npos ? 0 : slash + 1;
        parts.push_front(target.substr(begin, from - begin));
        if (slash == std::string::npos) break;
        from = slash;
      }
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
      return "";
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
