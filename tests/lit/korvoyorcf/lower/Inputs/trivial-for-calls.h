// Classes whose copy and move constructors are defaulted or deleted,
// passed and returned by value between the units of
// trivial-for-calls-units-run.cpp. A class is passed in registers when
// its copies are bitwise (defaulted copy or move, a deleted copy beside a
// usable move); in memory when a copy is the user's, when it has a
// destructor, or when every copy and move is deleted.
#include <stdio.h>
struct DefCopy { int x; DefCopy(int v) : x(v) {} DefCopy(const DefCopy&) = default; };
struct DefMove { int x; DefMove(int v) : x(v) {} DefMove(DefMove&&) = default; };
struct MoveOnly {
  int x;
  MoveOnly(int v) : x(v) {}
  MoveOnly(const MoveOnly&) = delete;
  MoveOnly(MoveOnly&&) = default;
};
struct NoCopy { int x; NoCopy(int v) : x(v) {} NoCopy(const NoCopy&) = delete; };
struct WithDtor { int x; WithDtor(int v) : x(v) {} ~WithDtor() { ++destroyed; } static int destroyed; };
struct UserCopy { int x; UserCopy(int v) : x(v) {} UserCopy(const UserCopy& o) : x(o.x + 100) {} };
struct Holder { DefMove m; Holder(int v) : m(v) {} Holder(Holder&&) = default; };
// Every member defaulted in the class: both units define them, once in
// the program.
struct AllDefaulted {
  DefCopy c{1};
  AllDefaulted() = default;
  AllDefaulted(const AllDefaulted&) = default;
  AllDefaulted(AllDefaulted&&) = default;
  AllDefaulted& operator=(const AllDefaulted&) = default;
  AllDefaulted& operator=(AllDefaulted&&) = default;
  ~AllDefaulted() = default;
};

int take_copy(DefCopy s);
int take_move(DefMove s);
int take_move_only(MoveOnly s);
int take_no_copy(const NoCopy& s);
int take_dtor(WithDtor s);
int take_user(UserCopy s);
int take_holder(Holder s);
int take_all(AllDefaulted s);
DefMove make_move(int v);
MoveOnly make_move_only(int v);
