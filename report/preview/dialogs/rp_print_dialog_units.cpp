/*
 * Pairs three abstract dialog classes with the forms shown for them, in one Unit value made of a
 * name, a function that registers the pairs and a function that removes them.
 */
#include "report/preview/dialogs/rp_print_dialog_units.h"

#include "report/core/hooks/rp_dialog_registry.h"
#include "report/preview/dialogs/rp_cancel_dialog.h"
#include "report/preview/dialogs/rp_print_dialog.h"

const Unit rpPrnDlgUnit = {"rpPrnDlg",
                           [] {
                             RegisterDialogClass(TrpCustomPrintDialog::StaticClass(), TrpPrintDialog::StaticClass());
                             RegisterDialogClass(TrpCustomCancelDialog::StaticClass(), TrpCancelDialog::StaticClass());
                             RegisterDialogClass(TrpCustomNoDataDialog::StaticClass(), TrpNoDataDialog::StaticClass());
                           },
                           [] {
                             // Removal goes by the abstract class alone, so a pair added to the
                             // first function needs its own line here.
                             UnregisterDialogClass(TrpCustomPrintDialog::StaticClass());
                             UnregisterDialogClass(TrpCustomCancelDialog::StaticClass());
                             UnregisterDialogClass(TrpCustomNoDataDialog::StaticClass());
                           }};
