/*
 * Keeps the stack of open statement constructs and reads statements, choosing a parser by the
 * first token. Statement parsers push a level, let scan_substatement fill it and pop it;
 * make_statement_here hangs new statements into the innermost level through append_statement.
 * Pushing and popping also save and combine current_flow, from which the reachability warnings and
 * the implicit return at the end of a body are decided. Blocks collect the cleanups and array
 * releases due at their end, and append them when that end can be reached. A level must be open
 * before a statement is made.
 */
#include <vector>

#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/nesting.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/pp/pragmas.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/stmt/statements.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// Reachability at the point now being read. Labels switch it on, goto, return and throw switch it
// off, and each level keeps its entry and exit copies. unreachable_reported keeps one dead stretch
// from being reported repeatedly.
flow_state current_flow = flow_reachable;
// Facts about the routine whose body is being read. The constexpr members also remember whether
// the body was already reported, so that it gets one such error.
routine_body current_body;

namespace {

// The open constructs, innermost last. A vector of records: long
// statement lists and deep nesting never recurse through this stack.
std::vector<statement_level> levels;

// The declaration statement being filled while a declaration is parsed.
il_statement* declaration_statement = nullptr;

// Finds the pointer that the level's next substatement goes into: an explicit target first, then
// the part of the owner that the flags select. Null stands for a block owner, which has a list
// instead of a single slot; append_statement handles that case.
il_statement** slot_of(statement_level& l) {
  if (l.target) return l.target;
  il_statement* o = l.owner;
  switch (o->kind) {
    case stmk_if:
      return (l.flags & slf_else_part) ? &o->if_part.else_statement : &o->if_part.then_statement;
    case stmk_while:
    case stmk_end_test_while:
      return &o->body_only;
    case stmk_switch:
      return &o->loop_part.body;
    case stmk_for: {
      auto* f = static_cast<il_for_loop*>(o->loop_part.supplement);
      return (l.flags & slf_for_init) ? &f->init : &o->loop_part.body;
    }
    default:
      return nullptr;
  }
}

// Walks to the last statement of a chain; null gives null.
il_statement* tail_of(il_statement* s) {
  while (s && s->next) s = s->next;
  return s;
}

// Whether a node is a call of a routine declared not to return.
bool is_noreturn_call(const il_expr_node* e) {
  // The first operand of a call is the callee. Its type may be a routine or a pointer to one, and
  // type references are stripped before and after the pointer, so a typedef of either is seen
  // through.
  if (!e || e->kind != enk_operation || e->operation.op != eok_call) return false;
  const il_expr_node* callee = e->operation.operands;
  il_type* t = callee ? skip_typerefs(callee->type) : nullptr;
  if (t && t->kind == tk_pointer) t = skip_typerefs(t->pointer.pointee);
  return t && t->kind == tk_routine && t->routine.routine_supplement &&
         (t->routine.routine_supplement->routine_type_flags_2 & rtf2_noreturn);
}

void scan_empty_statement() {
  source_position start = statement_start_position();
  reject_pending_pragmas();
  make_statement_here(stmk_empty, &start);
  next_token();
}

void scan_expression_statement(bool extension_seen) {
  source_position start = statement_start_position();
  raise_stop_token(tok_semicolon);
  warn_if_unreachable(&start);
  // Made before the expression is read, so it is entered with the flow that leads to it and not
  // with the one a throw leaves behind.
  il_statement* s = make_statement_here(stmk_expr, &start);
  apply_pending_pragmas(s, nullptr);
  // This bit sits on the statement expression's own block and is not inherited by levels inside
  // it, so an expression nested in an inner block or an if does not count as the value.
  bool may_give_value = (top_level().flags2 & sl2_statement_expr_start) != 0;
  il_dynamic_init* init = scan_expression_statement_value(extension_seen, may_give_value);
  auto* e = init ? static_cast<il_expr_node*>(init->value) : nullptr;
  s->expression = e;
  if (e && e->kind == enk_throw) {
    current_flow = flow_unreachable;
  } else if (is_noreturn_call(e)) {
    // The code after such a call still counts as reachable, but may_complete is cleared, which
    // silences the check for a return in a noreturn routine, and later unreachable warnings are
    // suppressed.
    current_flow.may_complete = 0;
    current_flow.unreachable_reported = 1;
  }
  lower_stop_token(tok_semicolon);
  require_token(tok_semicolon, 65);
}

// A statement keyword out of place: 128, skip to ";" or "}", an empty
// statement.
void misplaced_statement_token() {
  error_at(128, &current_token.position);
  raise_stop_token(tok_semicolon);
  raise_stop_token(tok_rbrace);
  // The offending token itself is stepped over first, so parsing makes progress even if it is a
  // "}". After the skip a ";" is consumed, while a "}" is left for the enclosing block.
  next_token();
  skip_to_stop_token_quietly();
  lower_stop_token(tok_semicolon);
  lower_stop_token(tok_rbrace);
  source_position start = statement_start_position();
  make_statement_here(stmk_empty, &start);
  if (current_token.kind == tok_semicolon) next_token();
}

}  // namespace

// --- The level stack ---------------------------------------------------------------------------

statement_level& level_at(int index) { return levels[static_cast<size_t>(index)]; }
// Gives -1 when nothing is open, so a loop counting down from it does not run.
int statement_level_top() { return static_cast<int>(levels.size()) - 1; }
bool statement_parser_active() { return !levels.empty(); }

