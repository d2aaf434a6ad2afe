// X protocol errors on the SDL display's X connections are never fatal.  Xlib's default handler
// prints the error and ends the program (exit status 1) in the middle of whatever it was doing:
// an import skipped its write-back, and the exit's clean-up ran while the interface was still at
// work.  Once SDL's X11 video has started, the display installs a handler that records each error
// (its code, the request that failed, the resource named) and writes one line to the standard
// error, and the program goes on: an asynchronous error reports a request that has already had
// its effect or none.  Tests read the record and fail when it is not empty.
//
// The handler is process-wide (Xlib keeps one); the record is guarded, so it may be read from any
// thread.  Nothing here runs when the display is not X11 (Wayland, SDL's dummy driver).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace user {

struct XProtocolError {
  int code = 0;               // the X error code (3 BadWindow, 8 BadMatch, ...)
  int request = 0;            // the major opcode of the failed request (25 SendEvent, ...)
  int minorRequest = 0;
  std::uint64_t resource = 0;  // the resource the request named (a window id for BadWindow)
  std::string Text() const;   // "BadWindow (request 25.0, resource 0x400007)"
};

// Installs the recording handler on the X library SDL loaded (after SDL's X11 video has started,
// which installs its own that ends in Xlib's default), and a handler for a lost display that ends
// the program through its units' finalisations (Halt), its windows in memory, rather than by a
// bare exit().  False when SDL does not use X11.
bool CatchXProtocolErrors();
// The errors recorded since the start or the last TakeXProtocolErrors, which empties the record.
std::vector<XProtocolError> TakeXProtocolErrors();

}  // namespace user
