// The drag loop on injected input under the headless display: what the drop target and the drop
// source are told, in order, for a table of drags a person makes, and what DoDragDrop answers.
#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "ole_test_objects.h"
#include "platform/shims/ole/do_drag_drop.h"
#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/shims/ole/external_data_object.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/input_processing.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"

namespace oletest {
namespace {

using usertest::CreateLogWindow;

// What the person does next, one step after each question the loop asks the source.
struct Act {
  enum Kind { Move, KeyDown, Release } kind;
  int x = 0;   // Move: screen point; KeyDown: the virtual key
  int y = 0;
};

Act MoveTo(int x, int y) { return {Act::Move, x, y}; }
// A script has no key-up act, so a pressed Ctrl stays held for the rest of the drag. That is why
// the query after the release still shows keys=0x8 in the Ctrl cases.
Act Press(int vk) { return {Act::KeyDown, vk, 0}; }
Act Release() { return {Act::Release}; }

// Acts go in through the same injection calls the fixture uses for the initial press, so the drag
// loop meets them as input rather than as direct calls.
void Perform(const Act& act) {
  switch (act.kind) {
    case Act::Move: user::InjectMouseMove(act.x, act.y); break;
    case Act::KeyDown: user::InjectKey(act.x, true); break;
    case Act::Release: user::InjectMouseButton(user::MouseButton::Left, false); break;
  }
}

// The list gets the drop target; inside it a child "inner" at screen (120, 120) - (150, 150) has
// none.  The drag starts with the left button pressed at (250, 150), on the form, where no target is.
class DoDragDropTest : public OleTest {
 protected:
  DoDragDropTest() {
    CreateLogWindow("inner", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, list_);
    SetActiveWindow(form_);
    SetFocus(form_);
    // The move comes before the press so that the button goes down over the form, and Pump then
    // handles both before any drag starts.
    user::InjectMouseMove(250, 150);
    user::InjectMouseButton(user::MouseButton::Left, true);
    Pump();
    // One act is performed per question, after the source has been asked. The first query of every
    // drag therefore shows the state before the script begins, keys=0x1. Once the script is empty
    // nothing more is injected, which is how a case lets the input run out.
    source_->afterQuery = [this] {
      if (script_.empty()) return;
      Perform(script_.front());
      script_.pop_front();
    };
  }

  // The script is taken by value, so the acts consumed during the drag leave the caller's table
  // untouched. It also replaces whatever an earlier drag did not use up.
  HRESULT Drag(DWORD allowed, std::deque<Act> script, DWORD& effect) {
    script_ = std::move(script);
    return DoDragDrop(data_.get(), source_.get(), allowed, &effect);
  }

