/*
 * Builds, copies, compares, hashes and rewrites the trees of the current routine. A node keeps its
 * kids by value in one contiguous array, so the Make_Node builders end in build, which copies each
 * kid's record into fresh slots while the levels below stay shared with the argument. The folding
 * builders try a simplification first and fall back to the plain ones. Slots come from the
 * routine's pool, except those of Copy_Tree_File. Init_Trees must run before the shared static
 * nodes are used. Tree_Hash and Trees_Equal have to change together, because trees that compare
 * equal must hash alike.
 */
#include "com/ir/tree.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/frame.h"
#include "com/driver/memmgt.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"
#include "com/ir/tree_type.h"

Scope_Rec *Cur_Node_Scope;
int32_t Cur_Src_Line;
bool Tree_Dump_No_Lines, Tree_Dump_Decode_Pos, Tree_Dump_Verbose;

namespace {

// Callers get the address of these very records, so a write to one is seen by every holder. As a
// kid, the record is copied into the parent's slot, and only that copy receives a line.
ND static_nodes[5];
ND_Stats stats;
int64_t slots_this_pu;
const void *stats_pu;

// A node with more kids than this is regrouped when it is a statement
// list; other nodes keep all their kids (the kid count is 32 bits wide).
constexpr uint32_t MAX_LIST_KIDS = 65535;

void count_node(uint32_t n) {
  if (n < 5) ++stats.by_kids[n];
  else {
    ++stats.over4;
    stats.over4_kids += n;
    if (n > stats.max_kids) stats.max_kids = n;
  }
}

// Copies a kid array into fresh slots; `file` puts them in the file pool.
ND *copy_tree_into(const ND *nd, ND *dst, bool file);

// The slots are handed over without being filled here; copy_tree_into overwrites each one with a
// whole record.
ND *alloc_file_nodes(uint32_t n) {
  ND *p = (ND *)mem_alloc_file(sizeof(ND) * n);
  return p;
}

}  // namespace

ND *Static_Endloop() { return &static_nodes[0]; }
ND *Static_Nil() { return &static_nodes[1]; }
ND *Static_Noop() { return &static_nodes[2]; }
ND *Static_Else() { return &static_nodes[3]; }
ND *Static_Endif() { return &static_nodes[4]; }

const ND_Stats &Node_Stats() { return stats; }

// Until this has run, the static nodes all have opcode 0 and the dump switches are off.
void Init_Trees() {
  static_nodes[0].opcode = TO_ENDLOOP;
  static_nodes[1].opcode = TO_NIL;
  static_nodes[2].opcode = TO_NOOP;
  static_nodes[3].opcode = TO_ELSE;
  static_nodes[4].opcode = TO_ENDIF;
  Tree_Dump_No_Lines = Query_Trace_Flag(1, 32) != 0;
  Tree_Dump_Decode_Pos = Query_Trace_Flag(1, 128) != 0;
  Tree_Dump_Verbose = Query_Trace_Flag(1, 256) != 0;
  Init_Fold_Controls();
}

namespace {

// Node records given back by Recycle_Node_Record, linked through their
// kids word; good while the pool they came from is the current one.
ND *spare_records;
uint64_t spare_generation;
// The record a builder or Copy_Node last made for a node of its own, and
// how many such records were made.
ND *last_record;
uint64_t records_made;

ND *note_record(ND *nd) {
  last_record = nd;
  ++records_made;
  return nd;
}

// Slots of the routine's node pool, counted, not cleared.
ND *take_slots(uint32_t n) {
  PU_IR &p = PU();
  stats.slots_file += n;
  // The per-routine count restarts when PU() returns a different object; biggest_pu keeps the
  // largest count reached.
  if (stats_pu != &p) {
    stats_pu = &p;
    slots_this_pu = 0;
  }
  slots_this_pu += n;
  if (slots_this_pu > stats.biggest_pu) stats.biggest_pu = slots_this_pu;
  stats.slots_pu = slots_this_pu;
  // Only single-slot requests can reuse a spare, since spares are separate records and not
  // adjacent slots. The generation test keeps a record of an earlier pool from being handed out.
  // The link lives in kids, so it is read before the caller overwrites the record.
  if (n == 1 && spare_records && spare_generation == mem_pu_generation()) {
    ND *r = spare_records;
    spare_records = r->kids;
    return r;
  }
  return (ND *)mem_alloc_pu_uncleared(sizeof(ND) * (size_t)n);
}

}  // namespace

