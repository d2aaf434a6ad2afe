// Setting OLE up per thread, and registering drop targets: the platform's error codes, the
// reference a registration holds, and revocation by RevokeDragDrop, by a window's destruction and
// by the thread's last OleUninitialize.
#include <gtest/gtest.h>

#include <thread>

#include "ole_test_objects.h"
#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace oletest {
namespace {

using usertest::CreateLogWindow;

// Follows the per-thread OLE count and the life of drop target registrations, which depend on each
// other: registering needs OLE set up, and the thread's last OleUninitialize revokes what is
// registered. The fixture's pointer accounts for one reference to the target and each registration
// adds one, so RefCount shows how many registrations remain. Tests that take the thread's count to
// zero call OleInitialize again before they end.
class RegistrationTest : public OleTest {
 protected:
  Log log_;
  TInterfacePtr<TRecordingTarget> target_{new TRecordingTarget(log_)};
};

TEST_F(RegistrationTest, OleIsSetUpPerThreadAndCounted) {
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE) << "the fixture set it up already";
  // This undoes only the OleInitialize above, so the count returns to the fixture's one.
  OleUninitialize();
  int dummy = 0;
  EXPECT_EQ(OleInitialize(&dummy), E_INVALIDARG);
  std::thread([] {
    EXPECT_FALSE(ole::OleInitializedOnThisThread());
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    EXPECT_TRUE(ole::OleInitializedOnThisThread()) << "one OleInitialize is still open";
    OleUninitialize();
    EXPECT_FALSE(ole::OleInitializedOnThisThread());
    EXPECT_EQ(OleInitialize(nullptr), S_OK) << "set up anew after the last OleUninitialize";
    OleUninitialize();
  }).join();
  EXPECT_TRUE(ole::OleInitializedOnThisThread());
}

TEST_F(RegistrationTest, RegisteringAndRevokingAnswerThePlatformsCodes) {
  // Creating and then destroying a window gives a handle that was once real but no longer names a
  // window. It answers differently from form_, a live window that merely has no target.
  const HWND gone = CreateLogWindow("gone", WS_POPUP, 0, 0, 10, 10, nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(RegisterDragDrop(form_, nullptr), E_INVALIDARG);
  EXPECT_EQ(RegisterDragDrop(gone, target_.get()), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RevokeDragDrop(gone), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RevokeDragDrop(form_), DRAGDROP_E_NOTREGISTERED);

  ASSERT_EQ(RegisterDragDrop(form_, target_.get()), S_OK);
  EXPECT_EQ(target_->RefCount(), 2) << "the registration holds a reference";
  EXPECT_EQ(RegisterDragDrop(form_, target_.get()), DRAGDROP_E_ALREADYREGISTERED);
  EXPECT_EQ(RegisterDragDrop(list_, target_.get()), S_OK) << "one target may serve several windows";
  EXPECT_EQ(ole::RegisteredTarget(list_).get(), target_.get());
  EXPECT_EQ(RevokeDragDrop(form_), S_OK);
  EXPECT_EQ(RevokeDragDrop(form_), DRAGDROP_E_NOTREGISTERED);
  EXPECT_EQ(RevokeDragDrop(list_), S_OK);
  EXPECT_EQ(target_->RefCount(), 1);

  OleUninitialize();
  EXPECT_EQ(RegisterDragDrop(form_, target_.get()), CO_E_NOTINITIALIZED);
  OleInitialize(nullptr);
}

TEST_F(RegistrationTest, DestroyingAWindowRevokesTheTargetsOfItAndItsChildren) {
  ASSERT_EQ(RegisterDragDrop(form_, target_.get()), S_OK);
  ASSERT_EQ(RegisterDragDrop(list_, target_.get()), S_OK);
  // One reference is the fixture's and two are the registrations', for the form and its child
  // list.
  EXPECT_EQ(target_->RefCount(), 3);
  DestroyWindow(form_);
  EXPECT_FALSE(ole::HasRegisteredTarget(form_));
  EXPECT_FALSE(ole::HasRegisteredTarget(list_));
  EXPECT_EQ(target_->RefCount(), 1) << "both registrations let their references go";
}

TEST_F(RegistrationTest, TheThreadsLastOleUninitializeRevokesItsTargets) {
  ASSERT_EQ(RegisterDragDrop(list_, target_.get()), S_OK);
  // The second OleInitialize raises the count to 2. The first OleUninitialize below takes it to 1
  // and must leave the target registered; the second takes it to 0 and revokes it.
  ASSERT_EQ(OleInitialize(nullptr), S_FALSE);
  OleUninitialize();
  EXPECT_TRUE(ole::HasRegisteredTarget(list_)) << "OLE is still set up";
  OleUninitialize();
  EXPECT_FALSE(ole::HasRegisteredTarget(list_));
  EXPECT_EQ(target_->RefCount(), 1);
  OleInitialize(nullptr);
}

}  // namespace
}  // namespace oletest
