// A reference in a report that nothing answers: a data field its pipeline lacks, a pipeline name no
// pipeline has, a bar code value its symbology refuses.  The run prints such a reference blank, as
// it always has; a check before the run (TrpCustomReport::CheckReferences) lists each with its
// place, so that a template's mistake is not printed as if it were right.
#pragma once

#include <string>
#include <vector>

class TComponent;
class TrpDataPipeline;

struct TrpReferenceProblem {
  std::string Component;   // the component's Name (its class name when it has none)
  std::string Property;    // the published or streamed property that holds the reference
  std::string Value;       // the reference as the template holds it (code page 874)
  std::string Message;     // why nothing answers it
};

using TrpReferenceProblems = std::vector<TrpReferenceProblem>;

// "DBText1.DataField = 'Nmae': <Message>".
std::string ReferenceProblemText(const TrpReferenceProblem& Problem);

// Adds the problem unless Problems holds it already (a run that passes twice finds it twice).
void AddReferenceProblem(TrpReferenceProblems& Problems, const TComponent* Component, const std::string& Property,
                         const std::string& Value, const std::string& Message);
// A stored pipeline name (PipelineName) that resolved to no pipeline (Pipeline nil).
void CheckPipelineReference(TrpReferenceProblems& Problems, const TComponent* Component,
                            const std::string& PipelineName, const TrpDataPipeline* Pipeline);
// A field name (Field, in Property) that Pipeline does not have, through the pipeline's own lookup.
void CheckFieldReference(TrpReferenceProblems& Problems, const TComponent* Component, const std::string& Property,
                         TrpDataPipeline* Pipeline, const std::string& Field);
