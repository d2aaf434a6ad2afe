// EProGridError: the string grid library's exception, and the fixed English texts it carries.
#pragma once

#include "platform/core/runtime/exceptions.h"

PR_DECLARE_EXCEPTION(EProGridError, Exception);

// Inline constexpr pointers to literals: including units share one definition, the texts need no
// freeing, and they can be used during static initialisation.
inline constexpr const char* SCellNotInteger = "Cell does not contain integer value";
inline constexpr const char* SCellNotFloat = "Cell does not contain a float value";
inline constexpr const char* SInvalidRowAccessed = "Invalid row accessed";
inline constexpr const char* SInvalidColumnAccessed = "Invalid column accessed";
inline constexpr const char* SNoSortIndexes = "No indexes specified for indexed sort";
// Ends with a space so that a file name can be appended directly, unlike the complete sentences
// around it.
inline constexpr const char* SCannotOpenFile = "Cannot open file ";
inline constexpr const char* SExcelServerNotFound = "Excel OLE server not found";
inline constexpr const char* SFreedInHandler =
    "A grid without a window cannot be freed inside its own handler: free it after the handler returns";
