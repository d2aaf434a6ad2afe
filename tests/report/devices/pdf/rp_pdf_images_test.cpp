// Image objects: the pixels of each kind of picture before compression, scaling to the cell,
// compression levels, the picture that cannot become a bitmap, and a picture drawn again.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "pdf_kept_documents.h"
#include "pdf_test_document.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/pictures/png_image.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/classes/streams/memory_stream.h"
#include "report/devices/pdf/rp_pdf_scaled_pictures.h"
#include "report/devices/pdf/rp_pdf_xobject.h"
#include "report/devices/pdf/rp_pdf_xref.h"
#include "report/devices/pdf/rp_pdf_pixel_cache.h"
#include "report/output/draw_commands/rp_draw_image.h"

namespace {

// A picture that cannot be drawn at all (drawing raises).
class PdfUndrawableGraphic : public TGraphic {
  PR_CLASS(PdfUndrawableGraphic, TGraphic)

 public:
  bool Empty() const override { return false; }
  Integer Width() const override { return 4; }
  void SetWidth(Integer) override {}
  Integer Height() const override { return 4; }
  void SetHeight(Integer) override {}
  void LoadFromStream(TStream*) override {}
  void SaveToStream(TStream*) override {}
  void Assign(TPersistent*) override {}

 protected:
  void Draw(TCanvas*, const TRect&) override { throw EOutOfResources("cannot draw"); }
};

// The image object one drawing of Graphic writes, and what its page lists, in a one-page document.
struct WrittenImage {
  std::string object;   // the image object's text
  std::string page;     // the page object's text
  std::string pixels;   // the stream inflated
};

WrittenImage WriteImageOf(TGraphic* Graphic, Integer CellWidth = 100000, Integer CellHeight = 100000,
                          bool Stretch = false, TrpCompressionLevel Level = TrpCompressionLevel::clDefault) {
  TrpDrawImage command(nullptr);
  TPicture picture;
  picture.SetGraphic(Graphic);
  command.SetPicture(&picture);
  command.SetImageName("Picture");
  command.SetWidth(CellWidth);
  command.SetHeight(CellHeight);
  command.SetStretch(Stretch);
  PdfTestDocument document;
  document.Settings().SetCompressionLevel(Level);
  document.Start();
  document.AddPage([&](TMemoryStream& Content, double PageHeight) {
    PdfDrawPicture(document, Content, &command, PageHeight);
  });
  document.Finish();
  const PdfFileObjects read(document.Bytes());
  EXPECT_EQ(read.Problem, "");
  if (read.Size == 8) return {"", read.Objects.at(7), ""};   // no image object
  if (read.Size != 9) return {};
  return {read.Objects.at(7), read.Objects.at(8), PdfInflatedStream(read.Objects.at(7))};
}

std::string PdfBytes(std::vector<unsigned> Bytes) { return std::string(Bytes.begin(), Bytes.end()); }

}  // namespace

PR_IMPLEMENT_CLASS(PdfUndrawableGraphic)

TEST(PdfImages, OneBitPicturesAreGrayRowsOfWholeBytes) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf1bit);
  bitmap.SetSize(10, 3);
  bitmap.Canvas()->Brush()->SetColor(clBlack);
  bitmap.Canvas()->FillRect(TRect{0, 0, 10, 3});
  bitmap.Canvas()->SetPixels(0, 0, clWhite);
  bitmap.Canvas()->SetPixels(9, 0, clWhite);
  bitmap.Canvas()->SetPixels(8, 2, clWhite);
  const WrittenImage image = WriteImageOf(&bitmap);
  EXPECT_NE(image.object.find("<< /Type /XObject\r\n/Subtype /Image\r\n/Width 10\r\n/Height 3\r\n/Filter /FlateDecode\r\n"
                              "/ColorSpace /DeviceGray\r\n/BitsPerComponent 1\r\n/Length "),
            std::string::npos);
  // The bits as stored, the row's unused bits included; set bits are white.
  EXPECT_EQ(image.pixels.size(), 6u);
  EXPECT_EQ(image.pixels.substr(0, 2), PdfBytes({0x80, 0x40}));
  EXPECT_EQ(image.pixels.substr(2, 2), PdfBytes({0x00, 0x00}));
  EXPECT_EQ(image.pixels[4], '\x00');
  EXPECT_EQ(Byte(image.pixels[5]) & 0xC0, 0x80);
}

