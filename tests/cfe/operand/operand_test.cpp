// Operand records and pending symbol uses.
#include <gtest/gtest.h>

#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/tokens.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand_fixture.h"

namespace {

class OperandTest : public OperandFixture {};

TEST_F(OperandTest, ConstantOperandsTakeTheirCategoryFromTheConstant) {
  // The current token is given a known position so that the error case below can show where the
  // operand took its position from.
  current_token.position = {7, 3};
  operand o;
  il_constant c;
  init_constant(&c, ck_error);
  // The length 3 counts the terminating null after a and b, and agrees with the array type of 3.
  set_string_constant(&c, "ab", 3, 0);
  c.type = make_char_array_type(3);
  make_constant_operand(&o, &c);
  EXPECT_EQ(o.kind, ok_constant);
  EXPECT_EQ(o.category, vc_glvalue);  // a string literal is an lvalue

  make_int_constant_operand(&o, 5);
  EXPECT_EQ(o.category, vc_prvalue);
  EXPECT_EQ(o.type, get_integer_type(ik_int));
  EXPECT_EQ(o.constant.integer_value.bits, 5u);

  set_error_constant(&c);
  make_literal_constant_operand(&o, &c);
  EXPECT_EQ(o.kind, ok_error);
  EXPECT_EQ(o.position.seq, 7u);  // still positioned at the current token
  EXPECT_EQ(o.flags2 & of2_literal, 0);
}

TEST_F(OperandTest, SetErrorOperandKeepsPositionAndTravellingFlags) {
  operand o;
  make_int_constant_operand(&o, 1);
  o.position = {4, 2};
  // Setting all the flag bits makes the expected mask exact: whatever is not among the four listed
  // flags must have been cleared. In flags2 the literal mark goes and the parenthesized mark
  // stays.
  o.flags = 0xFF;
  o.flags2 = of2_literal | of2_parenthesized;
  set_error_operand(&o);
  EXPECT_EQ(o.kind, ok_error);
  EXPECT_EQ(o.category, vc_none);
  EXPECT_TRUE(is_error_type(o.type));
  EXPECT_EQ(o.position.seq, 4u);
  EXPECT_EQ(o.flags, of_member_through_object | of_parser_04 | of_qualified | of_parser_20);
  EXPECT_EQ(o.flags2, of2_parenthesized);
}

TEST_F(OperandTest, FetchFlagNotesANonConstantConstructExceptUnderCpp11Rules) {
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  operand o;
  make_int_constant_operand(&o, 1);
  add_operand_flags(onc_fetch_or_side_effect, &o);
  // One requested flag gives two: a fetch or side effect also makes the operand not constant, and
  // the context notes that it has seen such a construct.
  EXPECT_EQ(o.nonconstant, onc_not_constant | onc_fetch_or_side_effect);
  EXPECT_EQ(ctx.nonconstant_seen, 1);
  pop_expr_context();

  // The language switch sits between the two contexts, so the second push already happens under
  // C++11. There the same call leaves both the operand and the context unmarked.
  use_cplusplus(201103);
  push_expr_context(&ctx, eck_evaluated);
  make_int_constant_operand(&o, 1);
  add_operand_flags(onc_fetch_or_side_effect, &o);
  EXPECT_EQ(o.nonconstant, 0);
  EXPECT_EQ(ctx.nonconstant_seen, 0);
  pop_expr_context();
}

TEST_F(OperandTest, AttributeCopyTakesTheTravellingFlagsAndKeepsTheIdentifierFlag) {
  operand source, target;
  make_int_constant_operand(&source, 1);
  make_int_constant_operand(&target, 2);
  source.position = {9, 1};
  // Of these three flags, of_address_of_overload_set must not arrive, as the target is a plain
  // constant.
  source.flags = of_member_through_object | of_qualified | of_address_of_overload_set;
  source.flags2 = of2_parenthesized | of2_literal;
  source.nonconstant = onc_not_constant;
  target.flags = of_identifier;
  copy_operand_attributes(&target, &source);
  EXPECT_EQ(target.position.seq, 9u);
  // 0x40 travels only to an overload designator; 0x08 stays the target's.
  EXPECT_EQ(target.flags, of_member_through_object | of_qualified | of_identifier);
  // The mask limits this check to the parenthesized bit; it says nothing about of2_literal.
  EXPECT_EQ(target.flags2 & of2_parenthesized, of2_parenthesized);
  EXPECT_EQ(target.nonconstant, onc_not_constant);
}

// A conversion that keeps an expression operand's node remakes the
// operand in place; it must leave what make_expression_operand and the
// merge of the old attributes leave, whatever flags the operand carries.
TEST_F(OperandTest, OperandRemadeInPlaceIsTheOperandMadeAgainFromItsNode) {
  // These objects merely lend distinct addresses to the operand's pointer fields; their contents
  // play no part in the comparison.
  static pending_use use;
  static int template_args, expansion;
  fe_symbol* s = variable_symbol(get_integer_type(ik_int));
  const uint8_t patterns[] = {0x00, 0xff, of_identifier | of_address_of_overload_set,
                              of_member_through_object | of_qualified | of_address_of_bare_name, 0x55};
  for (uint8_t pattern : patterns) {
    SCOPED_TRACE(static_cast<int>(pattern));
    operand o;
    make_int_constant_operand(&o, 3);
    make_expression_operand(&o, operand_to_expr_node(&o));
    o.carried_word = 0x1234;
    o.category = vc_glvalue;
    o.flags = pattern;
    // flags2 gets the complement of flags, so 0x55 is paired with 0xaa and 0xff with 0x00. A
    // remake that mixed up the two fields would show.
    o.flags2 = static_cast<uint8_t>(~pattern);
    o.flags3 = 0xff;
    o.nonconstant = onc_not_constant;
    o.position = {11, 2};
    o.name_position = {12, 3};
    o.address_position = {13, 4};
    o.pending_uses = &use;
    o.pending_uses_word = 77;
    o.template_args = &template_args;
    o.pack_expansion = &expansion;
    o.symbol = s;
    // The token position differs from all three positions in the operand, so a road that took the
    // token's position where the other kept the operand's would give unequal results.
    current_token.position = {99, 9};
    // All copies are made before anything is remade, so the three roads start from the same state.
    // saved stays untouched as the source of the old attributes.
    operand made = o, saved = o, converted = o;
    // This is the reference: a new operand from the same node, with the saved attributes merged
    // back. o and converted must equal it field by field.
    make_expression_operand(&made, made.node);
    merge_operand_attributes(&made, &saved, false, true);
    remake_expression_operand(&o);
    // The implicit conversion to the type the node has takes that road.
    convert_operand_to_type_implicit(get_integer_type(ik_int), &converted, false);
    for (const operand* r : {&o, &converted}) {
      EXPECT_EQ(r->kind, made.kind);
      EXPECT_EQ(r->node, made.node);
      EXPECT_EQ(r->type, made.type);
      EXPECT_EQ(r->carried_word, made.carried_word);
      EXPECT_EQ(r->category, made.category);
      EXPECT_EQ(r->flags, made.flags);
      EXPECT_EQ(r->flags2, made.flags2);
      EXPECT_EQ(r->flags3, made.flags3);
      EXPECT_EQ(r->nonconstant, made.nonconstant);
      EXPECT_EQ(compare_positions(r->position, made.position), 0);
      EXPECT_EQ(compare_positions(r->name_position, made.name_position), 0);
      EXPECT_EQ(compare_positions(r->address_position, made.address_position), 0);
      EXPECT_EQ(r->pending_uses, made.pending_uses);
      EXPECT_EQ(r->pending_uses_word, made.pending_uses_word);
      EXPECT_EQ(r->template_args, made.template_args);
      EXPECT_EQ(r->pack_expansion, made.pack_expansion);
      EXPECT_EQ(r->symbol, made.symbol);
    }
  }
}

class PendingUseTest : public OperandFixture {};

TEST_F(PendingUseTest, EvaluatedUsesAreMarkedWhenTheContextEnds) {
  fe_symbol* s = variable_symbol(get_integer_type(ik_int));
  source_position pos{1, 1};
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  // Under an evaluated context the use is queued with puf_reference, and the symbol stays unmarked
  // until the pop commits it. That delay lets the use be changed or withdrawn before then.
  pending_use* p = note_symbol_use(s, &pos);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->use_flags, puf_reference);
  EXPECT_FALSE(s->flags1 & 0x01);
  pop_expr_context();
  EXPECT_TRUE(s->flags1 & 0x01);  // referenced
}

