// Target configuration of the PowerPC back end.
#include "pwr/com/configur.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_pragmas.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "pwr/cor/md/md.h"

int Targ_Oform;
int Targ_TOC_Mode;
int Targ_TOC_Mode_At_Config;
int Targ_GPR64;
int Targ_GPR_Bytes;
int Targ_HW_Float;
int Targ_Vector;
int Targ_Kind;
int Targ_Reg_Names_Pct;
int Targ_Debug_Kind;
int Targ_Prof;
int Targ_Reg_Level;
int Targ_Retpts;
int Targ_Copy4S;
int Targ_Addr_Combine;
int Targ_Blowup;
int Targ_No_Dbg50;
int Targ_Trace_26_16;
int Targ_Literal_Bits;
int Targ_Slot_Bytes;
unsigned Targ_Processor_Mask;
const char* Targ_Sti_Prefix;
const char* Targ_Std_Prefix;
const char* Targ_Sym_Format;
const char* Targ_TLS_Format;
const char* Targ_TLS_Format_Off;
int Targ_FP_Regs_Enabled;
bool stack_realloc_enabled = true;

namespace {

// Debug flags (trace group -6) and trace bits read here.
constexpr int DEBUG_NO_ADDR_COMBINE = 137;
constexpr int DEBUG_NO_COPY4S = 138;
constexpr int DEBUG_DBG50 = 50;
constexpr int TRACE_TOC_GROUP = 21, TRACE_TOC_BIT = 64;
constexpr int TRACE_LISTING = -4;
constexpr int TRACE_GROUP_6 = 6;

std::string sym_format_text;

// Pending TOC entries, newest first: bit 0 global, bit 1 external, bit 2
// function descriptor, bit 3 defined here.
// A queued entry owns its name: it is deleted once written.
struct Pending_TOC {
  std::string name;
  Pending_TOC* next;
  unsigned flags;
};
Pending_TOC* pending_toc;

constexpr unsigned TOC_BUCKETS = 4096;
TOC_Name* toc_names[TOC_BUCKETS];
bool toc_section_written;

// TOC names live for the whole compilation.
const char* permanent_copy(const char* name) { return strdup(name); }

}  // namespace

void Configure_Target_Options() {
  const ctrl_list_node* prefix = ctrl_items(CTRL__sympfx);
  if (prefix && prefix->text && *prefix->text) {
    sym_format_text = std::string(prefix->text) + "%s";
    Targ_Sym_Format = sym_format_text.c_str();
  } else {
    Targ_Sym_Format = nullptr;
  }
  Targ_Vector = ctrl_num(CTRL_altivec);
  vector_keywords = Targ_Vector;
  altivec_enabled = Targ_Vector;
  Targ_Reg_Names_Pct = 1;
  Targ_Oform = 8;
  Targ_TOC_Mode = Query_Trace_Flag(TRACE_TOC_GROUP, TRACE_TOC_BIT) ? 1 : 0;
  Targ_Sti_Prefix = "__sti__";
  Targ_Std_Prefix = "__std__";
  Targ_TOC_Mode_At_Config = Targ_TOC_Mode;

  // The TOC register always coincides with a near-data base register of
  // this target, so near-data addressing is off; a small-data threshold
  // cannot be honoured then.
  if (ctrl_num(CTRL_gnum) != 0) {
    SET_ERROR_SITE("configur", 226);
    Internal_Error("PIC && Near_Data both on");
  }
}

