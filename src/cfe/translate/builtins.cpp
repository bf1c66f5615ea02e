/*
 * Replaces calls of builtins and of a few library routines by trees that do the work in line.
 * expand_builtin_call looks at the callee's name and hands the call to the matching expander,
 * which translates the arguments, usually into temporaries so that they are evaluated once, and
 * builds the tree around them. A null result means that no tree was made: the name or the
 * arguments do not qualify, or an error was reported. The block union type and the records of
 * variable-length arrays stay in S between calls. reset_vla_allocations drops the records alone,
 * and vla_deallocate accepts a variable only after vla_allocate has recorded it.
 */
#include "cfe/translate/builtins.h"

#include <cstring>
#include <string>
#include <vector>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_call.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_init.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/addr_align.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "pwr/cor/md/md.h"

namespace {

void site(int line) { SET_ERROR_SITE("builtins", line); }

// These go in as the first kid of an OP_MACHINE node, as an int constant, and tell which
// instruction the node stands for.
constexpr int MOP_dcbt = 995;
constexpr int MOP_dcbt3 = 996;
constexpr int MOP_dcbtst = 998;
constexpr int MOP_mftb = 1007;

// Ties a variable-length array's variable to the temporary that holds the stack pointer from just
// before its storage was taken. Putting that value back releases the array and whatever was taken
// from the stack after it.
struct vla_rec {
  il_variable* variable;
  ST* saved_sp;
};

// The union types are made on first use and then kept, while vlas grows until
// reset_vla_allocations. block_element picks from members by position, so their order, widest
// first, must not change.
struct builtin_state {
  TY* block_union = nullptr;
  TY* block_union_ptr = nullptr;
  FLD* members[4] = {};  // i8, i4, i2, i1
  std::vector<vla_rec> vlas;
};

builtin_state S;

ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }
ND* u4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_U4); }

// Operand a of a call is the callee, so the arguments start at operand b and are chained by next.
// A call without arguments gives an empty vector, so test the size before indexing.
std::vector<il_expr_node*> arguments(il_expr_node* call) {
  std::vector<il_expr_node*> args;
  for (il_expr_node* a = operand_b(call); a; a = a->next) args.push_back(a);
  return args;
}

// A name on the inline list wins, even over the noinline list and with deflib off. Otherwise
// deflib must be on and the name must not be on the noinline list.
bool library_inlining(const char* name) {
  if (ctrl_list_contains(CTRL_inline, name)) return true;
  return ctrl_num(CTRL_deflib) != 0 && !ctrl_list_contains(CTRL_noinline, name);
}

// Goes through nested casts down to the first operand that is not one; a null expression comes
// back as null.
il_expr_node* strip_casts(il_expr_node* e) {
  while (e && e->kind == enk_operation && e->operation.op == eok_cast) e = operand_a(e);
  return e;
}

// The string literal an argument points at, or null.
il_constant* string_literal_argument(il_expr_node* e) {
  e = strip_casts(e);
  if (!e) return nullptr;
  // First form: an address constant whose base is the literal. The offset must be 0, since an
  // argument such as "abc" + 1 starts inside the literal and its text and length would not fit the
  // copy.
  if (e->kind == enk_constant && e->constant && e->constant->kind == ck_address &&
      (e->constant->address.base_kind == abk_constant || e->constant->address.base_kind == abk_nonstring_constant) &&
      e->constant->address.offset == 0) {
    il_constant* s = static_cast<il_constant*>(e->constant->address.base);
    return s && s->kind == ck_string ? s : nullptr;
  }
  // Second form: the literal still stands as an array under an explicit array-to-pointer
  // conversion.
  if (e->kind == enk_operation && e->operation.op == eok_array_to_pointer) {
    il_expr_node* a = operand_a(e);
    if (a && a->kind == enk_constant && a->constant && a->constant->kind == ck_string) return a->constant;
  }
  return nullptr;
}

// The piece size at a running offset with `left` bytes to go.
int piece_size(int32_t offset, int32_t left) {
  // Picks the widest of 4, 2 and 1 that the offset is aligned for and that still fits. With offset
  // 1 and 7 bytes left the sizes are 1, then 2 at offset 2, then 4 at offset 4. At offset 4 with 3
  // left they are 2 and 1.
  if (offset % 4 != 0 || left < 4) return (offset % 2 != 0 || left == 1) ? 1 : 2;
  return 4;
}

TY* piece_ty(int size) { return BETYPE_TY(size == 1 ? BETYPE_I1 : size == 2 ? BETYPE_I2 : BETYPE_I4); }

ND* make_list(int opcode, const std::vector<const ND*>& kids) {
  return Make_Node_N(opcode, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
}

// Builds, once, a 32-byte union of four arrays over the same storage: 4 elements of 8 bytes, 8 of
// 4, 16 of 2 and 32 of 1. Later calls return at once and share the type.
void make_block_union_ty() {
  if (S.block_union) return;
  TY* u = New_TY_Of_Kind(0, FETYPE_UNION, KIND_STRUCT);
  u->size = 32;
  u->align = 8;
  const char* names[4] = {"i8", "i4", "i2", "i1"};
  const int betypes[4] = {BETYPE_I8, BETYPE_I4, BETYPE_I2, BETYPE_I1};
  FLD* last = nullptr;
  for (int i = 0; i < 4; ++i) {
    TY* elem = BETYPE_TY(betypes[i]);
    last = Add_TY_Field(last, u, Find_Derived_TY(elem, 32 / elem->size), FLD_FIELD, names[i], 0);
    S.members[i] = last;
  }
  S.block_union = u;
  S.block_union_ptr = Make_Ptr_TY(u);
}

// blk(p).iN[k]: N 8, 4, 2 or 1.
ND* block_element(ND* p, int bytes, ND* k) {
  make_block_union_ty();
  const int m = bytes == 8 ? 0 : bytes == 4 ? 1 : bytes == 2 ? 2 : 3;
  // p may be an integer address as well as a pointer, as the conversion makes it a pointer to the
  // union. The arrays overlay each other, so the element lies at p + bytes * k: with bytes 4 and k
  // 3 that is byte 12.
  ND* u = Make_Node_1(TO_DEREF, Promote_Type(p, S.block_union_ptr), Cur_Src_Line);
  ND* member = Make_Node_2(TO_MOS, u, Make_FLD_Node(S.members[m]), Cur_Src_Line);
  return Make_Node_2(TO_ARRAYELT, member, k, Cur_Src_Line);
}

// Copies a literal source by a run of constant stores. It declines, leaving null, unless the
// source is a literal of character kind 0 and the place of the destination is known, because the
// store widths depend on its offset.
ND* expand_strcpy(il_expr_node* call, bool want) {
  if (!library_inlining("strcpy")) return nullptr;
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() != 2) return nullptr;
  il_constant* s = string_literal_argument(args[1]);
  if (!s || string_char_kind(s) != 0) return nullptr;
  ND* d = tran_expr(args[0], TE_VALUE);
  if (!d) return nullptr;
  if (tran.trace_mask & 0x80) XPRINT(d, "dest of strcpy");
  int32_t offset = -1, size = -1;
  // Both values start at -1, and a negative one afterwards is taken as an unknown place.
  Address_Of_Expr(d, 7, &offset, &size);
  if (offset < 0 || size < 0) return nullptr;
  // Exactly the string and its terminator: the byte after it belongs to
  // the program.
  const int32_t length = static_cast<int32_t>(s->string.length);
  TY* bp = Make_Ptr_TY(BETYPE_TY(BETYPE_I1));
  ND* r = Gen_Radical_Var(bp);
  std::vector<const ND*> kids;
  // The destination goes into r first, so its side effects happen once however many stores follow,
  // and r still has the start address for the result.
  kids.push_back(Make_Node_2(TO_LET, Copy_Node(r), Promote_Type(d, bp), Cur_Src_Line));
  const unsigned char* text = reinterpret_cast<const unsigned char*>(s->string.text);
  for (int32_t pos = 0; pos < length;) {
    // The alignment is that of offset + pos, not of pos. "hello" is 6 bytes with its terminator:
    // at offset 0 it takes stores of 4 and 2, at offset 1 stores of 1, 2, 2 and 1.
    const int n = piece_size(offset + pos, length - pos);
    ND* addr = Promote_Type(Fold_Node_2(OP_IADD, Promote_Type(Copy_Node(r), BETYPE_TY(BETYPE_I4)), i4(pos), Cur_Src_Line),
                            Make_Ptr_TY(piece_ty(n)));
    TCON v = Str_To_Tcon(TY_BETYPE(piece_ty(n)), text + pos);
    kids.push_back(Make_Node_2(TO_LET, Make_Node_1(TO_DEREF, addr, Cur_Src_Line), Make_Const_Node(v), Cur_Src_Line));
    pos += n;
  }
  // strcpy returns its destination, so a wanted value is r as the last kid of the comma.
  if (want) kids.push_back(Copy_Node(r));
  return make_list(want ? TO_COMMA : TO_BLOCK, kids);
}

