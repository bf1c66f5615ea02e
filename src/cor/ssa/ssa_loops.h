// Loops of the SSA graph: the shape of each natural loop (header, latch,
// the block entering it, its exit), iterators, constant trip counts, and
// the count-down form that becomes a count-register loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct BB_Info;
struct CNode;

struct Loop_Shape {
  int number = 0;
  BB_Info *header = nullptr, *latch = nullptr, *entry_pred = nullptr, *exit = nullptr;
  // One back edge, one block entering (a GOTO), the latch's first
  // successor the header and its second a block of its own: the exit.
  bool simple = false;
  // The shape of a simple loop but for blocks before the latch that leave
  // it too (the latch does not post-dominate the header). The latch's own
  // test may still count the loop down; nothing may assume the count ran
  // out when the loop is left, so values after the loop are not derived
  // from its count.
  bool side_exits = false;
  bool innermost = true;
  // A call, an indirect jump or a count-register branch in the body: the
  // count register is not free there.
  bool uses_count_register = false;
  bool single_block() const { return simple && latch == header; }
  bool bottom_tested() const { return simple || side_exits; }
};
std::vector<Loop_Shape> loop_shapes();
// The shape of loop li alone; uses_count_register is worked out only when
// asked (it reads every node of the loop).
Loop_Shape loop_shape(std::size_t li, bool count_register_use);

// An iterator of a loop: a phi at the header whose value from the latch is
// the phi plus or minus a constant.
struct Iter_Info {
  CNode *phi = nullptr, *initial = nullptr, *increment = nullptr;
  bool compared_is_phi = false;  // the compare reads the phi, not the increment
  int32_t step = 0;              // negated for a subtract
};
bool cnode_is_iterator(const Loop_Shape &loop, CNode *x, Iter_Info &it);

// The iterations of do { i += step; } while (i cc limit) where `initial`
// is the first value compared, 0 when unknown (or when a compared value
// would leave the 32-bit range the condition reads).
int64_t loop_trip_count(int cc, int64_t initial, int64_t limit, int64_t step, int loop_number);

// The count node of a loop in count-down form, or null.
CNode *counted_loop_initial(const Loop_Shape &loop);
// For a loop whose latch does not count down: the constant trip count of
// an exit test before the latch, in a block every pass runs (*at), that
// compares an iterator with a known limit; *stay and *leave are its
// successors in and out of the loop. 0 when there is none.
int64_t exit_test_count(const Loop_Shape &loop, BB_Info **at, BB_Info **stay, BB_Info **leave);

// The first step of the block optimisations: loops with a constant or a
// guarded variable count get the count-down form. Answers whether any
// loop changed (the graph is then rebuilt).
bool plan_loops();

// Uses after a counted loop of a value that steps with it read its final
// value, computed after the loop from the initial value and the count.
void hoist_iterated_results();

// An exit test of an iterator whose cycle nothing else reads, stepping by
// one towards a limit it was below on entry, tests another iterator of the
// same step for equality with the limit moved by their difference; the
// old iterator goes (after the count-register steps, which read the
// ordered tests; the graph is rebuilt when a test changed).
void exit_tests_on_other_iterators();
