/* -Xpva: locals whose every assignment is the same base plus an offset.
   A scalar always given one constant is that constant where it is read; a
   pointer always aimed at one place of a named object (CRC-constant, state
   2) has its dereferences localised, and with -Xpva=2 they become the
   member or element access of the object.  A pointer given two places or
   stepped (CRC-relative, state 3), a place inside a member, a union and a
   view of another type keep the dereference.  Trace -tt4,16 shows the
   states and the rewrites.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xpva=2 -Xreg=2 -tc51 -tt0-1,4 -tt4,16 -s %t.s %s > %t.two 2>&1
RUN: FileCheck --check-prefix=TWO %s < %t.two
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xpva=1 -Xreg=2 -tc51 -tt0-1,4 -s %t.s %s > %t.one 2>&1
RUN: FileCheck --check-prefix=ONE %s < %t.one
*/
struct S {
  int a;
  int b[4];
  short c;
};
union U {
  int i;
  float f;
};
struct S gs;
union U gu;

/* TWO:        CRC ID 'i.{{[0-9]+}}' replaced by constant
   TWO:        CRC DEREF OF q.{{[0-9]+}} in {{.*}} localized crc_st=2
   TWO-LABEL:  TREE AFTER
   TWO:        member
   TWO:        s.{{[0-9]+}}.b@4[I4:2]=k
   TWO-NEXT:   gs.a@0=I4:7
   TWO-NEXT:   j.{{[0-9]+}}=s.{{[0-9]+}}.b@4[I4:2]+I4:6
   ONE-LABEL:  TREE AFTER
   ONE:        member
   ONE:        *q.{{[0-9]+}}=I4:7
   ONE:        j.{{[0-9]+}}=*p.{{[0-9]+}}+I4:6
*/
int member(int k) {
  struct S s;
  int *p = &s.b[2];
  int *q;
  int i = 5, j;
  q = &gs.a;
  s.b[2] = k;
  *q = 7;
  j = i + 1 + *p;
  return j + gs.a;
}

/* TWO-LABEL:  TREE AFTER
   TWO:        kept
   TWO:        *p.{{[0-9]+}}=I4:1
   TWO:        *r.{{[0-9]+}}=I4:2
   TWO:        *(TO_TAS({{.*}},w.{{[0-9]+}}))=I2:3
   TWO:        *u.{{[0-9]+}}=I4:4
*/
int kept(int k) {
  int *p, *r, *u;
  char *w;
  p = &gs.b[0];
  if (k) p = &gs.b[1];
  *p = 1;
  r = &gs.b[0];
  r = r + 1;
  *r = 2;
  w = (char *)&gs.a + 2;
  *(short *)w = 3;
  u = &gu.i;
  *u = 4;
  return gs.b[0] + gu.i;
}

/* A pointer always given the null constant, read through twice where the
   program never goes: the constant put in its place keeps the pointer's
   type (a bare integer had no type to load by, and the IR builder stopped
   with an internal error).
   ONE:        null_base
   ONE:        v.{{[0-9]+}}=v.{{[0-9]+}}&*(*(TO_TAS({{.*}},U4:0)))
*/
int null_base(int k) {
  int **p = 0;
  int v = 3;
  if (k > 100) v &= **p;
  return v;
}
