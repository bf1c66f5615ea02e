// Two units share functions and variables whose names carry ABI tags: the
// library's "cxx11" (std::string, std::list, std::vector<std::string>
// results and variables, a static data member, a function template's
// instance, whose spelled result carries it already) and their own. The
// program runs as g++'s does, and the names of each unit are the names g++
// gives them (std::locale::name() of g++'s library among them).
// CXX_LIBRARY
// UNIT: Inputs/abi-tag-library-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo "exit $?"' > %t/ours.out
// RUN: sh -c 'cat %t/ref.out; echo "exit 0"' | diff - %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: hello 7 / 3 2 1 / beta / banner first second / 1 2 / 4 5 / 8 / box at 3 0 / value 5 / 1 2
// CHECK: exit 0
// Every name g++ gives each unit (its own symbols and those it refers to)
// is ours (ours may keep more instances of the library's inline functions).
// RUN: powerpc-linux-gnu-g++ -std=c++11 -w -c -o %t/ref-main.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -w -DNAMES_ONLY -c -o %t/ref-other.o %S/Inputs/abi-tag-library-other.cpp
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname --c++11 -Xgnuversion=470 -D__has_builtin\(x\)=0 -D__USER_LABEL_PREFIX__= -D__cpp_exceptions=199711 -D__cpp_rtti=199711 -D_GNU_SOURCE -D__STRICT_ANSI__ --implicit_noexcept $(powerpc-linux-gnu-g++ -std=c++11 -xc++ -E -v /dev/null 2>&1 | sed -n '/search starts here:/,/End of search list/s|^ \(/.*\)|--sys_include=\1|p') -w -s %t/main.o %s
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname --c++11 -Xgnuversion=470 -D__has_builtin\(x\)=0 -D__USER_LABEL_PREFIX__= -D__cpp_exceptions=199711 -D__cpp_rtti=199711 -D_GNU_SOURCE -D__STRICT_ANSI__ --implicit_noexcept $(powerpc-linux-gnu-g++ -std=c++11 -xc++ -E -v /dev/null 2>&1 | sed -n '/search starts here:/,/End of search list/s|^ \(/.*\)|--sys_include=\1|p') -w -DNAMES_ONLY -s %t/other.o %S/Inputs/abi-tag-library-other.cpp
// RUN: for u in main other; do powerpc-linux-gnu-nm %t/ref-$u.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | grep -v 'C5E\|D5E\|static_init' | sort -u > %t/ref-$u.txt; powerpc64-linux-gnu-nm %t/$u.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | sort -u > %t/$u.txt; comm -23 %t/ref-$u.txt %t/$u.txt; done > %t/missing.txt
// RUN: not test -s %t/missing.txt
// RUN: cat %t/other.txt %t/main.txt | FileCheck --check-prefix=NAMES %s
// NAMES-DAG: _Z5greetB5cxx11i
// NAMES-DAG: _Z9countdownB5cxx11i
// NAMES-DAG: _Z5wordsB5cxx11v
// NAMES-DAG: _Z6bannerB5cxx11
// NAMES-DAG: _Z5namesB5cxx11
// NAMES-DAG: _Z6originB2v2
// NAMES-DAG: _Z7shifted5PointB2v2i
// NAMES-DAG: _Z10tagged_sumB1aB1bii
// NAMES-DAG: _ZNK3Box5labelB5cxx11Ev
// NAMES-DAG: _ZN3Box7historyB5cxx11E
// NAMES-DAG: _Z8describeIiENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEET_
// NAMES-DAG: _Z7next_idB3ns1v
// NAMES-DAG: _ZNKSt6locale4nameB5cxx11Ev
#include <cstdio>
#include "Inputs/abi-tag-library.h"
int main() {
  std::string g = greet(7);
  std::list<int> l = countdown(3);
  std::vector<std::string> w = words();
  std::printf("%s /", g.c_str());
  for (int i : l) std::printf(" %d", i);
  std::string* found = find_word(w, "beta");
  std::printf(" / %s / %s %s %s", found ? found->c_str() : "none", banner.c_str(), names[0].c_str(), names[1].c_str());
  Point p = shifted(origin, 3);
  Point q = make_point(4, 5);
  std::printf(" / %d %d / %d %d / %d", origin.x, origin.y, q.x, q.y, tagged_sum(p.x, p.y - 1));
  Box b{{3, 4}};
  Box::history.push_back("x");
  Box::history.clear();
  std::printf(" / %s %d / %s", b.label().c_str(), (int)Box::history.size(), describe(5).c_str());
  int first = next_id().n;
  std::printf(" / %d %d\n", first, next_id().n);
  return 0;
}