// Clears a small block of constant size by single stores. It makes statements with no value, so a
// call whose result is wanted is declined, as is a count that is not an integer constant.
ND* expand_memzero(il_expr_node* call, bool want) {
  if (want || !ctrl_num(CTRL_deflib) || ctrl_list_contains(CTRL_noinline, "__memzero") || !ctrl_num(CTRL_mopt))
    return nullptr;
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() != 2) return nullptr;
  il_expr_node* n = args[1];
  if (n->kind != enk_constant || !n->constant || n->constant->kind != ck_integer) return nullptr;
  const int64_t count = static_cast<int64_t>(n->constant->integer_value.bits);
  // Beyond 64 bytes no stores are made in line. A count of 0 passes: the tree then just evaluates
  // the destination.
  if (count < 0 || count > 64) return nullptr;
  ND* d = tran_expr(args[0], TE_VALUE);
  if (!d) return nullptr;
  int32_t offset = -1, size = -1;
  Address_Of_Expr(d, 7, &offset, &size);
  // Without a known offset the alignment of the type in a TO_TAS node stands in for it: 1 leads to
  // byte stores, 2 to halfword stores, 4 or 8 to word stores. Other trees are declined.
  if (offset < 0) {
    if (d->opcode != TO_TAS || Kid(d, 0)->opcode != TO_TY || !Kid(d, 0)->ty || Kid(d, 0)->ty->align < 1) return nullptr;
    offset = Kid(d, 0)->ty->align;
  }
  // Asked last, when nothing else can turn the expansion down.
  if (!Opt_Step_Allowed("expand_memzero")) return nullptr;
  TY* dt = Tree_TY(d);
  ND* t = Gen_Radical_Var(dt);
  std::vector<const ND*> kids{Make_Node_2(TO_LET, Copy_Node(t), d, Cur_Src_Line)};
  for (int32_t k = 0; k < count;) {
    // The starting offset is passed unchanged, so the sizes can shrink but not grow as k advances.
    // That keeps k a multiple of p and the index k / p exact: 7 bytes at offset 0 give i4[0],
    // i2[2] and i1[6]. Passing offset + k could put a 4-byte piece at a k that is not a multiple
    // of 4.
    const int p = piece_size(offset, static_cast<int32_t>(count - k));
    kids.push_back(make_assignment(block_element(Copy_Node(t), p, i4(k / p)), i4(0), false));
    k += p;
  }
  return make_list(TO_BLOCK, kids);
}

ND* let(ND* d, ND* v) { return Make_Node_2(TO_LET, d, v, Cur_Src_Line); }
// Gives a tree its own copy of a temporary's node at each use, so that one node does not hang
// under several parents.
ND* id(ND* r) { return Copy_Node(r); }

ND* as_u4_op(int op, ND* a, ND* b) {
  return Fold_Node_1(TO_TAS_LOG, Fold_Node_2(op, Fold_Node_1(TO_TAS_INT, a, Cur_Src_Line), b, Cur_Src_Line), Cur_Src_Line);
}

// The expanders below keep their addresses in temporaries and convert them to U4 or to a byte
// pointer, so operands of another kind are declined.
bool pointer_or_scalar(const ND* t) {
  TY* ty = Tree_TY(t);
  return ty && (ty->kind == KIND_POINTER || ty->kind == KIND_SCALAR);
}

