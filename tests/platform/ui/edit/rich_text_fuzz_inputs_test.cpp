#include <gtest/gtest.h>

#include <vector>

#include "rich_text_fuzz_target.h"
#include "tests/support/os/kept_inputs.h"

namespace {

// Every input the rich text fuzzer found troublesome (and a few seeds) stays fixed.
TEST(RichTextFuzzInputs, KeptInputsRunCleanly) {
  const std::vector<KeptInput> inputs = ReadKeptInputs("tests/platform/ui/rich_text_fuzz_inputs");
  ASSERT_FALSE(inputs.empty());
  for (const KeptInput& input : inputs) {
    SCOPED_TRACE(input.name);
    FormatUntrustedRichText(input.bytes.data(), input.bytes.size());
  }
}

}  // namespace
