// Archive files (.raf) as rtm pages reads them: the index is checked, every stored page read as a
// component stream through the archive's publisher and dumped.  Each input ends in its pages or in
// an error (EReadError and the component stream's errors), never in anything else.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/runtime/exceptions.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/output/draw_commands/rp_page_dump.h"
#include "tests/support/fuzz/fuzz_file.h"
#include "tools/rtm/rtm_archive.h"
#include "tools/rtm/rtm_units.h"

namespace {

// Dumps what arrives, as rtm pages does, into nothing.
class TFuzzDumpDevice : public TrpDevice {
 public:
  explicit TFuzzDumpDevice(TComponent* AOwner) : TrpDevice(AOwner) {}
  void ReceivePage(TrpPage* Page) override {
    TrpDevice::ReceivePage(Page);
    if (PageWanted() && !DiscardPage()) dumped += PageDumpText(Page).size();
  }
  std::size_t dumped = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialized = (InitializeRtmUnits(false), true);
  static_cast<void>(initialized);
  const std::string& path = WriteFuzzFile(data, size, ".raf");
  try {
    TRtmArchiveSource source(path);
    TFuzzDumpDevice device(nullptr);
    TrpPageRequest request;
    request.SetPageSetting(psAll);
    device.SetPageRequest(&request);
    device.SetPublisher(source.Publisher());
    try {
      device.RequestPages();
    } catch (const Exception&) {
    }
    device.SetPublisher(nullptr);
  } catch (const Exception&) {
  }
  return 0;
}
