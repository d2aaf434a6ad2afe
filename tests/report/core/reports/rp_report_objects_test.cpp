// The objects of a report: user names and their numbers, the order FindUserName searches in,
// renaming the report, creating components with and without a designer, update nesting, the
// outline children, Transfer, a report written, read and written again, and a report freed with a
// child report inside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "report/core/data/rp_field.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report_kinds.h"

namespace reporttest {
namespace {

// A communicator answering any user name, valid or not.
class TNamedProbe : public TrpCommunicator {
 public:
  TNamedProbe() : TrpCommunicator(nullptr) {}
  std::string GetUserName() const override { return name; }
  std::string name;
};

class ReportObjectsTest : public KindsReportTest {
 protected:
  ReportObjectsTest() { detail_ = NewBand<TKindDetailBand>(); }
  TrpLabel* NewLabel(const std::string& userName) {
    auto* label = NewComponent<TrpLabel>(detail_);
    label->SetUserName(userName);
    return label;
  }
  TKindDetailBand* detail_;
};

TEST_F(ReportObjectsTest, UserNameNumbers) {
  NewLabel("Label1");
  NewLabel("Label3");
  auto* third = NewComponent<TrpLabel>(nullptr);
  EXPECT_EQ(report_->GetUniqueUserName(third), "Label2");
  FreeObject(third);

  struct Case {
    const char* userName;
    bool result;
    Integer number;
  };
  const Case cases[] = {{"Label12", true, 12}, {"Label007", true, 7},  {"Label", false, 0},
                        {"LabelX", false, 0},  {"Label-3", false, -3}, {"Memo1", false, 99}};
  TNamedProbe probe;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userName);
    probe.name = c.userName;
    Integer number = 99;
    EXPECT_EQ(ExtractUserNameNumber("Label", &probe, number), c.result);
    EXPECT_EQ(number, c.number);
  }
  Integer untouched = 5;
  EXPECT_FALSE(ExtractUserNameNumber("Label", form_, untouched));
  EXPECT_EQ(untouched, 5);
}

TEST_F(ReportObjectsTest, FindUserNameSearchesReportBandsObjectsGroupsThenTheOwner) {
  auto* label = NewLabel("Shared");
  TrpGroup* group = NewGroup();
  group->SetUserName("GroupOnly");
  auto* pipeline = new TListPipeline(form_);
  pipeline->SetUserName("Customers");
  detail_->SetUserName("Detail");
  EXPECT_EQ(report_->FindUserName("report"), report_);
  EXPECT_EQ(report_->FindUserName("detail"), detail_);
  EXPECT_EQ(report_->FindUserName("SHARED"), label);
  EXPECT_EQ(report_->FindUserName("GroupOnly"), group);
  EXPECT_EQ(report_->FindUserName("Customers"), pipeline);
  EXPECT_EQ(report_->FindUserName("Nobody"), nullptr);
  // An object of a band comes before a group of the same user name.
  group->SetUserName("Other");
  EXPECT_EQ(report_->FindUserName("Other"), group);
}

