// THeader: the sectioned header of older forms, a control that paints its own sections.
//
// Sections is a string list, one section per line (its text); each section has a width in
// pixels (SectionWidth; kDefaultSectionWidth for a new one).  With AllowResize the user drags a
// section's right edge (the mouse within kHeaderGrip pixels of it shows crHSplit): each move
// runs OnSizing with the width the section would take, the release sets the width and runs
// OnSized.  Widths never fall below 0.  The widths stream as "SectionWidths", a list of integers
// in section order.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/controls/custom_control.h"

class TStrings;
class TStringList;

using TSectionEvent = Event<void(TObject* Sender, Integer ASection, Integer AWidth)>;

class THeader : public TCustomControl {
  PR_CLASS(THeader, TCustomControl)

 public:
  static constexpr Integer kDefaultSectionWidth = 64;
  static constexpr Integer kHeaderGrip = 2;

  explicit THeader(TComponent* AOwner);
  ~THeader() override;

  TStrings* Sections() const;
  void SetSections(TStrings* Value);
  Integer SectionWidth(Integer Index) const;
  void SetSectionWidth(Integer Index, Integer Value);
  bool AllowResize() const { return allowResize_; }
  void SetAllowResize(bool Value) { allowResize_ = Value; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle Value);
  // The section whose right edge is within the grip of X (client coordinates), or -1.
  Integer SectionEdgeAt(Integer X) const;

  TSectionEvent OnSizing;
  TSectionEvent OnSized;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DefineProperties(TFiler* Filer) override;
  void Paint() override;
  virtual void Sizing(Integer ASection, Integer AWidth);
  virtual void Sized(Integer ASection, Integer AWidth);
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  void SectionsChanged(TObject* Sender);
  Integer SectionLeft(Integer Index) const;
  Integer TrackedWidth(Integer X) const;

  std::unique_ptr<TStringList> sections_;
  std::vector<Integer> widths_;   // one per section
  bool allowResize_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  Integer tracking_ = -1;         // the section whose edge is being dragged
};
