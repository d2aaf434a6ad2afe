// DrawEdge, DrawFrameControl, DrawFocusRect and OBM_CHECKBOXES against docs/classic-look.md.
// Every system colour gets a distinct value for the test, so each probe names the colour role the
// reference gives that pixel.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/classic_look/system_bitmaps.h"
#include "tests/support/gdi/test_canvas.h"

namespace {

// These tests draw the classic control shapes on a small canvas and check chosen pixels by colour
// role instead of by colour value. The fixture first gives nine system colours values that occur
// nowhere else, and RoleOf turns a pixel back into one letter. Edge and Frame build draw
// callbacks, RunProbes runs each on a fresh canvas prefilled with this colour, and the probe
// tables state the letter expected at each point. The remaining tests check adjusted rectangles,
// the dotted focus rectangle and the check-box bitmap directly. The colour table is shared state,
// so the fixture sets it before each test and resets it afterwards.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// The letter stands for the colour in the probe tables, the index picks the system colour, and the
// value is what the fixture stores there.
struct RoleColor {
  char role;
  int index;
  COLORREF value;
};
// Values must differ from each other and from kUntouched, black and white, or RoleOf would give
// one letter to two meanings. Only the last component varies, from 1 to 9.
const RoleColor kRoles[] = {{'H', COLOR_BTNHIGHLIGHT, RGB(200, 0, 1)}, {'L', COLOR_3DLIGHT, RGB(200, 0, 2)},
                            {'F', COLOR_BTNFACE, RGB(200, 0, 3)},      {'S', COLOR_BTNSHADOW, RGB(200, 0, 4)},
                            {'D', COLOR_3DDKSHADOW, RGB(200, 0, 5)},   {'T', COLOR_BTNTEXT, RGB(200, 0, 6)},
                            {'X', COLOR_WINDOWTEXT, RGB(200, 0, 7)},   {'w', COLOR_WINDOW, RGB(200, 0, 8)},
                            {'k', COLOR_WINDOWFRAME, RGB(200, 0, 9)}};

// Role colours are looked up first. After that '.' means the pixel was never drawn, '#' is pure
// black and 'o' pure white, which the menu symbols and radio masks use in place of system colours.
// A '?' matches no probe, so a blended or stray colour shows up as a failure.
char RoleOf(COLORREF c) {
  for (const RoleColor& r : kRoles)
    if (r.value == c) return r.role;
  if (c == kUntouched) return '.';
  if (c == 0) return '#';
  if (c == 0xFFFFFF) return 'o';
  return '?';
}

class ClassicLook : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries are changed one at a time, hence the count of 1 with pointers to a single index and
    // value.
    for (const RoleColor& r : kRoles) gdi::ChangeSysColors(1, &r.index, &r.value);
  }
  // Without the reset, later tests in the same process would read these artificial colours instead
  // of the classic ones.
  void TearDown() override { gdi::ResetSysColors(); }
};

// Coordinates are canvas pixels, not offsets from the control's rectangle.
struct LookProbe {
  int x, y;
  char role;
};

struct Case {
  const char* name;
  std::function<void(HDC)> draw;
  std::vector<LookProbe> probes;
};

// Each case gets its own canvas, so '.' reliably means that this case left the pixel alone. The
// top-left 18 by 18 pixels are also rendered as letters and appended to a failing probe's message;
// the probes reach no further than coordinate 16, so the picture shows them all.
void RunProbes(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TestCanvas canvas(24, 24, kUntouched);
    c.draw(canvas.dc());
    std::string picture = "\n";
    for (int y = 0; y < 18; ++y) {
      for (int x = 0; x < 18; ++x) picture += RoleOf(canvas.At(x, y));
      picture += '\n';
    }
    for (const LookProbe& p : c.probes)
      EXPECT_EQ(RoleOf(canvas.At(p.x, p.y)), p.role) << c.name << " at (" << p.x << ", " << p.y << ")" << picture;
  }
}

// The rectangle excludes its right and bottom, so the edge covers pixels 2 to 9: the outer layer
// lies on 2 and 9, the inner one on 3 and 8. It sits away from the canvas border so that (1, 1)
// can show nothing spills out. The rectangle is created inside the lambda because DrawEdge takes
// it by non-const pointer.
std::function<void(HDC)> Edge(UINT edge, UINT flags) {
  return [=](HDC dc) {
    TRect r{2, 2, 10, 10};
    DrawEdge(dc, &r, edge, flags);
  };
}

