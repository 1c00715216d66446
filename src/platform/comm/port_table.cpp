/*
 * Keeps the open ports in one process-wide vector whose index is the port id. The table owns each
 * port through a shared_ptr and lookups hand out plain pointers. A removed port leaves a null slot
 * that the next AddPort reuses.
 */
#include "platform/comm/port_table.h"

#include <vector>

namespace {

std::vector<std::shared_ptr<Port>>& Ports() {
    static std::vector<std::shared_ptr<Port>> ports;
    return ports;
}

} // namespace

Port* FindPort(int id) {
    auto& ports = Ports();
    if (id < 0 || static_cast<size_t>(id) >= ports.size())
        return nullptr;
    return ports[static_cast<size_t>(id)].get();
}

Port* FindPortNamed(const std::string& name) {
    for (auto& port : Ports())
        if (port && port->name() == name)
            return port.get();
    return nullptr;
}

int NextPortId() {
    auto& ports = Ports();
    // With ports at 0, 1 and 2 and port 1 removed, the next id is 1.
    for (size_t i = 0; i < ports.size(); ++i)
        if (!ports[i])
            return static_cast<int>(i);
    return static_cast<int>(ports.size());
}

int AddPort(std::shared_ptr<Port> port) {
    int id = NextPortId();
    auto& ports = Ports();
    if (static_cast<size_t>(id) == ports.size())
        ports.push_back(std::move(port));
    else
        ports[static_cast<size_t>(id)] = std::move(port);
    return id;
}

void RemovePort(int id) {
    if (FindPort(id))
        Ports()[static_cast<size_t>(id)].reset();
}
