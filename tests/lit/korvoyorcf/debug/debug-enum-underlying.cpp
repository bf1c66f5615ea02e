// The underlying type the debug information gives an enumeration: in GNU
// C++ (-Xc=cp) an unscoped enumeration without a base and without negative
// enumerators has unsigned int (as g++ describes it, and as gdb's ptype
// then shows "enum Color : unsigned int"); in standard C++ and with a
// negative enumerator or a base, the type it was laid out with.
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=cp+gnu_ext --c++11 -Xgnuversion=470 -O0 -g -s %t.gnu.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.gnu.o | awk -f %S/Inputs/enum-bases.awk | sort | FileCheck --check-prefix=GNU %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -g -s %t.cp.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.cp.o | awk -f %S/Inputs/enum-bases.awk | sort | FileCheck --check-prefix=GNU %s
// RUN: %korvoyorcf --c++ --c++11 -O0 -g -s %t.std.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.std.o | awk -f %S/Inputs/enum-bases.awk | sort | FileCheck --check-prefix=STD %s
enum Big { BA = 0x80000000u };
enum Color { Red, Green };
enum Fixed : int { FA };
enum Neg { NA = -1 };
enum Wide { WA = -1, WB = 0x80000000u };
enum class Scoped { SA };
Big b; Color c; Fixed f; Neg n; Wide w; Scoped s;
// GNU:      Big : unsigned int
// GNU-NEXT: Color : unsigned int
// GNU-NEXT: Fixed : int
// GNU-NEXT: Neg : int
// GNU-NEXT: Scoped : int
// GNU-NEXT: Wide : long long
// STD:      Big : unsigned int
// STD-NEXT: Color : int
// STD-NEXT: Fixed : int
// STD-NEXT: Neg : int
// STD-NEXT: Scoped : int
// STD-NEXT: Wide : long long
