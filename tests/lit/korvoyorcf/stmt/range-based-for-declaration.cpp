// The loop variable of a range-based for may have no storage class (the
// host g++ takes "static" there; the language of this compiler does not),
// and the body's uses of a loop variable whose range is unusable draw no
// further message.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error: --implicit-check-not=unreachable

void storage_classes() {
  int a[2] = {1, 2};
  // CHECK: range-based-for-declaration.cpp(10,7): error: a storage class may not be specified here
  for (static int x : a) (void)x;
  // CHECK: range-based-for-declaration.cpp(12,7): error: thread-local storage class is not valid here
  for (thread_local int x : a) (void)x;
}

struct OnlyBegin { int* begin(); };
int unusable(OnlyBegin& o) {
  int s = 0;
  // CHECK: range-based-for-declaration.cpp(19,17): error: to be used with range-based "for" statements, type "OnlyBegin" must provide function "end"
  for (auto& x : o) (void)x;
  // CHECK: range-based-for-declaration.cpp(22,15): error: this range-based "for" statement requires a suitable "begin" function and none was found
  // CHECK: range-based-for-declaration.cpp(22,15): error: this range-based "for" statement requires a suitable "end" function and none was found
  for (int x : s) (void)x;
  // The loop after a failed one is reachable.
  return s;
}
