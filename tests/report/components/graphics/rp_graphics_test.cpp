// Shapes, lines and pictures: the shape's box, the line's weight and pen width, the graphic
// types of a data image, and the names of the picture commands.
#include "report/components/graphics/rp_graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/runtime/guid.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/gif_image.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "report/components/graphics/rp_images.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "tests/support/gdi/gif_test_writer.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/engine_reports.h"

namespace {

TEST(ShapeBox, PenInsetSquaringAndCornerRounds) {
  struct Case {
    TShapeType shape;
    Integer w, h, pen;
    TrpShapeBox box;
  };
  const Case cases[] = {
      // A circle is a square of the smaller side, centred; the pen's half width stays inside.
      {stCircle, 100, 60, 4, {22, 2, 78, 58, 15}},
      {stRectangle, 100, 60, 3, {1, 1, 99, 59, 15}},
      {stRoundSquare, 60, 100, 1, {0, 20, 60, 80, 15}},
      {stEllipse, 40, 40, 0, {0, 0, 40, 40, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const TrpShapeBox box = ShapeBoxOf(c.shape, c.w, c.h, c.pen);
    EXPECT_EQ(box.Left, c.box.Left);
    EXPECT_EQ(box.Top, c.box.Top);
    EXPECT_EQ(box.Right, c.box.Right);
    EXPECT_EQ(box.Bottom, c.box.Bottom);
    EXPECT_EQ(box.CornerRound, c.box.CornerRound);
  }
}

// A pen set in code to 2^31 - 1 pixels puts the shape's box off the page, saturated: its half
// width, converted, no longer wraps the box's corner round to a negative place (nor overflows).
TEST(ShapeBox, APenBeyondAnyPageSetInCodeLeavesTheBoxOffThePage) {
  TEngineReport report;
  auto* shape = report.AddObject<TrpShape>(report.AddBand<TrpDetailBand>(20000), "", 1000, 10000);
  shape->Pen()->SetWidth(std::numeric_limits<Integer>::max());
  // Each shape command's left, top, width and height.
  std::vector<std::array<Integer, 4>> boxes;
  report.Report()->Engine()->OnPageReady = [&](TrpCustomEngine* Engine) {
    TrpPage* page = Engine->GetPage();
    for (Integer i = 0; i < page->GetDrawCommandCount(); ++i)
      if (auto* command = dynamic_cast<TrpDrawShape*>(page->GetDrawCommands(i)))
        boxes.push_back({command->Left(), command->Top(), command->Width(), command->Height()});
    report.Report()->PublishPage();
  };
  report.Request(psAll);
  constexpr Integer most = std::numeric_limits<Integer>::max(), least = std::numeric_limits<Integer>::min();
  ASSERT_EQ(boxes.size(), 1u);
  // Right = W - half and Left = half: the box is inside out, its size as negative as it goes.
  EXPECT_EQ(boxes[0], (std::array<Integer, 4>{most, most, least, least}));
}

TEST(LineWeight, WeightAndPenWidthFollowEachOther) {
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  TrpLine line(nullptr);
  EXPECT_FLOAT_EQ(line.Weight(), 0.75f);
  line.SetWeight(1.5f);
  EXPECT_EQ(line.Pen()->Width(), 2);
  EXPECT_FLOAT_EQ(line.Weight(), 1.5f);
  line.Pen()->SetWidth(3);
  EXPECT_FLOAT_EQ(line.Weight(), 2.25f);
  // A template may hold any float (found by fuzzing: a NaN weight made the pen width undefined).
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f})
    EXPECT_THROW(line.SetWeight(bad), EPropertyConvertError) << bad;
  EXPECT_FLOAT_EQ(line.Weight(), 2.25f);
}

TEST(GraphicTypes, TheRegisteredNamesAndTheirDirectDraw) {
  EXPECT_EQ(GraphicTypeClass("Bitmap"), TBitmap::StaticClass());
  EXPECT_EQ(GraphicTypeClass("metafile"), TMetafile::StaticClass());
  EXPECT_EQ(GraphicTypeClass("Icon"), TIcon::StaticClass());
  EXPECT_EQ(GraphicTypeClass("JPEG"), TJPEGImage::StaticClass());
  EXPECT_EQ(GraphicTypeClass("GIF"), TGIFImage::StaticClass());
  EXPECT_EQ(GraphicTypeClass("PNG"), nullptr);

  TrpDBImage image(nullptr);
  EXPECT_EQ(image.GraphicType(), "Bitmap");
  image.SetGraphicType("MetaFile");
  EXPECT_EQ(image.GraphicType(), "MetaFile");
  EXPECT_TRUE(image.DirectDraw());
  image.SetGraphicType("Unknown");
  EXPECT_EQ(image.GraphicType(), "MetaFile");
  EXPECT_TRUE(image.DirectDraw());
  image.SetGraphicType("Bitmap");
  EXPECT_FALSE(image.DirectDraw());
}

bool GraphicsTestGuidBytes(std::uint8_t* Buffer, std::size_t Size) {
  for (std::size_t i = 0; i < Size; ++i) Buffer[i] = static_cast<std::uint8_t>(i);
  return true;
}

TEST(ImageNames, AStaticPictureKeepsItsNameUntilItChangesAndADataImageTakesAGuid) {
  TrpImage image(nullptr);
  image.SetName("Image1");
  TBitmap bitmap;
  bitmap.SetWidth(4);
  bitmap.SetHeight(2);
  image.Picture()->SetGraphic(&bitmap);
  TrpDrawImage first(nullptr), second(nullptr), third(nullptr);
  image.PropertiesToDrawCommand(&first);
  image.PropertiesToDrawCommand(&second);
  EXPECT_EQ(first.ImageName(), second.ImageName());
  EXPECT_EQ(first.ImageName().rfind("Image1", 0), 0u);
  bitmap.SetWidth(5);
  image.Picture()->SetGraphic(&bitmap);
  image.PropertiesToDrawCommand(&third);
  EXPECT_NE(third.ImageName(), first.ImageName());

  TrpDBImage data(nullptr);
  const TGuidRandomSource previous = SetGuidRandomSource(&GraphicsTestGuidBytes);
  TrpDrawImage named(nullptr);
  data.PropertiesToDrawCommand(&named);
  SetGuidRandomSource(previous);
  EXPECT_EQ(named.ImageName(), "rpImage03020100-0504-4706-8809-0A0B0C0D0E0F");
}

// An image publishes its anchors and the draw-command events: a template keeps them.
TEST(ImagePublished, AnchorsAndTheDrawCommandEventsAreStreamed) {
  TrpImage image(nullptr);
  image.SetAnchors(TrpAnchors{atLeft, atBottom});
  TMemoryStream stream;
  stream.WriteComponent(&image);
  stream.SetPosition(0);
  TrpImage back(nullptr);
  stream.ReadComponent(&back);
  EXPECT_TRUE(back.Anchors() == (TrpAnchors{atLeft, atBottom}));
  for (const char* name : {"Anchors", "OnDrawCommandClick", "OnDrawCommandCreate"})
    EXPECT_NE(GetPropInfo(TrpImage::StaticClass(), name), nullptr) << name;
}

// A text pipeline whose field "Blob" holds the bytes of the file its text names, as a picture
// field of a database would.
class TBlobFilePipeline : public TrpTextPipeline {
  PR_CLASS(TBlobFilePipeline, TrpTextPipeline)

