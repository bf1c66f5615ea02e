// Scope lists and the removal of unneeded IL at the end of a unit.
#include "cfe/il/scope_lists.h"

#include "cfe/driver/fe_settings.h"
#include "cfe/il/needed_marking.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_walk.h"
#include "cfe/il_fixture.h"
#include "cfe/names/scope_stack.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// Checks how entries join and leave a scope's lists, and which of them survive the clean-up at the
// end of a unit. Each test works on one file scope that is also published as the global
// file_scope_il_scope, so the code under test and the checks see the same lists. Removal runs on
// marks: a test first marks what is needed, then calls the removal, then walks the lists to see
// what is left.
class ScopeListAppends : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    i = get_integer_type(ik_int);
    file = make_scope(sck_file, 0, nullptr);
    file_scope_il_scope = file;
    init_il_module_for_tu();
  }
  // The switch and the walkers are globals, so they are put back here; a switch left at 1 would
  // change what later tests see removed.
  void TearDown() override {
    file_scope_il_scope = nullptr;
    remove_unneeded_entities_switch = 0;
    reset_il_walkers();
    IlFixture::TearDown();
  }
  il_routine* routine(const char* name, storage_class sc) {
    il_routine* r = make_routine();
    r->header.name = copy_string_to_il(name, true);
    r->sclass = sc;
    r->type = make_routine_type(i);
    add_routine_to_scope(r, -1);
    return r;
  }
  // A body in a region of its own.
  void define(il_routine* r, il_statement* (*build)(il_routine*)) {
    // Makes the new region current while the scope and block are allocated, so the body's memory
    // belongs to that region, then restores the old one. A null build gives an empty block.
    int region = new_region();
    int saved = current_region;
    current_region = region;
    il_scope* s = make_scope(sck_function, 1, r);
    s->entries_present = 1;
    region_scopes[region] = s;
    s->body = block(build ? build(r) : nullptr);
    current_region = saved;
    r->region = region;
    r->routine_flags[2] |= 0x02;
  }
  il_type* i;
  il_scope* file;
};

TEST_F(ScopeListAppends, AppendsKeepTheOrder) {
  il_routine* a = routine("a", sc_static);
  il_routine* b = routine("b", sc_static);
  // Something appended behind the cached tail is found by walking.
  il_routine* sneaked = make_routine();
  // Linking by hand bypasses add_routine_to_scope, so its cached tail is still b. Appending c must
  // walk on from b to the real end, which gives a, b, sneaked, c.
  b->next = sneaked;
  il_routine* c = routine("c", sc_static);
  EXPECT_EQ(file->routines, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(sneaked->next, c);
  EXPECT_EQ(c->header.parent_scope, file);
  // Takes out the tail itself; d must then follow sneaked and not hang on the removed c.
  remove_routine_from_scope(c, -1);
  EXPECT_EQ(sneaked->next, nullptr);
  il_routine* d = routine("d", sc_static);
  EXPECT_EQ(sneaked->next, d);
  // Macro entries go to the unit's list in order.
  il_macro* m1 = make_macro_entry();
  il_macro* m2 = make_macro_entry();
  add_macro_entry(m1);
  add_macro_entry(m2);
  EXPECT_EQ(il_roots.macros, m1);
  EXPECT_EQ(m1->next, m2);
  il_roots = il_unit_roots{};
}

TEST_F(ScopeListAppends, TemplatesOfInstantiationScopesGoToTheFileScope) {
  scope_stack_entry entries[2] = {};
  entries[0].scope = file;
  entries[0].kind = sck_file;
  il_scope* inst = make_scope(sck_template_instantiation, 1, nullptr);
  entries[1].scope = inst;
  entries[1].kind = sck_template_instantiation;
  scope_stack_entry* saved_stack = scope_stack;
  int saved_depth = scope_stack_depth;
  scope_stack = entries;
  scope_stack_depth = 1;
  il_template* t = make_template_entry();
  add_template_to_scope(t, 1);
  // The stack must be restored before the test returns, because entries is a local array.
  scope_stack = saved_stack;
  scope_stack_depth = saved_depth;
  EXPECT_EQ(file->templates, t);
  EXPECT_EQ(inst->templates, nullptr);
}

TEST_F(ScopeListAppends, RemovalDropsWhatNothingNeeds) {
  for (int removal : {0, 1}) {
    SCOPED_TRACE(removal);
    // Empties the list so that the second pass doesn't meet the routines of the first.
    file->routines = nullptr;
    init_il_module_for_tu();
    il_routine* main_r = routine("main", sc_extern);
    il_routine* unused = routine("unused", sc_static);
    define(main_r, nullptr);
    define(unused, nullptr);
    // Kept aside because removal sets unused->region to 0, and the number is needed later to look
    // up the region's blocks.
    int unused_region = unused->region;
    remove_unneeded_entities_switch = removal;
    // The entity and its body are marked separately; unused gets neither mark.
    mark_entity_needed(main_r, iek_routine);
    mark_routine_body_needed(main_r);
    remove_unneeded_il_of_unit();
    bool unused_listed = false;
    bool main_listed = false;
    for (il_routine* r = file->routines; r; r = r->next) {
      unused_listed |= r == unused;
      main_listed |= r == main_r;
    }
    EXPECT_TRUE(main_listed);
    EXPECT_EQ(unused_listed, removal == 0);
    // The discarded body's memory stays: what was made while it was read
    // (instances, implicit members) may be reached from what is kept.
    EXPECT_NE(region_block_lists[unused_region], nullptr);
    EXPECT_EQ(unused->region == 0, removal == 1);
    EXPECT_NE(main_r->region, 0);
  }
}

TEST_F(ScopeListAppends, KeptClassesWithoutKeptMembersBecomeDeclarations) {
  il_type* used = make_type(tk_struct);
  used->type_flags &= ~tf_incomplete;
  used->size = 4;
  il_field* f = make_field();
  f->type = i;
  used->class_part.first_field = f;
  used->header.name = copy_string_to_il("S", true);
  file->types = used;
  // Only the class is marked, not its field, so the class stays in the list but loses its size and
  // members.
  il_entry_flags(used) |= ilf_needed_mark;
  remove_unneeded_entities(file);
  EXPECT_EQ(file->types, used);
  EXPECT_TRUE(used->type_flags & tf_incomplete);
  EXPECT_EQ(used->size, 0u);
  EXPECT_EQ(used->class_part.first_field, nullptr);
  // An unkept type is dropped from the list.
  il_type* dropped = make_type(tk_union);
  file->types = dropped;
  remove_unneeded_entities(file);
  EXPECT_EQ(file->types, nullptr);
}

}  // namespace