TEST(PdfImages, OtherPicturesAreRgbRowsTopDown) {
  for (TPixelFormat format : {pf24bit, pf8bit, pf32bit, pfDevice}) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(2, 2);
    bitmap.Canvas()->SetPixels(0, 0, clBlue);
    bitmap.Canvas()->SetPixels(1, 0, clRed);
    bitmap.Canvas()->SetPixels(0, 1, clLime);
    bitmap.Canvas()->SetPixels(1, 1, clWhite);
    const WrittenImage image = WriteImageOf(&bitmap);
    EXPECT_NE(image.object.find("/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n"), std::string::npos) << format;
    EXPECT_EQ(image.pixels, PdfBytes({0, 0, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF})) << format;
  }
  const PdfFileObjects kept(PdfImageDocument());
  ASSERT_EQ(kept.Size, 9);
  EXPECT_EQ(PdfInflatedStream(kept.Objects.at(7)), PdfBytes({0, 0, 0xFF, 0xFF, 0, 0}));
  EXPECT_NE(kept.Objects.at(8).find("/XObject <<\r\n/Picture 7 0 R\r\n>>"), std::string::npos);
  EXPECT_EQ(PdfInflatedStream(kept.Objects.at(6)), "q 141.73236 0 0 70.86618 0 771.02404 cm\r\n/Picture Do Q\r\n");
}

TEST(PdfImages, LargePicturesShrinkToAStretchedCellOnly) {
  TBitmap large;
  large.SetPixelFormat(pf24bit);
  large.SetSize(2000, 1000);
  // A cell of 500 x 250 screen pixels.
  const Integer width = 132292, height = 66146;
  struct Case {
    bool stretch, scaleImages;
    const char* size;
  };
  for (const Case& c : {Case{true, true, "/Width 500\r\n/Height 250\r\n"}, Case{false, true, "/Width 2000\r\n/Height 1000\r\n"},
                        Case{true, false, "/Width 2000\r\n/Height 1000\r\n"}}) {
    TrpDrawImage command(nullptr);
    TPicture picture;
    picture.SetGraphic(&large);
    command.SetPicture(&picture);
    command.SetWidth(width);
    command.SetHeight(height);
    command.SetStretch(c.stretch);
    PdfTestDocument document;
    document.Settings().SetCompressionLevel(TrpCompressionLevel::clFastest);
    document.Settings().SetScaleImages(c.scaleImages);
    document.Start();
    document.AddPage([&](TMemoryStream&, double) { AddImageDrawing(&document.Xref(), &command, &document.Settings()); });
    ASSERT_EQ(document.Xref().ImageObjectCount(), 1);
    const std::string text(document.Xref().GetImageObject(0)->Text().substr(0, 200));
    EXPECT_NE(text.find(c.size), std::string::npos) << c.stretch << c.scaleImages;
    EXPECT_EQ(dynamic_cast<TBitmap*>(command.Picture()->Graphic())->Width(), 2000);   // the picture stays whole
  }
}

// A PNG picture of Width x Height whose pixel at (x, y) is Pixel(x, y) (0xAARRGGBB).
template <class PixelAt>
std::unique_ptr<TPngImage> PngPicture(int Width, int Height, PixelAt Pixel) {
  gdi::DecodedImage image;
  image.width = Width, image.height = Height;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) image.pixels.push_back(Pixel(x, y));
  const gdi::EncodedBytes file = gdi::EncodePng(image);
  TMemoryStream stream;
  stream.WriteBuffer(file.value.data(), Integer(file.value.size()));
  stream.SetPosition(0);
  auto png = std::make_unique<TPngImage>();
  png->LoadFromStream(&stream);
  return png;
}

