/*
 * Checks the constant evaluator on expression trees built by hand, comparing folded values, result
 * types and message numbers. The helpers of EvalFixture make leaf constants, link them into
 * operations and calls, and give constexpr functions a body that the evaluator finds through the
 * function's region. Apart from the table of foldable builtins, the tests choose a language mode
 * before they build their trees, since folding depends on it. The first groups go straight to
 * fold_builtin_call, while the later ones evaluate constexpr calls, loads from constant objects
 * and address constants. Evaluations that recurse deeply run on a larger stack and pass their
 * results back through a struct.
 */
#include "cfe/types/const_eval.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_roots.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/host_float.h"
#include "cfe/types/layout_fixture.h"

namespace {

// Builds trees that outlive a single helper call but belong to one test. The state it keeps itself
// is the list of regions it has filled in region_scopes, which TearDown needs to empty them again.
class EvalFixture : public LayoutFixture {
 protected:
  // The region slots are emptied and folding state is reset before the base class tears down, so
  // no slot goes on pointing at a scope this test built.
  void TearDown() override {
    for (int r : regions_) region_scopes[r] = nullptr;
    reset_constant_folding();
    LayoutFixture::TearDown();
  }

  static il_type* t_uint() { return get_integer_type(ik_unsigned_int); }
  static il_type* t_ull() { return get_integer_type(ik_unsigned_long_long); }
  static il_type* t_double() { return get_float_type(fk_double); }

  // A null type means int. The integer kind is read below any typerefs, so a qualified type such
  // as const int can be passed, and the constant keeps the type exactly as given.
  static il_expr_node* int_node(int64_t v, il_type* type = nullptr) {
    il_constant* c = alloc_constant(ck_integer);
    if (!type) type = get_integer_type(ik_int);
    set_integer_constant_value(c, target_integer_from_signed(v), skip_typerefs(type)->integer.int_kind);
    c->type = type;
    return make_constant_node(c);
  }
  static il_expr_node* float_node(double v, il_type* type = nullptr) {
    il_constant* c = alloc_constant(ck_float);
    c->type = type ? type : t_double();
    c->float_value.value = v;
    return make_constant_node(c);
  }
  static il_constant* string_constant(const char* text) {
    il_constant* s = alloc_constant(ck_string);
    // The length counts the terminating null: "abc" gives n = 4 and the type char[4], although
    // strlen of it folds to 3.
    const uint64_t n = std::strlen(text) + 1;
    set_string_constant(s, text, n, 0);
    s->type = array_of(t_char(), n);
    return s;
  }
  // "text" decayed to a pointer to its first character.
  static il_expr_node* string_node(const char* text) {
    il_constant* s = string_constant(text);
    return op(eok_array_to_pointer, make_pointer_type(t_char()), {make_constant_node(s)});
  }
  // Makes an operation node over the given operands, in order. The lvalue argument says whether
  // the node denotes an object, as a subscript or member access does, or just a value.
  static il_expr_node* op(operator_kind o, il_type* type, std::vector<il_expr_node*> operands,
                          bool lvalue = false) {
    // The operand list runs through the nodes' own next fields, and this loop overwrites them. A
    // node can therefore sit in one operand list at a time, and trees that need the same operand
    // twice must build it twice.
    for (size_t i = 0; i < operands.size(); ++i) operands[i]->next = i + 1 < operands.size() ? operands[i + 1] : nullptr;
    il_expr_node* n = make_expr_node(enk_operation);
    fill_operation_node(o, lvalue, type, operands.empty() ? nullptr : operands[0], n);
    // The flag is cleared whatever fill_operation_node left in it, so these nodes are not marked
    // as compiler generated.
    n->operation.operation_flags &= static_cast<uint8_t>(~opf_compiler_generated);
    return n;
  }
  // A builtin number of 0, the default, makes an ordinary function. The builtin tests leave params
  // empty because the folding works from the argument nodes of the call.
  static il_routine* routine(il_type* ret, std::vector<il_type*> params = {}, int builtin = 0) {
    il_type* rt = make_type(tk_routine);
    rt->routine.return_type = ret;
    // link points at the place where the next parameter has to be stored, first the head of the
    // list and then the next field of the last one, so the declared order is kept.
    il_param_type** link = &rt->routine.routine_supplement->first_param;
    for (il_type* p : params) {
      *link = make_param_type(p);
      link = &(*link)->next;
    }
    il_routine* r = make_routine();
    r->type = rt;
    r->special_value.builtin_number = static_cast<uint16_t>(builtin);
    return r;
  }
  static il_expr_node* call(il_routine* r, std::vector<il_expr_node*> args) {
    // The callee is operand 0 and the arguments follow it. args is a copy, so the insertion does
    // not touch the caller's vector.
    args.insert(args.begin(), make_routine_address_node(r));
    return op(eok_call, skip_typerefs(r->type)->routine.return_type, args);
  }

