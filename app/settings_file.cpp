#include "app/settings_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/data_file.h"
#include "app/own_links.h"

namespace {

// A settings file holds ten short lines, and a valid one may hold comments
// and foreign lines besides; whatever it holds up to this size is read. A
// bigger one is not a settings file this program could have kept: it is
// taken as unreadable, so it is never saved over.
constexpr size_t kMaxRead = 1024 * 1024;

std::string Reason(int error) { return std::string(std::strerror(error)) + "."; }

std::string DanglingLink(const std::string& target) {
  if (target.empty()) return "It is a link to a file that does not exist.";
  return "It is a link to " + target + ", which does not exist.";
}

// Where the file's name leads from its folder, by the one rule for links:
// "" and `way` set where it may be read and saved, whether or not a file
// is at its end yet; else why not. A way through links must end at
// something, or the save would make a file wherever a link pointed. The
// name is the way's first link wherever it breaks the rule, and the player
// can always replace it in his own folder.
std::string Follow(int start, const std::string& startPath, const std::string& name, Way& way) {
  const std::string at = startPath + "/" + name, file = Quoted(at), old = Quoted(at + ".old");
  const std::string away = "put a copy of the file it leads to in its place (mv " + file + " " +
                           old + " && cp " + old + " " + file + ")";
  if (const std::string why = FollowOwnLinks(start, startPath, name, way, away); !why.empty())
    return "It " + why;
  switch (way.error) {
    case 0:
      return way.links > 0 && !way.exists ? DanglingLink(way.target) : "";
    case ENOENT:
    case ENOTDIR:
      return DanglingLink(way.target);
    case EISDIR:
      return "It is a folder, not a file.";
    default:
      return Reason(way.error);
  }
}

// What others could write there would be read as the player's coins: a file
// of his that they may write is closed to them before it is read, as his
// settings folder is, and one that cannot be closed is not read. "" when it
// is the player's alone, or on a disk nobody can write.
std::string Closed(int fd, const struct stat& st) {
  const Others others = OthersMay(st, fd);
  if (others == Others::kOwn)
    return "It is a file that belongs to another user (user id " + std::to_string(st.st_uid) + ").";
  if (others == Others::kNobody || fchmod(fd, st.st_mode & 07777 & ~(S_IWGRP | S_IWOTH)) == 0 ||
      errno == EROFS)
    return "";
  const std::string why = std::strerror(errno);
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", st.st_mode & 07777);
  return "It cannot be closed to other users (" + why + "), who can write it (mode " + mode + ").";
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void Step(int& step) {
  ++step;
  if (gSaveStepHook) gSaveStepHook(step);
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool ParseInt32(const std::string& text, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size() || text.size() - i > 10) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// A file saved as UTF-16 by an editor: its plain characters, one byte each.
std::string FromUtf16(const std::string& raw, bool bigEndian) {
  std::string out;
  for (size_t i = 2; i + 1 < raw.size(); i += 2) {
    const unsigned hi = static_cast<unsigned char>(raw[bigEndian ? i : i + 1]);
    const unsigned lo = static_cast<unsigned char>(raw[bigEndian ? i + 1 : i]);
    out += hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '\x01';
  }
  return out;
}

}  // namespace

// The host in the name keeps the saves of machines that share a home apart,
// and tells this host's leftovers from theirs; the process and a random
// part make each save's name its own, so that whatever stands at an earlier
// one (a folder, a file of another user's) never blocks a save.
std::string HostName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) std::strcpy(host, "host");
  std::string name;
  for (const char* c = host; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '_';
  return name;
}

std::string NewFilePrefix(const std::string& target) { return target + "." + HostName() + "."; }

std::string NewFileName(const std::string& target) {
  static std::atomic<uint32_t> count{0};
  uint32_t random = 0;
  if (getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random)
    random = static_cast<uint32_t>(time(nullptr)) * 2654435761u;
  char tail[32];
  std::snprintf(tail, sizeof tail, "%d-%08x.new", static_cast<int>(getpid()),
                random ^ count.fetch_add(1));
  return NewFilePrefix(target) + tail;
}

namespace {

// The process in a new file's name, after its prefix (`rest`), where the
// name has exactly the form NewFileName gives it, "<process>-<8 hex
// digits>.new"; 0 for any other name, which is not one a save made.
pid_t MakerOf(const std::string& rest) {
  const size_t dash = rest.find('-');
  if (dash == 0 || dash > 10 || rest[0] == '0' || rest.size() != dash + 13 ||
      rest.compare(dash + 9, 4, ".new") != 0)
    return 0;
  long pid = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  for (size_t i = dash + 1; i < dash + 9; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(rest[i])) || std::isupper(rest[i])) return 0;
  return pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// The new files of earlier saves on this host that never took the file's
// place, because their program ended first: plain files of the user's own,
// made by a process that is gone (or by this one), or by an earlier version,
// whose one name per host had no process in it. Anything else at such a
// name is left alone.
void ClearLeftovers(int folder, const std::string& name) {
  ClearOwn(folder, NewFilePrefix(name), S_IFREG, [](const std::string& rest) {
    if (rest == "new") return true;
    const pid_t pid = MakerOf(rest);
    return pid != 0 && (pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH));
  });
}

}  // namespace

