// Tail recursion into loops: a call of the routine to itself whose value is
// the routine's result, or that the routine's return follows, becomes the
// assignment of its arguments to the formals and a jump to a label at the
// top of the body.
#include "com/xform/tail_recursion.h"

#include <cstdio>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

// The search for a self call gives up past this many pending nodes.
constexpr size_t search_limit = 110;

struct Param_Assignment {
  ST *formal;
  ND *value;
  int state;  // 0 not generated, 1 being generated, 2 cycle found, 3 generated
};

struct Tail_State {
  ST *self;
  std::vector<ST *> formals;  // in parameter order
  ST *top_label;
  int converted;
};

bool is_self_call(const ND *n, const ST *self) {
  return n->opcode == TO_CALL && n->nkids >= 1 && Kid(n, 0)->opcode == TK_ID && Kid(n, 0)->st == self;
}

bool local_or_formal(const ST *st) {
  return st && (ST_sclass(st) == SCLASS_LOCAL || ST_sclass(st) == SCLASS_FORMAL);
}

// Whether a local or formal is reached through an address: marked so by
// the front end, or named under an address-of or a by-reference actual.
bool frame_address_taken(ND *root) {
  for (ST *st = PU().local_head; st; st = st->next)
    if (local_or_formal(st) && (st->flags_c & C_ADDR_TAKEN)) return true;
  struct Item {
    const ND *n;
    bool under_addr;
  };
  std::vector<Item> work{{root, false}};
  while (!work.empty()) {
    Item it = work.back();
    work.pop_back();
    if (it.n->opcode == TK_ID && it.under_addr && local_or_formal(it.n->st)) return true;
    // Below a dereference the address is of what a pointer points at.
    const bool addr = it.n->opcode != TO_DEREF && (it.under_addr || it.n->opcode == TO_ADDR || it.n->opcode == TO_REF);
    for (uint32_t i = 0; i < it.n->nkids; ++i) work.push_back({Kid(it.n, i), addr});
  }
  return false;
}

// A depth-first search for a self call that keeps at most `search_limit`
// nodes pending.
bool finds_self_call(const ND *root, const ST *self) {
  std::vector<const ND *> work{root};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (is_self_call(n, self)) return true;
    if (work.size() + n->nkids > search_limit) return false;
    for (uint32_t i = n->nkids; i-- > 0;) work.push_back(Kid(n, i));
  }
  return false;
}

bool scalar_or_pointer(const TY *ty) { return ty && (ty->kind == KIND_SCALAR || ty->kind == KIND_POINTER); }

void collect_formal_uses(const ND *n, std::vector<ST *> *uses) {
  if (n->opcode == TK_ID && n->st && ST_sclass(n->st) == SCLASS_FORMAL) uses->push_back(n->st);
  for (uint32_t i = 0; i < n->nkids; ++i) collect_formal_uses(Kid(n, i), uses);
}

ND *block_of(const std::vector<ND *> &stmts, int32_t line) {
  if (stmts.empty()) return Static_Noop();
  if (stmts.size() == 1) return stmts[0];
  std::vector<const ND *> kids(stmts.begin(), stmts.end());
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(kids.size()), kids.data(), line);
}

// The statement that gives entry `k` its new value, after the statements of
// the entries whose formals its value reads; null when nothing is left.
ND *Emit_Param_Assignment(std::vector<Param_Assignment> &table, size_t k, int32_t line) {
  Param_Assignment &e = table[k];
  e.state = 1;
  std::vector<ST *> uses;
  collect_formal_uses(e.value, &uses);
  std::vector<ND *> dependents;
  for (ST *used : uses) {
    if (used == e.formal) continue;
    for (size_t j = 0; j < table.size(); ++j) {
      if (table[j].formal != used) continue;
      if (table[j].state == 1) table[j].state = 2;
      else if (table[j].state == 0)
        if (ND *s = Emit_Param_Assignment(table, j, line)) dependents.push_back(s);
    }
  }
  std::vector<ND *> stmts;
  if (table[k].state == 2) {
    // Another formal's new value reads this one: keep the new value aside
    // until that formal has been assigned.
    ND *t = Gen_Temp_For_TY(table[k].formal->ty);
    stmts.push_back(Make_Node_2(TO_LET, Copy_Node(t), table[k].value, line));
    stmts.insert(stmts.end(), dependents.begin(), dependents.end());
    stmts.push_back(Make_Node_2(TO_LET, Make_ID_Node(table[k].formal), Copy_Node(t), line));
  } else {
    stmts.push_back(Make_Node_2(TO_LET, Make_ID_Node(table[k].formal), table[k].value, line));
    stmts.insert(stmts.end(), dependents.begin(), dependents.end());
  }
  table[k].state = 3;
  return block_of(stmts, line);
}

