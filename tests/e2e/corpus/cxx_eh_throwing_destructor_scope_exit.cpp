// EXCEPTIONS
// A destructor that may throw ends its object's life when it throws on a
// normal way out of a scope: the exception destroys the objects built
// before it, once each, at a block's and a function's end, on a return,
// break, continue or goto (back or out of try statements and handlers,
// whose handlers do not see it), for a condition's object and for
// full-expression temporaries.
#include <stdio.h>
// Leaves scopes in many ways while a Bomb in them is due for destruction, and prints which objects
// go and which handler sees the exception. A routine is called through run, or by the loop ending
// main, where the caught int is the id of the Bomb that threw; N objects mark the order. Each path
// has at most one armed Bomb alive, because a second exception leaving a destructor during
// unwinding would end the program in std::terminate.
struct N {
  int id;
  N(int i) : id(i) {}
  ~N() { printf("  -%d\n", id); }
  explicit operator bool() const { return id < 43; }
};
static int armed = 1;
struct Bomb {
  int id;
  Bomb(int i) : id(i) {}
  explicit operator bool() const { return true; }
  // Destructors are noexcept by default; without noexcept(false) the throw would call
  // std::terminate instead of reaching a handler.
  ~Bomb() noexcept(false) {
    printf("  -bomb%d\n", id);
    if (armed) throw id;
  }
};
static N make(int i) { return N(i); }
static int use(const Bomb &) { return 1; }

static void block_exit() {
  {
    N before(1);
    Bomb b(2);
  }
  printf("  not reached\n");
}
static void function_exit() {
  N first(3);
  Bomb c(4);
}
static void nested() {
  N a(5);
  {
    N b(6);
    {
      N c(7);
      Bomb x(8);
      N d(9);
    }
  }
}
static int return_inside(int k) {
  N a(10);
  {
    N b(11);
    Bomb x(12);
    N c(13);
    // Both values of k end in "caught 12": the return value is lost when the Bomb throws, and 11
    // and 10 are still destroyed. k only decides whether 14 is built.
    if (k) return 3;
    N d(14);
  }
  return 4;
}
static void loop_break() {
  N a(15);
  for (int i = 0; i < 3; ++i) {
    N b(20 + i);
    Bomb x(16);
    N c(30 + i);
    if (i == 0) break;
  }
}
static void loop_continue() {
  for (int i = 0; i < 3; ++i) {
    N b(40 + i);
    Bomb x(17);
    N c(50 + i);
    if (i == 0) continue;
  }
}
static void goto_out() {
  N a(60);
  {
    N b(61);
    Bomb x(18);
    N c(62);
    goto out;
  }
out:
  printf("  label\n");
}
static void goto_back() {
  int k = 0;
again:
  {
    N a(63 + k);
    Bomb b(19 + k);
    // Bomb 19 is destroyed by the jump itself and throws, so the second pass with 64 and 20 does
    // not start.
    if (k++ < 1) goto again;
  }
}
static void temporaries() {
  N a(70);
  // Temporaries go newest first when the full expression ends: Bomb 22 throws, then 71 and 70 are
  // destroyed and the printf is skipped.
  int v = (make(71), use(Bomb(22)));
  printf("  v %d\n", v);
}
static void temporaries_in_block() {
  N a(72);
  {
    N b(73);
    printf("  t %d\n", (use(Bomb(23)), make(74), 2));
  }
}
static void throw_inside_try() {
  N a(80);
  try {
    N b(81);
    Bomb x(24);
    N c(82);
  } catch (int v) {
    printf("  inner caught %d\n", v);
  }
  N d(83);
  Bomb y(25);
}
static void return_in_try() {
  N a(84);
  Bomb b(26);
  try {
    N c(85);
    return;
  } catch (int v) {
    printf("  wrongly caught %d\n", v);
  }
}
static void return_in_try_first() {
  Bomb b(27);
  try {
    N c(86);
    return;
  } catch (int v) {
    printf("  wrongly caught %d\n", v);
  }
}
static void return_in_nested_try() {
  try {
    Bomb b(28);
    try {
      N c(87);
      // Bomb 28 lies inside the outer try block, so that handler catches it. The return is
      // abandoned and the routine runs on to its last printf, then ends normally.
      return;
    } catch (int v) {
      printf("  wrongly caught %d\n", v);
    }
  } catch (int v) {
    printf("  outer caught %d\n", v);
  }
  printf("  after outer\n");
}
static void return_in_handler() {
  Bomb b(29);
  try {
    throw 100;
  } catch (int v) {
    N c(88);
    printf("  handler %d\n", v);
    return;
  }
}
static void break_out_of_try() {
  for (int i = 0; i < 2; ++i) {
    Bomb b(30);
    try {
      N c(89);
      // The Bomb is declared outside the try block, so its exception passes this handler and ends
      // the loop as well.
      break;
    } catch (int v) {
      printf("  wrongly caught %d\n", v);
    }
  }
}
static void condition_object() {
  N a(90);
  if (Bomb b = Bomb(31)) {
    N in(91);
  }
}
static void while_condition() {
  int k = 0;
  while (N n = N(40 + k)) {
    Bomb b(32 + k);
    if (++k > 3) break;
  }
}
static void switch_body(int k) {
  N a(92);
  switch (k) {
    case 1: {
      Bomb b(34);
      N c(93);
      break;
    }
    default:
      break;
  }
}
static void do_loop() {
  int k = 0;
  do {
    N a(94 + k);
    Bomb b(35 + k);
    if (k++ == 0) continue;
  } while (k < 3);
}
static void disarmed() {
  armed = 0;
  N a(96);
  Bomb x(37);
  {
    Bomb y(38);
    N b(97);
  }
  // Only y (38) is destroyed silently. x outlives this line, so it throws 37 at the function's end
  // and 96 is destroyed after it.
  armed = 1;
}
static void run(const char *name, void (*f)()) {
  printf("%s\n", name);
  try {
    f();
    printf("returned\n");
  } catch (int v) {
    printf("caught %d\n", v);
  }
}
int main() {
  run("block_exit", block_exit);
  run("function_exit", function_exit);
  run("nested", nested);
  run("loop_break", loop_break);
  run("loop_continue", loop_continue);
  run("goto_out", goto_out);
  run("goto_back", goto_back);
  run("temporaries", temporaries);
  run("temporaries_in_block", temporaries_in_block);
  run("throw_inside_try", throw_inside_try);
  run("return_in_try", return_in_try);
  run("return_in_try_first", return_in_try_first);
  run("return_in_nested_try", return_in_nested_try);
  run("return_in_handler", return_in_handler);
  run("break_out_of_try", break_out_of_try);
  run("condition_object", condition_object);
  run("while_condition", while_condition);
  run("switch_body", [] { switch_body(1); });
  run("do_loop", do_loop);
  run("disarmed", disarmed);
  for (int k = 1; k >= 0; --k) {
    try {
      printf("return_inside %d\n", return_inside(k));
    } catch (int v) {
      printf("caught %d\n", v);
    }
  }
  return 0;
}
