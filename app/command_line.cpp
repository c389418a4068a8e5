/*
 * Checks every argument before printing anything, so one unknown word refuses the whole line, even
 * after a valid option.
 */
#include "app/command_line.h"

#include <cstring>

#ifndef TESSAROK_VERSION
#error "TESSAROK_VERSION must give the program's version"
#endif

namespace {

const char* const kUsage =
    "Usage: tessarok [--help | --version]\n"
    "A 3D puzzle game: move discs along free paths of the hexagonal board\n"
    "to make lines and rings of one colour.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "In the game, H shows the keys. See tessarok(6).\n";

}  // namespace

int AnswerCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  // An argc of 0 also ends here, so argv[1] exists below.
  if (argc <= 1) return kRunTheGame;
  // Every argument must be one of the two; the first of them is answered.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "--version") != 0) {
      std::fprintf(err, "tessarok: unknown argument \"%s\"\n%s", argv[i], kUsage);
      return kExitUsage;
    }
  }
  // The loop has left only two possible words, so anything but --help is --version: "--version
  // --help" prints the version.
  if (std::strcmp(argv[1], "--help") == 0)
    std::fputs(kUsage, out);
  else
    std::fputs("tessarok " TESSAROK_VERSION "\n", out);
  return 0;
}
