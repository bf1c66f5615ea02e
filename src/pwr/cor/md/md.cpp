// The PowerPC machine description tables and their lookups.
#include "pwr/cor/md/md.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/betype.h"
#include "com/ir/opcodes.h"
#include "com/ir/seg_desc.h"
#include "com/ir/tn.h"
#include "pwr/cor/mop_codes.h"
#include "pwr/com/configur.h"
#include "pwr/cor/intrinsic.h"

// Op_Desc_Valid ANDs this mask with a descriptor's variant word inside MDV_VARIANTS (0xf00). Each
// descriptor is entered with all four variant bits, so any mask with a bit in that range accepts
// every opcode that has a descriptor, while a mask with none there makes them all invalid and
// turns their names into "NULL:" forms.
uint32_t MD_Processor_Mask = 0x100;

namespace {

// One row of the three opcode tables in a common shape, so a single routine can enter them all.
// The kind becomes the low bits of the descriptor's flag word (MDF_KIND_MASK), and the mnemonic is
// null except for machine operations.
struct Name_Row {
  int32_t opcode;
  const char *name;
  const char *mnemonic;
  int kind;
};

constexpr Name_Row mop_rows[] = {
#define MOP(num, name, mn) {num, #name, mn, 1},
#include "pwr/cor/md/mops.def"
#undef MOP
};
constexpr Name_Row macgen_rows[] = {
#define MACGEN(num, name, kind) {num, #name, nullptr, kind},
#include "pwr/cor/md/macgen.def"
#undef MACGEN
};
constexpr Name_Row acir_rows[] = {
#define ACIR_DESC(num, name) {num, #name, nullptr, 4},
#include "pwr/cor/md/acir_desc.def"
#undef ACIR_DESC
};

// A zero hi marks a single register, whose storage is lo alone. A nonzero hi makes the row a pair
// of lo and hi.
struct Reg_Row_Init {
  int index;
  const char *name;
  int number;
  uint32_t value_types;
  int width;
  int lo, hi;
  uint32_t usage, classes;
};
constexpr Reg_Row_Init reg_rows[] = {
#define REG(i, name, num, vt, width, lo, hi, usage, cls) {i, name, num, vt, width, lo, hi, usage, cls},
#include "pwr/cor/md/registers.def"
#undef REG
};

struct Rclass_Init {
  uint32_t value_types;
  uint32_t flags;
  int dedicated;  // register row, 0 none
};

// Row 0 stands for "no register" and also answers for indexes out of range. Its class bits and
// value types stay zero, so class and type lookups on it give 0.
Reg_Desc regs[MD_REG_COUNT + 1];
Rclass_Desc rclasses[MD_RCLASS_COUNT + 1];
Reg_Set allocatable[2];
Reg_Set surviving;
// Register rows by name (single registers only), built with the rows: the
// code generator looks names up for every routine.
std::unordered_map<std::string_view, int> single_by_name;

// The descriptors follow from the rows alone: they are worked out when the
// compiler is built, not at the start of every compilation.
constexpr char char_at(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }
constexpr bool contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

// The width of an ACIR load or store (0 for other operators).
constexpr uint8_t access_bits(uint32_t flags, std::string_view n) {
  // The load and store flags must already be set when this runs, which is why classify_acir calls
  // it last. The width then comes from a word in the name, so OP_LOADQUAD gives 128, and only the
  // listed plain forms count as 32 bits.
  if (!(flags & (MDF_LOAD | MDF_STORE))) return 0;
  if (contains(n, "BYTE")) return 8;
  if (contains(n, "HALF")) return 16;
  if (contains(n, "DOUBLE")) return 64;
  if (contains(n, "QUAD")) return 128;
  if (n == "OP_LOAD" || n == "OP_STORE" || n == "OP_LOAD_UPDATE" || n == "OP_STORE_UPDATE" || n == "OP_STOREFW")
    return 32;
  return 0;
}

// Attributes of an ACIR operator that the tables carry: what it reads and
// writes of memory, the register file of its result and whether its
// operands may be exchanged.
constexpr void classify_acir(Op_Desc &d) {
  std::string_view n = d.name;
  if (n.starts_with("OP_LOAD") && n != "OP_LOADHI" && n != "OP_LOADLO" && n != "OP_LOADVR") d.flags |= MDF_LOAD;
  if (n.starts_with("OP_STORE")) d.flags |= MDF_STORE;
  if (contains(n, "_UPDATE")) d.variant |= MDV_UPDATE_FORM;
  if (n == "OP_CALL" || n == "OP_CALL2" || n == "OP_VCALL") d.flags |= MDF_CALL | MDF_BRANCH;
  constexpr std::string_view commutative[] = {"OP_IADD", "OP_UADD", "OP_IMPY", "OP_UMPY", "OP_BAND", "OP_BOR",
                                              "OP_BXOR", "OP_BNAND", "OP_BNOR", "OP_IEQ", "OP_INE", "OP_LAND",
                                              "OP_LOR", "OP_FADDSSS", "OP_FADDDDD", "OP_FMPYSSS", "OP_FMPYDDD",
                                              "OP_FEQSS", "OP_FNESS", "OP_FEQDD", "OP_FNEDD"};
  // Whole names are compared, not prefixes, so a new operator whose operands may be exchanged has
  // to be added to the list before it gets the flag.
  for (std::string_view c : commutative)
    if (n == c) d.flags |= MDF_COMMUTATIVE;
  bool vec = (n.starts_with("OP_V") && n != "OP_VCALL" && n != "OP_VMACHINE") || n == "OP_SCALARTOVECTOR" ||
             n == "OP_LOADQUAD" || n.starts_with("OP_LOADV");
  // A float comparison does not give a float, so it must be told from arithmetic by its name:
  // OP_FEQSS ends in SS and contains EQ, hence it gets no float result, while OP_FADDSSS contains
  // none of the relation letters and does. Names starting with OP_FNEG need the exclusion because
  // the letters NE occur inside them.
  bool cmp = n.starts_with("OP_F") && (n.ends_with("SS") || n.ends_with("DD")) &&
             (contains(n, "LT") || contains(n, "GT") || contains(n, "LE") || contains(n, "GE") ||
              contains(n, "EQ") || contains(n, "NE")) &&
             !n.starts_with("OP_FMOV") && !n.starts_with("OP_FNEG");
  bool flt = (n.starts_with("OP_F") && !cmp && !n.starts_with("OP_FCMP")) || n.starts_with("OP_FLOAT") ||
             n == "OP_DLDLIT" || n == "OP_LOADSDOUBLE" || n == "OP_RECIPESS" || n == "OP_RSQRTESS";
  // Vector is tested first, so an ACIR operator carries at most one of the two result bits.
  if (vec) d.variant |= MDV_VECTOR_RESULT;
  else if (flt) d.variant |= MDV_FLOAT_RESULT;
  d.access_bits = access_bits(d.flags, n);
}

// Works from the assembler mnemonic rather than the name, so a row without one keeps only its kind
// and variant bits.
constexpr void classify_mop(Op_Desc &d) {
  if (!d.mnemonic) return;
  std::string_view m = d.mnemonic;
  // A leading l means a load unless the second letter is i, which keeps immediates such as li and
  // lis out, since they build a constant and read no memory.
  if ((char_at(m, 0) == 'l' && char_at(m, 1) != 'i' && m != "lwarx") || m.starts_with("lwarx")) d.flags |= MDF_LOAD;
  // The store-conditional builtins give a value (whether the store was
  // made): a macro, kept in place as a volatile operation, not a store.
  if (m.starts_with("st") && d.opcode != MOP_stwcx_builtin && d.opcode != MOP_stdcx_builtin) d.flags |= MDF_STORE;
  // The linking forms and sc are matched before the general test on the letter b, which would
  // otherwise mark bl as a plain branch and miss sc altogether.
  if (m == "bl" || m == "bcctrl" || m == "bclrl" || m == "sc")
    d.flags |= MDF_CALL | MDF_BRANCH;
  else if (char_at(m, 0) == 'b')
    d.flags |= MDF_BRANCH;
  // Float stores get this bit too, although they produce no result. For them it tells the register
  // file of the value stored, and op_desc_reader passes it on as is_float.
  if (char_at(m, 0) == 'f' || m.starts_with("lf") || m.starts_with("stf") || m == "mffs" || m == "setflm")
    d.variant |= MDV_FLOAT_RESULT;
  if (char_at(m, 0) == 'v' || m.starts_with("lv") || m.starts_with("stv")) d.variant |= MDV_VECTOR_RESULT;
  if (char_at(m, 0) == '#' || char_at(m, 0) == '.' || m == "nop") d.flags |= MDF_MARKER;
  // The accesses that write the address they used back into their base.
  constexpr std::string_view updating[] = {"lwzu", "lwzux", "lwaux", "ldu", "ldux", "lbzu", "lbzux", "lhau",
                                           "lhaux", "lhzu", "lhzux", "lfsu", "lfsux", "lfdu", "lfdux", "stwu",
                                           "stwux", "stdu", "stdux", "stbu", "stbux", "sthu", "sthux", "stfsu",
                                           "stfsux", "stfdu", "stfdux"};
  for (std::string_view u : updating)
    if (m == u) d.variant |= MDV_UPDATE_FORM;
}

// The presence array is separate because a gap in the numbering leaves an all-zero descriptor,
// which could not otherwise be told from a real one.
struct Desc_Table {
  Op_Desc descs[MD_LAST_OPCODE + 1];
  bool present[MD_LAST_OPCODE + 1];
};

// Evaluated while the compiler is built, so a table row with an opcode above MD_LAST_OPCODE stops
// the build instead of writing past the array. The tables are entered in the order ACIR, machine
// operations, macros, and a later row with the same opcode replaces the earlier name, flags and
// variant.
constexpr Desc_Table build_descs() {
  Desc_Table t{};
  auto enter = [&t](const Name_Row &row) {
    Op_Desc &d = t.descs[row.opcode];
    d.opcode = row.opcode;
    d.name = row.name;
    d.mnemonic = row.mnemonic;
    d.flags = (uint32_t)row.kind;
    d.variant = MDV_VARIANTS;
    t.present[row.opcode] = true;
    // Kind 1 is classified by mnemonic and opcodes below FIRST_MACHINE_OP by name. Any other row,
    // such as a macro numbered above that limit, keeps only its kind and the variant bits.
    if (row.kind == 1) classify_mop(d);
    else if (row.opcode < FIRST_MACHINE_OP) classify_acir(d);
  };
  for (const Name_Row &r : acir_rows) enter(r);
  for (const Name_Row &r : mop_rows) enter(r);
  for (const Name_Row &r : macgen_rows) enter(r);
  return t;
}
constexpr Desc_Table desc_table = build_descs();
const Op_Desc (&descs)[MD_LAST_OPCODE + 1] = desc_table.descs;
const bool (&desc_present)[MD_LAST_OPCODE + 1] = desc_table.present;

// The registers sharing no storage with each register row (a pair shares
// its halves' storage).
struct Disjoint_Table {
  Reg_Set sets[MD_REG_COUNT + 1];
};
// Reduces each row to the single registers it is stored in, then lists for each row the rows with
// no storage in common. Two pairs that share one half therefore overlap, and a register is never
// disjoint from itself.
constexpr Disjoint_Table build_disjoint() {
  Reg_Set components[MD_REG_COUNT + 1] = {};
  // Same bit order as Reg_Set::add, most significant bit first: register 41 goes to word 1 as
  // 0x80000000 >> 9, that is 0x00400000.
  auto add = [](Reg_Set &set, int r) { set.w[r >> 5] |= 0x80000000u >> (r & 31); };
  for (const Reg_Row_Init &r : reg_rows) {
    add(components[r.index], r.lo);
    if (r.hi) add(components[r.index], r.hi);
  }
  Disjoint_Table t{};
  for (int i = 1; i <= MD_REG_COUNT; ++i)
    for (int j = 1; j <= MD_REG_COUNT; ++j) {
      bool overlap = false;
      for (int k = 0; k < 4; ++k) overlap |= (components[i].w[k] & components[j].w[k]) != 0;
      if (!overlap) add(t.sets[i], j);
    }
  return t;
}
constexpr Disjoint_Table disjoint_table = build_disjoint();

const char *namer(int opcode) { return MD_Op_Name(opcode); }

void reset_param_assignment();

// Succeeds for any opcode with a descriptor and reports the processor variant through `active`,
// whereas mop_reader refuses an opcode the variant lacks.
bool op_desc_reader(int opcode, Op_Desc_View *out) {
  const Op_Desc *d = Op_Desc_Of(opcode);
  if (!d) return false;
  out->active = Op_Desc_Valid(opcode);
  out->memory = d->flags & (MDF_LOAD | MDF_STORE);
  out->load_class = d->flags & MDF_LOAD;
  out->access_bits = d->access_bits;
  out->has_float_class = d->variant & MDV_FLOAT_RESULT;
  out->is_float = d->variant & MDV_FLOAT_RESULT;
  out->is_vector = d->variant & MDV_VECTOR_RESULT;
  return true;
}

bool mop_reader(int mop, MOP_View *out) {
  const Op_Desc *d = Op_Desc_Of(mop);
  if (!d || !Op_Desc_Valid(mop)) return false;
  out->flags = d->flags;
  out->flags2 = 0;
  return true;
}

// Refills the register rows and classes from the constant tables, undoing changes made to those
// fields through the mutable accessors. The order matters: the name map reads the finished rows,
// and class membership is derived from their class bits.
void build_registers() {
  for (const Reg_Row_Init &r : reg_rows) {
    Reg_Desc &d = regs[r.index];
    d.number = r.number;
    d.index = r.index;
    d.name = r.name;
    d.value_types = r.value_types;
    d.width = r.width;
    d.ncomponents = r.hi ? 2 : 1;
    // A single register has 0xffff in both component slots, though its component set still holds
    // the register itself. Code that walks comp must look at ncomponents first.
    d.comp[0] = (uint16_t)(r.hi ? r.lo : 0xffff);
    d.comp[1] = (uint16_t)(r.hi ? r.hi : 0xffff);
    d.half[0] = d.half[1] = 0xffff;
    d.usage = r.usage;
    d.class_bits = r.classes;
    d.components = {};
    d.components.add(r.lo);
    if (r.hi) d.components.add(r.hi);
  }
  regs[0].name = "";
  single_by_name.clear();
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (regs[r].ncomponents == 1 && regs[r].name) single_by_name.emplace(regs[r].name, r);
  for (int i = 1; i <= MD_REG_COUNT; ++i) regs[i].disjoint = disjoint_table.sets[i];
  // Classes: value types, flags, dedicated register.
  static const Rclass_Init cls[MD_RCLASS_COUNT + 1] = {
      {0, 0, 0},
      {0xee, 0x70000000, 116},          // gpr: r0
      {0x110, 0x70000000, 0},           // dreg
      {0x600, 0x70000000, 41},          // fpr: f0
      {0x510, 0xc0000006, 41},          // reg64: abstract over dreg, fpr
      {0, 0x40000000, 116},             // reg0
      {0x1000, 0x70000000, 0},          // vreg
      {0, 0x40000000, 121},             // rc_vrsave
      {0x11fe, 0x80000023, 0},          // ireg: abstract over gpr, dreg, vreg
      {0, 0x40000000, 103},             // cr
      {0, 0x40000000, 42},              // crf: c0
      {0, 0x40000000, 122},             // lr
      {0, 0x40000000, 46},              // ctr
      {0, 0x40000000, 123},             // fpscr_c
  };
  // Class c owns bit c - 1, and the low 16 flag bits of an abstract class use the same numbering
  // for the classes it stands for. For reg64 they are 0x6, classes 2 and 3 (dreg and fpr); for
  // ireg they are 0x23, classes 1, 2 and 6.
  for (int c = 1; c <= MD_RCLASS_COUNT; ++c) {
    Rclass_Desc &rc = rclasses[c];
    rc.bit = 1u << (c - 1);
    rc.value_types = cls[c].value_types;
    rc.number = c;
    rc.flags = cls[c].flags;
    rc.dedicated = cls[c].dedicated;
    rc.members = {};
    rc.first_reg[0] = rc.first_reg[1] = 0;
    for (int r = 1; r <= MD_REG_COUNT; ++r) {
      if (!(regs[r].class_bits & rc.bit)) continue;
      rc.members.add(r);
      // Rows are visited in ascending order, so this keeps the lowest-numbered member, in both
      // entries. The classes not listed here keep 0.
      if (!rc.first_reg[0] && (c <= 4 || c == 6 || c == 8)) rc.first_reg[0] = rc.first_reg[1] = r;
    }
  }
  // Both sets start out equal, with rows 1 to 115; the rows from 116 up, among them r0 and the
  // link register, are left out.
  for (int k = 0; k < 2; ++k) {
    allocatable[k] = {};
    for (int r = 1; r <= 115; ++r) allocatable[k].add(r);
  }
  surviving = {};
  for (int r = 55; r <= MD_REG_COUNT; ++r) surviving.add(r);
}

}  // namespace