ND *Alloc_ND_Slots(uint32_t n) {
  ND *r = take_slots(n);
  // Neither a recycled record nor uncleared pool memory is blank, so both are zeroed here before
  // the scope is set.
  std::memset(r, 0, sizeof(ND) * n);
  for (uint32_t i = 0; i < n; ++i) r[i].scope = Cur_Node_Scope;
  return r;
}

// The record must come from the current routine pool and have no remaining users, because its kids
// word is overwritten at once. A list left from an earlier generation is dropped rather than
// extended, as its links point into the old pool.
void Recycle_Node_Record(ND *nd) {
  if (spare_generation != mem_pu_generation()) {
    spare_records = nullptr;
    spare_generation = mem_pu_generation();
  }
  nd->kids = spare_records;
  spare_records = nd;
}

uint64_t Node_Records_Made() { return records_made; }
const ND *Last_Node_Record() { return last_record; }

// The kid slots come back zeroed apart from their scope, for the caller to fill. This path does
// not go through note_record, so the node is not counted in Node_Records_Made.
ND *Alloc_Node(int32_t line, uint32_t n, int opcode) {
  count_node(n);
  ND *nd = Alloc_ND_Slots(1);
  nd->opcode = opcode;
  nd->nkids = n;
  nd->line = line;
  if (n > 0) nd->kids = Alloc_ND_Slots(n);
  return nd;
}

void Inherit_Kid_Positions(ND *nd) {
  if (!Is_Expr_Opcode(nd->opcode)) return;
  for (uint32_t i = 0; i < nd->nkids; ++i) {
    ND *k = &nd->kids[i];
    if (k->line == 0 || (k->opcode == TK_ID && k->st && k->line == k->st->line)) k->line = nd->line;
  }
}

namespace {

void mark_jump_target(const ND *k) {
  // Only a kid that is itself a label leaf is marked; labels nested deeper are not searched for.
  if (k && k->opcode == TK_LABEL && k->st) k->st->flags_a |= A_JUMP_TARGET;
}

// Every entry of kids must be non-null. The records are copied one level deep, so later changes to
// a kid's own fields do not reach the new node, but changes made through its kids array do.
ND *build(int opcode, uint32_t n, const ND *const *kids, int32_t line) {
  // Alloc_Node, but the kid slots are not cleared first: each takes a whole
  // kid record.
  count_node(n);
  ND *nd = note_record(Alloc_ND_Slots(1));
  nd->opcode = opcode;
  nd->nkids = n;
  nd->line = line;
  if (n > 0) nd->kids = take_slots(n);
  for (uint32_t i = 0; i < n; ++i) nd->kids[i] = *kids[i];
  // This has to follow the copy, so that lines are changed in the new slots and not in the
  // caller's kid nodes.
  Inherit_Kid_Positions(nd);
  return nd;
}

// With compact set, TO_NOOP kids of a block or comma list are dropped, which can leave no list at
// all. The result may then be the shared noop or one of the caller's own nodes instead of a new
// one.
ND *make_node_n_opt(int opcode, uint32_t n, const ND *const *kids, int32_t line, bool compact) {
  if (opcode == TO_COMPGOTO || opcode == TO_TABLE_JUMP)
    for (uint32_t i = 0; i < n; ++i) mark_jump_target(kids[i]);
  std::vector<const ND *> kept;
  if (compact && (opcode == TO_COMMA || opcode == TO_BLOCK)) {
    for (uint32_t i = 0; i < n; ++i)
      if (kids[i]->opcode != TO_NOOP) kept.push_back(kids[i]);
    if (kept.size() <= 1) {
      if (kept.empty()) return Static_Noop();
      ND *only = const_cast<ND *>(kept[0]);
      // The surviving kid is returned itself, not copied, so this may write lines into the kid
      // slots of the caller's tree.
      Inherit_Kid_Positions(only);
      return only;
    }
    kids = kept.data();
    n = (uint32_t)kept.size();
  }
  // Long statement lists are regrouped so that a list keeps at most 65535
  // kids; the leading kids move into a nested block, which runs them in the
  // same order.  Other nodes (jump tables, calls, aggregates) are never
  // regrouped: that would change their meaning.
  if (n > MAX_LIST_KIDS && (opcode == TO_BLOCK || opcode == TO_COMMA)) {
    // The nested block plus the last 65534 kids make exactly 65535. With n = 70000, head is 4466
    // and the outer list gets 1 + 65534 kids. If head is itself too long, the recursive call nests
    // again: 200000 kids give heads of 134466, 68932 and 3398.
    uint32_t head = n - (MAX_LIST_KIDS - 1);
    ND *block = make_node_n_opt(TO_BLOCK, head, kids, line, false);
    std::vector<const ND *> rest;
    rest.reserve(MAX_LIST_KIDS);
    rest.push_back(block);
    for (uint32_t i = head; i < n; ++i) rest.push_back(kids[i]);
    return build(opcode, (uint32_t)rest.size(), rest.data(), line);
  }
  return build(opcode, n, kids, line);
}

}  // namespace

