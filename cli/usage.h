#pragma once

#include <string_view>

namespace varnok {

// The synopsis printed after an argument error.
std::string_view UsageSynopsis();

// The whole text of --help: synopsis, options and exit statuses.
std::string_view HelpText();

}  // namespace varnok
