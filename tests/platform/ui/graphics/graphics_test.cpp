// Graphics objects: fonts and their change notification, canvases drawing on bitmaps, bitmaps,
// and pictures with their graphic-class registry.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/gif_image.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/pictures/png_image.h"
#include "tests/support/gdi/gif_test_writer.h"
#include "tests/support/os/temp_folder.h"

namespace uitest {
namespace {

// Checks fonts, canvases, bitmaps and pictures by drawing into bitmaps in memory and reading the
// pixels back, so the drawing needs no window. A drawing test starts from a bitmap made by Filled,
// paints through its canvas and compares single pixels; variants of one rule sit in a case table
// whose key is printed on failure. GIF data is built by TwoFrameGif and read through LoadGif, and
// file round trips go through a TempFolder. TColor values keep red in the lowest byte (0x0000FF is
// red), whereas decoded images and GIF colour tables keep it in the third (0xFF0000 is red), so
// the two kinds of constant must not be mixed.
constexpr TColor kGfxRed = 0x0000FF, kGfxBlue = 0xFF0000, kGfxWhite = 0xFFFFFF, kGfxBlack = 0x000000, kGfxFuchsia = 0xFF00FF,
                 kGfxLime = 0x00FF00, kGfxYellow = 0x00FFFF;

// A bitmap of the given size and format filled with one colour.
std::unique_ptr<TBitmap> Filled(Integer width, Integer height, TColor color, TPixelFormat format = pf24bit) {
  auto bitmap = std::make_unique<TBitmap>();
  // The format is chosen while the bitmap still has no size, so there are no pixels to convert
  // yet.
  bitmap->SetPixelFormat(format);
  bitmap->SetSize(width, height);
  // The brush keeps this colour after the fill. A test that draws with the brush later starts from
  // the fill colour unless it sets another.
  bitmap->Canvas()->Brush()->SetColor(color);
  bitmap->Canvas()->FillRect(TRect{0, 0, width, height});
  return bitmap;
}

TEST(FontTest, SizeAndHeightConvertAtThePixelsPerInch) {
  // Height is the negated size times pixels per inch over 72, rounded: 8 at 96 gives 10.67, so
  // -11, and 8 at 120 gives 13.33, so -13. Going back, -11 gives 8.25, so size 8. The sign flips
  // both ways: a positive height of 20 reads as size -15.
  const struct {
    Integer ppi;
    Integer size;     // set, unless 0
    Integer height;   // expected after setting the size, or set when size is 0
    Integer expectedSize;
  } cases[] = {
      {96, 8, -11, 8}, {96, 10, -13, 10}, {120, 8, -13, 8}, {96, 0, -16, 12}, {96, 0, -11, 8}, {96, 0, 20, -15},
  };
  for (const auto& c : cases) {
    TFont font;
    // The resolution comes first because the conversion between size and height depends on it.
    font.SetPixelsPerInch(c.ppi);
    if (c.size != 0) {
      font.SetSize(c.size);
    } else {
      font.SetHeight(c.height);
    }
    EXPECT_EQ(font.Height(), c.height) << c.ppi << " " << c.size;
    EXPECT_EQ(font.Size(), c.expectedSize) << c.ppi << " " << c.height;
  }
}

TEST(FontTest, OnlyAChangedValueNotifies) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject*) { ++changes; };
  // Writing back the value just read must be recognised as no change, and so must assigning a font
  // with equal values further down.
  font.SetName(font.Name());
  font.SetStyle(font.Style());
  font.SetColor(font.Color());
  EXPECT_EQ(changes, 0);
  TFont same;
  font.Assign(&same);
  EXPECT_EQ(changes, 0);
  // One call that sets two styles counts as one change, so together with the colour the counter
  // reaches 2.
  font.SetStyle({fsBold, fsItalic});
  font.SetColor(kGfxRed);
  EXPECT_EQ(changes, 2);
  // Putting the style back notifies as well, so the counter is reset after it. That leaves the
  // colour as the one difference for Assign to report.
  font.SetStyle({});
  changes = 0;
  font.Assign(&same);   // only the colour differs
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font.Style(), TFontStyles{});
  EXPECT_EQ(font.Color(), same.Color());
}

TEST(CanvasTest, ShapesUseTheBrushAndThePen) {
  auto bitmap = Filled(10, 10, kGfxWhite);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(kGfxRed);
  // The filled pixels run from 2 to 4 in both directions, since the right and bottom bounds of 5
  // are exclusive.
  canvas->FillRect(TRect{2, 2, 5, 5});
  canvas->Pen()->SetColor(kGfxBlue);
  canvas->MoveTo(0, 8);
  canvas->LineTo(6, 8);
  EXPECT_EQ(canvas->Pixels(2, 2), kGfxRed);
  EXPECT_EQ(canvas->Pixels(4, 4), kGfxRed);
  EXPECT_EQ(canvas->Pixels(5, 5), kGfxWhite);   // right and bottom edges are outside
  EXPECT_EQ(canvas->Pixels(0, 8), kGfxBlue);
  EXPECT_EQ(canvas->Pixels(5, 8), kGfxBlue);
  EXPECT_EQ(canvas->Pixels(6, 8), kGfxWhite);   // a line leaves out its last point
  EXPECT_EQ(canvas->PenPos(), (TPoint{6, 8}));
  // A clear brush leaves the inside of a rectangle alone.
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(1, 1, 9, 9);
  EXPECT_EQ(canvas->Pixels(1, 1), kGfxBlue);
  EXPECT_EQ(canvas->Pixels(3, 3), kGfxRed);
}

