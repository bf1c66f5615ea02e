/*
 * Builds operands, turns them into error operands, carries attributes from one to another and
 * answers questions about their value category. The building functions reset the operand with
 * init_operand, then fill in type, category, position and the payload of its kind. When one
 * operand is made from another, the copy and merge functions run after the target has been built,
 * because they combine the source's flags with what the target already holds. Lvalues and xvalues
 * share one stored category, and the predicates tell them apart by the flags of the expression
 * node.
 */
#include "cfe/operand/operand.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/types.h"

// Resets only the payload of the new kind; type, flags, category and positions keep their values,
// so a complete reset needs init_operand. A constant starts out as an error constant, which stays
// valid to read until the caller stores a real one.
void set_operand_kind(operand* o, operand_kind kind) {
  o->kind = kind;
  switch (kind) {
    case ok_expression:
      o->node = nullptr;
      o->symbol = nullptr;
      break;
    case ok_constant:
      init_constant(&o->constant, ck_error);
      set_error_constant(&o->constant);
      break;
    case ok_overload_set:
    case ok_member_ref:
    case ok_unresolved_name:
      o->symbol = nullptr;
      break;
    case ok_property:
      o->node = nullptr;
      o->list = nullptr;
      break;
    case ok_event:
      o->node = nullptr;
      break;
    case ok_braced_list:
      o->list = nullptr;
      break;
    case ok_error:
      break;
  }
}

void init_operand(operand* o, operand_kind kind) {
  o->type = nullptr;
  o->carried_word = 0;
  o->category = vc_none;
  // lookup_record is not reset: clearing flags2 drops of2_lookup_record_valid, without which
  // copy_lookup_record does not read it.
  o->flags = o->flags2 = o->flags3 = 0;
  o->nonconstant = 0;
  o->pending_uses = nullptr;
  o->pending_uses_word = 0;
  o->template_args = nullptr;
  o->pack_expansion = nullptr;
  o->symbol = nullptr;
  o->position = o->name_position = o->address_position = null_source_position;
  set_operand_kind(o, kind);
}

void set_operand_position_here(operand* o) { o->position = current_token.position; }

// Writes the operand without reading it, so the storage may be uninitialized. A caller that wants
// a real source position must set it afterwards, as make_constant_operand does.
void make_error_operand(operand* o) {
  init_operand(o, ok_error);
  o->type = get_error_type();
  o->position = error_position;
}

// Converts a live operand in place, so it must already be initialized. Its pending uses are
// withdrawn first, and its position survives, unlike in make_error_operand. Of the flags only the
// four listed remain, and the category becomes vc_none, so no category predicate below answers
// true.
void set_error_operand(operand* o) {
  withdraw_operand_uses(o);
  o->kind = ok_error;
  o->type = get_error_type();
  o->flags2 &= static_cast<uint8_t>(~of2_literal);
  o->flags &= of_member_through_object | of_parser_04 | of_qualified | of_parser_20;
  o->category = vc_none;
}

void set_error_operand_if_not_error(operand* o) {
  if (o->kind != ok_error) set_error_operand(o);
}

// An operand of another kind still counts as an error when its type is the error type; a null type
// is accepted and does not count.
bool operand_is_error(const operand* o) {
  return o->kind == ok_error || (o->type && is_error_type(o->type));
}

void operand_error(int message, operand* o) {
  expr_error_at(message, &o->position);
  set_error_operand(o);
}

void operand_error_types(int message, operand* o, const il_type* t1, const il_type* t2) {
  // The test suppresses the message alone: the operand becomes an error either way, so callers can
  // rely on that result even when nothing was reported.
  if (expr_errors_permitted()) error_at_type_type(message, &o->position, t1, t2);
  set_error_operand(o);
}

void operand_error_unresolved(operand* o, fe_symbol* s) {
  if (expr_errors_permitted()) error_at_entity(300, &o->position, s);
  set_error_operand(o);
}

void operand_error_type(int message, operand* o, const il_type* t) {
  error_at_type(message, &o->position, t);
  set_error_operand(o);
}

