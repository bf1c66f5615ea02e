// Standard containers over a class still incomplete where they are named:
// a tree over std::list of its own class, a directory tree over std::map
// of its own class (the map's pair needs the class complete, which it is
// by the time the pair is made) and a class keeping its parts through
// std::unique_ptr in a std::vector over a class defined after it. The
// output is the GNU build's.
// CXX_LIBRARY
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: list 13 169
// CHECK: map 4 usr/lib/x.so
// CHECK: pimpl 3 60
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Node {
  int v;
  std::list<Node> kids;
};
Node grow(int depth, int v) {
  Node n;
  n.v = v;
  if (depth > 0)
    for (int i = 1; i <= 3; ++i) n.kids.push_back(grow(depth - 1, v * 3 + i));
  return n;
}
int count_nodes(const Node& n, int* sum) {
  int c = 1;
  *sum += n.v;
  for (std::list<Node>::const_iterator k = n.kids.begin(); k != n.kids.end(); ++k) c += count_nodes(*k, sum);
  return c;
}

struct Dir {
  std::map<std::string, Dir> sub;
};
void add(Dir& d, const char* path) {
  Dir* at = &d;
  std::string part;
  for (const char* p = path;; ++p) {
    if (*p == '/' || !*p) {
      at = &at->sub[part];
      part.clear();
      if (!*p) break;
    } else {
      part += *p;
    }
  }
}
int count_dirs(const Dir& d) {
  int c = 0;
  for (std::map<std::string, Dir>::const_iterator i = d.sub.begin(); i != d.sub.end(); ++i) c += 1 + count_dirs(i->second);
  return c;
}

struct Part;
struct Machine {
  std::vector<std::unique_ptr<Part>> parts;
  Machine();
  ~Machine();
  int total() const;
};
struct Part {
  int weight;
};
Machine::Machine() {
  for (int i = 1; i <= 3; ++i) parts.push_back(std::unique_ptr<Part>(new Part{i * 10}));
}
Machine::~Machine() {}
int Machine::total() const {
  int t = 0;
  for (const std::unique_ptr<Part>& p : parts) t += p->weight;
  return t;
}

int main() {
  int sum = 0;
  int n = count_nodes(grow(2, 1), &sum);
  std::printf("list %d %d\n", n, sum);
  Dir root;
  add(root, "usr/lib/x.so");
  add(root, "usr/bin");
  std::string deepest = "usr/lib/" + root.sub["usr"].sub["lib"].sub.begin()->first;
  std::printf("map %d %s\n", count_dirs(root), deepest.c_str());
  Machine m;
  std::printf("pimpl %d %d\n", (int)m.parts.size(), m.total());
  return 0;
}