ND *Make_Node_1(int opcode, const ND *k0, int32_t line) {
  if (opcode == TO_GOTO) mark_jump_target(k0);
  const ND *k[] = {k0};
  return build(opcode, 1, k, line);
}

ND *Make_Node_2(int opcode, const ND *k0, const ND *k1, int32_t line) {
  const ND *k[] = {k0, k1};
  return build(opcode, 2, k, line);
}

ND *Make_Node_3(int opcode, const ND *k0, const ND *k1, const ND *k2, int32_t line) {
  const ND *k[] = {k0, k1, k2};
  return build(opcode, 3, k, line);
}

ND *Make_Node_4(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3) {
  const ND *k[] = {k0, k1, k2, k3};
  return build(opcode, 4, k, Cur_Src_Line);
}

ND *Make_Node_5(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3, const ND *k4) {
  const ND *k[] = {k0, k1, k2, k3, k4};
  return build(opcode, 5, k, Cur_Src_Line);
}

ND *Make_Node_6(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3, const ND *k4,
                const ND *k5) {
  const ND *k[] = {k0, k1, k2, k3, k4, k5};
  return build(opcode, 6, k, Cur_Src_Line);
}

ND *Make_Node_7(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3, const ND *k4,
                const ND *k5, const ND *k6) {
  const ND *k[] = {k0, k1, k2, k3, k4, k5, k6};
  return build(opcode, 7, k, Cur_Src_Line);
}

ND *Make_Node_N(int opcode, uint32_t n, const ND *const *kids, int32_t line) {
  return make_node_n_opt(opcode, n, kids, line, false);
}

ND *Make_Node_N_Compact(int opcode, uint32_t n, const ND *const *kids) {
  return make_node_n_opt(opcode, n, kids, Cur_Src_Line, true);
}

// With n == 0 the list ends at the first null pointer, and a null kid gives a node without kids.
// The terminator must be passed as a pointer, since va_arg reads a pointer-sized argument. With n
// > 0 exactly n kids are read, and none may be null because build dereferences each.
ND *Make_Node_Varargs(int opcode, uint32_t n, int32_t line, const ND *kid, ...) {
  std::vector<const ND *> kids;
  va_list ap;
  va_start(ap, kid);
  if (n == 0) {
    for (const ND *k = kid; k; k = va_arg(ap, const ND *)) kids.push_back(k);
  } else {
    kids.push_back(kid);
    for (uint32_t i = 1; i < n; ++i) kids.push_back(va_arg(ap, const ND *));
  }
  va_end(ap);
  return Make_Node_N(opcode, (uint32_t)kids.size(), kids.data(), line);
}

// ---- folding builders -------------------------------------------------------

ND *Fold_Node_1(int opcode, const ND *k0, int32_t line) {
  ND *r = Make_Folded_Node(opcode, k0, nullptr, nullptr);
  if (!r) return Make_Node_1(opcode, k0, line);
  Inherit_Kid_Positions(r);
  return r;
}

