// Brace-enclosed initializer lists: the element chain with its designators,
// the designator errors, and very long lists scanned a chunk at a time as
// the walk reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfe/expr/braced_init.h"
#include "cfe/expr/expr_fixture.h"
#include "cfe/operand/expr_list.h"

namespace {

class BracedInitTest : public ExprFixture {
 protected:
  // The list at the start of the text, scanned in an evaluated context.
  expr_list_element* list(const std::string& text, deferral_holder* holder = nullptr) {
    open_source(text + "\n");
    next_token();
    push_expr_context(&ctx_, eck_evaluated);
    expr_list_element* l = scan_braced_init_list(false, holder);
    return l;
  }
  void end() {
    pop_expr_context();
    left_over = current_token.kind;
  }
  // The elements of one level as text: integer constants by value, "d.name"
  // and "d[low..high]" for designators, "{...}" for a sub-list with its
  // own elements, "?" for anything else.
  static std::string shape(expr_list_element* first) {
    std::string s;
    for (expr_list_element* e = first; e; e = e->next) {
      if (!s.empty()) s += " ";
      switch (e->kind) {
        case elk_operand: {
          operand* o = element_operand(e);
          s += o->kind == ok_constant ? std::to_string(o->constant.integer_value.bits) : "?";
          break;
        }
        case elk_designator:
          if (e->designator[0] == dsg_field)
            s += std::string("d.") + reinterpret_cast<identifier_entry*>(e->designator[1])->name;
          else
            s += "d[" + std::to_string(e->designator[1]) + ".." + std::to_string(e->designator[2]) +
                 "]";
          break;
        case elk_braced_list:
          s += "{" + shape(e->nested) + "}";
          break;
        default:
          s += "?";
      }
    }
    return s;
  }
  expr_context ctx_;
};

TEST_F(BracedInitTest, ElementsNestedListsAndDesignators) {
  use_c(199901, true);
  struct row {
    const char* text;
    const char* shape;
  };
  const row rows[] = {
      {"{1, 2, 3}", "1 2 3"},
      {"{1, 2,}", "1 2"},
      {"{}", ""},
      {"{{1}, {2, 3}, 4}", "{1} {2 3} 4"},
      {"{[2] = 5, [4 ... 6] = 7}", "d[2..2] 5 d[4..6] 7"},
      {"{.x = 1, .y.z[1] = 2}", "d.x 1 d.y d.z d[1..1] 2"},
      {"{x: 1, y: 2}", "d.x 1 d.y 2"},
      {"{[1+1] = {.a = 0}}", "d[2..2] {d.a 0}"},
  };
  for (const row& r : rows) {
    expr_list_element* l = list(r.text);
    end();
    ASSERT_NE(l, nullptr) << r.text;
    EXPECT_EQ(l->kind, elk_braced_list) << r.text;
    EXPECT_EQ(shape(l->nested), r.shape) << r.text;
    EXPECT_EQ(left_over, tok_end_of_source) << r.text;
    EXPECT_EQ(output(), "") << r.text;
  }
}

TEST_F(BracedInitTest, DesignatorAndPunctuationErrors) {
  use_c(199901, true);
  struct row {
    const char* text;
    int message;
  };
  const row rows[] = {
      {"{[3 ... 1] = 0}", 958}, {"{[-1] = 0}", 176}, {"{.x 1}", 704},   {"{[0] 1}", 704},
      {"{.x: 1}", 957},         {"{1 2}", 254},       {"{1, 2", 67},     {"{.x. = 1}", 40},
      {"{[1 = 0}", 17},
  };
  for (const row& r : rows) {
    list(r.text);
    end();
    EXPECT_TRUE(reported(r.message)) << r.text;
  }
}

// One million elements: after each 1000 the rest is left in the token
// stream as a deferred part that the walk scans when it gets there, the
// elements walked so far being released.
TEST_F(BracedInitTest, MillionElementsAreScannedAThousandAtATime) {
  const int count = 1000000;
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    text += std::to_string(i % 1000);
    text += ',';
  }
  text += "}";
  deferral_holder holder{nullptr, false};
  expr_list_element* l = list(text, &holder);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(holder.has_deferred_parts);
  int first_level = 0;
  for (expr_list_element* e = l->nested; e && e->kind != elk_deferred; e = e->next) ++first_level;
  EXPECT_EQ(first_level, braced_list_chunk);
  int seen = 0, wrong = 0;
  expr_list_element* e = l->nested;
  while (e) {
    operand* o = element_operand(e);
    if (e->kind != elk_operand || o->kind != ok_constant ||
        o->constant.integer_value.bits != static_cast<uint64_t>(seen % 1000))
      ++wrong;
    ++seen;
    e = next_list_element(e);
  }
  end();
  EXPECT_EQ(seen, count);
  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(holder.has_deferred_parts);
  EXPECT_EQ(left_over, tok_end_of_source);
  EXPECT_EQ(output(), "");
}

// A nested list cut in the middle: the outer list ends in a deferred part
// too, and walking the inner list to its end lets the outer one go on.
TEST_F(BracedInitTest, NestedListCutInTheMiddle) {
  std::string text = "{7, {";
  for (int i = 0; i < 2500; ++i) text += "1,";
  text += "}, 8, 9}";
  deferral_holder holder{nullptr, false};
  expr_list_element* l = list(text, &holder);
  ASSERT_NE(l, nullptr);
  expr_list_element* inner = l->nested->next;
  ASSERT_EQ(inner->kind, elk_braced_list);
  int ones = 0;
  for (expr_list_element* e = inner->nested; e; e = next_list_element(e)) ++ones;
  EXPECT_EQ(ones, 2500);
  std::vector<uint64_t> rest;
  for (expr_list_element* e = next_list_element(inner); e; e = next_list_element(e))
    rest.push_back(element_operand(e)->constant.integer_value.bits);
  end();
  EXPECT_EQ(rest, (std::vector<uint64_t>{8, 9}));
  EXPECT_FALSE(holder.has_deferred_parts);
  EXPECT_EQ(left_over, tok_end_of_source);
}

}  // namespace
