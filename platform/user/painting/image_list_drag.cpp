// The drag image: a copy of the tracked image (and of the cursor image merged into it) shown in a
// window of its own that follows the drag.
#include "platform/user/painting/image_list_drag.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/painting/look_through_window.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

// ImageList_BeginDrag copies an image into a Picture and creates a hidden-until-entered window for
// it, and the pair lives in one Drag behind CurrentDrag until ImageList_EndDrag. The calls in
// between change the drag's point or flags and let Place show, move or hide the window. A cursor
// image is merged into a new Picture, after which Reshape and Place bring the window's region,
// size and position in line. Painting reads the pixels from the current drag, while the window
// region cuts off the transparent ones.
constexpr char kWindowClass[] = "DragImageWindow";

// An image with its shape (the opaque pixels) and hot spot, in the image's own coordinates.
class Picture {
 public:
  // Starts with an empty shape; ReadShape or Stamp adds the opaque areas afterwards.
  Picture(int width, int height, TPoint hotspot)
      : width_(width), height_(height), hotspot_(hotspot), bits_(CreateBitmap(width, height, 1, 32, nullptr)),
        shape_(CreateRectRgn(0, 0, 0, 0)) {}
  ~Picture() {
    DeleteObject(bits_);
    DeleteObject(shape_);
  }
  // Not copyable, because the destructor deletes both GDI handles and a copy would delete them a
  // second time.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TPoint Hotspot() const { return hotspot_; }
  HBITMAP Bits() const { return bits_; }
  HRGN Shape() const { return shape_; }

 private:
  int width_;
  int height_;
  TPoint hotspot_;
  HBITMAP bits_;
  HRGN shape_;
};

// A memory context drawing on one bitmap for its lifetime.
class BitmapDc {
 public:
  // dc_ must stay declared before old_: members are initialized in declaration order, and old_
  // comes from selecting into dc_.
  explicit BitmapDc(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)), old_(SelectObject(dc_, bitmap)) {}
  ~BitmapDc() {
    // Puts the former bitmap back first, so the drawn-on bitmap is free to be deleted or selected
    // into another context.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

void AddRect(HRGN region, int left, int top, int right, int bottom) {
  HRGN part = CreateRectRgn(left, top, right, bottom);
  CombineRgn(region, region, part, RGN_OR);
  // CombineRgn copied the area into `region`, so the temporary is still ours to delete.
  DeleteObject(part);
}

// The opaque pixels of an image: the black pixels of its mask drawn alone, row by row in runs.
void ReadShape(HIMAGELIST list, int index, Picture& picture) {
  IMAGEINFO info{};
  ImageList_GetImageInfo(list, index, &info);
  // An image without a mask counts as wholly opaque.
  if (info.hbmMask == nullptr) return AddRect(picture.Shape(), 0, 0, picture.Width(), picture.Height());
  HBITMAP mask = CreateBitmap(picture.Width(), picture.Height(), 1, 32, nullptr);
  {
    BitmapDc dc(mask);
    ImageList_Draw(list, index, dc, 0, 0, ILD_MASK);
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width();) {
        if (GetPixel(dc, x, y) != RGB(0, 0, 0)) {
          ++x;
          continue;
        }
        // Collects a run as the half-open span [start, x): with black at x = 1 and 2 and white at
        // 3, it adds the rectangle from 1 to 3, one row high.
        const int start = x;
        while (x < picture.Width() && GetPixel(dc, x, y) == RGB(0, 0, 0)) ++x;
        AddRect(picture.Shape(), start, y, x, y + 1);
      }
    }
  }
  // Comes after the block above, since the mask must be out of its context before it is deleted.
  DeleteObject(mask);
}

std::unique_ptr<Picture> ReadPicture(HIMAGELIST list, int index, TPoint hotspot) {
  int width = 0, height = 0;
  // Null for an index outside the list or a list without an icon size; the callers turn that into
  // FALSE and leave the drag state as it was.
  if (index < 0 || index >= ImageList_GetImageCount(list) || !ImageList_GetIconSize(list, &width, &height))
    return nullptr;
  auto picture = std::make_unique<Picture>(width, height, hotspot);
  {
    BitmapDc dc(picture->Bits());
    ImageList_Draw(list, index, dc, 0, 0, ILD_IMAGE);
  }
  ReadShape(list, index, *picture);
  return picture;
}

