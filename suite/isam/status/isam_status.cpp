// The engine's status globals and the classification of its error numbers.
#include "suite/isam/status/isam_status.h"

#include "platform/os/files/os_error.h"
#include "suite/isam/status/isam_errors.h"

bool IsamLastOK = true;
Integer IsamErrorCode = 0;
std::string IsamErrorDetail;
DWORD IsamSystemError = 0;

// The first matching test decides: 9903 gives NotFound, 10397 Conflict, 10005 SaveModeUndone and
// 10180 Other. Only the number is looked at, not IsamLastOK.
Integer IsamErrorClass() {
  const Integer e = IsamErrorCode;
  if (e == 0) return isam_class::None;
  if (e == 9903 || (e >= 10200 && e <= 10299) || e == 10410) return isam_class::NotFound;
  switch (e) {
    case 9900: case 10065: case 10110: case 10306: case 10330: case 10332: case 10335:
    case 10355: case 10360: case 10390: case 10397: case 10399:
      return isam_class::Conflict;
    default:
      break;
  }
  if (e >= 10001 && e <= 10009) return isam_class::SaveModeUndone;
  return isam_class::Other;
}

void IsamClearStatus() {
  IsamLastOK = true;
  IsamErrorCode = 0;
  IsamErrorDetail.clear();
  IsamSystemError = 0;
}

bool IsamFail(Integer code) {
  if (IsamLastOK) {
    IsamLastOK = false;
    IsamErrorCode = code;
  }
  return false;
}

bool IsamFail(Integer code, std::string_view detail) {
  // The detail is stored before the call below, which sets IsamLastOK to false; after it, this
  // test could no longer tell a first failure from a later one.
  if (IsamLastOK) IsamErrorDetail = detail;
  return IsamFail(code);
}

bool IsamFailSystem(Integer code, DWORD error) {
  if (IsamLastOK) IsamSystemError = error;
  // The undefined error says nothing of its own: the system's words say what happened.
  return code == isam_error::SystemFailure ? IsamFail(code, SystemTextOf(error)) : IsamFail(code);
}

// Acts only when the recorded number is `from`, and leaves the detail and the system error as they
// were, so the translated number keeps its cause.
void IsamReplaceError(Integer from, Integer to) {
  if (!IsamLastOK && IsamErrorCode == from) IsamErrorCode = to;
}

void IsamForceError(Integer code) {
  IsamLastOK = false;
  IsamErrorCode = code;
  IsamErrorDetail.clear();
  IsamSystemError = 0;
}
