#pragma once
// The open ports by id.
#include "platform/comm/port.h"
#include <memory>

// The port with that id, or null when it is not open.
Port* FindPort(int id);
Port* FindPortNamed(const std::string& name);
// Takes the lowest free id.
int AddPort(std::shared_ptr<Port> port);
int NextPortId();
void RemovePort(int id);
