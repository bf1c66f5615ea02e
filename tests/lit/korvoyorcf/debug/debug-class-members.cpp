// The debugger lists a class's bases and members as the class declares
// them: direct bases in the order of the base clause, also a virtual base
// that an earlier base brought too; implicit member functions only when
// the object defines them (an empty class is "<no data fields>", a class
// of private data needs no access labels), while a used implicit copy
// constructor is described, artificial, for its definition to refer to; a
// private typedef is listed as private; a complex template argument is
// spelt as its base type is named, not as the lowering's structure.
// REQUIRES: powerpc64-linux-gnu-readelf, gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd --c++14 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype PPP' -ex 'ptype Mixed' -ex 'ptype Empty' -ex 'ptype Hidden' \
// RUN:   -ex 'ptype Holder' -ex 'ptype Lexer' \
// RUN:   -ex 'ptype Pair<double complex>' %t.o 2>&1 | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o > %t.info
// RUN: FileCheck --check-prefix=DIE %s < %t.info
// RUN: FileCheck --check-prefix=COPY %s < %t.info
// No class here uses an assignment: none is described.
// RUN: not grep -q 'operator=' %t.info
struct P { int p; };
struct PP : virtual P { int pp; };
struct PPP : PP, virtual P { int ppp; };
struct Q { int q; };
struct Mixed : Q, virtual P, PP { int m; };
struct Empty {};
class Hidden { int secret; };
struct Part { int v; Part() : v(1) {} Part(const Part &o) : v(o.v + 1) {} };
struct Holder { Part part; };
class Lexer {
  typedef int Count;
  Count n;
 public:
  typedef char Unit;
  Unit first;
  int get() { return n; }
};
template <class T> struct Pair { T a; };
Pair<_Complex double> complex_pair;
PPP ppp; Mixed mixed; Empty empty; Hidden hidden; Lexer lexer;
int main() {
  Holder a;
  Holder b = a;
  return b.part.v;
}

// CHECK:      type = struct PPP : public PP, public virtual P {
// CHECK-NEXT:     int ppp;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Mixed : public Q, public virtual P, public PP {
// CHECK-NEXT:     int m;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Empty {
// CHECK-NEXT:     <no data fields>
// CHECK-NEXT: }
// CHECK-NEXT: type = class Hidden {
// CHECK-NEXT:     int secret;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Holder {
// CHECK-NEXT:     Part part;
// CHECK-NEXT: }
// CHECK-NEXT: type = class Lexer {
// CHECK-NEXT:   private:
// CHECK-NEXT:     Count n;
// CHECK-NEXT:   public:
// CHECK-NEXT:     Unit first;
// CHECK-EMPTY:
// CHECK-NEXT:     int get(void);
// CHECK-EMPTY:
// CHECK-NEXT:   private:
// CHECK-NEXT:     typedef int Count;
// CHECK-NEXT:   public:
// CHECK-NEXT:     typedef char Unit;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Pair<double complex> [with T = double complex] {
// CHECK-NEXT:     T a;
// CHECK-NEXT: }

// The virtual base's location reads its offset from the table.
// DIE:      DW_AT_name {{.*}}: PPP
// DIE:      DW_TAG_inheritance
// DIE-NEXT: DW_AT_type
// DIE-NEXT: DW_AT_accessibility
// DIE-NEXT: DW_AT_virtuality : 0
// DIE-NEXT: DW_AT_data_member_location: 2 byte block: 23 0
// DIE:      DW_TAG_inheritance
// DIE-NEXT: DW_AT_type
// DIE-NEXT: DW_AT_accessibility
// DIE-NEXT: DW_AT_virtuality : 1
// DIE-NEXT: DW_AT_data_member_location: 7 byte block: 12 6 11 {{.*}}DW_OP_dup; DW_OP_deref; DW_OP_consts: {{[0-9]+}}; DW_OP_minus; DW_OP_deref; DW_OP_plus
// COPY:      DW_AT_name {{.*}}: Holder
// COPY-NEXT: DW_AT_byte_size
// COPY:      DW_AT_MIPS_linkage_name{{.*}}: _ZN6HolderC1ERKS_
// COPY-NEXT: DW_AT_accessibility
// COPY-NEXT: DW_AT_artificial : 1
// COPY-NEXT: DW_AT_declaration : 1
