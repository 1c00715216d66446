#pragma once
// Platform side of icon handles: the picture a handle names.
#include "platform/owl/module.h"
#include <QIcon>

// An empty icon when the resource has no picture.
QIcon IconFromHandle(HICON icon);
