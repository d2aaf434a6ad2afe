// Rich text in reports: the engine's formatting, measuring and colouring of ranges, the draw
// command's stream, the components stretching across pages and merging field values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/int_text.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/line_breaks.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/edit/rich_edit.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/components/calc/rp_calc_rtti.h"
#include "report/components/graphics/rp_graphics_rtti.h"
#include "report/components/memo/rp_memo_rtti.h"
#include "report/components/region/rp_region_rtti.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rich_text.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/components/richtext/rp_rtf_engine.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/output/draw_commands/rp_page_dump.h"
#include "report/output/printer/rp_printer.h"
#include "report/devices/screen/rp_screen_device.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace richtexttest {

// Keeps the rectangle of the last EM_FORMATRANGE it formats.
class TRecordingRichEdit : public TrpRichEdit {
  PR_CLASS(TRecordingRichEdit, TrpRichEdit)

 public:
  explicit TRecordingRichEdit(TComponent* AOwner) : TrpRichEdit(AOwner) {}
  void WndProc(TMessage& Message) override {
    if (Message.Msg == EM_FORMATRANGE && Message.LParam != 0)
      Formatted = reinterpret_cast<const FORMATRANGE*>(Message.LParam)->rc;
    inherited::WndProc(Message);
  }
  TRect Formatted{};
};

}  // namespace richtexttest
PR_IMPLEMENT_CLASS(richtexttest::TRecordingRichEdit)

namespace {

using richtexttest::TRecordingRichEdit;

std::string Words(int Count, int PerParagraph) {
  std::string rtf = R"({\rtf1\ansi )";
  for (int i = 0; i < Count; ++i) rtf += "word" + std::to_string(i) + ((i + 1) % PerParagraph == 0 ? "\\par " : " ");
  return rtf + "}";
}

void LoadRtf(TCustomRichEdit* Edit, const std::string& Rtf) {
  TMemoryStream stream;
  stream.WriteBuffer(Rtf.data(), Integer(Rtf.size()));
  stream.SetPosition(0);
  Edit->Lines()->LoadFromStream(&stream);
}

class RichTextEngineTest : public uitest::UiTest {
 protected:
  RichTextEngineTest() : edit_(CreateHiddenRichEdit(nullptr)) {}
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit_;
  TestCanvas canvas_{400, 400};
};

TEST_F(RichTextEngineTest, FormatsIntoTwipsMeasuresAsItDrawsAndFitsWhenOnlyTheBreakIsLeft) {
  std::unique_ptr<TRecordingRichEdit, TObjectDeleter> recording(NewObject<TRecordingRichEdit>(nullptr));
  LoadRtf(recording.get(), Words(5, 5));
  TrpRTFEngine::FormatRange(recording.get(), canvas_.dc(), canvas_.dc(), TRect{100, 100, 400, 400}, {0, -1}, false);
  EXPECT_EQ(recording->Formatted, (TRect{1545, 1500, 6000, 6000}));

  LoadRtf(edit_.get(), Words(80, 9));
  const Integer count = edit_->Document().CharCount();
  for (const Integer start : {0, 17, 40}) {   // also from inside a paragraph
    const TRect rect{0, 0, 150, 60};
    const Integer measured = TrpRTFEngine::FormatRange(edit_.get(), canvas_.dc(), canvas_.dc(), rect, {start, -1}, false);
    EXPECT_EQ(TrpRTFEngine::DrawRichText(edit_.get(), canvas_.dc(), canvas_.dc(), rect, {start, -1}), measured);
    Integer height = 0, last = 0;
    EXPECT_FALSE(TrpRTFEngine::MeasureRange(edit_.get(), canvas_.dc(), height, last, rect, {start, count - 1}));
    EXPECT_EQ(last, measured - 1);   // the last character that fits, never one that does not
    EXPECT_EQ(height, 60);
  }
  // A range whose rest after the last whole line is its closing paragraph break fits.
  LoadRtf(edit_.get(), R"({\rtf1 first\par second\par})");
  const Integer firstBreak = 5;
  Integer height = 0, last = 0;
  EXPECT_TRUE(TrpRTFEngine::MeasureRange(edit_.get(), canvas_.dc(), height, last, TRect{0, 0, 300, 300}, {0, firstBreak}));
  EXPECT_GE(last, firstBreak);
}

TEST_F(RichTextEngineTest, HeightsFollowTheFontsAndTheLines) {
  LoadRtf(edit_.get(), R"({\rtf1 small {\fs48 big} small})");
  const TRect rect{0, 0, 300, 300};
  EXPECT_EQ(TrpRTFEngine::CalcMaxFontHeight(edit_.get(), canvas_.dc(), rect, {0, -1}), 32);   // 24 points, 96 dpi
  const Integer oneLine = TrpRTFEngine::CalcHeight(edit_.get(), canvas_.dc(), rect, {0, -1});
  EXPECT_GE(oneLine, 32);
  EXPECT_EQ(TrpRTFEngine::FormatRange(edit_.get(), canvas_.dc(), canvas_.dc(), TRect{0, 0, 300, oneLine}, {0, -1}, false),
            edit_->Document().CharCount());
  LoadRtf(edit_.get(), Words(120, 12));
  const Integer tall = TrpRTFEngine::CalcHeight(edit_.get(), canvas_.dc(), rect, {0, -1});
  // The height found takes the whole text, and one line less would not.
  const Integer count = edit_->Document().CharCount();
  EXPECT_GE(TrpRTFEngine::FormatRange(edit_.get(), canvas_.dc(), canvas_.dc(), TRect{0, 0, 300, tall}, {0, -1}, false),
            count);
  EXPECT_LT(TrpRTFEngine::FormatRange(edit_.get(), canvas_.dc(), canvas_.dc(), TRect{0, 0, 300, tall - 20}, {0, -1}, false),
            count);
}

TEST_F(RichTextEngineTest, BackColoursSearchesAndProtectedText) {
  struct BackCase {
    const char* rtf;
    TColor restore;
    bool flag;
  };
  const BackCase cases[] = {
      {R"({\rtf1 black})", TColor(0xFFFFFF), true},
      {R"({\rtf1{\colortbl ;\red255\green255\blue255;}\cf1 white})", TColor(0), true},
      {R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 red})", TColor(0xFFFFFF), false},
  };
  for (const BackCase& c : cases) {
    LoadRtf(edit_.get(), c.rtf);
    edit_->SelectAll();
    bool flag = false;
    EXPECT_EQ(TrpRTFEngine::SetSelectionBackColor(edit_.get(), TColor(0x00FFFF), flag), c.restore) << c.rtf;
    EXPECT_EQ(flag, c.flag) << c.rtf;
    EXPECT_EQ(edit_->SelAttributes()->BackColor(), TColor(0x00FFFF)) << c.rtf;
  }
  LoadRtf(edit_.get(), R"({\rtf1 one two one {\protect locked}})");
  FINDTEXTA find{{0, -1}, "one"};
  EXPECT_EQ(edit_->Perform(EM_FINDTEXT, 0, reinterpret_cast<LPARAM>(&find)), 0);   // forward, FR_DOWN or not
  edit_->SetSelStart(12);
  edit_->SetSelLength(6);
  edit_->SetSelText("open");
  EXPECT_EQ(edit_->Document().PlainText(), "one two one open");
}