bool in_statement_expression() {
  return !levels.empty() && (levels.back().flags2 & sl2_in_statement_expr);
}

// Opens a construct on top of the stack. The new level inherits that it is inside a statement
// expression and that executable code was seen. Growing the vector can move its elements, so
// references to levels must not be held across a push.
void push_statement_level(statement_level_kind kind, il_statement* owner, uint8_t statement_expression_bits) {
  statement_level l;
  l.kind = kind;
  l.owner = owner;
  if (!levels.empty()) {
    l.flags2 |= levels.back().flags2 & sl2_in_statement_expr;
    l.flags |= levels.back().flags & slf_executable_seen;
  }
  l.flags2 |= statement_expression_bits;
  // A try level's: the scopes its block and handlers open are above it.
  l.scope_depth = kind == slk_block || kind == slk_try ? scope_stack_depth : -1;
  // The entry flow is saved before a loop resets the current one. The exit flow starts as
  // unreachable, so it holds nothing but the ways out that are merged in later.
  l.entry_flow = current_flow;
  l.exit_flow = flow_unreachable;
  // A loop body can also be reached from its own end or by a label inside, so it starts as
  // reachable whatever precedes the loop.
  if (is_loop_level(kind)) current_flow = flow_reachable;
  if (kind == slk_block) l.block = open_jump_block((statement_expression_bits & sl2_statement_expr_start) != 0);
  levels.push_back(l);
}

namespace {

// A condition that is an integer constant other than zero (through
// conversions and to the last operand of commas).
bool is_nonzero_constant_condition(const il_expr_node* e) {
  // For (0, 1) the comma's first operand is 0 and its next is 1, so the walk ends at the constant
  // 1 and the answer is yes. A cast is passed through to its operand. Constants of other kinds
  // than integer give no.
  while (e && e->kind == enk_operation && e->operation.operands &&
         (e->operation.op == eok_cast || e->operation.op == eok_comma)) {
    const il_expr_node* o = e->operation.operands;
    if (e->operation.op == eok_comma && o->next) o = o->next;
    e = o;
  }
  if (!e || e->kind != enk_constant || !e->constant) return false;
  const il_constant* c = e->constant;
  return c->kind == ck_integer && c->integer_value.bits != 0;
}

}  // namespace

// Closes the innermost construct and leaves in current_flow the flow behind it. It reads the
// owner's expression, so the condition has to be stored before this call.
void pop_statement_level() {
  statement_level& l = levels.back();
  merge_flow(&l.exit_flow, current_flow);
  switch (l.kind) {
    case slk_if:
      // Without an else the condition may fail and control passes by, so the entry flow is a way
      // out too. In "if (x) return;" this is what keeps the next statement reachable; with a
      // nonzero constant in place of x it stays unreachable.
      if (!(l.flags & slf_else_part) && !is_nonzero_constant_condition(l.owner->expression))
        merge_flow(&l.exit_flow, l.entry_flow);
      current_flow = l.exit_flow;
      break;
    case slk_switch:
      // Without a default the selector may match no case, and the body is then skipped.
      if (!l.has_default) merge_flow(&l.exit_flow, l.entry_flow);
      current_flow = l.exit_flow;
      break;
    case slk_while:
    case slk_do:
    case slk_for:
      // With no condition, or a constant nonzero one, the loop is not left by its test; a break
      // label below makes the flow reachable again. A do body runs before the test, so the entry
      // flow counts as a direct way past the loop for while and for alone.
      if (!l.owner->expression || is_nonzero_constant_condition(l.owner->expression))
        current_flow = flow_unreachable;
      else if (l.kind != slk_do)
        merge_flow(&current_flow, l.entry_flow);
      break;
    default:
      current_flow = l.exit_flow;
      break;
  }
  // What is needed after the pop is copied first, since l refers to the element being removed.
  uint8_t flags = l.flags;
  uint8_t flags2 = l.flags2;
  statement_level_kind kind = l.kind;
  il_label* break_label = l.break_label;
  if (l.block) close_jump_block(l.block);
  levels.pop_back();
  if (!levels.empty()) {
    levels.back().flags |= flags & slf_executable_seen;
    // A case inside a nested switch belongs to that switch and does not make the constructs around
    // it reachable, so its mark stops there. Identifier labels can be reached from elsewhere in
    // the routine and are passed on.
    levels.back().flags2 |= flags2 & (kind == slk_switch ? sl2_label_inside : sl2_label_inside | sl2_case_inside);
  }
  if (break_label) {
    // Defined after the pop, so the label lands in the enclosing level, behind the construct. It
    // makes the flow reachable, which is right for a loop that is left by break; a switch gets
    // back the flow worked out from its exits.
    flow_state before = current_flow;
    define_compiler_label(break_label, nullptr);
    if (kind == slk_switch) current_flow = before;
  }
}

// Searches from the innermost level outwards. With both flags set the nearer of switch and loop
// wins; -1 means that there is none. The index can be kept across pushes, a reference cannot.
int find_enclosing_level(bool want_switch, bool want_loop) {
  for (int i = statement_level_top(); i >= 0; --i) {
    const statement_level& l = levels[static_cast<size_t>(i)];
    if (want_switch && l.kind == slk_switch) return i;
    if (want_loop && is_loop_level(l.kind)) return i;
  }
  return -1;
}

// Attributes or an extension keyword in front may already be consumed, so the noted start is
// preferred to the current token. Making a statement clears the note, so parsers ask for it first.
source_position statement_start_position() {
  if (!levels.empty() && levels.back().has_statement_start) return levels.back().statement_start;
  return current_token.position;
}

