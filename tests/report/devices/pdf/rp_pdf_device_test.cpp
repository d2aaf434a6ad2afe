// The PDF device over small pages: the file's objects page by page, pages it skips, the outline
// left out, cancelling, opening the finished file, its settings, and the real readers on a page of
// texts (Thai among them), shapes, lines and a picture.
#include "report/devices/pdf/rp_pdf_device.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "pdf_render_fixture.h"
#include "pdf_test_document.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/float_math.h"
#include "platform/os/files/file_ops.h"
#include "platform/shims/shell/shell_execute.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_font.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page_def.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "tests/support/os/file_size_limit.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/test_pages.h"

namespace {

// Stands for the report outline's command, which the device knows by its registered class name.
class TrpOutlineDrawCommand : public TrpDrawCommand {
  PR_CLASS(TrpOutlineDrawCommand, TrpDrawCommand)

 public:
  using TrpDrawCommand::TrpDrawCommand;
};

PR_IMPLEMENT_CLASS(TrpOutlineDrawCommand)

// A filled rectangle on Page (no font, no picture).
void AddDeviceTestShape(TrpPage* Page) {
  auto* shape = NewObject<TrpDrawShape>(nullptr);
  shape->SetLeft(10000);
  shape->SetTop(10000);
  shape->SetWidth(20000);
  shape->SetHeight(5000);
  shape->SetPage(Page);
}

TrpDrawText* AddDeviceTestText(TrpPage* Page, const std::string& Text, Integer Top, const char* FontName = "Arial") {
  auto* text = NewObject<TrpDrawText>(nullptr);
  text->SetText(Text);
  TFont font;
  font.SetName(FontName);
  font.SetSize(12);
  text->SetFont(&font);
  text->SetLeft(20000);
  text->SetTop(Top);
  text->SetWidth(120000);
  text->SetHeight(6000);
  text->SetPage(Page);
  return text;
}

class PdfDeviceTest : public ::testing::Test {
 protected:
  PdfDeviceTest() { StartPageUnits(); }

  // One job of Device over Pages into "out.pdf"; the file's bytes.
  std::string RunJob(TrpPDFDevice& Device, const std::vector<PagePtr>& Pages) {
    Device.SetFileName(file_);
    Device.StartJob();
    for (const PagePtr& page : Pages) Device.ReceivePage(page.get());
    Device.EndJob();
    return ReadRawFile(file_);
  }

  PdfUnitsScope units_;
  TempFolder folder_;
  std::string file_ = folder_ / "out.pdf";
};

TEST_F(PdfDeviceTest, ThreePagesAreAContentAndAPageObjectEach) {
  std::vector<PagePtr> pages;
  for (Integer no = 1; no <= 3; ++no) {
    pages.push_back(MakeTestPage(no, 3));
    AddDeviceTestShape(pages.back().get());
  }
  TrpPDFDevice device;
  const std::string file = RunJob(device, pages);
  const PdfFileObjects read(file);
  ASSERT_EQ(read.Problem, "");
  EXPECT_EQ(file.substr(0, 10), "%PDF-1.3\r\n");
  EXPECT_EQ(read.Size, 12);
  EXPECT_NE(read.Objects.at(5).find("/Kids[\r\n7 0 R\r\n9 0 R\r\n11 0 R\r\n]\r\n/Count 3"), std::string::npos)
      << read.Objects.at(5);
  for (Integer content : {6, 8, 10}) {
    EXPECT_NE(PdfInflatedStream(read.Objects.at(content)).find(" re\r\nB\r\n"), std::string::npos);
    EXPECT_NE(read.Objects.at(content + 1).find("/Contents " + std::to_string(content) + " 0 R"), std::string::npos);
  }
  // The paper of the page's own definition.
  const TrpPageDef* paper = pages[0]->GetPageDef();
  const std::string box =
      "/MediaBox [0 0 " + std::to_string(Round(TrpPDFUtils::MMThousandthsToPoints(paper->mmWidth()))) + " " +
      TrpPDFUtils::FormatNumber(TrpPDFUtils::MMThousandthsToPoints(paper->mmHeight())) + "]";
  EXPECT_NE(read.Objects.at(7).find(box), std::string::npos) << read.Objects.at(7);
  EXPECT_EQ(device.DeviceName(), "PDF");
  EXPECT_EQ(GetDeviceClassByName("pdf"), TrpPDFDevice::StaticClass());
  EXPECT_EQ(device.DefaultExt(), "pdf");
  EXPECT_EQ(device.FileFilter(), "PDF files|*.pdf");
  EXPECT_EQ(device.Description(0), "PDF File");
}

// A page that is not final is not written, but the cancel dialog still shows it; an outline
// command writes nothing.
TEST_F(PdfDeviceTest, DiscardedPagesAndTheOutlineWriteNothing) {
  RegisterClass(TrpOutlineDrawCommand::StaticClass());
  std::vector<PagePtr> pages;
  pages.push_back(MakeTestPage(1, 2, false));
  AddDeviceTestShape(pages.back().get());
  pages.push_back(MakeTestPage(2, 2));
  NewObject<TrpOutlineDrawCommand>(nullptr)->SetPage(pages.back().get());
  TrpCustomCancelDialog dialog(nullptr);
  TrpPDFDevice device;
  device.SetCancelDialog(&dialog);
  std::vector<std::string> progress;
  const std::string file = [&] {
    device.SetFileName(file_);
    device.StartJob();
    for (const PagePtr& page : pages) {
      device.ReceivePage(page.get());
      progress.push_back(dialog.PrintProgress());
    }
    device.EndJob();
    return ReadRawFile(file_);
  }();
  UnRegisterClass(TrpOutlineDrawCommand::StaticClass());
  const PdfFileObjects read(file);
  ASSERT_EQ(read.Problem, "");
  EXPECT_EQ(read.Size, 8);   // the fixed five, one content object, one page
  EXPECT_EQ(PdfInflatedStream(read.Objects.at(6)), "");
  EXPECT_NE(progress[0].find(file_), std::string::npos) << progress[0];
  EXPECT_NE(progress[1], progress[0]);
}

// A cancelled job runs the common cancellation and leaves no file; a following EndJob writes
// nothing.
TEST_F(PdfDeviceTest, ACancelledJobLeavesNoFile) {
  TrpPDFDevice device;
  bool cancelled = false;
  device.OnJobCancelled = [&](TObject*) { cancelled = true; };
  device.SetFileName(file_);
  device.StartJob();
  PagePtr page = MakeTestPage(1, 1);
  AddDeviceTestShape(page.get());
  device.ReceivePage(page.get());
  // Written beside the file until the job ends.
  ASSERT_FALSE(FileExists(file_));
  device.CancelJob();
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(device.JobRunning());
  EXPECT_TRUE(device.JobCancelled());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));   // nor its temporary file
  device.EndJob();
  EXPECT_FALSE(FileExists(file_));
  // The device writes the next job whole, from object 1.
  std::vector<PagePtr> pages;
  pages.push_back(MakeTestPage(1, 1));
  EXPECT_EQ(PdfFileObjects(RunJob(device, pages)).Size, 8);
}

