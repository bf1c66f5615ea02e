// Loads and stores through pointers with no displacement.
int load(int *p) { return *p; }
void store(int *p, int v) { *p = v; }

int main(void) {
  int x = 5, y = 0;
  store(&y, load(&x) + 37);
  return y;
}
