/*
 * Keeps menus as trees of Menu::Item, built from registered resource tables, and mirrors them in
 * Qt menu bars. RegisterMenuResource stores tables by upper-cased name. LoadMenu copies one into a
 * new Menu, and BuildMenuBar creates a QAction or QMenu for each item and links the item to it.
 * The item's flags are the state of record: CheckMenuItem and EnableMenuItem change them, and
 * ShowState pushes them to the action. A triggered action re-applies its item's state before
 * sending WM_COMMAND to the target window. SharedMnemonics changes how a popup handles a letter
 * that several of its items share.
 */
#include "platform/owl/menu.h"
#include "platform/owl/menu_qt.h"
#include "platform/owl/window.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

class Menu {
public:
    // action is a QPointer, so it reads null once Qt deletes the action; children is non-empty
    // only for popups.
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

    // By position, only the top-level items are indexed. By command, the whole tree is searched
    // and the first match in order wins.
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
        // A null text becomes empty, and any resource with children gets MF_POPUP even if its
        // flags lack it.
        Item item{r.id, r.text ? r.text : "", r.flags, {}, nullptr};
        for (const MenuItemResource& child : r.popup)
            item.children.push_back(FromResource(child));
        if (!item.children.empty())
            item.flags |= MF_POPUP;
        return item;
    }

    static Item* FindCommand(std::vector<Item>& list, UINT id) {
        for (Item& item : list) {
            // Popups are searched into but never matched by their own id, so a popup can be
            // reached only by position.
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
    // Registration and lookup both upper-case the name, so "MainMenu" and "MAINMENU" are one key.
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
    // An unchecked item is made not checkable at all, so no check box shows, and Qt's own toggle
    // is undone here on each trigger.
    const bool checked = item.flags & MF_CHECKED;
    item.action->setEnabled(!(item.flags & kGreyBits));
    item.action->setCheckable(checked);
    item.action->setChecked(checked);
}

// A letter that several items of a popup share, as "&Terminal" and
// "&Timing...": each press highlights the next of them after the highlighted
// item, opening nothing and choosing nothing, as on the original platform;
// Enter or Right then acts. Qt would highlight it and open a submenu at once,
// so that the next press went into the submenu. A letter of one item alone
// keeps Qt's way: the item is chosen, or its submenu opened.
class SharedMnemonics final : public QObject {
public:
    explicit SharedMnemonics(QMenu* menu) : QObject(menu), menu_(menu) {
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a single typed character, with no modifiers beyond Alt, Shift or keypad, is
        // considered; everything else goes to Qt.
        if (key->text().size() != 1 ||
            (key->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        const QList<QAction*> actions = menu_->actions();
        std::vector<qsizetype> carriers;
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (Carries(actions[i], key->text().at(0).toUpper()))
                carriers.push_back(i);
        // With fewer than two carriers, Qt handles the key as usual.
        if (carriers.size() < 2)
            return false;
        // With nothing highlighted, indexOf gives -1 and the first carrier is chosen. With
        // carriers at 2 and 5, a highlight on 2 moves to 5, and a highlight on 5 wraps back to 2.
        const qsizetype current = actions.indexOf(menu_->activeAction());
        const auto next = std::find_if(carriers.begin(), carriers.end(),
                                       [current](qsizetype i) { return i > current; });
        Highlight(actions[next == carriers.end() ? carriers.front() : *next]);
        return true;
    }

private:
    static bool Carries(const QAction* action, QChar letter) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            return false;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        return !mnemonic.isEmpty() && mnemonic[0].key() == letter.unicode();
    }

    // Up and Down move the highlight without opening a submenu; they pass
    // over what cannot be highlighted, as the carriers never are.
    void Highlight(QAction* target) {
        const QList<QAction*> actions = menu_->actions();
        // The steps are capped at the number of actions, so a target the keys never reach cannot
        // loop forever.
        for (qsizetype steps = 0; steps < actions.size() && menu_->activeAction() != target;
             ++steps) {
            const bool down = actions.indexOf(target) > actions.indexOf(menu_->activeAction());
            QKeyEvent move(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(menu_, &move);
        }
    }

    QMenu* menu_;
};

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
        // The filter is parented to the popup and is deleted with it.
        new SharedMnemonics(popup);
        AddItems(popup, item.children, target);
        // The popup's menuAction stands for the item, so ShowState can grey the whole submenu.
        item.action = popup->menuAction();
        container->addAction(item.action);
        ShowState(item);
        return;
    }
    auto* action = new QAction(text, container);
    item.action = action;
    action->setProperty("menuId", item.id);
    const UINT id = item.id;
    // The lambda holds a reference to the item itself, so each trigger re-applies the item's
    // current flags before WM_COMMAND goes out.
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
    // Each call gives a separate copy, so changing one menu's flags touches neither the registry
    // nor other menus.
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
    // Only the state bits are returned: an item with MF_CHECKED and MF_GRAYED gives 0x0009.
    return found->flags & (kGreyBits | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT check) {
    // The same value carries MF_BYPOSITION for Find and the check bit to set.
    Menu::Item* found = menu ? menu->Find(item, check) : nullptr;
    if (!found)
        return kNoItem;
    const UINT before = found->flags & MF_CHECKED;
    // Only the check bit changes; the grey bits and the others stay as they were.
    found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    ShowState(*found);
    return before;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    Menu::Item* found = menu ? menu->Find(item, enable) : nullptr;
    if (!found)
        return kNoItem;
    const UINT before = found->flags & kGreyBits;
    // MF_ENABLED is 0, so passing it clears both grey bits.
    found->flags = (found->flags & ~kGreyBits) | (enable & kGreyBits);
    ShowState(*found);
    return before;
}

void DrawMenuBar(HWND) {}

QMenuBar* BuildMenuBar(HMENU menu, HWND target) {
    // The bar is made without a parent, so the caller places and owns it.
    auto* bar = new QMenuBar;
    if (menu)
        AddItems(bar, menu->items, target);
    return bar;
}

QAction* MenuItemAction(HMENU menu, UINT id) {
    Menu::Item* found = menu ? menu->Find(id, MF_BYCOMMAND) : nullptr;
    // data() gives null when Qt has already deleted the action.
    return found ? found->action.data() : nullptr;
}