void note_statement_start() {
  if (levels.empty()) return;
  levels.back().has_statement_start = true;
  levels.back().statement_start = current_token.position;
}

// --- Making and appending statements ---------------------------------------------------------------

namespace {

// C++11 attributes in front of a statement: they belong to the next
// statement made (a label takes its own through scan_identifier_label).
il_attribute* pending_statement_attributes;

bool statement_attributes_ahead() {
  if (!cpp_mode() || !token_starts_attribute()) return false;
  return current_token.kind == tok_lbracket || current_token.kind == tok_alignas;
}

// Attributes of a statement: none of the known ones applies to one, so
// each gets its "does not apply here" (empty entries pass).
void attach_statement_attributes(il_statement* s) {
  // The list is taken and cleared before anything else, so it cannot be attached twice. Without a
  // statement, a detached empty one is made for attach_attributes to work on; it is not appended
  // anywhere.
  il_attribute* list = pending_statement_attributes;
  pending_statement_attributes = nullptr;
  if (!list) return;
  if (!s) s = make_statement(stmk_empty);
  attach_attributes(s, list, atk_statement);
}

// A declaration statement that read no attributes (a using-directive, a
// namespace alias): the ones in front of it apply to the statement.
void take_unused_handed_over_attributes() {
  // Does nothing if the declaration read its attributes. Otherwise they are scanned again from the
  // hand-over and attached as those of a statement.
  if (!attributes_handed_over()) return;
  pending_statement_attributes = scan_attributes(1);
  attach_statement_attributes(nullptr);
}

}  // namespace

// Hands the list to the caller and empties it, so the next statement does not receive the same
// attributes.
il_attribute* take_pending_statement_attributes() {
  il_attribute* list = pending_statement_attributes;
  pending_statement_attributes = nullptr;
  return list;
}

// Makes a statement and appends it to the innermost level, which must exist. A label changes the
// flow before it is appended and a jump after, so a label is entered as reachable and a return
// with the flow that led to it.
il_statement* make_statement_here(statement_kind kind, const source_position* position) {
  if (kind == stmk_label) current_flow = flow_reachable;
  if (kind == stmk_return && current_body.noreturn && current_flow.may_complete)
    warning_at(1319, position && position->seq ? position : &current_token.position);
  il_statement* s = make_statement(kind);
  s->position = position ? position->seq : 0;
  append_statement(s, current_flow.reachable != 0);
  // A label leaves the pending list alone, so attributes not taken by it go to the statement that
  // follows.
  if (pending_statement_attributes && kind != stmk_label) attach_statement_attributes(s);
  if (kind == stmk_goto || kind == stmk_return || kind == stmk_assigned_goto) current_flow = flow_unreachable;
  statement_level& l = levels.back();
  // Declarations and their helper statements do not count as executable. own_statement_seen
  // concerns this level alone and serves the C89 check in scan_compound_statement, while
  // slf_executable_seen is passed between levels.
  if (kind != stmk_init && kind != stmk_decl && kind != stmk_set_vla_size && kind != stmk_empty) {
    l.flags |= slf_executable_seen;
    l.own_statement_seen = true;
  }
  l.has_statement_start = false;
  return s;
}

// Adds a statement, or a whole chain, at the end of the innermost level. A slot holds one
// statement, so a second one turns its content into a block: a body s1 followed by a continue
// label becomes a block with s1 and the label. Without an open level or a statement, nothing
// happens.
void append_statement(il_statement* statement, bool reachable) {
  if (levels.empty() || !statement) return;
  statement_level& l = levels.back();
  il_statement* chain_tail = tail_of(statement);
  if (!l.current_block) {
    il_statement** slot = slot_of(l);
    if (!slot) {
      // A block owner: its own list.
      if (l.last_statement)
        l.last_statement->next = statement;
      else
        l.owner->block_part.first = statement;
      l.last_statement = chain_tail;
      return;
    }
    // A single statement goes straight into an empty slot. A chain does not, as the slot is to
    // hold one statement, and so gets a block.
    if (!*slot && statement == chain_tail) {
      *slot = statement;
      l.last_statement = statement;
      return;
    }
    il_statement* old = *slot;
    // An existing block is extended only if it has neither scope nor lifetime. Otherwise the new
    // statement would end up inside a scope that has already been closed, so a new block is put
    // around both.
    if (old && old->kind == stmk_block && old->block_part.block && !old->block_part.block->scope &&
        !old->block_part.block->lifetime) {
      l.current_block = old;
      l.last_statement = tail_of(old->block_part.first);
      if (reachable) old->block_part.block->flags |= 0x01;
    } else {
      il_statement* b = make_statement(stmk_block);
      b->block_part.block->flags |= 0x04;
      b->position = old ? old->position : statement->position;
      b->block_part.first = old;
      *slot = b;
      l.current_block = b;
      // For a chain that arrives at an empty slot, old is null and so is this tail; the code below
      // then makes the chain the start of the new block.
      l.last_statement = tail_of(old);
    }
  }
  if (l.last_statement)
    l.last_statement->next = statement;
  else
    l.current_block->block_part.first = statement;
  l.last_statement = chain_tail;
}

// Warns once for a dead stretch. The mark stays in the flow until the flow is replaced, for
// instance by a label.
void warn_if_unreachable(const source_position* position) {
  if (current_flow.reachable || current_flow.unreachable_reported) return;
  warning_at(112, position);
  current_flow.unreachable_reported = 1;
}