TEST_F(PendingUseTest, UnevaluatedUsesAreNotedAtOnce) {
  fe_symbol* s = variable_symbol(get_integer_type(ik_int));
  source_position pos{1, 1};
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  // With nothing to wait for, no record is made: the result is null, the queue stays empty and the
  // symbol is marked referenced during the call. Callers must therefore expect a null use.
  EXPECT_EQ(note_symbol_use(s, &pos), nullptr);
  EXPECT_EQ(pending_use_queue, nullptr);
  EXPECT_TRUE(s->flags1 & 0x01);
  pop_expr_context();
}

TEST_F(PendingUseTest, WithdrawnUsesKeepTheirFlags) {
  fe_symbol* s = variable_symbol(get_integer_type(ik_int));
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  pending_use* p = note_symbol_use(s, nullptr);
  // Withdrawal freezes the record. The later puf_address is not added and puf_reference is not
  // replaced by puf_value, so the flags end as puf_reference | puf_withdrawn, and the pop does not
  // mark the variable address-taken.
  set_pending_use_flags(p, puf_withdrawn);
  set_pending_use_flags(p, puf_address);
  replace_pending_use_flags(p, puf_value, puf_reference);
  EXPECT_EQ(p->use_flags, puf_reference | puf_withdrawn);
  pop_expr_context();
  EXPECT_FALSE(variable_of(s)->variable_flags[1] & vf1_address_taken);
}

