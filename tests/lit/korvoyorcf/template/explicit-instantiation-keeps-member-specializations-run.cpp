// An explicit instantiation of a class template instance whose member
// functions (one of two overloads, a virtual one) were explicitly
// specialized, declared before the template's definitions of them and
// defined after (as the C++ library's collate<char> and numpunct<char>
// are): the directive defines the other members from the template and
// leaves the specializations as they are. Before, error 248 (already
// defined) at the template's definition. The program runs as g++'s does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck --check-prefix=SYMS %s
// SYMS-DAG: T ._ZNK5TableIcE4sizeEv
// SYMS-DAG: T ._ZNK5TableIcE4nameEi
// SYMS-DAG: W ._ZNK5TableIcE4nameEv
// SYMS-DAG: W ._ZNK5TableIcE5twiceEv
// SYMS-DAG: T ._ZNK5TableIcE6weightEv
#include <stdio.h>

template <typename T>
struct Table {
  int size() const;
  int twice() const;
  const char *name() const;
  const char *name(int) const;
  virtual int weight() const;
  virtual ~Table() {}
};
template <> int Table<char>::size() const;
template <> const char *Table<char>::name(int) const;
template <> int Table<char>::weight() const;

template <typename T> int Table<T>::size() const { return 1; }
template <typename T> int Table<T>::twice() const { return 2 * size(); }
template <typename T> const char *Table<T>::name() const { return "generic"; }
template <typename T> const char *Table<T>::name(int) const { return "generic(int)"; }
template <typename T> int Table<T>::weight() const { return 10; }

extern template struct Table<char>;
template <> int Table<char>::size() const { return 21; }
template <> const char *Table<char>::name(int) const { return "char(int)"; }
template <> int Table<char>::weight() const { return 30; }
template struct Table<char>;

int main() {
  Table<char> c;
  Table<int> i;
  const Table<char> &as_base = c;
  // CHECK: 21 42 generic char(int) 30
  printf("%d %d %s %s %d\n", c.size(), c.twice(), c.name(), c.name(1), as_base.weight());
  // CHECK: 1 2 generic generic(int) 10
  printf("%d %d %s %s %d\n", i.size(), i.twice(), i.name(), i.name(1), i.weight());
  return 0;
}