// --- Blocks ----------------------------------------------------------------------------------------

il_statement* open_block_statement(bool implicit, bool statement_expression) {
  il_statement* b;
  source_position here = current_token.position;
  // The block of a statement expression belongs to an expression, so it is not appended to the
  // enclosing level. The 0x02 bit marks it for keep_statement_expression_value.
  if (statement_expression) {
    b = make_statement(stmk_block);
    b->block_part.block->flags |= 0x02;
    b->position = here.seq;
  } else {
    b = make_statement_here(stmk_block, implicit ? nullptr : &here);
    if (!implicit) apply_pending_pragmas(b, nullptr);
  }
  // The scope is pushed first, because push_statement_level records the scope depth, which has to
  // include the block's own scope.
  b->block_part.block->scope = push_block_scope();
  push_statement_level(slk_block, b,
                       statement_expression ? uint8_t{sl2_statement_expr_start | sl2_in_statement_expr} : uint8_t{0});
  return b;
}

// The given level itself is not looked at; -1 covers the whole stack.
bool exits_open_above(int above_level) {
  for (size_t i = static_cast<size_t>(above_level + 1); i < levels.size(); ++i)
    if (!levels[i].exits.empty()) return true;
  return false;
}

// Builds the statement that ends one variable's life: a call of its cleanup routine with the
// variable's address, or the release of a variable-length array. The caller appends it.
il_statement* scope_exit_statement(const scope_exit& e) {
  il_variable* v = e.variable;
  il_expr_node* node;
  if (e.cleanup) {
    // routine((parameter type) &v); an unprototyped routine takes &v.
    il_expr_node* argument = make_variable_address_node(v);
    il_type* rt = skip_typerefs(v->routine_ref->type);
    il_param_type* p = rt && rt->kind == tk_routine ? rt->routine.routine_supplement->first_param : nullptr;
    if (p) argument = cast_expr_if_needed(argument, p->type);
    il_expr_node* callee = make_routine_address_node(v->routine_ref);
    // Operands are chained through next, with the callee first and its arguments behind it.
    callee->next = argument;
    il_type* result = rt && rt->kind == tk_routine ? rt->routine.return_type : get_void_type();
    node = make_operation_node(eok_call, rvalue_type(result), callee);
    v->routine_ref->routine_flags[2] |= rf2_called;
  } else {
    node = make_expr_node(enk_vla_dealloc);
    node->type = get_void_type();
    node->variable = v;
  }
  il_statement* s = make_expr_statement(node);
  mark_expr_value_unused(node);
  return s;
}

// Emits the exits from the innermost level outwards, in each level the last one entered first. If
// a block declares a and then b and an inner block c, the order is c, b, a. The records stay in
// their levels; this does not close anything.
void append_scope_exits(int above_level) {
  for (int i = statement_level_top(); i > above_level; --i) {
    std::vector<scope_exit> exits = levels[static_cast<size_t>(i)].exits;
    for (auto e = exits.rbegin(); e != exits.rend(); ++e) append_statement(scope_exit_statement(*e), true);
  }
}

namespace {

// The value of a statement expression is its last statement's: when
// arrays are freed after it, the value goes to a temporary first (it may
// read them) and the temporary is the new last statement.
il_variable* keep_statement_expression_value(il_statement* block) {
  // Takes effect just for a statement expression whose last statement is an expression with a
  // value. In ({ int a[n]; a[0] = 1; a[0]; }) the last statement becomes an assignment of a[0] to
  // a temporary, the array is released, and the caller appends a read of the temporary. Void and
  // array types are left alone, and null tells the caller to append nothing.
  if (!(block->block_part.block->flags & 0x02)) return nullptr;
  il_statement* last = levels.back().last_statement;
  if (!last || last->kind != stmk_expr || !last->expression) return nullptr;
  il_expr_node* value = last->expression;
  if (!value->type || is_void_type(value->type) || is_array_type(value->type)) return nullptr;
  il_variable* temporary = make_temporary_variable(value->type, false);
  last->expression = make_assignment_statement(make_variable_lvalue_node(temporary), value)->expression;
  mark_expr_value_unused(last->expression);
  return temporary;
}

}  // namespace

void close_block_statement(il_statement* block) {
  il_block* ib = block->block_part.block;
  // Exits are added at the end only if control can arrive there. They must be appended while the
  // level is still open, since they belong to the block's own list.
  if (current_flow.reachable && !levels.back().exits.empty()) {
    il_variable* value = keep_statement_expression_value(block);
    append_scope_exits(statement_level_top() - 1);
    if (value) make_statement_here(stmk_expr, nullptr)->expression = make_variable_rvalue_node(value);
  }
  // The 0x01 bit records whether the end of the block can be reached. It is set before the pop,
  // which replaces current_flow with the level's merged exit flow.
  if (current_flow.reachable)
    ib->flags |= 0x01;
  else
    ib->flags &= static_cast<uint8_t>(~0x01);
  pop_statement_level();
  pop_scope();
}

// Reads the body of an if or a loop. C99 gives such a body a scope of its own, and one in braces
// brings its own block already. The level on top of the stack decides which slot the body goes to.
void scan_substatement() {
  if (c99_rules() && current_token.kind != tok_lbrace) {
    il_statement* b = open_block_statement(true, false);
    scan_statement(true, false);
    close_block_statement(b);
  } else {
    scan_statement(true, false);
  }
}

// --- Statements --------------------------------------------------------------------------------------

