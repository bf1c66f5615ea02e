#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/tran_call.h"
#include "pwr/com/irb/arg_layout.h"
#include "cfe/translate/exception_regions.h"
#include "cfe/translate/tran_switch.h"

#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_asm.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_init.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_pragma.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/tran_vla.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

ND* noop() { return Static_Noop(); }

// The block statement being translated when it may start a run of asm
// statements, and the last statement of the run taken.
struct {
  bool merge = false;
  // Set by the block loop to the statement it is at; tran_asm_statement gets its address and may
  // move it forward, and the loop goes on after it.
  il_statement* end = nullptr;
  // Takes the run end of asm statements that may not merge, so that `end` stays as the block loop
  // set it.
  il_statement* unused = nullptr;
} asm_run;

void set_line(const il_statement* s) {
  // A statement without a position keeps the line of whatever was translated before it.
  if (s->position) Cur_Src_Line = static_cast<int32_t>(s->position);
}

ND* block2(ND* a, ND* b) { return Make_Node_2(TO_BLOCK, a, b, Cur_Src_Line); }

// Whether a jump from outside may land inside the statement.
bool holds_jump_target(const il_statement* s) {
  if (!s) return false;
  switch (s->kind) {
    case stmk_expr:
    case stmk_goto:
    case stmk_return:
    case stmk_init:
    case stmk_decl:
    case stmk_assigned_goto:
    case stmk_empty:
      return false;
    case stmk_if:
      return holds_jump_target(s->if_part.then_statement) || holds_jump_target(s->if_part.else_statement);
    case stmk_while:
    case stmk_end_test_while:
      return holds_jump_target(s->body_only);
    case stmk_block:
      for (const il_statement* t = s->block_part.first; t; t = t->next)
        if (holds_jump_target(t)) return true;
      return false;
    case stmk_for: {
      const auto* f = static_cast<const il_for_loop*>(s->loop_part.supplement);
      return holds_jump_target(s->loop_part.body) || (f && holds_jump_target(f->init));
    }
    default:
      // Labels, case labels, switches, try blocks, asm and other kinds not listed count as
      // targets: a wrong yes merely keeps dead code, while a wrong no would drop a label that a
      // goto needs.
      return true;
  }
}

// Writes *nonzero only when it returns true; a null or non-constant tree leaves it alone.
bool constant_value(const ND* t, bool* nonzero) {
  TCON c{};
  if (!t || !Is_Const_Node(t, &c)) return false;
  *nonzero = Targ_To_Host_64(c) != 0;
  return true;
}

// Null outside a routine or when the type is not a routine type; is_void takes null as void, so
// callers then see a routine without a result.
il_type* routine_result_type() {
  if (!tran.routine || !tran.routine->type) return nullptr;
  il_type* t = skip_typerefs(tran.routine->type);
  if (!t || t->kind != tk_routine) return nullptr;
  return t->routine.return_type;
}

bool is_void(il_type* t) {
  t = t ? skip_typerefs(t) : nullptr;
  return !t || t->kind == tk_void;
}

ND* expression_statement(il_expr_node* e) { return statement_of_tree(tran_expr_or_noop(e)); }

