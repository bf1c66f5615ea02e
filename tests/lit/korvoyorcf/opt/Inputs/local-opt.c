int g;
int f(int *p, int a, int b) {
  int x = p[a] + p[b];
  int y = p[a] + p[b];   /* the same loads and add again */
  *p = 3;                /* may change p[a] and p[b] */
  int z = p[a] + p[b];
  return x + y + z + g + g;
}
