#include "app/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/data_file.h"

void (*gSaveStepHook)(int step) = nullptr;

namespace {

// A settings file holds ten short lines, and a valid one may hold comments
// and foreign lines besides; whatever it holds up to this size is read. A
// bigger one is not a settings file this program could have kept: it is
// taken as unreadable, so it is never saved over.
constexpr size_t kMaxRead = 1024 * 1024;

std::string Reason(int error) { return std::string(std::strerror(error)) + "."; }

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string DanglingLink(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
  if (n <= 0) return "It is a link to a file that does not exist.";
  return "It is a link to " + std::string(target, static_cast<size_t>(n)) +
         ", which does not exist.";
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

// The new file's name beside the old one: one per host, so that a home
// shared between machines never has two saves write the same new file, and
// a save cut short leaves nothing that the next one does not replace.
std::string NewFileName(const std::string& target) {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) std::strcpy(host, "host");
  std::string name;
  for (const char* c = host; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '_';
  return target + "." + name + ".new";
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

int MakeFolders(const std::string& dir) {
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos < dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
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
  readError_.clear();
  values_.clear();
  struct stat link;
  if (lstat(path_.c_str(), &link) != 0) {
    if (errno != ENOENT) readError_ = Reason(errno);
    return;  // no file yet: the first run
  }
  // Not blocking: a pipe put in the file's place must not hang the start.
  const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    readError_ = errno == ENOENT && S_ISLNK(link.st_mode) ? DanglingLink(path_) : Reason(errno);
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
  } else {
    // Read to its end, whatever its size said: it may grow meanwhile.
    const int error = ReadToEnd(fd, kMaxRead, text);
    if (error == EFBIG)
      readError_ = "It is larger than " + std::to_string(kMaxRead >> 20) +
                   " MiB, too large for a settings file.";
    else if (error != 0)
      readError_ = Reason(error);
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

  // A link is followed: its target is what gets replaced.
  std::string target = path_;
  bool exists = false;
  mode_t mode = 0;
  struct stat link;
  if (lstat(path_.c_str(), &link) == 0) {
    if (S_ISLNK(link.st_mode)) {
      char* real = realpath(path_.c_str(), nullptr);
      if (!real) return errno == ENOENT ? DanglingLink(path_) : Reason(errno);
      target = real;
      std::free(real);
    }
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return Reason(errno);
    if (S_ISDIR(st.st_mode)) return "It is a folder, not a file.";
    if (!S_ISREG(st.st_mode)) return "It is not a plain file.";
    // The rename would replace a file its owner made read-only.
    if (access(target.c_str(), W_OK) != 0)
      return errno == EACCES ? "The file is read-only." : Reason(errno);
    exists = true;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Reason(errno);
  }

  const std::string dir = Folder(target);
  if (!exists) {
    if (const int error = MakeFolders(dir))
      return "Its folder cannot be made: " + Reason(error);
  }
  const std::string temp = NewFileName(target);
  unlink(temp.c_str());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM || error == EROFS)
      return "Its folder cannot be written to: " + Reason(error);
    return Reason(error);
  }
  int step = 0;
  Step(step);
  auto fail = [&](int error, bool isOpen) {
    if (isOpen) close(fd);
    unlink(temp.c_str());
    return Reason(error);
  };
  if (exists && fchmod(fd, mode) != 0) return fail(errno, true);
  std::vector<std::string> lines = {"[General]\n"};
  for (const auto& [name, value] : values) lines.push_back(name + "=" + std::to_string(value) + "\n");
  for (const std::string& line : lines) {
    if (!WriteAll(fd, line)) return fail(errno, true);
    Step(step);
  }
  if (fsync(fd) != 0) return fail(errno, true);
  Step(step);
  if (close(fd) != 0) return fail(errno, false);
  Step(step);
  if (rename(temp.c_str(), target.c_str()) != 0) return fail(errno, false);
  Step(step);
  // The rename itself reaches the disk with the folder.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  Step(step);
  values_.clear();
  for (const auto& [name, value] : values) values_[name] = value;
  found_ = true;
  return "";
}