ND *Fold_Node_2(int opcode, const ND *k0, const ND *k1, int32_t line) {
  ND *r = Make_Folded_Node(opcode, k0, k1, nullptr);
  if (!r) return Make_Node_2(opcode, k0, k1, line);
  Inherit_Kid_Positions(r);
  return r;
}

ND *Fold_Node_3(int opcode, const ND *k0, const ND *k1, const ND *k2, int32_t line) {
  ND *r = Make_Folded_Node(opcode, k0, k1, k2);
  if (!r) return Make_Node_3(opcode, k0, k1, k2, line);
  Inherit_Kid_Positions(r);
  return r;
}

ND *Make_Refolded_Node_4(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3) {
  ND *nd = Make_Node_4(opcode, k0, k1, k2, k3);
  // The node is rewritten in place, so the pointer returned is the one that was built, whatever
  // the refolding turns it into.
  Refold_Node_In_Place(nd);
  return nd;
}

ND *Make_Refolded_Node_N(int opcode, uint32_t n, const ND *const *kids, int32_t line) {
  ND *nd = Make_Node_N(opcode, n, kids, line);
  Refold_Node_In_Place(nd);
  return nd;
}

// ---- typed builders ------------------------------------------------------------

namespace {

// The first entry of order that either operand has wins, so the sequence is the conversion rule:
// I4 with U4 gives U4, U4 with I8 gives I8, and I8 with R4 gives R4. Pairs made up only of other
// types, such as I2 with U1, give I4.
int wider_betype(int a, int b) {
  static const int order[] = {BETYPE_R16, BETYPE_R8, BETYPE_R4, BETYPE_U8, BETYPE_I8, BETYPE_U4};
  for (int o : order)
    if (a == o || b == o) return o;
  return BETYPE_I4;
}

// Operands are left alone when the wanted type is narrower than 32 bits, has no type record, or
// Promote_Type returns null. The result may therefore be the argument itself.
const ND *promote_operand(const ND *nd, int betype) {
  if (BETYPE_Info(betype).size_bits < 32) return nd;
  TY *ty = BETYPE_TY(betype);
  if (!ty) return nd;
  ND *r = Promote_Type(const_cast<ND *>(nd), ty);
  return r ? r : nd;
}

}  // namespace

ND *Make_Promoted_Binary_Node(int opcode, const ND *a, const ND *b) {
  int res, op1, op2;
  // The second operand's type is passed before the first's in this call. Zero means the opcode
  // fixes no operand types, and both operands then go to their common wider type.
  int fixed = Opcode_BETYPEs(opcode, &res, &op2, &op1);
  int t1 = op1, t2 = op2;
  if (!fixed) {
    t1 = t2 = wider_betype(Tree_BETYPE(a), Tree_BETYPE(b));
  }
  const ND *pa = promote_operand(a, t1);
  const ND *pb = promote_operand(b, t2);
  return Fold_Node_2(opcode, pa, pb, Cur_Src_Line);
}

ND *Make_Promoted_Unary_Node(int opcode, const ND *a) {
  int res, op1, op2;
  int fixed = Opcode_BETYPEs(opcode, &res, &op2, &op1);
  int t = op1;
  if (!fixed) {
    t = Tree_BETYPE(a);
    // Narrow operands widen to 32 bits with their signedness kept, so I2 becomes I4 and U1 becomes
    // U4. Other types stay as they are.
    if (t == BETYPE_I1 || t == BETYPE_I2) t = BETYPE_I4;
    else if (t == BETYPE_U1 || t == BETYPE_U2) t = BETYPE_U4;
  }
  return Fold_Node_1(opcode, promote_operand(a, t), Cur_Src_Line);
}

// Returns 0 for a type without such an opcode, for instance R16; Make_Convert_Node then uses the
// general form.
int Reinterpret_Opcode(int betype) {
  switch (betype) {
    case BETYPE_I1: return TO_TAS_I1;
    case BETYPE_I2: return TO_TAS_I2;
    case BETYPE_I4: return TO_TAS_INT;
    case BETYPE_I8: return TO_TAS_I8;
    case BETYPE_U1: return TO_TAS_L1;
    case BETYPE_U2: return TO_TAS_L2;
    case BETYPE_U4: return TO_TAS_LOG;
    case BETYPE_U8: return TO_TAS_L8;
    case BETYPE_R4: return TO_TAS_REAL;
    case BETYPE_R8: return TO_TAS_R8;
    default: return 0;
  }
}

