// The call sign check on anything typed: it never reads or writes past the
// text, accepts only a well-formed call sign (a base of 1 to 6 letters or
// digits, a dash and an SSID of 1 to 15 without leading zeros), accepts its
// own result unchanged, rejects with exactly one box, and takes every call
// sign a user may type, normalised as promised.
#include "dialogs/check_call_sign.h"
#include "platform/owl/win_api.h"
#include "support/fuzz_setup.h"

#include <charconv>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

bool AllOf(std::string_view text, bool (*pred)(char)) {
    for (char c : text)
        if (!pred(c))
            return false;
    return true;
}

bool Alnum(char c) {
    return IsCharAlphaNumeric(c) != FALSE;
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool WellFormed(std::string_view call) {
    const std::size_t dash = call.find('-');
    const std::string_view base = call.substr(0, dash);
    if (base.empty() || base.size() > 6 || !AllOf(base, Alnum))
        return false;
    if (dash == std::string_view::npos)
        return true;
    const std::string_view ssid = call.substr(dash + 1);
    if (ssid.empty() || ssid.size() > 2 || !AllOf(ssid, Digit) || ssid[0] == '0')
        return false;
    int value = 0;
    std::from_chars(ssid.data(), ssid.data() + ssid.size(), value);
    return value >= 1 && value <= 15;
}

// Checks text in a buffer of exactly its size, so that the sanitizer sees
// any access past it; null when rejected.
std::string* Check(const std::string& text, std::string& result) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    fuzz::Seen().Reset();
    const char* call = CheckCallSign(nullptr, buffer.data());
    FUZZ_CHECK(fuzz::Seen().boxes == (call ? 0 : 1));
    if (!call)
        return nullptr;
    FUZZ_CHECK(call >= buffer.data() && call < buffer.data() + buffer.size());
    result = call;
    return &result;
}

void CheckTyped(const std::string& typed) {
    std::string call;
    if (!Check(typed, call))
        return;
    FUZZ_CHECK(WellFormed(call));
    std::string again;
    FUZZ_CHECK(Check(call, again) && again == call);
}

// A call sign as a user may type it: blanks before and after, an SSID with
// leading zeros, or a dash with no SSID.
void CheckWellTyped(FuzzedDataProvider& input) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string base(input.ConsumeIntegralInRange(1, 6), 'A');
    for (char& c : base)
        c = Letters[input.ConsumeIntegralInRange<std::size_t>(0, sizeof Letters - 2)];
    const int ssid = input.ConsumeIntegralInRange(-1, 15); // -1: no dash
    const bool leadingZero = input.ConsumeBool() && ssid >= 0 && ssid <= 9;
    std::string typed = std::string(input.ConsumeIntegralInRange(0, 3), ' ') + base;
    if (ssid >= 0)
        typed += "-" + std::string(leadingZero ? "0" : "") + std::to_string(ssid);
    typed += std::string(input.ConsumeIntegralInRange(0, 3), ' ');

    const std::string expected = ssid > 0 ? base + "-" + std::to_string(ssid) : base;
    std::string call;
    FUZZ_CHECK(Check(typed, call) && call == expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data),
                            strnlen(reinterpret_cast<const char*>(data), size));
    CheckTyped(typed);
    FuzzedDataProvider input(data, size);
    CheckWellTyped(input);
    return 0;
}
