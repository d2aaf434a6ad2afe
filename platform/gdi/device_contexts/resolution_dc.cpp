// A memory device context at a resolution of its own; see resolution_dc.h.
#include "platform/gdi/device_contexts/resolution_dc.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"

HDC CreateResolutionDC(int dpiX, int dpiY) {
  gdi::DeviceCaps caps = gdi::ScreenCaps();
  caps.technology = DT_RASPRINTER;
  caps.logPixelsX = std::max(dpiX, 1);
  caps.logPixelsY = std::max(dpiY, 1);
  return gdi::AddObject<HDC>(std::make_unique<gdi::DeviceContext>(gdi::DeviceContext::Type::Memory, caps));
}
