// The "unused" attribute: an entity declared with it (or of a type
// declared with it) gets no unused-entity message. "[[gnu::name]]" is the
// GNU attribute of that name in GNU C++ mode from GNU version 4.8; in
// standard C++ mode the namespace "gnu" is not known: the attribute is
// reported as unknown and dropped, so the unused-variable warnings stay.
// RUN: %korvoyorcf -Xc=cp+gnu_ext -Xgnuversion=480 --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=GNU --allow-empty %s
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=STD %s
// RUN: %korvoyorcf -Xc=cp+gnu_ext --display_error_number --no_code_gen -DOLD_SYNTAX %s 2>&1 | FileCheck --check-prefix=GNU --allow-empty %s

// GNU-NOT: {{warning|error}}
// STD-DAG: (22,2): warning 1111: unknown attribute "unused"
// STD-DAG: (23,13): warning 1111: unknown attribute "unused"
// STD-DAG: warning 178: variable "quiet" was declared but never referenced
// STD-DAG: warning 178: variable "unseen" was declared but never referenced
// STD-NOT: variable "{{ignored|through_type}}"
#ifdef OLD_SYNTAX
__attribute__((unused)) static int quiet;
void f() { __attribute__((unused)) int unseen; }
static int helper() __attribute__((unused));
static int helper() { return 1; }
#else
[[gnu::unused]] static int quiet;
void f() { [[gnu::unused]] int unseen; }
#endif
typedef int spare __attribute__((unused));
void g() { spare through_type; }