// Scalars with an opcode of their own get a one-kid node that implies the type. Everything else
// becomes TO_TAS with the type as kid 0 and the operand as kid 1.
ND *Make_Convert_Node(TY *ty, const ND *kid) {
  if (ty->kind == KIND_SCALAR)
    if (int op = Reinterpret_Opcode(TY_BETYPE(ty))) return Make_Node_1(op, kid, Cur_Src_Line);
  return Make_Node_2(TO_TAS, Make_TY_Node(ty), kid, Cur_Src_Line);
}

// The size is tested first, so a TN of 16 bytes or more gets the vector form even when it is
// marked float. Below that, sizes over 4 take the 8-byte constant, and sizes 1 and 2 take an I4
// zero.
ND *Make_Zero_Node_For_TN(const TN *tn) {
  int size = TN_Size_Of(tn);
  if (size >= 16)
    return Make_Node_2(OP_SCALARTOVECTOR, Make_Int_Const_Node(0, BETYPE_I4),
                       Make_Int_Const_Node(4, BETYPE_I4), Cur_Src_Line);
  if (TN_Is_Float(tn)) return Make_Zero_Const_Node(size > 4 ? BETYPE_R8 : BETYPE_R4);
  return Make_Zero_Const_Node(size > 4 ? BETYPE_I8 : BETYPE_I4);
}

// ---- leaves -------------------------------------------------------------------

namespace {
ND *leaf(int opcode, void *payload, int32_t line) {
  count_node(0);
  ND *nd = Alloc_ND_Slots(1);
  nd->opcode = opcode;
  nd->payload = payload;
  nd->line = line;
  return nd;
}
}  // namespace

// The line is the symbol's, not that of the use; Inherit_Kid_Positions replaces it once the leaf
// becomes a kid of an expression.
ND *Make_ID_Node(ST *st) { return leaf(TK_ID, st, st->line); }
ND *Make_Label_Node(ST *st) { return leaf(TK_LABEL, st, st->line); }
ND *Make_TY_Node(TY *ty) { return leaf(TO_TY, ty, ty->pos); }
ND *Make_FLD_Node(FLD *fld) { return leaf(TO_FLD, fld, fld->pos); }
ND *Make_TN_Node(TN *tn) { return leaf(TO_TN, tn, 0); }
ND *Make_INSCH_Node(INSCH *insch) { return leaf(TO_INSCH, insch, 0); }
ND *Make_ASMOP_Node(void *op) { return leaf(TO_ASMOP, op, 0); }
// The argument number is kept in the line field, where leaves_equal and leaf_hash read it.
ND *Make_Arg_Node(int32_t argno) { return leaf(TK_ARG, nullptr, argno); }

ND *Make_SLabel_Node(int32_t number) {
  ND *nd = (ND *)mem_alloc_pu(sizeof(ND));
  // The number sits in a word of its own, so copies of the node share it and a change through one
  // shows in all. Comparison and hashing look at the number, not at the word's address.
  int32_t *word = (int32_t *)mem_alloc_pu(sizeof(int32_t));
  *word = number;
  nd->opcode = TK_SLABEL;
  nd->label_word = word;
  nd->scope = Cur_Node_Scope;
  return nd;
}

// ---- copying ---------------------------------------------------------------------

const ST *Direct_Callee_ST(const ND *call) {
  if (call->opcode != TO_CALL || call->nkids == 0) return nullptr;
  const ND *callee = Kid(call, 0);
  if (callee->opcode == TO_ADDR && callee->nkids) callee = Kid(callee, 0);
  return callee->opcode == TK_ID ? callee->st : nullptr;
}

// The copy shares the original's kids array, so writing to a kid through it changes the original
// too. Copy_Node_Shallow gives the copy its own kid slots.
ND *Copy_Node(const ND *nd) {
  ND *c = note_record(Alloc_ND_Slots(1));
  *c = *nd;
  return c;
}

