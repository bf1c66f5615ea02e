// Taking the address of an object marks only the variable that is the
// object: the pointer of `&p[0]`, `&*r` or `&s->b` is only read, and keeps
// its register (it was marked and lived in memory, reloaded at each use).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen -tr1 %s > %t.out 2> %t.err
// RUN: FileCheck %s < %t.out

// CHECK: VARIABLE sc_auto int* SEQ[[#]].[[#]] p/
int first(int *p) { int *q = &p[0]; return *q; }
// CHECK: VARIABLE sc_auto int* SEQ[[#]].[[#]] r/
int deref(int *r) { int *q = &*r; return *q; }
// CHECK: VARIABLE sc_auto struct-s* SEQ[[#]].[[#]] s/
struct s { int a, b; };
int member(struct s *s) { return *&s->b; }
// CHECK: VARIABLE sc_auto &t int[] SEQ[[#]].[[#]] a/
int array(void) { int a[4] = {1, 2, 3, 4}; int *q = &a[1]; return *q; }
// CHECK: VARIABLE sc_auto &t int SEQ[[#]].[[#]] x/
int scalar(void) { int x = 3; int *q = &x; return *q; }
// CHECK: VARIABLE sc_auto &t struct-s SEQ[[#]].[[#]] o/
int field(void) { struct s o = {1, 2}; int *q = &o.b; return *q; }
