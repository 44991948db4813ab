#include "cli/number_lines.h"

#include "power_sums/power_sums.h"

namespace varnok {

void WriteNumberLines(TCheckedOutput& output, const std::vector<std::string>& numbers,
                      int digitsBase) {
  for (const std::string& number : numbers) {
    output.Write(digitsBase == 10 ? number : DigitsInBase(number, digitsBase));
    output.Write("\n");
  }
  output.Flush();
}

}  // namespace varnok
