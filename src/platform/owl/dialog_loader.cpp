/*
 * Loads a dialog template from the Qt resources with QUiLoader and makes sure its top widget is a
 * DialogFrame. The first QDialog the loader creates becomes a DialogFrame, and any other top
 * widget is wrapped in a new frame. The frame turns Enter and Escape into WM_COMMAND messages to
 * its target handle and picks the first focus when shown. After loading, shared mnemonics and
 * radio-group focus are adjusted over the whole frame, and controls are looked up by their integer
 * ctrlId property.
 */
#include "platform/owl/dialog_loader.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/messages.h"
#include "platform/owl/mnemonics.h"
#include "platform/owl/radio_focus.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUiLoader>
#include <QVBoxLayout>

namespace {

// Makes the template's top-level dialog a DialogFrame.
class TemplateLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        // Only the first QDialog becomes the frame; a later QDialog in the same template is built
        // as usual.
        if (!frame_ && className == QLatin1String("QDialog")) {
            frame_ = new DialogFrame(parent);
            frame_->setObjectName(name);
            return frame_;
        }
        return QUiLoader::createWidget(className, parent, name);
    }
    DialogFrame* Frame() const { return frame_; }

private:
    DialogFrame* frame_ = nullptr;
};

// A template whose top widget is not a dialog is put into one.
DialogFrame* Wrap(QWidget* form, QWidget* parent) {
    auto* frame = new DialogFrame(parent);
    frame->setWindowTitle(form->windowTitle());
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // The form is reparented into the frame and fills it with no margins, so the frame takes the
    // form's size and title.
    form->setParent(frame);
    layout->addWidget(form);
    return frame;
}

} // namespace

// Passing other keys to QWidget rather than QDialog skips QDialog's own Enter and Escape handling,
// so those keys go only through WM_COMMAND.
void DialogFrame::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SendMessage(target_, WM_COMMAND, static_cast<WPARAM>(DefaultButtonId()),
                    MAKELONG(1, BN_CLICKED));
        return;
    case Qt::Key_Escape:
        SendMessage(target_, WM_COMMAND, IDCANCEL, MAKELONG(1, BN_CLICKED));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DialogFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A widget that already holds focus after showing is left as it is.
    if (focusWidget())
        return;
    // Walks the focus chain from the frame and takes the first descendant that is visible in it,
    // enabled and reachable by Tab.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            // The line edit's text is selected, so typing replaces it.
            if (auto* field = qobject_cast<QLineEdit*>(w))
                field->selectAll();
            return;
        }
    }
}

// The first default push button with a ctrlId, in findChildren order, gives the id; with none the
// result is IDOK (1).
int DialogFrame::DefaultButtonId() const {
    for (const QPushButton* button : findChildren<QPushButton*>())
        if (button->isDefault() && ControlId(button) >= 0)
            return ControlId(button);
    return IDOK;
}

DialogFrame* LoadDialogTemplate(const std::string& name, QWidget* parent) {
    const QString path = QStringLiteral(":/dialogs/") + QString::fromStdString(name) + ".ui";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Dialog template %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return nullptr;
    }
    TemplateLoader loader;
    QWidget* top = loader.load(&file, parent);
    if (!top) {
        qWarning("Dialog template %s: %s", qPrintable(path), qPrintable(loader.errorString()));
        return nullptr;
    }
    // Only a top widget that is the loader's frame is used as it is; anything else, including a
    // QDialog that was not the top, is wrapped.
    DialogFrame* frame = loader.Frame() == top ? loader.Frame() : Wrap(top, parent);
    CycleSharedMnemonics(frame);
    FocusRadioGroupsAtTheirChoice(frame);
    return frame;
}

int ControlId(const QObject* widget) {
    // A missing property or one that does not convert to an integer gives -1.
    const QVariant id = widget->property("ctrlId");
    bool ok = false;
    const int value = id.toInt(&ok);
    return ok ? value : -1;
}

// Returns the first widget carrying the id; later widgets with the same id are never found.
QWidget* FindControl(const QWidget* dialog, int id) {
    if (!dialog)
        return nullptr;
    // findChildren walks depth first in creation order: template order.
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        if (ControlId(widget) == id)
            return widget;
    return nullptr;
}
