#pragma once
// Tab into a group of radio buttons lands on the checked one, as in a
// Windows dialog, so that the arrow keys move on from the choice shown and
// Space cannot pick another by mistake. Qt would land on the first button.
class QWidget;

void FocusRadioGroupsAtTheirChoice(QWidget* dialog);
