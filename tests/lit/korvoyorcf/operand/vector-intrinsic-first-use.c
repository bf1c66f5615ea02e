// The variants of a vector intrinsic are declared when the unit first names
// it, wherever that is: in a macro's expansion, deep in a block, in C++
// inside a linkage specification or a namespace. They are file-scope routines all the same
// (later functions call them, a namespace's own routine of the name is
// another one), and rows the unit never names are not declared at all.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen -tr1 %s > %t.out 2> %t.err
// RUN: count 0 < %t.err
// RUN: FileCheck --check-prefix=IL %s < %t.out
// RUN: not grep -q 'ROUTINE sc_extern vec_xor' %t.out
// RUN: %korvoyorcf -Xc=cp --no_code_gen %S/Inputs/vector-intrinsic-first-use.cpp > %t.cxx 2>&1 || true
// RUN: not grep -i error %t.cxx
// A program's own declaration of a row's name still meets the variants.
// RUN: printf 'int vec_add(int);\n' > %t.own.c
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen %t.own.c 2>&1 | FileCheck --check-prefix=OWN %s
// OWN: error: declaration is incompatible with "vector {{.*}} vec_add(
// IL-DAG: ROUTINE sc_extern vec_add/vec_add Vsigned_long(Vsigned_long,Vsigned_long)
// IL-DAG: ROUTINE sc_extern vec_sub/vec_sub Vsigned_long(Vsigned_long,Vsigned_long)
// IL-DAG: ROUTINE sc_extern vec_ld/vec_ld Vfloat(int,const float*)
#define ADD(a, b) vec_add(a, b)
typedef vector signed int Vsi;
Vsi f(Vsi a) {
  if (a[0]) {
    for (;;) {
      Vsi t = ADD(a, a);
      return t;
    }
  }
  return a;
}
Vsi g(Vsi a) { return vec_add(a, vec_sub(a, a)); }
vector float h(const float *p) { return vec_ld(0, p); }
Vsi k(Vsi a) { return vec_sub(vec_add(a, a), a); }