// Draws `part` on `dc` at (x, y), its opaque pixels only, and adds its shape to `shape`.
void Stamp(HDC dc, HRGN shape, const Picture& part, int x, int y) {
  // Works on a copy, because OffsetRgn moves the region in place and the part's own shape must
  // stay at its origin.
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(clip, part.Shape(), nullptr, RGN_COPY);
  OffsetRgn(clip, x, y);
  SelectClipRgn(dc, clip);
  {
    BitmapDc source(part.Bits());
    BitBlt(dc, x, y, part.Width(), part.Height(), source, 0, 0, SRCCOPY);
  }
  // The context keeps its own copy of a clip region, so this lifts the clipping for the next
  // Stamp, and `clip` can still be used and deleted below.
  SelectClipRgn(dc, nullptr);
  CombineRgn(shape, shape, clip, RGN_OR);
  DeleteObject(clip);
}

// The drag image with the cursor image over it, the two hot spots on one point.
std::unique_ptr<Picture> Merge(const Picture& track, const Picture& cursor) {
  // With 32x32 images, a track hot spot of (4, 4) and a cursor hot spot of (10, 0), dx is -6 and
  // dy is 4. The bounds become left -6, top 0, right 32, bottom 36, so the merged picture is 38x36
  // with its hot spot at (10, 4).
  const int dx = track.Hotspot().X - cursor.Hotspot().X;   // the cursor image's corner in the track's
  const int dy = track.Hotspot().Y - cursor.Hotspot().Y;
  const int left = std::min(0, dx), top = std::min(0, dy);
  const int right = std::max(track.Width(), dx + cursor.Width());
  const int bottom = std::max(track.Height(), dy + cursor.Height());
  auto merged = std::make_unique<Picture>(right - left, bottom - top,
                                          TPoint{track.Hotspot().X - left, track.Hotspot().Y - top});
  BitmapDc dc(merged->Bits());
  // The track goes first so that the cursor covers it where they overlap. In the example above
  // they land at (6, 0) and (0, 4), which puts both hot spots on (10, 4).
  Stamp(dc, merged->Shape(), track, -left, -top);
  Stamp(dc, merged->Shape(), cursor, dx - left, dy - top);
  return merged;
}

struct Drag {
  std::unique_ptr<Picture> track;
  std::unique_ptr<Picture> shown;    // track with the cursor image merged in, or null: track alone
  HWND window = nullptr;
  HWND lock = nullptr;
  // Set between ImageList_DragEnter and ImageList_DragLeave; the window shows while this and
  // `visible` both hold.
  bool locked = false;
  bool visible = false;
  TPoint at;                         // the hot spot, relative to the lock window's corner

  // Needs `track` set, which ImageList_BeginDrag does before it publishes the drag. The reference
  // goes stale once `shown` is replaced.
  const Picture& Image() const { return shown != nullptr ? *shown : *track; }
};

// Returns the owning pointer itself, so callers can move a drag in or out; null means no drag is
// running.
std::unique_ptr<Drag>& CurrentDrag() {
  static std::unique_ptr<Drag> drag;
  return drag;
}