namespace {

void scan_declaration_statement(bool extension_seen) {
  source_position start = statement_start_position();
  // What a C++11 constexpr body may declare: names of types, namespaces
  // and members, and assertions; no object.
  const token_kind first = current_token.kind;
  // Judged from the first token now, as the parser will have moved on by the time of the check.
  const bool no_object = first == tok_static_assert || first == tok_using || first == tok_typedef;
  // Saved and restored because a declaration can contain statements with declarations of their
  // own, for example in a statement expression in an initializer.
  il_statement* saved = declaration_statement;
  // Appended before parsing, so that the size, allocation and initialization statements added by
  // note_block_declarator come after it.
  declaration_statement = make_statement_here(stmk_decl, &start);
  collect_pending_pragmas(false);
  parse_declaration(extension_seen ? unsigned{pd_extension_seen} : 0u, nullptr, nullptr);
  // Has to wait for the parse: the C++14 rules look at the declared variables and their
  // initialization, which are known only then.
  if (current_body.constexpr_rules) check_constexpr_declaration_statement(no_object, declaration_statement, &start);
  declaration_statement = saved;
  if (!levels.empty()) levels.back().has_statement_start = false;
}

}  // namespace

void take_notreached_pragma() {
  if (!collect_pending_pragmas(true)) return;
  if (find_pending_pragmas_of_kind(pk_notreached, nullptr, true)) {
    current_flow.may_complete = 0;
    current_flow.unreachable_reported = 1;
  }
}

// These two open the local parsers to scan_for_statement, whose level then carries slf_for_init,
// so what they make becomes the loop's init part.
void scan_for_init_declaration() { scan_declaration_statement(false); }
void scan_for_init_expression() { scan_expression_statement(false); }

namespace {

bool label_follows() {
  return current_token.kind == tok_identifier && next_token_kind() == tok_colon;
}

// Microsoft attribute blocks in front of a statement: a declaration takes
// them; any other statement declares nothing, so there they stand alone.
// Answers whether a declaration follows.
bool scan_statement_ms_attribute_blocks() {
  // scan_compound_statement uses the answer to go straight to the declaration. scan_statement
  // ignores it, because it tests for a declaration itself further on.
  if (!at_ms_attribute_block_not_lambda()) return false;
  note_statement_start();
  il_ms_attribute* blocks = scan_ms_attribute_blocks();
  if (!label_follows() && declaration_statement_ahead()) {
    hand_over_ms_attribute_blocks(blocks);
    return true;
  }
  apply_standalone_ms_attributes(blocks);
  return false;
}

}  // namespace

namespace {

// The counts of the variable dimensions a declaration brings into its type
// are saved where the declaration is reached: later changes to the bounds'
// operands do not change the type. A typedef's dimensions are saved at the
// typedef, so the declarations that use it skip them.
void save_vla_dimensions(il_type* type, const source_position& at) {
  for (il_type* t = type; t;) {
    if (t->kind == tk_typeref) {
      t = t->typeref.referenced_type;
    } else if (t->kind == tk_pointer) {
      t = t->pointer.pointee;
    } else if (t->kind == tk_array) {
      // For int a[n][m] the walk records n at the outer array and m at its element type, each with
      // its own size statement, in that order.
      if ((t->array.array_flags & af_variable_length) && !(t->array.array_flags & af_has_vla_dimension) &&
          (t->array.bound_flags & abf_expression_bound) && t->array.bound_expression) {
        il_vla_dimension* d = make_vla_dimension(at, t, t->array.bound_expression, 0);
        il_statement* s = make_statement_here(stmk_set_vla_size, &at);
        s->vla_dimension = d;
      }
      t = t->array.element_type;
    } else {
      break;
    }
  }
}

}  // namespace

namespace {
// The block a declaration belongs to: a for statement's init part is
// read on the loop's level, inside the block around the loop.
statement_level& innermost_block_level() {
  for (size_t i = levels.size(); i-- > 0;)
    if (levels[i].kind == slk_block) return levels[i];
  return levels.back();
}
}  // namespace

// Records one declarator in the current block. The statements follow the order of execution: array
// sizes, allocation, initialization. Outside a statement it does nothing.
void note_block_declarator(decl_parse_state* state) {
  if (levels.empty()) return;
  if (fe_symbol* e = state->entity; e && e->data) {
    if (e->kind == sk_variable) {
      auto* v = static_cast<il_variable*>(e->data);
      if (v->sclass != sc_extern) save_vla_dimensions(v->type, v->header.position);
    } else if (e->kind == sk_type) {
      save_vla_dimensions(static_cast<il_type*>(e->data), e->position);
    }
  }
  if (declaration_statement && state->entity && state->entity->data &&
      (state->entity->kind == sk_variable || state->entity->kind == sk_routine ||
       state->entity->kind == sk_type)) {
    auto* e = static_cast<il_entity_list_entry*>(make_zeroed_record(3));
    e->entity_kind = state->entity->kind == sk_variable ? iek_variable
                     : state->entity->kind == sk_routine ? iek_routine
                                                          : iek_type;
    e->entity = state->entity->data;
    // Appending at the end keeps the entities in the order of their declaration.
    il_entity_list_entry** link = &declaration_statement->decls;
    while (*link) link = &(*link)->next;
    *link = e;
  }
  note_declared_variable_for_jumps(state);
  fe_symbol* entity = state->entity;
  if (entity && entity->kind == sk_variable && entity->data) {
    auto* v = static_cast<il_variable*>(entity->data);
    // A variable of another storage class, such as a static pointer to a variable array, is not
    // allocated or released with the block.
    if ((v->variable_flags[7] & vf7_vla) && (v->sclass == sc_auto || v->sclass == sc_register)) {
      // The array is allocated where it is declared and freed where its
      // block is left.
      source_position at = v->header.position;
      il_statement* s = make_statement_here(stmk_vla_decl, &at);
      s->vla_decl.is_type = 0;
      s->vla_decl.entity = v;
      innermost_block_level().exits.push_back({v, false});
    }
  }
  il_statement* init = state->init_statement;
  if (init) {
    // The state gives up its initialization here, so a later call with the same state does not
    // append it a second time.
    state->init_statement = nullptr;
    append_statement(init, current_flow.reachable != 0);
  }
  if (entity && entity->kind == sk_variable && entity->data) {
    auto* v = static_cast<il_variable*>(entity->data);
    // A cleanup routine (a GNU C attribute) is called once the variable
    // is initialized.
    if (v->routine_ref && (v->sclass == sc_auto || v->sclass == sc_register)) innermost_block_level().exits.push_back({v, true});
  }
}

