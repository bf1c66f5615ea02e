// Needed-entity marking over a small hand-built unit: what a use of main
// makes needed, lazily, and what the kept marking keeps.
#include "cfe/il/needed_marking.h"

#include "cfe/il/il_roots.h"
#include "cfe/il/il_walk.h"
#include "cfe/il_fixture.h"
#include "cfe/names/scope_stack.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// Checks which entities marking reaches from a chosen start in a small file scope built by hand.
// Each test links routines, variables and classes into the scope's lists, gives routines bodies
// through define where it needs them, calls the marking functions and then reads the flags back.
// The needed mark sits in an entity's header and the kept mark in the entry's own flags, so they
// are read by separate helpers. Marking is steered by global switches, which TearDown puts back
// between tests.
class NeededMarking : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    i = get_integer_type(ik_int);
    file = make_scope(sck_file, 0, nullptr);
    // Publishes the hand-made scope as the current file scope; TearDown clears this global so that
    // it does not outlive the test's IL.
    file_scope_il_scope = file;
  }
  void TearDown() override {
    file_scope_il_scope = nullptr;
    // Only the removal test turns this on, but it is a global, so leaving it set would add kept
    // marks in later tests.
    remove_unneeded_entities_switch = 0;
    // Also clears marking_descends_all, which would otherwise make later tests open initializers.
    reset_il_walkers();
    IlFixture::TearDown();
  }

  il_routine* routine(const char* name, storage_class sc) {
    il_routine* r = make_routine();
    r->header.name = copy_string_to_il(name, true);
    r->sclass = sc;
    r->type = make_routine_type(i);
    r->header.parent_scope = file;
    // Entities go on the front of their list, so the file scope holds them newest first.
    r->next = file->routines;
    file->routines = r;
    return r;
  }
  il_variable* global(const char* name, il_type* type) {
    il_variable* v = variable(name, type);
    v->header.parent_scope = file;
    v->next = file->variables;
    file->variables = v;
    return v;
  }
  // The class gets one int field, which a test may retype to make the class hold something else by
  // value.
  il_type* complete_struct(const char* name) {
    il_type* t = make_type(tk_struct);
    t->header.name = copy_string_to_il(name, true);
    t->type_flags &= ~tf_incomplete;
    t->header.parent_scope = file;
    il_field* f = make_field();
    f->type = i;
    t->class_part.first_field = f;
    t->next = file->types;
    file->types = t;
    return t;
  }
  // Gives a routine a body in a region of its own holding these
  // expression statements (built by the callback in that region).
  template <typename Build>
  void define(il_routine* r, Build build) {
    int region = new_region();
    // Nodes must be created while the new region is current, so build() runs between this save and
    // the restore below; without the restore, later entities would be made in the body's region.
    int saved = current_region;
    current_region = region;
    il_scope* s = make_scope(sck_function, 1, r);
    s->entries_present = 1;
    region_scopes[region] = s;
    // build() may return null, which gives the routine a body with no statements.
    s->body = block(build());
    current_region = saved;
    r->region = region;
    r->routine_flags[2] |= 0x02;
  }
  // The callee operand is a routine address node, so a call refers to its routine in the same way
  // as an expression that merely takes its address.
  static il_expr_node* call(il_routine* r) {
    il_expr_node* callee = make_routine_address_node(r);
    il_expr_node* n = make_expr_node(enk_operation);
    fill_operation_node(eok_call, false, get_integer_type(ik_int), callee, n);
    return n;
  }
  static bool needed(const void* entity, il_entry_kind kind) {
    return entity_header_of(kind, const_cast<void*>(entity))->flags1 & ehf1_needed;
  }
  static bool kept(const void* entry) { return il_entry_flags(entry) & ilf_needed_mark; }

  il_type* i;
  il_scope* file;
};

TEST_F(NeededMarking, UseOfMainMarksWhatItNeedsLazily) {
  il_routine* main_r = routine("main", sc_extern);
  il_routine* f = routine("f", sc_static);
  il_routine* h = routine("h", sc_static);
  il_routine* unused = routine("u", sc_static);
  il_variable* g1 = global("g1", i);
  il_variable* x = global("x", i);
  il_type* s = complete_struct("S");
  il_type* t = complete_struct("T");
  il_variable* sp = global("sp", make_pointer_type(s));
  il_variable* tp = global("tp", make_pointer_type(t));
  il_variable* g2 = global("g2", i);
  il_variable* gi = global("gi", make_pointer_type(i));
  il_constant* address = alloc_constant(ck_address);
  // This constant is the one reference to g2 in the unit, so g2 can become needed only if marking
  // looks inside gi's initializer.
  set_variable_address_constant(g2, address, false);
  gi->init_kind = 1;
  gi->init_value = address;
  define(h, [] { return nullptr; });
  define(unused, [&] { return expr_statement(rvar(x)); });
  define(f, [&] {
    // h is not called here; its address alone has to make it needed and open its body.
    return chain({expr_statement(rvar(g1)), expr_statement(make_routine_address_node(h))});
  });
  // sp is merely read, which names S through a pointer, while adding 1 to tp needs the size of T
  // and so its members.
  define(main_r, [&] {
    return chain({expr_statement(call(f)), expr_statement(rvar(sp)),
                  expr_statement(binary(eok_pointer_add, make_pointer_type(t), rvar(tp),
                                        int_const(1))),
                  expr_statement(rvar(gi))});
  });

  // Nothing in the unit calls main, so the test marks both the routine and its body; the rest of
  // the expected marks must follow from these two calls.
  mark_entity_needed(main_r, iek_routine);
  mark_routine_body_needed(main_r);

  struct Case {
    const void* entity;
    il_entry_kind kind;
    bool expected;
    const char* what;
  } cases[] = {
      {main_r, iek_routine, true, "main"},
      {f, iek_routine, true, "called routine"},
      {h, iek_routine, true, "routine whose address is taken in a needed body"},
      {unused, iek_routine, false, "routine nobody uses"},
      {g1, iek_variable, true, "variable used in a needed body"},
      {x, iek_variable, false, "variable used only in an unneeded body"},
      {sp, iek_variable, true, "pointer variable"},
      {s, iek_type, true, "class named through a pointer"},
      {t, iek_type, true, "class used in pointer arithmetic"},
      {gi, iek_variable, true, "variable with a constant initializer"},
      {g2, iek_variable, false, "variable only the unopened initializer names"},
  };
  for (const Case& c : cases) EXPECT_EQ(needed(c.entity, c.kind), c.expected) << c.what;
  // Bodies are opened where they are used; a class named only through a
  // pointer keeps its members closed.
  EXPECT_TRUE(routine_body_needed(f));
  // h's body is empty, yet it still counts as needed, so the mark does not depend on finding
  // anything inside.
  EXPECT_TRUE(routine_body_needed(h));
  EXPECT_FALSE(routine_body_needed(unused));
  EXPECT_FALSE(class_members_needed(s));
  EXPECT_TRUE(class_members_needed(t));
  EXPECT_TRUE(class_members_kept(t));
  // Marking again changes nothing.
  mark_entity_needed(main_r, iek_routine);
  EXPECT_FALSE(needed(unused, iek_routine));
}

