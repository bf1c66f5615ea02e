// The dump shows the signedness a bit field was given, not its declared
// type's: a plain int field is unsigned on this target unless
// --signed_bit_fields says otherwise; `signed int` stays signed either way.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen -tr1 %s | FileCheck --check-prefix=PLAIN %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --signed_bit_fields --no_code_gen -tr1 %s | FileCheck --check-prefix=SIGNED %s
struct S { int x : 4; signed int y : 3; unsigned z : 2; } s;
// PLAIN: int NND x:u4
// PLAIN: int NND y:s3
// PLAIN: unsigned_int NND z:u2
// SIGNED: int NND x:s4
// SIGNED: int NND y:s3
// SIGNED: unsigned_int NND z:u2
