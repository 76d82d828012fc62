// The program's life from the single-instance guard to the end of the loop.
#pragma once

#include <QString>
#include <functional>

// Runs the whole program; returns the exit code (1: another copy runs).
int RunProgram(int argc, char** argv);

// The failure message box: the error's own text, caption "Zem", OK.
void ShowFailure(const QString& text);
// Runs fn; an exception it throws is shown with ShowFailure. false then.
bool RunGuarded(const std::function<void()>& fn);

// The single instance: a record lock on the file ZemRun.lock, in runtimeDir
// (the user's runtime folder) when that is a folder, else in the folder
// ZemRun-<user id> under tempDir, made for the user alone. Only a running
// copy can hold the lock: the kernel lets go of it when the process ends,
// however it ends, and a child the process forks does not inherit it.
struct InstanceLock {
  int fd = -1;             // open and locked while this copy runs
  bool otherCopy = false;  // another copy holds it
  QString problem;         // else why the file cannot serve, naming it: the message
};
InstanceLock TakeInstanceLock(const QString& runtimeDir, const QString& tempDir);
