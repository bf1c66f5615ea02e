// Under -Xsched an expanded block drops a copy D = S whose value stays in
// the block: the later reads of D read S (trace -tt17,2). Copies into the
// argument and result registers stay, and so does every copy without
// -Xsched or with -td16.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xsched=1 -tt17,2 -s %t.s %s > %t.trace
// RUN: FileCheck %s < %t.trace
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -tt17,2 -s %t.plain.s %s > %t.plain
// RUN: FileCheck --allow-empty --check-prefix=PLAIN %s < %t.plain
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xsched=1 -td16 -tt17,2 -s %t.off.s %s > %t.off
// RUN: FileCheck --allow-empty --check-prefix=PLAIN %s < %t.off

int g(int);
int f(int x, int y) { int a = x * y; int b = a; return g(b + 1) + b; }

// The reload of b after its store reads the stored register (its copy goes
// first), then the copy of g's result.
// CHECK:      <cgdd> Attempting to remove
// CHECK-NEXT: <cgr> ... renamed TN{{[0-9]+}} to TN{{[0-9]+}} (1).
// CHECK-NEXT: <cgr> ... renamed TN[[D:[0-9]+]] to TN[[S:[0-9]+]] (1).
// CHECK:      After TN renaming (cgopt)
// CHECK:      or TN10,TN{{[0-9]+}},TN{{[0-9]+}}
// CHECK:      bl .g
// CHECK:      extsw TN[[S]],
// CHECK-NOT:  TN[[D]]
// CHECK:      add TN{{[0-9]+}},TN[[S]],
// CHECK:      or TN18,TN{{[0-9]+}},TN{{[0-9]+}}

// PLAIN-NOT:  renamed
// PLAIN-NOT:  After TN renaming
