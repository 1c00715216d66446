#pragma once
// The application object: start-up from the command line to the open port.
#include "platform/owl/application.h"

class TCORVEL1 : public TApplication {
public:
    TCORVEL1(LPCSTR AName, HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
             int nCmdShow)
        : TApplication(AName, hInstance, hPrevInstance, lpCmdLine, nCmdShow) {}

    void InitMainWindow() override;
    void InitInstance() override;
};
