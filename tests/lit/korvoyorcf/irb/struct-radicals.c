/* At -Xxopt=4 and above, after the constant propagation, small local
   structures and arrays used only through members and constant elements
   become one variable per part ("name!serial!member", ".index" for an
   element); a whole copy becomes one assignment per part, the other
   side's indexes (but constants) held first in temporaries.  The address
   taken, a union, a volatile, 20 parts or more or an index that is a value
   keep a variable whole.  Assignments to scalar locals nothing reads are
   dropped first.  -tc51 turns the breaking up off; -tc212 skips it with a
   trace line (-tt4,16 traces the decisions).
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -Xreg=2 -tt0-1,4 -s %t.s %s > %t.tree 2>&1
RUN: FileCheck --check-prefix=TREE %s < %t.tree
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -Xreg=2 -tt4,16 -s %t.s %s > %t.trace 2>&1
RUN: FileCheck --check-prefix=TRACE %s < %t.trace
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -Xreg=2 -tc51 -tt0-1,4 -s %t.s %s > %t.off 2>&1
RUN: FileCheck --check-prefix=OFF %s < %t.off
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -Xreg=2 -tc212 -tt4,16 -s %t.s %s > %t.skip 2>&1
RUN: FileCheck --check-prefix=SKIP %s < %t.skip

TRACE-DAG: VAR 's.{{[0-9]+}}' determined to be breakable. STRUCT
TRACE-DAG: VAR 't.{{[0-9]+}}' determined to be breakable. STRUCT
TRACE-DAG: VAR 'a.{{[0-9]+}}' determined to be breakable. ARRAY
TRACE-DAG: VAR 'p.{{[0-9]+}}' determined to be NOT breakable. STRUCT
TRACE-DAG: VAR 'ix.{{[0-9]+}}' determined to be NOT breakable. ARRAY
TRACE-DAG: Before scan3: 'u.{{[0-9]+}}' known NOT breakable.
TRACE-DAG: Before scan3: volatile 'v.{{[0-9]+}}' is NOT breakable.
TRACE-DAG: Before scan3: 'big.{{[0-9]+}}' known NOT breakable.
TRACE-DAG: VAR 'unused.{{[0-9]+}}' determined to be unused

SKIP: Skipping Convert_Structs_To_Radicals for function "copies" (Before inlining)
SKIP: Skipping Convert_Structs_To_Radicals for function "copies" (After inlining)
SKIP-NOT: breakable
*/
struct P {
  int x;
  short y;
};
union U {
  int i;
  float f;
};
struct Big {
  int v[20];
};
int take(struct P *);

/* TREE-LABEL: TREE AFTER
   TREE:       copies
   TREE:       [[S:s\.[0-9]+![0-9]+]]!x=k
   TREE:       TO_BLOCK
   TREE-NEXT:  [[T:t\.[0-9]+![0-9]+]]!x=[[S]]!x
   TREE:       return [[T]]!x+I4:2
   OFF-LABEL:  TREE AFTER
   OFF:        copies
   OFF:        t.{{[0-9]+}}=s.{{[0-9]+}}
*/
int copies(int k) {
  struct P s, t;
  s.x = k;
  s.y = 2;
  t = s;
  return t.x + t.y;
}

/* TREE-LABEL: TREE AFTER
   TREE:       elements
   TREE:       a.{{[0-9]+}}!{{[0-9]+}}.0=k
   OFF-LABEL:  TREE AFTER
   OFF:        elements
   OFF:        a.{{[0-9]+}}[I4:0]=k
*/
int elements(int k) {
  int a[3];
  a[0] = k;
  a[1] = a[0] + 1;
  a[2] = a[1] * k;
  return a[2];
}

/* TREE-LABEL: TREE AFTER
   TREE:       kept
   TREE:       take(&(p.{{[0-9]+}}))
   TREE:       ix.{{[0-9]+}}[k]
*/
int kept(int k) {
  struct P p;
  union U u;
  volatile struct P v;
  struct Big big;
  int ix[2];
  p.x = k;
  p.y = 1;
  u.i = k;
  v.x = k;
  big.v[0] = k;
  ix[0] = 1;
  ix[1] = 2;
  return take(&p) + u.i + v.x + big.v[0] + ix[k];
}

/* The index reads the part the copy writes first: it is held before.
   TREE-LABEL: TREE AFTER
   TREE:       indexed
   TREE:       [[S:s\.[0-9]+![0-9]+]]!x=k
   TREE-NEXT:  TO_BLOCK
   TREE-NEXT:  [[I:\.rad]]=[[S]]!x
   TREE-NEXT:  [[S]]!x=ctab[[[I]]].x@0
   TREE-NEXT:  [[S]]!y=ctab[[[I]]].y@4
*/
static const struct P ctab[4] = {{1, 2}, {3, 4}};
int indexed(int k) {
  struct P s;
  s.x = k;
  s = ctab[s.x];
  return s.x + s.y;
}

int dead(int k) {
  int unused = k * 3;
  return k;
}
