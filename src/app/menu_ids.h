#pragma once
// Command ids of the program's menus, each named after the handler that
// answers it. The file window's standard commands (CM_EXIT, CM_FILESAVEAS,
// CM_EDITCLEAR...) are the platform's.
#include "platform/wintypes.h"

// "MainMenu": LogFile
constexpr UINT CM_Scrollup = 510;
constexpr UINT CM_Scrolldown = 511;
constexpr UINT CM_Print = 520;
constexpr UINT CM_DiskCaptureFile = 515;
constexpr UINT CM_DiskCaptureToggle = 516;
constexpr UINT CM_CloseDiskCapture = 517;
// Edit, Monitor
constexpr UINT CM_EditDownload = 152;
constexpr UINT CM_MONITOR = 104;
// Tnc, Command
constexpr UINT CM_SuspendTncOutput = 501;
constexpr UINT CM_EnableTncOutput = 502;
constexpr UINT CM_ResetTnc = 503;
constexpr UINT CM_RestartTnc = 504;
constexpr UINT CM_AutobaudTnc = 505;
constexpr UINT CM_CommandLine = 700;
// Parameters
constexpr UINT CM_CALLSIGNS = 107;
constexpr UINT CM_Communications = 760;
constexpr UINT CM_Display = 740;
constexpr UINT CM_PACKETFORMAT = 109;
constexpr UINT CM_TIMING = 110;
constexpr UINT CM_Link = 420;
constexpr UINT CM_Digipeater = 430;
constexpr UINT CM_Mailbox = 460;
// Options
constexpr UINT CM_Fonts = 610;
constexpr UINT CM_SaveSettings = 620;
constexpr UINT CM_WakeUp = 621;
// Special
constexpr UINT CM_AboutVer = 910;
constexpr UINT CM_DebugEnviron = 595;
constexpr UINT CM_DebugFont = 596;
constexpr UINT CM_DebugPort = 597;
constexpr UINT CM_DebugResources = 598;

// "DownLoadMenu", the compose window's
constexpr UINT CM_DownloadConnect = 155;
