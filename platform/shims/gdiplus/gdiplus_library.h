// The GDI+ library "GDIPLUS.DLL" as this platform answers it: present, exporting the 91 flat calls
// of gdiplus.h's GDIPLUS_FLAT_API by name (those gdiplus.h does not implement answer
// NotImplemented).
#pragma once

#include "platform/shims/libraries/library_registry.h"

// The registry's entry for "GDIPLUS.DLL".
TLibraryImage& GdiPlusLibraryImage();
