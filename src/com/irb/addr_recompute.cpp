// Which locals still have their address taken once the earlier rewrites
// (inlining, folding of *&x) have run: a local that lost every address-of
// goes back to being a register candidate.  A scalar stored or read through
// a pointer cast of its own address (*(unsigned *)&i = u) is assigned or
// read directly, reinterpreted, so that it too may stay in a register.
#include <vector>

#include "com/ir/be_types.h"
#include "com/ir/frame.h"
#include "com/ir/inline_asm.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/scalar_cleanup.h"

namespace {

bool is_object(const ST *st) { return st && ST_class(st) == CLASS_VAR; }

// Marks the objects an address-of names: through access paths, the value
// of a comma and any conversion on the way; below a dereference the
// address is of what a pointer points at.
void mark_addressed(ND *operand) {
  std::vector<ND *> work{operand};
  while (!work.empty()) {
    ND *n = work.back();
    work.pop_back();
    if (n->opcode == TK_ID) {
      if (is_object(n->st)) n->st->flags_c |= C_ADDR_TAKEN;
      continue;
    }
    if (n->opcode == TO_DEREF || n->opcode == TO_CALL || n->opcode == TO_VIRTCALL) continue;
    if (n->opcode == TO_COMMA) {
      if (n->nkids) work.push_back(Kid(n, n->nkids - 1));
      continue;
    }
    if (Is_Access_Path(n->opcode)) {
      if (n->nkids) work.push_back(Kid(n, 0));
      continue;
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
}

// For *(T *)&x with x a local scalar of T's size and kind (both integers,
// or the same floating type), the variable x; else null.  Only those pairs
// whose conversion keeps every bit are rewritten.
ND *reinterpreted_local(ND *deref) {
  if (deref->opcode != TO_DEREF || deref->nkids != 1) return nullptr;
  ND *tas = Kid(deref, 0);
  if (tas->opcode != TO_TAS || tas->nkids != 2 || Kid(tas, 1)->opcode != TO_ADDR || Kid(tas, 1)->nkids != 1)
    return nullptr;
  ND *x = Kid(Kid(tas, 1), 0);
  if (x->opcode != TK_ID || !is_object(x->st) || ST_sclass(x->st) != SCLASS_LOCAL || ST_global_reg(x->st)) return nullptr;
  const TY *to = Tree_TY(deref);
  const TY *from = x->st->ty;
  if (!to || !from || to->kind != KIND_SCALAR || from->kind != KIND_SCALAR) return nullptr;
  if (TY_is_volatile(to) || TY_is_volatile(from) || to->size != from->size) return nullptr;
  const int bt = TY_BETYPE(to), bf = TY_BETYPE(from);
  if (!Reinterpret_Opcode(bt) || !Reinterpret_Opcode(bf)) return nullptr;
  const bool same_kind = BETYPE_Is_Float(bt) ? bt == bf : BETYPE_Is_Integer(bf);
  return same_kind ? x : nullptr;
}

// Kids whose value nothing uses: the statements of blocks, all but the last
// operand of a comma, the bodies of conditionals and loops.
bool value_unused(const ND *parent, uint32_t i) {
  switch (parent->opcode) {
    case TO_BLOCK: case TO_JUST_EXPR: case OP_SCOPE: case TO_EXEC_STMT: return true;
    case TO_COMMA: return i + 1 < parent->nkids;
    case TO_LOGIF: case TO_WHILE: case TO_CG_WHILE: return i > 0;
    default: return false;
  }
}

void recompute(ND *root) {
  struct Item {
    ND *n;
    ND *parent;
    uint32_t index;
  };
  std::vector<Item> work{{root, nullptr, 0}};
  while (!work.empty()) {
    Item it = work.back();
    work.pop_back();
    ND *n = it.n;
    if (n->opcode == TO_LET && n->nkids == 2) {
      if (ND *x = reinterpreted_local(Kid(n, 0))) {
        // *(T *)&x = v is x = v taken as x's type; its value, when used,
        // is taken back as T.
        const int32_t line = n->line;
        const TY *to = Tree_TY(Kid(n, 0));
        ND *let = Make_Node_2(TO_LET, x, Make_Node_1(Reinterpret_Opcode(TY_BETYPE(x->st->ty)), Kid(n, 1), line), line);
        const bool used = it.parent && !value_unused(it.parent, it.index);
        *n = used ? *Make_Node_1(Reinterpret_Opcode(TY_BETYPE(to)), let, line) : *let;
        work.push_back(it);
        continue;
      }
    } else if (it.parent && !Is_Access_Path(it.parent->opcode) && it.parent->opcode != TO_ADDR &&
               it.parent->opcode != TO_REF && !(it.parent->opcode == TO_LET && it.index == 0)) {
      if (ND *x = reinterpreted_local(n)) {
        const TY *to = Tree_TY(n);
        *n = *Make_Node_1(Reinterpret_Opcode(TY_BETYPE(to)), x, n->line);
        work.push_back(it);
        continue;
      }
    }
    if (n->opcode == TO_ADDR && n->nkids == 1) mark_addressed(Kid(n, 0));
    // A local passed by reference is the translator's to mark; any other
    // object passed so is addressed.
    if (n->opcode == TO_REF && n->nkids == 1 && Kid(n, 0)->opcode != TK_ID) mark_addressed(Kid(n, 0));
    // An asm operand names a variable the statement may read and write in
    // memory.
    if (n->opcode == TO_ASMOPVAR)
      for (uint32_t i = 0; i < n->nkids; ++i) mark_addressed(Kid(n, i));
    for (uint32_t i = n->nkids; i-- > 0;) work.push_back({Kid(n, i), n, i});
  }
}

bool register_type(const TY *ty) {
  return ty && !TY_is_volatile(ty) &&
         (ty->kind == KIND_POINTER || (ty->kind == KIND_SCALAR && TY_BETYPE(ty) != BETYPE_R16));
}

// Only the locals a register could hold gain from losing the mark; the
// homes of aggregates and formals stay as the entry code laid them out.
bool clearable(const ST *st) {
  return ST_class(st) == CLASS_VAR && ST_sclass(st) == SCLASS_LOCAL && (st->flags_c & C_ADDR_TAKEN) &&
         !(st->flags_c & C_PASSED_BY_REF) && !ST_global_reg(st) && register_type(st->ty);
}

// A scalar local that kept a frame home only for its address goes back to
// being a register candidate.
void rehome(ST *st) {
  if (PU().reg == 0 || st->base == BOUR_ST()) return;
  st->flags_c &= ~C_DEFERRED;
  Allocate_As_Stack_Var(st, 0);
}

}  // namespace

void Recompute_Address_Taken(ND *root) { recompute(root); }

void Recompute_Address_Taken_Clearing(ND *root) {
  if (Tree_Calls_Returns_Twice(root)) return;
  std::vector<ST *> cleared;
  for (ST *st = PU().local_head; st; st = st->next) {
    if (!clearable(st)) continue;
    st->flags_c &= ~C_ADDR_TAKEN;
    st->flags_b |= B_BYREF_ADDR;  // its address was taken once
    cleared.push_back(st);
  }
  if (cleared.empty()) return;
  recompute(root);
  for (ST *st : cleared)
    if (!(st->flags_c & C_ADDR_TAKEN)) rehome(st);
}