TEST(CanvasTest, APenHandleSetFromOutsideDrawsUntilTheNextChange) {
  // A 4-pixel geometric dashed pen with flat caps keeps its dashes; the width alone (CreatePen)
  // draws a wide dashed line solid, and so does the pen once a value changes again.
  auto bitmap = Filled(60, 12, kGfxWhite);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Pen()->SetStyle(psDash);
  canvas->Pen()->SetWidth(4);
  // An extended pen takes its colour from a LOGBRUSH rather than a plain colour. It is black here,
  // so the line drawn with the outside handle differs from the blue one drawn after the change.
  const LOGBRUSH solid{BS_SOLID, kGfxBlack, 0};
  canvas->Pen()->SetHandle(ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 4, &solid, 0, nullptr));
  EXPECT_EQ(canvas->Pen()->Width(), 4);
  canvas->MoveTo(0, 3);
  canvas->LineTo(60, 3);
  canvas->Pen()->SetColor(kGfxBlue);
  canvas->MoveTo(0, 9);
  canvas->LineTo(60, 9);
  // Row 3 counts the white gaps between dashes, row 9 the blue pixels. The two lines lie six rows
  // apart, so at a width of 4 they cannot touch. More than 5 gaps prove dashes, while the solid
  // line must fill all 58 columns looked at.
  int dashed = 0, solidRow = 0;
  for (Integer x = 0; x < 58; ++x) {
    dashed += canvas->Pixels(x, 3) == kGfxWhite ? 1 : 0;
    solidRow += canvas->Pixels(x, 9) == kGfxBlue ? 1 : 0;
  }
  EXPECT_GT(dashed, 5);
  EXPECT_EQ(solidRow, 58);
}

TEST(CanvasTest, EveryBrushChangeReachesTheNextDrawing) {
  // A solid brush changes colour in place (its handle stays selected), and one cleared and made
  // solid again takes its handle back; any other change makes a new handle.  Either way the next drawing paints with the brush as it is now, also when other
  // code selected another brush into the canvas's context in between.
  auto bitmap = Filled(12, 12, kGfxWhite);
  TCanvas* canvas = bitmap->Canvas();
  // Without an outline the rectangle shows nothing but the brush, so a pixel inside it tells which
  // brush was used.
  canvas->Pen()->SetStyle(psClear);
  struct Step {
    const char* change;
    std::function<void(TBrush&)> apply;
    bool foreignSelection;   // a stock brush selected through the context before the change
    TColor interior;         // inside a rectangle drawn over white
    bool keepsHandle;
  };
  // The steps run in order on one brush, each starting from what the step before left. Setting a
  // colour on a clear brush makes it solid, which is why yellow shows. Clearing keeps the colour,
  // which is why "solid again" brings back fuchsia without setting it.
  const Step steps[] = {
      {"red", [](TBrush& b) { b.SetColor(kGfxRed); }, false, kGfxRed, true},
      {"blue", [](TBrush& b) { b.SetColor(kGfxBlue); }, false, kGfxBlue, true},
      {"lime after a foreign selection", [](TBrush& b) { b.SetColor(kGfxLime); }, true, kGfxLime, true},
      {"clear", [](TBrush& b) { b.SetStyle(bsClear); }, false, kGfxWhite, false},
      {"yellow on a clear brush", [](TBrush& b) { b.SetColor(kGfxYellow); }, false, kGfxYellow, false},
      {"fuchsia", [](TBrush& b) { b.SetColor(kGfxFuchsia); }, false, kGfxFuchsia, true},
      {"clear again", [](TBrush& b) { b.SetStyle(bsClear); }, false, kGfxWhite, false},
      {"solid again", [](TBrush& b) { b.SetStyle(bsSolid); }, false, kGfxFuchsia, false},
      {"clear, then solid from another brush",
       [](TBrush& b) {
         b.SetStyle(bsClear);
         TBrush lime;
         lime.SetColor(kGfxLime);
         b.Assign(&lime);
       },
       false, kGfxLime, false},
  };
  for (const Step& step : steps) {
    // This whitens the bitmap straight through the context and leaves the canvas's brush alone. A
    // clear brush then shows white instead of the interior of the previous step.
    PatBlt(canvas->Handle(), 0, 0, 12, 12, WHITENESS);
    // The black brush is selected behind the canvas's back. If the canvas relied on its own brush
    // still being selected, the rectangle would come out black instead of lime.
    if (step.foreignSelection) SelectObject(canvas->Handle(), GetStockObject(BLACK_BRUSH));
    // The handle is read before the change so that it can be compared afterwards: an equal handle
    // means the brush was recoloured in place, a different one that it was replaced or cleared.
    const HBRUSH before = canvas->Brush()->Handle();
    step.apply(*canvas->Brush());
    EXPECT_EQ(canvas->Brush()->Handle() == before, step.keepsHandle) << step.change;
    canvas->Rectangle(0, 0, 6, 6);
    EXPECT_EQ(canvas->Pixels(2, 2), step.interior) << step.change;
  }
  // The opaque text background follows a colour changed in place.
  canvas->Brush()->SetColor(kGfxLime);
  canvas->TextOut(0, 0, " ");
  EXPECT_EQ(canvas->Pixels(1, 1), kGfxLime);
}

