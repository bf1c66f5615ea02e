// Defaults and placement of the IL records' constructors.
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il_fixture.h"

namespace {

using IlRecords = IlFixture;

// Runs with the file-scope region current, which is why each type is expected there. Void, array
// and the class kinds start incomplete and need completing later; the other kinds in the table are
// complete at once.
TEST_F(IlRecords, NewTypesByKind) {
  struct Case {
    type_kind kind;
    bool incomplete;
  } cases[] = {{tk_void, true},     {tk_array, true},    {tk_class, true},  {tk_struct, true},
               {tk_union, true},    {tk_integer, false}, {tk_pointer, false},
               {tk_routine, false}, {tk_typeref, false}};
  for (const Case& c : cases) {
    il_type* t = make_type(c.kind);
    EXPECT_EQ(t->kind, c.kind);
    EXPECT_EQ((t->type_flags & tf_incomplete) != 0, c.incomplete) << int(c.kind);
    EXPECT_EQ(t->alignment, 1u);
    EXPECT_TRUE(il_in_file_scope_region(t));
  }
  il_type* cls = make_type(tk_class);
  // This bit separates class from struct, which otherwise share the same class part.
  EXPECT_TRUE(cls->class_key_flags & 0x02);
  EXPECT_FALSE(make_type(tk_struct)->class_key_flags & 0x02);
  ASSERT_NE(cls->class_part.class_supplement, nullptr);
  EXPECT_EQ(cls->class_part.class_supplement->class_kind_byte, tk_class);
  EXPECT_EQ(cls->class_part.class_supplement->layout_cli_words[0], -1);
  il_type* i = make_type(tk_integer);
  EXPECT_EQ(i->integer.int_kind, ik_int);
  EXPECT_NE(i->integer.integer_supplement, nullptr);
  il_type* r = make_type(tk_routine);
  ASSERT_NE(r->routine.routine_supplement, nullptr);
  EXPECT_EQ(r->routine.routine_supplement->word_minus1, -1);
  EXPECT_EQ(convention_class(r->routine.routine_supplement), default_calling_convention);
  EXPECT_EQ(make_type(tk_vector)->vector.vkind, vk_unknown);
  EXPECT_EQ(make_type(tk_vecreg)->vector.vkind, vregk_unknown);
  // Turning a type into another kind gives it that kind's fresh part.
  set_type_kind_part(i, tk_error);
  EXPECT_EQ(i->kind, tk_error);
  // Read through the integer part on purpose: after the change of kind, the old supplement pointer
  // must not remain in the storage.
  EXPECT_EQ(i->integer.integer_supplement, nullptr);
  EXPECT_STREQ(type_kind_names[tk_ptr_to_member], "tk_ptr_to_member");
}

TEST_F(IlRecords, DeclarationsPlacedByStorageClass) {
  int routine_region = new_region();
  // With a routine region current, the two placements can be told apart: automatic variables and
  // labels follow the routine, while static variables and routines go to file scope. With the
  // file-scope region current, both would look the same.
  current_region = routine_region;
  il_variable* a = make_variable(sc_auto);
  il_variable* s = make_variable(sc_static);
  EXPECT_FALSE(il_in_file_scope_region(a));
  EXPECT_TRUE(il_in_file_scope_region(s));
  EXPECT_EQ(a->sclass, sc_auto);
  EXPECT_TRUE(a->variable_flags[1] & vf1_text_word);
  EXPECT_TRUE(a->header.flags1 & ehf1_referenced);
  il_label* l = make_label();
  EXPECT_FALSE(il_in_file_scope_region(l));
  EXPECT_TRUE(l->header.flags2 & ehf2_is_local);
  il_routine* r = make_routine();
  EXPECT_TRUE(il_in_file_scope_region(r));
  EXPECT_EQ(r->virtual_index, -1);
  EXPECT_EQ(r->sclass, sc_unspecified);
  EXPECT_FALSE(r->routine_flags[10] & rf10_extern_c);
  // The linkage setting is global and read when a routine is made, so it affects the next
  // make_routine() and not r. It is put back to 0 so that later routines do not inherit it.
  current_linkage_is_c = 1;
  EXPECT_TRUE(make_routine()->routine_flags[10] & rf10_extern_c);
  current_linkage_is_c = 0;
  // A nonzero value is planted first, so the check below proves that set_routine_special_kind
  // clears the old value and does not just find it zero.
  r->special_value.builtin_number = 7;
  set_routine_special_kind(r, sfk_operator);
  EXPECT_EQ(r->special_kind, sfk_operator);
  EXPECT_EQ(r->special_value.builtin_number, 0);
  // The top byte of the flag word starts at 1, so shifting right by 24 leaves exactly 1.
  EXPECT_EQ(make_macro_entry()->macro_flags >> 24, 1u);
}

TEST_F(IlRecords, TemplateArgumentsRecycleAndIterate) {
  il_template_arg* a = make_template_arg(tak_type);
  il_template_arg* b = make_template_arg(tak_skipped);
  il_template_arg* c = make_template_arg(tak_nontype);
  a->next = b;
  b->next = c;
  il_template_arg* cur = nullptr;
  // The iterator keeps its place in cur: begin sets it and returns the first argument, and each
  // next moves it on.
  EXPECT_EQ(template_arg_iter_begin(&cur, a), a);
  EXPECT_EQ(template_arg_iter_next(&cur), c);  // the skipped kind is stepped over
  EXPECT_EQ(template_arg_iter_next(&cur), nullptr);
  il_template_arg* copy = copy_template_arg_list(a);
  ASSERT_NE(copy, a);
  // Copying keeps the skipped argument, unlike iteration: the nontype one is still two links from
  // the head, so the copy has three nodes.
  EXPECT_EQ(copy->next->next->arg_kind, tak_nontype);
  EXPECT_EQ(copy->next->next->next, nullptr);
  free_template_arg_list(a);
  il_template_arg* reused = make_template_arg(tak_template);
  // Freed arguments are handed out again, starting with the old head. After the free, a, b and c
  // must not be used as the old list; the two checks below show that the kind and the link are set
  // afresh.
  EXPECT_EQ(reused, a);
  EXPECT_EQ(reused->arg_kind, tak_template);
  EXPECT_EQ(reused->next, nullptr);
}

TEST_F(IlRecords, ExpressionStatementAndScopeDefaults) {
  il_expr_node* op = make_expr_node(enk_operation);
  // A new operation holds marker values, not a usable operator, until it is filled in.
  EXPECT_EQ(op->operation.op, operator_kind_unfilled);
  EXPECT_EQ(op->operation.operand_class, tk_unknown);
  EXPECT_EQ(make_expr_node(enk_builtin_operation)->builtin.code, 50);
  EXPECT_EQ(make_expr_node(enk_alignof)->size_query.operand_kind, 1);
  EXPECT_EQ(make_expr_node(enk_new_delete)->new_delete->flags, 0x01);
  il_expr_node* eh = make_lowered_eh_node(4);
  EXPECT_EQ(eh->type, get_void_type());
  // The prologue supplement is attached by the maker itself, and the void type is set too, so
  // callers need not supply either.
  EXPECT_NE(eh->lowered_eh.operands[0], nullptr);
  EXPECT_STREQ(expr_node_kind_names[enk_c11_generic], "enk_c11_generic");

  il_statement* blk = make_statement(stmk_block);
  ASSERT_NE(blk->block_part.block, nullptr);
  EXPECT_EQ(blk->block_part.block->flags, 0x01);
  il_statement* sw = make_statement(stmk_switch);
  EXPECT_NE(sw->loop_part.supplement, nullptr);
  il_statement* cs = make_statement(stmk_switch_case);
  // The link between a case statement and its entry runs both ways from the start.
  EXPECT_EQ(cs->case_part.entry->statement, cs);
  EXPECT_STREQ(statement_kind_names[stmk_empty], "stmk_empty");

  il_scope* sc = make_scope(sck_function, 12, nullptr);
  // The number is taken from the argument, but depth starts at -1 and is not derived from it.
  EXPECT_EQ(sc->depth, -1);
  EXPECT_EQ(sc->number, 12);
  EXPECT_STREQ(scope_kind_names[sck_none], "sck_none");

  il_dynamic_init* d = make_dynamic_init(dik_expression);
  il_expr_node* e = make_expr_node(enk_operation);
  // Set before the call, because the final check looks at a flag of the initializer after it has
  // received an operation marked this way.
  e->operation.operation_flags = 0x40;
  set_dynamic_init_expr(d, e);
  EXPECT_EQ(d->value, e);
  EXPECT_TRUE(d->init_flags[2] & 0x02);
}

TEST_F(IlRecords, SharedAndLifetimeRecords) {
  // A secondary unit current: shared records still go to region 1.
  init_mem_manage_for_tu();
  current_region = file_scope_region;
  in_primary_tu = 0;
  // The prefix size depends on whether the primary unit is current, so it has to be recomputed
  // after in_primary_tu changes and before anything is allocated.
  set_il_prefix_size();
  il_source_file* f = make_source_file_entry();
  EXPECT_TRUE(in_region(f, 1));
  EXPECT_EQ(f->last_seq, -1);
  line_map_entry* m = make_line_map_entry();
  EXPECT_TRUE(in_region(m, 1));
  EXPECT_EQ(m->last_seq, UINT32_MAX);

  // Lifetimes come from the file level's free list while the file scope is current.
  il_object_lifetime* l = make_object_lifetime(OLK_BLOCK);
  // Puts l on the free list by hand. The next request takes it back, overwrites its kind and
  // leaves the list empty, since l was its only member.
  file_level_lifetime_free_list = l;
  il_object_lifetime* again = make_object_lifetime(OLK_EXPR_TEMPORARY);
  EXPECT_EQ(again, l);
  EXPECT_EQ(again->lifetime_kind, OLK_EXPR_TEMPORARY);
  EXPECT_EQ(file_level_lifetime_free_list, nullptr);
}

TEST_F(IlRecords, BaseEntryOverridersMoveIntoTheExtraRecordWhenOneIsMade) {
  current_region = file_scope_region;
  il_base_class* b = make_base_class();
  // Gives the entry an unrelated flag, so the later equality check can show that moving the list
  // clears bcf_overriders_only and nothing else.
  b->base_flags = bcf_direct;
  auto* first = static_cast<il_overriding_virtual_function*>(alloc_il_entry(sizeof(il_overriding_virtual_function)));
  auto* second = static_cast<il_overriding_virtual_function*>(alloc_il_entry(sizeof(il_overriding_virtual_function)));
  // The list lives in the entry while the entry needs nothing else.
  base_overridings_head(b) = first;
  EXPECT_TRUE(b->base_flags & bcf_overriders_only);
  EXPECT_EQ(base_overridings(b), first);
  // With no extra record yet, the readers for the other extras must answer null and not mistake
  // the overrider list for such a record.
  EXPECT_EQ(further_derivations(b), nullptr);
  EXPECT_EQ(base_attributes(b), nullptr);
  EXPECT_EQ(base_ms_attributes(b), nullptr);
  // A derivation needs the record: the list moves into it, whole.
  auto* d = static_cast<il_base_class_derivation*>(alloc_il_entry(sizeof(il_base_class_derivation)));
  // Asking for the extra record is what creates it: the call moves the existing list over and
  // drops the flag before the derivation is stored.
  base_class_extra(b).derivations = d;
  EXPECT_FALSE(b->base_flags & bcf_overriders_only);
  EXPECT_EQ(b->base_flags, bcf_direct);
  EXPECT_EQ(further_derivations(b), d);
  EXPECT_EQ(base_overridings(b), first);
  // Later overriders go on the record's list.
  second->next = base_overridings_head(b);
  base_overridings_head(b) = second;
  EXPECT_EQ(b->extra->overridings, second);
  EXPECT_EQ(base_overridings(b)->next, first);
  EXPECT_FALSE(b->base_flags & bcf_overriders_only);
}

}  // namespace