SettingsFile::SettingsFile(int folderFd, const std::string& folder, const std::string& name,
                           int guard, std::string guardPath)
    : folder_(folder),
      name_(name),
      folderFd_(folderFd),
      guarded_(guard >= 0 && fstat(guard, &guard_) == 0),
      guardPath_(std::move(guardPath)) {}

// The guard is never opened, through a link or a second name: what stands
// at the end of the way is compared with it.
bool SettingsFile::IsGuard(const struct stat& entry) const {
  return guarded_ && entry.st_dev == guard_.st_dev && entry.st_ino == guard_.st_ino;
}

std::map<std::string, int32_t> ParseSettingsText(const std::string& raw) {
  std::string text = raw;
  if (raw.size() >= 2 && raw[0] == '\xff' && raw[1] == '\xfe') text = FromUtf16(raw, false);
  if (raw.size() >= 2 && raw[0] == '\xfe' && raw[1] == '\xff') text = FromUtf16(raw, true);
  if (text.compare(0, 3, "\xef\xbb\xbf") == 0) text.erase(0, 3);

  std::map<std::string, int32_t> values;
  bool general = true;  // lines before any heading belong to it as well
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[' && line.back() == ']') {
      general = Trim(line.substr(1, line.size() - 2)) == "General";
      continue;
    }
    const size_t eq = line.find('=');
    if (!general || eq == std::string::npos) continue;
    const std::string name = Trim(line.substr(0, eq));
    int32_t v;
    if (!name.empty() && ParseInt32(Trim(line.substr(eq + 1)), v)) values[name] = v;
  }
  return values;
}

void SettingsFile::Load() {
  found_ = false;
  values_.clear();
  Way place;
  readError_ = Follow(folderFd_, folder_, name_, place);
  mend_ = place.mend;
  if (readError_.empty() && place.exists) Read(place);  // else no file yet: the first run
  // Whatever stands in its place the player can move aside: the folder is his.
  if (!readError_.empty() && mend_.empty()) mend_ = Aside(Path());
}