// Run this before anything looks up a register or makes a parameter TN. Dropping the parameter
// assignment makes the next Param_Reg_Assign rebuild it from the fresh rows and the target
// settings of that moment.
void Init_Machine_Description() {
  // The configuration changes the register rows: start from the tables.
  build_registers();
  reset_param_assignment();
  Set_Machine_Op_Namer(namer);
  Install_Op_Desc_Reader(op_desc_reader);
  Install_MOP_Reader(mop_reader);
  Install_Intrinsic_Hooks();
}

static_assert(MD_LAST_OPCODE <= INT16_MAX, "INS keeps its opcode in 16 bits");

// Null covers both numbers out of range and gaps in the tables. The processor variant is not
// consulted, so callers that care about it must also ask Op_Desc_Valid.
const Op_Desc *Op_Desc_Of(int opcode) {
  if (opcode < 0 || opcode > MD_LAST_OPCODE || !desc_present[opcode]) return nullptr;
  return &descs[opcode];
}

// The base is operand 0 of a load but operand 1 of a store, where the value stored comes first. An
// instruction with too few operands gives null rather than a read past its list.
TN *Updated_Base_TN(const INS *ins) {
  const Op_Desc *d = Op_Desc_Of(ins->opcode);
  if (!d || !(d->variant & MDV_UPDATE_FORM) || !(d->flags & (MDF_LOAD | MDF_STORE))) return nullptr;
  const int b = (d->flags & MDF_STORE) ? 1 : 0;
  return ins->count > b ? ins->ops[b] : nullptr;
}

