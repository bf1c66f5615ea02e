// The external names of variadic template instances: type and non-type
// packs as "J...E" argument packs (empty ones too), function parameter
// packs as "Dp" expansions in the template's signature (by value, by
// forwarding reference, of pointers), a class template's pack expanded in
// a function parameter's type, partial specializations peeling the first
// argument, members of an instance whose template has a pack, and class
// templates with non-type packs (empty too, of a parameter's own type,
// expanded in a function template's signature as "Xsp...E").
// Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

template <class... T> struct tup { };
template <class H, class... R> struct tup<H, R...> : tup<R...> { H h; int get() { return (int)h; } };
template <class... T> int size(tup<T...>&) { return sizeof...(T); }
template <class T, class... R> int first(const T& t, R&&...) { return (int)t; }
template <class... A> void sink(A...) {}
template <class... A> void many(A*... p) { sink(p...); }
template <int... N> int nsum() { return 0; }
template <class T, class... U> struct Pair { T t; int f(U... u) { return sizeof...(u); } };
int use() {
  tup<int, char> t;
  int c = 1;
  Pair<int, char, long> p;
  return size(t) + first(1, 2.0, c) + first('a') + t.get() + p.f('a', 2L) + nsum<1, 2>() + (many(&c, "x"), 0);
}
template <int... N> struct seq { static const int size = sizeof...(N); static int sum() { int a[] = {N..., 0}; int s = 0; for (int i = 0; i < size; ++i) s += a[i]; return s; } };
template <unsigned... I> struct idx {};
template <class T, T... V> struct vals { static const int n = sizeof...(V); };
int use3() { seq<1, 2, 3> s; seq<> e; idx<0, 1>* i = 0; return s.sum() + e.sum() + (i == 0) + vals<char, 97>::n; }
template <int... N> struct seqn {};
template <int... N> int fn(seqn<N...>) { return sizeof...(N); }
template <class T, int... N> int gn(T, seqn<N...>) { return 0; }
template <int... N> seqn<N..., 9> appn(seqn<N...>) { seqn<N..., 9> r; return r; }
template <class T> struct boxn { T t; };
template <class T> boxn<T> mkn(T t) { boxn<T> b = {t}; return b; }
int use4() { seqn<1, 2> a; seqn<> b; seqn<3> c; return fn(a) + fn(b) + gn('a', c) + fn(appn(c)) + mkn(2).t; }
