// TrpReportTemplate: the template of a report.  Every report owns one (its published Template).
//
// A load moves the report's contents into BackupReport first, reads the stream's report as
// NewReport (owned by Root, beside the report) and moves its contents into the report; a failed
// load moves the backup's contents back.  Read names that clash with components beside the report
// become unique, and references inside the stream follow them.  A stream that holds no report, or
// more than one component, is refused ("Invalid Template Format") with the report as before.
#pragma once

#include <memory>

#include "report/core/templates/rp_template.h"

class TrpCustomReport;

class TrpReportTemplate : public TrpTemplate {
  PR_CLASS(TrpReportTemplate, TrpTemplate)

 public:
  // Root becomes the report's owner.
  explicit TrpReportTemplate(TComponent* AReport);
  ~TrpReportTemplate() override;

  TrpCustomReport* Report() const { return report_; }
  // During a load only: the report read, and the report's contents from before it.
  TrpCustomReport* NewReport() const { return newReport_; }
  TrpCustomReport* BackupReport() const { return backupReport_.get(); }

  TrpFormDesigner* GetMethodResolver() override;
  bool BeforeLoad() override;
  void ComponentRead(TComponent* Component) override;
  void ReaderSetName(TReader* Reader, TComponent* Component, std::string& Name) override;
  void ReaderReferenceName(TReader* Reader, std::string& Name) override;
  void AfterLoad(bool Success) override;
  bool BeforeSave() override;
  void AfterSave(bool Success) override;
  void FileNameChanged() override;
  void DataPipelineChanged(TrpDataPipeline* Pipeline) override;
  // Empties the report to its default bands and clears the description.
  void New() override;

 private:
  void TakeStreamedSettings();
  TrpCustomReport* report_;
  TrpCustomReport* newReport_ = nullptr;
  std::unique_ptr<TrpCustomReport> backupReport_;
};

// The design notifications of a template, sent with kTemplateDesignWord and the report.
inline constexpr Integer kDesignTemplateFileName = 1124;
inline constexpr Integer kDesignTemplateLoadBegin = 1146;
inline constexpr Integer kDesignTemplateLoadEnd = 1147;
inline constexpr Integer kDesignTemplateNewBegin = 1154;
inline constexpr Integer kDesignTemplateNewEnd = 1155;
inline constexpr Integer kDesignTemplateSaveBegin = 1156;
inline constexpr Integer kTemplateDesignWord = 5050;
