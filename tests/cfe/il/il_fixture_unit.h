// A hand-built translation unit that holds an entry of every IL kind, all
// reachable from the unit's roots, for the walker and copy tests.
#pragma once

#include <map>
#include <vector>

#include "cfe/diag/line_map.h"
#include "cfe/il/il_roots.h"
#include "cfe/names/scope_stack.h"
#include "expr_builder.h"

namespace test_il {

// Puts the record in whatever region is current, so a record made while the routine's region is
// current belongs to that region and not to the file scope. It serves record types that build()
// fills in by hand; no kind is stored, so the caller passes it to note().
template <typename T>
T* make_record() {
  return static_cast<T*>(alloc_local_il_entry(sizeof(T)));
}

// Call build() once, with the file-scope region current, because file-level records made through
// make_record follow current_region. The pointers kept beside the lists give tests direct access
// to a few landmarks. A second build() on the same object would append to entries and texts, since
// nothing here empties them.
struct whole_unit {
  il_scope* file = nullptr;
  // Every entry made, with its kind (texts excluded).
  std::vector<std::pair<void*, il_entry_kind>> entries;
  // Kept apart from entries because a text is a plain character string with no kind recorded for
  // it here.
  std::vector<char*> texts;
  il_routine* routine = nullptr;
  il_scope* body_scope = nullptr;
  il_variable* variable = nullptr;

  // Returns its argument with its type unchanged, so an allocation can be recorded and linked in
  // one expression. It records just the pointer it is given: a supplement that a make function
  // allocates along with its owner needs a note() call of its own.
  template <typename T>
  T* note(T* entry, il_entry_kind kind) {
    entries.emplace_back(entry, kind);
    return entry;
  }
  // The true argument puts the copy inside the IL at file scope, even for a string made while a
  // routine region is current.
  char* text(const char* s) {
    char* t = copy_string_to_il(s, true);
    texts.push_back(t);
    return t;
  }

  // Records the node alone. Kinds that come with a supplement, such as enk_throw, need that
  // supplement noted by the caller.
  il_expr_node* expr(expr_node_kind k, il_type* type) {
    il_expr_node* e = note(make_expr_node(k), iek_expr_node);
    e->type = type;
    return e;
  }
  il_statement* stmt(statement_kind k) { return note(make_statement(k), iek_statement); }