// Reads one statement with the labels in front of it. Labels go round the loop instead of
// recursing, so a long run of case labels uses no extra stack. dependent says that it is the body
// of an if, switch or loop, where C accepts no declaration.
void scan_statement(bool dependent, bool extension_seen) {
  check_nesting_depth("statement");
  bool labeled = false;
  for (;;) {
    // An enclosing scan_compound_statement may have noted the start already, ahead of an extension
    // keyword or attributes. After a label the note is gone, and the labeled statement gets a
    // start of its own.
    if (!levels.back().has_statement_start) note_statement_start();
    if (statement_attributes_ahead()) append_attributes(&pending_statement_attributes, scan_attributes(1));
    scan_statement_ms_attribute_blocks();
    take_notreached_pragma();
    if (current_body.constexpr_rules) {
      source_position start = statement_start_position();
      check_constexpr_statement(&start);
    }
    switch (current_token.kind) {
      case tok_semicolon:
        scan_empty_statement();
        return;
      case tok_lbrace:
        scan_compound_statement(false, false, false, false);
        return;
      case tok_if:
        scan_if_statement();
        return;
      case tok_switch:
        scan_switch_statement();
        return;
      case tok_while:
        scan_while_statement();
        return;
      case tok_do:
        scan_do_statement();
        return;
      case tok_for:
        scan_for_statement();
        return;
      case tok_goto:
        scan_goto_statement();
        return;
      case tok_continue:
        scan_continue_statement();
        return;
      case tok_break:
        scan_break_statement();
        return;
      case tok_return:
        scan_return_statement();
        return;
      case tok_asm:
        // Other uses of asm fall through to the declaration and expression tests below.
        if (next_token_kind() == tok_lparen || next_token_kind() == tok_volatile || next_token_kind() == tok_goto ||
            next_token_kind() == tok_inline) {
          scan_asm_statement();
          return;
        }
        break;
      case tok_ms_asm:
        scan_ms_asm_statement();
        return;
      case tok_try:
        if (!cpp_mode()) break;
        scan_try_statement();
        return;
      case tok_case:
        scan_case_label();
        labeled = true;
        continue;
      case tok_default:
        scan_default_label();
        labeled = true;
        continue;
      case tok_identifier:
        // Microsoft mode from version 1400 enters no "default" keyword: the
        // identifier spelled so before ":" is the switch's default label.
        if (label_follows()) {
          if (microsoft_mode() && microsoft_version() >= 1400 && token_is_identifier("default")) scan_default_label();
          else scan_identifier_label();
          labeled = true;
          continue;
        }
        break;
      case tok_rbrace:
        // Labels directly before "}" have no statement to label. This is diagnosed, and the brace
        // stays for the enclosing block; without a label the brace is treated as a misplaced
        // token.
        if (labeled) {
          diag_at(strict_mode() ? strict_severity() : ds_warning, 128, &current_token.position);
          reject_pending_pragmas();
          return;
        }
        misplaced_statement_token();
        return;
      case tok_else:
      case tok_catch:
        misplaced_statement_token();
        return;
      default:
        break;
    }
    if (!extension_seen && gnu_mode() && current_token.kind == tok_extension) {
      next_token();
      extension_seen = true;
      if (current_token.kind == tok_extension) continue;
    }
    if (declaration_statement_ahead()) {
      source_position at = statement_start_position();
      // A C++ declaration is a statement like any other (only cfront
      // refused one as a dependent statement).
      if (cpp_mode()) {
        // The dependent case is tested before the labeled one, so a declaration that is both gets
        // a single error.
        if (dependent && cfront_mode()) error_at(527, &at);
      } else if (dependent) {
        error_at(527, &at);
      } else if (labeled) {
        if (c99_rules())
          diag_at(strict_mode() ? strict_severity() : ds_warning, 1086, &at);
        else
          error_at(1086, &at);
      }
      // The declaration takes the attributes in front of it.
      hand_over_attributes(take_pending_statement_attributes());
      scan_declaration_statement(extension_seen);
      take_unused_handed_over_attributes();
      return;
    }
    if (current_body.constexpr_rules == cbr_cpp11) {
      source_position start = statement_start_position();
      refuse_in_constexpr_body(&start);
    }
    scan_expression_statement(extension_seen);
    // A statement that made no statement of its own (an expression that
    // was only an error).
    if (pending_statement_attributes) attach_statement_attributes(nullptr);
    return;
  }
}

