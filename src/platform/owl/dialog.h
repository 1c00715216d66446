#pragma once
// TDialog: a dialog built from its template, the Qt Designer file
// :/dialogs/NAME.ui in the Qt resources. Each control in the template
// carries its numeric id as a dynamic property:
//   <property name="ctrlId" stdset="0"><number>101</number></property>
// Buttons report clicks to the dialog as WM_COMMAND with their id; Enter
// presses the default push button (shown or hidden), Escape and the close
// box mean Cancel. OK is control 1 (Ok), Cancel control 2 (Cancel).
#include "platform/msgbox/msgbox.h"
#include "platform/owl/window.h"
#include <string>

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, LPCSTR name, TModule* module = nullptr);
    // A template named by number: :/dialogs/900.ui for 900.
    TDialog(TWindow* parent, int resourceId, TModule* module = nullptr);

    std::string ResourceName;
    BOOL IsModal = FALSE;

    // Modeless: makes the dialog, sets it up and shows it.
    BOOL Create() override;
    // Modal: makes the dialog and runs its loop until it is closed; the
    // window is gone when this returns the result (-1 if it could not be made).
    virtual int Execute();

    virtual void Ok(RTMessage msg);
    virtual void Cancel(RTMessage msg);
    // Ends the dialog with a result: CanClose, then ShutDownWindow.
    virtual void CloseWindow(int result);
    void CloseWindow() override { CloseWindow(IDCANCEL); }
    // Modal: ends the loop with the result. Modeless: destroys the window and
    // deletes the object.
    virtual void ShutDownWindow(int result);
    void ShutDownWindow() override { ShutDownWindow(IDCANCEL); }

    bool Respond(const TResponseKey& key, RTMessage msg) override;
    void WMClose(RTMessage msg) override;
    // The resource name (also the widget's object name).
    LPCSTR GetClassName() override;

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void WireWidget() override;

private:
    int result_ = 0;
    bool ended_ = false;
};
