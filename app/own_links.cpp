#include "app/own_links.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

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

// Why a folder (as fstat saw it) lets somebody else choose what its names
// lead to; "" when it does not. A sticky one counts as closed where
// `passing`: nobody else can move what the user put there.
std::string Exposed(const struct stat& st, bool passing) {
  if (st.st_uid != geteuid() && st.st_uid != 0)
    return "a folder of another user (user id " + std::to_string(st.st_uid) + ")";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(passing && (st.st_mode & S_ISVTX)))
    return "a folder that other users can write";
  return "";
}

}  // namespace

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
      const std::string why = Exposed(folder, !end);
      if (!why.empty()) {
        const char* where = end ? "is a link into " : way.links == 0 ? "is a link in " : "leads through ";
        return where + way.dirPath + ", " + why + ", which Zem does not follow.";
      }
    }
    if (link) {
      if (st.st_uid != geteuid()) {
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
