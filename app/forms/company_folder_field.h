// The folder fields of the company edit and template dialogs (folder choosers over Computer): a
// folder typed by name means one folder, the one below the dialog's start folder
// (CompanyFolderOfText, company_folder_check.h), whether Enter, leaving the field or OK takes it;
// the node last selected in the field's drop-down plays no part.
#pragma once

#include <string>

class TkxShellComboBox;

// Makes Field write a typed text out in full under StartFolder whenever it takes its text.
void TakeTypedFoldersUnder(TkxShellComboBox* Field, const std::string& StartFolder);

// The folder Field's text names under StartFolder, shown in Field; "" when it names none (the
// field then keeps its text).
std::string ShowFullFolder(TkxShellComboBox* Field, const std::string& StartFolder);
