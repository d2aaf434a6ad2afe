/*
 * Replaces a typed folder by its full path, either whenever the field validates its text or at
 * once on request.
 */
#include "app/forms/company_folder_field.h"

#include "app/company_files/company_folder_check.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "platform/core/variant/variant.h"

void TakeTypedFoldersUnder(TkxShellComboBox* Field, const std::string& StartFolder) {
  // StartFolder is captured by copy because the handler is called long after this function has
  // returned.
  Field->Properties()->OnValidate = [StartFolder](TObject*, Variant& DisplayValue, std::string&, bool&) {
    if (const std::string folder = CompanyFolderOfText(VarToStr(DisplayValue), StartFolder); !folder.empty())
      DisplayValue = Variant(folder);
  };
}

std::string ShowFullFolder(TkxShellComboBox* Field, const std::string& StartFolder) {
  const std::string folder = CompanyFolderOfText(Field->Text(), StartFolder);
  if (!folder.empty()) Field->SetText(folder);
  return folder;
}