TEST_F(ReportObjectsTest, FindUserNameKeepsUpWithEveryChangeOfNamesBandsAndOwner) {
  // The objects and the owner's others are kept by name, not walked: every way a name or a member
  // comes and goes must reach the answer.
  auto* title = NewBand<TKindTitleBand>();
  auto* label = NewLabel("Amount");
  label->SetUserName("Total");
  EXPECT_EQ(report_->FindUserName("Amount"), nullptr) << "renamed";
  EXPECT_EQ(report_->FindUserName("total"), label);
  // A band of the name comes before its objects, an earlier band's object before both.
  detail_->SetUserName("Total");   // a band takes any name
  EXPECT_EQ(report_->FindUserName("Total"), detail_);
  label->SetBand(title);
  EXPECT_EQ(report_->FindUserName("Total"), label);
  detail_->SetUserName("Detail");
  label->SetBand(detail_);
  EXPECT_EQ(report_->FindUserName("Total"), label);
  // A band leaving takes its objects along, and brings them back; a freed object goes.
  detail_->SetReport(nullptr);
  EXPECT_EQ(report_->FindUserName("Total"), nullptr);
  detail_->SetReport(report_);
  EXPECT_EQ(report_->FindUserName("Total"), label);
  FreeObject(label);
  EXPECT_EQ(report_->FindUserName("Total"), nullptr);
  // Others of the owner: one made after the first look, one freed, one made after that.
  auto* customers = new TListPipeline(form_);
  customers->SetUserName("Customers");
  EXPECT_EQ(report_->FindUserName("Customers"), customers);
  FreeObject(customers);
  EXPECT_EQ(report_->FindUserName("Customers"), nullptr);
  auto* orders = new TListPipeline(form_);
  orders->SetUserName("Orders");
  EXPECT_EQ(report_->FindUserName("Orders"), orders);
  // The report on another owner sees that owner's others only.
  TTestForm elsewhere(nullptr);
  auto* stock = new TListPipeline(&elsewhere);
  stock->SetUserName("Stock");
  report_->ChangeOwner(&elsewhere);
  EXPECT_EQ(report_->FindUserName("Stock"), stock);
  EXPECT_EQ(report_->FindUserName("Orders"), nullptr);
  report_->ChangeOwner(form_);
}

// Counts the fields (those it is given) its owner tells it are leaving; forgets the one it watches
// when told.
class TFieldRemovals : public TComponent {
 public:
  TFieldRemovals(TComponent* AOwner, int& Heard, bool& WatchedGone)
      : TComponent(AOwner), heard_(Heard), watchedGone_(WatchedGone) {}
  std::unordered_set<const TComponent*> fields;
  TComponent* watched = nullptr;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    heard_ += static_cast<int>(fields.count(AComponent));
    if (AComponent == watched) {
      watched = nullptr;
      watchedGone_ = true;
    }
  }

 private:
  int& heard_;
  bool& watchedGone_;
};

// The report's list of its owner's others once asked each other to be heard of when freed: an
// owner freeing N fields then told each to every component it still held, N²/2 calls (a pipeline of
// 100,000 fields: 30 s to end).  Now only a field freed on its own, or one that asked to be heard
// of, is told; the report's answers stay right.
TEST_F(ReportObjectsTest, AnOwnerFreesItsFieldsWithoutTellingEachToAllItHolds) {
  int fieldsHeard = 0;
  bool watchedGone = false;
  auto owner = std::make_unique<TTestForm>(nullptr);
  auto* listener = new TFieldRemovals(owner.get(), fieldsHeard, watchedGone);   // freed last
  auto* report = new TrpReport(owner.get());
  auto* pipeline = new TListPipeline(owner.get());
  pipeline->SetUserName("Customers");
  std::vector<TrpField*> fields;
  for (int i = 0; i < 20; ++i) {
    fields.push_back(new TrpField(owner.get()));
    fields.back()->SetParent(pipeline);
    listener->fields.insert(fields.back());
  }
  EXPECT_EQ(report->FindUserName("Customers"), pipeline);   // the report walks the owner's others
  FreeObject(fields[0]);
  EXPECT_EQ(fieldsHeard, 1);
  EXPECT_EQ(report->FindUserName("Customers"), pipeline);
  FreeObject(pipeline);   // its fields go with it
  EXPECT_EQ(report->FindUserName("Customers"), nullptr);
  auto* orders = new TListPipeline(owner.get());
  orders->SetUserName("Orders");
  fields.clear();
  for (int i = 0; i < 20; ++i) {
    fields.push_back(new TrpField(owner.get()));
    fields.back()->SetParent(orders);
    listener->fields.insert(fields.back());
  }
  EXPECT_EQ(report->FindUserName("Orders"), orders);
  fields[7]->FreeNotification(listener);
  listener->watched = fields[7];
  fieldsHeard = 0;
  owner.reset();
  EXPECT_EQ(fieldsHeard, 1);
  EXPECT_TRUE(watchedGone);
}

