// Device-context state: save and restore, modes, capabilities, clip regions and the display
// context.
#include <gtest/gtest.h>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/device_contexts/resolution_dc.h"
#include "tests/support/gdi/test_canvas.h"

namespace {

// These tests check how a device context keeps its state and how that state shapes later calls.
// They cover the save stack, mode setters that return the previous value, reported capabilities,
// clipping in device coordinates, and bitmaps made to match a context. Most draw or query through
// a small canvas's context, while the display and resolution contexts are created directly.
// Objects a test creates are released at its end, after the context that may still hold them.
TEST(DcState, SaveAndRestoreLevels) {
  TestCanvas canvas(16, 16);
  HDC dc = canvas.dc();
  SetTextColor(dc, kRed);
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, kGreen);
  SetWindowOrgEx(dc, 3, 4, nullptr);
  IntersectClipRect(dc, 0, 0, 5, 5);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, kBlue);
  EXPECT_EQ(SaveDC(dc), 3);
  // A negative level counts back from the newest save, so -1 takes level 3. That was saved after
  // the change to blue, so the colour does not change, and levels 1 and 2 remain.
  EXPECT_TRUE(RestoreDC(dc, -1));   // back to level 3's state
  EXPECT_EQ(GetTextColor(dc), kBlue);
  // A positive level is absolute. Going to 1 restores the state from before the green text, the
  // moved origin and the clip rectangle.
  EXPECT_TRUE(RestoreDC(dc, 1));    // drops level 2 as well
  EXPECT_EQ(GetTextColor(dc), kRed);
  TPoint org;
  GetWindowOrgEx(dc, &org);
  EXPECT_EQ(org, (TPoint{0, 0}));
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, rgn), 0);   // the clip region went with the restore
  EXPECT_FALSE(RestoreDC(dc, 1));      // nothing saved any more
  EXPECT_FALSE(RestoreDC(dc, 0));
  DeleteObject(rgn);
}

TEST(DcState, ModesRejectUnknownValues) {
  TestCanvas canvas(2, 2);
  HDC dc = canvas.dc();
  struct Case {
    // The setters share this signature: they return the previous mode, or 0 when they refuse the
    // value.
    int (*set)(HDC, int);
    int first, valid, invalid;
  };
  const Case cases[] = {{SetBkMode, OPAQUE, TRANSPARENT, 3},
                        {SetROP2, R2_COPYPEN, R2_XORPEN, 17},
                        {SetStretchBltMode, BLACKONWHITE, HALFTONE, 5},
                        {SetPolyFillMode, ALTERNATE, WINDING, 0},
                        {SetArcDirection, AD_COUNTERCLOCKWISE, AD_CLOCKWISE, 3},
                        {SetMapMode, MM_TEXT, MM_TEXT, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.set(dc, c.valid), c.first);
    EXPECT_EQ(c.set(dc, c.invalid), 0);
    // Setting the valid mode again returns that same mode, which proves that the refused value did
    // not disturb it.
    EXPECT_EQ(c.set(dc, c.valid), c.valid);
  }
}

TEST(DcState, DisplayContextMeasuresButDrawsNothing) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), -1);
  EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHBLT);
  EXPECT_GT(GetDeviceCaps(screen, HORZRES), 0);
  // The top byte of the request is dropped and the remaining 24 bits come back unchanged.
  EXPECT_EQ(GetNearestColor(screen, 0x02123456), 0x123456u);   // 32 bits: every colour exists
  TRect box;
  EXPECT_EQ(GetClipBox(screen, &box), SIMPLEREGION);
  EXPECT_EQ(box.Right, GetDeviceCaps(screen, HORZRES));
  EXPECT_EQ(GetPixel(screen, 0, 0), CLR_INVALID);
  // Drawing on the display context reports success although no pixel can be read back from it.
  EXPECT_TRUE(PatBlt(screen, 0, 0, 10, 10, BLACKNESS));
  // A memory context made from it inherits its capabilities.
  HDC mem = CreateCompatibleDC(screen);
  EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSY), 96);
  DeleteDC(mem);
  DeleteDC(screen);
  EXPECT_EQ(CreateDCA("WINSPOOL", "printer", nullptr, nullptr), nullptr);
}

