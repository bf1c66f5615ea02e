// Folding rules for structure and statement nodes, memory references,
// conversions between element types and extensions.
#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/fold/fold_rules.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace fold {

namespace {

bool in(int op, int lo, int hi) { return op >= lo && op <= hi; }

ND *copy(const ND *nd) { return Copy_Tree(nd); }

bool const_nonzero(const ND *nd) { return !Targ_Is_Zero(Value(nd)); }

bool is_byte_access(int op) {
  switch (op) {
    case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F: case TO_BYTE8: case TO_BYTE8F:
    case TO_BYTE16:
      return true;
    default:
      return false;
  }
}

// A copy of the comma with its last element replaced.
ND *replace_last(const ND *comma, const ND *last) {
  ND *c = Copy_Node_Shallow(comma);
  c->kids[c->nkids - 1] = *last;
  return c;
}

// TO_JUST_EXPR of a comparison keeps only the operands that must still run.
ND *just_operands(const ND *cmp) {
  const ND *keep[2];
  int n = 0;
  for (uint32_t i = 0; i < 2; ++i)
    if (!Droppable(&cmp->kids[i])) keep[n++] = &cmp->kids[i];
  if (n == 0) return Static_Noop();
  if (n == 1) return M1(TO_JUST_EXPR, keep[0]);
  // Both operands must still run, so they become two statements with the left one first.
  return M2(TO_BLOCK, M1(TO_JUST_EXPR, keep[0]), M1(TO_JUST_EXPR, keep[1]));
}

// The element of a TO_STRUCT aggregate that holds the field, or null.
const ND *aggregate_element(const ND *agg, const FLD *fld) {
  // The last kid of the aggregate is its type and the kids before it are the element values. Only
  // a plain field can be looked up, not a bit-field.
  if (agg->nkids < 2 || agg->kids[agg->nkids - 1].opcode != TO_TY) return nullptr;
  const TY *ty = agg->kids[agg->nkids - 1].ty;
  if (!ty || ty->kind != KIND_STRUCT || !fld || FLD_kind(fld) != FLD_FIELD) return nullptr;
  // Bit-fields are counted as well as plain fields, since each takes an element position; other
  // members are skipped. The bound keeps the type kid from being returned as a value: with two
  // values and a type, index 1 is accepted and index 2 gives null.
  uint32_t index = 0;
  for (const FLD *f = TY_first_fld(ty); f; f = f->next) {
    uint32_t k = FLD_kind(f);
    if (k != FLD_FIELD && k != FLD_BITFIELD) continue;
    if (f == fld) return index + 1 < agg->nkids ? &agg->kids[index] : nullptr;
    ++index;
  }
  return nullptr;
}

}  // namespace

