// The name under which a report object writes its reference to a data pipeline.
//
// A stream names pipelines by component name ("DataPipelineName", "MasterDataPipelineName", a
// detail band's "DataPipeline", a variable's "CalcDataPipelineName"); the reading object keeps the
// name read and links the pipeline of that name once one is there.  A name that nothing answered while the stream was read (a template
// converted without its data) is written back as it was read, so that the program that supplies
// the data resolves it later; a linked pipeline is written under its own Name.
#pragma once

#include <string>

class TComponent;

// Pipeline's Name while one is linked, else NameRead; "" for neither.
std::string StreamedPipelineName(const TComponent* Pipeline, const std::string& NameRead);
