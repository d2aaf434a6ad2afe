// TOpenPictureDialog and TSavePictureDialog: the open and save dialogs (open_dialog.h) for picture
// files.  Their filter starts as GraphicFilter(TGraphic) (every registered picture format) and the
// title as "Open Picture" / "Save Picture As"; otherwise they are the file dialogs.
#pragma once

#include "platform/ui/dialogs/open_dialog.h"

class TOpenPictureDialog : public TOpenDialog {
  PR_CLASS(TOpenPictureDialog, TOpenDialog)

 public:
  explicit TOpenPictureDialog(TComponent* AOwner);
};

class TSavePictureDialog : public TSaveDialog {
  PR_CLASS(TSavePictureDialog, TSaveDialog)

 public:
  explicit TSavePictureDialog(TComponent* AOwner);
};