// The assignments and the jump that replace a self call, or null when the
// call cannot be converted.
ND *Convert_Tail_Call(Tail_State &ts, const ND *call) {
  std::vector<Param_Assignment> table;
  for (uint32_t k = 1; k < call->nkids && k - 1 < ts.formals.size(); ++k) {
    const ND *actual = Kid(call, k);
    if (actual->opcode == TO_REF) return nullptr;
    if (actual->opcode == TO_VAL && actual->nkids == 1) actual = Kid(actual, 0);
    ST *formal = ts.formals[k - 1];
    TY *aty = Tree_TY(actual);
    if (!aty) return nullptr;
    ND *value = Copy_Tree(actual);
    if (aty != formal->ty) {
      if (!scalar_or_pointer(aty) || !scalar_or_pointer(formal->ty)) return nullptr;
      value = Make_Convert_Node(formal->ty, value);
    }
    table.push_back({formal, value, 0});
  }
  // Arguments the routine has no formal for are still evaluated.
  std::vector<ND *> extra;
  for (uint32_t k = static_cast<uint32_t>(ts.formals.size()) + 1; k < call->nkids; ++k) {
    const ND *actual = Kid(call, k);
    if (actual->opcode == TO_REF) return nullptr;
    extra.push_back(Make_Node_1(TO_JUST_EXPR, Copy_Tree(actual->opcode == TO_VAL ? Kid(actual, 0) : actual),
                                call->line));
  }
  if (progress_bits & PROGRESS_ACTIONS) {
    if (call->line)
      std::printf("Call to %s at line %1d converted to loop to the top\n", ts.self->name, Src_Pos_Line(call->line));
    else
      std::printf("Call to %s converted to loop to the top\n", ts.self->name);
  }
  std::vector<ND *> stmts = extra;
  std::vector<ND *> generated;
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k].state == 0)
      if (ND *s = Emit_Param_Assignment(table, k, call->line)) generated.insert(generated.begin(), s);
  stmts.insert(stmts.end(), generated.begin(), generated.end());
  ts.top_label->flags_a |= A_JUMP_TARGET;
  stmts.push_back(Make_Node_1(TO_GOTO, Make_Label_Node(ts.top_label), call->line));
  ++ts.converted;
  std::vector<const ND *> kids(stmts.begin(), stmts.end());
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(kids.size()), kids.data(), call->line);
}

bool four_bytes(const TY *ty) { return ty && ty->size == 4; }

// The value of a return, or a statement the return follows: a self call
// reached through look-through nodes is converted.
void analyse_return_value(Tail_State &ts, ND *n, bool value_context) {
  for (;;) {
    switch (n->opcode) {
      // A type cast's operand is its last kid (a TO_TAS names its TY first).
      case TO_TAS_INT:
      case TO_TAS_LOG:
        if (n->nkids < 1 || !four_bytes(Tree_TY(Kid(n, n->nkids - 1)))) return;
        n = Kid(n, n->nkids - 1);
        value_context = true;
        continue;
      case TO_TAS:
        if (n->nkids < 1 || !four_bytes(Tree_TY(n)) || !four_bytes(Tree_TY(Kid(n, n->nkids - 1)))) return;
        n = Kid(n, n->nkids - 1);
        value_context = true;
        continue;
      case TO_PAREN:
      case TO_JUST_EXPR:
      case TO_TEMP_DECL:
        if (n->nkids < 1) return;
        n = Kid(n, n->opcode == TO_TEMP_DECL ? n->nkids - 1 : 0);
        value_context = true;
        continue;
      case TO_BLOCK:
      case TO_COMMA:
        if (n->nkids == 0) return;
        n = Kid(n, n->nkids - 1);
        continue;
      case TO_SELECT:
        if (n->nkids != 3) return;
        analyse_return_value(ts, Kid(n, 1), true);
        n = Kid(n, 2);
        value_context = true;
        continue;
      default:
        break;
    }
    if (!is_self_call(n, ts.self)) return;
    TY *ty = Tree_TY(n);
    if (value_context && !scalar_or_pointer(ty)) return;
    ND *jump = Convert_Tail_Call(ts, n);
    if (!jump) return;
    if (value_context) {
      ND *zero = Make_Convert_Node(ty, Make_Int_Const_Node(0, BETYPE_I4));
      *n = *Make_Node_2(TO_COMMA, jump, zero, n->line);
    } else {
      *n = *jump;
    }
    return;
  }
}

