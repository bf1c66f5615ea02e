// Attributes written on a member function template's declaration in its
// class go to each instance's routine: a section attribute places it (also
// when the template is only declared in the class and defined outside),
// and a deprecated member template is reported where it is called; one
// that does not apply is reported once, not for each instance. The
// cross g++ drops a section on member template instances, so there is no
// oracle for the placement. An attribute after "= delete" or "= 0" is
// refused, as g++ does.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number -s %t.o %s 2> %t.err
// RUN: FileCheck --check-prefix=WARN %s < %t.err
// RUN: powerpc64-linux-gnu-objdump -t %t.o | FileCheck --check-prefix=SYM %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number -DBAD --no_code_gen %s 2>&1 | FileCheck --check-prefix=BAD %s
// REQUIRES: powerpc64-linux-gnu-objdump

// WARN-DAG: (42,24): warning 1229: function "S::old_in(int)" (declared at line 31) was declared deprecated
// WARN-DAG: (42,38): warning 1229: function "S::old_out(int)" (declared at line 32) was declared deprecated
// WARN:     (46,56): warning 1990: attribute "packed" does not apply here
// WARN-NOT: warning
// SYM-DAG: w F lead.sec {{[0-9a-f]+}} {{\.?}}_ZN1S4leadIiEEiT_
// SYM-DAG: w F trail.sec {{[0-9a-f]+}} {{\.?}}_ZN1S5trailIiEEiT_
// SYM-DAG: w F trail.sec {{[0-9a-f]+}} {{\.?}}_ZN1S5trailIcEEiT_
// SYM-DAG: w F stat.sec {{[0-9a-f]+}} {{\.?}}_ZN1S4statIiEEiT_
// BAD: (37,20): error 65: expected a ";"
// BAD: (38,16): error 65: expected a ";"
// BAD: (39,23): error 65: expected a ";"

struct S {
  template <class T> __attribute__((section("lead.sec"))) int lead(T v) { return v + 1; }
  template <class T> int trail(T v) __attribute__((section("trail.sec")));
  template <class T> static __attribute__((section("stat.sec"))) int stat(T v);
  template <class T> __attribute__((deprecated)) int old_in(T v) { return v; }
  template <class T> int old_out(T v) __attribute__((deprecated));
  template <class T> int plain(T v) { return v; }
};
#ifdef BAD
struct V {
  void d() = delete __attribute__((unused));
  V() = default __attribute__((unused));
  virtual void p() = 0 __attribute__((section("p.sec")));
};
#endif
int use(S s) { return s.old_in(1) + s.old_out(2) + s.lead(3) + s.trail(4) + s.trail('c') + S::stat(5) + s.plain(6); }
template <class T> int S::trail(T v) { return v - 1; }
template <class T> int S::stat(T v) { return v * 2; }
template <class T> int S::old_out(T v) { return v; }
struct P { template <class T> int h(T v) __attribute__((packed)); };
template <class T> int P::h(T v) { return v; }
int use_p(P p) { return p.h(1) + p.h('c') + p.h(2.0); }
