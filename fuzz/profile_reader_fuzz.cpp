// The profile reader on any file: read from disk (a byte-order mark dropped),
// parsed into lines, and written back byte for byte when nothing changed.
// A write of one entry reads back as written, from memory and from the saved
// text, and changes no other entry.
#include "platform/profile/ini_file.h"
#include "platform/profile/profile_file.h"
#include "support/fuzz_setup.h"

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Name = std::pair<std::string, std::string>; // section, key

// Names the program uses, so that writes meet the entries a profile holds.
const std::vector<std::string> Sections = {"Corvel31", "ports", "devices", "font", "strings"};
const std::vector<std::string> Keys = {"Txdelay",      "COM1:",    "COM1",    "Tbaud",
                                       "InitFileName", "lfHeight", "String1", "SaveSettings"};

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
           c == '_' || c == '.';
}

// A name from the fuzz input, kept to the characters names are made of.
std::string NameFrom(FuzzedDataProvider& input, const std::vector<std::string>& known) {
    if (input.ConsumeBool())
        return known[input.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
    std::string name;
    for (char c : input.ConsumeRandomLengthString(12))
        if (NameCharacter(c))
            name += c;
    return name.empty() ? known.front() : name;
}

// The profile as a file the reader opens by name. It lives in memory (a
// memfd, reached through /proc) so that millions of inputs cost no disk.
const std::string& ProfilePath() {
    static const std::string path = [] {
        const int fd = memfd_create("corvel-fuzz.ini", MFD_CLOEXEC);
        FUZZ_CHECK(fd >= 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

std::string WriteAndRead(const std::string& bytes) {
    const int fd = ::open(ProfilePath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    const ProfileFileRead read = ReadProfileFile(ProfilePath());
    FUZZ_CHECK(read.outcome == ProfileFileRead::Outcome::Read);
    const bool mark = bytes.starts_with("\xEF\xBB\xBF");
    FUZZ_CHECK(read.text == (mark ? bytes.substr(3) : bytes));
    return read.text;
}

std::vector<std::optional<std::string>> Values(const IniFile& ini, const std::vector<Name>& names) {
    std::vector<std::optional<std::string>> values;
    for (const auto& [section, key] : names)
        values.push_back(ini.Get(section, key));
    return values;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<Name> probes;
    for (int i = 0; i < 4; ++i)
        probes.emplace_back(NameFrom(input, Sections), NameFrom(input, Keys));
    const Name written = probes.back();
    const std::string value = input.ConsumeRandomLengthString(40);
    const std::string text = WriteAndRead(input.ConsumeRemainingBytesAsString());

    IniFile ini = IniFile::Parse(text);
    FUZZ_CHECK(ini.Serialize() == text);
    const auto before = Values(ini, probes);

    ini.Set(written.first, written.second, value);
    const std::string shown = value.substr(0, value.find_first_of("\r\n"));
    FUZZ_CHECK(ini.Get(written.first, written.second) == shown);
    const auto after = Values(ini, probes);
    for (std::size_t i = 0; i + 1 < probes.size(); ++i)
        if (!SameName(probes[i].first, written.first) ||
            !SameName(probes[i].second, written.second))
            FUZZ_CHECK(after[i] == before[i]);
    FUZZ_CHECK(Values(IniFile::Parse(ini.Serialize()), probes) == after);
    return 0;
}
