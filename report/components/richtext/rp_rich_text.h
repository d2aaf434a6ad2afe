// The rich text components: TrpRichText prints RTF kept in the report, optionally merging field
// values into marked places (mail merge); TrpDBRichText prints RTF read from a data field or
// supplied by an event.  Both stretch: when their band grows with its content they print the
// character range that fits on the page and continue with the rest on the next one.
//
// Mail merge (MailMerge on): "<Name>" markers whose Name is a field name or alias of the report's
// pipeline become the field's text, and "<DBTEXT DATAPIPELINE='p' DISPLAYFORMAT='f'>field</DBTEXT>"
// tags (attributes optional, in any order, case-insensitive) become the field's value of the named
// pipeline, formatted.  Markers naming no field stay.  A TrpRichText merges each record from the
// unmerged template it keeps since the start of the run or the text's last change, and takes the
// template back once its band has printed.
//
// Per generated page the 20-byte cache record keeps: 0 DrawComponent, 1 partial generation,
// 2 KeptTogether, 3 OverFlow, 4-7 the shifter resume index, 8-11 generating shifters, 12-15
// StartCharPos, 16-19 EndCharPos.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/ui/graphics/font.h"
#include "report/core/bands/rp_stretchable.h"

class TCustomRichEdit;
class TParaAttributes;
class TStrings;
class TTextAttributes;

using TrpGetTextEvent = Event<void(TObject* Sender, std::string& Text)>;

inline constexpr Integer kRichTextRecordSize = 20;
inline constexpr Integer kEventGetRichText = 53;
inline constexpr Integer kEventMailMerge = 142;
inline constexpr Integer kMessageFieldUnreadable = 414;

// One parsed DBTEXT tag.
struct TrpMergeInfo {
  std::string DataPipelineName;
  std::string DisplayFormat;
  std::string FieldName;
  // The tag's attributes (in an upper-case copy, the text between apostrophes after each name)
  // and its field name (after the first ">", up to the next "<").
  static TrpMergeInfo Parse(const std::string& Tag);
};

class TrpCustomRichText : public TrpStretchable {
  PR_CLASS(TrpCustomRichText, TrpStretchable)

 public:
  explicit TrpCustomRichText(TComponent* AOwner);
  ~TrpCustomRichText() override;

  virtual std::string GetRichText();
  virtual void DoMailMerge();
  // The RTF of the content now.
  virtual TMemoryStream* GetRichTextStream() { return buffer_.get(); }
  virtual void RefreshRichText() {}
  // Brings the control's content up to date before a page measures it: GetRichTextStream, which
  // reads a data rich text's field or event.
  virtual void UpdateContent() { GetRichTextStream(); }
  virtual void MergeFields();
  virtual void MergeDBTextTags();
  // The bytes up to the first NUL, read as RTF (LoadFromRTFStream).
  virtual void SetRichText(const std::string& Value);
  virtual void SetRichTextStrings(TStrings* Value);

