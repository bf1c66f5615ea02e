// The GNU vector_size attribute: 16-byte vectors of char, short, int, long
// and float elements are the VMX vector types (size, alignment, layout, the
// same type as the keyword form); on a typedef, a variable and a member.
// Every other size or element is an error, never the scalar type.
// REQUIRES: powerpc-linux-gnu-gcc
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -mlong-double-64 -fsigned-char -funsigned-bitfields -std=gnu11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --no_code_gen %s 2>&1 | count 0
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --no_code_gen -DERRORS %s 2>&1 | FileCheck %s
#define A(e) _Static_assert(e, #e)
#define SAME(a, b) A(__builtin_types_compatible_p(a, b))

typedef int v4si __attribute__((vector_size(16)));
typedef unsigned int v4su __attribute__((vector_size(16)));
typedef long v4sl __attribute__((vector_size(16)));
typedef short v8hi __attribute__((vector_size(16)));
typedef unsigned short v8hu __attribute__((vector_size(16)));
typedef signed char v16qi __attribute__((vector_size(16)));
typedef unsigned char v16qu __attribute__((vector_size(16)));
typedef float v4sf __attribute__((vector_size(16)));
typedef const int cv4si __attribute__((vector_size(16)));

SAME(v4si, vector signed int);
SAME(v4su, vector unsigned int);
SAME(v8hi, vector signed short);
SAME(v8hu, vector unsigned short);
SAME(v16qi, vector signed char);
SAME(v16qu, vector unsigned char);
SAME(v4sf, vector float);
A(sizeof(v4si) == 16 && _Alignof(v4si) == 16 && sizeof(v4sl) == 16 && sizeof(v16qu) == 16);
A(sizeof(cv4si) == 16);

struct S { char c; v4sf f; short m __attribute__((vector_size(16))); } s;
A(__builtin_offsetof(struct S, f) == 16 && __builtin_offsetof(struct S, m) == 32 && sizeof(struct S) == 48);
int object __attribute__((vector_size(16)));
A(sizeof(object) == 16 && __alignof__(object) == 16);
SAME(__typeof__(object), vector signed int);
v4si g = {1, 2, 3, 4};
// Among the specifiers, before the declarator (or the type), the attribute
// applies to the specified type just the same.
typedef short __attribute__((vector_size(16))) v8hi_before;
typedef __attribute__((vector_size(16))) unsigned char v16qu_first;
SAME(v8hi_before, vector signed short);
SAME(v16qu_first, vector unsigned char);
float __attribute__((vector_size(16))) before_object, *before_pointer;
SAME(__typeof__(before_object), vector float);
SAME(__typeof__(before_pointer), vector float *);

#ifdef ERRORS
// CHECK: vector-size.c([[@LINE+1]],{{[0-9]+}}): error: an attribute specifies a mode incompatible with "int"
typedef int e8 __attribute__((vector_size(8)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: vector_size_too_large
typedef int e32 __attribute__((vector_size(32)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: vector_size_must_be_power_of_two
typedef int e12 __attribute__((vector_size(12)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: vector_size_must_be_multiple_of_element_size
typedef double e2 __attribute__((vector_size(4)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: an attribute specifies a mode incompatible with "double"
typedef double ed __attribute__((vector_size(16)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: an attribute specifies a mode incompatible with "long long"
typedef long long ell __attribute__((vector_size(16)));
enum E { EA };
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: vector_size_attribute_on_enum_type
typedef enum E ee __attribute__((vector_size(16)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: vector_size_attribute_on_complex_type
typedef _Complex float ec __attribute__((vector_size(16)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: vector_size_attribute_requires_integral_floating_or_enum_type
typedef struct S es __attribute__((vector_size(16)));
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error: invalid argument to attribute "vector_size"
typedef int e0 __attribute__((vector_size(0)));
// The type is an error type, not int: no second message for its use.
// CHECK-NOT: error
e8 use_e8;
#endif
