// The items of the Preferences game list.
#pragma once

#include <QString>

// Item i of the list: the title of game i + 1.
QString PreferenceGameItem(int i);
