// Method 2's arithmetic as a plain loop, a whole process of its own, to time
// against `varnok-cli --method 2 N`: the same candidates, the same digit
// power table, no run frame, no checkpoints and no output but the solutions.
//
//   plain_counting N     (N from 2 to 15)

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int power = argc == 2 ? std::atoi(argv[1]) : 0;
  if (power < 2 || power > 15) {
    std::fputs("usage: plain_counting N   (N from 2 to 15)\n", stderr);
    return 2;
  }
  std::array<std::uint64_t, 10> powers{};
  for (std::uint64_t d = 0; d < powers.size(); ++d) {
    powers[d] = 1;
    for (int i = 0; i < power; ++i) powers[d] *= d;
  }
  std::uint64_t lower = 1;
  for (int i = 1; i < power; ++i) lower *= 10;
  for (std::uint64_t i = lower / 10 + 1; i < 10 * lower; ++i) {
    std::uint64_t sum = 0;
    for (std::uint64_t t = i; t != 0; t /= 10) sum += powers[t % 10];
    if (sum == i) std::printf("%llu\n", static_cast<unsigned long long>(i));
  }
  return 0;
}
