// The program's life from the single-instance guard to the end of the loop.
#pragma once

#include <QString>
#include <functional>

// Runs the whole program; returns the exit code (app/exit_codes.h).
int RunProgram(int argc, char** argv);

// The failure message box: the error's own text, caption "Zem", OK.
void ShowFailure(const QString& text);
// Runs fn; an exception it throws is shown with ShowFailure. false then.
bool RunGuarded(const std::function<void()>& fn);

// The single instance: a record lock on the file ZemRun.lock in the settings
// folder `settingsDir` (SettingsFolder()), beside the settings file it
// guards, so that every copy that could write that file meets the same lock
// whatever its environment. The folder is made for the user alone if it is
// missing, and refused, with a message naming it, unless it is a full path
// and a folder of the user's own that nobody else can write (one of the
// user's own that others could write is closed to them first); a link in
// its place is followed only where nobody else could have put it. Only a
// running copy can hold the lock: the kernel lets go of it when the process
// ends, however it ends, and a child the process forks does not inherit it.
struct InstanceLock {
  int fd = -1;             // the lock file, open and locked while this copy runs
  int folderFd = -1;       // the settings folder as checked (a path descriptor), while fd is
  QString folder;          // its path, for messages and the settings file's path
  bool otherCopy = false;  // another copy holds it
  QString problem;         // else why the place cannot serve, naming it: the message
};
InstanceLock TakeInstanceLock(const QString& settingsDir);
// Lets go of the lock and the folder (the descriptors closed, -1).
void ReleaseInstanceLock(InstanceLock& lock);
// The lock file's name in the settings folder.
inline constexpr char kLockFileName[] = "ZemRun.lock";
