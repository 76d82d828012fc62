// The program's exit codes; zem(6) lists them under EXIT STATUS.
#pragma once

// The window closed and the settings were saved: Quit, a signal (TERM, INT
// and HUP go through Quit), the window manager's close, the session's end or
// the display going away.
constexpr int ExitClosed = 0;
// The single-instance guard ended the start: another copy runs (nothing is
// said), or the lock's place cannot serve (a box and a line on standard error
// say where and why).
constexpr int ExitInstanceGuard = 1;
// The start failed after saying why: the Data folder or a picture file in it
// (a box), or a display that cannot be opened (a line on standard error).
constexpr int ExitStartFailed = 2;