// Folds nodes by their shape rather than by arithmetic and returns null when nothing applies. k1
// and k2 may be null, so the cases that use them test first, while k0 is read without a check in
// most cases.
ND *Structure_Rules(int op, const ND *k0, const ND *k1, const ND *k2, int *code) {
  switch (op) {
    case TO_ADDR:
      if (k0->opcode == TO_DEREF && k0->nkids == 1) {
        *code = 3372004;
        return copy(&k0->kids[0]);
      }
      return nullptr;
    case TO_DEREF:
      if (k0->opcode == TO_ADDR && k0->nkids == 1) {
        Fold_Flag_Word |= 0x2;
        *code = 3414006;
        return copy(&k0->kids[0]);
      }
      // Dereferencing a cast address gives the object itself, provided that the pointer type in
      // the cast is similar to the type of the address. Otherwise the cast reinterprets the object
      // and has to stay.
      if (Xopt() > 1 && k0->opcode == TO_TAS && k0->nkids == 2 && k0->kids[1].opcode == TO_ADDR &&
          k0->kids[1].nkids == 1 && k0->kids[0].ty &&
          Similar_Types(k0->kids[0].ty, Tree_TY(&k0->kids[1]), 6) && Gate(3425)) {
        *code = 3426006;
        return copy(&k0->kids[1].kids[0]);
      }
      return nullptr;
    case TO_BLOCK: case TO_COMMA: {
      const ND *kids[] = {k0, k1, k2};
      const ND *kept[3];
      int n = 0;
      for (const ND *k : kids)
        if (k && k->opcode != TO_NOOP) kept[n++] = k;
      // With no kid left the node is a no-op, and with one left that kid replaces it. With two or
      // more left, the node stays as it is.
      if (n == 0) return Static_Noop();
      if (n == 1) return copy(kept[0]);
      return nullptr;
    }
    case TO_JUST_EXPR:
      if (Droppable(k0)) return Static_Noop();
      if (k0->opcode == TO_SELECT && k0->nkids == 3) {
        *code = 3295001;
        // The value of the select is unused, so it becomes an if statement. Wrapping both arms in
        // TO_JUST_EXPR preserves the rule that only the chosen arm runs.
        return Make_Node_3(TO_LOGIF, &k0->kids[0], F1(TO_JUST_EXPR, &k0->kids[1]),
                           F1(TO_JUST_EXPR, &k0->kids[2]), Cur_Src_Line);
      }
      // The strict flag is off because the result of the comparison is discarded, so NaN cannot
      // matter. The call serves to recognise a comparison.
      if (k0->nkids == 2 && Negate_Compare(k0->opcode, false)) {
        *code = 3307002;
        return just_operands(k0);
      }
      return nullptr;
    case TO_LOGIF:
      if (!Is_Const(k0)) return nullptr;
      if (const_nonzero(k0)) {
        // The arm that is not taken can be dropped only if it holds no label, since a jump from
        // elsewhere might enter it. If it does hold one, the whole statement stays.
        if (k1 && (!k2 || !Tree_Has_Label(k2))) return copy(k1);
      } else if (!k1 || !Tree_Has_Label(k1)) {
        return k2 ? copy(k2) : Static_Noop();
      }
      return nullptr;
    case TO_LET:
      // The value is refolded where it stands; the assignment stays.
      if (k1 && k1->nkids > 0) Refold_Node_In_Place(const_cast<ND *>(k1));
      return nullptr;
    case OP_COPY: case OP_UCOPY:
      *code = 3312003;
      return copy(k0);
    case OP_VFSUBSSS:
      if (k1 && Is_Const(k0) && Targ_Is_Zero(Value(k0)) && Offers(OP_VFNEGATESS))
        return M1(OP_VFNEGATESS, k1);
      return nullptr;
    case TO_MOS: {
      if (!k1) return nullptr;
      if (k0->opcode == TO_PAREN) {
        // Parentheses around the base are peeled in one loop, so nested ones disappear in a single
        // fold.
        const ND *base = k0;
        while (base->opcode == TO_PAREN && base->nkids >= 1) base = &base->kids[0];
        *code = 3800012;
        return M2(TO_MOS, base, k1);
      }
      if ((k0->opcode == TO_STRUCT || k0->opcode == TO_RAD_STRUCT) && k1->opcode == TO_FLD) {
        if (const ND *e = aggregate_element(k0, k1->fld)) {
          *code = 3802013;
          return copy(e);
        }
      }
      return nullptr;
    }
    case TO_PAREN:
      // With this trace flag on, parentheses come off only around leaves and the node kinds listed
      // here. With it off they are removed whatever they enclose.
      if (Query_Trace_Flag(-6, 43) && k0->nkids > 0) {
        switch (k0->opcode) {
          case TO_CALL: case TO_ARRAYELT: case TO_MOS: case TO_PAREN: case TO_STRUCT:
          case TO_RAD_STRUCT: case TO_INLINE_CALL: case OP_MACHINE: case OP_VMACHINE:
          case TO_VIRTCALL:
            break;
          default:
            return nullptr;
        }
      }
      *code = 3962028;
      return copy(k0);
    case OP_MOV_EQ0:
      if (!k2 || !Is_Const(k2)) return nullptr;
      *code = const_nonzero(k2) ? 3941025 : 3939024;
      // k2 is the tested value: when it is zero the result is k0, otherwise k1. OP_MOV_NE0 below
      // makes the opposite choice.
      return copy(const_nonzero(k2) ? k1 : k0);
    case OP_MOV_NE0:
      if (!k2 || !Is_Const(k2)) return nullptr;
      *code = const_nonzero(k2) ? 3951027 : 3949026;
      return copy(const_nonzero(k2) ? k0 : k1);
    case OP_NULLCHK: case OP_ZEROCHK:
      if (Is_Const(k0) && const_nonzero(k0)) {
        *code = 3792011;
        return copy(k0);
      }
      return nullptr;
    case OP_MERGE:
      if (k1 && k0->opcode == OP_SPLIT && k1->opcode == OP_SPLIT && k0->nkids == 1 && k1->nkids == 1 &&
          Trees_Equal(&k0->kids[0], &k1->kids[0])) {
        *code = 6681259;
        return copy(&k0->kids[0]);
      }
      return nullptr;
    case OP_MACHINE:
      if (k1 && Whole_Is(k0, 1030) && Is_Const(k1)) {
        *code = 4029660;
        return Int_Const(1, BETYPE_I4);
      }
      return nullptr;
    default:
      break;
  }
  // Moves the access inside the comma, onto the element that supplies its value: an access to (e,
  // p) becomes (e, access to p). The earlier elements keep their place and still run first.
  if (is_byte_access(op) && k0->opcode == TO_COMMA && k0->nkids > 0) {
    const ND *last = &k0->kids[k0->nkids - 1];
    ND *inner = k1 ? (k2 ? F3(op, last, k1, k2) : F2(op, last, k1)) : F1(op, last);
    return replace_last(k0, inner);
  }
  return nullptr;
}