namespace {

// Each level gets a new kid array before dst is pointed at it. The record copy carries over scope,
// line and payload, so symbols, types and constants stay shared with the source.
ND *copy_tree_into(const ND *nd, ND *dst, bool file) {
  *dst = *nd;
  if (nd->nkids > 0) {
    ND *kids = file ? alloc_file_nodes(nd->nkids) : Alloc_ND_Slots(nd->nkids);
    for (uint32_t i = 0; i < nd->nkids; ++i) copy_tree_into(&nd->kids[i], &kids[i], file);
    dst->kids = kids;
  }
  return dst;
}

}  // namespace

ND *Copy_Tree(const ND *nd) {
  if (!nd) return nullptr;
  return copy_tree_into(nd, Alloc_ND_Slots(1), false);
}

ND *Copy_Tree_File(const ND *nd) {
  if (!nd) return nullptr;
  return copy_tree_into(nd, alloc_file_nodes(1), true);
}

ND *Copy_Node_Shallow(const ND *nd) {
  ND *c = Copy_Node(nd);
  if (nd->nkids > 0) {
    c->kids = Alloc_ND_Slots(nd->nkids);
    // The kid records are now separate, but their own kids arrays are still those of the original.
    for (uint32_t i = 0; i < nd->nkids; ++i) c->kids[i] = nd->kids[i];
  }
  return c;
}

namespace {

// Gives every temporary declared by a TO_TEMP_DECL inside `nd` a fresh
// temporary, renaming its uses in the declaring subtree.
void fresh_temps(ND *nd) {
  // Inner declarations are renamed before the outer one. The tree is edited in place, so the
  // caller must own every node below nd.
  for (uint32_t i = 0; i < nd->nkids; ++i) fresh_temps(&nd->kids[i]);
  if (nd->opcode != TO_TEMP_DECL || nd->nkids <= 1) return;
  // Kid 0 is not treated as a declaration; the declared temporaries start at kid 1.
  for (uint32_t i = 1; i < nd->nkids; ++i) {
    ND *decl = &nd->kids[i];
    if (decl->opcode != TK_ID || !decl->st) continue;
    ST *old_st = decl->st;
    ND *fresh = (old_st->flags_c & C_TEMP_TWIN) ? Gen_Radical_Var_Marked(old_st->ty)
                                                : Gen_Radical_Var(old_st->ty);
    // The walk covers the whole declaring node, so the declaring identifier changes along with the
    // uses.
    Replace_ID_ST(nd, old_st, fresh->st);
  }
}

}  // namespace

ND *Copy_Tree_Fresh_Temps(const ND *nd) {
  ND *c = Copy_Tree(nd);
  if (c) fresh_temps(c);
  return c;
}

// Returns the line to report for the position: the inline line when the source is inlined and has
// one, otherwise its plain line, and 0 if either node is null.
int32_t Copy_Node_Pos(ND *dst, const ND *src) {
  if (!dst || !src) return 0;
  dst->line = src->line;
  if (src->flags & ND_INLINED) {
    dst->flags |= ND_INLINED;
    dst->inline_line = src->inline_line;
  } else {
    dst->flags &= ~ND_INLINED;
    dst->inline_line = 0;
  }
  return (src->flags & ND_INLINED) && src->inline_line ? src->inline_line : src->line;
}

void Set_Tree_Scope(ND *nd, Scope_Rec *scope) {
  nd->scope = scope;
  for (uint32_t i = 0; i < nd->nkids; ++i) Set_Tree_Scope(&nd->kids[i], scope);
}

void Replace_ID_ST(ND *nd, ST *old_st, ST *new_st) {
  if (nd->nkids == 0) {
    if (nd->opcode == TK_ID && nd->st == old_st) nd->st = new_st;
    return;
  }
  for (uint32_t i = 0; i < nd->nkids; ++i) Replace_ID_ST(&nd->kids[i], old_st, new_st);
}

// ---- comparison ---------------------------------------------------------------------

