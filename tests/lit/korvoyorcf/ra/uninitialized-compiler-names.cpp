// The compiler's own variables ("LV" and a number after a dot, here the
// temporary of a conditional new) are never reported as read before a
// definition, with the SSA optimiser's check or the full allocator's.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd+exceptions --c++11 -O2 -Xpostopt=0 --display_error_number -s %t.s %s 2>&1 | count 0
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd+exceptions --c++11 -O2 --display_error_number -s %t.s %s 2>&1 | count 0
struct D {
  int id;
  D(int i) : id(i) {}
  virtual ~D() {}
};
int pick(int total) {
  int flag = total > 1000;
  D *d = flag ? new D(3) : new D(4);
  int r = d->id;
  delete d;
  return r;
}
