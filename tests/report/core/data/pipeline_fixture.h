// Text pipelines over files the tests write: a fixture that owns a temporary folder and an owner
// component, builds pipelines with string fields of given lengths, and reads records forwards and
// backwards as the report engine traverses them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/classes/components/component.h"
#include "report/core/data/rp_text_pipeline.h"
#include "tests/support/os/temp_folder.h"

namespace pipelinetest {

using Records = std::vector<std::vector<std::string>>;

// The lines joined by LineEnd, with a line end after the last one when FinalEnd.
std::string JoinLines(const std::vector<std::string>& Lines, const std::string& LineEnd, bool FinalEnd = true);

class PipelineTest : public ::testing::Test {
 protected:
  PipelineTest();
  ~PipelineTest() override;

  // A file holding Bytes and a pipeline over it with string fields "F1", "F2", ... of the lengths
  // given, named "TextPipeline<n>" for the n-th file written.
  TrpTextPipeline* NewPipeline(const std::string& Bytes, const std::vector<Integer>& Lengths,
                               TrpFileType Type = ftComma);
  std::string WriteFile(const std::string& Bytes);
  // Every field of the current record through GetFieldAsString; a record refused (EDataError) is
  // its message after "!", the text pipeline's file named FILE.
  static std::vector<std::string> Record(TrpDataPipeline* Pipeline);
  // First, then Next until EOF (opening first when closed).
  static Records Forwards(TrpDataPipeline* Pipeline);
  // Last, then Prior until BOF; the records in the order visited.
  static Records Backwards(TrpDataPipeline* Pipeline);

  TempFolder folder_;
  TComponent* owner_;
  Integer files_ = 0;
};

}  // namespace pipelinetest
