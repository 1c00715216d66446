// The parameter dialogs' number reading on OK: each numeric field's text
// read as GetDlgItemInt reads it (at most the three characters the field
// takes), then the dialog's change detection. A number is accepted only as
// blanks, digits, blanks within the row's range; the first rejected row
// shows one box and keeps the dialog open with the rows before it stored and
// the rows from it on untouched; an accepted row stores its number as
// decimal text, whatever text the profile had left in the setting.
#include "dialogs/digipeater_dlg.h"
#include "dialogs/display_dlg.h"
#include "dialogs/link_dlg.h"
#include "dialogs/packet_format_dlg.h"
#include "dialogs/timing_dlg.h"
#include "platform/owl/item_number.h"
#include "settings/parmdata.h"
#include "support/fuzz_setup.h"
#include "util/bounded_copy.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A field takes NumberTextLen-1 characters; longer texts test the reading alone.
constexpr std::size_t FieldChars = TParameterDlg::NumberTextLen - 1;

// The reading, stated plainly: blanks, digits, blanks, and at most 65535.
std::optional<long> Expected(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t end = text.find_first_not_of("0123456789", first);
    if (end == first)
        return std::nullopt;
    if (end != std::string::npos && text.find_first_not_of(' ', end) != std::string::npos)
        return std::nullopt;
    const std::string digits = text.substr(first, end - first);
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant != std::string::npos && digits.size() - significant > 5)
        return std::nullopt;
    const long value = significant == std::string::npos ? 0 : std::stol(digits.substr(significant));
    return value <= 65535 ? std::optional<long>(value) : std::nullopt;
}

struct Dialogs {
    std::vector<std::unique_ptr<TParameterDlg>> all;
    Dialogs() {
        all.emplace_back(new TTimingDlg(nullptr, "TIMINGDLG"));
        all.emplace_back(new TPacketFormatDlg(nullptr, "PACKETFORMATDLG"));
        all.emplace_back(new TLinkDlg(nullptr, "LINKDLG"));
        all.emplace_back(new TDisplayDlg(nullptr, "DISPLAYDLG"));
        all.emplace_back(new TDigipeaterDlg(nullptr, "DIGIDLG"));
    }
};

Dialogs& TheDialogs() {
    static Dialogs dialogs;
    return dialogs;
}

const Tnc_Parameters& Defaults() {
    static const Tnc_Parameters defaults = tncparms;
    return defaults;
}

// One numeric field as OK reads it.
TParameterDlg::NumberRead ReadField(FuzzedDataProvider& input) {
    const std::string typed = input.ConsumeRandomLengthString(12);
    const std::optional<long> value = ReadItemNumber(typed, false);
    FUZZ_CHECK(value == Expected(typed));
    const std::string shown = typed.substr(0, FieldChars);
    const std::optional<long> read = ReadItemNumber(shown, false);
    return {static_cast<WORD>(read.value_or(0)), static_cast<std::int16_t>(read ? 1 : 0)};
}

struct Row {
    std::span<char> setting;
    long low, high;
    TParameterDlg::NumberRead read;
    std::string before;
};

bool Accepted(const Row& row) {
    const long value = row.read.value;
    return row.read.errorflag && value >= row.low && value <= row.high;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpOnce();
    Defaults();
    TheDialogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    tncparms = Defaults();
    auto& dialogs = TheDialogs().all;
    TParameterDlg& dialog =
        *dialogs[input.ConsumeIntegralInRange<std::size_t>(0, dialogs.size() - 1)];

    std::vector<Row> rows;
    for (std::size_t i = 0; i < dialog.Table.numbers.size(); ++i) {
        const NumberParameter& number = dialog.Table.numbers[i];
        // What a hand-edited profile may have left in the setting.
        if (input.ConsumeBool()) {
            const std::string stored = input.ConsumeRandomLengthString(40);
            BoundedCopy(number.setting.data(), static_cast<int>(number.setting.size()), stored);
        }
        dialog.Reads[i] = ReadField(input);
        rows.push_back({number.setting, number.low, number.high, dialog.Reads[i], {}});
    }
    auto* digipeater = dynamic_cast<TDigipeaterDlg*>(&dialog);
    if (digipeater) {
        const TParameterDlg::NumberRead beacon = ReadField(input);
        digipeater->intreturnBtime = beacon.value;
        digipeater->errorflagBtime = beacon.errorflag;
        rows.push_back({tncparms.digipeater.Btime, 0, 250, beacon, {}});
    }
    for (Row& row : rows)
        row.before = BoundedText(row.setting.data(), row.setting.size());

    fuzz::Seen().Reset();
    const std::int16_t ok = dialog.CheckChanges();

    std::size_t rejected = rows.size();
    for (std::size_t i = 0; i < rows.size() && rejected == rows.size(); ++i)
        if (!Accepted(rows[i]))
            rejected = i;
    FUZZ_CHECK(ok == (rejected == rows.size() ? 1 : 0));
    FUZZ_CHECK(fuzz::Seen().boxes == (rejected == rows.size() ? 0 : 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string now(BoundedText(rows[i].setting.data(), rows[i].setting.size()));
        FUZZ_CHECK(now == (i < rejected ? std::to_string(rows[i].read.value) : rows[i].before));
    }
    return 0;
}
