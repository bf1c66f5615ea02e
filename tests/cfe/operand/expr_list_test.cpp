// Expression lists: element positions, taking operands out, braced lists
// where one operand is wanted, and freeing lists whose parts were taken.
#include <gtest/gtest.h>

#include "cfe/operand/expr_list.h"
#include "cfe/operand_fixture.h"

namespace {

class ExprListTest : public OperandFixture {
 protected:
  // The line argument becomes the seq of the position, so a test can tell from a position which
  // element it came from. The operand is a local, yet its value can be read from the element
  // later.
  expr_list_element* int_element(int64_t value, uint32_t line) {
    operand o;
    make_int_constant_operand(&o, value);
    o.position = {line, 1};
    return make_operand_element(&o);
  }
  // A braced list element holding the given elements.
  expr_list_element* braced(std::initializer_list<expr_list_element*> elements, uint32_t line) {
    expr_list_element* e = alloc_list_element(elk_braced_list);
    e->open_brace = {line, 1};
    // The list header is needed just for the appending; the element keeps the first nested element
    // and reaches the others from there.
    expr_list list{};
    for (expr_list_element* n : elements) list_add(&list, n, false);
    e->nested = list.first;
    return e;
  }
};

// Each of the three kinds gets its position from a different place: the operand's own position,
// the opening brace, or the designator position. For the braced list the brace at 4 counts, not
// the element at 5 inside.
TEST_F(ExprListTest, ElementPositionsByKind) {
  expr_list_element* op = int_element(1, 3);
  expr_list_element* list = braced({int_element(2, 5)}, 4);
  expr_list_element* designator = alloc_list_element(elk_designator);
  designator->designator_position = {6, 2};
  EXPECT_EQ(expr_list_element_position(op).seq, 3u);
  EXPECT_EQ(expr_list_element_position(list).seq, 4u);
  EXPECT_EQ(expr_list_element_position(designator).seq, 6u);
}

TEST_F(ExprListTest, AddingAtTheFrontOfAnEmptyListMakesTheLastElementToo) {
  expr_list list{};
  expr_list_element* e = int_element(1, 1);
  list_add(&list, e, true);
  EXPECT_EQ(list.first, e);
  EXPECT_EQ(list.last, e);
  // Adding 2 in front of 1 gives the order 2, 1, and last must still name the element with 1. The
  // takes below then return 2 and 1.
  list_add(&list, int_element(2, 2), true);
  EXPECT_EQ(list.last, e);
  operand taken;
  make_int_constant_operand(&taken, 99);
  ASSERT_TRUE(list_take_first_operand(&list, &taken));
  EXPECT_EQ(taken.constant.integer_value.bits, 2u);
  ASSERT_TRUE(list_take_first_operand(&list, &taken));
  EXPECT_EQ(taken.constant.integer_value.bits, 1u);
  // Taking the final element has to clear last as well as first, or a later append would link to
  // an element no longer in the list.
  EXPECT_EQ(list.last, nullptr);
  // An empty list leaves the destination untouched.
  EXPECT_FALSE(list_take_first_operand(&list, &taken));
  EXPECT_EQ(taken.constant.integer_value.bits, 1u);
}

TEST_F(ExprListTest, ABracedListTakenAsOneOperandIsErrorAtItsBrace) {
  expr_list list{};
  list_add(&list, braced({int_element(1, 8)}, 7), false);
  operand o;
  ASSERT_TRUE(list_take_first_operand(&list, &o));
  EXPECT_EQ(o.kind, ok_error);
  EXPECT_EQ(o.position.seq, 7u);
  std::string out = output();
  EXPECT_NE(out.find("a brace-enclosed list is not allowed here"), std::string::npos) << out;
  // The second search starts one character past the first match, so finding nothing means the
  // message came once. The check above has already established that there is a first match.
  EXPECT_EQ(out.find("not allowed", out.find("not allowed") + 1), std::string::npos)
      << "reported once";
}

TEST_F(ExprListTest, FreeingAListKeepsTheTakenNestedElements) {
  expr_list_element* inner = int_element(5, 2);
  expr_list_element* outer = braced({inner}, 1);
  operand o;
  make_braced_list_operand(&o, outer);
  EXPECT_EQ(o.kind, ok_braced_list);
  EXPECT_EQ(o.position.seq, 1u);
  // Making the operand marks the nested element as taken, which is what keeps it from being
  // recycled when outer is freed.
  EXPECT_TRUE(inner->element_flags & elf_taken);
  free_expr_list(outer);
  // The nested element is not recycled and still holds its operand.
  expr_list_element* a = alloc_list_element(elk_operand);
  // Two elements are allocated because outer itself may be reused first; had inner been recycled
  // too, the second allocation could return it.
  expr_list_element* b = alloc_list_element(elk_operand);
  EXPECT_NE(a, inner);
  EXPECT_NE(b, inner);
  EXPECT_EQ(element_operand(inner)->constant.integer_value.bits, 5u);
}

}  // namespace