TEST_F(ClassicLook, DrawEdgeLayersAndFlags) {
  // At the shared corners the right and bottom sides win: (9, 2) and (2, 9) of the raised edge are
  // 'D', not 'L'. Soft edges swap the two top-left colours, so raised 'L' then 'H' becomes 'H'
  // then 'L'. With only left and right sides, the inner line runs the full height, which is why
  // (3, 2) is 'H' while (5, 2) stays untouched.
  RunProbes({
      {"raised", Edge(EDGE_RAISED, BF_RECT),
       {{2, 2, 'L'}, {3, 3, 'H'}, {9, 2, 'D'}, {2, 9, 'D'}, {8, 3, 'S'}, {3, 8, 'S'}, {9, 9, 'D'}, {4, 4, '.'}, {1, 1, '.'}}},
      {"sunken", Edge(EDGE_SUNKEN, BF_RECT), {{2, 2, 'S'}, {3, 3, 'D'}, {9, 2, 'H'}, {8, 8, 'L'}, {4, 4, '.'}}},
      {"etched", Edge(EDGE_ETCHED, BF_RECT), {{2, 2, 'S'}, {3, 3, 'H'}, {8, 3, 'S'}, {9, 5, 'H'}}},
      {"bump", Edge(EDGE_BUMP, BF_RECT), {{2, 2, 'L'}, {3, 3, 'D'}, {8, 5, 'L'}, {9, 5, 'D'}}},
      {"raised soft", Edge(EDGE_RAISED, BF_RECT | BF_SOFT), {{2, 2, 'H'}, {3, 3, 'L'}, {9, 9, 'D'}, {8, 8, 'S'}}},
      {"sunken soft", Edge(EDGE_SUNKEN, BF_RECT | BF_SOFT), {{2, 2, 'D'}, {3, 3, 'S'}, {9, 9, 'H'}, {8, 8, 'L'}}},
      {"middle", Edge(EDGE_RAISED, BF_RECT | BF_MIDDLE), {{4, 4, 'F'}, {7, 7, 'F'}, {3, 3, 'H'}}},
      {"flat", Edge(EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_MIDDLE), {{2, 2, 'S'}, {9, 9, 'S'}, {3, 3, 'F'}, {5, 5, 'F'}}},
      {"mono", Edge(EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE), {{2, 2, 'k'}, {9, 9, 'k'}, {3, 3, 'w'}, {5, 5, 'w'}}},
      {"mono wins over flat", Edge(EDGE_RAISED, BF_RECT | BF_MONO | BF_FLAT), {{2, 2, 'k'}, {3, 3, 'w'}}},
      {"both outer bits", Edge(BDR_OUTER, BF_RECT), {{2, 2, 'S'}, {9, 9, 'H'}, {3, 3, '.'}}},
      {"inner top-left only", Edge(BDR_RAISEDINNER, BF_TOPLEFT),
       {{2, 2, 'H'}, {9, 2, 'H'}, {2, 9, 'H'}, {9, 9, '.'}, {3, 3, '.'}}},
      {"left and right", Edge(EDGE_RAISED, BF_LEFT | BF_RIGHT), {{2, 5, 'L'}, {3, 5, 'H'}, {9, 5, 'D'}, {8, 5, 'S'}, {5, 2, '.'}, {3, 2, 'H'}}},
      {"rising diagonal", Edge(EDGE_RAISED, BF_DIAGONAL_ENDTOPRIGHT), {{2, 9, 'L'}, {9, 2, 'L'}, {3, 9, 'H'}, {2, 2, '.'}}},
      {"falling diagonal", Edge(EDGE_RAISED, BF_DIAGONAL_ENDBOTTOMRIGHT), {{2, 2, 'D'}, {9, 9, 'D'}, {3, 2, 'S'}, {9, 2, '.'}}},
  });
}

