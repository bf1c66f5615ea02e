// Exceptions from g become return values in f but leave h uncaught.
int g(int k);
int f(int k) {
  try {
    return g(k);
  } catch (int v) {
    return v;
  } catch (...) {
    return -1;
  }
}
int h(int k) { return g(k) + 1; }