void operand_error_here(int message, operand* o) {
  expr_error_at(message, &error_position);
  // The operand is built afresh rather than converted, so it need not have been initialized and no
  // pending uses are withdrawn from it.
  make_error_operand(o);
}

void make_constant_operand(operand* o, const il_constant* c) {
  if (c->type && is_error_type(c->type)) {
    make_error_operand(o);
    o->position = current_token.position;
    return;
  }
  // This resets the constant inside the operand before the copy, so c must not point at
  // o->constant.
  init_operand(o, ok_constant);
  copy_constant(&o->constant, c);
  o->type = c->type;
  // A string literal is an lvalue in the language, while other constants are plain values.
  o->category = c->kind == ck_string ? vc_glvalue : vc_prvalue;
  o->position = current_token.position;
}

void make_literal_constant_operand(operand* o, const il_constant* c) {
  make_constant_operand(o, c);
  if (o->kind != ok_error && !is_error_type(o->type)) o->flags2 |= of2_literal;
}

void make_int_constant_operand(operand* o, int64_t value) {
  init_operand(o, ok_constant);
  // The value is handed over as two 32-bit halves of its two's complement form: 4294967301 gives
  // low 5 and high 1, and -1 gives 0xFFFFFFFF for both.
  uint64_t v = static_cast<uint64_t>(value);
  set_integer_constant(&o->constant, static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32),
                       ik_int);
  o->type = o->constant.type;
  o->category = vc_prvalue;
  o->position = current_token.position;
}

// An error node gives an error operand instead. The category is set to vc_prvalue whatever the
// node's own flags say; make_operand_from_node is the entry that looks at them.
void make_expression_operand(operand* o, il_expr_node* node) {
  if (node->kind == enk_error) {
    make_error_operand(o);
    return;
  }
  init_operand(o, ok_expression);
  o->type = node->type;
  o->category = vc_prvalue;
  o->node = node;
  o->position = current_token.position;
}

void set_operand_category_from_type(operand* o) {
  o->category = o->type && is_routine_type(o->type) ? vc_function : vc_glvalue;
}

void make_lvalue_operand(operand* o, il_expr_node* node) {
  make_expression_operand(o, node);
  // An error operand must keep vc_none; without the test it would be given a glvalue category.
  if (o->kind != ok_error) set_operand_category_from_type(o);
}

void make_operand_from_node(operand* o, il_expr_node* node) {
  // Xvalues take the lvalue path too: both are stored as vc_glvalue, and operand_is_xvalue later
  // finds ef_is_xvalue on the node.
  if (node->expr_flags & (ef_is_lvalue | ef_is_xvalue))
    make_lvalue_operand(o, node);
  else
    make_expression_operand(o, node);
}

void take_locator_attributes(operand* o, const name_locator* locator) {
  // Lookup records serve only the re-analysis of template expressions,
  // which this layer does not do yet: no record is kept.
  if (locator->qual_flags & 0x01) o->flags |= of_qualified;
  // For other kinds name_position is left as it was, which is null just after init_operand.
  if (o->kind == ok_overload_set || o->kind == ok_property || o->kind == ok_unresolved_name)
    o->name_position = locator->position;
}

void make_overload_set_operand(const name_locator* locator, operand* o, fe_symbol* s) {
  init_operand(o, ok_overload_set);
  o->category = vc_function;
  o->type = get_unknown_type();
  o->symbol = s;
  o->position = current_token.position;
  if (locator) {
    // "f<>(1)" names the templates alone, with no argument written.
    if (locator->template_args || (locator->name_flags & lnf_template_id)) o->flags2 |= of2_explicit_template_args;
    o->template_args = locator->template_args;
    take_locator_attributes(o, locator);
  } else {
    // Without a locator the name is taken to stand where the operand does, so position has to be
    // set before this.
    o->name_position = o->position;
  }
}