TEST(CanvasTest, CopyRectCombinesWithTheCopyMode) {
  // The modes work bit by bit on red 0x0000FF and yellow 0x00FFFF: exclusive or gives 0x00FF00
  // (lime), and gives 0x0000FF (red), or gives 0x00FFFF (yellow), and the inverted source is
  // 0xFFFF00.
  const struct {
    DWORD mode;
    TColor expected;   // red copied onto yellow
  } cases[] = {
      {SRCCOPY, kGfxRed}, {SRCINVERT, kGfxLime}, {SRCAND, kGfxRed}, {SRCPAINT, kGfxYellow}, {NOTSRCCOPY, 0xFFFF00},
  };
  auto source = Filled(4, 4, kGfxRed);
  for (const auto& c : cases) {
    // Each mode needs a fresh yellow target, because several of them combine the source with what
    // is already there.
    auto target = Filled(4, 4, kGfxYellow);
    target->Canvas()->SetCopyMode(TCopyMode(c.mode));
    target->Canvas()->CopyRect(TRect{0, 0, 2, 2}, source->Canvas(), TRect{0, 0, 2, 2});
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), c.expected) << std::hex << c.mode;
    EXPECT_EQ(target->Canvas()->Pixels(2, 2), kGfxYellow) << std::hex << c.mode;
  }
}

// The pixels of the key colour take the destination canvas's brush, the others are copied; an
// 8-bit source is matched after conversion.
TEST(CanvasTest, BrushCopyPutsTheBrushInPlaceOfOneColour) {
  for (const TPixelFormat format : {pf24bit, pf8bit}) {
    auto source = Filled(4, 3, kGfxFuchsia, format);
    source->Canvas()->SetPixels(2, 1, kGfxBlue);
    auto target = Filled(10, 10, kGfxWhite);
    TCanvas* canvas = target->Canvas();
    canvas->Brush()->SetColor(kGfxLime);
    // Source and destination are both 3 by 2, so nothing is stretched: a source pixel lands 4 to
    // the right and 5 down. The blue one at (2, 1) goes to (6, 6), and the fuchsia one at (1, 0)
    // goes to (5, 5) and turns lime.
    canvas->BrushCopy(TRect{5, 5, 8, 7}, source.get(), TRect{1, 0, 4, 2}, kGfxFuchsia);
    EXPECT_EQ(canvas->Pixels(5, 5), kGfxLime);
    EXPECT_EQ(canvas->Pixels(6, 6), kGfxBlue);   // source (2, 1)
    EXPECT_EQ(canvas->Pixels(7, 6), kGfxLime);
    EXPECT_EQ(canvas->Pixels(8, 6), kGfxWhite);   // outside Dest
    EXPECT_EQ(canvas->Pixels(5, 7), kGfxWhite);
  }
}

TEST(CanvasTest, DrawAndStretchDrawPlaceTheGraphic) {
  auto picture = Filled(2, 2, kGfxFuchsia);
  picture->Canvas()->SetPixels(1, 0, kGfxBlue);   // top right
  auto target = Filled(8, 8, kGfxWhite);
  // Each source pixel covers two by two, so the blue one at (1, 0) fills columns 2 and 3 of rows 0
  // and 1, while (2, 2) already comes from the fuchsia pixel at (1, 1).
  target->Canvas()->StretchDraw(TRect{0, 0, 4, 4}, picture.get());
  EXPECT_EQ(target->Canvas()->Pixels(0, 0), kGfxFuchsia);
  EXPECT_EQ(target->Canvas()->Pixels(2, 0), kGfxBlue);
  EXPECT_EQ(target->Canvas()->Pixels(3, 1), kGfxBlue);
  EXPECT_EQ(target->Canvas()->Pixels(2, 2), kGfxFuchsia);
  // Transparent, the bottom-left pixel's colour shows what was there.
  picture->SetTransparent(true);
  // The bottom-left pixel is fuchsia, so the three fuchsia pixels let the white target through and
  // the blue one alone is painted, at (6, 5).
  target->Canvas()->Draw(5, 5, picture.get());
  EXPECT_EQ(target->Canvas()->Pixels(5, 5), kGfxWhite);
  EXPECT_EQ(target->Canvas()->Pixels(6, 5), kGfxBlue);
  EXPECT_EQ(target->Canvas()->Pixels(6, 6), kGfxWhite);
}

