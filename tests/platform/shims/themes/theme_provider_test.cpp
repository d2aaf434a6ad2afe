// The visual-style library's entry: the default provider "none" declines every load, the
// built-in provider answers its theme, and an installed provider serves the loads after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/shims/fake_theme_provider.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "platform/shims/themes/theme_provider.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

using fakes::ScopedThemeProvider;

// Fetches an export as a typed function pointer, or null when the library doesn't have it. The
// caller must pair the name with the right type, as the cast can't check it.
template <class Proc>
Proc Bind(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(GetProcAddress(module, name));
}

TEST(ThemeProvider, NoneDeclinesTheLoad) {
  // Null stands for the provider "none", and under it the load itself fails. Callers can thus take
  // the absence of the library as the absence of themes.
  SetThemeProvider(nullptr);
  EXPECT_EQ(CurrentThemeProvider().Name(), "none");
  EXPECT_EQ(LoadLibraryA("UxTheme.dll"), nullptr);
}

TEST(ThemeProvider, TheSettingChoosesTheBuiltInProvider) {
  const char* before = std::getenv("PR_THEME_PROVIDER");
  // Keeps a copy of the text, because the pointer from getenv may not survive the setenv calls
  // below. The test ends by restoring the variable, including the case where it wasn't set.
  const std::string saved = before ? before : "";
  const auto withSetting = [](const char* value) {
    if (value) setenv("PR_THEME_PROVIDER", value, 1);
    else unsetenv("PR_THEME_PROVIDER");
    return std::string(ThemeProviderOfSetting().Name());
  };
  EXPECT_EQ(withSetting("builtin"), "builtin");
  EXPECT_EQ(withSetting("none"), "none");
  // Unknown values aren't an error: they choose "none", the same as no variable at all.
  EXPECT_EQ(withSetting("other"), "none");
  EXPECT_EQ(withSetting(nullptr), "none");
  withSetting(before ? saved.c_str() : nullptr);
}

TEST(ThemeProvider, TheLoadedLibraryKeepsItsProviderUntilFreed) {
  fakes::TFakeThemeProvider fake;
  ScopedThemeProvider scoped(&fake);
  const HMODULE module = LoadLibraryA("uxtheme.dll");
  ASSERT_NE(module, nullptr);
  // Replaces the provider behind an already loaded library. The module must go on asking the one
  // it was loaded with, which the fake's log proves.
  SetThemeProvider(&BuiltInThemeProvider());
  // Cleared after the load, so the log holds just what the two lookups cause: one entry for the
  // known name and none for the unknown one.
  fakes::CallLog().clear();
  EXPECT_NE(GetProcAddress(module, "IsThemeActive"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "NotAThemeFunction"), nullptr);   // never asked of the provider
  EXPECT_EQ(fakes::CallLog(), std::vector<std::string>{"Export IsThemeActive"});
  FreeLibrary(module);
}

TEST(BuiltInThemeProvider, OpensItsClassesAndNamesItsTheme) {
  ScopedThemeProvider scoped(&BuiltInThemeProvider());
  const HMODULE module = LoadLibraryA("UXTHEME.DLL");
  ASSERT_NE(module, nullptr);
  const auto open = Bind<OpenThemeDataProc>(module, "OpenThemeData");
  const auto close = Bind<CloseThemeDataProc>(module, "CloseThemeData");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(close, nullptr);

  // Class names match without regard to case, and opening a class again gives the same handle, so
  // handles can be compared directly here and in the tests further down.
  const HTHEME button = open(nullptr, u"Button");
  EXPECT_NE(button, nullptr);
  EXPECT_EQ(open(nullptr, u"button"), button);
  // The classes of a list are tried in order and the first known one wins; an unknown name in
  // front doesn't spoil the call.
  EXPECT_EQ(open(nullptr, u"NoSuchClass; BUTTON"), button);
  EXPECT_NE(open(nullptr, u"ScrollBar"), button);
  EXPECT_EQ(open(nullptr, u"NoSuchClass"), nullptr);
  EXPECT_NE(open(nullptr, u"combobox"), nullptr);
  EXPECT_NE(open(nullptr, u"PROGRESS"), nullptr);
  EXPECT_EQ(open(nullptr, u"Edit"), nullptr);   // a class it does not draw: its callers go classic
  // "Edit" is declined, so the list falls through to "Window" and gives that class's handle.
  EXPECT_EQ(open(nullptr, u"Edit;Window"), open(nullptr, u"Window"));
  EXPECT_EQ(open(nullptr, nullptr), nullptr);
  EXPECT_EQ(close(button), S_OK);
  // The value was never handed out by the provider, so closing it must fail; a failing HRESULT is
  // negative.
  EXPECT_LT(close(reinterpret_cast<HTHEME>(0x12345)), 0);

  EXPECT_EQ(Bind<IsThemeActiveProc>(module, "IsThemeActive")(), TRUE);
  EXPECT_EQ(Bind<IsAppThemedProc>(module, "IsAppThemed")(), TRUE);
  // The last buffer is deliberately short: four characters hold three letters and the terminator,
  // so "Nor" is all that fits of the size name.
  WideChar file[64], color[64], size[4];
  EXPECT_EQ(Bind<GetCurrentThemeNameProc>(module, "GetCurrentThemeName")(file, 64, color, 64, size, 4), S_OK);
  EXPECT_EQ(std::u16string(file), u"Builtin.msstyles");
  EXPECT_EQ(std::u16string(color), u"NormalColor");
  EXPECT_EQ(std::u16string(size), u"Nor");   // cut to the buffer, terminated
  FreeLibrary(module);
}

