#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnok {

// Runs the independent check of a list (digit_power_check: GMP alone, no
// code shared with the search) with the arguments given, its standard
// output discarded, its errors on this program's standard error, and waits
// for it. True when it ran and passed.
bool ListPassesCheck(const std::string& program, const std::vector<std::string>& arguments);

// The program VARNOK_CHECK names; nullopt, with the failure written in one
// line, when it names none.
std::optional<std::string> CheckProgram();

}  // namespace varnok
