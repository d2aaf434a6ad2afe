// formshot FORM OUT.png: reads a form image (text or binary) into a form (every class it names must
// be registered in this program: the ui layer's controls, the string grid, the control library's
// controls, the toolbar framework's docks, toolbars, popup menus and items and the report library's
// (TrpDock, TrpToolbar, TrpSubMenuItem, TrpPopupMenuBase) are; the control
// library's units run, so a look-and-feel controller
// restyles the root and the editors have their default style controller), shows it on the window
// layer's in-memory display (the program links no other) and writes a PNG of the form's window,
// frame included.  Event handlers the image names are left unassigned.  Exit
// status: 0 written, 1 the image could not be read (the reader's error on stderr) or the picture
// could not be written, 2 wrong arguments (the usage on stderr); formshot --help prints the usage on
// stdout, exit status 0.
#include <cstdio>
#include <string>

#include "controls/form_images/form_image_classes.h"
#include "controls/shell/shell_units.h"
#include "form_shot.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/os/files/output_file.h"
#include "platform/os/paths/command_line_path.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/startup/ui_classes.h"
#include "report/toolbar/rp_toolbar.h"

namespace {

// The picture is written whole or not at all (platform/os/files/output_file.h).
// Names are read as command_line_path.h says.
int Shoot(const std::string& image, const std::string& output) {
  try {
    TOutputFile file(CommandLinePath(output));
    if (ShootForm(LoadFormForShot(CommandLinePath(image)), file.Temporary())) {
      file.Commit();
      return 0;
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "formshot: %s\n", CommandLineMessage(e.Message()).c_str());
    return 1;
  }
  std::fprintf(stderr, "formshot: cannot write %s\n", output.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: formshot FORM.txt OUT.png\n";
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  InitializeUnits({FormsUnit, ProGridUnit});
  InitializeUnits(ShellUnits());
  // The report toolbars' glyph list is freed with the units.
  InitializeUnits({rpToolResourcesUnit, rpToolbarUnit});
  RegisterUiClasses();
  RegisterFormImageClasses();
  int status = 1;
  try {
    status = Shoot(argv[1], argv[2]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "formshot: %s\n", e.Message().c_str());
  }
  FinalizeUnits();
  return status;
}
