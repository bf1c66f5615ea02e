// Helpers of the assembler tests: assemble a text in-process and look at
// the resulting sections, names and messages.
#ifndef TESTS_ASSEMBLER_ASM_TEST_UTIL_H
#define TESTS_ASSEMBLER_ASM_TEST_UTIL_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_input.h"
#include "assembler/asm_main.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_patch.h"
#include "assembler/asm_section.h"

namespace asmtest {

// A scratch directory for the run's files.
inline std::string ScratchDir() {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/asmtestXXXXXX";
    dir = mkdtemp(tmpl);
  }
  return dir;
}

inline std::string WriteFile(const std::string& name, const std::string& text) {
  std::string path = ScratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Everything written to a capture file, which is closed.
inline std::string TakeCapture(FILE* capture) {
  std::string text;
  std::fflush(capture);
  std::rewind(capture);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, capture)) > 0) text.append(buf, n);
  std::fclose(capture);
  return text;
}

struct Result {
  int status = -1;
  std::string messages;   // what the assembler printed on its message stream
  std::string object;     // path of the object file
};

// Runs the assembler on a command line; messages are captured.
inline Result RunArgs(std::vector<std::string> args) {
  Result r;
  FILE* capture = std::tmpfile();
  daro::AsmSetMessageCapture(capture);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  r.status = daro::AsmMain(int(args.size()), argv.data());
  daro::AsmSetMessageCapture(nullptr);
  r.messages = TakeCapture(capture);
  return r;
}

// Assembles a source text; the assembler's state stays for inspection.
inline Result Assemble(const std::string& text, std::vector<std::string> options = {}) {
  std::string src = WriteFile("input.s", text);
  std::string obj = ScratchDir() + "/input.o";
  std::vector<std::string> args = {"daroduvuza"};
  for (auto& o : options) args.push_back(o);
  args.push_back("-o");
  args.push_back(obj);
  args.push_back(src);
  Result r = RunArgs(args);
  r.object = obj;
  return r;
}

inline daro::AsmSection* FindSection(const char* name) {
  for (daro::AsmSection* s = daro::g_sections_head; s; s = s->next)
    if (std::strcmp(daro::SectionName(s), name) == 0) return s;
  return nullptr;
}

// The stored bytes of a section (insertion blocks are not expanded).
inline std::vector<uint8_t> Bytes(const char* name) {
  std::vector<uint8_t> out;
  daro::AsmSection* s = FindSection(name);
  if (!s) return out;
  for (daro::AsmChunk* c = s->first_chunk; c; c = c->next) out.insert(out.end(), c->data, c->data + c->used);
  return out;
}

inline std::vector<uint8_t> Hex(const char* hex) {
  std::vector<uint8_t> out;
  for (const char* p = hex; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    unsigned v;
    std::sscanf(p, "%2x", &v);
    out.push_back(uint8_t(v));
    p += 2;
  }
  return out;
}

// Whether a section holds exactly the expected bytes, followed only by the
// zero padding that the object writer appends up to the section's alignment.
inline testing::AssertionResult Holds(const char* name, const char* hex) {
  std::vector<uint8_t> got = Bytes(name);
  std::vector<uint8_t> want = Hex(hex);
  daro::AsmSection* s = FindSection(name);
  if (!s) return testing::AssertionFailure() << "no section " << name;
  bool ok = got.size() >= want.size() && std::equal(want.begin(), want.end(), got.begin()) &&
            got.size() - want.size() < s->alignment;
  for (size_t i = want.size(); ok && i < got.size(); ++i) ok = got[i] == 0;
  if (ok) return testing::AssertionSuccess();
  std::string text;
  char b[4];
  for (uint8_t c : got) {
    std::snprintf(b, sizeof b, "%02x ", c);
    text += b;
  }
  return testing::AssertionFailure() << name << " holds " << text;
}

inline std::vector<daro::AsmPatch*> Patches(const char* name) {
  std::vector<daro::AsmPatch*> out;
  daro::AsmSection* s = FindSection(name);
  if (!s) return out;
  for (daro::AsmChunk* c = s->first_chunk; c; c = c->next)
    for (daro::AsmPatch* p = c->first_patch; p; p = p->next) out.push_back(p);
  return out;
}

inline daro::NameEntry* Entry(const char* name) {
  return daro::NametabFindInScopes(daro::NametabInternString(name));
}


// Parses one expression text after an assembly of `setup` (names and
// sections of the setup are visible). status is 0 or 3 (an error).
struct Parsed {
  int status = -1;
  daro::AsmExpr value{};
  std::string messages;
};

inline Parsed ParseExpression(const std::string& text, const std::string& setup = "") {
  Assemble(setup);
  Parsed out;
  static char buffer[4096];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  static daro::AsmExpr* result;
  result = nullptr;
  FILE* capture = std::tmpfile();
  daro::AsmSetMessageCapture(capture);
  daro::AsmSetReadingPhase(false);
  daro::g_cursor = buffer;
  daro::ExpResetPool();
  out.status = daro::AsmCallGuarded([](void*) { result = daro::ExpParseComparison(); }, nullptr);
  daro::AsmSetMessageCapture(nullptr);
  out.messages = TakeCapture(capture);
  if (result) out.value = *result;
  return out;
}

inline std::string Format(const daro::AsmExpr& e) {
  char buf[512];
  daro::ExpFormat(&e, buf, sizeof buf);
  return buf;
}

}  // namespace asmtest

#endif
