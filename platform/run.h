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
