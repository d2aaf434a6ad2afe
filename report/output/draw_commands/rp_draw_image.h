// TrpDrawImage: a picture placed in the command's rectangle (centred, stretched or kept in
// proportion as its flags say).
//
// GetBitmap hands devices a bitmap of the picture: the picture's own for a bitmap, nil for a
// metafile, read or recorded (a device draws it as it is, never as a bitmap), and for any other graphic (JPEG, icon) a
// bitmap of its size made once and kept with the command.
#pragma once

#include <memory>
#include <string>

#include "report/core/pages/rp_draw_command.h"

class TBitmap;
class TPicture;

class TrpDrawImage : public TrpDrawCommand {
  PR_CLASS(TrpDrawImage, TrpDrawCommand)

 public:
  explicit TrpDrawImage(TComponent* AOwner);
  ~TrpDrawImage() override;
  void Assign(TPersistent* Source) override;

  bool Center() const { return center_; }
  void SetCenter(bool Value) { center_ = Value; }
  bool MaintainAspectRatio() const { return maintainAspectRatio_; }
  void SetMaintainAspectRatio(bool Value) { maintainAspectRatio_ = Value; }
  TPicture* Picture() const { return picture_.get(); }
  // Copies Value; a bitmap becomes device-independent.
  void SetPicture(TPicture* Value);
  bool Scale() const { return scale_; }
  void SetScale(bool Value) { scale_ = Value; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool Value) { stretch_ = Value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value) { transparent_ = Value; }
  bool DirectDraw() const { return directDraw_; }
  void SetDirectDraw(bool Value) { directDraw_ = Value; }
  const std::string& ImageName() const { return imageName_; }
  void SetImageName(const std::string& Value) { imageName_ = Value; }

  // Nil for a metafile, an empty picture, or a graphic that cannot be drawn into a bitmap
  // (tried again on the next call).
  TBitmap* GetBitmap();

 private:
  bool center_ = false;
  bool maintainAspectRatio_ = false;
  std::unique_ptr<TPicture> picture_;
  bool scale_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
  bool directDraw_ = false;
  std::string imageName_;
  std::unique_ptr<TBitmap> bitmap_;
};
