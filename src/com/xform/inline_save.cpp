// Routines kept for inlining: a copy of the body in file memory, with
// file-lasting stand-ins for its locals, formals and labels, which a call
// site maps to symbols of its own routine.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/memmgt.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/inline_asm.h"
#include "com/ir/pu_ir.h"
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
  // File-lasting like the copy, with an aside record of its own: the
  // original's may be in the routine's pool.
  copy->home = ST_HOME_FILE;
  Copy_ST_Aside(copy, st);
  map.emplace(st, copy);
  return copy;
}

using Scope_Map = std::unordered_map<const Scope_Rec *, Scope_Rec *>;

// The file-lasting copy of one of the routine's scopes (with its outer
// ones), for the debug information of the calls inlined later.
Scope_Rec *kept_scope(const Scope_Rec *s, Scope_Map &scopes, SFI_Context *sfi) {
  if (!s) return nullptr;
  auto it = scopes.find(s);
  if (it != scopes.end()) return it->second;
  Scope_Rec *c = static_cast<Scope_Rec *>(mem_alloc_file(sizeof(Scope_Rec)));
  *c = Scope_Rec{};
  c->number = s->number;
  c->inlined = s->inlined;
  c->call_line = s->call_line;
  scopes.emplace(s, c);
  c->outer = kept_scope(s->outer, scopes, sfi);
  sfi->scopes.push_back(c);
  return c;
}

void use_stand_ins(ND *n, std::unordered_map<ST *, ST *> &map, SFI_Context *sfi, Scope_Map *scopes) {
  n->scope = scopes ? kept_scope(n->scope, *scopes, sfi) : nullptr;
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
    return;
  }
  for (uint32_t i = 0; i < n->nkids; ++i) use_stand_ins(Kid(n, i), map, sfi, scopes);
}

// A register carrier: an artificial formal the entry code only stores into
// the home of the formal before it (a structure's doublewords, a scalar
// element).  A call site binds the structure itself, so the carriers and
// their stores are dropped from the kept body.
bool carrier_of(const ST *f, const ST *owner) {
  return owner && (f->flags_a & A_ARTIFICIAL) && ST_formal_kind(f) == FORMAL_REG &&
         !(owner->flags_a & A_ARTIFICIAL);
}

bool mentions(const ND *n, const ST *st) {
  if (n->nkids == 0) return n->opcode == TK_ID && n->st == st;
  for (uint32_t i = 0; i < n->nkids; ++i)
    if (mentions(Kid(n, i), st)) return true;
  return false;
}

// Whether every use of a carrier is a store of it into its owner's home;
// with `strip` those stores become no-ops.
bool carrier_stores_only(ND *n, const std::unordered_map<const ST *, const ST *> &owner, bool strip) {
  if (n->nkids == 0) return !(n->opcode == TK_ID && owner.count(n->st));
  if (n->opcode == TO_LET && n->nkids == 2 && Kid(n, 1)->opcode == TK_ID && owner.count(Kid(n, 1)->st)) {
    if (!mentions(Kid(n, 0), owner.at(Kid(n, 1)->st))) return false;
    if (strip) *n = *Static_Noop();
    return true;
  }
  for (uint32_t i = 0; i < n->nkids; ++i)
    if (!carrier_stores_only(Kid(n, i), owner, strip)) return false;
  return true;
}

// Whether the hidden result address is only ever dereferenced: a call site
// that passes the address of a variable may then store into the variable.
bool only_dereferenced(const ND *n, const ST *st) {
  if (n->nkids == 0) return !(n->opcode == TK_ID && n->st == st);
  if (n->opcode == TO_DEREF && n->nkids == 1 && Kid(n, 0)->opcode == TK_ID && Kid(n, 0)->st == st) return true;
  for (uint32_t i = 0; i < n->nkids; ++i)
    if (!only_dereferenced(Kid(n, i), st)) return false;
  return true;
}

