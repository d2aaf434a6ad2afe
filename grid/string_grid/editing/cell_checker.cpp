// TProStringGridCheck; see cell_checker.h.
#include "grid/string_grid/editing/cell_checker.h"

#include "platform/classes/type_info/publisher.h"

// Registers the checker's five switches under their property names, each read and written through
// its accessor pair. The defaults given here repeat the initial values in the class, so a change
// to one needs the other.
PR_PUBLISH(TProStringGridCheck) {
  p.Property("AutoCorrect", &TProStringGridCheck::AutoCorrect, &TProStringGridCheck::SetAutoCorrect).Default(false);
  p.Property("AutoMarkError", &TProStringGridCheck::AutoMarkError, &TProStringGridCheck::SetAutoMarkError)
      .Default(false);
  p.Property("GotoCell", &TProStringGridCheck::GotoCell, &TProStringGridCheck::SetGotoCell).Default(false);
  p.Property("UseCorrect", &TProStringGridCheck::UseCorrect, &TProStringGridCheck::SetUseCorrect).Default(false);
  p.Property("UseMarkError", &TProStringGridCheck::UseMarkError, &TProStringGridCheck::SetUseMarkError)
      .Default(false);
}