TEST(CanvasTest, TextIsDrawnInTheFontColourWithinItsExtent) {
  auto bitmap = Filled(120, 40, kGfxWhite);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Font()->SetColor(kGfxRed);
  canvas->Brush()->SetStyle(bsClear);
  const TSize extent = canvas->TextExtent("Hello");
  ASSERT_GT(extent.cx, 0);
  ASSERT_GT(extent.cy, 0);
  EXPECT_GT(canvas->TextWidth("Hello, world"), extent.cx);
  canvas->TextOut(10, 5, "Hello");
  // Drawing text moves the pen to the right end of the text and keeps the given top, so the
  // distance moved must equal the measured width.
  EXPECT_EQ(canvas->PenPos(), (TPoint{10 + extent.cx, 5}));
  int inside = 0, outside = 0;
  for (Integer y = 0; y < 40; ++y)
    for (Integer x = 0; x < 120; ++x) {
      // Anything that is not white counts as ink, not just pure red, so softened glyph edges are
      // checked against the extent too.
      if (canvas->Pixels(x, y) == kGfxWhite) continue;
      const bool within = x >= 10 && x < 10 + extent.cx && y >= 5 && y < 5 + extent.cy;
      ++(within ? inside : outside);
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

TEST(CanvasTest, DrawingFiresChangingAndChangeAndLockingExcludesOtherThreads) {
  auto bitmap = Filled(4, 4, kGfxWhite);
  TCanvas* canvas = bitmap->Canvas();
  std::string events;
  canvas->OnChanging = [&](TObject*) { events += "<"; };
  canvas->OnChange = [&](TObject*) { events += ">"; };
  // Each drawing call must fire its own pair, with the changing event before the change event; two
  // calls therefore give two closed pairs.
  canvas->FillRect(TRect{0, 0, 1, 1});
  canvas->LineTo(2, 2);
  EXPECT_EQ(events, "<><>");
  canvas->Lock();
  canvas->Lock();
  EXPECT_EQ(canvas->LockCount(), 2);
  // It starts as true so that the false expected below can come only from the other thread's
  // attempt. That attempt needs a thread of its own, because the lock is counted and the thread
  // holding it may enter again.
  std::atomic<bool> other{true};
  std::thread([&] { other = canvas->TryLock(); }).join();
  EXPECT_FALSE(other);
  canvas->Unlock();
  canvas->Unlock();
  std::thread([&] {
    other = canvas->TryLock();
    // The thread that got the lock must also give it back, or the count checked at the end would
    // not return to 0.
    if (other) canvas->Unlock();
  }).join();
  EXPECT_TRUE(other);
  EXPECT_EQ(canvas->LockCount(), 0);
}

TEST(BitmapTest, FormatsHandleTypesAndRows) {
  const struct {
    TPixelFormat format;
    TBitmapHandleType type;
  } cases[] = {{pfDevice, bmDDB}, {pf1bit, bmDIB}, {pf8bit, bmDIB}, {pf24bit, bmDIB}, {pf32bit, bmDIB}};
  for (const auto& c : cases) {
    auto bitmap = Filled(3, 2, kGfxWhite, c.format);
    EXPECT_EQ(bitmap->HandleType(), c.type) << int(c.format);
    EXPECT_EQ(bitmap->Monochrome(), c.format == pf1bit);
  }
  // Rows count from the top; a 24-bit row holds blue, green, red.
  auto bitmap = Filled(3, 2, kGfxWhite, pf24bit);
  bitmap->Canvas()->SetPixels(0, 0, 0x123456);
  // The colour 0x123456 has blue 0x12, green 0x34 and red 0x56, so the bytes in memory follow the
  // order in which the constant is written.
  const auto* top = static_cast<const Byte*>(bitmap->ScanLine(0));
  EXPECT_EQ(top[0], 0x12);
  EXPECT_EQ(top[1], 0x34);
  EXPECT_EQ(top[2], 0x56);
  EXPECT_EQ(static_cast<const Byte*>(bitmap->ScanLine(1))[0], 0xFF);
}

TEST(BitmapTest, ResizingKeepsWhatFitsAndTheFormatChangeKeepsThePicture) {
  auto bitmap = Filled(4, 4, kGfxWhite);
  bitmap->Canvas()->SetPixels(1, 1, kGfxRed);
  bitmap->Canvas()->SetPixels(3, 3, kGfxBlue);
  // The width shrinks while the height grows, so (1, 1) lies within both sizes and must survive,
  // whereas (3, 3) is cut off.
  bitmap->SetSize(2, 6);
  EXPECT_EQ(bitmap->Width(), 2);
  EXPECT_EQ(bitmap->Height(), 6);
  EXPECT_EQ(bitmap->Canvas()->Pixels(1, 1), kGfxRed);
  bitmap->SetPixelFormat(pf32bit);
  EXPECT_EQ(bitmap->Canvas()->Pixels(1, 1), kGfxRed);
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), kGfxWhite);
}

