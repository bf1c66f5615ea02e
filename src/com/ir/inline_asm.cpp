#include "com/ir/inline_asm.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

#include "com/ir/symtab.h"
#include "com/ir/tree.h"

bool Is_Asm_Pseudo_Name(const char *name) {
  return name && (!std::strcmp(name, ASM_PSEUDO_NAME) || !std::strcmp(name, ASM_GNU_PSEUDO_NAME));
}

const Inline_Asm *Inline_Asm_Of_Call(const ND *call) {
  if (!call || call->opcode != TO_CALL || call->nkids < 2) return nullptr;
  const ND *callee = Kid(call, 0);
  if (callee->opcode != TK_ID || !callee->st || !Is_Asm_Pseudo_Name(callee->st->name)) return nullptr;
  const ND *record = Kid(call, 1);
  return record->opcode == TO_ASMOP ? static_cast<const Inline_Asm *>(record->payload) : nullptr;
}

namespace {

bool label_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '.' || c == '_'; }

// Past the blanks and the labels in front of a statement; *named is set
// when one of the labels is not a number.
const char *past_labels(const char *p, bool *named) {
  while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
  for (;;) {
    const char *q = p;
    while (label_char(*q)) ++q;
    if (q == p) break;
    const char *r = q;
    while (*r == ' ' || *r == '\t') ++r;
    if (*r != ':') break;
    for (const char *d = p; d < q; ++d)
      if (!std::isdigit(static_cast<unsigned char>(*d))) *named = true;
    p = r + 1;
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
  }
  return p;
}

}  // namespace

int Count_Asm_Statements(const char *text) {
  int count = 0;
  const char *p = text ? text : "";
  while (*p) {
    // One statement: up to '\n' or ';'; a '#' comment runs to the end of
    // the line. Labels in front of the statement count nothing.
    bool named = false;
    p = past_labels(p, &named);
    if (*p && *p != '\n' && *p != ';' && *p != '#') ++count;
    while (*p && *p != '\n' && *p != ';') {
      if (*p == '#') {
        while (*p && *p != '\n') ++p;
        break;
      }
      ++p;
    }
    if (*p) ++p;
  }
  return count;
}

namespace {

std::unordered_map<std::string, std::string> &asm_function_texts() {
  static std::unordered_map<std::string, std::string> texts;
  return texts;
}

// A numbered local label reference: digits, then 'f' or 'b'.
bool local_label_reference(const std::string &t) {
  size_t i = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  return i > 0 && i + 1 == t.size() && (t[i] == 'f' || t[i] == 'b');
}

}  // namespace

void Set_Asm_Function_Text(const char *code_label, const char *text) {
  if (!code_label || !text) return;
  // Two routines of one name (units joined into one run) would take each
  // other's text: neither is written in place of its calls then.
  auto [it, added] = asm_function_texts().emplace(code_label, text);
  if (!added && it->second != text) it->second.clear();
}

const char *Asm_Function_Text(const char *code_label) {
  if (!code_label) return nullptr;
  auto it = asm_function_texts().find(code_label);
  return it == asm_function_texts().end() || it->second.empty() ? nullptr : it->second.c_str();
}

bool Asm_Text_Can_Stand_In_Call(const char *text) {
  const char *p = text ? text : "";
  while (*p) {
    bool named = false;
    p = past_labels(p, &named);
    if (named) return false;
    // The statement's words: the mnemonic, then the operands.
    const char *end = p;
    while (*end && *end != '\n' && *end != ';' && *end != '#') ++end;
    std::string stmt(p, end);
    const size_t m = stmt.find_first_of(" \t");
    const std::string mnemonic = stmt.substr(0, m);
    if (!mnemonic.empty() && (mnemonic[0] == 'b' || mnemonic[0] == 'B') && mnemonic != "bpermd") {
      // The target is the last operand.
      std::string target = m == std::string::npos ? std::string() : stmt.substr(m);
      const size_t comma = target.find_last_of(',');
      if (comma != std::string::npos) target = target.substr(comma + 1);
      const size_t a = target.find_first_not_of(" \t");
      const size_t b = target.find_last_not_of(" \t");
      target = a == std::string::npos ? std::string() : target.substr(a, b - a + 1);
      if (!local_label_reference(target)) return false;
    }
    if (!mnemonic.empty() && (mnemonic == "rfi" || mnemonic == "sc" || mnemonic[0] == '.')) return false;
    p = end;
    if (*p == '#')
      while (*p && *p != '\n') ++p;
    if (*p) ++p;
  }
  return true;
}
