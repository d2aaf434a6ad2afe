/*
 * Answers the desktop composition functions with stubs that are found by name through one constant
 * export table. The stubs that fail all return the same code and leave their output parameters
 * unwritten, so a caller must test the result before it reads them. Only DwmIsCompositionEnabled
 * asks the platform, and it does so afresh on each call.
 */
#include "platform/shims/themes/desktop_composition.h"

#include "platform/os/system/os_version.h"

namespace {

// The LRESULT stays unwritten too, so on FALSE the caller must handle the message itself.
BOOL DwmDefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
HRESULT DwmEnableBlurBehindWindow(HWND, const DWM_BLURBEHIND*) { return DWM_E_COMPOSITIONDISABLED; }
HRESULT DwmEnableComposition(UINT) { return DWM_E_COMPOSITIONDISABLED; }
HRESULT DwmEnableMMCSS(BOOL) { return S_OK; }
HRESULT DwmExtendFrameIntoClientArea(HWND, const MARGINS*) { return DWM_E_COMPOSITIONDISABLED; }
HRESULT DwmGetColorizationColor(DWORD*, BOOL*) { return DWM_E_COMPOSITIONDISABLED; }
HRESULT DwmGetWindowAttribute(HWND, DWORD, void*, DWORD) { return DWM_E_COMPOSITIONDISABLED; }
HRESULT DwmSetWindowAttribute(HWND, DWORD, const void*, DWORD) { return DWM_E_COMPOSITIONDISABLED; }

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  // Null is refused before the write below, which would otherwise dereference it.
  if (enabled == nullptr) return E_INVALIDARG;
  *enabled = DesktopCompositionEnabled() ? TRUE : FALSE;
  return S_OK;
}

// In the order of kDesktopCompositionFunctionNames.
const TLibraryExport kCompositionExports[] = {
    {"DwmDefWindowProc", ExportAddress<DwmDefWindowProcProc>(&DwmDefWindowProc)},
    {"DwmEnableBlurBehindWindow", ExportAddress<DwmEnableBlurBehindWindowProc>(&DwmEnableBlurBehindWindow)},
    {"DwmEnableComposition", ExportAddress<DwmEnableCompositionProc>(&DwmEnableComposition)},
    {"DwmEnableMMCSS", ExportAddress<DwmEnableMMCSSProc>(&DwmEnableMMCSS)},
    {"DwmExtendFrameIntoClientArea", ExportAddress<DwmExtendFrameIntoClientAreaProc>(&DwmExtendFrameIntoClientArea)},
    {"DwmGetColorizationColor", ExportAddress<DwmGetColorizationColorProc>(&DwmGetColorizationColor)},
    {"DwmGetWindowAttribute", ExportAddress<DwmGetWindowAttributeProc>(&DwmGetWindowAttribute)},
    {"DwmIsCompositionEnabled", ExportAddress<DwmIsCompositionEnabledProc>(&DwmIsCompositionEnabled)},
    {"DwmSetWindowAttribute", ExportAddress<DwmSetWindowAttributeProc>(&DwmSetWindowAttribute)},
};

}  // namespace

// The image is built on the first call and shared by later ones; its table has static storage, so
// it outlasts every load.
TLibraryImage& DesktopCompositionLibraryImage() {
  static TExportTableImage image(kCompositionExports);
  return image;
}
