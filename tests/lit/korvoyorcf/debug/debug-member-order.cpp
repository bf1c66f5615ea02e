// gdb lists a class's members in the order of their entries; they come as
// the reference compiler's do: static data members among the fields in
// the order the class declares them, also on one line (they followed the
// fields), and the instances of member function templates after the
// declared functions, the latest made first (they came in the order the
// routines were made).
// A class with a virtual-table pointer lists its constructors first unless
// the user declares its copy constructor (they came in declaration order).
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Buffer' -ex 'ptype Bird' -ex 'ptype Kept' -ex 'ptype Based' -ex 'ptype Counted' %t.o 2>&1 | FileCheck %s
struct Buffer {
  static int made;
  int data[4];
  static const int limit = 4;
  int n;
  Buffer() : n(0) { ++made; }
  template <class T> void append(T v) { if (n < limit) data[n++] = (int)v; }
  int size() const { return n; }
  template <class T> static T scaled(T v) { return v * 2; }
};
int Buffer::made;
struct Counted { Counted() { ++made; } int a; static int made; int w; static const int most = 9; };
int Counted::made = 0;
struct Animal { virtual int speak() const { return 1; } };
struct Bird : Animal { int speak() const override { return 2; } int wings = 2; Bird() {} Bird(int w) : wings(w) {} };
struct Kept { virtual int speak() const { return 1; } Kept() {} Kept(const Kept&) {} };
struct Base { int b; };
struct Based : virtual Base { int get() { return b; } Based() {} };
int main() {
  Bird bird(1);
  Kept k, k2(k);
  Based based;
  Buffer b;
  Counted c;
  b.append(3);
  b.append('A');
  return b.size() + Buffer::scaled(1.5) + Buffer::scaled(2) + bird.speak() + k2.speak() + based.get() + Bird().wings + c.w;
}

// CHECK:      type = struct Buffer {
// CHECK-NEXT:     static int made;
// CHECK-NEXT:     int data[4];
// CHECK-NEXT:     static const int limit;
// CHECK-NEXT:     int n;
// CHECK-NEXT:   public:
// CHECK-NEXT:     Buffer(void);
// CHECK-NEXT:     int size(void) const;
// CHECK-NEXT:     static int scaled<int>(int);
// CHECK-NEXT:     static double scaled<double>(double);
// CHECK-NEXT:     void append<char>(char);
// CHECK-NEXT:     void append<int>(int);
// CHECK-NEXT: }
// CHECK:      type = struct Bird : public Animal {
// CHECK-NEXT:     int wings;
// CHECK-NEXT:   public:
// CHECK-NEXT:     Bird(void);
// CHECK-NEXT:     Bird(int);
// CHECK-NEXT:     virtual int speak(void) const;
// CHECK-NEXT: }
// CHECK:      type = struct Kept {
// CHECK:          virtual int speak(void) const;
// CHECK-NEXT:     Kept(void);
// CHECK-NEXT:     Kept(const Kept &);
// CHECK-NEXT: }
// CHECK:      type = struct Based : public virtual Base {
// CHECK:          Based(void);
// CHECK-NEXT:     int get(void);
// CHECK-NEXT: }
// CHECK:      type = struct Counted {
// CHECK-NEXT:     int a;
// CHECK-NEXT:     static int made;
// CHECK-NEXT:     int w;
// CHECK-NEXT:     static const int most;
// CHECK-NEXT:   public:
// CHECK-NEXT:     Counted(void);
// CHECK-NEXT: }