  Log log_;
  TInterfacePtr<IDataObject> data_ = TExternalDataObject::ForText(u"text");
  TInterfacePtr<TRecordingSource> source_{new TRecordingSource(log_)};
  std::deque<Act> script_;
};

// In the expected logs, keys combine the left button (0x1) and Ctrl (0x8), and effects combine
// copy (1) and move (2). "effect=3 -> 2" means that both were offered and the target answered
// move. The feedback is that answer limited to what the source allows: with only move allowed, a
// copy answer gives 1 & 2 = 0, so the source hears "feedback 0" and the release ends in "leave"
// instead of a drop. A drop reports the keys with the button still down, although the query just
// before it no longer shows 0x1.
TEST_F(DoDragDropTest, TargetsAndSourceAreToldEachStepInOrder) {
  const struct Case {
    const char* name;
    DWORD allowed;
    bool refuse;
    std::deque<Act> script;
    HRESULT result;
    DWORD effect;
    Log calls;
  } cases[] = {
      {"released over the target: it moves", DROPEFFECT_COPY | DROPEFFECT_MOVE, false,
       {MoveTo(160, 160), Release()}, DRAGDROP_S_DROP, DROPEFFECT_MOVE,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=3 -> 2",
        "feedback 2", "query esc=0 keys=0x0", "drop 160,160 keys=0x1 effect=3 -> 2"}},
      {"Ctrl held: it copies", DROPEFFECT_COPY | DROPEFFECT_MOVE, false,
       {MoveTo(160, 160), Press(VK_CONTROL), Release()}, DRAGDROP_S_DROP, DROPEFFECT_COPY,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=3 -> 2",
        "feedback 2", "query esc=0 keys=0x9", "over 160,160 keys=0x9 effect=3 -> 1", "feedback 1",
        "query esc=0 keys=0x8", "drop 160,160 keys=0x9 effect=3 -> 1"}},
      {"a source allowing only copy", DROPEFFECT_COPY, false,
       {MoveTo(160, 160), Release()}, DRAGDROP_S_DROP, DROPEFFECT_COPY,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=1 -> 1",
        "feedback 1", "query esc=0 keys=0x0", "drop 160,160 keys=0x1 effect=1 -> 1"}},
      {"Ctrl where only move is allowed: the target's copy is not allowed", DROPEFFECT_MOVE, false,
       {MoveTo(160, 160), Press(VK_CONTROL), Release()}, DRAGDROP_S_DROP, DROPEFFECT_NONE,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=2 -> 2",
        "feedback 2", "query esc=0 keys=0x9", "over 160,160 keys=0x9 effect=2 -> 1", "feedback 0",
        "query esc=0 keys=0x8", "leave"}},
      {"Escape cancels", DROPEFFECT_COPY | DROPEFFECT_MOVE, false,
       {MoveTo(160, 160), Press(VK_ESCAPE)}, DRAGDROP_S_CANCEL, DROPEFFECT_NONE,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=3 -> 2",
        "feedback 2", "query esc=1 keys=0x1", "leave"}},
      {"a child without a target is served by its parent's", DROPEFFECT_COPY | DROPEFFECT_MOVE, false,
       {MoveTo(130, 130), MoveTo(170, 130), Release()}, DRAGDROP_S_DROP, DROPEFFECT_MOVE,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 130,130 keys=0x1 effect=3 -> 2",
        "feedback 2", "query esc=0 keys=0x1", "over 170,130 keys=0x1 effect=3 -> 2", "feedback 2",
        "query esc=0 keys=0x0", "drop 170,130 keys=0x1 effect=3 -> 2"}},
      {"left before the release: nothing is dropped", DROPEFFECT_COPY | DROPEFFECT_MOVE, false,
       {MoveTo(160, 160), MoveTo(250, 160), Release()}, DRAGDROP_S_DROP, DROPEFFECT_NONE,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=3 -> 2",
        "feedback 2", "query esc=0 keys=0x1", "leave", "feedback 0", "query esc=0 keys=0x0"}},
      {"a refusing target gets no drop", DROPEFFECT_COPY | DROPEFFECT_MOVE, true,
       {MoveTo(160, 160), Release()}, DRAGDROP_S_DROP, DROPEFFECT_NONE,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=3 -> 0",
        "feedback 0", "query esc=0 keys=0x0", "leave"}},
      {"input that runs out with the button down cancels", DROPEFFECT_COPY | DROPEFFECT_MOVE, false,
       {MoveTo(160, 160)}, DRAGDROP_S_CANCEL, DROPEFFECT_NONE,
       {"query esc=0 keys=0x1", "feedback 0", "query esc=0 keys=0x1", "enter 160,160 keys=0x1 effect=3 -> 2",
        "feedback 2", "leave"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a target of its own, so the dropped text checked below cannot come from an
    // earlier case.
    TInterfacePtr<TRecordingTarget> target(new TRecordingTarget(log_, c.refuse));
    ASSERT_EQ(RegisterDragDrop(list_, target.get()), S_OK);
    // The log is shared by all cases through the fixture, so it is emptied just before the drag
    // whose calls are compared.
    log_.clear();
    // The starting value matches no expected effect, so a drag that failed to write its result
    // would show up even where DROPEFFECT_NONE is expected.
    DWORD effect = 0xFF;
    EXPECT_EQ(Drag(c.allowed, c.script, effect), c.result);
    EXPECT_EQ(effect, c.effect);
    EXPECT_EQ(log_, c.calls);
    EXPECT_EQ(GetCapture(), nullptr) << "the loop lets the capture go";
    // A result of DRAGDROP_S_DROP alone does not mean that data arrived: the release may have come
    // over no target or a refusing one. The effect tells the two apart.
    EXPECT_EQ(target->dropped, c.effect != DROPEFFECT_NONE ? "text" : "");
    // The next case registers a new target on the same window, which would answer
    // DRAGDROP_E_ALREADYREGISTERED while this one is still there.
    RevokeDragDrop(list_);
    // The next case starts again with the left button down where the drag begins.
    user::ResetInputProcessing();
    user::InjectMouseMove(250, 150);
    user::InjectMouseButton(user::MouseButton::Left, true);
    Pump();
  }
}

