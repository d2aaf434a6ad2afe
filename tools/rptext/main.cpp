// rptext FILE (--fields N | --lengths L1,L2,...) [--type comma|tab|fixed|custom:C] [--backward]
// [--encoding utf-8|cp874] reads FILE through a text pipeline with string fields (N fields of
// length 10, or the lengths given) and prints one line per record: the fields as the pipeline reads
// them as strings, separated by the byte 0x1F, each record ended by LF, in the locale's character
// set or the one --encoding names (cp874: the bytes as read; output_encoding.h).  --backward goes to
// the last record, then back record by record to the first, and prints the same records in reverse
// order.  FILE is read as command_line_path.h says.  Errors: the message on standard error (in the
// locale's character set, FILE as given), exit status 1.  rptext --help prints the usage on
// standard output (exit status 0); wrong usage prints the reason and the usage on standard error,
// exit status 2.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/command_line_path.h"
#include "platform/os/locale/output_encoding.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"

namespace {

constexpr char kUsage[] =
    "usage: rptext FILE (--fields N | --lengths L1,L2,...) [--type comma|tab|fixed|custom:C] [--backward]\n"
    "              [--encoding utf-8|cp874]";

struct TRptextOptions {
  std::string file;
  std::vector<Integer> lengths;
  TrpFileType type = ftComma;
  char delimiter = ',';
  bool backward = false;
};

// Wrong usage: the message and the usage on standard error, exit status 2.
class ERptextUsage : public Exception {
 public:
  using Exception::Exception;
};

[[noreturn]] void RptextUsageError(const std::string& Message) { throw ERptextUsage(Message + "\n" + kUsage); }

std::vector<Integer> RptextLengths(std::string_view Text) {
  std::vector<Integer> lengths;
  for (std::size_t start = 0;;) {
    const std::size_t comma = Text.find(',', start);
    const Integer length = StrToInt(Text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (length < 0) RptextUsageError("a field length below 0");
    lengths.push_back(length);
    if (comma == std::string_view::npos) return lengths;
    start = comma + 1;
  }
}

TRptextOptions RptextParse(int argc, char** argv) {
  TRptextOptions options;
  bool fieldsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) RptextUsageError(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--fields") {
      const Integer count = StrToInt(value());
      if (count < 0) RptextUsageError("a field count below 0");
      options.lengths.assign(static_cast<std::size_t>(count), 10);
      fieldsGiven = true;
    } else if (arg == "--lengths") {
      options.lengths = RptextLengths(value());
      fieldsGiven = true;
    } else if (arg == "--type") {
      const std::string_view type = value();
      if (type == "comma") options.type = ftComma;
      else if (type == "tab") options.type = ftTab;
      else if (type == "fixed") options.type = ftFixedLength;
      else if (type.size() == 8 && type.starts_with("custom:")) options.type = ftCustom, options.delimiter = type[7];
      else RptextUsageError("unknown type " + std::string(type));
    } else if (arg == "--backward") {
      options.backward = true;
    } else if (options.file.empty() && !arg.starts_with("--")) {
      options.file = arg;
    } else {
      RptextUsageError("unknown argument " + std::string(arg));
    }
  }
  if (options.file.empty() || !fieldsGiven) RptextUsageError("FILE and the fields are needed");
  return options;
}

void RptextPrintRecord(TrpTextPipeline& Pipeline, std::string& Out) {
  for (Integer i = 0; i < Pipeline.GetFieldCount(); ++i) {
    if (i > 0) Out += '\x1F';
    Out += Pipeline.GetFieldAsString(Pipeline.GetField(i)->FieldName());
  }
  Out += '\n';
}

std::string RptextRead(const TRptextOptions& Options) {
  TrpTextPipeline pipeline(nullptr);
  const std::string path = CommandLinePath(Options.file);
  // Refused by what it is, not by the "Access is denied" of opening it.
  if (DirectoryExists(path)) throw Exception("Unable to read " + path + ": it is a folder");
  pipeline.SetFileName(path);
  pipeline.SetFileType(Options.type);
  pipeline.SetCustomDelimiter(Options.delimiter);
  for (std::size_t i = 0; i < Options.lengths.size(); ++i)
    pipeline.CreateField("Field" + IntToStr(static_cast<Int64>(i) + 1), dtString, Options.lengths[i]);
  pipeline.Open();
  std::vector<std::string> records;
  std::string out;
  if (!Options.backward) {
    for (pipeline.First(); !pipeline.GetEOF(); pipeline.Next()) RptextPrintRecord(pipeline, out);
    return out;
  }
  pipeline.Last();
  if (pipeline.HasTraversalState(NoRecords)) return out;
  for (bool more = true; more; pipeline.Prior(), more = !pipeline.GetBOF()) {
    records.emplace_back();
    RptextPrintRecord(pipeline, records.back());
  }
  for (auto it = records.rbegin(); it != records.rend(); ++it) out += *it;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::printf("%s\n", kUsage);
    return 0;
  }
  try {
    if (const std::string refused = TakeEncodingOption(argc, argv); !refused.empty()) RptextUsageError(refused);
    WriteOutputText(RptextRead(RptextParse(argc, argv)));
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const ERptextUsage& e) {
    std::fprintf(stderr, "%s\n", CommandLineMessage(e.Message()).c_str());
    return 2;
  } catch (const Exception& e) {
    // The file as the user named it, the rest in the locale's character set.
    std::fprintf(stderr, "%s\n", CommandLineMessage(e.Message()).c_str());
    return 1;
  }
}