// Fills by blocks of 32 bytes in a loop and then, without further loops, by what is left: 16, then
// 4 to 12, then 1 to 3 bytes. The count need not be constant.
ND* expand_memset(il_expr_node* call, bool want) {
  if (!Query_Trace_Flag(TRACE_DEBUG, 213) || !ctrl_num(CTRL_deflib) || ctrl_list_contains(CTRL_noinline, "__builtin_memset") ||
      !ctrl_num(CTRL_mopt))
    return nullptr;
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() != 3 || !Opt_Step_Allowed("expand_memset")) return nullptr;
  ND* dest = tran_expr(args[0], TE_VALUE);
  if (!dest || !pointer_or_scalar(dest)) return nullptr;
  ND* value = tran_expr(args[1], TE_VALUE);
  ND* count = tran_expr(args[2], TE_VALUE);
  if (!value || !count) return nullptr;
  TY* U4 = BETYPE_TY(BETYPE_U4);
  TY* I8 = BETYPE_TY(BETYPE_I8);
  ND* d = Gen_Radical_Var(Tree_TY(dest));
  ND* b = Gen_Radical_Var(Make_Ptr_TY(BETYPE_TY(BETYPE_I1)));
  ND *n = Gen_Radical_Var(U4), *p = Gen_Radical_Var(U4), *a = Gen_Radical_Var(U4), *h = Gen_Radical_Var(U4),
     *c = Gen_Radical_Var(U4), *v = Gen_Radical_Var(I8);
  std::vector<const ND*> s;
  s.push_back(let(id(d), dest));
  // b keeps the original destination for the result, because p moves forward as the blocks are
  // written.
  s.push_back(let(id(b), Promote_Type(id(d), Tree_TY(b))));
  s.push_back(let(id(n), Promote_Type(count, U4)));
  s.push_back(let(id(p), Promote_Type(id(d), U4)));
  // Only the low byte of the value counts, as in the C library's memset. It is masked before
  // widening so that the shifts below start from clear upper bits.
  s.push_back(let(id(v), Promote_Type(Fold_Node_2(OP_BAND, Promote_Type(value, BETYPE_TY(BETYPE_I4)), i4(255), Cur_Src_Line), I8)));
  // Doubles the pattern three times: 0xAB becomes 0xABAB, then 0xABABABAB, then eight bytes of
  // 0xAB.
  for (int sh : {8, 16, 32})
    s.push_back(let(id(v), Fold_Node_2(OP_BOR, id(v), Fold_Node_2(OP_ASHL, id(v), i4(sh), Cur_Src_Line), Cur_Src_Line)));
  // Splits the rest by the bits of n: for 61 the loop does 32, a is 16, h is 12 and c is 1. Taking
  // the parts before the loop is sound because subtracting 32 leaves the low five bits of n as
  // they are.
  s.push_back(let(id(a), as_u4_op(OP_BAND, id(n), i4(16))));
  s.push_back(let(id(h), as_u4_op(OP_BAND, id(n), i4(12))));
  s.push_back(let(id(c), as_u4_op(OP_BAND, id(n), i4(3))));
  // v is eight equal bytes, so the assignment to a 4-byte or 1-byte element gets the right pattern
  // from any part of it.
  auto store = [&](int bytes, ND* k) { return make_assignment(block_element(id(p), bytes, k), id(v), false); };
  auto advance = [&](ND* by) { return let(id(p), Fold_Node_2(OP_UADD, id(p), by, Cur_Src_Line)); };
  s.push_back(Make_Node_2(
      TO_WHILE, Fold_Node_2(OP_UGE, id(n), u4(32), Cur_Src_Line),
      make_list(TO_BLOCK, {store(8, i4(0)), store(8, i4(1)), store(8, i4(2)), store(8, i4(3)), advance(u4(32)),
                           let(id(n), Fold_Node_2(OP_USUB, id(n), u4(32), Cur_Src_Line))}),
      Cur_Src_Line));
  s.push_back(Make_Node_2(TO_LOGIF, Fold_Node_2(OP_INE, id(a), u4(0), Cur_Src_Line),
                          make_list(TO_BLOCK, {store(8, i4(0)), store(8, i4(1)), advance(id(a))}), Cur_Src_Line));
  // h is 4, 8 or 12, and three word stores cover it without a test for each. The indexes are 0, h
  // & 8 over 8, and h - 4 over 4: 0, 0, 0 for 4; 0, 1, 1 for 8; 0, 1, 2 for 12. The repeated
  // stores write the same value again.
  s.push_back(Make_Node_2(
      TO_LOGIF, Fold_Node_2(OP_INE, id(h), u4(0), Cur_Src_Line),
      make_list(TO_BLOCK, {store(4, i4(0)),
                           store(4, Fold_Node_2(OP_LSHR, Fold_Node_2(OP_BAND, id(h), u4(8), Cur_Src_Line), i4(3), Cur_Src_Line)),
                           store(4, Fold_Node_2(OP_LSHR, Fold_Node_2(OP_USUB, id(h), u4(4), Cur_Src_Line), i4(2), Cur_Src_Line)),
                           advance(id(h))}),
      Cur_Src_Line));
  // The same overlap for the last bytes: c of 1, 2 or 3 stores at 0, c / 2 and c - 1, which is 0,
  // 0, 0 or 0, 1, 1 or 0, 1, 2. Nothing follows, so p is not advanced.
  s.push_back(Make_Node_2(
      TO_LOGIF, Fold_Node_2(OP_INE, id(c), u4(0), Cur_Src_Line),
      make_list(TO_BLOCK, {store(1, i4(0)), store(1, Fold_Node_2(OP_LSHR, id(c), i4(1), Cur_Src_Line)),
                           store(1, Fold_Node_2(OP_USUB, id(c), u4(1), Cur_Src_Line))}),
      Cur_Src_Line));
  if (want) s.push_back(id(b));
  return make_list(want ? TO_COMMA : TO_BLOCK, s);
}

