// The tables follow the common C++ ABI's exception handling with DWARF
// call-frame instructions. Offsets inside a routine are instruction counts
// times 4 from its start ("..LFB%d"), computed while the routine is
// written; ".$asserteq" lines let the assembler check every computed
// offset and size against the assembled layout.
#include "cor/cg/exception_tables.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/symtab.h"
#include "com/irb/eh_tables.h"
#include "cor/cg/cgins.h"
#include "cor/cg/frame_code.h"
#include "cor/output/asm_output.h"

extern int32_t CG_Instruction_Count;

namespace {

struct Call_Site_Record {
  ST *pad;
  int32_t start_marker, end_marker;
  int32_t start_count, end_count;
  int32_t region;
};

struct PU_State {
  int32_t number = 0;
  std::vector<Call_Site_Record> records;
  bool open = false;
  // A call that nothing may leave (a routine without exceptions, a
  // destructor run by a cleanup): the routine needs its tables even with no
  // call site, so that the unwinder finds the frame and ends the program
  // there, after the frames below it are unwound, as g++'s do.
  bool terminate_calls = false;
  std::unordered_map<const ST *, int32_t> pad_counts;
};
PU_State pu;
int32_t marker_counter;
bool cie_pending = true;
int32_t cie_number;

constexpr int32_t REGION_CLOSE = -10;

std::string uleb_bytes(uint64_t v) {
  std::string out;
  bool first = true;
  do {
    uint8_t byte = v & 0x7f;
    v >>= 7;
    if (v) byte |= 0x80;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s0x%x", first ? "  " : ",", byte);
    out += buf;
    first = false;
  } while (v);
  return out;
}

void emit_uleb_line(uint64_t v) { print_asm("\t.byte\t%s\n", uleb_bytes(v).c_str()); }

void assert_offset(int32_t marker) { print_asm("\t.$asserteq\t..LEH%d-..LFB%d,%d\n", marker, pu.number, CG_Instruction_Count * 4); }

void open_range(int32_t marker, ST *pad, int32_t region) {
  const bool made = marker == 0;
  if (made) {
    marker = ++marker_counter;
    print_asm("..LEH%d:\n", marker);
  }
  pu.records.push_back({pad, marker, 0, CG_Instruction_Count, 0, region});
  pu.open = true;
  if (made) assert_offset(marker);
}

int32_t close_range() {
  const int32_t m = ++marker_counter;
  print_asm("..LEH%d:\n", m);
  Call_Site_Record &r = pu.records.back();
  r.end_marker = m;
  r.end_count = CG_Instruction_Count;
  assert_offset(m);
  pu.open = false;
  return m;
}

// The frame instructions' advance over n instructions.
void advance(int32_t n) {
  if (n <= 0) return;
  if (n > 15) {
    print_asm("\t.byte\t 0x4\n");
    print_asm("\t.4byte\t %d\n", n * 4);
  } else {
    print_asm("\t.byte\t %d\n", 0x40 + n * 4);
  }
}

void emit_cie() {
  cie_number = pu.number;
  print_asm("..Lframe%d:\n", cie_number);
  print_asm("\t.4byte\t ..LECIE%d-..LSCIE%d\n", cie_number, cie_number);
  print_asm("..LSCIE%d:\n", cie_number);
  print_asm("\t.4byte\t 0\n");
  print_asm("\t.byte\t 1\n");
  print_asm("\t.string\t \"zPLR\"\n");
  // Code alignment 1, data alignment -8, return address in the link
  // register (65), 7 bytes of augmentation data: the personality routine
  // as a 4-byte address (pointers are 32 bits), the LSDA and FDE
  // addresses likewise.
  print_asm("\t.byte\t1,0x78,0x41,7,3\n");
  print_asm("\t.long\t __gxx_personality_v0\n");
  print_asm("\t.byte\t 3,3\t\n");
  print_asm("\t.byte\t12,1,0\n");
  print_asm("\t.align\t 2\n");
  print_asm("..LECIE%d:\n", cie_number);
}

}  // namespace

bool EH_Tables_On() { return ctrl_list_contains(CTRL_c, "cp") && ctrl_list_contains(CTRL_c, "exceptions"); }

int ULEB_Size(uint64_t v) {
  int n = 0;
  do {
    v >>= 7;
    ++n;
  } while (v);
  return n;
}

int SLEB_Size(int64_t v) {
  int n = 0;
  for (;;) {
    const uint8_t byte = v & 0x7f;
    v >>= 7;
    ++n;
    if ((v == 0 && !(byte & 0x40)) || (v == -1 && (byte & 0x40))) return n;
  }
}

void Reset_EH_Tables_For_File() {
  pu = PU_State{};
  marker_counter = 0;
  cie_pending = true;
  cie_number = 0;
}

