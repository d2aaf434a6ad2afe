// The report template fuzz target: untrusted bytes read as rtm reads a template (either form, as
// the template finder detects it, with every component class of the library registered) into a
// report, whose references are then checked; and read as a form image (ReadComponentAnyForm), root
// class and all.  Errors must come out as the class library's exceptions; anything else (a crash,
// a sanitizer report, another exception type) is a fault.  Driven by libFuzzer or by the mutation
// driver of tests/platform/classes/fuzz (see CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/classes/components/component.h"
#include "platform/classes/filers/form_image.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/printables/rp_reference_problem.h"
#include "report/core/reports/rp_report.h"
#include "report/core/templates/rp_report_template.h"
#include "tools/rtm/rtm_units.h"

namespace {

void LoadInto(TMemoryStream& Stream, const std::uint8_t* Data, std::size_t Size) {
  Stream.WriteBuffer(Data, static_cast<Integer>(Size));
  Stream.SetPosition(0);
}

void ReadAsTemplate(const std::uint8_t* Data, std::size_t Size) {
  TComponent owner(nullptr);
  auto* report = new TrpReport(&owner);
  report->SetName("Report");
  TMemoryStream stream;
  LoadInto(stream, Data, Size);
  try {
    report->Template()->LoadFromStream(&stream);
    TrpReferenceProblems problems;
    report->CheckReferences(problems);
  } catch (const Exception&) {
    // the expected outcome for almost every input
  }
}

void ReadAsFormImage(const std::uint8_t* Data, std::size_t Size) {
  TMemoryStream stream;
  LoadInto(stream, Data, Size);
  try {
    std::unique_ptr<TComponent> root(ReadComponentAnyForm(&stream, nullptr));
  } catch (const Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool ready = (InitializeRtmUnits(false), true);
  (void)ready;
  ReadAsTemplate(Data, Size);
  ReadAsFormImage(Data, Size);
  return 0;
}
