// A braced list as the argument of an overloaded function or assignment
// operator converts to a class by the class's initializer-list constructor
// (the whole list its one argument) before its other constructors: "v =
// {1, 2}" with V(std::initializer_list<int>) was "no suitable assignment
// operator" (373); nested lists make elements the same way. Of two
// user-defined conversions the one that makes a std::initializer_list wins
// (Value({1, 2}) beside Value(Text), Text taking an initializer_list<char>,
// was ambiguous). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <initializer_list>
struct Text {
  int n;
  Text(const char*) : n(100) {}
  Text(std::initializer_list<char> l) : n(200 + (int)l.size()) {}
};
struct Value {
  int sum, count, how;
  Value() : sum(0), count(0), how(0) {}
  Value(int v) : sum(v), count(1), how(1) {}
  Value(double v) : sum((int)(v * 10)), count(1), how(2) {}
  Value(const char*) : sum(0), count(1), how(3) {}
  Value(Text t) : sum(t.n), count(1), how(4) {}
  Value(std::initializer_list<Value> l) : sum(0), count(0), how(5) {
    for (const Value& v : l) {
      sum += v.sum;
      count += v.count;
    }
  }
};
struct Pair {
  int a, b;
  Pair() : a(0), b(0) {}
  Pair(int x, int y) : a(x), b(y) {}
};
struct Ints {
  int total;
  Ints() : total(-1) {}
  Ints(std::initializer_list<int> l) : total(0) {
    for (int v : l) total = total * 10 + v;
  }
};
static int take(const Value& v) { return v.how * 1000 + v.sum; }
static int take(int) { return -1; }
static void show(const char* tag, const Value& v) { printf("%s %d %d %d\n", tag, v.sum, v.count, v.how); }
int main() {
  Value v;
  v = {"a", 2.5, 7};
  show("assign", v);
  v = {{1, 2}, 3};
  show("nested", v);
  show("direct", Value({1, 2}));
  printf("call %d %d\n", take({4, 5, 6}), take(3));
  Ints i;
  i = {1, 2, 3};
  Pair p;
  p = {4, 5};
  printf("%d %d %d\n", i.total, p.a, p.b);
  return 0;
}
