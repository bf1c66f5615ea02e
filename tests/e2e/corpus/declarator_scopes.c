/* Which declaration a name reaches: the parameters of a function that
   returns a function pointer are its own (not those of the returned
   type); a block-scope extern reaches the object with linkage even where
   a local of the same name hides it; a defined object stays defined when
   an extern declaration follows. */
#include <stdio.h>

int x = 40;
int k = 1000;
static int g(int z) { return z + 1; }
static int h(int z) { return z * 3; }

/* The returned type's parameter names say nothing about fp's own. */
int (*fp(int k))(int x) {
  printf("fp %d %d\n", k, x);
  return k > 0 ? g : h;
}
/* The returned type's parameter list unnamed, in a definition. */
int (*fq(int k))(int) { return k ? h : g; }
/* The same name in both lists. */
int (*fr(int k))(int k);
int (*fr(int k))(int k) { return k & 1 ? g : h; }
/* Both lists share names, in another order. */
int (*f1(int a, int b))(int c, int b) { return a + b > 3 ? g : h; }
/* The signal style: a function pointer parameter, a function pointer back. */
typedef void (*handler)(int);
static void hh(int q) { printf("hh %d\n", q); }
void (*sig(int s, void (*fn)(int)))(int) {
  printf("sig %d\n", s);
  return fn;
}
/* Two levels: a function returning a pointer to a function returning one. */
int (*(*f2(int depth))(int))(int) {
  printf("f2 %d %d\n", depth, x);
  return fq;
}
/* Old-style definition of such a function. */
int (*fo(n))(int x) int n; { return n ? g : h; }

int v = 3;
static int s = 5;
/* An extern redeclaration leaves the definition a definition. */
int w = 8;
extern int w;
int t;
extern int t;

static int block_extern(void) {
  int v = 4;
  int r = v;
  {
    extern int v;
    r = r * 10 + v;
    v += 100;
  }
  return r * 1000 + v;
}

static int block_extern_static(void) {
  static int v = 7;
  {
    extern int v;
    return v;
  }
}

static int nested_externs(void) {
  int s = 9;
  {
    extern int v;
    {
      double v = 0.5;
      {
        extern int v;
        return s * 1000 + v + (int)(v * 0);
      }
    }
  }
}

int main(void) {
  printf("%d\n", fp(2)(5));
  printf("%d\n", fp(-1)(5));
  printf("%d %d\n", fq(1)(4), fq(0)(4));
  printf("%d %d\n", fr(1)(9), fr(2)(9));
  printf("%d %d\n", f1(1, 2)(3, 4), f1(1, 1)(3, 4));
  sig(3, hh)(7);
  printf("%d\n", f2(6)(1)(8));
  printf("%d %d\n", fo(1)(2), fo(0)(2));
  printf("%d\n", block_extern());
  printf("%d\n", v);
  printf("%d\n", block_extern_static());
  printf("%d\n", nested_externs());
  printf("%d %d\n", w, t);
  return 0;
}
