#pragma once
// The window half of the platform in one include: application, windows,
// dialogs and controls, menus, message boxes and fonts.
#include "platform/font/font.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/application.h"
#include "platform/owl/button.h"
#include "platform/owl/combo_box.h"
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include "platform/owl/edit_window.h"
#include "platform/owl/file_dialog.h"
#include "platform/owl/file_window.h"
#include "platform/owl/menu.h"
#include "platform/owl/static_control.h"
#include "platform/owl/timer.h"
#include "platform/owl/win_api.h"
