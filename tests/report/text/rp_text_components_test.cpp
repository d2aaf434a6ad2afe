// The text components: angles, auto-size by alignment, print rectangles against their band's
// state, the save order, streaming, and the data-bound text's values on generated pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/filers/form_image.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/window_classes/edit/edit_units.h"
#include "report/text/rp_custom_text.h"
#include "report/text/rp_db_text.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_page.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/engine/rp_engine.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace componenttest {

// A pipeline of one record whose fields hold the values a test gives.
class TValuesPipeline : public TrpDataPipeline {
  PR_CLASS(TValuesPipeline, TrpDataPipeline)

 public:
  explicit TValuesPipeline(TComponent* AOwner) : TrpDataPipeline(AOwner) {}
  std::map<std::string, std::pair<TrpDataType, Variant>> Fields;
  bool Failing = false;
  bool GetActive() const override { return true; }
  TrpDataType GetFieldDataType(const std::string& FieldName) override { return Fields.at(FieldName).first; }
  Variant GetFieldValue(const std::string& FieldName) override {
    if (Failing) throw EDataError("Record not found");
    return Fields.at(FieldName).second;
  }
};

// Stands for a script's OnGetText: brackets the text it hears.
class TTextScript : public TrpCommunicator {
 public:
  TTextScript() : TrpCommunicator(nullptr) { EventMask().set(kEventGetText); }
  void EventNotify(TrpCommunicator*, Integer, TscParamList* Params) override {
    std::string text;
    Params->GetParamValue(Params->IndexOf("Text"), text);
    Params->SetParamValue(Params->IndexOf("Text"), "[" + text + "]");
  }
};

// An owner publishing the save handler old templates named on their texts.
class TSaveHandlerOwner : public TComponent {
  PR_CLASS(TSaveHandlerOwner, TComponent)

 public:
  explicit TSaveHandlerOwner(TComponent* AOwner) : TComponent(AOwner) {}
  void LabelSave(TObject* /*Sender*/, std::string& Text) { Text = "<" + Text + ">"; }
  void Clicked(TObject* /*Sender*/) {}
};

}  // namespace componenttest
PR_IMPLEMENT_CLASS(componenttest::TValuesPipeline)
PR_PUBLISH(componenttest::TSaveHandlerOwner) {
  p.Method("LabelSave", &componenttest::TSaveHandlerOwner::LabelSave);
  p.Method("Clicked", &componenttest::TSaveHandlerOwner::Clicked);
}

namespace {

using componenttest::TTextScript;
using componenttest::TValuesPipeline;

class TextComponentTest : public uitest::UiTest {
 protected:
  TextComponentTest() { InitializeUnits(ReportComponentsUnits()); }

  template <class T = TrpLabel>
  T* NewText(TrpBand* band, const std::string& caption = {}) {
    auto* text = new T(report_->Report()->Owner());
    if (band != nullptr) text->SetBand(band);
    if (!caption.empty()) text->SetCaption(caption);
    return text;
  }

  // A data-bound text of the report's pipeline's field F1 on Band, 20 mm wide and Height high.
  TrpDBText* NewFieldText(TrpBand* band, Integer height = 4000) {
    auto* text = NewText<TrpDBText>(band);
    text->SetDataPipeline(report_->Report()->DataPipeline());
    text->SetDataField("F1");
    text->SetBounds(1000, 0, 20000, height);
    return text;
  }

