#pragma once
// The compose editor: the compose window's caption shows how long the
// current line is, and a line grown past 78 characters beeps at the next key
// or click.
#include "platform/owl/edit.h"
#include <cstdint>

class TDownloadEdit : public TEdit {
public:
    TDownloadEdit(TWindow* parent, int id);

    // The current line's length after the last key or click; shared by every
    // compose window of the run.
    static std::int16_t LineLength;

    void SetupWindow() override;
    void WMChar(RTMessage msg);
    void WMSyschar(RTMessage msg);
    void WMLButtonDown(RTMessage msg);

    bool Respond(const TResponseKey& key, RTMessage msg) override;

private:
    void FollowLineLength(RTMessage msg);
};
