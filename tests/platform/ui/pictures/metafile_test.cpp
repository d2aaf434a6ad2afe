// Metafiles: recordings saved as enhanced metafiles and read back into the same picture, files of
// other writers played, malformed files refused, and metafiles of the older form kept as read.
#include "platform/ui/pictures/metafile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/image_codecs/byte_writer.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/enhanced_metafile.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "tests/support/os/kept_inputs.h"

namespace {

std::string MetafileBytes(TMetafile& Picture) {
  TMemoryStream Stream;
  Picture.SaveToStream(&Stream);
  return std::string(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

void LoadMetafileBytes(TMetafile& Picture, const std::string& Bytes) {
  TMemoryStream In;
  In.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  In.SetPosition(0);
  Picture.LoadFromStream(&In);
}

std::uint32_t MetafileLe32(const std::string& Bytes, std::size_t At) {
  return std::uint32_t(std::uint8_t(Bytes[At])) | std::uint32_t(std::uint8_t(Bytes[At + 1])) << 8 |
         std::uint32_t(std::uint8_t(Bytes[At + 2])) << 16 | std::uint32_t(std::uint8_t(Bytes[At + 3])) << 24;
}

void PutMetafileLe32(std::string& Bytes, std::size_t At, std::uint32_t Value) {
  for (int i = 0; i < 4; ++i) Bytes[At + i] = char(Value >> (8 * i));
}

// The pixels of a bitmap, row by row.
std::vector<TColor> MetafilePixelsOf(TBitmap& Bitmap) {
  std::vector<TColor> pixels;
  for (Integer y = 0; y < Bitmap.Height(); ++y)
    for (Integer x = 0; x < Bitmap.Width(); ++x) pixels.push_back(Bitmap.Canvas()->Pixels(x, y));
  return pixels;
}

// A picture drawn over a grey target of the given size.
std::vector<TColor> MetafileDrawnPixels(TMetafile& Picture, Integer Width, Integer Height, TCopyMode Mode) {
  TBitmap Target;
  Target.SetSize(Width, Height);
  Target.Canvas()->Brush()->SetColor(clGray);
  Target.Canvas()->FillRect(TRect{0, 0, Width, Height});
  Target.Canvas()->SetCopyMode(Mode);
  Target.Canvas()->StretchDraw(TRect{1, 1, Width - 1, Height - 1}, &Picture);
  return MetafilePixelsOf(Target);
}

class MetafileTest : public ::testing::Test {
 protected:
  void SetUp() override { screen_ = CreateDCA("DISPLAY", nullptr, nullptr, nullptr); }
  void TearDown() override { DeleteDC(screen_); }

  // A 7 x 5 recording: blue left block, a red pixel, a green bottom row, the rest white.
  void Record(TMetafile& Picture) {
    Picture.SetWidth(7);
    Picture.SetHeight(5);
    TMetafileCanvas Canvas(&Picture, screen_, "payroll", "slip logo");
    Canvas.Brush()->SetColor(clBlue);
    Canvas.FillRect(TRect{0, 0, 3, 4});
    Canvas.SetPixels(5, 1, clRed);
    Canvas.Brush()->SetColor(clLime);
    Canvas.FillRect(TRect{0, 4, 7, 5});
  }

  std::string RecordedBytes() {
    TMetafile Picture;
    Record(Picture);
    return MetafileBytes(Picture);
  }

  HDC screen_ = nullptr;
};

// A placeable-less metafile header of the older form: type 1, 9 words, version 0x300.
const std::string kOlderMetafile("\x01\x00\x09\x00\x00\x03\x0C\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18);

TEST_F(MetafileTest, KeepsReadBytesUntilARecordingReplacesThem) {
  TMetafile Picture;
  LoadMetafileBytes(Picture, kOlderMetafile);
  EXPECT_EQ(MetafileBytes(Picture), kOlderMetafile);
  EXPECT_EQ(Picture.Recording(), nullptr);

  Picture.SetWidth(4);
  Picture.SetHeight(2);
  {
    TMetafileCanvas Canvas(&Picture, screen_, "payroll", "test");
    Canvas.Brush()->SetColor(clBlue);
    Canvas.FillRect(TRect{0, 0, 2, 2});
  }
  const std::string Saved = MetafileBytes(Picture);
  EXPECT_TRUE(IsEnhancedMetafile({reinterpret_cast<const std::uint8_t*>(Saved.data()), Saved.size()}));
  EXPECT_EQ(Picture.CreatedBy(), "payroll");
  TBitmap Target;
  Target.SetSize(8, 4);
  Target.Canvas()->StretchDraw(TRect{0, 0, 8, 4}, &Picture);
  EXPECT_EQ(Target.Canvas()->Pixels(3, 3), clBlue);
  EXPECT_EQ(Target.Canvas()->Pixels(4, 0), clWhite);
}

// The file form, field by field: header, one stretch-DIB-bits record of 24-bit rows, end of file.
TEST_F(MetafileTest, ARecordingIsSavedAsAWellFormedEnhancedMetafile) {
  const std::string Bytes = RecordedBytes();
  const std::int64_t ResX = GetDeviceCaps(screen_, HORZRES), ResY = GetDeviceCaps(screen_, VERTRES);
  const std::int64_t UmX = ResX * 25400 / GetDeviceCaps(screen_, LOGPIXELSX);
  const std::int64_t UmY = ResY * 25400 / GetDeviceCaps(screen_, LOGPIXELSY);
  // Pixels in 0.01 mm at the device's micrometres per pixel, rounded; the edge inside.
  auto FrameEdge = [](std::int64_t Pixels, std::int64_t Um, std::int64_t Res) {
    return std::uint32_t((Pixels * Um * 2 / (Res * 10) + 1) / 2 - 1);
  };
  const std::u16string Description(u"payroll\0slip logo\0\0", 19);
  const std::size_t HeaderSize = (108 + 2 * (Description.size()) + 3) / 4 * 4;
  const std::size_t RowsSize = 24 * 5;  // 7 pixels of 3 bytes padded to 24, 5 rows
  const std::size_t PictureSize = 80 + 40 + RowsSize;
  ASSERT_EQ(Bytes.size(), HeaderSize + PictureSize + 20);

  const struct {
    std::size_t at;
    std::uint32_t value;
  } kFields[] = {
      {0, 1}, {4, std::uint32_t(HeaderSize)},                                          // header record
      {8, 0}, {12, 0}, {16, 6}, {20, 4},                                               // bounds, edges inside
      {24, 0}, {28, 0},                                                                // frame in 0.01 mm
      {32, FrameEdge(7, UmX, ResX)}, {36, FrameEdge(5, UmY, ResY)},
      {40, 0x464D4520}, {44, 0x10000}, {48, std::uint32_t(Bytes.size())}, {52, 3},     // " EMF", version, size, records
      {56, 1}, {60, std::uint32_t(Description.size())}, {64, 108}, {68, 0},            // handles, description, palette
      {72, std::uint32_t(ResX)}, {76, std::uint32_t(ResY)},                            // device: pixels
      {80, std::uint32_t(UmX / 1000)}, {84, std::uint32_t(UmY / 1000)},                // millimetres
      {88, 0}, {92, 0}, {96, 0},                                                       // no pixel format, no OpenGL
      {100, std::uint32_t(UmX)}, {104, std::uint32_t(UmY)},                            // micrometres
      {HeaderSize, 81}, {HeaderSize + 4, std::uint32_t(PictureSize)},                 // the picture
      {HeaderSize + 16, 6}, {HeaderSize + 20, 4},                                      // its bounds
      {HeaderSize + 24, 0}, {HeaderSize + 28, 0},                                      // target corner
      {HeaderSize + 40, 7}, {HeaderSize + 44, 5},                                      // source size
      {HeaderSize + 48, 80}, {HeaderSize + 52, 40}, {HeaderSize + 56, 120},
      {HeaderSize + 60, std::uint32_t(RowsSize)}, {HeaderSize + 64, DIB_RGB_COLORS}, {HeaderSize + 68, SRCCOPY},
      {HeaderSize + 72, 7}, {HeaderSize + 76, 5},                                      // target size
      {HeaderSize + 80, 40}, {HeaderSize + 84, 7}, {HeaderSize + 88, 5},              // bitmap header: bottom-up
      {HeaderSize + 92, 1 | 24 << 16}, {HeaderSize + 96, BI_RGB},
      {Bytes.size() - 20, 14}, {Bytes.size() - 16, 20}, {Bytes.size() - 12, 0},       // end of file
      {Bytes.size() - 8, 16}, {Bytes.size() - 4, 20}};
  for (const auto& Field : kFields) EXPECT_EQ(MetafileLe32(Bytes, Field.at), Field.value) << "offset " << Field.at;
  for (std::size_t i = 0; i < Description.size(); ++i)
    EXPECT_EQ(char16_t(std::uint8_t(Bytes[108 + 2 * i]) | std::uint8_t(Bytes[109 + 2 * i]) << 8), Description[i]) << i;
  // The first row stored is the bottom one (green), blue, green, red bytes.
  const std::size_t Rows = HeaderSize + 120;
  EXPECT_EQ(Bytes.substr(Rows, 3), std::string("\x00\xFF\x00", 3));
  EXPECT_EQ(Bytes.substr(Rows + 24 * 4, 3), std::string("\xFF\x00\x00", 3));     // top row starts blue
  EXPECT_EQ(Bytes.substr(Rows + 24 * 3 + 15, 3), std::string("\x00\x00\xFF", 3));  // (5, 1) is red
}

// Read back, the file gives the recording's picture, size, creator and description; it draws the
// same pixels in every copy mode and is written again byte for byte.
// Recordings of any size, the narrowest included, read back as they were recorded.
TEST_F(MetafileTest, RecordingsOfSmallSizesReadBack) {
  for (const auto& [Width, Height] : {std::pair{1, 1}, {4, 3}, {3, 4}, {2, 9}}) {
    TMetafile Recorded;
    Recorded.SetWidth(Width);
    Recorded.SetHeight(Height);
    {
      TMetafileCanvas Canvas(&Recorded, screen_);
      Canvas.SetPixels(Width - 1, Height - 1, clRed);
    }
    TMetafile Read;
    LoadMetafileBytes(Read, MetafileBytes(Recorded));
    ASSERT_NE(Read.Recording(), nullptr) << Width << " x " << Height;
    EXPECT_EQ(MetafilePixelsOf(*Read.Recording()), MetafilePixelsOf(*Recorded.Recording())) << Width << " x " << Height;
  }
}

TEST_F(MetafileTest, ASavedRecordingReadsBackIntoTheSamePicture) {
  TMetafile Recorded;
  Record(Recorded);
  const std::string Bytes = MetafileBytes(Recorded);
  TMetafile Read;
  LoadMetafileBytes(Read, Bytes);
  EXPECT_EQ(Read.Width(), 7);
  EXPECT_EQ(Read.Height(), 5);
  EXPECT_EQ(Read.CreatedBy(), "payroll");
  EXPECT_EQ(Read.Description(), "slip logo");
  ASSERT_NE(Read.Recording(), nullptr);
  EXPECT_EQ(MetafilePixelsOf(*Read.Recording()), MetafilePixelsOf(*Recorded.Recording()));
  for (TCopyMode Mode : {TCopyMode(SRCCOPY), TCopyMode(SRCAND)})
    EXPECT_EQ(MetafileDrawnPixels(Read, 16, 12, Mode), MetafileDrawnPixels(Recorded, 16, 12, Mode)) << Mode;
  EXPECT_EQ(MetafileBytes(Read), Bytes);
  TMetafile Copy;
  Copy.Assign(&Read);
  EXPECT_EQ(MetafileBytes(Copy), Bytes);
  EXPECT_TRUE(Copy.Equals(&Recorded));
}

// A file of another writer: bounds (10, 20)-(14, 23), a comment record, and one stretch-DIB-bits
// record drawing the top two rows of a 2 x 3 paletted bottom-up bitmap (colour 0 blue, 1 red)
// stretched to 4 x 4 at the bounds' corner.  `Compression` and `Rows` give the stored rows.
std::string OtherWritersMetafile(std::uint32_t Compression, const std::vector<std::uint8_t>& Rows) {
  gdi::ByteWriter Out;
  auto Rect = [&Out](int L, int T, int R, int B) { Out.I32(L), Out.I32(T), Out.I32(R), Out.I32(B); };
  Out.U32(1), Out.U32(88), Rect(10, 20, 14, 23), Rect(0, 0, 100, 100);
  Out.U32(0x464D4520), Out.U32(0x10000), Out.U32(0), Out.U32(4), Out.U16(1), Out.U16(0);
  for (int i = 0; i < 7; ++i) Out.U32(0);          // no description, palette, sizes
  Out.U32(70), Out.U32(12), Out.U32(0xDEADBEEF);  // a comment record
  const std::uint32_t Padded = std::uint32_t(Rows.size() + 3) / 4 * 4;
  Out.U32(81), Out.U32(80 + 48 + Padded), Rect(10, 20, 13, 23);
  Out.I32(10), Out.I32(20), Out.I32(0), Out.I32(1), Out.I32(2), Out.I32(2);  // ySrc counts from the bottom
  Out.U32(80), Out.U32(48), Out.U32(128), Out.U32(std::uint32_t(Rows.size())), Out.U32(DIB_RGB_COLORS);
  Out.U32(SRCCOPY), Out.I32(4), Out.I32(4);
  Out.U32(40), Out.I32(2), Out.I32(3), Out.U16(1), Out.U16(8), Out.U32(Compression);
  Out.U32(std::uint32_t(Rows.size())), Out.U32(0), Out.U32(0), Out.U32(2), Out.U32(0);
  Out.U32(0x0000FF), Out.U32(0xFF0000);
  Out.Bytes(Rows);
  for (std::size_t i = Rows.size(); i < Padded; ++i) Out.U8(0);
  Out.U32(14), Out.U32(20), Out.U32(0), Out.U32(16), Out.U32(20);
  std::vector<std::uint8_t> File = Out.Take();
  for (int i = 0; i < 4; ++i) File[48 + i] = std::uint8_t(File.size() >> (8 * i));
  return std::string(File.begin(), File.end());
}

// Records this writer does not make are skipped; a bitmap drawn from part of its rows, stretched,
// placed by bounds that do not start at the origin, is played as written whether its rows are
// stored plain or run-length encoded, and what it leaves uncovered is white.
TEST_F(MetafileTest, PlaysOtherWritersPicturesAndSkipsOtherRecords) {
  const struct {
    const char* form;
    std::uint32_t compression;
    std::vector<std::uint8_t> rows;  // bottom row (blue, blue), middle (red, blue), top (blue, red)
  } kForms[] = {
      {"plain", BI_RGB, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
      {"run-length", BI_RLE8, {2, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1}},
  };
  for (const auto& Form : kForms) {
    TMetafile Picture;
    LoadMetafileBytes(Picture, OtherWritersMetafile(Form.compression, Form.rows));
    ASSERT_EQ(Picture.Width(), 5) << Form.form;
    ASSERT_EQ(Picture.Height(), 4) << Form.form;
    TCanvas* Canvas = Picture.Recording()->Canvas();
    const struct {
      Integer x, y;
      TColor colour;
    } kPixels[] = {{0, 0, clBlue}, {1, 1, clBlue}, {2, 0, clRed},  {3, 1, clRed},   {0, 2, clRed},
                   {1, 3, clRed},  {2, 2, clBlue}, {3, 3, clBlue}, {4, 0, clWhite}, {4, 3, clWhite}};
    for (const auto& P : kPixels)
      EXPECT_EQ(Canvas->Pixels(P.x, P.y), P.colour) << Form.form << " " << P.x << "," << P.y;
  }
}

// Each fault is refused with its reason; the metafile keeps what it had.
TEST_F(MetafileTest, RefusesMalformedFilesAndKeepsItsPicture) {
  const std::string Good = RecordedBytes();
  const std::size_t Header = MetafileLe32(Good, 4);
  const std::size_t PictureSize = MetafileLe32(Good, Header + 4);
  const struct {
    const char* fault;
    std::function<void(std::string&)> spoil;
    const char* reason;
  } kCases[] = {
      {"cut short", [](std::string& B) { B.pop_back(); }, "ends before the file size"},
      {"header cut", [](std::string& B) { B.resize(60); }, "header record is cut short"},
      {"odd header size", [](std::string& B) { PutMetafileLe32(B, 4, 110); }, "header record has a bad size"},
      {"file smaller than header", [](std::string& B) { PutMetafileLe32(B, 48, 90); }, "smaller than the header"},
      {"description outside", [](std::string& B) { PutMetafileLe32(B, 60, 400); }, "description lies outside"},
      {"bounds too large", [](std::string& B) { PutMetafileLe32(B, 16, 0x7FFFFFF0); }, "bounds are too large"},
      {"record of size 0", [=](std::string& B) { PutMetafileLe32(B, Header + 4, 0); }, "has a bad size"},
      {"record past the end", [=](std::string& B) { PutMetafileLe32(B, Header + 4, PictureSize + 40); },
       "has a bad size"},
      {"no end of file", [](std::string& B) { PutMetafileLe32(B, B.size() - 20, 70); }, "without its end-of-file"},
      {"bitmap header outside",
       [=](std::string& B) { PutMetafileLe32(B, Header + 48, std::uint32_t(PictureSize) - 8); },
       "outside its stretch-DIB-bits record"},
      {"rows outside", [=](std::string& B) { PutMetafileLe32(B, Header + 60, 0xFFFFFFF0); },
       "outside its stretch-DIB-bits record"},
      {"rows too short", [=](std::string& B) { PutMetafileLe32(B, Header + 60, 24); }, "bitmap"},
      {"bitmap header too short", [=](std::string& B) { PutMetafileLe32(B, Header + 52, 20); }, "bitmap"},
      {"source outside", [=](std::string& B) { PutMetafileLe32(B, Header + 40, 8); }, "source lies outside"},
      {"target too far", [=](std::string& B) { PutMetafileLe32(B, Header + 72, 0x7FFFFFFF); }, "too far outside"},
      {"not a metafile", [](std::string& B) { B = "GIF89a and more bytes"; }, "neither an enhanced metafile"},
  };
  for (const auto& Case : kCases) {
    TMetafile Picture;
    Record(Picture);
    std::string Bad = Good;
    Case.spoil(Bad);
    try {
      LoadMetafileBytes(Picture, Bad);
      ADD_FAILURE() << Case.fault << ": read";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find(Case.reason), std::string::npos) << Case.fault << ": " << E.Message();
    }
    EXPECT_EQ(MetafileBytes(Picture), Good) << Case.fault;
    EXPECT_EQ(Picture.Width(), 7) << Case.fault;
  }
}

// A picture stretched far beyond the bounds costs what shows of it: every row of the 7 x 5 picture
// stretched 16,776,960 rows tall shows the top row of the recording.  The kept inputs (targets of
// 4 x 16,776,960 and 16,776,960 x 16,776,960 pixels onto 4 x 4 bounds) play as quickly.  Pictures
// that together cover the bounds more often than the pixel limit allows are refused.
TEST_F(MetafileTest, AStretchFarBeyondTheBoundsCostsWhatShows) {
  const std::string Good = RecordedBytes();
  const std::size_t Header = MetafileLe32(Good, 4);
  std::string Tall = Good;
  PutMetafileLe32(Tall, Header + 76, 16776960);
  TMetafile Picture;
  LoadMetafileBytes(Picture, Tall);
  const std::vector<TColor> Row = {clBlue, clBlue, clBlue, clWhite, clWhite, clWhite, clWhite};
  std::vector<TColor> Expected;
  for (int y = 0; y < 5; ++y) Expected.insert(Expected.end(), Row.begin(), Row.end());
  EXPECT_EQ(MetafilePixelsOf(*Picture.Recording()), Expected);

  for (const KeptInput& Input : ReadKeptInputs("tests/platform/ui/pictures/metafile_inputs")) {
    TMetafile Kept;
    LoadMetafileBytes(Kept, std::string(Input.bytes.begin(), Input.bytes.end()));
    EXPECT_EQ(Kept.Width(), 4) << Input.name;
    EXPECT_NE(Kept.Recording(), nullptr) << Input.name;
  }

  // Bounds of 4096 x 4096 and five pictures stretched onto all of them: 5 x 2^24 pixels, above 2^26.
  const std::size_t PictureSize = MetafileLe32(Good, Header + 4);
  std::string Picture4096 = Good.substr(Header, PictureSize);
  PutMetafileLe32(Picture4096, 72, 4096);
  PutMetafileLe32(Picture4096, 76, 4096);
  std::string Many = Good.substr(0, Header);
  PutMetafileLe32(Many, 16, 4095);
  PutMetafileLe32(Many, 20, 4095);
  for (int i = 0; i < 5; ++i) Many += Picture4096;
  Many += Good.substr(Header + PictureSize);
  PutMetafileLe32(Many, 48, std::uint32_t(Many.size()));
  TMetafile Refused;
  try {
    LoadMetafileBytes(Refused, Many);
    ADD_FAILURE() << "read";
  } catch (const EInvalidGraphic& E) {
    EXPECT_NE(E.Message().find("cover the bounds too many times"), std::string::npos) << E.Message();
  }
}

// Bounds of 8192 x 8192 without a picture record (the header and the end-of-file record alone)
// draw nothing: the metafile is empty, makes no picture of its bounds and keeps its bytes.
TEST_F(MetafileTest, BoundsWithoutPicturesDrawNothing) {
  const std::string Good = RecordedBytes();
  const std::size_t Header = MetafileLe32(Good, 4);
  std::string Bare = Good.substr(0, Header) + Good.substr(Good.size() - 20);
  PutMetafileLe32(Bare, 16, 8191);
  PutMetafileLe32(Bare, 20, 8191);
  PutMetafileLe32(Bare, 48, std::uint32_t(Bare.size()));
  PutMetafileLe32(Bare, 52, 2);
  TMetafile Picture;
  LoadMetafileBytes(Picture, Bare);
  EXPECT_EQ(Picture.Width(), 8192);
  EXPECT_TRUE(Picture.Empty());
  EXPECT_EQ(Picture.Recording(), nullptr);
  EXPECT_EQ(MetafileBytes(Picture), Bare);
}

// No bytes give an empty metafile, which saves nothing; an empty recording saves nothing either.
TEST_F(MetafileTest, EmptyMetafilesHaveNoFile) {
  TMetafile Picture;
  Record(Picture);
  LoadMetafileBytes(Picture, "");
  EXPECT_EQ(Picture.Recording(), nullptr);
  EXPECT_EQ(MetafileBytes(Picture), "");
  TMetafile Blank;
  { TMetafileCanvas Canvas(&Blank, screen_); }
  EXPECT_TRUE(Blank.Empty());
  EXPECT_EQ(MetafileBytes(Blank), "");
}

}  // namespace
