// TrpPrinterSetup: how a report is to be printed: printer, paper and bin, orientation, margins,
// copies, collation, duplex and the document name.  The page geometry is kept in a page definition
// in thousandths of a millimetre and shown in Units; paper names are resolved against the current
// printer's papers (rp_printer_directory.h).  The owner may veto geometry changes
// (OnValidatePageDef) and hears of changes (OnPageDefChange, OnSettingsChange).
//
// Silence: while the Owner loads or reads a stream, or while the notification flag is off (a printer
// copying a setup into its own), writers store values without resolving papers, validating or
// firing events; paper sizes written while reading wait as pending values (ApplyPendingPaperSize)
// and a stored paper id waits for the first PaperName read.
//
// A new setup's page is US letter (215900 x 279401) when the locale's decimal separator is ".",
// else A4 (210000 x 297000), with quarter-inch (6350) margins.
//
// Stored form: the published properties, then the integers "mmMarginBottom", "mmMarginLeft",
// "mmMarginRight", "mmMarginTop", "mmPaperHeight", "mmPaperWidth" and "PaperSize" (the paper id),
// each written without an ancestor or when it differs from the ancestor's.  The lengths in Units
// are never stored.
//
// Every operation takes the setup's lock (re-entrant); conversions to printer pixels may then take
// the printer's lock, never the reverse order from here.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/ui/graphics/printer_types.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/types/rp_types.h"

class TComponent;
class TFiler;
class TStrings;
class TrpPrinterInfo;

// Supplies the printer that lengths in printer pixels are measured on.
using TrpGetPrinterEvent = Event<void(TObject* Sender, TObject*& Printer)>;
using TrpValidatePageDefEvent = Event<void(TObject* Sender, TrpPageDef* PageDef, bool& Valid)>;

class TrpPrinterSetup : public TPersistent {
  PR_CLASS(TrpPrinterSetup, TPersistent)

 public:
  using TCreateArg = TComponent*;
  explicit TrpPrinterSetup(TComponent* AOwner);
  ~TrpPrinterSetup() override;

  // From another setup: everything but the events, the owner, the notification flag and the stored
  // paper id (cleared); the printer entry is resolved again.
  void Assign(TPersistent* Source) override;
  // Assign, and the source's stored paper id too.
  void AssignSetup(TrpPrinterSetup* Source);
  // Same resolved printer, bin, collation, copies, delegation, document, duplex, orientation and
  // page definition; paper names and units are not compared.
  bool IsEqual(const TrpPrinterSetup* Other) const;
  // Same resolved printer, orientation and paper name as stored.
  bool IsSamePaper(const TrpPrinterSetup* Other) const;
  // Whether Assign(Other) would leave every value of this setup as it is (the printer's details
  // aside, which follow the printer's name): the values Assign copies are equal, and no paper
  // number read from a template waits to be forgotten.
  bool HoldsAssigned(const TrpPrinterSetup* Other) const;

  bool NotificationsEnabled() const;
  // The lock every operation of the setup runs under; it calls its change events holding it, so a
  // listener that locks anything of its own takes this lock first, always (TrpPrinter does).
  std::recursive_mutex& Lock() const { return lock_; }
  // The notification flag (on at creation).
  void SetNotificationFlag(bool Value);
  // Only for Units utPrinterPixels: the printer OnGetPrinter supplies, else the global printer.
  TObject* GetPrinter() const;
  std::string GetResolvedPrinterName() const;
  const TStrings* GetPrinterNames() const;
  const TStrings* GetPaperNames() const;
  const TStrings* GetBinNames() const;
  // The bin number of BinName; -1 for "Default", an unlisted name or no printer.
  Integer GetBin() const;
  // The paper id of the paper (by name, else by size); 256 for a custom size, 0 without a printer.
  Word GetPaperSize() const;
  std::string FindPaperNameById(Integer Id) const;
  // Name as the printer lists it: Name itself when listed; for a common name ("A4", "Letter",
  // "Legal", ... in any case) the printer's standard name of that paper ("iso_a4_210x297mm");
  // otherwise, and without a printer, Name unchanged.  Writing PaperName stores the listed name.
  std::string ListedPaperName(const std::string& Name) const;
  // Replaces Width and Height (in Units, landscape exchanging them) by the listed paper's size.
  void GetPaperSizeForName(const std::string& Name, float& Width, float& Height) const;
  // The listed paper within 1 mm of the size (in Units, in the setup's orientation), "Custom" when
  // none; nothing without a printer.
  std::optional<std::string> FindPaperNameBySize(float Height, float Width) const;
  void ApplyPendingPaperSize();
  // Ends a stream read by the owner: paper sizes read as lengths in Units (older streams) become
  // the page size (a length not read keeps the size the page had).  A paper name read without
  // either paper length (a hand-written "PaperName = 'A4'") gives the page that paper's size: the
  // printer's paper of that name, else the common paper's standard size (A3, A4, A5, B5, Letter,
  // Legal, Executive; across in landscape); the name is kept.  Lengths read beside a name win.
  void Loaded();
  // True unless the owner's OnValidatePageDef refuses (only while notifications are enabled).
  bool ValidatePageDef(TrpPageDef* PageDef);
  void DoPageDefChange();
  void DoSettingsChange();

