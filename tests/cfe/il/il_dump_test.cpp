// The IL debug dump: the short type text, constant and expression texts,
// the lines of scopes, variables, routines and statements, the hand-over.
#include "cfe/il/il_dump.h"

#include <cstdlib>
#include <regex>
#include <string>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_handover.h"
#include "cfe/il/il_roots.h"
#include "cfe/il_fixture.h"
#include "cfe/names/scope_stack.h"
#include "com/driver/trace.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// Sends the dump into a temporary file through the global trace stream and reads it back as text.
// A file scope is installed as the global one, so that tests of the whole hand-over have something
// to dump.
class IlDump : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    // The hand-over runs once until it is reset. Without this, a test that calls it after another
    // one would produce no output.
    reset_il_handover();
    // Back to the default options, since a test may switch compact expressions off and leave them
    // so.
    il_dump_opts = il_dump_options{};
    captured = std::tmpfile();
    trace_file = captured;
    i = get_integer_type(ik_int);
    file = make_scope(sck_file, 0, nullptr);
    file_scope_il_scope = file;
  }
  void TearDown() override {
    // The global is cleared before the file is closed, so nothing can write to a closed stream
    // during the rest of the cleanup. The null test covers a tmpfile that could not be made.
    trace_file = nullptr;
    if (captured) std::fclose(captured);
    file_scope_il_scope = nullptr;
    reset_il_handover();
    IlFixture::TearDown();
  }
  // Returns all that was written since SetUp, not just the newest part. Flushing comes first so
  // that buffered text is included. Reading leaves the position at the end of the file, so a later
  // dump is added after the old text.
  std::string output() {
    std::fflush(captured);
    std::rewind(captured);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, captured)) > 0) out.append(buf, n);
    return out;
  }
  // Matches whole lines: the pattern has to reach from one newline, or the start of the text, to
  // the next newline or the end. It is a regular expression, so callers must escape the dots,
  // parentheses and plus signs they mean literally.
  static bool has_line(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex("(^|\n)" + pattern + "(\n|$)"));
  }
  // Marks a routine type as having a prototype and returns it, so the call can be nested. Without
  // the mark the parameters are left out of the text: the same int parameter gives "int(int)" with
  // it and "int()" without.
  il_type* prototyped(il_type* t) {
    t->routine.routine_supplement->routine_type_flags |= rtf_prototyped;
    return t;
  }
  std::FILE* captured = nullptr;
  il_type* i;
  il_scope* file;
};

TEST_F(IlDump, ShortTypeText) {
  il_type* s = make_type(tk_struct);
  s->header.name = copy_string_to_il("S", true);
  il_type* anonymous = make_type(tk_struct);
  il_type* s_t = make_type(tk_typeref);
  // The struct has no name of its own. Its text is taken from the typeref and written in capitals
  // as "STRUCT-S_t", whereas the typeref to int vanishes and prints as "int".
  s_t->typeref.referenced_type = anonymous;
  s_t->header.name = copy_string_to_il("S_t", true);
  il_type* t_int = make_type(tk_typeref);
  t_int->typeref.referenced_type = i;
  t_int->header.name = copy_string_to_il("T", true);
  il_type* arr = make_type(tk_array);
  arr->array.element_type = i;
  // The count is set to show that it does not appear: the expected text is "int[]".
  arr->array.element_count = 10;
  il_type* convention = prototyped(make_routine_type(i));
  // A calling convention shows up only in the pointer part of the text, as in "int()(*3)".
  convention->routine.routine_supplement->calling_convention = 3;
  struct Case {
    il_type* type;
    const char* expected;
  } cases[] = {
      {i, "int"},
      {get_integer_type(ik_unsigned_int), "unsigned_int"},
      {get_float_type(fk_long_double), "long_double"},
      {make_pointer_type(i), "int*"},
      {make_reference_type(i), "int&"},
      {make_pointer_type(make_qualified_type(get_integer_type(ik_char), tq_const)), "const char*"},
      {s, "struct-S"},
      {make_type(tk_union), "union-<noname>"},
      {arr, "int[]"},
      {prototyped(make_routine_type(i, i, nullptr, nullptr, nullptr, nullptr, false, true)),
       "int(int,...)"},
      {make_routine_type(i, i), "int()"},
      {make_pointer_type(convention), "int()(*3)"},
      {get_vector_type(vk_float), "Vfloat"},
      {t_int, "int"},
      {s_t, "STRUCT-S_t"},
      {make_ptr_to_member_type(i, s), "struct-S::int*"},
      {get_error_type(), "??ERR??"},
      {nullptr, "TY-1"},
  };
  // The last row passes a null type, which must give a text and not a crash, because a dump is
  // also used on incomplete IL.
  for (const Case& c : cases) EXPECT_EQ(type_dump_text(c.type), c.expected);
  // The numbered form; a type keeps its number.
  int n = type_dump_number(s);
  EXPECT_EQ(type_dump_text(s, true), "TY" + std::to_string(n) + ":struct-S");
  // Asking again must return the number handed out first, so that one type can be recognized
  // across the lines of a dump.
  EXPECT_EQ(type_dump_number(s), n);
}

