/*
 * Presets the open and save dialogs for pictures: each constructor sets the filter and title
 * through the ordinary setters, so later assignments can replace them.
 */
#include "platform/ui/dialogs/picture_dialogs.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/graphic_filters.h"

PR_IMPLEMENT_CLASS(TOpenPictureDialog)
PR_IMPLEMENT_CLASS(TSavePictureDialog)

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  SetFilter(GraphicFilter(TGraphic::StaticClass()));
  SetTitle("Open Picture");
}

TSavePictureDialog::TSavePictureDialog(TComponent* AOwner) : TSaveDialog(AOwner) {
  SetFilter(GraphicFilter(TGraphic::StaticClass()));
  SetTitle("Save Picture As");
}