TEST_F(DoDragDropTest, TheCursorShowsWhetherTheTargetWouldTakeTheDrop) {
  TInterfacePtr<TRecordingTarget> target(new TRecordingTarget(log_));
  ASSERT_EQ(RegisterDragDrop(list_, target.get()), S_OK);
  SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
  const HCURSOR before = GetCursor();
  std::vector<int> shapes;
  // This replaces the fixture's callback, so the script passed to Drag stays empty and the acts
  // come from the local array. The cursor is recorded before each act: query 1 sees the I-beam, as
  // no feedback has been given yet; query 2 sees the shape set over the form; query 3 sees the one
  // set over the target.
  source_->afterQuery = [&] {
    shapes.push_back(user::StandardCursorId(GetCursor()));
    const Act next[] = {MoveTo(160, 160), Release()};
    // After the push, size() is the number of the current query counted from one. Queries 1 and 2
    // perform next[0] and next[1], and the third, made after the release, performs nothing.
    if (shapes.size() <= std::size(next)) Perform(next[shapes.size() - 1]);
  };
  DWORD effect = 0;
  EXPECT_EQ(Drag(DROPEFFECT_MOVE, {}, effect), DRAGDROP_S_DROP);
  EXPECT_EQ(shapes, (std::vector<int>{32513, 32648, 32512}))
      << "the I-beam before the drag, no-drop over the form, the arrow over the target";
  EXPECT_EQ(GetCursor(), before) << "the cursor is restored";
}

TEST_F(DoDragDropTest, BadArgumentsAndOleNotSetUpAreRefused) {
  DWORD effect = 0;
  EXPECT_EQ(DoDragDrop(nullptr, source_.get(), DROPEFFECT_COPY, &effect), E_INVALIDARG);
  EXPECT_EQ(DoDragDrop(data_.get(), nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
  EXPECT_EQ(DoDragDrop(data_.get(), source_.get(), DROPEFFECT_COPY, nullptr), E_INVALIDARG);
  // This gives up the fixture's own OLE set-up, leaving the thread without OLE for the next call.
  // The OleInitialize below takes it again, so the count is back where the fixture left it.
  OleUninitialize();
  EXPECT_EQ(DoDragDrop(data_.get(), source_.get(), DROPEFFECT_COPY, &effect), CO_E_NOTINITIALIZED);
  OleInitialize(nullptr);
  EXPECT_TRUE(log_.empty()) << "the source was never asked";
}

// COM and OLE share a thread's count: each CoInitialize is paired with one CoUninitialize, and only
// the last leaves the thread without them.
TEST(ComInitialize, CountsWithOleOnItsThread) {
  // A new thread starts with a count of zero, whatever the test's main thread has set up.
  std::thread([] {
    int reserved = 0;
    EXPECT_FALSE(ole::OleInitializedOnThisThread());
    // The reserved argument must be null, and a refused call adds nothing to the count, so it
    // needs no CoUninitialize.
    EXPECT_EQ(CoInitialize(&reserved), E_INVALIDARG);
    EXPECT_FALSE(ole::OleInitializedOnThisThread());
    // The count goes 0, 1, 2, 1, 0 from here. OleInitialize answers S_FALSE because CoInitialize
    // has already set the thread up, and OleUninitialize leaves it set up because the first call
    // is still open.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    EXPECT_TRUE(ole::OleInitializedOnThisThread());
    CoUninitialize();
    EXPECT_FALSE(ole::OleInitializedOnThisThread());
  }).join();
}

}  // namespace
}  // namespace oletest
