// TrpDataPipelineList: the data pipelines a report can reach, by their user names, through which
// report objects resolve the pipeline names read from a stream.  Invisible pipelines are left out,
// so they cannot be found by name.  The list does not own its pipelines.
//
// Refresh gathers the report's own pipelines, then those its form designer offers, or, without a
// designer, those among the components of the report's owner and, on the main thread only, of the
// screen's data modules and then its forms (a worker thread looks into neither).
#pragma once

#include <string>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/core/runtime/types.h"

class TrpCommunicator;
class TrpDataPipeline;

class TrpDataPipelineList {
 public:
  explicit TrpDataPipelineList(TrpCommunicator* Report = nullptr);

  void Refresh();
  // Adds Pipeline once, when it is visible.
  void AddPipeline(TrpDataPipeline* Pipeline);
  Integer Count() const { return static_cast<Integer>(pipelines_.size()); }
  TrpDataPipeline* GetPipeline(Integer Index) const { return pipelines_.at(static_cast<std::size_t>(Index)); }
  const std::string& UserNames(Integer Index) const { return userNames_.at(static_cast<std::size_t>(Index)); }
  // The first pipeline whose component Name equals Name ignoring case; nil when none.
  TrpDataPipeline* FindByName(const std::string& Name) const;

 private:
  void AddComponentsOf(TComponent* Holder);

  TrpCommunicator* report_;
  std::vector<std::string> userNames_;
  std::vector<TrpDataPipeline*> pipelines_;
};