// A structure returned through memory is stored through tran.hidden_result and the TO_RETURN
// carries nil; a scalar, or a structure without a hidden result, is the kid of the TO_RETURN
// itself. A call is first tried with the hidden object as its destination, which needs no store
// afterwards.
ND* tran_return(il_statement* s) {
  il_type* rt = routine_result_type();
  if (!is_void(rt) && s->expression) {
    TY* result = tran_type(rt);
    ND* call = nullptr;
    if (tran.hidden_result &&
        tran_call_in_place(s->expression, true, Make_Node_1(TO_DEREF, Make_ID_Node(tran.hidden_result), Cur_Src_Line),
                           &call)) {
      // The callee makes the object in our caller's result object.
      if (!call) return nullptr;
      return block2(statement_of_tree(call), Make_Node_1(TO_RETURN, Static_Nil(), Cur_Src_Line));
    }
    ND* v = tran_expr(s->expression, TE_VALUE);
    if (!v) return nullptr;
    const bool structure = result && result->kind == KIND_STRUCT;
    if (!structure) v = Promote_Type(v, result);
    bool nonzero = false;
    // Constants 0 and 1 leave non_bool_return as it is; anything else sets it, even a comparison
    // that was not folded. So `return 1` keeps it clear, while `return 2` or `return x` sets it
    // for the rest of the routine.
    const bool bool_valued = constant_value(v, &nonzero) && [&] {
      TCON c{};
      Is_Const_Node(v, &c);
      const int64_t x = Targ_To_Host_64(c);
      return x == 0 || x == 1;
    }();
    if (!bool_valued) tran.non_bool_return = true;
    if (!structure) return Make_Node_1(TO_RETURN, v, Cur_Src_Line);
    // A D64 structure that fits the result registers goes back in them.
    // A structure that is not returned in memory goes back in registers
    // (a D64 one that fits them, one of a single scalar by -Xretstruct).
    if (!tran.hidden_result) return Make_Node_1(TO_RETURN, v, Cur_Src_Line);
    // The result object itself (constructed in place): nothing to store.
    if (v->opcode == TO_DEREF && Kid(v, 0)->opcode == TK_ID && Kid(v, 0)->st == tran.hidden_result)
      return Make_Node_1(TO_RETURN, Static_Nil(), Cur_Src_Line);
    // The store has to come before the return in the block, as the nil return carries no value of
    // its own.
    ND* store = make_assignment(Make_Node_1(TO_DEREF, Make_ID_Node(tran.hidden_result), Cur_Src_Line), v, false);
    return block2(store, Make_Node_1(TO_RETURN, Static_Nil(), Cur_Src_Line));
  }
  if (s->expression) {
    // A void routine returning a void expression: the expression's effects.
    return block2(expression_statement(s->expression), Make_Node_1(TO_RETURN, Static_Nil(), Cur_Src_Line));
  }
  return Make_Node_1(TO_RETURN, Static_Nil(), Cur_Src_Line);
}

ND* tran_if(il_statement* s) {
  il_statement* t = s->if_part.then_statement;
  il_statement* e = s->if_part.else_statement;
  if (!t && !e) return expression_statement(s->expression);
  // Below mopt 2 the branches stay as written: no constant condition is resolved, no returns are
  // joined, and the tree gets an else kid even when the source has none.
  if (ctrl_num(CTRL_mopt) < 2) {
    ND* c = Promote_To_Condition(tran_expr(s->expression, TE_VALUE));
    ND* then_tree = t ? tran_stmt(t, false) : nullptr;
    ND* else_tree = e ? tran_stmt(e, false) : nullptr;
    return Make_Node_3(TO_LOGIF, c, then_tree ? then_tree : noop(), else_tree ? else_tree : noop(), Cur_Src_Line);
  }
  // `if (c) return a; return b;` is made an if with an else. The second return is unlinked from
  // the statement list, so the loop in tran_block, which reads the next pointer after this call,
  // does not translate it again. A label between the two is a statement of its own and prevents
  // this.
  if (!e && t && t->kind == stmk_return && s->next && s->next->kind == stmk_return) {
    e = s->if_part.else_statement = s->next;
    s->next = e->next;
    e->next = nullptr;
  }
  ND* c = Promote_To_Condition(tran_expr(s->expression, TE_VALUE));
  if (!c) return nullptr;
  bool nonzero = false;
  const bool constant = constant_value(c, &nonzero);
  if (e) {
    // Only the branch taken is translated, provided neither branch holds a jump target; otherwise
    // both are kept so that labels in the dead one still exist.
    if (constant && !holds_jump_target(s)) {
      ND* r = tran_stmt(nonzero ? t : e, false);
      return r ? r : noop();
    }
    ND* then_tree = t ? tran_stmt(t, false) : nullptr;
    ND* else_tree = tran_stmt(e, false);
    if (!then_tree) then_tree = noop();
    if (!else_tree) else_tree = noop();
    il_type* rt = routine_result_type();
    TY* result = is_void(rt) ? nullptr : tran_type(rt);
    // Two returns of scalars join into one return of a select: `if (x) return 1; return 2;` gives
    // return (x ? 1 : 2). Both arms are converted to the result type so that they agree. Nil
    // returns and structure results stay apart, the latter because they may be stored through
    // memory.
    if (then_tree->opcode == TO_RETURN && else_tree->opcode == TO_RETURN && result && result->kind != KIND_STRUCT &&
        then_tree->nkids == 1 && else_tree->nkids == 1 && Kid(then_tree, 0)->opcode != TO_NIL &&
        Kid(else_tree, 0)->opcode != TO_NIL) {
      ND* sel = Fold_Node_3(TO_SELECT, c, Promote_Type(Kid(then_tree, 0), result),
                            Promote_Type(Kid(else_tree, 0), result), Cur_Src_Line);
      return Make_Node_1(TO_RETURN, sel, Cur_Src_Line);
    }
    return Fold_Node_3(TO_LOGIF, c, then_tree, else_tree, Cur_Src_Line);
  }
  if (!constant) {
    ND* then_tree = tran_stmt(t, false);
    return Make_Node_2(TO_LOGIF, c, then_tree ? then_tree : noop(), Cur_Src_Line);
  }
  if (nonzero) {
    ND* r = tran_stmt(t, false);
    return r ? r : noop();
  }
  // The condition is constant zero here, so without a label inside the branch nothing of the
  // statement remains.
  if (!holds_jump_target(t)) return noop();
  // The dead branch is jumped over but stays reachable through its labels.
  ST* over = New_Label_ST();
  ND* then_tree = tran_stmt(t, false);
  ND* parts[3] = {Make_Node_1(TO_GOTO, Make_Label_Node(over), Cur_Src_Line), then_tree ? then_tree : noop(),
                  Make_Label_Node(over)};
  return Make_Node_N(TO_BLOCK, 3, parts, Cur_Src_Line);
}

