// Message helpers: pending messages dropped or painted (a quit message survives both), and
// WM_PRINT answered part by part down to the visible children.
#include "toolbar/support/rp_tb_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/object_instance.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Runs the message helpers against real windows and watches what reaches their window procedures.
// The fixture adds nothing of its own; each test makes its windows and keeps its counters and logs
// in locals that the handlers capture by reference. Order matters in the logs, because the print
// test checks the sequence of the parts and not just their presence.
class ToolbarMessagesTest : public uitest::UiTest {};

TEST_F(ToolbarMessagesTest, DiscardedMessagesGoButAQuitIsPostedAgain) {
  std::vector<UINT> seen;
  TWndMethod method;
  method = [&](TMessage& m) { seen.push_back(m.Msg); };
  HWND window = AllocateHWnd(method);
  PostMessage(window, WM_USER + 1, 0, 0);
  PostMessage(window, WM_USER + 2, 0, 0);
  PostMessage(window, WM_APP, 0, 0);
  // Takes the two WM_USER messages only; WM_APP lies above the range and waits for the second
  // call, which covers everything.
  DiscardMessages(WM_USER, WM_USER + 10);
  PostQuitMessage(3);
  DiscardMessages(0, 0xFFFF);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);   // everything else is gone, the quit came back
  // The exit code given to PostQuitMessage has to survive the reposting.
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(seen.empty());
  DeallocateHWnd(window);
}

TEST_F(ToolbarMessagesTest, PendingPaintsAreDispatched) {
  TForm* form = NewForm("Painted");
  int paints = 0;
  form->OnPaint = [&](TObject*) { ++paints; };
  // This only marks the form for painting; the handler runs once the pending message is
  // dispatched.
  form->Invalidate();
  DispatchPaintMessages();
  EXPECT_GE(paints, 1);
  MSG msg{};
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(ToolbarMessagesTest, PrintingAnswersPartByPart) {
  TForm* form = NewForm("Printed");
  auto* child = new TPanel(form);
  child->SetParent(form);
  child->SetBounds(10, 10, 30, 20);
  auto* hidden = new TPanel(form);
  hidden->SetParent(form);
  hidden->SetVisible(false);
  std::vector<std::string> log;
  const auto watch = [&](TWinControl* control, const std::string& name) {
    TWndMethod previous = control->WindowProc;
    // The wrapper outlives this call, so it holds its own copies of the name and the previous
    // procedure. It logs before passing the message on, which puts a parent's entry ahead of those
    // its handling causes.
    control->WindowProc = [&log, name, previous](TMessage& m) {
      if (m.Msg == WM_ERASEBKGND) log.push_back(name + " erase");
      if (m.Msg == WM_PRINTCLIENT) log.push_back(name + " client");
      if (m.Msg == WM_PRINT) log.push_back(name + " print " + std::to_string(m.LParam));
      previous(m);
    };
  };
  watch(form, "form");
  watch(child, "child");
  watch(hidden, "hidden");
  TBitmap bitmap;
  bitmap.SetSize(200, 200);
  int frames = 0;
  // Result starts at 0, so the 1 expected below must come from the call.
  TMessage print{WM_PRINT, reinterpret_cast<WPARAM>(bitmap.Canvas()->Handle()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN, 0};
  // The callback stands in for the frame drawing and gets the last argument back as its context
  // pointer.
  PrintWindowParts(form->Handle(), print, [](HWND, HDC, void* count) { ++*static_cast<int*>(count); }, &frames);
  EXPECT_EQ(print.Result, 1);
  EXPECT_EQ(frames, 1);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "form erase");
  EXPECT_EQ(log[1], "form client");
  // 30 is the sum of the four flags: 2 for the frame, 4 for the client area, 8 for the background
  // and 16 for the children.
  EXPECT_EQ(log[2], "child print 30");   // children print whole: frame, client, background, children
  for (const std::string& entry : log) EXPECT_EQ(entry.find("hidden"), std::string::npos) << entry;

  // Checking visibility: a hidden window prints nothing.
  log.clear();
  form->Hide();
  // The same message is used again with new flags; no frame is asked for, so no callback is
  // passed.
  print.LParam = PRF_CHECKVISIBLE | PRF_CLIENT;
  PrintWindowParts(form->Handle(), print, nullptr, nullptr);
  EXPECT_TRUE(log.empty());
}

}  // namespace
