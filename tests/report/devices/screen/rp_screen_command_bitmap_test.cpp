// A command drawn alone on a screen page (the output library's DrawCommandToBitmap, filled by the
// preview's unit) and the PDF renderer of commands without one of their own, which places that
// bitmap as a picture, alone and through the PDF device: a self-drawing test command stands for
// bar codes and rich text.
#include "report/devices/screen/rp_screen_command_bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/draw_commands/rp_command_bitmap.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/devices/pdf/rp_pdf_device.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_generic.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "report/devices/screen/rp_preview_units.h"
#include "screen_test_commands.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/test_pages.h"

namespace {

// Writes what it was given to place: name, place and size, and the picture's pixel size; keeps
// the commands so a test sees them still alive after later renderings.
class GenericTestPictures : public TrpPDFRenderer {
  PR_CLASS(GenericTestPictures, TrpPDFRenderer)

 public:
  TClass DrawCommandClass() const override { return TrpDrawImage::StaticClass(); }
  void Render() override {
    auto* image = static_cast<TrpDrawImage*>(DrawCommand());
    Placed.push_back(image);
    WriteLine(image->ImageName() + " " + std::to_string(image->Left()) + " " + std::to_string(image->Top()) + " " +
              std::to_string(image->Width()) + " " + std::to_string(image->Height()) + " " +
              std::to_string(image->Picture()->Width()) + "x" + std::to_string(image->Picture()->Height()) + " " +
              FormatNumber(PageHeight()));
  }

  static inline std::vector<TrpDrawImage*> Placed;
};

using StampPtr = std::unique_ptr<ScreenTestStamp, TObjectDeleter>;

// 10 mm, 5 mm, 26 mm, 13 mm: 38, 19, 98 and 49 screen pixels at 100 % (at 96 pixels per inch).
StampPtr GenericTestStamp(Integer Left = 10000) {
  StampPtr stamp(NewObject<ScreenTestStamp>(nullptr));
  stamp->SetLeft(Left);
  stamp->SetTop(5000);
  stamp->SetWidth(26000);
  stamp->SetHeight(13000);
  return stamp;
}

std::string GenericTestText(TMemoryStream& Stream) {
  return std::string(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

}  // namespace

class CommandBitmapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartPageUnits();
    InitializeUnits({rpScreenDeviceUnit});
    InitializeUnits(ReportPDFUnits());
  }
};

PR_IMPLEMENT_CLASS(ScreenTestStamp)
PR_IMPLEMENT_CLASS(GenericTestPictures)

TEST_F(CommandBitmapTest, HoldsExactlyTheCommandsPixelsAtTheZoom) {
  PagePtr page = MakeTestPage(1, 1);
  StampPtr other = GenericTestStamp(0);
  ScreenTestStamp* stamp = GenericTestStamp().release();
  page->AddDrawCommand(other.release());
  page->AddDrawCommand(stamp);
  struct Case {
    Integer zoom, width, height;
  };
  // At 200 % the edges are the doubled pixel positions: 2 x (38 + 98) - 2 x 38 across, 2 x (19 + 49) - 2 x 19 down.
  for (const Case& c : {Case{100, 98, 49}, Case{200, 196, 98}}) {
    SCOPED_TRACE(c.zoom);
    const std::unique_ptr<TBitmap> bitmap = DrawCommandToBitmap(stamp, c.zoom, clLime);
    ASSERT_EQ(bitmap->Width(), c.width);
    ASSERT_EQ(bitmap->Height(), c.height);
    TCanvas* canvas = bitmap->Canvas();
    EXPECT_EQ(canvas->Pixels(0, 0), clBlue);
    EXPECT_EQ(canvas->Pixels(c.width / 2 - 1, c.height / 2 - 1), clBlue);
    EXPECT_EQ(canvas->Pixels(c.width - 1, 0), clRed);
    // What the command leaves undrawn shows the background asked for.
    EXPECT_EQ(canvas->Pixels(0, c.height - 1), clLime);
    EXPECT_EQ(canvas->Pixels(c.width - 1, c.height - 1), clLime);
  }
  // A command of no size, or less, gives an empty picture.
  for (Integer width : {0, -30000}) {
    StampPtr flat = GenericTestStamp();
    flat->SetWidth(width);
    EXPECT_TRUE(DrawCommandToBitmap(flat.get(), 100, clLime)->Empty());
  }
  // The command stays where it was on its own page.
  EXPECT_EQ(stamp->Page(), page.get());
  ASSERT_EQ(page->GetDrawCommandCount(), 2);
  EXPECT_EQ(page->GetDrawCommands(1), stamp);
}