namespace {

// The range tests depend on the order of the constant opcodes in their enumeration, so a new
// opcode placed inside a range is treated as a symbol leaf.
bool shared_symbol_leaf(int op) {
  return op == TK_ID || op == TK_LABEL || (op >= TK_INT_CONST && op <= TK_QUAD_CONST) ||
         (op >= TK_I1_CONST && op <= TK_I16_CONST);
}

bool leaves_equal(const ND *a, const ND *b) {
  int op = a->opcode;
  if (shared_symbol_leaf(op)) {
    // The same symbol is not enough: it must also be a variable, function or constant. Two
    // separate leaves naming a symbol of another class compare unequal.
    if (a->st != b->st || !a->st) return false;
    uint32_t c = ST_class(a->st);
    return c == CLASS_VAR || c == CLASS_FUNC || c == CLASS_CONST;
  }
  switch (op) {
    case TO_FLD: case TO_TN:
      return a->payload == b->payload;
    case TO_TY:
      return a->ty == b->ty || (a->ty && b->ty && Similar_Types(a->ty, b->ty, 7));
    // Two separate asm operand leaves never match, even with one payload; only the identical node
    // does, through the pointer test in Trees_Equal.
    case TO_ASMOP:
      return false;
    // Leaves whose payload is a value compare the value: trees that only
    // share an opcode are different operands.
    case TK_ARG:
      return a->line == b->line;
    case TK_SINT_CONST: case TK_SREAL_CONST: case TK_SDOUBLE_CONST: case TK_SQUAD_CONST:
    case TK_SLOG_CONST:
      if (!a->tcon || !b->tcon) return a->tcon == b->tcon;
      // Values are compared as bytes, so real constants 0.0 and -0.0 differ, and equal bytes of
      // different types differ too.
      return a->tcon->betype == b->tcon->betype &&
             std::memcmp(a->tcon->value, b->tcon->value, sizeof a->tcon->value) == 0;
    case TK_SID: case TK_PRAGMA:
      if (!a->text || !b->text) return a->text == b->text;
      return std::strcmp(a->text, b->text) == 0;
    case TK_SLABEL:
      if (!a->label_word || !b->label_word) return a->label_word == b->label_word;
      return *a->label_word == *b->label_word;
    default:
      return a->payload == b->payload;
  }
}

bool is_bitfield(const FLD *f) { return f && FLD_kind(f) == FLD_BITFIELD; }

}  // namespace

namespace {

uint64_t hash_mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull + (h >> 29); }

uint64_t leaf_hash(const ND *n) {
  const int op = n->opcode;
  // Symbol hashes come from addresses, so they can change from run to run and should not decide
  // any output order.
  if (shared_symbol_leaf(op)) return (uint64_t)(uintptr_t)n->st;
  switch (op) {
    // Types at different addresses can compare equal through Similar_Types, so hashing the address
    // would give equal trees different hashes.
    case TO_TY: case TO_ASMOP:
      return 0;
    case TK_ARG:
      return (uint64_t)(uint32_t)n->line;
    case TK_SINT_CONST: case TK_SREAL_CONST: case TK_SDOUBLE_CONST: case TK_SQUAD_CONST:
    case TK_SLOG_CONST: {
      if (!n->tcon) return 0;
      uint64_t h = (uint64_t)(uint32_t)n->tcon->betype;
      const unsigned char *bytes = reinterpret_cast<const unsigned char *>(n->tcon->value);
      for (size_t i = 0; i < sizeof n->tcon->value; ++i) h = hash_mix(h, bytes[i]);
      return h;
    }
    case TK_SID: case TK_PRAGMA: {
      uint64_t h = 0;
      for (const char *c = n->text; c && *c; ++c) h = hash_mix(h, (unsigned char)*c);
      return h;
    }
    case TK_SLABEL:
      return n->label_word ? (uint64_t)(uint32_t)*n->label_word : 0;
    default:
      return (uint64_t)(uintptr_t)n->payload;
  }
}