// --- Constexpr bodies -------------------------------------------------------------------------------

void refuse_in_constexpr_body(const source_position* at) {
  // Marked even when nothing is printed, so close_function_body_block does not also complain that
  // the body has no return.
  current_body.constexpr_marked = true;
  if (current_body.constexpr_reported) return;
  current_body.constexpr_reported = true;
  error_at(current_body.constexpr_constructor ? 2548 : 2547, at);
}

// Judges a statement by its first token, before it is parsed. Under C++11 rules most statement
// kinds are refused; under the later ones just goto, asm and try are. Declarations and expressions
// pass here and are checked in scan_statement and scan_declaration_statement.
void check_constexpr_statement(const source_position* start) {
  const bool cpp11 = current_body.constexpr_rules == cbr_cpp11;
  bool refused = false;
  switch (current_token.kind) {
    case tok_semicolon:
      break;
    case tok_lbrace:
      refused = cpp11 && strict_mode();
      break;
    case tok_return:
      refused = cpp11 && current_body.constexpr_constructor;
      break;
    // Never run at compile time.
    case tok_goto:
    case tok_asm:
    case tok_ms_asm:
    case tok_try:
      refused = true;
      break;
    case tok_if:
    case tok_switch:
    case tok_while:
    case tok_do:
    case tok_for:
    case tok_continue:
    case tok_break:
    case tok_case:
    case tok_default:
      refused = cpp11;
      break;
    case tok_identifier:
      refused = cpp11 && label_follows();
      break;
    default:
      break;
  }
  if (refused) refuse_in_constexpr_body(start);
}

void check_constexpr_declaration_statement(bool allowed_in_cpp11, const il_statement* declaration,
                                           const source_position* start) {
  if (current_body.constexpr_rules == cbr_cpp11) {
    if (!allowed_in_cpp11) refuse_in_constexpr_body(start);
    return;
  }
  // C++14: an object that outlives the call, one left uninitialized, or
  // one no constant expression can make.
  for (const il_entity_list_entry* e = declaration ? declaration->decls : nullptr; e; e = e->next) {
    if (e->entity_kind != iek_variable) continue;
    auto* v = static_cast<il_variable*>(e->entity);
    if (v->sclass == sc_extern) continue;
    const bool lasting = v->sclass == sc_static || (v->variable_flags[6] & vf6_thread_local);
    // Under these rules "int i = 0;" passes, "int i;" is refused as uninitialized and "static int
    // i = 0;" as lasting. A class object without an initializer passes this test, as its
    // constructor may set it up.
    const bool uninitialized = !v->init_kind && !is_class_type(v->type);
    if (lasting || uninitialized || !is_literal_or_dependent_type(v->type)) {
      refuse_in_constexpr_body(start);
      // One refused variable settles the declaration, and further ones would add no message.
      return;
    }
  }
}

// C++11 allows one return in a constexpr function. The first call sets the two marks; a second one
// reports, unless the body already has its error. Constructors and later rules are not counted.
void note_constexpr_return(const source_position* position) {
  if (current_body.constexpr_rules != cbr_cpp11 || current_body.constexpr_constructor) return;
  if (current_body.constexpr_return_seen && !current_body.constexpr_reported) {
    current_body.constexpr_reported = true;
    error_at(2546, position);
  }
  current_body.constexpr_return_seen = true;
  current_body.constexpr_marked = true;
}

bool declaration_statement_ahead() {
  // Using-declarations and using-directives are declarations in blocks too,
  // and so are namespace aliases (a namespace definition there is refused
  // by the declaration itself) and static assertions.
  if (current_token.kind == tok_static_assert) return true;
  if (cpp_mode() && (current_token.kind == tok_using || current_token.kind == tok_namespace)) return true;
  // In C++ a start such as T(a) can open a declaration or an expression, so more than the first
  // token has to be examined. In C the test is token_starts_declaration.
  if (cpp_mode()) return is_declaration_ahead(dac_single_parameter | dac_block_scope);
  return token_starts_declaration(tsd_statement_level);
}

// Announces that the next compound statement may be the last handler of a function try block.
// scan_compound_statement reads and clears it at once, so blocks nested in the handler do not see
// it.
bool function_try_handler_next = false;

// Starts a routine body with an empty level stack, so an outer routine's state must have been set
// aside before. The scope is the function's existing one; none is pushed here, and
// close_function_body_block pops none.
il_statement* open_function_body_block() {
  // Has to precede the push, which copies the current flow into the level as its entry flow.
  current_flow = flow_reachable;
  reset_jump_records();
  levels.clear();
  il_statement* block = make_statement(stmk_block);
  block->position = current_token.position.seq;
  block->block_part.block->flags &= static_cast<uint8_t>(~0x01);
  block->block_part.block->scope = innermost_function_scope();
  push_statement_level(slk_block, block, 0);
  return block;
}

void close_function_body_block(il_statement* block) {
  if (current_flow.reachable) {
    source_position end = current_token.position;
    // Arrays and cleanups of the body go ahead of the implicit return, since nothing placed after
    // it would run.
    if (exits_open_above(-1)) append_scope_exits(-1);
    il_expr_node* value = check_missing_return(true, &end);
    il_statement* r = make_statement_here(stmk_return, nullptr);
    r->expression = value;
    block->block_part.block->flags |= 0x01;
  }
  // A C++11 constexpr function that reaches its end with neither a return nor a refused statement
  // is reported for lacking the return.
  if (current_body.constexpr_rules == cbr_cpp11 && !current_body.constexpr_constructor &&
      !current_body.constexpr_marked) {
    current_body.constexpr_marked = true;
    if (!current_body.constexpr_reported) error_at(2546, &current_token.position);
    current_body.constexpr_reported = true;
  }
  check_misplaced_pragma();
  levels.clear();
}

