// How a detail pipeline compares its key values with its master's: GUIDs by words or by their
// last six bytes, and variants with nulls first.  Each answers -1, 0 or 1.
#pragma once

#include "platform/core/runtime/guid.h"
#include "platform/core/variant/variant.h"

// The GUIDs as four unsigned 32-bit words in memory order (Data1; Data2 and Data3 as one
// little-endian word; Data4 bytes 0-3; Data4 bytes 4-7), compared word by word.
Integer CompareGUIDWords(const TGUID& A, const TGUID& B);
// Only bytes 10 to 15 (the last six bytes of Data4), as unsigned bytes in that order.
Integer CompareGUIDNodes(const TGUID& A, const TGUID& B);
// Null sorts before everything; values that do not compare count as equal.
Integer CompareVariantsNullFirst(const Variant& A, const Variant& B);