// Preorder over at most *budget nodes and `depth` levels, following the
// comparison's own shortcuts so that equal trees always hash alike. The
// levels near the root tell most trees apart; the deep left spine of a
// long expression only cost time (every sum of a long chain of terms had
// the same first 64 nodes).
uint64_t bounded_tree_hash(const ND *n, int *budget, int depth) {
  uint64_t h = 0x84222325ull;
  // The budget is shared through the pointer by all subtrees, while depth counts down separately
  // on each path. The last kid is handled by looping instead of recursing and still uses up one
  // level.
  while (n && depth-- > 0 && (*budget)-- > 0) {
    h = hash_mix(h, ((uint64_t)(uint32_t)n->opcode << 32) | n->nkids);
    if (n->nkids == 0) return hash_mix(h, leaf_hash(n));
    // A field selection compares by offset (fields of similar types at one
    // offset are one operand): hash the offset and go on with the object.
    if (n->opcode == TO_MOS && n->nkids == 2 && n->kids[1].opcode == TO_FLD) {
      h = hash_mix(h, n->kids[1].fld ? (uint64_t)n->kids[1].fld->ofst : 0);
      n = &n->kids[0];
      continue;
    }
    for (uint32_t i = 0; i + 1 < n->nkids; ++i) h = hash_mix(h, bounded_tree_hash(&n->kids[i], budget, depth));
    n = &n->kids[n->nkids - 1];
  }
  return h;
}

}  // namespace

// Looks at no more than 64 nodes and 6 levels, so trees differing only on the seventh level hash
// alike. A match must be confirmed with Trees_Equal.
uint64_t Tree_Hash(const ND *tree) {
  int budget = 64;
  return bounded_tree_hash(tree, &budget, 6);
}

// Two nulls are equal, while a null and a node are not. Field selections loop on their object
// operand, so a long chain of them does not deepen the recursion.
int Trees_Equal(const ND *a, const ND *b) {
  for (;;) {
    if (a == b) return 1;
    if (!a || !b) return 0;
    if (a->nkids != b->nkids || a->opcode != b->opcode) return 0;
    if (a->nkids == 0) return leaves_equal(a, b);
    if (a->opcode == TO_MOS && a->nkids == 2 && a->kids[1].opcode == TO_FLD &&
        b->kids[1].opcode == TO_FLD) {
      const FLD *fa = a->kids[1].fld, *fb = b->kids[1].fld;
      // Different field records match when offset and type agree and neither is a bit-field.
      // Otherwise the kid loop below compares the field leaves by address and returns 0.
      bool same = fa == fb || (fa && fb && fa->ofst == fb->ofst && !is_bitfield(fa) &&
                               !is_bitfield(fb) && fa->ty && fb->ty && Similar_Types(fa->ty, fb->ty, 7));
      if (same) {
        a = &a->kids[0];
        b = &b->kids[0];
        continue;
      }
    }
    for (uint32_t i = 0; i < a->nkids; ++i)
      if (!Trees_Equal(&a->kids[i], &b->kids[i])) return 0;
    return 1;
  }
}

namespace {

// The kid slots of copy must already belong to the new tree, since they are overwritten here. Each
// deeper level gets its own slots before the recursion, which leaves the source tree unchanged.
void substitute_kids(ND *copy, const ND *new_tree, const ND *old) {
  for (uint32_t i = 0; i < copy->nkids; ++i) {
    ND *k = &copy->kids[i];
    // The outermost match wins and the inserted copy is not searched again. Replacing x by x + 1
    // therefore gives x + 1 once and ends, even though the new tree contains x.
    if (Trees_Equal(k, old)) {
      *k = *Copy_Tree(new_tree);
      continue;
    }
    if (k->nkids > 0) {
      ND *kids = Alloc_ND_Slots(k->nkids);
      for (uint32_t j = 0; j < k->nkids; ++j) kids[j] = k->kids[j];
      k->kids = kids;
      substitute_kids(k, new_tree, old);
      // Renaming has to wait until the recursion is done: old is matched against the original
      // temporaries, and fresh_temps needs a subtree that is fully copied. Without it, the copy
      // and the source would declare the same temporaries.
      if (k->opcode == TO_TEMP_DECL && k->nkids > 1) fresh_temps(k);
      // The kids have been refolded by now, so a constant formed below can be folded further here.
      Refold_Tree_Node(k);
    }
  }
}

}  // namespace

ND *Substitute_Throughout_Tree(const ND *t, const ND *new_tree, const ND *old) {
  // The root is tested separately because substitute_kids looks only at kids. A full match returns
  // just a copy of the new tree.
  if (Trees_Equal(t, old)) return Copy_Tree(new_tree);
  ND *c = Copy_Node_Shallow(t);
  substitute_kids(c, new_tree, old);
  if (c->nkids > 0) Refold_Tree_Node(c);
  return c;
}
