// Review pages: each sheet at twice its size with tile numbers, a table
// composed the way the program copies tiles, at real size and enlarged, and
// a look page of what the player sees most, frame by frame.
#pragma once

#include <QImage>
#include <QString>

namespace gen {

struct Sheets {
  QImage a00, b00, c00, c01, c02, c03, c04, cx00, cx01, d00, e00, f00, g00;
};

void writePreview(const Sheets& s, const QString& dir);

}  // namespace gen