il_statement* scan_compound_statement(bool function_body, bool mark_level, bool handler_block,
                                      bool statement_expression) {
  check_nesting_depth("compound statement");
  // The last handler of a function try block leaves its "}" to the caller,
  // which ends the definition with it as with a plain body's.
  const bool function_handler = handler_block && function_try_handler_next;
  function_try_handler_next = false;
  il_statement* block;
  if (function_body) {
    block = open_function_body_block();
  } else {
    // A statement expression outside any routine body has no flow to inherit, so it starts as
    // reachable.
    if (statement_expression && levels.empty()) current_flow = flow_reachable;
    block = open_block_statement(false, statement_expression);
  }
  if (mark_level) levels.back().flags |= slf_marked;
  // An "else" awaited by an enclosing if must not stop error recovery inside these braces. The
  // count is put back before the closing brace is handled.
  int saved_else = innermost_stop_set->table.count[tok_else];
  innermost_stop_set->table.count[tok_else] = 0;
  raise_stop_token(tok_rbrace);
  require_token(tok_lbrace, 131);
  while (gnu_mode() && token_is_identifier("__label__")) scan_local_label_declarations();
  while (current_token.kind != tok_rbrace && current_token.kind != tok_end_of_source) {
    // Drops a start noted for the previous item, so that a position is not carried over to this
    // one.
    levels.back().has_statement_start = false;
    bool extension_seen = false;
    if (c_mode() && gnu_mode() && current_token.kind == tok_extension) {
      note_statement_start();
      next_token();
      extension_seen = true;
    }
    if (statement_attributes_ahead()) {
      note_statement_start();
      append_attributes(&pending_statement_attributes, scan_attributes(1));
    }
    const bool blocks_before_declaration = scan_statement_ms_attribute_blocks();
    if (!blocks_before_declaration && (label_follows() || !declaration_statement_ahead())) {
      scan_statement(false, extension_seen);
      if (pending_statement_attributes) attach_statement_attributes(nullptr);
      continue;
    }
    hand_over_attributes(take_pending_statement_attributes());
    // The inherited bit 7 would also count the statements of enclosing
    // blocks: C89 orders declarations and statements within one block.
    if (c_mode() && levels.back().own_statement_seen && !gnu_c_mode() && !c99_rules() &&
        !(microsoft_mode() && microsoft_version() >= 1800)) {
      error_at(269, &current_token.position);
      // A declaration in the first column of a function's outermost block is taken to begin the
      // next definition after a missing "}", so the body ends here and the following code is not
      // read as part of it.
      if (function_body && levels.size() == 1 && current_token.position.column == 1) break;
    }
    scan_declaration_statement(extension_seen);
    take_unused_handed_over_attributes();
  }
  il_block* ib = block->block_part.block;
  take_notreached_pragma();
  if (function_body) {
    close_function_body_block(block);
  } else {
    check_misplaced_pragma();
    close_block_statement(block);
  }
  innermost_stop_set->table.count[tok_else] = saved_else;
  // Keeps the position of the token that ended the block, normally its closing brace.
  ib->word = current_token.position.seq;
  lower_stop_token(tok_rbrace);
  if (function_handler && current_token.kind == tok_rbrace) {
    std::uint32_t serial = 0;
    // If no further catch follows the brace, this was the last handler and the caller consumes the
    // brace. Otherwise it is consumed below like that of an ordinary block.
    if (peek_token_kind(&serial, nullptr) != tok_catch) return block;
  }
  if (!function_body) require_token(tok_rbrace, 67);
  return block;
}

// Everything about a half-read routine that a nested routine body would overwrite: the levels, the
// open declaration statement, the flow, the body facts and the jump records.
struct routine_parse_state {
  std::vector<statement_level> levels;
  il_statement* declaration_statement;
  flow_state flow;
  routine_body body;
  jump_records_state* jumps;
};

// Puts the current routine's parse on hold so that another body can be read. Null means that no
// statement was open and there is nothing to restore. A non-null result must go to
// restore_routine_parse_state, which frees it.
routine_parse_state* set_aside_routine_parse_state() {
  if (levels.empty()) return nullptr;
  auto* s = new routine_parse_state{std::move(levels), declaration_statement, current_flow, current_body,
                                    set_aside_jump_records()};
  // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
  levels.clear();
  declaration_statement = nullptr;
  return s;
}

// Replaces the current state with the saved one and deletes the record, so a record can be
// restored once. Null is accepted and leaves the state alone.
void restore_routine_parse_state(routine_parse_state* s) {
  if (!s) return;
  levels = std::move(s->levels);
  declaration_statement = s->declaration_statement;
  current_flow = s->flow;
  current_body = s->body;
  restore_jump_records(s->jumps);
  delete s;
}

// Returns the parser to its starting state for a translation unit. Besides dropping the levels it
// asks the vector to give back the memory that deep nesting in an earlier unit made it take.
void init_statements_for_tu() {
  levels.clear();
  levels.shrink_to_fit();
  declaration_statement = nullptr;
  current_flow = flow_reachable;
  current_body = routine_body{};
  reset_jump_records();
}
