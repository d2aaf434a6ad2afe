// libFuzzer entry point of the rich text fuzzer (see CMakeLists.txt).
#include <cstddef>
#include <cstdint>

#include "rich_text_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FormatUntrustedRichText(data, size);
  return 0;
}
