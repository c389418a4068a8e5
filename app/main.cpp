#include "app/shell.h"

int main() { return WinMain(plat::GetModuleInstance(), 0, "", 0); }