// The category stays vc_none, so the operand is neither lvalue nor prvalue nor xvalue. A null
// name_position leaves the null position set by init_operand.
void make_unresolved_name_operand(operand* o, const source_position* name_position,
                                  fe_symbol* s, pending_use* uses) {
  init_operand(o, ok_unresolved_name);
  o->type = get_unknown_type();
  o->symbol = s;
  o->pending_uses = uses;
  if (name_position) o->name_position = *name_position;
}

// The symbol a member symbol stands for: through a projection to its
// target, through a lookup carrier to what it carries.
static fe_symbol* look_through_member_symbol(fe_symbol* s) {
  if (s->kind == sk_projection) return symbol_target(s);
  return s;
}

void make_member_ref_operand(operand* o, fe_symbol* s, bool qualified, pending_use* uses) {
  // The symbol looked through to decides category and type, but the operand records s itself, so a
  // projection is still visible to whoever reads o->symbol. A symbol with no entity data gets the
  // unknown type.
  fe_symbol* m = look_through_member_symbol(s);
  init_operand(o, ok_member_ref);
  o->category = m->kind == sk_field ? vc_prvalue : vc_function;
  const il_entity_header* entity = static_cast<const il_entity_header*>(m->data);
  if (m->kind == sk_field && entity)
    o->type = reinterpret_cast<const il_field*>(entity)->type;
  else if ((m->kind == sk_member_function || m->kind == sk_routine) && entity)
    o->type = reinterpret_cast<const il_routine*>(entity)->type;
  else
    o->type = get_unknown_type();
  if (qualified) o->flags |= of_qualified;
  o->symbol = s;
  o->position = current_token.position;
  o->pending_uses = uses;
}

bool operand_is_overload_designator(const operand* o) {
  if (o->kind == ok_overload_set) return true;
  return o->kind == ok_constant && o->constant.kind == ck_template_param &&
         (o->constant.template_param.form == 3 || o->constant.template_param.form == 11);
}

namespace {
// The flags an operand's attributes carry to the operand made from it.
constexpr uint8_t travelling_flags = of_member_through_object | of_parser_02 | of_parser_04 | of_qualified |
                                     of_parser_20 | of_address_of_bare_name;
}  // namespace

// The target must already be built, since its kind and flags are read. It keeps its own
// of_identifier; its other flags are replaced by the source's travelling ones. A target with
// of_identifier and a source with of_qualified give a target with both.
void copy_operand_attributes(operand* target, const operand* source) {
  target->position = source->position;
  target->carried_word = source->carried_word;
  uint8_t f = static_cast<uint8_t>((target->flags & of_identifier) | (source->flags & travelling_flags));
  // This flag passes only to a target that still designates an overload set; on another target it
  // is dropped, and address_position below is then left alone.
  if (operand_is_overload_designator(target)) f |= source->flags & of_address_of_overload_set;
  target->flags = f;
  // Reasons for not being constant accumulate, whereas the parenthesized bit below is replaced by
  // the source's.
  target->nonconstant |= source->nonconstant;
  target->flags2 = static_cast<uint8_t>((target->flags2 & ~of2_parenthesized) |
                                        (source->flags2 & of2_parenthesized));
  if (target->flags & of_address_of_overload_set)
    target->address_position = source->address_position;
  // Only bit 0 comes from the source: target 0x06 and source 0x03 give 0x07.
  target->flags3 = static_cast<uint8_t>((target->flags3 & ~1) | (source->flags3 & 1));
  target->pack_expansion = source->pack_expansion;
}

// Gives in place what building a new operand from o->node and copying back the attributes and uses
// would give. The kind must already be ok_expression with a node that is not null, as neither is
// checked or set. Position, carried_word, nonconstant, pending uses and pack expansion are
// untouched because the copy would restore the same values.
void remake_expression_operand(operand* o) {
  // init_operand clears what copy_operand_attributes_and_uses does not
  // bring back; an expression operand is no overload designator, and the
  // node (so the expansion it holds) is the same.
  o->type = o->node->type;
  o->category = vc_prvalue;
  o->flags &= travelling_flags;
  o->flags2 &= of2_parenthesized;
  o->flags3 &= 1;
  o->template_args = nullptr;
  o->symbol = nullptr;
  o->name_position = o->address_position = null_source_position;
}

