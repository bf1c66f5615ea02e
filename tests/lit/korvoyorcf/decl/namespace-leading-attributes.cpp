// GNU attributes before a namespace's name mean what they mean after it:
// "inline namespace __attribute__((abi_tag("x"))) v1 {" was refused with
// "expected an identifier". The members of such namespaces are named as
// the cross g++ names them (the tags of an inline namespace are no part of
// its members' names); an alias takes no attributes in either place.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -Xgnuversion=470 --display_error_number -s %t/ours.o %s 2> %t/ours.err
// RUN: FileCheck --check-prefix=WARN %s < %t/ours.err
// RUN: powerpc-linux-gnu-g++ -std=c++11 -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -v "^TOC\.$" | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -Xgnuversion=470 --display_error_number -DBAD --no_code_gen %s 2>&1 | FileCheck --check-prefix=BAD %s

// WARN: (28,65): warning 1990: attribute "unused" does not apply here
// WARN-NOT: error
// WARN-NOT: warning
// BAD: (34,25): error 1112: attributes may not appear here
// BAD: (35,32): error 1112: attributes may not appear here

inline namespace __attribute__((abi_tag("x"))) v1 {
int f(int a) { return a; }
struct S { int g(); };
namespace w { inline namespace __attribute__((abi_tag("z"))) v2 { int h(int a) { return a + 1; } } }
}
int S::g() { return 2; }
inline namespace __attribute__((abi_tag("y"))) v3 __attribute__((unused)) { int k = 3; }
namespace __attribute__(()) plain { int m(int a) { return a * 2; } }
int use() { return f(1) + S().g() + w::h(2) + v1::w::v2::h(3) + k + plain::m(4); }

#ifdef BAD
namespace target {}
namespace __attribute__((unused)) alias1 = target;
namespace alias2 __attribute__((unused)) = target;
#endif
