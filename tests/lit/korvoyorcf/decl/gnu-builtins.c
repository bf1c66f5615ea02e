/* GNU builtins are declared with their shapes: a call has the result type
   the builtin gives (checked through sizeof, which does not evaluate), no
   call is an implicit declaration, and the bit-counting ones fold.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | count 0
REQUIRES: powerpc64-linux-gnu-gcc
RUN: powerpc-linux-gnu-gcc -fsyntax-only -std=gnu99 %s
*/
typedef int long_result[sizeof(__builtin_expect(1L, 1L)) == sizeof(long) ? 1 : -1];
typedef int size_result[sizeof(__builtin_strlen("abc")) == sizeof(sizeof(0)) ? 1 : -1];
typedef int int_results[sizeof(__builtin_parityl(3ul)) + sizeof(__builtin_ffsll(4ll)) +
                        sizeof(__builtin_fpclassify(0, 1, 2, 3, 4, 1.0)) == 3 * sizeof(int) ? 1 : -1];
typedef int folded[__builtin_clz(1u) == 31 && __builtin_popcount(7u) == 3 &&
                   __builtin_ctzll(8ull) == 3 && __builtin_constant_p(3) ? 1 : -1];