TEST_F(ReportObjectsTest, RenamingTheReportInTheDesignStateRenamesItsObjects) {
  auto* label = NewComponent(detail_, "Report1Detail");
  TrpGroup* group = NewGroup();
  group->SetName("Report1Group1");
  auto* other = NewComponent(detail_, "Total1");
  report_->IncludeState(kStateDesign);
  report_->SetName("Invoice");
  EXPECT_EQ(label->Name(), "InvoiceDetail");
  EXPECT_EQ(group->Name(), "InvoiceGroup1");
  EXPECT_EQ(other->Name(), "Total1");
  report_->ExcludeState(kStateDesign);
  report_->SetName("Bill");
  EXPECT_EQ(label->Name(), "InvoiceDetail");
}

TEST_F(ReportObjectsTest, CreateReportComponentOwnsNamesAndUserNamesTheComponent) {
  auto* first = dynamic_cast<TrpLabel*>(CreateReportComponent(report_, TrpLabel::StaticClass()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner(), form_);
  EXPECT_EQ(first->Name(), "rpLabel1");
  EXPECT_EQ(first->GetUserName(), "Label1");
  first->SetBand(detail_);
  auto* second = dynamic_cast<TrpLabel*>(CreateReportComponent(report_, TrpLabel::StaticClass()));
  EXPECT_EQ(second->Name(), "rpLabel2");
  EXPECT_EQ(second->GetUserName(), "Label2");

  TrpReport lone(nullptr);
  TComponent* owned = CreateReportComponent(&lone, TrpLabel::StaticClass());
  EXPECT_EQ(owned->Owner(), &lone);
  EXPECT_EQ(CreateReportComponent(nullptr, TrpLabel::StaticClass()), nullptr);
  EXPECT_EQ(CreateReportComponent(form_, TrpLabel::StaticClass()), nullptr);

  TTestDesigner designer(form_);
  report_->SetReportDesigner(&designer);
  TComponent* designed = CreateReportComponent(report_, TrpLabel::StaticClass());
  EXPECT_EQ(designer.created, 1);
  EXPECT_EQ(designed->Owner(), form_);
  EXPECT_EQ(designed->Name(), "rpLabel3");
}

TEST_F(ReportObjectsTest, UpdatesNestAndHoldBackModification) {
  TTestDesigner designer(form_);
  report_->SetReportDesigner(&designer);
  report_->BeginUpdate();
  report_->BeginUpdate();
  EXPECT_TRUE(report_->HasState(kStateUpdating));
  EXPECT_TRUE(detail_->HasState(kStateUpdating));
  report_->SetModified(true);
  report_->EndUpdate();
  report_->SetModified(true);
  EXPECT_FALSE(report_->Modified());
  EXPECT_EQ(designer.modified, 0);
  report_->EndUpdate();
  EXPECT_FALSE(report_->HasState(kStateUpdating));
  report_->EndUpdate();  // at 0: nothing
  report_->SetModified(true);
  EXPECT_TRUE(report_->Modified());
  EXPECT_EQ(designer.modified, 1);
}

TEST_F(ReportObjectsTest, OutlineChildrenWithAndWithoutADetailBand) {
  auto* title = NewBand<TKindTitleBand>();
  auto* titleSub = NewComponent<TTestSubReport>(title, "TitleSub");
  auto* detailSub = NewComponent<TTestSubReport>(detail_, "DetailSub");
  auto* summarySub = NewComponent<TTestSubReport>(NewBand<TKindSummaryBand>(), "SummarySub");
  std::vector<TrpRelative*> children;
  report_->GetOutlineChildren(children);
  EXPECT_EQ(children, (std::vector<TrpRelative*>{titleSub, detailSub, summarySub}));
  TrpGroup* group = NewGroup();
  children.clear();
  report_->GetOutlineChildren(children);
  EXPECT_EQ(children, (std::vector<TrpRelative*>{titleSub, group, summarySub}));
  EXPECT_EQ(group->GetChildParticipants(), (std::vector<TrpRelative*>{detailSub}));
  EXPECT_EQ(group->GetParentParticipant(), report_);
  // Without a detail band every band lies before it.
  FreeObject(detail_);
  children.clear();
  report_->GetOutlineChildren(children);
  EXPECT_EQ(children, (std::vector<TrpRelative*>{titleSub, summarySub, group}));
}

TEST_F(ReportObjectsTest, TransferMovesEverythingAndLeavesTheSourceEmpty) {
  auto* source = new TrpReport(form_);
  auto* header = new TKindHeaderBand(form_);
  header->SetReport(source);
  auto* detail = new TKindDetailBand(form_);
  detail->SetReport(source);
  auto* label = NewComponent<TrpLabel>(detail, "Label1");
  std::vector<TrpGroup*> groups;
  for (int i = 0; i < 2; ++i) {
    auto* group = new TrpGroup(form_);
    group->SetReport(source);
    group->SetHeaderBand(new TKindGroupHeaderBand(form_));
    group->SetFooterBand(new TKindGroupFooterBand(form_));
    groups.push_back(group);
  }
  auto* extra1 = new TTestComponent(form_);
  auto* extra2 = new TTestComponent(form_);
  source->AddExtraObject(extra1);
  source->AddExtraObject(extra2);
  auto* pipeline = new TListPipeline(form_);
  source->SetDataPipeline(pipeline);
  source->SetUnits(utMMThousandths);
  source->SetColumns(2);
  source->ColumnPositions()->Add("1000");
  source->SetNoDataBehaviors({ndBlankReport});
  source->SetPageLimit(9);
  source->SetPassSetting(psTwoPass);
  source->SetSaveAsTemplate(true);
  source->SetAutoStop(true);
  std::vector<std::string> fired;
  const auto record = [&fired](const char* name) {
    return uitest::NotifyEvent([&fired, name](TObject*) { fired.push_back(name); });
  };
  source->OnEndColumn = record("EndColumn");
  source->OnEndFirstPass = record("EndFirstPass");
  source->OnEndPage = record("EndPage");
  source->OnEndSecondPass = record("EndSecondPass");
  source->OnStartColumn = record("StartColumn");
  source->OnStartFirstPass = record("StartFirstPass");
  source->OnStartPage = record("StartPage");
  source->OnStartSecondPass = record("StartSecondPass");
  source->OnNoData = [&fired](TObject*, TObject*, bool&, TObject*, bool&) { fired.push_back("NoData"); };
  auto* old = NewBand<TKindFooterBand>();
  TTestDesigner designer(form_);
  report_->SetReportDesigner(&designer);

  report_->Transfer(source);

  EXPECT_EQ(report_->ReportDesigner(), &designer);
  EXPECT_EQ(source->BandCount(), 0);
  EXPECT_EQ(source->GroupCount(), 0);
  EXPECT_EQ(source->ExtraObjectCount(), 0);
  (void)old;  // freed with the report's own layout
  // With two columns the source made column bands too.
  ASSERT_EQ(report_->BandCount(), 8);
  EXPECT_EQ(report_->Bands(0), header);
  EXPECT_EQ(report_->Bands(4), detail);
  EXPECT_EQ(detail->Objects(0), label);
  ASSERT_EQ(report_->GroupCount(), 2);
  EXPECT_EQ(report_->Groups(0), groups[0]);
  EXPECT_EQ(report_->Groups(1), groups[1]);
  EXPECT_EQ(report_->GetBand(btGroupHeader, 1), groups[1]->HeaderBand());
  EXPECT_EQ(report_->GetBand(btFooter, 0), nullptr);
  ASSERT_EQ(report_->ExtraObjectCount(), 2);
  EXPECT_EQ(report_->ExtraObjects(0), extra1);
  EXPECT_EQ(report_->ExtraObjects(1), extra2);
  EXPECT_EQ(report_->DataPipeline(), pipeline);
  EXPECT_EQ(report_->Columns(), 2);
  EXPECT_EQ(report_->mmColumnWidth(), source->PrinterSetup()->PageDef()->GetPrintableWidth() / 2);
  EXPECT_EQ(report_->ColumnPositions()->Strings(0), "1000");
  EXPECT_EQ(report_->NoDataBehaviors(), TrpNoDataBehaviors{ndBlankReport});
  EXPECT_EQ(report_->PageLimit(), 9);
  EXPECT_EQ(report_->PassSetting(), psTwoPass);
  EXPECT_TRUE(report_->SaveAsTemplate());
  EXPECT_TRUE(report_->AutoStop());
  EXPECT_EQ(report_->Units(), utMMThousandths);
  report_->DoEndColumn();
  report_->DoEndFirstPass();
  Engine()->DoEndPage();
  report_->DoEndSecondPass();
  report_->DoStartColumn();
  report_->DoStartFirstPass();
  report_->DoStartPage();
  report_->DoStartSecondPass();
  bool show = false, add = false;
  report_->DoNoData(nullptr, show, nullptr, add);
  EXPECT_EQ(fired, (std::vector<std::string>{"EndColumn", "EndFirstPass", "EndPage", "EndSecondPass", "StartColumn",
                                             "StartFirstPass", "StartPage", "StartSecondPass", "NoData"}));
}

// An extra object that refuses to move.
class TStubbornExtra : public TComponent {
 public:
  explicit TStubbornExtra(TComponent* AOwner) : TComponent(AOwner) {}
  void SetParentComponent(TComponent*) override { throw EComponentError("stays"); }
};

TEST_F(ReportObjectsTest, TheDesignerComesBackWhenTransferFails) {
  auto* source = new TrpReport(form_);
  source->AddExtraObject(new TStubbornExtra(form_));
  TTestDesigner designer(form_);
  report_->SetReportDesigner(&designer);
  EXPECT_THROW(report_->Transfer(source), EComponentError);
  EXPECT_EQ(report_->ReportDesigner(), &designer);
}

TEST_F(ReportObjectsTest, AReportWritesReadsAndWritesAgainToTheSameBytes) {
  auto* pipeline = new TListPipeline(form_);
  pipeline->SetName("Pipeline1");
  report_->SetDataPipeline(pipeline);
  report_->SetColumns(2);
  report_->SetPageLimit(3);
  report_->SetNoDataBehaviors({ndMessageDialog, ndBlankReport});
  for (TClass cls : {TKindTitleBand::StaticClass(), TKindHeaderBand::StaticClass(), TKindSummaryBand::StaticClass(),
                     TKindFooterBand::StaticClass(), TKindPageStyle::StaticClass()})
    CreateInstance<TrpBand>(cls, form_)->SetReport(report_);
  NewComponent<TrpLabel>(detail_, "Label1")->SetCaption("Name");
  for (int i = 0; i < 2; ++i) {
    TrpGroup* group = NewGroup();
    group->SetName("Group" + std::to_string(i + 1));
    group->SetDataPipeline(pipeline);
    group->SetBreakName("Name");
    group->SetKeepTogether(i == 1);
    NewComponent<TrpLabel>(group->HeaderBand(), "GroupLabel" + std::to_string(i + 1));
  }
  for (Integer i = 0; i < report_->BandCount(); ++i)
    if (report_->Bands(i)->Name().empty()) report_->Bands(i)->SetName("Band" + std::to_string(i + 1));
  const std::string first = ComponentBytes(report_);

  auto* otherForm = new TTestForm(nullptr);
  otherForm->SetName("Form1");  // the pipeline reference names its form
  auto* otherPipeline = new TListPipeline(otherForm);
  otherPipeline->SetName("Pipeline1");
  auto* copy = new TrpReport(otherForm);
  {
    TMemoryStream stream;
    stream.WriteBuffer(first.data(), static_cast<Integer>(first.size()));
    stream.SetPosition(0);
    stream.ReadComponent(copy);
  }
  EXPECT_EQ(copy->BandCount(), report_->BandCount());
  ASSERT_EQ(copy->GroupCount(), 2);
  EXPECT_EQ(copy->DataPipeline(), otherPipeline);
  EXPECT_EQ(copy->Groups(1)->DataPipeline(), otherPipeline);
  EXPECT_TRUE(copy->Groups(1)->KeepTogether());
  EXPECT_EQ(copy->GetBand(btGroupHeader, 1)->ObjectCount(), 1);
  EXPECT_EQ(ComponentBytes(copy), first);

  EXPECT_EQ(ThroughTextForm(first), first);
  FreeObject(otherForm);
}

TEST_F(ReportObjectsTest, AReportFreedWithAChildReportInsideStaysSound) {
  auto* subReport = NewComponent<TTestSubReport>(detail_, "SubReport1");
  auto* child = dynamic_cast<TrpCustomReport*>(subReport->ChildReport());
  child->SetParentReport(report_);
  // While the parent lives, the child's DumpCaches reaches the parent's caches first.
  report_->PageCache()->SetNotifyOnTruncate(false);
  child->DumpCaches();
  EXPECT_TRUE(report_->PageCache()->NotifyOnTruncate());
  // Freed with the band inside the report's own destruction.
  FreeObject(report_);
  EXPECT_EQ(form_->ComponentCount(), 0);
}

// Hears the run events of the objects it listens to, as "who:code".
class TRunListener : public TrpCommunicator {
 public:
  TRunListener() : TrpCommunicator(nullptr) {
    for (Integer code : {kEventPrintEnded, kEventPrintStarted, kEventInitializeParameters, kEventProducerDestroying})
      EventMask().set(static_cast<std::size_t>(code));
  }
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override {
    TrpCommunicator::EventNotify(Sender, EventID, Params);
    heard.push_back(Sender->Name() + ":" + std::to_string(EventID));
  }
  std::vector<std::string> heard;
};

TEST_F(ReportObjectsTest, RunNotificationsReachTheChildReports) {
  auto* subReport = NewComponent<TTestSubReport>(detail_, "SubReport1");
  auto* child = dynamic_cast<TrpCustomReport*>(subReport->ChildReport());
  child->SetName("Child");
  TRunListener listener;
  report_->AddEventNotify(&listener);
  child->AddEventNotify(&listener);
  report_->BeginPrintNotify();
  EXPECT_TRUE(child->PrintNotified());
  report_->InitializeParametersNotify();
  FreeObject(report_);  // the band, the sub-report and the child report go with it
  // The child ends its run when told by the report; its own going sends no second end.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Report1:1", "Child:1", "Report1:70", "Child:70", "Child:0",
                                                      "Child:71", "Report1:0", "Report1:71"}));
}