// Splits the count just as expand_memset does, into 32-byte rounds and rests of 16, 4 to 12 and 1
// to 3 bytes, but moves a source and a destination address along together.
ND* expand_memcpy(il_expr_node* call, bool want) {
  if (!Query_Trace_Flag(TRACE_DEBUG, 213) || !ctrl_num(CTRL_deflib) || ctrl_list_contains(CTRL_noinline, "__builtin_memcpy") ||
      !ctrl_num(CTRL_mopt))
    return nullptr;
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() != 3 || !Opt_Step_Allowed("expand_memcpy")) return nullptr;
  ND* dest = tran_expr(args[0], TE_VALUE);
  ND* source = tran_expr(args[1], TE_VALUE);
  if (!dest || !source || !pointer_or_scalar(dest) || !pointer_or_scalar(source)) return nullptr;
  ND* count = tran_expr(args[2], TE_VALUE);
  if (!count) return nullptr;
  TY* U4 = BETYPE_TY(BETYPE_U4);
  ND* d = Gen_Radical_Var(Tree_TY(dest));
  ND* sv = Gen_Radical_Var(Tree_TY(source));
  ND* b = Gen_Radical_Var(Make_Ptr_TY(BETYPE_TY(BETYPE_I1)));
  ND *n = Gen_Radical_Var(U4), *dp = Gen_Radical_Var(U4), *sp = Gen_Radical_Var(U4), *a = Gen_Radical_Var(U4),
     *h = Gen_Radical_Var(U4), *c = Gen_Radical_Var(U4);
  std::vector<const ND*> s;
  s.push_back(let(id(d), dest));
  s.push_back(let(id(sv), source));
  s.push_back(let(id(b), Promote_Type(id(d), Tree_TY(b))));
  s.push_back(let(id(n), Promote_Type(count, U4)));
  s.push_back(let(id(dp), Promote_Type(id(d), U4)));
  s.push_back(let(id(sp), Promote_Type(id(sv), U4)));
  // Read from n before the loop lowers it; steps of 32 do not touch these bits.
  s.push_back(let(id(a), as_u4_op(OP_BAND, id(n), i4(16))));
  s.push_back(let(id(h), as_u4_op(OP_BAND, id(n), i4(12))));
  s.push_back(let(id(c), as_u4_op(OP_BAND, id(n), i4(3))));
  // Loads from the source by byte offset, while the stores in group go by element index through
  // block_element.
  auto read = [&](int bytes, ND* off) {
    ND* addr = Promote_Type(Fold_Node_2(OP_IADD, Promote_Type(id(sp), BETYPE_TY(BETYPE_I4)), off, Cur_Src_Line),
                            Make_Ptr_TY(BETYPE_TY(bytes == 8 ? BETYPE_I8 : bytes == 4 ? BETYPE_I4 : BETYPE_I1)));
    return Make_Node_1(TO_DEREF, addr, Cur_Src_Line);
  };
  // Makes one block that loads its pieces into temporaries and then stores them. offsets and
  // indexes must be of equal length and name the same places, the first in bytes and the second in
  // elements of the given size. A null by leaves the addresses where they are.
  auto group = [&](int bytes, std::vector<ND*> offsets, std::vector<ND*> indexes, ND* by) {
    std::vector<const ND*> g;
    std::vector<ND*> temps;
    // The loads come before the stores, so within a group nothing is read back after being
    // overwritten.
    for (ND* off : offsets) {
      ND* t = Gen_Radical_Var(BETYPE_TY(bytes == 8 ? BETYPE_I8 : bytes == 4 ? BETYPE_I4 : BETYPE_I1));
      g.push_back(let(id(t), read(bytes, Promote_Type(off, BETYPE_TY(BETYPE_I4)))));
      temps.push_back(t);
    }
    for (size_t i = 0; i < temps.size(); ++i) g.push_back(make_assignment(block_element(id(dp), bytes, indexes[i]), id(temps[i]), false));
    if (by) {
      // by is needed in two trees: the first takes a copy and the second takes the tree itself.
      g.push_back(let(id(dp), Fold_Node_2(OP_UADD, id(dp), Copy_Tree(by), Cur_Src_Line)));
      g.push_back(let(id(sp), Fold_Node_2(OP_UADD, id(sp), by, Cur_Src_Line)));
    }
    return make_list(TO_BLOCK, g);
  };
  ND* loop_body = group(8, {i4(0), i4(8), i4(16), i4(24)}, {i4(0), i4(1), i4(2), i4(3)}, u4(32));
  loop_body = Make_Node_2(TO_BLOCK, loop_body, let(id(n), Fold_Node_2(OP_USUB, id(n), u4(32), Cur_Src_Line)), Cur_Src_Line);
  s.push_back(Make_Node_2(TO_WHILE, Fold_Node_2(OP_UGE, id(n), u4(32), Cur_Src_Line), loop_body, Cur_Src_Line));
  s.push_back(Make_Node_2(TO_LOGIF, Fold_Node_2(OP_INE, id(a), u4(0), Cur_Src_Line),
                          group(8, {i4(0), i4(8)}, {i4(0), i4(1)}, id(a)), Cur_Src_Line));
  // h & 8 serves twice: shifted by 1 it is the byte offset 4, shifted by 3 the word index 1. For h
  // = 12 the loads are at bytes 0, 4 and 8 and the stores at words 0, 1 and 2; for h = 4 the first
  // word is copied three times.
  ND* h8 = Fold_Node_2(OP_BAND, id(h), u4(8), Cur_Src_Line);
  s.push_back(Make_Node_2(
      TO_LOGIF, Fold_Node_2(OP_INE, id(h), u4(0), Cur_Src_Line),
      group(4, {i4(0), Fold_Node_2(OP_LSHR, Copy_Tree(h8), i4(1), Cur_Src_Line), Fold_Node_2(OP_USUB, id(h), u4(4), Cur_Src_Line)},
            {i4(0), Fold_Node_2(OP_LSHR, Copy_Tree(h8), i4(3), Cur_Src_Line),
             Fold_Node_2(OP_LSHR, Fold_Node_2(OP_USUB, id(h), u4(4), Cur_Src_Line), i4(2), Cur_Src_Line)},
            id(h)),
      Cur_Src_Line));
  // For bytes the offset and the index are the same number, so both lists are built alike.
  s.push_back(Make_Node_2(
      TO_LOGIF, Fold_Node_2(OP_INE, id(c), u4(0), Cur_Src_Line),
      group(1, {i4(0), Fold_Node_2(OP_LSHR, id(c), i4(1), Cur_Src_Line), Fold_Node_2(OP_USUB, id(c), u4(1), Cur_Src_Line)},
            {i4(0), Fold_Node_2(OP_LSHR, id(c), i4(1), Cur_Src_Line), Fold_Node_2(OP_USUB, id(c), u4(1), Cur_Src_Line)},
            nullptr),
      Cur_Src_Line));
  if (want) s.push_back(id(b));
  return make_list(want ? TO_COMMA : TO_BLOCK, s);
}

// Computes the root by the machine operation and calls the library routine just for a result that
// is a NaN. The name and the result type must agree: sqrtf with a 4-byte float, sqrt with an
// 8-byte one.
ND* expand_sqrt(il_expr_node* call, const char* name, ST* st) {
  TY* r = node_ty(call);
  if (!r || r->kind != KIND_SCALAR) return nullptr;
  const bool single = TY_BETYPE(r) == BETYPE_R4 && !std::strcmp(name, "sqrtf");
  const bool dbl = TY_BETYPE(r) == BETYPE_R8 && !std::strcmp(name, "sqrt");
  if (!single && !dbl) return nullptr;
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() != 1) return nullptr;
  ND* x = tran_argument(args[0]);
  if (!x) return nullptr;
  const int sq = single ? OP_FSQRTSS : OP_FSQRTDD;
  const int eq = single ? OP_FEQSS : OP_FEQDD;
  // With fastmath the bare operation is enough and the NaN test is left out.
  if (ctrl_num(CTRL_fastmath)) return Make_Node_1(sq, x, Cur_Src_Line);
  // The test and the second path cost space, so at space level 4 and above the ordinary call
  // stays.
  if (ctrl_num(CTRL_space) >= 4) return nullptr;
  ND* save = nullptr;
  // The argument is used twice, by the operation and by the library call, so it is saved first to
  // have its side effects happen once.
  x = Save_Subtree_In_Temp(x, Tree_TY(x), true, &save);
  ND* t = Gen_Radical_Var(r);
  ND* lib = Make_Node_2(TO_CALL, Make_ID_Node(st), Make_Node_1(TO_VAL, Copy_Tree(x), Cur_Src_Line), Cur_Src_Line);
  // A NaN is not equal to itself, so t == t picks between the two results. For 4.0 t is 2.0 and is
  // used; for -1.0 t is a NaN and the library routine gives the answer.
  ND* result = Make_Node_2(TO_COMMA, Make_Node_2(TO_LET, Copy_Node(t), Make_Node_1(sq, x, Cur_Src_Line), Cur_Src_Line),
                           Make_Node_3(TO_SELECT, Make_Node_2(eq, Copy_Node(t), Copy_Node(t), Cur_Src_Line), Copy_Node(t), lib,
                                       Cur_Src_Line),
                           Cur_Src_Line);
  // The saving step has to run before the comma that reads the saved value; a TO_NOOP means that
  // there was nothing to save.
  if (save && save->opcode != TO_NOOP) result = Make_Node_2(TO_COMMA, save, result, Cur_Src_Line);
  return result;
}

// Has no effect besides its value, so nothing is built when that is not wanted.
ND* expand_addrof(il_expr_node* call, bool want) {
  if (!want) return nullptr;
  std::vector<il_expr_node*> args = arguments(call);
  if (args.empty()) return nullptr;
  // Casts are removed to reach the object itself. What is left must be a plain name or a
  // dereference of one; for other trees message 930 is given.
  ND* t = tran_expr(strip_casts(args[0]), TE_VALUE | TE_OBJECT);
  if (t && (t->opcode == TK_ID || (t->opcode == TO_DEREF && Kid(t, 0)->opcode == TK_ID)))
    return Fold_Node_1(TO_ADDR, t, Cur_Src_Line);
  Msg_N_At_Current_Pos(930);
  return nullptr;
}

