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

// The single instance: a record lock on the file ZemRun.lock, in runtimeDir
// (the user's runtime folder, $XDG_RUNTIME_DIR) when that is a full path
// and a folder of the user's own that nobody else can write; else in
// settingsDir (the settings file's folder, SettingsFolder()), made for the
// user alone if it is missing, and refused, with a message naming it, unless
// it is the user's own and nobody else can write it. Never a relative path,
// never a name in a folder that others can write. Only a running copy can
// hold the lock: the kernel lets go of it when the process ends, however it
// ends, and a child the process forks does not inherit it.
struct InstanceLock {
  int fd = -1;             // open and locked while this copy runs
  bool otherCopy = false;  // another copy holds it
  QString problem;         // else why the file cannot serve, naming it: the message
};
InstanceLock TakeInstanceLock(const QString& runtimeDir, const QString& settingsDir);
