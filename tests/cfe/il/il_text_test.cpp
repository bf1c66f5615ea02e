// IL-to-text of constants, expressions and entity names: the texts that
// diagnostics print.
#include "cfe/il/il_text.h"

#include <cmath>
#include <limits>
#include <string>

#include "cfe/il/il_decls.h"
#include "cfe/il_fixture.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// The tests fill these by position, so `{false, true}` means `no_small_int_casts`. Reordering the
// fields would silently change the cases.
struct options {
  bool source_form = false;
  bool no_small_int_casts = false;
  bool in_parentheses = false;
};

// Runs the display functions with an output callback that collects the text in a string, and
// supplies short builders for the constants to be shown.
class IlText : public IlFixture {
 protected:
  // The returned control keeps the pointer to `out`, so the string must outlive every display call
  // made with it.
  static il_display_control block(std::string* out) {
    il_display_control b;
    // Comes first, since clearing later would wipe the callback and its data.
    clear_il_display_control(&b);
    // Captures nothing, so that it converts to a plain function pointer; the target string travels
    // through `user_data`. It appends, so text delivered in several pieces ends up joined.
    b.output_text = [](const char* p, il_display_control* c) {
      static_cast<std::string*>(c->user_data)->append(p);
    };
    b.user_data = out;
    return b;
  }
  static std::string constant_text(il_constant* c, options o = {}) {
    std::string s;
    il_display_control b = block(&s);
    b.source_form = o.source_form;
    b.no_small_int_casts = o.no_small_int_casts;
    display_constant(c, o.in_parentheses, &b);
    return s;
  }
  static std::string expression_text(il_expr_node* e) {
    std::string s;
    il_display_control b = block(&s);
    display_expression(e, &b);
    return s;
  }
  static std::string name_text(void* entity, il_entry_kind kind, bool source_form = false) {
    std::string s;
    il_display_control b = block(&s);
    b.source_form = source_form;
    display_entity_name(entity, kind, &b);
    return s;
  }
  static il_constant* integer(int64_t value, integer_kind ik) {
    il_constant* c = alloc_constant(ck_integer);
    set_integer_constant_value(c, target_integer_from_signed(value), ik);
    return c;
  }
  // `length` includes the terminator. Inside this class and its tests a bare `string` names this
  // builder, so the library type has to be written `std::string`.
  static il_constant* string(const char* bytes, size_t length) {
    il_constant* c = alloc_constant(ck_string);
    set_string_constant(c, bytes, length, 0);
    return c;
  }
  static il_constant* floating(double value, float_kind fk) {
    il_constant* c = alloc_constant(ck_float);
    c->type = get_float_type(fk);
    c->float_value.value = value;
    return c;
  }
};

