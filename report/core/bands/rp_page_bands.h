// The band kinds that print on every page and the kinds that print once per report.
//
// TrpBasicBand: the base of the kinds without a group; its default caption is the library message
// numbered CaptionIndex.  TrpPageBand: PrintOnFirstPage and PrintOnLastPage (header, footer).
// TrpReportBand: NewPage (title, summary: they take a page of their own).  The footer sits at the
// bottom of the page; the title and summary mark the engine's state while they print (16 and 32).
#pragma once

#include "report/core/bands/rp_custom_band.h"

class TrpBasicBand : public TrpCustomBand {
  PR_CLASS(TrpBasicBand, TrpCustomBand)

 public:
  explicit TrpBasicBand(TComponent* AOwner) : TrpCustomBand(AOwner) {}
  std::string GetDefaultCaption() const override;
  std::string GetRank() const override;

 protected:
  // The kind's rank number and fixed user name.
  virtual Integer RankNumber() const = 0;
  std::string GetDefaultUserName() override;
  virtual std::string FixedUserName() const = 0;
  // Page height less the bottom margin of the engine's page.
  Integer PagePrintableBottom() const;
};

class TrpPageBand : public TrpBasicBand {
  PR_CLASS(TrpPageBand, TrpBasicBand)

 public:
  explicit TrpPageBand(TComponent* AOwner) : TrpBasicBand(AOwner) {}
  bool PrintOnFirstPage() const { return printOnFirstPage_; }
  bool PrintOnLastPage() const { return printOnLastPage_; }
  // Only on a band in a report and for a change: store, the report's ResetPrintState, Change.
  void SetPrintOnFirstPage(bool Value);
  void SetPrintOnLastPage(bool Value);
  // Skipped without engine, on page 1 without PrintOnFirstPage, and on the last page without
  // PrintOnLastPage (first pass: the report is complete or the summary prints; second pass: the
  // page number is the page count).
  void CheckPrintConditions() override;
  bool PrintsInColumns() const override { return false; }

 private:
  void SetOption(bool& Field, bool Value);
  bool printOnFirstPage_ = true;
  bool printOnLastPage_ = true;
};

class TrpHeaderBand : public TrpPageBand {
  PR_CLASS(TrpHeaderBand, TrpPageBand)

 public:
  explicit TrpHeaderBand(TComponent* AOwner);
  Word GetBandKindFlag() const override { return 4; }
  bool IsPageStartBand() const override { return true; }

 protected:
  Integer RankNumber() const override { return 2; }
  std::string FixedUserName() const override { return "Header"; }
};

class TrpFooterBand : public TrpPageBand {
  PR_CLASS(TrpFooterBand, TrpPageBand)

 public:
  explicit TrpFooterBand(TComponent* AOwner);
  Word GetBandKindFlag() const override { return 8; }
  // At the bottom of the page: no fit check, no print position, no bottom offset.
  void CalcPrintPosition() override;
  // Always static.
  void SetPrintHeight(TrpPrintHeightType /*Value*/) override {}

 protected:
  Integer RankNumber() const override { return 8; }
  std::string FixedUserName() const override { return "Footer"; }
};

// Page record: the custom band's, then the new-page-done flag at byte 18.
class TrpReportBand : public TrpBasicBand {
  PR_CLASS(TrpReportBand, TrpBasicBand)

 public:
  explicit TrpReportBand(TComponent* AOwner) : TrpBasicBand(AOwner) {}
  bool NewPage() const { return newPage_; }
  // Only with a report and for a change: store, Change, the report's ResetPrintState.
  void SetNewPage(bool Value);
  bool NewPageDone() const { return newPageDone_; }
  void InitObjects() override;
  bool PrintsInColumns() const override { return false; }

 protected:
  void FillCacheRecord(Byte* Record) const override;
  void TakeCacheRecord(const Byte* Record) override;
  void SetNewPageDone(bool Value) { newPageDone_ = Value; }

 private:
  bool newPage_ = false;
  bool newPageDone_ = false;
};

class TrpTitleBand : public TrpReportBand {
  PR_CLASS(TrpTitleBand, TrpReportBand)

 public:
  explicit TrpTitleBand(TComponent* AOwner);
  Word GetBandKindFlag() const override { return 1; }
  bool IsPageStartBand() const override { return true; }
  void CheckPrintConditions() override;
  // With NewPage, the first time: the page ends right after the title.
  TrpCustomBand* FinishGenerate() override;

 protected:
  Integer RankNumber() const override { return 1; }
  std::string FixedUserName() const override { return "Title"; }
};

class TrpSummaryBand : public TrpReportBand {
  PR_CLASS(TrpSummaryBand, TrpReportBand)

 public:
  explicit TrpSummaryBand(TComponent* AOwner);
  Word GetBandKindFlag() const override { return 2; }
  void CheckPrintConditions() override;
  // With NewPage it starts a page of its own; in top-to-bottom columns only in the first column.
  void CalcPrintPosition() override;
  void EndOfPage() override;

 protected:
  Integer RankNumber() const override { return 9; }
  std::string FixedUserName() const override { return "Summary"; }
};

class TrpColumnHeaderBand : public TrpBasicBand {
  PR_CLASS(TrpColumnHeaderBand, TrpBasicBand)

 public:
  explicit TrpColumnHeaderBand(TComponent* AOwner);
  Word GetBandKindFlag() const override { return 16; }
  bool IsPageStartBand() const override { return true; }

 protected:
  Integer RankNumber() const override { return 3; }
  std::string FixedUserName() const override { return "ColumnHeader"; }
};

class TrpColumnFooterBand : public TrpBasicBand {
  PR_CLASS(TrpColumnFooterBand, TrpBasicBand)

 public:
  explicit TrpColumnFooterBand(TComponent* AOwner);
  Word GetBandKindFlag() const override { return 32; }
  // At the engine's page bottom (where the columns end).
  void CalcPrintPosition() override;
  // In a child report, a band that used no space takes the engine's print position.
  void AfterObjectsGenerated() override;
  void SetPrintHeight(TrpPrintHeightType /*Value*/) override {}

 protected:
  Integer RankNumber() const override { return 7; }
  std::string FixedUserName() const override { return "ColumnFooter"; }
};