TEST_F(RichTextEngineTest, RichTextLockIsReentrantAndSerialisesThreads) {
  // A report on a worker measures its own control while this thread measures another.
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> other(CreateHiddenRichEdit(nullptr));
  LoadRtf(edit_.get(), Words(200, 10));
  LoadRtf(other.get(), Words(200, 10));
  Integer workerAnswer = 0;
  std::thread worker([&] {
    TestCanvas canvas(300, 300);
    for (int i = 0; i < 5; ++i)
      workerAnswer = TrpRTFEngine::FormatRange(other.get(), canvas.dc(), canvas.dc(), {0, 0, 200, 100}, {0, -1}, false);
  });
  Integer answer = 0;
  for (int i = 0; i < 5; ++i)
    answer = TrpRTFEngine::FormatRange(edit_.get(), canvas_.dc(), canvas_.dc(), {0, 0, 200, 100}, {0, -1}, false);
  worker.join();
  EXPECT_EQ(workerAnswer, answer);
}

TEST_F(RichTextEngineTest, DrawCommandsStreamCompareAndRefuseCraftedCounts) {
  TrpDrawRichText command(nullptr);
  const std::string rtf = Words(12, 4);
  command.RichTextStream()->WriteBuffer(rtf.data(), Integer(rtf.size()));
  command.SetStartCharPos(3);
  command.SetEndCharPos(9);
  TrpDrawRichText copy(nullptr);
  copy.Assign(&command);
  EXPECT_TRUE(copy.IsEqual(&command));
  EXPECT_EQ(copy.RangeText(), "d0 word");
  // Same size, other line count: not equal.
  TrpDrawRichText other(nullptr);
  std::string lines = rtf;
  lines[lines.size() / 2] = '\n';
  other.Assign(&command);
  other.RichTextStream()->SetSize(0);
  other.RichTextStream()->WriteBuffer(lines.data(), Integer(lines.size()));
  EXPECT_FALSE(other.IsEqual(&command));

  TMemoryStream stream;
  stream.WriteComponent(&command);
  stream.SetPosition(0);
  std::unique_ptr<TrpDrawRichText, TObjectDeleter> read(NewObject<TrpDrawRichText>(nullptr));
  stream.ReadComponent(read.get());
  EXPECT_TRUE(read->IsEqual(&command));
  // A count of gigabytes in a stream of a few bytes raises before anything is allocated.
  std::string bytes(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
  const size_t count = bytes.find(std::string("RTFStream")) + 9 + 1 + 4;   // name, vaBinary, envelope length
  ASSERT_LT(count + 4, bytes.size());
  bytes.replace(count, 4, std::string("\xff\xff\xff\x7f", 4));
  TMemoryStream crafted;
  crafted.WriteBuffer(bytes.data(), Integer(bytes.size()));
  crafted.SetPosition(0);
  std::unique_ptr<TrpDrawRichText, TObjectDeleter> refused(NewObject<TrpDrawRichText>(nullptr));
  EXPECT_THROW(crafted.ReadComponent(refused.get()), EReadError);
}

TEST_F(RichTextEngineTest, DrawingColoursItsRunsAndATransparentOneKeepsThePageUnderWhite) {
  TrpDrawRichText command(nullptr);
  const std::string rtf = R"({\rtf1{\colortbl ;\red255\green0\blue0;}\fs40\cf1 RRRR MMMM})";
  command.RichTextStream()->WriteBuffer(rtf.data(), Integer(rtf.size()));
  command.SetStartCharPos(0);
  command.SetEndCharPos(8);
  const auto count = [](const TestCanvas& canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.At(x, y) == colour ? 1 : 0;
    return n;
  };
  TestCanvas page(200, 60, 0xFF0000);   // a blue page
  TCanvas canvas;
  canvas.SetHandle(page.dc());
  command.DrawOnCanvas(&canvas, TRect{0, 0, 200, 60}, page.dc());
  EXPECT_GT(count(page, 0x0000FF), 20);    // the red text
  EXPECT_EQ(count(page, 0xFF0000), 0);     // filled white underneath
  command.SetTransparent(true);
  TestCanvas under(200, 60, 0xFF0000);
  canvas.SetHandle(under.dc());
  command.DrawOnCanvas(&canvas, TRect{0, 0, 200, 60}, under.dc());
  EXPECT_GT(count(under, 0xFF0000), 200 * 60 / 2);   // the page shows where the text leaves white
  // On the screen, through a picture ANDed onto the page.
  command.SetWidth(52917);   // 200 pixels at 96 dpi, in thousandths of a millimetre
  command.SetHeight(15875);
  TestCanvas screen(200, 60, 0xFF0000);
  canvas.SetHandle(screen.dc());
  command.DrawOnScreen(&canvas, TRect{0, 0, 200, 60});
  EXPECT_GT(count(screen, 0xFF0000), 200 * 60 / 2);
  EXPECT_GT(count(screen, 0), 20);   // red ANDed onto blue
  canvas.SetHandle(nullptr);

  // The screen device draws it on its page image, into the rectangle it gives the command.
  std::unique_ptr<TrpPage, TObjectDeleter> onScreen(NewObject<TrpPage>(nullptr));
  onScreen->GetPageDef()->SetmmWidth(100000);
  onScreen->GetPageDef()->SetmmHeight(50000);
  auto* copy = NewObject<TrpDrawRichText>(nullptr);
  copy->Assign(&command);
  copy->SetTransparent(false);
  copy->SetLeft(10000);
  copy->SetTop(10000);
  onScreen->AddDrawCommand(copy);
  std::unique_ptr<TrpScreenDevice, TObjectDeleter> device(NewObject<TrpScreenDevice>(nullptr));
  device->PageRequest()->SetPageSetting(psAll);
  device->ReceivePage(onScreen.get());
  const TRect drawn = device->GetPage()->GetDrawCommands(0)->GetDrawRect();
  int red = 0;
  for (Integer y = drawn.Top; y < drawn.Bottom; ++y)
    for (Integer x = drawn.Left; x < drawn.Right; ++x) red += device->PageImage()->Canvas()->Pixels(x, y) == clRed;
  EXPECT_GT(red, 20);
}

// ---- On the printer ----

// RTF of Text (code page 874 bytes) in Tahoma 12 points, each byte above 127 written as \'hh.
std::string ThaiRtf(std::string_view Text) {
  std::string rtf = R"({\rtf1\ansi\ansicpg874{\fonttbl{\f0\fcharset222 Tahoma;}}{\colortbl ;\red255\green0\blue0;}\f0\fs24 )";
  static const char* const kHex = "0123456789abcdef";
  for (const char ch : Text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 128) rtf += ch;
    else rtf += std::string("\\'") + kHex[byte >> 4] + kHex[byte & 15];
  }
  return rtf + "}";
}