// A write the file does not take (a file size limit here, as a full disk) ends the job, whether it
// fails while pages are written or when the end writes the rest: the error names the file and the
// cause, no file is left, and the job's end writes nothing more.  So does freeing a running device.
TEST_F(PdfDeviceTest, AFailedWriteOrAFreedDeviceLeavesNoFile) {
  for (const bool onAPage : {true, false}) {
    SCOPED_TRACE(onAPage ? "on a page" : "at the end");
    TrpPDFDevice device;
    device.SetFileName(file_);
    std::string failure;
    {
      const FileSizeLimit limit(64);
      device.StartJob();
      try {
        // The writes gather in blocks of 64 KB: a few hundred pages fill one.
        for (Integer no = 1; no <= (onAPage ? 2000 : 1); ++no) {
          const PagePtr page = MakeTestPage(no, 2000);
          AddDeviceTestShape(page.get());
          device.ReceivePage(page.get());
        }
        if (!onAPage) device.EndJob();
      } catch (const EWriteError& e) {
        failure = e.Message();
      }
    }
    EXPECT_EQ(failure, "Unable to write " + file_ + ": File too large");
    EXPECT_FALSE(device.JobRunning());
    device.EndJob();
    EXPECT_FALSE(FileExists(file_));
  }
  auto device = std::make_unique<TrpPDFDevice>();
  device->SetFileName(file_);
  device->StartJob();
  const PagePtr page = MakeTestPage(1, 1);
  device->ReceivePage(page.get());
  device.reset();
  EXPECT_FALSE(FileExists(file_));
}

// With OpenPDFFile the finished file is opened by the system's "open"; without it nothing starts.
TEST_F(PdfDeviceTest, TheFinishedFileIsOpenedWhenTheSettingsSaySo) {
  std::vector<std::string> opened;
  const TShellLauncher before = SetShellLauncher([&](const std::string& Verb, const std::string& Text) {
    opened.push_back(Verb + " " + Text);
    return std::intptr_t(42);
  });
  std::vector<PagePtr> pages;
  pages.push_back(MakeTestPage(1, 1));
  for (bool open : {false, true}) {
    TrpPDFDevice device;
    device.PDFSettings()->SetOpenPDFFile(open);
    RunJob(device, pages);
  }
  SetShellLauncher(before);
  EXPECT_EQ(opened, (std::vector<std::string>{"open " + file_}));
}

// The producer hands its settings to the device through the device class's scripting description
// and the published property: a copy, the unpublished image reuse included.
TEST_F(PdfDeviceTest, SettingsGivenAreCopiedWhole) {
  TrpPDFSettings settings;
  settings.SetCacheImages(false);
  settings.SetTitle("Payroll");
  settings.SetCompressionLevel(TrpCompressionLevel::clNone);
  TrpPDFDevice device;
  ASSERT_TRUE(IsPublishedProp(TrpPDFDevice::StaticClass(), "PDFSettings"));
  TscValue value;
  value.ObjectValue = &settings;
  ASSERT_TRUE(GetRTTI(TrpPDFDevice::StaticClass())->SetPropValue(&device, "PDFSettings", value));
  EXPECT_NE(device.PDFSettings(), &settings);
  EXPECT_FALSE(device.PDFSettings()->CacheImages());
  EXPECT_EQ(device.PDFSettings()->Title(), "Payroll");
  EXPECT_EQ(device.PDFSettings()->CompressionLevel(), TrpCompressionLevel::clNone);
}