TEST(BitmapTest, CopiesShareThePixelsUntilOneOfThemChangesThem) {
  // Each way of changing a copy: drawing on its canvas, writing a scan line, taking its handle.
  // The pixel at (1, 0) each leaves: blue drawn, white without its blue byte (yellow), untouched.
  const struct {
    const char* how;
    std::function<void(TBitmap&)> change;
    TColor shown;
  } changes[] = {
      {"canvas", [](TBitmap& b) { b.Canvas()->SetPixels(1, 0, kGfxBlue); }, kGfxBlue},
      {"scan line", [](TBitmap& b) { static_cast<Byte*>(b.ScanLine(0))[4] = 0x00; }, 0x00FFFF},
      {"handle", [](TBitmap& b) { b.Handle(); }, kGfxWhite},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.how);
    auto original = Filled(3, 2, kGfxWhite, pf32bit);
    original->Canvas()->SetPixels(0, 0, kGfxRed);   // its canvas holds a context when copied
    TBitmap copy, second;
    copy.Assign(original.get());
    // The second copy is taken from the first, not from the original, yet all three must end up on
    // the same pixels.
    second.Assign(&copy);
    EXPECT_TRUE(copy.SharesPixelsWith(*original));
    EXPECT_TRUE(second.SharesPixelsWith(*original));
    // Reading shares on: drawing the copy, its image, its transparent colour.
    auto drawn = Filled(3, 2, kGfxLime);
    drawn->Canvas()->Draw(0, 0, &copy);
    EXPECT_EQ(drawn->Canvas()->Pixels(0, 0), kGfxRed);
    // The decoded image has red in the third byte, so the canvas's red 0x0000FF reads as 0xFF0000
    // here. The mask drops the top byte.
    EXPECT_EQ(copy.ToImage().Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(copy.TransparentColor() & 0xFFFFFF, kGfxWhite);
    EXPECT_TRUE(copy.SharesPixelsWith(*original));

    c.change(copy);
    EXPECT_FALSE(copy.SharesPixelsWith(*original));
    // Only the changed copy gets its own pixels; the other copy stays with the original.
    EXPECT_TRUE(second.SharesPixelsWith(*original));
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), kGfxRed);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 0), c.shown);
    original->Canvas()->SetPixels(2, 1, kGfxBlue);   // the original draws on after it was shared
    EXPECT_EQ(original->Canvas()->Pixels(1, 0), kGfxWhite);
    EXPECT_EQ(second.Canvas()->Pixels(2, 1), kGfxWhite);
    EXPECT_EQ(copy.Canvas()->Pixels(2, 1), kGfxWhite);
  }
}

TEST(BitmapTest, AnIndexedCopyKeepsItsPaletteWhenItTakesItsOwnPixels) {
  gdi::DecodedImage image;
  image.width = 2;
  image.height = 1;
  image.sourceBitsPerPixel = 8;
  image.palette.assign(256, 0xFF000000);
  image.palette[7] = 0xFF123456;
  // The two pixels use palette entries 7 and 0. The pixel list below repeats the same picture as
  // full colours, so both descriptions must agree.
  image.indices = {7, 0};
  image.pixels = {0xFF123456, 0xFF000000};
  TBitmap original;
  original.LoadFromImage(image);
  TBitmap copy;
  copy.Assign(&original);
  // The pixel is already black, so the picture does not change, but the write still makes the copy
  // take its own pixels. The palette and the indices must come through that step intact.
  copy.Canvas()->SetPixels(1, 0, 0x000000);
  ASSERT_FALSE(copy.SharesPixelsWith(original));
  EXPECT_EQ(copy.PixelFormat(), pf8bit);
  EXPECT_EQ(copy.ToImage().palette[7], 0xFF123456u);
  EXPECT_EQ(copy.ToImage().indices[0], 7);
}

TEST(BitmapTest, WidthThenHeightOfAnEmptyBitmapMakeAPicture) {
  TBitmap bitmap;
  // A width alone makes no picture, since the height is still 0, but it must be remembered until
  // the height arrives.
  bitmap.SetWidth(3);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 3);
  bitmap.SetHeight(2);
  ASSERT_FALSE(bitmap.Empty());
  EXPECT_NE(bitmap.Handle(), nullptr);
  EXPECT_EQ(bitmap.Canvas()->Pixels(2, 1), kGfxWhite);
  // Setting one side to 0 drops the picture and leaves the other side as it was, so the height
  // still reads 2.
  bitmap.SetWidth(0);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Height(), 2);
}

TEST(BitmapTest, TransparentColourIsTheBottomLeftPixelUntilFixed) {
  auto bitmap = Filled(3, 3, kGfxWhite);
  bitmap->Canvas()->SetPixels(0, 2, kGfxLime);
  EXPECT_EQ(bitmap->TransparentColor() & 0xFFFFFF, kGfxLime);
  // Choosing a colour also switches the mode to fixed. Going back to automatic must read the
  // corner pixel again rather than keep red.
  bitmap->SetTransparentColor(kGfxRed);
  EXPECT_EQ(bitmap->TransparentMode(), tmFixed);
  EXPECT_EQ(bitmap->TransparentColor(), kGfxRed | 0x02000000);   // as an RGB colour the context matches
  bitmap->SetTransparentMode(tmAuto);
  EXPECT_EQ(bitmap->TransparentColor() & 0xFFFFFF, kGfxLime);
}

