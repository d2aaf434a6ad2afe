// TrpPageStyle: a background band that covers the page from the top margin on the pages its
// PageSetting selects (all, a page list, one page, the first, the last, a range), whatever has
// printed before it; the bands after it start where they would have started without it.  With a
// data pipeline of its own (and none on the report) it moves that pipeline on by one record per
// page and ends the report at the pipeline's end.
//
// The settings cannot change while the report prints.  psLastPage makes the report two-pass;
// ValidPages is parsed as a page list ("1,3,5-12") into PageList and selects psPageList.
#pragma once

#include <memory>
#include <string>

#include "report/core/bands/rp_page_bands.h"

class TStrings;
class TStringList;
class TrpDataPipeline;

class TrpPageStyle : public TrpBasicBand {
  PR_CLASS(TrpPageStyle, TrpBasicBand)

 public:
  explicit TrpPageStyle(TComponent* AOwner);
  ~TrpPageStyle() override;

  // 0 while the report prints (it generates first), else 10 (it lists last).
  std::string GetRank() const override;
  Word GetBandKindFlag() const override { return 4; }
  bool IsPageStartBand() const override { return true; }
  bool IsDetailOrPageStyle() const override { return true; }
  bool PrintsInColumns() const override { return false; }
  // Whether the page style prints on the main report's current absolute page.
  bool IsValidPage() const;
  // Decides whether the page style prints on this page.
  void StartGenerationPass() override;
  bool VisibleOnPage() const override { return validPage_; }
  void InitObjects() override;
  void CalcPrintPosition() override;
  void EndGenerationPass() override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;

  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  void SetDataPipeline(TrpDataPipeline* Value);
  Integer EndPage() const { return endPage_; }
  void SetEndPage(Integer Value);
  TStrings* PageList() const;
  void SetPageList(TStrings* Value);
  TrpPageSettingType PageSetting() const { return pageSetting_; }
  void SetPageSetting(TrpPageSettingType Value);
  Integer SinglePage() const { return singlePage_; }
  void SetSinglePage(Integer Value);
  Integer StartPage() const { return startPage_; }
  void SetStartPage(Integer Value);
  const std::string& ValidPages() const { return validPages_; }
  // EConvertError for a list that cannot be parsed; nothing changes then.
  void SetValidPages(const std::string& Value);

 protected:
  Integer RankNumber() const override { return 10; }
  std::string FixedUserName() const override { return "PageStyle"; }

 private:
  // False while the report prints: the write is ignored.
  bool MayChange() const;
  void Changed();
  template <class T>
  void SetSetting(T& Field, T Value);

  TrpDataPipeline* dataPipeline_ = nullptr;
  Integer endPage_ = 0;
  mutable std::unique_ptr<TStringList> pageList_;
  TrpPageSettingType pageSetting_ = psAll;
  TRect savedPrintPosition_;
  Integer singlePage_ = 0;
  Integer startPage_ = 0;
  bool advancePipeline_ = false;
  bool validPage_ = true;
  std::string validPages_;
};
