// Opening a file of the Data folder for reading: without waiting, so that a
// pipe, a device or a folder put in the file's place fails at once instead
// of holding the program; only a plain file is read. And reading a file
// whole, to its end whatever its size said, for the Data files and the
// settings file alike. Inline: the sound module is built from its own
// sources.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

// The descriptor of the plain file at `path`, open for reading, with its
// size in `size`; or -1 with `why` saying what is wrong.
inline int OpenDataFile(const std::string& path, std::string& why, off_t* size = nullptr) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    why = "it is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    why = "it is not a plain file";
  } else {
    if (size) *size = st.st_size;
    return fd;
  }
  close(fd);
  return -1;
}

// Reads the open file `fd` from where it stands to its end, appending to
// `bytes`, in pieces; `afterPiece`, where given, runs after each. Returns 0,
// the errno of a read that failed, or EFBIG once `bytes` holds more than
// `cap`: a file that grows or shrinks meanwhile gives what it held as it
// was read, never a fault.
inline int ReadToEnd(int fd, size_t cap, std::string& bytes,
                     const std::function<void()>& afterPiece = {}) {
  constexpr size_t kPiece = 64 * 1024;
  while (true) {
    const size_t had = bytes.size();
    bytes.resize(had + kPiece);
    const ssize_t n = read(fd, bytes.data() + had, kPiece);
    const int error = errno;
    bytes.resize(had + static_cast<size_t>(n > 0 ? n : 0));
    if (n < 0 && error == EINTR) continue;
    if (n < 0) return error;
    if (n == 0) return 0;
    if (bytes.size() > cap) return EFBIG;
    if (afterPiece) afterPiece();
  }
}
