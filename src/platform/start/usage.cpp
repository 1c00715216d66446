/*
 * Builds the texts that --help and --version print; each call returns a fresh string ending in a
 * newline.
 */
#include "platform/start/usage.h"

std::string UsageText() {
    // PROFILE may be left empty between the commas, as in the example COM1,,T, where the profile
    // is corvel31.ini and T sets the clock.
    return "Usage: corvel31 [PORT[,PROFILE[,ACTION]]]\n"
           "       corvel31 --help | --version | --list-ports\n"
           "\n"
           "A terminal and set-up program for a packet-radio TNC on a serial port.\n"
           "\n"
           "  PORT      COM1 to COM4; the [devices] section of\n"
           "            ~/.config/corvel31/system.ini says which device each one is\n"
           "            (COM1=/dev/ttyUSB0, or COM1=sim for the bundled TNC simulator)\n"
           "  PROFILE   the settings profile, corvel31.ini when left out\n"
           "  ACTION    T sets the TNC's clock, A sends the autobaud character *,\n"
           "            C sets the clock and sends the commands in custom.ini\n"
           "\n"
           "  -h, --help    show this text and exit\n"
           "  --version     show the program's version and exit\n"
           "  --list-ports  list the serial devices present, each with its links in\n"
           "                /dev/serial/by-id, and exit\n"
           "\n"
           "Qt's own options work too. Without a display, run it with -platform vnc and\n"
           "connect a VNC viewer to port 5900, or in a virtual display with xvfb-run.\n"
           "\n"
           "Example: corvel31 COM1,,T\n"
           "See corvel31(1) for the settings files and the simulator.\n";
}

std::string VersionText() {
    // CORVEL_VERSION must be a string literal defined at build time, because it is joined to the
    // text around it by literal concatenation.
    return "Corvel/3.1 Version " CORVEL_VERSION "\n";
}
