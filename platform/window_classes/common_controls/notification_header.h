// WM_NOTIFY's record lives with the window layer (the common-controls classes below the window
// classes send it too); the window classes and the class library include it under this name.
#pragma once

#include "platform/user/messages/notification_header.h"