// The formals a call site binds: the hidden result address (first, when
// the result is returned in memory) and the declared formals without their
// register carriers; false for any other artificial formal.
bool call_site_formals(const ND *root, const ST *routine, const ND *body, std::vector<ST *> *formals,
                       std::unordered_map<const ST *, const ST *> *carriers, ST **hidden, bool *memory_result) {
  const ND *header = nullptr;
  for (uint32_t i = 0; i < root->nkids; ++i)
    if (Kid(root, i)->opcode == TO_FUNC_HEADER) header = Kid(root, i);
  if (!header || header->nkids != 1) return false;
  const ND *fn = Kid(header, 0);
  const TY *ret = routine->ty;
  *memory_result = fn->opcode == TO_VOID_FUNCTION && ret && (ret->kind == KIND_STRUCT || ret->kind == KIND_ARRAY);
  for (uint32_t i = 1; i < fn->nkids; ++i) {
    const ND *f = Kid(fn, i);
    if (f->opcode != TK_ID || !f->st || ST_sclass(f->st) != SCLASS_FORMAL) return false;
    ST *st = f->st;
    if (!(st->flags_a & A_ARTIFICIAL)) {
      formals->push_back(st);
      continue;
    }
    if (i == 1 && *memory_result && st->ty && st->ty->kind == KIND_POINTER) {
      *hidden = st;
      formals->push_back(st);
      continue;
    }
    const ST *owner = formals->empty() ? nullptr : formals->back();
    if (!carrier_of(st, owner)) return false;
    carriers->emplace(st, owner);
  }
  // A structure result without the hidden address travels another way
  // (member by member): not kept.
  if (*memory_result && !*hidden) return false;
  if (*hidden && !only_dereferenced(body, *hidden)) *hidden = nullptr;
  return carriers->empty() || carrier_stores_only(const_cast<ND *>(body), *carriers, false);
}

}  // namespace

void Reset_Inline_Saves() { saved.clear(); }

SFI_Context *Saved_For_Inlining(const ST *routine) {
  auto it = saved.find(routine);
  return it == saved.end() ? nullptr : it->second.get();
}

bool Inline_Call_Site_Found(const ST *routine) {
  const SFI_Context *sfi = Saved_For_Inlining(routine);
  return sfi && sfi->call_site_found;
}

bool Save_For_Inlining(ST *routine, ND *root) {
  if (!routine || (Pre_Irb_Routine_Inline_Kind & INLINE_NEVER)) return false;
  // A body under FENV_ACCESS would lose it in a caller that is not.
  if (Cur_PU_Fenv_Access()) return false;
  ND *exec = nullptr;
  for (uint32_t i = 0; i < root->nkids; ++i)
    if (Kid(root, i)->opcode == TO_EXEC_STMT) exec = Kid(root, i);
  if (!exec || exec->nkids != 1) return false;
  const int size = Count_Tree_Nodes(Kid(exec, 0));
  // Larger routines are never inlined (the call order puts them last).
  if (size > kept_size_limit) return false;
  std::vector<ST *> formals;
  std::unordered_map<const ST *, const ST *> carriers;
  ST *hidden = nullptr;
  bool memory_result = false;
  if (!call_site_formals(root, routine, Kid(exec, 0), &formals, &carriers, &hidden, &memory_result) ||
      !body_portable(Kid(exec, 0), routine))
    return false;
  auto owned = std::make_unique<SFI_Context>();
  SFI_Context *sfi = owned.get();
  sfi->routine = routine;
  sfi->kind = Pre_Irb_Routine_Inline_Kind;
  sfi->fp_contract_off = Cur_PU_Fp_Contract_Off();
  // The limits weigh what a copy adds: the few nodes of any body (its
  // block and return) are not counted, so a routine of five nodes is free.
  sfi->size = size > 5 ? size - 5 : 0;
  // The header of a routine returning a pointer does not tell it from one
  // without a result; its return TY does.
  const TY *ret = routine->ty;
  // A result in memory is stored through the hidden address.
  sfi->has_result = ret && !(ret->kind == KIND_SCALAR && TY_FETYPE(ret) == FETYPE_VOID) && !memory_result;
  sfi->body = Copy_Tree_File(Kid(exec, 0));
  if (!carriers.empty()) carrier_stores_only(sfi->body, carriers, true);
  std::unordered_map<ST *, ST *> map;
  for (ST *f : formals) {
    sfi->formals.push_back(stand_in(map, f));
    sfi->symbols.push_back(sfi->formals.back());
  }
  // Under -g the calls' bodies are described as inlined instances of the
  // routine, with its lexical scopes; -Xdebuglocals reads the same scopes,
  // so they are kept for it too (the code does not depend on -g).
  Scope_Map scopes;
  const bool debug = ctrl_num(CTRL_g) != 0 || ctrl_num(CTRL_debuglocals) > 0;
  if (debug)
    for (const Scope_Rec *s = PU().debug_scopes; s; s = s->next_in_routine) kept_scope(s, scopes, sfi);
  use_stand_ins(sfi->body, map, sfi, debug ? &scopes : nullptr);
  if (hidden) sfi->hidden_result = map.at(hidden);
  saved[routine] = std::move(owned);
  return true;
}
