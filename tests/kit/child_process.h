// A piece of a test run in a process of its own: for what the kernel keeps
// per process (record locks), for a kill at a chosen moment, or for a
// player's permissions when the tests run as root.
#pragma once

#include <functional>
#include <string>

// Runs fn in a child process and returns what it returned, or how the child
// ended. `unprivileged`: the child gives up root first (to user and group
// 65534), so that permissions count as they do for a player.
std::string InChild(const std::function<std::string()>& fn, bool unprivileged = false);
