// The external names of conversion function template instances: "cv" and
// the result type over the template's parameters (value, pointer and
// const reference forms), a const member, a class in a namespace, and a
// local static of an instance. Our object's symbols must be the reference
// compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

struct Any { int v; template<class T> operator T() const { return T(v) + T(1); } template<class T> operator T*() { return 0; } };
namespace q { struct B { template<class T> operator const T&() const { static T t; return t; } }; }
int f() { Any a{41}; int i = a; double d = a; char* p = a; q::B b; const long& l = b; return i + (int)d + (p ? 1 : 0) + (int)l; }
