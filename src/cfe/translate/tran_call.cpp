/*
 * Turns an IL call into a back-end call tree, along with whatever must run before it and whatever
 * fetches its result. tran_call gives builtins the first chance, then takes the callee from
 * tran_call_target and the arguments from tran_argument, and lets the number from How_To_Return_ND
 * decide where the result is found. Side effects in the callee expression are gathered in `pre`
 * and placed ahead of the call. tran_call_in_place wraps tran_call for results that must be built
 * directly in their destination. Import pointers, the shared return area and a name counter live
 * in S until reset_tran_calls.
 */
#include "cfe/translate/tran_call.h"

#include <cstring>
#include <vector>

#include "cfe/class/implicit_members.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/translate/builtins.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_ptr.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "pwr/com/irb/arg_layout.h"

namespace {

void site(int line) { SET_ERROR_SITE("tran_call", line); }

struct import_rec {
  ST* entity;
  ST* pointer;
};

struct call_state {
  std::vector<import_rec> imports;  // newest last
  ST* st_ret = nullptr;
  int32_t pointed_func_counter = 0;
};

call_state S;

// The routine a callee node names directly, or null.
il_routine* direct_routine(il_expr_node* c) {
  if (c->kind == enk_routine) return c->routine;
  // A constant address counts only at offset 0: a routine's address plus 4 no longer names that
  // routine, so it is translated as a computed callee.
  if (c->kind == enk_constant && c->constant && c->constant->kind == ck_address &&
      c->constant->address.base_kind == abk_routine && c->constant->address.offset == 0)
    return static_cast<il_routine*>(c->constant->address.base);
  if (c->kind == enk_operation && c->operation.op == eok_address_of && operand_a(c) && operand_a(c)->kind == enk_routine)
    return operand_a(c)->routine;
  return nullptr;
}

// The parameter variable of the callee's body in the argument's place (none
// when another unit's body may be the one called).
il_variable* parameter_variable(il_routine* callee, int index) {
  il_scope* body = callee && !routine_is_interposable(callee) ? routine_body_scope(callee) : nullptr;
  if (!body) return nullptr;
  il_variable* v = body->parameters;
  // An index past the last declared parameter ends in null, so an extra variadic argument has no
  // parameter to consult and passable_by_reference refuses it.
  for (int i = 0; v && i < index; ++i) v = v->next;
  return v;
}

// Decides whether an argument `&x` may become a TO_REF of x. This needs the escape analysis to
// have run, a callee body that can be seen, and a parameter not marked as escaping; otherwise the
// callee might keep the address after it returns. Only non-volatile pointers and scalars other
// than BETYPE_R16 qualify.
bool passable_by_reference(ND* arg, il_routine* callee, int index) {
  if (!tran.escape_analysis_ran || !callee || !Cur_PU || Cur_PU->ra_level == 0) return false;
  if (arg->opcode != TO_ADDR || Kid(arg, 0)->opcode != TK_ID) return false;
  ST* st = Kid(arg, 0)->st;
  if (!st || ST_class(st) != CLASS_VAR || !st->ty || TY_is_volatile(st->ty)) return false;
  il_variable* p = parameter_variable(callee, index);
  if (!p || (variable_info(p).marks & tvm_escapes)) return false;
  TY* t = st->ty;
  return t->kind == KIND_POINTER || (t->kind == KIND_SCALAR && TY_BETYPE(t) != BETYPE_R16);
}

ND* val(ND* x) { return Make_Node_1(TO_VAL, x, Cur_Src_Line); }

}  // namespace

bool is_routine_behind_commas(const il_expr_node* node) {
  while (node && node->kind == enk_operation && node->operation.op == eok_comma) node = operand_b(node);
  return node && node->kind == enk_routine;
}

// Gives each entity a single pointer symbol: a second request for `f` finds the `__imp_f` recorded
// in S.imports, so the variable is emitted once. The pointer is typed by the entity's function
// type if there is one, otherwise by its data type.
ST* import_pointer_st(ST* entity) {
  for (const import_rec& r : S.imports)
    if (r.entity == entity) return r.pointer;
  ST* p = New_ST(0, 1);
  p->name = strpool_printf("__imp_%s", entity->name);
  p->username = p->name;
  TY* t = ST_fty(entity) ? ST_fty(entity) : entity->ty;
  p->ty = Make_Ptr_TY(t);
  p->base = p;
  p->ofst = 0;
  p->flags_c = (p->flags_c | 0x50) & ~0x20u;
  Emit_Global_Var(p, 1, 0);
  S.imports.push_back({entity, p});
  return p;
}

