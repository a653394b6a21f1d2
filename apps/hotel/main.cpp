/*
 * Passes the arguments, without the program name, to the runner and returns its exit code.
 */
#include <string>
#include <vector>

#include "hotel/Runner.h"

int main(int argc, char** argv) { return hotel::Runner::Run(std::vector<std::string>(argv + 1, argv + argc)); }
