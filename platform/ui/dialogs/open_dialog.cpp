/*
 * Runs one file dialog form for opening and saving alike: both Execute methods go through
 * ExecuteFor, which hands the form the current properties and, after OK, writes the answers back
 * into the same fields. A second run therefore starts from the file name, filter and options the
 * first one left.
 */
#include "platform/ui/dialogs/open_dialog.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/ui/dialogs/file_dialog_form.h"

PR_PUBLISH(TOpenDialog) {
  p.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  p.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  p.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  // Default only declares a value; the field gets its own from the initialiser in the header, so
  // the two must be changed together, as for Options.
  p.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  p.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  p.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
      .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
  p.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

PR_IMPLEMENT_CLASS(TSaveDialog)

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), files_(std::make_unique<TStringList>()) {}

// Defined here because destroying files_ needs the complete TStringList, which the header only
// declares.
TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const { return files_.get(); }

bool TOpenDialog::Execute() { return ExecuteFor(false); }

bool TSaveDialog::Execute() { return ExecuteFor(true); }

bool TOpenDialog::ExecuteFor(bool Saving) {
  const std::string title = !title_.empty() ? title_ : Saving ? "Save As" : "Open";
  TFileDialogForm form(nullptr, {title, filter_, filterIndex_, initialDir_, fileName_, defaultExt_, options_, Saving});
  // Nothing is written before this test, which is what keeps a cancelled run without effect.
  if (form.ShowModal() != mrOk) return false;
  const std::vector<std::string>& chosen = form.Chosen();
  fileName_ = chosen.front();
  files_->Clear();
  for (const std::string& name : chosen) files_->Add(name);
  filterIndex_ = form.Model().FilterIndex();
  // Both options report results, so those of an earlier run are removed first.
  options_.Exclude(ofReadOnly).Exclude(ofExtensionDifferent);
  if (form.ReadOnlyChecked()) options_.Include(ofReadOnly);
  std::string extension = ExtractFileExt(fileName_);
  // The dot goes because DefaultExt is compared without one: "a.TXT" gives ".TXT", then "TXT",
  // which equals "txt" for SameText.
  if (!extension.empty()) extension.erase(0, 1);
  if (!defaultExt_.empty() && !SameText(extension, defaultExt_)) options_.Include(ofExtensionDifferent);
  if (!options_.Contains(ofNoChangeDir)) SetCurrentDir(ExtractFileDir(fileName_));
  return true;
}