bool IsThaiMark(char16_t Unit) { return Unit == 0x0E31 || (Unit >= 0x0E34 && Unit <= 0x0E3A) || (Unit >= 0x0E47 && Unit <= 0x0E4E); }

class RichTextPrinterTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    TPrintDestination office = MakeDestination("Office", true, {{"iso_a4", 21000, 29700}}, {}, 1);
    spooler_.AddDestination(office);
    spooler_.SetDefaultDestinationName("Office");
    unit_.Start(&spooler_);
  }
  TempFolder folder_;
  TFakePrintSpooler spooler_;
  PrinterUnitScope unit_;
};

// Drawn line by line on the 600-dpi printer: every line ends where a line may break (after a
// blank or between two Thai words), none starts with a mark, and drawing answers as measuring
// does; the job's page shows the red run in red and the black text in black.
TEST_F(RichTextPrinterTest, LinesEndAtThaiWordsAndBlanksAndARunKeepsItsColour) {
  TrpPrinter printer;
  printer.BeginDoc();
  printer.NewPage();
  HDC dc = printer.GetDeviceContext();
  ASSERT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  const std::string thai("ภาษาไทยเป็นภาษาที่สวยงามพนักงานได้รับเงินเดือนทุกสิ้นเดือน"_cp874);
  std::string text;
  for (int i = 0; i < 6; ++i) text += thai + " payroll import " + thai;
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(CreateHiddenRichEdit(nullptr));
  LoadRtf(edit.get(), ThaiRtf(text));
  std::u16string units;
  for (const TRichRun& run : edit->Document().Paragraphs.at(0).Runs) units += RichTextToUnicode(run.Text, run.Format.CharSet);
  ASSERT_EQ(units.size(), text.size());
  const std::vector<bool> breaks = gdi::LineBreaks(units);

  // A rectangle 1200 pixels wide and one and a half lines high takes one line a call.
  const Integer lineHeight = TrpRTFEngine::CalcMaxFontHeight(edit.get(), dc, TRect{}, {0, -1});
  Integer start = 0, top = 600, afterBlank = 0, betweenThai = 0;
  while (start < Integer(units.size())) {
    const TRect rect{600, top, 1800, top + lineHeight * 3 / 2};
    const Integer measured = TrpRTFEngine::FormatRange(edit.get(), dc, dc, rect, {start, -1}, false);
    const Integer end = TrpRTFEngine::DrawRichText(edit.get(), dc, dc, rect, {start, -1});
    EXPECT_EQ(end, measured) << start;
    ASSERT_GT(end, start);
    if (end < Integer(units.size())) {
      EXPECT_TRUE(breaks[size_t(end)]) << "a line ends inside a word at " << end;
      EXPECT_FALSE(IsThaiMark(units[size_t(end)])) << "a line starts with a mark at " << end;
      (units[size_t(end) - 1] == u' ' ? afterBlank : betweenThai) += 1;
    }
    start = end;
    top += lineHeight * 3 / 2;
  }
  EXPECT_GT(afterBlank, 0);
  EXPECT_GT(betweenThai, 0);

  // A red run and black text, drawn by the command on the printer's canvas.
  TrpDrawRichText command(nullptr);
  const std::string rtf = R"({\rtf1{\colortbl ;\red255\green0\blue0;}\fs40 MMMM {\cf1 MMMM}})";
  command.RichTextStream()->WriteBuffer(rtf.data(), Integer(rtf.size()));
  command.SetStartCharPos(0);
  command.SetEndCharPos(9);
  const TRect box{2400, 600, 4200, 1200};
  command.DrawOnCanvas(printer.GetCanvas(), box, dc);
  printer.EndDoc();
  if (access("/usr/bin/pdftoppm", X_OK) != 0) GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed";
  // Only the command's box is rendered (pdftoppm's crop, in pixels of the page).
  Integer offsetLeft = 0, offsetTop = 0, offsetRight = 0, offsetBottom = 0;
  printer.GetPageOffsets(offsetLeft, offsetTop, offsetRight, offsetBottom);
  const int width = box.Right - box.Left, height = box.Bottom - box.Top;
  const std::string job = folder_ / "job.pdf", root = folder_ / "box";
  std::ofstream(job, std::ios::binary) << spooler_.Jobs().back().Document;
  const std::string crop = " -x " + std::to_string(box.Left + offsetLeft) + " -y " + std::to_string(box.Top + offsetTop) +
                           " -W " + std::to_string(width) + " -H " + std::to_string(height);
  ASSERT_EQ(std::system(("/usr/bin/pdftoppm -r 600 -aa no -aaVector no -singlefile" + crop + " " + job + " " + root).c_str()), 0);
  std::ifstream in(root + ".ppm", std::ios::binary);
  std::string magic;
  int readWidth = 0, readHeight = 0, max = 0;
  in >> magic >> readWidth >> readHeight >> max;
  in.get();
  ASSERT_EQ(readWidth, width);
  std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
  int red = 0, black = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    red += rgb[i] > 200 && rgb[i + 1] < 60 && rgb[i + 2] < 60 ? 1 : 0;
    black += rgb[i] < 60 && rgb[i + 1] < 60 && rgb[i + 2] < 60 ? 1 : 0;
  }
  EXPECT_GT(red, 500);
  EXPECT_GT(black, 500);
}

