// Vector types in names: "Dv" <count> "_" <element>, each a substitution
// candidate as a whole ("f(vector int, vector int)" is "Dv4_iS_"); boolean
// elements carry the vendor qualifier "U6__bool" (no candidate of its
// own) and a pixel is the vendor type "u7__pixel"; GNU vector_size types
// alike. Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+gnu_ext --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=gnu++14 -maltivec -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
void elements(vector signed char, vector unsigned char, vector signed short, vector unsigned short,
              vector signed int, vector unsigned int, vector float) {}
void repeated(vector signed int, vector signed int) {}
void through_pointers(vector float*, vector float*, const vector float&) {}
void booleans(vector bool int, vector bool short, vector bool char) {}
void boolean_candidates(vector bool int, vector bool int, vector bool int*, vector pixel, vector pixel*,
                        const vector pixel*) {}
void pixel(vector pixel) {}
typedef int v4si __attribute__((vector_size(16)));
typedef float v4sf __attribute__((vector_size(16)));
typedef short v8hi __attribute__((vector_size(16)));
void gnu_vectors(v4si, v4si, v4sf, v8hi) {}
template <class T> void take(T) {}
template <class T> struct Box { void put(T, T) {} };
void use(vector bool int b, vector pixel p, vector float f) {
  take(b); take(p); take(f);
  Box<vector float> box;
  box.put(f, f);
}
