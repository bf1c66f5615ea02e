// #pragma pack read from source text: the preprocessor keeps each pragma
// for the declaration that follows, whose processing runs the handler.
#include "cfe/types/pragma_pack.h"

#include "cfe/driver/fe_init.h"
#include "cfe/lexer_fixture.h"

namespace {

class PragmaPack : public LexerFixture {
 protected:
  // The per-unit initialisation comes last, after both modules are set up. It is also the step
  // that takes the default packing from the settings, as the last test shows by calling it again.
  void SetUp() override {
    LexerFixture::SetUp();
    init_pragma_module();
    init_pragma_pack_module();
    init_pragma_pack_for_tu();
  }
  void TearDown() override {
    reset_pragma_pack_module();
    LexerFixture::TearDown();
  }
  // Reads the source and runs its pack pragmas in order as the
  // declarations would; answers the packing value after each.
  std::vector<uint32_t> run(const std::string& text) {
    open_source(text);
    scan_all();
    std::vector<pending_pragma*> in_order;
    // Each entry is inserted at the front, so the vector ends up in the reverse of the list's
    // order, which gives source order. Pushes and pops depend on being run in that order.
    for (pending_pragma* p = pending_pragmas; p; p = p->next) in_order.insert(in_order.begin(), p);
    pending_pragmas = nullptr;
    std::vector<uint32_t> values;
    for (pending_pragma* p : in_order) {
      if (p->descriptor->kind != pk_pack) continue;
      auto handler = callback_as<pragma_handler>(p->descriptor->handler_slot);
      EXPECT_EQ(handler, &handle_pragma_pack);
      handler(p);
      values.push_back(current_pack_alignment());
    }
    return values;
  }
  void gnu() {
    configure([](front_end_settings& s) { s.gnu_c_mode = 1; });
    lexer_settings.gnu_mode = true;
  }
  void microsoft() {
    configure([](front_end_settings& s) { s.microsoft_mode = 1; });
  }
};

using values = std::vector<uint32_t>;

// A value of 0 means no packing is in force. The push saves that 0 before setting 1, and the pop
// brings it back.
TEST_F(PragmaPack, SetResetPushAndPop) {
  EXPECT_EQ(run("#pragma pack(2)\nint a;\n#pragma pack()\nint b;\n#pragma pack(push, 1)\nint c;\n"
                "#pragma pack(pop)\nint d;\n"),
            (values{2, 0, 1, 0}));
  EXPECT_EQ(output(), "");
}

// Pushing a saves 8 and pushing b saves 2. Popping to a discards b's entry as well and restores
// the 8 saved with a, not the 2. The last pop then finds an empty stack, reports it and leaves 8
// in place.
TEST_F(PragmaPack, PopToANamedEntryPopsEverythingAbove) {
  EXPECT_EQ(run("#pragma pack(8)\nint x;\n#pragma pack(push, a, 2)\nint a;\n#pragma pack(push, b, 4)\n"
                "int b;\n#pragma pack(pop, a)\nint c;\n#pragma pack(pop)\nint d;\n"),
            (values{8, 2, 4, 8, 8}));
  std::string out = output();
  EXPECT_NE(out.find("empty pack alignment stack"), std::string::npos) << out;
}

TEST_F(PragmaPack, ShowReportsTheValue) {
  run("#pragma pack(show)\nint a;\n#pragma pack(4)\nint b;\n#pragma pack(show)\nint c;\n");
  std::string out = output();
  EXPECT_NE(out.find("current value of pragma pack is not set"), std::string::npos) << out;
  EXPECT_NE(out.find("current value of pragma pack is 4"), std::string::npos) << out;
}

// By default an unknown name is an error and nothing is popped, so the value stays 2. In Microsoft
// mode it is a warning and the top entry goes, which restores 4.
TEST_F(PragmaPack, UnknownIdentifierOnPopByMode) {
  EXPECT_EQ(run("#pragma pack(push, 2)\nint a;\n#pragma pack(pop, never)\nint b;\n"),
            (values{2, 2}));
  std::string out = output();
  EXPECT_NE(out.find("error"), std::string::npos) << out;
  EXPECT_NE(out.find("\"never\" not found on pack alignment stack"), std::string::npos) << out;
  microsoft();
  // The push of the first run was never popped, so the stack is reset before the second run.
  reset_pragma_pack_module();
  EXPECT_EQ(run("#pragma pack(4)\nint x;\n#pragma pack(push, 2)\nint a;\n#pragma pack(pop, never)\nint b;\n"),
            (values{4, 2, 4}));  // the unknown name still pops the top entry
  out = output();
  EXPECT_NE(out.find("warning"), std::string::npos) << out;
}

// Each rejected value leaves 0, and the pack(2) in between makes that change visible. 4294967296
// is 2^32, which would also become 0 if merely cut to 32 bits, so the count of four messages is
// what proves the check. 0x10000000 is accepted while 0x20000000 is not.
TEST_F(PragmaPack, InvalidValuesAreCheckedBeforeTheyAreStored) {
  // Not a power of two; too large for a packing value; beyond 64 bits.
  EXPECT_EQ(run("#pragma pack(2)\nint a;\n#pragma pack(3)\nint b;\n#pragma pack(2)\nint c;\n"
                "#pragma pack(4294967296)\nint d;\n#pragma pack(2)\nint e;\n"
                "#pragma pack(0x20000000)\nint f;\n#pragma pack(0x10000000)\nint g;\n"
                "#pragma pack(99999999999999999999)\nint h;\n"),
            (values{2, 0, 2, 0, 2, 0, 0x10000000, 0}));
  std::string out = output();
  size_t count = 0;
  for (size_t at = out.find("invalid packing alignment value"); at != std::string::npos;
       at = out.find("invalid packing alignment value", at + 1))
    ++count;
  EXPECT_EQ(count, 4u) << out;
  microsoft();
  reset_pragma_pack_module();
  // In Microsoft mode an invalid value only draws a warning and the packing in force, 4, is kept
  // instead of being dropped to 0.
  EXPECT_EQ(run("#pragma pack(4)\nint a;\n#pragma pack(3)\nint b;\n"), (values{4, 4}));
  EXPECT_NE(output().find("warning"), std::string::npos);
}

TEST_F(PragmaPack, GnuModesAcceptZeroAndIgnoreTwoNumbers) {
  gnu();
  EXPECT_EQ(run("#pragma pack(4)\nint a;\n#pragma pack(0)\nint b;\n#pragma pack(2)\nint c;\n"
                "#pragma pack(4 8)\nint d;\n"),
            (values{4, 0, 2, 2}));
  std::string out = output();
  EXPECT_NE(out.find("pragma ignored"), std::string::npos) << out;
}

TEST_F(PragmaPack, SyntaxErrors) {
  run("#pragma pack 2\nint a;\n#pragma pack(x)\nint b;\n#pragma pack(4\nint c;\n");
  std::string out = output();
  EXPECT_NE(out.find("expected a \"(\""), std::string::npos) << out;
  EXPECT_NE(out.find("expected an integer constant"), std::string::npos) << out;
  EXPECT_NE(out.find("expected a \")\""), std::string::npos) << out;
}

TEST_F(PragmaPack, SavedStateIsRestoredAfterADefinition) {
  run("#pragma pack(push, 2)\nint a;\n");
  pack_state_save saved;
  // Saving also installs the given value and an empty stack, so a definition handled in between
  // cannot pop entries that belong to the code around it. Restoring brings back both the value and
  // the entries.
  save_pack_state(&saved, 8);
  EXPECT_EQ(current_pack_alignment(), 8u);
  EXPECT_EQ(find_pack_entry(nullptr), nullptr);
  restore_pack_state(&saved);
  EXPECT_EQ(current_pack_alignment(), 2u);
  ASSERT_NE(find_pack_entry(nullptr), nullptr);
  fe_settings.default_pack_alignment = 4;
  init_pragma_pack_for_tu();
  EXPECT_EQ(default_pack_alignment(), 4u);
  // The settings are global, so the default is put back for the tests that follow.
  fe_settings.default_pack_alignment = 0;
}

}  // namespace
