// TrpDataPipelineList: the data pipelines reachable from a report, by which report objects resolve
// the pipeline names read from a stream.  The list does not own its pipelines.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

class TrpDataPipeline;

class TrpDataPipelineList {
 public:
  Integer Count() const { return static_cast<Integer>(pipelines_.size()); }
  TrpDataPipeline* Pipelines(Integer Index) const { return pipelines_.at(static_cast<std::size_t>(Index)); }
  // Adds Pipeline once.
  void Add(TrpDataPipeline* Pipeline);
  // The pipeline whose component Name equals Name ignoring case; nil when none.
  TrpDataPipeline* GetPipelineByName(const std::string& Name) const;

 private:
  std::vector<TrpDataPipeline*> pipelines_;
};
