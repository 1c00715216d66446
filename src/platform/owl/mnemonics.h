#pragma once
// A mnemonic that several controls of a dialog share (a label's, bound to
// its field, and a button's) moves the focus to the next of them after the
// focused control, in Tab order, as a Windows dialog does; pressing it again
// moves on. Qt takes turns by a count of its own, whatever has the focus,
// and it is only used to hand the event over. A mnemonic of one control
// alone keeps Qt's way: a label focuses its field, a button is clicked.
class QWidget;

void CycleSharedMnemonics(QWidget* dialog);
