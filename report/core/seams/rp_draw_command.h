// TrpDrawCommand: one thing to draw on a page, made by a printable while a page is generated.
//
// Here is what the printables of the report core give a command: the creator's tag and border, the
// data type of the value shown, whether the preview reacts to clicks, the printable area of the
// page, the click handler, the component and band that made it, its place on the page and the
// expansion key of a drill-down instance; the output library adds the size and the kinds of
// commands.  A command is created without owner; SetPage moves it
// onto a page, which owns it from then on.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/event.h"
#include "platform/gdi/geometry.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TrpBorder;
class TrpPage;

class TrpDrawCommand : public TrpRelative {
  PR_CLASS(TrpDrawCommand, TrpRelative)

 public:
  explicit TrpDrawCommand(TComponent* AOwner);
  ~TrpDrawCommand() override;
  // From another command: border, clickable, data type, printable area, click handler, component,
  // band, place, redraw flag and expansion key (not the page).  The kinds of commands add their own values.
  void Assign(TPersistent* Source) override;

  // The command's place on its page, thousandths of a millimetre.
  Integer GetLeft() const { return left_; }
  void SetLeft(Integer Value) { left_ = Value; }
  Integer GetTop() const { return top_; }
  void SetTop(Integer Value) { top_ = Value; }
  TrpBorder* Border() const { return border_.get(); }
  void SetBorder(TrpBorder* Value);  // copies
  bool Clickable() const { return clickable_; }
  void SetClickable(bool Value) { clickable_ = Value; }
  TrpDataType DataType() const { return dataType_; }
  void SetDataType(TrpDataType Value) { dataType_ = Value; }
  const TRect& PrintableArea() const { return printableArea_; }
  void SetPrintableArea(const TRect& Value) { printableArea_ = Value; }
  // The component that made the command and the band it lies in.
  TComponent* Component() const { return component_; }
  void SetComponent(TComponent* Value) { component_ = Value; }
  TComponent* Band() const { return band_; }
  void SetBand(TComponent* Value) { band_ = Value; }
  // A viewer regenerates and redraws the page after a click.
  bool RedrawPage() const { return redrawPage_; }
  void SetRedrawPage(bool Value) { redrawPage_ = Value; }
  const std::string& ExpansionKey() const { return expansionKey_; }
  void SetExpansionKey(const std::string& Value) { expansionKey_ = Value; }
  TrpPage* Page() const;
  // Moves the command onto Page (from its previous one); the page owns it.
  void SetPage(TrpPage* Value);

  // Run when the command is clicked in a viewer (Sender: the command).
  TNotifyEvent OnClick;

 private:
  Integer left_ = 0;
  Integer top_ = 0;
  std::unique_ptr<TrpBorder> border_;
  bool clickable_ = false;
  TrpDataType dataType_ = dtString;
  TRect printableArea_;
  TComponent* component_ = nullptr;
  TComponent* band_ = nullptr;
  bool redrawPage_ = false;
  std::string expansionKey_;
};
