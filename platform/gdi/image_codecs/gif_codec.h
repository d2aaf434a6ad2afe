// GIF files (87a and 89a): every frame, drawn in turn onto the logical screen the way the file
// asks, with global and local colour tables, transparency, interlaced rows, frame delays and the
// disposal methods (keep, restore to background, restore to previous).  Encoding is not needed.
//
// Rules chosen where files are vague: the screen starts transparent and "restore to background"
// makes the frame's rectangle transparent again; frames are clipped to the logical screen; a
// screen of no size at all (0 x 0) takes the first frame's extent, and one with a single side of 0
// shows nothing and is refused as damaged; undefined disposal codes (4..7)
// act as none; an index beyond the colour table draws opaque black; image data that ends before
// the frame is full leaves the rest unchanged.
// Parsing stops at the trailer, at the end of the data or at a byte that starts no block, and the
// file must give at least one frame; data cut inside a block is truncated.
//
// Limits: the screen must pass DecodeLimits, and so must all the decoded frames' screens together.
// A screen of more than 16,777,216 pixels (64 MiB) must not be larger than the decoded frames'
// image data could paint at LZW's best ratio (only the first frame's for a still picture), each
// frame's data counted for no more bytes than the frame shows pixels: a large screen that frames of
// a few pixels each stand on is refused as damaged before it is allocated.  A smaller screen is
// allocated whatever its frames (a small frame in a transparent margin).
// A frame costs what the screen shows of it: its image data is decoded only up to the last row the
// screen shows (not at all for a frame outside the screen), and those rows' pixels must stay within
// the pixel limit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/image_codecs/codec_result.h"
#include "platform/gdi/image_codecs/decoded_image.h"

namespace gdi {

enum class GifDisposal { Unspecified = 0, Keep = 1, RestoreBackground = 2, RestorePrevious = 3 };

struct GifFrame {
  // The whole screen as it looks while this frame shows; its palette is the frame's colour table.
  DecodedImage image;
  int left = 0, top = 0, width = 0, height = 0;  // the frame's own rectangle on the screen
  int delayMs = 0;
  GifDisposal disposal = GifDisposal::Unspecified;
};

struct GifAnimation {
  int screenWidth = 0;
  int screenHeight = 0;
  int loopCount = -1;  // from the looping extension, 0 for ever; -1 when the file has none
  std::vector<GifFrame> frames;
};

bool IsGifSignature(std::span<const std::uint8_t> data);
CodecResult<GifAnimation> DecodeGifAnimation(std::span<const std::uint8_t> file, const DecodeLimits& limits = {});
// The first frame only (what a still picture of the file shows); later frames are not read.
CodecResult<DecodedImage> DecodeGif(std::span<const std::uint8_t> file, const DecodeLimits& limits = {});

}  // namespace gdi