  // A constexpr function of the given parameters whose body is
  // "return <body(parameters)>;".
  struct function {
    il_routine* routine;
    // These are the same variables that are linked into the function scope, in declaration order;
    // bodies must refer to them and not to copies.
    std::vector<il_variable*> params;
  };
  // Declares the function without a body. set_body adds that afterwards, because a recursive body
  // such as that of fact has to name the routine before its tree can be built.
  function constexpr_function(il_type* ret, std::vector<il_type*> param_types) {
    function f{routine(ret, param_types), {}};
    f.routine->routine_flags[routine_constexpr_byte] |= routine_constexpr_flag;
    const int region = new_region();
    // Remembered so that TearDown can clear the slot in region_scopes.
    regions_.push_back(region);
    f.routine->region = region;
    il_scope* s = make_scope(sck_function, 1, f.routine);
    // The region number ties routine and scope together; set_body looks the scope up through it.
    region_scopes[region] = s;
    // The parameters are chained in order through next, as in routine, so the list in the scope
    // matches the parameter types of the routine type position by position.
    il_variable** link = &s->parameters;
    for (il_type* t : param_types) {
      il_variable* v = make_variable(sc_auto);
      v->type = t;
      *link = v;
      link = &v->next;
      f.params.push_back(v);
    }
    scopes_.push_back(s);
    return f;
  }
  // Wraps e in a block holding one return statement. The function must come from
  // constexpr_function, which fills the region slot read here. A second call replaces the earlier
  // body.
  void set_body(const function& f, il_expr_node* e) {
    il_scope* s = region_scopes[f.routine->region];
    il_statement* ret = make_statement(stmk_return);
    ret->expression = e;
    il_statement* block = make_statement(stmk_block);
    block->block_part.first = ret;
    s->body = block;
  }
  // Reads the value of a parameter. It makes a fresh node at each use, which matters because op
  // rewrites the next link of its operands.
  static il_expr_node* param(il_variable* v) { return convert_to_rvalue(make_variable_lvalue_node(v)); }

  struct call_outcome {
    int ok;
    int message;
    il_constant value;
  };
  // Evaluates a call node and returns everything the evaluator reported. The outcome starts
  // zeroed, so a failure for which no message was set shows up as ok == 0 with message == 0.
  static call_outcome run_call(il_expr_node* c) {
    call_outcome o{};
    init_constant(&o.value, ck_error);
    o.ok = evaluate_constexpr_call_at(&null_source_position, &o.message, &o.value, c, false, false);
    return o;
  }
  // Meaningful for integer constants. The 64 stored bits are read as a signed number, whatever the
  // type of the constant.
  static int64_t int_value(const il_constant& c) { return static_cast<int64_t>(c.integer_value.bits); }

  // The version is set after cplusplus() has chosen the language, and load_type_modes comes last
  // so that the modes are loaded from the final settings.
  void cpp11() {
    cplusplus();
    fe_settings.std_version = 201103;
    load_type_modes();
  }

