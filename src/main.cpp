// ORBITRAID's entry point.

#include "Program.h"

int main() { return orbitraid::RunProgram(); }
