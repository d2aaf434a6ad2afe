// TGraphic: the base of every picture kind (bitmaps, icons, JPEG and PNG images): size, drawing on
// a canvas, loading and saving, and change notification.
//
// A graphic streams inside a component stream as the binary property "Data" (ReadData /
// WriteData: the picture's own file bytes, with a 4-byte little-endian length before them for the
// kinds that need one).  Changed sets Modified and fires OnChange.
#pragma once

#include <string>

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/user/windows/user_types.h"

class TCanvas;
class TStream;

class TGraphic : public TPersistent {
  PR_CLASS(TGraphic, TPersistent)

 public:
  TGraphic() = default;

  virtual bool Empty() const = 0;
  virtual Integer Width() const = 0;
  virtual void SetWidth(Integer Value) = 0;
  virtual Integer Height() const = 0;
  virtual void SetHeight(Integer Value) = 0;
  bool Modified() const { return modified_; }
  void SetModified(bool Value);
  bool Transparent() const { return GetTransparent(); }
  void SetTransparent(bool Value);

  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;
  virtual void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // True when both pictures are of one class and save the same bytes.
  virtual bool Equals(TGraphic* Graphic);
  // The graphic's own clipboard form (picture_clipboard.h puts and takes pictures through these).
  // Save answers a format and a global block the clipboard takes over (format 0: nothing to put);
  // Load reads a block of that format and raises EInvalidGraphic for another one.  The base uses
  // the picture format (its class name as a short string, then the bytes SaveToStream writes);
  // bitmaps answer CF_DIB and metafiles CF_ENHMETAFILE.  No palette is used (APalette stays null).
  virtual void SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette);
  virtual void LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE APalette);

  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  friend class TPicture;
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
  virtual void Changed(TObject* Sender);
  virtual bool GetTransparent() const { return transparent_; }
  void DefineProperties(TFiler* Filer) override;
  virtual void ReadData(TStream* Stream);
  virtual void WriteData(TStream* Stream);

 private:
  bool modified_ = false;
  bool transparent_ = false;
};

using TGraphicClass = TClass;
