// A handler parameter the user leaves unnamed is described by its type in
// the handler's block, with no name and no declaration, as g++ describes
// it: a class named only in such handlers is then known to the debugger
// ("No symbol \"Caught\" in current context" before).
// REQUIRES: powerpc64-linux-gnu-readelf, gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd+exceptions --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Caught' -ex 'ptype Pointed' -ex 'ptype Named' %t.o 2>&1 | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck --check-prefix=DIE %s
struct Caught { int c; };
struct Pointed { short p; };
struct Named { int n; };
void raise(int k);
int handle(int k) {
  try {
    raise(k);
  } catch (Caught &) {
    return 1;
  } catch (const Pointed *) {
    return 2;
  } catch (int) {
    return 3;
  } catch (Named n) {
    return n.n;
  }
  return 0;
}

// CHECK:      type = struct Caught {
// CHECK-NEXT:     int c;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Pointed {
// CHECK-NEXT:     short p;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Named {
// CHECK-NEXT:     int n;
// CHECK-NEXT: }

// The three unnamed parameters: a variable each, in a block of its own,
// with a location and a type only (a reference, a pointer, an int).
// DIE:         DW_TAG_lexical_block
// DIE-NEXT:    DW_AT_sibling
// DIE-NEXT:    DW_AT_low_pc
// DIE-NEXT:    DW_AT_high_pc
// DIE-NEXT:    DW_TAG_variable
// DIE-NEXT:    DW_AT_location {{.*}}DW_OP_bregx
// DIE-NEXT:    DW_AT_type {{.*}}: <0x[[T1:[0-9a-f]+]]>
// DIE-NEXT:    DW_AT_external
// DIE:         DW_TAG_lexical_block
// DIE-NEXT:    DW_AT_sibling
// DIE-NEXT:    DW_AT_low_pc
// DIE-NEXT:    DW_AT_high_pc
// DIE-NEXT:    DW_TAG_variable
// DIE-NEXT:    DW_AT_location {{.*}}DW_OP_bregx
// DIE-NEXT:    DW_AT_type {{.*}}: <0x[[T2:[0-9a-f]+]]>
// DIE-NEXT:    DW_AT_external
// DIE:         DW_TAG_lexical_block
// DIE-NEXT:    DW_AT_sibling
// DIE-NEXT:    DW_AT_low_pc
// DIE-NEXT:    DW_AT_high_pc
// DIE-NEXT:    DW_TAG_variable
// DIE-NEXT:    DW_AT_location {{.*}}DW_OP_bregx
// DIE-NEXT:    DW_AT_type {{.*}}: <0x[[T3:[0-9a-f]+]]>
// DIE-NEXT:    DW_AT_external
// DIE:         DW_TAG_lexical_block
// DIE:         DW_TAG_variable
// DIE-NEXT:    DW_AT_name {{.*}}: n
// DIE-DAG:     <[[T1]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_reference_type)
// DIE-DAG:     <[[T2]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_pointer_type)
// DIE-DAG:     <[[T3]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_base_type)
