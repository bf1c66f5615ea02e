// Nested assignments whose inner value reads its own target
// (p = x = x * 2 + y): the value is computed into a temporary first, so
// that the inner variable's old and new values need not live together.
#include <vector>

#include "com/ir/frame.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/irb/scalar_cleanup.h"

namespace {

bool reads(const ND *value, const ST *x) {
  std::vector<const ND *> work{value};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (n->opcode == TK_ID && n->st == x) return true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

}  // namespace

void Split_Self_Assignments(ND *root) {
  std::vector<ND *> work{root};
  while (!work.empty()) {
    ND *n = work.back();
    work.pop_back();
    if (n->opcode == TO_LET && n->nkids == 2 && Kid(n, 1)->opcode == TO_LET && Kid(n, 1)->nkids == 2) {
      ND *inner = Kid(n, 1);
      ND *x = Kid(inner, 0);
      ND *e = Kid(inner, 1);
      TY *ty = Tree_TY(e);
      if (ID_Can_Be_Radical(x) && ty && reads(e, x->st)) {
        const int32_t line = n->line;
        ND *t = Gen_Radical_Var(ty);
        ND *first = Make_Node_2(TO_LET, t, e, line);
        ND *again = Make_Node_2(TO_LET, Kid(n, 0), Make_Node_2(TO_LET, x, t, line), line);
        *n = *Make_Node_2(TO_COMMA, first, again, line);
        // The value may hold further nested assignments.
        work.push_back(Kid(Kid(n, 0), 1));
        continue;
      }
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
}

// --- Single-use copies -----------------------------------------------------------------------

namespace {

bool control_statement(int op) {
  switch (op) {
    case TK_LABEL: case TK_SLABEL: case TO_TABLE_JUMP: case TO_REPEAT: case TO_WHILE: case TO_COMPGOTO:
    case TO_RETURN: case TO_COND_STRUCT_RETURN: case TO_LOGIF: case TO_GOTO: case TO_CG_WHILE:
      return true;
    default:
      return false;
  }
}

bool is_call(int op) { return op == TO_CALL || op == TO_VIRTCALL || op == TO_INLINE_CALL; }

// Where the copy's single use may move to: no flow in or out of the
// statement (control statements nested anywhere, calls that may throw or
// come back twice, asm) and no read of the copy other than as a value.
// Adds the statement's nodes to `nodes`.
bool plain_statement(const ND *root, size_t *nodes) {
  std::vector<const ND *> work{root};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    ++*nodes;
    if (control_statement(n->opcode) || is_call(n->opcode) || n->opcode == OP_MACHINE || n->opcode == TO_ASMOP ||
        n->opcode == TO_ASMOPVAR || n->opcode == TO_TRY || n->opcode == TO_THROW || n->opcode == TO_RETHROW)
      return false;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return true;
}

// The reads of x in a tree, or -1 when x appears otherwise (assigned,
// addressed, the object of an access path).
int reads_of(ND *root, const ST *x, ND **use) {
  int count = 0;
  std::vector<ND *> work{root};
  while (!work.empty()) {
    ND *n = work.back();
    work.pop_back();
    const int op = n->opcode;
    for (uint32_t i = 0; i < n->nkids; ++i) {
      ND *k = Kid(n, i);
      if (k->opcode == TK_ID && k->st == x) {
        if ((op == TO_LET && i == 0) || op == TO_ADDR || op == TO_REF || (i == 0 && (op == TO_MOS || op == TO_ARRAYELT)))
          return -1;
        ++count;
        *use = k;
      } else {
        work.push_back(k);
      }
    }
  }
  return count;
}

// Bounds on the search for a copy's next assignment and on the value moved.
constexpr uint32_t copy_statements = 64;
constexpr size_t copy_scan_nodes = 4096;
constexpr size_t copy_nodes = 64;

bool assigns(const ND *n, const ST *x) {
  return n->opcode == TO_LET && n->nkids == 2 && Kid(n, 0)->opcode == TK_ID && Kid(n, 0)->st == x;
}

// In one block: x = e; ...; (one read of x); ...; x = v  loses its first
// assignment, e taking the read's place.
int remove_in_block(ND *block, const std::unordered_set<const ST *> &addressed) {
  int removed = 0;
  for (uint32_t i = 0; i + 1 < block->nkids; ++i) {
    ND *copy = Kid(block, i);
    if (copy->opcode != TO_LET || copy->nkids != 2 || !ID_Can_Be_Radical(Kid(copy, 0))) continue;
    const ST *x = Kid(copy, 0)->st;
    if (addressed.count(x)) continue;
    ND *e = Kid(copy, 1);
    // Values that grow by each move stop growing at a bound.
    size_t nodes = 0;
    if (!plain_statement(e, &nodes) || nodes > copy_nodes) continue;
    Var_Set set = Value_Variables(e);
    if (set.flags & VV_UNSAFE) continue;
    for (const ST *v : set.vars)
      if (addressed.count(v)) set.flags |= VV_ADDR_TAKEN;
    uint32_t f = i + 1;
    while (f < block->nkids && f <= i + copy_statements && !assigns(Kid(block, f), x) &&
           plain_statement(Kid(block, f), &nodes) && nodes <= copy_scan_nodes)
      ++f;
    if (f >= block->nkids || !assigns(Kid(block, f), x)) continue;
    ND *next_value = Kid(Kid(block, f), 1);
    if (!plain_statement(next_value, &nodes) || Statement_Interferes(set, set.flags, next_value)) continue;
    int uses = 0;
    ND *use = nullptr;
    bool ok = true;
    for (uint32_t j = i + 1; ok && j <= f; ++j) {
      ND *k = j == f ? next_value : Kid(block, j);
      const int r = reads_of(k, x, &use);
      if (r < 0 || (j < f && Statement_Interferes(set, set.flags, k))) ok = false;
      else uses += r;
    }
    if (!ok || uses != 1) continue;
    *use = *Copy_Tree(e);
    *copy = *Static_Nil();
    ++removed;
  }
  return removed;
}

}  // namespace

int Remove_Single_Use_Copies(ND *root) {
  if (Tree_Calls_Returns_Twice(root)) return 0;
  const auto addressed = Addressed_Variables(root);
  int removed = 0;
  for (ND *block : Sequences_Inside_Out(root, false, 2)) removed += remove_in_block(block, addressed);
  return removed;
}
