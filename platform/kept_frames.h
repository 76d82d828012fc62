// Frames of the table kept on the X server. At rest the table turns through
// the same few animation frames again and again: each frame's changed places
// are sent once, into a pixmap of the frame's own on the server, and shown
// again by a copy the server makes there, so that nothing of the picture
// crosses the socket again and Qt paints nothing. Qt's own copy of the
// window then lags behind, which does no harm: where the window is
// uncovered, Qt paints the table again from its picture.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "engine/platform.h"

class QImage;
struct xcb_connection_t;

// The program's connection to the X server, as Qt opened it; null off X11
// or once the connection has failed.
xcb_connection_t* DisplayConnection();

class KeptFrames {
 public:
  // `window`: the top-level window; `table`: the widget in it that shows
  // the table picture.
  KeptFrames(QWidget* window, QWidget* table);

  static constexpr int kFrames = 5;
  // Sends `picture`'s pixels in `rects` (table coordinates) to frame
  // `frame`'s pixmap.
  void Keep(int frame, const QImage& picture, const std::vector<TableRect>& rects);
  // Shows frame `frame`'s pixmap in `rects` on the window; false when frames
  // cannot be kept on this display (the caller repaints instead).
  bool Show(int frame, const std::vector<TableRect>& rects);

 private:
  bool Ready();
  QWidget* window_;
  QWidget* table_;
  enum class State { Unknown, Usable, Unusable } state_ = State::Unknown;
  uint32_t drawable_ = 0;
  uint32_t gc_ = 0;
  uint8_t depth_ = 0;
  uint32_t maxRequestBytes_ = 0;
  uint32_t pixmaps_[kFrames] = {};
  std::vector<unsigned char> rows_;
};
