// The ProGrid unit; see pro_grid_unit.h.
#include "grid/string_grid/pro_grid_unit.h"

#include <cstdint>

#include "grid/foundation/text/file_version_ms.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/core/runtime/assertion.h"
#include "platform/core/strings/format.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/clipboard/clipboard.h"

// Stays false until InitializeProGrid has read the library's version.
bool DatePickerAvailable = false;

UINT GridEditDoneMessage() {
  // The static is initialised by the first call, so later calls return the stored number without
  // registering again.
  static const UINT message = RegisterWindowMessageA("GridEditDone");
  return message;
}

UINT GridCellsClipboardFormat() {
  static const UINT format = RegisterClipboardFormatA("TProStringGrid Cells");
  return format;
}

void CheckOleStarted(HRESULT result) {
  // S_FALSE means that OLE was already set up on this thread. It still counts as a set-up and
  // needs its own OleUninitialize, which FinalizeProGrid makes.
  if (result == S_OK || result == S_FALSE) return;
  // The unsigned step keeps the sign out of the wider number: 0x80010106 prints as eight digits,
  // not with leading Fs.
  Assert(false, Format("OleInitialize failed ($%x)", {Int64(static_cast<std::uint32_t>(result))}));
}

namespace {

// 4.70 and later: the major version in the high 16 bits, the minor in the low ones.
constexpr Integer kFirstPickerVersion = 0x00040046;

void InitializeProGrid() {
  CheckOleStarted(OleInitialize(nullptr));
  RegisterClass(TProStringGrid::StaticClass());
  // Major and minor compare as one number: 5.80 is 0x00050050 and passes, 4.69 is 0x00040045 and
  // does not.
  DatePickerAvailable = GetFileVersionMS("comctl32.dll") >= kFirstPickerVersion;
  // Called for the registration alone; the results are fetched again where they are needed.
  GridCellsClipboardFormat();
  GridEditDoneMessage();
}
void FinalizeProGrid() {
  UnRegisterClass(TProStringGrid::StaticClass());
  OleUninitialize();
}

}   // namespace

const Unit ProGridUnit{"ProGrid", InitializeProGrid, FinalizeProGrid};
