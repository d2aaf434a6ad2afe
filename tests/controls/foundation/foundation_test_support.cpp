/*
 * Starts and stops library units around tests, either once for the whole program or for one scope,
 * where they are stopped in reverse order. It also empties the message queue on request and puts
 * off a callback to a single timer tick. The program-wide units are up before the first test runs,
 * so scoped units can build on them.
 */
#include "tests/controls/foundation/foundation_test_support.h"

#include <utility>

#include "controls/foundation/controls/kx_timer.h"
#include "tests/support/ui/ui_test_fixture.h"

#include "platform/os/locale/locale.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"

namespace foundationtest {

namespace {

class ClassLibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InitializeUnits({LocaleUnit, FormsUnit}); }
  void TearDown() override { FinalizeUnits(); }
};

// The variable exists so that registration happens during static initialisation, before the tests
// run; GoogleTest owns and deletes the environment.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClassLibraryEnvironment);

}  // namespace

ScopedUnits::ScopedUnits(std::initializer_list<Unit> units) {
  for (const Unit& unit : units) {
    if (unit.initialize) unit.initialize();
    started_.push_back(unit);
  }
}

ScopedUnits::~ScopedUnits() {
  for (auto it = started_.rbegin(); it != started_.rend(); ++it)
    if (it->finalize) it->finalize();
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

struct Later::Timer {
  TkxTimer timer{nullptr};
  std::function<void()> steps;
};

Later::Later(std::function<void()> steps) : timer_(std::make_unique<Timer>()) {
  timer_->steps = std::move(steps);
  timer_->timer.SetInterval(10);
  timer_->timer.SetOnTimer(uitest::NotifyEvent([this](TObject*) {
    // Stopped before the steps run, since they may pump messages themselves and a second tick
    // would run them again.
    timer_->timer.SetEnabled(false);
    timer_->steps();
  }));
}

Later::~Later() = default;

}  // namespace foundationtest