bool Op_Desc_Valid(int opcode) {
  const Op_Desc *d = Op_Desc_Of(opcode);
  return d && (d->variant & MD_Processor_Mask & MDV_VARIANTS) != 0;
}

// Goes by opcode alone, without the descriptor or the processor variant. It includes lvsl and
// lvsr, which form a permute control from the address instead of reading memory.
bool Op_Is_VMX_Load(int op) {
  switch (op) {
    case MOP_lvx: case MOP_lvxl: case MOP_lvlx: case MOP_lvlxl: case MOP_lvrx: case MOP_lvrxl:
    case MOP_lvsl: case MOP_lvsr: case MOP_lvebx: case MOP_lvehx: case MOP_lvewx:
      return true;
  }
  return false;
}

bool Op_Is_VMX_Store(int op) {
  switch (op) {
    case MOP_stvx: case MOP_stvxl: case MOP_stvlx: case MOP_stvlxl: case MOP_stvrx: case MOP_stvrxl:
    case MOP_stvebx: case MOP_stvehx: case MOP_stvewx:
      return true;
  }
  return false;
}

// A valid name is a permanent string, but the other two forms are built in four buffers used in
// turn. Up to four of them can appear in one print call; the fifth such call overwrites the first,
// so a caller that keeps one must copy it.
const char *MD_Op_Name(int opcode) {
  static std::string rotating[4];
  static int next;
  const Op_Desc *d = Op_Desc_Of(opcode);
  if (d && Op_Desc_Valid(opcode)) return d->name;
  std::string &s = rotating[next];
  next = (next + 1) & 3;
  s = d ? std::string("NULL:") + d->name : "OP_<" + std::to_string(opcode) + ">";
  return s.c_str();
}