TEST_F(ClassicLook, DrawEdgeAdjustsToTheInside) {
  // This local type hides the file-level Case inside this test.
  struct Case {
    UINT edge, flags;
    TRect expected;
  };
  // Each drawn layer moves a flagged side in by one pixel. Two layers turn 2..10 into 4..8, a
  // single outer layer gives 3..9, and flags for bottom and right alone move only those sides,
  // from 10 to 8. Without BF_ADJUST the rectangle must come back unchanged.
  const Case cases[] = {{EDGE_RAISED, BF_RECT | BF_ADJUST, {4, 4, 8, 8}},
                        {BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, {3, 3, 9, 9}},
                        {EDGE_SUNKEN, BF_BOTTOMRIGHT | BF_ADJUST, {2, 2, 8, 8}},
                        {EDGE_SUNKEN, BF_RECT, {2, 2, 10, 10}}};
  TestCanvas canvas(12, 12);
  for (const Case& c : cases) {
    // The rectangle is rebuilt per case because the call writes the adjusted one back into it.
    TRect r{2, 2, 10, 10};
    EXPECT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, c.flags));
    EXPECT_EQ(r, c.expected) << c.edge << "/" << c.flags;
  }
}

// The captured rectangle is const inside the lambda, and DrawFrameControl needs a writable one, so
// each call works on its own copy.
std::function<void(HDC)> Frame(TRect r, UINT type, UINT state) {
  return [=](HDC dc) {
    TRect copy = r;
    DrawFrameControl(dc, &copy, type, state);
  };
}