  void LoadFromRTFStream(TStream* Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  void SaveToRTFStream(TStream* Stream);
  // The control's forward search; -1 when absent.
  Integer FindText(const std::string& SearchStr, Integer StartPos, Integer Length, bool WholeWord, bool MatchCase);
  std::string PlainText() const;
  TParaAttributes* Paragraph() const;
  TTextAttributes* SelAttributes() const;
  Integer SelStart() const;
  void SetSelStart(Integer Value);
  Integer SelLength() const;
  void SetSelLength(Integer Value);
  std::string SelText() const;
  void SetSelText(const std::string& Value);
  TStrings* RichTextStrings() const;
  TCustomRichEdit* RichEdit() const { return richEdit_; }

  Integer StartCharPos() const { return startCharPos_; }
  Integer EndCharPos() const { return endCharPos_; }
  bool MailMerge() const { return mailMerge_; }
  virtual void SetMailMerge(bool Value) { mailMerge_ = Value; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  void BoundsChange() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  // With MailMerge: each merge tag's pipeline and field.
  void CheckReferences(TrpReferenceProblems& Problems) override;
  void Reset() override;
  bool HasLineColor() const override { return true; }
  void CalcSpaceUsed() override;

  TNotifyEvent OnMailMerge;

 protected:
  // Called when the content was loaded or replaced from outside a merge.
  virtual void ContentChanged() {}
  // The field of Pipeline a marker names (a field name, or the name at an alias's position);
  // empty when it names none.
  static std::string FieldOfMarker(class TrpDataPipeline* Pipeline, const std::string& Name);
  // The pipeline a merge tag takes its field from: the one it names, else the report's.
  static class TrpDataPipeline* MergePipeline(class TrpCustomReport* Report, const TrpMergeInfo& Info);
  // Replaces the characters [Start, Start + Length) by Value.
  void ReplaceText(Integer Start, Integer Length, const std::string& Value);
  Integer TextLength() const;

  TCustomRichEdit* richEdit_ = nullptr;
  std::unique_ptr<TMemoryStream> buffer_;
  Integer startCharPos_ = -1;
  Integer endCharPos_ = -1;
  bool mailMerge_ = false;
};

class TrpRichText : public TrpCustomRichText {
  PR_CLASS(TrpRichText, TrpCustomRichText)

 public:
  explicit TrpRichText(TComponent* AOwner);

  std::string RichTextProperty() const { return const_cast<TrpRichText*>(this)->GetRichText(); }
  void SetRichTextProperty(const std::string& Value) { SetRichText(Value); }
  void SetMailMerge(bool Value) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void StartOfReport() override;
  TMemoryStream* GetRichTextStream() override;
  void RefreshRichText() override;
  // Nothing: the control holds the content; the stream is refreshed from it whenever it is asked
  // for (a copy of the whole text on every page a long text continues on, before).
  void UpdateContent() override {}
  void MergeFields() override;
  void SetRichTextStrings(TStrings* Value) override;
  // The unmerged template back into the control (MailMerge on and a template kept).
  virtual void RestoreMergeTemplate();
  TMemoryStream* MergeTemplate() const { return mergeTemplate_.get(); }

 protected:
  void ContentChanged() override;

 private:
  void SaveTemplate();
  std::unique_ptr<TMemoryStream> mergeTemplate_;
  bool templateKept_ = false;
};

class TrpDBRichText : public TrpCustomRichText {
  PR_CLASS(TrpDBRichText, TrpCustomRichText)

 public:
  explicit TrpDBRichText(TComponent* AOwner);

  bool AutoDisplay() const { return autoDisplay_; }
  void SetAutoDisplay(bool Value);
  bool IsDataAware() const override { return true; }
  void SetDataField(const std::string& Value) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  TMemoryStream* GetRichTextStream() override;
  void RefreshRichText() override;
  // Reads the event's text or the field's value as GetRichTextStream does, but loads it only when
  // it differs from the text the control was last loaded with here, or the control or the font has
  // changed since: a text continued over many pages is loaded once per record, not once a page,
  // and costs no copy of its RTF into the stream.
  void UpdateContent() override;

  TrpGetTextEvent OnGetRichText;

 private:
  enum class Source { None, Event, Field };
  // The text to load: OnGetRichText's, else the event notification's, else (AutoDisplay with a
  // valid data link) the field's value, or the unreadable-field message when reading it failed.
  // None: nothing to load, the control keeps what it holds.
  Source ReadContent(std::string& Text);
  // The font a load gives the control as its default attributes.
  struct FontKey {
    std::string Name;
    Integer Size = 0;
    TColor Color = 0;
    TFontStyles Style;
    bool operator==(const FontKey&) const = default;
  };
  FontKey CurrentFontKey() const;

  bool autoDisplay_ = true;
  // What UpdateContent last loaded: the text, the font and the control's ChangeCount right after.
  bool loaded_ = false;
  std::string loadedText_;
  FontKey loadedFont_;
  Integer loadedChange_ = 0;
};
