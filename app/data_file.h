// Opening a file of the Data folder for reading: without waiting, so that a
// pipe, a device or a folder put in the file's place fails at once instead
// of holding the program; only a plain file is read.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