// The type shows as a suffix where C has one (7U, 7UL, 3LL) and as a cast where it has none, as
// for short. In source form the smallest int is written as -2147483647-1, because 2147483648 does
// not fit an int and so cannot simply be negated as one.
TEST_F(IlText, IntegerConstants) {
  struct Case {
    il_constant* constant;
    options o;
    const char* expected;
  } cases[] = {
      {integer(5, ik_int), {}, "5"},
      {integer(-5, ik_int), {}, "-5"},
      {integer(-5, ik_int), {false, false, true}, "(-5)"},
      {integer(7, ik_unsigned_int), {}, "7U"},
      {integer(7, ik_unsigned_long), {}, "7UL"},
      {integer(3, ik_long_long), {}, "3LL"},
      {integer(5, ik_short), {}, "(short)5"},
      {integer(5, ik_short), {false, true}, "5"},
      {integer(int64_t(INT32_MIN), ik_int), {true}, "-2147483647-1"},
      {integer(int64_t(INT32_MIN), ik_int), {}, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(constant_text(c.constant, c.o), c.expected);
  // Set after the loop, as the text is produced at display time and the LL case above would
  // otherwise change too.
  type_modes.microsoft_mode = true;
  EXPECT_EQ(constant_text(integer(3, ik_long_long)), "3i64");
}

TEST_F(IlText, CplusplusIntegerSpellings) {
  type_modes.cplusplus = true;
  EXPECT_EQ(constant_text(integer('a', ik_char)), "'a'");
  // A character literal has type char in C++, so only the unsigned variant needs a cast.
  EXPECT_EQ(constant_text(integer('a', ik_unsigned_char)), "(unsigned char)'a'");
  EXPECT_EQ(constant_text(integer('\n', ik_char)), "'\\n'");
  EXPECT_EQ(constant_text(integer(1, ik_int) /* retyped below */), "1");
  il_constant* truth = integer(1, ik_int);
  // The value stays 1; the type alone turns the text into "true".
  truth->type = get_bool_type();
  EXPECT_EQ(constant_text(truth), "true");
  il_constant* null = integer(0, ik_int);
  // The flag distinguishes this from an ordinary zero, which would print as a number.
  null->flags2 |= 0x02;
  EXPECT_EQ(constant_text(null), "nullptr");
  // A value of an enumeration type that equals an enumerator is named.
  il_type* e = make_type(tk_integer);
  // An enumeration is an integer type with this flag. Its enumerators form a list that starts at
  // `enum_link` and runs through `next`.
  e->integer.enum_flags |= ief_is_enum;
  il_constant* red = integer(0, ik_int);
  red->type = e;
  red->header.name = copy_string_to_il("red", true);
  red->flags3 |= cf3_is_enumerator;
  il_constant* green = integer(1, ik_int);
  green->type = e;
  green->header.name = copy_string_to_il("green", true);
  red->next = green;
  e->integer.enum_link = red;
  il_constant* value = integer(1, ik_int);
  value->type = e;
  // The constant has no name of its own. Its value 1 is matched along the list, passing red (0)
  // and stopping at green (1).
  EXPECT_EQ(constant_text(value), "green");
  EXPECT_EQ(constant_text(red), "red");
}

TEST_F(IlText, StringConstants) {
  // Four characters and the terminator: the quote and the newline are escaped, and the terminator
  // is not printed.
  EXPECT_EQ(constant_text(string("hi\"\n", 5)), "\"hi\\\"\\n\"");
  // 24 characters and the terminator: shown whole; 30: cut after 21.
  std::string s24(24, 'x');
  EXPECT_EQ(constant_text(string(s24.c_str(), 25)), "\"" + s24 + "\"");
  std::string s30 = "abcdefghijklmnopqrstuvwxyz0123";
  // The 21 characters kept plus the three dots come to 24, the same width as the longest string
  // shown whole above.
  EXPECT_EQ(constant_text(string(s30.c_str(), 31)), "\"" + s30.substr(0, 21) + "...\"");
  // Source form splits long literals instead.
  std::string s200(200, 'y');
  std::string split = constant_text(string(s200.c_str(), 201), {true});
  // 200 characters split into 128 and 72. Adjacent literals are joined again by a C compiler, so
  // the value is preserved.
  EXPECT_EQ(split, "\"" + std::string(128, 'y') + "\" \"" + std::string(72, 'y') + "\"");
  // The octal escape is padded to three digits, the most such an escape can take, so a digit
  // following it could not be read as part of it.
  EXPECT_EQ(constant_text(string("\x01", 2)), "\"\\001\"");
}

TEST_F(IlText, FloatingConstants) {
  EXPECT_EQ(constant_text(floating(1.5, fk_float)), "(1.5F)");
  // The ".0" is kept, since a bare 2 would read as an integer.
  EXPECT_EQ(constant_text(floating(2.0, fk_double)), "(2.0)");
  EXPECT_EQ(constant_text(floating(0.25, fk_long_double)), "(0.25L)");
  double inf = std::numeric_limits<double>::infinity();
  // No literal exists for infinity, so source form writes a division that yields it, while the
  // display form uses a word.
  EXPECT_EQ(constant_text(floating(inf, fk_float), {true}), "((1.0F/0.0F))");
  EXPECT_EQ(constant_text(floating(-inf, fk_double)), "(-Infinity)");
}

TEST_F(IlText, AddressesAndAggregates) {
  il_type* i = get_integer_type(ik_int);
  // The element size is what turns a byte offset into an index: offset 8 divided by 4 gives x[2].
  i->size = 4;
  il_variable* v = variable("v", i);
  il_constant* a = alloc_constant(ck_address);
  set_variable_address_constant(v, a, false);
  EXPECT_EQ(constant_text(a), "&v");
  // An element of an array and a field of a structure.
  il_type* arr = make_type(tk_array);
  arr->array.element_type = i;
  arr->array.element_count = 10;
  arr->size = 40;
  il_variable* x = variable("x", arr);
  il_constant* element = alloc_constant(ck_address);
  set_variable_address_constant(x, element, false);
  // The address now points to an int, not to the whole array, so the text must name an element.
  element->type = make_pointer_type(i);
  element->address.offset = 8;
  EXPECT_EQ(constant_text(element), "&x[2]");
  il_type* s = make_type(tk_struct);
  s->size = 8;
  il_field* f0 = make_field();
  f0->type = i;
  f0->header.name = copy_string_to_il("a", true);
  il_field* f1 = make_field();
  f1->type = i;
  f1->byte_offset = 4;
  f1->header.name = copy_string_to_il("b", true);
  f0->next = f1;
  s->class_part.first_field = f0;
  il_variable* sv = variable("s", s);
  il_constant* field = alloc_constant(ck_address);
  set_variable_address_constant(sv, field, false);
  field->type = make_pointer_type(i);
  // Offsets are in bytes; 4 is where `f1` starts, so the field list leads to "b".
  field->address.offset = 4;
  EXPECT_EQ(constant_text(field), "&s.b");
  // Aggregates, designators and repetitions.
  il_constant* agg = alloc_constant(ck_aggregate);
  agg->type = arr;
  append_aggregate_element(agg, integer(1, ik_int));
  append_aggregate_element(agg, integer(2, ik_int));
  // The array type has 10 elements, but only the two that were appended are printed.
  EXPECT_EQ(constant_text(agg), "{1, 2}");
  il_constant* designator = alloc_constant(ck_designator);
  designator->designator.index = 3;
  // The text ends in " = " so that the value it designates can follow directly.
  EXPECT_EQ(constant_text(designator), "[3] = ");
  il_constant* repeat = alloc_constant(ck_init_repeat);
  repeat->init_repeat.count = 4;
  repeat->init_repeat.repeated = integer(0, ik_int);
  EXPECT_EQ(constant_text(repeat), "<4 repetitions of 0>");
  il_constant* null_member = alloc_constant(ck_ptr_to_member);
  // No member has been set, which makes this the null pointer to member.
  EXPECT_EQ(constant_text(null_member), "0");
}

TEST_F(IlText, Expressions) {
  il_type* i = get_integer_type(ik_int);
  il_variable* v = variable("v", i);
  il_expr_node* param = make_expr_node(enk_param_ref);
  param->param_ref[0] = 1;
  param->param_ref[1] = 1;
  il_expr_node* far_param = make_expr_node(enk_param_ref);
  far_param->param_ref[0] = 1;
  far_param->param_ref[1] = 3;
  struct Case {
    il_expr_node* expr;
    const char* expected;
  } cases[] = {
      {nullptr, "<NULL expression>"},
      {make_error_node(), "<error>"},
      {var(v), "v"},
      {int_const(-3), "(-3)"},
      {unary(eok_parens, i, var(v)), "(v)"},
      {rvar(v), "v"},
      {make_cast_node(rvar(v), get_integer_type(ik_long)), "v"},  // generated casts
      {binary(eok_add, i, rvar(v), int_const(1)), "<expression>"},
      {param, "<parameter #1 (one level up)>"},
      {far_param, "<parameter #1 (2 levels up)>"},
      {make_expr_node(enk_braced_init_list), "{ ... }"},
  };
  // Simple operands, parentheses and generated casts are seen through to the variable, while an
  // addition is reduced to a placeholder. A null pointer is a legal argument and has its own text.
  for (const Case& c : cases) EXPECT_EQ(expression_text(c.expr), c.expected);
}

TEST_F(IlText, EntityNames) {
  il_type* i = get_integer_type(ik_int);
  il_variable* v = variable("v", i);
  EXPECT_EQ(name_text(v, iek_variable), "v");
  il_variable* unnamed = make_variable(sc_static);
  EXPECT_EQ(name_text(unnamed, iek_variable), "<unnamed>");
  // C++: qualifiers of namespaces and classes, template argument lists.
  type_modes.cplusplus = true;
  il_namespace* ns = make_namespace_entry(false);
  ns->header.name = copy_string_to_il("N", true);
  il_scope* ns_scope = make_scope(sck_namespace, 1, ns);
  il_type* cls = make_type(tk_class);
  cls->header.name = copy_string_to_il("C", true);
  // Qualifiers are found by climbing from an entity to its parent scope and on to that scope's
  // owner. Without this link the climb from `f` would stop at C and lose "N::".
  cls->header.parent_scope = ns_scope;
  il_scope* class_scope = make_scope(sck_class_struct_union, 2, cls);
  il_routine* f = make_routine();
  f->header.name = copy_string_to_il("f", true);
  f->header.parent_scope = class_scope;
  EXPECT_EQ(name_text(f, iek_routine), "N::C::f");
  il_namespace* anon = make_namespace_entry(false);
  il_scope* anon_scope = make_scope(sck_namespace, 3, anon);
  il_variable* hidden = variable("h", i);
  hidden->header.parent_scope = anon_scope;
  // An unnamed namespace still takes its place in the qualified name.
  EXPECT_EQ(name_text(hidden, iek_variable), "<unnamed>::h");
  // A class template instance with its arguments.
  cls->class_part.class_flags[ccf_class] |= 0x80;
  il_template_arg* a1 = make_template_arg(tak_type);
  a1->value = i;
  il_template_arg* a2 = make_template_arg(tak_nontype);
  il_constant* three = integer(3, ik_int);
  a2->value = three;
  a1->next = a2;
  // Hooks the two-element list, int and then 3, to the class; the text follows the list order.
  cls->class_part.class_supplement->template_args = a1;
  EXPECT_EQ(name_text(cls, iek_type), "N::C<int, 3>");
  // Source form puts the non-type argument in parentheses and pads the list with blanks, including
  // one after the closing bracket.
  EXPECT_EQ(name_text(cls, iek_type, true), "N::C< int, (3)> ");
  // A pack expansion argument ends with "...".
  a2->flags |= 0x10;
  EXPECT_EQ(name_text(cls, iek_type), "N::C<int, 3...>");
  // Conversion functions are named by their target type.
  il_routine* conversion = make_routine();
  conversion->header.name = copy_string_to_il("operator int", true);
  conversion->special_kind = sfk_conversion;
  // The stored name says int but the return type is long. The expected "operator long" shows that
  // the text comes from the type.
  conversion->type = make_routine_type(get_integer_type(ik_long));
  EXPECT_EQ(name_text(conversion, iek_routine), "operator long");
  // C writes no qualifiers.
  type_modes.cplusplus = false;
  // The same routine gave "N::C::f" above; its scope links are untouched and only the language
  // mode differs.
  EXPECT_EQ(name_text(f, iek_routine), "f");
}

}  // namespace