// A parent that erases its client area in red and paints a blue square at (10, 10, 20, 20) when
// asked to print its client area.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // wParam is the device context for both messages handled here, so the helper takes it from
  // there. The brush is made and deleted for each fill.
  const auto fill = [wParam](const TRect& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
    DeleteObject(brush);
  };
  if (message == WM_ERASEBKGND) {
    fill({0, 0, 100, 100}, kRed);
    // A nonzero answer tells the sender that the background has been erased.
    return 1;
  }
  if (message == WM_PRINTCLIENT && (lParam & PRF_CLIENT) != 0) {
    fill({10, 10, 20, 20}, kBlue);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Sets up a parent with one child and the library's parent-painting function. scoped_ is
// initialized before the constructor body runs, so the load is answered by the built-in provider,
// and it is destroyed only after the destructor body has freed the library.
class BuiltInParentBackground : public usertest::UserTest {
 protected:
  BuiltInParentBackground() {
    user::EnsureClassRegistered(user::ClassRecord("ThemeParent", &ParentProc));
    parent_ = CreateWindowExA(0, "ThemeParent", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // Lies at (5, 5) inside the parent, the offset by which the parent's painting has to be
    // shifted when it is drawn into the child.
    child_ = CreateWindowExA(0, "ThemeParent", "", WS_CHILD, 5, 5, 30, 30, parent_, nullptr, nullptr, nullptr);
    module_ = LoadLibraryA("UXTHEME.DLL");
    draw_ = Bind<DrawThemeParentBackgroundProc>(module_, "DrawThemeParentBackground");
  }
  ~BuiltInParentBackground() override {
    FreeLibrary(module_);
    // Destroying the parent also destroys its child, so child_ needs no call of its own.
    DestroyWindow(parent_);
  }

  ScopedThemeProvider scoped_{&BuiltInThemeProvider()};
  HWND parent_ = nullptr, child_ = nullptr;
  HMODULE module_ = nullptr;
  DrawThemeParentBackgroundProc draw_ = nullptr;
};

// Global because a plain window procedure has no other place to keep a count; the test resets it
// before the first switch.
int themeChanges = 0;
LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_THEMECHANGED) ++themeChanges;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Switching theming off and on tells every top-level window once per change, and not its children;
// switching to the state already in force tells nobody.  The tab sheet's body (part 10 of "Tab")
// is a flat fill.
TEST_F(BuiltInParentBackground, EnableThemingTellsTopLevelWindowsAndTheTabBodyIsDrawn) {
  // The top window and its child share this class, so both would raise the counter. A count of 1
  // per change therefore shows that the child wasn't told.
  user::EnsureClassRegistered(user::ClassRecord("ThemeCounter", &CountingProc));
  const HWND top = CreateWindowExA(0, "ThemeCounter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "ThemeCounter", "", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
  const auto enable = Bind<EnableThemingProc>(module_, "EnableTheming");
  themeChanges = 0;
  // Theming is already on at this point, so this call changes nothing and must send nothing.
  enable(TRUE);
  EXPECT_EQ(themeChanges, 0);
  enable(FALSE);
  EXPECT_EQ(themeChanges, 1);
  // Besides checking the second change, this leaves theming on; the switch holds for the whole
  // process, and the tab below couldn't be opened without it.
  enable(TRUE);
  EXPECT_EQ(themeChanges, 2);
  DestroyWindow(top);

  const HTHEME tab = Bind<OpenThemeDataProc>(module_, "OpenThemeData")(nullptr, u"TAB");
  ASSERT_NE(tab, nullptr);
  TestCanvas canvas(20, 20);
  const RECT body{2, 2, 18, 18};
  // The rectangle runs from 2 up to but not including 18, so (2, 2) and (17, 17) are its first and
  // last filled pixels and (1, 1) stays white.
  EXPECT_EQ(Bind<DrawThemeBackgroundProc>(module_, "DrawThemeBackground")(tab, canvas.dc(), 10, 0, &body, nullptr),
            S_OK);
  EXPECT_EQ(canvas.At(1, 1), kWhite);
  EXPECT_EQ(canvas.At(2, 2), RGB(252, 252, 254));
  EXPECT_EQ(canvas.At(17, 17), RGB(252, 252, 254));
  // Part 1 of the same class isn't drawn, and the caller learns so from E_FAIL.
  EXPECT_EQ(Bind<DrawThemeBackgroundProc>(module_, "DrawThemeBackground")(tab, canvas.dc(), 1, 0, &body, nullptr),
            E_FAIL);
  Bind<CloseThemeDataProc>(module_, "CloseThemeData")(tab);
}

TEST_F(BuiltInParentBackground, PaintsTheParentsBackgroundAndClientUnderTheRectangle) {
  ASSERT_NE(draw_, nullptr);
  TestCanvas canvas(30, 30);
  const RECT r{0, 0, 20, 30};
  // Moves the parent's drawing by the child's position: its blue square from 10 to 20 shows at 5
  // to 15 here. With exclusive edges, (14, 14) is the last blue pixel and (15, 15) is the red
  // background again.
  EXPECT_EQ(draw_(child_, canvas.dc(), &r), S_OK);
  EXPECT_EQ(canvas.At(0, 0), kRed);
  EXPECT_EQ(canvas.At(4, 4), kRed);
  EXPECT_EQ(canvas.At(5, 5), kBlue);     // the parent's (10, 10)
  EXPECT_EQ(canvas.At(14, 14), kBlue);
  EXPECT_EQ(canvas.At(15, 15), kRed);
  EXPECT_EQ(canvas.At(19, 29), kRed);
  // The rectangle passed is 20 pixels wide on a canvas of 30, so the columns from 20 on must keep
  // their white although the child covers them.
  EXPECT_EQ(canvas.At(20, 0), kWhite);   // outside the rectangle
  EXPECT_EQ(canvas.At(29, 29), kWhite);
  // The context's origin and clip are back as they were.
  TPoint org{1, 1};
  // org was preset to (1, 1), so the zeros below must come from the context and not from the
  // initial value.
  GetWindowOrgEx(canvas.dc(), &org);
  EXPECT_EQ(org.X, 0);
  EXPECT_EQ(org.Y, 0);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn answers 0 when a context has no clip region, so the clip set up for the painting is
  // really gone and not merely widened.
  EXPECT_EQ(GetClipRgn(canvas.dc(), clip), 0);
  DeleteObject(clip);
}

TEST_F(BuiltInParentBackground, ATopLevelWindowHasNoParentToPaint) {
  TestCanvas canvas(10, 10);
  EXPECT_EQ(draw_(parent_, canvas.dc(), nullptr), E_FAIL);
  // Counts the whole canvas of 10 x 10 pixels: the failing call must not have touched any of them.
  EXPECT_EQ(canvas.Count(kWhite), 100);
}

}  // namespace

namespace {

// The built-in style's parts, drawn and measured through the library's exports.
class BuiltInParts : public ::testing::Test {
 protected:
  // Runs after scoped_ is set up, so the load goes to the built-in provider. Handles are opened
  // without checks; a class that failed to open would show as a failure in the tests that draw it.
  BuiltInParts() {
    module_ = LoadLibraryA("UXTHEME.DLL");
    const auto open = Bind<OpenThemeDataProc>(module_, "OpenThemeData");
    button_ = open(nullptr, u"Button");
    scrollBar_ = open(nullptr, u"ScrollBar");
    header_ = open(nullptr, u"Header");
    window_ = open(nullptr, u"Window");
    listView_ = open(nullptr, u"ListView");
    progress_ = open(nullptr, u"Progress");
    comboBox_ = open(nullptr, u"ComboBox");
    spin_ = open(nullptr, u"Spin");
    draw_ = Bind<DrawThemeBackgroundProc>(module_, "DrawThemeBackground");
  }
  ~BuiltInParts() override { FreeLibrary(module_); }
  // Draws on the canvas that all steps of a test share. Nothing is erased between calls, so a test
  // clears the canvas itself unless it wants to draw one part over another.
  HRESULT Draw(HTHEME theme, int part, int state, const RECT& r, const RECT* clip = nullptr) {
    return draw_(theme, canvas_.dc(), part, state, &r, clip);
  }

  ScopedThemeProvider scoped_{&BuiltInThemeProvider()};
  HMODULE module_ = nullptr;
  HTHEME button_ = nullptr, scrollBar_ = nullptr, header_ = nullptr, window_ = nullptr, listView_ = nullptr,
         progress_ = nullptr, comboBox_ = nullptr, spin_ = nullptr;
  DrawThemeBackgroundProc draw_ = nullptr;
  TestCanvas canvas_{40, 30};
};

TEST_F(BuiltInParts, PushButtonStatesFrameFillAndTransparentCorners) {
  // The frame and fill expected for each of the five states. State 4 is the one whose text is
  // grey, and state 5 has the fill of state 1 but a second frame inside the first.
  const struct {
    int state;
    COLORREF frame, fill;
  } kStates[] = {{1, RGB(112, 112, 112), RGB(236, 236, 236)}, {2, RGB(60, 127, 177), RGB(229, 241, 251)},
                 {3, RGB(44, 98, 139), RGB(204, 228, 247)},   {4, RGB(188, 188, 188), RGB(244, 244, 244)},
                 {5, RGB(51, 153, 255), RGB(236, 236, 236)}};
  const auto color = Bind<GetThemeColorProc>(module_, "GetThemeColor");
  for (const auto& s : kStates) {
    SCOPED_TRACE(s.state);
    canvas_.Clear(kWhite);
    // The button covers columns 0 to 29, so (29, 10) is on its right frame. (1, 0) is the first
    // frame pixel beside the corner, which shows that just the corner pixel is spared.
    ASSERT_EQ(Draw(button_, 1, s.state, {0, 0, 30, 20}), S_OK);
    EXPECT_EQ(canvas_.At(0, 0), kWhite);   // corners left alone
    EXPECT_EQ(canvas_.At(1, 0), s.frame);
    EXPECT_EQ(canvas_.At(29, 10), s.frame);
    EXPECT_EQ(canvas_.At(15, 10), s.fill);
    EXPECT_EQ(canvas_.At(1, 1), s.state == 5 ? s.frame : s.fill);   // the default button's second frame
    COLORREF fill = 0, text = 0;
    // Property 3802 must return the same fill the drawing used, and 3803 the text colour, so a
    // caller drawing by itself matches the themed button.
    EXPECT_EQ(color(button_, 1, s.state, 3802, &fill), S_OK);
    EXPECT_EQ(fill, s.fill);
    EXPECT_EQ(color(button_, 1, s.state, 3803, &text), S_OK);
    EXPECT_EQ(text, s.state == 4 ? RGB(131, 131, 131) : RGB(0, 0, 0));
  }
  COLORREF other = 0;
  // A property the part doesn't offer fails instead of giving a made-up colour; the next line
  // shows that a property known to one class may be missing in another.
  EXPECT_EQ(color(button_, 1, 1, 3801, &other), E_FAIL);
  EXPECT_EQ(color(scrollBar_, 1, 1, 3802, &other), E_FAIL);
  // True for the push button because its corners show what is behind it, so a caller must paint
  // the background first. Part 3 of the scroll bar covers its whole rectangle.
  EXPECT_TRUE(Bind<IsThemeBackgroundPartiallyTransparentProc>(module_, "IsThemeBackgroundPartiallyTransparent")(
      button_, 1, 1));
  EXPECT_FALSE(Bind<IsThemeBackgroundPartiallyTransparentProc>(module_, "IsThemeBackgroundPartiallyTransparent")(
      scrollBar_, 3, 1));
}

TEST_F(BuiltInParts, CheckRadioAndGroupBoxPartsInTheirStates) {
  ASSERT_EQ(Draw(button_, 3, 1, {0, 0, 13, 13}), S_OK);
  EXPECT_EQ(canvas_.At(0, 0), RGB(112, 112, 112));
  EXPECT_EQ(canvas_.Count(RGB(0, 0, 0)), 0);
  ASSERT_EQ(Draw(button_, 3, 5, {0, 0, 13, 13}), S_OK);
  // State 1 left no black pixel, so each one counted here belongs to the mark. A count leaves its
  // exact shape open.
  EXPECT_GT(canvas_.Count(RGB(0, 0, 0)), 8);   // the mark
  // Drawn 20 pixels to the right, clear of the check box. The centre of a 13-pixel square is 6, so
  // the dot is looked for at (20 + 6, 6).
  ASSERT_EQ(Draw(button_, 2, 8, {20, 0, 33, 13}), S_OK);
  EXPECT_EQ(canvas_.At(26, 6), RGB(131, 131, 131));   // a disabled dot
  EXPECT_EQ(canvas_.At(20, 0), kWhite);
  canvas_.Clear(kWhite);   // the group box: a frame with nothing inside, its caption's text colours
  // Starts at (2, 2), so the frame is expected in column 2 and, with exclusive edges at 30 and 20,
  // at its last pixel (29, 19).
  ASSERT_EQ(Draw(button_, 4, 1, {2, 2, 30, 20}), S_OK);
  EXPECT_EQ(canvas_.At(2, 10), RGB(220, 220, 220));
  EXPECT_EQ(canvas_.At(29, 19), RGB(220, 220, 220));
  EXPECT_EQ(canvas_.At(15, 10), kWhite);
  const auto color = Bind<GetThemeColorProc>(module_, "GetThemeColor");
  COLORREF enabled = 0, disabled = 0;
  EXPECT_EQ(color(button_, 4, 1, 3803, &enabled), S_OK);
  EXPECT_EQ(color(button_, 4, 2, 3803, &disabled), S_OK);
  EXPECT_EQ(enabled, RGB(0, 70, 213));
  EXPECT_EQ(disabled, RGB(131, 131, 131));
  // The group box has a text colour but no fill, in keeping with its empty inside.
  EXPECT_EQ(color(button_, 4, 1, 3802, &enabled), E_FAIL);
  const auto size = Bind<GetThemePartSizeProc>(module_, "GetThemePartSize");
  SIZE s{};
  EXPECT_EQ(size(button_, nullptr, 2, 1, nullptr, TS_TRUE, &s), S_OK);
  EXPECT_EQ(s, (SIZE{13, 13}));
  // Parts of a fixed size report it; a push button takes whatever rectangle it is given, so asking
  // for its size fails.
  EXPECT_EQ(size(button_, nullptr, 1, 1, nullptr, TS_TRUE, &s), E_FAIL);
  EXPECT_EQ(size(scrollBar_, nullptr, 8, 1, nullptr, TS_MIN, &s), S_OK);
  EXPECT_EQ(s, (SIZE{8, 8}));
  EXPECT_EQ(size(window_, nullptr, 19, 1, nullptr, TS_TRUE, &s), S_OK);
}

// Spin parts 1-4 are arrow buttons pointing up, down, right and left; the state picks the fill.
TEST_F(BuiltInParts, SpinArrowsPointTheirWayInEveryState) {
  ASSERT_NE(spin_, nullptr);
  // In a square of 17 the middle is 8. For part 1 the tip is at (8, 6) and the pixel beyond it,
  // (8, 5), must already be fill: the pair fixes both where the arrow ends and which way it
  // points.
  const struct {
    int part;
    TPoint tip, behind;   // the glyph's pointed end, and the fill just beyond it
  } kParts[] = {{1, {8, 6}, {8, 5}}, {2, {8, 10}, {8, 11}}, {3, {10, 8}, {11, 8}}, {4, {6, 8}, {5, 8}}};
  // Indexed by state - 1, so state 3 takes the third entry, RGB(200, 200, 200).
  const COLORREF kFills[] = {RGB(240, 240, 240), RGB(232, 232, 232), RGB(200, 200, 200), RGB(250, 250, 250)};
  for (const auto& p : kParts)
    for (int state = 1; state <= 4; ++state) {
      // Packs both loop values into one number for the failure message: part 2 in state 3 reads
      // 23.
      SCOPED_TRACE(p.part * 10 + state);
      canvas_.Clear(kWhite);
      ASSERT_EQ(Draw(spin_, p.part, state, {0, 0, 17, 17}), S_OK);
      EXPECT_EQ(canvas_.At(p.tip.X, p.tip.Y), state == 4 ? RGB(131, 131, 131) : RGB(0, 0, 0));
      EXPECT_EQ(canvas_.At(p.behind.X, p.behind.Y), kFills[state - 1]);
    }
  // There are four parts, so the next number has to be refused.
  EXPECT_EQ(Draw(spin_, 5, 1, {0, 0, 17, 17}), E_FAIL);
}

TEST_F(BuiltInParts, ScrollBarHeaderWindowAndListViewParts) {
  // Arrow states come in groups of four, one group per direction. 1 * 4 + 1 = 5 is the first state
  // of the second group, the down arrow.
  ASSERT_EQ(Draw(scrollBar_, 1, 1 * 4 + 1, {0, 0, 17, 17}), S_OK);   // down arrow
  EXPECT_EQ(canvas_.At(8, 9), RGB(0, 0, 0));
  EXPECT_EQ(canvas_.At(8, 6), RGB(240, 240, 240));
  // Checks that each part from 2 to 10 is accepted, with no look at the pixels; 11 is the first
  // number past the end.
  for (int part = 2; part <= 10; ++part) EXPECT_EQ(Draw(scrollBar_, part, 1, {0, 0, 17, 17}), S_OK) << part;
  EXPECT_EQ(Draw(scrollBar_, 11, 1, {0, 0, 17, 17}), E_FAIL);
  canvas_.Clear(kWhite);
  Draw(scrollBar_, 3, 2, {0, 0, 16, 30});
  // Must follow the thumb, since the gripper is drawn on top of it within the same rectangle. The
  // height of 30 has its middle at 15, and the two lines checked are the dark one in row 13 and
  // the light one in row 14.
  Draw(scrollBar_, 9, 0, {0, 0, 16, 30});
  EXPECT_EQ(canvas_.At(8, 13), RGB(120, 120, 120));   // the gripper's lines across the thumb
  EXPECT_EQ(canvas_.At(8, 14), RGB(166, 166, 166));
  canvas_.Clear(kWhite);
  ASSERT_EQ(Draw(header_, 1, 2, {0, 0, 40, 20}), S_OK);
  EXPECT_EQ(canvas_.At(5, 5), RGB(217, 235, 249));
  // Row 19 is the last of the 20 rows, where the header has its separating line instead of the
  // fill.
  EXPECT_EQ(canvas_.At(5, 19), RGB(213, 213, 213));
  canvas_.Clear(kWhite);
  const RECT clip{0, 0, 10, 10};
  // The frame's left side at column 0 lies within the clip of 10 x 10 and is drawn; its right side
  // at column 19 lies outside and must stay white.
  ASSERT_EQ(Draw(listView_, 5, 0, {0, 0, 20, 20}, &clip), S_OK);
  EXPECT_EQ(canvas_.At(0, 5), RGB(130, 135, 144));
  EXPECT_EQ(canvas_.At(19, 5), kWhite);   // outside the clip
  ASSERT_EQ(Draw(window_, 19, 1, {0, 0, 13, 13}), S_OK);
  EXPECT_EQ(canvas_.At(3, 3), RGB(0, 0, 0));
  // The caption's close button: the same cross in a larger frame, with a size of its own.
  canvas_.Clear(kWhite);
  ASSERT_EQ(Draw(window_, 18, 1, {0, 0, 16, 16}), S_OK);
  // The two upper ends of the cross mirror each other in a frame of 16: column 3 and column 15 - 3
  // = 12. The pixel at (8, 2), above and between them, must not be black.
  EXPECT_EQ(canvas_.At(3, 3), RGB(0, 0, 0));
  EXPECT_EQ(canvas_.At(12, 3), RGB(0, 0, 0));
  EXPECT_NE(canvas_.At(8, 2), RGB(0, 0, 0));
  EXPECT_EQ(Draw(window_, 17, 1, {0, 0, 16, 16}), E_FAIL);
  {
    const auto partSize = Bind<GetThemePartSizeProc>(module_, "GetThemePartSize");
    SIZE closeSize{};
    EXPECT_EQ(partSize(window_, nullptr, 18, 1, nullptr, TS_TRUE, &closeSize), S_OK);
    EXPECT_EQ(closeSize, (SIZE{16, 16}));
  }
  const auto content = Bind<GetThemeBackgroundContentRectProc>(module_, "GetThemeBackgroundContentRect");
  RECT inside{};
  const RECT bounds{0, 0, 100, 100};
  // The push button keeps 3 pixels free on each side, so 0..100 becomes 3..97. The header below
  // keeps 3 at the sides but 2 above and below, which gives 97 and 98.
  EXPECT_EQ(content(button_, nullptr, 1, 1, &bounds, &inside), S_OK);
  EXPECT_EQ(inside, (RECT{3, 3, 97, 97}));
  EXPECT_EQ(content(header_, nullptr, 1, 1, &bounds, &inside), S_OK);
  EXPECT_EQ(inside, (RECT{3, 2, 97, 98}));
}

TEST_F(BuiltInParts, ThemeTextInThePartsTextColour) {
  const auto text = Bind<DrawThemeTextProc>(module_, "DrawThemeText");
  const RECT r{0, 0, 40, 30};
  // -1 says that the text ends at its terminator. State 4 is the disabled button, so its grey must
  // appear and no black. Pixels are counted, so the check doesn't depend on where the font puts
  // its strokes.
  ASSERT_EQ(text(button_, canvas_.dc(), 1, 4, u"Exit", -1, 0x25, 0, &r), S_OK);   // centred on one line
  EXPECT_GT(canvas_.Count(RGB(131, 131, 131)), 5);
  EXPECT_EQ(canvas_.Count(RGB(0, 0, 0)), 0);
}

TEST_F(BuiltInParts, ProgressBarAndChunkAndTheDropDownButton) {
  ASSERT_EQ(Draw(progress_, 1, 1, {0, 0, 40, 10}), S_OK);
  EXPECT_EQ(canvas_.At(0, 5), RGB(188, 188, 188));   // the trough's frame
  EXPECT_EQ(canvas_.At(20, 5), RGB(230, 230, 230));
  // Drawn over the trough without clearing, as a progress bar would do it. The chunk ends before
  // column 20, so column 10 shows the bar and column 25 still the trough.
  ASSERT_EQ(Draw(progress_, 3, 1, {1, 1, 20, 9}), S_OK);
  EXPECT_EQ(canvas_.At(10, 5), RGB(6, 176, 37));
  EXPECT_EQ(canvas_.At(25, 5), RGB(230, 230, 230));
  EXPECT_EQ(Draw(progress_, 2, 1, {0, 0, 40, 10}), E_FAIL);
  const auto content = Bind<GetThemeBackgroundContentRectProc>(module_, "GetThemeBackgroundContentRect");
  RECT inside{};
  const RECT bounds{0, 0, 40, 10};
  EXPECT_EQ(content(progress_, nullptr, 1, 1, &bounds, &inside), S_OK);
  // The room for the chunk is the trough less its frame of one pixel: 40 - 1 = 39 and 10 - 1 = 9.
  EXPECT_EQ(inside, (RECT{1, 1, 39, 9}));

  const struct {
    int state;
    COLORREF fill, glyph;
  } kStates[] = {{1, RGB(236, 236, 236), RGB(0, 0, 0)},
                 {2, RGB(229, 241, 251), RGB(0, 0, 0)},
                 {3, RGB(204, 228, 247), RGB(0, 0, 0)},
                 {4, RGB(244, 244, 244), RGB(131, 131, 131)}};
  for (const auto& s : kStates) {
    SCOPED_TRACE(s.state);
    canvas_.Clear(kWhite);
    // The button is 17 wide and 20 high, so its arrow is centred at (8, 10); column 20 lies beyond
    // the button and must stay white.
    ASSERT_EQ(Draw(comboBox_, 1, s.state, {0, 0, 17, 20}), S_OK);
    EXPECT_EQ(canvas_.At(1, 1), s.fill);
    EXPECT_EQ(canvas_.At(8, 10), s.glyph);   // the down arrow's middle
    EXPECT_EQ(canvas_.At(8, 6), s.fill);     // above the arrow
    EXPECT_EQ(canvas_.At(20, 10), kWhite);
  }
  EXPECT_EQ(Draw(comboBox_, 2, 1, {0, 0, 17, 20}), E_FAIL);
}

// Every function a binding of the whole visual-style set looks up is there, and those beyond
// drawing answer from the parts, the system or the process's switches.
TEST_F(BuiltInParts, AnswersTheWholeBindingSet) {
  for (std::string_view name : kThemeFunctionNames) {
    // The comparison below works both ways: a name listed here that turns up is as much a failure
    // as another name that is missing.
    const bool absent = name == "DrawThemeTextEx" || name == "GetThemePropertyOrigin" ||
                        name.find("BufferedPaint") != std::string_view::npos;
    // The view is copied into a string because GetProcAddress needs terminated text.
    EXPECT_EQ(GetProcAddress(module_, std::string(name).c_str()) == nullptr, absent) << name;
  }
  const RECT content{10, 10, 30, 30};
  RECT extent{};
  // The reverse of the content rectangle: the button's 3 pixels are added on each side, so 10..30
  // grows to 7..33.
  EXPECT_EQ(Bind<GetThemeBackgroundExtentProc>(module_, "GetThemeBackgroundExtent")(button_, nullptr, 1, 1, &content,
                                                                                     &extent),
            S_OK);
  EXPECT_EQ(extent, (RECT{7, 7, 33, 33}));
  MARGINS margins{};
  const auto getMargins = Bind<GetThemeMarginsProc>(module_, "GetThemeMargins");
  // Gives the header the same 3 and 2 pixels as its content rectangle, so both ways of asking
  // agree. Other properties answer 0x80070490, the Win32 error "not found" as an HRESULT.
  EXPECT_EQ(getMargins(header_, nullptr, 1, 1, 3602, nullptr, &margins), S_OK);
  EXPECT_EQ(margins.cxLeftWidth, 3);
  EXPECT_EQ(margins.cyTopHeight, 2);
  EXPECT_EQ(getMargins(header_, nullptr, 1, 1, 3601, nullptr, &margins), HRESULT(0x80070490));
  int value = 0;
  EXPECT_EQ(Bind<GetThemeIntProc>(module_, "GetThemeInt")(button_, 1, 1, 2401, &value), HRESULT(0x80070490));

  const auto defined = Bind<IsThemePartDefinedProc>(module_, "IsThemePartDefined");
  // Agrees with what drawing does: part 3 of the progress bar can be drawn, while part 2 is
  // refused.
  EXPECT_TRUE(defined(progress_, 3, 0));
  EXPECT_FALSE(defined(progress_, 2, 0));
  EXPECT_FALSE(defined(header_, 2, 1));
  const auto hit = Bind<HitTestThemeBackgroundProc>(module_, "HitTestThemeBackground");
  // Preset to a value neither answer uses, so a call that forgot to write its result would be
  // noticed.
  WORD code = 99;
  EXPECT_EQ(hit(button_, nullptr, 1, 1, 0, &content, nullptr, POINT{15, 15}, &code), S_OK);
  EXPECT_EQ(code, WORD(HTCLIENT));
  // Column 30 is the exclusive right edge and so already outside. That isn't an error: the call
  // succeeds and reports the miss through the code.
  EXPECT_EQ(hit(button_, nullptr, 1, 1, 0, &content, nullptr, POINT{30, 15}, &code), S_OK);
  EXPECT_EQ(code, WORD(HTNOWHERE));

  RECT inside{};
  const RECT edged{0, 0, 20, 20};
  // A sunken edge is two lines thick, an outer and an inner one, so the rectangle handed back
  // shrinks by 2 on each side, from 0..20 to 2..18.
  EXPECT_EQ(Bind<DrawThemeEdgeProc>(module_, "DrawThemeEdge")(button_, canvas_.dc(), 1, 1, &edged, EDGE_SUNKEN,
                                                               BF_RECT, &inside),
            S_OK);
  EXPECT_EQ(inside, (RECT{2, 2, 18, 18}));
  EXPECT_NE(canvas_.At(0, 10), kWhite);
  EXPECT_EQ(Bind<GetThemeSysColorProc>(module_, "GetThemeSysColor")(button_, COLOR_BTNFACE),
            GetSysColor(COLOR_BTNFACE));
  // The system queries also work without a theme handle and pass on the system's own values.
  EXPECT_EQ(Bind<GetThemeSysSizeProc>(module_, "GetThemeSysSize")(nullptr, SM_CXVSCROLL),
            GetSystemMetrics(SM_CXVSCROLL));
  LOGFONTW font{};
  EXPECT_EQ(Bind<GetThemeSysFontProc>(module_, "GetThemeSysFont")(nullptr, 801, &font), S_OK);
  EXPECT_GT(font.lfWeight, 400);   // the caption font is bold
}

TEST_F(BuiltInParts, ThemingSwitchesOffForTheProcessAndForOneWindow) {
  const auto open = Bind<OpenThemeDataProc>(module_, "OpenThemeData");
  const auto active = Bind<IsThemeActiveProc>(module_, "IsThemeActive");
  const auto enable = Bind<EnableThemingProc>(module_, "EnableTheming");
  // This switch and the application properties below hold for the whole process, so the test has
  // to put both back or later tests would find theming off.
  ASSERT_EQ(enable(FALSE), S_OK);
  EXPECT_FALSE(active());
  EXPECT_EQ(open(nullptr, u"Button"), nullptr);
  enable(TRUE);
  EXPECT_TRUE(active());

  // Made-up handle values with no window behind them. The themes are kept per handle, and two of
  // them show that a setting on one leaves the other alone.
  const HWND a = reinterpret_cast<HWND>(0x1000), b = reinterpret_cast<HWND>(0x2000);
  const auto windowTheme = Bind<GetWindowThemeProc>(module_, "GetWindowTheme");
  EXPECT_EQ(windowTheme(a), nullptr);
  EXPECT_EQ(open(a, u"Header"), header_);
  // Opening a class for a window is what records its theme: the same question gave null before the
  // call.
  EXPECT_EQ(windowTheme(a), header_);
  const auto setTheme = Bind<SetWindowThemeProc>(module_, "SetWindowTheme");
  // Turns theming off for this window alone: "Button" no longer opens for it, yet still does for
  // the other one. Passing null for both names brings the theme back.
  ASSERT_EQ(setTheme(a, u"", u""), S_OK);
  EXPECT_EQ(open(a, u"Button"), nullptr);
  EXPECT_EQ(open(b, u"Button"), button_);
  setTheme(a, nullptr, nullptr);
  EXPECT_EQ(open(a, u"Button"), button_);

  const auto texture = Bind<EnableThemeDialogTextureProc>(module_, "EnableThemeDialogTexture");
  const auto textured = Bind<IsThemeDialogTextureEnabledProc>(module_, "IsThemeDialogTextureEnabled");
  // The texture flag is also kept per window: 2 switches it on for the first handle without
  // touching the second, and 1 leaves it off.
  texture(a, 2);
  EXPECT_TRUE(textured(a));
  EXPECT_FALSE(textured(b));
  texture(a, 1);
  EXPECT_FALSE(textured(a));
  const auto setProperties = Bind<SetThemeAppPropertiesProc>(module_, "SetThemeAppProperties");
  const auto properties = Bind<GetThemeAppPropertiesProc>(module_, "GetThemeAppProperties");
  EXPECT_EQ(properties(), DWORD(7));
  setProperties(1);
  EXPECT_EQ(properties(), DWORD(1));
  // Back to the value read at the start, so the tests that follow see the process as this one
  // found it.
  setProperties(7);
}

}  // namespace
