/*
 * Keeps one string per parameter, in table order, so ParamIndex addresses the vector directly; the
 * constructor fills it with each entry's default. Lookups by name need the exact full table name,
 * and throw logic_error for any other.
 */
#include "params.h"

#include "param_value.h"

#include <stdexcept>

namespace {

const ParamDef& defByName(std::string_view name) {
    for (const auto& def : AllParams())
        if (def.name == name)
            return def;
    throw std::logic_error("no TNC parameter named " + std::string(name));
}

} // namespace

Params::Params() {
    restoreDefaults();
}

const std::string& Params::get(const ParamDef& def) const {
    return values_[ParamIndex(def)];
}

const std::string& Params::get(std::string_view name) const {
    return get(defByName(name));
}

// Gives 0 when the stored text is not a number, as for ON/OFF or text parameters.
int Params::number(std::string_view name) const {
    auto n = ParseNumber(get(name));
    return n ? static_cast<int>(*n) : 0;
}

bool Params::on(std::string_view name) const {
    return get(name) == "ON";
}

void Params::set(const ParamDef& def, std::string value) {
    values_[ParamIndex(def)] = std::move(value);
}

void Params::restoreDefaults() {
    values_.clear();
    for (const auto& def : AllParams())
        values_.emplace_back(def.defaultValue);
}