// ---- conversions ------------------------------------------------------------------

namespace {

bool is_wrapper(int op) { return op == TO_TAS_INT || op == TO_TAS_LOG || op == TO_TAS; }

// TO_TAS carries its type as the first kid and the value as the second; the other wrappers have
// the value alone. That is why strip_wrappers asks for two kids in one case and one in the other.
const ND *wrapped(const ND *nd) { return nd->opcode == TO_TAS ? &nd->kids[1] : &nd->kids[0]; }

int bytes_of(const ND *nd) {
  TY *ty = Tree_TY(nd);
  return ty ? ty->size : 0;
}

// Strips the reinterpreting wrappers; one that changes the size is a real
// conversion and stays.
const ND *strip_wrappers(const ND *nd) {
  while (is_wrapper(nd->opcode) && nd->nkids >= (nd->opcode == TO_TAS ? 2u : 1u)) {
    const ND *inner = wrapped(nd);
    // Stops at the first wrapper whose operand has another size, even if more wrappers lie beneath
    // it. The result is nd itself when nothing could be removed, and callers compare pointers to
    // detect that.
    if (bytes_of(inner) != bytes_of(nd)) break;
    nd = inner;
  }
  return nd;
}

bool is_narrowing(int op) { return op == TO_TAS_I2 || op == TO_TAS_L1 || op == TO_TAS_L2 || op == TO_TAS_I1; }

// Conversions whose operand is converted directly by an outer one of the
// same size.
bool is_plain_conversion(int op) {
  return op == 28 || op == 29 || in(op, 31, 33) || op == 35 || op == 55 || op == 56;
}

const ND *conversion_operand(const ND *nd) { return nd->opcode == TO_TAS ? &nd->kids[1] : &nd->kids[0]; }

ND *convert_to(const ND *x, int betype) {
  TY *ty = BETYPE_TY(betype);
  if (!ty) return copy(x);
  return Promote_Type(copy(x), ty);
}

// The operands of an arithmetic or bitwise node narrowed first; null when
// narrowing changes none of them (the rule would only repeat itself).
ND *narrow_operands(int conv, const ND *x) {
  // The low bits of these operators depend only on the low bits of their operands. Cut to 8 bits,
  // 300 + 5 gives 49, and so does 44 + 5. The outer conversion is applied again because the narrow
  // operation can carry out: 200 + 100 is 300. There is room for two operands, which the caller
  // guarantees.
  ND *k[2] = {nullptr, nullptr};
  bool changed = false;
  for (uint32_t i = 0; i < x->nkids; ++i) {
    k[i] = F1(conv, &x->kids[i]);
    if (!Trees_Equal(k[i], &x->kids[i])) changed = true;
  }
  if (!changed) return nullptr;
  return F1(conv, x->nkids == 1 ? F1(x->opcode, k[0]) : F2(x->opcode, k[0], k[1]));
}

// An extension of a narrowing conversion can be dropped when the operand already fits in `bits`,
// since narrowing and widening then give the value back. Rows marked wide apply only when
// CG_64_Switch is on.
struct Ext_Fit {
  int ext, conv, bits;
  bool wide;
  int code;
};
const Ext_Fit ext_fits[] = {
    {OP_SEXT12, TO_TAS_I1, 8, false, 4149032},  {OP_SEXT14, TO_TAS_I1, 8, false, 4154033},
    {OP_SEXT24, TO_TAS_I2, 16, false, 4168033}, {OP_SEXT28, TO_TAS_I2, 16, true, 4176033},
    {OP_SEXT48, TO_TAS_INT, 32, true, 4186033}, {OP_SEXT18, TO_TAS_I1, 8, true, 4160033},
    {OP_ZEXT12, TO_TAS_L1, 8, false, 4078032},  {OP_ZEXT14, TO_TAS_L1, 8, false, 4083033},
    {OP_ZEXT24, TO_TAS_L2, 16, false, 4096033}, {OP_ZEXT28, TO_TAS_L2, 16, true, 4104033},
    {OP_ZEXT48, TO_TAS_LOG, 32, true, 4136033}, {OP_ZEXT18, TO_TAS_L1, 8, true, 4089033},
};

// Two widening steps of the same signedness make one. Mixed pairs are absent because they have no
// single equivalent: a byte of -1 sign-extended to a halfword and then zero-extended gives 65535,
// which neither direct extension yields.
struct Ext_Pair {
  int outer, inner, result, code;
};
const Ext_Pair ext_pairs[] = {
    {OP_SEXT24, OP_SEXT12, OP_SEXT14, 4166034}, {OP_SEXT28, OP_SEXT12, OP_SEXT18, 4173035},
    {OP_SEXT48, OP_SEXT14, OP_SEXT18, 4181035}, {OP_SEXT48, OP_SEXT24, OP_SEXT28, 4183035},
    {OP_ZEXT24, OP_ZEXT12, OP_ZEXT14, 4094035}, {OP_ZEXT28, OP_ZEXT12, OP_ZEXT18, 4101035},
    {OP_ZEXT48, OP_ZEXT14, OP_ZEXT18, 4131035}, {OP_ZEXT48, OP_ZEXT24, OP_ZEXT28, 4133035},
};

// A result of 0 means that the two conversions cancel and the inner operand is returned. Widening
// and then narrowing back is listed, but the reverse order is not, because narrowing first can
// lose digits.
struct Float_Pair {
  int outer, inner, result, code;
};
const Float_Pair float_pairs[] = {
    {OP_FDTOS, OP_FSTOD, 0, 4226038},        {OP_FDTOS, OP_FQTOD, OP_FQTOS, 4229039},
    {OP_FDTOQ, OP_FSTOD, OP_FSTOQ, 6657258}, {OP_FQTOS, OP_FSTOQ, 0, 6649256},
    {OP_FQTOS, OP_FDTOQ, OP_FDTOS, 6652257}, {OP_FQTOD, OP_FDTOQ, 0, 6641254},
    {OP_FQTOD, OP_FSTOQ, OP_FSTOD, 6644255}, {OP_FSTOHP, OP_FHPTOS, 0, 4217038},
    {OP_INTSD, OP_FLOATDS, 0, 5343152},      {OP_NINTSD, OP_FLOATDS, 0, 5343152},
    {OP_TRUNCSD, OP_FLOATDS, 0, 5343152},
};

bool small_int_operand(const ND *x) {
  int op = x->opcode;
  return op == OP_SEXT14 || op == OP_ZEXT14 || op == OP_SEXT24 || op == OP_ZEXT24;
}

// FSTOD / FDTOS over an operation that has a form with the other result
// size, when the target offers that form.
ND *other_size_form(int conv, const ND *x, int *code) {
  int to = 0;
  switch (x->opcode) {
    case OP_FMPYSSS: if (conv == OP_FSTOD) to = OP_FMPYDSS; break;
    case OP_FLOATDS: if (conv == OP_FDTOS) to = OP_FLOATSS; break;
    case OP_FLOATDUS: if (conv == OP_FDTOS) to = OP_FLOATSUS; break;
    case OP_FLOATSS:
      // Going through single precision is exact only for small integers. 16777217 rounds to
      // 16777216 in a float but not in a double, so converting directly would change the value. An
      // extended byte or halfword is at most 65535 and is exact in both.
      if (conv == OP_FSTOD && x->nkids == 1 && small_int_operand(&x->kids[0])) to = OP_FLOATDS;
      break;
    case OP_FLOATSUS:
      if (conv == OP_FSTOD && x->nkids == 1 && small_int_operand(&x->kids[0])) to = OP_FLOATDUS;
      break;
    default:
      break;
  }
  // The merged form is built only if the target offers it; otherwise control goes on to the
  // unsigned case below or returns null.
  if (to && Offers(to)) {
    *code = x->nkids == 1 ? 4335043 : 4337044;
    return x->nkids == 1 ? M1(to, &x->kids[0]) : M2(to, &x->kids[0], &x->kids[1]);
  }
  // An unsigned conversion of a zero-extended byte or halfword is the
  // signed one of the same value.  A sign-extended operand would read as a
  // large unsigned value, so it keeps the unsigned conversion.
  if (conv == OP_FSTOD && x->opcode == OP_FLOATSUS && x->nkids == 1 && !Offers(OP_FLOATDUS) &&
      (x->kids[0].opcode == OP_ZEXT14 || x->kids[0].opcode == OP_ZEXT24)) {
    *code = 4305042;
    return M1(OP_FLOATDS, M1(TO_TAS_INT, &x->kids[0]));
  }
  return nullptr;
}

ND *copy4_rules(Node &n) {
  const ND *a = n.a;
  const int op = n.op;
  const int k = a->opcode;
  if (op == OP_COPY4Z) {
    if (k == OP_COPY4Z) return n.code = 4110033, copy(a);
    if (k == TO_TAS && a->nkids == 2) return n.code = 4112033, M1(OP_COPY4Z, &a->kids[1]);
    // The copy reads straight through a wrapper or an OP_COPY4S to the operand beneath, so a chain
    // of them shrinks by one layer per fold.
    if ((k == TO_TAS_INT || k == TO_TAS_LOG || k == OP_COPY4S) && a->nkids == 1)
      return n.code = 4114033, M1(OP_COPY4Z, &a->kids[0]);
    if (Is_Bool_Valued(a)) return n.code = 4116033, M1(TO_TAS_LOG, a);
    return nullptr;
  }
  if (k == OP_COPY4S) return n.code = 4119033, copy(a);
  if (k == TO_TAS && a->nkids == 2) return n.code = 4121033, M1(OP_COPY4Z, &a->kids[1]);
  if ((k == TO_TAS_INT || k == TO_TAS_LOG || k == OP_COPY4Z) && a->nkids == 1)
    return n.code = 4123033, M1(OP_COPY4S, &a->kids[0]);
  if (Is_Bool_Valued(a)) return n.code = 4125033, M1(TO_TAS_INT, a);
  return nullptr;
}

}  // namespace

