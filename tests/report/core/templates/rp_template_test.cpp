// Report templates: both forms round-trip byte for byte, the data is found at Offset, at 0 or
// through the pointer in the first four bytes, bad streams are refused with the report and its
// owner's names as before, files are replaced only when the whole template is written, the
// database path runs through the pipeline, clashing names become unique with the references
// following, and reader errors end a load on a worker thread.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bands/band_generation_fixture.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/data_module.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/os/locale/locale.h"
#include "platform/os/system/environment.h"
#include "platform/os/system/thread.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/scripts/test_driver.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "report/core/messages/rp_language_module.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/core/bands/rp_band_kinds.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/bands/rp_page_style.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/bands/rp_page_break.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/objects/rp_tree_node.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/templates/rp_module_template.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/templates/rp_report_template.h"
#include "platform/ui/bars/header.h"
#include "report/core/templates/rp_template_dialogs.h"
#include "report/core/templates/rp_template_rtti.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "reports/report_kinds.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/scoped_units.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/scoped_messages.h"

namespace reporttest {
namespace {

// A table of templates: records of a name and a template text, found by name.
class TTemplateTable : public TrpDataPipeline {
  PR_CLASS(TTemplateTable, TrpDataPipeline)

 public:
  explicit TTemplateTable(TComponent* AOwner) : TrpDataPipeline(AOwner) {}
  std::map<std::string, std::string> Records;
  // Each call is logged in order, so a test can compare the whole sequence that a save or load
  // makes.
  std::vector<std::string> Calls;
  // Open to the tests, so that one can give the template field a type that cannot hold a template.
  TrpDataType TemplateType = dtBLOB;
  bool GetActive() const override { return open_; }
  TrpDataType GetFieldDataType(const std::string& Name) override {
    return Name == "Template" ? TemplateType : dtString;
  }
  bool Locate(const std::string& Field, const Variant& Value) override {
    Calls.push_back("Locate " + Field);
    // The name becomes current even when no record has it; after a failed search, Insert clears it
    // and SetFieldValue sets the new record's name.
    current_ = Value.AsString();
    return Records.count(current_) != 0;
  }
  void Edit() override { Calls.push_back("Edit"); }
  void Insert() override {
    Calls.push_back("Insert");
    current_.clear();
  }
  void SetFieldValue(const std::string& Field, const Variant& Value) override {
    Calls.push_back("Set " + Field + "=" + Value.AsString());
    // Any field written here becomes the record's key, which holds as long as the name is the only
    // field set this way.
    current_ = Value.AsString();
  }
  void WriteFieldFromStream(const std::string& Field, TStream* Stream) override {
    Calls.push_back("Write " + Field);
    // The bytes wait in pending_ until Post files them under the current name. The cast demands
    // that the caller passes a memory stream; another stream class would be undefined behaviour.
    pending_ = StreamBytes(*static_cast<TMemoryStream*>(Stream));
  }
  void Post() override {
    Calls.push_back("Post");
    // Adds the record when the name is new and replaces its template when it exists, so Insert and
    // Edit need no handling of their own.
    Records[current_] = pending_;
  }
  void ReadFieldToStream(const std::string& Field, TStream* Stream) override {
    Calls.push_back("Read " + Field);
    // at() throws when the current name has no record, so a read is valid only after a Locate that
    // found one.
    const std::string& bytes = Records.at(current_);
    Stream->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  }

 protected:
  void OpenData() override { open_ = true; }

