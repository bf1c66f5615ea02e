// Intrinsic functions of the target (internal errors name "builtin.c").
#include "pwr/cor/intrinsic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"
#include "pwr/cor/vector_intrinsics.h"

namespace {

const Intrinsic_Row rows[] = {
#define INTRINSIC(n, p, s, op, size, nops, lits, fl) {n, p, s, op, size, nops, lits, fl, true},
#define INTRINSIC_PENDING(n) {n, 0, "", 0, 0, 0, 0, "", false},
#include "pwr/cor/intrinsics.def"
#undef INTRINSIC
#undef INTRINSIC_PENDING
};
constexpr size_t row_count = sizeof rows / sizeof rows[0];

// Machine operations the translator builds itself (prefetch forms).
const Intrinsic_Row translator_rows[] = {
    {"__dcbt_TH", 3, "vPii", MOP_dcbt3, 4, 3, 0x6, "n", true},
};

bool has_flag(const Intrinsic_Row &r, char f) { return std::strchr(r.flags, f) != nullptr; }

// The operand under a TO_VAL.
ND *value_of(ND *n) { return n->opcode == TO_VAL && n->nkids ? Kid(n, 0) : n; }

bool constant_of(ND *n, int64_t *v) {
  TCON c;
  int b = Is_Const_Node(value_of(n), &c);
  if (!b || BETYPE_Is_Float(b)) return false;
  *v = Targ_To_Host_64(c);
  return true;
}

// Whether a type fits a shape letter. Integers of 4 bytes or less agree
// with each other whatever their signedness (the prototype the front end
// declared has already converted the argument).
bool fits_letter(char c, const TY *ty, bool result) {
  if (c == 'v') return result;  // a value nobody uses is not produced
  if (!ty) return false;
  const int b = ty->kind == KIND_SCALAR ? TY_BETYPE(ty) : BETYPE_BAD;
  switch (c) {
    case 'i': case 'u': case 'l': case 'm': case 'h':
      return BETYPE_Is_Integer(b) && ty->size <= 4 && (!result || ty->size == (c == 'h' ? 2 : 4));
    case 'L': case 'M': case '8': return BETYPE_Is_Integer(b) && ty->size == 8;
    case '4': return BETYPE_Is_Integer(b) && (result ? ty->size == 4 : ty->size <= 4);
    case '1': case '2': return BETYPE_Is_Integer(b) && (result ? ty->size == c - '0' : ty->size <= 4);
    case 'B': case 'z': return BETYPE_Is_Integer(b) && ty->size <= 4;
    case 'f': return b == BETYPE_R4;
    case 'd': return b == BETYPE_R8;
    case 'p': case 'P': case 'w': case 'W': return ty->kind == KIND_POINTER || (BETYPE_Is_Integer(b) && ty->size == 4);
    case 'X': return b == BETYPE_V16;
  }
  return false;
}

TY *ty_of_letter(char c) {
  switch (c) {
    case 'i': case '4': case 'B': return BETYPE_TY(BETYPE_I4);
    case '1': return BETYPE_TY(BETYPE_U1);
    case '2': return BETYPE_TY(BETYPE_I2);
    case '8': return BETYPE_TY(BETYPE_I8);
    case 'u': case 'm': case 'p': case 'P': case 'w': return BETYPE_TY(BETYPE_U4);
    case 'h': return BETYPE_TY(BETYPE_U2);
    case 'L': return BETYPE_TY(BETYPE_I8);
    case 'M': return BETYPE_TY(BETYPE_U8);
    case 'f': return BETYPE_TY(BETYPE_R4);
    case 'd': return BETYPE_TY(BETYPE_R8);
    case 'X': return BETYPE_TY(BETYPE_V16);
  }
  return BETYPE_TY(BETYPE_I4);
}

const char *callee_name(const ND *call) {
  const ST *st = Direct_Callee_ST(call);
  if (!st) return nullptr;
  return st->username ? st->username : st->name;
}

// Reports name the tree's own source position while it is built.
struct Position_Of {
  int32_t saved = current_src_pos;
  explicit Position_Of(const ND *n) {
    if (n->line) current_src_pos = n->line;
  }
  ~Position_Of() { current_src_pos = saved; }
};

[[noreturn]] void stop(const char *text) {
  Error_At_Current_Pos("%s", text);
  Terminate_Compilation();
}

TN *lit(int64_t v) { return Gen_Lit_TN((int32_t)v, 4); }

TN *append(ND *node, int op, TN *result, int size, int count, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr,
           TN *d = nullptr) {
  INS *ins = Gen_Op_INS(node, op, result, size, true, false, count, a, b, c, d);
  Append_INS(ins);
  return ins->result;
}

// "__reg", "__freg", "__vreg": the register's number, a constant 0..31.
int register_number(ND *node, const char *message) {
  int64_t n;
  if (node->nkids < 2 || !constant_of(Kid(node, 1), &n) || n < 0 || n > 31) stop(message);
  return (int)n;
}

TN *register_read(ND *node, int mop) {
  if (mop == MOP_reg) {
    int n = register_number(node, "reg expects constant 0..31");
    if (n == 1 && Irb_TNs().stack) return Irb_TNs().stack;
    if (n == 13 && Irb_TNs().r13) return Irb_TNs().r13;
    char name[8];
    std::snprintf(name, sizeof name, n == 2 ? "rtoc" : "r%d", n);
    if (!Reg_By_Name(name)) stop("bad register number");
    return append(node, OP_MACHINE, nullptr, 8, 2, lit(MOP_reg), lit(n));
  }
  int n = register_number(node, "freg/vreg expects constant 0..31");
  if (mop == MOP_vreg) subsystem_not_available("reading a vector register (__vreg)");
  TN *t = append(node, OP_MACHINE, nullptr, 8, 2, lit(MOP_freg), lit(n));
  t->flags |= TN_FLOAT;
  return t;
}

// k chained loads of the back chain from the stack pointer.
TN *back_chain(ND *node, TN *from, int64_t k) {
  for (int64_t i = 0; i < k; ++i) from = append(node, OP_MACHINE, nullptr, 8, 3, lit(MOP_ld), from, lit(0));
  return from;
}

TN *frame_or_return_address(ND *node, int mop) {
  const bool frame = mop == MOP_frame_address;
  const char *message =
      frame ? "invalid argument to __builtin_frame_address" : "invalid argument to __builtin_return_address";
  int64_t k = 0;
  if (node->nkids > 2 || (node->nkids == 2 && (!constant_of(Kid(node, 1), &k) || k < 0))) stop(message);
  TN *sp = Irb_TNs().stack;
  if (frame) return k == 0 ? sp : back_chain(node, sp, k);
  if (k == 0) return append(node, OP_MACHINE, nullptr, 8, 1, lit(MOP_return_address));
  TN *chain = back_chain(node, sp, k + 1);
  return append(node, OP_MACHINE, nullptr, 8, 3, lit(MOP_ld), chain, lit(16));
}

// The memory order of an atomic call (argument `kid`): a constant is a
// literal the macros read; one known only at run time is evaluated (the
// macros then order fully), and a call without one is sequentially
// consistent.
TN *order_operand(ND *node, uint32_t kid) {
  if (kid >= node->nkids) return lit(5);
  ND *order_arg = value_of(Kid(node, kid));
  int64_t v;
  return constant_of(order_arg, &v) ? lit(v) : Irb_Expr(order_arg);
}

// The word holding a byte or halfword at address a, and the field's shift
// within it (big-endian: byte k of the word starts at bit 8 * (3 - k) from
// the right).
struct Field_Place {
  TN *word, *shift;
};
Field_Place field_place(ND *node, TN *a, int bytes) {
  const int in_word = 4 - bytes;
  TN *low = append(node, OP_BAND, nullptr, 4, 2, a, lit(in_word));
  TN *shift = append(node, OP_LSHL, nullptr, 4, 2, append(node, OP_BXOR, nullptr, 4, 2, low, lit(in_word)), lit(3));
  return {append(node, OP_BAND, nullptr, 4, 2, a, lit(-4)), shift};
}

// An atomic access to a byte or halfword: the reservation is on its word,
// so the operands are that word's address, the field's bits within the
// word, the field's shift and the memory order. A byte's test-and-set takes
// the field's lowest bit; a read-modify-write takes the value shifted into
// the field and the mask.
TN *subword_access(ND *node, const Intrinsic_Row &row, int mop) {
  const bool test_and_set = has_flag(row, 'b');
  const int bytes = test_and_set ? 1 : row.shape[0] - '0';
  TN *a = Irb_Expr(value_of(Kid(node, 1)));
  TN *value = test_and_set ? nullptr : Irb_Expr(value_of(Kid(node, 2)));
  TN *order = order_operand(node, test_and_set ? 2 : 3);
  const Field_Place at = field_place(node, a, bytes);
  INS *ins;
  if (test_and_set) {
    TN *bit = append(node, OP_LSHL, nullptr, 4, 2, lit(1), at.shift);
    ins = Gen_Op_INS(node, OP_MACHINE, nullptr, row.size, true, false, 5, lit(mop), at.word, bit, at.shift, order);
  } else {
    TN *field = append(node, OP_LSHL, nullptr, 4, 2, value, at.shift);
    TN *mask = append(node, OP_LSHL, nullptr, 4, 2, lit(bytes == 1 ? 0xff : 0xffff), at.shift);
    ins = Gen_Op_INS(node, OP_MACHINE, nullptr, row.size, true, false, 6, lit(mop), at.word, field, mask, at.shift,
                     order);
  }
  Append_INS(ins);
  ins->result->flags |= TN_VOLATILE;
  ins->result->flags &= ~TN_FLOAT;
  return ins->result;
}

// A compare-and-swap of a byte or halfword: on its word, with the expected
// (for compare-exchange, the pointer to it) and new values placed in the
// field, the field's shift and the memory order (the strongest when the
// call has none).
TN *subword_compare_swap(ND *node, const Intrinsic_Row &row, int mop) {
  const bool exchange = has_flag(row, 'c');
  const int bytes = row.shape[exchange ? 3 : 2] - '0';
  TN *a = Irb_Expr(value_of(Kid(node, 1)));
  TN *expected = Irb_Expr(value_of(Kid(node, 2)));
  TN *desired = Irb_Expr(value_of(Kid(node, 3)));
  TN *order = order_operand(node, 4);
  const Field_Place at = field_place(node, a, bytes);
  auto field = [&](TN *value) {
    TN *masked = append(node, OP_BAND, nullptr, 4, 2, value, lit(bytes == 1 ? 0xff : 0xffff));
    return append(node, OP_LSHL, nullptr, 4, 2, masked, at.shift);
  };
  if (!exchange) expected = field(expected);
  INS *ins = Gen_Op_INS(node, OP_MACHINE, nullptr, row.size, true, false, 6, lit(mop), at.word, expected,
                        field(desired), at.shift, order);
  Append_INS(ins);
  ins->result->flags |= TN_VOLATILE;
  ins->result->flags &= ~TN_FLOAT;
  return ins->result;
}

}  // namespace