  std::vector<int> regions_;
  std::vector<il_scope*> scopes_;
};

// --- Builtins ---------------------------------------------------------------------------------------

struct builtin_case {
  const char* what;
  int builtin;
  int ret;  // 0 int, 1 double
  std::vector<int64_t> int_args;
  // Gives the type of the argument nodes in whichever list the row fills. It must be 3 where
  // float_args is used, since float_node puts this type on its constant.
  int arg_kind;  // 0 int, 1 unsigned, 2 unsigned long long, 3 double
  std::vector<double> float_args;
  // When false, the call has to be left unfolded and expected is ignored.
  bool folds;
  double expected;  // an integer result as a double, or the floating result
};

// Runs each row as one call. The routine is declared without parameters, so the width an operation
// works on comes from the argument's type: clz(1) has 31 leading zeros as an unsigned int and 63
// as an unsigned long long.
TEST_F(EvalFixture, BuiltinsFoldTheirConstantArguments) {
  gnu_c();
  const double inf = HUGE_VAL;
  const double nan = std::nan("");
  // Some expected values need a word. ffs counts from one, so 12, binary 1100, gives 3. The
  // absolute value of INT32_MIN has no int representation, and 1e300 squared is beyond the range
  // of double, so those calls stay unfolded. 4.9e-324 is the smallest subnormal double, hence not
  // normal.
  const builtin_case cases[] = {
      {"popcount(0xF0)", 336, 0, {0xF0}, 1, {}, true, 4},
      {"popcountll(all ones)", 338, 0, {-1}, 2, {}, true, 64},
      {"clz(1) on 32 bits", 97, 0, {1}, 1, {}, true, 31},
      {"clzll(1) on 64 bits", 99, 0, {1}, 2, {}, true, 63},
      {"clz(0) gives the width", 97, 0, {0}, 1, {}, true, 32},
      {"ctz(0) gives the width", 137, 0, {0}, 1, {}, true, 32},
      {"ctz(8)", 137, 0, {8}, 1, {}, true, 3},
      {"ffs(0)", 179, 0, {0}, 0, {}, true, 0},
      {"ffs(12)", 179, 0, {12}, 0, {}, true, 3},
      {"ffs of a negative int is refused", 179, 0, {-4}, 0, {}, false, 0},
      {"parity(7)", 333, 0, {7}, 1, {}, true, 1},
      {"parity(3)", 333, 0, {3}, 1, {}, true, 0},
      {"abs(-5)", 15, 0, {-5}, 0, {}, true, 5},
      {"abs of the most negative int", 15, 0, {INT32_MIN}, 0, {}, false, 0},
      {"fabs(-2.5)", 173, 1, {}, 3, {-2.5}, true, 2.5},
      {"isnan(NaN)", 636, 0, {}, 3, {nan}, true, 1},
      {"isinf(NaN) is 0", 639, 0, {}, 3, {nan}, true, 0},
      {"isinf(-inf)", 639, 0, {}, 3, {-inf}, true, 1},
      {"isfinite(inf) is 0", 642, 0, {}, 3, {inf}, true, 0},
      {"isnormal(1.0)", 643, 0, {}, 3, {1.0}, true, 1},
      {"isnormal of a subnormal", 643, 0, {}, 3, {4.9e-324}, true, 0},
      {"isnormal(0.0)", 643, 0, {}, 3, {0.0}, true, 0},
      {"inf()", 226, 1, {}, 0, {}, true, inf},
      {"huge_val()", 215, 1, {}, 0, {}, true, inf},
      {"pow(2.0, 10.0)", 339, 1, {}, 3, {2.0, 10.0}, true, 1024},
      {"pow(1.5, 3)", 339, 1, {}, 3, {1.5, 3.0}, true, 3.375},
      {"pow with an inexact exponent", 339, 1, {}, 3, {2.0, 0.5}, false, 0},
      {"pow with an exponent above 255", 339, 1, {}, 3, {2.0, 256.0}, false, 0},
      {"pow that overflows", 339, 1, {}, 3, {1e300, 2.0}, false, 0},
      {"always_lock_free(4, 0)", 454, 0, {4, 0}, 0, {}, true, 1},
      {"always_lock_free(8, 0)", 454, 0, {8, 0}, 0, {}, true, 1},
      {"always_lock_free(16, 0)", 454, 0, {16, 0}, 0, {}, true, 0},
      {"is_lock_free(16, 0) is left to run time", 455, 0, {16, 0}, 0, {}, false, 0},
  };
  for (const builtin_case& c : cases) {
    il_type* ret = c.ret ? t_double() : t_int();
    // With type unsigned long long the argument -1 becomes 64 one bits, which is what the
    // popcountll row counts.
    il_type* arg = c.arg_kind == 1 ? t_uint() : c.arg_kind == 2 ? t_ull() : c.arg_kind == 3 ? t_double() : t_int();
    std::vector<il_expr_node*> args;
    for (int64_t v : c.int_args) args.push_back(int_node(v, arg));
    for (double v : c.float_args) args.push_back(float_node(v, arg));
    il_routine* r = routine(ret, {}, c.builtin);
    il_constant result;
    init_constant(&result, ck_error);
    // Starting from -1 shows that fold_builtin_call writes the message itself, also when it
    // declines to fold and has nothing to report.
    int message = -1;
    const bool folded = fold_builtin_call(call(r, args), r, &result, &message);
    EXPECT_EQ(folded, c.folds) << c.what;
    EXPECT_EQ(message, 0) << c.what;
    // If the outcome differs from the row, the failure is already recorded above and result holds
    // nothing worth comparing.
    if (!folded || !c.folds) continue;
    if (c.ret) {
      ASSERT_EQ(result.kind, ck_float) << c.what;
      // Exact comparison is sound here: 2.5, 1024, 3.375 and infinity are all representable
      // without rounding.
      EXPECT_EQ(result.float_value.value, c.expected) << c.what;
    } else {
      ASSERT_EQ(result.kind, ck_integer) << c.what;
      EXPECT_EQ(int_value(result), static_cast<int64_t>(c.expected)) << c.what;
    }
    // Compares type pointers, so the result must carry the very type object the routine returns.
    EXPECT_EQ(result.type, ret) << c.what;
  }
}

// Folds builtins whose argument is the address of a string literal, first in GNU C and then again
// after switching to C++.
TEST_F(EvalFixture, BuiltinsOnStringLiterals) {
  gnu_c();
  il_constant result;
  init_constant(&result, ck_error);
  int message = 0;
  il_routine* strlen_r = routine(get_integer_type(ik_unsigned_int), {}, 411);
  ASSERT_TRUE(fold_builtin_call(call(strlen_r, {string_node("abc")}), strlen_r, &result, &message));
  EXPECT_EQ(int_value(result), 3);

  il_routine* nan_r = routine(t_double(), {}, 316);
  ASSERT_TRUE(fold_builtin_call(call(nan_r, {string_node("")}), nan_r, &result, &message));
  EXPECT_TRUE(std::isnan(result.float_value.value));
  EXPECT_FALSE(fold_builtin_call(call(nan_r, {string_node("1")}), nan_r, &result, &message));
  il_routine* nans_r = routine(t_double(), {}, 319);
  ASSERT_TRUE(fold_builtin_call(call(nans_r, {string_node("")}), nans_r, &result, &message));
  EXPECT_TRUE(std::isnan(result.float_value.value));

  // Not in C++, nor is pow folded there.
  cplusplus();
  // strlen_r was made and folded while the GNU C mode was in force. That the same routine is
  // refused now shows that the mode is consulted at the time of folding.
  EXPECT_FALSE(fold_builtin_call(call(strlen_r, {string_node("abc")}), strlen_r, &result, &message));
  il_routine* pow_r = routine(t_double(), {}, 339);
  EXPECT_FALSE(fold_builtin_call(call(pow_r, {float_node(2), float_node(2)}), pow_r, &result, &message));
}

// None of these calls folds, so the return value is false for every row and the message tells the
// cases apart: a number for a wrong argument, 0 for a call that is acceptable but not a constant.
TEST_F(EvalFixture, BuiltinArgumentChecksHandBackTheirMessages) {
  gnu_c();
  il_variable* v = make_variable(sc_static);
  v->type = t_double();
  il_variable* iv = make_variable(sc_static);
  iv->type = t_int();
  // Loads a static variable that has no constant value, which gives an argument unknown at compile
  // time. The double and the int variable supply the two types the checks distinguish.
  auto rv = [](il_variable* x) { return convert_to_rvalue(make_variable_lvalue_node(x)); };
  struct check {
    const char* what;
    int builtin;
    std::vector<il_expr_node*> args;
    int message;
  };
  // The fpclassify rows separate two checks. Five arguments fail on the count with 2034; six with
  // an int in last place fail on the type with 2035; six with a double there pass both and report
  // 0.
  const check checks[] = {
      {"isnan with two arguments", 636, {float_node(1), float_node(2)}, 1964},
      {"isinf without an argument", 639, {}, 1964},
      {"isfinite of an int", 642, {int_node(1)}, 1965},
      {"isnan of a variable", 636, {rv(v)}, 0},
      {"fpclassify with five arguments", 644,
       {int_node(0), int_node(1), int_node(2), int_node(3), int_node(4)}, 2034},
      {"fpclassify with an integral last argument", 644,
       {int_node(0), int_node(1), int_node(2), int_node(3), int_node(4), int_node(5)}, 2035},
      {"fpclassify as it should be", 644,
       {int_node(0), int_node(1), int_node(2), int_node(3), int_node(4), float_node(5)}, 0},
      {"assume_aligned with four arguments", 645, {rv(v), int_node(8), int_node(0), int_node(0)}, 141},
      {"assume_aligned with a floating offset", 645, {rv(v), int_node(8), float_node(0)}, 2553},
      {"cpu_is of a variable", 92, {rv(iv)}, 2699},
      {"cpu_supports of a string", 91, {string_node("sse")}, 0},
      {"always_lock_free of a variable size", 454, {rv(iv), int_node(0)}, 2515},
  };
  for (const check& c : checks) {
    il_routine* r = routine(t_int(), {}, c.builtin);
    il_constant result;
    init_constant(&result, ck_error);
    // As above, -1 is a value no row expects, so a message left unwritten makes the row fail.
    int message = -1;
    EXPECT_FALSE(fold_builtin_call(call(r, c.args), r, &result, &message)) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
}

// Asks about the builtin number alone, without a call. A foldable number does not promise that a
// given call folds: 339 is foldable here, yet pow(2.0, 0.5) is refused above, as is pow in C++.
TEST_F(EvalFixture, FoldableBuiltinsAndTheSpeciallyParsedOnes) {
  const struct {
    int id;
    bool foldable;
    bool special;
  } cases[] = {{15, true, false},  {86, true, true},   {90, true, true},   {103, true, true},
               {625, true, true},  {630, true, true},  {631, false, false}, {339, true, false},
               {340, false, false}, {347, true, false}, {645, true, false}, {646, false, false},
               {14, false, false}};
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so the row fails if the function leaves it
    // untouched.
    bool special = !c.special;
    EXPECT_EQ(builtin_is_foldable(routine(t_int(), {}, c.id), &special), c.foldable) << c.id;
    EXPECT_EQ(special, c.special) << c.id;
  }
  bool special = true;
  EXPECT_FALSE(builtin_is_foldable(routine(t_int()), &special));  // not a builtin
}

// Covers two arguments that have no value at compile time, a variable and a template-dependent
// constant. Neither makes the folding fail here.
TEST_F(EvalFixture, ConstantPAndDependentArguments) {
  cplusplus();
  il_routine* r = routine(t_int(), {}, 103);
  il_variable* v = make_variable(sc_static);
  v->type = t_int();
  il_constant result;
  init_constant(&result, ck_error);
  int message = 0;
  ASSERT_TRUE(fold_builtin_call(call(r, {int_node(3)}), r, &result, &message));
  EXPECT_EQ(int_value(result), 1);
  // For builtin 103 an argument of unknown value is itself an answer: the call folds to 0, where
  // isnan of a variable is left unfolded.
  ASSERT_TRUE(
      fold_builtin_call(call(r, {convert_to_rvalue(make_variable_lvalue_node(v))}), r, &result, &message));
  EXPECT_EQ(int_value(result), 0);

  // A constant argument that depends on template parameters: the call
  // becomes a dependent constant over itself.
  il_routine* popcount = routine(t_int(), {}, 336);
  // Stands for an argument such as a template parameter of type unsigned int: it is a constant,
  // but its value is not known before instantiation.
  il_constant* dependent = alloc_constant(ck_template_param);
  dependent->type = t_uint();
  il_expr_node* c = call(popcount, {make_constant_node(dependent)});
  ASSERT_TRUE(fold_builtin_call(c, popcount, &result, &message));
  EXPECT_EQ(result.kind, ck_template_param);
  // The comparison is by pointer. The result refers to the call node c and not to a copy, so c has
  // to live as long as the constant.
  EXPECT_EQ(result.template_param.operand, c);
}

// --- Constexpr calls -----------------------------------------------------------------------------------

TEST_F(EvalFixture, RecursiveConstexprCallsEvaluate) {
  cpp11();
  // constexpr int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
  function fact = constexpr_function(t_int(), {t_int()});
  il_variable* n = fact.params[0];
  // The conditional has to evaluate just the arm it selects: with n = 1 it takes the literal 1,
  // and the recursive call in the other arm, which would go on to fact(0) and below, is not
  // reached.
  set_body(fact, op(eok_question, t_int(),
                    {op(eok_le, t_int(), {param(n), int_node(1)}), int_node(1),
                     op(eok_multiply, t_int(),
                        {param(n), call(fact.routine, {op(eok_subtract, t_int(), {param(n), int_node(1)})})})}));
  call_outcome o = run_call(call(fact.routine, {int_node(10)}));
  ASSERT_TRUE(o.ok);
  // 10! is 3628800, well inside the range of int, so the multiplications on the way out of the
  // recursion all succeed.
  EXPECT_EQ(int_value(o.value), 3628800);
  // The result is marked as coming from a constexpr call, which a literal 3628800 would not show.
  EXPECT_TRUE(o.value.flags4 & cf4_constexpr_call_result);

  // 13! overflows int: the multiplication is not a constant.
  o = run_call(call(fact.routine, {int_node(13)}));
  // 12! is 479001600 and still fits, while 13! is 6227020800 and exceeds 2147483647. The failure
  // therefore arises in the outermost multiplication, after all inner calls have succeeded.
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.message, 0);

