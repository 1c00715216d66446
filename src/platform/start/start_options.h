#pragma once
// The options answered on the terminal before any Qt object exists, so that
// they work over ssh, in scripts and on a machine without a display.
#include <optional>

// Answers --help, --version and --list-ports on standard output, or says in
// one line on standard error that there is no display and how to run the
// program anyway. The exit status when the program should end now; nothing
// when Qt may start.
std::optional<int> AnswerBeforeQtStarts(int argc, char** argv);