TEST_F(IlDump, ShortTypeTextIsBounded) {
  il_type* s = make_type(tk_struct);
  s->header.name = copy_string_to_il(std::string(60, 'n').c_str(), true);
  il_type* routine = prototyped(make_routine_type(i));
  // 200 parameters with names of 60 characters would need more than 12000 characters in full.
  for (int n = 0; n < 200; ++n) append_param_type(routine, make_param_type(s));
  std::string text = type_dump_text(routine);
  EXPECT_LE(text.size(), short_type_text_limit);
  // The dots count toward the limit, so the text has to be cut early enough to leave room for
  // them.
  EXPECT_EQ(text.substr(text.size() - 3), "...");
}

TEST_F(IlDump, ConstantAndExpressionTexts) {
  il_variable* a = variable("a", i);
  il_variable* p = variable("p", make_pointer_type(i));
  il_constant* str = alloc_constant(ck_string);
  // The length 5 covers four characters and the terminator. In the text the backslash is doubled
  // and the newline becomes the octal \012, while the terminator is not shown.
  set_string_constant(str, "a\\b\n", 5, 0);
  il_constant* agg = alloc_constant(ck_aggregate);
  il_constant* one = alloc_constant(ck_integer);
  set_integer_constant(one, 1, 0, ik_int);
  il_constant* two = alloc_constant(ck_integer);
  set_integer_constant(two, 2, 0, ik_int);
  append_aggregate_element(agg, one);
  append_aggregate_element(agg, two);
  il_constant* repeat = alloc_constant(ck_init_repeat);
  repeat->init_repeat.count = 4;
  repeat->init_repeat.repeated = one;
  il_constant* address = alloc_constant(ck_address);
  set_variable_address_constant(a, address, false);
  address->address.offset = 8;
  EXPECT_EQ(dump_constant_text(one), "1");
  EXPECT_EQ(dump_constant_text(str), "\"a\\\\b\\012\"");
  EXPECT_EQ(dump_constant_text(agg), "{1,2}");
  EXPECT_EQ(dump_constant_text(repeat), "4*<1>");
  EXPECT_EQ(dump_constant_text(address), "&a+8 ");
  il_routine* f = make_routine();
  f->header.name = copy_string_to_il("f", true);
  f->type = prototyped(make_routine_type(i, i, i));
  il_expr_node* args = int_const(1);
  args->next = int_const(2);
  il_expr_node* callee = make_routine_address_node(f);
  // The callee heads the operand list and the arguments follow it, which is the order the text
  // "f(1 ,2)" is produced from.
  callee->next = args;
  il_expr_node* call = make_expr_node(enk_operation);
  fill_operation_node(eok_call, false, i, callee, call);
  // The expected texts are for compact mode, where a cast leaves no trace and `(long)a` prints as
  // "a". The last two rows are malformed on purpose: an addition with one operand and a null
  // expression must yield an error text.
  struct Case {
    il_expr_node* expr;
    const char* expected;
  } cases[] = {
      {var(a), "a"},
      {binary(eok_add, i, rvar(a), int_const(1)), "(a+1)"},
      {make_indirection_node(rvar(p)), "(*p)"},
      {make_cast_node(rvar(a), get_integer_type(ik_long)), "a"},
      {call, "f(1 ,2)"},
      {binary(eok_assign, i, var(a), int_const(3)), "(a=3)"},
      {unary(eok_add, i, rvar(a)), "a+ERROR:Bad eok_names string"},
      {nullptr, "ERROR(NULL)"},
  };
  for (const Case& c : cases) EXPECT_EQ(dump_expression_text(c.expr), c.expected);
  // Without the compact flag, an "E" operation carries its type.
  il_dump_opts.compact_expressions = false;
  EXPECT_EQ(dump_expression_text(make_cast_node(rvar(a), get_integer_type(ik_long))),
            "<long ((long) a)>");
}

