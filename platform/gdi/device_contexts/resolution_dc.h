// A memory device context that reports a resolution of its own.
//
// A picture drawn for an output that is not the screen (a PDF page, a printer's band) must be
// drawn at that output's resolution: bar codes build their modules in whole device pixels and text
// takes its size from LOGPIXELSY.  CreateResolutionDC gives a memory context like
// CreateCompatibleDC(nullptr) whose GetDeviceCaps answers LOGPIXELSX and LOGPIXELSY with the
// resolution asked for (pixels per inch, at least 1) and TECHNOLOGY with DT_RASPRINTER, as a
// raster printer's context does; select a bitmap into it to draw.  Free it with DeleteDC.
#pragma once

#include "platform/gdi/objects/gdi_types.h"

HDC CreateResolutionDC(int dpiX, int dpiY);
