// A friend declaration naming a function template's specialization
// ("friend streamsize __copy_streambufs_eof<>(basic_streambuf*, ...)" in
// the C++ library's <streambuf>): the instance the declared type deduces,
// or the one the arguments name, is the class's friend and reaches its
// private members; the errors are g++'s (no match, a definition, a name
// that is no template). The corpus program cxx_friend_specializations
// runs such friends.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty --check-prefix=OK %s
// OK-NOT: error
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -DNOT_A_FRIEND %s 2>&1 | FileCheck --check-prefix=ACCESS %s
// ACCESS: error 266-D: member "box<int>::value" {{.*}} is inaccessible
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -DERRORS %s 2>&1 | FileCheck --check-prefix=ERR %s
// ERR: ([[@LINE+50]],{{[0-9]+}}): error 495: no instance of function template "sum" matches the specified type
// ERR: ([[@LINE+50]],{{[0-9]+}}): error 278: invalid friend declaration
// ERR: ([[@LINE+50]],{{[0-9]+}}): error 278: invalid friend declaration
template <class T> struct box;
template <class T> T sum(box<T> *, box<T> *, bool &);
template <class T> bool operator==(const box<T> &, const box<T> &);
template <class T> T twice(const box<T> &);
template <class T> struct box {
#ifndef NOT_A_FRIEND
  friend T sum<>(box *, box *, bool &);
  friend bool operator==<>(const box &, const box &);
  friend T twice<T>(const box &);
#endif
  explicit box(T v) : value(v) {}

 private:
  T value;
};
template <class T> T sum(box<T> *a, box<T> *b, bool &seen) {
  seen = true;
  return a->value + b->value;
}
template <class T> bool operator==(const box<T> &a, const box<T> &b) { return a.value == b.value; }
template <class T> T twice(const box<T> &a) { return 2 * a.value; }
int main() {
  box<int> a(1), b(2);
  bool seen = false;
  return sum(&a, &b, seen) == 3 && seen && !(a == b) && twice(b) == 4 ? 0 : 1;
}
// A friend class naming the instance by its injected name ("friend class
// bitset;"), and friend classes naming specializations, which makes none
// of them: one specialized after it (hash<bitset<0>>), one whose
// arguments grow ("X<N + 1>").
template <class T> struct hasher { int operator()(const T &) const { return 0; } };
template <unsigned N> class bits {
  friend class bits;
  friend struct hasher<bits>;
  friend class bits<N + 1>;
  int word;

 public:
  int same(const bits &o) const { return word == o.word; }
};
template <> struct hasher<bits<0>> {
  int operator()(const bits<0> &b) const { return b.word; }
};
int use_bits() { return hasher<bits<0>>()(bits<0>()) + bits<3>().same(bits<3>()); }
#ifdef ERRORS
void plain(int);
struct holder {
  friend int sum<>(double);
  friend int sum<>(box<int> *, box<int> *, bool &) { return 0; }
  friend void plain<>(int);
};
#endif