// Holds the expression going in and the text coming out, as the callback receives just one
// pointer.
struct deep_text {
  il_expr_node* expr;
  std::string text;
};

TEST_F(IlDump, DeepExpressionTextCostsItsSize) {
  il_variable* a = variable("a", i);
  il_expr_node* e = rvar(a);
  for (int n = 0; n < 100000; ++n) e = binary(eok_add, i, e, rvar(a));
  deep_text d{e, {}};
  run_with_large_stack([](void* p) {
    auto* d = static_cast<deep_text*>(p);
    d->text = dump_expression_text(d->expr);
  }, &d);
  // Each addition contributes four characters, "(", "+", "a" and ")", and the innermost `a`
  // contributes one, so 100000 levels give 400001.
  EXPECT_EQ(d.text.size(), 100000u * 4 + 1);
  EXPECT_EQ(d.text.substr(d.text.size() - 3), "+a)");
  // All opening parentheses come first, at positions 0 to 99999. The innermost addition starts
  // with the last of them, at 99999.
  EXPECT_EQ(d.text.substr(100000 - 1, 5), "(a+a)");
}

TEST_F(IlDump, ScopeVariableAndRoutineLines) {
  il_variable* x = variable("x", i);
  il_constant* five = alloc_constant(ck_integer);
  set_integer_constant(five, 5, 0, ik_int);
  // The initializer needs both the kind and the value. The dump writes it at the end of the
  // variable's line as "S= int 5".
  x->init_kind = 1;
  x->init_value = five;
  x->header.parent_scope = file;
  file->variables = x;
  il_routine* f = make_routine();
  f->header.name = copy_string_to_il("f", true);
  f->sclass = sc_extern;
  f->type = prototyped(make_routine_type(i, i));
  f->header.parent_scope = file;
  file->routines = f;
  int region = new_region();
  current_region = region;
  il_scope* body = make_scope(sck_function, 1, f);
  // The body is reached through its region: the routine stores the region number and this table
  // leads from there to the scope. Both have to be set, or the dump of `f` could not go on into
  // its statements.
  region_scopes[region] = body;
  f->region = region;
  il_statement* ret = make_statement(stmk_return);
  ret->expression = binary(eok_add, i, rvar(x), int_const(1));
  body->body = block(ret);
  // Only the body belongs to the function's region, so the file-scope region is restored before
  // dumping.
  current_region = file_scope_region;
  init_il_dump_options();
  // Scopes already in the seen set are not dumped again, so the set must be empty before the dump
  // begins.
  clear_dump_seen_set();
  dump_scope(il_dump_stream(), file, 1);
  std::string out = output();
  // Addresses change from run to run, so they are matched as six or more hex digits. Indentation
  // is part of the check: the file scope has one space, and each level below adds two, up to nine
  // for the return statement.
  EXPECT_TRUE(has_line(out, " 0x[0-9a-f]{6,} SCOPE0 sck_file")) << out;
  EXPECT_TRUE(has_line(out, "   0x[0-9a-f]{6,} VARIABLE sc_static int SEQ0\\.0 x/ NND  S= int 5"))
      << out;
  EXPECT_TRUE(has_line(out, "   0x[0-9a-f]{6,} ROUTINE sc_extern f/ int\\(int\\) SEQ0\\.0 R !INST "
                            "as_public NND scope[0-9]+"))
      << out;
  EXPECT_TRUE(has_line(out, "     0x[0-9a-f]{6,} SCOPE1 sck_function")) << out;
  EXPECT_TRUE(has_line(out, "       0x[0-9a-f]{6,} STMT-block   EXTRA_INFO - assoc_scope0x0 FINAL_SEQ0"))
      << out;
  EXPECT_TRUE(has_line(out, "         0x[0-9a-f]{6,} STMT-return \\(x\\+1\\)")) << out;
  EXPECT_NE(out.find("[["), std::string::npos);
}

