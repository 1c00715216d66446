#pragma once
#include "param_table.h"

#include <string>
#include <string_view>
#include <vector>

// The current value of every parameter, held as the text the TNC shows
// ("30", "ON", "EVERY 0", "YES W1AW,K2XY").
class Params {
public:
    Params();

    const std::string& get(const ParamDef& def) const;
    // By full name, for the simulator's own reads ("TXDELAY", "ALFDISP").
    const std::string& get(std::string_view name) const;
    int number(std::string_view name) const;
    bool on(std::string_view name) const;

    void set(const ParamDef& def, std::string value);
    void restoreDefaults();

private:
    std::vector<std::string> values_;
};
