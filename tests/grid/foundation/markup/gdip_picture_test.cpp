/*
 * Draws PNG, BMP, JPEG and TIFF data onto a small white bitmap and reads pixels back to check
 * size, stretching and transparency. Encoded bytes go in through a memory stream and come out
 * again through SaveToStream, so tests can also compare what a picture holds without drawing it.
 * The fixture starts the drawing library before a test body runs and stops it afterwards. The
 * later tests check which events loading and assigning raise, in which order, and that a copied
 * hint info has its own picture bytes.
 */
#include "grid/foundation/markup/gdip_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "grid/foundation/markup/gdiplus_wrapper.h"
#include "grid/foundation/markup/pro_hint_info.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "tests/grid/foundation/markup/picture_fixtures.h"
#include "tests/support/os/temp_folder.h"

namespace {

using namespace picturetest;

// Writing leaves the stream at its end, so it is rewound first; without that the load would start
// behind the bytes.
void LoadGdipPicture(TGraphic& picture, const Bytes& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
  stream.SetPosition(0);
  picture.LoadFromStream(&stream);
}

// The length is passed along because picture bytes may contain zeros, which would end a C string
// early. An empty picture gives an empty string.
std::string Saved(TGraphic& picture) {
  TMemoryStream stream;
  picture.SaveToStream(&stream);
  return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

class GDIPPictureTest : public ::testing::Test {
 protected:
  GDIPPictureTest() {
    ZazIZIZ::StartGdiplus();
    target.SetPixelFormat(pf32bit);
    target.SetSize(24, 24);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect({0, 0, 24, 24});
  }
  // Pictures local to a test body are gone by now, while `target` is destroyed only after this
  // body has run.
  ~GDIPPictureTest() override { ZazIZIZ::StopGdiplus(); }

  TColor At(Integer x, Integer y) { return target.Canvas()->Pixels(x, y); }

  TBitmap target;
};

TEST_F(GDIPPictureTest, APngKnowsItsSizeOnceDrawn) {
  TGDIPPicture picture;
  LoadGdipPicture(picture, gdi::EncodePng(Solid(7, 5, 0xFF0000FF)).value);
  EXPECT_FALSE(picture.Empty());
  // The bytes are loaded and Empty() is false, yet the size reads 0 until the first draw; code
  // that needs a PNG's size cannot ask for it right after loading.
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
  target.Canvas()->StretchDraw({0, 0, 14, 10}, &picture);
  EXPECT_EQ(picture.Width(), 7);
  EXPECT_EQ(picture.Height(), 5);
  // The source pixel 0xFF0000FF has blue in its low byte, while TColor has red there, so opaque
  // blue reads back as 0xFF0000. (13, 9) is the last pixel of the 14 x 10 rectangle, whose right
  // edge is excluded.
  EXPECT_EQ(At(13, 9), TColor(0xFF0000));
  EXPECT_EQ(At(14, 9), clWhite);
}

// A 4 x 4 red bitmap whose bottom-left pixel and one more are green: drawn at its own size in a
// larger rectangle, without the green pixels.
TEST_F(GDIPPictureTest, ABitmapDrawsAtItsOwnSizeWithoutItsCornerColour) {
  gdi::DecodedImage image = Solid(4, 4, 0xFFFF0000);
  // Rows run from the top: row 3, column 0 is index 12, and row 1, column 2 is index 6.
  image.pixels[3 * 4 + 0] = 0xFF00FF00;   // bottom left
  image.pixels[1 * 4 + 2] = 0xFF00FF00;
  TGDIPPicture picture;
  LoadGdipPicture(picture, gdi::EncodeBmp(image, 24).value);
  target.Canvas()->StretchDraw({2, 2, 22, 22}, &picture);
  EXPECT_EQ(At(2, 2), TColor(0x0000FF));
  EXPECT_EQ(At(5, 5), TColor(0x0000FF));
  // Drawn from (2, 2), the green pixels would land at (2 + 0, 2 + 3) = (2, 5) and (2 + 2, 2 + 1) =
  // (4, 3); the white below them shows instead.
  EXPECT_EQ(At(2, 5), clWhite);
  EXPECT_EQ(At(4, 3), clWhite);
  EXPECT_EQ(At(6, 6), clWhite);   // not stretched
  // Unlike a PNG or JPEG, a bitmap still reports no size after it has been drawn.
  EXPECT_EQ(picture.Width(), 0);
}

TEST_F(GDIPPictureTest, AJpegIsStretchedAndATiffDrawsNothing) {
  TGDIPPicture jpeg;
  LoadGdipPicture(jpeg, gdi::EncodeJpeg(Solid(2, 2, 0xFF0000FF)).value);
  target.Canvas()->StretchDraw({0, 0, 20, 20}, &jpeg);
  const TColor corner = At(19, 19);
  // JPEG is lossy, so the colour is checked against bounds and not for equality.
  EXPECT_GT((corner >> 16) & 0xFF, 0xF0u);   // blue
  EXPECT_LT(corner & 0xFF, 0x10u);
  EXPECT_EQ(At(20, 20), clWhite);
  EXPECT_EQ(jpeg.Width(), 2);

  TGDIPPicture tiff;
  LoadGdipPicture(tiff, Bytes{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0});
  // The JPEG left blue on the target, so it is painted white again before the check that nothing
  // is drawn.
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect({0, 0, 24, 24});
  target.Canvas()->StretchDraw({0, 0, 20, 20}, &tiff);
  for (Integer y = 0; y < 24; ++y)
    for (Integer x = 0; x < 24; ++x) ASSERT_EQ(At(x, y), clWhite);
}

TEST_F(GDIPPictureTest, EventsOfAssignAndLoading) {
  TempFolder tmp;
  WriteRawFile(tmp / "logo.bmp", Text(SolidBmp(2, 2, kRgbRed)));
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a load that
  // simply opened it would hang the test.
  mkfifo((tmp / "pipe").c_str(), 0600);
  TGDIPPicture picture;
  std::vector<std::string> events;
  picture.OnChange = [&](TObject*) { events.push_back("change"); };
  picture.OnClear = [&](TObject*) { events.push_back("clear"); };

  picture.LoadFromFile(tmp / "logo.bmp");
  EXPECT_EQ(events, (std::vector<std::string>{"clear", "change"}));
  EXPECT_EQ(Saved(picture), Text(SolidBmp(2, 2, kRgbRed)));
  events.clear();
  picture.Assign(nullptr);
  // The order is the reverse of loading, where the clear comes before the change.
  EXPECT_EQ(events, (std::vector<std::string>{"change", "clear"}));
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(Saved(picture), "");

  picture.LoadFromFile(tmp / "logo.bmp");
  events.clear();
  picture.LoadFromFile(tmp / "pipe");   // returns at once
  EXPECT_TRUE(picture.Empty());
  // The failed load emptied the picture without raising either event, so handlers do not hear of
  // it.
  EXPECT_TRUE(events.empty());
}

TEST_F(GDIPPictureTest, AHintInfoCopyKeepsItsBytes) {
  TProHintInfo source, copy;
  source.SetTitle("Title");
  source.Notes()->Add("note");
  source.SetShowHelp(true);
  source.SetWideTitle(u"wide");
  LoadGdipPicture(*source.Picture(), SolidBmp(2, 2, kRgbRed));
  copy.Assign(&source);
  // The source gets a new picture and a second note after the copy. If the copy shared either
  // object, it would now show the 3 x 3 bytes or a count of 2.
  LoadGdipPicture(*source.Picture(), SolidBmp(3, 3, kRgbGreen));
  source.Notes()->Add("later");
  EXPECT_EQ(Saved(*copy.Picture()), Text(SolidBmp(2, 2, kRgbRed)));
  EXPECT_EQ(copy.Title(), "Title");
  EXPECT_EQ(copy.Notes()->Count(), 1);
  EXPECT_TRUE(copy.ShowHelp());
  EXPECT_EQ(copy.WideTitle(), u"wide");
  TGDIPPicture other;
  copy.Assign(&other);   // not a hint info: ignored
  EXPECT_EQ(copy.Title(), "Title");
}

}  // namespace
