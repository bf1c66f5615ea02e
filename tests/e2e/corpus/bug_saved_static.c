// BUG: ra3: the compiler aborts ("double free or corruption") when a routine declared earlier calls a static routine defined after the declaration
// A static routine called by one whose prototype comes first.
int twice(int a);

static int half(int a) { return a / 2; }

int twice(int a) { return half(a) * 4; }

int main(void) { return twice(21); }
