// Block exits of the SSA graph. A control-flow step writes its changes of
// block exits straight into the ACIR blocks and then rebuilds the graph
// from the ACIR: the graph follows TNs, so the ACIR is a complete record
// of it, and a rebuild is simpler and safer than patching phis, frontiers
// and loops edge by edge.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

struct BB;
struct BB_Info;
struct CNode;
struct TN;

// Small counts or indices kept by ACIR block, 0 for a block not entered:
// a slot by block number, and a hash map only for a block whose number
// another block took first (made since the last renumbering) or lies past
// `bound`. A hash entry for every block of the routine was most of the
// cost of rebuilding a long switch's graph.
struct Block_Table {
  std::vector<const BB *> keys;
  std::vector<int> values;
  std::unordered_map<const BB *, int> others;
  explicit Block_Table(int32_t bound);
  int &operator[](const BB *bb);
  int find(const BB *bb) const;
};

// The 32-bit value a node is known to hold: a literal leaf, or a literal
// load or same-size copy of one.
bool known_const32(const CNode *x, int32_t &v);
// The value a node copies: through same-size copies and 4-byte
// extensions of 4-byte values (at most 100 steps).
CNode *value_root(CNode *x);
bool is_integer_value(const CNode *x);  // a 4-byte integer register value

// A new instruction (not shared with any other link).
struct INS *make_ins(int opcode, TN *result, std::initializer_list<TN *> ops);
// The block's label is reached through its address (computed gotos).
bool label_taken(const BB *bb);
// Two-way branches whose compare has known operands become gotos, asking
// the gate first or (after the rounds) not; answers whether one changed.
bool decide_known_branches(bool ask_gate);

// The block's exit becomes a GOTO (no successor: an empty GOTO going
// nowhere) or a two-way branch; the graph is stale until resync_graph.
void end_as_goto(BB_Info *b, BB_Info *to);
void end_as_if(BB_Info *b, int cond, TN *left, TN *right, BB_Info *t, BB_Info *f);
// `to` takes the exit of `from` (kind, targets, compared or returned
// TNs); `from` is left an empty GOTO going nowhere.
void take_exit(BB_Info *to, BB_Info *from);
// Moves the instructions of `from` to the end of `to`, in order.
void append_instructions(BB_Info *to, BB_Info *from);
// Instructions at the end of a block (before its exit), ACIR only.
void append_instruction(BB_Info *b, struct INS *ins, int32_t line);

// Rebuilds the graph from the ACIR: blocks no longer reached from the
// entry lose their instructions and successors first.
void resync_graph();

// Condition codes of two-way branches.
enum : int {
  CC_EQ = 1, CC_NE = 2, CC_GT = 3, CC_LT = 4, CC_GE = 5, CC_LE = 6,
  CC_UGT = 7, CC_ULT = 8, CC_UGE = 9, CC_ULE = 10, CC_DEC_BNE0 = 39,
};
// The condition with its operands exchanged ("<" for ">"), 0 for none.
int mirrored_cond(int cc);
// The negated integer condition ("<=" for ">"), 0 for the others (a
// floating-point ordering is no negation when an operand is a NaN).
int inverse_cond(int cc);
// The integer compare a cc b, codes 1-10 (7-10 unsigned): 1 true, 0
// false, -1 not an integer code.
int evaluate_cond(int cc, int32_t a, int32_t b);