TEST_F(IlDump, SeenSetGrowsAndNamesStayOutOfTheIl) {
  // More scopes than the old fixed seen set held: every one is dumped.
  il_scope* last = nullptr;
  // Chains the scopes as siblings through `next`, with the first hung below the file scope. A set
  // that filled up would lose some of them or dump them twice, and either would change the count
  // of 9000.
  for (int n = 0; n < 9000; ++n) {
    il_scope* s = make_scope(sck_block, n + 1, nullptr);
    if (last)
      last->next = s;
    else
      file->nested_scopes = s;
    last = s;
  }
  // An unnamed variable gets a made-up name in the dump only.
  il_variable* unnamed = make_variable(sc_static);
  unnamed->type = i;
  file->variables = unnamed;
  // Turns on the made-up names, here "TMP.1". The last check makes sure that the name was only
  // printed and that the variable's own name is still null.
  il_dump_naming_active = true;
  clear_dump_seen_set();
  dump_scope(il_dump_stream(), file, 1);
  std::string out = output();
  size_t count = 0;
  for (size_t at = out.find("sck_block"); at != std::string::npos; at = out.find("sck_block", at + 1))
    ++count;
  EXPECT_EQ(count, 9000u);
  EXPECT_NE(out.find(" TMP.1/ NND"), std::string::npos);
  EXPECT_EQ(unnamed->header.name, nullptr);
}

TEST_F(IlDump, HandOverRunsOnce) {
  set_trace_flag(TRACE_BB_DUMP, 1);
  fe_settings.no_code_generation = 1;
  dump_and_translate_tu();
  std::string first = output();
  EXPECT_NE(first.find("SCOPE0 sck_file"), std::string::npos);
  dump_and_translate_tu();
  // output() returns the complete text each time, so equality means that the second call added
  // nothing.
  EXPECT_EQ(output(), first);
}

TEST_F(IlDump, PseudoCDescriptionsWithoutTheDump) {
  il_type* s = make_type(tk_struct);
  s->header.name = copy_string_to_il("P", true);
  // Clears the incomplete mark, so the struct counts as defined and its fields can be listed.
  s->type_flags &= ~tf_incomplete;
  il_type* c = get_integer_type(ik_char);
  il_field* f0 = make_field();
  f0->type = c;
  f0->header.name = copy_string_to_il("a", true);
  il_field* f1 = make_field();
  f1->type = i;
  // The int starts at 4, leaving three bytes after the char. The expected text lists just the two
  // members and says nothing about the gap.
  f1->byte_offset = 4;
  f1->header.name = copy_string_to_il("b", true);
  f0->next = f1;
  s->class_part.first_field = f0;
  file->types = s;
  fe_settings.no_code_generation = 1;
  // The descriptions are requested through the environment. The variable is set right before the
  // call and removed right after it, because it belongs to the whole process and would affect
  // tests that run later.
  setenv("DO_TC37", "1", 1);
  dump_and_translate_tu();
  unsetenv("DO_TC37");
  std::string out = output();
  EXPECT_EQ(out.find("SCOPE"), std::string::npos);  // the dump itself was not asked
  // Every line of the description starts with "@", which sets it apart from other trace output.
  EXPECT_NE(out.find("@class P {\n@  char a;\n@  int b;\n@};\n"), std::string::npos) << out;
}

}  // namespace