// ---- In reports ----

struct RichRange {
  Integer page, start, end;
  std::string text;
};

class RichTextReportTest : public uitest::UiTest {
 protected:
  RichTextReportTest() { InitializeUnits(RichTextUnits()); }

  TrpRichText* AddRich(TrpBand* Band, const std::string& Rtf, Integer Height = 10000) {
    auto* rich = report_->AddObject<TrpRichText>(Band, "", 0, Height);
    rich->SetBounds(1000, 0, 120000, Height);
    rich->SetRichText(Rtf);
    return rich;
  }
  // The rich text commands of the page log, with the page each lies on.
  std::vector<RichRange> Ranges(const std::string& Log) {
    std::vector<RichRange> ranges;
    Integer page = 0;
    static const std::regex pageLine(R"(^-- page (\d+))");
    static const std::regex richLine(R"(^TrpDrawRichText -?\d+ -?\d+ -?\d+ -?\d+ (-?\d+) (-?\d+) ?(.*)$)");
    std::istringstream lines(Log);
    for (std::string line; std::getline(lines, line);) {
      std::smatch match;
      if (std::regex_search(line, match, pageLine)) page = Integer(std::stoi(match[1]));
      else if (std::regex_match(line, match, richLine))
        ranges.push_back({page, Integer(std::stoi(match[1])), Integer(std::stoi(match[2])), match[3]});
    }
    return ranges;
  }
  static std::string Unescaped(const std::string& Text) {
    return std::regex_replace(Text, std::regex(R"(\\r\\n)"), "\r\n");
  }

  std::unique_ptr<TEngineReport> report_ = std::make_unique<TEngineReport>();
};

TEST_F(RichTextReportTest, AStretchingTextPrintsFollowingRangesOnThreePagesNothingLostOrRepeated) {
  report_->SetData({"R1"});
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  detail->SetPrintHeight(phDynamic);
  TrpRichText* rich = AddRich(detail, Words(1500, 15));
  rich->SetStretch(true);
  const std::string log = report_->Request(psAll);
  const std::vector<RichRange> ranges = Ranges(log);
  ASSERT_GE(ranges.size(), 3u) << log;
  std::string joined;
  for (size_t i = 0; i < ranges.size(); ++i) {
    EXPECT_EQ(ranges[i].page, Integer(i + 1));
    EXPECT_EQ(ranges[i].start, i == 0 ? 0 : ranges[i - 1].end + 1) << i;
    joined += Unescaped(ranges[i].text);
  }
  EXPECT_EQ(joined, rich->PlainText());
  // Page 2 generated again from the cache equals its first generation.
  const std::string second = report_->Request(psSinglePage, {2});
  EXPECT_EQ(Ranges(second).front().start, ranges[1].start);
  EXPECT_EQ(Ranges(second).front().end, ranges[1].end);
}

