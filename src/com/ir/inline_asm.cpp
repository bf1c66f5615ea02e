#include "com/ir/inline_asm.h"

#include <cctype>
#include <cstring>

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

}  // namespace

int Count_Asm_Statements(const char *text) {
  int count = 0;
  const char *p = text ? text : "";
  while (*p) {
    // One statement: up to '\n' or ';'; a '#' comment runs to the end of the line.
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    // Labels in front of the statement count nothing.
    for (;;) {
      const char *q = p;
      while (label_char(*q)) ++q;
      if (q == p) break;
      const char *r = q;
      while (*r == ' ' || *r == '\t') ++r;
      if (*r != ':') break;
      p = r + 1;
      while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    }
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
