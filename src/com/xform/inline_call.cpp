// Inlining call sites: the callee's kept body is copied into the caller with
// symbols of the caller's own in place of the callee's locals, formals and
// labels; the arguments are assigned to the formals' copies first, and each
// return becomes the assignment of the result and a jump to the end.
// Followed by the driver that picks the calls under the size controls and
// writes the inlining report.
#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/memmgt.h"
#include "com/ir/be_types.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/xform/inline.h"
#include "com/xform/inline_sfi.h"

namespace {

// The stack the inlined locals of one caller may take.
constexpr int32_t inline_stack_limit = 16000;

enum Refusal {
  R_NONE = 0,
  R_SIZE = 2,
  R_CALLER = 3,
  R_SHARE = 4,
  R_SMALL = 5,
  R_ZERO = 6,
  R_NOINLINE = 8,
  R_STACK = 9,
  R_NO_BODY = 12,
  R_NO_QUALIFIED_BODY = 13,
  R_TYPES = 16,
  R_POINTER = 18,
};

const char *refusal_text(int r) {
  switch (r) {
    case R_SIZE: return "callee size past limit";
    case R_CALLER: return "caller would become too big";
    case R_SHARE: return "multiple callsites of callee would grow caller excessively";
    case R_SMALL: return "inlining of too many small routines growing caller excessively";
    case R_ZERO: return "inline size is 0";
    case R_NOINLINE: return "callee marked as noinline";
    case R_STACK: return "would make stack size too large";
    case R_NO_BODY: return "definition of callee is unavailable";
    case R_NO_QUALIFIED_BODY: return "definition of inline-qualified callee is unavailable";
    case R_TYPES: return "type conflict in function parameters";
    case R_POINTER: return "call via a pointer-to-function";
    default: return "unknown reason for inlining failure";
  }
}

const char *display_name(const ST *st) {
  if (!st) return "*UNKNOWN*";
  return st->username ? st->username : st->name ? st->name : "*UNKNOWN*";
}

const char *kind_name(uint32_t kind) {
  if (kind & INLINE_MUST) return "always_inline";
  if (kind & INLINE_QUALIFIED) return "inline";
  return "";
}

bool scalar_or_pointer(const TY *ty) { return ty && (ty->kind == KIND_SCALAR || ty->kind == KIND_POINTER); }

struct Copy_State {
  std::unordered_map<const ST *, ST *> map;
  ST *exit_label;
  ND *result;   // the result's temporary, or null for a routine without one
  TY *result_ty;
  bool exit_used;
  const ST *hidden;  // the hidden result address, stored through as `into`
  ST *into;
  // Under -g: the scope of the inlined body (its routine and the call's
  // position) and the caller's scopes made for the kept ones.
  Scope_Rec *instance = nullptr;
  std::unordered_map<const Scope_Rec *, Scope_Rec *> scopes;
  std::unordered_map<int32_t, Scope_Rec *> by_number;

