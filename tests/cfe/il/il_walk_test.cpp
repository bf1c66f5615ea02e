// The IL walkers: a full walk reaches every entry once, hooks replace
// pointers, paired walks restore the visited bits, region walks stay in
// their region, and deep IL does not overflow the stack.
#include "cfe/il/il_walk.h"

#include <map>
#include <set>
#include <string>

#include "cfe/driver/nesting.h"
#include "cfe/il_fixture.h"
#include "il_fixture_unit.h"

namespace {

using namespace test_il;

std::map<void*, int> visits;
std::set<il_entry_kind> kinds_seen;
std::map<std::string, size_t> strings_seen;

void count_visit(void* entry, il_entry_kind kind) {
  ++visits[entry];
  kinds_seen.insert(kind);
}
void note_string(char* text, il_entry_kind, size_t length) { strings_seen[text] = length; }

class IlWalk : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    visits.clear();
    kinds_seen.clear();
    strings_seen.clear();
  }
  void TearDown() override {
    unit.clear_roots();
    IlFixture::TearDown();
  }
  whole_unit unit;
};

TEST_F(IlWalk, FullWalkReachesEveryEntryOnce) {
  unit.build();
  // The unit, then the region of the routine body (as the merging of
  // units walks them).
  walk_tu_il(nullptr, count_visit, note_string, nullptr, nullptr);
  walk_region_il(unit.routine->region, count_visit, note_string, nullptr, nullptr, nullptr);
  for (auto& [entry, kind] : unit.entries)
    EXPECT_EQ(visits[entry], 1) << il_entry_kind_names[kind];
  for (int k = 1; k < iek_count; ++k) {
    // Texts go to the string hook; derivation steps are not made (a
    // path is its entries' links).
    if (k == iek_id_name || k == iek_string_text || k == iek_other_text || k == iek_derivation_step) continue;
    EXPECT_TRUE(kinds_seen.count(il_entry_kind(k))) << il_entry_kind_names[k];
  }
  // Texts go to the string hook: a string literal with its constant's
  // length, other texts with their length plus the terminator.
  EXPECT_EQ(strings_seen["str"], 4u);
  EXPECT_EQ(strings_seen["#define X 1"], 12u);
  EXPECT_EQ(strings_seen["S"], 2u);
  // Every entry is seen once by the second walk too.
  visits.clear();
  walk_tu_il(nullptr, count_visit, nullptr, nullptr, nullptr);
  walk_region_il(unit.routine->region, count_visit, nullptr, nullptr, nullptr, nullptr);
  for (auto& [entry, kind] : unit.entries)
    EXPECT_EQ(visits[entry], 1) << il_entry_kind_names[kind];
}

TEST_F(IlWalk, PairedWalksRestoreTheVisitedBits) {
  unit.build();
  auto bits = [&] {
    std::vector<bool> b;
    for (auto& [entry, kind] : unit.entries) b.push_back(il_entry_flags(entry) & ilf_visited);
    return b;
  };
  auto walk = [&] {
    walk_tu_il(nullptr, nullptr, nullptr, nullptr, nullptr);
    walk_region_il(unit.routine->region, nullptr, nullptr, nullptr, nullptr, nullptr);
  };
  std::vector<bool> before = bits();
  walk();
  std::vector<bool> during = bits();
  for (size_t n = 0; n < before.size(); ++n) EXPECT_NE(before[n], during[n]);
  walk();
  EXPECT_EQ(bits(), before);
  // An entry whose bit is out of phase with the root is still visited.
  il_entry_flags(unit.variable) ^= ilf_visited;
  walk_tu_il(nullptr, count_visit, nullptr, nullptr, nullptr);
  EXPECT_EQ(visits[unit.variable], 1);
}

TEST_F(IlWalk, HooksReplacePointersAndLinks) {
  unit.build();
  // The pointer hook retypes every int to long; the link hook moves the
  // head of the file scope's variable list to a new variable.
  static il_type* from;
  static il_type* to;
  static il_variable* head;
  static il_variable* replacement;
  from = get_integer_type(ik_int);
  to = get_integer_type(ik_long);
  head = unit.variable;
  replacement = make_variable(sc_static);
  static int links;
  links = 0;
  walk_tu_il(
      [](void* p, il_entry_kind k) -> void* {
        return k == iek_type && p == from ? static_cast<void*>(to) : p;
      },
      nullptr, nullptr,
      [](void* p, il_entry_kind k) -> void* {
        ++links;
        return k == iek_variable && p == head ? static_cast<void*>(replacement) : p;
      },
      nullptr);
  EXPECT_EQ(unit.file->types->class_part.first_field->type, to);
  EXPECT_EQ(unit.variable->type, from);  // no longer reached
  EXPECT_EQ(unit.file->variables, replacement);
  EXPECT_GT(links, 20);
}

