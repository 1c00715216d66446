// Menus from a resource table: states by command and position, a chosen
// item reaching the window's handler as WM_COMMAND, and letters that several
// items share.
#include "platform/owl/menu_qt.h"
#include "platform/owl/owl.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every menu call returns this value for a null menu or an item it cannot find, as the by-position
// and unknown-item test shows.
constexpr UINT kNone = static_cast<UINT>(-1);

// The bar has three entries: a popup holding a separator, a greyed item and a nested popup with
// 516; then command 104 directly on the bar; then a popup whose 620 starts checked. Separators
// take id 0.
void RegisterTestMenu() {
    RegisterMenuResource(
        "TestMenu", {
                        {0,
                         "&LogFile",
                         MF_POPUP,
                         {
                             {510, "Scroll to &Top"},
                             {0, "", MF_SEPARATOR},
                             {517, "C&lose disk capture file", MF_GRAYED},
                             {0, "Capture to &Disk", MF_POPUP, {{516, "&Capture!"}}},
                         }},
                        {104, "&Monitor..."},
                        {0, "&Options", MF_POPUP, {{620, "&Save Settings On Exit ", MF_CHECKED}}},
                    });
}

class TMenuWindow : public TWindow {
public:
    // The name differs in case from the registered "TestMenu", so SetUp's non-null check relies on
    // the lookup ignoring case.
    TMenuWindow() : TWindow(nullptr, "Menus") { AssignMenu("testmenu"); }
    void Scrollup(RTMessage) { commands.push_back(510); }
    void Monitor(RTMessage) { commands.push_back(104); }
    void Capture(RTMessage) { commands.push_back(516); }
    // The static table maps the three commands to the recording handlers; anything it does not
    // dispatch falls to TWindow, so other messages keep their default handling.
    bool Respond(const TResponseKey& key, RTMessage msg) override {
        static const TResponseTable<TMenuWindow> table{
            {CommandKey(510), &TMenuWindow::Scrollup},
            {CommandKey(104), &TMenuWindow::Monitor},
            {CommandKey(516), &TMenuWindow::Capture},
        };
        return table.Dispatch(*this, key, msg) || TWindow::Respond(key, msg);
    }
    std::vector<UINT> commands;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create());
        menu = GetMenu(window.HWindow);
        ASSERT_NE(menu, nullptr);
    }
    // Members initialise in declaration order, so the comma expression registers the menu before
    // the window's constructor calls AssignMenu.
    bool registered = (RegisterTestMenu(), true); // before the window asks for it
    TMenuWindow window;
    HMENU menu = nullptr;
};

TEST_F(MenuTest, StatesRoundTripAndReturnWhatWasBefore) {
    EXPECT_EQ(GetMenuState(menu, 620, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 517, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 516, MF_BYCOMMAND), MF_ENABLED) << "found inside a nested popup";

    // Each setter returns the state from before the call: the first uncheck returns MF_CHECKED,
    // and repeating it returns MF_UNCHECKED.
    EXPECT_EQ(CheckMenuItem(menu, 620, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 620, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, 620, MF_BYCOMMAND), MF_UNCHECKED);
    // There is no MF_BYCOMMAND here; it is zero in the Windows flags, so the lookup is still by
    // command.
    EXPECT_EQ(EnableMenuItem(menu, 517, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 104, MF_GRAYED), MF_ENABLED);
    CheckMenuItem(menu, 104, MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 104, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
    // MF_DISABLED replaces MF_GRAYED rather than adding to it, while the check mark set on the
    // greyed item survives; the Qt action follows, disabled and checked.
    EXPECT_EQ(EnableMenuItem(menu, 104, MF_DISABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 104, MF_BYCOMMAND), MF_DISABLED | MF_CHECKED);

    EXPECT_FALSE(MenuItemAction(menu, 104)->isEnabled());
    EXPECT_TRUE(MenuItemAction(menu, 104)->isChecked());
    EXPECT_TRUE(MenuItemAction(menu, 517)->isEnabled());
}

TEST_F(MenuTest, ByPositionAndUnknownItems) {
    // Position 0 is the LogFile popup, so its state is MF_POPUP; position 3 is past the three bar
    // entries.
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_POPUP);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_POPUP | MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), kNone);
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), kNone);
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), kNone);
    EXPECT_EQ(EnableMenuItem(nullptr, 104, MF_GRAYED), kNone);
    EXPECT_EQ(GetMenu(nullptr), nullptr);
}

