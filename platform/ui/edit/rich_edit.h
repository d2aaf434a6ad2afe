// TCustomRichEdit and TRichEdit: a control showing rich text (rich_text.h), laid out by
// rich_text_layout.h in its font (the default of runs without their own font, size or colour).
//
// Lines is the text as paragraphs: Get, Put, Insert and Delete work on paragraph texts (inserted
// ones take the control's format); LoadFromStream reads the stream's rest as RTF when it starts
// as rich text ("{\") and PlainText is false, else as plain lines; SaveToStream writes RTF, or
// the lines with CR LF when PlainText is set.  Selection (SelStart, SelLength, SelectAll) counts
// characters as TRichDocument::CharCount does; SetSelTextColor colours the selected characters.
//
// Messages: EM_FORMATRANGE lays the characters chrg.cpMin .. chrg.cpMax (the last one included;
// -1 the text's end) out from cpMin at the FORMATRANGE's rectangle (twips of the target context)
// and, with a non-zero wParam, draws the lines that fit whole there on hdc; it answers the index
// of the first character that does not fit (past cpMax when all do).  The control keeps the lines
// of its last layout from the text's start per width and target resolution, so that formatting
// again from one of their starts (the next page, another probe height) lays nothing out again; a
// null lParam drops them.
// EM_FINDTEXT (FINDTEXTA) searches chrg for the text, forward with FR_DOWN and backward without,
// FR_MATCHCASE and FR_WHOLEWORD as named; the index of the match or -1.  EM_GETCHARFORMAT and
// EM_SETCHARFORMAT read and set a CHARFORMAT2A of the selection (SCF_SELECTION) or all the text
// (SCF_ALL); reading answers the format of the selection's first character.  EM_EXLIMITTEXT sets
// MaxLength.
// Protection: a change (typing, SelText, EM_SETCHARFORMAT) that touches characters of a protected
// format asks OnProtectChange (and, while the event mask holds ENM_PROTECTED, sends EN_PROTECTED
// to the parent); without an answer allowing it the change is refused.
// EM_SETRECT and EM_SETRECTNP (no repaint) set the formatting rectangle, where the control lays out
// and draws its text (client coordinates; a null lParam gives back the whole client area); the
// rectangle keeps its distances to the client's edges when the control is resized.  EM_GETRECT
// reads it.
// EM_REQUESTRESIZE, and every content change while EM_SETEVENTMASK holds ENM_REQUESTRESIZE, send
// EN_REQUESTRESIZE to the parent as WM_NOTIFY (reflected to the control as CN_NOTIFY): the
// rectangle the content asks for, from the control's left-top, as wide as the formatting
// rectangle (WordWrap) or the widest line and as high as the lines.
// Every change of the selection or caret (by typing, keys, the selection setters or a document
// that cuts it short) while EM_SETEVENTMASK holds ENM_SELCHANGE sends EN_SELCHANGE (a SELCHANGE
// with the new range) the same way, once for each key, character or call; the control then fires
// OnSelectionChange.
//
// Typing (what the control does with the keys its key events leave it): characters from the space
// on and TAB replace the selection at the caret (SelStart) in the format of the character before
// it, Return starts a paragraph there, Backspace and Delete remove the selection or the character
// before / after the caret; Left and Right move the caret one character, Home and End to its
// paragraph's start and end, Up and Down to the same offset in the paragraph above or below.  The
// control wants characters and arrow keys from its form.  No caret is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/custom_control.h"
#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/ui/controls/control_types.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/edit/rich_text.h"
#include "platform/ui/edit/rich_text_layout.h"
#include "platform/window_classes/common_controls/notification_header.h"

class TStrings;

inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59, EM_FORMATRANGE = WM_USER + 57,
                      EM_REQUESTRESIZE = WM_USER + 65, EM_SETEVENTMASK = WM_USER + 69, EM_FINDTEXT = WM_USER + 56,
                      EM_EXLIMITTEXT = WM_USER + 53, EM_GETCHARFORMAT = WM_USER + 58,
                      EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EN_REQUESTRESIZE = 0x0701, EN_SELCHANGE = 0x0702, EN_PROTECTED = 0x0704;
inline constexpr DWORD ENM_REQUESTRESIZE = 0x00040000, ENM_SELCHANGE = 0x00080000, ENM_PROTECTED = 0x00200000;
inline constexpr WPARAM FR_DOWN = 1, FR_WHOLEWORD = 2, FR_MATCHCASE = 4;
inline constexpr WPARAM SCF_SELECTION = 1, SCF_ALL = 4;
inline constexpr DWORD CFM_BOLD = 0x1, CFM_ITALIC = 0x2, CFM_UNDERLINE = 0x4, CFM_STRIKEOUT = 0x8, CFM_PROTECTED = 0x10,
                       CFM_BACKCOLOR = 0x04000000, CFM_CHARSET = 0x08000000, CFM_FACE = 0x20000000,
                       CFM_COLOR = 0x40000000, CFM_SIZE = 0x80000000;
inline constexpr DWORD CFE_BOLD = 0x1, CFE_ITALIC = 0x2, CFE_UNDERLINE = 0x4, CFE_STRIKEOUT = 0x8, CFE_PROTECTED = 0x10,
                       CFE_AUTOBACKCOLOR = 0x04000000, CFE_AUTOCOLOR = 0x40000000;
inline constexpr WORD SEL_EMPTY = 0x0000, SEL_TEXT = 0x0001;

struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;
};
struct FORMATRANGE {
  HDC hdc;
  HDC hdcTarget;
  TRect rc;       // twips
  TRect rcPage;   // twips
  CHARRANGE chrg;
};
struct FINDTEXTA {
  CHARRANGE chrg;
  const char* lpstrText;
};
// The extended character format (84 bytes); yHeight in twips.
struct CHARFORMAT2A {
  UINT cbSize = sizeof(CHARFORMAT2A);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  char szFaceName[32] = {};
  WORD wWeight = 0;
  int16_t sSpacing = 0;
  COLORREF crBackColor = 0;
  DWORD lcid = 0;
  DWORD dwReserved = 0;
  int16_t sStyle = 0;
  WORD wKerning = 0;
  BYTE bUnderlineType = 0;
  BYTE bAnimation = 0;
  BYTE bRevAuthor = 0;
  BYTE bReserved1 = 0;
};
static_assert(sizeof(CHARFORMAT2A) == 84);
struct ENPROTECTED {
  NMHDR nmhdr;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  CHARRANGE chrg;
};
struct REQRESIZE {
  NMHDR nmhdr;
  TRect rc;
};
struct SELCHANGE {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp;   // SEL_EMPTY for a caret, else SEL_TEXT
};

class TCustomRichEdit;

PR_ENUM(TSearchType, stWholeWord, stMatchCase)
using TSearchTypes = TSet<TSearchType>;
using TRichEditProtectChange =
    Event<void(TObject* Sender, Integer StartPos, Integer EndPos, bool& AllowChange)>;

// The character format of a rich edit's selection (through EM_GETCHARFORMAT and
// EM_SETCHARFORMAT), or, as its DefAttributes, the control's font.  Size in points.
class TTextAttributes : public TPersistent {
  PR_CLASS(TTextAttributes, TPersistent)

 public:
  enum class Kind { Selection, Default };
  TTextAttributes(TCustomRichEdit* Edit, Kind AKind) : edit_(Edit), kind_(AKind) {}
  std::string Name() const;
  void SetName(const std::string& Value);
  Integer Size() const;
  void SetSize(Integer Value);
  TColor Color() const;
  void SetColor(TColor Value);
  TColor BackColor() const;   // clDefault: none of its own
  void SetBackColor(TColor Value);
  TFontStyles Style() const;
  void SetStyle(TFontStyles Value);
  bool Protected() const;
  void SetProtected(bool Value);
  void Assign(TPersistent* Source) override;

