// One run of the rich text fuzz target: reads untrusted bytes as RTF into a rich edit, then
// formats ranges chosen from the bytes at widths chosen from them, measuring and drawing each.
// Measuring and drawing must answer alike, every answer must lie in the range's bounds, and
// nothing may crash or report to a sanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

void FormatUntrustedRichText(const std::uint8_t* data, std::size_t size);