  std::unique_ptr<TEngineReport> report_ = std::make_unique<TEngineReport>();
};

TEST_F(TextComponentTest, AnglesNormaliseAndTurnWordWrapOff) {
  TrpLabel* label = NewText(nullptr, "Quarterly");
  label->SetWordWrap(true);
  label->SetTextAlignment(taFullJustified);
  EXPECT_EQ(label->TextAlignment(), taLeftJustified) << "only memos justify";
  const Integer flatWidth = label->mmWidth(), flatHeight = label->mmHeight();
  label->SetAngle(-90);
  EXPECT_EQ(label->Angle(), 270);
  EXPECT_FALSE(label->WordWrap());
  EXPECT_EQ(label->mmWidth(), flatHeight) << "turned upright, the box turns too";
  EXPECT_EQ(label->mmHeight(), flatWidth);
  label->SetWordWrap(true);
  EXPECT_FALSE(label->WordWrap()) << "no wrapping at an angle";

  const Integer turnedWidth = label->mmWidth(), turnedHeight = label->mmHeight();
  label->SetBounds(label->mmLeft(), label->mmTop(), 100, 100);
  label->SetAngle(400);
  EXPECT_EQ(label->Angle(), 270) << "out of range: ignored";
  EXPECT_EQ(label->mmWidth(), turnedWidth) << "but the box is sized again";
  EXPECT_EQ(label->mmHeight(), turnedHeight);
  label->SetAngle(0);
  label->SetWordWrap(true);
  EXPECT_TRUE(label->WordWrap());
}

// The DT_CALCRECT width of a caption in the label's font, thousandths of a millimetre.
Integer CaptionWidth(TrpLabel* label, const std::string& caption) {
  TBitmap bitmap;
  bitmap.Canvas()->SetFont(label->Font());
  bitmap.Canvas()->TextWidth({});
  TRect rect{};
  DrawTextA(bitmap.Canvas()->Handle(), caption.data(), static_cast<int>(caption.size()), &rect,
            DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | DT_EXTERNALLEADING);
  return ToMMThousandths(static_cast<float>(rect.Right), utScreenPixels, 0, nullptr);
}

TEST_F(TextComponentTest, AutoSizeKeepsTheEdgeItsAlignmentNames) {
  for (bool bordered : {false, true}) {
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
      TrpLabel* label = NewText(nullptr);
      label->SetAlignment(alignment);
      label->SetBounds(50000, 1000, 20000, 4000);
      Integer frame = 0;
      if (bordered) {
        label->Border()->SetWeight(2);
        label->Border()->SetBorderPositions(TrpBorderPositions{bpLeft, bpRight});
        frame = 2 * label->Border()->GetMMWeight();
        label->SetCaption("x");  // the first adjustment after the sides changed keeps the left edge
      }
      const Integer left = label->mmLeft(), width = label->mmWidth();
      const std::string caption = "Net pay total";
      label->SetCaption(caption);
      EXPECT_EQ(label->mmWidth(), CaptionWidth(label, caption) + frame) << int(alignment) << " bordered " << bordered;
      const Integer grown = label->mmWidth() - width;
      switch (alignment) {
        case taLeftJustify: EXPECT_EQ(label->mmLeft(), left); break;
        case taRightJustify: EXPECT_EQ(label->mmLeft() + label->mmWidth(), left + width) << bordered; break;
        default: EXPECT_EQ(label->mmLeft(), left - grown / 2) << "half, truncated toward zero"; break;
      }
    }
  }
  TrpLabel* label = NewText(nullptr);
  EXPECT_THROW(
      {
        label->SetAlignment(static_cast<TAlignment>(3));
        label->AdjustBounds(100, 100);
      },
      EDesignError);
}

// A band whose generation state a test sets by hand.
class TextPrintRectTest : public TextComponentTest {
 protected:
  TextPrintRectTest() {
    band_ = report_->AddBand<TrpHeaderBand>(20000);
    band_->SetPrintRect(TRect{10000, 30000, 200000, 50000});
    band_->SetPageBottom(287000);
    band_->SetCurrentPosition(60000);
  }
  TRect Generated(TrpLabel* label) {
    label->StartGeneration();
    label->SetDrawComponent(true);
    label->Generate();
    return label->PrintRect();
  }
  TrpHeaderBand* band_;
};

