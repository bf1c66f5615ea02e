// Throws void, a pointer to an incomplete class and an abstract object, then leaves a try
// handlerless.
void v();
struct Incomplete;
struct Abstract { virtual void f() = 0; };
int f(Abstract &a) {
  throw v();                    // 603
  throw (Incomplete *)0;        // 1286
  throw a;                      // 323
  try { } catch (int) { }
  try { }                       // 532
  return 0;
}