// Builds a reference to the return area seen as type t. All members sit at offset 0 and so
// overlap, which means a result must be read before another call using this area overwrites it. A
// similar type reuses its member, and `name` matters only when a new one is added.
ND* st_ret_member(const char* name, TY* t) {
  if (!S.st_ret) {
    ST* st = New_ST(0, 1);
    st->name = st->username = "St_Ret";
    Set_ST_sclass(st, SCLASS_COMMON);
    st->base = st;
    st->ofst = 0;
    TY* s = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
    s->align = 8;
    st->ty = s;
    S.st_ret = st;
  }
  TY* s = S.st_ret->ty;
  FLD* found = nullptr;
  for (FLD* f = TY_first_fld(s); f; f = f->next)
    if (FLD_kind(f) == FLD_FIELD && Similar_Types(f->ty, t, 16)) found = f;
  if (!found) {
    found = New_FLD();
    found->name = found->username = name;
    found->ty = found->decl_ty = t;
    found->ofst = 0;
    found->next = s->ext->members->first;
    s->ext->members->first = found;
    // The area grows to its largest member and never shrinks: results of 12, 40 and 24 bytes leave
    // it at 40. It is emitted again only when the size changes.
    if (t->size > s->size) {
      s->size = t->size;
      Emit_Global_Var(S.st_ret, 3, 0);
    }
  }
  return Make_Node_2(TO_MOS, Make_ID_Node(S.st_ret), Make_FLD_Node(found), Cur_Src_Line);
}

// Looks through arrays and nested structs, so a struct holding an array of structs with a
// bit-field answers true. Pointers are not followed, which also keeps self-referencing types from
// recursing forever.
bool struct_has_bitfield(TY* t) {
  for (FLD* f = TY_first_fld(t); f; f = f->next) {
    if (FLD_kind(f) == FLD_BITFIELD) return true;
    if (FLD_kind(f) != FLD_FIELD) continue;
    TY* m = f->ty;
    while (m && m->kind == KIND_ARRAY) m = TY_elem(m);
    if (!m) continue;
    switch (m->kind) {
      case KIND_STRUCT:
        if (struct_has_bitfield(m)) return true;
        break;
      case KIND_SCALAR:
      case KIND_POINTER:
      case KIND_FUNCTION:
        break;
      case KIND_TMPL_PARAM:
        return false;
      default:
        site(__LINE__);
        Internal_Error("unexpected type kind %d", m->kind);
    }
  }
  return false;
}

// Returns the function to call, adds its side effects to *pre and reports the declared parameters
// in *params. Null means the callee expression could not be translated; *params stays null when
// the callee is not named directly or its type has no supplement.
ND* tran_call_target(il_expr_node* node, ND** pre, il_param_type** params, uint32_t* flags) {
  il_expr_node* c = operand_a(node);
  *params = nullptr;
  *flags = 0;
  ND* effects = nullptr;
  // For `(a, (b, f))` the left operands become the statements a and b in source order, leaving
  // plain `f`, which direct_routine can then recognise. Commas ending in a computed callee are
  // left to tran_expr.
  if (is_routine_behind_commas(c)) {
    while (c->kind == enk_operation && c->operation.op == eok_comma) {
      ND* s = statement_of_tree(tran_expr_or_noop(operand_a(c)));
      if (s) effects = effects ? Make_Node_2(TO_BLOCK, effects, s, Cur_Src_Line) : s;
      c = operand_b(c);
    }
  }
  ND* callee;
  if (il_routine* r = direct_routine(c)) {
    il_type* rt = r->type ? skip_typerefs(r->type) : nullptr;
    if (rt && rt->kind == tk_routine && rt->routine.routine_supplement) {
      *params = rt->routine.routine_supplement->first_param;
      if ((rt->routine.routine_supplement->routine_type_flags & 3) == 3) *flags = 1;
    }
    ST* st = tran_routine_entity(r, 0);
    if (st == tran.routine_st && tran.routine) mark_routine(tran.routine, trm_calls_self);
    // An imported routine is reached through its import pointer, so the callee is a dereference of
    // that variable and not the routine's own symbol.
    if (st->flags_a & A_DLLIMPORT) callee = Make_Node_1(TO_DEREF, Make_ID_Node(import_pointer_st(st)), Cur_Src_Line);
    else callee = Make_ID_Node(st);
  } else {
    callee = tran_expr(c, TE_VALUE);
    if (!callee) return nullptr;
    // Dereferences until a function is reached, so a pointer to a function takes one step and a
    // pointer to such a pointer takes two. Any type that is neither pointer nor function is an
    // internal error.
    for (;;) {
      if (callee->opcode == TK_ID && callee->st && ST_class(callee->st) == CLASS_FUNC) break;
      TY* t = Tree_TY(callee);
      if (t && t->kind == KIND_FUNCTION) break;
      if (t && t->kind == KIND_POINTER) {
        callee = Fold_Node_1(TO_DEREF, callee, Cur_Src_Line);
        continue;
      }
      site(__LINE__);
      Internal_Error("Expecting KIND_FUNCTION");
    }
  }
  if (effects) *pre = *pre ? Make_Node_2(TO_BLOCK, effects, *pre, Cur_Src_Line) : effects;
  return callee;
}