TEST_F(TextPrintRectTest, PlacedShiftedAndStretchedFromTheBand) {
  TrpLabel* label = NewText(band_, "Total");
  label->SetAutoSize(false);
  label->SetBounds(2000, 3000, 15000, 4000);
  EXPECT_EQ(Generated(label), (TRect{12000, 33000, 27000, 37000}));
  EXPECT_TRUE(label->GenerationComplete());
  EXPECT_EQ(label->SpaceUsed(), 4000);

  // Moved up by the band's partial adjustment, but never above the band's top: a band moved on
  // whole (adjustment 0) with a text a designer's auto-size grew upward (mmTop -24 mm) put it 5.65 mm
  // above the paper, and one above its band printed over the page header.
  band_->SetPartialGeneration(true);
  const struct {
    Integer mmTop, adjustment, top;
  } moves[] = {{3000, 2500, 30500}, {3000, 3000, 30000}, {3000, 4000, 30000}, {-24000, 0, 30000}, {-2000, -2000, 30000}};
  for (const auto& move : moves) {
    label->SetBounds(2000, move.mmTop, 15000, 4000);
    band_->SetPartialAdjustment(move.adjustment);
    EXPECT_EQ(Generated(label).Top, move.top) << move.mmTop << " moved up by " << move.adjustment;
  }
  band_->SetPartialGeneration(false);
  label->SetBounds(2000, -2000, 15000, 4000);
  EXPECT_EQ(Generated(label), (TRect{12000, 30000, 27000, 34000})) << "above its band on its first page";
  label->SetBounds(2000, 3000, 15000, 4000);

  // Stretching to the band's bottom, but never past the page's.
  label->SetStretchWithParent(true);
  EXPECT_EQ(Generated(label), (TRect{12000, 33000, 27000, 60000}));
  band_->SetPageBottom(50000);
  EXPECT_EQ(Generated(label).Bottom, 50000);
  label->SetStretchWithParent(false);
  band_->SetPageBottom(287000);

  // Shifting: it keeps its distance below the band's largest stretching object.
  auto* stretching = report_->AddObject<TStretchText>(band_, "Notes", 1000, 2000);
  stretching->SetPrintRect(TRect{11000, 31000, 16000, 31000});
  stretching->SetSpaceUsed(9000);
  band_->SetMaxStretchable(stretching);
  band_->SetSpaceUsed(25000);
  label->SetShiftWithParent(true);
  EXPECT_EQ(Generated(label).Top, 31000 + 9000 + 3000 - (1000 + 2000));

  // A dynamic band without room: out of space, generated again on the next page.
  label->SetShiftWithParent(false);
  band_->SetPrintHeight(phDynamic);
  band_->SetPageBottom(35000);
  Generated(label);
  EXPECT_TRUE(label->OutOfSpace());
  EXPECT_FALSE(label->GenerationComplete());
}

// Lengths a design sets beyond any page (a template refuses them; code and scripts may set them):
// the print positions saturate instead of wrapping round to a place on the page.
TEST_F(TextPrintRectTest, LengthsBeyondAnyPageSaturateInsteadOfWrapping) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  TrpLabel* label = NewText(band_, "Far");
  label->SetAutoSize(false);
  label->SetBounds(kMax - 1000, 3000, kMax, 4000);
  EXPECT_EQ(Generated(label), (TRect{kMax, 33000, kMax, 37000}));
  label->SetBounds(2000, kMax - 1000, 15000, kMax);
  band_->SetPrintHeight(phDynamic);
  Generated(label);
  EXPECT_TRUE(label->OutOfSpace());
  auto* stretching = report_->AddObject<TStretchText>(band_, "FarNotes", kMax - 1000, kMax);
  stretching->StartGeneration();
  stretching->SetDrawComponent(true);
  stretching->Generate();
  EXPECT_EQ(stretching->PrintRect().Top, kMax);
  EXPECT_EQ(stretching->PrintRect().Bottom, kMax);
  EXPECT_TRUE(stretching->OutOfSpace());
}

