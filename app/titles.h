// The game titles: window captions and the Preferences game list.
#pragma once

#include <string>

// Window caption for game n: entry 0 is the bare product name, entry n is
// "  Zem: " and the title of game n. Any other n gives entry 0.
const std::string& GameTitles(int n);

// Item i (0 to GameCount - 1) of the Preferences game list: the title of game i + 1; the
// list has its own spelling of game 56.
std::string PreferencesGameItem(int i);

// The eight card-back designs of the Preferences list, item i for design i.
extern const char* const CardBackNames[8];
