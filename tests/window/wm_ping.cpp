// Asks a window whether its program answers, as a window manager does: a
// _NET_WM_PING every 50 ms for the seconds given, each answered by the
// program's event loop once it gets to it; then a second more for the last
// answers. Prints the longest any ping waited for its answer, in
// milliseconds (one never answered waited to the end), and how many of how
// many went unanswered:
//   longest 12 ms, 0 of 160 unanswered
// usage: zem_wm_ping window-id seconds
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name),
                            nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zem_wm_ping window-id seconds\n");
    return 2;
  }
  const auto window = static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0));
  const auto length = std::chrono::milliseconds(static_cast<int>(std::stod(argv[2]) * 1000));
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "zem_wm_ping: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t protocols = Atom(x, "WM_PROTOCOLS"), ping = Atom(x, "_NET_WM_PING");
  // The answer is the ping itself, sent back to the root window for the
  // window manager; any client that asks for the root's structure events,
  // or its substructure's, hears it too (toolkits send it for one or the
  // other, with the window manager's redirection).
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);

  const Clock::time_point start = Clock::now(), last = start + length,
                          end = last + std::chrono::seconds(1);
  std::vector<Clock::time_point> sent;
  std::vector<Clock::duration> waited;  // Clock::duration::max(): no answer yet
  Clock::time_point next = start;
  auto answered = [&] {
    return std::find(waited.begin(), waited.end(), Clock::duration::max()) == waited.end();
  };
  while (Clock::now() < end && (Clock::now() < last || !answered())) {
    if (Clock::now() >= next && next < last) {
      xcb_client_message_event_t event = {};
      event.response_type = XCB_CLIENT_MESSAGE;
      event.format = 32;
      event.window = window;
      event.type = protocols;
      event.data.data32[0] = ping;
      // Where a window manager puts the time, the ping's number: the answer
      // carries it back.
      event.data.data32[1] = static_cast<uint32_t>(sent.size());
      event.data.data32[2] = window;
      xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
      xcb_flush(x);
      sent.push_back(Clock::now());
      waited.push_back(Clock::duration::max());
      next += std::chrono::milliseconds(50);
    }
    pollfd fd = {xcb_get_file_descriptor(x), POLLIN, 0};
    const auto until = (next < last ? next : end) - Clock::now();
    poll(&fd, 1, static_cast<int>(std::max<int64_t>(
                     0, std::chrono::duration_cast<std::chrono::milliseconds>(until).count() + 1)));
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* answer = reinterpret_cast<xcb_client_message_event_t*>(event);
        const uint32_t n = answer->data.data32[1];
        if (answer->type == protocols && answer->data.data32[0] == ping && n < sent.size() &&
            waited[n] == Clock::duration::max())
          waited[n] = Clock::now() - sent[n];
      }
      std::free(event);
    }
    if (xcb_connection_has_error(x)) {
      std::fprintf(stderr, "zem_wm_ping: the X connection broke\n");
      return 2;
    }
  }
  Clock::duration longest{};
  int unanswered = 0;
  for (size_t n = 0; n < sent.size(); ++n) {
    if (waited[n] == Clock::duration::max()) {
      ++unanswered;
      waited[n] = end - sent[n];
    }
    longest = std::max(longest, waited[n]);
  }
  std::printf("longest %lld ms, %d of %zu unanswered\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()),
              unanswered, sent.size());
  xcb_disconnect(x);
  return 0;
}
