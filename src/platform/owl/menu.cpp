#include "platform/owl/menu.h"
#include "platform/owl/menu_qt.h"
#include "platform/owl/mnemonics.h"
#include "platform/owl/window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <cctype>
#include <map>
#include <string>

class Menu {
public:
    struct Item {
        UINT id;
        std::string text;
        UINT flags;
        std::vector<Item> children;
        QPointer<QAction> action;
    };

    explicit Menu(const MenuResource& resource) {
        for (const MenuItemResource& r : resource)
            items.push_back(FromResource(r));
    }
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    // A bar may outlive its menu for a moment (deleted later with its
    // window); its actions must not reach the items any more.
    ~Menu() { Disconnect(items); }

    Item* Find(UINT item, UINT how) {
        if (how & MF_BYPOSITION)
            return item < items.size() ? &items[item] : nullptr;
        return FindCommand(items, item);
    }

    std::vector<Item> items;

private:
    static void Disconnect(std::vector<Item>& list) {
        for (Item& item : list) {
            if (item.action)
                QObject::disconnect(item.action, &QAction::triggered, nullptr, nullptr);
            Disconnect(item.children);
        }
    }

    static Item FromResource(const MenuItemResource& r) {
        Item item{r.id, r.text ? r.text : "", r.flags, {}, nullptr};
        for (const MenuItemResource& child : r.popup)
            item.children.push_back(FromResource(child));
        if (!item.children.empty())
            item.flags |= MF_POPUP;
        return item;
    }

    static Item* FindCommand(std::vector<Item>& list, UINT id) {
        for (Item& item : list) {
            if (item.flags & MF_POPUP) {
                if (Item* found = FindCommand(item.children, id))
                    return found;
            } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
                return &item;
            }
        }
        return nullptr;
    }
};

namespace {

constexpr UINT kNoItem = static_cast<UINT>(-1);
constexpr UINT kGreyBits = MF_GRAYED | MF_DISABLED;

std::string ResourceKey(LPCSTR name) {
    std::string key = name ? name : "";
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::map<std::string, MenuResource>& Registry() {
    static std::map<std::string, MenuResource> menus;
    return menus;
}

// Qt toggles a checkable action by itself; the menu's own flags are the truth.
void ShowState(const Menu::Item& item) {
    if (!item.action)
        return;
    const bool checked = item.flags & MF_CHECKED;
    item.action->setEnabled(!(item.flags & kGreyBits));
    item.action->setCheckable(checked);
    item.action->setChecked(checked);
}

void AddItems(QWidget* container, std::vector<Menu::Item>& items, HWND target);

void AddItem(QWidget* container, Menu::Item& item, HWND target) {
    const QString text = QString::fromLatin1(item.text.c_str());
    if (item.flags & MF_SEPARATOR) {
        auto* separator = new QAction(container);
        separator->setSeparator(true);
        container->addAction(separator);
        return;
    }
    if (item.flags & MF_POPUP) {
        auto* popup = new QMenu(text, container);
        CycleSharedMnemonics(popup);
        AddItems(popup, item.children, target);
        item.action = popup->menuAction();
        container->addAction(item.action);
        ShowState(item);
        return;
    }
    auto* action = new QAction(text, container);
    item.action = action;
    action->setProperty("menuId", item.id);
    const UINT id = item.id;
    QObject::connect(action, &QAction::triggered, action, [&item, target, id] {
        ShowState(item);
        SendMessage(target, WM_COMMAND, static_cast<WPARAM>(id), 0);
    });
    container->addAction(action);
    ShowState(item);
}

void AddItems(QWidget* container, std::vector<Menu::Item>& items, HWND target) {
    for (Menu::Item& item : items)
        AddItem(container, item, target);
}

} // namespace

void RegisterMenuResource(LPCSTR name, MenuResource items) {
    Registry()[ResourceKey(name)] = std::move(items);
}

HMENU LoadMenu(LPCSTR name) {
    auto found = Registry().find(ResourceKey(name));
    return found == Registry().end() ? nullptr : new Menu(found->second);
}

void DestroyMenu(HMENU menu) {
    delete menu;
}

HMENU GetMenu(HWND window) {
    TWindow* w = WindowFromHandle(window);
    return w ? w->Attr.Menu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT how) {
    Menu::Item* found = menu ? menu->Find(item, how) : nullptr;
    if (!found)
        return kNoItem;
    return found->flags & (kGreyBits | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT check) {
    Menu::Item* found = menu ? menu->Find(item, check) : nullptr;
    if (!found)
        return kNoItem;
    const UINT before = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    ShowState(*found);
    return before;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    Menu::Item* found = menu ? menu->Find(item, enable) : nullptr;
    if (!found)
        return kNoItem;
    const UINT before = found->flags & kGreyBits;
    found->flags = (found->flags & ~kGreyBits) | (enable & kGreyBits);
    ShowState(*found);
    return before;
}

void DrawMenuBar(HWND) {}

QMenuBar* BuildMenuBar(HMENU menu, HWND target) {
    auto* bar = new QMenuBar;
    if (menu)
        AddItems(bar, menu->items, target);
    return bar;
}

QAction* MenuItemAction(HMENU menu, UINT id) {
    Menu::Item* found = menu ? menu->Find(id, MF_BYCOMMAND) : nullptr;
    return found ? found->action.data() : nullptr;
}
