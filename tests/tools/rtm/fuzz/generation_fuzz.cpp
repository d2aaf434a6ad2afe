// The generation fuzz target: a small report template over a small text pipeline, both from the
// input, generated page by page as rtm pages generates them (every component class of the library
// registered, the engine, the components and their draw commands, the publisher's page cache), the
// pages dumped.  Pictures come from the files a data field names: scripts/fuzz-readers.sh puts the
// codecs' seeds and their kept inputs in pictures/ of the folder the target runs in, and its seed
// data names them.
//
// Input: the template (either form), then the line "--8<--", the pipeline's component stream
// (either form), the line "--8<--" again and the pipeline's data file; a missing part is left out
// (no pipeline, no data).  Every text pipeline the input makes reads that data file, whatever
// FileName it gives, so that the input reaches no other file but the pictures.  A run stops at
// kFuzzPageLimit pages, so every input ends.  Errors must come out as the class library's
// exceptions; anything else (a crash, a sanitizer report, another exception type, a run over the
// driver's time) is a fault.  Driven by libFuzzer or by the mutation driver of
// tests/platform/classes/fuzz (pr_fuzz).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/classes/components/component.h"
#include "platform/classes/filers/form_image.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/printables/rp_reference_problem.h"
#include "report/core/reports/rp_report.h"
#include "report/core/templates/rp_report_template.h"
#include "tests/support/fuzz/fuzz_file.h"
#include "tests/support/report/recording_devices.h"
#include "tools/rtm/rtm_units.h"

namespace {

constexpr std::string_view kPartEnd = "\n--8<--\n";
constexpr Integer kFuzzPageLimit = 50;

// The part of Input up to the next kPartEnd (all of it without one); Input moves past it.
std::string_view NextPart(std::string_view& Input) {
  const std::size_t end = Input.find(kPartEnd);
  const std::string_view part = Input.substr(0, end);
  Input = end == std::string_view::npos ? std::string_view() : Input.substr(end + kPartEnd.size());
  return part;
}

void LoadInto(TMemoryStream& Stream, std::string_view Bytes) {
  Stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  Stream.SetPosition(0);
}

// Every text pipeline of Owner reads DataFile.
void PointPipelinesAt(TComponent& Owner, const std::string& DataFile) {
  for (Integer i = 0; i < Owner.ComponentCount(); ++i)
    if (auto* pipeline = dynamic_cast<TrpTextPipeline*>(Owner.Components(i))) pipeline->SetFileName(DataFile);
}

void Generate(std::string_view Template, std::string_view Pipeline, const std::string& DataFile) {
  TComponent owner(nullptr);
  try {
    if (!Pipeline.empty()) {
      TMemoryStream stream;
      LoadInto(stream, Pipeline);
      ReadComponentAnyForm(&stream, new TrpTextPipeline(&owner));
    }
    auto* report = new TrpReport(&owner);
    report->SetName("Report");
    TMemoryStream stream;
    LoadInto(stream, Template);
    report->Template()->LoadFromStream(&stream);
    PointPipelinesAt(owner, DataFile);
    TrpReferenceProblems problems;
    report->CheckReferences(problems);   // reported references print blank, as with --lenient
    if (report->PageLimit() == 0 || report->PageLimit() > kFuzzPageLimit) report->SetPageLimit(kFuzzPageLimit);
    TrpPageDumpDevice device;
    TrpPageRequest request;
    request.SetPageSetting(psAll);
    device.SetPageRequest(&request);
    device.SetPublisher(report->Publisher());
    device.RequestPages();
    device.SetPublisher(nullptr);
  } catch (const Exception&) {
    // a refused template, pipeline or value: an expected outcome
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool ready = (InitializeRtmUnits(false), true);
  (void)ready;
  std::string_view input(reinterpret_cast<const char*>(Data), Size);
  const std::string_view templateBytes = NextPart(input);
  const std::string_view pipelineBytes = NextPart(input);
  const std::string& dataFile = WriteFuzzFile(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), ".csv");
  Generate(templateBytes, pipelineBytes, dataFile);
  return 0;
}
