// The picture components: TrpImage (a picture stored with the report) and TrpDBImage (a picture
// read from a data field, from a file a field names, or handed over by OnGetPicture), both filling
// a TrpDrawImage.
//
// ImageName: a static image names its draw commands after itself and a counter that grows with
// every picture change made while a new page generates, so that devices that keep pictures by
// name (the PDF writer) store an unchanged picture once; a data image names every command
// "rpImage" and a new GUID's text without braces ("rpImage" alone when no GUID can be made).
// A data image whose field names a picture file keeps the picture it decoded last: records that
// name the same file, unchanged (GetFileStamp), take that picture again without decoding it.
//
// Graphic type registry: the names a data image's GraphicType takes and the graphic class each
// stands for: "Bitmap", "MetaFile" (recorded pictures), "Icon", "GIF" (the first frame) and "JPEG".
// Made on first use; registering a name again replaces its class.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/classes/components/object.h"
#include "platform/os/files/file_ops.h"
#include "report/text/rp_custom_text.h"

class TPicture;

using TrpPictureEvent = Event<void(TObject* Sender, TPicture* aPicture)>;

// The scripting event a data image's OnGetPicture travels as (parameter "aPicture").
inline constexpr Integer kEventGetPicture = 69;

void RegisterGraphicType(const std::string& Name, TClass GraphicClass);
// The class registered under Name (case ignored); nil when none.
TClass GraphicTypeClass(const std::string& Name);
// Empties the registry; the next use fills it again.
void ClearGraphicTypes();

class TrpCustomImage : public TrpCustomComponent {
  PR_CLASS(TrpCustomImage, TrpCustomComponent)

 public:
  explicit TrpCustomImage(TComponent* AOwner);
  ~TrpCustomImage() override;

  // Virtual operations, in the order of the class's slots.
  // Outside reading and loading: AutoSize fits the component to the picture, the design control
  // is redrawn, and the counter of the image name moves on while a new page generates.
  virtual void PictureChanged();
  virtual TPicture* GetPicture() { return picture_.get(); }
  virtual void SetPicture(TPicture* Value);   // copies

  bool Center() const { return center_; }
  void SetCenter(bool Value);
  bool MaintainAspectRatio() const { return maintainAspectRatio_; }
  void SetMaintainAspectRatio(bool Value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool Value);
  bool DirectDraw() const { return directDraw_; }
  void SetDirectDraw(bool Value);
  TPicture* Picture() const { return picture_.get(); }
  Integer ImageCounter() const { return imageCounter_; }

  void SetTransparent(bool Value) override;
  void SetAutoSize(bool Value) override;
  bool HasFillColor() const override { return false; }
  bool HasLineColor() const override { return false; }
  // The user name, or for a data image with a field the field's display name.
  std::string GetCaption() override;
  void CalcPrintRect() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  // Streams of version 4200 or older draw a metafile directly.
  void ConvertVersion(Integer Version) override;

 protected:
  virtual std::string DrawCommandImageName();

 private:
  bool center_ = true;
  bool maintainAspectRatio_ = false;
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool directDraw_ = false;
  Integer imageCounter_ = 0;
  bool copyingPicture_ = false;
};

class TrpImage : public TrpCustomImage {
  PR_CLASS(TrpImage, TrpCustomImage)

 public:
  explicit TrpImage(TComponent* AOwner) : TrpCustomImage(AOwner) {}
  void PictureChanged() override;
};

class TrpDBImage : public TrpCustomImage {
  PR_CLASS(TrpDBImage, TrpCustomImage)

 public:
  explicit TrpDBImage(TComponent* AOwner);
  ~TrpDBImage() override;

  // Virtual operations, in the order of the class's slots.
  // The picture of the current record: cleared, then filled by OnGetPicture (and event 69) when
  // either listens, else from the data field as GraphicType says; a load error while printing
  // stops the run (message 290), otherwise it leaves the picture empty.
  virtual void LoadPicture();

  bool AutoDisplay() const { return autoDisplay_; }
  void SetAutoDisplay(bool Value);
  const std::string& GraphicType() const { return graphicType_; }
  // Only a registered name other than the current one is taken.
  void SetGraphicType(const std::string& Value);

  TrpPictureEvent OnGetPicture;

  TPicture* GetPicture() override;
  void SetDataField(const std::string& Value) override;
  bool IsDataAware() const override { return true; }
  // The user name, ": " and the data field (the user name alone without one).
  std::string GetDescription() override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;

 protected:
  std::string DrawCommandImageName() override;

 private:
  void LoadFieldPicture();
  void LoadPictureFile(const std::string& FileName);

  bool autoDisplay_ = true;
  std::string graphicType_ = "Bitmap";
  // The picture file loaded last, as it was then, and its picture: a record naming the same file
  // unchanged takes the picture again instead of decoding the file once more.
  std::string loadedFile_;
  FileStamp loadedStamp_;
  std::unique_ptr<TPicture> loadedPicture_;
};