// Builds init, then while (cond) { body; incr }, with a constant 1 for a missing condition. The
// init stays outside the loop, and is left out when it is a no-op.
ND* tran_for(il_statement* s) {
  const auto* f = static_cast<const il_for_loop*>(s->loop_part.supplement);
  ND* init = f && f->init ? tran_stmt(f->init, false) : nullptr;
  if (!init) init = noop();
  ND* cond = s->expression ? Promote_To_Condition(tran_expr(s->expression, TE_VALUE))
                           : Make_Int_Const_Node(1, BETYPE_I4);
  ND* body = s->loop_part.body ? tran_stmt(s->loop_part.body, false) : nullptr;
  if (!body) body = noop();
  // The init and the body have moved the current line; the increment and the loop node belong to
  // the line of the `for`.
  set_line(s);
  ND* incr = f && f->increment ? expression_statement(f->increment) : noop();
  const int32_t body_line = body->line;
  ND* loop = Make_Node_2(TO_WHILE, cond, Make_Node_2(TO_BLOCK, body, incr, body_line), Cur_Src_Line);
  return init->opcode == TO_NOOP ? loop : block2(init, loop);
}

// The scope's declarations: automatic variables get their STs and their
// initialisation trees, statics are defined as data.
ND* tran_block_declarations(il_scope* scope) {
  for (il_type* t = scope->types; t; t = t->next) {
    tran_type(t);
    tran_debug_local_type(t);
  }
  tran_debug_block_imports(scope);
  const auto retranslate = [](const il_variable* v) {
    return variable_info(v).st && (v->sclass == sc_auto || v->sclass == sc_register) ? TV_RETRANSLATE : 0u;
  };
  // The variables take the number of their lexical scope: the debug
  // writer describes them in it, and -Xdebuglocals keeps them alive in it.
  const auto debug_scope = [](il_variable* v) {
    if (ST* st = variable_info(v).st; st && tran_scopes_on()) st->scope = tran_debug_scope_number();
  };
  for (il_variable* v = scope->automatic_variables; v; v = v->next) {
    // A static without the defined mark gets no data here.
    if (v->sclass == sc_static && !(v->variable_flags[6] & vf6_defined)) continue;
    if (is_vla_object(v)) continue;  // its storage comes with its declaration
    tran_variable(v, TV_SCOPED_NAME | retranslate(v));
    debug_scope(v);
  }
  for (il_variable* v = scope->variables; v; v = v->next) {
    // A variable that already has an ST, for instance from an earlier reference, is not translated
    // again; it just takes the number of the scope that declares it.
    if (variable_info(v).st) {
      variable_info(v).st->scope = tran.scope_number;
      debug_scope(v);
      continue;
    }
    tran_variable(v, TV_FILE_POOL | TV_SCOPED_NAME | retranslate(v));
    debug_scope(v);
  }
  // Hands over the initialisation trees gathered while the variables were translated; tran_block
  // puts them ahead of the block's statements.
  return take_local_init_trees();
}