// ---------------------------------------------------------------------------

Reg_Desc &Reg_Row(int reg) { return regs[reg >= 0 && reg <= MD_REG_COUNT ? reg : 0]; }
Rclass_Desc &Rclass_Row(int rclass) { return rclasses[rclass >= 0 && rclass <= MD_RCLASS_COUNT ? rclass : 0]; }
Reg_Set &Allocatable_Regs(int which) { return allocatable[which & 1]; }
Reg_Set &Regs_Surviving_Calls() { return surviving; }

// Only single registers are in the map, so the name of a pair gives 0, just like an unknown or
// null name. If two singles shared a name, the lower row would win.
int Reg_By_Name(const char *name) {
  if (!name) return 0;
  auto it = single_by_name.find(name);
  return it == single_by_name.end() ? 0 : it->second;
}

const char *Reg_Name(int reg) { return reg > 0 && reg <= MD_REG_COUNT ? regs[reg].name : ""; }

// Negative and zero registers print as fixed phrases so that a dump stays readable before
// registers are assigned. For a pair the halves follow in parentheses, the high one first.
void Fprint_Reg_Name(int reg, std::FILE *f) {
  if (reg < 0) std::fprintf(f, "\"undefined register (# %d)\"", reg);
  else if (reg == 0) std::fputs("\"As-Yet-Unspecified-Register-Convention\"", f);
  else std::fprintf(f, "\"%s\"", Reg_Name(reg));
  if (reg > 0 && reg <= MD_REG_COUNT && regs[reg].ncomponents >= 2)
    std::fprintf(f, " (%s,%s)", Reg_Name(regs[reg].comp[1]), Reg_Name(regs[reg].comp[0]));
}