void EH_Begin_PU(int32_t routine_number) {
  pu = PU_State{};
  pu.number = routine_number;
}

void EH_Note_Block(const BB *bb) {
  if (bb->label) pu.pad_counts[bb->label] = CG_Instruction_Count;
}

void EH_Call_Site(const CGINS *call) {
  const EH_PU_Tables &t = EH_Tables();
  const ND *source = call->ins ? call->ins->source : nullptr;
  auto found = t.calls.find(source);
  // Inline assembly and system calls are no calls the builder recorded:
  // nothing is thrown from them.
  if (found == t.calls.end()) return;
  const EH_Call_Info info = found->second;
  const int32_t r = info.region;
  if (r == EH_REGION_NO_THROW) return;
  if (r == EH_REGION_TERMINATE) {
    pu.terminate_calls = true;
    if (pu.open) close_range();
    return;
  }
  if (r < EH_REGION_NO_PAD || (r >= 0 && !info.pad)) {
    SET_ERROR_SITE("exception_tables", 1);
    Internal_Error("call in exception region %d without a landing pad", (int)r);
  }
  ST *pad = r == EH_REGION_NO_PAD ? nullptr : info.pad;
  if (!pu.open) {
    open_range(0, pad, r);
  } else if (pu.records.back().region != r || pu.records.back().pad != pad) {
    const int32_t m = close_range();
    open_range(m, pad, r);
  }
}