TEST_F(TextPrintRectTest, ThreeWrappedLinesTakeThreeLineHeights) {
  TrpLabel* label = NewText(band_);
  label->SetWordWrap(true);
  label->SetBounds(2000, 3000, CaptionWidth(label, "total") + 100, 4000);
  label->SetCaption("Net pay total");
  Generated(label);
  ASSERT_NE(label->WrappedLines(), nullptr);
  EXPECT_EQ(label->WrappedLines()->Text(), "Net\r\npay\r\ntotal\r\n");
  // Measured on the layout's canvas, as every device lays the text out.
  const auto measuring = TrpMeasuringCanvas::ForLayout(label->GetPrinter());
  measuring->UseFont(label->Font());
  TEXTMETRICA metrics{};
  GetTextMetricsA(measuring->Canvas()->Handle(), &metrics);
  const Integer line = ToMMThousandths(static_cast<float>(metrics.tmHeight + metrics.tmExternalLeading),
                                       measuring->Unit(), 1, measuring->Printer());
  EXPECT_EQ(label->SpaceUsed(), 3 * line);
  EXPECT_EQ(label->PrintRect().Bottom - label->PrintRect().Top, 3 * line);
}

// A number its box cannot show whole prints the fill mark, upright, on a wrapped text's one line and
// turned alike, and keeps the whole text for the text files; a text with words whose number the box
// cuts, at either end, keeps its words beside the mark; the report hears of it once a component and
// page; a text whose cut falls outside its number keeps its clipping.
TEST_F(TextPrintRectTest, ANumberItsBoxCannotShowWholePrintsTheFillMark) {
  std::vector<std::string> told;
  report_->Report()->OnHiddenNumber = [&](TObject*, TComponent* Component, Integer Page, const std::string& Value) {
    told.push_back(Component->Name() + " page " + std::to_string(Page) + ": " + Value);
  };
  const std::string number = "-12,345.67";
  TrpLabel* probe = NewText(band_, number);
  const auto measuring = TrpMeasuringCanvas::ForLayout(probe->GetPrinter());
  measuring->UseFont(probe->Font());
  const auto widthOf = [&](const std::string& Text) {
    return ToMMThousandths(static_cast<float>(measuring->Canvas()->TextWidth(Text)), measuring->Unit(), 0,
                           measuring->Printer());
  };
  const Integer width = widthOf(number);
  const std::string net = "Net 1,234,567.89", signedNet = "-Net 12,345.67", thai(std::string("ยอด 1,234,567.89"_cp874));
  const std::string amountInWords = "1,234,567.89 baht only";
  const Integer amount = widthOf("1,234,567.89");
  constexpr TAlignment left = taLeftJustify, right = taRightJustify;
  struct Case {
    const char* what;
    std::string caption;
    Integer angle;
    bool wrap;
    TAlignment alignment;
    Integer boxWidth, boxHeight;
    bool hidden;
    std::string words = {};   // what shows before the fill mark
  } cases[] = {
      {"clipped 1 mm short", number, 0, false, left, width - 1000, 4000, true},
      {"just wide enough", number, 0, false, left, width + 400, 4000, false},
      {"a wrapped text's one line", number, 0, true, left, width - 1000, 4000, true},
      {"wrapped on the two lines its box holds", number, 0, true, left, width - 1000, 12000, false},
      // One fit rule for one line and wrapped lines: the width and 0.254 mm (a wrapped line that
      // filled its box lost 0.17 mm of its last digit to the PDF's clip).
      {"one line without room to spare", number, 0, false, right, width, 4000, true},
      {"a wrapped line without room to spare", number, 0, true, right, width, 4000, true},
      {"a wrapped line, just wide enough", number, 0, true, right, width + 400, 4000, false},
      {"turned, 3 mm short", number, 90, false, left, 6000, width - 3000, true},
      {"turned, room to spare", number, 90, false, left, 6000, width + 2000, false},
      // A word before the number: the box cuts the number at its right end or its left one (it
      // showed "Net 1,234,56" or "234,567.89"), the words stay.
      {"a format's word, cut at the right", net, 0, false, left, widthOf(net) - 1000, 4000, true, "Net "},
      {"a format's word, cut at the left", net, 0, false, right, amount - 1000, 4000, true, "Net "},
      {"a Thai word in the data", thai, 0, false, right, amount - 1000, 4000, true, std::string("ยอด "_cp874)},
      {"only the word cut at the left", net, 0, false, right, amount + 1000, 4000, false},
      {"a word, wrapped on one line", net, 0, true, left, widthOf(net) - 1000, 4000, true, "Net "},
      {"a word, turned", net, 90, false, left, 6000, widthOf(net) - 2000, true, "Net "},
      // The sign of a negative amount a format writes before its word belongs to the amount: cut off,
      // "et 12,345.67" read as a positive amount.
      {"a sign before the word", signedNet, 0, false, right, widthOf(signedNet) - 1000, 4000, true, "-Net "},
      {"words cut after the number", amountInWords, 0, false, left, widthOf("1,234,567.89 ba") + 500, 4000, false},
      {"too narrow for its words and a mark", net, 0, false, left, widthOf("Net ") + widthOf("#") / 2 + 254, 4000,
       true},
      // A date-time is one value: its time clipped to "12:3" reads as another.
      {"a date with its time", "31/12/2567 12:34:56", 0, false, left, width - 1000, 4000, true},
  };
  std::vector<std::string> expected;
  TrpLabel* first = nullptr;
  // The page the boxes print on: a hidden number is told once its page is complete and holds the
  // box (one laid out and moved on to a later page is not told for this one: the last box here).
  const PagePtr page = MakeTestPage(0, 1);
  TrpLabel* movedOn = nullptr;
  for (const Case& c : cases) {
    TrpLabel* label = NewText(band_, c.caption);
    label->SetName("Box" + std::to_string(&c - cases));
    label->SetAutoSize(false);
    label->SetAlignment(c.alignment);
    label->SetAngle(c.angle);
    label->SetWordWrap(c.wrap);
    label->SetBounds(2000, 3000, c.boxWidth, c.boxHeight);
    Generated(label);
    TrpDrawText command(nullptr);
    label->PropertiesToDrawCommand(&command);
    if (c.hidden) {
      const std::string& shown = command.Text();
      EXPECT_GT(shown.size(), c.words.size()) << c.what;
      EXPECT_EQ(shown.substr(0, c.words.size()), c.words) << c.what << ": " << Cp874ToUtf8(shown);
      EXPECT_EQ(shown.find_first_not_of(kNumberFillMark, c.words.size()), std::string::npos)
          << c.what << ": " << Cp874ToUtf8(shown);
      EXPECT_EQ(command.HiddenNumber(), c.caption) << c.what;
      if (c.wrap) {
        EXPECT_EQ(command.WrappedText()->Text(), command.Text() + "\r\n") << c.what;
      }
      if (movedOn != nullptr) {
        const std::string& caption = cases[static_cast<std::size_t>(movedOn->Tag())].caption;
        expected.push_back(movedOn->Name() + " page 0: " + caption);
        auto* printed = NewObject<TrpDrawText>(nullptr);
        printed->SetComponent(movedOn);
        printed->SetHiddenNumber(caption);
        printed->SetPage(page.get());
      }
      label->SetTag(static_cast<Integer>(&c - cases));
      movedOn = label;
      if (first == nullptr) first = label;
    } else {
      std::string shown;   // the lines of a wrapped text joined again
      for (const std::string& line : command.ShownLines()) shown += line;
      EXPECT_EQ(shown, c.caption) << c.what;
      EXPECT_TRUE(command.HiddenNumber().empty()) << c.what;
    }
  }
  Generated(first);   // the same page again
  EXPECT_EQ(told, std::vector<std::string>{}) << "told before the page is complete";
  report_->Report()->TellPageTexts(page.get());
  EXPECT_EQ(told, expected);
}

