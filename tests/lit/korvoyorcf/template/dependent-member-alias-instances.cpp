// A member alias template named through a class that depended on the
// template's parameters ("typename traits<A>::template rebind_alloc<T>",
// as the library's allocator traits rebind) makes the instances its type
// names, as naming the alias directly does: objects of that type are
// complete. g++ -std=c++11 -fsyntax-only accepts this file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <typename T> struct alloc { typedef T value_type; T k[2]; };
template <typename A> struct traits;
template <typename T> struct traits<alloc<T> > {
  template <typename U> using rebind_alloc = alloc<U>;
};
template <typename A> struct atr : traits<A> {
  typedef traits<A> base;
  template <typename T> struct rebind { typedef typename base::template rebind_alloc<T> other; };
  typedef typename traits<A>::template rebind_alloc<short> shorts;
};
atr<alloc<char> >::rebind<long>::other longs;
atr<alloc<char> >::shorts s;
static_assert(sizeof(longs) == 2 * sizeof(long), "");
static_assert(sizeof(s) == 2 * sizeof(short), "");
template <typename A> struct holder { typename atr<A>::template rebind<double>::other d; };
static_assert(sizeof(holder<alloc<int> >) == 2 * sizeof(double), "");