 private:
  CHARFORMAT2A Read() const;
  void Write(CHARFORMAT2A Format) const;

  TCustomRichEdit* edit_;
  Kind kind_;
};

// The paragraph format of the paragraphs the selection touches (read from the first).  Indents
// in points.
class TParaAttributes : public TPersistent {
  PR_CLASS(TParaAttributes, TPersistent)

 public:
  explicit TParaAttributes(TCustomRichEdit* Edit) : edit_(Edit) {}
  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  Integer FirstIndent() const;
  void SetFirstIndent(Integer Value);
  Integer LeftIndent() const;
  void SetLeftIndent(Integer Value);
  Integer RightIndent() const;
  void SetRightIndent(Integer Value);
  Integer TabCount() const;
  Integer Tab(Integer Index) const;   // points
  void SetTab(Integer Index, Integer Value);

 private:
  TCustomRichEdit* edit_;
};

class TCustomRichEdit : public TCustomControl {
  PR_CLASS(TCustomRichEdit, TCustomControl)

 public:
  explicit TCustomRichEdit(TComponent* AOwner);
  ~TCustomRichEdit() override;

  TStrings* Lines() const { return lines_.get(); }
  void SetLines(TStrings* Value);
  bool PlainText() const { return plainText_; }
  void SetPlainText(bool Value) { plainText_ = Value; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);
  const TRichDocument& Document() const { return document_; }
  // Document().CharCount(), kept until the document changes (a long text is measured, selected and
  // searched many times between its changes).
  Integer CharCount() const;
  void SetDocument(TRichDocument Value);
  // A number that changes whenever the document (or the wrapping) does: a holder that loaded a
  // text can tell the control still holds exactly that text.
  Integer ChangeCount() const { return changeCount_; }
  // The document written as RTF (WriteRichText), kept until the document changes: a report saves
  // the same text onto every page it continues on.
  const std::string& DocumentRtf() const;
  void Clear();

  Integer SelStart() const { return selStart_; }
  void SetSelStart(Integer Value);
  Integer SelLength() const { return selLength_; }
  void SetSelLength(Integer Value);
  void SelectAll();
  void SetSelTextColor(TColor Value);
  // The selected characters, paragraph breaks as CR LF.  Setting replaces them, the new text in
  // the format of the first one replaced (of the character before the caret when none is).
  std::string SelText() const;
  void SetSelText(const std::string& Value);
  // The most characters typing and SelText leave (0: no limit); loading is not cut.
  Integer MaxLength() const { return maxLength_; }
  void SetMaxLength(Integer Value) { maxLength_ = std::max<Integer>(Value, 0); }
  // The paragraphs holding the characters From .. To (To included; both clamped to the text) as a
  // document of their own, whole (with the paragraph after To's when To is a paragraph break, whose
  // break it then holds), and in FirstChar the position its first character has in this text:
  // laid out, they break their lines as here.  Costs those paragraphs, not the text before.
  TRichDocument ParagraphsOf(Integer From, Integer To, Integer& FirstChar) const;
  // The index of SearchStr in [StartPos, StartPos + Length) searched forward (Length -1: to the
  // end), or -1.
  Integer FindText(const std::string& SearchStr, Integer StartPos, Integer Length, TSearchTypes Options);
  TTextAttributes* SelAttributes() const { return selAttributes_.get(); }
  TTextAttributes* DefAttributes() const { return defAttributes_.get(); }
  TParaAttributes* Paragraph() const { return paragraph_.get(); }
  // Applies Change to the paragraphs the selection touches (a change asks nothing of protection).
  template <typename F>
  void ChangeSelectedParagraphs(F Change);

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TNotifyEvent OnSelectionChange;
  TRichEditProtectChange OnProtectChange;

