#pragma once
// Private and system profiles (INI files), read and written the way the
// program expects: names match without regard to case, a write changes only
// its own entry, and changes reach the disk together in one atomic replace.
#include "platform/wintypes.h"
#include <string>

// Reads an integer: optional blanks, an optional sign, then decimal digits.
// No digits reads 0; a missing key (or file) gives def.
int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);

// Copies at most size-1 characters of the value (or of def when the key is
// missing) into buf, always NUL-terminated; returns the number copied.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buf, int size,
                            LPCSTR file);

// Replaces or adds one entry in the cached file. With section, key and value
// all null, writes the cached changes of that file to disk; returns FALSE (and
// says why on standard error) when the file cannot be written.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The system profile (system.ini in the configuration folder), read only.
// Built-in defaults stand in while the file has no [ports] section: COM1: to
// COM4: are 9600,n,8,1,x.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buf, int size);

// Writes every profile that has unsaved changes; FALSE if any could not be written.
// A file that exists but could not be read (no permission, a read error, a
// FIFO or a folder in its place) is read as empty and never written over.
BOOL FlushPrivateProfiles();

// $XDG_CONFIG_HOME/corvel31 (default ~/.config/corvel31).
std::string ProfileFolder();
// A name without a folder lives in the configuration folder; others are used as given.
std::string ProfilePath(LPCSTR file);
// Which file could not be read in this run, and why ("/home/me/.config/
// corvel31/corvel31.ini: Permission denied"); empty when it was read or is not there.
std::string ProfileReadFailure(LPCSTR file);
