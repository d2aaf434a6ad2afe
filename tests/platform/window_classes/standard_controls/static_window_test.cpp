// The STATIC window class: its text left-aligned in the colours and on the brush the parent
// answers to WM_CTLCOLORSTATIC, or on the default procedure's face colour.
#include "platform/window_classes/standard_controls/static_window.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "window_class_fixture.h"

namespace wctest {
namespace {

constexpr COLORREF kBackground = 0x0000FF;  // red, as COLORREF
constexpr COLORREF kText = 0xFF0000;        // blue

// The window procedure is a plain function and cannot reach the fixture's members, so both share
// the brush through this static. The fixture creates it before a test body runs and deletes it
// afterwards.
HBRUSH& ParentBrush() {
  static HBRUSH brush = nullptr;
  return brush;
}

// The message brings the control's device context in wParam. The text colour is set on that
// context, while the background travels back as the returned brush, which stays the fixture's to
// delete.
LRESULT ColouringParentProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CTLCOLORSTATIC) return DefWindowProcA(w, message, wParam, lParam);
  SetTextColor(reinterpret_cast<HDC>(wParam), kText);
  return LRESULT(ParentBrush());
}

class StaticWindowTest : public WindowClassTest {
 protected:
  StaticWindowTest() { ParentBrush() = CreateSolidBrush(kBackground); }
  ~StaticWindowTest() override { DeleteObject(ParentBrush()); }

  HWND Make(HWND parent, const char* text) {
    RegisterStaticClass();
    HWND w = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, parent, nullptr, nullptr, nullptr);
    // Paints at once, so the tests can read pixels without handling waiting messages first.
    UpdateWindow(w);
    return w;
  }
  // The leftmost column holding a pixel of the colour, or -1.
  static int FirstColumnOf(HWND w, COLORREF colour) {
    HDC dc = GetDC(w);
    int found = -1;
    // Goes column by column, so the first hit is the leftmost. The inner break leaves one column
    // and the test on found ends the outer loop. The bounds match the 60 by 20 size that Make
    // gives the control.
    for (int x = 0; x < 60 && found < 0; ++x)
      for (int y = 0; y < 20; ++y)
        if (GetPixel(dc, x, y) == colour) {
          found = x;
          break;
        }
    ReleaseDC(w, dc);
    return found;
  }
  static COLORREF PixelOf(HWND w, int x, int y) {
    HDC dc = GetDC(w);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return pixel;
  }
};

TEST_F(StaticWindowTest, TextIsLeftAlignedOnTheParentsStaticColours) {
  user::EnsureClassRegistered(user::ClassRecord("ColouringParent", &ColouringParentProc));
  HWND parent = CreateWindowExA(0, "ColouringParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
  HWND w = Make(parent, "Ab");
  // The bottom right corner lies clear of the short text and so shows the bare background.
  EXPECT_EQ(PixelOf(w, 59, 19), kBackground);
  const int textStart = FirstColumnOf(w, kText);
  // The first check shows that text was drawn at all, since -1 means no such pixel. The second
  // holds it to the left edge.
  EXPECT_GE(textStart, 0);
  EXPECT_LT(textStart, 4);

  // Setting an empty text must also wipe the old one: no text pixel may remain, and the corner
  // where text could have stood shows the brush again.
  SendMessageA(w, WM_SETTEXT, 0, LPARAM(""));
  UpdateWindow(w);
  EXPECT_EQ(FirstColumnOf(w, kText), -1);
  EXPECT_EQ(PixelOf(w, 1, 1), kBackground);
}

TEST_F(StaticWindowTest, WithoutAParentsAnswerTheFaceColourShows) {
  // This parent's class uses the default procedure, so the colours come from the system: the face
  // colour behind the text and the window text colour for the letters.
  HWND w = Make(NewParent(100, 100), "Ab");
  EXPECT_EQ(PixelOf(w, 59, 19), GetSysColor(COLOR_3DFACE));
  EXPECT_GE(FirstColumnOf(w, GetSysColor(COLOR_WINDOWTEXT)), 0);
}

}  // namespace
}  // namespace wctest
