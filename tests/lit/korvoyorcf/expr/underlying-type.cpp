// __underlying_type gives the integer type under an enumeration: the
// redeclarations show which type it is (a mismatch is error 148). The run
// ends at a later C++ stage that is not built yet, hence "not".
// RUN: not %korvoyorcf --c++ --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out --implicit-check-not=error
// RUN: not %korvoyorcf --c++ --c++11 --no_type_traits_helpers --display_error_number --no_code_gen %s 2>&1 \
// RUN:   | FileCheck %s --check-prefix=OFF
// GNU C++ takes the unsigned counterpart when no enumerator is negative.
// RUN: not %korvoyorcf -Xc=cp+gnu_ext --c++11 --gnu_version=40700 --display_error_number --no_code_gen %s > %t.gnu 2>&1
// RUN: FileCheck %s --check-prefix=GNU < %t.gnu --implicit-check-not=error
enum G : unsigned char { g1 };
enum class E : short { e1 };
enum F { f1 = 1 };
typedef __underlying_type(G) UG;
// OFF: ([[@LINE-1]],8): error 1558: "__underlying_type" not allowed in current mode
typedef __underlying_type(E) UE;
typedef __underlying_type(F) UF;
extern UG ug;
extern unsigned char ug;
extern UE ue;
extern short ue;
// F keeps the kind its enumerators chose (int); GNU C++ gives unsigned int
// (a nonstandard mode has no __GNUG__).
extern UF uf;
#ifdef __GNUG__
extern unsigned uf;
#else
extern int uf;
#endif
// A negative enumerator keeps int in every mode; wide values take the
// first kind that holds them, unsigned already.
enum N { n1 = -1, n2 };
enum W { w1 = 0x80000000u };
enum WN { wn1 = -1, wn2 = 0x80000000u };
extern __underlying_type(N) un;
extern int un;
extern __underlying_type(W) uw;
extern unsigned uw;
extern __underlying_type(WN) uwn;
extern long long uwn;
// An enumeration with a base keeps it.
enum class S { s1 };
enum B : int { b1 };
extern __underlying_type(S) us;
extern int us;
extern __underlying_type(B) ub;
extern int ub;
// CHECK: ([[@LINE+2]],22): error 148
// GNU: ([[@LINE+1]],22): error 148: declaration is incompatible with "UE ue"
extern short unsigned ue;
// CHECK: ([[@LINE+2]],8): error 2376
// GNU: ([[@LINE+1]],8): error 2376: __underlying_type only applies to enumeration types
typedef __underlying_type(int) Bad;
