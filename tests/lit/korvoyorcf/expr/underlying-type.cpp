// __underlying_type gives the integer type under an enumeration: the
// redeclarations show which type it is (a mismatch is error 148). The run
// ends at a later C++ stage that is not built yet, hence "not".
// RUN: not %korvoyorcf --c++ --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out --implicit-check-not=error
// RUN: not %korvoyorcf --c++ --c++11 --no_type_traits_helpers --display_error_number --no_code_gen %s 2>&1 \
// RUN:   | FileCheck %s --check-prefix=OFF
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
// F keeps the kind its enumerators chose (int).
extern UF uf;
extern int uf;
// CHECK: ([[@LINE+1]],22): error 148: declaration is incompatible with "UE ue"
extern short unsigned ue;
// CHECK: ([[@LINE+1]],8): error 2376: __underlying_type only applies to enumeration types
typedef __underlying_type(int) Bad;