TEST_F(IlWalk, FilterDecidesAndWalkerAnswersIt) {
  unit.build();
  // A filter answering non-zero ends the visit at once: nothing below the
  // file scope is entered, and walker A returns the answer.
  il_walk.pre_visit_filter = [](void*, il_entry_kind) { return 7; };
  EXPECT_EQ(walk_il_entry(unit.file, iek_scope), 7);
  // A filter answering zero lets the entry be visited even when its
  // visited bit already equals the toggle; the bit is left alone.
  il_walk.pre_visit_filter = [](void*, il_entry_kind) { return 0; };
  il_walk.post_visit_hook = count_visit;
  uint8_t flags = il_entry_flags(unit.variable);
  walk_il_entry(unit.variable, iek_variable);
  walk_il_entry(unit.variable, iek_variable);
  EXPECT_EQ(visits[unit.variable], 2);
  EXPECT_EQ(il_entry_flags(unit.variable), flags);
  reset_il_walkers();
  EXPECT_EQ(il_walk.pre_visit_filter, nullptr);
}

TEST_F(IlWalk, RegionWalkKeepsFileScopeEntriesOnTheirLists) {
  unit.build();
  // A local expression of the body refers to a file-scope constant.
  int region = unit.routine->region;
  current_region = region;
  il_constant* shared = alloc_constant_in_file_scope(ck_integer);
  set_integer_constant(shared, 9, 0, ik_int);
  il_expr_node* use = make_constant_node(shared);
  il_statement* s = make_statement(stmk_expr);
  s->expression = use;
  s->next = unit.body_scope->body->block_part.first;
  unit.body_scope->body->block_part.first = s;
  current_region = file_scope_region;
  walk_region_il(region, count_visit, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(visits[use], 1);
  EXPECT_EQ(visits[shared], 0);
  EXPECT_EQ(visits[unit.body_scope], 1);
  EXPECT_EQ(visits[unit.file], 0);
  // The constant is kept reachable through its per-kind list.
  bool listed = false;
  for (void* e = il_kind_lists[iek_constant].head; e; e = il_next_of_kind(e))
    listed |= e == shared;
  EXPECT_TRUE(listed);
}

TEST_F(IlWalk, PointerVisitorHooksOneEntryInRecordOrder) {
  il_variable* v = test_il::variable("v", get_integer_type(ik_int));
  v->next = make_variable(sc_static);
  v->header.parent_scope = make_scope(sck_file, 0, nullptr);
  static std::vector<std::string> seen;
  seen.clear();
  il_walk.pointer_hook = [](void* p, il_entry_kind k) -> void* {
    seen.push_back(std::string("P") + il_entry_kind_names[k] + (p ? "" : "0"));
    return p;
  };
  il_walk.link_hook = [](void* p, il_entry_kind k) -> void* {
    seen.push_back(std::string("L") + il_entry_kind_names[k]);
    return p;
  };
  il_walk.string_hook = [](char*, il_entry_kind, size_t) { seen.push_back("S"); };
  remap_entry_pointers(iek_variable, v);
  reset_il_walkers();
  // The header (name, external name, parent scope, routine, qualifier,
  // attributes), then the chain link, then the variable's own fields; no
  // string hook.
  ASSERT_GE(seen.size(), 8u);
  EXPECT_EQ(seen[0], "Piek_id_name");
  EXPECT_EQ(seen[1], "Piek_id_name0");
  EXPECT_EQ(seen[2], "Piek_scope");
  EXPECT_EQ(seen[3], "Piek_routine0");
  EXPECT_EQ(seen[4], "Piek_entity_qualifier0");
  EXPECT_EQ(seen[5], "Liek_attribute");
  EXPECT_EQ(seen[6], "Liek_variable");
  EXPECT_EQ(seen[7], "Piek_type");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "S"), 0);
}

struct deep_walk {
  il_expr_node* expr;
  il_statement* statement;
};

TEST_F(IlWalk, DeepIlDoesNotOverflowTheStack) {
  il_type* i = get_integer_type(ik_int);
  il_variable* a = test_il::variable("a", i);
  il_expr_node* e = var(a);
  for (int n = 0; n < 100000; ++n) e = binary(eok_add, i, e, var(a));
  il_statement* s = expr_statement(e);
  for (int n = 0; n < 10000; ++n) s = block(s);
  deep_walk deep{e, s};
  static int nodes;
  nodes = 0;
  run_with_large_stack(
      [](void* p) {
        auto* d = static_cast<deep_walk*>(p);
        il_walk.walk_number = begin_walk_number();
        il_walk.toggle = 1;
        il_walk.descend_file_scope = 1;
        il_walk.post_visit_hook = [](void*, il_entry_kind k) { nodes += k == iek_expr_node; };
        walk_il_entry(d->statement, iek_statement);
        reset_il_walkers();
      },
      &deep);
  EXPECT_EQ(nodes, 200001);
}

}  // namespace
