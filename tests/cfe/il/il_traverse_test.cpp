// Expression, statement and constant traversal: hook order, stop and skip,
// the descent options, the designated-object path, and deep IL.
#include "cfe/il/il_traverse.h"

#include <string>
#include <vector>

#include "cfe/driver/nesting.h"
#include "cfe/il/il_roots.h"
#include "cfe/il_fixture.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

std::vector<std::string>& log_of(traversal_control* b) {
  return *reinterpret_cast<std::vector<std::string>*>(b->hook_data[0]);
}

std::string label(il_expr_node* e) {
  switch (e->kind) {
    case enk_variable: return e->variable->header.name;
    case enk_constant:
      return e->constant->kind == ck_integer
                 ? std::to_string(int64_t(e->constant->integer_value.bits))
                 : "c";
    case enk_operation: return operator_kind_texts[e->operation.op];
    default: return expr_node_kind_names[e->kind];
  }
}

// Hooks that log "<e", ">e", "T", "c<", "d<" ... and act on hook_data[1]
// (the label to stop at) and hook_data[2] (the label to skip).
void expr_pre(il_expr_node* e, traversal_control* b) {
  std::string l = label(e);
  log_of(b).push_back("<" + l);
  if (b->hook_data[1] && l == reinterpret_cast<const char*>(b->hook_data[1])) b->stop = 1;
  if (b->hook_data[2] && l == reinterpret_cast<const char*>(b->hook_data[2])) b->skip = 1;
}
void expr_post(il_expr_node* e, traversal_control* b) {
  EXPECT_EQ(b->skip, 0);
  log_of(b).push_back(">" + label(e));
}
void type_hook(il_type* t, traversal_control* b) {
  log_of(b).push_back(t->kind == tk_pointer ? "T*" : "T");
}
void constant_pre(il_constant*, traversal_control* b) { log_of(b).push_back("c<"); }
void constant_post(il_constant*, traversal_control* b) { log_of(b).push_back("c>"); }
void init_pre(il_dynamic_init*, traversal_control* b) { log_of(b).push_back("d<"); }
void statement_pre(il_statement* s, traversal_control* b) {
  log_of(b).push_back(std::string("s<") + (statement_kind_names[s->kind] + 5));
}
void statement_post(il_statement* s, traversal_control* b) {
  log_of(b).push_back(std::string("s>") + (statement_kind_names[s->kind] + 5));
}

class Traversal : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    clear_traversal_control(&b);
    b.hook_data[0] = reinterpret_cast<uintptr_t>(&log);
    b.expr_pre_hook = expr_pre;
    b.expr_post_hook = expr_post;
    i = get_integer_type(ik_int);
    a = variable("a", i);
    x = variable("x", i);
  }
  std::string run_expr(il_expr_node* e) {
    log.clear();
    traverse_expr(e, &b);
    return joined();
  }
  std::string joined() const {
    std::string s;
    for (const std::string& l : log) s += (s.empty() ? "" : " ") + l;
    return s;
  }
  traversal_control b;
  std::vector<std::string> log;
  il_type* i;
  il_variable* a;
  il_variable* x;
};

TEST_F(Traversal, HooksInOrderWithStopAndSkip) {
  auto tree = [&] {
    // (a + 1) * x
    return binary(eok_multiply, i, binary(eok_add, i, var(a), int_const(1)), var(x));
  };
  EXPECT_EQ(run_expr(tree()), "<_*_ <_+_ <a >a <1 >1 >_+_ <x >x >_*_");
  // The type hook runs before each node's pre-hook.
  b.type_hook = type_hook;
  EXPECT_EQ(run_expr(tree()), "T <_*_ T <_+_ T <a >a T <1 >1 >_+_ T <x >x >_*_");
  b.type_hook = nullptr;
  // A skip prunes the subtree but the node still gets its post-hook.
  b.hook_data[2] = reinterpret_cast<uintptr_t>("_+_");
  EXPECT_EQ(run_expr(tree()), "<_*_ <_+_ >_+_ <x >x >_*_");
  EXPECT_EQ(b.skip, 0);
  // A stop ends everything: no post-hook of the node, none afterwards.
  b.hook_data[2] = 0;
  b.hook_data[1] = reinterpret_cast<uintptr_t>("a");
  EXPECT_EQ(run_expr(tree()), "<_*_ <_+_ <a");
  EXPECT_EQ(b.stop, 1);
}