// A text stretching over pages puts on each page the paragraphs its range lies in, not the whole
// text: the pages archive, read back and dump the same ranges as they were made, the ranges follow
// each other through the whole text, each page draws its range as the whole text's command (the
// form archives written before carry) draws it, and a reader that does not know the text offset
// still reads each page's own range in the text the page carries.
TEST_F(RichTextReportTest, ATextOverThreePagesArchivesReadsBackAndDumpsTheSameRanges) {
  std::string rtf = R"({\rtf1\ansi{\colortbl ;\red200\green0\blue0;})";
  for (int p = 0; p < 70; ++p) {
    rtf += R"(\pard\fi360\li180\sb120 )";
    for (int w = 0; w < 40; ++w) {
      const std::string word = "w" + std::to_string(p * 40 + w);
      rtf += (w % 9 == 4 ? R"({\b )" + word + "}" : w % 11 == 7 ? R"({\cf1 )" + word + "}" : word) + " ";
    }
    rtf += "\\par ";
  }
  rtf += "}";
  report_->SetData({"R1"});
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  detail->SetPrintHeight(phDynamic);
  TrpRichText* rich = AddRich(detail, rtf);
  rich->SetStretch(true);
  const std::string whole = rich->GetRichText();
  struct Made {
    std::string bytes, dump;
    std::unique_ptr<TrpDrawRichText, TObjectDeleter> command;
  };
  std::vector<Made> made;
  auto publish = report_->Report()->Engine()->OnPageReady;
  report_->Report()->Engine()->OnPageReady = [&made, publish](TrpCustomEngine* Engine) {
    TrpPage* page = Engine->GetPage();
    if (!page->Calculation()) {
      Made one;
      TMemoryStream stream;
      stream.WriteComponent(page);
      one.bytes.assign(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
      one.dump = PageDumpText(page);
      for (Integer i = 0; i < page->GetDrawCommandCount(); ++i)
        if (auto* command = dynamic_cast<TrpDrawRichText*>(page->GetDrawCommands(i))) {
          one.command.reset(NewObject<TrpDrawRichText>(nullptr));
          one.command->Assign(command);
        }
      made.push_back(std::move(one));
    }
    publish(Engine);
  };
  const std::vector<RichRange> ranges = Ranges(report_->Request(psAll));
  ASSERT_GE(ranges.size(), 3u);
  ASSERT_EQ(made.size(), ranges.size());
  std::string joined;
  Int64 carried = 0;
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    TrpDrawRichText& command = *made[i].command;
    EXPECT_EQ(ranges[i].start, i == 0 ? 0 : ranges[i - 1].end + 1);
    EXPECT_EQ(command.StartCharPos() + command.TextOffset(), ranges[i].start);
    joined += Unescaped(ranges[i].text);
    // Its own part of the text: a fraction of the whole.
    carried += command.RichTextStream()->Size();
    EXPECT_LT(command.RichTextStream()->Size() * 2, Int64(whole.size()));

    // Read back from the archive: the same page dump.
    TMemoryStream archive;
    archive.WriteBuffer(made[i].bytes.data(), Integer(made[i].bytes.size()));
    archive.SetPosition(0);
    std::unique_ptr<TrpPage, TObjectDeleter> read(NewObject<TrpPage>(nullptr));
    archive.ReadComponent(read.get());
    EXPECT_EQ(PageDumpText(read.get()), made[i].dump);

    // The whole text and the range in it, as archives written before carry a page: the same text,
    // drawn pixel for pixel the same.
    TrpDrawRichText old(nullptr);
    old.Assign(&command);
    old.RichTextStream()->SetSize(0);
    old.RichTextStream()->WriteBuffer(whole.data(), Integer(whole.size()));
    old.SetStartCharPos(ranges[i].start);
    old.SetEndCharPos(ranges[i].end);
    old.SetTextOffset(0);
    EXPECT_EQ(old.RangeText(), command.RangeText());
    const int width = int(command.Width() * 96 / 25400), height = int(command.Height() * 96 / 25400);
    TestCanvas mine(width, height), theirs(width, height);
    TCanvas canvas;
    canvas.SetHandle(mine.dc());
    made[i].command->DrawOnCanvas(&canvas, TRect{0, 0, width, height}, mine.dc());
    canvas.SetHandle(theirs.dc());
    old.DrawOnCanvas(&canvas, TRect{0, 0, width, height}, theirs.dc());
    canvas.SetHandle(nullptr);
    int differ = 0, inked = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        differ += mine.At(x, y) != theirs.At(x, y) ? 1 : 0;
        inked += mine.At(x, y) != 0xFFFFFF ? 1 : 0;
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(inked, 1000);

    // A reader that does not know the offset's trailer: the page's own range of its own text.
    std::string unknown = made[i].bytes;
    const size_t tag = unknown.find("TOFS");
    ASSERT_EQ(tag != std::string::npos, command.TextOffset() != 0);
    if (tag == std::string::npos) continue;
    unknown.replace(tag, 4, "XXXX");
    TMemoryStream older;
    older.WriteBuffer(unknown.data(), Integer(unknown.size()));
    older.SetPosition(0);
    std::unique_ptr<TrpPage, TObjectDeleter> again(NewObject<TrpPage>(nullptr));
    older.ReadComponent(again.get());
    ASSERT_EQ(again->GetDrawCommandCount(), 1);
    const auto* plain = dynamic_cast<const TrpDrawRichText*>(again->GetDrawCommands(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->TextOffset(), 0);
    EXPECT_EQ(plain->StartCharPos(), command.StartCharPos());
    EXPECT_EQ(plain->RangeText(), command.RangeText());
  }
  EXPECT_EQ(joined, rich->PlainText());
  // The pages together carry the text about once (a paragraph cut by a page break twice).
  EXPECT_LT(carried, Int64(whole.size()) * 3 / 2);
}

// A report generated on a worker while this thread, as the interface does, measures another
// control: each gets the answers it gets alone (the lock serialises their formatting and each
// control keeps its own lines).
TEST_F(RichTextReportTest, AReportOnAWorkerWhileTheInterfaceMeasuresAnotherRichEdit) {
  report_->SetData({"R1"});
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  detail->SetPrintHeight(phDynamic);
  AddRich(detail, Words(1500, 15))->SetStretch(true);
  report_->Request(psAll);   // from the second run on, every page knows the page count
  const std::string alone = report_->Request(psAll);

  std::unique_ptr<TCustomRichEdit, TObjectDeleter> other(CreateHiddenRichEdit(nullptr));
  LoadRtf(other.get(), Words(300, 7));
  TestCanvas canvas(300, 300);
  const auto measure = [&] {
    Integer height = 0, last = 0;
    TrpRTFEngine::MeasureRange(other.get(), canvas.dc(), height, last, TRect{0, 0, 150, 120}, {40, -1});
    return std::pair{last, TrpRTFEngine::CalcHeight(other.get(), canvas.dc(), TRect{0, 0, 150, 5000}, {40, -1})};
  };
  const auto expected = measure();

  // A fixed number of measurings once the worker runs: looping until it ends could starve it of
  // the lock for long.
  std::string onWorker;
  std::atomic<bool> started{false};
  std::thread worker([&] {
    started = true;
    onWorker = report_->Request(psAll);
  });
  while (!started.load()) std::this_thread::yield();
  for (int round = 0; round < 10; ++round) EXPECT_EQ(measure(), expected) << round;
  worker.join();
  EXPECT_EQ(onWorker, alone);
}

TEST_F(RichTextReportTest, AStaticBandPrintsTheTextOnceAndALineTallerThanThePageFails) {
  report_->SetData({"R1"});
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  TrpRichText* rich = AddRich(detail, Words(1500, 15));
  rich->SetStretch(true);
  detail->SetPrintHeight(phStatic);   // stretching made it dynamic
  const std::vector<RichRange> ranges = Ranges(report_->Request(psAll));
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].start, 0);

  auto tall = std::make_unique<TEngineReport>();
  tall->SetData({"R1"});
  auto* band = tall->AddBand<TrpDetailBand>(20000);
  band->SetPrintHeight(phDynamic);
  auto* huge = tall->AddObject<TrpRichText>(band, "", 0, 10000);
  huge->SetBounds(1000, 0, 120000, 10000);
  huge->SetRichText(R"({\rtf1\fs3000 X})");
  huge->SetStretch(true);
  try {
    tall->Request(psAll);
    ADD_FAILURE() << "a line taller than the page was printed";
  } catch (const EPrintError& e) {
    EXPECT_EQ(e.Message().rfind("Cannot generate report.", 0), 0u) << e.Message();
  }
}

