#include "cli/locale_separators.h"

#include <clocale>

namespace varnok {

namespace {

bool IsSet(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace

TNumberSeparators ReadLocaleSeparators() {
  TNumberSeparators separators;  // ".", ","
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conventions = std::localeconv();
    if (IsSet(conventions->decimal_point)) separators.Decimal = conventions->decimal_point;
    if (IsSet(conventions->thousands_sep)) separators.Thousands = conventions->thousands_sep;
  }
  std::setlocale(LC_NUMERIC, "C");
  return separators;
}

}  // namespace varnok
