// Anonymous unions at namespace, class and block scope: their members are
// names of the enclosing scope that share one object; a static one keeps
// its value across calls; one nested in another.
#include <stdio.h>

static union {
  int word;
  unsigned char bytes[4];
};

namespace cfg {
static union {
  int mode;
  short halves[2];
};
}

struct Packet {
  int tag;
  union {
    int number;
    float real;
  };
};

int counter() {
  static union {
    int calls;
    char low;
  };
  return ++calls;
}

// Writes over the stack below its caller, where a counter kept in the
// frame (instead of in static storage) would lose its value.
int clobber(int seed) {
  volatile int scratch[64];
  for (int i = 0; i < 64; ++i) scratch[i] = seed * i;
  return scratch[seed & 63];
}

int main() {
  word = 0x01020304;
  cfg::mode = 7;
  printf("bytes %d %d\n", bytes[0], bytes[3]);
  printf("mode %d\n", cfg::mode);
  cfg::halves[1] = 9;
  printf("mode %d\n", cfg::mode);

  Packet p;
  p.tag = 1;
  p.number = 0x3f800000;
  printf("real %d\n", (int)(p.real * 10));

  union {
    int whole;
    union {
      short part[2];
      char first;
    };
  };
  whole = 0x00030004;
  printf("parts %d %d %d\n", part[0], part[1], first);

  counter();
  clobber(5);
  counter();
  clobber(7);
  printf("calls %d\n", counter());
  return 0;
}
