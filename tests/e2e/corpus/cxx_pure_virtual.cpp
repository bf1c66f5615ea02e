// pure virtual functions: abstract bases implemented by derived classes,
// a pure virtual destructor with a definition, a pure function defined and
// called by qualified name
#include <stdio.h>
struct Stream {
  virtual ~Stream() = 0;
  virtual int get() = 0;
  virtual void put(int c) = 0;
  virtual const char *label() = 0;
  int sum(int n) {
    int s = 0;
    for (int i = 0; i < n; ++i) s += get();
    return s;
  }
};
Stream::~Stream() { printf("~Stream\n"); }
const char *Stream::label() { return "stream"; }
struct Counting : Stream {
  int next;
  Counting(int from) : next(from) {}
  ~Counting() { printf("~Counting at %d\n", next); }
  int get() { return next++; }
  void put(int c) { next = c; }
  const char *label() { return Stream::label(); }
};
struct Doubling : Counting {
  Doubling() : Counting(1) {}
  int get() { int v = next; next *= 2; return v; }
  const char *label() { return "doubling"; }
};
void use(Stream &s) {
  printf("%s %d\n", s.label(), s.sum(4));
  s.put(3);
  printf("%s after put %d\n", s.label(), s.get());
}
int main() {
  Counting c(10);
  Doubling d;
  use(c);
  use(d);
  Stream *p = new Doubling;
  use(*p);
  delete p;
  return 0;
}
