/*
 * Maps Qt key codes to Windows virtual-key codes and back, and works out the WM_CHAR character a
 * Qt key press carries. Both directions scan one table of named keys first, then map letters,
 * digits and function keys by range. The table gives Return and Enter one code, and Tab and
 * Backtab another, so QtKeyOf returns the first Qt key listed for each.
 */
#include "platform/owl/key_codes.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, WPARAM>, 21> kNamedKeys{{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Backtab, VK_TAB},   {Qt::Key_Clear, 0x0C},
}};

} // namespace

WPARAM VirtualKeyOf(int qtKey) {
    for (const auto& [qt, vk] : kNamedKeys)
        if (qt == qtKey)
            return vk;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<WPARAM>(qtKey); // Windows uses the same numbers here
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<WPARAM>(VK_F1 + (qtKey - Qt::Key_F1));
    return 0;
}

int QtKeyOf(WPARAM virtualKey) {
    for (const auto& [qt, vk] : kNamedKeys)
        if (vk == virtualKey)
            return qt;
    // Only upper-case letters map to keys; 'a' gives Qt::Key_unknown.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    return Qt::Key_unknown;
}

int CharOfKeyEvent(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Delete:
        return -1; // Delete acts on WM_KEYDOWN and types nothing
    default:
        break;
    }
    const bool control = event.modifiers() & Qt::ControlModifier;
    // Ctrl with A to Z gives control codes 1 to 26; Ctrl+C gives 3.
    if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    if (text.size() != 1)
        return -1;
    const char16_t c = text.at(0).unicode();
    // Control characters and DEL produce no WM_CHAR.
    if (c < 0x20 || c == 0x7F)
        return -1;
    // Characters above Latin-1 become '?' rather than being truncated to a byte.
    return c <= 0xFF ? c : '?';
}
