// Base type DIEs are named by the compiler's type codes, not as the GNU
// compilers spell them: "short" (not "short int"), "unsigned long long"
// (not "long long unsigned int"), "bool" in C as in C++ (not "_Bool"),
// and the complex types "complex" and "double complex" with the complex
// float encoding (3). char16_t and char32_t are UTF characters (16), as
// the debuggers print them (they were the unsigned integers they are laid
// out as). The cross-check
// against the reference compiler (tests/e2e/debug_types.py) maps its
// spellings onto these.
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -g -s %t.c.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.c.o | awk -f %S/Inputs/var-base-types.awk | sort | FileCheck --check-prefix=C %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -x c++ -O0 -g -s %t.cpp.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.cpp.o | awk -f %S/Inputs/var-base-types.awk | sort | FileCheck --check-prefix=CXX %s
#ifdef __cplusplus
bool v_bool;
char16_t v_c16;
char32_t v_c32;
wchar_t v_wide;
#else
_Bool v_bool;
_Complex float v_cfloat;
_Complex double v_cdouble;
_Complex long double v_cldouble;
#endif
short v_short;
unsigned short v_ushort;
long v_long;
unsigned long v_ulong;
long long v_llong;
unsigned long long v_ullong;
signed char v_schar;
char v_char;
// C:      v_bool : bool/1/2
// C-NEXT: v_cdouble : double complex/16/3
// C-NEXT: v_cfloat : complex/8/3
// C-NEXT: v_char : char/1/6
// C-NEXT: v_cldouble : double complex/16/3
// C-NEXT: v_llong : long long/8/5
// C-NEXT: v_long : long/4/5
// C-NEXT: v_schar : signed char/1/6
// C-NEXT: v_short : short/2/5
// C-NEXT: v_ullong : unsigned long long/8/7
// C-NEXT: v_ulong : unsigned long/4/7
// C-NEXT: v_ushort : unsigned short/2/7
// CXX:      v_bool : bool/1/2
// CXX-NEXT: v_c16 : char16_t/2/16
// CXX-NEXT: v_c32 : char32_t/4/16
// CXX-NEXT: v_char : char/1/6
// CXX-NEXT: v_llong : long long/8/5
// CXX-NEXT: v_long : long/4/5
// CXX-NEXT: v_schar : signed char/1/6
// CXX-NEXT: v_short : short/2/5
// CXX-NEXT: v_ullong : unsigned long long/8/7
// CXX-NEXT: v_ulong : unsigned long/4/7
// CXX-NEXT: v_ushort : unsigned short/2/7
// CXX-NEXT: v_wide : wchar_t/2/7
