/*
 * Keeps two vectors in step, user names and pipeline pointers, so that one index serves both;
 * AddPipeline is the one place that extends them. The constructor fills the list through Refresh,
 * which starts from empty each time. The user names are copies, so the list does not notice a
 * later rename until it is refreshed.
 */
#include "report/core/data/rp_data_pipeline_list.h"

#include <algorithm>

#include "platform/classes/components/data_module.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/data/rp_pipeline_owner.h"
#include "report/core/types/rp_utils.h"
#include "report/core/utilities/rp_thread_context.h"

TrpDataPipelineList::TrpDataPipelineList(TrpCommunicator* Report) : report_(Report) { Refresh(); }

void TrpDataPipelineList::AddPipeline(TrpDataPipeline* Pipeline) {
  // Callers pass the result of a dynamic_cast, so null is the ordinary case of a component that is
  // no pipeline.
  if (Pipeline == nullptr || !Pipeline->Visible()) return;
  if (std::find(pipelines_.begin(), pipelines_.end(), Pipeline) != pipelines_.end()) return;
  userNames_.push_back(Pipeline->GetUserName());
  pipelines_.push_back(Pipeline);
}

void TrpDataPipelineList::AddComponentsOf(TComponent* Holder) {
  for (Integer i = 0; i < Holder->ComponentCount(); ++i) AddPipeline(dynamic_cast<TrpDataPipeline*>(Holder->Components(i)));
}

void TrpDataPipelineList::Refresh() {
  userNames_.clear();
  pipelines_.clear();
  if (report_ == nullptr) return;
  if (auto* owner = dynamic_cast<IrpPipelineOwner*>(report_)) {
    std::vector<TrpDataPipeline*> own;
    owner->GetDataPipelines(own);
    for (TrpDataPipeline* pipeline : own) AddPipeline(pipeline);
  }
  if (TrpFormDesigner* designer = report_->GetFormDesigner()) {
    for (TComponent* component : designer->ComponentsOfClass(TrpDataPipeline::StaticClass()))
      AddPipeline(dynamic_cast<TrpDataPipeline*>(component));
    return;
  }
  TComponent* owner = report_->Owner();
  if (owner != nullptr) AddComponentsOf(owner);
  if (!IsMainThreadContext() || Screen == nullptr) return;
  // The owner may itself be a data module or form; its components were added above, so a second
  // walk is spared.
  for (Integer i = 0; i < Screen->DataModuleCount(); ++i)
    if (Screen->DataModules(i) != owner) AddComponentsOf(Screen->DataModules(i));
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i)
    if (Screen->CustomForms(i) != owner) AddComponentsOf(Screen->CustomForms(i));
}

TrpDataPipeline* TrpDataPipelineList::FindByName(const std::string& Name) const {
  // Pipelines on two forms may share a Name; the order of the steps in Refresh then decides which
  // is found.
  const auto it = std::find_if(pipelines_.begin(), pipelines_.end(),
                               [&](TrpDataPipeline* p) { return EqualText(p->Name(), Name); });
  return it == pipelines_.end() ? nullptr : *it;
}
