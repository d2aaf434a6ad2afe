/*
 * Returns a linked component's current name, even an empty one, and NameRead only for a null
 * pointer.
 */
#include "report/core/data/rp_pipeline_name.h"

#include "platform/classes/components/component.h"

std::string StreamedPipelineName(const TComponent* Pipeline, const std::string& NameRead) {
  return Pipeline != nullptr ? Pipeline->Name() : NameRead;
}
