/*
 * Makes either the command line's answer or WinMain's result the exit status.
 */
#include "app/command_line.h"
#include "app/shell.h"

int main(int argc, char** argv) {
  const int answered = AnswerCommandLine(argc, argv, stdout, stderr);
  if (answered != kRunTheGame) return answered;
  return WinMain(plat::GetModuleInstance(), 0, "", 0);
}