TEST_F(Traversal, TypeHookStopPreventsTheNodesHooks) {
  b.type_hook = [](il_type*, traversal_control* c) {
    log_of(c).push_back("T");
    c->stop = 1;
  };
  EXPECT_EQ(run_expr(var(a)), "T");
}

TEST_F(Traversal, ConstantDescentOptions) {
  b.constant_pre_hook = constant_pre;
  b.constant_post_hook = constant_post;
  b.dynamic_init_pre_hook = init_pre;
  // Constant operands are entered only with visit_constants.
  EXPECT_EQ(run_expr(int_const(7)), "<7 >7");
  b.visit_constants = true;
  EXPECT_EQ(run_expr(int_const(7)), "<7 c< c> >7");
  // A constant folded from an expression: with visit_constant_origins the
  // expression is traversed instead, with no hook for the constant.
  il_constant* folded = alloc_constant(ck_integer);
  set_integer_constant(folded, 3, 0, ik_int);
  folded->origin_expression = var(a);
  b.visit_constant_origins = true;
  EXPECT_EQ(run_expr(make_constant_node(folded)), "<3 <a >a >3");
  b.visit_constant_origins = false;
  b.visit_constants = false;
  // dik_nonconstant_aggregate initializers are entered whatever the
  // options; dik_constant ones only with visit_constants.
  il_constant* aggregate = alloc_constant(ck_aggregate);
  il_dynamic_init* nonconstant = make_dynamic_init(dik_nonconstant_aggregate);
  nonconstant->value = aggregate;
  il_dynamic_init* constant = make_dynamic_init(dik_constant);
  constant->value = aggregate;
  il_expr_node* t1 = make_expr_node(enk_temp_init);
  t1->dynamic_init = nonconstant;
  il_expr_node* t2 = make_expr_node(enk_temp_init);
  t2->dynamic_init = constant;
  EXPECT_EQ(run_expr(t1), "<enk_temp_init d< c< c> >enk_temp_init");
  EXPECT_EQ(run_expr(t2), "<enk_temp_init d< >enk_temp_init");
}

TEST_F(Traversal, DesignatedObjectPath) {
  b.designated_object_only = true;
  il_type* p = make_pointer_type(i);
  il_variable* ptr = variable("p", p);
  // A comma designates its second operand only.
  il_expr_node* comma = make_comma_node(var(a), var(x));
  EXPECT_EQ(run_expr(comma), "<_,_ <x >x >_,_");
  // A conditional designates both arms but not its condition.
  il_expr_node* cond = make_expr_node(enk_operation);
  il_expr_node* c = var(ptr);
  c->next = var(a);
  c->next->next = var(x);
  fill_operation_node(eok_question, true, i, c, cond);
  EXPECT_EQ(run_expr(cond), "<_?_:_ <a >a <x >x >_?_:_");
  // *(p + 1): the pointer of the addition is followed, not the offset.
  il_expr_node* sum = binary(eok_pointer_add, p, rvar(ptr), int_const(1));
  EXPECT_EQ(run_expr(unary(eok_indirect, i, sum, true)), "<*_ <_ p+_ <p >p >_ p+_ >*_");
}

TEST_F(Traversal, StatementsInOrder) {
  b.statement_pre_hook = statement_pre;
  b.statement_post_hook = statement_post;
  b.expr_post_hook = nullptr;
  // if (a) { x; } else a;  for (x; a; x) x;
  il_statement* if_s = make_statement(stmk_if);
  if_s->expression = var(a);
  if_s->if_part.then_statement = block(expr_statement(var(x)));
  if_s->if_part.else_statement = expr_statement(var(a));
  il_statement* for_s = make_statement(stmk_for);
  auto* loop = static_cast<il_for_loop*>(for_s->loop_part.supplement);
  loop->init = expr_statement(var(x));
  for_s->expression = var(a);
  loop->increment = var(x);
  for_s->loop_part.body = expr_statement(int_const(2));
  traverse_statement(block(chain({if_s, for_s})), &b);
  EXPECT_EQ(joined(),
            "s<block s<if <a s<block s<expr <x s>expr s>block s<expr <a s>expr s>if "
            "s<for s<expr <x s>expr <a s<expr <2 s>expr <x s>for s>block");
}

