#pragma once

// Root reads and writes any file whatever its mode. Tests about files the
// user may not read or write call this first, so that they hold the same as
// root as for an ordinary user: this thread gives up the capabilities that
// override file modes (an ordinary user has none to give up).
void ObeyFileModes();