void copy_operand_attributes_and_uses(operand* target, const operand* source) {
  copy_operand_attributes(target, source);
  // The pointer is copied, not the uses, so both operands refer to the same ones afterwards.
  target->pending_uses = source->pending_uses;
  target->pending_uses_word = source->pending_uses_word;
}

// The node an operand holds for the purpose of pack expansions.
static const void* held_node(const operand* o) {
  if (o->kind == ok_expression) return o->node;
  if (o->kind == ok_constant) {
    if (o->constant.kind == ck_template_param && o->constant.template_param.form == 1)
      return o->constant.template_param.operand;
    // A folded constant answers with the expression it came from, so it still matches an operand
    // holding that expression; the result may be null.
    return o->constant.origin_expression;
  }
  return nullptr;
}

void merge_operand_attributes(operand* target, const operand* source, bool keep_expansion,
                              bool with_uses) {
  if (with_uses)
    copy_operand_attributes_and_uses(target, source);
  else
    copy_operand_attributes(target, source);
  // The copied expansion belongs to the source's node. If an expression with node N became a
  // constant whose origin_expression is N, the nodes match and it stays; a different node drops
  // it. Two operands that hold no node compare equal as null, so it stays there too.
  if (!keep_expansion && held_node(target) != held_node(source)) target->pack_expansion = nullptr;
}

// Replaces the bits instead of adding them: a source without them clears them in the target.
void copy_identifier_flags(operand* target, const operand* source) {
  target->flags = static_cast<uint8_t>((target->flags & ~of_identifier) |
                                       (source->flags & of_identifier));
  target->flags2 = static_cast<uint8_t>((target->flags2 & ~of2_identifier_companion) |
                                        (source->flags2 & of2_identifier_companion));
}

// The source comes first here, unlike in the other copy functions. A source without a valid record
// leaves the target's own record in place.
void copy_lookup_record(const operand* source, operand* target) {
  if (source->flags2 & of2_lookup_record_valid) {
    target->flags2 |= of2_lookup_record_valid;
    target->lookup_record = source->lookup_record;
  }
}

void merge_nonconstant_flags(operand* target, const operand* source) {
  target->nonconstant |= source->nonconstant;
  // A constant computed from a non-constant operand, or from a constant already marked, takes the
  // mark, so it persists through a chain of merges. A target of another kind receives only the
  // nonconstant bits.
  if (target->kind == ok_constant &&
      (source->kind != ok_constant || (source->constant.flags1 & cf1_not_integral_constant)))
    target->constant.flags1 |= cf1_not_integral_constant;
}

// Does nothing when op_cpp11_constexpr() holds. Otherwise a fetch or side effect also implies
// onc_not_constant and is noted in the current expression context, if there is one; other flags
// are simply added.
void add_operand_flags(uint8_t flags, operand* o) {
  if (op_cpp11_constexpr()) return;
  if (flags & onc_fetch_or_side_effect) {
    if (curr_expr_context) curr_expr_context->nonconstant_seen = 1;
    flags |= onc_not_constant;
  }
  o->nonconstant |= flags;
}

// A glvalue that is not an expression, such as a string constant, has no node flags to consult and
// therefore counts as an lvalue.
bool operand_is_xvalue(const operand* o) {
  return o->category == vc_glvalue && o->kind == ok_expression && o->node &&
         (o->node->expr_flags & ef_is_xvalue);
}

bool operand_is_lvalue(const operand* o) {
  if (o->category == vc_glvalue) return !operand_is_xvalue(o);
  // A function name is an lvalue, but a member reference with the function category is not.
  return o->category == vc_function && o->kind != ok_member_ref;
}

// Not the opposite of operand_is_lvalue: a member reference to a function, or an operand with
// category vc_none, gets false from both.
bool operand_is_prvalue_or_xvalue(const operand* o) {
  return o->category == vc_prvalue || operand_is_xvalue(o);
}