  // The caller's scope of a node of the kept body.
  Scope_Rec *scope_of(const Scope_Rec *kept, Scope_Rec *call_scope) const {
    if (!instance) return call_scope;
    auto it = scopes.find(kept);
    return it == scopes.end() ? instance : it->second;
  }
};

Scope_Rec *new_caller_scope(Scope_Rec *outer, int32_t number) {
  Scope_Rec *s = static_cast<Scope_Rec *>(mem_alloc_pu(sizeof(Scope_Rec)));
  *s = Scope_Rec{};
  s->outer = outer;
  s->number = number;
  PU_IR &p = PU();
  s->next_in_routine = p.debug_scopes;
  p.debug_scopes = s;
  return s;
}

// The scopes of one inlined body: the body's own scope inside the call's,
// naming the routine and the call's position, and below it a copy of each
// kept scope, with numbers after the caller's.
void make_body_scopes(Copy_State &cs, const SFI_Context &sfi, const ND *call) {
  if (sfi.scopes.empty()) return;
  Scope_Rec *outer = call->scope;
  int32_t last = 0;
  for (Scope_Rec *s = PU().debug_scopes; s; s = s->next_in_routine) {
    last = std::max(last, s->number);
    if (!outer && !s->outer) outer = s;
  }
  if (!outer) return;
  cs.instance = new_caller_scope(outer, ++last);
  cs.instance->inlined = sfi.routine;
  cs.instance->call_line = call->line;
  for (const Scope_Rec *k : sfi.scopes) {
    Scope_Rec *c = k->outer ? new_caller_scope(nullptr, ++last) : cs.instance;
    if (k->outer) {
      c->inlined = k->inlined;
      c->call_line = k->call_line;
    }
    cs.scopes.emplace(k, c);
    cs.by_number.emplace(k->number, c);
  }
  for (const Scope_Rec *k : sfi.scopes)
    if (k->outer) cs.scopes.at(k)->outer = cs.scopes.at(k->outer);
}

// Sets the scope of the nodes outside the inlined body's scopes.
void scope_outside(ND *n, Scope_Rec *scope, const Scope_Rec *instance) {
  for (const Scope_Rec *s = n->scope; instance && s; s = s->outer)
    if (s == instance) return;
  n->scope = scope;
  for (uint32_t i = 0; i < n->nkids; ++i) scope_outside(Kid(n, i), scope, instance);
}

// The caller's symbol for a stand-in of the callee.
ST *caller_symbol(const ST *s, const Copy_State &cs) {
  if (ST_class(s) == CLASS_LABEL) {
    ST *l = New_Label_ST();
    l->username = s->username;
    l->flags_a |= s->flags_a & A_JUMP_TARGET;
    return l;
  }
  ST *st = New_ST(Cur_Src_Line, 0);
  Copy_ST(st, s);
  st->flags_c &= ~(uint32_t{FORMAL_MASK} | uint32_t{C_GLOBAL} | uint32_t{C_DEBUG_QUEUED});
  Set_ST_reg_tn(st, nullptr);
  st->tn = nullptr;
  Allocate_As_Stack_Var(st, 0);
  // The debug information describes it as the kept routine's symbol, in
  // the inlined body's scope.
  if (cs.instance) {
    Set_ST_origin(st, ST_origin(s) ? ST_origin(s) : const_cast<ST *>(s));
    auto it = cs.by_number.find(s->scope);
    st->scope = (it == cs.by_number.end() ? cs.instance : it->second)->number;
  }
  return st;
}

void map_body(ND *n, Copy_State &cs, Scope_Rec *call_scope) {
  Scope_Rec *scope = cs.scope_of(n->scope, call_scope);
  n->scope = scope;
  if (cs.into && n->opcode == TO_DEREF && n->nkids == 1 && Kid(n, 0)->opcode == TK_ID && Kid(n, 0)->st == cs.hidden) {
    *n = *Make_ID_Node(cs.into);
    n->scope = scope;
    return;
  }
  if (n->nkids == 0) {
    if ((n->opcode == TK_ID || n->opcode == TK_LABEL) && n->st) {
      auto it = cs.map.find(n->st);
      if (it != cs.map.end()) n->st = it->second;
    }
    return;
  }
  for (uint32_t i = 0; i < n->nkids; ++i) map_body(Kid(n, i), cs, call_scope);
  if (n->opcode != TO_RETURN) return;
  const int32_t line = n->line;
  ND *jump = Make_Node_1(TO_GOTO, Make_Label_Node(cs.exit_label), line);
  cs.exit_used = true;
  const ND *value = n->nkids == 1 && Kid(n, 0)->opcode != TO_NIL ? Kid(n, 0) : nullptr;
  if (value && cs.result) {
    ND *v = Copy_Node(value);
    if (Tree_TY(v) != cs.result_ty) v = Make_Convert_Node(cs.result_ty, v);
    *n = *Make_Node_2(TO_BLOCK, Make_Node_2(TO_LET, Copy_Node(cs.result), v, line), jump, line);
  } else if (value) {
    // A value the routine has no result for is still evaluated.
    *n = *Make_Node_2(TO_BLOCK, Make_Node_1(TO_JUST_EXPR, Copy_Node(value), line), jump, line);
  } else {
    *n = *jump;
  }
  Set_Tree_Scope(n, scope);
}

// Replaces `call` by the callee's body; answers R_NONE or why not.
int Inline_Call(ND *call, const SFI_Context &sfi) {
  if (call->nkids - 1 != sfi.formals.size()) return R_TYPES;
  std::vector<const ND *> actuals;
  for (uint32_t k = 1; k < call->nkids; ++k) {
    const ND *a = Kid(call, k);
    if (a->opcode == TO_REF) return R_TYPES;
    if (a->opcode == TO_VAL && a->nkids == 1) a = Kid(a, 0);
    const TY *aty = Tree_TY(a);
    const TY *fty = sfi.formals[k - 1]->ty;
    if (!aty || !fty) return R_TYPES;
    if (aty != fty && !(scalar_or_pointer(aty) && scalar_or_pointer(fty))) return R_TYPES;
    actuals.push_back(a);
  }
  TY *ret = sfi.has_result ? sfi.routine->ty : nullptr;
  const bool has_result = sfi.has_result;
  if (has_result && !scalar_or_pointer(ret)) return R_TYPES;

  const int32_t line = call->line;
  Copy_State cs{{}, New_Label_ST(), nullptr, ret, false, sfi.hidden_result, nullptr, nullptr, {}, {}};
  // A result stored through the address of a variable of the result's type
  // is stored into the variable itself.
  if (cs.hidden && !actuals.empty() && actuals[0]->opcode == TO_ADDR && actuals[0]->nkids == 1) {
    const ND *v = Kid(actuals[0], 0);
    if (v->opcode == TK_ID && v->st && ST_class(v->st) == CLASS_VAR && v->st->ty == sfi.routine->ty) cs.into = v->st;
  }
  make_body_scopes(cs, sfi, call);
  for (const ST *s : sfi.symbols) cs.map.emplace(s, caller_symbol(s, cs));
  if (has_result) cs.result = Gen_Temp_For_TY(ret);
  std::vector<ND *> stmts;
  for (size_t k = cs.into ? 1 : 0; k < actuals.size(); ++k) {
    ST *formal = cs.map.at(sfi.formals[k]);
    ND *v = Copy_Tree(actuals[k]);
    if (Tree_TY(v) != formal->ty) v = Make_Convert_Node(formal->ty, v);
    stmts.push_back(Make_Node_2(TO_LET, Make_ID_Node(formal), v, line));
  }
  ND *body = Copy_Tree(sfi.body);
  map_body(body, cs, call->scope);
  stmts.push_back(body);
  if (cs.exit_used) {
    cs.exit_label->flags_a |= A_JUMP_TARGET;
    stmts.push_back(Make_Label_Node(cs.exit_label));
  }
  std::vector<const ND *> kids(stmts.begin(), stmts.end());
  ND *block = Make_Node_N(TO_BLOCK, static_cast<uint32_t>(kids.size()), kids.data(), line);
  ND *replacement = has_result ? Make_Node_2(TO_COMMA, block, Copy_Node(cs.result), line) : block;
  scope_outside(replacement, call->scope, cs.instance);
  *call = *replacement;
  return R_NONE;
}

// The calls of the tree, in walk order (declarations are left alone).
void collect_calls(ND *n, std::vector<ND *> *calls) {
  if (n->opcode == TO_DECLARATION) return;
  if ((n->opcode == TO_CALL || n->opcode == TO_INLINE_CALL) && n->nkids >= 1) calls->push_back(n);
  for (uint32_t i = 0; i < n->nkids; ++i) collect_calls(Kid(n, i), calls);
}

// An assignment statement whose value is an inlined body and its result,
// x = (body, t), becomes body; x = t, so that a whole-structure copy stands
// as a statement of its own (small structures are then broken into their
// scalars).  The target is evaluated after the body, as it may be after a
// call.
void assign_after_bodies(ND *n) {
  if (n->nkids == 0) return;
  for (uint32_t i = 0; i < n->nkids; ++i) {
    ND *k = Kid(n, i);
    if ((n->opcode == TO_BLOCK || n->opcode == TO_EXEC_STMT) && k->opcode == TO_LET && k->nkids == 2 &&
        Kid(k, 1)->opcode == TO_COMMA && Kid(k, 1)->nkids >= 2 && !Has_Side_Effects(Kid(k, 0))) {
      const ND *comma = Kid(k, 1);
      std::vector<const ND *> kids;
      for (uint32_t j = 0; j + 1 < comma->nkids; ++j) kids.push_back(Kid(comma, j));
      kids.push_back(Make_Node_2(TO_LET, Kid(k, 0), Kid(comma, comma->nkids - 1), k->line));
      Scope_Rec *scope = k->scope;
      *k = *Make_Node_N(TO_BLOCK, static_cast<uint32_t>(kids.size()), kids.data(), k->line);
      k->scope = scope;
      Kid(k, k->nkids - 1)->scope = scope;
    }
    assign_after_bodies(k);
  }
}

// The front end's routine mark that keeps a file-static routine to the
// plain limit.
constexpr uint32_t A_STATIC_PLAIN_LIMIT = 0x4000000;

// The node limit for one callee: a file-static routine, which may need no
// body of its own once its calls are inlined, gets the hot factor.
long callee_size_limit(const SFI_Context &sfi) {
  long limit = (sfi.kind & INLINE_QUALIFIED) ? ctrl_num(CTRL_inlinesize) : ctrl_num(CTRL_autoinlinesize);
  if (ST_sclass(sfi.routine) == SCLASS_STATIC && !(sfi.routine->flags_a & A_STATIC_PLAIN_LIMIT))
    limit *= ctrl_num(CTRL_inlinehotfactor);
  return limit;
}

// A routine that is not declared inline, called from several places of
// the first caller that calls it more than once, may grow a caller only to
// a share of the caller limit: 100 less the percentage of the limit that
// all those calls would add. Settled once per routine.
void settle_shares(const std::vector<ND *> &calls, long caller_limit) {
  std::unordered_map<SFI_Context *, long> count;
  for (ND *call : calls) {
    const ND *leaf = Kid(call, 0);
    if (leaf->opcode != TK_ID || !leaf->st) continue;
    if (SFI_Context *sfi = Saved_For_Inlining(leaf->st)) ++count[sfi];
  }
  for (auto &[sfi, n] : count) {
    if (sfi->share >= 0) continue;
    sfi->share = 100;
    if ((sfi->kind & (INLINE_MUST | INLINE_QUALIFIED)) || sfi->size <= 0 || n < 2 || caller_limit <= 0) continue;
    const long used = (long)((double)n * sfi->size / (double)caller_limit * 100.0);
    sfi->share = std::max(1L, 100 - used);
  }
}

bool header_printed = false;

void print_header(int level) {
  if (level <= 0 || header_printed) return;
  header_printed = true;
  std::printf("        Inlining Report\n\n");
  std::printf("-Xinlinesize=%d (general limit of callee size for 'inline' qualified functions)\n",
              ctrl_num(CTRL_inlinesize));
  std::printf("-Xautoinlinesize=%d (general limit of callee size for non-qualified functions)\n",
              ctrl_num(CTRL_autoinlinesize));
  std::printf("-Xinlinemaxsize=%d (limit of size caller may reach)\n", ctrl_num(CTRL_inlinemaxsize));
  std::printf("-Xinlinehotfactor=%d (multiplication-factor of inline parameters for \"hot\" functions)\n",
              ctrl_num(CTRL_inlinehotfactor));
}

}  // namespace

