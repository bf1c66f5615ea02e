int g;
volatile int vv;
extern void h(void);
int f2(void) {
  int a = g;
  h();                   /* may change g */
  int b = g;
  return a + b + vv + vv;
}
