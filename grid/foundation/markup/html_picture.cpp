/*
 * Keeps a picture's encoded bytes together with the decoded pixels of one frame. Loading from a
 * stream, file, resource or another picture leads to TakeData, which stores the bytes and calls
 * Decode; SetFrame runs Decode again on the same bytes. Decode lets CutGIFFrames drop the frames
 * before the chosen one, decodes the rest and records the sizes that Width, Height and Draw work
 * from. Undecodable data raises an exception from the stream loads, while the file loads turn it
 * into an empty picture.
 */
#include "grid/foundation/markup/html_picture.h"

#include <algorithm>

#include "grid/foundation/markup/gif_frames.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/resource_stream.h"
#include "platform/classes/streams/stream.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/image_codecs/decoded_image_draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/image_codecs/image_format.h"
#include "platform/os/system/embedded_resources.h"
#include "platform/os/files/regular_file.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/graphic_streams.h"

PR_PUBLISH(THTMLPicture) {
  p.Property("Stretch", &THTMLPicture::Stretch, &THTMLPicture::SetStretch).Default(false);
  p.Property("Frame", &THTMLPicture::Frame, &THTMLPicture::SetFrame).Default(1);
  p.Property("OnFrameChange", &THTMLPicture::OnFrameChange);
  p.Property("OnDownLoadProgress", &THTMLPicture::OnDownLoadProgress);
  p.Property("OnDownLoadCancel", &THTMLPicture::OnDownLoadCancel);
  p.Property("OnDownLoadComplete", &THTMLPicture::OnDownLoadComplete);
  p.Property("OnDownLoadError", &THTMLPicture::OnDownLoadError);
}

namespace {

// A himetric unit is a hundredth of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;
constexpr int kPicturePixelsPerInch = 96;

bool DecodableFormat(gdi::ImageFormat format) {
  return format == gdi::ImageFormat::Bmp || format == gdi::ImageFormat::Icon || format == gdi::ImageFormat::Jpeg ||
         format == gdi::ImageFormat::Gif;
}

bool HasScheme(const std::string& url, std::string_view scheme) {
  // Taking the prefix from position 0 is valid even when the URL is shorter than the scheme; the
  // comparison then simply fails.
  return SameText(std::string_view(url).substr(0, scheme.size()), scheme);
}

// The frame's own rectangle of a decoded animation screen (the whole screen when the rectangle
// leaves nothing of it).
gdi::DecodedImage FrameArea(gdi::DecodedImage screen, const TGIFFrameCut& cut) {
  // Clamped so that the copy below stays within the decoded pixels: on a screen 100 wide, a frame
  // at left 90 with width 20 is reduced to 10 columns.
  const int left = std::min<int>(cut.left, screen.width), top = std::min<int>(cut.top, screen.height);
  const int width = std::min<int>(cut.width, screen.width - left), height = std::min<int>(cut.height, screen.height - top);
  if (width <= 0 || height <= 0 || (width == screen.width && height == screen.height)) return screen;
  gdi::DecodedImage area;
  area.width = width;
  area.height = height;
  area.pixels.reserve(std::size_t(width) * std::size_t(height));
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) area.pixels.push_back(screen.Pixel(x, y));
  return area;
}

}  // namespace

THTMLPicture::THTMLPicture() = default;

THTMLPicture::~THTMLPicture() = default;

// Drops what decoding produced but not the bytes or the frame number, so Decode can call it first
// and a failed decode leaves no pixels of the previous picture.
void THTMLPicture::Clear() {
  image_ = {};
  himetricWidth_ = himetricHeight_ = 0;
  frameLeft_ = frameTop_ = screenWidth_ = screenHeight_ = 0;
}

void THTMLPicture::Decode() {
  Clear();
  // Data that is not a GIF, or has no frames found, comes back whole with zero sizes, so the same
  // path serves every format.
  const TGIFFrameCut cut = CutGIFFrames(data_, frame_);
  frameLeft_ = cut.left;
  frameTop_ = cut.top;
  screenWidth_ = cut.screenWidth;
  screenHeight_ = cut.screenHeight;
  const auto decoded = DecodableFormat(gdi::DetectImageFormat(cut.data)) ? gdi::DecodeImage(cut.data)
                                                                         : gdi::CodecResult<gdi::DecodedImage>{};
  // When this throws, data_ and the frame number stay and image_ is empty, which is why Draw also
  // checks the image's width.
  if (!decoded || decoded.value.width == 0) throw Exception("Could not load image. Invalid format");
  // A cut width above 0 means the chosen frame was found. The decoder returns the whole logical
  // screen, so the frame's own area is taken out of it.
  image_ = cut.width > 0 ? FrameArea(decoded.value, cut) : decoded.value;
  // MulDiv rounds to the nearest, so pixels survive the trip through himetric: 100 pixels become
  // 2646 units, and Width turns these back into 100.
  himetricWidth_ = MulDiv(image_.width, kHimetricPerInch, kPicturePixelsPerInch);
  himetricHeight_ = MulDiv(image_.height, kHimetricPerInch, kPicturePixelsPerInch);
}