TEST(DcState, ClipRegionsAreDeviceCoordinates) {
  TestCanvas canvas(20, 20);
  HDC dc = canvas.dc();
  // Logical (0, 0) is now device (2, 2), so a region taken for logical coordinates would land two
  // pixels off and fail the probes.
  SetViewportOrgEx(dc, 2, 2, nullptr);
  HRGN rgn = CreateRectRgn(0, 0, 4, 4);
  EXPECT_EQ(SelectClipRgn(dc, rgn), SIMPLEREGION);
  OffsetRgn(rgn, 10, 10);   // the context keeps its own copy
  HBRUSH red = CreateSolidBrush(kRed);
  // In logical units this is the whole 20 by 20 canvas, so only the clip region limits the fill.
  TRect all{-2, -2, 18, 18};
  FillRect(dc, &all, red);
  EXPECT_EQ(canvas.At(0, 0), kRed);
  EXPECT_EQ(canvas.At(3, 3), kRed);
  EXPECT_EQ(canvas.At(4, 4), kWhite);
  HRGN got = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, got), 1);
  TRect box;
  GetRgnBox(got, &box);
  EXPECT_EQ(box, (TRect{0, 0, 4, 4}));
  TRect logical;
  GetClipBox(dc, &logical);
  // The clip box is reported in logical units: device 0..4 less the origin of 2 gives -2..2.
  EXPECT_EQ(logical, (TRect{-2, -2, 2, 2}));
  // Combining modes start from the current clip region.
  HRGN extra = CreateRectRgn(6, 6, 8, 8);
  // The added square does not touch the first one, so the union is no longer a single rectangle.
  EXPECT_EQ(ExtSelectClipRgn(dc, extra, RGN_OR), COMPLEXREGION);
  // The first fill's red has to go, or it could be mistaken for the second fill.
  canvas.Clear(kWhite);
  FillRect(dc, &all, red);
  EXPECT_EQ(canvas.At(6, 6), kRed);
  EXPECT_EQ(canvas.At(5, 5), kWhite);
  // These are logical: the first maps to device 6..7, inside the added square, and the second to
  // 4..6, exactly the gap between the two squares.
  const TRect visible{4, 4, 5, 5}, hidden{2, 2, 4, 4};
  EXPECT_TRUE(RectVisible(dc, &visible));
  EXPECT_FALSE(RectVisible(dc, &hidden));
  EXPECT_TRUE(PtVisible(dc, 0, 0));
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc, got), 0);
  for (HGDIOBJ o : {HGDIOBJ(rgn), HGDIOBJ(got), HGDIOBJ(extra), HGDIOBJ(red)}) DeleteObject(o);
}

TEST(DcState, CompatibleBitmapFollowsTheContext) {
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(mem, 4, 4);   // the fresh context holds a monochrome bitmap
  BITMAP bm{};
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HBITMAP colour = CreateBitmap(4, 4, 1, 32, nullptr);
  // Matching follows the bitmap currently selected, so the same call now yields 32 bits per pixel.
  SelectObject(mem, colour);
  HBITMAP second = CreateCompatibleBitmap(mem, 4, 4);
  GetObject(second, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // A zero dimension gives a one-pixel-wide monochrome bitmap instead of a failure, even with a
  // 32-bit bitmap selected.
  HBITMAP empty = CreateCompatibleBitmap(mem, 0, 5);
  GetObject(empty, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteDC(mem);
  for (HGDIOBJ o : {HGDIOBJ(mono), HGDIOBJ(colour), HGDIOBJ(second), HGDIOBJ(empty)}) DeleteObject(o);
}

TEST(DcState, AResolutionContextReportsItsOwnResolutionAndDrawsOnItsBitmap) {
  struct Case {
    int askedX, askedY, x, y;
  };
  // The two axes are independent, and requests below 1 are raised to 1, as 0 and -5 show.
  for (const Case& c : {Case{600, 600, 600, 600}, Case{300, 1200, 300, 1200}, Case{0, -5, 1, 1}}) {
    HDC dc = CreateResolutionDC(c.askedX, c.askedY);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.x);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.y);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    DeleteDC(dc);
  }
  HDC dc = CreateResolutionDC(600, 600);
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH red = CreateSolidBrush(kRed);
  const TRect area{2, 2, 6, 6};
  FillRect(dc, &area, red);
  EXPECT_EQ(GetPixel(dc, 3, 3), kRed);
  // The bitmap was created without initial bits, so this only requires that the pixel outside 2..6
  // is not red.
  EXPECT_NE(GetPixel(dc, 7, 7), kRed);
  // Putting the old bitmap back releases the test's own one, so that it can be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(red);
  DeleteObject(bitmap);
}

}  // namespace