const Intrinsic_Row *Find_Intrinsic(size_t length, const char *name) {
  // The bounds are those of the table's names (the longest has 39).
  static const size_t longest = [] {
    size_t n = 0;
    for (const Intrinsic_Row &r : rows) n = std::max(n, std::strlen(r.name));
    return n;
  }();
  if (length < 5 || length > longest) return nullptr;
  const std::string_view key(name, length);
  size_t lo = 0, hi = row_count;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    int c = key.compare(rows[mid].name);
    if (c == 0) return &rows[mid];
    if (c < 0) hi = mid;
    else lo = mid + 1;
  }
  return nullptr;
}

const Intrinsic_Row *Next_Intrinsic_Row(const Intrinsic_Row *cursor) {
  if (!cursor) return &rows[0];
  return cursor + 1 < rows + row_count ? cursor + 1 : nullptr;
}

const Intrinsic_Row *Intrinsic_Row_Of_Operation(int operation) {
  for (const Intrinsic_Row &r : rows)
    if (r.built && r.operation == operation) return &r;
  for (const Intrinsic_Row &r : translator_rows)
    if (r.operation == operation) return &r;
  return nullptr;
}

const Intrinsic_Row *Match_Intrinsic_Call(ND *call) {
  Position_Of p(call);
  const char *name = callee_name(call);
  if (!name) return nullptr;
  if (name[0] == '_' && name[1] == 'Z' && ((name[2] == 'N') || (name[2] == 'S' && name[3] == 't'))) return nullptr;
  const Intrinsic_Row *row = Find_Intrinsic(std::strlen(name), name);
  if (!row) return nullptr;
  if (!row->built) {
    // Vector operations need the vector unit's types, which C programs
    // here do not have: such a name is an ordinary routine.
    if (std::strncmp(name, "vec_", 4) == 0) return nullptr;
    std::string what = std::string("the intrinsic \"") + name + "\"";
    subsystem_not_available(what.c_str());
  }
  if (row->params < 0) return row;
  const int n = (int)call->nkids - 1;
  if (row->params != n) return nullptr;
  bool ok = fits_letter(row->shape[0], Tree_TY(call), true);
  for (int i = 0; ok && i < n; ++i) ok = fits_letter(row->shape[i + 1], Tree_TY(value_of(Kid(call, i + 1))), false);
  if (!ok) {
    Error_At_Current_Pos("argument types do not match for intrinsic function \"%s\"", name);
    return nullptr;
  }
  return row;
}

