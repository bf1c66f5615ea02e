// <numeric>, <iterator>, <limits>, <ratio> and <type_traits> from the
// cross g++'s C++ library headers: iota, accumulate (with a product and a
// string fold), partial_sum, adjacent_difference, inner_product; back,
// front and general inserters, reverse and move iterators, advance, next,
// prev and distance; numeric_limits of the integer and floating types;
// ratio arithmetic and comparison; decay, common_type, make_unsigned,
// extent, rank and result_of.  (wchar_t is left out: its width and
// signedness are the target's, not the reference's.)
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <numeric>
#include <vector>
#include <list>
#include <iterator>
#include <algorithm>
#include <string>
#include <limits>
#include <ratio>
#include <type_traits>
#include <deque>
#include <functional>
// Runs small library calls over fixed data and prints their results, so the output text is the
// whole result. The vector v, filled once with -3 to 6, feeds most of the numeric and inserter
// steps and is not modified afterwards. The list ls is shared too, and one step moves its first
// string out, so the steps around that depend on their order. The limits, ratio and type-trait
// values are compile-time constants that are merely printed.
int main() {
  std::vector<int> v(10);
  std::iota(v.begin(), v.end(), -3);
  // The sum is 15. The product starts at v[4], which is 1, so the zero at v[3] is left out and 1
  // to 6 give 720; the 1LL start value makes the accumulator long long, which %lld needs.
  printf("acc %d prod %lld\n", std::accumulate(v.begin(), v.end(), 0), std::accumulate(v.begin() + 4, v.end(), 1LL, std::multiplies<long long>()));
  std::vector<int> ps, ad;
  std::partial_sum(v.begin(), v.end(), std::back_inserter(ps));
  // Differences undo the running sums: ps is -3 -5 -6 -6 -5 -3 0 4 9 15, and ad comes back as v.
  std::adjacent_difference(ps.begin(), ps.end(), std::back_inserter(ad));
  // The bar is outside the loop body and prints once, after the last element.
  for (int x : ps) printf("%d ", x); printf("| ");
  for (int x : ad) printf("%d ", x); printf("\n");
  printf("inner %d\n", std::inner_product(v.begin(), v.end(), ps.begin(), 0));
  // With plus and equal_to in place of add and multiply, this counts the positions where both
  // ranges agree; v against itself gives 10.
  printf("inner2 %d\n", std::inner_product(v.begin(), v.end(), v.begin(), 0, std::plus<int>(), std::equal_to<int>()));
  std::list<std::string> ls{"a", "bb", "ccc"};
  // The first string is the start value and the fold begins at the second, so no comma leads the
  // result, a,bb,ccc. The list must not be empty.
  std::string joined = std::accumulate(std::next(ls.begin()), ls.end(), ls.front(), [](std::string acc, const std::string& s) { return acc + "," + s; });
  printf("%s\n", joined.c_str());
  // Pushing at the front reverses the order, and reading v backwards reverses it again, so dq ends
  // up in v's order.
  std::deque<int> dq; std::copy(v.rbegin(), v.rend(), std::front_inserter(dq));
  // The inserter steps past what it has just inserted, so the three values keep their order: 100
  // -3 -2 -1 200.
  std::vector<int> ins{100, 200}; std::copy(v.begin(), v.begin() + 3, std::inserter(ins, ins.begin() + 1));
  for (int x : dq) printf("%d ", x); printf("| ");
  for (int x : ins) printf("%d ", x); printf("\n");
  // A reverse iterator refers to the element before its base: base v.begin() + 5 reads v[4], which
  // is 1, ri[1] reads v[3], which is 0, and the distance to the reverse end is 5.
  std::reverse_iterator<std::vector<int>::iterator> ri(v.begin() + 5);
  printf("ri %d %d %d\n", *ri, ri[1], (int)(std::reverse_iterator<std::vector<int>::iterator>(v.begin()) - ri));
  auto mi = std::make_move_iterator(ls.begin());
  // Dereferencing gives an rvalue, so the string is moved, not copied. Its list node stays, so the
  // distance below is still 3.
  std::string moved = *mi; printf("moved %s left '%s'\n", moved.c_str(), ls.front().c_str());
  printf("dist %d adv ", (int)std::distance(ls.begin(), ls.end()));
  auto it = ls.end(); std::advance(it, -2); printf("%s prev %s\n", it->c_str(), std::prev(ls.end())->c_str());
  printf("lim %d %d %u %lld\n", std::numeric_limits<int>::max(), std::numeric_limits<signed char>::min(), std::numeric_limits<unsigned short>::max(), std::numeric_limits<long long>::lowest());
  printf("lim %g %g %d %d %d\n", std::numeric_limits<double>::epsilon(), std::numeric_limits<float>::max(), std::numeric_limits<double>::digits, std::numeric_limits<char>::is_signed, std::numeric_limits<long double>::digits);
  printf("lim %d %d %g %d\n", std::numeric_limits<double>::has_infinity, std::numeric_limits<float>::max_exponent10, std::numeric_limits<double>::denorm_min(), std::numeric_limits<unsigned char>::is_modulo);
  printf("lim %d %d %d\n", std::numeric_limits<bool>::digits, std::numeric_limits<unsigned long>::digits10, (int)std::numeric_limits<char16_t>::max());
  typedef std::ratio_add<std::ratio<1, 3>, std::ratio<1, 6>>::type half;
  typedef std::ratio_multiply<std::mega, std::milli>::type kilo_;
  // 1/3 + 1/6 reduces to 1/2, and 1000000 times 1/1000 to 1000/1; ratios are held in lowest terms,
  // so 2/4 equals half.
  printf("ratio %lld/%lld %lld/%lld %d %d\n", (long long)half::num, (long long)half::den, (long long)kilo_::num, (long long)kilo_::den,
         std::ratio_less<std::ratio<2, 7>, std::ratio<1, 3>>::value, std::ratio_equal<half, std::ratio<2, 4>>::value);
  printf("tt %d %d %d %d %d %d\n", std::is_same<std::decay<const int(&)[3]>::type, const int*>::value,
         std::is_convertible<int*, const void*>::value, std::is_base_of<std::exception, std::bad_alloc>::value,
         std::is_trivially_copyable<std::pair<int,int>>::value, std::is_nothrow_move_constructible<std::string>::value,
         std::is_polymorphic<std::exception>::value);
  // Extent with index 1 asks for the second dimension, 4, while rank counts the three dimensions.
  printf("tt %d %d %d %d\n", (int)std::alignment_of<double>::value, (int)std::extent<int[3][4], 1>::value, (int)std::rank<int[1][2][3]>::value,
         std::is_same<std::common_type<char, short, unsigned>::type, unsigned>::value);
  // plus<int>(int, int) is a function type used as notation for calling a plus<int> with two ints.
  printf("tt %d %d %d\n", std::is_same<std::make_unsigned<long>::type, unsigned long>::value, std::is_same<std::underlying_type<std::float_denorm_style>::type, int>::value,
         std::is_same<std::result_of<std::plus<int>(int, int)>::type, int>::value);
  std::vector<int> g{12, 18, 24};
  printf("minmax %d %d\n", *std::min_element(g.begin(), g.end()), std::max({3, 9, 1}));
  // The even values are -2, 0, 2, 4 and 6, so the count is 5.
  std::vector<int> cp; std::copy_if(v.begin(), v.end(), std::back_inserter(cp), [](int x) { return x % 2 == 0; });
  printf("cp %d\n", (int)cp.size());

  return 0;
}