TEST_F(NeededMarking, NeededVariablesNeedTheTypesTheyReach) {
  il_type* inner = complete_struct("Inner");
  il_type* outer = complete_struct("Outer");
  il_type* pair = make_type(tk_array);
  pair->array.element_type = inner;
  pair->array.element_count = 2;
  // Replaces Outer's int field with an array of two Inner, so marking has to go from object
  // through Outer and the array type to reach Inner.
  outer->class_part.first_field->type = pair;
  il_type* pointed = complete_struct("Pointed");
  il_type* declared = complete_struct("Declared");
  il_type* unused = complete_struct("Unused");
  il_variable* object = global("object", outer);
  il_variable* pointer = global("pointer", make_pointer_type(pointed));
  il_variable* external = global("external", declared);
  // With extern storage the variable is a declaration, so its class has to be named but its
  // members stay closed, unlike those of Outer.
  external->sclass = sc_extern;
  // This variable is in the file scope but is not marked, which shows that being listed there does
  // not make its class needed.
  global("other", unused);
  mark_entity_needed(object, iek_variable);
  mark_entity_needed(pointer, iek_variable);
  mark_entity_needed(external, iek_variable);
  struct Case {
    il_type* type;
    bool needed, members;
    const char* what;
  } cases[] = {
      {outer, true, true, "class of a defined object"},
      {inner, true, true, "class a needed class holds by value (in an array)"},
      {pointed, true, false, "class named through a pointer"},
      {declared, true, false, "class of an object declared extern"},
      {unused, false, false, "class of an object nobody needs"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(needed(c.type, iek_type), c.needed) << c.what;
    EXPECT_EQ(class_members_needed(c.type), c.members) << c.what;
  }
}

TEST_F(NeededMarking, RemovalSwitchAddsTheKeptMarks) {
  il_routine* main_r = routine("main", sc_extern);
  il_routine* unused = routine("u", sc_static);
  il_variable* g1 = global("g1", i);
  il_variable* x = global("x", i);
  define(main_r, [&] { return expr_statement(rvar(g1)); });
  define(unused, [&] { return expr_statement(rvar(x)); });
  // Set ahead of the marking calls because they are what set the kept marks: main and g1 are
  // expected to be kept before the end-of-unit pass runs.
  remove_unneeded_entities_switch = 1;
  mark_entity_needed(main_r, iek_routine);
  mark_routine_body_needed(main_r);
  EXPECT_TRUE(kept(main_r));
  EXPECT_TRUE(kept(g1));
  EXPECT_FALSE(kept(unused));
  EXPECT_FALSE(kept(x));
  EXPECT_TRUE(routine_body_kept(main_r));
  // The end-of-unit pass from the file scope keeps the needed members of
  // the file scope and nothing else.
  mark_used_from_entry(file, iek_scope);
  // u and x are on the lists of the scope this pass starts from, so it must go by the needed marks
  // and not keep whatever it can reach.
  EXPECT_TRUE(kept(main_r));
  EXPECT_FALSE(kept(unused));
  EXPECT_FALSE(kept(x));
}

// Uses the same gi and g2 pair as the lazy test, where g2 stays unneeded; with the switch on,
// marking gi follows its initializer to g2.
TEST_F(NeededMarking, DescendAllEntersEveryMarkedEntity) {
  il_variable* g2 = global("g2", i);
  il_variable* gi = global("gi", make_pointer_type(i));
  il_constant* address = alloc_constant(ck_address);
  set_variable_address_constant(g2, address, false);
  gi->init_kind = 1;
  gi->init_value = address;
  marking_descends_all = 1;
  mark_entity_needed(gi, iek_variable);
  EXPECT_TRUE(needed(g2, iek_variable));
  reset_il_walkers();
  EXPECT_EQ(marking_descends_all, 0);
}

}  // namespace