ND* tran_argument(il_expr_node* a) {
  ND* x = tran_expr(a, TE_VALUE);
  if (!x) return nullptr;
  TY* p = Tree_TY(x);
  if (p && p->kind == KIND_SCALAR) {
    TY* t = tran_type(a->type);
    if (t->kind == KIND_SCALAR && static_cast<uint64_t>(t->size) < TARG_SIZEOF_INT) {
      // Signedness follows the translated tree, not the IL type: an unsigned byte widens to
      // unsigned int, a signed short to int.
      const int b = TY_BETYPE(Tree_TY(x));
      t = Int_Kind_TY(b == BETYPE_U1 || b == BETYPE_U2 || b == BETYPE_U4 ? ik_unsigned_int : ik_int);
    }
    return Promote_Type(x, t);
  }
  // For `f(a = b)` with structs, the address of b is saved once in v and the argument becomes `(v
  // = &b, a = *v, *v)`. Using the right side directly in both places would evaluate it twice.
  if (p && p->kind == KIND_STRUCT && x->opcode == TO_LET && x->nkids == 2) {
    ND* v = Gen_Radical_Var(Make_Ptr_TY(p));
    ND* seq = Make_Node_3(TO_COMMA, Make_Node_2(TO_LET, Copy_Node(v), address_of_tree(Kid(x, 1)), Cur_Src_Line),
                          Make_Node_2(TO_LET, Kid(x, 0), Fold_Node_1(TO_DEREF, Copy_Node(v), Cur_Src_Line), Cur_Src_Line),
                          v, Cur_Src_Line);
    return Fold_Node_1(TO_DEREF, seq, Cur_Src_Line);
  }
  // A struct of 17 bytes or more that a call returns by convention 1 is first stored in a stack
  // temporary, then passed as `*v` with v holding the temporary's address. At 16 bytes the call
  // stays the argument itself.
  if (p && p->kind == KIND_STRUCT && p->size >= 17 && !(p->attr & TYA_D64) && x->opcode == TO_CALL && x->nkids &&
      How_To_Return_ND(Kid(x, 0)) == 1) {
    ND* t = Gen_Stack_Temp(p, true);
    ND* v = Gen_Radical_Var(Make_Ptr_TY(p));
    ND* seq = Make_Node_3(TO_COMMA, Make_Node_2(TO_LET, v, Make_Node_1(TO_ADDR, Copy_Node(t), Cur_Src_Line), Cur_Src_Line),
                          Make_Node_2(TO_LET, t, x, Cur_Src_Line), Copy_Node(v), Cur_Src_Line);
    return Fold_Node_1(TO_DEREF, seq, Cur_Src_Line);
  }
  return x;
}