TEST_F(ClassicLook, PushButtons) {
  const TRect r{0, 0, 16, 16};
  // The checked button's pattern follows the parity of x + y: (2, 2) and (3, 3) are even and
  // highlighted, while (3, 2) and (13, 12) are odd and show the face colour.
  RunProbes({
      {"normal", Frame(r, DFC_BUTTON, DFCS_BUTTONPUSH), {{0, 0, 'H'}, {1, 1, 'L'}, {15, 0, 'D'}, {14, 1, 'S'}, {15, 15, 'D'}, {5, 5, 'F'}}},
      {"pushed", Frame(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED), {{0, 0, 'S'}, {1, 1, 'D'}, {15, 15, 'H'}, {14, 14, 'L'}, {5, 5, 'F'}}},
      {"flat", Frame(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT), {{0, 0, 'S'}, {15, 15, 'S'}, {1, 1, 'F'}}},
      {"mono", Frame(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_MONO), {{0, 0, 'k'}, {1, 1, 'w'}, {5, 5, 'w'}}},
      {"checked shows the checkerboard", Frame(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED),
       {{0, 0, 'S'}, {2, 2, 'H'}, {3, 2, 'F'}, {3, 3, 'H'}, {13, 12, 'F'}}},
      {"transparent leaves the middle", Frame(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_TRANSPARENT), {{0, 0, 'H'}, {5, 5, '.'}}},
  });
  TestCanvas canvas(16, 16);
  TRect adjusted{0, 0, 16, 16};
  DrawFrameControl(canvas.dc(), &adjusted, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  // The two border layers are taken off each side, so 0..16 becomes 2..14.
  EXPECT_EQ(adjusted, (TRect{2, 2, 14, 14}));
}

TEST_F(ClassicLook, CheckBoxes) {
  const TRect r{0, 0, 13, 13};
  // The box is a square with the shorter side's length, centred in the rectangle. In the 20 by 13
  // case the spare 7 pixels put it at column 3, so it covers columns 3 to 15 and leaves 2 and 16
  // untouched.
  RunProbes({
      {"unchecked", Frame(r, DFC_BUTTON, DFCS_BUTTONCHECK),
       {{0, 0, 'S'}, {1, 1, 'D'}, {12, 0, 'H'}, {11, 1, 'L'}, {12, 12, 'H'}, {6, 6, 'w'}, {9, 3, 'w'}}},
      // The check mark sits at (3, 3): its rows are ......# .....## #...### ##.###. #####.. .###... ..#....
      {"checked", Frame(r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED),
       {{9, 3, 'X'}, {8, 4, 'X'}, {3, 5, 'X'}, {4, 5, 'w'}, {5, 6, 'w'}, {5, 9, 'X'}, {4, 9, 'w'}, {6, 6, 'X'}, {2, 2, 'w'}}},
      {"pushed", Frame(r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_PUSHED | DFCS_CHECKED), {{6, 6, 'X'}, {4, 4, 'F'}, {0, 0, 'S'}}},
      {"inactive", Frame(r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE | DFCS_CHECKED), {{6, 6, 'S'}, {4, 4, 'F'}}},
      {"three-state", Frame(r, DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED), {{6, 6, 'S'}, {2, 2, 'H'}, {3, 2, 'F'}}},
      {"three-state unchecked", Frame(r, DFC_BUTTON, DFCS_BUTTON3STATE), {{6, 6, 'w'}, {2, 2, 'w'}}},
      {"flat", Frame(r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT), {{0, 0, 'S'}, {12, 12, 'S'}, {1, 1, 'w'}}},
      {"mono", Frame(r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_MONO | DFCS_PUSHED), {{0, 0, 'k'}, {1, 1, 'w'}}},
      {"centred in a wider rectangle", Frame({0, 0, 20, 13}, DFC_BUTTON, DFCS_BUTTONCHECK), {{3, 0, 'S'}, {2, 0, '.'}, {15, 12, 'H'}, {16, 5, '.'}}},
      {"scaled mark", Frame({0, 0, 20, 20}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED), {{16, 3, 'X'}, {3, 3, 'w'}, {3, 8, 'X'}}},
  });
}

TEST_F(ClassicLook, RadioButtons) {
  const TRect r{0, 0, 13, 13};
  // The circle is 12 pixels across, columns 0 to 11, so column 12 of the rectangle lies outside
  // it. Mask and image are complementary: the mask is white outside and black inside, the image
  // black outside and normally coloured inside. ANDing the mask and then ORing the image thus
  // keeps the background around the button.
  RunProbes({
      {"unchecked",
       Frame(r, DFC_BUTTON, DFCS_BUTTONRADIO),
       {{4, 0, 'S'}, {7, 0, 'S'}, {3, 0, '.'}, {0, 4, 'S'}, {11, 4, 'H'}, {4, 11, 'H'}, {4, 1, 'D'}, {1, 2, 'S'}, {2, 2, 'D'},
        {10, 4, 'L'}, {10, 2, 'H'}, {1, 9, 'S'}, {2, 10, 'H'}, {5, 5, 'w'}, {12, 12, '.'}, {0, 0, '.'}}},
      {"checked", Frame(r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED),
       {{5, 4, 'X'}, {4, 4, 'w'}, {4, 5, 'X'}, {7, 6, 'X'}, {7, 7, 'w'}, {6, 7, 'X'}}},
      {"pushed", Frame(r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_PUSHED), {{5, 5, 'F'}, {4, 0, 'S'}}},
      {"inactive dot", Frame(r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE), {{5, 5, 'S'}, {3, 5, 'F'}}},
      {"flat", Frame(r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT), {{4, 0, 'S'}, {11, 4, 'S'}, {4, 1, 'w'}, {10, 4, 'w'}}},
      {"mask", Frame(r, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT), {{0, 0, 'o'}, {12, 12, 'o'}, {12, 5, 'o'}, {5, 5, '#'}, {4, 0, '#'}, {0, 4, '#'}}},
      {"image", Frame(r, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED), {{0, 0, '#'}, {12, 12, '#'}, {4, 0, 'S'}, {5, 5, 'X'}}},
  });
}

TEST_F(ClassicLook, ScrollButtonsAndSizeGrip) {
  const TRect r{0, 0, 16, 16};
  // A pushed arrow moves one pixel right and down: the tip at (7, 9) in the combo box case is at
  // (8, 10) in the pushed one. An inactive arrow is drawn in shadow with a highlight copy offset
  // by the same step, so the tip at (9, 7) has its highlight at (10, 8). The grip's stripes repeat
  // every four pixels, and the mirrored grip maps x to 15 - x.
  RunProbes({
      {"up", Frame(r, DFC_SCROLL, DFCS_SCROLLUP),
       {{0, 0, 'H'}, {15, 15, 'D'}, {7, 6, 'T'}, {6, 6, 'F'}, {7, 5, 'F'}, {4, 9, 'T'}, {10, 9, 'T'}, {3, 9, 'F'}, {7, 10, 'F'}}},
      {"down pushed: flat and moved", Frame(r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED),
       {{0, 0, 'S'}, {1, 1, 'F'}, {8, 10, 'T'}, {7, 10, 'F'}, {7, 9, 'T'}, {5, 7, 'T'}, {11, 7, 'T'}}},
      {"left", Frame(r, DFC_SCROLL, DFCS_SCROLLLEFT), {{6, 7, 'T'}, {9, 4, 'T'}, {9, 10, 'T'}, {6, 6, 'F'}}},
      {"right inactive: embossed", Frame(r, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE),
       {{6, 4, 'S'}, {9, 7, 'S'}, {7, 11, 'H'}, {10, 8, 'H'}, {5, 4, 'F'}}},
      {"combo box flat", Frame(r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT), {{0, 0, 'S'}, {1, 1, 'F'}, {7, 9, 'T'}, {4, 6, 'T'}}},
      {"size grip", Frame(r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP),
       {{15, 15, 'F'}, {14, 15, 'S'}, {13, 15, 'S'}, {12, 15, 'H'}, {11, 15, 'F'}, {4, 15, 'H'}, {3, 15, 'F'}, {15, 4, 'H'},
        {13, 14, 'H'}, {14, 14, 'S'}, {0, 0, 'F'}}},
      {"size grip mirrored", Frame(r, DFC_SCROLL, DFCS_SCROLLSIZEGRIPRIGHT), {{0, 15, 'F'}, {1, 15, 'S'}, {3, 15, 'H'}, {12, 15, 'F'}}},
  });
}

TEST_F(ClassicLook, CaptionButtonsAndMenuSymbols) {
  // Captions use a 14-pixel-high rectangle and menu symbols a square one, so the glyph positions
  // of the two groups are not comparable.
  const TRect caption{0, 0, 16, 14}, menu{0, 0, 16, 16};
  // Menu symbols are black on white whatever the system colours are, hence '#' and 'o' in their
  // probes. The right-to-left arrow mirrors x to 15 - x, taking the tip from (9, 7) to (6, 7).
  RunProbes({
      {"close", Frame(caption, DFC_CAPTION, DFCS_CAPTIONCLOSE),
       {{0, 0, 'H'}, {15, 13, 'D'}, {4, 3, 'T'}, {5, 3, 'T'}, {6, 3, 'F'}, {10, 3, 'T'}, {11, 3, 'T'}, {7, 6, 'T'}, {8, 6, 'T'}, {6, 6, 'F'}, {4, 9, 'T'}}},
      {"minimise", Frame(caption, DFC_CAPTION, DFCS_CAPTIONMIN), {{4, 8, 'T'}, {9, 9, 'T'}, {10, 8, 'F'}, {4, 7, 'F'}}},
      {"maximise", Frame(caption, DFC_CAPTION, DFCS_CAPTIONMAX),
       {{4, 3, 'T'}, {11, 4, 'T'}, {5, 5, 'F'}, {4, 8, 'T'}, {11, 9, 'T'}, {10, 8, 'F'}}},
      {"maximise pushed", Frame(caption, DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_PUSHED), {{0, 0, 'S'}, {5, 4, 'T'}, {4, 3, 'F'}}},
      {"restore", Frame(caption, DFC_CAPTION, DFCS_CAPTIONRESTORE), {{6, 3, 'T'}, {4, 5, 'T'}, {11, 7, 'T'}, {5, 7, 'F'}, {10, 6, 'F'}}},
      {"inactive close", Frame(caption, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_INACTIVE), {{4, 3, 'S'}, {12, 4, 'H'}}},
      {"menu arrow", Frame(menu, DFC_MENU, DFCS_MENUARROW), {{0, 0, 'o'}, {6, 4, '#'}, {6, 10, '#'}, {9, 7, '#'}, {10, 7, 'o'}, {7, 4, 'o'}}},
      {"menu arrow, right to left", Frame(menu, DFC_MENU, DFCS_MENUARROWRIGHT), {{9, 4, '#'}, {6, 7, '#'}, {6, 6, 'o'}}},
      {"menu check", Frame(menu, DFC_MENU, DFCS_MENUCHECK), {{10, 4, '#'}, {4, 6, '#'}, {5, 6, 'o'}, {6, 10, '#'}}},
      {"menu bullet", Frame(menu, DFC_MENU, DFCS_MENUBULLET), {{7, 7, '#'}, {5, 5, 'o'}, {6, 5, '#'}, {5, 6, '#'}}},
      {"transparent menu symbol", Frame(menu, DFC_POPUPMENU, DFCS_MENUARROW | DFCS_TRANSPARENT), {{0, 0, '.'}, {9, 7, '#'}}},
  });
}

TEST_F(ClassicLook, FocusRectInvertsEveryOtherBorderPixel) {
  TestCanvas canvas(12, 8, RGB(10, 20, 30));
  const TRect r{1, 1, 11, 7};
  ASSERT_TRUE(DrawFocusRect(canvas.dc(), &r));
  // Inverting is an XOR with white, which is why drawing the same rectangle twice restores the
  // pixels.
  const COLORREF inverted = RGB(10, 20, 30) ^ 0xFFFFFF;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) {
      // The rectangle's right and bottom are excluded, so the border lies on columns 1 and 10 and
      // rows 1 and 6.
      const bool border = x >= 1 && x <= 10 && y >= 1 && y <= 6 && (x == 1 || x == 10 || y == 1 || y == 6);
      const COLORREF expected = border && (x + y) % 2 == 0 ? inverted : RGB(10, 20, 30);
      EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
    }
  DrawFocusRect(canvas.dc(), &r);   // a second call removes it
  // All 12 * 8 = 96 pixels must have their first colour again. The next drawing also relies on
  // this clean start.
  EXPECT_EQ(canvas.Count(RGB(10, 20, 30)), 96);
  // The dots follow the brush origin and the context's colours.
  SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
  // The pattern's other pixels are XORed with the text colour. Black left them unchanged above;
  // now (1, 1), odd after the origin shift, has its blue go from 30 to 30 ^ 8 = 22.
  SetTextColor(canvas.dc(), RGB(0, 0, 8));
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.At(2, 1), inverted);                  // (2 - 1) + 1 is even
  EXPECT_EQ(canvas.At(1, 1), RGB(10, 20, 30) ^ RGB(0, 0, 8));
}