TEST_F(RichTextReportTest, MailMergeReplacesMarkersAndTagsFromTheTemplate) {
  TrpTextPipeline* data = report_->SetData({"Alice,7", "Bob,8"});
  data->GetFieldForName("F1")->SetFieldAlias("Name");
  data->GetFieldForName("F2")->SetDataType(dtInteger);
  report_->AddPipeline("Other", {"Zed,1"});
  struct MergeCase {
    const char* rtf;
    const char* merged;   // the first record's text
  };
  const MergeCase cases[] = {
      {R"({\rtf1 Dear <F1> and <Name>, <Nope> <> >x<})", "Dear Alice and Alice, <Nope> <> >x<"},
      {R"({\rtf1 <dbtext>F1</dbtext>!})", "Alice!"},
      {R"({\rtf1 <DBTEXT DATAPIPELINE='Other'>F1</DBTEXT>})", "Zed"},
      {R"({\rtf1 <DBTEXT DISPLAYFORMAT='000'>F2</DBTEXT>})", "007"},
      {R"({\rtf1 </DBTEXT> kept <DBTEXT>F1</DBTEXT>})", "</DBTEXT> kept Alice"},
      {R"({\rtf1 <DBTEXT>F1</DBTEXT> <DBTEXT>none</DBTEXT>.})", "Alice ."},
  };
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  for (const MergeCase& c : cases) {
    TrpRichText* rich = AddRich(detail, c.rtf);
    rich->SetMailMerge(true);
    const std::vector<RichRange> ranges = Ranges(report_->Request(psAll));
    ASSERT_EQ(ranges.size(), 2u) << c.rtf;
    EXPECT_EQ(ranges[0].text, c.merged) << c.rtf;
    FreeObject(rich);
  }
  // A value holding its own marker goes in once; MailMerge off replaces nothing.
  report_ = std::make_unique<TEngineReport>();
  report_->SetData({"<F1>,1"});
  TrpRichText* rich = AddRich(report_->AddBand<TrpDetailBand>(20000), R"({\rtf1 [<F1>]})");
  int merges = 0;
  rich->OnMailMerge = [&merges](TObject*) { ++merges; };
  rich->SetMailMerge(true);
  EXPECT_EQ(Ranges(report_->Request(psAll)).at(0).text, "[<F1>]");
  EXPECT_GT(merges, 0);
  merges = 0;
  rich->SetRichText(R"({\rtf1 [<F1>] x})");
  rich->SetMailMerge(false);
  EXPECT_EQ(Ranges(report_->Request(psAll)).at(0).text, "[<F1>] x");
  EXPECT_EQ(merges, 0);
}

