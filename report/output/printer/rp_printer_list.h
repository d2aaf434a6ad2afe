// The printers the report library knows: one process-wide list of printer entries ("Default", the
// "Screen" placeholder, then the spooler's destinations in its order), each with the capabilities
// it reads from the spooler once, on first request.
//
// Lock order: the list's lock may be held while an entry's lock is taken, never the reverse.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/components/object.h"
#include "report/output/printer/rp_printer_capabilities.h"

class TStrings;
class TStringList;

inline constexpr const char* kDefaultPrinterName = "Default";
inline constexpr const char* kScreenPrinterName = "Screen";
inline constexpr const char* kNoPrinterName = "No Printer Installed";

class TrpPrinterInfo : public TObject {
  PR_CLASS(TrpPrinterInfo, TObject)

 public:
  // A missing driver, device or port stays missing (std::nullopt).
  TrpPrinterInfo(const std::string& Name, std::optional<std::string> Driver, std::optional<std::string> Device,
                 std::optional<std::string> Port, bool IsLocal);
  ~TrpPrinterInfo() override;

  // Read on first call (under the entry's lock) and kept; never nil.
  virtual TrpPrinterCapabilities* GetCapabilities();

  const std::string& Name() const { return name_; }
  const std::optional<std::string>& Driver() const { return driver_; }
  const std::optional<std::string>& Device() const { return device_; }
  const std::optional<std::string>& Port() const { return port_; }
  bool IsLocal() const { return isLocal_; }
  // Cleared when no device context can be made for the printer.
  bool IsValid() const { return isValid_; }
  void SetIsValid(bool Value) { isValid_ = Value; }
  std::mutex& Lock() { return lock_; }

 protected:
  std::unique_ptr<TrpPrinterCapabilities> capabilities_;

 private:
  std::string name_;
  std::optional<std::string> driver_;
  std::optional<std::string> device_;
  std::optional<std::string> port_;
  bool isValid_ = true;
  bool isLocal_;
  std::mutex lock_;
};

// "Screen": the papers of the screen paper list, the single bin "Default", one copy at a time.
class TrpScreenPrinterInfo : public TrpPrinterInfo {
  PR_CLASS(TrpScreenPrinterInfo, TrpPrinterInfo)

 public:
  TrpScreenPrinterInfo();
  TrpPrinterCapabilities* GetCapabilities() override;
};

// "%s on %s" of the device and port when both are there, else empty.
std::string GetPrinterDescription(TrpPrinterInfo* Info);

class TrpPrinterList : public TObject {
  PR_CLASS(TrpPrinterList, TObject)

 public:
  // Built from the spooler set at the time (none: "Default" and "Screen" only).
  TrpPrinterList();
  ~TrpPrinterList() override;

  // Name (ignoring case), "Default" for the default printer, "DEVICE on PORT" for the printer of
  // DEVICE; anything else gives the default printer's entry.  Nil only without a default entry.
  TrpPrinterInfo* GetPrinterInfo(const std::string& Name);
  // The spooler's default destination's entry, else "Screen"; stored as DefaultPrinterName.
  std::string GetDefaultPrinterName();
  const std::string& DefaultPrinterName() const { return defaultPrinterName_; }
  // The name of the first entry whose device equals DeviceName ignoring case; empty when none.
  std::string FindNameByDevice(const std::string& DeviceName) const;
  // The entry names, in order (read-only).
  const TStrings* PrinterNames() const;

 private:
  void BuildPrinterList();
  // Puts the entry Info at Index of the names, kept by entries_.
  using EntryPtr = std::unique_ptr<TrpPrinterInfo, TObjectDeleter>;
  void InsertEntry(Integer Index, const std::string& Name, EntryPtr Info);
  Integer IndexOfName(const std::string& Name) const;

  std::unique_ptr<TStringList> printers_;  // names; objects the entries, each held in entries_
  std::vector<EntryPtr> entries_;   // in no order
  std::string defaultPrinterName_;
  mutable std::recursive_mutex lock_;
};

// Splits at commas, skipping the spaces before each item (a trailing empty item is not added).
void SplitCommaList(const std::string& Text, TStrings* List);

TrpPrinterList* GetGlobalPrinterList();
// "No Printer Installed": driver and device "None", port empty; its capabilities hold only "Custom"
// and the bin "Default".
TrpPrinterInfo* GetNoPrinterInfo();
// Frees the list and the placeholder (the unit's finalisation); the next call builds them anew.
void FreePrinterListGlobals();
