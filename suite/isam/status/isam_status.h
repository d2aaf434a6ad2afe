// The engine's status globals.  Every public operation clears them on entry; the first failing step
// of the operation stores its number and later failures (for example of a clean-up) leave it alone,
// so callers always see the cause.  Nothing in the engine raises.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

extern bool IsamLastOK;
extern Integer IsamErrorCode;
// What the number alone cannot say about the failure (code page 874): set only where the engine
// knows more, e.g. which mount keeps its locks from other machines; "" otherwise.
extern std::string IsamErrorDetail;
// The system error (platform/core/runtime/win_errors.h) behind the failure, where a system call of
// the engine's files failed (ERROR_SHARING_VIOLATION: another program holds the file without
// sharing it; ERROR_DISK_FULL: no space left); ERROR_SUCCESS otherwise.
extern DWORD IsamSystemError;

// The classes of IsamErrorClass.
namespace isam_class {
inline constexpr Integer None = 0;
inline constexpr Integer NotFound = 1;
inline constexpr Integer Conflict = 2;         // a lock or access conflict, worth a retry
inline constexpr Integer SaveModeUndone = 3;   // a save-mode failure whose change was rolled back
inline constexpr Integer Other = 4;
}  // namespace isam_class

// The class (isam_class) of the last failure.
Integer IsamErrorClass();

// Clears the status at the start of an operation.
void IsamClearStatus();
// Records a failure unless an earlier step of the operation already failed.  Returns false so that
// callers can write `return IsamFail(n);`.
bool IsamFail(Integer code);
// The same, with the failure's detail.
bool IsamFail(Integer code, std::string_view detail);
// The same for a failing system call: its error is kept in IsamSystemError, and where `code` is the
// undefined 10140, a cause the system names in its own words (a full disk) becomes the detail.
bool IsamFailSystem(Integer code, DWORD error);
// Replaces the number of a failure already recorded (the error translations of the engine's entry
// and exit, e.g. a system failure that a lock caused).
void IsamReplaceError(Integer from, Integer to);
// Replaces whatever failure was recorded by `code` (the result of an undone save-mode operation),
// dropping its detail.
void IsamForceError(Integer code);
