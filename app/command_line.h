// The command line. The game itself takes no options; --help and --version
// are answered without opening a window, and anything else is refused with
// the usage.
#pragma once

#include <cstdio>

// What AnswerCommandLine gives when the game is to start.
constexpr int kRunTheGame = -1;
// The exit status of a refused command line.
constexpr int kExitUsage = 2;

// kRunTheGame for no arguments; otherwise the exit status, once the usage
// or the version has gone to `out`, or the usage to `err` for an argument
// the program does not know.
int AnswerCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
