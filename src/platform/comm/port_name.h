#pragma once
// Port names (COM1..COM9, LPT1..LPT3) and the device each one stands for.
#include <optional>
#include <string>
#include <vector>

enum class PortKind { Serial, Printer };

struct PortName {
    PortKind kind;
    int number;               // 1-based
    std::string text() const; // "COM1"
};

// "com1", "COM1:" and "LPT3" parse; anything else does not.
std::optional<PortName> ParsePortName(const char* name);

struct DeviceSpec {
    std::string path;                 // the device or file; empty for the simulator
    bool simulator = false;           // "sim": the bundled TNC simulator on a pty
    std::vector<std::string> simArgs; // extra arguments for the simulator
};

// The [devices] entry of the system profile, or the default device.
DeviceSpec ResolveDevice(const PortName& port);