void Configure_Target() {
  if (Query_Trace_Flag(TRACE_LISTING, 1)) std::setvbuf(trace_file ? trace_file : stdout, nullptr, _IONBF, 0);
  Targ_Blowup = Query_Trace_Flag(TRACE_LISTING, 4) ? 1 : 0;
  Targ_Addr_Combine = Query_Trace_Flag(TRACE_DEBUG, DEBUG_NO_ADDR_COMBINE) ? 0 : 1;
  Targ_Copy4S = Query_Trace_Flag(TRACE_DEBUG, DEBUG_NO_COPY4S) ? 0 : 1;

  // These dumps are on unless asked for: a bit given on the command line
  // turns its dump off.
  toggle_trace_flag(TRACE_GROUP_6, 0x30 | 0x1 | 0x2);

  int fp = ctrl_num(CTRL_fp);
  Targ_FP_Regs_Enabled = (fp == 1 || fp == 2) ? 1 : 0;

  Targ_Debug_Kind = ctrl_num(CTRL_g) ? 6 : 0;
  // The debug level the hooks test, then the hooks themselves.
  cg_debug_info_word = Targ_Debug_Kind;
  SetupDwarfHooks();
  Targ_Prof = ctrl_num(CTRL_prof);
  Targ_Reg_Level = ctrl_num(CTRL_reg) > 1 ? 2 : 0;
  Targ_Retpts = ctrl_num(CTRL_retpts) == 1 ? 1 : 0;

  Targ_HW_Float = ctrl_num(CTRL_sfpe) ? 0 : 1;
  Targ_Literal_Bits = 64;
  Targ_Slot_Bytes = 4;
  Targ_Kind = 3;
  Targ_GPR64 = 1;
  Targ_GPR_Bytes = 8;
  Targ_Processor_Mask = 0x600;
  Targ_No_Dbg50 = Query_Trace_Flag(TRACE_DEBUG, DEBUG_DBG50) ? 0 : 1;
  Targ_Trace_26_16 = Query_Trace_Flag(26, 16) ? 1 : 0;
  Targ_TLS_Format = "%s@tprel";
  Targ_TLS_Format_Off = "%s%c%d@tprel";
  Init_Machine_Description();
  Install_Segment_Rows();
  MD_Processor_Mask = Targ_Processor_Mask;
  Widen_Registers();
  Reserve_Registers();
  if (be_error_count > 0) Terminate_Compilation();
}

void Widen_Registers() {
  constexpr uint32_t VT_R4 = 1u << 9, VT_R8 = 1u << 10, VT_64 = 0x110;
  Rclass_Desc& gpr = Rclass_Row(RC_GPR);
  Rclass_Desc& dreg = Rclass_Row(RC_DREG);
  Rclass_Desc& fpr = Rclass_Row(RC_FPR);
  Rclass_Desc& reg64 = Rclass_Row(RC_REG64);
  if (!Targ_HW_Float) {
    for (int r = 1; r <= MD_REG_COUNT; ++r) {
      Reg_Desc& d = Reg_Row(r);
      if (fpr.members.has(r)) {
        d.usage &= ~(RU_ALLOC_A | RU_ALLOC_B);
        reg64.members.remove(r);
        Allocatable_Regs(0).remove(r);
        Allocatable_Regs(1).remove(r);
      }
      if (gpr.members.has(r)) d.value_types |= VT_R4;
      if (dreg.members.has(r)) d.value_types |= VT_R8;
    }
    reg64.flags &= ~fpr.bit;
    gpr.value_types |= VT_R4;
    dreg.value_types |= VT_R8;
    fpr.flags = (fpr.flags & ~RC_USABLE) | RC_ABSTRACT | gpr.bit | dreg.bit;
    for (int k = 0; k < 4; ++k) fpr.members.w[k] = gpr.members.w[k] | dreg.members.w[k];
    fpr.first_reg[0] = fpr.first_reg[1] = gpr.first_reg[0];
  }
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    Reg_Desc& d = Reg_Row(r);
    bool is_gpr = gpr.members.has(r) && d.width == 32;
    if (is_gpr || std::strcmp(d.name, "c9") == 0) {
      d.width = 64;
      d.value_types |= VT_64;
      if (is_gpr && !Targ_HW_Float) d.value_types |= VT_R8;
    }
  }
  for (int k = 0; k < 4; ++k) reg64.members.w[k] |= gpr.members.w[k];
  reg64.flags |= gpr.bit;
  gpr.value_types |= VT_64 | (Targ_HW_Float ? 0 : VT_R8);
  dreg.flags &= ~RC_USABLE;
}

void Reserve_Registers() {
  for (const ctrl_list_node* n = ctrl_items(CTRL_reserve); n; n = n->next) {
    if (!n->text) continue;
    for (int r = 1; r <= MD_REG_COUNT; ++r) {
      Reg_Desc& d = Reg_Row(r);
      if (std::strcmp(d.name, n->text) != 0) continue;
      Allocatable_Regs(0).remove(r);
      Allocatable_Regs(1).remove(r);
      d.usage = (d.usage & ~(RU_ALLOC_A | RU_ALLOC_B)) | RU_USER_RESERVED;
    }
  }
}

const char* Asm_Reg_Name(int reg) {
  static char buffers[8][16];
  static int next;
  char* b = buffers[next];
  next = (next + 1) & 7;
  const char* name = Reg_Name(reg);
  if (name[0] == 'c') std::snprintf(b, sizeof buffers[0], "%s", name + 1);
  else std::snprintf(b, sizeof buffers[0], "%%%s", name);
  return b;
}

namespace {
void (*target_config_resets[4])();
}

