// Object lifetimes (push, pop, dissolving empty lifetimes, registering
// initializations) and routine moves.
#include "cfe/il/object_lifetimes.h"

#include <string>

#include "cfe/il/il_decls.h"
#include "cfe/il_fixture.h"
#include "cfe/names/scope_stack.h"

namespace {

class ObjectLifetimes : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    reset_object_lifetime_state();
    file = make_scope(sck_file, 0, nullptr);
    file_scope_il_scope = file;
    root = push_new_object_lifetime(OLK_GLOBAL_STATIC, file, iek_scope);
  }
  void TearDown() override {
    file_scope_il_scope = nullptr;
    current_function_scope = nullptr;
    reset_object_lifetime_state();
    IlFixture::TearDown();
  }
  // A destructible initialization (one with a destructor routine).
  il_dynamic_init* destructible() {
    il_dynamic_init* d = make_dynamic_init(dik_constructor);
    d->routine = make_routine();
    return d;
  }
  il_scope* file;
  il_object_lifetime* root;
};

TEST_F(ObjectLifetimes, EmptyBlockDissolvesAndItsChildrenMoveUp) {
  il_scope* outer_block = make_scope(sck_block, 1, nullptr);
  il_object_lifetime* outer = push_new_object_lifetime(OLK_BLOCK, outer_block, iek_scope);
  EXPECT_EQ(outer_block->lifetime, outer);
  EXPECT_EQ(root->children, outer);
  EXPECT_EQ(outer->parent, root);
  // An inner block with an object to destroy in place is kept.
  il_scope* inner_block = make_scope(sck_block, 2, nullptr);
  il_object_lifetime* inner = push_new_object_lifetime(OLK_BLOCK, inner_block, iek_scope);
  il_dynamic_init* d = destructible();
  d->init_flags[0] |= dif0_destroy_in_place;
  find_enclosing_object_lifetime(d, false, false);
  EXPECT_EQ(inner->dynamic_inits, d);
  EXPECT_EQ(d->lifetime, inner);
  EXPECT_TRUE(pop_object_lifetime());
  // The outer block holds nothing itself: it is not empty while a child
  // holds an in-place destruction... but with the mark cleared it dissolves
  // and the inner block takes its place under the root.
  d->init_flags[0] &= ~dif0_destroy_in_place;
  EXPECT_FALSE(pop_object_lifetime());
  EXPECT_EQ(current_object_lifetime, root);
  EXPECT_EQ(root->children, inner);
  EXPECT_EQ(inner->parent, root);
  EXPECT_EQ(outer_block->lifetime, nullptr);
  // Pushing and popping an empty block leaves the root's children alone.
  push_new_object_lifetime(OLK_BLOCK, make_scope(sck_block, 3, nullptr), iek_scope);
  EXPECT_FALSE(pop_object_lifetime());
  EXPECT_EQ(root->children, inner);
  EXPECT_EQ(inner->next_sibling, nullptr);
}

TEST_F(ObjectLifetimes, FunctionBodyLifetimeIsNeverAChild) {
  il_scope* body = make_scope(sck_function, 1, nullptr);
  il_object_lifetime* l = push_new_object_lifetime(OLK_BLOCK, body, iek_scope);
  EXPECT_EQ(root->children, nullptr);
  EXPECT_EQ(l->parent, root);
  push_new_object_lifetime(OLK_BLOCK, make_scope(sck_block, 2, nullptr), iek_scope);
  find_enclosing_object_lifetime(destructible(), false, false);
  EXPECT_TRUE(pop_object_lifetime());
  // Kept: a function scope's lifetime with a child is not empty.
  EXPECT_TRUE(pop_object_lifetime());
  EXPECT_TRUE(root->flags & olf_body_kept);
  EXPECT_EQ(root->children, nullptr);
  EXPECT_FALSE(object_lifetime_is_empty(root));
}