bool Expand_Builtin_Call(ND *call) {
  const Intrinsic_Row *row = Match_Intrinsic_Call(call);
  if (!row) return false;
  const int32_t saved_line = Cur_Src_Line;
  Cur_Src_Line = call->line;
  uint32_t nargs = call->nkids - 1;
  ND *args[8] = {};
  for (uint32_t i = 0; i < nargs && i < 8; ++i) args[i] = Kid(call, i + 1);
  if (nargs > 8) {
    SET_ERROR_SITE("builtin", 1);
    Internal_Error("Too many builtin args %d", (int)nargs);
  }
  if (has_flag(*row, 'k')) {
    // Whether objects of a size are always lock free: the sizes every
    // operation covers, for any object of that size (every such object is
    // aligned to it).
    int64_t size;
    if (!constant_of(args[0], &size)) {
      Error_At_Current_Pos("non-constant argument 1 to \"%s\"", row->name);
      Terminate_Compilation();
    }
    *call = *Make_Int_Const_Node(size == 1 || size == 2 || size == 4 || size == 8, BETYPE_I4);
    Cur_Src_Line = saved_line;
    return true;
  }
  if (row->operation < FIRST_MACHINE_OP) {
    // An ACIR operator: its operands are the argument values.
    ND *kids[8];
    for (uint32_t i = 0; i < nargs; ++i) kids[i] = value_of(args[i]);
    *call = *Make_Node_N(row->operation, nargs, kids, call->line);
  } else {
    // Address operands: the pointer zero-extended, the offset sign-extended.
    if (has_flag(*row, 'l') || has_flag(*row, 's') || has_flag(*row, 'a')) {
      const uint32_t first = has_flag(*row, 's') ? 1 : 0;
      if (first + 2 != nargs) {
        SET_ERROR_SITE("builtin", 2);
        Internal_Error("Too many builtin args %d", (int)nargs);
      }
      for (uint32_t i = first; i < first + 2; ++i) {
        const bool pointer = row->shape[i + 1] == 'p' || row->shape[i + 1] == 'P';
        ND *v = Fold_Node_1(pointer ? OP_COPY4Z : OP_COPY4S, value_of(args[i]), call->line);
        args[i] = Make_Node_1(TO_VAL, v, call->line);
      }
    }
    if (has_flag(*row, 'x')) {
      // The object's address (and the expected value's), zero-extended
      // like every computed address.
      for (uint32_t i = 0; i < nargs; ++i) {
        const char c = row->shape[i + 1];
        if (c == 'w' || c == 'W')
          args[i] = Make_Node_1(TO_VAL, Fold_Node_1(OP_COPY4Z, value_of(args[i]), call->line), call->line);
      }
    }
    if (has_flag(*row, 'Z')) {
      // Clearing stores a zero byte.
      args[2] = args[1];
      args[1] = Make_Node_1(TO_VAL, Make_Int_Const_Node(0, BETYPE_I4), call->line);
      nargs = 3;
    }
    if (has_flag(*row, 'c')) {
      // Compare-exchange: the loop is always the strong one, and a failed
      // comparison is ordered as the success order asks (never weaker than
      // the failure order): the weak flag and failure order only choose.
      int64_t v;
      if (!constant_of(args[3], &v) || !constant_of(args[5], &v))
        subsystem_not_available("a compare-exchange with a weak flag or failure order known only at run time");
      args[3] = args[4];
      nargs = 4;
    }
    ND *kids[9];
    kids[0] = Make_Int_Const_Node(row->operation, BETYPE_I4);
    for (uint32_t i = 0; i < nargs; ++i) kids[i + 1] = args[i];
    *call = *Make_Node_N(OP_MACHINE, nargs + 1, kids, call->line);
  }
  Cur_Src_Line = saved_line;
  return true;
}

