// An explicit destructor call on an object of a class template instance,
// named by the template's own name (the instance's injected name, found in
// the object's class), by the template-id, or qualified; outside a template
// and inside one. Each call runs the destructor exactly once; a member
// typedef of the class names it too. The counts are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: plain 1 arrow 2 id 3 qualified 4 both 5 self 6
// CHECK-NEXT: template 3 destroyed 7
// CHECK-NEXT: tag 9
extern "C" int printf(const char*, ...);
void* operator new(decltype(sizeof 0), void* p) noexcept { return p; }

int destroyed;
int last_tag;
template <class T> struct VBox {
  typedef VBox Self;
  T t;
  explicit VBox(T v) : t(v) {}
  ~VBox() { ++destroyed; last_tag = int(t); }
};

// Destroys *slot three ways, rebuilding it between calls.
template <class U> int destroy_in_template(VBox<U>* slot) {
  int before = destroyed;
  slot->~VBox();
  new (slot) VBox<U>(U(7));
  slot->~VBox<U>();
  new (slot) VBox<U>(U(8));
  slot->VBox<U>::~VBox();
  return destroyed - before;
}

int main() {
  alignas(VBox<int>) unsigned char raw[sizeof(VBox<int>)];
  VBox<int>* p = new (raw) VBox<int>(1);
  VBox<int>& v = *p;
  v.~VBox();
  int plain = destroyed;
  new (raw) VBox<int>(2);
  p->~VBox();
  int arrow = destroyed;
  new (raw) VBox<int>(3);
  v.~VBox<int>();
  int id = destroyed;
  new (raw) VBox<int>(4);
  v.VBox<int>::~VBox();
  int qualified = destroyed;
  new (raw) VBox<int>(5);
  p->VBox<int>::~VBox<int>();
  int both = destroyed;
  new (raw) VBox<int>(6);
  v.~Self();
  printf("plain %d arrow %d id %d qualified %d both %d self %d\n", plain, arrow, id, qualified, both, destroyed);

  alignas(VBox<long>) unsigned char raw_long[sizeof(VBox<long>)];
  VBox<long>* q = new (raw_long) VBox<long>(6);
  destroyed = 4;
  int in_template = destroy_in_template(q);
  printf("template %d destroyed %d\n", in_template, destroyed);
  new (raw_long) VBox<long>(9);
  q->~VBox();
  printf("tag %d\n", last_tag);
  return 0;
}