TEST_F(MenuTest, ChosenItemsSendTheirCommandAndGreyOnesDoNot) {
    auto* bar = static_cast<QMainWindow*>(window.Widget())->menuBar();
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_EQ(bar->actions()[0]->text(), "&LogFile");
    EXPECT_EQ(bar->actions()[1]->text(), "&Monitor...") << "a command on the bar itself";

    MenuItemAction(menu, 510)->trigger();
    MenuItemAction(menu, 104)->trigger();
    MenuItemAction(menu, 516)->trigger();
    // The greyed 510 is triggered last and sends nothing, so only three commands are recorded.
    EnableMenuItem(menu, 510, MF_GRAYED);
    MenuItemAction(menu, 510)->trigger();
    EXPECT_EQ(window.commands, (std::vector<UINT>{510, 104, 516}));

    // Qt toggles a checked action when chosen; the menu's mark stays the program's.
    MenuItemAction(menu, 620)->trigger();
    EXPECT_EQ(GetMenuState(menu, 620, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_TRUE(MenuItemAction(menu, 620)->isChecked());
}

// The menu is assigned before Create and held in Attr.Menu; a check set then must show in both the
// created window's menu and its action.
TEST(Menu, UnknownResourceAndMenuBeforeTheWindowExists) {
    TWindow window(nullptr, "No menu");
    EXPECT_FALSE(window.AssignMenu("NoSuchMenu"));
    RegisterTestMenu();
    ASSERT_TRUE(window.AssignMenu("TestMenu"));
    EXPECT_EQ(CheckMenuItem(window.Attr.Menu, 510, MF_CHECKED), MF_UNCHECKED);
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(GetMenuState(GetMenu(window.HWindow), 510, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_TRUE(MenuItemAction(window.Attr.Menu, 510)->isChecked()) << "the bar shows the state";
}

// The keys a user presses, to the open menu or else the active window.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target->windowHandle(), key, modifiers);
}

// This polls every 10 ms up to 200 times, about two seconds, then checks once more so a condition
// met during the last wait still counts.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

// The open popup's title and highlighted item.
QString Highlighted() {
    // This is empty when no popup is open or nothing in it is highlighted; otherwise it is the
    // title and the item text joined by a space.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup && popup->activeAction() ? popup->title() + " " + popup->activeAction()->text()
                                          : QString();
}

// "&Terminal" (a submenu) and "&Timing..." share T, as in the main menu.
class SharedMnemonics : public ::testing::Test {
protected:
    static void RegisterSharedMenu() {
        RegisterMenuResource("SharedMenu", {{0,
                                             "&Parameters",
                                             MF_POPUP,
                                             {
                                                 {107, "&Call Signs..."},
                                                 {0, "&Terminal", MF_POPUP, {{740, "&Display..."}}},
                                                 {110, "&Timing..."},
                                                 {420, "&Link..."},
                                             }}});
    }
    // Takes note of every command it is sent.
    class TCommandWindow : public TWindow {
    public:
        TCommandWindow() : TWindow(nullptr, "Shared") { AssignMenu("SharedMenu"); }
        // Records the WParam of every WM_COMMAND before the normal handling, so picks by mouse and
        // by key are both counted.
        long WndProc(TMessage& msg) override {
            if (msg.Message == WM_COMMAND)
                commands.push_back(msg.WParam);
            return TWindow::WndProc(msg);
        }
        std::vector<UINT> commands;
    };

    // Press sends keys to the active window, so SetUp waits until activation, which happens
    // through the event loop, has reached this window.
    void SetUp() override {
        ASSERT_TRUE(window.Create());
        window.Show(SW_SHOWNORMAL);
        window.Widget()->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window.Widget(); }));
    }
    bool registered = (RegisterSharedMenu(), true);
    TCommandWindow window;
};

TEST_F(SharedMnemonics, EachPressHighlightsTheNextItemOpeningNothing) {
    // Alt+P opens Parameters on Call Signs; T moves to Terminal, then Timing, then wraps back to
    // Terminal, never opening the submenu or sending a command.
    Press(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(Highlighted(), "&Parameters &Call Signs...");
    std::vector<QString> highlighted;
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_T);
        highlighted.push_back(Highlighted());
    }
    EXPECT_EQ(highlighted, (std::vector<QString>{"&Parameters &Terminal", "&Parameters &Timing...",
                                                 "&Parameters &Terminal"}));
    EXPECT_TRUE(window.commands.empty());

    Press(Qt::Key_Right); // opens the highlighted submenu
    Press(Qt::Key_D);
    EXPECT_EQ(window.commands, std::vector<UINT>{740});

    // Alt+P starts again on Call Signs, two Ts reach Timing, and Return picks it, adding 110.
    Press(Qt::Key_P, Qt::AltModifier);
    Press(Qt::Key_T);
    Press(Qt::Key_T);
    Press(Qt::Key_Return);
    EXPECT_EQ(window.commands, (std::vector<UINT>{740, 110}));
}

TEST_F(SharedMnemonics, ANextItemIsLookedForAfterTheHighlightedOne) {
    Press(Qt::Key_P, Qt::AltModifier);
    // Two Downs go from Call Signs to Terminal to Timing; the search for T starts after Timing,
    // passes Link and wraps to Terminal.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down); // "&Timing..." highlighted by the arrows
    Press(Qt::Key_T);
    EXPECT_EQ(Highlighted(), "&Parameters &Terminal") << "round from the end";
}

TEST_F(SharedMnemonics, ALetterOfOneItemStillChoosesIt) {
    Press(Qt::Key_P, Qt::AltModifier);
    // Only Link carries L, so the press picks it at once and sends 420.
    Press(Qt::Key_L);
    EXPECT_EQ(window.commands, std::vector<UINT>{420});
}

} // namespace
