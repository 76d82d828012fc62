// A piece of a test run in a process of its own: for what the kernel keeps
// per process (record locks), for a kill at a chosen moment, or for a
// player's permissions when the tests run as root. And what the kernel
// counts of the test's own process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Runs fn in a child process and returns what it returned, or how the child
// ended. `unprivileged`: the child gives up root first (to user and group
// 65534), so that permissions count as they do for a player.
std::string InChild(const std::function<std::string()>& fn, bool unprivileged = false);

// Whether this process can give a file to another user (65534) and become
// that user, as root can: not as an ordinary user, nor as the root of a
// user namespace that maps no other user (unshare --user --map-root-user).
bool CanBeOtherUsers();
// Whether permissions count for this process as for a player: it is no
// root, or a child of it can give root up (InChild's `unprivileged`).
bool CanActAsAPlayer();
// Whether "/" is root's here, as on any machine but inside a user namespace
// that maps no root of the machine's (unshare --user --map-root-user), where
// it shows as user 65534: an absolute link there leads through a folder of
// another user's, which the settings are never reached through.
bool RootIsRoots();
// Lets user 65534 write `path` by an ACL, as a user may on his own files
// (setfacl, package acl). false where setfacl is missing or cannot name that
// user, as in a user namespace that does not map it.
bool LetAnotherUserWrite(const std::string& path);
// Whether LetAnotherUserWrite can be done here, tried once on a file of its
// own.
bool AclsHere();

// The bytes this process has read so far, by every thread and every call
// that reads (files and pipes alike), as the kernel counts them: what a
// reader under test really read, whatever it kept.
int64_t BytesReadSoFar();

// The memory this process holds resident now, in bytes.
int64_t ResidentBytes();

// A fresh folder under /tmp for a test's files, named after `what`; gone
// with everything in it (whatever a test left read-only too) when the
// object is.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& what);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }
  // Everything inside goes; the folder stays, with its permissions.
  void Empty();

 private:
  std::string path_;
};