void Print_Reg_Name(int reg) { Fprint_Reg_Name(reg, trace_file ? trace_file : stdout); }

// A register may belong to several classes, so the first pass accepts only those marked RC_USABLE
// and takes the lowest number. The second pass serves registers such as cr and lr, whose classes
// lack that flag.
int Reg_Rclass(int reg) {
  const Reg_Desc &r = Reg_Row(reg);
  for (int c = 1; c <= MD_RCLASS_COUNT; ++c)
    if ((rclasses[c].flags & RC_USABLE) && (r.class_bits & rclasses[c].bit)) return c;
  for (int c = 1; c <= MD_RCLASS_COUNT; ++c)
    if (r.class_bits & rclasses[c].bit) return c;
  return 0;
}

// Hardware numbers repeat between register files, r3 and f3 both being 3, so the class is needed
// to pick the row. The answer is 0 when no member has the number.
int Reg_Of_Class_By_Number(int rclass, int number) {
  const Rclass_Desc &c = Rclass_Row(rclass);
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (c.members.has(r) && regs[r].number == number) return r;
  return 0;
}

// A concrete class is returned unchanged, without checking that it can hold the type. For an
// abstract one the value type decides: reg64 (class 4) with type code 8 tests bit 0x100, which
// dreg's 0x110 contains, giving class 2; code 9 tests 0x200, found in fpr's 0x600, giving class 3.
// A type that none of the classes it stands for can hold is an internal error.
int Usable_Rclass(int value_type, int rclass) {
  const Rclass_Desc &c = Rclass_Row(rclass);
  if (!(c.flags & RC_ABSTRACT)) return rclass;
  uint32_t vt = 1u << value_type;
  uint32_t stands_for = c.flags & 0xffff;
  int abstract_found = 0;
  for (int k = 1; k <= MD_RCLASS_COUNT; ++k) {
    if (!(rclasses[k].value_types & vt) || !(stands_for & rclasses[k].bit)) continue;
    if (rclasses[k].flags & RC_USABLE && !(rclasses[k].flags & RC_ABSTRACT)) return k;
    if ((rclasses[k].flags & RC_ABSTRACT) && !abstract_found) abstract_found = k;
  }
  if (abstract_found && abstract_found != rclass) return Usable_Rclass(value_type, abstract_found);
  SET_ERROR_SITE("md", 1);
  Internal_Error("cannot find usable class for rclass %s (#%d), typ 0x%08x", Rclass_Name(rclass), rclass, vt);
}

