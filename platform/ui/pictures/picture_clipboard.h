// TClipboard: pictures on the clipboard (clipboard.h), as the picture classes exchange them.
//
// Clipboard() takes a picture or graphic with Assign and gives it with AssignTo (or
// TPicture::Assign(Clipboard())).  Each graphic puts and takes its own form through its clipboard
// hooks (TGraphic::SaveToClipboardFormat / LoadFromClipboardFormat, defined here):
//   - a bitmap goes as CF_BITMAP (a copy of its bitmap) and its own CF_DIB (a packed DIB of its
//     pixels, so 32-bit alpha survives);
//   - a metafile goes as CF_ENHMETAFILE: its file bytes in a global block;
//   - any other graphic goes in its own form, by default the picture format
//     (PictureClipboardFormat(), registered as "Graphic Picture"): the class name as a short string
//     (a length byte, then the name), then the bytes its SaveToStream writes; beside it, CF_BITMAP
//     and CF_DIB of the graphic drawn on a 32-bit bitmap, so an editor that takes bitmaps can paste
//     it too.  A graphic whose hook answers format 0 puts only those.
// Taking: the picture format when there is one (its class found by name, as TPicture finds
// classes), else CF_ENHMETAFILE, else CF_DIB, else CF_BITMAP; EInvalidGraphic "Unsupported
// clipboard format" when the clipboard holds none of them.  An empty picture clears the clipboard.
#pragma once

#include "platform/classes/components/persistent.h"
#include "platform/user/windows/user_types.h"

class TClipboard : public TPersistent {
  PR_CLASS(TClipboard, TPersistent)

 public:
  TClipboard() = default;
  // True when the clipboard holds data of that format.
  bool HasFormat(UINT Format) const;
  // Source: a TPicture or a TGraphic; the clipboard is emptied and takes its picture.
  void Assign(TPersistent* Source) override;

 protected:
  // Dest: a TPicture (takes a graphic of the clipboard's kind) or a TGraphic (loads the clipboard's
  // picture when it is of Dest's class, a bitmap through conversion).
  void AssignTo(TPersistent* Dest) override;
};

// The process's clipboard object.
TClipboard* Clipboard();
// The registered format of pictures other than bitmaps and metafiles.
UINT PictureClipboardFormat();
