// Measures, on a real X server, how fast the program's window answers:
//
//   zdr_x11_probe first-line <window> <command> [<arg>...]
//       runs the command (one that presses Enter), takes the time of the key
//       press as the server reports it, and waits for ink in the run log's
//       first line; prints "first_line_ms=<ms>".
//   zdr_x11_probe ping <window> <seconds>
//       sends _NET_WM_PING back to back for that long, each as soon as the
//       previous was answered, the way a window manager checks that a
//       window is alive; prints "pings=<n> max_ms=<ms>".
//   zdr_x11_probe close <window>
//       asks the window to close as a window manager does (WM_DELETE_WINDOW)
//       and waits for the run log to change; prints "close_ms=<ms>".
//
// Every wait is for an event or a change on screen, with a limit of its own;
// nothing sleeps. The run log's place follows from the window's layout: an
// 800 x 581 client area at the bottom of the window, the run log's view at
// 1, 106 inside it.
#include <xcb/xcb.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClientHeight = 581;
constexpr int kLogTop = 108; // below the panel, the view's frame
constexpr int kLogLeft = 4;
constexpr int kLogWidth = 780;
// The lines a close adds come right below the run's first lines.
constexpr int kLogHeight = 120;
constexpr int kLineHeight = 16;

xcb_connection_t *gConnection = nullptr;
xcb_screen_t *gScreen = nullptr;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "zdr_x11_probe: %s\n", what);
  std::exit(2);
}

xcb_atom_t Atom(const char *name) {
  const auto cookie = xcb_intern_atom(gConnection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(gConnection, cookie, nullptr), &std::free);
  if (!reply)
    Fail("cannot intern an atom");
  return reply->atom;
}

int WindowHeight(xcb_window_t window) {
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(gConnection, xcb_get_geometry(gConnection, window), nullptr), &std::free);
  if (!geometry)
    Fail("no such window");
  return geometry->height;
}

// The pixels of a part of the window, one 32-bit value each (depth 24).
std::vector<uint32_t> Pixels(xcb_window_t window, int x, int y, int width, int height) {
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
      xcb_get_image_reply(gConnection,
                          xcb_get_image(gConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                                        static_cast<int16_t>(y), static_cast<uint16_t>(width),
                                        static_cast<uint16_t>(height), ~0u),
                          nullptr),
      &std::free);
  if (!image || image->depth != 24)
    Fail("cannot read the window's pixels");
  const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
  return std::vector<uint32_t>(data, data + xcb_get_image_data_length(image.get()) / 4);
}

bool HasInk(const std::vector<uint32_t> &pixels) {
  return std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) {
    const int gray = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    return gray < 128;
  });
}

int LogTop(xcb_window_t window) { return WindowHeight(window) - kClientHeight + kLogTop; }

void SendClientMessage(xcb_window_t window, xcb_atom_t protocol, xcb_timestamp_t time) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom("WM_PROTOCOLS");
  message.data.data32[0] = protocol;
  message.data.data32[1] = time;
  message.data.data32[2] = window;
  xcb_send_event(gConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
  xcb_flush(gConnection);
}

int FirstLine(xcb_window_t window, char **command) {
  const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
  xcb_change_window_attributes(gConnection, window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(gConnection);
  const int top = LogTop(window);
  if (HasInk(Pixels(window, kLogLeft, top, 400, kLineHeight)))
    Fail("the run log's first line is not empty before Enter");

  pid_t child;
  if (posix_spawnp(&child, command[0], nullptr, nullptr, command, environ) != 0)
    Fail("cannot run the command");
  Clock::time_point pressed;
  for (;;) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(gConnection), &std::free);
    if (!event)
      Fail("the connection to the X server broke");
    if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
      pressed = Clock::now();
      break;
    }
  }
  while (!HasInk(Pixels(window, kLogLeft, top, 400, kLineHeight)))
    if (MsSince(pressed) > 10000)
      Fail("no first line within 10 seconds");
  const double ms = MsSince(pressed);
  int status = 0;
  waitpid(child, &status, 0);
  std::printf("first_line_ms=%.1f\n", ms);
  return 0;
}

int Ping(xcb_window_t window, double seconds) {
  // Qt sends its answer to the root window for the clients that select
  // structure changes there, or redirect those of its children.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(gConnection, gScreen->root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t protocols = Atom("WM_PROTOCOLS");
  const xcb_atom_t ping = Atom("_NET_WM_PING");
  const Clock::time_point start = Clock::now();
  double worst = 0;
  int count = 0;
  for (uint32_t stamp = 1; MsSince(start) < seconds * 1000; ++stamp) {
    const Clock::time_point sent = Clock::now();
    SendClientMessage(window, ping, stamp);
    for (;;) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(gConnection), &std::free);
      if (!event) {
        if (xcb_connection_has_error(gConnection))
          Fail("the connection to the X server broke");
        if (MsSince(sent) > 5000) {
          std::printf("pings=%d max_ms=%.1f unanswered\n", count, MsSince(sent));
          return 1;
        }
        pollfd connection{xcb_get_file_descriptor(gConnection), POLLIN, 0};
        poll(&connection, 1, 50);
        continue;
      }
      if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        continue;
      const auto *answer = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
      if (answer->type == protocols && answer->data.data32[0] == ping && answer->data.data32[1] == stamp &&
          answer->data.data32[2] == window)
        break;
    }
    worst = std::max(worst, MsSince(sent));
    ++count;
  }
  std::printf("pings=%d max_ms=%.1f\n", count, worst);
  return 0;
}

int Close(xcb_window_t window) {
  const int top = LogTop(window);
  const std::vector<uint32_t> before = Pixels(window, kLogLeft, top, kLogWidth, kLogHeight);
  const Clock::time_point asked = Clock::now();
  SendClientMessage(window, Atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME);
  while (Pixels(window, kLogLeft, top, kLogWidth, kLogHeight) == before)
    if (MsSince(asked) > 15000)
      Fail("the run log did not change within 15 seconds of the close");
  std::printf("close_ms=%.1f\n", MsSince(asked));
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zdr_x11_probe first-line|ping|close <window> ...\n");
    return 2;
  }
  gConnection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(gConnection))
    Fail("cannot connect to the X server");
  gScreen = xcb_setup_roots_iterator(xcb_get_setup(gConnection)).data;
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  const std::string what = argv[1];
  int result = 2;
  if (what == "first-line" && argc > 3)
    result = FirstLine(window, argv + 3);
  else if (what == "ping" && argc > 3)
    result = Ping(window, std::atof(argv[3]));
  else if (what == "close")
    result = Close(window);
  else
    Fail("unknown command");
  xcb_disconnect(gConnection);
  return result;
}