LRESULT DragImageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  if (user::AnswerLookThroughMessage(message, answer)) return answer;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd, &paint);
      // There is no current drag while the window is being created or destroyed; BeginPaint and
      // EndPaint still run then, to validate the window.
      if (CurrentDrag() != nullptr) {
        const Picture& image = CurrentDrag()->Image();
        BitmapDc source(image.Bits());
        BitBlt(dc, 0, 0, image.Width(), image.Height(), source, 0, 0, SRCCOPY);
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateDragImageWindow() { return user::CreateLookThroughWindow(kWindowClass, &DragImageWindowProc); }

// Gives the window the image's shape and repaints it.
void Reshape(Drag& drag) {
  // SetWindowRgn takes over the region it is given, so it gets a copy and the Picture keeps its
  // own shape.
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(shape, drag.Image().Shape(), nullptr, RGN_COPY);
  SetWindowRgn(drag.window, shape, FALSE);
  InvalidateRect(drag.window, nullptr, FALSE);
}

// Shows the window with the image's hot spot on the drag's point, or hides it.
void Place(Drag& drag) {
  if (!drag.locked || !drag.visible) {
    ShowWindow(drag.window, SW_HIDE);
    return;
  }
  TRect origin{};
  // Without a lock window, or with the desktop, the origin stays (0, 0) and the point is in screen
  // coordinates. With a lock window at (100, 50), a point of (20, 30) and a hot spot of (4, 4),
  // the image goes to (116, 76).
  if (drag.lock != nullptr && drag.lock != GetDesktopWindow()) GetWindowRect(drag.lock, &origin);
  const Picture& image = drag.Image();
  SetWindowPos(drag.window, HWND_TOPMOST, origin.Left + drag.at.X - image.Hotspot().X,
               origin.Top + drag.at.Y - image.Hotspot().Y, image.Width(), image.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

}  // namespace

BOOL ImageList_BeginDrag(HIMAGELIST track, int index, int dxHotspot, int dyHotspot) {
  // One drag at a time: a second begin fails until ImageList_EndDrag.
  if (CurrentDrag() != nullptr) return FALSE;
  auto picture = ReadPicture(track, index, TPoint{dxHotspot, dyHotspot});
  if (picture == nullptr) return FALSE;
  auto drag = std::make_unique<Drag>();
  drag->track = std::move(picture);
  drag->window = CreateDragImageWindow();
  if (drag->window == nullptr) return FALSE;
  CurrentDrag() = std::move(drag);
  Reshape(*CurrentDrag());
  return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
  Drag* drag = CurrentDrag().get();
  if (drag == nullptr) return FALSE;
  drag->lock = lock;
  drag->locked = true;
  // Entering also undoes an earlier ImageList_DragShowNolock(FALSE).
  drag->visible = true;
  drag->at = TPoint{x, y};
  Place(*drag);
  return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
  Drag* drag = CurrentDrag().get();
  if (drag == nullptr) return FALSE;
  // The point is stored even while the image is hidden, so it reappears at the latest position.
  drag->at = TPoint{x, y};
  Place(*drag);
  return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
  Drag* drag = CurrentDrag().get();
  if (drag == nullptr) return FALSE;
  // Hides the image but keeps the drag, its point and its pictures, so ImageList_DragEnter can
  // show it again.
  drag->locked = false;
  Place(*drag);
  return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
  Drag* drag = CurrentDrag().get();
  if (drag == nullptr) return FALSE;
  drag->visible = show != FALSE;
  Place(*drag);
  return TRUE;
}

void ImageList_EndDrag() {
  // Empties CurrentDrag before destroying the window, so messages sent during destruction find no
  // drag; the pictures are freed when `drag` goes out of scope.
  std::unique_ptr<Drag> drag = std::move(CurrentDrag());
  if (drag != nullptr) DestroyWindow(drag->window);
}

BOOL ImageList_SetDragCursorImage(HIMAGELIST cursorList, int index, int dxHotspot, int dyHotspot) {
  Drag* drag = CurrentDrag().get();
  if (drag == nullptr) return FALSE;
  auto cursor = ReadPicture(cursorList, index, TPoint{dxHotspot, dyHotspot});
  if (cursor == nullptr) return FALSE;
  // Merges with the plain track image, not with `shown`, so a second cursor image replaces the
  // first instead of piling up on it.
  drag->shown = Merge(*drag->track, *cursor);
  Reshape(*drag);
  // The merged picture may differ in size and hot spot, so the window has to be sized and
  // positioned anew.
  Place(*drag);
  return TRUE;
}

namespace user {

// The drag still owns the handle, which is valid until ImageList_EndDrag.
HWND DragImageWindow() { return CurrentDrag() != nullptr ? CurrentDrag()->window : nullptr; }

}  // namespace user