  // A function that is not constexpr is not called.
  fact.routine->routine_flags[routine_constexpr_byte] = 0;
  // The body and its region are still in place, so the cleared flag byte is what makes the
  // evaluator refuse the call.
  EXPECT_FALSE(run_call(call(fact.routine, {int_node(3)})).ok);
}

// Carries the call into the callback of run_with_large_stack and the outcome back out, since that
// callback receives a single untyped pointer.
struct deep_call {
  EvalFixture* fixture;
  il_expr_node* call;
  int ok = 0;
  int message = 0;
  int64_t value = 0;
};

// Two separate limits are tested. down nests one call per step and meets the depth limit with
// 2582; fib branches, stays shallow and meets the limit on the total number of calls with 2590.
TEST_F(EvalFixture, CallNestingAndCallCountLimits) {
  cpp11();
  // constexpr int down(int n) { return n == 0 ? 0 : down(n - 1); }
  function down = constexpr_function(t_int(), {t_int()});
  il_variable* n = down.params[0];
  set_body(down, op(eok_question, t_int(),
                    {op(eok_eq, t_int(), {param(n), int_node(0)}), int_node(0),
                     call(down.routine, {op(eok_subtract, t_int(), {param(n), int_node(1)})})}));
  // constexpr int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
  function fib = constexpr_function(t_int(), {t_int()});
  il_variable* k = fib.params[0];
  set_body(fib, op(eok_question, t_int(),
                   {op(eok_lt, t_int(), {param(k), int_node(2)}), param(k),
                    op(eok_add, t_int(),
                       {call(fib.routine, {op(eok_subtract, t_int(), {param(k), int_node(1)})}),
                        call(fib.routine, {op(eok_subtract, t_int(), {param(k), int_node(2)})})})}));
  // down(n) makes n + 1 nested calls, as down(0) is a call too, so down(999) is exactly at 1000.
  // fib(30) nests 30 deep at most, so its failure cannot come from the depth limit.
  struct limit_case {
    il_expr_node* call;
    int ok;
    int message;
    int64_t value;
  } cases[] = {
      {call(down.routine, {int_node(998)}), 1, 0, 0},      // 999 nested calls
      {call(down.routine, {int_node(999)}), 1, 0, 0},      // 1000
      {call(down.routine, {int_node(1000)}), 0, 2582, 0},  // 1001
      {call(down.routine, {int_node(100000)}), 0, 2582, 0},
      {call(fib.routine, {int_node(15)}), 1, 0, 610},     // 1973 calls
      {call(fib.routine, {int_node(30)}), 0, 2590, 0},    // 2692537 calls
  };
  for (const limit_case& c : cases) {
    deep_call d{this, c.call};
    // Nested constexpr calls also nest in the evaluator, so a thousand of them need more host
    // stack than usual. The lambda captures nothing and gets its state through the pointer.
    run_with_large_stack(
        [](void* p) {
          auto* d = static_cast<deep_call*>(p);
          call_outcome o = run_call(d->call);
          d->ok = o.ok;
          d->message = o.message;
          // Copied also after a failure; the loop compares it just for the rows that expect
          // success.
          d->value = int_value(o.value);
        },
        &d);
    EXPECT_EQ(d.ok, c.ok);
    EXPECT_EQ(d.message, c.message);
    if (c.ok) {
      EXPECT_EQ(d.value, c.value);
    }
  }

  // Without an out-message the entry point issues the message itself.
  il_constant value;
  init_constant(&value, ck_error);
  // down(20) needs 21 nested calls, which passes this lowered limit early enough that no larger
  // stack is required.
  fe_settings.max_constexpr_call_depth = 10;
  messages();
  EXPECT_FALSE(evaluate_constexpr_call_at(&null_source_position, nullptr, &value,
                                          call(down.routine, {int_node(20)}), false, false));
  EXPECT_NE(messages().find("excessive constexpr function call nesting"), std::string::npos);
}

