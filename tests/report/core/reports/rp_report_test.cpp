// The report and the child report: bands made sure of before a run, the parameters and the
// auto search before a print, a failing engine, obsolete stream properties, Transfer, and the
// child report's calls passed on to its tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/filers/form_image.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/reports/rp_banded_report.h"
#include "report/core/pages/rp_device.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/types/rp_exceptions.h"
#include "report_kinds.h"
#include "tests/support/report/report_dialog_answers.h"

namespace reporttest {

// Adds nothing to its base. It gives the tests a dialog class of their own to hand to UseForm, and
// a class name by which Answer finds the form when it is shown.
class TTestAutoSearchForm : public TrpCustomAutoSearchDialog {
  PR_CLASS(TTestAutoSearchForm, TrpCustomAutoSearchDialog)

 public:
  explicit TTestAutoSearchForm(TComponent* AOwner) : TrpCustomAutoSearchDialog(AOwner) {}
};

// An engine whose page requests fail; it counts its resets.
class TFailingEngine : public TFakeEngine {
  PR_CLASS(TFailingEngine, TFakeEngine)

 public:
  explicit TFailingEngine(TComponent* Report) : TFakeEngine(Report) {}
  // Throws for each request whatever the page, so the caller's handling of a failure is all that
  // the test sees.
  void ProcessPageRequest(TrpPageRequest*) override { throw EPrintError("the engine failed"); }
  // The base reset still runs after the count, so the engine behaves like the plain fake one apart
  // from its page requests.
  void Reset() override {
    ++resets;
    TFakeEngine::Reset();
  }
  // Counts resets for whatever reason, those outside a failure too, so a test has to compare
  // against a value taken just before the call it measures.
  Integer resets = 0;
};

PR_IMPLEMENT_CLASS(TTestAutoSearchForm)
PR_IMPLEMENT_CLASS(TFailingEngine)

namespace {

class ReportFlowTest : public KindsReportTest {
 protected:
  // The events of the report's auto search, in order.
  void Follow(TrpReport* Report) {
    // Each handler adds one word to the shared list, so a comparison checks both which events came
    // and their order. The handlers hold this fixture and must not be called after it is gone.
    Report->BeforeAutoSearchDialogCreate = [this](TObject*) { heard.push_back("before"); };
    Report->AfterAutoSearchDialogCreate = [this](TObject*) { heard.push_back("after"); };
    Report->OnGetAutoSearchValues = [this](TObject*) { heard.push_back("values"); };
    Report->OnAutoSearchDialogClose = [this](TObject*) { heard.push_back("close"); };
  }
  // Grows until a test clears it; a test that runs the search several times clears it before each
  // run, or the words of the earlier run would be compared too.
  std::vector<std::string> heard;
};

TEST_F(ReportFlowTest, BandsAreMadeSureOfBeforeARun) {
  // Without bands: the default bands with the detail band.
  report_->EnsureBands();
  EXPECT_NE(report_->GetHeaderBand(), nullptr);
  EXPECT_NE(report_->GetFooterBand(), nullptr);
  TrpBand* detail = report_->GetDetailBand();
  ASSERT_NE(detail, nullptr);
  // Asking again gives the same band: the getter looks the band up and does not make another.
  EXPECT_EQ(report_->GetDetailBand(), detail);
  // A report has room for one detail band, so with one present the request is answered with null
  // instead of a second band.
  EXPECT_EQ(report_->CreateBand(btDetail, 0), nullptr);
  // Two groups without bands get a header and a footer each.
  for (int i = 0; i < 2; ++i) (new TrpGroup(form_))->SetReport(report_);
  // The second call meets a report that already has its default bands and must fill in just what
  // the new groups lack.
  report_->EnsureBands();
  for (Integer i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(report_->GetGroupHeaderBand(i), nullptr);
    ASSERT_NE(report_->GetGroupFooterBand(i), nullptr);
    // The header is reached in two ways, through the group and through the report by group index;
    // both must lead to the same band.
    EXPECT_EQ(report_->Groups(i)->HeaderBand(), report_->GetGroupHeaderBand(i));
  }
  // Title and summary are not among the default bands, and neither of the two calls may have added
  // them.
  EXPECT_EQ(report_->GetTitleBand(), nullptr);
  EXPECT_EQ(report_->GetSummaryBand(), nullptr);
}

TEST_F(ReportFlowTest, ACancelledParameterInitialisationEndsThePrint) {
  // Checked at the very end, so it covers the cancelled Print as well as the direct calls after
  // it: BeforePrint must not have fired at all.
  Integer prints = 0;
  report_->BeforePrint = [&](TObject*) { ++prints; };
  // The constructor sets the mask bit of the event that this listener is to hear.
  struct TCancelListener : TrpCommunicator {
    TCancelListener() : TrpCommunicator(nullptr) { EventMask().set(kEventReportInitializeParameters); }
    void EventNotify(TrpCommunicator*, Integer, TscParamList* Params) override {
      ++heard;
      // Parameter 0 carries the cancel flag back to the report: the listener writes true into it,
      // and Print gives up.
      Params->SetParamValue(0, cancel);
    }
    bool cancel = true;
    Integer heard = 0;
  } listener;
  report_->AddEventNotify(&listener);
  report_->Print();
  EXPECT_EQ(listener.heard, 1);
  // Print has returned without an exception, and the report must not be left marked as producing.
  EXPECT_FALSE(report_->Producing());
  // Through the event property as well.
  report_->RemoveEventNotify(&listener);
  // With the listener removed, the handler's flag is the one thing that can make
  // InitializeParameters answer false; with the handler gone too, it answers true.
  report_->OnInitializeParameters = [](TObject*, bool& aCancel) { aCancel = true; };
  EXPECT_FALSE(report_->InitializeParameters());
  report_->OnInitializeParameters = nullptr;
  EXPECT_TRUE(report_->InitializeParameters());
  EXPECT_EQ(prints, 0);
}

TEST_F(ReportFlowTest, AutoSearch) {
  Follow(report_);
  // The dialog off: no dialog, and no values asked for without fields.
  EXPECT_TRUE(report_->RunAutoSearch());
  // "before" comes even when no dialog will be made, which lets a handler still change the search.
  // "after" needs a dialog and "values" needs a field, so both are absent.
  EXPECT_EQ(heard, (std::vector<std::string>{"before"}));
  report_->SetShowAutoSearchDialog(true);
  ReportDialogAnswers answers(*driver_);
  // Has the test form made wherever the base dialog class is asked for. Without such a form the
  // search takes the path of the next test.
  answers.UseForm(TrpCustomAutoSearchDialog::StaticClass(), TTestAutoSearchForm::StaticClass());
  // On without fields: the dialog is made and freed without being shown.
  heard.clear();
  EXPECT_TRUE(report_->RunAutoSearch());
  EXPECT_EQ(heard, (std::vector<std::string>{"before", "after"}));
  // The report must not keep a pointer to the dialog it has freed.
  EXPECT_EQ(report_->AutoSearchDialog(), nullptr);
  // With a field the dialog shows: OK runs on, Cancel stops.
  report_->CreateAutoSearchCriteria("Customers", "Name", soLike, "A%", false);
  for (TModalResult result : {mrOk, mrCancel}) {
    SCOPED_TRACE(result);
    heard.clear();
    // The callback runs while the dialog is up, so it proves that the fields and the report were
    // handed over before the dialog was shown.
    answers.Answer("TTestAutoSearchForm", result, [&](TCustomForm& Form, TTestDriver&) {
      auto& dialog = dynamic_cast<TTestAutoSearchForm&>(Form);
      EXPECT_EQ(dialog.AutoSearchFields().size(), 1u);
      EXPECT_EQ(dialog.Report(), report_);
    });
    EXPECT_EQ(report_->RunAutoSearch(), result == mrOk);
    // "values" follows "close" and comes after OK alone: a cancelled search must not announce
    // values that the user did not accept.
    EXPECT_EQ(heard, result == mrOk ? (std::vector<std::string>{"before", "after", "close", "values"})
                                    : (std::vector<std::string>{"before", "after", "close"}));
    EXPECT_EQ(report_->AutoSearchDialog(), nullptr);
  }
  // Asked again while the pages are shown (the preview's Search Data): OK announces the values;
  // Cancel changes nothing, neither the values nor the engine's state (bit 1: a run has started).
  constexpr Word kInitialised = 1;
  for (TModalResult result : {mrOk, mrCancel}) {
    SCOPED_TRACE(result);
    heard.clear();
    answers.Answer("TTestAutoSearchForm", result, {});
    // Set again in each pass, because the OK pass clears the bit and the Cancel pass would
    // otherwise have nothing to preserve.
    report_->Engine()->SetState(report_->Engine()->State() | kInitialised);
    EXPECT_EQ(report_->DisplayAutoSearchDialog(), result == mrOk);
    EXPECT_EQ(heard, result == mrOk ? (std::vector<std::string>{"before", "after", "close", "values"})
                                    : (std::vector<std::string>{"before", "after", "close"}));
    // After OK the bit is gone, so the engine no longer counts its run as started with the old
    // values; after Cancel it is still set.
    EXPECT_EQ((report_->Engine()->State() & kInitialised) != 0, result == mrCancel);
  }
  // Two dialogs from RunAutoSearch with a field and two from DisplayAutoSearchDialog make four.
  // The one made without fields was not shown and does not count.
  EXPECT_EQ(answers.Transcript().size(), 4u);
}

TEST_F(ReportFlowTest, WithoutAnAutoSearchFormTheSearchRunsAsWithTheDialogOff) {
  Follow(report_);
  report_->SetShowAutoSearchDialog(true);
  report_->CreateAutoSearchCriteria("Customers", "Name", soEqual, "Smith", true);
  // The missing form is no failure: the search goes on and answers true. "values" is heard because
  // there is a field, while "after" and "close" are missing because no dialog was made.
  EXPECT_TRUE(report_->RunAutoSearch());
  EXPECT_EQ(heard, (std::vector<std::string>{"before", "values"}));
}

TEST_F(ReportFlowTest, AutoSearchCriteriaAndTheirDescription) {
  struct TCriteriaListener : TrpCommunicator {
    TCriteriaListener() : TrpCommunicator(nullptr) { EventMask().set(kEventAutoSearchCriteriaCreated); }
    void EventNotify(TrpCommunicator*, Integer, TscParamList* Params) override {
      // Parameter 0 of the notification is the new field itself, kept as a plain object pointer
      // for comparison.
      fields.push_back(Params->GetObjectPointer(0));
    }
    std::vector<TObject*> fields;
  } listener;
  report_->AddEventNotify(&listener);
  // The empty expression is deliberate: the two forms of the description below treat such a field
  // differently.
  TrpAutoSearchField* name = report_->CreateAutoSearchCriteria("Customers", "Name", soEqual, "", false);
  // Made with a field name and a separate alias; the descriptions below use the alias "Town", not
  // "City".
  TrpAutoSearchField* city = report_->CreateAutoSearchField("CUST", "City", "Town", dtString, soLike, "Bang%", true);
  TrpAutoSearchField* blank = report_->CreateAutoSearchCriteria("Customers", "Phone", soBlank, "-", false);
  // CreateAutoSearchCriteria announces its field and CreateAutoSearchField does not, so city is
  // missing here though it is in the report's list.
  EXPECT_EQ(listener.fields, (std::vector<TObject*>{name, blank}));
  EXPECT_EQ(report_->GetAutoSearchFieldCount(), 3);
  // The lookup ignores case in both the table and the field name.
  EXPECT_EQ(report_->AutoSearchCriteriaByName("customers", "NAME"), name);
  // The city field was made under "CUST", so asking for it under "Customers" finds nothing.
  EXPECT_EQ(report_->AutoSearchCriteriaByName("Customers", "City"), nullptr);
  EXPECT_EQ(report_->IndexOfChild(blank), 2);
  EXPECT_EQ(Supports<IrpAutoSearchProvider>(static_cast<TObject*>(report_))->GetAutoSearchField(1), city);
  // The one-line form keeps the field with the empty expression, which leaves two blanks between
  // "to" and "and".
  EXPECT_EQ(report_->GetAutoSearchDescription(),
            "Show all data where the Name is equal to  and the Town begins with Bang% and the Phone is blank -");
  // A field without expression gives no line, though it is marked first, and so is the next.
  TStringList lines;
  report_->GetAutoSearchDescriptionLines(&lines);
  EXPECT_EQ(lines.Text(), "Show all data where the Town begins with Bang%\r\nand the Phone is blank -\r\n");
  EXPECT_TRUE(name->IsFirst());
  // A destroyed field leaves the list.
  FreeObject(city);
  EXPECT_EQ(report_->GetAutoSearchFieldCount(), 2);
  // With city gone the later field moves down from index 2 to index 1, so an index kept across a
  // deletion is no longer good.
  EXPECT_EQ(report_->GetAutoSearchField(1), blank);
  // The listener is a local and the report outlives it, so it has to be taken off before the test
  // returns.
  report_->RemoveEventNotify(&listener);
}

TEST_F(ReportFlowTest, AFailingEngineLeavesTheReportResetAndNotPrinting) {
  // A report makes its engine as it is constructed, so the class is swapped around that one line
  // and put back at once; later reports get the usual engine even if a check below fails.
  const TClass previous = SetPageEngineClass(TFailingEngine::StaticClass());
  auto* report = new TrpReport(form_);
  SetPageEngineClass(previous);
  auto* engine = dynamic_cast<TFailingEngine*>(report->Engine());
  ASSERT_NE(engine, nullptr);
  TrpPageRequest request;
  EXPECT_THROW(report->DoOnPageRequest(report, &request), EPrintError);
  // The second time the page's paper is the report's: the failure alone resets.
  const Integer resets = engine->resets;
  // The baseline is taken between the two requests, since the first may reset for the change of
  // paper as well. From here exactly one more reset is due.
  EXPECT_THROW(report->DoOnPageRequest(report, &request), EPrintError);
  // The exception reaches the caller, yet the printing state has been undone on the way out.
  EXPECT_FALSE(report->Printing());
  EXPECT_EQ(engine->resets, resets + 1);
  FreeObject(report);
}

TEST_F(ReportFlowTest, ObsoleteStreamPropertiesAndTheParametersEditorAreReadAndNotWritten) {
  const std::string text =
      "object Old: TrpReport\r\n  Orientation = poLandscape\r\n  NoDataPages = 4\r\n  DataSource = Customers\r\n"
      "  RowSpacing = 0\r\n  PreviewPages = 2\r\n  SuppressFormFeed = True\r\n  AllowPrintCancel = True\r\nend\r\n";
  TMemoryStream stream;
  stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  // Writing leaves the position at the end, so without going back to 0 the reader would find no
  // data.
  stream.SetPosition(0);
  auto* report = new TrpReport(form_);
  ReadComponentAnyForm(&stream, report);
  // Three old names live on elsewhere: Orientation in the printer setup, NoDataPages as the page
  // limit, DataSource as the data source name. The other four need only be read without an error.
  EXPECT_EQ(report->PrinterSetup()->Orientation(), poLandscape);
  EXPECT_EQ(report->PageLimit(), 4);
  EXPECT_EQ(report->DataSourceName(), "Customers");
  // The parameters editor is published for the designer but never streamed.
  report->SetParametersEditor("TParamsForm");
  // Found through the property table, which shows that the property is published although the
  // stream leaves it out.
  const TPropInfo* editor = GetPropInfo(report, "ParametersEditor");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(GetStrProp(report, editor), "TParamsForm");
  const std::string written = ComponentBytes(report);
  // Each as a property name of its own (a length byte, then the name): the printer setup's own
  // "PrinterSetup.Orientation" carries the old orientation on.
  for (const std::string name : {"Orientation", "NoDataPages", "DataSource", "PreviewPages", "ParametersEditor"})
    EXPECT_EQ(written.find(static_cast<char>(name.size()) + name), std::string::npos) << name;
  // The dotted name is 24 characters long, so its length byte is 24 and "Orientation" follows a
  // dot in it. The search above, for byte 11 and then the name, therefore does not hit it.
  EXPECT_NE(written.find("PrinterSetup.Orientation"), std::string::npos);
  FreeObject(report);
}

// Old templates named the event before the auto-search dialog "OnAutoSearchDialogCreate"; a name
// the form does not publish still loads, leaving the event unassigned.
TEST_F(ReportFlowTest, TheOldAutoSearchDialogEventNameLoadsIntoItsSuccessor) {
  // "BandPrint" is a method that the test form publishes; "Gone" is not.
  for (const std::string method : {"BandPrint", "Gone"}) {
    SCOPED_TRACE(method);
    // A form of its own for each pass, so Printed starts afresh and the component name "Old" is
    // free again.
    auto* form = new reporttest::TTestForm(nullptr);
    const std::string text = "object Form1: TTestForm\n  object Old: TrpReport\n    OnAutoSearchDialogCreate = " + method +
                             "\n  end\nend\n";
    TMemoryStream textForm, binary;
    textForm.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
    textForm.SetPosition(0);
    ObjectTextToBinary(&textForm, &binary);
    binary.SetPosition(0);
    // The form is read as the root, because the method name in the stream is looked up on the form
    // and not on the report.
    binary.ReadComponent(form);
    auto* report = dynamic_cast<TrpReport*>(form->FindComponent("Old"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(static_cast<bool>(report->BeforeAutoSearchDialogCreate), method == "BandPrint");
    // Called in both passes: an unassigned event can be called and does nothing, so Printed stays
    // 0 for "Gone".
    report->BeforeAutoSearchDialogCreate(report);
    EXPECT_EQ(form->Printed, method == "BandPrint" ? 1 : 0);
    EXPECT_EQ(ComponentBytes(report).find("OnAutoSearchDialogCreate"), std::string::npos);
    FreeObject(form);
  }
}

// A template keeps the report's output settings: each written as set, read back into another report.
TEST_F(ReportFlowTest, ATemplateKeepsTheOutputSettings) {
  auto* report = new TrpReport(form_);
  // The values set here differ from the defaults on purpose, since a property at its default is
  // left out of the stream and could not be looked for below.
  report->SetShowPrintDialog(false);
  report->SetModalPreview(false);
  report->SetAllowPrintToFile(true);
  report->SetArchiveFileName("run.raf");
  report->SetTextFileName("run.txt");
  report->SetTextFileType(ftTab);
  report->PDFSettings()->SetAuthor("Somchai");
  const std::string written = ComponentBytes(report);
  for (const std::string name : {"ShowPrintDialog", "ModalPreview", "AllowPrintToFile", "ArchiveFileName",
                                 "TextFileName", "TextFileType", "PDFSettings.Author"})
    EXPECT_NE(written.find(static_cast<char>(name.size()) + name), std::string::npos) << name;
  for (const std::string name : {"ShowCancelDialog", "ModalCancelDialog", "Language", "SavePrinterSetup"})
    EXPECT_EQ(written.find(static_cast<char>(name.size()) + name), std::string::npos) << name << " at its default";

  auto* copy = new TrpReport(form_);
  TMemoryStream stream;
  stream.WriteBuffer(written.data(), static_cast<Integer>(written.size()));
  stream.SetPosition(0);
  stream.ReadComponent(copy);
  EXPECT_FALSE(copy->ShowPrintDialog());
  EXPECT_FALSE(copy->ModalPreview());
  EXPECT_TRUE(copy->AllowPrintToFile());
  EXPECT_EQ(copy->ArchiveFileName(), "run.raf");
  EXPECT_EQ(copy->TextFileName(), "run.txt");
  EXPECT_EQ(copy->TextFileType(), ftTab);
  EXPECT_EQ(copy->PDFSettings()->Author(), "Somchai");
  // Writing the copy again must give the same bytes, which also catches a streamed property that
  // has no check of its own above.
  EXPECT_EQ(ComponentBytes(copy), written);
  FreeObject(copy);
  FreeObject(report);
}

TEST_F(ReportFlowTest, TransferMovesAFilledParameterListOnly) {
  auto* source = new TrpReport(form_);
  source->SetCachePages(true);
  source->SetShowAutoSearchDialog(true);
  TrpParameterList* empty = source->Parameters();
  TrpParameterList* own = report_->Parameters();
  // The source's list is still empty: the plain settings are taken over, but each report keeps its
  // own list.
  report_->Transfer(source);
  EXPECT_TRUE(report_->CachePages());
  EXPECT_TRUE(report_->ShowAutoSearchDialog());
  EXPECT_EQ(report_->ParametersIfAny(), own);
  EXPECT_EQ(source->ParametersIfAny(), empty);
  auto* parameter = new TrpParameter(form_);
  // Joining the list makes it a filled one, the one thing that differs between the two Transfer
  // calls.
  parameter->SetParent(empty);
  report_->Transfer(source);
  // The list object itself changes hands and is not copied: the pointer taken from the source is
  // now the list of report_, which has become its parent.
  EXPECT_EQ(report_->ParametersIfAny(), empty);
  EXPECT_EQ(empty->Parent(), report_);
  FreeObject(source);
}

TEST_F(ReportFlowTest, AChildReportPassesCallsToItsTree) {
  auto* detail = NewBand<TKindDetailBand>();
  // Builds a tree three reports deep: report_ holds Outer with child, whose own detail band holds
  // Inner with grandChild.
  auto* outer = NewComponent<TTestSubReport>(detail, "Outer");
  auto* child = dynamic_cast<TrpChildReport*>(outer->ChildReport());
  ASSERT_NE(child, nullptr);
  auto* innerDetail = new TKindDetailBand(form_);
  innerDetail->SetReport(child);
  auto* inner = NewComponent<TTestSubReport>(innerDetail, "Inner");
  auto* grandChild = dynamic_cast<TrpChildReport*>(inner->ChildReport());
  ASSERT_NE(grandChild, nullptr);
  // The tree as streaming and generation link it.
  child->SetParent(outer);
  grandChild->SetParent(inner);
  // The parent links are what calls climb: from grandChild to child, and from child to report_.
  child->SetParentReport(report_);
  grandChild->SetParentReport(child);
  // The cases share the three reports and run in this order; the second expects child still to be
  // cancelled by the first, so they cannot be reordered or run alone.
  struct {
    const char* name;
    std::function<void()> act;
    std::function<bool()> check;
  } const cases[] = {
      {"a nested child cancels its parent child, not the main report", [&] { grandChild->Cancel(); },
       [&] { return grandChild->Cancelled() && child->Cancelled() && !report_->Cancelled(); }},
      {"a child's print state reset resets the main report only",
       [&] {
         // The main report is cancelled first, so that the reset asked of the child has something
         // to undo there.
         report_->Cancel();
         child->ResetPrintState();
       },
       [&] { return !report_->Cancelled() && child->Cancelled(); }},
      {"the main report answers the tree's status", [&] { grandChild->SetStatus("Page 3"); },
       [&] { return report_->GetStatus() == "Page 3" && child->GetStatus() == "Page 3"; }},
      {"the description is the sub-report's caption", [] {},
       [&] { return child->GetDescription() == outer->SubReportCaption(); }},
  };
  TrpDevice device(nullptr);
  device.SetPublisher(report_->Publisher());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_TRUE(c.check());
  }
  // Detached while both still exist: the device is a local and goes before the report whose
  // publisher it was tied to.
  device.SetPublisher(nullptr);
}

}  // namespace
}  // namespace reporttest