// Inside a sub-report the merge reads the child report's pipeline and record: both pipelines have
// a field F2, the main report's holding the key of the child records.
TEST_F(RichTextReportTest, MailMergeInASubReportTakesTheChildReportsRecord) {
  TrpTextPipeline* parents = report_->SetData({"Ann,K1", "Ben,K2"});
  TrpTextPipeline* children = report_->AddPipeline("Children", {"K1,Kim", "K1,Kai", "K2,Kit"});
  children->AddLink(parents, "F2", "F1");
  TrpBand* detail = report_->AddBand<TrpDetailBand>(20000);
  auto* sub = report_->AddObject<TrpSubReport>(detail, "Sub", 0, 10000);
  sub->CreateReport(report_->Report());
  TrpChildReport* child = sub->GetReport();
  child->SetDataPipeline(children);
  auto* childDetail = NewObject<TrpDetailBand>(child->Owner());
  childDetail->SetReport(child);
  childDetail->SetHeightMM(5000);
  TrpRichText* rich = AddRich(childDetail, R"({\rtf1 Name <F2> <DBTEXT>F2</DBTEXT>})", 5000);
  rich->SetMailMerge(true);
  std::vector<std::string> texts;
  const std::string log = report_->Request(psAll);
  for (const RichRange& range : Ranges(log)) texts.push_back(range.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Name Kim Kim", "Name Kai Kai", "Name Kit Kit"})) << log;
}

TEST_F(RichTextReportTest, EachMergedLetterOverPagesShowsItsOwnRecord) {
  report_->SetData({"Alice", "Bob", "Carol"});
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  detail->SetPrintHeight(phDynamic);
  std::string rtf = R"({\rtf1\ansi To <F1>:\par )";
  for (int i = 0; i < 1400; ++i) rtf += "w" + std::to_string(i) + (i % 12 == 11 ? "\\par " : " ");
  rtf += R"(Yours, <F1>\par})";
  TrpRichText* rich = AddRich(detail, rtf);
  rich->SetStretch(true);
  rich->SetMailMerge(true);
  // Each letter starts at character 0 and continues where its last page ended.
  std::vector<std::string> letters;
  std::vector<int> pages;
  for (const RichRange& range : Ranges(report_->Request(psAll))) {
    if (range.start == 0) letters.emplace_back(), pages.push_back(0);
    ASSERT_FALSE(letters.empty());
    letters.back() += Unescaped(range.text);
    ++pages.back();
  }
  ASSERT_EQ(letters.size(), 3u);
  for (const int count : pages) EXPECT_GE(count, 2);   // every letter continues on a next page
  const char* names[] = {"Alice", "Bob", "Carol"};
  for (size_t letter = 0; letter < 3; ++letter) {
    EXPECT_EQ(letters[letter].rfind(std::string("To ") + names[letter] + ":", 0), 0u) << letters[letter].substr(0, 20);
    EXPECT_NE(letters[letter].find(std::string("Yours, ") + names[letter]), std::string::npos) << letter;
  }
}

// A text pipeline whose fields cannot be read.
class TUnreadablePipeline : public TrpTextPipeline {
 public:
  using TrpTextPipeline::TrpTextPipeline;
  std::string GetFieldAsString(const std::string& /*FieldName*/) override { throw Exception("the field cannot be read"); }
};

TEST_F(RichTextReportTest, DataRichTextReadsItsFieldOrItsEvent) {
  report_->SetData({"{\\rtf1 from the field}"});
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  auto* rich = report_->AddObject<TrpDBRichText>(detail, "", 0, 10000);
  rich->SetBounds(1000, 0, 120000, 10000);
  rich->SetDataPipeline(report_->Report()->DataPipeline());
  rich->SetDataField("F1");
  EXPECT_EQ(Ranges(report_->Request(psAll)).at(0).text, "from the field");
  rich->OnGetRichText = [](TObject*, std::string& Text) { Text = ""; };
  EXPECT_EQ(Ranges(report_->Request(psAll)).at(0).text, "");   // an empty event answer empties it
  rich->OnGetRichText = nullptr;
  EXPECT_EQ(Ranges(report_->Request(psAll)).at(0).text, "from the field");   // an empty script answer falls back

  // A field that cannot be read gives message 414's text instead.
  std::unique_ptr<TUnreadablePipeline, TObjectDeleter> broken(new TUnreadablePipeline(nullptr));
  broken->SetFileName(static_cast<TrpTextPipeline*>(report_->Report()->DataPipeline())->FileName());
  broken->SetFileType(ftComma);
  broken->CreateField("F1", dtString, 20);
  broken->Open();
  rich->SetDataPipeline(broken.get());
  rich->SetDataField("F1");
  EXPECT_EQ(rich->PlainText(), LoadMessageText(kMessageFieldUnreadable));
  rich->SetDataPipeline(nullptr);
}

// A text of 100 paragraphs, over three pages or more of the band below, whose words start with Letter.
std::string PagesOfWords(char Letter) {
  std::string rtf = R"({\rtf1\ansi )";
  for (int p = 0; p < 100; ++p) {
    for (int w = 0; w < 30; ++w) {
      const std::string word = Letter + std::to_string(p * 30 + w);
      rtf += (w % 7 == 3 ? R"({\b )" + word + "}" : word) + " ";
    }
    rtf += "\\par ";
  }
  return rtf + "}";
}

// A data rich text continued over pages is loaded once per record (its control unchanged from a
// record's first page to its last), yet each record shows its own field: the ranges follow each
// other through that record's text, the first record's ranges are those a rich text holding the
// same text prints, and every page archives, reads back and dumps the same.  A value equal to the
// one before keeps the loaded text; an event answering another text on a continuation page is
// loaded there.
TEST_F(RichTextReportTest, ADataRichTextOverPagesLoadsOncePerRecordAndShowsEachRecordsField) {
  const std::string a = PagesOfWords('a'), b = PagesOfWords('b');
  // The ranges a rich text holding a prints on its own.
  std::vector<RichRange> expected;
  {
    report_->SetData({"R1"});
    auto* detail = report_->AddBand<TrpDetailBand>(20000);
    detail->SetPrintHeight(phDynamic);
    AddRich(detail, a)->SetStretch(true);
    expected = Ranges(report_->Request(psAll));
    ASSERT_GE(expected.size(), 3u);
  }
  std::string plainA, plainB;
  {
    TrpRichText* probe = AddRich(report_->Detail(), a);
    plainA = probe->PlainText();
    probe->SetRichText(b);
    plainB = probe->PlainText();
    FreeObject(probe);
  }

  report_ = std::make_unique<TEngineReport>();
  report_->SetData({a, b, b, a});
  auto* detail = report_->AddBand<TrpDetailBand>(20000);
  detail->SetPrintHeight(phDynamic);
  auto* rich = report_->AddObject<TrpDBRichText>(detail, "", 0, 10000);
  rich->SetBounds(1000, 0, 120000, 10000);
  rich->SetDataPipeline(report_->Report()->DataPipeline());
  rich->SetDataField("F1");
  rich->SetStretch(true);
  // The control's change count as each page's part of the text printed.
  std::vector<Integer> counts;
  detail->AfterPrint = [&counts, rich](TObject*) {
    if (rich->StartCharPos() >= 0) counts.push_back(rich->RichEdit()->ChangeCount());
  };
  std::vector<std::pair<std::string, std::string>> archived;   // each page's bytes and dump
  auto publish = report_->Report()->Engine()->OnPageReady;
  report_->Report()->Engine()->OnPageReady = [&archived, publish](TrpCustomEngine* Engine) {
    TrpPage* page = Engine->GetPage();
    if (!page->Calculation()) {
      TMemoryStream stream;
      stream.WriteComponent(page);
      archived.emplace_back(std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size())),
                            PageDumpText(page));
    }
    publish(Engine);
  };
  const std::vector<RichRange> ranges = Ranges(report_->Request(psAll));
  ASSERT_EQ(counts.size(), ranges.size());
  // Split into records: each starts at character 0.
  std::vector<std::vector<size_t>> records;
  for (size_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i].start == 0) records.emplace_back();
    ASSERT_FALSE(records.empty());
    records.back().push_back(i);
  }
  ASSERT_EQ(records.size(), 4u);
  const std::string* plains[] = {&plainA, &plainB, &plainB, &plainA};
  for (size_t r = 0; r < records.size(); ++r) {
    SCOPED_TRACE("record " + std::to_string(r + 1));
    ASSERT_GE(records[r].size(), 2u);
    std::string joined;
    for (size_t k = 0; k < records[r].size(); ++k) {
      const RichRange& range = ranges[records[r][k]];
      if (k > 0) {
        EXPECT_EQ(range.start, ranges[records[r][k - 1]].end + 1);
      }
      joined += Unescaped(range.text);
      // Loaded on the record's first page only.
      EXPECT_EQ(counts[records[r][k]], counts[records[r][0]]) << k;
    }
    EXPECT_EQ(joined, *plains[r]);
  }
  // The first record's pages as the rich text's; b loaded after a, a after b; b's twin kept.
  ASSERT_EQ(records[0].size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(ranges[k].start, expected[k].start) << k;
    EXPECT_EQ(ranges[k].end, expected[k].end) << k;
    EXPECT_EQ(ranges[k].text, expected[k].text) << k;
  }
  EXPECT_NE(counts[records[1][0]], counts[records[0][0]]);
  EXPECT_EQ(counts[records[2][0]], counts[records[1][0]]);
  EXPECT_NE(counts[records[3][0]], counts[records[2][0]]);
  // Every page reads back from its archive into the same dump.
  ASSERT_FALSE(archived.empty());
  for (size_t i = 0; i < archived.size(); ++i) {
    TMemoryStream stream;
    stream.WriteBuffer(archived[i].first.data(), Integer(archived[i].first.size()));
    stream.SetPosition(0);
    std::unique_ptr<TrpPage, TObjectDeleter> read(NewObject<TrpPage>(nullptr));
    stream.ReadComponent(read.get());
    EXPECT_EQ(PageDumpText(read.get()), archived[i].second) << "page " << i + 1;
  }

  // An event answering b from the second page on: the second page shows b's characters from where
  // the first page's range of a ended (nothing stale of a).
  report_ = std::make_unique<TEngineReport>();
  report_->SetData({"R1"});
  detail = report_->AddBand<TrpDetailBand>(20000);
  detail->SetPrintHeight(phDynamic);
  rich = report_->AddObject<TrpDBRichText>(detail, "", 0, 10000);
  rich->SetBounds(1000, 0, 120000, 10000);
  rich->SetStretch(true);
  int asked = 0;
  Integer firstEnd = -1;
  rich->OnGetRichText = [&](TObject*, std::string& Text) { Text = ++asked == 1 || firstEnd < 0 ? a : b; };
  detail->AfterPrint = [&](TObject*) {
    if (firstEnd < 0) firstEnd = rich->EndCharPos();
  };
  const std::vector<RichRange> changed = Ranges(report_->Request(psAll));
  ASSERT_GE(changed.size(), 3u);
  EXPECT_EQ(changed[0].text, expected[0].text);
  EXPECT_EQ(changed[1].start, changed[0].end + 1);
  // Character positions count a paragraph break as one character.
  const auto range = [&changed](const std::string& Plain) {
    return std::regex_replace(Plain, std::regex("\r\n"), "\r")
        .substr(size_t(changed[1].start), size_t(changed[1].end - changed[1].start + 1));
  };
  const std::string second = std::regex_replace(Unescaped(changed[1].text), std::regex("\r\n"), "\r");
  EXPECT_EQ(second, range(plainB));
  EXPECT_NE(second, range(plainA));
}