ND* machine(std::initializer_list<ND*> kids) {
  std::vector<const ND*> k(kids.begin(), kids.end());
  return make_list(OP_MACHINE, k);
}

// Builds a cache touch of the address. A second argument that is the constant 1 selects the form
// for a coming store; another value, or one that is not constant, selects the form for a load.
ND* expand_prefetch(il_expr_node* call) {
  std::vector<il_expr_node*> args = arguments(call);
  if (args.empty()) {
    Msg_N_At_Current_Pos(1821, "addr", "__builtin_prefetch");
    return nullptr;
  }
  bool store = false;
  if (args.size() > 1 && args[1]->kind == enk_constant && args[1]->constant && args[1]->constant->kind == ck_integer)
    store = args[1]->constant->integer_value.bits == 1;
  ND* addr = tran_expr(args[0], TE_VALUE);
  if (!addr) return nullptr;
  return machine({i4(store ? MOP_dcbtst : MOP_dcbt), Make_Node_1(TO_VAL, addr, Cur_Src_Line)});
}

// Reports the first parameter that has no argument, by its name: __dcbt_TH1000 with two arguments
// reports "UG". More arguments than names is an error too, and after either one the caller must
// give up.
bool check_arity(const std::vector<il_expr_node*>& args, std::initializer_list<const char*> names, const char* builtin) {
  size_t i = 0;
  for (const char* n : names) {
    if (i >= args.size()) {
      Msg_N_At_Current_Pos(1821, n, builtin);
      return false;
    }
    ++i;
  }
  if (args.size() > names.size()) {
    Error_At_Current_Pos("too many arguments to intrinsic call to \"%s\"", builtin);
    return false;
  }
  return true;
}

// Expands a load or store of 1, 2, 4 or 8 bytes at base plus offset. The arguments are the object,
// the base and the offset; for a load the object is the destination and must be an lvalue, for a
// store it is the value.
ND* can_inline_load_store(il_expr_node* call, bool load, char letter) {
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() < 3) {
    Msg_N_At_Current_Pos(1821, args.size() < 2 ? "BASE" : "OFFSET", "load/store");
    return nullptr;
  }
  if (args.size() > 3) {
    Error_At_Current_Pos("too many arguments to intrinsic call to \"%s\"", "load/store");
    return nullptr;
  }
  int b;
  // The element types are unsigned, so a loaded byte of 0xFF arrives as 255 and not as -1.
  switch (letter) {
    case 'b': b = BETYPE_U1; break;
    case 'h': b = BETYPE_U2; break;
    case 'w': b = BETYPE_U4; break;
    case 'd': b = BETYPE_U8; break;
    default:
      site(__LINE__);
      Internal_Error("bad size in CanInlineLoadStore.");
  }
  TY* t = BETYPE_TY(b);
  ND* base = tran_expr(args[1], TE_VALUE);
  ND* off = tran_expr(args[2], TE_VALUE);
  if (!base || !off) return nullptr;
  TY* I4 = BETYPE_TY(BETYPE_I4);
  // The sum is formed on integers, so the offset counts bytes whatever type the base points to.
  ND* addr = Promote_Type(Fold_Node_2(OP_IADD, Promote_Type(base, I4), Promote_Type(off, I4), Cur_Src_Line), Make_Ptr_TY(t));
  if (load) {
    ND* x = tran_lvalue(args[0], args[0]->type);
    if (!x) return nullptr;
    return Fold_Node_2(TO_LET, x, Promote_Type(Fold_Node_1(TO_DEREF, addr, Cur_Src_Line), Tree_TY(x)), Cur_Src_Line);
  }
  ND* x = tran_expr(args[0], TE_VALUE);
  if (!x) return nullptr;
  return Fold_Node_2(TO_LET, Fold_Node_1(TO_DEREF, addr, Cur_Src_Line), Promote_Type(x, t), Cur_Src_Line);
}

// Places a field: the low width bits of v, moved left by shift, so mak(v, 2, 29) fills bits 29 and
// 30. Values too wide for their field do not spill into the next one.
ND* mak(ND* v, int width, int shift) { return Make_Node_3(OP_MAK, v, i4(width), i4(shift), Cur_Src_Line); }

// Packs the arguments of a stream prefetch into the one operand word that the instruction takes.
// The two forms differ in the layout of that word and in the last operand, 8 or 10, which is
// binary 1000 or 1010 as in the names.
ND* expand_dcbt(il_expr_node* call, bool th1000) {
  std::vector<il_expr_node*> args = arguments(call);
  const char* name = th1000 ? "__dcbt_TH1000" : "__dcbt_TH1010";
  if (th1000 ? !check_arity(args, {"EATRUNC", "D", "UG", "ID"}, name)
             : !check_arity(args, {"GO", "S", "UNITCNT", "T", "U", "ID"}, name))
    return nullptr;
  std::vector<ND*> v;
  for (il_expr_node* a : args) {
    ND* x = tran_expr(a, TE_VALUE);
    if (!x) return nullptr;
    v.push_back(x);
  }
  ND* operand;
  if (th1000) {
    TY* U8 = BETYPE_TY(BETYPE_U8);
    // Clears the low seven bits of the address, which makes room for the fields: D in bit 6, UG in
    // bit 5 and ID in bits 0 to 3.
    ND* ea = Fold_Node_2(OP_BAND, Promote_Type(v[0], U8), Make_Int64_Const_Node(0xffffff80u, 0xffffffffu, BETYPE_U8), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, ea, mak(Promote_Type(v[1], U8), 1, 6), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, operand, mak(Promote_Type(v[2], U8), 1, 5), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, operand,
                          Fold_Node_2(OP_BAND, Promote_Type(v[3], U8), Make_Int64_Const_Node(15, 0, BETYPE_U8), Cur_Src_Line),
                          Cur_Src_Line);
  } else {
    // From the top: GO in bit 31, S in 29 and 30, UNITCNT in 7 to 16, T in 6, U in 5, ID in 0 to
    // 3. With UNITCNT 2, T 1, ID 3 and the others 0 the word is 0x100 + 0x40 + 3, or 0x143.
    operand = Fold_Node_2(OP_LSHL, Fold_Node_2(OP_BAND, v[0], i4(1), Cur_Src_Line), i4(31), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, operand, mak(v[1], 2, 29), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, operand, mak(v[2], 10, 7), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, operand, mak(v[3], 1, 6), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, operand, mak(v[4], 1, 5), Cur_Src_Line);
    operand = Fold_Node_2(OP_BOR, operand, Fold_Node_2(OP_BAND, v[5], i4(15), Cur_Src_Line), Cur_Src_Line);
  }
  return Make_Node_4(OP_MACHINE, i4(MOP_dcbt3), operand, Make_Node_1(TO_VAL, i4(0), Cur_Src_Line),
                     Make_Node_1(TO_VAL, i4(th1000 ? 8 : 10), Cur_Src_Line));
}