bool Inline_Requested(const ST *routine) {
  if (!routine) return false;
  const char *name = routine->username ? routine->username : routine->name;
  return name && ctrl_list_contains(CTRL_inline, name);
}

void Restore_Plain_Calls(ND *root) {
  std::vector<ND *> work{root};
  while (!work.empty()) {
    ND *n = work.back();
    work.pop_back();
    if (n->opcode == TO_INLINE_CALL) n->opcode = TO_CALL;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
}

int Inline_Into_Caller(ST *caller, ND *root) {
  const int level = ctrl_num(CTRL_inlinereport);
  ND *exec = nullptr;
  for (uint32_t i = 0; i < root->nkids; ++i)
    if (Kid(root, i)->opcode == TO_EXEC_STMT) exec = Kid(root, i);
  if (!exec) return 0;
  long caller_size = Count_Tree_Nodes(root);
  print_header(level);
  if (level > 0) {
    std::printf("\n================================\n");
    std::printf("\nInlining for caller-function: %s", display_name(caller));
    if (Pre_Irb_Routine_Inline_Kind & INLINE_MUST) std::printf(" (always_inline)");
    else if (Pre_Irb_Routine_Inline_Kind & INLINE_QUALIFIED) std::printf(" (inline)");
    std::printf("\nInitial  node count = %ld\n", caller_size);
  }
  const long caller_limit = ctrl_num(CTRL_inlinemaxsize);
  // Routines of size 0 go in whatever the caller's size, but once the
  // caller is past its limit what they add is counted against a budget of
  // an eighth of the limit.
  const long small_budget = caller_limit <= 1 ? caller_limit : std::max(caller_limit >> 3, 2L);
  long small_used = 0;
  std::vector<ND *> calls;
  collect_calls(exec, &calls);
  settle_shares(calls, caller_limit);
  int inlined = 0;
  int32_t inlined_bytes = 0;
  const ST *last_rejected = nullptr;
  for (size_t i = calls.size(); i-- > 0;) {
    ND *call = calls[i];
    const ND *callee_leaf = Kid(call, 0);
    if (callee_leaf->opcode != TK_ID || !callee_leaf->st) {
      if (level > 3) std::printf("Rejected inlining a call via pointer-to-function\n");
      continue;
    }
    const ST *callee = callee_leaf->st;
    if (ST_class(callee) != CLASS_FUNC || callee == caller) continue;
    SFI_Context *sfi = Saved_For_Inlining(callee);
    if (sfi) sfi->call_site_found = true;
    if (!sfi) {
      if (level > 3) std::printf("Rejected %13s routine: %s, %s\n", "", display_name(callee), refusal_text(R_NO_BODY));
      continue;
    }
    const bool must = (sfi->kind & INLINE_MUST) || call->opcode == TO_INLINE_CALL;
    const long limit = callee_size_limit(*sfi);
    int reason = R_NONE;
    if (callee->flags_b & B_NO_DEFER) reason = R_NOINLINE;
    else if (!must) {
      if (limit < 1) reason = R_ZERO;
      else if (sfi->size > limit) reason = R_SIZE;
      else if (!(sfi->size == 0 && small_used <= small_budget) &&
               caller_size + sfi->size >= (sfi->share < 100 ? caller_limit * sfi->share / 100 : caller_limit)) {
        if (sfi->size == 0) reason = R_SMALL;
        else reason = caller_size + sfi->size >= caller_limit ? R_CALLER : R_SHARE;
      } else if (sfi->local_bytes >= 64 && inlined_bytes + sfi->local_bytes > inline_stack_limit)
        reason = R_STACK;
    }
    if (reason == R_NONE) reason = Inline_Call(call, *sfi);
    if (reason == R_NONE) {
      ++inlined;
      if (sfi->fp_contract_off && Cur_PU) Cur_PU->fp_contract_off = true;
      inlined_bytes += sfi->local_bytes;
      const long old_size = caller_size;
      caller_size = Count_Tree_Nodes(root);
      if (!must && sfi->size == 0 && small_used <= small_budget && caller_limit < old_size)
        small_used += caller_size - old_size;
      last_rejected = nullptr;
      if (level > 0) {
        std::printf("Inlined  %13s routine: %s", kind_name(sfi->kind), display_name(callee));
        if (level >= 2) std::printf(" size = %d of limit = %ld", sfi->size, limit);
        std::printf("\n");
      }
      continue;
    }
    if (level > 0 && (level >= 3 || callee != last_rejected)) {
      last_rejected = callee;
      std::printf("Rejected %13s routine: %s", kind_name(sfi->kind), display_name(callee));
      if (level >= 2) {
        if (reason == R_CALLER)
          std::printf(" callee size = %d of limit = %ld, caller (size %ld) would grow to %ld of limit %ld", sfi->size,
                      limit, caller_size, caller_size + sfi->size, caller_limit);
        else if (reason <= R_ZERO)
          std::printf(" size = %d of limit = %ld", sfi->size, limit);
        std::printf(", %s", refusal_text(reason));
      }
      std::printf("\n");
    }
  }
  if (inlined > 0) assign_after_bodies(exec);
  if (level > 0) {
    std::printf("\nInlining into: %s complete\n", display_name(caller));
    std::printf("Result   node count = %ld\n", caller_size);
    std::printf("Inlined routine count = %d\n", inlined);
  }
  return inlined;
}