// Handles the reinterpreting casts first, then narrowing, floating pairs, extensions and the
// four-byte copies. Those groups return before reaching the next, except that a floating pair
// without a match falls through.
ND *Conversion_Rules(Node &n) {
  const int op = n.op;
  const ND *a = n.a;
  // TO_TAS: the operand is the second kid.
  if (op == TO_TAS) {
    if (!n.b || !n.a || n.a->opcode != TO_TY) return nullptr;
    const ND *x = strip_wrappers(n.b);
    // Nothing was stripped, so the cast goes only if the operand already has the wanted type.
    // Otherwise null is returned, as rebuilding the same cast would be no progress.
    if (x == n.b) {
      if (n.a->ty && Similar_Types(Tree_TY(x), n.a->ty, 15)) return n.code = 6606250, copy(x);
      return nullptr;
    }
    n.code = 6606250;
    if (n.a->ty && Similar_Types(Tree_TY(x), n.a->ty, 15)) return copy(x);
    return M2(TO_TAS, n.a, x);
  }
  if (!a) return nullptr;
  if (op == TO_TAS_INT || op == TO_TAS_LOG) {
    const ND *x = strip_wrappers(a);
    TY *target = Fixed_Result_TY(op);
    if (x == a) {
      if (target && Similar_Types(Tree_TY(x), target, 15)) return n.code = 6606250, copy(x);
      return nullptr;
    }
    n.code = 6606250;
    if (target && Similar_Types(Tree_TY(x), target, 15)) return copy(x);
    return M1(op, x);
  }
  if (is_narrowing(op) || op == TO_TAS_REAL) {
    if (is_narrowing(op) && Xopt() > 1 &&
        (in(a->opcode, OP_IADD, OP_IMPY) || in(a->opcode, OP_UADD, OP_UMPY) || in(a->opcode, OP_BNOT, OP_BXORN)) &&
        a->nkids >= 1 && a->nkids <= 2) {
      if (ND *r = narrow_operands(op, a))
        if (Gate(6613)) return r;
    }
    if (is_narrowing(op) && a->nkids == 1) {
      int k = a->opcode;
      // An inner conversion that keeps at least as many low bits as the outer one has no influence
      // and is skipped. An inner byte conversion may be skipped only under another byte
      // conversion: 0x1234 cut to a byte is 0x34, and a halfword conversion applied directly would
      // bring back 0x1234.
      bool direct = k == TO_TAS_INT || k == TO_TAS_I2 || k == TO_TAS_LOG || k == TO_TAS_L2 ||
                    ((op == TO_TAS_L1 || op == TO_TAS_I1) && (k == TO_TAS_L1 || k == TO_TAS_I1));
      if (direct) return n.code = 6619251, M1(op, &a->kids[0]);
    }
    TY *target = Fixed_Result_TY(op);
    if (target && Similar_Types(target, Tree_TY(a), 15)) return n.code = 6629252, copy(a);
    if (is_plain_conversion(a->opcode) && a->nkids >= 1) {
      TY *inner = Tree_TY(a);
      if (inner && target && inner->size == target->size) return n.code = 6635253, M1(op, conversion_operand(a));
    }
    return nullptr;
  }
  for (const Float_Pair &p : float_pairs)
    if (p.outer == op && a->opcode == p.inner && a->nkids == 1) {
      n.code = p.code;
      return p.result ? M1(p.result, &a->kids[0]) : copy(&a->kids[0]);
    }
  if (op == OP_FSTOD || op == OP_FDTOS) return other_size_form(op, a, &n.code);
  if (in(op, OP_SEXT12, OP_ZEXT48)) {
    // The last argument of Fits_Width is true for the zero extensions, which relies on their
    // opcodes following the sign extensions. The operand is promoted to the result type and not
    // merely copied, since its own type may differ from that of the extension.
    for (const Ext_Fit &f : ext_fits)
      if (f.ext == op && a->opcode == f.conv && a->nkids == 1 && (!f.wide || CG_64_Switch) &&
          Fits_Width(&a->kids[0], f.bits, op >= OP_ZEXT12)) {
        int res, op1, op2;
        Opcode_BETYPEs(op, &res, &op2, &op1);
        n.code = f.code;
        return convert_to(&a->kids[0], res);
      }
    for (const Ext_Pair &p : ext_pairs)
      if (p.outer == op && a->opcode == p.inner && a->nkids == 1) {
        n.code = p.code;
        return M1(p.result, &a->kids[0]);
      }
    if (CG_64_Switch && (op == OP_SEXT48 || op == OP_ZEXT48) && Is_64(a) &&
        Fits_Width(a, 32, op == OP_ZEXT48)) {
      n.code = op == OP_SEXT48 ? 4193035 : 4143035;
      return M1(op == OP_SEXT48 ? TO_TAS_INT : TO_TAS_LOG, a);
    }
    return nullptr;
  }
  if (op == OP_COPY4S || op == OP_COPY4Z) return copy4_rules(n);
  return nullptr;
}

}  // namespace fold
