/*
 * Checks the folding of type traits, offsetof and related builtins to constants. The helpers build
 * by hand the expression trees that the folder takes, with operands chained through their next
 * links, and fold reduces the outcome to one int, so that tables can hold values and failures
 * alike. Classes are laid out before offsetof is folded, bases ahead of the classes derived from
 * them. For traits of classes the property bits are written directly, so those results test how
 * the bits are read, not how they are computed.
 */
#include "cfe/types/type_traits_fold.h"

#include <vector>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/layout_fixture.h"

namespace {

class TypeTraits : public LayoutFixture {
 protected:
  // Wraps a type so that it can stand in an operand list. The type asked about goes in
  // type_operand.type; the node's own type is just void.
  static il_expr_node* type_node(il_type* t) {
    il_expr_node* n = make_expr_node(enk_type_operand);
    n->type = get_void_type();
    n->type_operand.type = t;
    return n;
  }
  // Builds a builtin call whose operands keep the order of types, which matters for __is_base_of:
  // the base comes first, the derived class second.
  static il_expr_node* trait(trait_code code, std::vector<il_type*> types) {
    il_expr_node* node = make_expr_node(enk_builtin_operation);
    node->type = t_int();
    node->builtin.code = code;
    // Points at the slot to fill next, first the operand head and then each node's next, so the
    // first operand needs no special case.
    il_expr_node** link = &node->builtin.operands;
    for (il_type* t : types) {
      *link = type_node(t);
      link = &(*link)->next;
    }
    return node;
  }
  // 1 or 0, -1 when not folded, -2 for the error constant, -3 dependent.
  static int fold(il_expr_node* node) {
    il_constant result;
    // Starting from the error kind means that a result the folder leaves unset reads as -2 and not
    // as a stray value.
    init_constant(&result, ck_error);
    if (!evaluate_builtin_operation(&result, false, node, &null_source_position)) return -1;
    // The special kinds are sorted out first because integer_value is meaningful for an integer
    // constant alone.
    if (result.kind == ck_template_param) return -3;
    if (result.kind == ck_error) return -2;
    EXPECT_EQ(result.kind, ck_integer);
    return static_cast<int>(result.integer_value.bits);
  }

