// The tail padding of a base class is reused by the derived class's members
// unless the base is a POD in the C++98 sense (an aggregate with trivial
// special members and a standard layout, its class members such PODs too).
// Each line is a static assertion that the cross g++ (same data model) and
// korvoyorcf must both accept, in the standard and in the GNU dialect.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: powerpc-linux-gnu-g++ -mlong-double-64 -fsigned-char -funsigned-bitfields -std=c++11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=cp -Xstd=cpp11 --no_code_gen %s > %t.out 2>&1 || true
// RUN: FileCheck --allow-empty --implicit-check-not=error --input-file=%t.out %s
// RUN: %korvoyorcf -Xc=cp+gnu_ext --c++11 -Xgnuversion=470 --no_code_gen %s > %t.gnu 2>&1 || true
// RUN: FileCheck --allow-empty --implicit-check-not=error --input-file=%t.gnu %s
#define S(e) static_assert(e, #e)
template <class T> struct D : T { char z; };
// 13 bytes of data, 16 with padding: z goes after the padding of a POD
// (24) and into it (16) otherwise.
struct Pod { double d; int n; char c; };
struct PodDefaulted { double d; int n; char c; PodDefaulted() = default; };
struct PodStatic { double d; int n; char c; static int s; void f(); };
struct PodMember { Pod p; };
struct UserCtor { UserCtor() {} double d; int n; char c; };
struct Private { double d; int n; private: char c; };
struct UserDtor { ~UserDtor() {} double d; int n; char c; };
struct Initialized { double d; int n; char c = 1; };
struct UserAssign { double d; int n; char c; UserAssign& operator=(const UserAssign&) { return *this; } };
struct Empty {};
struct EmptyBase : Empty { double d; int n; char c; };
struct Hidden { private: char c; };
struct HiddenMember { double d; int n; Hidden h; };
S(sizeof(Pod) == 16 && sizeof(D<Pod>) == 24);
S(sizeof(D<PodDefaulted>) == 24);
S(sizeof(D<PodStatic>) == 24);
S(sizeof(D<PodMember>) == 24);
S(sizeof(D<UserCtor>) == 16);
S(sizeof(D<Private>) == 16);
S(sizeof(D<UserDtor>) == 16);
S(sizeof(D<Initialized>) == 16);
S(sizeof(D<UserAssign>) == 16);
S(sizeof(D<EmptyBase>) == 16);
S(sizeof(D<HiddenMember>) == 16);
// Without a template: the member lands at the same offset.
struct Derived : Pod { int extra; };
S(sizeof(Derived) == 24);
