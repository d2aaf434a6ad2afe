/*
 * Writes test bytes to numbered files, builds text pipelines over them and reads their records
 * back as rows of strings. NewPipeline gets its file from WriteFile, whose counter it then reads
 * for the component's name, so the two numbers agree. Forwards and Backwards open a closed
 * pipeline, walk it and hand each record they stop on to Record, which turns a refusal into a row.
 */
#include "tests/report/core/data/pipeline_fixture.h"

#include "platform/core/runtime/units.h"
#include "report/core/data/rp_field.h"

namespace pipelinetest {

std::string JoinLines(const std::vector<std::string>& Lines, const std::string& LineEnd, bool FinalEnd) {
  std::string bytes;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    bytes += Lines[i];
    if (i + 1 < Lines.size() || FinalEnd) bytes += LineEnd;
  }
  return bytes;
}

PipelineTest::PipelineTest() : owner_(new TComponent(nullptr)) {
  if (!IsUnitInitialized("rpData")) InitializeUnits({rpDataUnit});
}

// Frees the pipelines as well, since NewPipeline makes them with owner_ as their owner.
PipelineTest::~PipelineTest() { FreeObject(owner_); }

std::string PipelineTest::WriteFile(const std::string& Bytes) {
  const std::string path = folder_ / ("data" + std::to_string(++files_) + ".txt");
  WriteRawFile(path, Bytes);
  return path;
}

TrpTextPipeline* PipelineTest::NewPipeline(const std::string& Bytes, const std::vector<Integer>& Lengths,
                                           TrpFileType Type) {
  auto* pipeline = new TrpTextPipeline(owner_);
  pipeline->SetFileName(WriteFile(Bytes));
  pipeline->SetName("TextPipeline" + std::to_string(files_));
  pipeline->SetFileType(Type);
  for (std::size_t i = 0; i < Lengths.size(); ++i)
    pipeline->CreateField("F" + std::to_string(i + 1), dtString, Lengths[i]);
  return pipeline;
}

std::vector<std::string> PipelineTest::Record(TrpDataPipeline* Pipeline) {
  std::vector<std::string> values;
  try {
    for (Integer i = 0; i < Pipeline->GetFieldCount(); ++i)
      values.push_back(Pipeline->GetFieldAsString(Pipeline->GetField(i)->FieldName()));
  } catch (const EDataError& e) {
    // The temporary folder's path differs between runs, so a leading file name is replaced to keep
    // expected messages fixed.
    std::string message = e.Message();
    if (const auto* text = dynamic_cast<const TrpTextPipeline*>(Pipeline);
        text != nullptr && message.starts_with(text->FileName()))
      message.replace(0, text->FileName().size(), "FILE");
    // Values read before the refusal are dropped, so the row holds the message alone.
    return {"!" + message};
  }
  return values;
}

Records PipelineTest::Forwards(TrpDataPipeline* Pipeline) {
  if (!Pipeline->Active()) Pipeline->Open();
  Records records;
  for (Pipeline->First(); !Pipeline->GetEOF(); Pipeline->Next()) records.push_back(Record(Pipeline));
  return records;
}

Records PipelineTest::Backwards(TrpDataPipeline* Pipeline) {
  if (!Pipeline->Active()) Pipeline->Open();
  Records records;
  Pipeline->Last();
  // Without this exit, empty data would still yield one row for a record that does not exist.
  if (Pipeline->HasTraversalState(NoRecords)) return records;
  records.push_back(Record(Pipeline));
  for (Pipeline->Prior(); !Pipeline->GetBOF(); Pipeline->Prior()) records.push_back(Record(Pipeline));
  return records;
}

}  // namespace pipelinetest