void Emit_EH_Tables(const EH_Frame_Code &frame) {
  if (pu.records.empty() && !pu.terminate_calls) return;
  const int32_t N = pu.number;
  if (cie_pending) print_asm("%s\t__gxx_personality_v0\n", ".globl");
  if (pu.open) close_range();
  const EH_PU_Tables &t = EH_Tables();

  // The action table: each record's offset and that of its "next" field.
  const int32_t A = (int32_t)t.actions.size();
  std::vector<int32_t> offset((size_t)A, 0), next_field((size_t)A, 0), displacement((size_t)A, 0);
  int32_t size_t_ = 0;
  for (int32_t i = 1; i < A; ++i) {
    offset[(size_t)i] = size_t_;
    size_t_ += SLEB_Size(t.actions[(size_t)i].filter);
    next_field[(size_t)i] = size_t_;
    size_t_ += 1;  // placeholder, fixed below
  }
  // Displacements depend on the offsets, whose sizes depend on the
  // displacements: recompute until they settle.
  for (int pass = 0; pass < 8; ++pass) {
    int32_t at = 0;
    for (int32_t i = 1; i < A; ++i) {
      offset[(size_t)i] = at;
      at += SLEB_Size(t.actions[(size_t)i].filter);
      next_field[(size_t)i] = at;
      const int32_t nx = t.actions[(size_t)i].next;
      displacement[(size_t)i] = nx > 0 ? offset[(size_t)nx] - next_field[(size_t)i] : 0;
      at += SLEB_Size(displacement[(size_t)i]);
    }
    size_t_ = at;
  }
  auto action_of = [&](int32_t region) { return region > 0 ? 1 + offset[(size_t)region] : 0; };
  auto pad_offset = [&](const ST *pad) -> int32_t {
    if (!pad) return 0;
    auto p = pu.pad_counts.find(pad);
    if (p == pu.pad_counts.end()) {
      SET_ERROR_SITE("exception_tables", 2);
      Internal_Error("landing pad L%d was not written", (int)pad->label_no);
    }
    return p->second * 4;
  };
  int32_t b = 0;
  for (const Call_Site_Record &r : pu.records)
    b += ULEB_Size((uint64_t)r.start_count * 4) + ULEB_Size((uint64_t)(r.end_count - r.start_count) * 4) +
         ULEB_Size((uint64_t)pad_offset(r.pad)) + ULEB_Size((uint64_t)action_of(r.region));
  const int32_t d = ULEB_Size((uint64_t)b);
  const int32_t T = (int32_t)t.types.size();
  const int32_t S = (int32_t)t.filters.size();
  int32_t o = 0, c = 0, pad_bytes = 0;
  if (T > 1 || S > 0) {
    o = d + 4 * (T - 1) + size_t_ + b + 1;
    c = o + ULEB_Size((uint64_t)o) + 2;
    while (T > 1 && c % 4 != 0) {
      ++o;
      ++pad_bytes;
      c = o + ULEB_Size((uint64_t)o) + 2;
    }
  } else {
    c = d + size_t_ + b + 3;
  }

  print_asm("\t.section\t.gcc_except_table, \"a\", @progbits\n");
  print_asm("\t.align\t2\n");
  print_asm("..LLSDA%d:\n", N);
  if (T > 1 || S > 0) {
    print_asm("\t.byte\t 0xff, 0\n");
    emit_uleb_line((uint64_t)o);
  } else {
    print_asm("\t.byte\t 0xff, 0xff\n");
  }
  print_asm("..LLSDATTD%d:\n", N);
  print_asm("\t.byte\t 1\n");
  emit_uleb_line((uint64_t)b);
  print_asm("..LLSDACSB%d:\n", N);
  for (const Call_Site_Record &r : pu.records) {
    const int32_t len = r.end_count - r.start_count;
    const int32_t padoff = pad_offset(r.pad);
    const int32_t action = action_of(r.region);
    print_asm("\t.byte\t%s,%s,%s,%s# %d,%d,%d,%d\n", uleb_bytes((uint64_t)r.start_count * 4).c_str(),
              uleb_bytes((uint64_t)len * 4).c_str(), uleb_bytes((uint64_t)padoff).c_str(),
              uleb_bytes((uint64_t)action).c_str(), r.start_count, len, padoff / 4, action);
  }
  print_asm("..LLSDACSE%d:\n", N);
  print_asm("\t.$asserteq ..LLSDACSE%d-..LLSDACSB%d, %d # 0x%x\n", N, N, b, b);
  for (int32_t i = 1; i < A; ++i)
    print_asm("\t.sleb128 %d, %d\t# -> %d\n", t.actions[(size_t)i].filter, displacement[(size_t)i],
              t.actions[(size_t)i].next);
  if (T > 1) {
    if (pad_bytes) print_asm("\t.space\t%d #.align 2\n", pad_bytes);
    for (int32_t i = T - 1; i >= 1; --i) {
      const ST *s = t.types[(size_t)i];
      if (s && s->name) print_asm("\t.long\t %s\t# %d\n", s->name, i);
      else print_asm("\t.long\t 0\t# %d\n", i);
    }
  }
  print_asm("..LLSDATT%d:\n", N);
  print_asm("\t.$asserteq ..LLSDATT%d-..LLSDA%d, %d\n", N, N, c);
  for (int32_t f : t.filters) print_asm("\t.uleb128\t %d\t\n", f);

  print_asm("\t.section .eh_frame, \"a\", @progbits\n");
  if (cie_pending) emit_cie();
  const int32_t F = cie_number;
  print_asm("..LSFDE%d:\n", N);
  print_asm("\t.4byte\t ..LEFDE%d-..LASFDE%d\n", N, N);
  print_asm("..LASFDE%d:\n", N);
  print_asm("\t.4byte\t ..LASFDE%d-..Lframe%d\n", N, F);
  print_asm("\t.4byte\t ..LFB%d\n", N);
  print_asm("\t.4byte\t ..LFE%d-..LFB%d\n", N, N);
  print_asm("\t.uleb128 4\n");
  print_asm("\t.4byte\t ..LLSDA%d\n", N);
  if (frame.frame_size > 0) {
    advance(frame.entry_instructions);
    print_asm("\t.byte\t 0xe\n");
    print_asm("\t.uleb128 %d\n", frame.frame_size);
    advance(frame.save_instructions);
  }
  for (int n = 0; n < 32; ++n)
    if (Gpr_Save_Offset[n] != -1) print_asm("\t.byte\t 0x%02x\n\t.uleb128 %d\n", 0x80 | n, Gpr_Save_Offset[n] / -8);
  for (int n = 0; n < 32; ++n)
    if (Fpr_Save_Offset[n] != -1) print_asm("\t.byte\t 0x%02x\n\t.uleb128 %d\n", 0x80 | (n + 32), Fpr_Save_Offset[n] / -8);
  for (int n = 0; n < 32; ++n)
    if (Vr_Save_Offset[n] != -1) print_asm("\t.byte\t 5\n\t.uleb128 %d,%d\n", n + 77, Vr_Save_Offset[n] / -8);
  // An unsaved link register has no rule (it still holds the return
  // address).
  if (LR_Save_Offset != -1) print_asm("\t.byte\t 0x11\n\t.uleb128 0x41\n\t.sleb128 %d\n", LR_Save_Offset / -8);
  // A routine that allocates on the stack addresses its frame through the
  // frame pointer (r31, a copy of the stack pointer made after the saves):
  // from the end of the frame code on, DW_CFA_def_cfa_register r31. A
  // realigned r31 is no fixed distance from the frame's top; the back chain
  // at 0(r1) holds it wherever the stack pointer has moved:
  // DW_CFA_def_cfa_expression {DW_OP_breg1 0, DW_OP_deref}.
  if (frame.varying_frame && frame.realigned)
    print_asm("\t.byte\t 0xf\n\t.uleb128 3\n\t.byte\t 0x71,0,0x6\n");
  else if (frame.varying_frame)
    print_asm("\t.byte\t 0xd\n\t.uleb128 31\n");
  print_asm("\t.align\t 2\n");
  print_asm("..LEFDE%d:\n", N);
  cie_pending = false;
}