void Add_Target_Config_Reset(void (*hook)()) {
  for (auto& h : target_config_resets) {
    if (h == hook) return;
    if (!h) {
      h = hook;
      return;
    }
  }
}

void Reset_Target_Config() {
  for (auto h : target_config_resets)
    if (h) h();
}


const char* Rclass_Name(int rclass) {
  static const char* const names[] = {"gpr", "dreg", "fpr", "reg64", "reg0", "vreg", "rc_vrsave",
                                      "ireg", "cr", "crf", "lr", "ctr", "fpscr_c"};
  if (rclass < 1 || rclass > 13) return "<unknown_reg_class>";
  return names[rclass - 1];
}

bool Is_Va_Alist_Name(const char* name) {
  return name && (std::strcmp(name, "va_alist") == 0 || std::strcmp(name, "__builtin_va_alist") == 0);
}

// ---------------------------------------------------------------------------
// TOC entries.

TOC_Name* Find_TOC_Name(const char* name, bool function, bool global) {
  if (!Targ_TOC_Mode) return nullptr;
  uint32_t h = 0xB7AD53C5u;
  for (const char* p = name; *p; ++p) h = (h >> 3) + (h << 5) + static_cast<uint32_t>(static_cast<signed char>(*p));
  TOC_Name*& head = toc_names[h & (TOC_BUCKETS - 1)];
  for (TOC_Name* e = head; e; e = e->next) {
    if (std::strcmp(e->name, name) != 0) continue;
    if (function) e->flags |= 1;
    if (global) e->flags |= 2;
    return e;
  }
  TOC_Name* e = new TOC_Name{permanent_copy(name), head, (function ? 1u : 0u) | (global ? 2u : 0u)};
  head = e;
  return e;
}

void Add_TOC_Entry(const char* name, bool global, bool external) {
  for (Pending_TOC* e = pending_toc; e; e = e->next)
    if (e->name == name) return;
  pending_toc = new Pending_TOC{name, pending_toc, (global ? 1u : 0u) | (external ? 2u : 0u)};
}

void EmiT_TOC(bool read_only, const char* name, asm_printer printer, bool function, bool global,
              bool external, bool defined) {
  if (!Targ_TOC_Mode) return;
  const char* symbol = function ? name + 1 : name;
  const char* section = function ? "ds" : read_only ? "ro" : "rw";
  printer("\t.toc\nT.%s:\t.tc\t%s[tc],%s[%s]\n", name, name, symbol, section);
  if (global)
    printer("\t%s\t%s[%s]\n", ".globl", symbol, section);
  else if (external)
    printer("\t%s\t%s[%s]\n", ".extern", symbol, section);
  else if (defined)
    printer("\t%s\t%s%s[%s]\n", ".csect", symbol, "", section);
}

void Flush_TOC_Entries(asm_printer printer) {
  for (Pending_TOC* e = pending_toc; e;) {
    Pending_TOC* next = e->next;
    EmiT_TOC(false, e->name.c_str(), printer, e->flags & 4, e->flags & 1, e->flags & 2, e->flags & 8);
    delete e;
    e = next;
  }
  pending_toc = nullptr;
}

static void write_toc_section_once(asm_printer printer) {
  if (toc_section_written) return;
  printer("\t%s\n", ".toc");
  toc_section_written = true;
}

void Emit_TOC_Csects(asm_printer printer, bool with_descriptors) {
  if (!Targ_TOC_Mode) return;
  toc_section_written = false;
  for (TOC_Name* head : toc_names) {
    for (TOC_Name* e = head; e; e = e->next) {
      bool is_function = e->flags & 1;
      if (with_descriptors != is_function) continue;
      write_toc_section_once(printer);
      printer("T%s:\t.tc\t%s[tc],%s[ds]\n", e->name, e->name, e->name + 1);
      if (!with_descriptors) {
        printer("\t%s\t%s[ds]\n", ".extern", e->name + 1);
        printer("\t%s\t%s\n", ".extern", e->name);
      }
    }
  }
  if (with_descriptors) {
    for (TOC_Name* head : toc_names) {
      for (TOC_Name* e = head; e; e = e->next) {
        if (!(e->flags & 1)) continue;
        printer("\t.csect\t%s[ds]\n", e->name + 1);
        printer("\t%s\t%s\n", ".long", e->name);
        printer("\t%s\tTOC[tc0]\n", ".long");
        printer("\t%s\t0\n", ".long");
        if (e->flags & 2) {
          printer("\t%s\t%s[ds]\n", ".globl", e->name + 1);
          printer("\t%s\t%s\n", ".globl", e->name);
        }
      }
    }
  }
  toc_section_written = false;
}
