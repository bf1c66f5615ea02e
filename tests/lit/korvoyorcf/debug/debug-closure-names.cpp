// A closure class is described as the reference compiler describes it: an
// unnamed structure whose captures are members named "__" and the
// variable's name, and a name that spells the closure (a template
// instance's) spells it "<lambda(" its call operator's parameters ")>"
// after the function it is local to (with that function's parameters,
// template arguments and const), the closure whose body holds it, or the
// namespace it is declared in; each "auto" of a generic lambda is numbered.
// Types are spelt as there: qualifiers after a fundamental type and after
// a pointer's mark, none of a parameter's own ("char const*"; it was
// "const char*", which is another name to the debugger).
// Its functions are artificial: the debugger lists none of them.
// No type is left with a made-up name ("~_nameless1", in the instances'
// names and the public names).
// REQUIRES: powerpc64-linux-gnu-readelf, gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -O0 -g -w -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,pubnames %t.o | FileCheck --check-prefix=DIE %s
// RUN: gdb-multiarch -q -batch -ex 'ptype top' -ex 'whatis ns::v' -ex 'ptype held' %t.o 2>&1 | FileCheck %s
// DIE-NOT: nameless
// DIE-DAG: DW_AT_name {{.*}}: run<ns::S::h() const::<lambda(int)> >
// DIE-DAG: DW_AT_name {{.*}}: run<ns::<lambda(int)> >
// DIE-DAG: DW_AT_name {{.*}}: run<<lambda(int)> >
// DIE-DAG: DW_AT_name {{.*}}: run<tf<long>(long)::<lambda(int)> >
// DIE-DAG: DW_AT_name {{.*}}: run<ns::g(char const*, unsigned int)::<lambda(int)> >
// DIE-DAG: DW_AT_name {{.*}}: keep<main()::<lambda(char const*, int const&, char* const*, int (*)(char const volatile*, ...), long, const ns::S*, int const (*)[3])> >
// DIE-DAG: DW_AT_name {{.*}}: keep<tf<char const*>(char const*)::<lambda(char const**)> >
// DIE-DAG: DW_AT_name {{.*}}: run<main()::<lambda(int)>::<lambda(int)> >
// DIE-DAG: DW_AT_name {{.*}}: run<main()::<lambda(auto:1&&, auto:2 ...)> >
// DIE-DAG: DW_AT_name {{.*}}: run<main()::<lambda(long)> >
// DIE-DAG: DW_AT_name {{.*}}: __c
// DIE-DAG: DW_AT_name {{.*}}: __this
// DIE-DAG: main()::<lambda(long)>::operator()
// DIE-DAG: ns::<lambda(int)>::operator()
// DIE-NOT: nameless
// CHECK: type = struct {
// CHECK-NEXT: }
// CHECK: type = struct {...}
// CHECK: type = struct {
// CHECK-NEXT: int __kept;
template <class F> int run(F f) { return f(1); }
namespace ns {
  auto v = [](int a) { return a; };
  int g(const char* s, unsigned n) { return run([](int q) { return q; }); }
  struct S { int h() const { return run([this](int q) { return q; }); } };
}
int k = 2;
auto top = [](int a) { return a + k; };
int kept = 4;
auto held = [kept = kept](int a) { return a + kept; };
template <class F> int keep(F) { return 0; }
template <class T> int tf(T t) { return run([](int q) { return q; }) + keep([](T* p) { return 0; }); }
int main() {
  int c = 3;
  auto outer = [](int x) { return run([](int y) { return y; }); };
  auto gen = [](auto&& x, auto... y) { return x + (int)sizeof...(y); };
  auto capt = [c](long q) { return (int)q + c; };
  keep([](const char* s, const int& r, char* const* p, int (*f)(const volatile char*, ...), const long c,
          const ns::S* o, const int (*a)[3]) { return 0; });
  tf<const char*>(nullptr);
  return run(ns::v) + run(top) + ns::g("", 1) + ns::S().h() + outer(1) + tf(1L) + run(gen) + run(capt) + run(held);
}
