// Target configuration of the PowerPC back end: the configuration words
// that the back end reads, fixed once while the command line is finished,
// and the assembler names of registers and register classes.
#pragma once

// Output form: always the ELF form ("%s@l" / "%s@ha" relocation operators).
extern int Targ_Oform;
// TOC entries and the TOC name table are used.
extern int Targ_TOC_Mode;
extern int Targ_TOC_Mode_At_Config;
extern int Targ_GPR64;         // general registers are 64 bits
extern int Targ_GPR_Bytes;     // size of a general register
extern int Targ_HW_Float;      // floating values live in floating registers
extern int Targ_Vector;        // the VMX unit may be used (control altivec)
extern int Targ_Kind;
extern int Targ_Reg_Names_Pct; // register names are written with '%'
extern int Targ_Debug_Kind;    // 6 with control g, else 0
extern int Targ_Prof;          // control prof
extern int Targ_Reg_Level;     // 2 when control reg is above 1, else 0
extern int Targ_Retpts;        // control retpts is 1
extern int Targ_Copy4S;        // sign-extending word copies may be made
extern int Targ_Addr_Combine;
extern int Targ_Blowup;        // internal errors stop at once
extern int Targ_No_Dbg50;
extern int Targ_Trace_26_16;
extern int Targ_Literal_Bits;
extern int Targ_Slot_Bytes;
extern unsigned Targ_Processor_Mask;
extern const char* Targ_Sti_Prefix;  // static initialisation routines
extern const char* Targ_Std_Prefix;  // static destruction routines
// Format that turns a name into its assembler symbol; null when names are
// written as they are.
extern const char* Targ_Sym_Format;
extern const char* Targ_TLS_Format;      // "%s@tprel"
extern const char* Targ_TLS_Format_Off;  // "%s%c%d@tprel": sign and offset
// Floating-point registers are enabled for routines (control fp 1 or 2).
extern int Targ_FP_Regs_Enabled;

// The back end's stack-reallocation switch: on by default; debug flag 188
// inverts it.
extern bool stack_realloc_enabled;

// Target settings that follow the controls; called while the command line
// is finished, before the dependent control settings are derived.
void Configure_Target_Options();
// The first target set-up from the options; last step of the command line.
// Ends the compilation when the command line counted errors.
void Configure_Target();

// The 64-bit changes to the machine description's registers and classes,
// and the removal of the registers named by the control `reserve`; run by
// Configure_Target.
void Widen_Registers();
void Reserve_Registers();
// The assembler text of a register row: "%r3", "%sp", and the bare digit of
// a condition field ("6" for c6); eight results may be in use at once.
const char* Asm_Reg_Name(int reg);
// Per-routine reset of target tables (when the translator starts a
// routine); modules that cache per-routine target data add a hook.
void Reset_Target_Config();
void Add_Target_Config_Reset(void (*hook)());

// "gpr", "dreg", "fpr", ... for register classes 1 to 13;
// "<unknown_reg_class>" otherwise.
const char* Rclass_Name(int rclass);
// The old-style variadic parameter names "va_alist" and "__builtin_va_alist".
bool Is_Va_Alist_Name(const char* name);

// ---------------------------------------------------------------------------
// TOC entries (active only in TOC mode).

// Writes assembly text: the assembly printf or another stream's.
typedef void (*asm_printer)(const char* format, ...);

// An entry of the TOC name table: bit 0 function, bit 1 global.
struct TOC_Name {
  const char* name;
  TOC_Name* next;
  unsigned flags;
};
// Finds or enters a name, adding the function and global bits asked for;
// null when TOC mode is off.
TOC_Name* Find_TOC_Name(const char* name, bool function, bool global);
// Queues a pending TOC entry once per name.
void Add_TOC_Entry(const char* name, bool global, bool external);
// Writes one TOC entry (nothing when TOC mode is off).
void EmiT_TOC(bool read_only, const char* name, asm_printer printer, bool function, bool global,
              bool external, bool defined);
// Writes every pending entry, newest first, and empties the list.
void Flush_TOC_Entries(asm_printer printer);
// Writes the TOC entries of the name table, with or without the function
// descriptors.
void Emit_TOC_Csects(asm_printer printer, bool with_descriptors);