TEST_F(ReportObjectsTest, AChildReportMovesBetweenSubReportsAndReleasesADifferingPrinterSetup) {
  auto* first = NewComponent<TTestSubReport>(detail_, "SubReport1");
  auto* second = NewComponent<TTestSubReport>(detail_, "SubReport2");
  auto* child = dynamic_cast<TrpChildReport*>(first->ChildReport());
  auto* spare = dynamic_cast<TrpChildReport*>(second->ChildReport());
  child->SetParent(first);
  EXPECT_EQ(first->ChildReport(), child);
  child->SetParent(second);
  EXPECT_EQ(first->ChildReport(), nullptr);
  EXPECT_EQ(second->ChildReport(), child);
  EXPECT_EQ(child->GetMainReport(), report_);
  // The main report, kept between questions, follows each link on the way up as it changes.
  detail_->SetReport(nullptr);
  EXPECT_EQ(child->GetMainReport(), nullptr);
  detail_->SetReport(report_);
  EXPECT_EQ(child->GetMainReport(), report_);
  second->SetBand(nullptr);
  EXPECT_EQ(child->GetMainReport(), nullptr);
  second->SetBand(detail_);
  EXPECT_EQ(child->GetMainReport(), report_);
  child->SetParent(first);
  EXPECT_EQ(first->ChildReport(), child);
  EXPECT_EQ(second->ChildReport(), nullptr);
  second->SetReport(spare);

  // The parent's setup passed on keeps the option, and columns that divided the child's page divide
  // the page passed on; a setup of its own switches the option off.
  child->SetColumns(2);
  TrpPrinterSetup setup(nullptr);
  setup.Assign(report_->PrinterSetup());
  setup.SetDocumentName("Payroll");
  setup.PageDef()->SetmmWidth(setup.PageDef()->mmWidth() + 40000);
  report_->SetPrinterSetup(&setup);
  EXPECT_TRUE(first->ParentPrinterSetup());
  EXPECT_TRUE(child->PrinterSetup()->IsEqual(report_->PrinterSetup()));
  EXPECT_EQ(child->mmColumnWidth(), child->PrinterSetup()->PageDef()->GetPrintableWidth() / 2);
  setup.SetOrientation(poLandscape);
  child->SetPrinterSetup(&setup);
  EXPECT_FALSE(first->ParentPrinterSetup());
  // A sub-report not following its parent is left alone.
  spare->SetParent(second);
  second->SetParentPrinterSetup(false);
  spare->SetPrinterSetup(report_->PrinterSetup());
  EXPECT_FALSE(second->ParentPrinterSetup());
}

