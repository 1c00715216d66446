#pragma once
// Handlers bound by number: each window class keeps a small table from a key
// (a window message, a menu command, a child control's id, or a notification
// code the control receives about itself) to a member function.
//
//   bool TMainWindow::Respond(const TResponseKey& key, RTMessage msg) {
//       static const TResponseTable<TMainWindow> table{
//           {CommandKey(510), &TMainWindow::Scrollup},
//           {MessageKey(WM_DESTROY), &TMainWindow::WMDestroy},
//       };
//       return table.Dispatch(*this, key, msg) || TFileWindow::Respond(key, msg);
//   }
#include "platform/owl/messages.h"
#include <initializer_list>
#include <vector>

struct TResponseKey {
    enum Kind { Message, Command, Child, Notify } kind;
    UINT number;
    bool operator==(const TResponseKey&) const = default;
};

constexpr TResponseKey MessageKey(UINT msg) {
    return {TResponseKey::Message, msg};
}
// A menu item or accelerator: WM_COMMAND with lParam 0.
constexpr TResponseKey CommandKey(UINT id) {
    return {TResponseKey::Command, id};
}
// A control of this window reporting (button click, notification).
constexpr TResponseKey ChildKey(UINT id) {
    return {TResponseKey::Child, id};
}
// A notification code as the reporting control itself receives it first.
constexpr TResponseKey NotifyKey(UINT code) {
    return {TResponseKey::Notify, code};
}

template <class T> class TResponseTable {
public:
    using Handler = void (T::*)(RTMessage);
    struct Entry {
        TResponseKey key;
        Handler handler;
    };
    TResponseTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    // Calls the handler for key; false when this table has none. The handler
    // may delete the object, so nothing touches it afterwards.
    bool Dispatch(T& object, const TResponseKey& key, RTMessage msg) const {
        for (const Entry& e : entries_) {
            if (e.key == key) {
                (object.*e.handler)(msg);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Entry> entries_;
};