TEST(BitmapTest, StreamsAsABmpFile) {
  auto bitmap = Filled(5, 3, kGfxWhite);
  bitmap->Canvas()->SetPixels(4, 0, kGfxRed);
  TMemoryStream stream;
  bitmap->SaveToStream(&stream);
  const Byte* bytes = static_cast<const Byte*>(stream.Memory());
  // 54 bytes are the 14-byte file header plus the 40-byte info header, the least a file of this
  // kind holds before its pixels.
  ASSERT_GE(stream.Size(), 54);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  // Saving leaves the position at the end, and loading reads from the current position, so the
  // stream has to be rewound first.
  stream.SetPosition(0);
  TBitmap copy;
  copy.LoadFromStream(&stream);
  EXPECT_EQ(copy.Width(), 5);
  EXPECT_EQ(copy.Height(), 3);
  EXPECT_EQ(copy.Canvas()->Pixels(4, 0), kGfxRed);
  EXPECT_TRUE(copy.Equals(bitmap.get()));
  stream.Clear();
  // These 14 bytes are as long as a BMP file header and start with its signature, so the refusal
  // has to come from looking past the first two bytes.
  stream.WriteBuffer("BMnot a bitmap", 14);
  stream.SetPosition(0);
  EXPECT_THROW(copy.LoadFromStream(&stream), Exception);
}

TEST(PictureTest, GraphicClassesAreFoundByExtensionAndByName) {
  // Extensions match whatever their case, as "ICO" shows. Names are accepted both as a short form
  // and as the class name, as "Bitmap" and "TBitmap" show, and a name without a class gives null
  // rather than an error.
  const struct {
    const char* key;
    bool extension;
    TClass expected;
  } cases[] = {
      {"bmp", true, TBitmap::StaticClass()},      {"ICO", true, TIcon::StaticClass()},
      {"jpg", true, TJPEGImage::StaticClass()},   {"jpeg", true, TJPEGImage::StaticClass()},
      {"png", true, TPngImage::StaticClass()},    {"gif", true, TGIFImage::StaticClass()},
      {"Bitmap", false, TBitmap::StaticClass()},  {"Icon", false, TIcon::StaticClass()},
      {"JPEG", false, TJPEGImage::StaticClass()}, {"PNG", false, TPngImage::StaticClass()},
      {"TBitmap", false, TBitmap::StaticClass()}, {"Metafile", false, TMetafile::StaticClass()},
      {"wmf", true, TMetafile::StaticClass()},    {"Cursor", false, nullptr},
      {"GIF", false, TGIFImage::StaticClass()},
  };
  for (const auto& c : cases) {
    const TGraphicClass found =
        c.extension ? TPicture::GraphicClassOfExtension(c.key) : TPicture::GraphicClassByName(c.key);
    EXPECT_EQ(found, c.expected) << c.key;
  }
}

TEST(PictureTest, FilesRoundTripInTheirFormatAndAnUnknownExtensionIsRefused) {
  TempFolder folder;
  auto bitmap = Filled(6, 4, kGfxBlue);
  bitmap->Canvas()->SetPixels(0, 0, kGfxWhite);
  const struct {
    const char* name;
    TClass loaded;
    int tolerance;   // per channel
  } cases[] = {{"a.bmp", TBitmap::StaticClass(), 0},
               {"a.png", TPngImage::StaticClass(), 0},
               {"a.jpg", TJPEGImage::StaticClass(), 40}};
  for (const auto& c : cases) {
    TPicture out;
    out.SetGraphic(bitmap.get());
    if (c.loaded != TBitmap::StaticClass()) {
      // The converted graphic lives only to the end of this block, before the file is saved, so
      // the picture has to keep its own copy of what SetGraphic is given.
      std::unique_ptr<TGraphic> kind(CreateInstance<TGraphic>(c.loaded));
      kind->Assign(bitmap.get());
      out.SetGraphic(kind.get());
    }
    out.SaveToFile(folder / c.name);
    TPicture in;
    in.LoadFromFile(folder / c.name);
    ASSERT_NE(in.Graphic(), nullptr) << c.name;
    EXPECT_EQ(in.Graphic()->ClassType(), c.loaded) << c.name;
    EXPECT_EQ(in.Width(), 6);
    EXPECT_EQ(in.Height(), 4);
    // The ground is black, so a graphic that draws nothing would fail both the white corner and
    // the blue middle.
    auto drawn = Filled(6, 4, kGfxBlack);
    drawn->Canvas()->Draw(0, 0, in.Graphic());
    const TColor corner = drawn->Canvas()->Pixels(0, 0);
    const TColor middle = drawn->Canvas()->Pixels(3, 2);
    // The channels are compared one at a time because JPEG is lossy: each may drift by up to 40,
    // while the BMP and PNG cases must match exactly.
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(int((corner >> shift) & 0xFF), int((kGfxWhite >> shift) & 0xFF), c.tolerance) << c.name;
      EXPECT_NEAR(int((middle >> shift) & 0xFF), int((kGfxBlue >> shift) & 0xFF), c.tolerance) << c.name;
    }
  }
  TPicture picture;
  try {
    // No file of this name was written, so the expected message also shows that the extension is
    // looked up before the file is opened.
    picture.LoadFromFile(folder / "a.xyz");
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Unknown picture file extension (.xyz)");
  }
}

