/*
 * Answers 1 for code pages 874 and 65001, else 0.
 */
#include "platform/os/locale/code_pages.h"

BOOL IsValidCodePage(std::uint32_t codePage) { return codePage == CP_THAI || codePage == CP_UTF8 ? 1 : 0; }