// With every component library started as the tool starts them, the registry holds the twenty
// report components on their three palette pages; the rich texts are the last to come.
TEST_F(RichTextReportTest, StartUpPutsTheTwentyComponentsOnThreePalettePages) {
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits({rpCalcUnit, rpGraphicsUnit, rpMemoUnit, rpRegionUnit});
  InitializeUnits(BarcodeUnits());
  InitializeUnits(Barcode2DUnits());
  TrpRegList* registry = ReportComponentRegistry();
  ASSERT_NE(registry, nullptr);
  std::vector<std::string> components;
  for (Integer i = 0; i < registry->Count(); ++i) {
    const auto* entry = static_cast<const TrpRegComponent*>(registry->Objects(i));
    components.push_back(entry->ToolbarName() + " " + IntToStr(entry->ToolbarPosition()) + " " +
                         entry->ComponentClass()->ClassName());
  }
  std::sort(components.begin(), components.end());
  EXPECT_EQ(components, (std::vector<std::string>{
                            "Advanced Components 0 TrpRegion", "Advanced Components 1 TrpSubReport",
                            "Advanced Components 2 TrpPageBreak", "Data Components 0 TrpDBText",
                            "Data Components 1 TrpDBMemo", "Data Components 10 TrpDB2DBarCode",
                            "Data Components 2 TrpDBRichText", "Data Components 3 TrpDBCalc",
                            "Data Components 4 TrpDBImage", "Data Components 5 TrpDBBarCode",
                            "Standard Components 0 TrpLabel", "Standard Components 1 TrpMemo",
                            "Standard Components 10 Trp2DBarCode", "Standard Components 2 TrpRichText",
                            "Standard Components 3 TrpSystemVariable", "Standard Components 4 TrpVariable",
                            "Standard Components 5 TrpImage", "Standard Components 6 TrpShape",
                            "Standard Components 7 TrpLine", "Standard Components 8 TrpBarCode"}));
}

}  // namespace
