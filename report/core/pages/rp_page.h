// TrpPage: a generated page: its numbers and flags, its printer setup (paper and margins) and the
// draw commands on it, which are its children in the relative tree and are freed with it.
//
// Besides the children the page keeps two lists the preview reads: the clickable commands and
// the look-ahead commands (whose text may still change after the page was made).  A command is in
// a list from the moment it is added to the page until it leaves it, whatever its Clickable or
// IsLookAhead answer in between: removal takes it out of every list that holds it.
//
// Stored form (docs/format-report-page.md): the published properties in the order below, the
// printer setup as nested properties, then the draw commands as child objects in page order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/graphics/colors.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TrpDevice;
class TrpDrawCommand;
class TrpPageDef;
class TrpPrinterSetup;

class TrpPage : public TrpRelative {
  PR_CLASS(TrpPage, TrpRelative)

 public:
  explicit TrpPage(TComponent* AOwner);
  ~TrpPage() override;
  // From another page (anything else raises EConvertError): its numbers and flags, report and
  // printer setup, and a new copy of each of its draw commands, which replace the page's own.
  void Assign(TPersistent* Source) override;
  // Frees the draw commands and resets the numbers and flags set by the engine; the colour, the
  // first-page flag, the pass setting, the print time and the printer setup stay.
  void Clear();

  Integer AbsolutePageNo() const { return absolutePageNo_; }
  void SetAbsolutePageNo(Integer Value) { absolutePageNo_ = Value; }
  Integer AbsolutePageCount() const { return absolutePageCount_; }
  void SetAbsolutePageCount(Integer Value) { absolutePageCount_ = Value; }
  bool Calculation() const { return calculation_; }
  void SetCalculation(bool Value) { calculation_ = Value; }
  TColor Color() const { return color_; }
  void SetColor(TColor Value) { color_ = Value; }
  Integer ControlGroupBreakNo() const { return controlGroupBreakNo_; }
  void SetControlGroupBreakNo(Integer Value) { controlGroupBreakNo_ = Value; }
  const std::string& DocumentName() const { return documentName_; }
  void SetDocumentName(const std::string& Value) { documentName_ = Value; }
  bool FirstPage() const { return firstPage_; }
  void SetFirstPage(bool Value) { firstPage_ = Value; }
  bool Final() const { return final_; }
  void SetFinal(bool Value) { final_ = Value; }
  Integer LanguageIndex() const { return languageIndex_; }
  void SetLanguageIndex(Integer Value) { languageIndex_ = Value; }
  bool LastPage() const { return lastPage_; }
  void SetLastPage(bool Value) { lastPage_ = Value; }
  Integer PageNo() const { return pageNo_; }
  void SetPageNo(Integer Value) { pageNo_ = Value; }
  Integer PageCount() const { return pageCount_; }
  void SetPageCount(Integer Value) { pageCount_ = Value; }
  TrpPassSettingType PassSetting() const { return passSetting_; }
  void SetPassSetting(TrpPassSettingType Value) { passSetting_ = Value; }
  double PrintDateTime() const { return printDateTime_; }
  void SetPrintDateTime(double Value) { printDateTime_ = Value; }

  TrpPrinterSetup* PrinterSetup() const { return printerSetup_.get(); }
  // Copies Value (nil is ignored).
  void SetPrinterSetup(TrpPrinterSetup* Value);
  TrpPageDef* GetPageDef() const;
  // The report whose page it is (copied by Assign, not streamed).
  TComponent* Report() const { return report_; }
  void SetReport(TComponent* Value) { report_ = Value; }

  Integer GetDrawCommandCount() const { return ChildCount(); }
  TrpDrawCommand* GetDrawCommands(Integer Index) const;
  Integer GetClickableCommandCount() const { return static_cast<Integer>(clickable_.size()); }
  // Nil when the page has no clickable commands or Index is outside them.
  TrpDrawCommand* GetClickableCommands(Integer Index) const;
  bool HasLookAheadCommands() const { return !lookAhead_.empty(); }
  Integer GetLookAheadCommandCount() const { return static_cast<Integer>(lookAhead_.size()); }

  // "Page 3" and "Page 3 of 10" in the current language (messages 18 and 16).
  std::string GetPageNoText() const;
  std::string GetPageOfPagesText() const;

  // Puts Command on the page: EOutlineError for a second outline command (the page unchanged).
  // The command's SetPage is the usual way; both keep page and command in step.
  void AddDrawCommand(TrpDrawCommand* Command);
  // Takes Command off the page and out of both lists (nothing when it is not on the page).
  void RemoveDrawCommand(TrpDrawCommand* Command);
  // Brings the look-ahead commands up to date; those that changed are redrawn on Device (none
  // with nil).
  void RedrawLookAheadCommands(TrpDevice* Device);
  // The first command of Class or a descendant; nil when none.
  TrpDrawCommand* FindDrawCommand(TClass Class) const;
  // The command of the class registered as "TrpOutlineDrawCommand"; nil when none.
  TrpDrawCommand* GetOutlineDrawCommand() const;
  void FreeDrawCommands() { FreeChildren(); }

  // The printer setup finishes its read first (paper sizes of older streams); a command joins the
  // page before its own properties are read, so the lists are made again once the whole page is
  // read.
  void Loaded() override;
  void AddChild(TrpRelative* Child) override;
  void InsertChild(Integer Index, TrpRelative* Child) override;
  void RemoveChild(TrpRelative* Child) override;

 private:
  friend class TrpDrawCommand;
  // Raises EOutlineError when Command is an outline command and the page holds another.
  void CheckCanAdd(const TrpDrawCommand* Command) const;
  void ListDrawCommand(TrpDrawCommand* Command);
  // Where asserts are compiled.  AssertCommandListed: Command names this page as its parent and
  // each of the two lists holds it at most once; AssertCommandGone: neither the child list nor the
  // two lists hold Command.  AssertSound: every child names this page as its parent and is in the
  // child list once, and the clickable and look-ahead lists hold each of their commands once, each
  // one a child of this page.  A command joining or leaving the page checks itself (the two lists
  // are short; the search of the child list on leaving is the one the removal makes anyway); the
  // whole page is walked once it is read or copied (the publisher's cache and the screen device copy
  // pages) and before its look-ahead commands are redrawn.
  void AssertCommandListed(const TrpDrawCommand* Command) const;
  void AssertCommandGone(const TrpRelative* Command) const;
  void AssertSound() const;
  friend struct TrpPageTestDoor;   // tests break the page on purpose to see the checks fire

  Integer absolutePageNo_ = 0;
  Integer absolutePageCount_ = 0;
  bool calculation_ = false;
  TColor color_ = 0xFFFFFF;
  Integer controlGroupBreakNo_ = 0;
  std::string documentName_;
  bool firstPage_ = false;
  bool final_ = false;
  Integer languageIndex_ = 0;
  bool lastPage_ = false;
  Integer pageNo_ = 0;
  Integer pageCount_ = 0;
  TrpPassSettingType passSetting_ = psOnePass;
  double printDateTime_ = 0;
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  TComponent* report_ = nullptr;
  std::vector<TrpDrawCommand*> clickable_;
  std::vector<TrpDrawCommand*> lookAhead_;
};