// A 3 x 2 GIF of two frames over a red, blue and green table; the first frame's index 2 is
// transparent when Transparent, the second frame is all blue.
gif_test::Bytes TwoFrameGif(bool Transparent) {
  gif_test::File file;
  file.width = 3;
  file.height = 2;
  file.global = {0xFF0000, 0x0000FF, 0x00FF00};
  gif_test::Frame first;
  first.width = 3;
  first.height = 2;
  // The indices run row by row: red, blue, green, then green, blue, red. The two rows mirror each
  // other, so a picture shown upside down does not pass for a correct one.
  first.indices = {0, 1, 2, 2, 1, 0};
  first.transparent = Transparent ? 2 : -1;
  // The second frame starts as a copy to take over the size; its indices and its transparent index
  // are then replaced.
  gif_test::Frame second = first;
  second.indices = {1, 1, 1, 1, 1, 1};
  second.transparent = -1;
  file.frames = {first, second};
  return gif_test::Write(file);
}

void LoadGif(TGIFImage& Image, const gif_test::Bytes& Bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(Bytes.data(), Integer(Bytes.size()));
  // After writing, the position is at the end, so loading from there would find no data.
  stream.SetPosition(0);
  Image.LoadFromStream(&stream);
}

// A picture loaded once and copied from graphic to graphic (as a report hands it from its cache to
// its component and its draw commands) keeps one decoded picture: every copy gives the same pixels
// to a bitmap, none decoded or copied again.  A JPEG that cannot be decoded is refused when loaded.
TEST(PictureTest, CopiesOfALoadedPictureShareItsDecodedPixels) {
  TempFolder folder;
  auto bitmap = Filled(6, 4, kGfxBlue);
  for (const char* name : {"a.png", "a.jpg", "a.gif"}) {
    SCOPED_TRACE(name);
    // The GIF is written as raw bytes because a GIF image cannot be assigned from a bitmap, unlike
    // the PNG and JPEG images made in the other branch.
    if (std::string(name) == "a.gif") {
      const gif_test::Bytes gif = TwoFrameGif(false);
      TMemoryStream file;
      file.WriteBuffer(gif.data(), Integer(gif.size()));
      file.SaveToFile(folder / name);
    } else {
      TPicture out;
      // Skipping two characters drops "a." and leaves the extension, so "a.png" looks up "png".
      std::unique_ptr<TGraphic> kind(CreateInstance<TGraphic>(TPicture::GraphicClassOfExtension(name + 2)));
      kind->Assign(bitmap.get());
      out.SetGraphic(kind.get());
      out.SaveToFile(folder / name);
    }
    TPicture loaded, cached, shown;
    loaded.LoadFromFile(folder / name);
    cached.Assign(&loaded);
    shown.Assign(&cached);
    TBitmap first, last;
    first.Assign(loaded.Graphic());
    last.Assign(shown.Graphic());
    // One bitmap comes from the loaded picture, the other from a copy of a copy. They can share
    // pixels only if the decoded picture was handed along the whole chain.
    EXPECT_TRUE(first.SharesPixelsWith(last));
    EXPECT_EQ(last.Width(), loaded.Width());
  }
  TMemoryStream broken;
  const Byte cut[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  broken.WriteBuffer(cut, Integer(sizeof cut));
  broken.SaveToFile(folder / "cut.jpg");
  TPicture picture;
  EXPECT_THROW(picture.LoadFromFile(folder / "cut.jpg"), EInvalidGraphic);
  EXPECT_EQ(picture.Graphic(), nullptr);
}

// A bitmap file refused names why, as the other readers do: a size beyond the decoding limits
// says so, a damaged one what is damaged.
TEST(BitmapImageTest, ARefusedFileNamesItsReason) {
  // A 40-byte info header after the file header; width and height at offsets 18 and 22.
  const auto file = [](std::int32_t width, std::int32_t height, std::uint32_t bitsOffset) {
    // The 58 bytes are 14 for the file header, 40 for the info header and 4 for the pixels: one
    // 24-bit pixel takes 3 bytes, and a row is padded to a multiple of 4.
    std::vector<Byte> bytes(58, 0);
    const auto put = [&](std::size_t at, std::uint32_t v, int size) {
      // Values go in with the lowest byte first, as the format stores them: 9000 is 0x2328 and
      // becomes 0x28, 0x23, 0, 0.
      for (int i = 0; i < size; ++i) bytes[at + i] = Byte(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 58, 4);
    put(10, bitsOffset, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(width), 4);
    put(22, std::uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return bytes;
  };
  // Each case must stop at its own check. The 30000 by 30000 bitmap would not fit in 58 bytes
  // either, so its size has to be judged before its rows are looked for. The offset 9000 lies far
  // past the end, and the last case is shorter than the file header.
  const struct {
    std::vector<Byte> bytes;
    const char* message;
  } cases[] = {
      {file(30000, 30000, 54), "Bitmap image is not valid: bitmap larger than the decoding limits"},
      {file(1, 1, 9000), "Bitmap image is not valid: bitmap rows lie beyond the data"},
      {{'B', 'M', 1, 2}, "Bitmap image is not valid: BMP file header ends early"},
  };
  for (const auto& c : cases) {
    TBitmap bitmap;
    TMemoryStream stream;
    stream.WriteBuffer(c.bytes.data(), Integer(c.bytes.size()));
    stream.SetPosition(0);
    try {
      bitmap.LoadFromStream(&stream);
      ADD_FAILURE() << c.message << ": loaded";
    } catch (const EInvalidGraphic& e) {
      // Only the beginning is compared, so the message may go on with further detail.
      EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.message)), c.message);
    }
  }
}