void THTMLPicture::TakeData(std::vector<Byte> Data) {
  data_ = std::move(Data);
  // The cached count belongs to the old bytes, so FrameCount has to scan again.
  frameCount_.reset();
  empty_ = false;
  Decode();
}

void THTMLPicture::MakeEmpty() {
  Clear();
  data_.clear();
  frameCount_.reset();
  empty_ = true;
}

void THTMLPicture::Assign(TPersistent* Source) {
  MakeEmpty();
  // The copy starts at the first frame, whichever frame the source shows.
  frame_ = 1;
  auto* picture = dynamic_cast<THTMLPicture*>(Source);
  if (picture == nullptr) return;
  TakeData(picture->data_);
  Changed(this);
}

Integer THTMLPicture::Width() const { return MulDiv(himetricWidth_, kPicturePixelsPerInch, kHimetricPerInch); }

Integer THTMLPicture::Height() const { return MulDiv(himetricHeight_, kPicturePixelsPerInch, kHimetricPerInch); }

void THTMLPicture::LoadFromStream(TStream* Stream) {
  if (Stream == nullptr) return;
  TakeData(ReadRest(Stream));
  Changed(this);
}

void THTMLPicture::ReadData(TStream* Stream) {
  // Unlike LoadFromStream, this path does not call Changed.
  if (Stream != nullptr) TakeData(ReadRest(Stream));
}

void THTMLPicture::SaveToStream(TStream* Stream) {
  if (Stream != nullptr && !data_.empty()) Stream->WriteBuffer(data_.data(), Integer(data_.size()));
}

void THTMLPicture::WriteData(TStream* Stream) { SaveToStream(Stream); }

void THTMLPicture::LoadFile(const std::string& FileName, std::int64_t MaxSize) {
  std::vector<Byte> bytes;
  // The block covers decoding as well as reading, so an unreadable file and an undecodable one
  // both end in MakeEmpty below, without an exception and without Changed.
  try {
    if (ReadRegularFile(FileName, MaxSize, bytes) == 0) {
      TakeData(std::move(bytes));
      Changed(this);
      return;
    }
  } catch (const Exception&) {
  }
  MakeEmpty();
}

void THTMLPicture::LoadFromFile(const std::string& FileName) { LoadFile(FileName, kAnyFileSize); }

void THTMLPicture::LoadFromResourceName(const std::string& ResName) {
  // An unknown resource name leaves the present picture untouched, where a failed file load would
  // empty it.
  if (!ResourceExists(ResName, RT_RCDATA)) return;
  TResourceStream stream(ResName, RT_RCDATA);
  LoadFromStream(&stream);
}

void THTMLPicture::LoadFromURL(const std::string& URL) {
  if (HasScheme(URL, "RES://")) {
    id_ = URL;
    LoadFromResourceName(URL.substr(6));
  } else if (HasScheme(URL, "FILE://")) {
    id_ = URL;
    // A file named by a URL is held to a size limit, which LoadFromFile does not impose.
    LoadFile(URL.substr(7), kMaxMarkupPictureFileSize);
  } else {
    // For other addresses only the text is remembered; nothing is loaded here and the current
    // picture stays.
    url_ = URL;
    id_ = URL;
  }
}

void THTMLPicture::SetFrame(Integer Value) {
  frame_ = Value;
  // Without data the number is just kept, and the next load decodes that frame. With data, an
  // exception from Decode leaves the new number in place and OnFrameChange uncalled.
  if (!data_.empty()) Decode();
  OnFrameChange(this);
}

Integer THTMLPicture::FrameCount() {
  // -1 means the data is no GIF, while 0 means a GIF in which no frame start was found.
  if (!IsGIFFile()) return -1;
  if (!frameCount_) frameCount_ = CountGIFFrames(data_);
  return *frameCount_;
}

bool THTMLPicture::IsGIFFile() const { return IsGIFData(data_); }

// The logical screen is the area the frames share, whereas Width is the current frame's: a 40
// pixel frame on a 100 pixel screen gives 40 there and 100 here. Pictures without a screen size
// fall back to Width.
Integer THTMLPicture::MaxWidth() const { return screenWidth_ != 0 ? screenWidth_ : Width(); }

Integer THTMLPicture::MaxHeight() const { return screenHeight_ != 0 ? screenHeight_ : Height(); }

void THTMLPicture::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (empty_ || image_.width == 0) return;
  ACanvas->RequiredState({csHandleValid});
  TRect target = Rect;
  if (!stretch_) {
    // Unstretched, the picture keeps its physical size and only Rect's top-left corner counts. A
    // 96 pixel wide picture is 2540 units, which makes 96 pixels on a 96 dpi screen and 600 on a
    // 600 dpi printer.
    target.Right = Rect.Left + MulDiv(himetricWidth_, GetDeviceCaps(ACanvas->Handle(), LOGPIXELSX), kHimetricPerInch);
    target.Bottom = Rect.Top + MulDiv(himetricHeight_, GetDeviceCaps(ACanvas->Handle(), LOGPIXELSY), kHimetricPerInch);
  }
  gdi::DrawDecodedImage(ACanvas->Handle(), target, image_, gdi::ImageScaling::Nearest);
}