  // The designator ((T*)0)->path as the expression parser builds it.
  static il_expr_node* member(il_expr_node* object, il_field* f) {
    // The field node becomes the second operand through object->next, overwriting any earlier
    // link. The field must not be null, since its type is read at once; a misspelled name passed
    // to field_named would give null.
    il_expr_node* field = make_expr_node(enk_field);
    field->field = f;
    field->type = f->type;
    object->next = field;
    il_expr_node* n = make_expr_node(enk_operation);
    fill_operation_node(eok_dot_field, true, f->type, object, n);
    return n;
  }
  // Builds array[index]: the array is converted to a pointer, and the index follows it as the
  // second and last operand. The element type is taken from second_type when the array node has
  // one, otherwise from its type.
  static il_expr_node* element(il_expr_node* array, il_expr_node* index) {
    il_expr_node* pointer = convert_to_rvalue(array);
    pointer->next = index;
    index->next = nullptr;
    il_expr_node* n = make_expr_node(enk_operation);
    fill_operation_node(eok_subscript, true, array_element_type(array->second_type ? array->second_type : array->type),
                        pointer, n);
    return n;
  }
  // The type is the first operand and the designator the second. The result type is changed from
  // the int that trait sets to the target's size_t kind.
  static il_expr_node* offsetof_node(il_type* cls, il_expr_node* designator) {
    il_expr_node* node = trait(tc_offsetof, {cls});
    node->type = get_integer_type(TARG_SIZE_T_INT_KIND);
    node->builtin.operands->next = designator;
    return node;
  }
  // Returns the first field with this name, or null when there is none. Unnamed fields are passed
  // over, since a null name cannot be compared.
  static il_field* field_named(il_type* cls, const char* name) {
    for (il_field* f = cls->class_part.first_field; f; f = f->next)
      if (f->header.name && std::string(f->header.name) == name) return f;
    return nullptr;
  }
  // Appends at the end of the list, so bases keep the order of the calls. It has to run before
  // layout_class on the derived class, because the layout is what gives the bases their offsets.
  static il_base_class* add_base(il_type* derived, il_type* base, uint8_t flags) {
    il_base_class* b = make_base_class();
    b->base = b->base_type = base;
    b->base_flags = flags;
    il_base_class** link = &derived->class_part.class_supplement->base_classes;
    while (*link) link = &(*link)->next;
    *link = b;
    return b;
  }
};

TEST_F(TypeTraits, OffsetofAddsMemberSubscriptAndBaseOffsets) {
  cplusplus();
  // Here x is at 0 and b is aligned to 4, so the struct takes 8 bytes.
  il_type* inner = make_class(tk_struct, {{t_char(), "x"}, {t_int(), "b"}});
  layout_class(inner);
  // The array a starts at 4 and covers 4 * 8 = 32 bytes, which puts n at 36.
  il_type* s = make_class(tk_struct, {{t_char(), "c"}, {array_of(inner, 4), "a"}, {t_int(), "n"}});
  layout_class(s);
  // offsetof(S, a[2].b) = 4 + 2 * 8 + 4
  il_expr_node* d = member(element(member(make_null_object_lvalue(s), field_named(s, "a")), make_int_constant_node(2, ik_int)),
                           field_named(inner, "b"));
  il_expr_node* node = offsetof_node(s, d);
  EXPECT_EQ(fold(node), 24);
  EXPECT_TRUE(node->builtin.operands->type_operand.flag & 0x01);  // marked folded
  EXPECT_EQ(fold(offsetof_node(s, member(make_null_object_lvalue(s), field_named(s, "n")))), 36);

  // struct D : A, B { int d; }: members of B are at B's offset.
  il_type* a = make_class(tk_struct, {{t_char(), "ax"}});
  il_type* b = make_class(tk_struct, {{t_int(), "by"}});
  il_type* dcls = make_class(tk_struct, {{t_int(), "d"}});
  add_base(dcls, a, bcf_direct);
  add_base(dcls, b, bcf_direct);
  layout_class(a);
  layout_class(b);
  layout_class(dcls);
  il_expr_node* object = make_null_object_lvalue(dcls);
  // The object is the cast's sole operand, so its list must end here.
  object->next = nullptr;
  il_expr_node* as_b = make_expr_node(enk_operation);
  fill_operation_node(eok_base_class_cast, true, b, object, as_b);
  EXPECT_EQ(fold(offsetof_node(dcls, member(as_b, field_named(b, "by")))), 4);
}

TEST_F(TypeTraits, OffsetofFailures) {
  fe_settings.gnu_cpp_mode = 1;
  cplusplus();
  il_type* s = make_class(tk_struct, {{array_of(t_int(), 4), "a"}});
  layout_class(s);
  il_variable* i = make_variable(sc_static);
  i->type = t_int();
  // Discards earlier messages, so that the search below sees those of the fold alone.
  messages();
  // A subscript that is not constant: not folded, 1937 in GNU C++.
  il_expr_node* d = element(member(make_null_object_lvalue(s), field_named(s, "a")),
                            convert_to_rvalue(make_variable_lvalue_node(i)));
  EXPECT_EQ(fold(offsetof_node(s, d)), -1);
  EXPECT_NE(messages().find("offset is not constant"), std::string::npos);

  // A member of a virtual base: 1441 and the error constant.
  il_type* v = make_class(tk_struct, {{t_int(), "vm"}});
  il_type* derived = make_class(tk_struct, {{t_int(), "own"}});
  layout_class(v);
  // The position of a virtual base depends on the complete object, so no constant offset can be
  // given for its members.
  add_base(derived, v, bcf_direct | bcf_virtual);
  layout_class(derived);
  il_expr_node* object = make_null_object_lvalue(derived);
  object->next = nullptr;
  il_expr_node* as_v = make_expr_node(enk_operation);
  fill_operation_node(eok_base_class_cast, true, v, object, as_v);
  EXPECT_EQ(fold(offsetof_node(derived, member(as_v, field_named(v, "vm")))), -2);
  EXPECT_NE(messages().find("cannot apply offsetof to a member of a virtual base"), std::string::npos);

  // A dependent index: the dependent constant.
  il_constant* dependent = alloc_constant(ck_template_param);
  dependent->type = t_int();
  // The designator is built afresh because the helpers write into the next links of the nodes they
  // are given.
  d = element(member(make_null_object_lvalue(s), field_named(s, "a")), make_constant_node(dependent));
  EXPECT_EQ(fold(offsetof_node(s, d)), -3);
}

TEST_F(TypeTraits, TraitsOfTypesThatAreNotClasses) {
  cplusplus();
  il_type* cint = make_qualified_type(t_int(), tq_const);
  // Enums share tk_integer with plain integers, so __is_enum has to look at the flag: E gives 1
  // and int gives 0.
  il_type* e = make_type(tk_integer);
  e->integer.int_kind = ik_int;
  e->integer.enum_flags = ief_is_enum;
  il_type* ref = make_reference_type(t_int());
  il_type* fn = make_type(tk_routine);
  fn->routine.return_type = t_int();
  // Scalars count as trivial although they have no constructors, and an array follows its element
  // type. The zeros mark the exceptions: const blocks assignment, a reference is neither POD nor
  // standard layout, and void and functions are not objects that could be constructed or copied.
  const struct {
    const char* what;
    trait_code code;
    il_type* type;
    int expected;
  } cases[] = {
      {"__has_trivial_copy(int)", tc_has_trivial_copy, t_int(), 1},
      {"__has_trivial_copy(a function)", tc_has_trivial_copy, fn, 0},
      {"__has_trivial_assign(const int)", tc_has_trivial_assign, cint, 0},
      {"__has_trivial_assign(int&)", tc_has_trivial_assign, ref, 0},
      {"__has_nothrow_constructor(void)", tc_has_nothrow_constructor, get_void_type(), 0},
      {"__has_nothrow_constructor(int)", tc_has_nothrow_constructor, t_int(), 1},
      {"__is_pod(int&)", tc_is_pod, ref, 0},
      {"__is_class(int)", tc_is_class, t_int(), 0},
      {"__is_enum(int)", tc_is_enum, t_int(), 0},
      {"__is_enum(E)", tc_is_enum, e, 1},
      {"__is_class(E)", tc_is_class, e, 0},
      {"__is_trivial(int[3])", tc_is_trivial, array_of(t_int(), 3), 1},
      {"__is_standard_layout(int&)", tc_is_standard_layout, ref, 0},
      {"__is_sealed(int)", tc_is_sealed, t_int(), 1},
      {"__has_virtual_destructor(int)", tc_has_virtual_destructor, t_int(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fold(trait(c.code, {c.type})), c.expected) << c.what;

  // Microsoft mode before 1800 says no for these.
  fe_settings.microsoft_mode = 1;
  fe_settings.microsoft_version = 1700;
  // The changed settings have to be loaded into the type modes before the next fold.
  load_type_modes();
  // The same query gave 1 in the table above, so the difference is due to the mode alone.
  EXPECT_EQ(fold(trait(tc_has_trivial_copy, {t_int()})), 0);
  EXPECT_EQ(fold(trait(tc_is_pod, {t_int()})), 0);
}

TEST_F(TypeTraits, TraitsOfClassesReadTheClassProperties) {
  cplusplus();
  il_type* a = make_class(tk_struct, {{t_int(), "i"}}, 0, false, 0, "A");
  il_type* u = make_class(tk_union, {{t_int(), "i"}}, 0, false, 0, "U");
  il_type* b = make_class(tk_struct, {{t_int(), "j"}}, 0, false, 0, "B");
  add_base(b, a, bcf_direct);
  layout_class(a);
  layout_class(u);
  layout_class(b);
  // B gets neither the POD nor the copy bits, so __is_pod(B) is 0 although its trivial constructor
  // still reads as 1.
  set_class_properties(a, cp_pod | cp_trivial_copy_ctor | cp_has_copy | cp_trivially_copyable |
                              cp_trivial_default_ctor | cp_has_constructors);
  set_class_properties(u, cp_pod);
  set_class_properties(b, cp_trivial_default_ctor);
  b->class_part.class_flags[ccf_class] |= 0x01 | 0x08;  // abstract, polymorphic
  // Whether a class is abstract can't be known before it is complete, so that query reports an
  // error and gives -2. __is_class needs just the kind and still answers 1.
  il_type* incomplete = make_type(tk_struct);
  incomplete->type_flags |= tf_incomplete;
  // A class counts as its own base, so (A, A) gives 1, but (int, int) gives 0 because the rule
  // covers classes only. Swapping A and B turns 1 into 0, which pins down the operand order.
  const struct {
    const char* what;
    trait_code code;
    std::vector<il_type*> types;
    int expected;
  } cases[] = {
      {"__is_pod(A)", tc_is_pod, {a}, 1},
      {"__is_pod(B)", tc_is_pod, {b}, 0},
      {"__has_trivial_copy(A)", tc_has_trivial_copy, {a}, 1},
      {"__has_trivial_constructor(B): recorded at completion", tc_has_trivial_constructor, {b}, 1},
      {"__is_trivial(A)", tc_is_trivial, {a}, 1},
      {"__is_trivial(A[2])", tc_is_trivial, {array_of(a, 2)}, 1},
      {"__is_class(U)", tc_is_class, {u}, 0},
      {"__is_union(U)", tc_is_union, {u}, 1},
      {"__is_class(A)", tc_is_class, {a}, 1},
      {"__is_abstract(B)", tc_is_abstract, {b}, 1},
      {"__is_polymorphic(B)", tc_is_polymorphic, {b}, 1},
      {"__is_polymorphic(A)", tc_is_polymorphic, {a}, 0},
      {"__is_base_of(A, A)", tc_is_base_of, {a, a}, 1},
      {"__is_base_of(A, B)", tc_is_base_of, {a, b}, 1},
      {"__is_base_of(B, A)", tc_is_base_of, {b, a}, 0},
      {"__is_base_of(int, int)", tc_is_base_of, {t_int(), t_int()}, 0},
      {"__is_abstract of an incomplete class", tc_is_abstract, {incomplete}, -2},
      {"__is_class of an incomplete class", tc_is_class, {incomplete}, 1},
  };
  messages();
  for (const auto& c : cases) EXPECT_EQ(fold(trait(c.code, c.types)), c.expected) << c.what;
  EXPECT_NE(messages().find("an incomplete class type is not allowed"), std::string::npos);
}

TEST_F(TypeTraits, TypesCompatibleAndDependentOperands) {
  gnu_c();
  il_type* cint = make_qualified_type(t_int(), tq_const);
  // The top-level const is ignored in the comparison, whereas int and long remain different types,
  // as do pointers to different types.
  EXPECT_EQ(fold(trait(tc_types_compatible_p, {t_int(), cint})), 1);
  EXPECT_EQ(fold(trait(tc_types_compatible_p, {t_int(), get_integer_type(ik_long)})), 0);
  EXPECT_EQ(fold(trait(tc_types_compatible_p, {make_pointer_type(t_int()), make_pointer_type(t_char())})), 0);
  // This builtin is left unfolded when given a type operand, which fold reports as -1.
  EXPECT_EQ(fold(trait(tc_intaddr, {t_int()})), -1);

  // Template parameters make a type dependent in C++ but not in C, so the mode is switched first.
  cplusplus();
  il_type* param = make_type(tk_template_param);
  EXPECT_EQ(fold(trait(tc_is_class, {param})), -3);
  // One dependent operand is enough to postpone the answer, even though the other is plain int.
  EXPECT_EQ(fold(trait(tc_is_base_of, {param, t_int()})), -3);
}

}  // namespace
