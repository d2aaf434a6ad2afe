// TBackGround (the string grid's BackGround): what the cell area shows behind the cells: a bitmap
// tiled or fixed at (Left, Top), or a horizontal or vertical gradient from Color to ColorTo, over
// the normal, the fixed or all cells.  Every setter stores and fires OnChange (Sender: the
// settings), which the grid binds to its repaint; Bitmap copies the picture into the bitmap the
// settings own.  No Assign of its own.
#pragma once

#include <memory>

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/ui/graphics/colors.h"

class TBitmap;

PR_ENUM(TBackGroundDisplay, bdTile, bdFixed, bdGradientHorz, bdGradientVert)
PR_ENUM(TBackGroundCells, bcNormal, bcFixed, bcAll)

class TBackGround : public TPersistent {
  PR_CLASS(TBackGround, TPersistent)

 public:
  TBackGround();
  ~TBackGround() override;

  Integer Top() const { return top_; }
  void SetTop(Integer Value);
  Integer Left() const { return left_; }
  void SetLeft(Integer Value);
  TBackGroundDisplay Display() const { return display_; }
  void SetDisplay(TBackGroundDisplay Value);
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(TBitmap* Value);
  TBackGroundCells Cells() const { return cells_; }
  void SetCells(TBackGroundCells Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TColor ColorTo() const { return colorTo_; }
  void SetColorTo(TColor Value);

  TNotifyEvent OnChange;

 private:
  template <class T>
  void Change(T& Field, T Value);

  Integer top_ = 0;
  Integer left_ = 0;
  TBackGroundDisplay display_ = bdTile;
  std::unique_ptr<TBitmap> bitmap_;
  TBackGroundCells cells_ = bcNormal;
  TColor color_ = clWindow;
  TColor colorTo_ = clBtnFace;
};
