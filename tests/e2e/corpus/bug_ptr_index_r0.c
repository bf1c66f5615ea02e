// BUG-BLOCKS-ALL: cg3: a load or store through a plain pointer is emitted as lwzx/stwx with r0 as the index register (EA = p + r0); the test library's exit() meets it in every program
// Loads and stores through pointers with no displacement.
int load(int *p) { return *p; }
void store(int *p, int v) { *p = v; }

int main(void) {
  int x = 5, y = 0;
  store(&y, load(&x) + 37);
  return y;
}
