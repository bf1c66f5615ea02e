// What an inline definition of a function with external linkage may not
// do (C99): name an identifier with internal linkage (1045) or define a
// modifiable static object (1044). Checked at the end of the unit, since a
// later "extern" declaration makes the definition an external one, which
// may do both. In ANSI mode errors with --strict, warnings without (as the
// cross gcc with and without -pedantic-errors), discretionary errors in GNU
// C from version 4.3, which takes the C99 rules (gcc only warns there).
// Older GNU C follows the GNU inline rules, which these checks do not
// apply to (gcc warns for "extern inline" there).
// RUN: not %korvoyorcf -Xc=ansi+c99 --strict --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=ALL,STRICT %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=ALL,RELAXED %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --gnu_version=40300 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=MIXED %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=GNU %s --allow-empty

static int g;
static int sf(void) { return 1; }
enum { E = 3 };

inline int names_static(void) { return g + sf() + E; }
// STRICT-DAG: c99-inline-checks.c([[@LINE-1]],39): error 1045: an entity with internal linkage cannot be referenced within an inline function with external linkage
// STRICT-DAG: c99-inline-checks.c([[@LINE-2]],43): error 1045: an entity with internal linkage
// RELAXED-DAG: c99-inline-checks.c([[@LINE-3]],39): warning 1045: an entity with internal linkage
// RELAXED-DAG: c99-inline-checks.c([[@LINE-4]],43): warning 1045: an entity with internal linkage
inline int counts(void) { static int n; static const int k = 1; return ++n + k; }
// STRICT-DAG: c99-inline-checks.c([[@LINE-1]],37): error 1044: a variable with static storage duration cannot be defined within an inline function
// RELAXED-DAG: c99-inline-checks.c([[@LINE-2]],37): warning 1044: a variable with static storage duration
inline int block_extern(void) { extern int g; return sizeof g; }
// STRICT-DAG: c99-inline-checks.c([[@LINE-1]],60): error 1045:
// RELAXED-DAG: c99-inline-checks.c([[@LINE-2]],60): warning 1045:
// MIXED: c99-inline-checks.c([[@LINE-3]],60): error 1045-D: an entity with internal linkage

// External definitions: a later extern declaration, an earlier declaration
// without inline, "extern inline", or a static routine.
inline int made_external(void) { static int n; return g + ++n; }
extern int made_external(void);
int declared_first(void);
inline int declared_first(void) { return g; }
extern inline int extern_inline(void) { return sf(); }
static inline int internal(void) { static int n; return g + ++n; }

// Only in ANSI mode: an inline function never defined.
inline int never_defined(void);
// ALL-DAG: c99-inline-checks.c([[@LINE-1]],11): error 1066: a definition is required for inline function "never_defined(void)"

int main(void) {
  return names_static() + counts() + block_extern() + made_external() + declared_first() + extern_inline() +
         internal();
}
// GNU-NOT: {{.}}
