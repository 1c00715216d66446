// What a screen reader finds: the log, the command field and every field of
// every dialog have names; and the keyboard focus never rests on a control
// nobody can see.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/dialog_loader.h"
#include "platform/owl/win_api.h"
#include "terminal/command_globals.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).toStdString() : "<not accessible>";
}

TEST(Accessibility, TheLogTheCommandFieldAndTheStatusLineHaveNames) {
    ProgramRun run;
    run.Run("COM1", [&] {
        EXPECT_EQ(AccessibleName(ProgramRun::LogView()), "Receive log");
        auto* status = ProgramRun::Main()->Widget()->findChild<QLabel*>("statusLine");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(AccessibleName(status), "Status");
        EXPECT_EQ(status->focusPolicy(), Qt::NoFocus);
        ProgramRun::Command(CM_CommandLine);
        EXPECT_EQ(AccessibleName(WidgetFromHandle(hwndCommandEdit)), "Command");
        EXPECT_EQ(
            AccessibleName(WidgetFromHandle(hwndCommandWindow)->findChild<QLabel*>("counter")),
            "Column");
    });
}

// Every control of every template names itself (a label reads its own text).
TEST(Accessibility, EveryDialogFieldHasAName) {
    const QStringList templates = QDir(":/dialogs").entryList({"*.ui"});
    ASSERT_FALSE(templates.isEmpty());
    for (const QString& file : templates) {
        const std::string name = file.chopped(3).toStdString();
        std::unique_ptr<QDialog> dialog(LoadDialogTemplate(name, nullptr));
        ASSERT_NE(dialog, nullptr) << name;
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            if (ControlId(control) < 0)
                continue;
            if (qobject_cast<QLabel*>(control))
                continue;
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << name << ": " << control->objectName().toStdString();
        }
    }
}

// Tab goes round the command line's controls, never to its hidden default button.
TEST(Accessibility, TabNeverRestsOnAnInvisibleControl) {
    ProgramRun run;
    run.Run("COM1", [&] {
        EXPECT_TRUE(ProgramRun::LogView()->isVisible());
        ProgramRun::Command(CM_CommandLine);
        QWidget* dialog = WidgetFromHandle(hwndCommandWindow);
        dialog->activateWindow();
        ASSERT_TRUE(ProgramRun::RunUntil([&] { return QApplication::activeWindow() == dialog; }));
        for (int i = 0; i < 10; ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
            EXPECT_FALSE(AccessibleName(focus).empty()) << focus->objectName().toStdString();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    });
}

} // namespace
