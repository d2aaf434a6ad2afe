/*
 * Holds the export tables of two library images and hands out one long-lived image for each, so a
 * lookup by name leads to the window layer's own function.
 */
#include "platform/shims/libraries/user_library.h"

namespace {

// Names and order match kUserLibraryFunctionNames in the header, whose size is fixed at 11, so an
// export added or removed here needs the same change there.
const TLibraryExport kUserExports[] = {
    {"SetLayeredWindowAttributes", ExportAddress<SetLayeredWindowAttributesProc>(&SetLayeredWindowAttributes)},
    {"UpdateLayeredWindow", ExportAddress<UpdateLayeredWindowProc>(&UpdateLayeredWindow)},
    {"MonitorFromRect", ExportAddress<MonitorFromRectProc>(&MonitorFromRect)},
    {"MonitorFromPoint", ExportAddress<MonitorFromPointProc>(&MonitorFromPoint)},
    {"MonitorFromWindow", ExportAddress<MonitorFromWindowProc>(&MonitorFromWindow)},
    {"GetMonitorInfoA", ExportAddress<GetMonitorInfoAProc>(&GetMonitorInfoA)},
    {"TrackMouseEvent", ExportAddress<TrackMouseEventProc>(&TrackMouseEvent)},
    {"LockSetForegroundWindow", ExportAddress<LockSetForegroundWindowProc>(&LockSetForegroundWindow)},
    {"NotifyWinEvent", ExportAddress<NotifyWinEventProc>(&NotifyWinEvent)},
    {"SetWinEventHook", ExportAddress<SetWinEventHookProc>(&SetWinEventHook)},
    {"UnhookWinEvent", ExportAddress<UnhookWinEventProc>(&UnhookWinEvent)},
};

const TLibraryExport kCommonControlsExports[] = {
    {"_TrackMouseEvent", ExportAddress<TrackMouseEventProc>(&TrackMouseEvent)},
};

}  // namespace

TLibraryImage& UserLibraryImage() {
  // Built on the first call and shared by later ones, so the returned reference stays good until
  // static destruction.
  static TExportTableImage image(kUserExports);
  return image;
}

TLibraryImage& CommonControlsLibraryImage() {
  static TExportTableImage image(kCommonControlsExports);
  return image;
}
