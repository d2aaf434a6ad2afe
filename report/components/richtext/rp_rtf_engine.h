// Rich text measured and drawn page by page through a hidden rich-edit control: TrpRTFEngine's
// class operations format a character range of a control into a rectangle of a device context
// (EM_FORMATRANGE), measure how much of it fits, how high it is and how tall its largest font,
// and colour a selection's background; TrpRichEdit is the control class they use.
//
// Rectangles are pixels of the context formatted for; the control works in twips (1/1440 inch):
// the left edge is moved 45 twips into the rectangle, the other edges stay.  Ranges are (first,
// last) character indexes, last included (-1: to the end).
//
// Every operation runs under one process-wide lock, re-entrant for the thread holding it
// (MeasureRange calls FormatRange and CalcHeight under the lock it holds), so that a report
// generated on a worker and the interface measuring another control never interleave their
// formatting; each control keeps its own formatting state.
#pragma once

#include <mutex>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/edit/rich_edit.h"

class TComponent;
class TStrings;

// The lock of every rich-text operation of the process.
std::recursive_mutex& RichTextLock();

class TrpRTFEngine {
 public:
  TrpRTFEngine() = delete;
  // The index of the first character of Range that does not fit into Rect (past Range's last when
  // all do); drawn on DC when Render.
  static Integer FormatRange(TCustomRichEdit* RichEdit, HDC DC, HDC TargetDC, const TRect& Rect,
                             const CHARRANGE& Range, bool Render);
  static Integer DrawRichText(TCustomRichEdit* RichEdit, HDC DC, HDC TargetDC, const TRect& Rect,
                              const CHARRANGE& Range);
  // Whether the whole range fits into Rect: it does when the answer is past its last index or
  // only the closing paragraph break is left.  Height: the pixels it needs (the whole rectangle
  // when it does not fit); LastChar: the last character that fits (-1: not even the first).
  static bool MeasureRange(TCustomRichEdit* RichEdit, HDC DC, Integer& Height, Integer& LastChar, const TRect& Rect,
                           const CHARRANGE& Range);
  // The smallest height in pixels of DC that takes the whole range at Rect's width.
  static Integer CalcHeight(TCustomRichEdit* RichEdit, HDC DC, const TRect& Rect, const CHARRANGE& Range);
  // The pixel height of the range's largest font plus its descent on the printer.
  static Integer CalcMaxFontHeight(TCustomRichEdit* RichEdit, HDC DC, const TRect& Rect, const CHARRANGE& Range);
  // Gives the selection the background Color; answers the colour to restore it with afterwards
  // and, in Flag, whether the text keeps its colour readable over it.
  static TColor SetSelectionBackColor(TCustomRichEdit* RichEdit, TColor Color, bool& Flag);
};

// The rich edit of the report library: searches always run forward.
class TrpRichEdit : public TRichEdit {
  PR_CLASS(TrpRichEdit, TRichEdit)

 public:
  explicit TrpRichEdit(TComponent* AOwner) : TRichEdit(AOwner) {}
  void WndProc(TMessage& Message) override;

 protected:
  // Under the rich-text lock: a window without a parent is no child window, and a wrapping one
  // has no horizontal scroll bar.
  void CreateParams(TCreateParams& Params) override;
};

// Lets the program replace text that the RTF marks protected.
class TrpRichEditUtils : public TObject {
  PR_CLASS(TrpRichEditUtils, TObject)

 public:
  void ProtectChangeHandler(TObject* Sender, Integer StartPos, Integer EndPos, bool& AllowChange);
};

using TrpRichEditClass = TClass;

// A control of the registered class owned by Owner, its protected text changeable.
TCustomRichEdit* CreateRichEdit(TComponent* Owner);
// CreateRichEdit, invisible, without parent, at -1500, -1500.
TCustomRichEdit* CreateHiddenRichEdit(TComponent* Owner);
TStrings* GetRichEditLines(TCustomRichEdit* RichEdit);
// The class CreateRichEdit makes (TrpRichEdit when none was set; it must derive TCustomRichEdit).
void SetRichEditClass(TrpRichEditClass Value);
TrpRichEditClass GetRichEditClass();
// The process's TrpRichEditUtils (made on first use).
TrpRichEditUtils* RichEditUtils();