// A block scope that declares anything takes a scope number of its own
// (unique in the file): its local statics are named by it.
bool scope_declares_anything(const il_scope* scope) {
  return scope->variables || scope->automatic_variables || scope->types || scope->routines || scope->labels;
}

ND* tran_block(il_statement* s, bool value_wanted) {
  il_block* b = s->block_part.block;
  il_scope* scope = b ? b->scope : nullptr;
  std::vector<ND*> parts;
  // The enclosing scope's number again once the block is done.
  struct scope_number_restore {
    int32_t saved = tran.scope_number;
    ~scope_number_restore() { tran.scope_number = saved; }
  } restore;
  // A block that declares variables, types or imports is a lexical scope
  // of the debug information (its types and imports are found only
  // there); the routine's body is the routine's own scope.
  const bool own_scope = scope && tran.body_scope && s != tran.body_scope->body &&
                         (scope->automatic_variables || scope->variables || scope->types ||
                          tran_debug_block_has_imports(scope));
  // Opened before the declarations are translated, since they read the current debug scope number.
  Scope_Rec* outer_scope = own_scope ? tran_debug_open_scope() : nullptr;
  if (scope) {
    if (scope_declares_anything(scope)) tran.scope_number = next_scope_number();
    if (ND* init = tran_block_declarations(scope)) parts.push_back(init);
  }
  // The last statement that is not a declaration gives the block its value when one is wanted: {
  // f(); x; } becomes a TO_COMMA of f() and x.
  il_statement* last = nullptr;
  for (il_statement* t = s->block_part.first; t; t = t->next)
    if (t->kind != stmk_decl) last = t;
  for (il_statement* t = s->block_part.first; t; t = t->next) {
    if (t->kind == stmk_decl) continue;
    // A run of plain asm statements in a block is written as one text.
    const bool asm_statement = t->kind == stmk_asm;
    // Set anew for each statement, so an asm statement nested in, say, an if finds merge off and
    // is written by itself.
    asm_run = {asm_statement, t, nullptr};
    if (ND* r = tran_stmt(t, value_wanted && t == last)) parts.push_back(r);
    // Goes to the last statement the run took in; otherwise the asm statements already merged
    // would be written a second time.
    if (asm_statement) t = asm_run.end;
    asm_run.merge = false;
  }
  ND* result;
  // An empty block still yields a TO_BLOCK around a no-op, not null. A lone part is returned bare
  // unless a value is wanted, when it keeps its TO_COMMA.
  if (parts.empty()) result = Make_Node_1(TO_BLOCK, noop(), Cur_Src_Line);
  else if (parts.size() == 1 && !value_wanted) result = parts[0];
  else
    result = Make_Node_N(value_wanted ? TO_COMMA : TO_BLOCK, static_cast<uint32_t>(parts.size()), parts.data(),
                         Cur_Src_Line);
  if (own_scope) tran_debug_close_scope(outer_scope);
  return result;
}

