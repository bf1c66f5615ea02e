// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// Sensor statistics with <array>, <numeric> and <valarray>: iota,
// accumulate with an initial value of another type and with a lambda,
// inner_product (a dot product and a count of matching positions),
// partial_sum (running totals and running maxima), adjacent_difference;
// std::array compared, swapped, filled, in a std::array of std::array,
// with std::get and tuple_size; std::valarray arithmetic, apply, sum/min/
// max, shift/cshift, slices, masks and indirect arrays.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <numeric>
#include <valarray>
#include <vector>

// Runs the numeric algorithms and valarray operations over one set of ten readings and prints each
// result. The readings start in a std::array, where they are summed, weighted and scanned, and are
// then copied into a valarray for whole-array arithmetic and subsets. The printing template takes
// any range whose elements convert to double. The output array of the scans is reused, so each
// result is shown before the next scan overwrites it.
template <class C> static void show(const char* what, const C& c) {
  std::printf("%-10s", what);
  for (auto x : c) std::printf(" %g", double(x));
  std::printf("\n");
}

int main() {
  std::array<int, 10> ids;
  std::iota(ids.begin(), ids.end(), 100);
  show("ids", ids);
  std::array<double, 10> temp = {{20.5, 21.0, 19.75, 22.25, 23.0, 22.5, 21.25, 20.0, 18.5, 19.0}};
  double sum = std::accumulate(temp.begin(), temp.end(), 0.0);
  // The accumulator takes the type of the initial value, so an int 0 drops the fraction at every
  // step: 20, 41, 60, 82 and so on to 205, not 207.
  int truncated = std::accumulate(temp.begin(), temp.end(), 0);
  std::printf("sum %.3f truncated %d mean %.4f\n", sum, truncated, sum / temp.size());
  double sq = std::accumulate(temp.begin(), temp.end(), 0.0, [](double acc, double t) { return acc + t * t; });
  std::printf("sumsq %.4f\n", sq);
  std::array<double, 10> weight;
  weight.fill(0.5);
  weight[4] = 2.0;
  std::printf("weighted %.4f\n", std::inner_product(temp.begin(), temp.end(), weight.begin(), 0.0));
  std::array<int, 8> x = {{1, 2, 3, 4, 5, 6, 7, 8}}, y = {{1, 0, 3, 0, 5, 0, 0, 8}};
  // equal_to replaces the product and plus adds up the matches; positions 0, 2, 4 and 7 agree,
  // giving 4.
  int same = std::inner_product(x.begin(), x.end(), y.begin(), 0, std::plus<int>(), std::equal_to<int>());
  std::printf("same %d\n", same);
  std::array<double, 10> run;
  std::partial_sum(temp.begin(), temp.end(), run.begin());
  show("running", run);
  std::partial_sum(temp.begin(), temp.end(), run.begin(), [](double a, double b) { return std::max(a, b); });
  show("runmax", run);
  // The first element is copied unchanged, so the output starts 20.5 0.5 -1.25.
  std::adjacent_difference(temp.begin(), temp.end(), run.begin());
  show("deltas", run);
  std::vector<long long> fact(12);
  std::iota(fact.begin(), fact.end(), 1LL);
  // Writing over the input is allowed here; 1..12 turns into the factorials 1! to 12!.
  std::partial_sum(fact.begin(), fact.end(), fact.begin(), std::multiplies<long long>());
  std::printf("12! = %lld\n", fact.back());

  std::array<std::array<int, 3>, 3> m = {{{{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 9}}}};
  std::array<std::array<int, 3>, 3> t;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) t[j][i] = m[i][j];
  std::printf("t row0 %d %d %d trace %d\n", t[0][0], t[0][1], t[0][2], m[0][0] + m[1][1] + m[2][2]);
  // Arrays compare lexicographically, row by row: {1,2,3} comes before {1,4,7} because 2 < 4.
  std::printf("m<t %d m==m %d size %u get<2> %d\n", m < t, m == m, unsigned(std::tuple_size<decltype(x)>::value),
              std::get<2>(x));
  std::array<int, 8> xs = x;
  xs.swap(y);
  std::reverse(xs.begin(), xs.end());
  show("swapped", xs);
  show("y", y);
  std::printf("front %d back %d data[3] %d empty %d\n", y.front(), y.back(), y.data()[3], y.empty());
  std::array<int, 0> none;
  std::printf("zero empty %d size %u\n", none.empty(), unsigned(none.size()));

  std::valarray<double> va(temp.data(), temp.size());
  // The mean is 20.775, so the first deviation is -0.275.
  std::valarray<double> dev = va - va.sum() / va.size();
  show("dev", dev);
  std::printf("min %g max %g sum %g\n", va.min(), va.max(), va.sum());
  std::valarray<double> scaled = va * 2.0 + 1.0;
  show("scaled", scaled);
  show("apply", std::valarray<double>(va.apply([](double v) { return v > 21 ? 1.0 : 0.0; })));
  // shift moves elements left and fills the end with zeros, while cshift with a negative count
  // rotates right, so that output starts 20 18.5 19 20.5.
  show("shift2", va.shift(2));
  show("cshift-3", va.cshift(-3));
  // The arguments are start, count and stride, which picks indices 0, 2, 4, 6 and 8.
  std::valarray<double> evens = va[std::slice(0, 5, 2)];
  show("slice", evens);
  std::valarray<bool> hot = va > 21.0;
  std::valarray<double> hotv = va[hot];
  show("mask", hotv);
  std::size_t pick[] = {9, 0, 4};
  std::valarray<std::size_t> idx(pick, 3);
  std::valarray<double> picked = va[idx];
  show("indirect", picked);
  // Writes through to va at indices 1, 4 and 7; the subsets taken earlier are copies and keep
  // their values.
  va[std::slice(1, 3, 3)] = -1.0;
  show("assigned", va);
  std::valarray<int> vi = {3, -4, 5};
  // Works element by element and keeps the sign: 9 -16 25.
  std::valarray<int> ai = std::abs(vi) * vi;
  show("abs*v", ai);
  std::valarray<double> r = std::sqrt(std::valarray<double>{4.0, 9.0, 2.25});
  show("sqrt", r);
  std::printf("pow %g\n", std::pow(std::valarray<double>{2.0, 3.0}, 3.0).sum());
  return 0;
}
