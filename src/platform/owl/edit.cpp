/*
 * TEdit decides where its text lives and then forwards each edit call to that store. The
 * constructor makes a model store at once only for a multi-line control whose module holds a data
 * block. MakeWidget then builds a QLineEdit or a QPlainTextEdit, and WireWidget attaches the
 * model's view or makes a document or line store over the widget. Until WireWidget runs, only a
 * model-kept control has a store, and each forwarding method returns FALSE, 0, -1 or an empty
 * string while store_ is null. Typed characters reach the store through DefWndProc, and edit
 * commands are dispatched through Respond's table.
 */
#include "platform/owl/edit.h"
#include "platform/font/font_qt.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/edit_store.h"
#include "platform/owl/widget_text.h"
#include "util/bounded_copy.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The limit excludes the terminating NUL: textLen 80 allows 79 characters, while 0 or 1 falls back
// to the caller's unlimited value (kDataBlockCapacity for the model).
std::size_t CapacityFor(WORD textLen, std::size_t unlimited) {
    return textLen > 1 ? static_cast<std::size_t>(textLen - 1) : unlimited;
}

// Qt makes every one-line field wide enough for about seventeen characters.
// A field that takes fewer is made as wide as they are and one more, as its
// template would have drawn it, unless the template gave it a width.
void FitWidthToCapacity(QLineEdit* field, int characters) {
    if (field->maximumWidth() != QWIDGETSIZE_MAX)
        return;
    QStyleOptionFrame option;
    option.initFrom(field);
    // The frame width goes into the style option so that sizeFromContents adds the frame around
    // the measured text width.
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    const QMargins margins = field->textMargins() + field->contentsMargins();
    constexpr int kInnerMargins = 4; // the two pixels QLineEdit keeps either side of its text
    // Measures characters+1 zeros plus all margins: a capacity of 5 measures "000000".
    const int text =
        field->fontMetrics().horizontalAdvance(QString(characters + 1, QLatin1Char('0'))) +
        margins.left() + margins.right() + kInnerMargins;
    const QSize fitted = field->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(text, field->sizeHint().height()), field);
    // This only ever narrows a field; when the fitted width reaches the default hint, the default
    // width stays.
    if (fitted.width() < field->sizeHint().width())
        field->setMaximumWidth(fitted.width());
}

} // namespace

TEdit::TEdit(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
             BOOL multiLine, TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLen, module), multiLine_(multiLine),
      modelKept_(multiLine && GetModule() && GetModule()->HoldsDataBlock()) {
    // multiLine_ and modelKept_ are set here and never change; every later branch in MakeWidget,
    // WireWidget and DefWndProc depends on them.
    Attr.Style |= multiLine
                      ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL)
                      : ES_AUTOHSCROLL;
    // The model store exists before any widget, so the initial text goes into the model (null
    // becomes empty), and an insertion that overflows calls RaiseErrSpace.
    if (modelKept_) {
        store_ =
            MakeModelStore(CapacityFor(textLen, kDataBlockCapacity), [this] { RaiseErrSpace(); });
        store_->SetText(text ? text : "");
    }
}

// A control built from a resource is never multi-line here, so MakeWidget gives it a QLineEdit.
TEdit::TEdit(TWindow* parent, int resourceId, WORD textLen, TModule* module)
    : TStatic(parent, resourceId, textLen, module), multiLine_(FALSE), modelKept_(false) {}

TEdit::~TEdit() = default;

QWidget* TEdit::MakeWidget(QWidget* parentWidget) {
    if (!multiLine_)
        return new QLineEdit(FromBytes(Title), parentWidget);
    auto* view = new QPlainTextEdit(parentWidget);
    view->setFont(DefaultFixedFont());
    // A model-kept view starts empty because AttachModelView fills it from the model in
    // WireWidget.
    if (!modelKept_)
        view->setPlainText(FromBytes(Title));
    return view;
}

void TEdit::WireWidget() {
    if (auto* view = qobject_cast<QPlainTextEdit*>(Widget())) {
        if (modelKept_)
            AttachModelView(*store_, view);
        else
            store_ = MakeDocumentStore(view);
        // The model's view is always read-only; characters reach the model through DefWndProc
        // instead.
        view->setReadOnly(modelKept_ || (Attr.Style & ES_READONLY));
    } else if (auto* field = qobject_cast<QLineEdit*>(Widget())) {
        store_ = MakeLineStore(field);
        field->setReadOnly(Attr.Style & ES_READONLY);
    }
    // Only widget-backed stores take TextLen here, because the model store got its capacity in the
    // constructor. For example, TextLen 10 caps the store at 9 characters, and a one-line field is
    // narrowed to fit 9.
    if (store_ && !modelKept_ && TextLen > 1) {
        store_->SetCapacity(TextLen - 1);
        if (auto* field = qobject_cast<QLineEdit*>(Widget()))
            FitWidthToCapacity(field, TextLen - 1);
    }
    TranslateInput(Widget());
}

