// Image-list effects of the toolbar themes: an image drawn dimmed, tinted, shaded, in high
// contrast or as a one-colour silhouette.  Each works on the image's size clipped to R: the canvas
// under it and the image are copied into two 32-bit scratch buffers (reused between calls; the
// effects must not nest), combined pixel by pixel, and the result copied back at R's top-left.
// Image pixels are found against a key colour (0x203241) that pre-fills the image buffer, or as the
// pixels the image changed in a copy of the background.
#pragma once

#include "platform/ui/graphics/colors.h"

class TCanvas;
class TCustomImageList;

// HighContrast: light pixels black, dark ones white, all 32 brighter; else a plain draw.
void DrawImageHighContrast(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex,
                           bool HighContrast);
// The image at Alpha (0..255) over the background.
void DrawImageBlended(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, Integer Alpha);
// Each image pixel moved toward C: (C * (255 - Weight) + Pixel * Weight) div 256.
void DrawImageTinted(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C,
                     Integer Weight);
// The background under the image darkened by the image's brightness; Kind 0..2 from dark to light.
void DrawImageShaded(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, Integer Kind);
// The image's dark pixels (drawn on white) in C.
void DrawImageDarkMask(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C);
// Every image pixel in C.
void DrawImageSilhouette(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C);