TEST_F(CommandBitmapTest, WithoutAScreenDeviceNothingIsDrawn) {
  StampPtr stamp = GenericTestStamp();
  const TrpCommandBitmapHook screen = SetCommandBitmapHook(nullptr);
  EXPECT_THROW(DrawCommandToBitmap(stamp.get(), 100, clWhite), EPrintError);
  SetCommandBitmapHook(screen);
  EXPECT_NE(DrawCommandToBitmap(stamp.get(), 100, clWhite), nullptr);
}

TEST_F(CommandBitmapTest, GenericRendererPlacesNumberedPicturesAtTheCommandsPlace) {
  // The PDF writer's picture renderer replaced for the test's length.
  const TClass pictures = TrpPDFRendererManager().FindRendererClass(TrpDrawImage::StaticClass());
  TrpPDFRendererManager::RegisterRenderer(GenericTestPictures::StaticClass());
  GenericTestPictures::Placed.clear();
  TMemoryStream content;
  {
    TrpPDFRendererManager manager;
    StampPtr first = GenericTestStamp(), second = GenericTestStamp(40000);
    TrpPDFRenderer* renderer = manager.GetRenderer(first.get());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->ClassType(), TrpPDFRendererGeneric::StaticClass());
    EXPECT_EQ(manager.GetRenderer(second.get()), renderer);
    for (ScreenTestStamp* stamp : {first.get(), second.get()}) {
      renderer->SetDrawCommand(stamp);
      renderer->SetStream(&content);
      renderer->SetPageHeight(842);
      renderer->Render();
    }
    // The first picture command lives on after the second rendering, until the renderer goes.
    ASSERT_EQ(GenericTestPictures::Placed.size(), 2u);
    EXPECT_EQ(GenericTestPictures::Placed[0]->ImageName(), "rpGeneric0");

    first->Fails = true;
    renderer->SetDrawCommand(first.get());
    EXPECT_THROW(renderer->Render(), std::runtime_error);
  }
  // At natural size: the picture is the command's pixels at 100 %.
  EXPECT_EQ(GenericTestText(content),
            "rpGeneric0 10000 5000 26000 13000 98x49 842.0\r\n"
            "rpGeneric1 40000 5000 26000 13000 98x49 842.0\r\n");
  TrpPDFRendererManager::UnRegisterRenderer(GenericTestPictures::StaticClass());

  // Nothing can place the picture.
  StampPtr stamp = GenericTestStamp();
  TrpPDFRendererGeneric renderer;
  renderer.SetDrawCommand(stamp.get());
  renderer.SetStream(&content);
  EXPECT_THROW(renderer.Render(), EPrintError);
  TrpPDFRendererManager::RegisterRenderer(pictures);
}

// A PDF file of a page with two self-drawing commands: each is a picture of its own, at its
// natural size, for the real reader.
TEST_F(CommandBitmapTest, PdfDeviceWritesSelfDrawingCommandsAsPictures) {
  if (std::system("command -v pdfimages > /dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils";
  PagePtr page = MakeTestPage(1, 1);
  page->GetPageDef()->SetmmWidth(210000);
  page->GetPageDef()->SetmmHeight(297000);
  page->AddDrawCommand(GenericTestStamp().release());
  page->AddDrawCommand(GenericTestStamp(40000).release());
  TempFolder folder;
  const std::string file = folder / "stamps.pdf";
  TrpPDFDevice device;
  device.SetFileName(file);
  device.StartJob();
  device.ReceivePage(page.get());
  device.EndJob();

  const std::string listFile = folder / "images.txt";
  ASSERT_EQ(std::system(("pdfimages -list " + file + " > " + listFile).c_str()), 0);
  const std::string list = ReadRawFile(listFile);
  std::istringstream rows(list);
  std::string row;
  std::vector<std::string> sizes;
  while (std::getline(rows, row)) {
    std::istringstream fields(row);
    std::string pageNo, num, type, width, height;
    if (fields >> pageNo >> num >> type >> width >> height && type == "image") sizes.push_back(width + "x" + height);
  }
  EXPECT_EQ(sizes, (std::vector<std::string>{"98x49", "98x49"})) << list;
}