 public:
  explicit TBlobFilePipeline(TComponent* AOwner) : TrpTextPipeline(AOwner) {}
  TrpDataType GetFieldDataType(const std::string& FieldName) override {
    return FieldName == "Blob" ? dtBLOB : TrpTextPipeline::GetFieldDataType(FieldName);
  }
  void ReadFieldToStream(const std::string& FieldName, TStream* Stream) override {
    TMemoryStream bytes;
    bytes.LoadFromFile(GetFieldAsString(FieldName));
    Stream->CopyFrom(&bytes, 0);
  }
  TPicture* GetFieldAsPicture(const std::string& FieldName) override {
    picture_.LoadFromFile(GetFieldAsString(FieldName));
    return &picture_;
  }

 private:
  TPicture picture_;
};

}  // namespace
PR_IMPLEMENT_CLASS(TBlobFilePipeline)
namespace {

// One record whose fields "Blob" and "Name" both hold File (a record for each of Files); a data
// image on the one given, of GraphicType; answers the size of the picture of each image command,
// "none" when empty.  Shown(i) is a bitmap of the i-th command's picture, as it was handed on.
class DataImageReport {
 public:
  std::string Run(const std::string& File, const std::string& Field, const std::string& GraphicType) {
    return Run(std::vector<std::string>{File}, Field, GraphicType);
  }
  std::string Run(const std::vector<std::string>& Files, const std::string& Field, const std::string& GraphicType) {
    const std::string data = folder_ / "data.txt";
    std::string records;
    for (const std::string& file : Files) records += file + "," + file + "\n";
    WriteRawFile(data, records);
    auto* pipeline = NewObject<TBlobFilePipeline>(report_.Report()->Owner());
    pipeline->SetName("Pictures");
    pipeline->SetFileName(data);
    pipeline->SetFileType(ftComma);
    pipeline->CreateField("Blob", dtString, 200);
    pipeline->CreateField("Name", dtString, 200);
    report_.Report()->SetDataPipeline(pipeline);
    auto* image = report_.AddObject<TrpDBImage>(report_.AddBand<TrpDetailBand>(20000), "", 0, 10000);
    image->SetDataPipeline(pipeline);
    image->SetDataField(Field);
    image->SetGraphicType(GraphicType);
    std::string sizes;
    report_.Report()->Engine()->OnPageReady = [this, &sizes](TrpCustomEngine* Engine) {
      TrpPage* page = Engine->GetPage();
      for (Integer i = 0; i < page->GetDrawCommandCount(); ++i)
        if (auto* command = dynamic_cast<TrpDrawImage*>(page->GetDrawCommands(i))) {
          const TPicture* picture = command->Picture();
          sizes += picture->Graphic() == nullptr ? std::string("none") :
                   std::to_string(picture->Width()) + "x" + std::to_string(picture->Height());
          shown_.push_back(std::make_unique<TBitmap>());
          if (picture->Graphic() != nullptr) shown_.back()->Assign(picture->Graphic());
        }
      report_.Report()->PublishPage();
    };
    report_.Request(psAll);
    return sizes;
  }
  std::string Write(const std::string& Name, TGraphic* Graphic) {
    const std::string path = folder_ / Name;
    Graphic->SaveToFile(path);
    return path;
  }
  const TBitmap& Shown(std::size_t Index) const { return *shown_.at(Index); }
  std::string WriteBytes(const std::string& Name, const std::string& Bytes) {
    const std::string path = folder_ / Name;
    WriteRawFile(path, Bytes);
    return path;
  }

