// The variables a value reads and whether a statement may change them: the
// two analyses the scalar clean-ups and the loop rewrites ask before they
// move a value across statements.
#include <algorithm>
#include <cstring>
#include <vector>

#include "com/ir/be_types.h"
#include "com/ir/inline_asm.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/irb/scalar_cleanup.h"

bool Var_Set::has(const ST *st) const { return std::find(vars.begin(), vars.end(), st) != vars.end(); }

bool Is_Access_Path(int op) {
  switch (op) {
    case TO_ARRAYELT: case TO_MOS: case TO_SUBSTR: case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F:
    case TO_BYTE8: case TO_BYTE8F: case TO_BYTE16:
      return true;
    default:
      return false;
  }
}

std::vector<ND *> Sequences_Inside_Out(ND *root, bool commas_too, uint32_t min_kids) {
  std::vector<ND *> out;
  std::vector<ND *> work{root};
  while (!work.empty()) {
    ND *n = work.back();
    work.pop_back();
    if ((n->opcode == TO_BLOCK || (commas_too && n->opcode == TO_COMMA)) && n->nkids >= min_kids) out.push_back(n);
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  // Found parents first; each is done after everything inside it.
  std::reverse(out.begin(), out.end());
  return out;
}

namespace {

bool is_call(int op) { return op == TO_CALL || op == TO_VIRTCALL || op == TO_INLINE_CALL; }

bool is_variable(const ND *n) { return n->opcode == TK_ID && n->st && ST_class(n->st) == CLASS_VAR; }

// The object an access path ends at.
const ND *path_base(const ND *n) {
  while (Is_Access_Path(n->opcode) && n->nkids) n = Kid(n, 0);
  return n;
}

constexpr uint32_t through_memory = VV_DEREF | VV_GLOBAL | VV_ADDR_TAKEN;

// A store to `target` may change a value with this set.
bool target_interferes(const Var_Set &set, uint32_t flags, const ND *target) {
  const ND *base = path_base(target);
  if (base->opcode == TK_ID) return set.has(base->st);
  if (base->opcode == TO_DEREF) return (flags & through_memory) != 0;
  return base->nkids != 0;
}

// Whether the subtree names a variable of the set at all.
bool mentions(const Var_Set &set, const ND *root) {
  std::vector<const ND *> work{root};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (n->opcode == TK_ID && set.has(n->st)) return true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

bool call_interferes(const Var_Set &set, uint32_t flags, const ND *call) {
  if (flags & (through_memory | VV_STATIC)) return true;
  // An asm statement may write any operand it names, whatever its form.
  const ST *callee = Direct_Callee_ST(call);
  if (callee && Is_Asm_Pseudo_Name(callee->name)) return mentions(set, call);
  for (uint32_t i = 1; i < call->nkids; ++i) {
    const ND *a = Kid(call, i);
    if (a->opcode == TO_VAL && a->nkids) a = Kid(a, 0);
    if (a->opcode == TO_REF && a->nkids) {
      const ND *o = Kid(a, 0);
      if (o->opcode != TK_ID || set.has(o->st)) return true;
    } else if (a->opcode == TO_ASMOPVAR && a->nkids > 1) {
      const ND *o = Kid(a, 1);
      if (o->opcode == TK_ID && set.has(o->st)) return true;
    }
  }
  return false;
}

bool node_interferes(const Var_Set &set, uint32_t flags, const ND *n) {
  if (flags & VV_READ_MODE) {
    if (n->opcode == TO_DEREF) return (flags & through_memory) != 0;
    return n->opcode == TK_ID && set.has(n->st);
  }
  switch (n->opcode) {
    case TO_LET:
      return n->nkids && target_interferes(set, flags, Kid(n, 0));
    case FN_DO_LOOP: case FN_DO_UNROLLED: case FN_DO_UNROLLED4:
      return n->nkids > 1 && target_interferes(set, flags, Kid(n, 1));
    case TO_CALL: case TO_VIRTCALL: case TO_INLINE_CALL:
      return call_interferes(set, flags, n);
    // The address of a variable of the set, or an operand an asm may
    // write, lets the variable change behind the tree's back.
    case TO_ADDR: case TO_REF: case TO_ASMOPVAR: case OP_MACHINE:
      return mentions(set, n);
    case TK_LABEL: case TO_TABLE_JUMP: case TO_COMPGOTO: case TO_GOTO:
      return true;
    default:
      return false;
  }
}

bool returns_twice_name(const char *name) {
  if (!name) return false;
  if (std::strncmp(name, "__builtin_", 10) == 0) name += 10;
  while (*name == '_') ++name;
  static constexpr const char *names[] = {"setjmp", "sigsetjmp", "savectx", "vfork", "getcontext"};
  for (const char *n : names)
    if (std::strcmp(name, n) == 0) return true;
  return false;
}

}  // namespace

Var_Set Value_Variables(const ND *value) {
  Var_Set s;
  std::vector<const ND *> work{value};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (is_call(n->opcode) || n->opcode == TO_COMMA || n->opcode == TO_LET || n->opcode == OP_MACHINE ||
        n->opcode == TO_ASMOP || n->opcode == TO_ASMOPVAR) {
      s.flags |= VV_UNSAFE;
      return s;
    }
    if (n->opcode == TO_DEREF) s.flags |= VV_DEREF;
    if (is_variable(n)) {
      ST *st = n->st;
      if (st->ty && TY_is_volatile(st->ty)) {
        s.flags |= VV_UNSAFE;
        return s;
      }
      switch (ST_sclass(st)) {
        case SCLASS_SAVED: case SCLASS_STATIC: s.flags |= VV_STATIC; break;
        case SCLASS_COMMON: case SCLASS_EXTERN: case SCLASS_DEFINED: s.flags |= VV_GLOBAL; break;
        default: break;
      }
      if (st->flags_c & C_ADDR_TAKEN) s.flags |= VV_ADDR_TAKEN;
      if (!s.has(st)) s.vars.push_back(st);
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return s;
}

bool Statement_Interferes(const Var_Set &set, uint32_t flags, const ND *statement) {
  std::vector<const ND *> work{statement};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (node_interferes(set, flags, n)) return true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

bool Variable_Unchanged_By(ST *var, const ND *statement) {
  ND id{};
  id.opcode = TK_ID;
  id.st = var;
  const Var_Set s = Value_Variables(&id);
  if (s.flags & VV_UNSAFE) return false;
  return !Statement_Interferes(s, s.flags, statement);
}

std::unordered_set<const ST *> Addressed_Variables(const ND *root) {
  std::unordered_set<const ST *> out;
  // Each item: a node, and whether it is the object of an address.
  std::vector<std::pair<const ND *, bool>> work{{root, false}};
  while (!work.empty()) {
    auto [n, addressed] = work.back();
    work.pop_back();
    const int op = n->opcode;
    if (n->opcode == TK_ID) {
      if (addressed && is_variable(n)) out.insert(n->st);
      continue;
    }
    const ST *callee = op == TO_CALL ? Direct_Callee_ST(n) : nullptr;
    const bool all = addressed || op == TO_ASMOPVAR || (callee && Is_Asm_Pseudo_Name(callee->name));
    for (uint32_t i = 0; i < n->nkids; ++i) {
      bool a = all;
      if (op == TO_ADDR || op == TO_REF) a = true;
      // Below a dereference the address is of what a pointer points at;
      // an index or a comma's earlier operands are plain values.
      if (addressed && (op == TO_DEREF || (Is_Access_Path(op) && i > 0) || (op == TO_COMMA && i + 1 < n->nkids))) a = false;
      work.push_back({Kid(n, i), a});
    }
  }
  return out;
}

bool Tree_Calls_Returns_Twice(const ND *root) {
  std::vector<const ND *> work{root};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (is_call(n->opcode)) {
      const ST *callee = Direct_Callee_ST(n);
      if (callee && ((ST_class(callee) == CLASS_FUNC && (callee->flags_c & 0x8000)) ||
                     returns_twice_name(callee->name) || returns_twice_name(callee->username)))
        return true;
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}