void SettingsFile::Read(const Way& place) {
  if (IsGuard(place.entry)) {
    readError_ = "It leads to the lock file " + guardPath_ + ", which Zem does not open.";
    return;
  }
  // Not blocking: a pipe put in the file's place must not hang the start.
  // What stands there was found not to be a link; one put there since is
  // not followed.
  const int fd = openat(place.dir, place.name.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) {
    readError_ = Reason(errno);
    return;
  }
  struct stat st;
  std::string text;
  if (fstat(fd, &st) != 0) {
    readError_ = Reason(errno);
  } else if (S_ISDIR(st.st_mode)) {
    readError_ = "It is a folder, not a file.";
  } else if (!S_ISREG(st.st_mode)) {
    readError_ = "It is not a plain file.";
  } else if (readError_ = Closed(fd, st); readError_.empty()) {
    // Read to its end, whatever its size said: it may grow meanwhile.
    const int error = ReadToEnd(fd, kMaxRead, text);
    if (error == EFBIG)
      readError_ = "It is larger than " + std::to_string(kMaxRead >> 20) +
                   " MiB, too large for a settings file.";
    else if (error != 0)
      readError_ = Reason(error);
  } else if (st.st_uid == 0) {
    mend_ = "To keep them, " + MakeYours(Path()) + ".";  // left by a start under su
  }
  close(fd);
  if (!readError_.empty()) return;
  found_ = true;
  values_ = ParseSettingsText(text);
}

bool SettingsFile::Get(const std::string& name, int32_t& value) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return false;
  value = it->second;
  return true;
}

std::string SettingsFile::Save(const std::vector<std::pair<std::string, int32_t>>& values) {
  if (!readError_.empty()) return "It could not be read at start-up, so it is left as it was.";

  // What gets replaced: the file itself, or where the user's own links lead.
  Way place;
  if (std::string why = Follow(folderFd_, folder_, name_, place); !why.empty()) return why;
  const int dir = place.dir;
  mode_t mode = 0;
  if (place.exists) {
    const struct stat& st = place.entry;
    if (IsGuard(st)) return "It leads to the lock file " + guardPath_ + ", which Zem does not open.";
    if (S_ISDIR(st.st_mode)) return "It is a folder, not a file.";
    if (!S_ISREG(st.st_mode)) return "It is not a plain file.";
    // The rename would replace a file its owner made read-only, or another
    // user's file that the folder let them put there.
    if (faccessat(dir, place.name.c_str(), W_OK, 0) != 0) {
      if (errno != EACCES) return Reason(errno);
      if (st.st_uid != geteuid())
        return "It is a file that belongs to another user (user id " + std::to_string(st.st_uid) +
               ").";
      return "The file is read-only.";
    }
    mode = st.st_mode & 07777;
  }
  ClearLeftovers(dir, place.name);

  std::string temp, tempPath;
  int fd = -1;
  // A name taken by chance (or by whatever was put there) is passed over.
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    temp = NewFileName(place.name);
    tempPath = place.dirPath + "/" + temp;
    fd = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM || error == EROFS)
      return "Its folder " + place.dirPath + " cannot be written to: " + Reason(error);
    return "Its new copy " + tempPath + " cannot be made: " + Reason(error);
  }
  int step = 0;
  Step(step);
  auto fail = [&](int error, bool isOpen, const char* what) {
    if (isOpen) close(fd);
    unlinkat(dir, temp.c_str(), 0);
    return "Its new copy " + tempPath + " cannot " + what + ": " + Reason(error);
  };
  if (place.exists && fchmod(fd, mode) != 0) return fail(errno, true, "be written");
  std::vector<std::string> lines = {"[General]\n"};
  for (const auto& [key, value] : values) lines.push_back(key + "=" + std::to_string(value) + "\n");
  for (const std::string& line : lines) {
    if (!WriteAll(fd, line)) return fail(errno, true, "be written");
    Step(step);
  }
  if (fsync(fd) != 0) return fail(errno, true, "be written");
  Step(step);
  if (close(fd) != 0) return fail(errno, false, "be written");
  Step(step);
  if (renameat(dir, temp.c_str(), dir, place.name.c_str()) != 0)
    return fail(errno, false, "take the file's place");
  Step(step);
  // The rename itself reaches the disk with the folder.
  const int dirFd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  Step(step);
  values_.clear();
  for (const auto& [key, value] : values) values_[key] = value;
  found_ = true;
  return "";
}
