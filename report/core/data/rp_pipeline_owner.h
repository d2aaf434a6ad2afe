// IrpPipelineOwner: what a list of data pipelines (TrpDataPipelineList) asks of the report it
// serves: the pipelines the report itself uses.  The report implements it; the list, below the
// reports, knows it by this interface only.
#pragma once

#include <vector>

class TrpDataPipeline;

class IrpPipelineOwner {
 public:
  // Adds the pipelines the owner uses, each once.
  virtual void GetDataPipelines(std::vector<TrpDataPipeline*>& List) const = 0;

 protected:
  ~IrpPipelineOwner() = default;
};
