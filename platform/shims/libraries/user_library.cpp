#include "platform/shims/libraries/user_library.h"

namespace {

const TLibraryExport kUserExports[] = {
    {"SetLayeredWindowAttributes", ExportAddress<SetLayeredWindowAttributesProc>(&SetLayeredWindowAttributes)},
    {"UpdateLayeredWindow", ExportAddress<UpdateLayeredWindowProc>(&UpdateLayeredWindow)},
    {"MonitorFromPoint", ExportAddress<MonitorFromPointProc>(&MonitorFromPoint)},
    {"GetMonitorInfoA", ExportAddress<GetMonitorInfoAProc>(&GetMonitorInfoA)},
};

}  // namespace

TLibraryImage& UserLibraryImage() {
  static TExportTableImage image(kUserExports);
  return image;
}