 private:
  TempFolder folder_;
  TEngineReport report_;
  std::vector<std::unique_ptr<TBitmap>> shown_;
};

// A bitmap that counts the files it decodes.
class TCountingBitmap : public TBitmap {
  PR_CLASS(TCountingBitmap, TBitmap)

 public:
  static inline int Loads = 0;
  void LoadFromStream(TStream* Stream) override {
    ++Loads;
    TBitmap::LoadFromStream(Stream);
  }
};

}  // namespace
PR_IMPLEMENT_CLASS(TCountingBitmap)
namespace {

// Records naming the file they named before take its picture again: four records over two files,
// each file decoded once, every record printing its own file's picture, the records of one file
// sharing its decoded pixels (none copied per record).
TEST(DataImages, ARecordNamingTheSameUnchangedFileDecodesItOnce) {
  TPicture::RegisterFileFormat("cnt", "counted bitmap", TCountingBitmap::StaticClass());
  DataImageReport report;
  TBitmap small, wide;
  small.SetSize(3, 2);
  wide.SetSize(4, 2);
  const std::string first = report.Write("first.cnt", &small), second = report.Write("second.cnt", &wide);
  TCountingBitmap::Loads = 0;
  EXPECT_EQ(report.Run({first, first, second, second}, "Name", "Bitmap"), "3x23x24x24x2");
  EXPECT_EQ(TCountingBitmap::Loads, 2);
  EXPECT_TRUE(report.Shown(0).SharesPixelsWith(report.Shown(1)));
  EXPECT_TRUE(report.Shown(2).SharesPixelsWith(report.Shown(3)));
  EXPECT_FALSE(report.Shown(1).SharesPixelsWith(report.Shown(2)));
  TPicture::UnregisterGraphicClass(TCountingBitmap::StaticClass());
}

TEST(DataImages, PicturesFromBlobFieldsAndFileNames) {
  TBitmap bitmap;
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  struct Case {
    const char* file;
    const char* field;
    const char* graphicType;
    const char* printed;
  };
  // A 3 x 2 GIF, its white pixels transparent.
  gif_test::File gifFile;
  gifFile.width = 3;
  gifFile.height = 2;
  gifFile.global = {0xFFFFFF, 0x000000};
  gif_test::Frame frame;
  frame.width = 3;
  frame.height = 2;
  frame.indices = {0, 1, 0, 1, 0, 1};
  frame.transparent = 0;
  gifFile.frames = {frame};
  const gif_test::Bytes gif = gif_test::Write(gifFile);
  const Case cases[] = {
      {"bmp", "Blob", "Bitmap", "3x2"},
      {"jpg", "Blob", "JPEG", "3x2"},
      {"gif", "Blob", "GIF", "3x2"},
      {"jpg", "Name", "Bitmap", "3x2"},   // a file name field loads by the file's extension
      {"gif", "Name", "Bitmap", "3x2"},
      {"missing.bmp", "Name", "Bitmap", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.field);
    DataImageReport report;
    std::string path = report.Write("p.bmp", &bitmap);
    if (std::string(c.file) == "jpg") path = report.Write("p.jpg", &jpeg);
    if (std::string(c.file) == "gif") path = report.WriteBytes("p.gif", std::string(gif.begin(), gif.end()));
    if (std::string(c.file) == "missing.bmp") path += ".missing.bmp";
    EXPECT_EQ(report.Run(path, c.field, c.graphicType), c.printed);
  }
}

TEST(DataImages, ABrokenPictureWhilePrintingStopsTheRun) {
  DataImageReport report;
  const std::string path = report.WriteBytes("broken.jpg", "not a picture");
  try {
    report.Run(path, "Blob", "JPEG");
    FAIL() << "no error";
  } catch (const EPrintError& e) {
    EXPECT_EQ(e.Message(), LoadMessageText(1023) + "\n\n" + LoadMessageText(290));
  }
}

}  // namespace