ND* tran_call(il_expr_node* node, bool want, ND* target) {
  if (ND* b = expand_builtin_call(node, want || target)) return target ? make_assignment(target, b, want) : b;
  TY* result = node_ty(node);
  ND* pre = nullptr;
  il_param_type* params = nullptr;
  uint32_t flags = 0;
  ND* callee = tran_call_target(node, &pre, &params, &flags);
  if (!callee) return nullptr;
  std::vector<const ND*> kids;
  // A callee `(a, (b, p))` is split in two: the commas along its right edge turn into blocks that
  // run before the call, and p alone becomes the callee. The last node must be copied before the
  // no-op overwrites it in place.
  if (callee->opcode == TO_COMMA) {
    ND* chain = callee;
    ND* last = chain;
    while (last->opcode == TO_COMMA && last->nkids) {
      last->opcode = TO_BLOCK;
      last = Kid(last, last->nkids - 1);
    }
    callee = Copy_Node(last);
    *last = *noop_node();
    pre = pre ? Make_Node_2(TO_BLOCK, chain, pre, Cur_Src_Line) : chain;
  }
  kids.push_back(callee);
  const int convention = How_To_Return_ND(callee);
  ND* area = nullptr;
  bool target_used = false;
  // A result with bit-fields is stored whole in memory before use. The default case below does the
  // store, into the target if there is one.
  if ((convention == 1 || convention == 2) && result->kind == KIND_STRUCT && struct_has_bitfield(result)) {
    area = target ? target : Gen_Stack_Temp(result, true);
  } else if (convention == 3) {
    // The callee writes through this address even when nobody wants the value, so a temporary is
    // needed if there is no target. It goes right after the callee: `f(x)` gets the operands f,
    // &area, x. `index` below counts source arguments only and is not shifted by it.
    area = target ? target : Gen_Stack_Temp(result, true);
    kids.push_back(val(Fold_Node_1(TO_ADDR, Copy_Tree(area), Cur_Src_Line)));
    if (target) target_used = true;
  }
  il_routine* callee_routine = direct_routine(operand_a(node));
  int index = 0;
  for (il_expr_node* a = operand_b(node); a; a = a->next, ++index) {
    ND* x = tran_argument(a);
    if (!x) return nullptr;
    if (passable_by_reference(x, callee_routine, index)) {
      ST* st = Kid(x, 0)->st;
      // The symbol and the routine state both record that a call may now touch this variable
      // directly, since TO_REF hides the address from the tree.
      st->flags_c |= C_PASSED_BY_REF;
      tran.local_passed_by_ref = true;
      kids.push_back(Make_Node_1(TO_REF, Kid(x, 0), Cur_Src_Line));
    } else {
      kids.push_back(val(x));
    }
    if (params) params = params->next;
  }
  const int op = (node->operation.word & cnw_inline_request) ? TO_INLINE_CALL : TO_CALL;
  ND* call = Make_Node_N(op, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
  ND* r = call;
  switch (convention) {
    case 3:
      if (want) r = Make_Node_2(TO_COMMA, call, Copy_Tree(area), Cur_Src_Line);
      break;
    case 4:
      if (want) {
        // Unnamed result types get made-up member names, pointed_func0, pointed_func1 and so on.
        const char* name = result->name ? result->name : strpool_printf("pointed_func%1d", S.pointed_func_counter++);
        r = Make_Node_2(TO_COMMA, call, st_ret_member(name, result), Cur_Src_Line);
      }
      break;
    case 5:
      if (want) r = Make_Node_1(TO_DEREF, call, Cur_Src_Line);
      break;
    default:
      if (area) {
        r = make_assignment(area, call, want);
        if (want) r = Make_Node_2(TO_COMMA, r, Copy_Tree(area), Cur_Src_Line);
        if (target) target_used = true;
      }
      break;
  }
  if (pre) r = Make_Node_2(TO_COMMA, pre, r, Cur_Src_Line);
  // Reached with a target that neither the hidden address nor the bit-field store has filled;
  // doing it in those cases too would store the result twice.
  if (target && !target_used) r = make_assignment(target, r, want);
  return r;
}

namespace {

// The value a temporary that is a plain copy of it holds.
il_expr_node* behind_temporaries(il_expr_node* value) {
  // Steps only through temporaries without a variable of their own that are set by an expression
  // or a bitwise copy. One initialised any other way does real work and ends the walk.
  while (value && value->kind == enk_temp_init && value->dynamic_init && !value->dynamic_init->variable &&
         (value->dynamic_init->init_kind == dik_expression || value->dynamic_init->init_kind == dik_bitwise_copy))
    value = static_cast<il_expr_node*>(value->dynamic_init->value);
  return value;
}

}  // namespace

il_expr_node* call_result_made_in_place(il_expr_node* value, bool initialization) {
  value = behind_temporaries(value);
  if (!value || value->kind != enk_operation || value->operation.op != eok_call) return nullptr;
  const il_type* t = skip_typerefs(value->type);
  if (!t || !is_class_type(t)) return nullptr;
  return !class_copy_is_trivial(t) || (initialization && type_modes.cplusplus) ? value : nullptr;
}

bool tran_call_in_place(il_expr_node* value, bool initialization, ND* target, ND** tree) {
  il_expr_node* call = call_result_made_in_place(value, initialization);
  il_expr_node* before = nullptr;
  value = behind_temporaries(value);
  if (!call && value && value->kind == enk_operation && value->operation.op == eok_comma) {
    // A virtual call saves the object's address first: "(self = &o, call)".
    call = call_result_made_in_place(operand_b(value), initialization);
    before = operand_a(value);
  }
  if (!call) return false;
  // The value is not asked for, because the result already lives in the target.
  ND* r = tran_call(call, false, target);
  if (r && before) {
    ND* pre = statement_of_tree(tran_expr_or_noop(before));
    // The saved operand is translated after the call but placed ahead of it, as the call reads
    // what it stores. A block stays a block, so a statement is not wrapped as a value.
    if (pre) r = Make_Node_2(r->opcode == TO_BLOCK ? TO_BLOCK : TO_COMMA, pre, r, Cur_Src_Line);
  }
  *tree = r;
  return true;
}

// Forgets all recorded symbols and restarts the name counter, so the next import or common-area
// result creates a fresh symbol.
void reset_tran_calls() { S = call_state{}; }