// Reads the time base into a temporary within a loop and gives that temporary as the value.
// Without a wanted value nothing is built.
ND* expand_mftb(bool want) {
  if (!want) return nullptr;
  ND* t = Gen_Radical_Var(BETYPE_TY(BETYPE_U8));
  ND* read = Fold_Node_2(TO_LET, Copy_Node(t),
                         Promote_Type(Fold_Node_1(OP_MACHINE, i4(MOP_mftb), Cur_Src_Line), BETYPE_TY(BETYPE_U8)), Cur_Src_Line);
  // Looks at the low 32 bits alone: a reading of 0x100000000 is taken again, one of 0x100000001 is
  // kept.
  ND* again = Fold_Node_2(OP_IEQ, Promote_Type(Copy_Node(t), BETYPE_TY(BETYPE_I4)), i4(0), Cur_Src_Line);
  return Make_Node_2(TO_COMMA, Make_Node_2(TO_REPEAT, read, again, Cur_Src_Line), t, Cur_Src_Line);
}

// The pointer leads into the vector, so it is no longer good after vla_allocate adds a record.
vla_rec* vla_record(const il_variable* v) {
  for (vla_rec& r : S.vlas)
    if (r.variable == v) return &r;
  return nullptr;
}

const char* vla_name(const il_variable* v) { return v->header.name ? v->header.name : ""; }

// Reads the variable out of the first argument, which must have the exact shape of a cast of the
// address of a variable; anything else is an error. The work is then done by vla_allocate or
// vla_deallocate.
ND* expand_vla(il_expr_node* call, bool alloc, bool want) {
  std::vector<il_expr_node*> args = arguments(call);
  il_expr_node* a = args.empty() ? nullptr : args[0];
  il_expr_node* inner = a && a->kind == enk_operation && a->operation.op == eok_cast ? operand_a(a) : nullptr;
  il_expr_node* var = inner && inner->kind == enk_operation && inner->operation.op == eok_address_of ? operand_a(inner) : nullptr;
  if (!var || var->kind != enk_variable) {
    Error_At_Pos(Cur_Src_Line, "invalid __va_alloc or __va_dealloc");
    return nullptr;
  }
  il_variable* v = var->variable;
  if (!alloc) return vla_deallocate(v, want);
  // A variable that has a record goes straight to vla_allocate, which reports the second
  // allocation before it looks at the null operands.
  if (vla_record(v)) return vla_allocate(v, nullptr, nullptr, want);
  if (args.size() < 2) return nullptr;
  tran_variable(v, 0);
  ND* size = tran_expr(args[1], TE_VALUE);
  return size ? vla_allocate(v, Var_Ref_Tree(v), size, want) : nullptr;
}

}  // namespace

// Saved stack pointers are temporaries of one routine's tree, so the records must not be carried
// over to another routine.
void reset_vla_allocations() { S.vlas.clear(); }

// Saves the stack pointer, calls alloca for size bytes and assigns the address to destination. A
// variable may have one record at a time, and the null operands are refused before a record is
// made.
ND* vla_allocate(il_variable* v, ND* destination, ND* size, bool want) {
  if (vla_record(v)) {
    Error_At_Pos(Cur_Src_Line, "Invalid __vla_alloc(%s)", vla_name(v));
    return nullptr;
  }
  ST* sp = PU().stack_st;
  if (!sp || !destination || !size) return nullptr;
  ND* saved = Gen_Radical_Var(sp->ty);
  S.vlas.push_back({v, saved->st});
  ND* save = make_assignment(Copy_Node(saved), Make_ID_Node(sp), false);
  ND* alloca_call = Make_Node_2(TO_CALL, Make_ID_Node(alloca_st()), Make_Node_1(TO_VAL, size, Cur_Src_Line), Cur_Src_Line);
  ND* assign = make_assignment(destination, alloca_call, want);
  // The save must come first: after the alloca call the stack pointer has already moved and could
  // not be used to release the storage.
  return Make_Node_2(want ? TO_COMMA : TO_BLOCK, save, assign, Cur_Src_Line);
}

size_t vla_allocation_count() { return S.vlas.size(); }

// Gives the assignment that saves the stack pointer and hands back the temporary through saved,
// for a later restore_stack_pointer. The current program unit must have its stack_st by now.
ND* save_stack_pointer(ST** saved) {
  ST* sp = PU().stack_st;
  ND* temp = Gen_Radical_Var(sp->ty);
  *saved = temp->st;
  return make_assignment(temp, Make_ID_Node(sp), false);
}

// Releases what was taken from the stack since the matching save, so the save must have been
// executed on the way here.
ND* restore_stack_pointer(ST* saved) { return make_assignment(Make_ID_Node(PU().stack_st), Make_ID_Node(saved), false); }

// Sets the stack pointer back to its value before the variable's allocation. The record stays, so
// several exits from a scope can each release the array; arrays allocated after it are released
// with it.
ND* vla_deallocate(il_variable* v, bool want) {
  const vla_rec* r = vla_record(v);
  if (!r) {
    Error_At_Pos(Cur_Src_Line, "Invalid use of __vla_dealloc(%s)", vla_name(v));
    return nullptr;
  }
  return make_assignment(Make_ID_Node(PU().stack_st), Make_ID_Node(r->saved_sp), want);
}