// The deciding point is how long the addressed object lives. A parameter ends with its call, so
// its address may not leave the call, while an object of the caller may be returned by reference.
TEST_F(EvalFixture, AddressesOfParametersDangleAfterTheCall) {
  cpp11();
  il_type* cint = make_qualified_type(t_int(), tq_const);
  // constexpr const int* addr(int x) { return &x; }
  function addr = constexpr_function(make_pointer_type(cint), {t_int()});
  set_body(addr, op(eok_address_of, make_pointer_type(cint), {make_variable_lvalue_node(addr.params[0])}));
  call_outcome o = run_call(call(addr.routine, {int_node(5)}));
  EXPECT_FALSE(o.ok);
  // Evaluating &x works inside the call; 2603 reports that the returned address refers to a
  // parameter of the call that has just ended.
  EXPECT_EQ(o.message, 2603);

  // constexpr const int& id(const int& x) { return x; }  id(5) is 5: the
  // temporary lives in the caller.
  il_type* ref = make_reference_type(cint);
  function id = constexpr_function(ref, {ref});
  // Names the reference parameter itself. The eok_ref_indirect around it steps to the object it is
  // bound to, and that lvalue is what the function returns.
  il_expr_node* x = make_variable_lvalue_node(id.params[0]);
  set_body(id, op(eok_ref_indirect, cint, {x}, true));
  o = run_call(call(id.routine, {int_node(5)}));
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(int_value(o.value), 5);

  // constexpr int twice(int v) { return *addr(v) * 2; } fails the same way
  // inside the outer call.
  function twice = constexpr_function(t_int(), {t_int()});
  // The body would need the value behind addr(v) before it can multiply by 2, so the message from
  // the inner call has to travel out through the indirection, the multiplication and the outer
  // call.
  set_body(twice, op(eok_multiply, t_int(),
                     {op(eok_indirect, cint, {call(addr.routine, {param(twice.params[0])})}, true), int_node(2)}));
  o = run_call(call(twice.routine, {int_node(4)}));
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.message, 2603);
}

