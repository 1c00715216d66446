#pragma once
// Fonts: a LOGFONT made into a font handle, the font chooser, and handles
// small enough to travel in WM_SETFONT's word parameter.
#include "platform/wintypes.h"
#include <functional>

using HFONT = WORD; // 0 is no font
using HGDIOBJ = WORD;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr std::int16_t FW_NORMAL = 400;
constexpr std::int16_t FW_BOLD = 700;

// A font for the description (see font_qt.h for how it maps); 0 when the
// handles are used up.
HFONT CreateFontIndirect(const LOGFONT* font);
// Frees a font handle; FALSE when it is not one.
BOOL DeleteObject(HGDIOBJ object);

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr WORD SCREEN_FONTTYPE = 0x2000;

struct CHOOSEFONT {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    void* hDC = nullptr;
    LOGFONT* lpLogFont = nullptr;
    int iPointSize = 0; // tenths of a point, filled in on OK
    DWORD Flags = 0;
    DWORD rgbColors = 0;
    std::int32_t lCustData = 0;
    void* lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
    const void* hInstance = nullptr;
    char* lpszStyle = nullptr;
    WORD nFontType = 0;
    int nSizeMin = 0;
    int nSizeMax = 0;
};

// Lets the user pick a font (a QFontDialog). It starts from *lpLogFont when
// CF_INITTOLOGFONTSTRUCT is set, otherwise from the system's fixed-pitch
// font. On OK the choice is written to *lpLogFont and TRUE returned.
BOOL ChooseFont(CHOOSEFONT* chooseFont);

// Replaces the real chooser (tests); an empty function puts it back.
// Returns the handler that was in place.
using ChooseFontHandler = std::function<BOOL(CHOOSEFONT& chooseFont)>;
ChooseFontHandler SetChooseFontHandler(ChooseFontHandler handler);
