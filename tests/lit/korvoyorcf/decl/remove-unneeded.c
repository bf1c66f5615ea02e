// With --remove_unneeded_entities the definitions with external linkage stay
// in the IL (initialized, tentative, and of a structure type, which keeps the
// structure) with what they use; unreferenced statics, declarations without
// definition and unused types go. Without the switch everything stays.
// RUN: %korvoyorcf -Xc=ansi+c99 --no_code_gen -tr1 --remove_unneeded_entities %s 2>/dev/null | FileCheck --check-prefix=REMOVE %s --implicit-check-not=hidden/ --implicit-check-not=declared_only/ --implicit-check-not=unused/unused
// RUN: %korvoyorcf -Xc=ansi+c99 --no_code_gen -tr1 %s 2>/dev/null | FileCheck --check-prefix=KEEP %s

int used = 1;
static int hidden = 2;
struct kept { int a; } v;
struct unused { int b; };
extern int declared_only;
int tentative;
static int referenced;
int *via = &referenced;
int late_init;
int late_init = 4;

// REMOVE-DAG: kept/kept
// REMOVE-DAG: VARIABLE sc_unspecified int {{.*}} used/ ND
// REMOVE-DAG: VARIABLE sc_unspecified struct-kept {{.*}} v/ ND
// REMOVE-DAG: VARIABLE sc_unspecified int {{.*}} tentative/ ND
// REMOVE-DAG: VARIABLE sc_static {{.*}}int {{.*}} referenced/
// REMOVE-DAG: VARIABLE sc_unspecified {{.*}} via/ ND
// REMOVE-DAG: VARIABLE sc_unspecified int {{.*}} late_init/ ND

// KEEP-DAG: unused/unused
// KEEP-DAG: VARIABLE sc_static int {{.*}} hidden/
// KEEP-DAG: VARIABLE sc_extern int {{.*}} declared_only/