// The vector flag is tested before the float flag, so a TN with both counts as V16. Integers
// narrower than four bytes count as I4.
int TN_Value_Type(const TN *tn) {
  if (tn->flags & TN_VECTOR) return BETYPE_V16;
  if (tn->flags & TN_FLOAT) return tn->size <= 4 ? BETYPE_R4 : BETYPE_R8;
  return tn->size <= 4 ? BETYPE_I4 : BETYPE_I8;
}

// The strict comparison keeps the lowest code among types of equal size. A register with no value
// types, row 0 included, gives 0.
int Widest_BETYPE_Of_Reg(int reg) {
  int best = 0, best_size = 0;
  for (int b = 1; b <= 12; ++b)
    if ((Reg_Row(reg).value_types >> b) & 1 && BETYPE_Bytes(b) > best_size) best = b, best_size = BETYPE_Bytes(b);
  return best;
}

// ---------------------------------------------------------------------------
// Register-parameter classes.

namespace {

// Only rows 1 to 5 are ever filled. Rows 0 and 6 stay empty, so the searches that run to 6 find
// nothing there, and row 0 answers for class numbers out of range.
Reg_Param_Set param_rows[7];
// Register rows indexed by kind, class and slot, where 0 means that no register was left for the
// slot.
int assign_table[4][7][RPC_SLOTS];
bool assign_built;

void reset_param_assignment() { assign_built = false; }

// Hands out slots in ascending row order, with a separate count for each kind and class, so the
// order of the rows in the register table fixes which register carries which parameter. Registers
// beyond the thirteenth of a class are ignored.
void build_assign_table() {
  assign_built = true;
  std::memset(assign_table, 0, sizeof assign_table);
  int count[4][7] = {};
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    const Reg_Desc &d = regs[r];
    // A register with neither allocation flag is skipped even if it is marked for parameters, so
    // clearing those flags in the rows before the table is built shifts the later registers down
    // one slot.
    if (!(d.usage & (RU_ALLOC_A | RU_ALLOC_B))) continue;
    int cls = 0;
    if ((d.usage & RU_SINGLE) && (d.value_types & (1u << BETYPE_I4))) cls = RPC_SINGLE;
    else if (d.ncomponents == 2 && (d.value_types & (1u << BETYPE_I8))) cls = RPC_PAIR;
    else if (Targ_FP_Regs_Enabled && (d.usage & RU_SINGLE) && (d.value_types & (1u << BETYPE_R4))) cls = RPC_FLOAT;
    else if (Targ_Vector && d.width == 128 && ((d.usage & RU_VECTOR) || (d.value_types & (1u << BETYPE_V16))))
      cls = RPC_VECTOR;
    if (!cls) continue;
    static const uint32_t kind_flag[4] = {RU_FORMAL_PARM, RU_ACTUAL_PARM, RU_FORMAL_RESULT, RU_ACTUAL_RESULT};
    for (int k = 0; k < 4; ++k) {
      if (!(d.usage & kind_flag[k]) || count[k][cls] >= RPC_SLOTS) continue;
      assign_table[k][cls][count[k][cls]++] = r;
      // A float register also carries doubles.
      if (cls == RPC_FLOAT && count[k][RPC_DOUBLE] < RPC_SLOTS) assign_table[k][RPC_DOUBLE][count[k][RPC_DOUBLE]++] = r;
    }
  }
}

TN *param_tn(int rclass, int size, int slot, int kind) {
  TN *tn = New_TN(size, rclass == RPC_FLOAT || rclass == RPC_DOUBLE, rclass == RPC_VECTOR);
  tn->flags |= TN_PARM;
  Param_Reg_Assign(tn, rclass, slot, kind);
  return tn;
}

// The ordinal is the slot's byte offset in its class: with a step of 8, pair slot 3 gets 24. The
// count must not exceed RPC_SLOTS, because the parameter loops do not check it; the callers pass
// at most 13.
void set_reg_param_class(int rclass, int count, int step, int size, int results) {
  Reg_Param_Set &row = param_rows[rclass];
  row = {};
  row.nparams = count;
  for (int i = 0; i < count; ++i) {
    row.slot[i].ordinal = i * step;
    row.slot[i].formal = param_tn(rclass, size, i, PRK_FORMAL_PARM);
  }
  for (int i = 0; i < count; ++i) {
    row.slot[i].actual = param_tn(rclass, size, i, PRK_ACTUAL_PARM);
  }
  row.nresults = results;
  for (int i = 0; i < RPC_SLOTS && i < results; ++i) {
    row.formal_result[i] = param_tn(rclass, size, i, PRK_FORMAL_RESULT);
    row.actual_result[i] = param_tn(rclass, size, i, PRK_ACTUAL_RESULT);
  }
}

}  // namespace

Reg_Param_Set &Reg_Param_Row(int rclass) { return param_rows[rclass >= 0 && rclass <= 6 ? rclass : 0]; }

