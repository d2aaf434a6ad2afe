// Drawing-layer throughput: fills, blits through the generic and the fast raster-operation paths,
// alpha blending, stretching, shapes, classic-look controls and region algebra, on a full-HD
// 32-bit surface.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/device_contexts/region.h"

namespace {

// Apart from the region benchmark, the drawing goes to off-screen 32-bit bitmaps, each held by a
// Surface. Its constructor selects the bitmap into a memory device context and keeps the object
// displaced; the destructor puts that back first, because a bitmap must not be deleted while
// selected. A Surface must not be copied, or two destructors would delete the same handles. Pens,
// brushes and modes are set before the timed loop, and where items are counted they are
// destination pixels.
struct Surface {
  Surface(int w, int h) : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(w, h, 1, 32, nullptr)) {
    old = SelectObject(dc, bitmap);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

void FillRectFullScreen(benchmark::State& state) {
  Surface s(1920, 1080);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const TRect r{0, 0, 1920, 1080};
  for (auto _ : state) FillRect(s.dc, &r, brush);
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
  // FillRect takes the brush as an argument and it is never selected, so it can go while the
  // surface still exists.
  DeleteObject(brush);
}
BENCHMARK(FillRectFullScreen);

void BitBltFullScreen(benchmark::State& state) {
  Surface a(1920, 1080), b(1920, 1080);
  const DWORD rop = DWORD(state.range(0));
  for (auto _ : state) BitBlt(a.dc, 0, 0, 1920, 1080, b.dc, 0, 0, rop);
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
// Each Arg is a raster operation code and makes a run of its own.
BENCHMARK(BitBltFullScreen)->Arg(SRCCOPY)->Arg(SRCAND)->Arg(0xB8074A)->Arg(0x1900AC);

void AlphaBlend256(benchmark::State& state) {
  Surface a(256, 256), b(256, 256);
  // The constant alpha 200 scales the source to about 78 percent (200 / 255), on top of the alpha
  // in its pixels. Equal sizes mean no stretching.
  for (auto _ : state) AlphaBlend(a.dc, 0, 0, 256, 256, b.dc, 0, 0, 256, 256, {AC_SRC_OVER, 0, 200, AC_SRC_ALPHA});
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(AlphaBlend256);

void StretchHalftone(benchmark::State& state) {
  Surface a(256, 256), b(512, 512);
  // StretchBlt takes the mode from the destination context, so it is set on a and not on b.
  SetStretchBltMode(a.dc, int(state.range(0)));
  for (auto _ : state) StretchBlt(a.dc, 0, 0, 256, 256, b.dc, 0, 0, 512, 512, SRCCOPY);
  // Counts the 65,536 pixels written, not the 262,144 read: the picture is halved in both
  // directions.
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(StretchHalftone)->Arg(COLORONCOLOR)->Arg(HALFTONE);

void Shapes(benchmark::State& state) {
  Surface s(400, 400);
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  for (auto _ : state) {
    Ellipse(s.dc, 10, 10, 110, 110);
    RoundRect(s.dc, 120, 10, 220, 110, 12, 12);
    // LineTo starts at the current position and leaves it at the line's end. Without this move,
    // later passes would draw from (399, 237) to the same point.
    MoveToEx(s.dc, 0, 0, nullptr);
    LineTo(s.dc, 399, 237);
    Rectangle(s.dc, 230, 10, 330, 110);
  }
}
BENCHMARK(Shapes);

void WidePenPolyline(benchmark::State& state) {
  Surface s(400, 400);
  HPEN pen = CreatePen(PS_SOLID, 3, 0);
  SelectObject(s.dc, pen);
  std::vector<TPoint> points;
  // A zigzag with x from 0 to 380 and y alternating between 50 and 350, so the wide pen has 18
  // sharp joins to draw.
  for (int i = 0; i < 20; ++i) points.push_back({i * 20, (i % 2) * 300 + 50});
  for (auto _ : state) Polyline(s.dc, points.data(), int(points.size()));
  // The pen must be out of the context before it is deleted; a stock pen takes its place and needs
  // no deletion.
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(WidePenPolyline);

void ClassicControls(benchmark::State& state) {
  Surface s(100, 100);
  for (auto _ : state) {
    TRect r{0, 0, 75, 23};
    DrawEdge(s.dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    // Boxes of 13, 13 and 16 pixels, side by side below the 23-pixel edge, so no control paints
    // over another.
    TRect check{0, 30, 13, 43}, radio{20, 30, 33, 43}, arrow{40, 30, 56, 46};
    DrawFrameControl(s.dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    DrawFrameControl(s.dc, &radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    DrawFrameControl(s.dc, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN);
  }
}
BENCHMARK(ClassicControls);

void RegionCombine(benchmark::State& state) {
  // A 20 x 20 checkerboard of cells united one by one, then intersected with an ellipse.
  for (auto _ : state) {
    // CombineRgn needs an existing region as its destination; an empty one leaves the first union
    // equal to the first cell.
    HRGN all = CreateRectRgn(0, 0, 0, 0);
    // Even rows take x = 0, 2 .. 18 and odd rows 1, 3 .. 19, which makes 200 cells. They meet only
    // at corners, so no two merge into a larger rectangle and the region stays complex.
    for (int y = 0; y < 20; ++y)
      for (int x = (y % 2); x < 20; x += 2) {
        HRGN cell = CreateRectRgn(x * 10, y * 10, x * 10 + 10, y * 10 + 10);
        CombineRgn(all, all, cell, RGN_OR);
        // The union is already in all, so the cell can go. Without the deletes a pass would leave
        // 202 regions behind.
        DeleteObject(cell);
      }
    HRGN ellipse = CreateEllipticRgn(0, 0, 200, 200);
    CombineRgn(all, all, ellipse, RGN_AND);
    DeleteObject(ellipse);
    DeleteObject(all);
  }
}
BENCHMARK(RegionCombine);

}  // namespace
