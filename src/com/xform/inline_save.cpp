// Routines kept for inlining: a copy of the body in file memory, with
// file-lasting stand-ins for its locals, formals and labels, which a call
// site maps to symbols of its own routine.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/memmgt.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/inline_asm.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/irb/lib_calls.h"
#include "com/xform/inline.h"
#include "com/xform/inline_sfi.h"
#include "com/xform/tail_recursion.h"

uint32_t Pre_Irb_Routine_Inline_Kind = 0;

namespace {

constexpr int kept_size_limit = 10000;

std::unordered_map<const ST *, std::unique_ptr<SFI_Context>> saved;

bool frame_symbol(const ST *st) {
  return st && (ST_sclass(st) == SCLASS_LOCAL || ST_sclass(st) == SCLASS_FORMAL || ST_class(st) == CLASS_LABEL);
}

// Leaves whose payload is a symbol the copy can map, a file-lasting
// constant or type, or nothing: anything else (TNs, instructions, asm
// operands, argument numbers) ties the body to its own routine.
bool portable_leaf(const ND *n) {
  switch (n->opcode) {
    case TK_ID:
    case TK_LABEL:
    case TO_TY:
    case TO_FLD:
    case TO_NIL:
    case TO_NOOP:
    case TO_ENDLOOP:
    case TO_ELSE:
    case TO_ENDIF:
      return true;
    default:
      return Is_Const_Node(n, nullptr) != 0;
  }
}

// Whether every node of the body can be copied into another routine.
bool body_portable(const ND *body, const ST *self) {
  std::vector<const ND *> work{body};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    switch (n->opcode) {
      case TO_DECLARATION:
      case TO_COMPGOTO:
      case FN_ASNGOTO:
      case TO_INLINE_CALL:
      case TO_COND_STRUCT_RETURN:
      // A return inside a region with cleanups or handlers leaves it through
      // the region's exit code, which a jump to the end of the copy would
      // skip.
      case TO_CLEANUP:
      case TO_TRY:
      case TO_THROW:
      case TO_RETHROW:
        return false;
      case TO_CALL: {
        if (Is_Alloca_Call(n)) return false;
        const ST *callee = Direct_Callee_ST(n);
        if (callee == self) return false;
        if (callee && callee->name && Is_Asm_Pseudo_Name(callee->name)) return false;
        break;
      }
      default:
        break;
    }
    if (n->nkids == 0) {
      if (!portable_leaf(n)) return false;
      if (n->opcode == TK_LABEL && n->st && (n->st->flags_c & C_ADDR_TAKEN)) return false;
      // The routine's own locals, formals and labels are mapped; any other
      // symbol must outlast the routine (the file's variables and routines,
      // statics kept in file memory).
      if ((n->opcode == TK_ID || n->opcode == TK_LABEL) && n->st && !frame_symbol(n->st) &&
          !(n->st->flags_c & C_GLOBAL))
        return false;
      continue;
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return true;
}

ST *stand_in(std::unordered_map<ST *, ST *> &map, ST *st) {
  auto it = map.find(st);
  if (it != map.end()) return it->second;
  ST *copy = static_cast<ST *>(mem_alloc_file(sizeof(ST)));
  *copy = *st;
  copy->next = nullptr;
  map.emplace(st, copy);
  return copy;
}

void use_stand_ins(ND *n, std::unordered_map<ST *, ST *> &map, SFI_Context *sfi) {
  if (n->nkids == 0) {
    if ((n->opcode == TK_ID || n->opcode == TK_LABEL) && frame_symbol(n->st)) {
      const bool known = map.count(n->st) != 0;
      n->st = stand_in(map, n->st);
      if (!known) {
        sfi->symbols.push_back(n->st);
        if (ST_class(n->st) != CLASS_LABEL && n->st->ty && n->st->ty->size > 0 && ST_sclass(n->st) == SCLASS_LOCAL)
          sfi->local_bytes += n->st->ty->size;
      }
    }
    n->scope = nullptr;
    return;
  }
  n->scope = nullptr;
  for (uint32_t i = 0; i < n->nkids; ++i) use_stand_ins(Kid(n, i), map, sfi);
}

}  // namespace

void Reset_Inline_Saves() { saved.clear(); }

const SFI_Context *Saved_For_Inlining(const ST *routine) {
  auto it = saved.find(routine);
  return it == saved.end() ? nullptr : it->second.get();
}

bool Save_For_Inlining(ST *routine, ND *root) {
  if (!routine) return false;
  ND *exec = nullptr;
  for (uint32_t i = 0; i < root->nkids; ++i)
    if (Kid(root, i)->opcode == TO_EXEC_STMT) exec = Kid(root, i);
  if (!exec || exec->nkids != 1) return false;
  const int size = Count_Tree_Nodes(Kid(exec, 0));
  // Larger routines are never inlined (the call order puts them last).
  if (size > kept_size_limit) return false;
  std::vector<ST *> formals;
  if (!Routine_Plain_Formals(root, &formals) || !body_portable(Kid(exec, 0), routine)) return false;
  auto owned = std::make_unique<SFI_Context>();
  SFI_Context *sfi = owned.get();
  sfi->routine = routine;
  sfi->kind = Pre_Irb_Routine_Inline_Kind;
  sfi->size = size;
  // The header of a routine returning a pointer does not tell it from one
  // without a result; its return TY does.
  const TY *ret = routine->ty;
  sfi->has_result = ret && !(ret->kind == KIND_SCALAR && TY_FETYPE(ret) == FETYPE_VOID);
  sfi->body = Copy_Tree_File(Kid(exec, 0));
  std::unordered_map<ST *, ST *> map;
  for (ST *f : formals) {
    sfi->formals.push_back(stand_in(map, f));
    sfi->symbols.push_back(sfi->formals.back());
  }
  use_stand_ins(sfi->body, map, sfi);
  saved[routine] = std::move(owned);
  return true;
}
