// The enhanced-metafile file form of a recorded picture (docs/format-enhanced-metafile.md).
//
// Writing: a header record (bounds in the reference device's pixels, frame in 0.01 mm, the
// reference device's size in pixels, millimetres and micrometres, the creator and description),
// one stretch-DIB-bits record holding the picture as 24-bit bottom-up rows, and the end-of-file
// record.
//
// Reading: the header record, then every record up to the end-of-file record.  Stretch-DIB-bits
// records become pictures to draw; every other record type is skipped.  A file whose header or
// record sizes do not fit its bytes, that ends without its end-of-file record, whose bitmaps lie
// outside their record or cannot be read, or whose pictures land more than 2^24 pixels from the
// bounds is refused with EInvalidGraphic naming the fault.  Nothing outside the given bytes is
// ever read, and the pixels of all bitmaps and the playback surface together stay within
// gdi::DecodeLimits.  A picture's target costs what of it lies inside the bounds (the playback
// surface clips it before any stretching: gdi's blit engine maps only the pixels it draws), and
// those pixels of all pictures together stay within the limits' pixel count too, so that a small
// file cannot stretch one picture onto the bounds without end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/objects/gdi_types.h"

// The device a picture was recorded for: its drawing surface in pixels and in micrometres (their
// ratio is the device's resolution).
struct EmfReferenceDevice {
  int widthPixels = 0;
  int heightPixels = 0;
  int widthMicrometers = 0;
  int heightMicrometers = 0;
};

// What the header record tells.
struct EmfHeader {
  // The picture's extent in reference-device pixels, right and bottom edges inside the picture
  // (an empty picture has right < left or bottom < top).
  TRect bounds;
  // The same extent in 0.01 mm, edges inside as for bounds.
  TRect frame;
  EmfReferenceDevice device;
  std::string createdBy;    // code page 874
  std::string description;  // code page 874
  // The bounds' size in pixels; both 0 for an empty picture.
  int width = 0;
  int height = 0;
};

// One picture a stretch-DIB-bits record draws: `source` (pixels of the bitmap, top-left origin) is
// stretched onto `target` (pixels from the bounds' top-left corner; a negative extent mirrors)
// with raster operation `rop`.  The bitmap is kept as the drawing layer reads it: `info`, a
// BITMAPINFO (header and colour table or masks) in aligned memory, and its rows, which are
// `fileRows` inside the bytes read for bitmaps the drawing layer reads as stored, or `decoded`
// (32-bit rows, top-down) for the others (run-length rows, core headers).
struct EmfPicture {
  std::vector<std::uint32_t> info;
  std::span<const std::uint8_t> fileRows;
  std::vector<std::uint32_t> decoded;
  TRect source;
  TRect target;
  DWORD rop = 0;
};

// What a file holds; its pictures may point into the bytes read, which must outlive it.
struct EnhancedMetafileContent {
  EmfHeader header;
  std::vector<EmfPicture> pictures;
};

// Whether the bytes start with an enhanced-metafile header record (type 1, " EMF" signature).
bool IsEnhancedMetafile(std::span<const std::uint8_t> Bytes);
// Whether the bytes start with a placeable or a plain (memory or disk) metafile header.
bool IsWindowsMetafile(std::span<const std::uint8_t> Bytes);

// The file form of `Picture` recorded for `Device` (a device with no size counts as 96 dpi).
std::vector<std::uint8_t> WriteEnhancedMetafile(const gdi::DecodedImage& Picture, const EmfReferenceDevice& Device,
                                                const std::string& CreatedBy, const std::string& Description);

// Reads a whole file; raises EInvalidGraphic for a file it refuses.
EnhancedMetafileContent ReadEnhancedMetafile(std::span<const std::uint8_t> Bytes);

// Draws the pictures onto `Dc` in file order, the bounds' top-left corner at the context's origin.
void PlayEnhancedMetafile(const EnhancedMetafileContent& Content, HDC Dc);
// Whether a picture copies over the whole bounds (SRCCOPY), so that what was there before playing
// does not show.
bool EnhancedMetafileCoversBounds(const EnhancedMetafileContent& Content);