ND* tran_by_kind(il_statement* s, bool value_wanted) {
  switch (s->kind) {
    case stmk_expr:
      if (!s->expression) return noop();
      if (value_wanted) return tran_expr(s->expression, TE_VALUE);
      return expression_statement(s->expression);
    case stmk_if: return tran_if(s);
    case stmk_while: {
      ND* c = Promote_To_Condition(tran_expr(s->expression, TE_VALUE));
      ND* body = s->body_only ? tran_stmt(s->body_only, false) : nullptr;
      return Make_Node_2(TO_WHILE, c, body ? body : noop(), Cur_Src_Line);
    }
    case stmk_end_test_while: {
      // The body is translated before the condition, as they stand in the source, so side effects
      // on shared state such as the current line follow that order.
      ND* body = s->body_only ? tran_stmt(s->body_only, false) : nullptr;
      ND* c = Promote_To_Condition(tran_expr(s->expression, TE_VALUE));
      return Make_Node_2(TO_REPEAT, body ? body : noop(), c, Cur_Src_Line);
    }
    case stmk_for: return tran_for(s);
    case stmk_goto: {
      ND* target = label_leaf_of(s->label_part.label);
      // The leaf is a copy, but its ST is shared by all leaves of the label, so the mark reaches
      // them too.
      target->st->flags_a |= A_JUMP_TARGET;
      return Make_Node_1(TO_GOTO, target, Cur_Src_Line);
    }
    case stmk_label: return label_leaf_of(s->label_part.label);
    case stmk_return:
      // A return without a position takes the line of the routine's body statement.
      if (!s->position && tran.body_scope && tran.body_scope->body)
        Cur_Src_Line = static_cast<int32_t>(tran.body_scope->body->position);
      return tran_return(s);
    case stmk_block: return tran_block(s, value_wanted);
    case stmk_switch_case: {
      // The slot is held by reference: the label is made at the first request and kept there, so
      // later requests for the same case entry get the same ST.
      ST*& slot = case_label_slot(s->case_part.entry);
      if (!slot) slot = New_Label_ST();
      slot->flags_a |= A_JUMP_TARGET;
      return Make_Label_Node(slot);
    }
    case stmk_switch: return tran_switch(s);
    case stmk_init: {
      il_dynamic_init* init = s->init;
      if (!init || !init->variable) return nullptr;
      // Null when the variable has no VLA reference; the plain variable reference then serves as
      // the target.
      ND* lvalue = vla_variable_ref(init->variable);
      if (!lvalue) lvalue = Var_Ref_Tree(init->variable);
      ND* r = stmk_init_tree(init->variable->type, init, lvalue);
      return r ? statement_of_tree(r) : nullptr;
    }
    case stmk_asm:
    case stmk_asm_func_body: {
      // Merging is allowed just for the statement the block loop stands at, as that loop is what
      // skips the rest of the run.
      const bool merge = asm_run.merge && asm_run.end == s;
      return tran_asm_statement(s, merge, merge ? &asm_run.end : &asm_run.unused);
    }
    case stmk_try_block: return Tran_Try_Statement(s);
    case stmk_decl:
    case stmk_empty: return noop();
    case stmk_set_vla_size: return tran_set_vla_size(s);
    case stmk_vla_decl: return tran_vla_decl(s);
    case stmk_assigned_goto: {
      ND* target = tran_expr(s->expression, TE_VALUE);
      return target ? Make_Node_1(FN_ASNGOTO, Promote_Type(target, BETYPE_TY(BETYPE_U4)), Cur_Src_Line) : nullptr;
    }
    default:
      Internal_Error("Can not tran %s kind of statement", statement_kind_names[s->kind]);
  }
}

}  // namespace

ND* tran_stmt(il_statement* s, bool value_wanted) {
  if (!s) return nullptr;
  check_nesting_depth("statement");
  // In a routine that cannot throw, statements with this flag become no-ops. An if is exempt
  // itself, but its branches come through here and may still be dropped.
  if (tran.cannot_throw && s->kind != stmk_if && (s->statement_flags & 0x1)) return noop();
  il_statement* saved = tran.statement;
  tran.statement = s;
  ND* pragmas = control_pragmas_pending() ? apply_pending_control_pragmas(true, static_cast<int32_t>(s->position))
                                          : nullptr;
  set_line(s);
  ND* r = tran_by_kind(s, value_wanted);
  if (pragmas && r) r = block2(pragmas, r);
  // Nested statements have replaced tran.statement; the enclosing one is current again from here
  // on.
  tran.statement = saved;
  return r;
}

