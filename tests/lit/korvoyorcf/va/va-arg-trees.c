// va_start steps from the last named parameter to the next 8-byte slot
// boundary (a char or a 3-byte structure sits right-justified in its
// slot); va_arg advances ap by whole slots, pads to the type's alignment
// past 4 bytes, and reads the value right-justified (address = new ap -
// size) after the step, as a statement of its own.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -s %t.o %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
typedef __builtin_va_list va_list;
struct s3 { char a, b, c; };
struct s12 { int a, b, c; };
struct v16 { int a[4]; } __attribute__((aligned(16)));

// CHECK-LABEL: before pre_irb: after_int
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(&(p)))+I4:4)
// CHECK: return *(TO_COMMA(ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))+I4:8),TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))-I4:4)))
int after_int(int p, ...) { va_list ap; __builtin_va_start(ap, p); return __builtin_va_arg(ap, int); }

// CHECK-LABEL: before pre_irb: after_double
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(&(p)))+I4:8)
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))&I4:7+I4:8+OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))),TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))-I4:8)
double after_double(double p, ...) { va_list ap; __builtin_va_start(ap, p); return __builtin_va_arg(ap, double); }

// CHECK-LABEL: before pre_irb: after_s3
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(&(p)))+I4:3)
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))+I4:8),TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))-I4:3))->b@1
int after_s3(struct s3 p, ...) { va_list ap; __builtin_va_start(ap, p); return __builtin_va_arg(ap, struct s3).b; }

// CHECK-LABEL: before pre_irb: after_s12
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(&(p)))+I4:16)
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))&I4:15+I4:16+OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))),TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(ap.{{[0-9]+}}))-I4:16))->a@0[I4:1]
int after_s12(struct s12 p, ...) { va_list ap; __builtin_va_start(ap, p); return __builtin_va_arg(ap, struct v16).a[1]; }

// A char parameter lies at 7 in its slot: the next slot is 1 byte on.
// CHECK-LABEL: before pre_irb: after_char
// CHECK: ap.{{[0-9]+}}=TO_TAS(TY{{[0-9]+}},OP_COPY4S(TO_TAS_LOG(&(p)))+I4:1)
int after_char(char p, ...) { va_list ap; __builtin_va_start(ap, p); return __builtin_va_arg(ap, long long); }

// va_end does nothing; va_copy is an assignment.
// CHECK-LABEL: before pre_irb: copies
// CHECK: aq.{{[0-9]+}}=ap.{{[0-9]+}}
int copies(int n, ...) { va_list ap, aq; __builtin_va_start(ap, n); __builtin_va_copy(aq, ap); __builtin_va_end(ap); return __builtin_va_arg(aq, int); }
