// The wide-text routines of the wide controls: a case-insensitive comparison in a given locale
// and zero-terminated UTF-16 buffers.
//
// A buffer from WideStrAlloc (or WideStrNew) is one zeroed block: a 32-bit word holding the block's
// size in bytes (2N + 4), then N UTF-16 units; the pointer handed out points just past the word.
// Its owner frees it with WideStrDispose.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/runtime/types.h"
#include "platform/os/locale/locale_constants.h"

// -1, 0 or 1: A against B in Locale with letter case ignored.  An unknown locale compares in the
// user's default one.
Integer WideCompareText(std::u16string_view A, std::u16string_view B, LCID Locale);

// The units before the terminating zero; 0 for nullptr.
std::size_t WideStrLen(const char16_t* Str);
// Copies Count units; the ranges may overlap.  Returns Dest.
char16_t* WideStrMove(char16_t* Dest, const char16_t* Source, std::size_t Count);
// A zeroed buffer of Size units.
char16_t* WideStrAlloc(std::size_t Size);
// A copy of Str with its terminator in a new buffer; nullptr for nullptr.
char16_t* WideStrNew(const char16_t* Str);
// Frees a buffer of WideStrAlloc or WideStrNew; nullptr is ignored.
void WideStrDispose(char16_t* Str);