namespace {

// Infinities and NaNs of the GNU builtins (the C library's INFINITY and
// NAN) are constants wherever they stand, as in initializers: no library
// has routines of these names.
ND* constant_float_builtin(il_expr_node* call, il_routine* routine, const std::string& name, bool want) {
  if (!want) return nullptr;
  // These tests are on prefixes, so the forms with a type suffix, such as __builtin_inff, are
  // taken too. __builtin_isinf and __builtin_isnan do not match and go on to the classification.
  if (name.rfind("__builtin_huge_val", 0) != 0 && name.rfind("__builtin_inf", 0) != 0 &&
      name.rfind("__builtin_nan", 0) != 0)
    return nullptr;
  il_constant* value = alloc_constant_in_file_scope(ck_error);
  int message = 0;
  // A call that does not fold to a floating constant gives null, and expand_builtin_call goes on
  // to its other names.
  if (!fold_builtin_call(call, routine, value, &message) || value->kind != ck_float) return nullptr;
  return tran_expr(make_constant_node(value), TE_VALUE);
}

// The GNU classification builtins (isnan, isinf, isinf_sign, isfinite,
// isnormal, signbit, fpclassify: the C library's macros and <cmath>'s
// functions use them) have no routine in any library: they are answered from the bits
// of the value. A float operand reaches them unpromoted (its class is the
// float's, not its double's).
enum class fp_query { nan, inf, inf_sign, finite, normal, sign, classify };

// The query a builtin's name asks in a table of such rows.
template <class Q>
struct named_query {
  const char* name;
  Q q;
};
// Compares whole names. Without a match it returns false and leaves *q unset, so q may be read
// only after true.
template <class Q, std::size_t N>
bool find_query(const named_query<Q> (&rows)[N], const std::string& name, Q* q) {
  for (const auto& r : rows)
    if (name == r.name) {
      *q = r.q;
      return true;
    }
  return false;
}

// The value of a classification or comparison builtin's call: result in
// the call's type after the steps that compute its operands (their side
// effects alone when the value is not wanted).
ND* with_steps(il_expr_node* call, ND* result, const std::vector<ND*>& steps, bool want) {
  // A result type that is not a scalar is replaced by a 4-byte integer.
  TY* r = node_ty(call);
  result = want ? Promote_Type(result, r && r->kind == KIND_SCALAR ? r : BETYPE_TY(BETYPE_I4)) : nullptr;
  // Works from the last step back, so the first ends up outermost and runs first: steps s1, s2 and
  // result r give (s1, (s2, r)). Without a result the last step itself is the tail, (s1, s2).
  for (auto it = steps.rbegin(); it != steps.rend(); ++it)
    result = result ? Make_Node_2(TO_COMMA, *it, result, Cur_Src_Line) : *it;
  return result;
}

bool classification_query(const std::string& name, fp_query* q) {
  static const named_query<fp_query> rows[] = {
      {"__builtin_isnan", fp_query::nan},       {"__builtin_isnanf", fp_query::nan},
      {"__builtin_isnanl", fp_query::nan},      {"__builtin_isinf", fp_query::inf},
      {"__builtin_isinff", fp_query::inf},      {"__builtin_isinfl", fp_query::inf},
      {"__builtin_isinf_sign", fp_query::inf_sign},
      {"__builtin_isfinite", fp_query::finite}, {"__builtin_isnormal", fp_query::normal},
      {"__builtin_signbit", fp_query::sign},    {"__builtin_signbitf", fp_query::sign},
      {"__builtin_signbitl", fp_query::sign},   {"__builtin_fpclassify", fp_query::classify}};
  return find_query(rows, name, q);
}

// Stores the value in a temporary, reads its bits back as unsigned words and answers by integer
// comparisons. No floating operation touches the value, so a NaN needs no special care.
ND* expand_classification(il_expr_node* call, fp_query q, bool want) {
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() != (q == fp_query::classify ? 6u : 1u)) return nullptr;
  // The value is the last argument: the sixth of fpclassify, after its five class numbers, and the
  // sole one elsewhere.
  ND* value = tran_argument(args.back());
  if (!value) return nullptr;
  TY* vt = Tree_TY(value);
  if (!vt || vt->kind != KIND_SCALAR || (TY_BETYPE(vt) != BETYPE_R4 && TY_BETYPE(vt) != BETYPE_R8)) return nullptr;
  const bool single = TY_BETYPE(vt) == BETYPE_R4;
  TY* U4 = BETYPE_TY(BETYPE_U4);
  std::vector<ND*> steps;
  ND* v = Gen_Radical_Var(vt);
  steps.push_back(let(id(v), value));
  // The word holding the sign and the exponent is the first (big-endian).
  auto word = [&](int offset) {
    ND* addr = Promote_Type(Fold_Node_1(TO_ADDR, id(v), Cur_Src_Line), Make_Ptr_TY(U4));
    if (offset) addr = Promote_Type(Fold_Node_2(OP_IADD, Promote_Type(addr, BETYPE_TY(BETYPE_I4)), i4(offset), Cur_Src_Line),
                                    Make_Ptr_TY(U4));
    return Make_Node_1(TO_DEREF, addr, Cur_Src_Line);
  };
  ND* hi = Gen_Radical_Var(U4);
  steps.push_back(let(id(hi), word(0)));
  ND* result;
  if (q == fp_query::sign) {
    // This is the sign bit itself, so -0.0 and a NaN with its sign set answer 1 as well.
    result = Fold_Node_2(OP_LSHR, id(hi), u4(31), Cur_Src_Line);
  } else {
    // m: the magnitude's first word, with its lowest bit set when the
    // rest of a double's fraction is not zero (no threshold below looks
    // at that bit).
    ND* m = Gen_Radical_Var(U4);
    // Dropping the sign lets one set of thresholds serve both signs; hi still has it for inf_sign.
    ND* magnitude = Fold_Node_2(OP_BAND, id(hi), u4(0x7fffffff), Cur_Src_Line);
    // Without the extra bit a double with first word 0x7ff00000 and second word 1, a NaN, would
    // pass for infinity, and the smallest subnormal, with words 0 and 1, for zero.
    if (!single)
      magnitude = Fold_Node_2(OP_BOR, magnitude,
                              Make_Node_3(TO_SELECT, Fold_Node_2(OP_INE, word(4), u4(0), Cur_Src_Line), u4(1), u4(0),
                                          Cur_Src_Line),
                              Cur_Src_Line);
    steps.push_back(let(id(m), magnitude));
    // The first word of infinity, with the exponent all ones and no fraction. Larger magnitudes
    // are NaNs and smaller ones are finite.
    const uint32_t infinity = single ? 0x7f800000u : 0x7ff00000u;
    // The first word of the smallest normal number, whose exponent field is 1.
    const uint32_t smallest = single ? 0x00800000u : 0x00100000u;
    auto is_nan = [&] { return Fold_Node_2(OP_UGT, id(m), u4(infinity), Cur_Src_Line); };
    auto is_inf = [&] { return Fold_Node_2(OP_IEQ, id(m), u4(infinity), Cur_Src_Line); };
    // One unsigned comparison tests both ends. For 1.0f, 0x3f800000 - 0x00800000 is 0x3f000000,
    // below 0x7f000000. Zero and subnormals wrap round to large numbers, and infinity gives
    // 0x7f000000 itself, so they fail.
    auto is_normal = [&] {
      return Fold_Node_2(OP_ULT, Fold_Node_2(OP_USUB, id(m), u4(smallest), Cur_Src_Line), u4(infinity - smallest),
                         Cur_Src_Line);
    };
    switch (q) {
      case fp_query::nan: result = is_nan(); break;
      case fp_query::inf: result = is_inf(); break;
      case fp_query::inf_sign:
        // The C library's isinf: -1 for minus infinity.
        result = Make_Node_3(TO_SELECT, is_inf(),
                             Make_Node_3(TO_SELECT, Fold_Node_2(OP_UGE, id(hi), u4(0x80000000u), Cur_Src_Line), i4(-1), i4(1),
                                         Cur_Src_Line),
                             i4(0), Cur_Src_Line);
        break;
      case fp_query::finite: result = Fold_Node_2(OP_ULT, id(m), u4(infinity), Cur_Src_Line); break;
      case fp_query::normal: result = is_normal(); break;
      default: {
        ND* classes[5];
        for (int i = 0; i < 5; ++i) {
          classes[i] = tran_argument(args[i]);
          if (!classes[i]) return nullptr;
          classes[i] = Promote_Type(classes[i], BETYPE_TY(BETYPE_I4));
        }
        // The order of the arguments: NaN, infinite, normal, subnormal, zero.
        ND* zero = Fold_Node_2(OP_IEQ, id(m), u4(0), Cur_Src_Line);
        // Built from the inside out, so the test added last is made first. What is not a NaN,
        // infinite, normal or zero falls through to classes[3], the subnormals.
        result = Make_Node_3(TO_SELECT, zero, classes[4], classes[3], Cur_Src_Line);
        result = Make_Node_3(TO_SELECT, is_normal(), classes[2], result, Cur_Src_Line);
        result = Make_Node_3(TO_SELECT, is_inf(), classes[1], result, Cur_Src_Line);
        result = Make_Node_3(TO_SELECT, is_nan(), classes[0], result, Cur_Src_Line);
      }
    }
  }
  return with_steps(call, result, steps, want);
}

