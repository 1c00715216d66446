# The Debian package: `cpack -G DEB` in the build folder. dpkg-shlibdeps
# finds the Qt 6 libraries the programs link; Qt's platform plug-ins are
# loaded at run time, so the package that holds VNC (and the other
# plug-ins beyond xcb and offscreen) is named here.
set(CPACK_PACKAGE_NAME corvel31)
set(CPACK_PACKAGE_VENDOR "Corvel/3.1")
# Whoever builds a package for others names themselves here.
set(CORVEL_DEB_MAINTAINER "Corvel/3.1 developers <corvel31@localhost>"
    CACHE STRING "The Maintainer field of the .deb")
set(CPACK_PACKAGE_CONTACT "${CORVEL_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "terminal and set-up program for a packet-radio TNC")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvel/3.1 talks to a packet-radio TNC (terminal node controller) of the AEA PK-88 family
on a serial port: a receive log, a command line, the TNC's parameters in dialogs, disk
capture, printing and message upload to a BBS. It comes with tnc-sim, a simulated TNC,
to try it without a radio.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
include(CPack)