// A picture larger than its stretched cell is scaled from its own pixels, every one weighed: black
// and white stripes one pixel wide become grey (drawn into a bitmap of its size and stretched by
// the drawing layer's default, they came out black).  Transparency is laid on white.  Copies of one
// picture, drawn on later records, are scaled once; an equal picture loaded apart is scaled anew.
TEST(PdfImages, APictureLargerThanItsCellIsScaledFromItsOwnPixelsOnceForItsCopies) {
  const auto stripes = PngPicture(200, 100, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  const auto equal = PngPicture(200, 100, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  const auto halfClear = PngPicture(200, 100, [](int x, int) { return x < 100 ? 0x00FF0000u : 0xFF0000FFu; });
  PdfTestDocument document;
  document.Start();
  std::vector<std::string> pixels;
  document.AddPage([&](TMemoryStream&, double) {
    int n = 0;
    for (TGraphic* graphic : std::initializer_list<TGraphic*>{stripes.get(), stripes.get(), equal.get(), halfClear.get()}) {
      TrpDrawImage command(nullptr);
      TPicture picture;
      picture.SetGraphic(graphic);   // a copy sharing the picture's pixels, as every record's is
      command.SetPicture(&picture);
      command.SetImageName("Record" + std::to_string(n++));
      command.SetWidth(5292);   // 20 x 10 screen pixels
      command.SetHeight(2646);
      command.SetStretch(true);
      AddImageDrawing(&document.Xref(), &command, &document.Settings());
    }
  });
  ASSERT_EQ(document.Xref().ImageObjectCount(), 4);
  for (Integer i = 0; i < 4; ++i) pixels.push_back(PdfInflatedStream(std::string(document.Xref().GetImageObject(i)->Text())));
  EXPECT_NE(document.Xref().GetImageObject(0)->Text().find("/Width 20\r\n/Height 10\r\n"), std::string::npos);
  ASSERT_EQ(pixels[0].size(), 20u * 10 * 3);
  for (char byte : pixels[0]) EXPECT_NEAR(Byte(byte), 0x80, 1);
  EXPECT_EQ(pixels[1], pixels[0]);
  EXPECT_EQ(pixels[2], pixels[0]);
  EXPECT_EQ(document.Xref().ScaledPictures()->ScaledCount(), 3);   // the copy was not scaled again
  EXPECT_EQ(pixels[3].substr(0, 3), PdfBytes({0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(pixels[3].substr(19 * 3, 3), PdfBytes({0, 0, 0xFF}));
}

// Transparency is laid on white pixel by pixel before pixels are averaged: a cell that mixes
// covered and transparent pixels is as light as what covers it, whatever colour the transparent
// pixels hide (black in most files), across columns and across the bands of rows read at a time.
TEST(PdfImages, CellsHalfCoveredByAPictureAreAveragedOnWhite) {
  constexpr std::uint32_t kClearBlack = 0x00000000, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
  const struct {
    const char* name;
    std::unique_ptr<TPngImage> picture;
    Integer width, height;   // the cell in thousandths of a millimetre: 20 x 10 or 10 x 100 screen pixels
    int expected;
  } cases[] = {
      {"white beside clear black", PngPicture(40, 20, [&](int x, int) { return x % 2 ? kWhite : kClearBlack; }), 5292,
       2646, 0xFF},
      {"black beside clear black", PngPicture(40, 20, [&](int x, int) { return x % 2 ? kBlack : kClearBlack; }), 5292,
       2646, 0x80},
      {"white below clear black", PngPicture(20, 200, [&](int, int y) { return y % 2 ? kWhite : kClearBlack; }), 2646,
       26459, 0xFF},
      {"black half transparent", PngPicture(40, 20, [](int, int) { return 0x80000000u; }), 5292, 2646, 0x7F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrpDrawImage command(nullptr);
    TPicture picture;
    picture.SetGraphic(c.picture.get());
    command.SetPicture(&picture);
    command.SetWidth(c.width);
    command.SetHeight(c.height);
    command.SetStretch(true);
    PdfTestDocument document;
    document.Start();
    document.AddPage([&](TMemoryStream&, double) { AddImageDrawing(&document.Xref(), &command, &document.Settings()); });
    ASSERT_EQ(document.Xref().ImageObjectCount(), 1);
    const std::string pixels = PdfInflatedStream(std::string(document.Xref().GetImageObject(0)->Text()));
    ASSERT_EQ(pixels.size(), std::size_t(c.width == 5292 ? 20 * 10 * 3 : 10 * 100 * 3));
    for (char byte : pixels) ASSERT_NEAR(Byte(byte), c.expected, 1);
  }
}

TEST(PdfImages, EveryLevelIsFlateAndTheLengthCountsTheStreamBytes) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(40, 20);
  for (TrpCompressionLevel level : {TrpCompressionLevel::clNone, TrpCompressionLevel::clFastest,
                                    TrpCompressionLevel::clDefault, TrpCompressionLevel::clMax}) {
    const WrittenImage image = WriteImageOf(&bitmap, 100000, 100000, false, level);
    const std::string data = PdfStreamData(image.object);
    EXPECT_NE(image.object.find("/Filter /FlateDecode"), std::string::npos);
    EXPECT_EQ(PdfNumberAfter(image.object, "/Length "), (long long)data.size()) << int(level);
    EXPECT_TRUE(image.pixels == std::string(40 * 20 * 3, '\xFF')) << int(level);   // a new bitmap is white
    if (level == TrpCompressionLevel::clNone) {
      EXPECT_EQ(Byte(data[2]) & 0x06, 0) << "stored block";
    }
  }
}

TEST(PdfImages, PicturesThatAreNoBitmapAreDrawnIntoOneOrStandInWhite) {
  // A recorded picture is drawn into a bitmap of its size.
  TMetafile recorded;
  recorded.SetWidth(3);
  recorded.SetHeight(2);
  {
    TrpPrinter screen;
    TMetafileCanvas canvas(&recorded, screen.GetCanvas()->Handle());
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(TRect{0, 0, 3, 2});
  }
  const WrittenImage drawn = WriteImageOf(&recorded);
  EXPECT_NE(drawn.object.find("/Width 3\r\n/Height 2\r\n"), std::string::npos);
  EXPECT_EQ(drawn.pixels, PdfBytes({0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}));

  // One that cannot be drawn still gets the object its record promised: one white pixel, and
  // the page's contents number stays right.
  PdfUndrawableGraphic undrawable;
  const WrittenImage standIn = WriteImageOf(&undrawable);
  EXPECT_NE(standIn.object.find("/Width 1\r\n/Height 1\r\n"), std::string::npos);
  EXPECT_EQ(standIn.pixels, PdfBytes({0xFF, 0xFF, 0xFF}));
  EXPECT_NE(standIn.page.find("/Contents 6 0 R"), std::string::npos);

  // An empty picture is not drawn at all.
  TBitmap empty;
  const WrittenImage none = WriteImageOf(&empty);
  EXPECT_EQ(none.object, "");
  EXPECT_NE(none.page.find("/XObject <<\r\n>>"), std::string::npos);
}

TEST(PdfImages, APictureDrawnAgainGetsItsOwnObjectWithTheSameBytes) {
  // A label sheet's fixed picture between labels that differ by one pixel.
  TBitmap fixed, label, otherLabel;
  for (TBitmap* bitmap : {&fixed, &label, &otherLabel}) {
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(60, 30);
  }
  fixed.Canvas()->SetPixels(5, 5, clRed);
  label.Canvas()->SetPixels(59, 29, clBlue);
  otherLabel.Canvas()->SetPixels(59, 29, clNavy);
  PdfTestDocument document;
  document.Start();
  document.AddPage([&](TMemoryStream&, double) {
    int n = 0;
    for (TBitmap* bitmap : {&fixed, &label, &fixed, &otherLabel, &fixed}) {
      TrpDrawImage command(nullptr);
      TPicture picture;
      picture.SetGraphic(bitmap);
      command.SetPicture(&picture);
      command.SetImageName("Picture" + std::to_string(n++));
      command.SetWidth(100000);
      command.SetHeight(100000);
      AddImageDrawing(&document.Xref(), &command, &document.Settings());
    }
  });
  ASSERT_EQ(document.Xref().ImageObjectCount(), 5);
  std::vector<std::string> data, pixels;
  for (Integer i = 0; i < 5; ++i) {
    const std::string text(document.Xref().GetImageObject(i)->Text());
    data.push_back(PdfStreamData(text));
    pixels.push_back(PdfInflatedStream(text));
  }
  EXPECT_EQ(data[2], data[0]);
  EXPECT_EQ(data[4], data[0]);
  EXPECT_EQ(document.Xref().PixelCache()->Hits(), 2u);
  // Each label keeps its own pixels: white but its last one.
  const std::string white(60 * 30 * 3 - 3, '\xFF');
  EXPECT_TRUE(pixels[1] == white + PdfBytes({0, 0, 0xFF}));
  EXPECT_TRUE(pixels[3] == white + PdfBytes({0, 0, 0x80}));
  EXPECT_EQ(pixels[0].substr((5 * 60 + 5) * 3, 3), PdfBytes({0xFF, 0, 0}));
}