// The information dictionary's title: the settings' Title when they name one, else the document
// name the pages carry; a job of no page has only the settings to go by.  A Thai name is UTF-16 in
// hexadecimal, which a reader shows as the name.
TEST_F(PdfDeviceTest, TheTitleIsTheDocumentNameUnlessTheSettingsNameOne) {
  const std::string thai("เงินเดือน"_cp874);
  struct Case {
    std::string settingsTitle, documentName;
    Integer pages;
    std::string written;
  } cases[] = {{"", "Payroll (June)", 2, "(Payroll \\(June\\))"},
               {"Costs", "Payroll (June)", 1, "(Costs)"},
               {"", "", 1, "()"},
               {"Costs", "Payroll", 0, "(Costs)"},
               {"", thai, 1, "<FEFF0E400E070E340E190E400E140E370E2D0E19>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settingsTitle + "/" + c.documentName);
    std::vector<PagePtr> pages;
    for (Integer no = 1; no <= c.pages; ++no) {
      pages.push_back(MakeTestPage(no, c.pages));
      pages.back()->SetDocumentName(no == 1 ? c.documentName : "later page");
    }
    TrpPDFDevice device;
    device.PDFSettings()->SetTitle(c.settingsTitle);
    const PdfFileObjects read(RunJob(device, pages));
    ASSERT_EQ(read.Problem, "");
    EXPECT_NE(read.Objects.at(3).find("/Title " + c.written + "\r\n"), std::string::npos) << read.Objects.at(3);
    EXPECT_EQ(read.Size, 6 + 2 * c.pages);
  }
  if (PdfToolOutput("command -v pdfinfo").empty()) return;
  EXPECT_NE(PdfToolOutput("pdfinfo " + file_).find("Title:           เงินเดือน\n"), std::string::npos)
      << PdfToolOutput("pdfinfo " + file_);
}

// A page of everything the renderers write, through the real readers: the checker finds no
// fault, the texts read back in order (Thai as UTF-8), the Thai face is embedded as a subset.
TEST_F(PdfDeviceTest, RealReadersAcceptAPageOfEveryKind) {
  if (PdfToolOutput("command -v qpdf pdftotext pdffonts").empty()) GTEST_SKIP() << "qpdf and poppler-utils";
  PagePtr page = MakeTestPage(1, 1);
  AddDeviceTestShape(page.get());
  auto* line = NewObject<TrpDrawLine>(nullptr);
  line->SetTop(40000);
  line->SetWidth(100000);
  line->SetHeight(2000);
  line->SetWeight(1);
  line->SetPage(page.get());
  AddDeviceTestText(page.get(), "Total (2026)", 50000);
  AddDeviceTestText(page.get(), std::string("สมชาย ใจดี"_cp874), 60000, "Tahoma");
  TrpDrawText* memo = AddDeviceTestText(page.get(), "", 70000);
  memo->SetIsMemo(true);
  memo->SetTextAlignment(taFullJustified);
  TStringList lines;
  lines.Add("Second line of a memo");
  lines.Add("ends here");
  memo->SetWrappedText(&lines);
  memo->SetHeight(12000);
  TrpDrawText* turned = AddDeviceTestText(page.get(), "Turned", 100000);
  turned->SetAngle(90);
  turned->SetWidth(6000);
  turned->SetHeight(30000);
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(20, 10);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  auto* image = NewObject<TrpDrawImage>(nullptr);
  image->SetPicture(&picture);
  image->SetTop(150000);
  image->SetWidth(20000);
  image->SetHeight(20000);
  image->SetPage(page.get());
  std::vector<PagePtr> pages;
  pages.push_back(std::move(page));
  TrpPDFDevice device;
  RunJob(device, pages);
  EXPECT_NE(PdfToolOutput("qpdf --check " + file_).find("No syntax or stream encoding errors"), std::string::npos)
      << PdfToolOutput("qpdf --check " + file_);
  const std::string text = PdfToolOutput("pdftotext -raw " + file_ + " -");
  const std::size_t total = text.find("Total (2026)"), name = text.find("สมชาย ใจดี");
  EXPECT_NE(total, std::string::npos) << text;
  EXPECT_NE(name, std::string::npos) << text;
  EXPECT_LT(total, name);
  EXPECT_NE(text.find("ends here"), std::string::npos) << text;
  EXPECT_NE(PdfToolOutput("pdffonts " + file_).find("TrueType          Custom           yes yes yes"),
            std::string::npos)
      << PdfToolOutput("pdffonts " + file_);
}

}  // namespace
