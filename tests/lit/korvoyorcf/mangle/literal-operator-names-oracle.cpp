// The external names of literal operators: "li" <the suffix as a source
// name> and the parameter types, cooked and raw. Our object's symbols must
// be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
typedef decltype(sizeof 0) size_t;
unsigned long long operator"" _k(unsigned long long v) { return v; }
long double operator"" _h(long double v) { return v; }
int operator"" _len(const char*, size_t n) { return (int)n; }
int operator"" _w(const wchar_t*, size_t n) { return (int)n; }
char operator"" _up(char c) { return c; }
int operator"" _raw(const char* s) { return s[0]; }
namespace units {
int operator"" _cm(unsigned long long v) { return (int)v; }
}
int use() { using namespace units; return 1_cm; }