// --- Reading constant objects ----------------------------------------------------------------------------

TEST_F(EvalFixture, LoadsThroughAddressesOfConstantObjects) {
  cpp11();
  il_type* cint = make_qualified_type(t_int(), tq_const);
  // constexpr int arr[4] = {1, 2, 3};  (the fourth element is implicit)
  il_variable* arr = make_variable(sc_static);
  arr->type = array_of(cint, 4);
  arr->variable_flags[6] |= vf6_constexpr;
  il_constant* init = alloc_constant(ck_aggregate);
  init->type = arr->type;
  // Three elements for an array of four: the last one is left out of the aggregate, and reading it
  // must give zero.
  for (int v : {1, 2, 3}) append_aggregate_element(init, int_node(v, cint)->constant);
  arr->init_kind = 1;
  arr->init_value = init;
  // Builds arr[i] anew on each call. The array operand is decayed by convert_to_rvalue, and the
  // node is made from the type arr has at that moment, which matters once the test changes that
  // type.
  auto element = [&](int i) {
    return op(eok_subscript, cint, {convert_to_rvalue(make_variable_lvalue_node(arr)), int_node(i)}, true);
  };
  il_constant value;
  init_constant(&value, ck_error);
  ASSERT_TRUE(evaluate_expression_at(element(2), &null_source_position, &value, false));
  EXPECT_EQ(int_value(value), 3);
  ASSERT_TRUE(evaluate_expression_at(element(3), &null_source_position, &value, false));
  // Index 3 is within the array but beyond the stored elements, so the value is the implicit zero.
  EXPECT_EQ(int_value(value), 0);
  // Index 4 is one past the end. Its address can be formed, but there is no element to read.
  EXPECT_FALSE(evaluate_expression_at(element(4), &null_source_position, &value, false));

  // "abc"[1]
  il_constant* s = string_constant("abc");
  // Here the base is the string constant itself and no variable is involved, so no constexpr flag
  // plays a part; index 1 of "abc" is 'b'.
  il_expr_node* subscript = op(eok_subscript, t_char(),
                               {op(eok_array_to_pointer, make_pointer_type(t_char()), {make_constant_node(s)}),
                                int_node(1)},
                               true);
  ASSERT_TRUE(evaluate_expression_at(subscript, &null_source_position, &value, false));
  EXPECT_EQ(int_value(value), 'b');

  // A const array that is not constexpr is not read, though its
  // initializer is constant; nor is a variable that is not const.
  arr->variable_flags[6] &= static_cast<uint8_t>(~vf6_constexpr);
  EXPECT_FALSE(evaluate_expression_at(element(0), &null_source_position, &value, false));
  // The constexpr flag is still clear at this point, so the array now lacks const as well.
  arr->type = array_of(t_int(), 4);
  EXPECT_FALSE(evaluate_expression_at(element(0), &null_source_position, &value, false));
}