TEST_F(TextPrintRectTest, SaveOrderClampsToTheList) {
  std::vector<TrpLabel*> saved;
  for (int i = 0; i < 3; ++i) {
    saved.push_back(NewText(band_, "S" + std::to_string(i)));
    saved.back()->SetSave(true);
  }
  EXPECT_EQ(saved[2]->GetSaveOrder(), 2);
  saved[2]->SetSaveOrder(-1);
  EXPECT_EQ(saved[2]->GetSaveOrder(), 0);
  EXPECT_EQ(saved[0]->GetSaveOrder(), 1);
  saved[2]->SetSaveOrder(10);
  EXPECT_EQ(saved[2]->GetSaveOrder(), 2);
  saved[1]->SetSave(false);
  EXPECT_EQ(saved[1]->GetSaveOrder(), -1);
  EXPECT_EQ(band_->SaveCount(), 2);
}

TEST_F(TextComponentTest, AGroupBreakingOnATextFollowsItsNameAndLosesItWithIt) {
  report_->SetData({"a,1"});
  TrpGroup* group = report_->AddGroup(1, 1000, 1000);
  TrpLabel* label = NewText(report_->Detail(), "north");
  label->SetName("Region1");
  group->SetBreakType(btCustomField);
  group->SetBreakName("Region1");
  ASSERT_EQ(group->BreakName(), "Region1");
  label->SetName("Area1");
  EXPECT_EQ(group->BreakName(), "Area1");
  delete label;
  EXPECT_EQ(group->BreakName(), "");
}