// The comparison builtins (isgreater, isgreaterequal, isless, islessequal,
// islessgreater, isunordered: the C library's macros and <cmath>'s
// functions use them) have no routine in any library either: they are the
// comparisons themselves, false when an operand is a NaN. Each operand is
// evaluated once, both compared as the wider of their floating types.
enum class fp_compare { greater, greater_equal, less, less_equal, less_greater, unordered };

bool comparison_query(const std::string& name, fp_compare* q) {
  static const named_query<fp_compare> rows[] = {
      {"__builtin_isgreater", fp_compare::greater},     {"__builtin_isgreaterequal", fp_compare::greater_equal},
      {"__builtin_isless", fp_compare::less},           {"__builtin_islessequal", fp_compare::less_equal},
      {"__builtin_islessgreater", fp_compare::less_greater}, {"__builtin_isunordered", fp_compare::unordered}};
  return find_query(rows, name, q);
}

// Puts both operands in temporaries of one common type and compares those. Operands that are not
// 4-byte or 8-byte floats are declined.
ND* expand_comparison(il_expr_node* call, fp_compare q, bool want) {
  std::vector<il_expr_node*> args = arguments(call);
  if (args.size() != 2) return nullptr;
  ND* a = tran_argument(args[0]);
  ND* b = a ? tran_argument(args[1]) : nullptr;
  if (!a || !b) return nullptr;
  auto floating = [](ND* x) {
    TY* t = Tree_TY(x);
    return t && t->kind == KIND_SCALAR && (TY_BETYPE(t) == BETYPE_R4 || TY_BETYPE(t) == BETYPE_R8);
  };
  if (!floating(a) || !floating(b)) return nullptr;
  // The 4-byte comparison is used just when both operands are 4-byte; a mixed pair is widened to 8
  // bytes, which changes no value.
  const bool single = TY_BETYPE(Tree_TY(a)) == BETYPE_R4 && TY_BETYPE(Tree_TY(b)) == BETYPE_R4;
  TY* vt = BETYPE_TY(single ? BETYPE_R4 : BETYPE_R8);
  ND* x = Gen_Radical_Var(vt);
  ND* y = Gen_Radical_Var(vt);
  const std::vector<ND*> steps = {let(id(x), Promote_Type(a, vt)), let(id(y), Promote_Type(b, vt))};
  auto compare = [&](int ss, int dd, ND* l, ND* r) { return Fold_Node_2(single ? ss : dd, id(l), id(r), Cur_Src_Line); };
  ND* result = nullptr;
  switch (q) {
    case fp_compare::greater: result = compare(OP_FGTSS, OP_FGTDD, x, y); break;
    case fp_compare::greater_equal: result = compare(OP_FGESS, OP_FGEDD, x, y); break;
    case fp_compare::less: result = compare(OP_FLTSS, OP_FLTDD, x, y); break;
    case fp_compare::less_equal: result = compare(OP_FLESS, OP_FLEDD, x, y); break;
    case fp_compare::less_greater:
      // Not the same as x != y, which is true when an operand is a NaN: less or greater is false
      // then, as both comparisons fail.
      result = Fold_Node_2(OP_BOR, compare(OP_FLTSS, OP_FLTDD, x, y), compare(OP_FGTSS, OP_FGTDD, x, y), Cur_Src_Line);
      break;
    case fp_compare::unordered:
      // Only a NaN differs from itself, so for a NaN and 1.0 the first comparison gives 1 and the
      // result is 1.
      result = Fold_Node_2(OP_BOR, compare(OP_FNESS, OP_FNEDD, x, x), compare(OP_FNESS, OP_FNEDD, y, y), Cur_Src_Line);
      break;
  }
  return with_steps(call, result, steps, want);
}

}  // namespace

// The entry point: want tells whether the value of the call is used. Null is returned both for a
// call that is not expanded and for one whose expander reported an error, so the caller cannot
// tell the two apart from the result.
ND* expand_builtin_call(il_expr_node* call, bool want) {
  il_expr_node* c = operand_a(call);
  if (!c || c->kind != enk_routine) return nullptr;
  ST* st = tran_routine_entity(c->routine, 0);
  // The user's name is preferred, with the symbol's own name as the fallback.
  const char* n = st->username ? st->username : st->name;
  if (!n) return nullptr;
  const std::string name(n);
  // Tried before the name tests, so a call that folds to an infinity or a NaN becomes a constant.
  // Null just means going on.
  if (ND* k = constant_float_builtin(call, c->routine, name, want)) return k;
  if (name == global_name_of("strcpy")) return expand_strcpy(call, want);
  // Taken only where the target has the square root operation for that width; otherwise the name
  // matches nothing below and the call remains.
  if ((name == "sqrtf" && Op_Desc_Valid(OP_FSQRTSS)) || (name == "sqrt" && Op_Desc_Valid(OP_FSQRTDD)))
    return expand_sqrt(call, n, st);
  if (name == "__memzero") return expand_memzero(call, want);
  if (name == "__builtin_memset") return expand_memset(call, want);
  if (name == "__builtin_memcpy") return expand_memcpy(call, want);
  if (name == "__builtin_addrof") return expand_addrof(call, want);
  if (name == "__builtin_prefetch") return expand_prefetch(call);
  fp_query query;
  if (classification_query(name, &query)) return expand_classification(call, query, want);
  fp_compare comparison;
  if (comparison_query(name, &comparison)) return expand_comparison(call, comparison, want);
  // The loads are __lb, __lh and __lw. The length test keeps longer names that merely begin alike
  // from matching.
  if (name.size() == 4 && name.compare(0, 3, "__l") == 0 && std::strchr("bhw", name[3]))
    return can_inline_load_store(call, true, name[3]);
  // The stores are __stb, __std, __sth and __stw, so the 8-byte form of can_inline_load_store is
  // reached from here alone.
  if (name.size() == 5 && name.compare(0, 4, "__st") == 0 && std::strchr("bdhw", name[4]))
    return can_inline_load_store(call, false, name[4]);
  if (name == "__dcbt_TH1000") return expand_dcbt(call, true);
  if (name == "__dcbt_TH1010") return expand_dcbt(call, false);
  if (name == "__builtin_mftb" || name == "__mftb") return expand_mftb(want);
  if (name == "__vla_alloc") return expand_vla(call, true, want);
  if (name == "__vla_dealloc") return expand_vla(call, false, want);
  return nullptr;
}
