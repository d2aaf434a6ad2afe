// The enhanced-metafile file form; see enhanced_metafile.h and docs/format-enhanced-metafile.md.
#include "platform/ui/pictures/enhanced_metafile.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/image_codecs/byte_reader.h"
#include "platform/gdi/image_codecs/byte_writer.h"
#include "platform/gdi/image_codecs/dib_codec.h"
#include "platform/gdi/raster/dib_format.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/graphics/graphics_errors.h"

namespace {

constexpr std::uint32_t kEmfHeaderRecord = 1;
constexpr std::uint32_t kEmfEndOfFileRecord = 14;
constexpr std::uint32_t kEmfStretchDibRecord = 81;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // the bytes " EMF"
constexpr std::uint32_t kEmfVersion = 0x00010000;
// The header record without and with its two extensions (pixel format, size in micrometres).
constexpr std::size_t kEmfPlainHeaderSize = 88;
constexpr std::size_t kEmfExtendedHeaderSize = 108;
constexpr std::size_t kEmfStretchDibFixedSize = 80;
constexpr std::size_t kEmfEndOfFileSize = 20;
constexpr std::size_t kEmfRecordPrefixSize = 8;  // type and size
constexpr std::uint32_t kWmfPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::size_t kWmfPlaceableHeaderSize = 22;
// How far from the bounds' corner a picture's target may reach, in pixels.
constexpr std::int64_t kEmfTargetReach = std::int64_t(1) << 24;

[[noreturn]] void EmfRefuse(const std::string& Why) { throw EInvalidGraphic("Enhanced metafile is not valid: " + Why); }

std::uint32_t EmfLe32(std::span<const std::uint8_t> Bytes, std::size_t At) {
  return std::uint32_t(Bytes[At]) | std::uint32_t(Bytes[At + 1]) << 8 | std::uint32_t(Bytes[At + 2]) << 16 |
         std::uint32_t(Bytes[At + 3]) << 24;
}

void EmfWriteRect(gdi::ByteWriter& Out, const TRect& Rect) {
  Out.I32(Rect.Left);
  Out.I32(Rect.Top);
  Out.I32(Rect.Right);
  Out.I32(Rect.Bottom);
}

TRect EmfReadRect(gdi::ByteReader& In) {
  TRect r;
  r.Left = In.I32();
  r.Top = In.I32();
  r.Right = In.I32();
  r.Bottom = In.I32();
  return r;
}

// Pixels along one side measured in 0.01 mm, rounded to the nearest; a device of unknown size
// counts as 96 pixels an inch.
LONG EmfHundredthsOfMillimetre(int Pixels, int DevicePixels, int DeviceMicrometers) {
  const bool known = DevicePixels > 0 && DeviceMicrometers > 0;
  const std::int64_t micrometers = known ? DeviceMicrometers : 25400;
  const std::int64_t perPixels = known ? DevicePixels : 96;
  return LONG((std::int64_t(Pixels) * micrometers + 5 * perPixels) / (10 * perPixels));
}

// "creator NUL description NUL NUL" in UTF-16, or nothing when both are empty.
std::u16string EmfDescriptionText(const std::string& CreatedBy, const std::string& Description) {
  if (CreatedBy.empty() && Description.empty()) return {};
  std::u16string text = Cp874ToUtf16(CreatedBy);
  text += u'\0';
  text += Cp874ToUtf16(Description);
  text += u'\0';
  text += u'\0';
  return text;
}

void EmfWriteHeader(gdi::ByteWriter& Out, const gdi::DecodedImage& Picture, const EmfReferenceDevice& Device,
                    const std::u16string& DescriptionText, std::size_t HeaderSize) {
  Out.U32(kEmfHeaderRecord);
  Out.U32(std::uint32_t(HeaderSize));
  EmfWriteRect(Out, TRect{0, 0, Picture.width - 1, Picture.height - 1});
  EmfWriteRect(Out,
               TRect{0, 0, EmfHundredthsOfMillimetre(Picture.width, Device.widthPixels, Device.widthMicrometers) - 1,
                     EmfHundredthsOfMillimetre(Picture.height, Device.heightPixels, Device.heightMicrometers) - 1});
  Out.U32(kEmfSignature);
  Out.U32(kEmfVersion);
  Out.U32(0);  // the file's size, patched at the end
  Out.U32(3);  // records: header, picture, end of file
  Out.U16(1);  // handles: only the reserved handle 0
  Out.U16(0);
  Out.U32(std::uint32_t(DescriptionText.size()));
  Out.U32(DescriptionText.empty() ? 0 : std::uint32_t(kEmfExtendedHeaderSize));
  Out.U32(0);  // palette entries
  Out.I32(Device.widthPixels);
  Out.I32(Device.heightPixels);
  Out.I32(Device.widthMicrometers / 1000);
  Out.I32(Device.heightMicrometers / 1000);
  Out.U32(0);  // no pixel format
  Out.U32(0);
  Out.U32(0);  // not drawn with OpenGL
  Out.I32(Device.widthMicrometers);
  Out.I32(Device.heightMicrometers);
  for (char16_t c : DescriptionText) Out.U16(std::uint16_t(c));
  while (Out.Size() < HeaderSize) Out.U8(0);
}

// The stretch-DIB-bits record of a picture: its fixed fields, a 40-byte bitmap header, 24-bit rows.
constexpr int kEmfBitsPerPixel = 24;
constexpr std::uint32_t kEmfInfoHeaderSize = 40;

std::size_t EmfPictureRecordSize(const gdi::DecodedImage& Picture) {
  const std::size_t rowsSize =
      (std::size_t(Picture.width) * kEmfBitsPerPixel + 31) / 32 * 4 * std::size_t(Picture.height);
  return kEmfStretchDibFixedSize + kEmfInfoHeaderSize + rowsSize;
}

void EmfWritePicture(gdi::ByteWriter& Out, const gdi::DecodedImage& Picture) {
  const std::size_t recordSize = EmfPictureRecordSize(Picture);
  const std::uint32_t rowsSize = std::uint32_t(recordSize - kEmfStretchDibFixedSize - kEmfInfoHeaderSize);
  Out.U32(kEmfStretchDibRecord);
  Out.U32(std::uint32_t(recordSize));
  EmfWriteRect(Out, TRect{0, 0, Picture.width - 1, Picture.height - 1});
  Out.I32(0);  // target x, y
  Out.I32(0);
  Out.I32(0);  // source x, y, width, height
  Out.I32(0);
  Out.I32(Picture.width);
  Out.I32(Picture.height);
  Out.U32(std::uint32_t(kEmfStretchDibFixedSize));  // bitmap header: offset and size
  Out.U32(kEmfInfoHeaderSize);
  Out.U32(std::uint32_t(kEmfStretchDibFixedSize + kEmfInfoHeaderSize));  // rows: offset and size
  Out.U32(rowsSize);
  Out.U32(DIB_RGB_COLORS);
  Out.U32(SRCCOPY);
  Out.I32(Picture.width);  // target width, height
  Out.I32(Picture.height);
  gdi::WriteDib(Out, Picture, kEmfBitsPerPixel, false);
}

void EmfWriteEndOfFile(gdi::ByteWriter& Out) {
  Out.U32(kEmfEndOfFileRecord);
  Out.U32(std::uint32_t(kEmfEndOfFileSize));
  Out.U32(0);   // palette entries
  Out.U32(16);  // where they would start in the record
  Out.U32(std::uint32_t(kEmfEndOfFileSize));
}

// The creator and the description: the description text up to its first and its second NUL.
void EmfReadDescription(std::span<const std::uint8_t> Text, EmfHeader& Header) {
  std::u16string parts[2];
  int part = 0;
  for (std::size_t i = 0; i + 1 < Text.size() && part < 2; i += 2) {
    const char16_t c = char16_t(Text[i] | Text[i + 1] << 8);
    if (c == u'\0') ++part;
    else parts[part] += c;
  }
  Header.createdBy = Utf16ToCp874(parts[0]);
  Header.description = Utf16ToCp874(parts[1]);
}

// Reads the header record; answers its size (where the next record starts) and sets `FileSize`.
std::size_t EmfReadHeader(std::span<const std::uint8_t> Bytes, EmfHeader& Header, std::size_t& FileSize) {
  if (Bytes.size() < kEmfPlainHeaderSize) EmfRefuse("the header record is cut short");
  gdi::ByteReader in(Bytes);
  in.Skip(4);
  const std::uint32_t headerSize = in.U32();
  Header.bounds = EmfReadRect(in);
  Header.frame = EmfReadRect(in);
  in.Skip(8);  // signature, version
  const std::uint32_t fileSize = in.U32();
  in.Skip(8);  // records, handles, reserved
  const std::uint32_t descriptionLength = in.U32();
  const std::uint32_t descriptionOffset = in.U32();
  in.Skip(4);  // palette entries
  Header.device.widthPixels = in.I32();
  Header.device.heightPixels = in.I32();
  const std::int32_t widthMillimetres = in.I32();
  const std::int32_t heightMillimetres = in.I32();
  if (headerSize < kEmfPlainHeaderSize || headerSize % 4 != 0) EmfRefuse("the header record has a bad size");
  if (fileSize < headerSize) EmfRefuse("the file size in the header is smaller than the header");
  if (fileSize > Bytes.size()) EmfRefuse("the data ends before the file size its header gives");
  if (headerSize >= kEmfExtendedHeaderSize) {
    in.Seek(kEmfExtendedHeaderSize - 8);
    Header.device.widthMicrometers = in.I32();
    Header.device.heightMicrometers = in.I32();
  } else {
    Header.device.widthMicrometers = int(std::int64_t(widthMillimetres) * 1000);
    Header.device.heightMicrometers = int(std::int64_t(heightMillimetres) * 1000);
  }
  if (descriptionLength > 0) {
    const std::uint64_t end = std::uint64_t(descriptionOffset) + 2 * std::uint64_t(descriptionLength);
    if (descriptionOffset < kEmfPlainHeaderSize || end > headerSize)
      EmfRefuse("the description lies outside the header record");
    EmfReadDescription(Bytes.subspan(descriptionOffset, 2 * std::size_t(descriptionLength)), Header);
  }
  const std::int64_t width = std::int64_t(Header.bounds.Right) - Header.bounds.Left + 1;
  const std::int64_t height = std::int64_t(Header.bounds.Bottom) - Header.bounds.Top + 1;
  if (width > 0 && height > 0) {
    if (!gdi::DecodeLimits{}.Allows(width, height)) EmfRefuse("the picture's bounds are too large");
    Header.width = int(width);
    Header.height = int(height);
  }
  FileSize = fileSize;
  return headerSize;
}

// Whether [Offset, Offset + Size) lies inside a record of RecordSize bytes.
bool EmfInsideRecord(std::uint32_t Offset, std::uint32_t Size, std::size_t RecordSize) {
  return Offset >= kEmfStretchDibFixedSize && std::uint64_t(Offset) + Size <= RecordSize;
}

// The bitmap header and colour table copied into aligned memory, with room after them for every
// table the drawing layer's reader may look for (masks and 256 entries past the header's size), so
// that reading a crafted header never leaves the copy.
std::vector<std::uint32_t> EmfAlignedInfo(std::span<const std::uint8_t> Info) {
  constexpr std::size_t kReaderSlack = 12 + 256 * 4;
  std::vector<std::uint32_t> words((Info.size() + kReaderSlack + 3) / 4, 0);
  std::memcpy(words.data(), Info.data(), Info.size());
  return words;
}

// The bitmap as stored when the drawing layer reads it so and every row is there: rows stay in
// the file.  False for other bitmaps.
bool EmfTakeStoredBitmap(std::span<const std::uint8_t> Info, std::span<const std::uint8_t> Rows,
                         std::int64_t& PixelBudget, EmfPicture& Picture, int& Width, int& Height, bool& TopDown) {
  if (Info.size() < 4 || gdi::ByteReader(Info).U32() > Info.size()) return false;
  std::vector<std::uint32_t> info = EmfAlignedInfo(Info);
  const auto format = gdi::DibFormat::Parse(reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  if (!format || format->HeaderBytes() > Info.size() || format->ImageSize() > Rows.size()) return false;
  if (std::int64_t(format->Width()) * format->Height() > PixelBudget) EmfRefuse("its bitmaps are too large");
  PixelBudget -= std::int64_t(format->Width()) * format->Height();
  Picture.info = std::move(info);
  Picture.fileRows = Rows;
  Width = format->Width();
  Height = format->Height();
  TopDown = format->TopDown();
  return true;
}

// Any other bitmap the platform's DIB reader reads, decoded into 32-bit top-down rows; false for a
// kind it does not read.
bool EmfDecodeBitmap(std::span<const std::uint8_t> Info, std::span<const std::uint8_t> Rows, std::int64_t& PixelBudget,
                     EmfPicture& Picture, int& Width, int& Height, bool& TopDown) {
  const auto header = gdi::ReadDibHeader(Info, std::nullopt);
  if (header.status == gdi::CodecStatus::Unsupported) return false;
  if (!header) EmfRefuse("a stretch-DIB-bits record's bitmap: " + header.message);
  gdi::DecodeLimits limits;
  limits.maxPixels = PixelBudget;
  auto rows = gdi::DecodeDibBits(header.value, Rows, limits);
  if (rows.status == gdi::CodecStatus::Unsupported) return false;
  if (!rows) EmfRefuse("a stretch-DIB-bits record's bitmap: " + rows.message);
  gdi::DecodedImage& image = rows.value.image;
  PixelBudget -= std::int64_t(image.width) * image.height;
  // Stretching ignores alpha; the surface played onto keeps opaque pixels.
  for (std::uint32_t& pixel : image.pixels) pixel |= gdi::kOpaqueBlack;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = image.width;
  h.biHeight = -image.height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  Picture.info.assign((sizeof h + 3) / 4, 0);
  std::memcpy(Picture.info.data(), &h, sizeof h);
  Picture.decoded = std::move(image.pixels);
  Width = image.width;
  Height = image.height;
  TopDown = header.value.topDown;
  return true;
}

// The pixels of Target (edges in either order) inside a Width x Height picture: what stretching
// onto it costs, whatever the target's own size.
std::int64_t EmfShownPixels(const TRect& Target, int Width, int Height) {
  const auto shown = [](std::int64_t a, std::int64_t b, std::int64_t extent) {
    return std::max<std::int64_t>(0, std::min(std::max(a, b), extent) - std::max<std::int64_t>(std::min(a, b), 0));
  };
  return shown(Target.Left, Target.Right, Width) * shown(Target.Top, Target.Bottom, Height);
}

// Reads one stretch-DIB-bits record; false when its bitmap is of a kind this reader skips.
// StretchBudget: the pixels the pictures may still stretch onto, counted inside the bounds.
bool EmfReadPicture(std::span<const std::uint8_t> Record, const EmfHeader& Header, std::int64_t& PixelBudget,
                    std::int64_t& StretchBudget, EmfPicture& Picture) {
  const TRect& Bounds = Header.bounds;
  if (Record.size() < kEmfStretchDibFixedSize) EmfRefuse("a stretch-DIB-bits record is cut short");
  gdi::ByteReader in(Record);
  in.Skip(kEmfRecordPrefixSize + 16);  // type, size, bounds
  const std::int32_t x = in.I32(), y = in.I32();
  const std::int32_t sourceX = in.I32(), sourceY = in.I32(), sourceWidth = in.I32(), sourceHeight = in.I32();
  const std::uint32_t infoOffset = in.U32(), infoSize = in.U32(), rowsOffset = in.U32(), rowsSize = in.U32();
  const std::uint32_t usage = in.U32();
  Picture.rop = in.U32();
  const std::int32_t width = in.I32(), height = in.I32();
  if (infoSize == 0) return false;  // a raster operation without a source: not drawn here
  if (!EmfInsideRecord(infoOffset, infoSize, Record.size()) || !EmfInsideRecord(rowsOffset, rowsSize, Record.size()))
    EmfRefuse("a bitmap lies outside its stretch-DIB-bits record");
  if (usage != DIB_RGB_COLORS) return false;  // palette indexes need the playing device's palette

  const auto info = Record.subspan(infoOffset, infoSize);
  const auto rows = Record.subspan(rowsOffset, rowsSize);
  int imageWidth = 0, imageHeight = 0;
  bool topDown = false;
  if (!EmfTakeStoredBitmap(info, rows, PixelBudget, Picture, imageWidth, imageHeight, topDown) &&
      !EmfDecodeBitmap(info, rows, PixelBudget, Picture, imageWidth, imageHeight, topDown))
    return false;

  if (sourceX < 0 || sourceY < 0 || sourceWidth < 0 || sourceHeight < 0 ||
      std::int64_t(sourceX) + sourceWidth > imageWidth || std::int64_t(sourceY) + sourceHeight > imageHeight)
    EmfRefuse("a stretch-DIB-bits record's source lies outside its bitmap");
  // The source's y counts from the bottom row of a bottom-up bitmap; the drawing layer counts from
  // the top row.
  const std::int32_t top = topDown ? sourceY : imageHeight - sourceY - sourceHeight;
  Picture.source = TRect{sourceX, top, sourceX + sourceWidth, top + sourceHeight};
  const std::int64_t left = std::int64_t(x) - Bounds.Left, right = left + width;
  const std::int64_t upper = std::int64_t(y) - Bounds.Top, lower = upper + height;
  for (std::int64_t edge : {left, right, upper, lower})
    if (edge < -kEmfTargetReach || edge > kEmfTargetReach) EmfRefuse("a picture lands too far outside the bounds");
  Picture.target = TRect{LONG(left), LONG(upper), LONG(right), LONG(lower)};
  const std::int64_t shown = EmfShownPixels(Picture.target, Header.width, Header.height);
  if (shown > StretchBudget) EmfRefuse("its pictures cover the bounds too many times");
  StretchBudget -= shown;
  return true;
}

}  // namespace

bool IsEnhancedMetafile(std::span<const std::uint8_t> Bytes) {
  return Bytes.size() >= 44 && EmfLe32(Bytes, 0) == kEmfHeaderRecord && EmfLe32(Bytes, 40) == kEmfSignature;
}

bool IsWindowsMetafile(std::span<const std::uint8_t> Bytes) {
  if (Bytes.size() >= kWmfPlaceableHeaderSize + kWmfHeaderSize && EmfLe32(Bytes, 0) == kWmfPlaceableKey) return true;
  // A plain header: type 1 (memory) or 2 (disk), then its own size in 16-bit words, 9.
  return Bytes.size() >= kWmfHeaderSize && (Bytes[0] == 1 || Bytes[0] == 2) && Bytes[1] == 0 && Bytes[2] == 9 &&
         Bytes[3] == 0;
}

std::vector<std::uint8_t> WriteEnhancedMetafile(const gdi::DecodedImage& Picture, const EmfReferenceDevice& Device,
                                                const std::string& CreatedBy, const std::string& Description) {
  const std::u16string descriptionText = EmfDescriptionText(CreatedBy, Description);
  const std::size_t headerSize = (kEmfExtendedHeaderSize + 2 * descriptionText.size() + 3) / 4 * 4;
  gdi::ByteWriter out;
  // One allocation for the whole file: a picture is megabytes, and growing it costs copies.
  out.Reserve(headerSize + EmfPictureRecordSize(Picture) + kEmfEndOfFileSize);
  EmfWriteHeader(out, Picture, Device, descriptionText, headerSize);
  EmfWritePicture(out, Picture);
  EmfWriteEndOfFile(out);
  out.PatchU32(48, std::uint32_t(out.Size()));
  return out.Take();
}

EnhancedMetafileContent ReadEnhancedMetafile(std::span<const std::uint8_t> Bytes) {
  if (!IsEnhancedMetafile(Bytes)) EmfRefuse("it does not start with a header record");
  EnhancedMetafileContent content;
  std::size_t fileSize = 0;
  std::size_t at = EmfReadHeader(Bytes, content.header, fileSize);
  std::int64_t pixelBudget = gdi::DecodeLimits{}.maxPixels - std::int64_t(content.header.width) * content.header.height;
  std::int64_t stretchBudget = gdi::DecodeLimits{}.maxPixels;
  for (;;) {
    if (fileSize - at < kEmfRecordPrefixSize) EmfRefuse("it ends without its end-of-file record");
    const std::uint32_t type = EmfLe32(Bytes, at);
    const std::uint32_t size = EmfLe32(Bytes, at + 4);
    if (size < kEmfRecordPrefixSize || size % 4 != 0 || size > fileSize - at)
      EmfRefuse("the record at offset " + std::to_string(at) + " has a bad size");
    if (type == kEmfEndOfFileRecord) break;
    if (type == kEmfStretchDibRecord) {
      EmfPicture picture;
      if (EmfReadPicture(Bytes.subspan(at, size), content.header, pixelBudget, stretchBudget, picture))
        content.pictures.push_back(std::move(picture));
    }
    at += size;
  }
  return content;
}

void PlayEnhancedMetafile(const EnhancedMetafileContent& Content, HDC Dc) {
  for (const EmfPicture& picture : Content.pictures) {
    const void* rows = picture.decoded.empty() ? static_cast<const void*>(picture.fileRows.data())
                                               : static_cast<const void*>(picture.decoded.data());
    const TRect& t = picture.target;
    const TRect& s = picture.source;
    StretchDIBits(Dc, t.Left, t.Top, t.Width(), t.Height(), s.Left, s.Top, s.Width(), s.Height(), rows,
                  reinterpret_cast<const BITMAPINFO*>(picture.info.data()), DIB_RGB_COLORS, picture.rop);
  }
}

bool EnhancedMetafileCoversBounds(const EnhancedMetafileContent& Content) {
  const TRect whole{0, 0, Content.header.width, Content.header.height};
  for (const EmfPicture& picture : Content.pictures)
    if (picture.rop == SRCCOPY && picture.target == whole && picture.source.Width() > 0 && picture.source.Height() > 0)
      return true;
  return false;
}
