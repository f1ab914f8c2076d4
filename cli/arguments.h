// Command-line arguments of lirenza-transpose.
#pragma once

#include "transposer.h"

#include <string>
#include <vector>

namespace lirenza::cli {

struct Arguments
{
    enum class Action { Transpose, Help, Version };
    Action action = Action::Transpose;
    TransposeOptions options;
    std::vector<std::string> files; // empty: standard input; "-" also means standard input
};

struct ParseResult
{
    Arguments arguments;
    std::string error; // one line naming the problem; empty when the arguments are good
};

ParseResult parseArguments(const std::vector<std::string> &args);

std::string usageText();

} // namespace lirenza::cli
