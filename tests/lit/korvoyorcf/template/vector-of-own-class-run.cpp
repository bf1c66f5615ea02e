// A class with a std::vector of itself (a tree's nodes): the vector's
// member classes (its temporary value, over the element type) are made
// only when named, once the element class is complete. The output is the
// GNU build's.
// CXX_LIBRARY
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 5 3 1613 54
// CHECK: 12 1 1 4
#include <cstdio>
#include <vector>
struct Node {
  int v;
  std::vector<Node> kids;
};
Node build(int depth, int v) {
  Node n;
  n.v = v;
  if (depth > 0)
    for (int i = 0; i < 3; ++i) n.kids.push_back(build(depth - 1, v * 3 + i));
  return n;
}
int sum(const Node& n, int* count) {
  int s = n.v;
  ++*count;
  for (const Node& k : n.kids) s += sum(k, count);
  return s;
}

// The same shape without the library: a member class whose members need
// the argument complete, one named in the body (a member of its type), one
// with a declarator, one named only by a member function and by its
// qualified name.
template <class T> struct Box {
  struct Slot {
    union Raw {
      unsigned char b;
      T t;
    };
    Raw raw;
    T* get() { return &raw.t; }
  };
  struct Count { int n; };
  Count count;
  struct Link { T* p; } link;
  int slot_size() const { return sizeof(Slot); }
  T* items;
};
struct Item {
  int v;
  Box<Item> box;
};
int main() {
  Node root = build(3, 1);
  root.kids.emplace_back();
  root.kids.insert(root.kids.begin(), root.kids[1]);
  int count = 0;
  int s = sum(root, &count);
  std::printf("%zu %zu %d %d\n", root.kids.size(), root.kids[0].kids.size(), s, count);
  Item it{};
  it.box.count.n = 1;
  it.box.link.p = &it;
  Box<Item>::Slot slot;
  slot.get()->v = 4;
  std::printf("%d %d %d %d\n", it.box.slot_size() == (int)sizeof(Item) ? 12 : 0, it.box.count.n,
              it.box.link.p == &it, slot.get()->v);
}
