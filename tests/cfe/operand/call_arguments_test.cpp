// Argument conversions of calls: converted to the parameter types of a
// prototype, given the default argument promotions for an unprototyped
// routine and past an ellipsis, and the argument-count messages.
#include <gtest/gtest.h>

#include <vector>

#include "cfe/il/il_code.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/variable_values.h"
#include "cfe/operand_fixture.h"

namespace {

// Helpers for one call, used in a chain: routine_type makes the type, routine_symbol gives it a
// routine named f, arguments makes the operand list, and converted passes them to
// check_call_arguments and gathers the types of the resulting nodes. An expression context must be
// on the stack before converted is called, as the operands are built there.
class CallArgumentTest : public OperandFixture {
 protected:
  il_type* t(integer_kind ik) { return get_integer_type(ik); }
  il_type* f(float_kind fk) { return get_float_type(fk); }
  // A routine type returning int with the parameters.
  il_type* routine_type(std::vector<il_type*> params, bool prototyped, bool ellipsis) {
    il_type* rt = make_routine_type(t(ik_int));
    for (il_type* p : params) append_param_type(rt, make_param_type(p));
    // The flags sit in the routine supplement of the underlying type, hence the step through
    // skip_typerefs first.
    il_routine_type_supplement* s = skip_typerefs(rt)->routine.routine_supplement;
    // Having parameters does not make a type prototyped; this flag does. Without it a routine type
    // can list parameters and still count as old-style.
    if (prototyped) s->routine_type_flags |= rtf_flag_b;
    if (ellipsis) s->routine_type_flags |= rtf_has_ellipsis;
    return rt;
  }
  fe_symbol* routine_symbol(il_type* type) {
    il_routine* r = make_routine();
    r->type = type;
    // The header keeps a pointer to the name, so the array is static to outlive this function. The
    // count messages quote this "f".
    static char name[] = "f";
    r->header.name = name;
    fe_symbol* s = alloc_symbol(sk_routine, nullptr, null_source_position);
    s->data = r;
    return s;
  }
  // Lvalue operands of variables of the types, in a list.
  expr_list arguments(std::vector<il_type*> types) {
    expr_list list{};
    for (il_type* type : types) {
      il_variable* v = make_variable(sc_auto);
      v->type = type;
      operand o;
      source_position pos{2, 1};
      make_variable_operand(v, &pos, &o, nullptr);
      // Passing false adds at the end, so the list keeps the order of types; true would put the
      // element at the front and reverse the arguments.
      list_add(&list, make_operand_element(&o), false);
    }
    return list;
  }
  // The types of the converted arguments of a call.
  std::vector<il_type*> converted(il_type* rt, std::vector<il_type*> args) {
    call_argument_state state;
    source_position pos{2, 1};
    init_call_argument_state(&state, rt, routine_symbol(rt), &pos);
    expr_list list = arguments(args);
    std::vector<il_type*> result;
    // The converted arguments come back as a chain of nodes linked by next, in argument order. A
    // call without arguments gives an empty vector.
    for (il_expr_node* n = check_call_arguments(&state, &list); n; n = n->next)
      result.push_back(n->type);
    return result;
  }
};

TEST_F(CallArgumentTest, ArgumentsTakeTheirParameterOrPromotedTypes) {
  // 199901 is the C99 value of the standard version. The settings are in place before
  // load_type_modes() and before the rows ask for their types.
  fe_settings.std_version = 199901;
  fe_settings.gnu_c_mode = 1;
  load_type_modes();
  struct row {
    const char* text;
    il_type* routine;
    std::vector<il_type*> args;
    std::vector<il_type*> expected;
  };
  // A parameter's type wins where a prototype has one; elsewhere the default promotions apply. In
  // the variadic row signed char becomes int through the parameter, float is promoted to double
  // past the ellipsis, and unsigned int and long long stay as they are. The wchar_t row expects
  // int after promotion.
  const row rows[] = {
      {"prototyped f(long, double) (char, float)",
       routine_type({t(ik_long), f(fk_double)}, true, false),
       {t(ik_char), f(fk_float)},
       {t(ik_long), f(fk_double)}},
      {"unprototyped f() (char, short, unsigned char, unsigned short, float, long double)",
       routine_type({}, false, false),
       {t(ik_char), t(ik_short), t(ik_unsigned_char), t(ik_unsigned_short), f(fk_float),
        f(fk_long_double)},
       {t(ik_int), t(ik_int), t(ik_int), t(ik_int), f(fk_double), f(fk_long_double)}},
      {"variadic f(int, ...) (signed char, float, unsigned int, long long)",
       routine_type({t(ik_int)}, true, true),
       {t(ik_signed_char), f(fk_float), t(ik_unsigned_int), t(ik_long_long)},
       {t(ik_int), f(fk_double), t(ik_unsigned_int), t(ik_long_long)}},
      {"variadic f(int, ...) (wchar_t)",
       routine_type({t(ik_int)}, true, true),
       {t(ik_int), get_wchar_t_type()},
       {t(ik_int), t(ik_int)}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    std::vector<il_type*> got = converted(r.routine, r.args);
    // The sizes must agree before the loop, which indexes both vectors by the same k.
    ASSERT_EQ(got.size(), r.expected.size());
    // Both types are stripped of typerefs before the pointers are compared, so an alias of the
    // expected type also passes.
    for (size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(skip_typerefs(got[k]), skip_typerefs(r.expected[k])) << "argument " << k + 1;
    EXPECT_EQ(output(), "");
    pop_expr_context();
  }
}

TEST_F(CallArgumentTest, ArgumentCountMessages) {
  struct row {
    const char* text;
    il_type* routine;
    size_t count;
    const char* message;
  };
  // A null message stands for a call that must stay silent. The last two rows have no upper limit
  // to exceed: f() has no prototype, and f(int, ...) takes three further arguments past its one
  // parameter.
  const row rows[] = {
      {"one too many for f(int)", routine_type({t(ik_int)}, true, false), 2,
       "too many arguments in function call to \"f\""},
      {"one too few for f(int, int)", routine_type({t(ik_int), t(ik_int)}, true, false), 1,
       "too few arguments in function call to \"f\""},
      {"any number for f()", routine_type({}, false, false), 3, nullptr},
      {"any number past the ellipsis", routine_type({t(ik_int)}, true, true), 4, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    // The converted types are dropped, since this test looks at the messages alone. All arguments
    // are int, matching the parameters, so no type message can mix with the count messages.
    converted(r.routine, std::vector<il_type*>(r.count, t(ik_int)));
    std::string out = output();
    if (r.message)
      EXPECT_NE(out.find(r.message), std::string::npos) << out;
    else
      EXPECT_EQ(out, "");
    pop_expr_context();
  }
}

TEST_F(CallArgumentTest, OldStyleDefinitionsCheckCountAndTypes) {
  fe_settings.gnu_c_mode = 1;
  load_type_modes();
  // An old-style definition f(a) long a; known to the call: its
  // parameters are not a prototype, but their count and types are checked.
  il_type* old_style = routine_type({t(ik_long)}, false, false);
  struct row {
    std::vector<il_type*> args;
    const char* message;
  } rows[] = {
      {{t(ik_long), t(ik_int)}, "too many arguments in function call"},
      {{}, "too few arguments in function call"},
      {{f(fk_double)}, "argument is incompatible with formal parameter"},
      {{t(ik_long)}, nullptr},
  };
  // Against one long parameter, two arguments are too many, none is too few, and a double is
  // incompatible, though arithmetic types convert under a prototype. A single long passes in
  // silence.
  for (const row& r : rows) {
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    converted(old_style, r.args);
    std::string out = output();
    if (r.message) {
      EXPECT_NE(out.find(r.message), std::string::npos) << out;
      // The mismatch has to be a warning, because an old-style definition does not forbid such a
      // call the way a prototype does.
      EXPECT_NE(out.find("warning"), std::string::npos) << out;
    } else {
      EXPECT_EQ(out, "");
    }
    pop_expr_context();
  }
}

}  // namespace