// Builds the table on first use, so changes to usage flags must come before the first parameter TN
// is made. The kind is stored plus one, so a formal parameter, kind 0, reads as 1. Kind, class and
// slot index the table directly and must be in range.
void Param_Reg_Assign(TN *tn, int rclass, int slot, int kind) {
  if (!assign_built) build_assign_table();
  tn->reg = (int16_t)assign_table[kind][rclass][slot];
  tn->param_kind = (uint8_t)(kind + 1);
}

// Clears all rows first, so no TN of the previous routine can be found again. When the target has
// no float or vector registers, those counts are 0 and the rows stay empty, which the lookups
// answer with null.
void Init_Reg_Param_Sets() {
  for (Reg_Param_Set &r : param_rows) r = {};
  bool fp = Targ_FP_Regs_Enabled;
  bool vec = Targ_Vector;
  set_reg_param_class(RPC_SINGLE, 8, 4, 4, 8);
  // Pairs get parameter slots but no results, so asking for the result TN of an 8-byte integer
  // gives null unless general registers are 64 bits wide.
  set_reg_param_class(RPC_PAIR, 4, 8, 8, 0);
  set_reg_param_class(RPC_FLOAT, fp ? 13 : 0, 4, 4, fp ? 13 : 0);
  set_reg_param_class(RPC_DOUBLE, fp ? 13 : 0, 8, 8, fp ? 13 : 0);
  set_reg_param_class(RPC_VECTOR, vec ? 12 : 0, 16, 16, vec ? 12 : 0);
  if (Query_Trace_Flag(-1, 24)) Print_Reg_Param_Sets(trace_file ? trace_file : stdout);
}

void Print_Reg_Param_Sets(std::FILE *f) {
  static const char *const titles[] = {"", "Single register parameters", "Register pair parameters",
                                       "Float register parameters", "Double register parameters",
                                       "Vector register parameters"};
  for (int c = 1; c <= 5; ++c) {
    const Reg_Param_Set &row = param_rows[c];
    std::fprintf(f, "%-24s:\n", titles[c]);
    for (int i = 0; i < row.nparams; ++i) {
      std::fprintf(f, "\t%2ld: TN%-2ld, ", (long)row.slot[i].ordinal, (long)row.slot[i].formal->number);
      Fprint_Reg_Name(row.slot[i].formal->reg, f);
      std::fprintf(f, ", TN%-2ld, ", (long)row.slot[i].actual->number);
      Fprint_Reg_Name(row.slot[i].actual->reg, f);
      std::fputc('\n', f);
    }
    std::fprintf(f, "  results: %s\n", titles[c]);
    for (int i = 0; i < row.nresults; ++i) {
      std::fprintf(f, "\t%2ld: TN%-2ld, ", (long)i, (long)row.formal_result[i]->number);
      Fprint_Reg_Name(row.formal_result[i]->reg, f);
      std::fprintf(f, ", TN%-2ld, ", (long)row.actual_result[i]->number);
      Fprint_Reg_Name(row.actual_result[i]->reg, f);
      std::fputc('\n', f);
    }
  }
}

// Reads the rows made by Init_Reg_Param_Sets, so it must run after that. A 4-byte float goes to
// the float class if that has a register and otherwise to a general one. With float registers
// disabled, an 8-byte float takes the integer path below. A size of 3 fits one general register,
// while 12 is an internal error.
int Reg_Param_Class(int size, bool is_parameter, bool is_float) {
  if (is_float && Targ_FP_Regs_Enabled) {
    if (size <= 4) {
      bool have = is_parameter ? First_Formal_Param_TN(RPC_FLOAT) : param_rows[RPC_FLOAT].formal_result[0];
      return have ? RPC_FLOAT : RPC_SINGLE;
    }
    bool have = is_parameter ? First_Formal_Param_TN(RPC_DOUBLE) : param_rows[RPC_DOUBLE].formal_result[0];
    // Without floating parameter registers a double travels like any
    // 8-byte value: one general register when they are 64 bits wide.
    return have ? RPC_DOUBLE : Targ_GPR64 ? RPC_SINGLE : RPC_PAIR;
  }
  if (size == 16) return RPC_VECTOR;
  if (size <= 4) return RPC_SINGLE;
  if (size == 8) return Targ_GPR64 ? RPC_SINGLE : RPC_PAIR;
  SET_ERROR_SITE("md", 2);
  Internal_Error("%d-byte entity is an unknown kind", size);
}

// Compares TN identity, not registers: another TN bound to the same register is not found and
// gives -1.
int Formal_Param_Index(int rclass, const TN *tn) {
  const Reg_Param_Set &row = Reg_Param_Row(rclass);
  for (int i = 0; i < row.nparams; ++i)
    if (row.slot[i].formal == tn) return i;
  return -1;
}

int Actual_Param_Index(int rclass, const TN *tn) {
  const Reg_Param_Set &row = Reg_Param_Row(rclass);
  for (int i = 0; i < row.nparams; ++i)
    if (row.slot[i].actual == tn) return i;
  return -1;
}

TN *First_Formal_Param_TN(int rclass) {
  const Reg_Param_Set &row = Reg_Param_Row(rclass);
  return row.nparams > 0 ? row.slot[0].formal : nullptr;
}

