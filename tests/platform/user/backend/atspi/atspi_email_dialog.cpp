// The report library's e-mail dialog as a program's main form, for the accessibility bridge's
// test: a form whose menu bar (File, Options, Connection) is the toolbar framework's.  It runs until
// it is closed or the session asks the program to end (SIGTERM).
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "report/core/settings/rp_ini_storage.h"
#include "report/delivery/email/rp_email_dialog.h"
#include "toolbar/accessibility/rp_tb_acc.h"

int main() {
  InitializeUnits({FormsUnit, rpTBAccUnit, rpIniStorageUnit});
  Application->Initialize();
  Application->CreateForm<TrpEmailDialog>()->SetBounds(40, 30, 560, 420);
  Application->Run();
  FinalizeUnits();
  return 0;
}