TEST_F(TextComponentTest, ScriptsReachTheTextsByName) {
  auto* text = NewText<TrpDBText>(report_->Detail());
  TscRTTIClass description = GetRTTI(text->ClassType());
  ASSERT_EQ(description, &TscTrpDBTextRTTI::Class());
  TscPropRec rec;
  ASSERT_TRUE(description->GetPropRec(text->ClassType(), "ongettext", rec));
  EXPECT_EQ(rec.EventID, kEventGetText);
  std::unique_ptr<TscParamList> params = description->GetParams("OnGetText");
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->IndexOf("Text"), 0);
  ASSERT_TRUE(description->GetPropRec(text->ClassType(), "PriorValue", rec));
  EXPECT_TRUE(rec.ReadOnly);
  TscValue value;
  value.BooleanValue = true;
  EXPECT_TRUE(description->SetPropValue(text, "BlankWhenZero", value));
  EXPECT_TRUE(text->BlankWhenZero());
  EXPECT_FALSE(description->SetPropValue(text, "PriorValue", value));
  value.IntegerValue = 5;
  EXPECT_TRUE(description->SetPropValue(text, "SaveLength", value)) << "the text's description answers";
  EXPECT_EQ(text->SaveLength(), 5);
  TscValue read;
  ASSERT_TRUE(description->GetPropValue(text, "FirstPage", read));
  EXPECT_EQ(read.IntegerValue, -1);
  // OnGetText first, then the script, which changes the text through its by-reference parameter.
  TrpLabel* label = NewText(report_->Detail(), "north");
  label->OnGetText = [](TObject*, std::string& value) { value += "-east"; };
  TTextScript script;
  label->AddEventNotify(&script);
  EXPECT_EQ(label->GetText(), "[north-east]");
  label->RemoveEventNotify(&script);
}

std::string LabelBytes(TrpLabel* label) {
  TMemoryStream stream;
  stream.WriteComponent(label);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

TEST_F(TextComponentTest, AWrittenLabelReadsBackToTheSameBytes) {
  for (Integer angle : {0, 90}) {
    TrpLabel* label = NewText(nullptr, "Quarterly");
    label->SetUserName("Quarter" + std::to_string(angle));
    label->SetAngle(angle);
    label->SetAlignment(taRightJustify);
    label->SetCharWrap(true);
    const std::string written = LabelBytes(label);
    EXPECT_EQ(written.find("RotatedOriginLeft") != std::string::npos, angle != 0) << angle;
    TMemoryStream stream;
    stream.WriteBuffer(written.data(), static_cast<Integer>(written.size()));
    stream.SetPosition(0);
    // Read under an owner of its own, where its user name is free.
    auto* copy = new TrpLabel(new TComponent(report_->Report()->Owner()));
    stream.ReadComponent(copy);
    EXPECT_EQ(copy->Angle(), angle);
    EXPECT_EQ(copy->RotatedOriginTop(), label->RotatedOriginTop());
    EXPECT_EQ(LabelBytes(copy), written) << angle;
  }
}

TEST_F(TextComponentTest, AnOldTextsSaveHandlerBecomesTheReportsTextSaveHandler) {
  // Version, handler named on the label, whether the report's save handler becomes it.
  const struct {
    Integer Version;
    const char* Handler;
    bool Bound;
  } cases[] = {{3000, "LabelSave", true},
               {3100, "LabelSave", false},
               {3000, "Missing", false},
               {3000, "Clicked", false}};  // another signature
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Handler) + " " + std::to_string(c.Version));
    auto* owner = new componenttest::TSaveHandlerOwner(report_->Report()->Owner());
    auto* report = new TrpReport(owner);
    auto* band = new TrpDetailBand(owner);
    band->SetReport(report);
    auto* label = new TrpLabel(owner);
    const std::string text = std::string("object Label1: TrpLabel\r\n  OnSave = ") + c.Handler + "\r\nend\r\n";
    TMemoryStream stream;
    stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
    stream.SetPosition(0);
    ReadComponentAnyForm(&stream, label);
    label->SetBand(band);
    EXPECT_EQ(label->OnSaveName(), c.Handler);
    label->ConvertVersion(c.Version);
    std::string saved = "Total";
    report->SaveText(label, saved);
    EXPECT_EQ(saved, c.Bound ? "<Total>" : "Total");
    EXPECT_EQ(LabelBytes(label).find("OnSave"), std::string::npos);
  }
}