void TEdit::RaiseErrSpace() {
    // This mirrors a Windows edit notification: the control id goes in wParam, and lParam has 1 in
    // its low word and EN_ERRSPACE in its high word.
    TMessage msg{HWindow, WM_COMMAND, static_cast<WPARAM>(Attr.Id), MAKELONG(1, EN_ERRSPACE),
                 0,       nullptr};
    // The control's own table (ENErrSpace) gets the first chance; the default notification runs
    // only when nothing there handles it.
    if (!Respond(NotifyKey(EN_ERRSPACE), msg))
        DefNotificationProc(msg);
}

void TEdit::Insert(LPCSTR text) {
    if (store_ && text)
        store_->Insert(text);
}

BOOL TEdit::DeleteSubText(int start, int end) {
    return store_ && store_->DeleteSubText(start, end) ? TRUE : FALSE;
}

BOOL TEdit::DeleteSelection() {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    // An empty selection returns FALSE without calling the store.
    return start != end ? DeleteSubText(start, end) : FALSE;
}

BOOL TEdit::SetSelection(int start, int end) {
    if (!store_)
        return FALSE;
    store_->SetSelection(start, end);
    return TRUE;
}

void TEdit::GetSelection(int& start, int& end) {
    start = end = 0;
    if (store_)
        store_->GetSelection(start, end);
}

int TEdit::GetNumLines() {
    return store_ ? store_->GetNumLines() : 0;
}

int TEdit::GetLineIndex(int line) {
    return store_ ? store_->GetLineIndex(line) : -1;
}

int TEdit::GetLineLength(int line) {
    return store_ ? store_->GetLineLength(line) : -1;
}

int TEdit::GetLineFromPos(int position) {
    return store_ ? store_->GetLineFromPos(position) : 0;
}

BOOL TEdit::GetLine(LPSTR buffer, int size, int line) {
    if (store_)
        return store_->GetLine(buffer, size, line) ? TRUE : FALSE;
    // Without a store, the buffer still receives an empty string through BoundedCopy.
    BoundedCopy(buffer, size, {});
    return FALSE;
}

BOOL TEdit::IsModified() {
    return store_ && store_->IsModified() ? TRUE : FALSE;
}

void TEdit::ClearModify() {
    if (store_)
        store_->ClearModify();
}

std::size_t TEdit::Capacity() const {
    return store_ ? store_->Capacity() : 0;
}

void TEdit::SetCapacity(std::size_t capacity) {
    if (store_)
        store_->SetCapacity(capacity);
}

void TEdit::CatchUpView() {
    if (store_)
        store_->CatchUp();
}

std::string TEdit::GetTextBytes() const {
    return store_ ? store_->Text() : std::string();
}

void TEdit::SetTextBytes(std::string_view text) {
    if (store_)
        store_->SetText(text);
}

bool TEdit::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TEdit> table{
        {NotifyKey(EN_ERRSPACE), &TEdit::ENErrSpace},
        {CommandKey(CM_EDITCUT), &TEdit::CMEditCut},
        {CommandKey(CM_EDITCOPY), &TEdit::CMEditCopy},
        {CommandKey(CM_EDITPASTE), &TEdit::CMEditPaste},
        {CommandKey(CM_EDITDELETE), &TEdit::CMEditDelete},
        {CommandKey(CM_EDITCLEAR), &TEdit::CMEditClear},
        {CommandKey(CM_EDITUNDO), &TEdit::CMEditUndo},
    };
    // Keys that match nothing in this table fall through to TStatic.
    return table.Dispatch(*this, key, msg) || TStatic::Respond(key, msg);
}

void TEdit::DefWndProc(RTMessage msg) {
    // The model is the text: a typed character goes there, never to the view.
    if (msg.Message == WM_CHAR && store_ && (modelKept_ || !msg.Origin)) {
        // A read-only control drops the character but still returns, so it never reaches TStatic
        // either.
        if (!(Attr.Style & ES_READONLY))
            store_->TypeChar(static_cast<char>(msg.WParam & 0xFF));
        return;
    }
    TStatic::DefWndProc(msg);
}

void TEdit::ENErrSpace(RTMessage msg) {
    MessageBeep(0);
    DefNotificationProc(msg);
}

void TEdit::InvokeOnView(const char* slot) {
    // The slot is called by name through Qt's meta-object system; nothing happens before the
    // widget exists.
    if (Widget())
        QMetaObject::invokeMethod(Widget(), slot);
}

void TEdit::CMEditCut(RTMessage) {
    InvokeOnView("cut");
}

void TEdit::CMEditCopy(RTMessage) {
    InvokeOnView("copy");
}

void TEdit::CMEditPaste(RTMessage) {
    InvokeOnView("paste");
}

void TEdit::CMEditDelete(RTMessage) {
    DeleteSelection();
}

void TEdit::CMEditClear(RTMessage) {
    Clear();
}

void TEdit::CMEditUndo(RTMessage) {
    InvokeOnView("undo");
}
