// The single instance: a record lock on the file ZemRun.lock in the settings
// folder, beside the settings file it guards, so that every copy that could
// write that file meets the same lock whatever its environment. Where the
// file system keeps no locks, a name in the abstract socket namespace keeps
// one copy a host instead: the kernel lets go of it when the process ends,
// and it leaves nothing on disk.
//
// The guard never stands in the player's way where nothing of another
// user's is at stake. Where no copy can write the settings (a folder that
// cannot be made or written, on a read-only file system, or root's), the
// copy starts with what it can read and keeps nothing: two such copies
// cannot save over each other. Where neither a lock nor the name can be
// held, or another user's process holds the name, the copy starts and says
// so. The start is refused (exit 1) only for a second copy and wherever
// another user could reach the player's settings or lock file.
#pragma once

#include <sys/stat.h>

#include <QString>
#include <string>
#include <utility>

#include "app/own_links.h"
#include "app/test_hooks.h"

// What a start found, and the lock it holds: the one owner of the lock's
// descriptors, let go of when it goes. Moved, never copied: a copy let go
// of would drop the kernel's lock in silence while the other still seemed
// to hold it.
class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(InstanceLock&& other) noexcept = default;
  InstanceLock& operator=(InstanceLock&& other) noexcept = default;

  // Lets go of the lock and the folder (the descriptors closed, -1).
  void Release();

  bool Refused() const { return !problem.isEmpty(); }

  // The lock file, open and locked while this copy runs; or, `named`, where
  // the file system keeps no locks, the socket that holds the name (none
  // where this process held the name already, as when its lock is taken
  // again).
  OwnedFd fd;
  bool named = false;
  OwnedFd folderFd;  // the settings folder as checked (a path descriptor), while the
                     // copy runs; none where it could not be made
  std::string folder;  // its path, byte for byte as the environment named it
  bool otherCopy = false;  // another copy holds it
  // The start is refused: the message, and its parts (what, at which path,
  // why); the message ends with what the user can do, where a sentence says it.
  QString problem, what, path, why;
  // The settings cannot be kept in this run: why, of the folder ("is on a
  // read-only file system."), and what the user can do to keep them, in a
  // sentence. Nothing is locked then.
  QString notKept, toKeep;
  // A second copy is not kept out in this run: why, of the lock file.
  QString notExclusive;
};

// Takes the lock in the settings folder `settingsDir` (SettingsFolder()).
// The folder is made for the user alone if it is missing, and refused, with
// a message naming it, unless it is a full path and a folder that nobody
// but the user can write (one of the user's own that others could write is
// closed to them first); links in its place are followed by the one rule
// for links (app/own_links.h). Only a running copy holds the lock: the
// kernel lets go of it when the process ends, however it ends, and a child
// the process forks does not inherit the record lock.
InstanceLock TakeInstanceLock(const std::string& settingsDir);
// Takes `fresh`, a lock just taken anew, in the place of `held`, which is
// let go of, without ever closing a last descriptor of a lock file both
// hold. false when the lock was lost on the way (another copy came between).
bool ReplaceInstanceLock(InstanceLock& held, InstanceLock& fresh);
// "" while the folder at the lock's path is still the one held and its lock
// file is still the one at its name; else what changed, as the start of a
// sentence ("Its folder was removed while Zem ran"), with the folder named
// as `shown`.
QString InstanceLockMoved(const InstanceLock& lock, const QString& shown);

// The name in the abstract socket namespace that keeps one copy of the
// user's a host for the settings folder `folder` (as fstat saw it).
std::string InstanceName(const struct stat& folder);

// The steps of the start, after each of which gLockStepHook is called, for
// tests that end the program there: the two the lock takes, then the real
// window's own (platform/run.cpp).
enum LockStep {
  kLockFileOpened = 1,
  kLockTaken = 2,
  kApplicationMade = 3,
  kWindowShown = 4,
};
ZEM_TEST_HOOK void (*gLockStepHook)(int step) = nullptr;

// The lock file's name in the settings folder.
inline constexpr char kLockFileName[] = "ZemRun.lock";
