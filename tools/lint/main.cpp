/*
 * Passes the arguments and output streams to LintCommand, whose result becomes the exit code.
 */
#include <iostream>

#include "LintCommand.h"

int main(int argc, char** argv) {
    return fb::LintCommand::Run(argc, argv, std::cout, std::cerr);
}
