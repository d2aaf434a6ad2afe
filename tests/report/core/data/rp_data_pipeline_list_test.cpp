/*
 * Checks which pipelines a report's list gathers, and that pipelines survive being written to a
 * stream and read back. The gathering test puts pipelines on the report's form, a second form and
 * a data module, then builds lists on and off the main thread. The streaming test compares whole
 * byte strings before and after the master's name is resolved against a list filled by hand. The
 * last test reads a form from text and checks that its open and close handlers are called.
 */
#include "report/core/data/rp_data_pipeline_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/classes/components/data_module.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_master_field_link.h"
#include "report/core/data/rp_text_pipeline.h"
#include "tests/report/core/report_test_classes.h"
#include "tests/support/os/temp_folder.h"

namespace {

class PipelineListTest : public reporttest::ReportTest {
 protected:
  PipelineListTest() {
    if (!IsUnitInitialized("rpData")) InitializeUnits({rpDataUnit});
  }
  // Name and user name are set alike, so one expected string serves for the checks on either. The
  // owner frees the pipeline.
  TrpTextPipeline* NewPipeline(TComponent* Owner, const std::string& Name) {
    auto* pipeline = new TrpTextPipeline(Owner);
    pipeline->SetName(Name);
    pipeline->SetUserName(Name);
    return pipeline;
  }
  static std::vector<std::string> Names(const TrpDataPipelineList& List) {
    std::vector<std::string> names;
    for (Integer i = 0; i < List.Count(); ++i) names.push_back(List.GetPipeline(i)->Name());
    return names;
  }
  static std::string Bytes(TComponent* Root) { return reporttest::ComponentBytes(Root); }
};

TEST_F(PipelineListTest, InvisiblePipelinesAndFormsOffTheMainThreadAreLeftOut) {
  NewPipeline(form_, "Shown");
  NewPipeline(form_, "Hidden")->SetVisible(false);
  TForm* other = NewForm("OtherForm", false);
  NewPipeline(other, "Elsewhere");
  // The screen lists a data module from its making to its end; its pipelines come before the forms'.
  std::unique_ptr<TDataModule, TObjectDeleter> module(NewObject<TDataModule>(nullptr));
  NewPipeline(module.get(), "InModule");
  ASSERT_EQ(Screen->DataModuleCount(), 1);
  EXPECT_EQ(Screen->DataModules(0), module.get());

  // The report's own form comes first, then the data module, then the other form, though the other
  // form was made before the module. Hidden is on the report's form too but is left out for not
  // being visible.
  const TrpDataPipelineList list(report_);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Shown", "InModule", "Elsewhere"}));
  EXPECT_EQ(list.UserNames(0), "Shown");
  // The lookup ignores case: "elsewhere" finds Elsewhere, at index 2.
  EXPECT_EQ(list.FindByName("elsewhere"), list.GetPipeline(2));
  EXPECT_EQ(list.FindByName("Hidden"), nullptr);

  std::vector<std::string> offMain;
  // Off the main thread only the pipeline on the report's own form is found. The worker keeps
  // names, not the list, and offMain is read after join, so the two threads never touch it at
  // once.
  std::thread worker([&] { offMain = Names(TrpDataPipelineList(report_)); });
  worker.join();
  EXPECT_EQ(offMain, std::vector<std::string>{"Shown"});
  EXPECT_EQ(TrpDataPipelineList().Count(), 0);
  module.reset();
  EXPECT_EQ(Screen->DataModuleCount(), 0);
  // A new list is built because the one above was filled while the module still existed.
  EXPECT_EQ(Names(TrpDataPipelineList(report_)), (std::vector<std::string>{"Shown", "Elsewhere"}));
}

TEST_F(PipelineListTest, APipelineWithFieldsAndALinkStreamsBackByteIdentical) {
  // A data module streams the components it owns.
  auto* module = NewObject<TDataModule>(nullptr);
  module->SetName("Module1");
  TrpTextPipeline* master = NewPipeline(module, "Master");
  master->CreateField("Key", dtInteger, 6);
  TrpTextPipeline* detail = NewPipeline(module, "Detail");
  detail->SetFileName("detail.txt");
  detail->SetFileType(ftFixedLength);
  detail->SetBooleanTrue("Y");
  detail->SetRangeEnd(reCount);
  detail->SetRangeEndCount(4);
  detail->CreateField("Key", dtInteger, 6);
  detail->CreateField("Name", dtString, 30);
  detail->GetField(1)->SetFieldAlias("Full name");
  TrpMasterFieldLink* link = detail->AddLink(master, "Key", "Key");
  link->DetailSortOrder = soDescending;
  // These bytes are the reference for both later comparisons, so the module must not be changed
  // after this point.
  const std::string first = Bytes(module);

  auto* copy = NewObject<TDataModule>(nullptr);
  {
    TMemoryStream stream;
    stream.WriteBuffer(first.data(), static_cast<Integer>(first.size()));
    // Writing leaves the position at the end, so without this the read would start past the data.
    stream.SetPosition(0);
    stream.ReadComponent(copy);
  }
  auto* copiedDetail = dynamic_cast<TrpTextPipeline*>(copy->FindComponent("Detail"));
  ASSERT_NE(copiedDetail, nullptr);
  EXPECT_EQ(copiedDetail->MasterDataPipelineName(), "Master");
  ASSERT_EQ(copiedDetail->GetLinkCount(), 1);
  EXPECT_EQ(copiedDetail->GetLink(0)->DetailSortOrder, soDescending);
  EXPECT_EQ(copiedDetail->GetFieldCount(), 2);
  EXPECT_EQ(copiedDetail->GetField(1)->FieldAlias(), "Full name");
  // A range from the first record to a count runs forwards, so the step is 1 after reading as
  // well.
  EXPECT_EQ(copiedDetail->MoveBy(), 1);
  // Not yet resolved, the master's name is written back as read.
  EXPECT_EQ(Bytes(copy), first);

  TrpDataPipelineList list;
  // The list is filled from the copy's own components, so the name Master resolves to the copy's
  // pipeline and not to the one in the first module.
  for (Integer i = 0; i < copy->ComponentCount(); ++i)
    list.AddPipeline(dynamic_cast<TrpDataPipeline*>(copy->Components(i)));
  copiedDetail->ResolveMasterDataPipeline(&list);
  EXPECT_EQ(copiedDetail->MasterDataPipeline(), copy->FindComponent("Master"));
  // Holding a pointer instead of a name must not change what is written.
  EXPECT_EQ(Bytes(copy), first);
  FreeObject(copy);
  FreeObject(module);
}

TEST_F(PipelineListTest, OpenAndCloseHandlersOfOldStreamsBind) {
  TempFolder folder;
  WriteRawFile(folder / "data.txt", "1\n");
  // Both events name BandPrint, a method of the root form, so reading has to bind a nested
  // component's events to the form.
  const std::string text = "object Form1: TTestForm\n  object Old: TrpTextPipeline\n    FileName = '" +
                           (folder / "data.txt") + "'\n    OnOpen = BandPrint\n    OnClose = BandPrint\n  end\nend\n";
  TMemoryStream textForm, binary;
  textForm.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  textForm.SetPosition(0);
  // ReadComponent takes the binary form, so the text is converted first. Each stream is rewound
  // before it is read.
  ObjectTextToBinary(&textForm, &binary);
  binary.SetPosition(0);
  auto* form = new reporttest::TTestForm(nullptr);
  binary.ReadComponent(form);
  auto* pipeline = dynamic_cast<TrpTextPipeline*>(form->FindComponent("Old"));
  ASSERT_NE(pipeline, nullptr);
  pipeline->Open();
  // Printed is 1 after Open and 2 after Close, so each event ran its handler once.
  EXPECT_EQ(form->Printed, 1);
  pipeline->Close();
  EXPECT_EQ(form->Printed, 2);
  FreeObject(form);
}

}  // namespace
