// A second unit with a static function and a local class of the same
// names as local-class-linkage-run.cpp's, doing something else.
struct Base {
  virtual int kind() { return 0; }
};

static int pick() {
  struct L : Base {
    int get() { return 2; }
    int kind() { return 20; }
    struct Inner {
      int deep() { return 200; }
    };
  };
  L l;
  Base* b = &l;
  L::Inner in;
  return l.get() + b->kind() + in.deep();
}

inline int shared() {
  struct S {
    int get() { return 7; }
  };
  S s;
  return s.get();
}

int other_pick() { return pick(); }
int other_shared() { return shared(); }
