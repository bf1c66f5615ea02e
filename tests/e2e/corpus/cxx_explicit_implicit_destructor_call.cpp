// A destructor the class never declares, called by name on an object built
// in place: directly, qualified, through a template (as the C++ library's
// _Destroy does) and through a base class template's member. Its definition
// was never made and the link failed.
#include <stdio.h>
inline void* operator new(decltype(sizeof 0), void* p) { return p; }
struct W {
  int n;
  ~W() { printf("~W%d\n", n); }
};
template <class T> struct Base { W w; };
struct Self : Base<Self> { int k = 4; };
struct Plain { W a, b; };
template <class T> void destroy(T* p) { p->~T(); }
int main() {
  alignas(Self) unsigned char buf[sizeof(Self)];
  Self* s = new (buf) Self;
  s->w.n = 1;
  destroy(s);
  s = new (buf) Self;
  s->w.n = 2;
  s->~Self();
  s = new (buf) Self;
  s->w.n = 3;
  s->Self::~Self();
  alignas(Plain) unsigned char pbuf[sizeof(Plain)];
  Plain* p = new (pbuf) Plain;
  p->a.n = 4;
  p->b.n = 5;
  (*p).~Plain();
  return 0;
}
