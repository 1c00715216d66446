#pragma once
// Modules: the application and the data blocks edit controls keep text in.
#include "platform/owl/messages.h"
#include <string>

// An instance handle: opaque, 0 is none. A module made over a memory block
// (as the log's is) gets that block's handle (an HGLOBAL converts).
using HINSTANCE = const void*;

class TModule {
public:
    TModule(LPCSTR name, HINSTANCE instance, LPCSTR cmdLine);
    virtual ~TModule() = default;
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    // True for a module made over a data block rather than the application:
    // edit controls created in it keep their text in an edit model.
    virtual bool HoldsDataBlock() const { return hInstance != nullptr; }

    std::string Name;
    HINSTANCE hInstance;
    std::string CmdLine;
    int Status = 0;
};

// An icon resource: a picture in the Qt resources at :/icons/NAME.png (or
// .svg, .ico). The handle stays valid for the life of the program.
struct IconResource;
using HICON = const IconResource*;
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
