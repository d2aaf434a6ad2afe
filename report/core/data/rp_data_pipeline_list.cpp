#include "report/core/data/rp_data_pipeline_list.h"

#include <algorithm>

#include "report/core/data/rp_data_pipeline.h"
#include "report/core/types/rp_utils.h"

void TrpDataPipelineList::Add(TrpDataPipeline* Pipeline) {
  if (Pipeline != nullptr && std::find(pipelines_.begin(), pipelines_.end(), Pipeline) == pipelines_.end())
    pipelines_.push_back(Pipeline);
}

TrpDataPipeline* TrpDataPipelineList::GetPipelineByName(const std::string& Name) const {
  const auto it = std::find_if(pipelines_.begin(), pipelines_.end(),
                               [&](TrpDataPipeline* p) { return EqualText(p->Name(), Name); });
  return it == pipelines_.end() ? nullptr : *it;
}
