#include "platform/kept_frames.h"

#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

#include "app/tiles.h"

xcb_connection_t* DisplayConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  return c && !xcb_connection_has_error(c) ? c : nullptr;
}

KeptFrames::KeptFrames(QWidget* window, QWidget* table) : window_(window), table_(table) {}

// The first time: whether the server takes the table's 32-bit pixels as
// they are, as Qt sends them (a window of depth 24 or 32 whose pixmaps hold
// 32 bits a pixel, least significant byte first), at a scale of one.
bool KeptFrames::Ready() {
  if (state_ != State::Unknown) return state_ == State::Usable;
  state_ = State::Unusable;
  xcb_connection_t* c = DisplayConnection();
  QWindow* handle = window_->windowHandle();
  if (!c || !handle || window_->devicePixelRatioF() != 1.0) return false;
  const auto window = static_cast<xcb_window_t>(window_->winId());
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!geometry) return false;
  depth_ = geometry->depth;
  std::free(geometry);
  const xcb_setup_t* setup = xcb_get_setup(c);
  bool fits = false;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
    if (it.data->depth == depth_) fits = it.data->bits_per_pixel == 32;
  if (!fits || (depth_ != 24 && depth_ != 32) || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
    return false;
  maxRequestBytes_ = xcb_get_maximum_request_length(c) * 4;
  drawable_ = window;
  gc_ = xcb_generate_id(c);
  // No exposure events for the copies: they would wake the program.
  const uint32_t noExposures = 0;
  xcb_create_gc(c, gc_, drawable_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  state_ = State::Usable;
  return true;
}

void KeptFrames::Keep(int frame, const QImage& picture, const std::vector<TableRect>& rects) {
  if (frame < 0 || frame >= kFrames || picture.format() != QImage::Format_RGB32 || !Ready()) return;
  xcb_connection_t* c = DisplayConnection();
  if (!c) return;
  if (!pixmaps_[frame]) {
    pixmaps_[frame] = xcb_generate_id(c);
    xcb_create_pixmap(c, depth_, pixmaps_[frame], drawable_, static_cast<uint16_t>(picture.width()),
                      static_cast<uint16_t>(picture.height()));
  }
  const QRect bounds = picture.rect();
  for (const TableRect& r : rects) {
    const QRect at = QRect(r.X, r.Y, r.W, r.H).intersected(bounds);
    if (at.isEmpty()) continue;
    const size_t line = static_cast<size_t>(at.width()) * 4;
    // A request holds at most the server's limit: tall places go in bands.
    const int band = std::max<int>(1, static_cast<int>((maxRequestBytes_ - 64) / line));
    for (int top = at.top(); top <= at.bottom(); top += band) {
      const int rows = std::min(band, at.bottom() + 1 - top);
      Pack(picture, {{at.left(), top, at.width(), rows}}, rows_);
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmaps_[frame], gc_, static_cast<uint16_t>(at.width()),
                    static_cast<uint16_t>(rows), static_cast<int16_t>(at.left()), static_cast<int16_t>(top), 0,
                    depth_, static_cast<uint32_t>(rows_.size()), rows_.data());
    }
  }
}

bool KeptFrames::Show(int frame, const std::vector<TableRect>& rects) {
  // A window moved to a scaled screen is repainted by Qt, scaled.
  if (frame < 0 || frame >= kFrames || !pixmaps_[frame] || !Ready() || window_->devicePixelRatioF() != 1.0)
    return false;
  xcb_connection_t* c = DisplayConnection();
  if (!c) return false;
  const QPoint at = table_->mapTo(window_, QPoint(0, 0));
  for (const TableRect& r : rects)
    xcb_copy_area(c, pixmaps_[frame], drawable_, gc_, static_cast<int16_t>(r.X), static_cast<int16_t>(r.Y),
                  static_cast<int16_t>(r.X + at.x()), static_cast<int16_t>(r.Y + at.y()),
                  static_cast<uint16_t>(r.W), static_cast<uint16_t>(r.H));
  xcb_flush(c);
  return true;
}