 protected:
  void Paint() override;
  // Fires OnSelectionChange (on EN_SELCHANGE).
  virtual void SelectionChange();
  // Fires OnProtectChange; whether the change of [StartPos, EndPos) may go on (False when unasked).
  virtual bool ProtectChange(Integer StartPos, Integer EndPos);
  TRichTextDefaults Defaults() const;
  // The formatting rectangle in client coordinates.
  TRect FormatRect();

 private:
  friend class TRichEditStrings;
  class SelectionWatch;
  void DocumentChanged();
  // EN_SELCHANGE to the parent while the event mask asks for it.
  void NotifySelectionChange();
  LRESULT FormatRange(WPARAM Render, const FORMATRANGE* Range);
  void RequestResize();
  void SetFormatRect(const TRect* Rect, bool Redraw);
  void TypeChar(char Ch);
  // True when Key is one the control handles itself.
  bool EditKey(Word Key);
  // The new text in Format, or (nil) in the format of the character before it; false when
  // protection refused the change.
  bool ReplaceSelection(std::string_view Text, const TRichCharFormat* Format = nullptr);
  // Whether changing [From, To) may go on: free text, or protected text OnProtectChange allows.
  bool MayChange(Integer From, Integer To);
  friend class TTextAttributes;
  CHARFORMAT2A GetCharFormat() const;
  void SetCharFormat(WPARAM Scope, const CHARFORMAT2A& Format);
  // EM_FINDTEXT: walks the characters from the range's start (found through ParagraphStarts), never
  // the text before it nor a copy of the whole text, so a search costs what it passes over.
  LRESULT FindTextMessage(WPARAM Flags, const FINDTEXTA* Find) const;
  // The position each paragraph's first character has (ascending), kept until the document changes.
  const std::vector<int>& ParagraphStarts() const;

  TRichDocument document_;
  std::unique_ptr<TStrings> lines_;
  bool plainText_ = false;
  bool wordWrap_ = true;
  Integer selStart_ = 0;
  Integer selLength_ = 0;
  DWORD eventMask_ = 0;
  Integer selectionWatches_ = 0;   // the selection changes now under way, nested
  TRect formatInset_{};   // the formatting rectangle's distance in from each client edge
  Integer maxLength_ = 0;
  std::unique_ptr<TTextAttributes> selAttributes_, defAttributes_;
  std::unique_ptr<TParaAttributes> paragraph_;
  // The lines of the last EM_FORMATRANGE laid out from the text's start (see above).
  struct FormatCache {
    bool Valid = false;
    int Width = 0, DpiX = 0, DpiY = 0;
    bool WordWrap = true;
    TRichTextDefaults Defaults;
    TRichLayout Layout;
  };
  FormatCache formatCache_;
  mutable std::string rtf_;   // DocumentRtf(), valid while rtfValid_
  mutable bool rtfValid_ = false;
  mutable std::vector<int> paragraphStarts_;   // ParagraphStarts(), valid while paragraphStartsValid_
  mutable Integer charCount_ = 0;               // CharCount(), valid with them
  mutable bool paragraphStartsValid_ = false;
  Integer changeCount_ = 0;   // ChangeCount(), counted by DocumentChanged
};

template <typename F>
void TCustomRichEdit::ChangeSelectedParagraphs(F Change) {
  TRichDocument document = document_;
  int first = 0, last = 0, offset = 0;
  LocateRichText(document, selStart_, first, offset);
  LocateRichText(document, selStart_ + selLength_, last, offset);
  for (int p = first; p <= last && p < int(document.Paragraphs.size()); ++p) Change(document.Paragraphs[size_t(p)]);
  SetDocument(std::move(document));
}

class TRichEdit : public TCustomRichEdit {
  PR_CLASS(TRichEdit, TCustomRichEdit)

 public:
  explicit TRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {}
};