// Makes a value usable as a branch condition by comparing it with zero in a suitable type. Trees
// that are conditions already come back unchanged, so promoting twice does no harm.
ND* Promote_To_Condition(ND* t) {
  if (!t) return nullptr;
  bool equal_zero = false;
  switch (t->opcode) {
    case TO_SELECT: {
      bool a = false, b = false;
      // c ? 1 : 0 is c itself, and c ? 0 : 1 is its negation, promoted once more to become a test
      // against zero. With both constants zero or both nonzero, as in c ? 1 : 2, the select is
      // compared like any other value.
      if (constant_value(Kid(t, 1), &a) && constant_value(Kid(t, 2), &b) && a != b) {
        ND* c = Kid(t, 0);
        return a ? c : Promote_To_Condition(Make_Node_1(OP_NOT, c, Cur_Src_Line));
      }
      break;
    }
    case TO_CFAND:
    case TO_CFOR:
    case OP_BIT0:
    case OP_BIT1:
      return t;
    case OP_NOT:
      // The negation goes into the comparison: !x is tested as x == 0 rather than as (!x) != 0.
      equal_zero = true;
      t = Kid(t, 0);
      break;
    default:
      // Relies on the comparison opcodes lying together between these two in the enumeration; an
      // opcode added inside the range would be taken for a condition.
      if (t->opcode >= OP_ILT && t->opcode <= OP_FNEDD) return t;
      break;
  }
  TY* ty = Tree_TY(t);
  if (ty && ty->kind == KIND_POINTER) t = Fold_Node_1(TO_TAS_LOG, t, Cur_Src_Line);
  const int bt = Tree_BETYPE(t);
  int zero_type = BETYPE_I4;
  int op = equal_zero ? OP_IEQ : OP_INE;
  switch (bt) {
    // Narrow and unsigned integers are compared as I4, and U8 below as I8: signedness does not
    // matter for equality with zero.
    case BETYPE_I1: case BETYPE_I2: case BETYPE_I4: case BETYPE_U1: case BETYPE_U2: case BETYPE_U4: break;
    case BETYPE_I8: case BETYPE_U8: zero_type = BETYPE_I8; break;
    case BETYPE_R4: zero_type = BETYPE_R4; op = equal_zero ? OP_FEQSS : OP_FNESS; break;
    case BETYPE_R8: zero_type = BETYPE_R8; op = equal_zero ? OP_FEQDD : OP_FNEDD; break;
    // Tested in its own precision: a value below the double range is not
    // zero.
    case BETYPE_R16: zero_type = BETYPE_R16; op = equal_zero ? OP_FEQQQ : OP_FNEQQ; break;
    // Other types, structures among them, have no test against zero and must not get here.
    default: Internal_Error("bad BETYPE %d in Promote_To_Condition", bt);
  }
  return Fold_Node_2(op, Promote_Type(t, BETYPE_TY(zero_type)), Make_Zero_Const_Node(zero_type), Cur_Src_Line);
}

ND* label_leaf_of(il_label* l) {
  ND*& leaf = label_leaf_slot(l);
  if (!leaf) leaf = Make_Label_Node(label_st_of(l));
  // Each use gets a node of its own, so changing one place in the tree does not alter the leaf
  // kept in the slot.
  return Copy_Node(leaf);
}

ST* label_st_of(il_label* l) {
  ND*& leaf = label_leaf_slot(l);
  // The leaf in the slot doubles as the record of the label's ST: one label has one ST, whether
  // asked for here or through label_leaf_of.
  if (leaf) return leaf->st;
  ST* st = New_Label_ST();
  st->username = l->header.name ? l->header.name : "<noname>";
  // A label whose address the routine takes (`&&l`, set by the front end
  // before the routine is translated) is a target of every assigned goto:
  // the flow graph must know it before the first `&&l` is translated, which
  // may come after the gotos or only in static data.
  if (l->header.flags1 & 0x01) st->flags_c |= C_ADDR_TAKEN;
  leaf = Make_Label_Node(st);
  return st;
}