TEST_F(ObjectLifetimes, EmptinessByKind) {
  struct Case {
    object_lifetime_kind kind;
    bool empty;
  } cases[] = {{OLK_EXPR_TEMPORARY, true}, {OLK_FUNCTION_STATIC, false}, {OLK_TRY_BLOCK, false},
               {OLK_BLOCK_AFTER_LABEL, true}};
  for (const Case& c : cases) {
    il_object_lifetime* l = make_object_lifetime(c.kind);
    EXPECT_EQ(object_lifetime_is_empty(l), c.empty) << c.kind;
    register_init_in_lifetime(l, destructible());
    EXPECT_FALSE(object_lifetime_is_empty(l));
  }
  // A block scope that records an associated entry keeps its lifetime.
  il_scope* catch_block = make_scope(sck_block, 1, make_handler());
  il_object_lifetime* l = make_object_lifetime(OLK_BLOCK);
  attach_object_lifetime(catch_block, l, iek_scope);
  EXPECT_FALSE(object_lifetime_is_empty(l));
}

TEST_F(ObjectLifetimes, RegisteringAndUnlinkingInitializations) {
  // Initializations without a destructor are not registered.
  il_dynamic_init* plain = make_dynamic_init(dik_expression);
  find_enclosing_object_lifetime(plain, false, false);
  EXPECT_EQ(root->dynamic_inits, nullptr);
  // Newest first.
  il_dynamic_init* a = destructible();
  il_dynamic_init* b = destructible();
  find_enclosing_object_lifetime(a, false, false);
  find_enclosing_object_lifetime(b, false, false);
  EXPECT_EQ(root->dynamic_inits, b);
  EXPECT_EQ(b->next_in_lifetime, a);
  // A child opened after b sits at b; unlinking b moves it on to a.
  il_object_lifetime* child =
      push_new_object_lifetime(OLK_BLOCK, make_scope(sck_block, 1, nullptr), iek_scope);
  EXPECT_EQ(child->dynamic_init_ref, b);
  unlink_init_from_object_lifetime(b);
  EXPECT_EQ(child->dynamic_init_ref, a);
  EXPECT_EQ(root->dynamic_inits, a);
  EXPECT_EQ(b->lifetime, nullptr);
  // Static initializations in a function go to its local-static lifetime.
  il_scope* function = make_scope(sck_function, 2, nullptr);
  current_function_scope = function;
  il_dynamic_init* s = destructible();
  find_enclosing_object_lifetime(s, true, false);
  ASSERT_NE(function->local_static_lifetime, nullptr);
  EXPECT_EQ(function->local_static_lifetime->lifetime_kind, OLK_FUNCTION_STATIC);
  EXPECT_EQ(s->lifetime, function->local_static_lifetime);
}

class RoutineMoves : public ObjectLifetimes {
 protected:
  il_routine* routine(const char* name, uint32_t seq) {
    il_routine* r = make_routine();
    r->header.name = copy_string_to_il(name, true);
    r->header.position.seq = seq;
    r->header.parent_scope = file;
    il_routine** link = &file->routines;
    while (*link) link = &(*link)->next;
    *link = r;
    return r;
  }
  std::string order() const {
    std::string s;
    for (il_routine* r = file->routines; r; r = r->next)
      s += std::string(s.empty() ? "" : " ") + r->header.name;
    return s;
  }
};

TEST_F(RoutineMoves, MovedRoutinesFollowTheirDefinitions) {
  il_routine* a = routine("a", 1);
  il_routine* b = routine("b", 2);
  routine("c", 3);
  add_routine_move(file->routines->next->next);  // already last: nothing
  EXPECT_EQ(order(), "a b c");
  // a and b are defined after c, b first.
  b->header.position.seq = 10;
  a->header.position.seq = 20;
  add_routine_move(b);
  add_routine_move(a);
  flush_routine_moves();
  EXPECT_EQ(order(), "c b a");
}

TEST_F(RoutineMoves, FullBufferFlushesOnce) {
  std::vector<il_routine*> routines;
  for (int n = 0; n < 102; ++n) routines.push_back(routine(("r" + std::to_string(n)).c_str(), n));
  // 101 move requests for r0..r100, each later defined in order.
  for (int n = 0; n <= 100; ++n) {
    routines[n]->header.position.seq = 1000 + n;
    add_routine_move(routines[n]);
  }
  flush_routine_moves();
  std::string expected = "r101";
  for (int n = 0; n <= 100; ++n) expected += " r" + std::to_string(n);
  EXPECT_EQ(order(), expected);
  EXPECT_EQ(order().find("placeholder"), std::string::npos);
}

}  // namespace
