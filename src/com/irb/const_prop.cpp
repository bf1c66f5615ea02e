// Constants through a routine's scalar locals, on the tree: a local that is
// only ever given one constant is that constant wherever it is read, and
// inside a block a constant just assigned is used directly by the
// statements that follow until one may change the variable or control may
// arrive from elsewhere.
#include <functional>
#include <unordered_map>
#include <vector>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/irb/scalar_cleanup.h"
#include "com/ir/inline_asm.h"

namespace {

// Statement-level nodes whose kids are plain values or statements.
bool reads_kids(int op) {
  switch (op) {
    case TO_BLOCK: case TO_COMMA: case TO_LOGIF: case TO_WHILE: case TO_CG_WHILE: case TO_REPEAT: case TO_RETURN:
    case TO_COND_STRUCT_RETURN: case TO_SELECT: case TO_CFAND: case TO_CFOR: case TO_CFNOT: case TO_TABLE_JUMP:
    case TO_COMPGOTO: case TO_EXEC_STMT: case TO_TREETOP: case TO_NIL: case TO_NOOP: case TO_JUST_EXPR:
      return true;
    default:
      return false;
  }
}

bool is_asm_call(const ND *n) {
  if (n->opcode != TO_CALL) return false;
  const ST *callee = Direct_Callee_ST(n);
  return callee && Is_Asm_Pseudo_Name(callee->name);
}

// Where a variable leaf stands: read for its value, assigned as a whole
// by the TO_LET above it, or anywhere else (assigned in part, addressed,
// an asm operand, a loop counter, a form not known here).
enum class Use { read, whole_target, other };

// Calls `visit(leaf, use, let)` for each TK_ID of the tree; `let` is the
// assignment of a whole target.
template <typename Visit>
void each_variable_use(ND *root, Visit visit) {
  struct Item {
    ND *n;
    Use ctx;
    ND *let;
  };
  std::vector<Item> work{{root, Use::read, nullptr}};
  while (!work.empty()) {
    Item it = work.back();
    work.pop_back();
    ND *n = it.n;
    if (n->opcode == TK_ID) {
      visit(n, it.ctx, it.let);
      continue;
    }
    const int op = n->opcode;
    auto push = [&](uint32_t i, Use u) { work.push_back({Kid(n, i), u, nullptr}); };
    if (it.ctx == Use::other) {
      // An object named by address or as a target: the indices and
      // pointers on the way are read, the object itself is not.
      for (uint32_t i = 0; i < n->nkids; ++i) {
        Use u = Use::other;
        if ((Is_Access_Path(op) && i > 0) || op == TO_DEREF || (op == TO_COMMA && i + 1 < n->nkids)) u = Use::read;
        push(i, u);
      }
      continue;
    }
    if (op == TO_LET && n->nkids == 2) {
      if (Kid(n, 0)->opcode == TK_ID) work.push_back({Kid(n, 0), Use::whole_target, n});
      else push(0, Use::other);
      push(1, Use::read);
      continue;
    }
    bool plain = Is_Expr_Opcode(op) || reads_kids(op);
    if (op == TO_ADDR || op == TO_REF || op == OP_MACHINE || is_asm_call(n)) plain = false;
    for (uint32_t i = 0; i < n->nkids; ++i) {
      Use u = plain ? Use::read : Use::other;
      if (Is_Access_Path(op)) u = i == 0 ? Use::other : Use::read;
      if (is_asm_call(n) && i == 0) u = Use::read;
      push(i, u);
    }
  }
}

bool is_label(int op) { return op == TK_LABEL || op == TK_SLABEL; }

// Whether control may arrive inside the tree from elsewhere; adds its
// nodes to `nodes`.
bool has_label(const ND *root, size_t *nodes) {
  std::vector<const ND *> work{root};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    ++*nodes;
    if (is_label(n->opcode)) return true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

// How far one constant is carried forward: a bound on the statements and
// on their nodes, so that long blocks of assignments stay linear.
constexpr uint32_t forward_statements = 64;
constexpr size_t forward_nodes = 4096;

}  // namespace

// Replaces each read of a variable that `value_of` knows by a copy of its
// constant and refolds what changed on the way up; declarations and the
// routine header are left alone.  Answers whether anything changed.
bool Substitute_Reads(ND *root, const std::function<const ND *(const ST *)> &value_of) {
  struct Frame {
    ND *n;
    uint32_t next;
    bool changed;
  };
  std::vector<Frame> stack{{root, 0, false}};
  bool any = false;
  while (!stack.empty()) {
    Frame &f = stack.back();
    ND *n = f.n;
    if (f.next < n->nkids) {
      const uint32_t i = f.next++;
      ND *k = Kid(n, i);
      if (k->opcode == TO_FUNC_HEADER || k->opcode == TO_DECLARATION || k->opcode == TO_TEMP_DECL) continue;
      if (k->opcode == TK_ID) {
        // A whole target keeps its variable; the object of an access path
        // is not a value.
        if ((n->opcode == TO_LET && i == 0) || (Is_Access_Path(n->opcode) && i == 0)) continue;
        if (const ND *c = value_of(k->st)) {
          const int32_t line = k->line;
          *k = *Copy_Tree(c);
          if (!k->line) k->line = line;
          f.changed = true;
          any = true;
        }
        continue;
      }
      stack.push_back({k, 0, false});
      continue;
    }
    const bool changed = f.changed;
    stack.pop_back();
    if (!changed) continue;
    const int op = n->opcode;
    if (op == TO_LOGIF || (Is_Expr_Opcode(op) && op != TO_LET && op != TO_CALL && op != TO_VIRTCALL)) Refold_Tree_Node(n);
    if (!stack.empty()) stack.back().changed = true;
  }
  return any;
}

namespace {

bool propagation_candidate(const ST *st) {
  if (ST_class(st) != CLASS_VAR || ST_sclass(st) != SCLASS_LOCAL || !st->ty || ST_global_reg(st)) return false;
  const TY *ty = st->ty;
  const bool scalar = (ty->kind == KIND_SCALAR && TY_BETYPE(ty) != BETYPE_R16) || ty->kind == KIND_POINTER;
  return scalar && !TY_is_volatile(ty) && !(st->flags_c & (C_ADDR_TAKEN | C_PASSED_BY_REF | 0x8000)) &&
         !(st->flags_b & B_BYREF_ADDR);
}

// The constant a variable's assignment gives it, or null.
const ND *assigned_constant(const ND *let) {
  const ND *value = Kid(let, 1);
  if (!Is_Const_Node(value)) return nullptr;
  return Tree_BETYPE(value) == Tree_BETYPE(Kid(let, 0)) ? value : nullptr;
}

}  // namespace

void Propagate_Scalar_Constants(ND *root) {
  if (Tree_Calls_Returns_Twice(root)) return;
  // Per candidate: its one constant, or null once it is seen varying.
  struct Slot {
    const ND *value = nullptr;
    bool varying = false;
  };
  std::unordered_map<const ST *, Slot> slots;
  for (ST *st = PU().local_head; st; st = st->next)
    if (propagation_candidate(st)) slots[st];
  if (slots.empty()) return;
  each_variable_use(root, [&](ND *leaf, Use use, ND *let) {
    auto s = slots.find(leaf->st);
    if (s == slots.end() || s->second.varying || use == Use::read) return;
    Slot &slot = s->second;
    const ND *c = use == Use::whole_target ? assigned_constant(let) : nullptr;
    if (!c || (slot.value && !Trees_Equal(slot.value, c))) {
      slot.varying = true;
      slot.value = nullptr;
    } else if (!slot.value) {
      slot.value = c;
    }
  });
  Substitute_Reads(root, [&](const ST *st) -> const ND * {
    auto s = slots.find(st);
    return s == slots.end() || s->second.varying ? nullptr : s->second.value;
  });
}

void Forward_Substitute_Constants(ND *root) {
  if (Tree_Calls_Returns_Twice(root)) return;
  const auto addressed = Addressed_Variables(root);
  // Blocks innermost first, so that a block is done before the statement
  // that holds it is visited as a whole.
  for (ND *block : Sequences_Inside_Out(root, false, 2)) {
    for (uint32_t i = 0; i + 1 < block->nkids; ++i) {
      const ND *let = Kid(block, i);
      if (let->opcode != TO_LET || let->nkids != 2 || !ID_Can_Be_Radical(Kid(let, 0))) continue;
      const ND *c = assigned_constant(let);
      if (!c) continue;
      ST *x = Kid(let, 0)->st;
      if (addressed.count(x)) continue;
      Var_Set set;
      set.vars.push_back(x);
      bool substituted = false;
      size_t nodes = 0;
      for (uint32_t j = i + 1; j < block->nkids && j <= i + forward_statements; ++j) {
        ND *k = Kid(block, j);
        if (has_label(k, &nodes) || nodes > forward_nodes || Statement_Interferes(set, 0, k)) {
          // The loop that ends the run starts from the known value again.
          if (substituted && (k->opcode == TO_WHILE || k->opcode == TO_CG_WHILE))
            *k = *Make_Node_2(TO_BLOCK, Copy_Tree(Kid(block, i)), k, k->line);
          break;
        }
        if ((k->opcode == TO_WHILE || k->opcode == TO_CG_WHILE) && k->nkids == 1) continue;
        if (Substitute_Reads(k, [&](const ST *st) { return st == x ? c : nullptr; })) substituted = true;
      }
    }
  }
}
