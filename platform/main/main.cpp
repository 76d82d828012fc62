// Program entry.
#include "platform/run.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
