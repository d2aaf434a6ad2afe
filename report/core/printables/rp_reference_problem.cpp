/*
 * Turns references that resolve to nothing into entries of a list the caller owns. The two Check
 * functions decide whether a reference fails and format its message, then hand over to
 * AddReferenceProblem, which labels the component and drops exact repeats. ReferenceProblemText
 * renders one entry as a line.
 */
#include "report/core/printables/rp_reference_problem.h"

#include <algorithm>
#include <utility>

#include "platform/classes/components/component.h"
#include "platform/core/strings/format.h"
#include "report/core/data/rp_data_pipeline.h"

namespace {

constexpr const char* kNoSuchPipeline = "No data pipeline is named %s";
constexpr const char* kNoSuchField = "The data pipeline %s has no field %s";

}  // namespace

std::string ReferenceProblemText(const TrpReferenceProblem& Problem) {
  return Problem.Component + "." + Problem.Property + " = '" + Problem.Value + "': " + Problem.Message;
}

void AddReferenceProblem(TrpReferenceProblems& Problems, const TComponent* Component, const std::string& Property,
                         const std::string& Value, const std::string& Message) {
  // Two unnamed components of one class share this label, so their problems merge when property,
  // value and message agree too.
  const std::string name = Component->Name().empty() ? Component->ClassName() : Component->Name();
  TrpReferenceProblem problem{name, Property, Value, Message};
  const auto same = [&problem](const TrpReferenceProblem& p) {
    return p.Component == problem.Component && p.Property == problem.Property && p.Value == problem.Value &&
           p.Message == problem.Message;
  };
  if (std::none_of(Problems.begin(), Problems.end(), same)) Problems.push_back(std::move(problem));
}

void CheckPipelineReference(TrpReferenceProblems& Problems, const TComponent* Component,
                            const std::string& PipelineName, const TrpDataPipeline* Pipeline) {
  // An empty name asks for no pipeline, so nil is then no problem.
  if (Pipeline == nullptr && !PipelineName.empty())
    AddReferenceProblem(Problems, Component, "DataPipeline", PipelineName, Format(kNoSuchPipeline, {PipelineName}));
}

void CheckFieldReference(TrpReferenceProblems& Problems, const TComponent* Component, const std::string& Property,
                         TrpDataPipeline* Pipeline, const std::string& Field) {
  // The nil test comes first because the lookup goes through Pipeline; a name without a pipeline
  // is CheckPipelineReference's to list.
  if (Pipeline == nullptr || Field.empty() || Pipeline->GetFieldForName(Field) != nullptr) return;
  AddReferenceProblem(Problems, Component, Property, Field, Format(kNoSuchField, {Pipeline->Name(), Field}));
}
