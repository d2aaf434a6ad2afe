#include "platform/user/backend/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/core/runtime/units.h"
#include "platform/user/backend/sdl/x_window.h"
#include "platform/user/system/backend.h"

namespace user {

namespace {

// The record and its lock live until the process ends, never destroyed: the display's backend
// closes its X connection at the program's exit, after statics made later are gone, and an error
// that comes then (a window another client destroyed) is recorded as any other.  (A static record
// made after the backend was freed first: a heap use after free at the exit of the tool whose
// window another client had destroyed.)
std::mutex& RecordLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::vector<XProtocolError>& Record() {
  static auto* errors = new std::vector<XProtocolError>;
  return *errors;
}

// The names of the core protocol's error codes 1..17.
const char* CodeName(int code) {
  static constexpr std::array<const char*, 18> names{
      "error 0",   "BadRequest", "BadValue",    "BadWindow",         "BadPixmap",  "BadAtom",
      "BadCursor", "BadFont",    "BadMatch",    "BadDrawable",       "BadAccess",  "BadAlloc",
      "BadColor",  "BadGC",      "BadIDChoice", "BadName",           "BadLength",  "BadImplementation"};
  return code >= 0 && code < int(names.size()) ? names[std::size_t(code)] : nullptr;
}

// Called by Xlib for each error reply; makes no request (Xlib forbids it here).
int RecordXError(Display*, XErrorEvent* event) {
  XProtocolError error;
  error.code = event->error_code;
  error.request = event->request_code;
  error.minorRequest = event->minor_code;
  error.resource = event->resourceid;
  std::fprintf(stderr, "X protocol error ignored: %s\n", error.Text().c_str());
  const std::lock_guard<std::mutex> hold(RecordLock());
  Record().push_back(error);
  return 0;
}

// Called by Xlib when the connection to the display is lost (the server ended, the network went);
// it must not return.  Xlib's own handler calls exit() at once: the static destructors then ran
// while the units (windows, forms, libraries) still stood, and their clean-up used what was
// already destroyed.  Instead the windows go on in memory (the headless display; the display's own
// backend is let go unfreed, since freeing it would talk to the lost server) and the program ends
// as a Halt does, its units' finalisations first, in order.  Met again while ending, it ends the
// process at once.
int EndOnLostDisplay(Display*) {
  static bool ending = false;
  if (ending) _exit(1);
  ending = true;
  std::fprintf(stderr, "The X display was lost: the program ends.\n");
  static_cast<void>(SetBackend(nullptr).release());
  Halt(1);
}

}  // namespace

std::string XProtocolError::Text() const {
  const char* name = CodeName(code);
  char where[96];
  std::snprintf(where, sizeof where, " (request %d.%d, resource 0x%llx)", request, minorRequest,
                static_cast<unsigned long long>(resource));
  return (name != nullptr ? std::string(name) : "error " + std::to_string(code)) + where;
}

bool CatchXProtocolErrors() {
  // SDL has loaded the library when its X11 video runs; nothing is loaded here otherwise.
  const auto setHandler = BoundLoaded<decltype(&XSetErrorHandler)>(kXlibSoname, "XSetErrorHandler");
  if (setHandler != nullptr) setHandler(&RecordXError);
  const auto setIOHandler = BoundLoaded<decltype(&XSetIOErrorHandler)>(kXlibSoname, "XSetIOErrorHandler");
  if (setIOHandler != nullptr) setIOHandler(&EndOnLostDisplay);
  return setHandler != nullptr;
}

std::vector<XProtocolError> TakeXProtocolErrors() {
  const std::lock_guard<std::mutex> hold(RecordLock());
  return std::exchange(Record(), {});
}

}  // namespace user