TN *Irb_Intrinsic(ND *node, bool value_needed) {
  Position_Of p(node);
  int64_t mop = 0;
  if (node->nkids < 1 || !constant_of(Kid(node, 0), &mop)) {
    SET_ERROR_SITE("builtin", 3);
    Internal_Error("OP_MACHINE without its operation");
  }
  for (uint32_t i = 1; i < node->nkids; ++i) Irb_Find_Call(value_of(Kid(node, i)));
  switch (mop) {
    case MOP_reg: case MOP_freg: case MOP_vreg: return register_read(node, (int)mop);
    case MOP_frame_address: case MOP_return_address: return frame_or_return_address(node, (int)mop);
  }
  if (TN *t = Irb_Vector_Intrinsic(node, (int)mop)) return t;
  const Intrinsic_Row *row = Intrinsic_Row_Of_Operation((int)mop);
  if (!row) {
    std::string what = "the machine operation " + std::string(MD_Op_Name((int)mop)) + " as an intrinsic";
    subsystem_not_available(what.c_str());
  }
  if (has_flag(*row, 'b') || has_flag(*row, 'm')) return subword_access(node, *row, (int)mop);
  if (has_flag(*row, 'q')) return subword_compare_swap(node, *row, (int)mop);
  const int count = row->nopnds;
  if ((int)node->nkids - 1 > count) {
    Error_At_Current_Pos("Wrong number of parameters for intrinsic (should have %d)", count);
    Terminate_Compilation();
  }
  TN *ops[6] = {};
  for (int i = 1; i <= count; ++i) {
    if (i >= (int)node->nkids) {
      // The __sync forms carry no memory order: theirs is the strongest.
      ops[i - 1] = lit(i == count && has_flag(*row, 'o') ? 5 : 0);
      continue;
    }
    ND *arg = value_of(Kid(node, i));
    int64_t v;
    if (i == count && has_flag(*row, 'o')) {
      // The memory order: a constant is a literal the macro reads; one
      // known only at run time is evaluated, and the macro orders fully.
      ops[i - 1] = constant_of(arg, &v) ? lit(v) : Irb_Expr(arg);
    } else if (row->literals & (1u << (i - 1))) {
      if (!constant_of(arg, &v)) {
        Error_At_Current_Pos("intrinsic \"%s\" needs a constant as argument %d", row->name, i);
        Terminate_Compilation();
      }
      ops[i - 1] = lit(v);
    } else {
      ops[i - 1] = Irb_Expr(arg);
    }
  }
  const bool no_value = has_flag(*row, 'n');
  if (no_value && value_needed) {
    const Op_Desc *d = Op_Desc_Of((int)mop);
    if (d && d->mnemonic) Error_At_Current_Pos("Intrinsic for instruction \"%s\" does not produce a value", d->mnemonic);
    else Error_At_Current_Pos("Intrinsic does not produce a value");
  }
  INS *ins = Gen_Op_INS(node, no_value ? OP_VMACHINE : OP_MACHINE, nullptr, row->size, true, false, count + 1,
                        lit(mop), ops[0], ops[1], ops[2], ops[3], ops[4]);
  Append_INS(ins);
  TN *r = ins->result;
  if (no_value) r->flags |= TN_DUMMY;
  if (has_flag(*row, 'l') || has_flag(*row, 's') || has_flag(*row, 'x')) r->flags |= TN_VOLATILE;
  const char res = row->shape[0];
  if (res == 'f' || res == 'd') r->flags |= TN_FLOAT;
  else r->flags &= ~TN_FLOAT;
  return r;
}

TY *Intrinsic_Result_TY(const ND *node) {
  TCON c;
  if (node->nkids < 1 || !Is_Const_Node(Kid(const_cast<ND *>(node), 0), &c)) return BETYPE_TY(BETYPE_I4);
  const int mop = Targ_To_Host(c);
  switch (mop) {
    case MOP_reg: case MOP_ld: return BETYPE_TY(BETYPE_I8);
    case MOP_freg: return BETYPE_TY(BETYPE_R8);
    case MOP_vreg: return BETYPE_TY(BETYPE_V16);
    case MOP_frame_address: case MOP_return_address: return BETYPE_TY(BETYPE_U4);
  }
  const Intrinsic_Row *row = Intrinsic_Row_Of_Operation(mop);
  return ty_of_letter(row ? row->shape[0] : 'i');
}

void Install_Intrinsic_Hooks() {
  Vector_Type_Hooks hooks{};
  hooks.machine_result = Intrinsic_Result_TY;
  Install_Vector_Type_Hooks(hooks);
}