  TComponent* Owner() const { return owner_; }
  TrpPageDef* PageDef() const { return pageDef_.get(); }
  TrpPrinterInfo* PrinterInfo() const { return printerInfo_; }

  TrpUnitType Units() const { return units_; }
  void SetUnits(TrpUnitType Value);
  const std::string& BinName() const { return binName_; }
  void SetBinName(const std::string& Value);
  bool Collation() const { return collation_; }
  void SetCollation(bool Value);
  Integer Copies() const { return copies_; }
  void SetCopies(Integer Value);
  bool DelegateCopies() const { return delegateCopies_; }
  void SetDelegateCopies(bool Value) { delegateCopies_ = Value; }
  const std::string& DocumentName() const { return documentName_; }
  void SetDocumentName(const std::string& Value);
  TrpDuplexType Duplex() const { return duplex_; }
  void SetDuplex(TrpDuplexType Value);
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation Value);
  // The name as stored (the stream's view); GetPaperName resolves a pending id and a custom size.
  const std::string& PaperName() const { return paperName_; }
  std::string GetPaperName();
  void SetPaperName(const std::string& Value);
  const std::string& PrinterName() const { return printerName_; }
  void SetPrinterName(const std::string& Value);

  float PaperWidth() const;
  void SetPaperWidth(float Value);
  float PaperHeight() const;
  void SetPaperHeight(float Value);
  float MarginLeft() const;
  void SetMarginLeft(float Value);
  float MarginRight() const;
  void SetMarginRight(float Value);
  float MarginTop() const;
  void SetMarginTop(float Value);
  float MarginBottom() const;
  void SetMarginBottom(float Value);
  float GetPrintableWidth() const;
  float GetPrintableHeight() const;

  TrpGetPrinterEvent OnGetPrinter;
  TrpValidatePageDefEvent OnValidatePageDef;
  TNotifyEvent OnPageDefChange;
  TNotifyEvent OnSettingsChange;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  bool OwnerReading() const;
  float Length(Integer Value, Integer Axis) const;
  Integer Thousandths(float Value, Integer Axis) const;
  void ChangeMargin(float Value, void (TrpPageDef::*Set)(Integer), Integer Axis);
  void ChangePaperSize(float Value, void (TrpPageDef::*Set)(Integer), Integer Axis, float& Pending);
  // Index of Name, or of the paper a common name stands for, in the printer's paper names; -1.
  Integer IndexOfPaperName(const std::string& Name) const;
  // The size of the paper named paperName_ (Loaded's rule), portrait width and height in
  // thousandths of a millimetre; nothing for a name neither the printer nor the common papers know.
  std::optional<std::pair<Integer, Integer>> NamedPaperSize() const;
  // Runs Change and DoSettingsChange when Field differs from Value.
  template <class T>
  void ChangeSetting(T& Field, const T& Value);

  TComponent* owner_;
  bool notificationFlag_ = true;
  std::string binName_ = "Default";
  bool collation_ = true;
  Integer copies_ = 1;
  std::string documentName_;
  TrpDuplexType duplex_ = dpNone;
  std::unique_ptr<TrpPageDef> workPageDef_;
  TPrinterOrientation orientation_ = poPortrait;
  std::unique_ptr<TrpPageDef> pageDef_;
  std::string paperName_ = "Custom";
  std::string printerName_ = "Default";
  TrpPrinterInfo* printerInfo_ = nullptr;
  TrpUnitType units_ = utInches;
  bool delegateCopies_ = false;
  Word storedPaperId_ = 0;
  mutable std::recursive_mutex lock_;
  float pendingHeight_ = 0;
  float pendingWidth_ = 0;
  bool paperSizePending_ = false;
  // What the stream being read gave: a paper name, a paper length.
  bool paperNameRead_ = false;
  bool paperLengthsRead_ = false;
};