// Each page's TrpDrawText texts of a page log, in order.
std::vector<std::vector<std::string>> PageTexts(const std::string& log) {
  std::vector<std::vector<std::string>> pages;
  std::size_t at = 0;
  while (at < log.size()) {
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    at = end == std::string::npos ? log.size() : end + 1;
    if (line.rfind("-- page", 0) == 0) {
      pages.emplace_back();
    } else if (line.rfind("TrpDrawText ", 0) == 0 && !pages.empty()) {
      std::size_t field = 0;
      for (int i = 0; i < 5 && field != std::string::npos; ++i) field = line.find(' ', field + 1);
      pages.back().push_back(field == std::string::npos ? std::string() : line.substr(field + 1));
    }
  }
  return pages;
}

using PageTextList = std::vector<std::vector<std::string>>;

TEST_F(TextComponentTest, RepeatedValuesPrintOnceAndAgainAtThePageTop) {
  struct Case {
    std::vector<std::string> records;
    bool reprint;
    PageTextList pages;
  } cases[] = {
      {{"A", "A", "B"}, false, {{"A", "B"}}},
      {{"A", "A", "A", "A", "A", "A", "B"}, false, {{"A"}, {"B"}}},
      {{"A", "A", "A", "A", "A", "A", "B"}, true, {{"A"}, {"A", "B"}}},
  };
  for (const Case& c : cases) {
    report_ = std::make_unique<TEngineReport>();
    report_->SetData(c.records);
    TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
    TrpDBText* text = NewFieldText(detail);
    text->SetSuppressRepeatedValues(true);
    text->SetReprintOnSubsequent(c.reprint);
    EXPECT_EQ(PageTexts(report_->Request(psAll)), c.pages) << c.records.size() << " reprint " << c.reprint;
  }
}

TEST_F(TextComponentTest, APageAskedForAgainEqualsItsFirstGeneration) {
  std::vector<std::string> records;
  for (const char* value : {"Ignore", "Ignore", "X", "X", "X", "X", "Y", "Y", "Y", "Y", "Y", "Z"}) records.push_back(value);
  report_->SetData(records);
  TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
  TrpDBText* text = NewFieldText(detail);
  text->SetSuppressRepeatedValues(true);
  const PageTextList all = PageTexts(report_->Request(psAll));
  ASSERT_EQ(all, (PageTextList{{"Ignore", "X"}, {"Y"}, {"Z"}})) << "a value reading \"Ignore\" is a value";
  for (Integer page : {2, 3}) {
    const PageTextList again = PageTexts(report_->Request(psSinglePage, {page}));
    ASSERT_FALSE(again.empty()) << page;
    EXPECT_EQ(again.back(), all[static_cast<std::size_t>(page - 1)]) << page;
  }
}


