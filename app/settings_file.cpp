#include "app/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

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

std::string Leaf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder a file lies in, open as a path (no right to read it needed):
// the settings file's own as checked at the start, or one opened by name
// for this load or save and closed with this object.
class OpenFolder {
 public:
  OpenFolder(int given, const std::string& path) : fd_(given) {
    if (fd_ >= 0) return;
    fd_ = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    error_ = fd_ < 0 ? errno : 0;
    owned_ = fd_ >= 0;
  }
  ~OpenFolder() {
    if (owned_) close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int Fd() const { return fd_; }
  int Error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
  bool owned_ = false;
};

std::string DanglingLink(int folder, const std::string& name) {
  char target[PATH_MAX];
  const ssize_t n = readlinkat(folder, name.c_str(), target, sizeof target - 1);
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

// One name per host, so that a home shared between machines never has two
// saves write the same new file, and a save cut short leaves nothing that
// the next one does not replace.
std::string NewFileName(const std::string& target) {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) std::strcpy(host, "host");
  std::string name;
  for (const char* c = host; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '_';
  return target + "." + name + ".new";
}

SettingsFile::SettingsFile(std::string path)
    : path_(std::move(path)), folder_(Folder(path_)), name_(Leaf(path_)) {}

SettingsFile::SettingsFile(int folderFd, const std::string& folder, const std::string& name,
                           int guard, std::string guardPath)
    : path_(folder + "/" + name),
      folder_(folder),
      name_(name),
      folderFd_(folderFd),
      guardPath_(std::move(guardPath)) {
  struct stat st;
  if (guard >= 0 && fstat(guard, &st) == 0) {
    guarded_ = true;
    guardDevice_ = st.st_dev;
    guardInode_ = st.st_ino;
  }
}

// Why the entry found at the file's name is not to be opened; "" when it
// may be. Another user's link is not followed, as the kernel follows none
// in a folder that others share: whoever put it there would choose what
// the next save writes over. And the guard is never opened, through a link
// or a second name.
std::string SettingsFile::Refusal(int folder, const struct stat& entry) const {
  if (S_ISLNK(entry.st_mode) && entry.st_uid != geteuid())
    return "It is a link that belongs to another user (user id " + std::to_string(entry.st_uid) +
           "), which Zem does not follow.";
  struct stat st;
  if (guarded_ && fstatat(folder, name_.c_str(), &st, 0) == 0 && st.st_dev == guardDevice_ &&
      st.st_ino == guardInode_)
    return "It leads to the lock file " + guardPath_ + ", which Zem does not open.";
  return "";
}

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
  const OpenFolder folder(folderFd_, folder_);
  struct stat entry;
  if (folder.Fd() < 0 || fstatat(folder.Fd(), name_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    const int error = folder.Fd() < 0 ? folder.Error() : errno;
    if (error != ENOENT) readError_ = Reason(error);
    return;  // no file yet: the first run
  }
  readError_ = Refusal(folder.Fd(), entry);
  if (!readError_.empty()) return;
  // Not blocking: a pipe put in the file's place must not hang the start.
  const int fd = openat(folder.Fd(), name_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    readError_ = errno == ENOENT && S_ISLNK(entry.st_mode) ? DanglingLink(folder.Fd(), name_)
                                                           : Reason(errno);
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

  if (folderFd_ < 0) {
    if (const int error = MakeFolders(folder_))
      return "Its folder " + folder_ + " cannot be made: " + Reason(error);
  }
  const OpenFolder folder(folderFd_, folder_);
  if (folder.Fd() < 0) return "Its folder " + folder_ + ": " + Reason(folder.Error());
  // What gets replaced: the file itself, or where the user's own link leads.
  std::string dirPath = folder_, name = name_;
  std::unique_ptr<OpenFolder> linked;
  int dir = folder.Fd();
  bool exists = false;
  mode_t mode = 0;
  struct stat entry;
  if (fstatat(dir, name_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
    if (std::string why = Refusal(dir, entry); !why.empty()) return why;
    if (S_ISLNK(entry.st_mode)) {
      char* real = realpath(path_.c_str(), nullptr);
      if (!real) return errno == ENOENT ? DanglingLink(dir, name_) : Reason(errno);
      const std::string target = real;
      std::free(real);
      dirPath = Folder(target);
      name = Leaf(target);
      linked = std::make_unique<OpenFolder>(-1, dirPath);
      dir = linked->Fd();
      if (dir < 0) return target + ": " + Reason(linked->Error());
    }
    struct stat st;
    if (fstatat(dir, name.c_str(), &st, 0) != 0) return Reason(errno);
    if (S_ISDIR(st.st_mode)) return "It is a folder, not a file.";
    if (!S_ISREG(st.st_mode)) return "It is not a plain file.";
    // The rename would replace a file its owner made read-only.
    if (faccessat(dir, name.c_str(), W_OK, 0) != 0)
      return errno == EACCES ? "The file is read-only." : Reason(errno);
    exists = true;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Reason(errno);
  }

  const std::string temp = NewFileName(name);
  const std::string tempPath = dirPath + "/" + temp;
  unlinkat(dir, temp.c_str(), 0);
  const int fd =
      openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM || error == EROFS)
      return "Its folder " + dirPath + " cannot be written to: " + Reason(error);
    return "Its new copy " + tempPath + " cannot be made: " + Reason(error);
  }
  int step = 0;
  Step(step);
  auto fail = [&](int error, bool isOpen, const char* what) {
    if (isOpen) close(fd);
    unlinkat(dir, temp.c_str(), 0);
    return "Its new copy " + tempPath + " cannot " + what + ": " + Reason(error);
  };
  if (exists && fchmod(fd, mode) != 0) return fail(errno, true, "be written");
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
  if (renameat(dir, temp.c_str(), dir, name.c_str()) != 0)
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