TEST_F(EvalFixture, MembersOfConstantStructuresAndUnions) {
  cpp11();
  il_type* s = make_class(tk_struct, {{t_int(), "a"}, {t_int(), "b"}, {t_int(), "c"}});
  il_type* u = make_class(tk_union, {{t_int(), "i"}, {t_double(), "d"}});
  // The classes have to be laid out before the members are used, because reading a member through
  // an address depends on its offset.
  layout_class(s);
  layout_class(u);
  s->class_part.class_supplement->literal_flags = 0x01;  // as the class code records it
  // Fields are chained through next in the order given to make_class, which is how sa, sb and sc
  // come to be a, b and c.
  il_field* sa = s->class_part.first_field;
  il_field* sb = sa->next;
  il_field* sc = sb->next;
  il_field* ui = u->class_part.first_field;
  il_field* ud = ui->next;
  // constexpr S x = {1, 2};  constexpr U y = {.d = 2.5};
  il_variable* x = make_variable(sc_static);
  x->type = make_qualified_type(s, tq_const);
  x->variable_flags[6] |= vf6_constexpr;
  il_constant* xi = alloc_constant(ck_aggregate);
  xi->type = s;
  // Two values for three members; c gets none, and reading it below must give 0.
  append_aggregate_element(xi, int_node(1)->constant);
  append_aggregate_element(xi, int_node(2)->constant);
  x->init_kind = 1;
  x->init_value = xi;
  il_variable* y = make_variable(sc_static);
  y->type = make_qualified_type(u, tq_const);
  y->variable_flags[6] |= vf6_constexpr;
  il_constant* yi = alloc_constant(ck_aggregate);
  yi->type = u;
  // A designator is an element of its own and comes before the value it applies to. Here it
  // selects d, so 2.5 does not go to i, the first member of the union.
  il_constant* designator = alloc_constant(ck_designator);
  designator->designator.designated_field = ud;
  append_aggregate_element(yi, designator);
  append_aggregate_element(yi, float_node(2.5)->constant);
  // Set along with the designator element, so that the list is marked as holding more than plain
  // values in member order.
  yi->flags3 |= cf3_has_designators;
  y->init_kind = 1;
  y->init_value = yi;

  // Builds object.f as an lvalue. The second operand is a node naming the field, and the field's
  // type is also the type of the whole access.
  auto member = [&](il_variable* object, il_field* f) {
    il_expr_node* field = make_expr_node(enk_field);
    field->field = f;
    field->type = f->type;
    return op(eok_dot_field, f->type, {make_variable_lvalue_node(object), field}, true);
  };
  il_constant value;
  init_constant(&value, ck_error);
  ASSERT_TRUE(evaluate_expression_at(member(x, sb), &null_source_position, &value, false));
  EXPECT_EQ(int_value(value), 2);
  ASSERT_TRUE(evaluate_expression_at(member(x, sc), &null_source_position, &value, false));
  EXPECT_EQ(int_value(value), 0);
  ASSERT_TRUE(evaluate_expression_at(member(y, ud), &null_source_position, &value, false));
  EXPECT_EQ(value.float_value.value, 2.5);
  // Not the active member.
  EXPECT_FALSE(evaluate_expression_at(member(y, ui), &null_source_position, &value, false));
  // const S x = {1, 2}; without constexpr: an ordinary object.
  x->variable_flags[6] &= static_cast<uint8_t>(~vf6_constexpr);
  // The initializer is unchanged, so the refusal comes from the cleared flag alone.
  EXPECT_FALSE(evaluate_expression_at(member(x, sb), &null_source_position, &value, false));
  // The flag is put back because the last part of the test reads x again through its address.
  x->variable_flags[6] |= vf6_constexpr;

  // member_of_constant_value directly, by value and through an address.
  constant_evaluation_context ctx;
  // With false the constant is the structure value itself; with true it is the address of an
  // object whose initializer has to be found first.
  ASSERT_TRUE(member_of_constant_value(false, xi, sa, &value, &ctx));
  EXPECT_EQ(int_value(value), 1);
  il_constant address;
  init_constant(&address, ck_error);
  set_variable_address_constant(x, &address, false);
  ASSERT_TRUE(member_of_constant_value(true, &address, sb, &value, &ctx));
  EXPECT_EQ(int_value(value), 2);
  // xi still holds the value 2 for b, but a mutable member may change even in a constant object,
  // so its initializer cannot be used.
  sb->field_flags[0] |= ff0_is_mutable;
  EXPECT_FALSE(member_of_constant_value(false, xi, sb, &value, &ctx));
}

