// Conditions that declare variables: the variable is initialized each
// time the condition is evaluated (each iteration of a loop), then its
// value is tested or selects the case; scalars, pointers from
// dynamic_cast, a loop whose body changes the variable, switch, for, and
// objects of a class with a constructor and a conversion to bool, and
// objects with destructors (no exceptions in this unit).
#include <stdio.h>

static int counter = 5;
int next() { return counter--; }
int ask(int k) { return k * 3 - 6; }

struct Base { virtual ~Base() {} int tag = 1; };
struct Left : Base { int left = 10; };
struct Right : Base { int right = 20; };

int classify(Base* b) {
  if (Left* l = dynamic_cast<Left*>(b)) return l->left;
  else if (Right* r = dynamic_cast<Right*>(b)) return r->right;
  return -1;
}

struct Cursor {
  int at, end;
  Cursor(int a, int e) : at(a), end(e) {}
  explicit operator bool() const { return at < end; }
};

int made = 0;
int live = 0;

// Counts its live objects: each iteration's is gone before the next is made.
struct Token {
  int v;
  Token(int x) : v(x) { ++live; }
  ~Token() { --live; printf("  token %d gone, live %d\n", v, live); }
  explicit operator bool() const { return v > 0; }
};
Cursor cursor_from(int a) { ++made; return Cursor(a, 4); }

int main() {
  // Scalar condition, the variable seen in both branches.
  for (int a = 0; a < 4; ++a) {
    if (int x = ask(a)) printf("if %d: nonzero %d\n", a, x);
    else printf("if %d: zero %d\n", a, x);
  }
  // A constant initializer.
  if (int k = 7) printf("constant %d\n", k);

  // Re-initialized each iteration; the body's change does not carry over.
  int rounds = 0;
  while (int n = next()) {
    n += 100;
    printf("while %d\n", n);
    if (++rounds > 10) break;
  }
  counter = 3;
  int total = 0;
  for (; int y = next();) total += y;
  printf("for total %d counter %d\n", total, counter);

  // Pointers from dynamic_cast.
  Left l;
  Right r;
  Base b;
  printf("classify %d %d %d\n", classify(&l), classify(&r), classify(&b));

  // Switch on a declared selector.
  for (int a = 0; a < 4; ++a) {
    switch (int k = ask(a) + 3) {
      case 0: printf("switch zero\n"); break;
      case 3: printf("switch three %d\n", k); break;
      default: printf("switch other %d\n", k);
    }
  }

  // A class object built by a constructor, tested through its conversion.
  for (int a = 2; a < 6; ++a) {
    if (Cursor c = cursor_from(a)) printf("cursor %d..%d\n", c.at, c.end);
    else printf("cursor done at %d\n", c.at);
  }
  int steps = 0;
  counter = 0;
  while (Cursor c{counter++, 3}) ++steps;
  printf("made %d steps %d counter %d\n", made, steps, counter);
  int left = 3;
  while (Token t{left--}) printf("token %d live %d\n", t.v, live);
  if (Token t{7}) printf("if token live %d\n", live);
  // A for statement's: gone before the increment, also on continue.
  for (int k = 4; Token t{k}; printf("increment live %d\n", live), --k) {
    if (k == 3) continue;
    printf("for token %d live %d\n", t.v, live);
    if (k == 1) break;
  }
  printf("live at end %d\n", live);
  return 0;
}