TEST(GifImageTest, ShowsTheFirstFrameAndLetsItsTransparentColourThrough) {
  const struct {
    bool transparent;
    TColor shownForIndex2;
  } cases[] = {{false, kGfxLime}, {true, kGfxWhite}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transparent);
    TGIFImage gif;
    LoadGif(gif, TwoFrameGif(c.transparent));
    EXPECT_EQ(gif.Width(), 3);
    EXPECT_EQ(gif.Height(), 2);
    EXPECT_EQ(gif.Transparent(), c.transparent);
    auto drawn = Filled(3, 2, kGfxWhite);
    drawn->Canvas()->Draw(0, 0, &gif);
    // The table is indexed by row and then column. The pixels with index 2 sit at (2, 0) and (0,
    // 1); they show lime, or the white ground when that index is transparent.
    const TColor expected[2][3] = {{kGfxRed, kGfxBlue, c.shownForIndex2}, {c.shownForIndex2, kGfxBlue, kGfxRed}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(drawn->Canvas()->Pixels(x, y), expected[y][x]) << x << "," << y;
    // Stretched to twice its size, each pixel covers two by two.
    auto stretched = Filled(6, 4, kGfxWhite);
    stretched->Canvas()->StretchDraw(TRect{0, 0, 6, 4}, &gif);
    // Halving the coordinates gives the source pixel: (3, 1) comes from (1, 0), (5, 3) from (2, 1)
    // and (4, 0) from (2, 0).
    EXPECT_EQ(stretched->Canvas()->Pixels(3, 1), kGfxBlue);
    EXPECT_EQ(stretched->Canvas()->Pixels(5, 3), kGfxRed);
    EXPECT_EQ(stretched->Canvas()->Pixels(4, 0), c.shownForIndex2);
  }
  TGIFImage gif;
  LoadGif(gif, TwoFrameGif(false));
  TBitmap bitmap;
  bitmap.Assign(&gif);
  EXPECT_EQ(bitmap.Width(), 3);
  // This pixel is red in the first frame and blue in the second, so it tells which frame the
  // bitmap was given.
  EXPECT_EQ(bitmap.Canvas()->Pixels(2, 1), kGfxRed);
}

TEST(GifImageTest, SavesTheBytesItLoadedAndRefusesWhatItCannotBe) {
  const gif_test::Bytes bytes = TwoFrameGif(true);
  TempFolder folder;
  {
    TGIFImage gif;
    LoadGif(gif, bytes);
    gif.SaveToFile(folder / "a.gif");
  }
  TMemoryStream saved;
  saved.LoadFromFile(folder / "a.gif");
  const Byte* savedBytes = static_cast<const Byte*>(saved.Memory());
  // The comparison covers the whole file, second frame included, so saving must write back the
  // loaded bytes rather than encode the shown frame anew.
  EXPECT_EQ(gif_test::Bytes(savedBytes, savedBytes + saved.Size()), bytes);
  TPicture picture;
  picture.LoadFromFile(folder / "a.gif");
  ASSERT_NE(dynamic_cast<TGIFImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 3);
  TGIFImage copy;
  copy.Assign(picture.Graphic());
  EXPECT_TRUE(copy.Equals(picture.Graphic()));
  // In a component stream the picture names the class and holds the file's bytes.
  TMemoryStream stream;
  {
    // The image has no owner, and the block ends its life before the stream is read. What is read
    // back can therefore come only from the stream.
    TImage image(nullptr);
    image.Picture()->Assign(&picture);
    stream.WriteComponent(&image);
  }
  stream.SetPosition(0);
  TImage read(nullptr);
  stream.ReadComponent(&read);
  ASSERT_NE(dynamic_cast<TGIFImage*>(read.Picture()->Graphic()), nullptr);
  EXPECT_TRUE(read.Picture()->Graphic()->Equals(&copy));

  // A broken file leaves the picture as it was.
  gif_test::Bytes cut(bytes.begin(), bytes.begin() + 8);
  EXPECT_THROW(LoadGif(copy, cut), EInvalidGraphic);
  // Three bytes do not even complete the signature and version, while the eight above end inside
  // the size fields that follow them.
  EXPECT_THROW(LoadGif(copy, {'G', 'I', 'F'}), EInvalidGraphic);
  EXPECT_EQ(copy.Width(), 3);
  // A GIF cannot be resized, so a different width is refused. Setting the height to the 2 it
  // already has, as the next call does, must pass without an error.
  EXPECT_THROW(copy.SetWidth(4), EInvalidGraphicOperation);
  copy.SetHeight(2);
  auto bitmap = Filled(3, 2, kGfxWhite);
  EXPECT_THROW(copy.Assign(bitmap.get()), Exception);
  TGIFImage empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.Width(), 0);
}

}  // namespace
}  // namespace uitest
