/*
 * Each take function adds its own constant, so a result identifies it; take_user gains 100 more
 * per copy.
 */
#include "trivial-for-calls.h"
int WithDtor::destroyed;
// Each changes its parameter: the caller's object stays as it was.
int take_copy(DefCopy s) { return s.x += 1; }
int take_move(DefMove s) { return s.x += 2; }
int take_move_only(MoveOnly s) { return s.x += 3; }
int take_no_copy(const NoCopy& s) { return s.x + 4; }
int take_dtor(WithDtor s) { return s.x += 5; }
int take_user(UserCopy s) { return s.x += 6; }
int take_holder(Holder s) { return s.m.x += 7; }
// t.c.x starts at 1, and the assignment must replace it before 8 is added.
int take_all(AllDefaulted s) { AllDefaulted t; t = s; return t.c.x += 8; }
DefMove make_move(int v) { return DefMove(v * 2); }
MoveOnly make_move_only(int v) { MoveOnly m(v * 3); return m; }
