// The platform's message box: MessageBoxA / MessageBoxW show a modal dialog with the text, the
// caption, an icon and a set of buttons chosen by the MB_ flags, and answer the ID of the button
// pressed (IDOK ...).  The dialog is one of the program's own forms, so it runs the application's
// modal loop and test drivers see it like any modal form.
#pragma once

#include "platform/user/messages/message_box_flags.h"
#include "platform/user/windows/user_types.h"

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type);