TEST_F(PendingUseTest, AddressOfARegisterVariableInC) {
  struct row {
    int strict;
    const char* expected;
    bool withdrawn;
  } rows[] = {{0, "warning", false}, {1, "error", true}};
  // GNU-style leniency gives a warning and keeps the use; strict mode gives an error and withdraws
  // it. strict_error_severity is set beside strict_mode so that the two agree.
  for (const row& r : rows) {
    fe_settings.strict_mode = r.strict;
    strict_error_severity = r.strict ? ds_error : ds_warning;
    fe_symbol* s = variable_symbol(get_integer_type(ik_int), sc_register);
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    source_position pos{1, 1};
    pending_use* p = note_symbol_use(s, &pos);
    // The message is issued when the flag is set, not when the context ends, which is why the
    // output is read before the pop.
    set_pending_use_flags(p, puf_address);
    std::string out = output();
    EXPECT_NE(out.find(r.expected), std::string::npos) << out;
    EXPECT_NE(out.find("taking the address of a register variable"), std::string::npos);
    EXPECT_EQ((p->use_flags & puf_withdrawn) != 0, r.withdrawn);
    // Marked address-taken in every mode.
    EXPECT_TRUE(variable_of(s)->variable_flags[1] & vf1_address_taken);
    pop_expr_context();
  }
}

TEST_F(PendingUseTest, KeepListedUsesCommitsEverythingElse) {
  fe_symbol* a = variable_symbol(get_integer_type(ik_int));
  fe_symbol* b = variable_symbol(get_integer_type(ik_int));
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  pending_use* pa = note_symbol_use(a, nullptr);
  note_symbol_use(b, nullptr);
  // Naming pa keeps that use pending and commits the others: b is marked referenced at once, and
  // pa is left alone in the queue with no successor.
  keep_listed_uses(pa, nullptr);
  EXPECT_EQ(pending_use_queue, pa);
  EXPECT_EQ(pa->queue_next, nullptr);
  EXPECT_TRUE(b->flags1 & 0x01);
  EXPECT_FALSE(a->flags1 & 0x01);
  // With both lists empty nothing is held back, so a is committed as well and the queue ends empty
  // before the pop.
  keep_listed_uses(nullptr, nullptr);
  EXPECT_EQ(pending_use_queue, nullptr);
  EXPECT_TRUE(a->flags1 & 0x01);
  pop_expr_context();
}

TEST_F(PendingUseTest, DetachedUsesWaitForTheOperandAndComeBackInFront) {
  fe_symbol* a = variable_symbol(get_integer_type(ik_int));
  fe_symbol* b = variable_symbol(get_integer_type(ik_int));
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  operand o;
  make_int_constant_operand(&o, 0);
  o.pending_uses = note_symbol_use(a, nullptr);
  pending_use* pb = note_symbol_use(b, nullptr);
  // Detaching takes a's use out of the queue but leaves it on the operand, so pb alone stays
  // queued.
  detach_operand_uses(&o);
  EXPECT_EQ(pending_use_queue, pb);
  // The returned use goes in front, giving a then b, although b was in the queue meanwhile. Being
  // queued again before the pop, it is committed with the context and marks a referenced.
  requeue_operand_uses(&o);
  EXPECT_EQ(pending_use_queue, o.pending_uses);
  EXPECT_EQ(pending_use_queue->queue_next, pb);
  pop_expr_context();
  EXPECT_TRUE(a->flags1 & 0x01);
}

}  // namespace
