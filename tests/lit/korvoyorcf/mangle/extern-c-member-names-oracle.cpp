// Members of a class defined inside 'extern "C"' keep C++ linkage: their
// names are mangled (the C library's pthread.h defines such a class with
// a constructor and a destructor, which shared one unmangled label), while
// the functions declared beside the class keep their C names. Our
// object's symbols must be the reference compiler's (less its comdat group
// names of the constructor and destructor, C5 and D5).
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | grep -vE '[CD]5E' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
extern "C" {
int c_function(int v) { return v + 1; }
class cleanup {
  int done;

public:
  cleanup(int v) : done(v) {}
  ~cleanup() { done = 0; }
  void set(int v) { done = v; }
  static int twice(int v);
  int get() const { return done; }
};
int cleanup::twice(int v) { return 2 * v; }
}
int use() {
  cleanup c(c_function(1));
  c.set(cleanup::twice(c.get()));
  return c.get();
}
