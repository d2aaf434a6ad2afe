#include "report/core/templates/rp_report_template.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"

PR_IMPLEMENT_CLASS(TrpReportTemplate)

namespace {

constexpr Integer kMessageReportTemplateInvalid = 49;

}  // namespace

TrpReportTemplate::TrpReportTemplate(TComponent* AReport)
    : TrpTemplate(AReport), report_(dynamic_cast<TrpCustomReport*>(AReport)) {
  if (report_ != nullptr) SetRoot(report_->Owner());
  SetFileExtension("rtm");
  SetFileFilter("Report file (*.rtm)|*.rtm");
}

TrpReportTemplate::~TrpReportTemplate() = default;

TrpFormDesigner* TrpReportTemplate::GetMethodResolver() {
  return report_ != nullptr ? report_->GetFormDesigner() : nullptr;
}

bool TrpReportTemplate::BeforeLoad() {
  TrpTemplate::BeforeLoad();
  if (report_ == nullptr) return false;
  if (Root() == nullptr) SetRoot(report_->Owner() != nullptr ? report_->Owner() : report_);
  if (report_->WaitingForConversion()) return false;
  backupReport_.reset(CreateInstance<TrpCustomReport>(report_->ClassType(), nullptr));
  backupReport_->IncludeState(kStateTemplateLoading);
  backupReport_->Transfer(report_);
  report_->IncludeState(kStateTemplateLoading);
  report_->DesignNotify(kDesignTemplateLoadBegin, kTemplateDesignWord, report_);
  return true;
}

void TrpReportTemplate::ComponentRead(TComponent* Component) {
  auto* report = dynamic_cast<TrpCustomReport*>(Component);
  // One report and nothing else: anything more is not a template of this report.
  if (report == nullptr || newReport_ != nullptr)
    throw EInvalidTemplateError(LoadMessageText(kMessageReportTemplateInvalid));
  newReport_ = report;
  newReport_->IncludeState(kStateTemplateLoading);
  // The templates of child reports load while the read report is loaded: their warnings are this
  // load's (the read report, and its template, go when the load ends).
  newReport_->Template()->OnReadWarning = [this](TObject* Sender, const std::string& Message) {
    OnReadWarning(Sender, Message);
  };
  auto* backup = dynamic_cast<TrpReport*>(backupReport_.get());
  if (auto* read = dynamic_cast<TrpReport*>(newReport_); read != nullptr && backup != nullptr)
    read->OnSubReportTemplateLoaded = backup->OnSubReportTemplateLoaded;
}

void TrpReportTemplate::ReaderSetName(TReader* Reader, TComponent* Component, std::string& Name) {
  // The stream's first object must be a report, and the only one: anything else is refused before
  // its children are read (a data module of 100,000 fields was read whole, then refused).
  if (Reader->Parent() == nullptr && (dynamic_cast<TrpCustomReport*>(Component) == nullptr || newReport_ != nullptr))
    throw EInvalidTemplateError(LoadMessageText(kMessageReportTemplateInvalid));
  TrpTemplate::ReaderSetName(Reader, Component, Name);
  TComponent* owner = report_ != nullptr ? report_->Owner() : nullptr;
  if (owner == nullptr || Component->Owner() != owner || Reader->Root() != owner) return;
  if (owner->FindComponent(Name) == nullptr) return;
  ModifiedNames().push_back({Name, Component});
  Name = report_->GetUniqueName(Component);
}

void TrpReportTemplate::ReaderReferenceName(TReader*, std::string& Name) {
  for (const TrpModifiedName& modified : ModifiedNames())
    if (SameText(modified.OldName, Name)) {
      Name = modified.Component->Name();
      return;
    }
}

// The settings a template streams that Transfer leaves alone (it copies a report's content between
// reports of one program, where these belong to the program): the PDF, e-mail and preview settings,
// ModalPreview and SavePrinterSetup.  The template's own values are what its author asked for, and
// were otherwise lost on load (a template's PreviewFormSettings never reached the preview).
void TrpReportTemplate::TakeStreamedSettings() {
  report_->PDFSettings()->Assign(newReport_->PDFSettings());
  report_->EmailSettings()->Assign(newReport_->EmailSettings());
  report_->PreviewFormSettings()->AssignSettings(newReport_->PreviewFormSettings());
  report_->SetModalPreview(newReport_->ModalPreview());
  report_->SetSavePrinterSetup(newReport_->SavePrinterSetup());
}

void TrpReportTemplate::AfterLoad(bool Success) {
  if (report_ != nullptr) {
    if (Success && newReport_ != nullptr) {
      report_->Transfer(newReport_);
      TakeStreamedSettings();
      if (report_->GetMainReport() != report_) report_->ResolvePipelineReferences();
    } else if (backupReport_ != nullptr) {
      report_->Transfer(backupReport_.get());
    }
  }
  backupReport_.reset();
  // On success the read report is empty now; on failure the template freed it already.
  if (Success) FreeObject(newReport_);
  newReport_ = nullptr;
  if (report_ != nullptr) {
    report_->ExcludeState(kStateTemplateLoading);
    report_->DesignNotify(kDesignTemplateLoadEnd, kTemplateDesignWord, report_);
  }
  TrpTemplate::AfterLoad(Success);
  if (report_ != nullptr) {
    report_->ResetPrintState();
    report_->SetModified(false);
  }
}

bool TrpReportTemplate::BeforeSave() {
  if (report_ != nullptr) {
    report_->IncludeState(kStateTemplateSaving);
    report_->DesignNotify(kDesignTemplateSaveBegin, kTemplateDesignWord, report_);
  }
  return true;
}

void TrpReportTemplate::AfterSave(bool Success) {
  if (report_ == nullptr) return;
  if (Success) report_->SetModified(false);
  report_->ExcludeState(kStateTemplateSaving);
}

void TrpReportTemplate::FileNameChanged() {
  if (report_ != nullptr) report_->DesignNotify(kDesignTemplateFileName, kTemplateDesignWord, report_);
}

void TrpReportTemplate::DataPipelineChanged(TrpDataPipeline* Pipeline) {
  if (report_ == nullptr) return;
  TrpDataPipeline* current = DatabaseSettings()->DataPipeline();
  if (current != nullptr && current != report_->DataPipeline())
    report_->RemoveNotify(current);
  if (Pipeline != nullptr) report_->AddNotify(Pipeline);
}

void TrpReportTemplate::New() {
  if (report_ == nullptr) return;
  report_->DesignNotify(kDesignTemplateNewBegin, kTemplateDesignWord, report_);
  report_->SendTemplateNotify();
  const TrpBand* detail = report_->GetBand(btDetail, 0);
  TrpDataPipeline* pipeline = detail != nullptr ? detail->GetDataPipeline() : nullptr;
  report_->FreeBandsAndGroups();
  report_->CreateDefaultBands();
  if (auto* report = dynamic_cast<TrpReport*>(report_)) report->FreeParameters();
  if (auto* newDetail = dynamic_cast<TrpDetailBand*>(report_->GetBand(btDetail, 0)); newDetail != nullptr)
    newDetail->SetDataPipeline(pipeline);
  SetDescription("");
  TrpTemplate::New();
  report_->DesignNotify(kDesignTemplateNewEnd, kTemplateDesignWord, report_);
}