TN *First_Actual_Param_TN(int rclass) {
  const Reg_Param_Set &row = Reg_Param_Row(rclass);
  return row.nparams > 0 ? row.slot[0].actual : nullptr;
}

// The slot number is checked against RPC_SLOTS rather than the class's result count. Slots past
// that count were cleared with the row, so they come back null.
TN *Formal_Result_TN_By_Size(bool is_float, int size, int n) {
  int c = Reg_Param_Class(size, false, is_float);
  return n >= 0 && n < RPC_SLOTS ? Reg_Param_Row(c).formal_result[n] : nullptr;
}

TN *Actual_Result_TN_By_Size(bool is_float, int size, int n) {
  int c = Reg_Param_Class(size, false, is_float);
  return n >= 0 && n < RPC_SLOTS ? Reg_Param_Row(c).actual_result[n] : nullptr;
}

TN *Formal_Result_TN(const TN *tn, bool is_float, int n) { return Formal_Result_TN_By_Size(is_float, tn->size, n); }
TN *Actual_Result_TN(const TN *tn, bool is_float, int n) { return Actual_Result_TN_By_Size(is_float, tn->size, n); }

// Tries general registers before float ones, and parameters before results. Null means that no row
// has been set up yet.
TN *First_Formal_Reg_TN() {
  if (TN *t = First_Formal_Param_TN(RPC_SINGLE)) return t;
  if (TN *t = First_Formal_Param_TN(RPC_FLOAT)) return t;
  if (TN *t = param_rows[RPC_SINGLE].formal_result[0]) return t;
  return param_rows[RPC_FLOAT].formal_result[0];
}

bool Is_Formal_Param_Reg_TN(const TN *tn) {
  if (!tn || !(tn->flags & TN_PARM)) return false;
  // A parameter TN records its kind when it is made.
  if (tn->param_kind == PRK_FORMAL_PARM + 1) return true;
  for (int c = 1; c <= 6; ++c)
    if (Formal_Param_Index(c, tn) >= 0) return true;
  return false;
}

bool Is_Actual_Param_Reg_TN(const TN *tn) {
  if (!tn || !(tn->flags & TN_PARM)) return false;
  for (int c = 1; c <= 6; ++c)
    if (Actual_Param_Index(c, tn) >= 0) return true;
  // A parameter TN that is in no row still counts if it is bound to r11, the one register tested
  // by name here.
  return tn->reg == Reg_By_Name("r11");
}

bool Is_Actual_Result_Reg_TN(const TN *tn) {
  // Every slot is scanned, used or not. Unused ones hold null, so without the test on tn a null
  // argument would match one of them.
  for (int c = 1; c <= 6; ++c)
    for (int i = 0; i < RPC_SLOTS; ++i)
      if (tn && param_rows[c].actual_result[i] == tn) return true;
  return false;
}

// Works by complement: starting from all ones, each parameter or result register leaves only the
// registers disjoint from it, and the final inversion yields those that overlap at least one. With
// only r3 bound, that is r3 and the pairs containing it. Bits 0 and 124 to 127 are in no disjoint
// set and come out set after any cut, so read only rows 1 to 123.
Reg_Set Build_Allocatable_Reg_Mask() {
  Reg_Set mask;
  for (uint32_t &w : mask.w) w = ~0u;
  auto cut = [&](const TN *tn) {
    // Slots without a TN or without a register are passed over, since row 0 has an empty disjoint
    // set and would clear the whole mask.
    if (!tn || tn->reg <= 0) return;
    for (int k = 0; k < 4; ++k) mask.w[k] &= regs[tn->reg].disjoint.w[k];
  };
  for (int c = 1; c <= 6; ++c) {
    for (int i = 0; i < RPC_SLOTS; ++i) {
      cut(param_rows[c].slot[i].formal);
      cut(param_rows[c].slot[i].actual);
      cut(param_rows[c].formal_result[i]);
      cut(param_rows[c].actual_result[i]);
    }
  }
  for (uint32_t &w : mask.w) w = ~w;
  return mask;
}

void Install_Segment_Rows() {
  // Both tables start zeroed, so a segment that segments.def does not mention keeps an all-zero
  // row. The first argument of SEG_ROW picks the table, 0 for primary and 1 for alternate.
  Seg_Row primary[SEG_COUNT] = {}, alternate[SEG_COUNT] = {};
  Seg_Row *const tables[2] = {primary, alternate};
  enum { P, A };
#define SEG_ROW(table, segment, base, base_id, size_slot, first, flags) \
  tables[table][segment] = Seg_Row{base, base_id, size_slot, first, 0, 0, flags, 0};
#include "pwr/cor/md/segments.def"
#undef SEG_ROW
  // Object model 1, signed 16-bit displacements, formals from 48, 32-bit
  // values kept in 64-bit registers.
  Set_Target_Segments(primary, alternate, Target_Frame_Facts{1, 32767, 48, true});
}
