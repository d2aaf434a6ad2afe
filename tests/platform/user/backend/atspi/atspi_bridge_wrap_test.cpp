// The bridge stays out of a session without an accessibility bus: the display chosen is installed
// as it is, and nothing of the toolkit is opened.  With a bus named, the display is wrapped and
// every call reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/user/backend/atspi/atspi_bridge.h"
#include "tests/support/os/scoped_env.h"

namespace {

// A display that notes the calls it gets.
class TNotingDisplay final : public user::Backend {
 public:
  explicit TNotingDisplay(std::vector<std::string>& calls) : calls_(calls) {}
  const char* Name() const override { return "noting"; }
  void WindowActivated(HWND) override { calls_.push_back("activated"); }
  void Present(HWND, const TRect&) override { calls_.push_back("present"); }
  bool PumpEvents(std::optional<DWORD>) override {
    calls_.push_back("pump");
    return true;
  }
  bool HasEventSource() const override { return true; }

 private:
  std::vector<std::string>& calls_;
};

struct TBusCase {
  const char* what;
  std::optional<std::string> atspiBus, sessionBus, noBridge;
  bool wrapped;
};

TEST(AtspiBridgeTest, TheDisplayIsWrappedOnlyWhenTheSessionNamesABus) {
  const TBusCase cases[] = {
      {"no bus", std::nullopt, std::nullopt, std::nullopt, false},
      {"empty addresses", "", "", std::nullopt, false},
      {"the accessibility bus", "unix:path=/nonexistent/bus", std::nullopt, std::nullopt, true},
      {"a session bus", std::nullopt, "unix:path=/nonexistent/session", std::nullopt, true},
      {"switched off", "unix:path=/nonexistent/bus", std::nullopt, "1", false},
  };
  for (const TBusCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv atspi("AT_SPI_BUS_ADDRESS", c.atspiBus);
    ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.sessionBus);
    ScopedEnv off("NO_AT_BRIDGE", c.noBridge);
    std::vector<std::string> calls;
    auto display = std::make_unique<TNotingDisplay>(calls);
    user::Backend* raw = display.get();
    std::unique_ptr<user::Backend> installed = user::AtspiBridge::Wrap(std::move(display));
    EXPECT_EQ(installed.get() == raw, !c.wrapped);
    EXPECT_STREQ(installed->Name(), "noting");
    // Before a window shows, the bridge has not started and passes everything on.
    installed->WindowActivated(nullptr);
    installed->Present(nullptr, TRect{});
    EXPECT_TRUE(installed->PumpEvents(std::nullopt));
    EXPECT_TRUE(installed->HasEventSource());
    EXPECT_EQ(calls, (std::vector<std::string>{"activated", "present", "pump"}));
    if (auto* bridge = dynamic_cast<user::AtspiBridge*>(installed.get())) {
      EXPECT_FALSE(bridge->Running());
    }
  }
}

}  // namespace
