// An X protocol error on a real X display (an Xvfb server of the test's own) is recorded and the
// program goes on: Xlib's default handler would have ended the test process with status 1.  The
// error is provoked on a second connection to the same server (the handler is the process's),
// mapping a window id no client owns.  A display lost under the program (its server killed) ends
// the program through its units' finalisations.  Skips only when Xvfb cannot start.
#include "platform/user/backend/sdl/x_errors.h"

// gtest before Xlib, whose macros (None, Bool) would rename gtest's own names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/core/runtime/units.h"
#include "platform/user/system/backend.h"
#include "platform/user/system/display_choice.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/xvfb_server.h"

namespace {

// A window id of the server's range that no client was given.
constexpr XID kNoWindow = 0x1fffff0;

TEST(XProtocolErrors, AreRecordedAndTheProgramGoesOn) {
  Xvfb xvfb;
  if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  setenv("DISPLAY", xvfb.Display().c_str(), 1);
  unsetenv("PR_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_EQ(user::InstallDisplayBackend().backend, "sdl");
  user::TakeXProtocolErrors();
  // The X library SDL loaded, through its exported functions.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(xlib, nullptr);
  const auto open = reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(xlib, "XOpenDisplay"));
  const auto map = reinterpret_cast<decltype(&XMapWindow)>(dlsym(xlib, "XMapWindow"));
  const auto sync = reinterpret_cast<decltype(&XSync)>(dlsym(xlib, "XSync"));
  const auto close = reinterpret_cast<decltype(&XCloseDisplay)>(dlsym(xlib, "XCloseDisplay"));
  Display* display = open(xvfb.Display().c_str());
  ASSERT_NE(display, nullptr);
  map(display, kNoWindow);
  sync(display, False);
  close(display);
  dlclose(xlib);
  const std::vector<user::XProtocolError> errors = user::TakeXProtocolErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, BadWindow);
  EXPECT_EQ(errors[0].request, 8) << "MapWindow";
  EXPECT_EQ(errors[0].resource, kNoWindow);
  EXPECT_EQ(errors[0].Text(), "BadWindow (request 8.0, resource 0x1fffff0)");
  EXPECT_TRUE(user::TakeXProtocolErrors().empty()) << "taking empties the record";
  user::SetBackend(nullptr);
}

// An X error that comes while the program ends (the display's backend closes its connection at
// the exit, after statics made later are gone) is recorded and said as any other, and the program
// ends normally.  (The record was a static made after the backend and destroyed before it: a heap
// use after free at the exit of the payroll tool, whose window another client had destroyed.)
TEST(XProtocolErrors, AreRecordedWhileTheProgramEnds) {
  Xvfb xvfb;
  if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const CommandRun run = RunCommand("DISPLAY=" + xvfb.Display() + " " + X_ERRORS_AT_EXIT_CHILD + " 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string line = "X protocol error ignored: BadWindow (request 8.0, resource 0x1fffff0)\n";
  EXPECT_EQ(run.output, line + line);
}

// Xlib's own handler for a lost connection calls exit() at once, and the static destructors then
// ran under units that still stood.  The program now says so and ends as a Halt does: every unit's
// finalisation first (the probe's line), status 1.
TEST(XDisplayLostDeathTest, EndsTheProgramThroughItsUnitsFinalisations) {
  Xvfb xvfb;
  if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  EXPECT_EXIT(
      {
        setenv("DISPLAY", xvfb.Display().c_str(), 1);
        unsetenv("PR_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (user::InstallDisplayBackend().backend != "sdl") std::exit(3);
        InitializeUnits({Unit{"LostDisplayProbe", nullptr, [] { std::fprintf(stderr, "finalised\n"); }}});
        kill(xvfb.Pid(), SIGKILL);
        // The loss ends the program from inside a pump; the bound only ends a wait for it that
        // never comes (a loaded machine may take long to see the server go).
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < limit) user::CurrentBackend().PumpEvents(20);
        std::fprintf(stderr, "the program still ran 60 s after its X server was killed\n");
        std::exit(4);
      },
      testing::ExitedWithCode(1), R"(The X display was lost: the program ends\.
(.|
)*finalised)");
}

}  // namespace
