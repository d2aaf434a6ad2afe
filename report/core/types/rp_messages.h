// The report library's numbered messages: message N is the resource string 43000 + N, looked up
// through the resource manager (messages/rp_resource_manager.h): first in the language modules of
// the current language, then in the program's own table (messages/rp_message_table.cpp).  A
// number that neither has reads as the empty text.
//
// Texts may hold named placeholders ("<page>", "<filename>", ...).  ConvertMessagePlaceholders
// turns each into "%s" for callers that format the text themselves; FormatMessageText fills them
// with its arguments in the order they appear.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

inline constexpr Integer kReportMessageBase = 43000;

// The text of message N ("" when none has it).  After the report core's shutdown, when no
// manager exists any more, the program's own text.
std::string LoadMessageText(Integer N);
// Text with every placeholder replaced by "%s"; other "%" characters stay as they are.
std::string ConvertMessagePlaceholders(std::string_view Text);
// Message N with its placeholders filled by Args in the order they appear in the text (an
// argument missing gives the empty text).  Every other "%" of the message stays as written: a
// message is data (it may come from a language module), never a format.
std::string FormatMessageText(Integer N, std::initializer_list<std::string_view> Args);