// Stop is honoured between every pair of children, for every node kind.
TEST_F(Traversal, StopEndsEveryKindOfNode) {
  b.hook_data[1] = reinterpret_cast<uintptr_t>("a");
  // ITY lowered construct: two expressions.
  il_expr_node* ity = make_lowered_eh_node(11);
  ity->lowered_eh.operands[0] = var(a);
  ity->lowered_eh.operands[1] = var(x);
  EXPECT_EQ(run_expr(ity), "<enk_lowered_eh_construct <a");
  // Range-based for: its initializers and expressions, then the body.
  il_statement* rf = make_statement(stmk_range_based_for);
  auto* supplement = static_cast<il_range_based_for_supplement*>(rf->loop_part.supplement);
  supplement->expressions[0] = var(a);
  supplement->expressions[1] = var(x);
  rf->loop_part.body = expr_statement(var(x));
  log.clear();
  b.stop = 0;
  traverse_statement(rf, &b);
  EXPECT_EQ(joined(), "<a");
  // The scope-entity expressions of a routine body.
  il_scope* body_scope = make_scope(sck_function, 1, nullptr);
  il_statement* body = block(nullptr);
  body_scope->body = body;
  il_scope_entity_expr* first = make_scope_entity_expr_record();
  first->expression = var(a);
  first->next = make_scope_entity_expr_record();
  first->next->expression = var(x);
  body_scope->entity_exprs = first;
  current_scope_context = body_scope;
  log.clear();
  b.stop = 0;
  traverse_statement(body, &b);
  current_scope_context = nullptr;
  EXPECT_EQ(joined(), "<a");
}

struct DeepCase {
  traversal_control* block;
  il_expr_node* expr;
  il_statement* statement;
  int count;
};

TEST_F(Traversal, DeepIlDoesNotOverflowTheStack) {
  // A left-deep chain of 100,000 additions and 10,000 nested blocks, on
  // the compilation thread's stack.
  il_expr_node* e = var(a);
  for (int n = 0; n < 100000; ++n) e = binary(eok_add, i, e, int_const(1));
  il_statement* s = expr_statement(var(x));
  for (int n = 0; n < 10000; ++n) s = block(s);
  clear_traversal_control(&b);
  b.expr_pre_hook = [](il_expr_node*, traversal_control* c) { ++c->hook_data[0]; };
  b.statement_pre_hook = [](il_statement*, traversal_control* c) { ++c->hook_data[1]; };
  DeepCase deep{&b, e, s, 0};
  run_with_large_stack(
      [](void* p) {
        auto* d = static_cast<DeepCase*>(p);
        traverse_expr(d->expr, d->block);
        traverse_statement(d->statement, d->block);
      },
      &deep);
  EXPECT_EQ(b.hook_data[0], 200001u + 1u);
  EXPECT_EQ(b.hook_data[1], 10001u);
}

TEST_F(Traversal, ScopeTypeListsReachBodiesInTheirRegions) {
  // A namespace scope with a routine whose body lives in region r, and a
  // nested block scope; each type list is handed over once.
  il_scope* file = make_scope(sck_namespace, 0, nullptr);
  int r = new_region();
  il_routine* f = make_routine();
  f->region = r;
  file->routines = f;
  il_scope* body = make_scope(sck_function, 1, f);
  region_scopes[r] = body;
  body->types = make_type(tk_struct);
  il_scope* inner = make_scope(sck_block, 2, nullptr);
  inner->types = make_type(tk_union);
  body->nested_scopes = inner;
  static std::vector<type_kind> seen;
  static il_scope* context_seen;
  seen.clear();
  visit_scope_type_lists(file, [](il_type* types) {
    if (types) seen.push_back(types->kind);
    if (types && types->kind == tk_struct) context_seen = current_scope_context;
  });
  EXPECT_EQ(seen, (std::vector<type_kind>{tk_struct, tk_union}));
  EXPECT_EQ(context_seen, body);
  EXPECT_EQ(current_scope_context, nullptr);
  region_scopes[r] = nullptr;
}

}  // namespace
