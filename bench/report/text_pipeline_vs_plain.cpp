// The text pipeline beside plain C++ over the same files, the two sides alternating round by round.
//
// Traversal: a 200,000-line comma file of 10 fields traversed First to the end, every field read
// with GetFieldAsString, against std::getline and a split at the commas into strings; then the
// pipeline's line reader alone over the same file, the floor under the traversal protocol.
// Master and detail: a master of 20,000 keys and a detail of 5 records per key, the master
// traversed record by record with the detail following it through its link (every detail field
// read as a string), against a merge of the two sorted files with std::getline.
// Each side reads the file through the operating system's cache (the files are read once before
// timing); neither syncs nor locks.  Prints the median, lowest and highest processor seconds of the
// calling thread per side (a loaded machine disturbs them less than wall time).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/core/runtime/units.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"

namespace {

std::string WriteTextFile(const std::string& Path, Integer Lines, Integer FieldsPerLine, Integer KeyEvery) {
  std::ofstream out(Path, std::ios::binary);
  for (Integer line = 0; line < Lines; ++line) {
    out << line / KeyEvery;
    for (Integer field = 1; field < FieldsPerLine; ++field) out << ",value" << field << '_' << line % 977;
    out << "\r\n";
  }
  return Path;
}

TrpTextPipeline* NewBenchPipeline(const std::string& Path, Integer Fields) {
  auto* pipeline = new TrpTextPipeline(nullptr);
  pipeline->SetFileName(Path);
  for (Integer i = 0; i < Fields; ++i) pipeline->CreateField("F" + std::to_string(i + 1), dtString, 20);
  return pipeline;
}

std::size_t ReadRecord(TrpDataPipeline* Pipeline, const std::vector<std::string>& Names) {
  std::size_t bytes = 0;
  for (const std::string& name : Names) bytes += Pipeline->GetFieldAsString(name).size();
  return bytes;
}

// The floor under the traversal: the pipeline's line reader alone, line by line, every field taken
// as a string, without the traversal protocol (range tests, state, notifications).
std::size_t ReaderTraversal(const std::string& Path, const std::vector<std::string>& Names) {
  TrpTextPipeline* pipeline = NewBenchPipeline(Path, static_cast<Integer>(Names.size()));
  pipeline->Open();
  TrpFileDataStream& reader = pipeline->Reader();
  std::size_t bytes = 0;
  do {
    for (const std::string& name : Names) bytes += reader.GetString(name).size();
  } while (reader.MoveBy(1) == 1);
  delete pipeline;
  return bytes;
}

std::size_t PipelineTraversal(const std::string& Path, const std::vector<std::string>& Names) {
  TrpTextPipeline* pipeline = NewBenchPipeline(Path, static_cast<Integer>(Names.size()));
  pipeline->Open();
  std::size_t bytes = 0;
  for (pipeline->First(); !pipeline->GetEOF(); pipeline->Next()) bytes += ReadRecord(pipeline, Names);
  delete pipeline;
  return bytes;
}

// The fields of a line split at commas, as strings.
void SplitAtCommas(const std::string& Line, std::vector<std::string>& Fields) {
  Fields.clear();
  std::size_t start = 0;
  for (std::size_t comma; (comma = Line.find(',', start)) != std::string::npos; start = comma + 1)
    Fields.emplace_back(Line, start, comma - start);
  Fields.emplace_back(Line, start);
}

std::size_t GetlineTraversal(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::string line;
  std::vector<std::string> fields;
  std::size_t bytes = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    SplitAtCommas(line, fields);
    for (const std::string& field : fields) bytes += field.size();
  }
  return bytes;
}

std::size_t PipelineMasterDetail(const std::string& MasterPath, const std::string& DetailPath,
                                 const std::vector<std::string>& Names) {
  TrpTextPipeline* master = NewBenchPipeline(MasterPath, 2);
  TrpTextPipeline* detail = NewBenchPipeline(DetailPath, static_cast<Integer>(Names.size()));
  master->GetField(0)->SetDataType(dtInteger);
  detail->GetField(0)->SetDataType(dtInteger);
  detail->AddLink(master, "F1", "F1");
  const std::vector<TrpDataPipeline*> pipelines = {master, detail};
  for (TrpDataPipeline* pipeline : pipelines) pipeline->Open();
  for (TrpDataPipeline* pipeline : pipelines) pipeline->InitTraversal(pipelines);
  std::size_t bytes = 0;
  for (master->First(); !master->GetEOF(); master->Next()) {
    bytes += master->GetFieldAsString("F2").size();
    for (; !detail->GetEOF(); detail->Next()) bytes += ReadRecord(detail, Names);
  }
  delete detail;
  delete master;
  return bytes;
}

