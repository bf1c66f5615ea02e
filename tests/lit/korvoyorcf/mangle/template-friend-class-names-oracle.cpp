// A class first named by a class template's "friend class X;" and defined
// later is the namespace's X in external names (not a member of the
// instance: "Box<int>::Peek"). Our object's symbols must be the reference
// compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
template <class T> class Box { T t; friend class Peek; };
Box<int> made;
class Peek {
 public:
  int get(const Box<int>& b);
};
int Peek::get(const Box<int>& b) { return b.t; }
int take(Peek* p) { return p->get(made); }
namespace N {
template <class T> struct H { T v; friend struct K; };
H<char> inside;
struct K { int g(const H<char>& h); };
int K::g(const H<char>& h) { return h.v; }
int take(K* k, H<char>* h) { return k->g(*h); }
}  // namespace N