  // Works in three stages that depend on current_region: file-level entries first, then the
  // routine body in a region of its own, then the global roots once the old region is back. An
  // entry added here must be both noted and linked from something reachable, or the list and a
  // walk from the roots will disagree.
  void build() {
    il_type* i = get_integer_type(ik_int);
    il_type* v = get_void_type();
    // Shared basic types are made outside the fixture's list; the walk
    // reaches them through the references below.
    file = note(make_scope(sck_file, 0, nullptr), iek_scope);

    // Constants.
    il_constant* c_int = note(alloc_constant(ck_integer), iek_constant);
    set_integer_constant(c_int, 1, 0, ik_int);
    il_constant* c_str = note(alloc_constant(ck_string), iek_constant);
    c_str->type = i;
    c_str->string.text = text("str");
    // The length counts the terminating null: three characters of "str" plus one gives 4.
    c_str->string.length = 4;
    il_constant* c_complex = note(alloc_constant(ck_complex), iek_constant);
    c_complex->type = i;
    c_complex->complex_value = note(make_record<il_complex_value>(), iek_complex_value);
    il_constant* c_aggregate = note(alloc_constant(ck_aggregate), iek_constant);
    c_aggregate->type = i;
    il_constant* element = note(alloc_constant(ck_integer), iek_constant);
    set_integer_constant(element, 2, 0, ik_int);
    // With a single element, first and last are the same record. The element is left out of
    // file->constants, so the aggregate is the path to it.
    c_aggregate->aggregate.first_record = c_aggregate->aggregate.last_record = element;
    // The scope stores just the head, c_int; the other three constants are reached by following
    // next in this order.
    c_int->next = c_str;
    c_str->next = c_complex;
    c_complex->next = c_aggregate;
    file->constants = c_int;

    // Types.
    il_type* s = note(make_type(tk_struct), iek_type);
    s->header.name = text("S");
    // make_type has already allocated the supplement for a struct, so it is picked up and noted
    // here instead of being made.
    il_class_type_supplement* cs = s->class_part.class_supplement;
    note(cs, iek_class_type_supplement);
    il_base_class* base = note(make_base_class(), iek_base_class);
    base->base_type = i;
    auto* derivation = note(make_record<il_base_class_derivation>(), iek_base_class_derivation);
    base->extra = note(make_record<il_base_class_extra>(), iek_base_class_extra);
    // This base has both derivations and overriders, so it uses a full extra record. The next base
    // shows the other storage form, and a walker has to handle both.
    base->extra->derivations = derivation;
    base->extra->overridings =
        note(make_record<il_overriding_virtual_function>(), iek_overriding_virtual_function);
    // An entry whose only extra is its overriders holds their list itself.
    il_base_class* overridden_base = note(make_base_class(), iek_base_class);
    overridden_base->base_type = i;
    // base_overridings_head yields a reference to the list head, so the assignment stores the list
    // and leaves the entry marked as holding overriders only. Writing through extra would not work
    // here, as this base has no extra record.
    base_overridings_head(overridden_base) =
        note(make_record<il_overriding_virtual_function>(), iek_overriding_virtual_function);
    base->next = overridden_base;
    cs->base_classes = base;
    cs->virtual_function_infos =
        note(make_record<il_virtual_function_info>(), iek_virtual_function_info);
    cs->befriending_classes = note(make_class_list_entry(), iek_class_list_entry);
    cs->friend_routines = note(make_pointer_list_entry(), iek_routine_list_entry);
    // The second argument is the scope's number. The file scope, this member scope and the
    // function scope get 0, 1 and 2, so they stay distinct.
    cs->member_scope = note(make_scope(sck_class_struct_union, 1, s), iek_scope);
    il_field* field = note(make_field(), iek_field);
    field->type = i;
    field->header.name = text("f");
    field->property = note(make_property(1), iek_property);
    field->property->list = note(make_record<il_property_index_type>(), iek_property_index_type);
    s->class_part.first_field = field;

    il_type* e = note(make_type(tk_integer), iek_type);
    // An enumeration is an integer type with this flag set. Its enumerator hangs from enum_link
    // and is not on the file's constant list, so a walk that ignores enum_link misses it.
    e->integer.enum_flags |= ief_is_enum;
    note(e->integer.integer_supplement, iek_integer_type_supplement);
    il_constant* enumerator = note(alloc_constant(ck_integer), iek_constant);
    set_integer_constant(enumerator, 0, 0, ik_int);
    e->integer.enum_link = enumerator;

    il_type* t = note(make_type(tk_typeref), iek_type);
    t->typeref.referenced_type = i;
    t->typeref.typeref_supplement = note(make_record<il_typeref_supplement>(), iek_typeref_supplement);
    t->typeref.typeref_supplement->template_args =
        note(make_template_arg(tak_type), iek_template_arg);
    t->typeref.typeref_supplement->template_args->value = i;

    il_type* tp = note(make_type(tk_template_param), iek_type);
    tp->template_param.param_supplement =
        note(make_record<il_template_param_type_supplement>(), iek_template_param_type_supplement);
    tp->template_param.param_supplement->group =
        note(make_record<il_template_param_group_member>(), iek_template_param_group_member);

    il_type* rt = note(make_type(tk_routine), iek_type);
    rt->routine.return_type = i;
    // The supplement comes with the routine type; the parameter and the exception specification
    // hang from it, while the return type sits in the type itself.
    il_routine_type_supplement* rs = note(rt->routine.routine_supplement, iek_routine_type_supplement);
    rs->first_param = note(make_param_type(i), iek_param_type);
    rs->exception_specification =
        note(make_exception_specification(), iek_exception_specification);
    rs->exception_specification->operand =
        note(make_exception_specification_type(), iek_exception_specification_type);

    // A pointer type with its derivation list member.
    il_type* p = note(make_type(tk_pointer), iek_type);
    p->pointer.pointee = s;
    auto* member = note(make_record<il_based_type_list_member>(), iek_based_type_list_member);
    member->derived = p;
    // Closes a cycle: s leads to member, member to p, and p back to s through pointee. A walk that
    // follows these links must remember what it has visited or it will not end.
    s->derived_types = member;

    // Links the six types in one chain. The scope holds only s, so breaking any link would hide
    // every type behind it.
    s->next = e;
    e->next = t;
    t->next = tp;
    tp->next = rt;
    rt->next = p;
    file->types = s;

    // A variable with a dynamic initializer and a qualified name.
    variable = note(make_variable(sc_static), iek_variable);
    variable->type = i;
    variable->header.name = text("v");
    variable->header.qualifier = note(make_record<il_entity_qualifier>(), iek_entity_qualifier);
    variable->header.qualifier->steps =
        note(make_record<il_entity_qualifier_step>(), iek_entity_qualifier_step);
    il_dynamic_init* init = note(make_dynamic_init(dik_expression), iek_dynamic_init);
    // The initializer's expression is reached through the variable and is on no list of the file
    // scope.
    init->value = expr(enk_variable, i);
    variable->init_kind = 2;
    variable->init_value = init;
    file->variables = variable;

    // A routine with its extras, its body in a region of its own.
    routine = note(make_routine(), iek_routine);
    routine->type = rt;
    routine->header.name = text("r");
    routine->extra_info = note(make_routine_extra_info(routine), iek_routine_extra_info);
    routine->using_declaration = note(make_record<il_using_declaration>(), iek_using_declaration);
    file->routines = routine;

    il_namespace* ns = note(make_namespace_entry(false), iek_namespace);
    file->namespaces = ns;

    il_asm_entry* a = note(make_asm_entry(), iek_asm_entry);
    a->operands = note(make_record<il_asm_operand>(), iek_asm_operand);
    a->operands->constraint = text("r");
    a->clobbers = note(make_record<il_asm_clobber>(), iek_asm_clobber);
    a->labels = note(make_record<il_asm_label>(), iek_asm_label);
    file->asm_entries = a;

    il_template* tmpl = note(make_template_entry(), iek_template);
    tmpl->param_lists = note(make_record<il_template_param_list>(), iek_template_param_list);
    tmpl->param_lists->params = note(make_template_param_entry(), iek_template_param);
    tmpl->param_lists->groups = note(make_record<il_template_param_group>(), iek_template_param_group);
    file->templates = tmpl;

    il_pragma* pragma = note(make_pragma_entry(nullptr, 1), iek_pragma);
    pragma->text = text("once");
    file->pragmas = pragma;

    // The two attributes keep their arguments in different places: number 4 in kind4.field_args
    // and number 1 in other.args. Both are needed to get an entry of each argument kind.
    il_ms_attribute* ms4 = note(make_ms_attribute(4), iek_ms_attribute);
    ms4->kind4.field_args = note(make_ms_attribute_field_arg(), iek_ms_attribute_field_arg);
    il_ms_attribute* ms1 = note(make_ms_attribute(1), iek_ms_attribute);
    ms1->other.args = note(make_ms_attribute_arg(0), iek_ms_attribute_arg);
    ms4->next = ms1;
    file->ms_attributes = ms4;

    il_orphaned_entity* orphan = note(make_orphaned_entity_record(), iek_orphaned_entity);
    file->orphaned_entities = orphan;
    il_scope_entity_expr* entity_expr = note(make_scope_entity_expr_record(), iek_scope_entity_expr);
    entity_expr->expression = expr(enk_constant, i);
    // c_int is already on file->constants, so this gives it a second path. It is noted once, and a
    // walk should likewise count it once.
    entity_expr->expression->constant = c_int;
    file->entity_exprs = entity_expr;
    il_vla_dimension* vla = note(make_vla_dimension_record(), iek_vla_dimension);
    file->vla_dimensions = vla;
    il_local_static_variable_init* lsv =
        note(alloc_local_static_variable_init(), iek_local_static_variable_init);
    file->local_static_inits = lsv;
    file->lifetime = note(make_object_lifetime(OLK_GLOBAL_STATIC), iek_object_lifetime);

    // The routine's body.
    int region = new_region();
    // Saved because the body is built with another region current. Local entries made from here
    // until the restore land in the routine's region.
    int saved = current_region;
    current_region = region;
    body_scope = note(make_scope(sck_function, 2, routine), iek_scope);
    // The body scope is not linked from the file scope's lists. The routine stores the region
    // number, and this table leads from that number to the scope.
    region_scopes[region] = body_scope;
    routine->region = region;
    body_scope->constructor_inits = note(make_constructor_init(3), iek_constructor_init);
    il_statement* body = stmt(stmk_block);
    // make_statement has already made the block record, as it has the loop, switch, case and try
    // supplements below, so each is just noted.
    note(body->block_part.block, iek_block);
    body_scope->body = body;

    il_statement* for_s = stmt(stmk_for);
    note(for_s->loop_part.supplement, iek_for_loop);
    il_statement* range_s = stmt(stmk_range_based_for);
    note(range_s->loop_part.supplement, iek_range_based_for_supplement);
    il_statement* each_s = stmt(stmk_for_each);
    note(each_s->loop_part.supplement, iek_for_each_supplement);
    il_statement* switch_s = stmt(stmk_switch);
    note(switch_s->loop_part.supplement, iek_switch_supplement);
    il_statement* case_s = stmt(stmk_switch_case);
    note(case_s->case_part.entry, iek_switch_case_entry);
    // loop_part.supplement is one pointer shared by several statement kinds, so it must be cast to
    // the type that matches stmk_switch. The case entry is then reachable from the switch as well
    // as from its own statement.
    static_cast<il_switch_supplement*>(switch_s->loop_part.supplement)->cases =
        case_s->case_part.entry;
    switch_s->loop_part.body = case_s;
    il_statement* try_s = stmt(stmk_try_block);
    note(try_s->try_supp, iek_try_supplement);
    try_s->try_supp->handlers = note(make_handler(), iek_handler);
    il_statement* ms_try = stmt(stmk_microsoft_try);
    note(ms_try->ms_try, iek_microsoft_try_supplement);
    il_statement* decl_s = stmt(stmk_decl);
    decl_s->decls = note(make_record<il_entity_list_entry>(), iek_entity_list_entry);
    il_statement* label_s = stmt(stmk_label);
    label_s->label_part.label = note(make_label(), iek_label);
    body_scope->labels = label_s->label_part.label;
    // The label and its statement point at each other, and the scope's label list leads to the
    // same label: another cycle with two ways in.
    label_s->label_part.label->statement = label_s;

    // Expressions with supplements.
    il_statement* e_s = stmt(stmk_expr);
    il_expr_node* nd = expr(enk_new_delete, v);
    note(nd->new_delete, iek_new_delete_supplement);
    il_expr_node* gc = expr(enk_gcnew, v);
    note(gc->gcnew, iek_gcnew_supplement);
    il_expr_node* th = expr(enk_throw, v);
    note(th->throw_supp, iek_throw_supplement);
    il_expr_node* co = expr(enk_condition, v);
    note(co->condition, iek_condition_supplement);
    il_expr_node* la = expr(enk_lambda, v);
    note(la->lambda.supplement, iek_lambda_supplement);
    la->lambda.supplement->captures = note(make_record<il_lambda_capture>(), iek_lambda_capture);
    // Noted directly because expr() would call make_expr_node, which is not the maker that
    // attaches the prologue supplement in operands[0].
    il_expr_node* eh = note(make_lowered_eh_node(4), iek_expr_node);
    note(static_cast<il_eh_prologue_supplement*>(eh->lowered_eh.operands[0]),
         iek_eh_prologue_supplement);
    // The six expressions become the operand list of one comma operation, which is handed just the
    // first, nd. That makes them all reachable from a single expression statement.
    nd->next = gc;
    gc->next = th;
    th->next = co;
    co->next = la;
    la->next = eh;
    il_expr_node* call = expr(enk_operation, v);
    fill_operation_node(eok_comma, false, v, nd, call);
    e_s->expression = call;
    il_attribute* attribute = note(make_attribute(), iek_attribute);
    attribute->arguments = note(make_attribute_arg(), iek_attribute_arg);
    attribute->position_record = note(make_attribute_position(), iek_attribute_position);
    e_s->attributes = attribute;

    // case_s is left out because it is already the body of switch_s; listing it here too would
    // give it a second place in the tree.
    body->block_part.first =
        chain({for_s, range_s, each_s, switch_s, try_s, ms_try, decl_s, label_s, e_s});
    // Must come before the roots are made. Otherwise the name pair, which make_record places in
    // the current region, would live in the routine's region although a global root points to it.
    current_region = saved;

    // Roots.
    file_scope_il_scope = file;
    il_roots.orphaned_headers =
        note(make_scope_list_header(routine, 2), iek_scope_orphaned_list_header);
    il_macro* macro = note(make_macro_entry(), iek_macro);
    macro->definition_text = text("#define X 1");
    il_roots.macros = macro;
    il_name_pair* pair = note(make_record<il_name_pair>(), iek_name_pair);
    il_roots.name_pairs = pair;
    il_source_file* source = note(make_source_file_entry(), iek_source_file);
    source->file_name = text("t.c");
    source_file_list = source;
    line_map_entry* map = note(make_line_map_entry(), iek_line_map_entry);
    // The source file is shared: it is the head of source_file_list and also the target of this
    // map entry, yet it is noted once.
    map->source_file = source;
    line_map_list = map;
  }

  // The roots are global, so a unit left in them would still be visible to code that runs later.
  // Only the roots are reset: the entries, the vectors and the region_scopes slot stay as build()
  // left them.
  void clear_roots() {
    file_scope_il_scope = nullptr;
    source_file_list = nullptr;
    line_map_list = nullptr;
    reset_il_roots();
  }
};

}  // namespace test_il
