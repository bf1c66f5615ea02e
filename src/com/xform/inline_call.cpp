// Inlining call sites: the callee's kept body is copied into the caller with
// symbols of the caller's own in place of the callee's locals, formals and
// labels; the arguments are assigned to the formals' copies first, and each
// return becomes the assignment of the result and a jump to the end.
// Followed by the driver that picks the calls under the size controls and
// writes the inlining report.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/memmgt.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/xform/inline.h"
#include "com/xform/inline_sfi.h"
#include "cor/output/pu_backend.h"

namespace {

// The stack the inlined locals of one caller may take.
constexpr int32_t inline_stack_limit = 16000;

enum Refusal {
  R_NONE = 0,
  R_MODE = 1,
  R_SIZE = 2,
  R_CALLER = 3,
  R_SHARE = 4,
  R_SMALL = 5,
  R_ZERO = 6,
  R_NOINLINE = 8,
  R_STACK = 9,
  R_NO_BODY = 12,
  R_NO_QUALIFIED_BODY = 13,
  R_IMPORTED = 14,
  R_TYPES = 16,
  R_NOT_FUNC = 17,
  R_POINTER = 18,
  R_COLD = 19,
  R_MUST_CALLER = 20,
};

const char *refusal_text(int r) {
  switch (r) {
    case R_MODE: return "callee not inline-qualified for current mode";
    case R_SIZE: return "callee size past limit";
    case R_CALLER: return "caller would become too big";
    case R_SHARE: return "multiple callsites of callee would grow caller excessively";
    case R_SMALL: return "inlining of too many small routines growing caller excessively";
    case R_ZERO: return "inline size is 0";
    case R_NOINLINE: return "callee marked as noinline";
    case R_STACK: return "would make stack size too large";
    case R_NO_BODY: return "definition of callee is unavailable";
    case R_NO_QUALIFIED_BODY: return "definition of inline-qualified callee is unavailable";
    case R_IMPORTED: return "callee marked as imported";
    case R_TYPES: return "type conflict in function parameters";
    case R_NOT_FUNC: return "callee is not a function";
    case R_POINTER: return "call via a pointer-to-function";
    case R_COLD: return "callsite tagged as cold code";
    case R_MUST_CALLER: return "always_inline caller calling non-inline-qualified function";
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


// The front end's routine mark that keeps a file-static routine to the
// plain limit.
constexpr uint32_t A_STATIC_PLAIN_LIMIT = 0x4000000;

// The fixed room of one collection of call sites.
constexpr size_t max_callsites = 2048;
constexpr size_t walk_stack_entries = 8191;
// Calls found in a body inlined by one sweep whose origin the next sweep's
// report names.
constexpr size_t origin_entries = 50;
// Rounds of the always_inline scan: a routine that calls itself stops
// there rather than growing the caller without end.
constexpr int always_inline_rounds = 4;

// One candidate call: its node, the node whose kids hold it, and the node
// as it was when collected (an earlier inline may have replaced it).
struct Callsite {
  ND *call;
  ND *parent;
  ND call_copy;
  SFI_Context *sfi;
};

struct Origin {
  const ND *call;
  const ST *routine;
};

// What the driver knows of the caller being inlined into.
struct Inliner {
  ST *caller = nullptr;
  ND *root = nullptr;
  ND *exec = nullptr;
  bool primary = true;
  int level = 0;
  int method = 0;  // 0 for the guaranteed-size algorithm, else 2, 3 or 4
  int sweep = 0;
  int pass = 2;
  int fail_reason = R_NONE;
  // Report values of the call being decided.
  bool values_set = false;
  long caller_size = 0, caller_limit = 0, callee_size = 0, callee_limit = 0, scaled_limit = 0;
  long guaranteed_size = 0;
  bool details = true;
  bool emergency = false;
  int inlined_count = 0;
  long small_budget = 0, small_used = 0, caller_limit_base = 0;
  int32_t inlined_bytes = 0;
  bool out_of_space = false, created_required = false;
  bool secondary_pending = false;
  int secondary_rejects = 0;
  long secondary_initial_size = 0;
  const ST *last_rejected = nullptr;
  std::vector<Origin> origins_before, origins_now;
};

bool caller_is(uint32_t kind) { return (Pre_Irb_Routine_Inline_Kind & kind) != 0; }

long caller_size_limit() {
  long limit = ctrl_num(CTRL_inlinemaxsize);
  if (caller_is(INLINE_HOT)) limit *= ctrl_num(CTRL_inlinehotfactor);
  return limit;
}

// The node limit for one callee: a hot callee or caller, and a file-static
// routine, which may need no body of its own once its calls are inlined,
// get the hot factor.
long callee_size_limit(const SFI_Context &sfi) {
  long limit = (sfi.kind & INLINE_QUALIFIED) ? ctrl_num(CTRL_inlinesize) : ctrl_num(CTRL_autoinlinesize);
  if ((sfi.kind & INLINE_HOT) || caller_is(INLINE_HOT) ||
      (ST_sclass(sfi.routine) == SCLASS_STATIC && !(sfi.routine->flags_a & A_STATIC_PLAIN_LIMIT)))
    limit *= ctrl_num(CTRL_inlinehotfactor);
  return limit;
}

// A call that is inlined whatever the sizes: of an always_inline routine,
// or named by -Xinline.
bool must_inline(const ND *call, const SFI_Context *sfi) {
  return call->opcode == TO_INLINE_CALL || (sfi && (sfi->kind & INLINE_MUST));
}

bool required_call(const Inliner &in, const Callsite &rec) {
  if (must_inline(rec.call, rec.sfi)) return true;
  return in.method == 0 && (rec.sfi->kind & INLINE_QUALIFIED) && in.caller_limit == 0;
}

// The stack the inlined locals may take: small locals always fit.
bool stack_allows_inline(Inliner &in, const SFI_Context &sfi) {
  if (sfi.local_bytes < 64 || in.inlined_bytes + sfi.local_bytes <= inline_stack_limit) return true;
  in.fail_reason = R_STACK;
  return false;
}

const ST *origin_of(const Inliner &in, const ND *call) {
  for (const Origin &o : in.origins_before)
    if (o.call == call) return o.routine;
  return nullptr;
}

void print_limit_details(const Inliner &in, int reason, bool rejection) {
  if (!in.details || !in.values_set) return;
  if (rejection && reason > R_ZERO && reason < 21) return;
  if (reason == R_CALLER) std::printf(" callee");
  std::printf(" size = %ld of limit = %ld", in.callee_size, in.scaled_limit);
  if (in.callee_limit != in.scaled_limit) std::printf(" (of %ld)", in.callee_limit);
  if (reason == R_CALLER)
    std::printf(", caller (size %ld) would grow to %ld of limit %ld", in.caller_size, in.caller_size + in.callee_size,
                in.caller_limit);
  if (in.method != 0) return;
  const long g = in.guaranteed_size;
  if (g > in.callee_limit && g > in.callee_size && in.callee_size > in.callee_limit)
    std::printf(" (higher guaranteed limit = %ld)", g);
  else if (g != 10 && g != 0)
    std::printf(" (guaranteed limit = %ld)", g);
}

// A refusal is printed only in the last pass, once for a run of refusals
// of one callee (at levels 1 and 2); while a secondary pass has inlined
// nothing yet it is only counted.
void print_rejection(Inliner &in, const ND *call, const SFI_Context *sfi, int reason) {
  if (in.level <= 0 || in.pass != 2) return;
  if (in.secondary_pending) {
    ++in.secondary_rejects;
    return;
  }
  const ND *leaf = Kid(call, 0);
  const ST *callee = leaf->opcode == TK_ID ? leaf->st : nullptr;
  if (!callee) {
    std::printf("Rejected inlining a call via pointer-to-function");
    if (in.level >= 2) print_limit_details(in, reason, true);
    std::printf("\n");
    return;
  }
  if (in.level <= 2) {
    if (callee == in.last_rejected) return;
    in.last_rejected = callee;
  }
  const char *kind = sfi ? kind_name(sfi->kind) : (callee->flags_b & B_NO_DEFER) ? "noinline" : "";
  std::printf("Rejected %13s routine: %s", kind, display_name(callee));
  if (in.level >= 2) {
    const ST *origin = origin_of(in, call);
    std::printf("  into %s", display_name(origin ? origin : in.caller));
    print_limit_details(in, reason, true);
    std::printf(", %s", refusal_text(reason));
  }
  std::printf("\n");
}

// The "failures" line of a call of an inline routine left out of line.
void show_failure(const Inliner &in, const ND *call, const SFI_Context &sfi, bool fits) {
  if (!Print_Phase_Time(PROGRESS_FAILURES)) return;
  const char *why = "as callee is too big (check -Xinlinesize)";
  if (in.caller_size + sfi.size >= in.caller_limit) why = "as caller size will exceed limit (check -Xinlinemaxsize)";
  else if (in.emergency || fits)
    why = sfi.local_bytes >= 64 && in.inlined_bytes + sfi.local_bytes > inline_stack_limit
              ? "as stack size will be too large"
              : "";
  if (call->line > 0)
    std::printf("Failed to inline %s into %s at line %ld %s %s\n", display_name(sfi.routine), display_name(in.caller),
                (long)Src_Pos_Line(call->line), Src_Pos_File(call->line), why);
  else
    std::printf("Failed to inline %s into %s %s\n", display_name(sfi.routine), display_name(in.caller), why);
}

// A routine whose body another unit may replace is never kept, so a weak
// callee (the source's weak attribute, or a routine interposable at link
// time) reaches here without a kept body.
void show_no_body(const Inliner &in, const ST *callee, bool must) {
  if (!Print_Phase_Time(PROGRESS_FAILURES)) return;
  std::printf("%s inline routine \"%s\" failed to inline into \"%s\" as no saved_for_inline copy available\n",
              must ? "Must" : "Should", display_name(callee), display_name(in.caller));
}

// Whether the body put in place of `call` holds a call of an always_inline
// routine; its calls are remembered for the next sweep's report.
void note_inlined_body(Inliner &in, const ND *body, const ST *routine) {
  std::vector<const ND *> work{body};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if ((n->opcode == TO_CALL || n->opcode == TO_INLINE_CALL) && n->nkids >= 1) {
      const ND *leaf = Kid(n, 0);
      const SFI_Context *sfi = leaf->opcode == TK_ID && leaf->st ? Saved_For_Inlining(leaf->st) : nullptr;
      if (must_inline(n, sfi)) in.created_required = true;
      if (in.sweep < 2 && in.origins_now.size() < origin_entries) in.origins_now.push_back({n, routine});
    }
    for (uint32_t i = n->nkids; i-- > 0;) work.push_back(Kid(n, i));
  }
}

// Inlines one call: answers whether it was done, else fail_reason says why.
bool inline_one_call(Inliner &in, ND *call, SFI_Context &sfi) {
  in.fail_reason = R_NONE;
  const ST *origin = origin_of(in, call);
  if (int r = Inline_Call(call, sfi); r != R_NONE) {
    in.fail_reason = r;
    return false;
  }
  ++in.inlined_count;
  if (sfi.fp_contract_off && Cur_PU) Cur_PU->fp_contract_off = true;
  in.inlined_bytes += sfi.local_bytes;
  note_inlined_body(in, call, sfi.routine);
  in.last_rejected = nullptr;
  if (in.level <= 0) return true;
  if (in.secondary_pending) {
    in.secondary_pending = false;
    std::printf("\nSecondary Inlining for caller-function: %s\n", display_name(in.caller));
    std::printf("Initial  node count = %ld\n\nPass 1:\n", in.secondary_initial_size);
    if (in.secondary_rejects > 0)
      std::printf("%d secondary-inlinings \"Rejected\" before first inlining done\n", in.secondary_rejects);
  }
  std::printf("Inlined  %13s routine: %s", kind_name(sfi.kind), display_name(sfi.routine));
  if (origin) std::printf("  into %s", display_name(origin));
  if (in.level >= 2) print_limit_details(in, R_NONE, false);
  std::printf("\n");
  return true;
}

// The candidacy of one call under the collection mode (2: always_inline
// callees, 3: those, inline and hot ones, 4 or 0: any); answers R_NONE and
// the callee's record, or the refusal.
int candidacy(const Inliner &in, const ND *call, int mode, SFI_Context **out) {
  *out = nullptr;
  const ND *leaf = Kid(call, 0);
  if (leaf->opcode != TK_ID || !leaf->st) return R_POINTER;
  ST *callee = leaf->st;
  SFI_Context *sfi = Saved_For_Inlining(callee);
  const uint32_t kind = sfi ? sfi->kind : 0;
  const bool must = must_inline(call, sfi);
  if (mode == 2 && !must) return R_MODE;
  if (mode == 3 && !must && !(kind & (INLINE_QUALIFIED | INLINE_HOT))) return R_MODE;
  if (callee->flags_a & A_DLLIMPORT) return R_IMPORTED;
  if (ST_class(callee) != CLASS_FUNC) return R_NOT_FUNC;
  if (!sfi) {
    if (!must) return R_NO_BODY;
    show_no_body(in, callee, false);  // a request: the always_inline mark lives on the kept body
    return R_NO_QUALIFIED_BODY;
  }
  sfi->call_site_found = true;
  if (callee->flags_b & B_NO_DEFER) return R_NOINLINE;
  *out = sfi;
  return R_NONE;
}

// The candidate calls of the caller's statements in walk order; `complete`
// is cleared when the records or the walk's stack ran out of room.
std::vector<Callsite> collect_callsites(Inliner &in, int mode, bool *complete) {
  struct Entry {
    ND *node;
    uint32_t next;
  };
  std::vector<Callsite> records;
  std::vector<Entry> stack;
  stack.reserve(walk_stack_entries);
  stack.push_back({in.exec, 0});
  *complete = true;
  while (!stack.empty()) {
    Entry &top = stack.back();
    if (top.next == top.node->nkids) {
      stack.pop_back();
      continue;
    }
    ND *parent = top.node;
    ND *n = Kid(parent, top.next++);
    if (n->opcode == TO_DECLARATION) continue;
    if ((n->opcode == TO_CALL || n->opcode == TO_INLINE_CALL) && n->nkids >= 1) {
      SFI_Context *sfi = nullptr;
      if (int r = candidacy(in, n, mode, &sfi); r != R_NONE) {
        if (in.level > 3 && in.sweep == 0) {
          in.values_set = false;
          print_rejection(in, n, Kid(n, 0)->opcode == TK_ID ? Saved_For_Inlining(Kid(n, 0)->st) : nullptr, r);
        }
      } else {
        if (records.size() == max_callsites) {
          *complete = false;
          break;
        }
        records.push_back({n, parent, *n, sfi});
      }
    }
    if (n->nkids == 0) continue;
    if (stack.size() == walk_stack_entries) {
      *complete = false;
      continue;
    }
    stack.push_back({n, 0});
  }
  if (!*complete) in.out_of_space = true;
  return records;
}

// Whether a record still names its call: an earlier inline may have
// replaced the call or the node holding it.
bool still_valid(const Callsite &rec) {
  if (!rec.sfi || std::memcmp(rec.call, &rec.call_copy, sizeof(ND)) != 0) return false;
  const ND *leaf = Kid(rec.call, 0);
  if (leaf->opcode != TK_ID || leaf->st != rec.sfi->routine) return false;
  return rec.parent->nkids > 0 && rec.call >= Kid(rec.parent, 0) && rec.call < Kid(rec.parent, 0) + rec.parent->nkids;
}

// A routine not declared inline, called from several places of the first
// caller that calls it more than once, may grow a caller only to a share of
// the caller limit: 100 less the percentage of the limit that all those
// calls would add. Settled once per routine.
void settle_shares(const Inliner &in, const std::vector<Callsite> &records) {
  std::unordered_map<SFI_Context *, long> count;
  for (const Callsite &rec : records)
    if (rec.sfi) ++count[rec.sfi];
  for (auto &[sfi, n] : count) {
    if (sfi->share >= 0) continue;
    sfi->share = 100;
    if ((sfi->kind & (INLINE_MUST | INLINE_QUALIFIED | INLINE_HOT)) || sfi->size <= 0 || n < 2 ||
        in.caller_limit_base <= 0)
      continue;
    const long used = (long)((double)n * sfi->size / (double)in.caller_limit_base * 100.0);
    sfi->share = std::max(1L, 100 - used);
  }
}

void reset_values(Inliner &in) {
  in.values_set = false;
  in.fail_reason = R_NONE;
}

// Whether the regular algorithm inlines the call in this pass; the limit
// of the callee shrinks to a quarter in pass 0 and a half in pass 1.
bool inline_decision(Inliner &in, const Callsite &rec, bool *fits) {
  const SFI_Context &sfi = *rec.sfi;
  long limit = callee_size_limit(sfi);
  const long size = sfi.size;
  in.values_set = true;
  in.callee_size = size;
  in.callee_limit = limit;
  if (limit > 0 && in.pass < 2) limit = std::max(1L, limit >> (in.pass == 0 ? 2 : 1));
  in.scaled_limit = limit;
  *fits = size <= limit;
  const long share_limit = sfi.share >= 100 ? in.caller_limit : in.caller_limit * sfi.share / 100;
  if (required_call(in, rec)) return true;
  if (limit < 1) return false;
  const bool qualified = (sfi.kind & INLINE_QUALIFIED) != 0;
  const bool small = size == 0 && in.small_used <= in.small_budget;
  const bool roomy = in.caller_size + size < share_limit;
  if (caller_is(INLINE_MUST) && !qualified && size > 5) {
    in.fail_reason = R_MUST_CALLER;
    return false;
  }
  if (!qualified && (caller_is(INLINE_COLD) || (sfi.kind & INLINE_COLD))) {
    in.fail_reason = R_COLD;
    return false;
  }
  return (small || (*fits && roomy)) && stack_allows_inline(in, sfi);
}

// The refusal of a call the regular algorithm left, when no step said why.
int regular_refusal(const Inliner &in, const SFI_Context &sfi, bool fits) {
  if (in.fail_reason != R_NONE) return in.fail_reason;
  if (in.scaled_limit < 1) return R_ZERO;
  if (!fits) return R_SIZE;
  if (sfi.size != 0 && in.caller_size + sfi.size >= in.caller_limit) return R_CALLER;
  if (sfi.size == 0 && in.small_budget < in.small_used) return R_SMALL;
  if (sfi.share < 100) return R_SHARE;
  return R_NONE;
}

// One pass of the regular algorithm per scaled limit; answers whether
// anything was inlined.
bool regular_sweep(Inliner &in) {
  bool any = false;
  for (int pass = in.method == 2 ? 2 : 0; pass <= 2; ++pass) {
    in.pass = pass;
    bool complete = true;
    std::vector<Callsite> records = collect_callsites(in, in.method, &complete);
    in.caller_size = Count_Tree_Nodes(in.root);
    in.caller_limit = caller_size_limit();
    settle_shares(in, records);
    for (size_t i = records.size(); i-- > 0;) {
      Callsite &rec = records[i];
      reset_values(in);
      if (!still_valid(rec)) continue;
      SFI_Context &sfi = *rec.sfi;
      bool fits = false;
      if (inline_decision(in, rec, &fits) && inline_one_call(in, rec.call, sfi)) {
        any = true;
        const long old_size = in.caller_size;
        in.caller_size = Count_Tree_Nodes(in.root);
        if (sfi.size == 0 && in.method != 2 && in.small_used <= in.small_budget && in.caller_limit_base < old_size)
          in.small_used += in.caller_size - old_size;
        continue;
      }
      if (in.scaled_limit > 0 && (sfi.kind & INLINE_QUALIFIED)) show_failure(in, rec.call, sfi, fits);
      if (in.level > 0) {
        in.fail_reason = regular_refusal(in, sfi, fits);
        print_rejection(in, rec.call, &sfi, in.fail_reason);
      }
    }
  }
  return any;
}

// The sizes of the callees that go in when every call takes them: when the
// caller cannot take them all, only callees below a guaranteed size do,
// the largest such size that keeps the caller within its limit.
void settle_guaranteed_size(Inliner &in, const std::vector<Callsite> &records) {
  in.guaranteed_size = 10;
  in.emergency = false;
  long growth = 0, highest = 0;
  for (const Callsite &rec : records) {
    if (!rec.sfi) continue;
    const long limit = callee_size_limit(*rec.sfi);
    highest = std::max(highest, limit);
    if (required_call(in, rec) || limit >= rec.sfi->size) growth += rec.sfi->size;
  }
  if (in.caller_size + growth <= in.caller_limit) return;
  in.emergency = true;
  in.guaranteed_size = 8;
  if (in.level > 0) {
    std::printf("Enabling \"emergency inlining\" into %s.  Total size limit is %ld nodes.\n", display_name(in.caller),
                in.caller_limit);
    std::printf("Current size = %ld nodes.  Required (and strongly desired) inlining expected to add %ld nodes\n",
                in.caller_size, growth);
  }
  if (in.caller_size >= in.caller_limit || highest <= 7) return;
  for (long f = 8;; f *= 2) {
    long trial = in.caller_size;
    for (const Callsite &rec : records)
      if (rec.sfi && rec.sfi->size < f) trial += rec.sfi->size;
    if (trial >= in.caller_limit) break;
    in.guaranteed_size = f;
    if (highest < 2 * f) break;
  }
  if (in.level > 0)
    std::printf("Set guaranteed inline size to %ld nodes in \"emergency inlining\" mode.\n", in.guaranteed_size);
}

// One sweep of the guaranteed-size algorithm; answers whether anything was
// inlined.
bool guaranteed_size_sweep(Inliner &in) {
  bool complete = true;
  std::vector<Callsite> records = collect_callsites(in, 0, &complete);
  in.caller_size = Count_Tree_Nodes(in.root);
  in.caller_limit = caller_size_limit();
  settle_guaranteed_size(in, records);
  bool any = false;
  for (size_t i = records.size(); i-- > 0;) {
    Callsite &rec = records[i];
    reset_values(in);
    if (!still_valid(rec)) continue;
    SFI_Context &sfi = *rec.sfi;
    const long limit = callee_size_limit(sfi);
    const long size = sfi.size;
    const bool fits = size <= limit;
    in.values_set = true;
    in.callee_size = size;
    in.callee_limit = in.scaled_limit = limit;
    const bool size_ok = size < in.guaranteed_size || (!in.emergency && fits);
    const bool go = required_call(in, rec) ||
                    ((size == 0 || in.caller_size + size < in.caller_limit) && limit >= 1 && size_ok &&
                     stack_allows_inline(in, sfi));
    if (go && inline_one_call(in, rec.call, sfi)) {
      any = true;
      in.caller_size = Count_Tree_Nodes(in.root);
      continue;
    }
    if (limit >= 1 && (sfi.kind & INLINE_QUALIFIED)) show_failure(in, rec.call, sfi, fits);
    if (in.level <= 0) continue;
    if (in.fail_reason == R_NONE) {
      if (limit < 1) in.fail_reason = R_ZERO;
      else if (size_ok && in.caller_size + size >= in.caller_limit) in.fail_reason = R_CALLER;
      else if (!size_ok) in.fail_reason = R_SIZE;
    }
    print_rejection(in, rec.call, &sfi, in.fail_reason);
  }
  return any;
}

const char *method_name(int method) {
  switch (method) {
    case 2: return "always_inline";
    case 3: return "inline and hot";
    default: return "all";
  }
}

void pass_header(Inliner &in) {
  if (in.sweep == 0) in.origins_before.clear();
  else in.origins_before = std::move(in.origins_now);
  in.origins_now.clear();
  in.last_rejected = nullptr;
  in.secondary_rejects = 0;
  if (in.level <= 0) return;
  if (!in.primary && in.sweep == 0) {
    in.secondary_pending = true;
    in.secondary_initial_size = Count_Tree_Nodes(in.root);
    return;
  }
  std::printf("\nPass %d", in.sweep + 1);
  if (in.method != 0) std::printf(" (for %s)", method_name(in.method));
  std::printf(":\nInitial  node count = %d\n", Count_Tree_Nodes(in.root));
}

void sweep_result(const Inliner &in, bool any) {
  if (in.level > 0 && (in.primary || any || in.sweep != 0))
    std::printf("Result   node count = %d\n", Count_Tree_Nodes(in.root));
}

// Inlines, kids first, every call of an always_inline routine left in the
// tree, whatever the sizes; answers how many.
int inline_required_calls(Inliner &in, ND *n) {
  int done = 0;
  for (uint32_t i = 0; i < n->nkids; ++i) done += inline_required_calls(in, Kid(n, i));
  if ((n->opcode != TO_CALL && n->opcode != TO_INLINE_CALL) || n->nkids == 0) return done;
  const ND *leaf = Kid(n, 0);
  if (leaf->opcode != TK_ID || !leaf->st || leaf->st == in.caller) return done;
  SFI_Context *sfi = Saved_For_Inlining(leaf->st);
  if (!sfi || !must_inline(n, sfi)) return done;
  reset_values(in);
  return done + (inline_one_call(in, n, *sfi) ? 1 : 0);
}

// When a collection ran out of room, or an inlined body brought calls of
// always_inline routines, the whole tree is searched for them.
void scan_for_required_calls(Inliner &in) {
  if (!in.out_of_space && !in.created_required) return;
  const char *name = display_name(in.caller);
  if (in.level > 0) {
    if (in.out_of_space)
      std::printf("\nStandard inlining algorithms for %s ran out of space before processing all call-sites.\n", name);
    else
      std::printf("\nStandard inlining algorithms for %s created calls to one or more 'always_inline' functions.\n",
                  name);
    std::printf("Scanning remainder of function for call-sites to routines tagged as always_inline\n");
  }
  in.pass = 2;
  in.origins_before.clear();
  in.origins_now.clear();
  int done = 0;
  for (int round = 0; round < always_inline_rounds; ++round) {
    in.created_required = false;
    const int now = inline_required_calls(in, in.exec);
    done += now;
    if (now == 0 || !in.created_required) break;
  }
  if (in.level > 0) {
    if (done > 0) std::printf("Additional required (always_inline) inlining into %s was needed.\n", name);
    else std::printf("No additional (always_inline) inlining was needed.\n");
  }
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


int Inline_Into_Caller(ST *caller, ND *root, bool primary) {
  ND *exec = nullptr;
  for (uint32_t i = 0; i < root->nkids; ++i)
    if (Kid(root, i)->opcode == TO_EXEC_STMT) exec = Kid(root, i);
  if (!exec) return 0;
  Inliner in;
  in.caller = caller;
  in.root = root;
  in.exec = exec;
  in.primary = primary;
  in.level = ctrl_num(CTRL_inlinereport);
  in.details = !Query_Trace_Flag(-6, 258);
  const bool guaranteed = ctrl_num(CTRL_inlinemethod) == 0;
  print_header(in.level);
  if (in.level > 0 && primary) {
    std::printf("\n================================\n");
    std::printf("\nInlining for caller-function: %s", display_name(caller));
    if (caller_is(INLINE_MUST)) std::printf(" (always_inline)");
    else if (caller_is(INLINE_QUALIFIED)) std::printf(" (inline)");
    else if (caller_is(INLINE_HOT)) std::printf(" (hot)");
    std::printf("\nInitial  node count = %d\n", Count_Tree_Nodes(root));
  }
  in.caller_limit_base = ctrl_num(CTRL_inlinemaxsize);
  // Routines of size 0 go in whatever the caller's size, but once the
  // caller is past its limit what they add is counted against a budget of
  // an eighth of the limit.
  in.small_budget = in.caller_limit_base <= 1 ? in.caller_limit_base : std::max(in.caller_limit_base >> 3, 2L);
  // The guaranteed-size algorithm takes any call small enough; the regular
  // one first the always_inline calls, then inline and hot callees, then
  // any, each in sweeps that take the calls inlined bodies bring in.
  for (int method : guaranteed ? std::vector<int>{0} : std::vector<int>{2, 3, 4}) {
    in.method = method;
    for (in.sweep = 0; in.sweep <= 2; ++in.sweep) {
      pass_header(in);
      bool any = false;
      if (method == 0) any = guaranteed_size_sweep(in);
      else if (primary || method == 2) any = regular_sweep(in);
      sweep_result(in, any);
      if (!any) break;
    }
  }
  in.sweep = 2;
  scan_for_required_calls(in);
  if (in.inlined_count > 0) assign_after_bodies(exec);
  if (in.level > 0 && (primary || in.inlined_count > 0)) {
    if (!primary) std::printf("Additional inlining into %s done in secondary pass\n", display_name(caller));
    std::printf("\nInlining into: %s complete\n", display_name(caller));
    std::printf("Result   node count = %d\n", Count_Tree_Nodes(root));
    std::printf("Inlined routine count = %d\n", in.inlined_count);
  }
  return in.inlined_count;
}
