int f() { auto l = [](auto x) { int j = 1 for (;;) {} }; auto m = [](auto x, int) { int j = 1 for (;;) {} }; return 0; }