 private:
  bool open_ = false;
  std::string current_, pending_;
};

PR_IMPLEMENT_CLASS(TTemplateTable)

// A property name as the binary stream holds it: a length byte and the bytes.
std::string TemplateShortStr(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

// A module keeping one reference across loads; its children are tree nodes.
class TTestModule : public TrpRelative, public IrpReportModule {
  PR_CLASS(TTestModule, TrpRelative)

 public:
  explicit TTestModule(TComponent* AOwner) : TrpRelative(AOwner) {}
  TComponent* ModuleLink() const override { return link_; }
  void SetModuleLink(TComponent* Value) override { link_ = Value; }

 private:
  TComponent* link_ = nullptr;
};

PR_IMPLEMENT_CLASS(TTestModule)

class TemplateTest : public BandGenerationTest {
 protected:
  TemplateTest() {
    // The reader creates components from the class names in a stream, so the classes that these
    // templates contain are registered first.
    RegisterClasses({TFixedPrintable::StaticClass(), TrpGroup::StaticClass(), TrpSubReport::StaticClass(),
                     TrpChildReport::StaticClass(), TrpReport::StaticClass(), TrpPageBreak::StaticClass(),
                     TTestForm::StaticClass(), TTestModule::StaticClass(), TrpTreeNode::StaticClass()});
    report_->SetName("Report1");
    report_->SetCachePages(false);
  }
  // Makes a band owned by the form and puts it on report_. Because the form is the owner, the
  // band's name takes part in the form's names, which FormNames collects.
  template <class T>
  T* NewKind(const std::string& name) {
    auto* band = new T(form_);
    band->SetReport(report_);
    band->SetHeightMM(10000);
    band->SetName(name);
    return band;
  }
  // Every band kind, two groups, a sub-report with its child, a page break and two parameters.
  void BuildFullReport() {
    NewKind<TrpTitleBand>("Title1");
    NewKind<TrpHeaderBand>("Header1");
    NewKind<TrpColumnHeaderBand>("ColumnHeader1");
    auto* detail = NewKind<TrpDetailBand>("Detail1");
    NewObject(detail, "D", 0, 1000)->SetName("Box1");
    // The page break is made by hand, since it belongs to a band and not directly to the report as
    // NewKind's bands do.
    auto* pageBreak = new TrpPageBreak(form_);
    pageBreak->SetName("PageBreak1");
    pageBreak->SetBand(detail);
    NewKind<TrpColumnFooterBand>("ColumnFooter1");
    NewKind<TrpFooterBand>("Footer1");
    NewKind<TrpSummaryBand>("Summary1");
    NewKind<TrpPageStyle>("PageStyle1");
    for (int i = 1; i <= 2; ++i) {
      auto* group = new TrpGroup(form_);
      group->SetName("Group" + std::to_string(i));
      group->SetReport(report_);
      // Other tests look for the property name BreakName in the saved bytes and misspell it, so
      // both groups must stream it.
      group->SetBreakName("Name");
      // NewKind first puts the band on the report, and SetGroup then ties it to its group; a group
      // header needs both.
      NewKind<TrpGroupHeaderBand>("GroupHeader" + std::to_string(i))->SetGroup(group);
      NewKind<TrpGroupFooterBand>("GroupFooter" + std::to_string(i))->SetGroup(group);
    }
    // The sub-report stands in the summary band, so Summary1 has to be made before this line.
    auto* sub = NewObject<TrpSubReport>(report_->GetBand(btSummary, 0), "Sub", 0, 5000);
    sub->SetName("SubReport1");
    sub->CreateReport(report_);
    sub->GetReport()->SetName("ChildReport1");
    // NewKind would attach the band to report_; this one goes to the report inside the sub-report,
    // hence the separate steps.
    auto* childDetail = new TrpDetailBand(form_);
    childDetail->SetName("ChildDetail1");
    childDetail->SetReport(sub->GetReport());
    report_->Parameters()->Add("Region", dtString, Variant("North"));
    report_->Parameters()->Add("Limit", dtInteger, Variant(12));
  }
  static std::string Save(TrpCustomReport* report) {
    // The bytes follow the template's current Format and Offset, so a test sets those on the
    // report before it calls Save.
    TMemoryStream stream;
    report->Template()->SaveToStream(&stream);
    return StreamBytes(stream);
  }
  static void Load(TrpCustomReport* report, const std::string& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    // Writing leaves the position at the end of the stream; without the step back to 0 the load
    // would find nothing to read.
    stream.SetPosition(0);
    report->Template()->LoadFromStream(&stream);
  }
  std::set<std::string> FormNames() const {
    std::set<std::string> names;
    // Names are kept as a set, so an object that a failed load left behind shows as an extra name,
    // and a lost one as a gap.
    for (Integer i = 0; i < form_->ComponentCount(); ++i) names.insert(form_->Components(i)->Name());
    return names;
  }
  // A report on a form of its own.
  TrpReport* OtherReport() {
    // Each call replaces the form of the call before, and freeing that form frees the report it
    // owns. A pointer from an earlier call must not be used after the next one.
    otherForm_ = std::make_unique<TTestForm>(nullptr);
    auto* other = new TrpReport(otherForm_.get());
    // The same name as report_ is possible because the owner is another form, and it is needed
    // wherever the saved bytes of the two reports are compared.
    other->SetName(report_->Name());
    return other;
  }
  // The units start before the constructor's body registers classes. otherForm_ comes after them,
  // so its report is freed while the units still run.
  ScopedUnits units_{rpBandsUnit, rpParameterUnit, rpTemplateUnit, rpDataUnit, rpAutoSearchUnit};
  std::unique_ptr<TTestForm> otherForm_;
};

TEST_F(TemplateTest, BothFormsRoundTripByteForByteThroughAnotherReport) {
  BuildFullReport();
  // The settings objects the template streams come with it (a template's preview settings open the
  // preview as its author asked).
  report_->PreviewFormSettings()->SetWindowState(wsMaximized);
  report_->PreviewFormSettings()->SetZoomSetting(zs100Percent);
  report_->PDFSettings()->SetAuthor("Somchai");
  for (TrpFormatType format : {ftBinary, ftASCII}) {
    SCOPED_TRACE(format);
    report_->Template()->SetFormat(format);
    const std::string first = Save(report_);
    // The leading bytes tell the forms apart: the four letters TPF0 open a binary template, the
    // word "object" a text one.
    ASSERT_EQ(first.substr(0, format == ftBinary ? 4 : 6), format == ftBinary ? "TPF0" : "object");
    TrpReport* other = OtherReport();
    // The format is not set on the other report: the load recognises it from the data and stores
    // it, as the next check shows.
    Load(other, first);
    EXPECT_EQ(other->Template()->Format(), format);
    EXPECT_EQ(other->BandCount(), report_->BandCount());
    ASSERT_EQ(other->GroupCount(), 2);
    // ParametersIfAny is asked before Parameters() is used, so the list found has to come from the
    // stream.
    ASSERT_NE(other->ParametersIfAny(), nullptr);
    EXPECT_EQ(other->Parameters()->Count(), 2);
    // Parameters are found by name without regard to letter case: saved as Limit, asked for as
    // limit.
    EXPECT_EQ(other->Parameters()->Values("limit").AsInteger(), 12);
    EXPECT_EQ(other->PreviewFormSettings()->WindowState(), wsMaximized);
    EXPECT_EQ(other->PreviewFormSettings()->ZoomSetting(), zs100Percent);
    EXPECT_EQ(other->PDFSettings()->Author(), "Somchai");
    std::vector<TrpComponent*> subReports;
    other->GetSubReports(subReports);
    ASSERT_EQ(subReports.size(), 1u);
    // A load fills the report but does not count as a change to be saved.
    EXPECT_FALSE(other->Modified());
    // Saving the loaded report gives the same bytes again, so nothing that the template holds is
    // lost, added or reordered on the way.
    EXPECT_TRUE(Save(other) == first);
  }
}

TEST_F(TemplateTest, TextTemplatesHoldPointsWhateverTheDecimalSeparator) {
  BuildFullReport();
  report_->Parameters()->Add("Rate", dtDouble, Variant(2.5));
  report_->Template()->SetFormat(ftASCII);
  std::string text;
  {
    ScopedLocale locale("th-TH");
    ASSERT_TRUE(SetLocaleInfo(GetThreadLocale(), LOCALE_SDECIMAL, ","));
    // Setting the locale's separator is not enough; this call reads it into FormatSettings. The
    // assert after it makes sure that the comma is really in force, for otherwise the check for
    // "2.5" would prove nothing.
    GetFormatSettings();
    ASSERT_EQ(FormatSettings.DecimalSeparator, ',');
    text = Save(report_);
  }
  EXPECT_NE(text.find("Value = 2.5\r\n"), std::string::npos);
  // The first locale ended with its block; the text is read back under one set up anew.
  ScopedLocale thai("th-TH");
  TrpReport* other = OtherReport();
  Load(other, text);
  EXPECT_EQ(other->Parameters()->Values("Rate").AsDouble(), 2.5);
  EXPECT_TRUE(Save(other) == text);
}

TEST_F(TemplateTest, TheDataIsFoundAtOffsetAtZeroOrThroughTheLeadingPointer) {
  BuildFullReport();
  const std::string data = Save(report_);
  // Copies the four bytes of the number as the machine holds them, which is little-endian order on
  // a little-endian processor.
  auto littleEndian = [](Integer n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
  struct Case {
    std::string prefix;
    Integer offsetSet;
    Integer offsetFound;
  };
  // Data at the set offset is used as it stands (0, 16, 100). In the fourth row Offset is 0, the
  // first four bytes hold 100, and 96 bytes of filler bring the data to 4 + 96 = 100. In the last
  // row nothing is at 100, so the data at 0 is taken.
  const Case cases[] = {
      {"", 0, 0},
      {std::string(16, 'x'), 16, 16},
      {std::string(100, 'x'), 100, 100},
      {littleEndian(100) + std::string(96, 'x'), 0, 100},
      {"", 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetFound);
    TrpReport* other = OtherReport();
    other->Template()->SetOffset(c.offsetSet);
    Load(other, c.prefix + data);
    // The load writes the place where it found the data back to Offset, so the set 100 becomes 0
    // in the last row.
    EXPECT_EQ(other->Template()->Offset(), c.offsetFound);
    EXPECT_EQ(other->Template()->Format(), ftBinary);
    EXPECT_EQ(other->BandCount(), report_->BandCount());
  }
  report_->Template()->SetOffset(16);
  const std::string prefixed = Save(report_);
  // Saving fills the bytes before the offset with zeros and puts the signature right behind them,
  // here at byte 16.
  EXPECT_EQ(prefixed.substr(0, 16), std::string(16, '\0'));
  EXPECT_EQ(prefixed.substr(16, 4), "TPF0");
}

TEST_F(TemplateTest, RefusedStreamsLeaveTheReportAndItsOwnersNamesAsBefore) {
  BuildFullReport();
  const std::string good = Save(report_);
  TTestForm otherForm(nullptr);
  otherForm.SetName("OtherForm");
  // A well-formed component stream whose root is a form: the signature is right, yet it is no
  // report template.
  const std::string formStream = ComponentBytes(&otherForm);
  auto littleEndian = [](Integer n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
  const std::string invalid = "Invalid Template Format";
  // A text template of XReport holding Body (names the form does not hold, so none is renamed).
  const auto xReport = [](const std::string& Body) {
    return "object XReport: TrpReport\r\n" + Body + "end\r\n";
  };
  const std::string detail = "  object XDetail: TrpDetailBand\r\n  end\r\n";
  const auto inDetail = [](const std::string& Object) {
    return "  object XDetail: TrpDetailBand\r\n    object " + Object + "\r\n    end\r\n  end\r\n";
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // empty: the reader's own error
  };
  const Case cases[] = {
      {"empty", "", invalid},
      {"three bytes", "abc", invalid},
      {"junk", std::string(40, 'j'), invalid},
      {"pointer past the end", littleEndian(1000) + "junk", invalid},
      {"a form stream", formStream, invalid},
      {"two reports", good.substr(0, good.size() - 1) + good, invalid},
      {"signature and garbage", "TPF0\x07garbage", invalid},
      {"signature and too few bytes for a component", "TPF0garbagegarbage", invalid},
      {"a component of an unknown class", std::string("TPF0\x07garbage\x04Name\x00\x00", 19), ""},
      {"a text that begins with the signature's letters", "objection, your honour\n", invalid},
      // Objects where they cannot stand, refused with their place and line: nothing of them stays.
      {"a band inside a band",
       xReport("  object XDetail: TrpDetailBand\r\n    object XTitle: TrpTitleBand\r\n    end\r\n  end\r\n"),
       "XTitle: a TrpTitleBand cannot stand inside XDetail, a TrpDetailBand on line 3"},
      {"a second detail band", xReport(detail + "  object XDetail2: TrpDetailBand\r\n  end\r\n"),
       "XDetail2: XReport already holds a TrpDetailBand, XDetail on line 4"},
      {"a second header band of a group",
       xReport(detail + "  object XGroup: TrpGroup\r\n    object XHead1: TrpGroupHeaderBand\r\n    end\r\n"
                        "    object XHead2: TrpGroupHeaderBand\r\n    end\r\n  end\r\n"),
       "XHead2: XGroup already holds a TrpGroupHeaderBand, XHead1 on line 7"},
      {"a child report directly under the report", xReport(detail + "  object XChild: TrpChildReport\r\n  end\r\n"),
       "XChild: a TrpChildReport cannot stand inside XReport, a TrpReport on line 4"},
      {"a component outside any band", xReport("  object XBox: TFixedPrintable\r\n  end\r\n" + detail),
       "XBox: a TFixedPrintable cannot stand inside XReport, a TrpReport on line 2"},
      {"a search criterion inside a band", xReport(inDetail("XCriterion: TrpAutoSearchField")),
       "XCriterion: a TrpAutoSearchField cannot stand inside XDetail, a TrpDetailBand on line 3"},
      {"a field inside a band", xReport(inDetail("XField: TrpField")),
       "XField: a TrpField cannot stand inside XDetail, a TrpDetailBand on line 3"},
      {"a pipeline inside a band", xReport(inDetail("XPipeline: TrpTextPipeline")),
       "XPipeline: a TrpTextPipeline cannot stand inside XDetail, a TrpDetailBand on line 3"},
      // Criteria, fields, parameters and pipelines where no holder keeps them: dropped before (a
      // criterion under a child report filtered nothing, and convert lost it).
      {"a search criterion under a child report",
       xReport("  object XDetail: TrpDetailBand\r\n    object XSub: TrpSubReport\r\n      object XChild: TrpChildReport\r\n"
               "        object XCriterion: TrpAutoSearchField\r\n        end\r\n      end\r\n    end\r\n  end\r\n"),
       "XCriterion: a TrpAutoSearchField cannot stand inside XChild, a TrpChildReport on line 5"},
      {"a search criterion in a group",
       xReport(detail + "  object XGroup: TrpGroup\r\n    object XCriterion: TrpAutoSearchField\r\n    end\r\n  end\r\n"),
       "XCriterion: a TrpAutoSearchField cannot stand inside XGroup, a TrpGroup on line 5"},
      {"a field directly under the report", xReport("  object XField: TrpField\r\n  end\r\n" + detail),
       "XField: a TrpField cannot stand inside XReport, a TrpReport on line 2"},
      {"a pipeline directly under the report", xReport("  object XPipeline: TrpTextPipeline\r\n  end\r\n" + detail),
       "XPipeline: a TrpTextPipeline cannot stand inside XReport, a TrpReport on line 2"},
      {"a child pipeline directly under the report",
       xReport(detail + "  object XPipeline: TrpChildTextPipeline\r\n  end\r\n"),
       "XPipeline: a TrpChildTextPipeline cannot stand inside XReport, a TrpReport on line 4"},
      {"a parameter directly under the report", xReport(detail + "  object XParameter: TrpParameter\r\n  end\r\n"),
       "XParameter: a TrpParameter cannot stand inside XReport, a TrpReport on line 4"},
      // A data module given as a template: refused as its first object is named, before its fields
      // are read (the misspelt property of the first field is never reached).
      {"a data module", "object XPipeline: TrpTextPipeline\r\n  object XField: TrpField\r\n    Bogus = 1\r\n  end\r\nend\r\n",
       invalid + " on line 1"},
  };
  report_->Template()->SetFileName("kept.rtm");
  // The state is taken once, before the loop: every refused load has to bring the same report back
  // to it, so damage from one case would show in the next ones too.
  const std::string before = ComponentBytes(report_);
  const std::set<std::string> names = FormNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool done = false;
    // OnLoadDone has to come even when the load is refused, with the report as its sender and not
    // the template.
    report_->Template()->OnLoadDone = [&](TObject* sender) { done = sender == report_; };
    try {
      Load(report_, c.bytes);
      ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
      // An empty message stands for an error raised while reading the components; it must not be
      // turned into EInvalidTemplateError.
      if (c.message.empty())
        EXPECT_EQ(dynamic_cast<const EInvalidTemplateError*>(&e), nullptr) << e.Message();
      else
        EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_TRUE(done);
    // The comparison covers the report's whole stream, and the names below cover the form, where
    // objects from a half-read template could stay behind.
    EXPECT_TRUE(ComponentBytes(report_) == before);
    EXPECT_EQ(FormNames(), names);
    EXPECT_EQ(report_->Template()->FileName(), "kept.rtm");
    // The backup has to be gone after the failure, so the next load starts without it.
    EXPECT_EQ(report_->Template()->BackupTemplate(), nullptr);
  }
}

TEST_F(TemplateTest, BinaryTemplatesNameTheOffsetOfWhatTheyRefuse) {
  // Each template in the binary form behind a prefix of 16 bytes: the error ends with the offset,
  // from the stream's start, of the object or property it concerns (found as its bytes).
  struct Case {
    std::string inDetail;  // the detail band's content, in the text form
    std::string found;     // the bytes that begin what is refused
    std::string message;
  };
  // Each searched text begins with the length byte that a binary stream puts before a name:
  // TrpAutoSearchField has 18 letters, hence 12 in hexadecimal, and TrpTextPipeline has 15, hence
  // 0f.
  const Case cases[] = {
      {"    object XCriterion: TrpAutoSearchField\r\n    end\r\n", "\x12TrpAutoSearchField",
       "XCriterion: a TrpAutoSearchField cannot stand inside XDetail, a TrpDetailBand"},
      {"    object XField: TrpField\r\n    end\r\n", "\x08TrpField",
       "XField: a TrpField cannot stand inside XDetail, a TrpDetailBand"},
      {"    object XPipeline: TrpTextPipeline\r\n    end\r\n", "\x0fTrpTextPipeline",
       "XPipeline: a TrpTextPipeline cannot stand inside XDetail, a TrpDetailBand"},
      {"    mmHeigXt = 5000\r\n", "\x08mmHeigXt", "Error reading XDetail.mmHeigXt: Property mmHeigXt does not exist"},
  };
  const std::string prefix(16, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string text = "object XReport: TrpReport\r\n  object XDetail: TrpDetailBand\r\n" + c.inDetail + "  end\r\nend\r\n";
    TMemoryStream textStream, binaryStream;
    textStream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
    textStream.SetPosition(0);
    ObjectTextToBinary(&textStream, &binaryStream);
    const std::string binary = StreamBytes(binaryStream) + std::string(1, '\0');
    // The first place where the bytes occur is taken, counted from the start of the binary form
    // without its prefix. The expected message therefore adds 16.
    const std::size_t at = binary.find(c.found);
    ASSERT_NE(at, std::string::npos);
    TrpReport* other = OtherReport();
    other->Template()->SetOffset(16);
    try {
      Load(other, prefix + binary);
      ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message + " at offset " + std::to_string(prefix.size() + at));
    }
    // The detail band was already being read when the error came, so it has to be taken away
    // again.
    EXPECT_EQ(other->BandCount(), 0);
  }
}

TEST_F(TemplateTest, FilesLoadReadOnlyAndAreReplacedOnlyWhenWholeyWritten) {
  BuildFullReport();
  TempFolder folder;
  const std::string name = folder / "report.rtm";
  report_->Template()->SetFileName(folder / "missing.rtm");
  try {
    report_->Template()->LoadFromFile();
    ADD_FAILURE() << "loaded";
  } catch (const ETemplateLoadError& e) {
    // The slash operator binds more tightly than the plus, so the path is joined first and then
    // added to the message.
    EXPECT_EQ(e.Message(), "File not found: " + folder / "missing.rtm");
  }
  report_->Template()->SetFileName(name);
  report_->Template()->SaveToFile();
  const std::string saved = ReadRawFile(name);
  // A file holds the same bytes as a stream save; nothing is put around the template.
  EXPECT_TRUE(saved == Save(report_));
  // A read-only file must still load, so LoadFromFile may ask for no right to write.
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  TrpReport* other = OtherReport();
  other->Template()->SetFileName(name);
  other->Template()->LoadFromFile();
  EXPECT_EQ(other->BandCount(), report_->BandCount());
  EXPECT_EQ(other->Template()->FileName(), name);
  // Saving onto the read-only file: the message after OnSaveDone, the report still modified.
  report_->SetModified(true);
  std::vector<std::string> events;
  report_->Template()->OnSaveDone = [&](TObject*, TStream*) { events.push_back("done"); };
  try {
    // Save goes by the template's SaveTo and reaches the file here. The refusal comes as an
    // exception, yet OnSaveDone is called once and the modified flag stays set.
    report_->Template()->Save();
    ADD_FAILURE() << "saved";
  } catch (const ETemplateSaveError& e) {
    EXPECT_EQ(e.Message(), "File is read-only.");
  }
  EXPECT_EQ(events, std::vector<std::string>{"done"});
  EXPECT_TRUE(report_->Modified());
  // A write that fails midway keeps the old file and the flag.
  ASSERT_EQ(chmod(name.c_str(), 0644), 0);
  // The report now differs from the file, so a partly written or replaced file could not pass for
  // the old one.
  NewKind<TrpTitleBand>("Title2");
  struct rlimit saved_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
  // Writing past the size limit sends SIGXFSZ, which ends a process by default. Ignored, it leaves
  // the write to fail with an error that the save can report.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved_limit;
  // Only the soft limit is lowered, to 64 bytes, far less than the template needs. The hard limit
  // stays, so the old value can be set again below.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The outcome is only noted here and checked after the limit is lifted, because the limit
  // applies to every file that the process writes, including any test report.
  bool raised = false;
  try {
    report_->Template()->SaveToFile();
  } catch (const EFCreateError&) {
    raised = true;
  }
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(raised);
  EXPECT_TRUE(ReadRawFile(name) == saved);
  EXPECT_TRUE(report_->Modified());
  // With the limit gone the same save succeeds, and only now is the modified flag cleared.
  report_->Template()->SaveToFile();
  EXPECT_FALSE(report_->Modified());
}

// A template saved onto a device node, a FIFO with a reader, a link, a dangling link or a folder:
// each stays what it was, the reader or the link's file holding the template, the folder refused;
// a name of another spelling than a template beside it is a file of its own.
TEST_F(TemplateTest, ASaveOntoEachKindOfTargetLeavesItWhatItWas) {
  BuildFullReport();
  TempFolder folder;
  TempFolder temporaries;
  // Points the temporary folder at an empty one, so the last check can tell whether a save left
  // something there.
  const ScopedEnv tmpdir("TMPDIR", temporaries.Path());
  // Device 1, 3 is the null device on Linux. It is made inside the test's folder, so a save that
  // replaced the node would do no harm to the system's own.
  ASSERT_EQ(mknod((folder / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "tests run as root";
  ASSERT_EQ(mkfifo((folder / "fifo.rtm").c_str(), 0600), 0);
  WriteRawFile(folder / "real.rtm", "last month");
  // The links' targets are relative names, which are resolved from the folder that holds the link.
  std::filesystem::create_symlink("real.rtm", folder / "link.rtm");
  std::filesystem::create_symlink("new.rtm", folder / "dangling.rtm");
  std::filesystem::create_directory(folder / "folder.rtm");
  WriteRawFile(folder / "Plain.rtm", "last month");
  // Opening a FIFO for writing waits for a reader, so the reader has to be on its way before the
  // save. The async policy is needed: a deferred call would only start at get(), after the save it
  // should serve.
  auto reader = std::async(std::launch::async, [&] { return ReadRawFile(folder / "fifo.rtm"); });
  const struct {
    const char* target;
    const char* holder;   // the file that holds the template after the save, nullptr: refused
  } cases[] = {{"null", nullptr}, {"fifo.rtm", nullptr}, {"link.rtm", "real.rtm"}, {"dangling.rtm", "new.rtm"},
               {"PLAIN.RTM", "PLAIN.RTM"}, {"folder.rtm", nullptr}};
  std::string fifoText;   // what the FIFO's reader should get: the template names its file
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    report_->Template()->SetFileName(folder / c.target);
    // Saved again for each target, after its name is set, because the template's text includes its
    // file name.
    const std::string text = Save(report_);
    if (std::string(c.target) == "fifo.rtm") fifoText = text;
    const bool refused = std::string(c.target) == "folder.rtm";
    try {
      report_->Template()->SaveToFile();
      // Reached only when SaveToFile returns, so a folder that was accepted fails here and any
      // other target that is refused fails in the handler.
      EXPECT_FALSE(refused);
    } catch (const EFCreateError& e) {
      EXPECT_TRUE(refused);
      EXPECT_EQ(e.Message(), "Cannot create file \"" + folder / c.target + "\". it is a folder");
    }
    // The device and the FIFO are left out: the device keeps nothing, and the FIFO's bytes go to
    // the waiting reader.
    if (c.holder != nullptr) {
      EXPECT_EQ(ReadRawFile(folder / c.holder), text);
    }
  }
  // get() waits until the reader has seen the end of the FIFO, so the text it returns is complete.
  EXPECT_EQ(reader.get(), fifoText);
  EXPECT_TRUE(std::filesystem::is_character_file(folder / "null"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.rtm"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.rtm"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.rtm"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.rtm"));
  // PLAIN.RTM was written as a file of its own, and the template beside it still has its old
  // content.
  EXPECT_EQ(ReadRawFile(folder / "Plain.rtm"), "last month");
  EXPECT_TRUE(std::filesystem::is_empty(temporaries.Path()));
}

TEST_F(TemplateTest, TheDatabasePathInsertsThenEditsThenLoads) {
  BuildFullReport();
  auto* table = new TTemplateTable(form_);
  TrpTemplateDBSettings* settings = report_->Template()->DatabaseSettings();
  settings->SetDataPipeline(table);
  settings->SetNameField("Name");
  settings->SetTemplateField("Template");
  settings->SetName("Monthly");
  report_->Template()->SetSaveTo(stDatabase);
  // The first save finds no record, inserts one and sets its name. The second finds it and only
  // edits, so the name is not set again; both write the template before Post.
  report_->Template()->Save();
  report_->Template()->Save();
  EXPECT_EQ(table->Calls, (std::vector<std::string>{"Locate Name", "Insert", "Set Name=Monthly", "Write Template",
                                                     "Post", "Locate Name", "Edit", "Write Template", "Post"}));
  ASSERT_EQ(table->Records.count("Monthly"), 1u);
  EXPECT_TRUE(table->Records["Monthly"] == Save(report_));

  TrpReport* other = OtherReport();
  other->Template()->SetSaveTo(stDatabase);
  // Assign copies the pipeline, the field names and the record name, so the other report reads the
  // record that the first one saved.
  other->Template()->DatabaseSettings()->Assign(settings);
  table->Calls.clear();
  other->Template()->Load();
  EXPECT_EQ(table->Calls, (std::vector<std::string>{"Locate Name", "Read Template"}));
  EXPECT_EQ(other->BandCount(), report_->BandCount());
  // Unknown names and fields of another type are refused.
  other->Template()->DatabaseSettings()->SetName("Weekly");
  // No record is named Weekly, so Locate answers false and the load stops before anything is read.
  EXPECT_THROW(other->Template()->Load(), ETemplateLoadError);
  table->TemplateType = dtInteger;
  // The name is still Weekly, yet another exception class comes: the field's type is checked
  // before the record is looked for, and with the class that saving uses.
  EXPECT_THROW(other->Template()->Load(), ETemplateSaveError);
  // A pipeline freed forgets itself from the settings.
  FreeObject(table);
  EXPECT_EQ(settings->DataPipeline(), nullptr);
}

TEST_F(TemplateTest, ClashingNamesBesideTheReportBecomeUniqueAndReferencesFollow) {
  auto* detail = NewKind<TrpDetailBand>("Detail1");
  auto* first = new TrpPageBreak(form_);
  first->SetName("Label1");
  first->SetBand(detail);
  auto* second = new TrpPageBreak(form_);
  second->SetName("Label2");
  second->SetBand(detail);
  // The second page break refers to the first by name in the stream; this is the reference that
  // must survive the renaming.
  second->SetShiftRelativeTo(first);
  const std::string bytes = Save(report_);
  // Beside the report, on a form of its own: Label1 and Label2 are taken.
  TrpReport* other = OtherReport();
  // Both names are taken by other components of the same owner, and an owner's component names
  // must be unique, so the loaded objects cannot keep theirs.
  for (const char* taken : {"Label1", "Label2"}) (new TTestComponent(otherForm_.get()))->SetName(taken);
  Load(other, bytes);
  const TrpBand* read = other->GetBand(btDetail, 0);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->ObjectCount(), 2);
  auto* readFirst = dynamic_cast<TrpPageBreak*>(read->Objects(0));
  auto* readSecond = dynamic_cast<TrpPageBreak*>(read->Objects(1));
  ASSERT_NE(readFirst, nullptr);
  ASSERT_NE(readSecond, nullptr);
  EXPECT_NE(readFirst->Name(), "Label1");
  EXPECT_NE(readSecond->Name(), "Label2");
  EXPECT_NE(readFirst->Name(), readSecond->Name());
  // The reference has to lead to the renamed object itself. A plain search for the old name would
  // find the component that already held Label1.
  EXPECT_EQ(readSecond->GetShiftRelativeTo(), readFirst);
}

TEST_F(TemplateTest, AReaderErrorOnAWorkerThreadEndsTheLoad) {
  BuildFullReport();
  std::string bytes = Save(report_);
  const std::string property = TemplateShortStr("BreakName");
  // Only the first BreakName is changed, the one of Group1. The wrong name has the same length, so
  // the rest of the stream keeps its layout and only the property is unknown.
  const std::size_t at = bytes.find(property);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, property.size(), TemplateShortStr("BreakNope"));
  TrpReport* other = OtherReport();
  const std::string before = ComponentBytes(other);
  std::string failure;
  Thread worker([&] {
    // The exception is caught inside the thread's function and passed on as text; the string is
    // read only after WaitFor, when the thread no longer writes to it.
    try {
      Load(other, bytes);
    } catch (const Exception& e) {
      failure = e.Message();
    }
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_NE(failure.find("BreakNope"), std::string::npos) << failure;
  // The other report was empty, and whatever the load had read before the bad property is gone
  // again.
  EXPECT_TRUE(ComponentBytes(other) == before);
}

TEST_F(TemplateTest, AModuleTemplateLoadsItsModuleAndAFailedLoadLeavesModuleAndLink) {
  auto* module = new TTestModule(form_);
  module->SetName("Module1");
  auto nodeNamed = [&](const std::string& name) {
    auto* node = new TrpTreeNode(form_);
    node->SetName(name);
    node->SetParent(module);
  };
  nodeNamed("NodeA");
  nodeNamed("NodeB");
  TrpReportModuleTemplate moduleTemplate(module);
  // The template works with the module's owner as its root, because the names of the module's
  // nodes live there.
  EXPECT_EQ(moduleTemplate.Root(), form_);
  TMemoryStream saved;
  moduleTemplate.SaveToStream(&saved);
  const std::string bytes = StreamBytes(saved);
  // Added after the save, so the saved bytes hold NodeA and NodeB only. A refused load must keep
  // NodeC and a successful one must remove it.
  nodeNamed("NodeC");
  TTestComponent link(nullptr), otherLink(nullptr);
  module->SetModuleLink(&link);
  auto childNames = [&] {
    // The names are joined in child order with a space after each, so one comparison covers count,
    // order and names.
    std::string names;
    for (Integer i = 0; i < module->ChildCount(); ++i) names += module->Children(i)->Name() + " ";
    return names;
  };
  auto load = [&](const std::string& data) {
    TMemoryStream stream;
    stream.WriteBuffer(data.data(), static_cast<Integer>(data.size()));
    stream.SetPosition(0);
    // The module's reference changes during the load; the template puts the one from before back.
    moduleTemplate.OnLoadBegin = [&](TObject*, TStream*) { module->SetModuleLink(&otherLink); };
    moduleTemplate.LoadFromStream(&stream);
  };
  // The first text is no stream at all; the second is a sound template, but of a report and not of
  // a module.
  for (const std::string& refused : {std::string("junk"), Save(report_)}) {
    EXPECT_THROW(load(refused), EInvalidTemplateError);
    EXPECT_EQ(childNames(), "NodeA NodeB NodeC ");
    EXPECT_EQ(module->ModuleLink(), &link);
    EXPECT_EQ(module->Owner(), form_);
  }
  load(bytes);
  EXPECT_EQ(childNames(), "NodeA NodeB ");
  // The handler pointed the module at otherLink during the load, so finding link here shows that
  // the old reference was put back after a success as well.
  EXPECT_EQ(module->ModuleLink(), &link);
  EXPECT_EQ(module->Name(), "Module1");
  EXPECT_EQ(moduleTemplate.NewModule(), nullptr);
  EXPECT_EQ(moduleTemplate.BackupModule(), nullptr);
}

TEST_F(TemplateTest, TheTemplateDescriptionsReadWriteAndCall) {
  BuildFullReport();
  TrpReportTemplate* reportTemplate = report_->Template();
  const TscRTTIClass description = GetRTTI(TrpReportTemplate::StaticClass());
  // Compares addresses: the lookup has to return the one registered description of the class, not
  // an equal one.
  ASSERT_EQ(description, &TscTrpReportTemplateRTTI::Class());
  struct Case {
    const char* name;
    TscScriptDataType type;
    bool readOnly;
  };
  // The names are written in mixed letter case, since scripts find a property whatever its case.
  // Report, Root, ReadOnly and Description can be read but not set.
  const Case cases[] = {{"report", sdtClass, true},        {"ROOT", sdtClass, true},      {"readonly", sdtBoolean, true},
                        {"FileExtension", sdtString, false}, {"fileName", sdtString, false}, {"Format", sdtEnum, false},
                        {"Offset", sdtInteger, false},     {"Description", sdtString, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TscPropRec rec;
    ASSERT_TRUE(description->GetPropRec(TrpReportTemplate::StaticClass(), c.name, rec));
    EXPECT_EQ(rec.DataType, c.type);
    EXPECT_EQ(rec.ReadOnly, c.readOnly);
  }
  TscPropRec rec;
  // An unknown name is answered with false and raises nothing, so a caller has to look at the
  // result before it uses rec.
  EXPECT_FALSE(description->GetPropRec(TrpReportTemplate::StaticClass(), "NoSuchName", rec));
  TscValue value;
  ASSERT_TRUE(description->GetPropValue(reportTemplate, "Report", value));
  EXPECT_EQ(value.ObjectValue, report_);
  ASSERT_TRUE(description->GetPropValue(reportTemplate, "FileExtension", value));
  EXPECT_EQ(value.StringValue, "rtm");
  // The value still comes from reading a string property, so only its text is changed before it is
  // written to the file name.
  value.StringValue = "written.rtm";
  ASSERT_TRUE(description->SetPropValue(reportTemplate, "FILENAME", value));
  EXPECT_EQ(reportTemplate->FileName(), "written.rtm");
  ASSERT_TRUE(description->GetPropValue(reportTemplate, "Description", value));
  // For a template kept in a file, the description is the file name, so it follows the name
  // written just before.
  EXPECT_EQ(value.StringValue, "written.rtm");
  const TscRTTIClass settings = GetRTTI(TrpTemplateDBSettings::StaticClass());
  value.IntegerValue = 42;
  ASSERT_TRUE(settings->SetPropValue(reportTemplate->DatabaseSettings(), "folderid", value));
  EXPECT_EQ(reportTemplate->DatabaseSettings()->FolderID(), 42);
  // New, called without arguments, empties the report: the groups and parameters go, and the file
  // name is cleared, so a later save does not land on the old file.
  ASSERT_TRUE(description->CallMethod(reportTemplate, "New", nullptr, 0));
  EXPECT_EQ(report_->GroupCount(), 0);
  EXPECT_EQ(reportTemplate->FileName(), "");
  EXPECT_EQ(report_->ParametersIfAny(), nullptr);
}

// A list of template names that a record search finds.
class TNamesTable : public TListPipeline {
  PR_CLASS(TNamesTable, TListPipeline)

 public:
  explicit TNamesTable(TComponent* AOwner) : TListPipeline(AOwner) {}
  // At the end only after the last record.
  bool IsDataEOF() override { return Position >= Values.size(); }
  // Searches the whole list whatever the field name, and leaves Position alone, so a search does
  // not disturb a walk through the names.
  bool Locate(const std::string&, const Variant& Value) override {
    return std::find(Values.begin(), Values.end(), Value.AsString()) != Values.end();
  }
};

PR_IMPLEMENT_CLASS(TNamesTable)

class TemplateDialogTest : public TemplateTest {
 protected:
  // Hides the base class's member of the same name but does not replace it: the base's units start
  // first and run together with this one, and this one ends first.
  ScopedUnits units_{rpTemplateDialogsUnit};
  // The registered template dialog over the names Monthly and Weekly, in Mode.
  std::unique_ptr<TrpCustomTemplateDialog> NewDialog(Integer Mode) {
    auto* table = new TNamesTable(form_);
    // Out of order on purpose of the check below, which expects the dialog to list Monthly before
    // Weekly.
    table->Values = {"Weekly", "Monthly"};
    const TClass dialogClass = GetDialogClass(TrpCustomTemplateDialog::StaticClass());
    // The dialog is found through the registry, which the dialogs unit fills; asking for the
    // abstract class has to give the real one.
    EXPECT_EQ(dialogClass, TrpTemplateDialog::StaticClass());
    std::unique_ptr<TrpCustomTemplateDialog> dialog(CreateInstance<TrpCustomTemplateDialog>(dialogClass, Application));
    dialog->SetDataPipeline(table);
    dialog->SetNameField("Name");
    dialog->SetMode(Mode);
    return dialog;
  }
};

TEST_F(TemplateDialogTest, OpenModeRefusesAnUnknownNameAndADoubleClickGoesThroughOK) {
  auto dialog = NewDialog(0);
  auto& form = dynamic_cast<TrpTemplateDialog&>(*dialog);
  std::vector<std::string> listed;
  // The modal loop asks the close query once the script returns; the refusals are asked directly.
  driver_->OnNextModal([&](TCustomForm&, TTestDriver& driver) {
    for (Integer i = 0; i < form.GetTemplateNames()->Count(); ++i) listed.push_back(form.GetTemplateNames()->Strings(i));
    form.SetTemplateName("Missing");
    // The answer has to be queued before the close query, which shows its message box and would
    // otherwise find no answer.
    driver.AnswerNextMessageBox(mrOk);
    bool canClose = true;
    form.FormCloseQuery(&form, canClose);
    EXPECT_FALSE(canClose);
    // Item 0 is Monthly, as the names are sorted. The double click takes that name and ends the
    // dialog as OK does, which ShowModal returns.
    form.lbxTemplates->SetItemIndex(0);
    form.lbxTemplatesDblClick(form.lbxTemplates);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(listed, (std::vector<std::string>{"Monthly", "Weekly"}));
  EXPECT_EQ(dialog->GetTemplateName(), "Monthly");
  // Only the refusal of Missing showed a message; the known name closed the dialog without one.
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript()[0].Text, "Record not found: Missing");
  EXPECT_EQ(form.Caption(), "Open");
  EXPECT_TRUE(driver_->Problems().empty());
  // The list's heading: one section 124 wide that the user cannot resize.
  ASSERT_EQ(form.hdrList->Sections()->Count(), 1);
  EXPECT_EQ(form.hdrList->SectionWidth(0), 124);
  EXPECT_FALSE(form.hdrList->AllowResize());
  // The list is flat: a one-pixel border instead of the sunken edge.
  const LONG_PTR listStyle = GetWindowLongPtrA(form.lbxTemplates->Handle(), GWL_STYLE);
  const LONG_PTR listExStyle = GetWindowLongPtrA(form.lbxTemplates->Handle(), GWL_EXSTYLE);
  EXPECT_NE(listStyle & WS_BORDER, 0);
  EXPECT_EQ(listExStyle & WS_EX_CLIENTEDGE, 0);
}

TEST_F(TemplateDialogTest, SaveModeRefusesAnEmptyNameAndAsksBeforeOverwriting) {
  auto dialog = NewDialog(1);
  auto& form = dynamic_cast<TrpTemplateDialog&>(*dialog);
  // The name is set before the dialog is shown, as the caption "Save Monthly As" is made from it;
  // emptying the name in the script does not change that caption.
  dialog->SetTemplateName("Monthly");
  driver_->OnNextModal([&](TCustomForm&, TTestDriver& driver) {
    form.SetTemplateName("");
    bool canClose = true;
    form.FormCloseQuery(&form, canClose);
    EXPECT_FALSE(canClose);
    // An empty name is refused without a message, so no answer is queued for it.
    EXPECT_TRUE(driver.Transcript().empty());
    form.SetTemplateName("Monthly");
    driver.AnswerNextMessageBox(mrNo);
    // The flag is set back to true because the call before left it false; otherwise the refusal
    // would pass without the question being asked.
    canClose = true;
    form.FormCloseQuery(&form, canClose);
    EXPECT_FALSE(canClose);
    // The answer is queued before the click. OK starts the close query from the modal loop, which
    // asks the question a second time; together with the No above, that makes two messages.
    driver.AnswerNextMessageBox(mrYes);
    driver.Click(form.btnOK);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(form.Caption(), "Save Monthly As");
  EXPECT_EQ(form.btnOK->Caption(), "&Save");
  ASSERT_EQ(driver_->Transcript().size(), 2u);
  EXPECT_EQ(driver_->Transcript()[0].Text,
            "A template named Monthly already exists.\r\n\r\nDo you want to replace it?");
  EXPECT_TRUE(driver_->Problems().empty());
}

class TemplateErrorDialogTest : public TemplateTest {
 protected:
  ScopedUnits units_{rpTemplateDialogsUnit};
  // The full report's template with both groups' BreakName misspelt: two reader errors.
  std::string TwoErrors() {
    BuildFullReport();
    std::string bytes = Save(report_);
    const std::string good = TemplateShortStr("BreakName"), bad = TemplateShortStr("BreakNope");
    // Each pass replaces one name, and the wrong one does not contain the right one, so the loop
    // ends. Equal lengths keep every later offset where it was.
    for (std::size_t at; (at = bytes.find(good)) != std::string::npos;) bytes.replace(at, good.size(), bad);
    return bytes;
  }
  // Answers the next error dialog with Key, keeping its message.
  void AnswerWith(Word Key) {
    driver_->OnNextModal([this, Key](TCustomForm& form, TTestDriver& driver) {
      // The cast to a reference throws when another kind of form comes up, so an unexpected dialog
      // cannot be answered by mistake.
      messages_.push_back(dynamic_cast<TrpCustomTemplateErrorDialog&>(form).GetMessage());
      driver.PressKey(Key);
    });
  }
  void AnswerWithIgnoreAll() {
    driver_->OnNextModal([this](TCustomForm& form, TTestDriver& driver) {
      // The button belongs to the concrete dialog and not to its abstract class, so this needs a
      // second cast; no key is used for it.
      messages_.push_back(dynamic_cast<TrpCustomTemplateErrorDialog&>(form).GetMessage());
      driver.Click(dynamic_cast<TrpTemplateErrorDialog&>(form).btnIgnoreAll);
    });
  }
  std::vector<std::string> messages_;
};

TEST_F(TemplateErrorDialogTest, EscapeCancelsTheLoadAndRestoresTheReportExactly) {
  const std::string bytes = TwoErrors();
  TrpReport* other = OtherReport();
  other->Template()->SetFileName("other.rtm");
  // Gives the other report something to lose: the parameter has to be back after the cancelled
  // load.
  other->Parameters()->Add("Kept", dtInteger, Variant(1));
  const std::string before = ComponentBytes(other);
  // The answer is set up before the load, which shows the dialog from inside LoadFromStream.
  AnswerWith(VK_ESCAPE);
  EXPECT_THROW(Load(other, bytes), Exception);
  // The stream has two errors but only one dialog came: Escape ends the load at Group1, and Group2
  // is never reached.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Error reading Group1.BreakNope: Property BreakNope does not exist at offset " +
                             std::to_string(bytes.find(TemplateShortStr("BreakNope"))) +
                             "\r\nIgnore the error and continue?");
  EXPECT_TRUE(ComponentBytes(other) == before);
  EXPECT_EQ(other->Template()->FileName(), "other.rtm");
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(TemplateErrorDialogTest, EnterIgnoresOneErrorAndIgnoreAllTheRestOfThatLoad) {
  const std::string bytes = TwoErrors();
  TrpReport* other = OtherReport();
  AnswerWith(VK_RETURN);
  AnswerWith(VK_RETURN);
  Load(other, bytes);
  EXPECT_EQ(messages_.size(), 2u);
  // Ignoring an error drops only the property it concerns; both groups are loaded.
  EXPECT_EQ(other->GroupCount(), 2);
  EXPECT_FALSE(other->Template()->IgnoreAllErrors());
  messages_.clear();
  // A single answer for two errors: the first dialog's button covers the second error, which then
  // passes without a dialog.
  AnswerWithIgnoreAll();
  Load(other, bytes);
  EXPECT_EQ(messages_.size(), 1u);
  // The flag stays set when the load is over and is cleared by the next one, as the two dialogs
  // below show. A caller who reads it learns about the last load.
  EXPECT_TRUE(other->Template()->IgnoreAllErrors());
  // The next load asks again.
  messages_.clear();
  AnswerWith(VK_RETURN);
  AnswerWith(VK_RETURN);
  Load(other, bytes);
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(TemplateTest, ALoadedTemplateFindsItsPipelineOnADataModuleOfTheScreen) {
  if (!IsUnitInitialized("rpData")) InitializeUnits({rpDataUnit});
  // The leading colons choose the global NewObject, not the one used above to make report objects.
  // The module has no owner, so the test frees it itself.
  std::unique_ptr<TDataModule, TObjectDeleter> module(::NewObject<TDataModule>(nullptr));
  auto* staff = new TrpTextPipeline(module.get());
  staff->SetName("Staff");
  TrpReport* other = OtherReport();
  // The report names its pipeline by text, in another letter case, while the band holds a
  // component reference. Both must lead to the pipeline on the module, although the report's own
  // form has none.
  Load(other, "object Report: TrpReport\n  AutoStop = False\n  DataPipelineName = 'staff'\n"
              "  object Detail: TrpDetailBand\n    DataPipeline = Staff\n  end\nend\n");
  EXPECT_EQ(other->DataPipeline(), staff);
  const auto* detail = dynamic_cast<TrpDetailBand*>(other->GetBand(btDetail, 0));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->GetDataPipeline(), staff);
}

TEST_F(TemplateTest, AReportSavedAsTemplateLoadsItsLayoutWhenLoadedOrWhenItsDesignerComes) {
  BuildFullReport();
  TempFolder folder;
  const std::string name = folder / "report.rtm";
  report_->Template()->SetFileName(name);
  report_->Template()->SaveToFile();
  TrpReport* other = OtherReport();
  other->Template()->SetFileName(name);
  // Loaded is called by hand, in place of the end of a form's stream, to set off the layout load.
  other->Loaded();
  EXPECT_EQ(other->BandCount(), 0) << "not saved as a template: the stream's layout stays";
  other->SetSaveAsTemplate(true);
  other->Loaded();
  EXPECT_EQ(other->BandCount(), report_->BandCount());
  // The file name is part of the template, so the two saves can only agree because both reports
  // were given the same one.
  EXPECT_EQ(Save(other), Save(report_));
  // A main report being designed waits for its designer.
  TrpReport* designed = OtherReport();
  designed->Template()->SetFileName(name);
  designed->SetSaveAsTemplate(true);
  designed->IncludeState(kStateDesign);
  designed->Loaded();
  EXPECT_EQ(designed->BandCount(), 0);
  TTestDesigner designer(form_);
  // Giving the report its designer starts the load that Loaded had put off; until then it has no
  // bands.
  designed->SetReportDesigner(&designer);
  EXPECT_EQ(designed->BandCount(), report_->BandCount());
  // The designer is a local of this test, but the report lives on with the fixture, so it has to
  // let go of the designer first.
  designed->SetReportDesigner(nullptr);
}

// What a load cannot keep as the stream holds it is said through OnReadWarning, once per property,
// with the line in the text form and the offset in the binary form: characters outside code page
// 874 ('?' in their place, the rest of the text kept) and a language no module answers (read as
// lgDefault).  A child report's own template says so too, after its file name.
TEST_F(TemplateTest, WhatALoadCannotKeepIsSaidWithItsPropertyAndLine) {
  const std::string text =
      "object Report1: TrpReport\r\n"
      "  Language = lgGerman\r\n"
      "  EmailSettings.Password = 'p'#233'x'#20013\r\n"
      "  EmailSettings.Subject = #3585'+'#233\r\n"
      "  EmailSettings.FromName = #3585\r\n"
      "end\r\n";
  TMemoryStream source, binary;
  source.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  source.SetPosition(0);
  ObjectTextToBinary(&source, &binary);
  const std::string binaryForm = StreamBytes(binary) + std::string(1, '\0');
  struct Case {
    std::string stream, line2, line3, line4;
  };
  // In the binary form, the offset of each property (its name's length byte).
  const auto at = [&binaryForm](const std::string& Name) {
    // Searches for the name together with its length byte, so the offset found is that of the
    // property itself and not of the same letters in some value.
    return " at offset " + std::to_string(binaryForm.find(char(Name.size()) + Name));
  };
  for (const Case& c : {Case{text, " on line 2", " on line 3", " on line 4"},
                        Case{binaryForm, at("Language"), at("EmailSettings.Password"), at("EmailSettings.Subject")}}) {
    SCOPED_TRACE(c.stream == text ? "text" : "binary");
    TrpReport* other = OtherReport();
    std::vector<std::string> warnings;
    // The handler refers to a list of this loop round, so it is valid for the one load below and
    // no longer.
    other->Template()->OnReadWarning = [&warnings](TObject*, const std::string& Message) { warnings.push_back(Message); };
    Load(other, c.stream);
    // The password has two characters that are lost but only one warning: it is given per
    // property, not per character.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Reading Report1.Language: no language module for lgGerman here: read as lgDefault" + c.line2,
                            "Reading Report1.EmailSettings.Password: characters outside code page 874 became '?'" + c.line3,
                            "Reading Report1.EmailSettings.Subject: characters outside code page 874 became '?'" + c.line4}));
    EXPECT_EQ(other->Language(), lgDefault);
    // The characters 233 and 20013 are outside the code page, so p, 233, x, 20013 becomes "p?x?".
    // 3585 is the Thai letter that the code page holds as byte A1, and it is kept.
    EXPECT_EQ(other->EmailSettings()->Password(), "p?x?");
    EXPECT_EQ(other->EmailSettings()->Subject(), "\xA1+?");
    EXPECT_EQ(other->EmailSettings()->FromName(), "\xA1");
  }
  TempFolder folder;
  const std::string child = folder / "child.rtm";
  const std::string childText =
      "object Child1: TrpChildReport\n  object ChildTitle1: TrpTitleBand\n"
      "    object Text1: TTestComponent\n      Caption = 'x'#20013\n    end\n  end\nend\n";
  // The stream is a temporary and is closed at the end of the statement, so the file is complete
  // before the report reads it.
  std::ofstream(child, std::ios::binary) << childText;
  TrpReport* other = OtherReport();
  std::vector<std::string> warnings;
  other->Template()->OnReadWarning = [&warnings](TObject*, const std::string& Message) { warnings.push_back(Message); };
  // The child report in this text is only a stub: with SaveAsTemplate on, its layout comes from
  // the named file while the outer template loads.
  Load(other, "object Report1: TrpReport\n  object Summary1: TrpSummaryBand\n    object Sub1: TrpSubReport\n"
              "      object Child1: TrpChildReport\n        SaveAsTemplate = True\n        Template.FileName = '" +
                  child + "'\n      end\n    end\n  end\nend\n");
  EXPECT_EQ(warnings, std::vector<std::string>{child + ": Reading Text1.Caption: characters outside code page 874 became '?' on line 4"});
}

// A language its module answers is kept; background printing switched on is kept whichever of its
// two settings the stream gives first (and stays off without Enabled, as when set in code).
TEST_F(TemplateTest, ALanguageWithItsModuleAndBackgroundPrintingAreKept) {
  TempFolder config;
  ScopedEnv configHome("XDG_CONFIG_HOME", config.Path());
  // The language file has to exist before the language is chosen. It goes to the system directory,
  // which lies in the test's own folder through the variable set above.
  std::ofstream(GetSystemDirectory() + "/viZivud.deu", std::ios::binary)
      << TrpLanguageModule::Compose({{kReportMessageBase + 18, "Seite"}});
  const ScopedMessages messages;
  RegisterResourceModule(kReportResourceModule);
  report_->SetLanguage(lgGerman);
  // The language must really be in force here; saved as the default it would come back unchanged
  // and the round trip would prove nothing.
  ASSERT_EQ(report_->Language(), lgGerman);
  // Enabled comes first, because SetActive(true) on settings that are not enabled leaves them
  // inactive.
  report_->BackgroundPrintSettings()->SetEnabled(true);
  report_->BackgroundPrintSettings()->SetActive(true);
  for (TrpFormatType format : {ftBinary, ftASCII}) {
    SCOPED_TRACE(format);
    report_->Template()->SetFormat(format);
    const std::string first = Save(report_);
    TrpReport* other = OtherReport();
    Load(other, first);
    EXPECT_EQ(other->Language(), lgGerman);
    EXPECT_TRUE(other->BackgroundPrintSettings()->Active());
    EXPECT_TRUE(Save(other) == first);
  }
  struct Case {
    const char* settings;
    bool active;
  };
  // In a stream the order of the two lines must not matter, unlike with the setters: Active before
  // Enabled still ends up active. Active alone does not, so the rule has to be applied once both
  // have been read.
  for (const Case& c : {Case{"  BackgroundPrintSettings.Active = True\n  BackgroundPrintSettings.Enabled = True\n", true},
                        Case{"  BackgroundPrintSettings.Enabled = True\n  BackgroundPrintSettings.Active = True\n", true},
                        Case{"  BackgroundPrintSettings.Active = True\n", false}}) {
    SCOPED_TRACE(c.settings);
    TrpReport* other = OtherReport();
    Load(other, std::string("object Report1: TrpReport\n") + c.settings + "end\n");
    EXPECT_EQ(other->BackgroundPrintSettings()->Active(), c.active);
    // After the load the setters follow their usual rule again: with Enabled off, writing Active =
    // true gives false, even where the stream had switched it on.
    other->BackgroundPrintSettings()->SetEnabled(false);
    other->BackgroundPrintSettings()->SetActive(true);
    EXPECT_FALSE(other->BackgroundPrintSettings()->Active()) << "a loaded report keeps the rule";
  }
}

}  // namespace
}  // namespace reporttest
