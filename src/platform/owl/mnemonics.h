#pragma once
// Mnemonics that several items of one dialog or one menu share. On the
// original platform such a mnemonic acts on none of them: each press moves
// to the next item carrying it after the current one (the focus in a
// dialog, the highlight in a menu), and Space or Enter then acts. Qt moves
// among them too, but in the order their shortcuts were made and from
// wherever its previous press stopped, and in a menu it opens a submenu at
// once, so that the next press goes into it. These make both behave as the
// original; a mnemonic of one item alone keeps Qt's handling, which acts.
class QMenu;
class QWidget;

// For the labels (with their buddies) and buttons of a dialog.
void CycleSharedMnemonics(QWidget* dialog);
// For the items of one popup menu.
void CycleSharedMnemonics(QMenu* menu);
