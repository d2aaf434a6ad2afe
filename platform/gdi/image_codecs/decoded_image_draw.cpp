// Decoded pictures blended into device contexts; see decoded_image_draw.h.
#include "platform/gdi/image_codecs/decoded_image_draw.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/pixel_math.h"

namespace gdi {

namespace {

// A 32-bit top-down DIB section selected into a memory context for the guard's life.
class PremultipliedSource {
 public:
  PremultipliedSource(int width, int height) : width_(width) {
    BITMAPINFO info{};
    // The negative height makes the section top-down, so its rows lie in the same order as those
    // of a DecodedImage and can be filled in one pass.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~PremultipliedSource() {
    // A bitmap cannot be deleted while it is selected into a context, so the old object goes back
    // first, then the context and the bitmap are released.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  // The guard owns its handles; a copy would release them twice.
  PremultipliedSource(const PremultipliedSource&) = delete;
  PremultipliedSource& operator=(const PremultipliedSource&) = delete;

  explicit operator bool() const { return bits_ != nullptr; }
  HDC Dc() const { return dc_; }
  std::uint32_t* Bits() const { return bits_; }
  int Stride() const { return width_ * 4; }

 private:
  int width_;
  HBITMAP bitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

BOOL DrawNearest(HDC dc, const TRect& rect, const DecodedImage& image) {
  PremultipliedSource source(image.width, image.height);
  if (!source) return 0;
  // AlphaBlend expects premultiplied colours with AC_SRC_ALPHA. The copy writes one value per
  // entry of image.pixels, so it relies on their number being width * height.
  std::transform(image.pixels.begin(), image.pixels.end(), source.Bits(), Premultiplied);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  return AlphaBlend(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), source.Dc(), 0, 0, image.width,
                    image.height, blend);
}

// Renders the visible part of the stretched picture with cairo, then blends it 1:1.
BOOL DrawSmooth(HDC dc, const TRect& rect, const DecodedImage& image) {
  TRect box{};
  GetClipBox(dc, &box);
  const TRect visible{std::max(rect.Left, box.Left), std::max(rect.Top, box.Top), std::min(rect.Right, box.Right),
                      std::min(rect.Bottom, box.Bottom)};
  // A rectangle wholly outside the clip box leaves nothing to draw, which counts as success.
  if (visible.Right <= visible.Left || visible.Bottom <= visible.Top) return 1;

  // Cairo does not copy this buffer, so it has to outlive the surface made over it.
  // CAIRO_FORMAT_ARGB32 is premultiplied too.
  std::vector<std::uint32_t> pixels(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), pixels.begin(), Premultiplied);
  cairo_surface_t* picture = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
  // The target has the size of the visible part, not of the whole rectangle, which bounds its
  // memory by the clip box.
  PremultipliedSource target(visible.Width(), visible.Height());
  if (!target) {
    cairo_surface_destroy(picture);
    return 0;
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.Bits()),
                                                                 CAIRO_FORMAT_ARGB32, visible.Width(),
                                                                 visible.Height(), target.Stride());
  cairo_t* cr = cairo_create(surface);
  // The shift comes before the scale, so it is measured in target pixels: with rect.Left 100 and
  // visible.Left 130 the picture starts 30 pixels left of the target's edge.
  cairo_translate(cr, rect.Left - visible.Left, rect.Top - visible.Top);
  cairo_scale(cr, double(rect.Width()) / image.width, double(rect.Height()) / image.height);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, image.width, image.height);
  cairo_fill(cr);
  // Releasing the context and surfaces first completes cairo's drawing into the target's memory
  // before AlphaBlend reads it.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  cairo_surface_destroy(picture);

  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  return AlphaBlend(dc, visible.Left, visible.Top, visible.Width(), visible.Height(), target.Dc(), 0, 0,
                    visible.Width(), visible.Height(), blend);
}

}  // namespace

BOOL DrawDecodedImage(HDC dc, const TRect& rect, const DecodedImage& image, ImageScaling scaling) {
  // Refusing empty pictures here also keeps DrawSmooth from dividing by a zero width or height.
  if (image.width <= 0 || image.height <= 0 || rect.Right <= rect.Left || rect.Bottom <= rect.Top) return 0;
  return scaling == ImageScaling::Smooth ? DrawSmooth(dc, rect, image) : DrawNearest(dc, rect, image);
}

}  // namespace gdi
