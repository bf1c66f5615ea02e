/* Supplies the called routines, of which only set_through writes memory, through its pointer
   argument. */
extern int g;
extern int tab[8];
int peek(int k) { return g + k; }
int peek_at(const int *p, int k) { return *p + k; }
int sum_tab(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += tab[i];
  return s;
}
int square(int k) { return k * k; }
int set_through(int *p, int v) {
  *p = v;
  return v;
}
