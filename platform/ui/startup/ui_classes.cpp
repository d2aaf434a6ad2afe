/*
 * Enters the form, control, menu, action and dialog classes in the class registry, where a
 * component stream looks up the class names it contains. A single call registers them all, and it
 * has to come before the first stream that relies on them is read. The StaticClass references also
 * tie each class into the program, even if nothing else there uses it.
 */
#include "platform/ui/startup/ui_classes.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/ui/actions/action_list.h"
#include "platform/ui/standard_controls/bevel.h"
#include "platform/ui/bars/bit_btn.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/common_controls/date_time_picker.h"
#include "platform/ui/grid/draw_grid.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/bars/header.h"
#include "platform/ui/bars/header_control.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/edit/mask_edit.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/standard_controls/radio_button.h"
#include "platform/ui/scrolling/scroll_bar.h"
#include "platform/ui/scrolling/scrolling_win_control.h"
#include "platform/ui/bars/speed_button.h"
#include "platform/ui/bars/splitter.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/grid/string_grid.h"
#include "platform/ui/forms/timer.h"
#include "platform/ui/scrolling/track_bar.h"
#include "platform/ui/scrolling/up_down.h"

// A new streamable class needs its header above and its StaticClass in one of these lists; without
// the entry, a stream that names it fails to find it here.
void RegisterUiClasses() {
  RegisterClass(TMaskEdit::StaticClass());
  // Menu items and actions are components with class names of their own in a stream, so TMenuItem
  // and TAction are listed beside the menus and the action list that hold them.
  RegisterClasses({TActionList::StaticClass(), TAction::StaticClass(), TMainMenu::StaticClass(),
                   TPopupMenu::StaticClass(), TMenuItem::StaticClass()});
  // Lists the classes that publish properties, not their bases: TPanel is here, TCustomPanel is
  // not. THeaderControl and THeader are separate classes, and each needs its own entry.
  RegisterClasses({TForm::StaticClass(), TLabel::StaticClass(), TPanel::StaticClass(), TBevel::StaticClass(),
                   TImage::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(),
                   TCheckBox::StaticClass(), TRadioButton::StaticClass(), TImageList::StaticClass(),
                   TListBox::StaticClass(), TComboBox::StaticClass(), TTimer::StaticClass(),
                   TDrawGrid::StaticClass(), TStringGrid::StaticClass(), TOpenDialog::StaticClass(),
                   TSaveDialog::StaticClass(), TSpeedButton::StaticClass(), TBitBtn::StaticClass(),
                   TSplitter::StaticClass(), TStatusBar::StaticClass(), THeaderControl::StaticClass(), THeader::StaticClass(),
                   TScrollBar::StaticClass(), TScrollBox::StaticClass(), TUpDown::StaticClass(),
                   TTrackBar::StaticClass(), TDateTimePicker::StaticClass()});
}
