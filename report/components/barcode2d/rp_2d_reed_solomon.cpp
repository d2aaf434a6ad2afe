#include "report/components/barcode2d/rp_2d_reed_solomon.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

// The prime field of 929 elements.
struct PrimeField929 {
  static constexpr int kOrder = 929;
  static int Add(int A, int B) { return (A + B) % kOrder; }
  static int Sub(int A, int B) { return (A - B + kOrder) % kOrder; }
  static int Mul(int A, int B) { return A * B % kOrder; }
  static int Generator() { return 3; }
};

// GF(64) from x^6 + x + 1, elements as bit vectors of their coefficients.
struct BinaryField64 {
  static int Add(int A, int B) { return A ^ B; }
  static int Sub(int A, int B) { return A ^ B; }
  static int Mul(int A, int B) {
    int product = 0;
    for (; B != 0; B >>= 1) {
      if (B & 1) product ^= A;
      A <<= 1;
      if (A & 0x40) A ^= 0x43;
    }
    return product;
  }
  static int Generator() { return 2; }
};

// The monic generator polynomial (x - a^1) .. (x - a^n), coefficient of x^k at index k.
template <class Field>
std::vector<int> RsGeneratorPolynomial(int N) {
  std::vector<int> g{1};
  int root = 1;
  for (int j = 1; j <= N; ++j) {
    root = Field::Mul(root, Field::Generator());
    std::vector<int> next(g.size() + 1, 0);
    for (std::size_t k = 0; k < g.size(); ++k) {
      next[k + 1] = Field::Add(next[k + 1], g[k]);
      next[k] = Field::Sub(next[k], Field::Mul(g[k], root));
    }
    g = std::move(next);
  }
  return g;
}

// Remainder of Data(x) · x^n by the generator, negated, as a shift register: after each data
// codeword r holds the partial product's remainder (r[n-1] the highest degree).
template <class Field, class In, class Out>
void RsCheckCodewords(const std::vector<int>& G, const In* Data, int Count, int N, Out* Check) {
  std::vector<int> r(N, 0);
  for (int i = 0; i < Count; ++i) {
    const int t = Field::Add(Data[i], r[N - 1]);
    for (int k = N - 1; k > 0; --k) r[k] = Field::Sub(r[k - 1], Field::Mul(t, G[k]));
    r[0] = Field::Sub(0, Field::Mul(t, G[0]));
  }
  for (int k = 0; k < N; ++k) Check[k] = static_cast<Out>(Field::Sub(0, r[N - 1 - k]));
}

}  // namespace

void Pdf417CheckCodewords(const std::uint16_t* Data, int Count, int CheckCount, std::uint16_t* Check) {
  // One generator per error-correction level (2^(level + 1) check codewords), made on first use.
  static const std::array<std::vector<int>, 9> generators = [] {
    std::array<std::vector<int>, 9> g;
    for (int level = 0; level < 9; ++level) g[level] = RsGeneratorPolynomial<PrimeField929>(2 << level);
    return g;
  }();
  int level = 0;
  while ((2 << level) < CheckCount) ++level;
  RsCheckCodewords<PrimeField929>(generators.at(level), Data, Count, CheckCount, Check);
}

void MaxiCodeCheckCodewords(const std::uint8_t* Data, int Count, int CheckCount, std::uint8_t* Check) {
  static const std::vector<int> g10 = RsGeneratorPolynomial<BinaryField64>(10);
  static const std::vector<int> g20 = RsGeneratorPolynomial<BinaryField64>(20);
  static const std::vector<int> g28 = RsGeneratorPolynomial<BinaryField64>(28);
  RsCheckCodewords<BinaryField64>(CheckCount == 10   ? g10
                                  : CheckCount == 20 ? g20
                                                     : g28,
                                  Data, Count, CheckCount, Check);
}
