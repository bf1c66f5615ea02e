// Under the full allocators each expanded block drops the operations whose
// result nothing reads: the copy of an ignored call result out of r3 goes
// (trace -tt17,1 shows it); a value that leaves the block in a register
// stays, as do the stores and calls. The simple allocator (-O0) keeps the
// block as expanded.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -tt17,1 -s %t.s %s > %t.trace
// RUN: FileCheck --input-file=%t.s %s
// RUN: FileCheck --check-prefix=TRACE --input-file=%t.trace %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tt17,1 -s %t.o0.s %s | count 0

int g(int);

void ignored(int a) { g(a); g(a + 1); }
// CHECK-LABEL: .ignored:
// CHECK:       bl .g
// CHECK-NEXT:  nop
// CHECK-NOT:   {{or %r[0-9]+,%r3,%r3}}
// CHECK:       .size .ignored

int across(int a, int b) {
  int x = a + b;
  if (a > 0) x = g(x);
  return x;
}
// CHECK-LABEL: .across:
// CHECK:       add
// CHECK:       bl .g
// CHECK:       .size .across

// TRACE:      BB:{{[0-9]+}} -- Before Dead Op Removal
// TRACE:      <cgr> Removing dead operation:
// TRACE-NEXT: or TN{{[0-9]+}},TN{{[0-9]+}},TN{{[0-9]+}}
// TRACE:      -- After Dead Op Removal
