// Page lists as a user or a template gives them: any bytes.  Each gives a list or EConvertError;
// a list holds at most 100,000 pages, each once, in the list's order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/utilities/rp_text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TStringList pages;
  try {
    ParsePageList(std::string_view(reinterpret_cast<const char*>(data), size), &pages, false);
  } catch (const EConvertError&) {
    return 0;
  }
  if (pages.Count() > 100000) std::abort();
  for (Integer i = 1; i < pages.Count(); ++i)
    if (!(pages.Strings(i - 1) < pages.Strings(i))) std::abort();
  return 0;
}