// A left-deep sum of 100000 terms evaluates without exhausting the stack.
TEST_F(EvalFixture, DeepExpressionsEvaluate) {
  cpp11();
  // Passes the tree to the callback and the result back, as deep_call does for calls.
  struct deep {
    il_expr_node* e;
    int ok = 0;
    int64_t value = 0;
  } d;
  d.e = int_node(0);
  // The sum so far becomes the left operand of the next addition, so the tree grows one level per
  // term and a recursive evaluation goes 100000 levels deep.
  for (int i = 1; i <= 100000; ++i) d.e = op(eok_add, t_int(), {d.e, int_node(i % 7)});
  run_with_large_stack(
      [](void* p) {
        auto* d = static_cast<deep*>(p);
        il_constant value;
        init_constant(&value, ck_error);
        d->ok = evaluate_expression_at(d->e, &null_source_position, &value, false);
        d->value = int_value(value);
      },
      &d);
  ASSERT_TRUE(d.ok);
  int64_t expected = 0;
  // The residues add up to 21 for every seven terms: 14285 full rounds give 299985 and the last
  // five terms give 15, so the total is 300000 and int does not overflow.
  for (int i = 1; i <= 100000; ++i) expected += i % 7;
  EXPECT_EQ(d.value, expected);
}

// The right operand is a load that cannot be evaluated, so a result can come about only if that
// operand is skipped.
TEST_F(EvalFixture, LogicalOperatorsShortCircuit) {
  cpp11();
  il_variable* v = make_variable(sc_static);  // not a constant
  v->type = t_int();
  il_expr_node* unknown = convert_to_rvalue(make_variable_lvalue_node(v));
  il_constant value;
  init_constant(&value, ck_error);
  ASSERT_TRUE(evaluate_expression_at(op(eok_land, t_int(), {int_node(0), unknown}), &null_source_position, &value,
                                     false));
  EXPECT_EQ(int_value(value), 0);
  // A new node is built for the next expression, so the trees do not share an operand whose next
  // link op rewrites.
  unknown = convert_to_rvalue(make_variable_lvalue_node(v));
  ASSERT_TRUE(evaluate_expression_at(op(eok_lor, t_int(), {int_node(2), unknown}), &null_source_position, &value,
                                     false));
  // The result is the truth value 1 and not the left operand 2.
  EXPECT_EQ(int_value(value), 1);
  unknown = convert_to_rvalue(make_variable_lvalue_node(v));
  // With 1 on the left the right operand decides, and the evaluation fails. This confirms that the
  // two successes above did not come from unknown being evaluated.
  EXPECT_FALSE(evaluate_expression_at(op(eok_land, t_int(), {int_node(1), unknown}), &null_source_position,
                                      &value, false));
}

// --- Address constants -------------------------------------------------------------------------------------

TEST_F(EvalFixture, AddressConstantsOfLvalues) {
  gnu_c();
  il_type* s = make_class(tk_struct, {{t_char(), "c"}, {array_of(t_int(), 10), "a"}});
  layout_class(s);
  il_field* a = s->class_part.first_field->next;
  il_variable* g = make_variable(sc_static);
  g->type = s;
  il_variable* local = make_variable(sc_auto);
  local->type = t_int();
  // Makes local an automatic variable inside a function, the counterpart to g, whose address is
  // fixed for the whole program.
  local->header.enclosing_routine = make_routine();
  il_expr_node* field = make_expr_node(enk_field);
  field->field = a;
  field->type = a->type;
  // &g.a[3]
  il_expr_node* ga = op(eok_dot_field, a->type, {make_variable_lvalue_node(g), field}, true);
  // The array member decays to a pointer, the subscript makes an int lvalue from it, and
  // address_of turns that back into a pointer, so no object is read on the way.
  il_expr_node* e = op(eok_address_of, make_pointer_type(t_int()),
                       {op(eok_subscript, t_int(), {convert_to_rvalue(ga), int_node(3)}, true)});
  il_constant c;
  init_constant(&c, ck_error);
  ASSERT_TRUE(fold_expression_to_constant(e, &c, 0));
  EXPECT_EQ(c.kind, ck_address);
  EXPECT_EQ(c.address.base_kind, abk_variable);
  EXPECT_EQ(c.address.base, g);
  // The int array starts at offset 4, after c and its padding, and index 3 adds 12, which makes
  // 16.
  EXPECT_EQ(c.address.offset, 4u + 3u * 4u);

  // An automatic variable has no constant address unless asked.
  EXPECT_FALSE(fold_lvalue_to_address_constant(make_variable_lvalue_node(local), &c, 0));
  // The same lvalue folds once the option lets an automatic variable count as static.
  EXPECT_TRUE(fold_lvalue_to_address_constant(make_variable_lvalue_node(local), &c, afo_automatic_as_static));

  // A string literal and a function designator.
  il_expr_node* str = string_node("xy");
  ASSERT_TRUE(fold_expression_to_constant(str, &c, 0));
  il_constant* literal = nullptr;
  EXPECT_TRUE(expr_is_string_literal_address(str, &literal));
  // c still holds the result of the fold above; its base must be the same string constant that
  // expr_is_string_literal_address hands back.
  EXPECT_EQ(c.address.base, literal);
  il_routine* f = routine(t_int());
  ASSERT_TRUE(fold_expression_to_constant(make_routine_address_node(f), &c, 0));
  EXPECT_EQ(c.address.base_kind, abk_routine);
  EXPECT_EQ(c.address.base, f);
}

}  // namespace