bool is_plain_return(const ND *n) {
  return n && n->opcode == TO_RETURN && (n->nkids == 0 || Kid(n, 0)->opcode == TO_NIL);
}

// The statement walk: `follower` is the statement that runs right after
// `n`, or null when none is known.
void walk_statements(Tail_State &ts, ND *n, const ND *follower) {
  switch (n->opcode) {
    case TO_RETURN:
      if (n->nkids == 1 && Kid(n, 0)->opcode != TO_NIL) analyse_return_value(ts, Kid(n, 0), true);
      return;
    case TO_BLOCK:
    case TO_COMMA:
    case OP_SCOPE:
      for (uint32_t i = 0; i < n->nkids; ++i) {
        const ND *next = i + 1 < n->nkids ? Kid(n, i + 1) : follower;
        if (is_plain_return(next) && Kid(n, i)->opcode != TO_RETURN) analyse_return_value(ts, Kid(n, i), false);
        walk_statements(ts, Kid(n, i), next);
      }
      return;
    case TO_LOGIF:
      if (n->nkids >= 1) walk_statements(ts, Kid(n, 0), nullptr);
      for (uint32_t i = 1; i < n->nkids; ++i) {
        if (is_plain_return(follower) && Kid(n, i)->opcode != TO_RETURN)
          analyse_return_value(ts, Kid(n, i), false);
        walk_statements(ts, Kid(n, i), follower);
      }
      return;
    case TO_JUST_EXPR:
      if (n->nkids == 1) walk_statements(ts, Kid(n, 0), follower);
      return;
    default:
      for (uint32_t i = 0; i < n->nkids; ++i) walk_statements(ts, Kid(n, i), nullptr);
      return;
  }
}

}  // namespace

int Tail_Recursion_To_Loop(ND *root, ST *self) {
  if (!self || ctrl_num(CTRL_hooktrace) != 0) return 0;
  if (ctrl_num(CTRL_mopt) > 3 && !Query_Trace_Flag(-6, 51)) return 0;
  ND *exec = nullptr;
  for (uint32_t i = 0; i < root->nkids; ++i)
    if (Kid(root, i)->opcode == TO_EXEC_STMT) exec = Kid(root, i);
  if (!exec || exec->nkids != 1) return 0;
  Tail_State ts{self, {}, nullptr, 0};
  if (!finds_self_call(exec, self) || !Routine_Plain_Formals(root, &ts.formals) || frame_address_taken(root)) return 0;
  const char *saved_phase = current_phase_name;
  current_phase_name = "Tail Recursion";
  ND *body = Kid(exec, 0);
  if (body->opcode == TO_BLOCK && body->nkids && Kid(body, 0)->opcode == TK_LABEL) ts.top_label = Kid(body, 0)->st;
  else ts.top_label = New_Label_ST();
  walk_statements(ts, body, nullptr);
  if (ts.converted && !(body->opcode == TO_BLOCK && body->nkids && Kid(body, 0)->st == ts.top_label &&
                        Kid(body, 0)->opcode == TK_LABEL)) {
    ND *old = Copy_Node(body);
    *body = *Make_Node_2(TO_BLOCK, Make_Label_Node(ts.top_label), old, exec->line);
  }
  current_phase_name = saved_phase;
  return ts.converted;
}

// The formals as the body reads them, or false when one arrives in another
// form (a register carrier, a promoted copy, a hidden result address).
bool Routine_Plain_Formals(const ND *root, std::vector<ST *> *out) {
  const ND *header = nullptr;
  for (uint32_t i = 0; i < root->nkids; ++i)
    if (Kid(root, i)->opcode == TO_FUNC_HEADER) header = Kid(root, i);
  if (!header || header->nkids != 1) return false;
  const ND *fn = Kid(header, 0);
  if (fn->opcode != TO_FUNCTION && fn->opcode != TO_VOID_FUNCTION) return false;
  for (uint32_t i = 1; i < fn->nkids; ++i) {
    const ND *f = Kid(fn, i);
    if (f->opcode != TK_ID || !f->st || ST_sclass(f->st) != SCLASS_FORMAL || (f->st->flags_a & A_ARTIFICIAL))
      return false;
    out->push_back(f->st);
  }
  return true;
}