std::size_t MergeMasterDetail(const std::string& MasterPath, const std::string& DetailPath) {
  std::ifstream masters(MasterPath, std::ios::binary), details(DetailPath, std::ios::binary);
  std::string masterLine, detailLine;
  std::vector<std::string> masterFields, detailFields;
  std::size_t bytes = 0;
  bool haveDetail = static_cast<bool>(std::getline(details, detailLine));
  while (std::getline(masters, masterLine)) {
    if (!masterLine.empty() && masterLine.back() == '\r') masterLine.pop_back();
    SplitAtCommas(masterLine, masterFields);
    bytes += masterFields[1].size();
    const long key = std::strtol(masterFields[0].c_str(), nullptr, 10);
    for (; haveDetail; haveDetail = static_cast<bool>(std::getline(details, detailLine))) {
      if (!detailLine.empty() && detailLine.back() == '\r') detailLine.pop_back();
      SplitAtCommas(detailLine, detailFields);
      const long detailKey = std::strtol(detailFields[0].c_str(), nullptr, 10);
      if (detailKey > key) break;
      if (detailKey == key)
        for (const std::string& field : detailFields) bytes += field.size();
    }
  }
  return bytes;
}

struct BenchSide {
  const char* name;
  std::vector<double> seconds;
};

template <class A, class B>
void Alternate(const char* Title, int Rounds, BenchSide& Pipeline, A RunPipeline, BenchSide& Plain, B RunPlain) {
  for (int round = 0; round < Rounds; ++round) {
    double start = ThreadCpuSeconds();
    const std::size_t a = RunPipeline();
    Pipeline.seconds.push_back(ThreadCpuSeconds() - start);
    start = ThreadCpuSeconds();
    const std::size_t b = RunPlain();
    Plain.seconds.push_back(ThreadCpuSeconds() - start);
    if (a != b) std::fprintf(stderr, "%s: the sides read %zu and %zu bytes\n", Title, a, b), std::exit(1);
  }
  std::printf("%s, %d rounds, load %s\n", Title, Rounds, LoadAverage().c_str());
  for (const BenchSide* side : {&Pipeline, &Plain}) {
    std::printf("  %-28s", side->name);
    PrintSpread(side->seconds, "%.3f s");
    std::printf("\n");
  }
  std::printf("  ratio of the medians %.2f\n", Median(Pipeline.seconds) / Median(Plain.seconds));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = PositiveArgument(argc, argv, 1, 5, "text_pipeline_vs_plain [ROUNDS [FOLDER]]");
  const std::string folder = argc > 2 ? argv[2] : "/tmp";
  const std::string traversalFile = WriteTextFile(folder + "/pipeline_bench_200k.txt", 200000, 10, 1);
  const std::string masterFile = WriteTextFile(folder + "/pipeline_bench_master.txt", 20000, 2, 1);
  const std::string detailFile = WriteTextFile(folder + "/pipeline_bench_detail.txt", 100000, 10, 5);
  std::vector<std::string> names;
  for (int i = 1; i <= 10; ++i) names.push_back("F" + std::to_string(i));

  BenchSide pipeline{"text pipeline", {}}, getline{"std::getline and split", {}};
  Alternate("200,000 lines of 10 fields, First to the end", rounds, pipeline,
            [&] { return PipelineTraversal(traversalFile, names); }, getline,
            [&] { return GetlineTraversal(traversalFile); });
  BenchSide reader{"line reader alone", {}}, getlineAgain{"std::getline and split", {}};
  Alternate("the same file through the line reader alone", rounds, reader,
            [&] { return ReaderTraversal(traversalFile, names); }, getlineAgain,
            [&] { return GetlineTraversal(traversalFile); });
  BenchSide linked{"master and linked detail", {}}, merge{"merge of the sorted files", {}};
  Alternate("20,000 masters with 5 details each", rounds, linked,
            [&] { return PipelineMasterDetail(masterFile, detailFile, names); }, merge,
            [&] { return MergeMasterDetail(masterFile, detailFile); });
  for (const std::string& file : {traversalFile, masterFile, detailFile}) std::remove(file.c_str());
  return 0;
}
