// TrpDrawCommand: one thing to draw at a place on a page, made by a printable while a page is
// generated and read back by every device.
//
// Lengths (Left, Top, Width, Height) are thousandths of a millimetre from the paper's top-left
// corner, margins included.  A command is created without owner (or with its component as owner);
// SetPage moves it onto a page, whose child list owns it from then on, and it is freed with that
// page unless it was taken off first.  The kinds of commands (texts, shapes, lines, pictures,
// ...) derive from it in the output library.
//
// The draw rectangle is in device pixels, written by the device that last drew the command.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/gdi/objects/geometry.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TrpBorder;
class TrpDevice;
class TrpPage;

class TrpDrawCommand : public TrpRelative {
  PR_CLASS(TrpDrawCommand, TrpRelative)

 public:
  explicit TrpDrawCommand(TComponent* AOwner);
  ~TrpDrawCommand() override;
  // From another command (anything else raises EConvertError): band, clickable, data type, draw
  // rectangle, expansion key, the four lengths, click handler, tag, component and the border by
  // content.  The printable area, the page and RedrawPage are not copied.
  void Assign(TPersistent* Source) override;

  // Draws the command on Device (which calls back the device's Draw); what the device answers.
  virtual bool Draw(TrpDevice* Device);
  // Same place and size; the kinds compare their own values too.
  virtual bool IsEqual(const TrpDrawCommand* Other) const;
  // Whether the command's text may still change after the page was made.
  virtual bool IsLookAhead() const { return false; }
  // Whether the command must be drawn again with a newer value (brings that value up to date).
  virtual bool IsLookAheadPending() { return false; }

  TrpBorder* Border() const { return border_.get(); }
  void SetBorder(TrpBorder* Value);  // copies; nil is ignored
  bool IsBorderStored() const;
  bool Clickable() const { return clickable_; }
  void SetClickable(bool Value) { clickable_ = Value; }
  TrpDataType DataType() const { return dataType_; }
  void SetDataType(TrpDataType Value) { dataType_ = Value; }
  Integer Left() const { return left_; }
  void SetLeft(Integer Value) { left_ = Value; }
  Integer Top() const { return top_; }
  void SetTop(Integer Value) { top_ = Value; }
  Integer Width() const { return width_; }
  void SetWidth(Integer Value) { width_ = Value; }
  Integer Height() const { return height_; }
  void SetHeight(Integer Value) { height_ = Value; }

  // Left, top, right and bottom of the page's printable area when the command was made.
  const TRect& PrintableArea() const { return printableArea_; }
  void SetPrintableArea(const TRect& Value) { printableArea_ = Value; }
  // Left, top, right and bottom in the pixels of the device that drew the command last.
  const TRect& GetDrawRect() const { return drawRect_; }
  void SetDrawRect(const TRect& Value) { drawRect_ = Value; }
  // Set by a drill-down sub-report on the commands of its expandable component.
  const std::string& ExpansionKey() const { return expansionKey_; }
  void SetExpansionKey(const std::string& Value) { expansionKey_ = Value; }
  // Set by a click handler to ask the preview to generate the shown page again.
  bool RedrawPage() const { return redrawPage_; }
  void SetRedrawPage(bool Value) { redrawPage_ = Value; }
  // The whole text the command shows the fill mark for (a number its box cannot show whole), empty
  // when it hides none.
  virtual const std::string& HiddenNumber() const;
  // The component that made the command and the band it lies in.
  TComponent* Component() const { return component_; }
  void SetComponent(TComponent* Value) { component_ = Value; }
  TComponent* Band() const { return band_; }
  void SetBand(TComponent* Value) { band_ = Value; }
  TrpPage* Page() const;
  // Moves the command from its page onto Value (nil: off any page).  A second outline command
  // raises EOutlineError and leaves the command where it was.
  void SetPage(TrpPage* Value);
  // Runs OnClick with the command (the preview calls it when the user clicks the command).
  void DoClick();

  // Run when the command is clicked in a viewer (Sender: the command).
  TNotifyEvent OnClick;

 private:
  std::unique_ptr<TrpBorder> border_;
  bool clickable_ = false;
  TrpDataType dataType_ = dtString;
  Integer left_ = 0;
  Integer top_ = 0;
  Integer width_ = 0;
  Integer height_ = 0;
  TRect printableArea_;
  TRect drawRect_;
  std::string expansionKey_;
  bool redrawPage_ = false;
  TComponent* component_ = nullptr;
  TComponent* band_ = nullptr;
};