TEST_F(ClassicLook, CheckBoxBitmapMatchesDrawFrameControl) {
  // The bitmap is loaded after the fixture changed the colours, so its cells must carry the test's
  // role colours to match the controls drawn below.
  HBITMAP boxes = LoadSystemBitmap(OBM_CHECKBOXES);
  ASSERT_NE(boxes, nullptr);
  BITMAP bm{};
  GetObject(boxes, sizeof bm, &bm);
  // The bitmap is a grid of four state columns by three control rows, each cell 13 pixels square.
  ASSERT_EQ(bm.bmWidth / 4, 13);
  ASSERT_EQ(bm.bmHeight / 3, 13);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, boxes);
  // The order of both arrays is the cell order in the bitmap, so reordering either one breaks the
  // comparison.
  const UINT rows[3] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
  const UINT columns[4] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) {
      // The radio buttons leave their corners undrawn, so the canvas starts in the button face
      // colour, the background the bitmap's cells must have.
      TestCanvas cell(13, 13, GetSysColor(COLOR_BTNFACE));
      TRect r{0, 0, 13, 13};
      DrawFrameControl(cell.dc(), &r, DFC_BUTTON, rows[row] | columns[column]);
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
          ASSERT_EQ(GetPixel(dc, column * 13 + x, row * 13 + y), cell.At(x, y)) << row << "/" << column << " " << x << "," << y;
    }
  // The first two check-box cells differ exactly in the 21 pixels of the check mark.
  int differing = 0;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) differing += GetPixel(dc, x, y) != GetPixel(dc, 13 + x, y);
  // Counting the mark's rows from top to bottom gives 1 + 2 + 4 + 5 + 5 + 3 + 1 = 21.
  EXPECT_EQ(differing, 21);
  // The bitmap is still selected into this context, so the context has to go first.
  DeleteDC(dc);
  DeleteObject(boxes);
  EXPECT_EQ(LoadSystemBitmap(32760), nullptr);
}

}  // namespace