TEST_F(TextComponentTest, ADataBoundThaiTextWrapsBetweenClusters) {
  const std::string text("ผู้ใหญ่ ที่นี่"_cp874);
  report_->SetData({text});
  TrpBand* detail = report_->AddBand<TrpDetailBand>(60000);
  TrpDBText* dbText = NewFieldText(detail, 50000);
  dbText->SetBounds(1000, 0, 300, 50000);
  dbText->SetWordWrap(true);
  dbText->SetCharWrap(true);
  const PageTextList pages = PageTexts(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 1u);
  // The dump writes each line break as the four characters \r\n.
  const std::string drawn = pages[0][0];
  const std::string lineBreak = "\\r\\n";
  std::string joined, withoutBlanks;
  for (std::size_t at = 0; at <= drawn.size();) {
    const std::size_t end = std::min(drawn.find(lineBreak, at), drawn.size());
    const std::string line = drawn.substr(at, end - at);
    ASSERT_FALSE(line.empty()) << drawn;
    // A leading vowel stays with the letter after it.
    const int first = edit::IsLeadingVowel(static_cast<unsigned char>(line.front())) ? 1 : 0;
    EXPECT_EQ(edit::NextCluster(line, first), static_cast<int>(line.size())) << "one cluster a line";
    joined += line;
    at = end + lineBreak.size();
  }
  for (char c : text)
    if (c != ' ') withoutBlanks += c;
  EXPECT_EQ(joined, withoutBlanks);
}

TEST_F(TextComponentTest, FieldValuesBecomeTexts) {
  auto* pipeline = new TValuesPipeline(report_->Report()->Owner());
  pipeline->Fields = {{"Zero", {dtInteger, Variant(0)}},
                      {"ZeroFloat", {dtDouble, Variant(0.0)}},
                      {"ZeroMoney", {dtCurrency, Variant(Currency())}},
                      {"ZeroText", {dtString, Variant(std::string("0"))}},
                      {"NoDate", {dtDate, Null()}},
                      {"Amount", {dtDouble, Variant(1234.5)}}};
  auto* text = NewText<TrpDBText>(nullptr);
  text->SetDataPipeline(pipeline);
  text->StartOfReport();
  text->SetBlankWhenZero(true);
  struct Case {
    const char* field;
    std::string text;
  } cases[] = {{"Zero", ""}, {"ZeroFloat", ""}, {"ZeroMoney", ""}, {"ZeroText", "0"}};
  for (const Case& c : cases) {
    text->SetDataField(c.field);
    EXPECT_EQ(text->GetText(), c.text) << c.field;
  }
  text->SetDataField("NoDate");
  text->SetDisplayFormat("dd/mm/yyyy");
  EXPECT_EQ(text->GetText(), "") << "a Null date stays empty";

  text->SetDataField("Amount");
  text->SetDisplayFormat("#,##0.00");
  std::vector<std::string> seen;
  text->OnFormat = [&](TObject*, const std::string& format, TrpDataType type, const Variant& value, std::string& out) {
    seen = {format, std::to_string(int(type)), std::to_string(value.AsDouble()), out};
    out = "[" + out + "]";
  };
  const std::string unformatted = FormatDisplayValue("", dtDouble, Variant(1234.5));
  EXPECT_EQ(text->GetText(), "[" + unformatted + "]");
  EXPECT_EQ(seen, (std::vector<std::string>{"#,##0.00", std::to_string(int(dtDouble)), std::to_string(1234.5),
                                            unformatted}));

  // A failing pipeline: swallowed outside printing, stops a print run.
  pipeline->Failing = true;
  Variant value;
  text->GetFieldValue(value);
  EXPECT_EQ(value.AsInteger(), 0);
  EXPECT_EQ(text->GetText(), "");
  text->SetBand(report_->Detail());
  report_->Engine()->SetPrinting(true);
  try {
    text->GetFieldValue(value);
    ADD_FAILURE() << "printing goes on";
  } catch (const EPrintError& error) {
    EXPECT_EQ(error.Message(), LoadMessageText(1023) + "\n\nRecord not found");
  }
  report_->Engine()->SetPrinting(false);
}

}  // namespace
