// A text pipeline's data file as anyone may hand it over.  The first byte chooses the file type
// and the custom delimiter, the second the fields (up to eight, of string, number, date and Boolean
// types and widths from 1 to 32); the rest is the file.  The pipeline is opened and walked forwards
// and backwards, every field read; a value that does not convert raises EDataError, anything else
// must not happen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/runtime/exceptions.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "tests/support/fuzz/fuzz_file.h"

namespace {

constexpr TrpDataType kFieldTypes[] = {dtString, dtInteger, dtDouble, dtDate, dtDateTime, dtBoolean, dtLongint,
                                       dtTime};

void ReadRecord(TrpTextPipeline& pipeline) {
  for (Integer i = 0; i < pipeline.GetFieldCount(); ++i) {
    const std::string name = "F" + std::to_string(i);
    try {
      pipeline.GetFieldValue(name);
      pipeline.GetFieldAsString(name);
    } catch (const EDataError&) {
    } catch (const EConvertError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::unique_ptr<TrpTextPipeline, TObjectDeleter> pipeline(new TrpTextPipeline(nullptr));
  pipeline->SetFileType(static_cast<TrpFileType>(data[0] % 4));
  pipeline->SetCustomDelimiter(static_cast<char>(data[0] >> 2 | 0x20));
  for (int i = 0; i < 1 + (data[1] & 7); ++i)
    pipeline->CreateField("F" + std::to_string(i), kFieldTypes[(data[1] >> 3 ^ i) & 7], 1 + ((data[1] >> i) & 31));
  pipeline->SetFileName(WriteFuzzFile(data + 2, size - 2, ".txt"));
  pipeline->Open();
  for (pipeline->First(); !pipeline->GetEOF(); pipeline->Next()) ReadRecord(*pipeline);
  for (pipeline->Last(); !pipeline->GetBOF(); pipeline->Prior()) ReadRecord(*pipeline);
  pipeline->Close();
  return 0;
}
