// A non-type parameter whose type is an earlier type parameter ("class T,
// T N"): explicit arguments for a function template ("h<long, 4>()" gave
// "no instance of function template matches the argument list"), a
// default ("T N = 5"), values deduced through a class argument
// (integral_constant-style), packs ("class T, T... Is") given explicitly
// or deduced, a partial specialization over such a value, and char,
// bool, enum, scoped enum and pointer types.
// The values are g++'s; so are the mangled names. A value the type cannot
// hold is reported at the call, as for a parameter of a fixed type.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -fno-exceptions -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck --check-prefix=NAMES %s < %t/ours.txt
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -DBAD -s %t/bad.o %s 2>&1 | FileCheck --check-prefix=BAD %s
// NAMES-DAG: _Z1hIlLl4EET_v
// NAMES-DAG: _Z1hIbLb1EET_v
// NAMES-DAG: _Z1hI1ELS0_7EET_v
// NAMES-DAG: _Z1kIlLl5EET_v
// NAMES-DAG: _Z3getIlLl6EET_2ICIS0_XT0_EE
// NAMES-DAG: _ZN1CIcLc113EE3getEv
// NAMES-DAG: _Z3sumIlJLl1ELl2ELl3EEET_v
// NAMES-DAG: _Z5countIcJLc97ELc98EEEi3seqIT_JXspT0_EEE
extern "C" int printf(const char*, ...);
template <class T, T N> T h() { return N; }
template <class T, T N = 5> T k() { return N + 1; }
template <class T, T N> struct C { static T get() { return N; } };
template <class T, T N = 'c'> struct D { static T get() { return N; } };
template <class T, T v> struct IC { static const T value = v; };
template <class T, T v> T get(IC<T, v>) { return v; }
template <class T, T v> T scaled(IC<T, v>, T x) { return v * x; }
template <class T> struct X { static int get() { return -1; } };
template <class T, T N> struct X<IC<T, N> > { static T get() { return N * 2; } };
template <class T, T... Is> struct seq {};
template <class T, T... Is> int count(seq<T, Is...>) { return sizeof...(Is); }
template <class T, T... Is> T sum() {
  T a[] = {Is..., 0}, s = 0;
  for (unsigned i = 0; i < sizeof...(Is); ++i) s += a[i];
  return s;
}
int gx = 5, gy = 8;
template <class T, T P> int deref() { return *P; }
template <class T, T... Ps> int deref_all() {
  T a[] = {Ps...};
  int s = 0;
  for (unsigned i = 0; i < sizeof...(Ps); ++i) s += *a[i];
  return s;
}
enum E { EA = 3, EB = 7 };
enum class S : short { SA = -2, SB = 9 };
#ifdef BAD
// BAD: ([[@LINE+2]],{{[0-9]+}}): warning: integer conversion resulted in truncation
// BAD: ([[@LINE+2]],{{[0-9]+}}): error: no instance of function template "h" matches the argument list
int narrow() { return h<char, 300>(); }
int enum_from_int() { return h<E, 3>(); }
#endif
int main() {
  printf("%ld %lld\n", h<long, 4>(), h<long long, 0x123456789LL>());
  printf("%d %d %d\n", (int)h<char, 'x'>(), (int)h<unsigned char, 200>(), (int)h<bool, true>());
  printf("%d %d\n", (int)h<E, EB>(), (int)h<S, S::SA>());
  printf("%ld %d\n", k<long>(), (int)k<short, -3>());
  printf("%ld %d %d %ld\n", C<long, 5>::get(), (int)C<char, 'q'>::get(), (int)D<char>::get(), D<long, 2>::get());
  printf("%ld %d %d %d\n", get(IC<long, 6>()), (int)get(IC<char, 'a'>()), (int)get(IC<bool, false>()),
         (int)get(IC<E, EA>()));
  printf("%ld %ld\n", get<long>(IC<long, 8>()), scaled(IC<long, 3>(), 10L));
  printf("%ld %d\n", X<IC<long, 21> >::get(), X<int>::get());
  printf("%ld %d %d\n", sum<long, 1, 2, 3>(), (int)sum<char, 'a', 1>(), count(seq<char, 'a', 'b'>()));
  printf("%d %d\n", deref<int*, &gx>(), deref_all<int*, &gx, &gy>());
  decltype(h<long, 4>()) d = 11;
  long (*f)() = h<long, -9>;
  printf("%d %ld %ld\n", (int)sizeof(d), d, f());
  return 0;
}