TEST_F(ReportObjectsTest, ExpandAllReachesTheSubReportsOfTheWholeTree) {
  auto* outer = NewComponent<TTestSubReport>(detail_, "Outer");
  auto* child = dynamic_cast<TrpCustomReport*>(outer->ChildReport());
  auto* childDetail = new TKindDetailBand(form_);
  childDetail->SetReport(child);
  auto* inner = NewComponent<TTestSubReport>(childDetail, "Inner");
  report_->ForEachReport(1);
  EXPECT_TRUE(outer->expandAll);
  EXPECT_TRUE(inner->expandAll);
  report_->ForEachReport(2);
  EXPECT_FALSE(outer->expandAll);
  EXPECT_FALSE(inner->expandAll);
}

TEST_F(ReportObjectsTest, AMainReportStreamsDesignTimeExtraObjectsOnlyWhileDesigned) {
  auto* designOnly = new TDesignTimeExtra(form_);
  auto* always = new TTestComponent(form_);
  report_->AddExtraObject(designOnly);
  report_->AddExtraObject(always);
  // The children handed to the writer after the bands and groups.
  const auto children = [this] {
    std::vector<TComponent*> list;
    report_->GetChildren([&list](TComponent* child) { list.push_back(child); }, form_);
    list.erase(list.begin(), list.begin() + report_->BandCount());
    return list;
  };
  EXPECT_EQ(children(), std::vector<TComponent*>{always});
  report_->IncludeState(kStateDesign);
  EXPECT_EQ(children(), (std::vector<TComponent*>{designOnly, always}));
  // A child report streams every extra object.
  auto* child = new TrpChildReport(form_);
  child->AddExtraObject(designOnly);
  std::vector<TComponent*> childList;
  child->GetChildren([&childList](TComponent* c) { childList.push_back(c); }, form_);
  EXPECT_EQ(childList, std::vector<TComponent*>{designOnly});
  child->RemoveExtraObject(designOnly);
}

}  // namespace
}  // namespace reporttest
