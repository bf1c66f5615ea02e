// The IR core's per-routine state: the routine's symbol lists, frame and
// segment sizes, TN, literal and instruction tables, blocks and
// constant pool.  It travels with the routine's program-unit context, so a
// routine deferred to the end of the file finds its own state again when it
// is compiled.
#pragma once

#include <unordered_map>

#include <cstdint>

#include "com/driver/context.h"
#include "com/ir/seg_desc.h"

struct BB;
struct INS;
struct INSCH;
struct INS_Table;
struct ND;
struct PARAM;
struct ST;
struct TN;
struct Lit_Link;
struct PU_Context;
struct Sym_Lit_Link;
struct List_Block;

// An entry point or debug formal of the routine, in a singly linked chain.
struct ST_Chain {
  ST *st;
  ST_Chain *next;
};

struct PU_IR {
  // Symbols of the routine.
  ST *local_head, *local_tail, *local_hint;
  ST *label_head;
  ST_Chain *entry_points;
  ST_Chain *debug_formals;
  struct Scope_Rec *debug_scopes;  // the lexical scopes of the routine (debug information)
  int32_t temp_counter;           // numbers ".temp", ".rad" and ".data" names
  ST *stack_st, *frame_st, *base_frame_st, *formal_st, *frame_len_st, *dfrd_st;
  int32_t data_place_counter;

  // Segment descriptors of the routine: 15 primary and 15 alternate rows
  // (index 0 unused), copied from the machine description per routine.
  Seg_Descriptor seg[SEG_COUNT];
  Seg_Descriptor alt_seg[SEG_COUNT];
  int32_t seg_size[SEG_SIZE_SLOTS];  // the running sizes the descriptors point at
  int32_t seg_counter[SEG_SIZE_SLOTS];
  bool alt_swapped;

  // Frame.
  int32_t actual_arg_size;        // outgoing argument area in bytes
  bool leaf;
  bool uses_fp;
  int32_t max_align;
  int32_t realign_amount;
  bool realign_alloca;
  bool deferred_mode;
  int32_t dfrd_ofst;
  int32_t res_sp, res_base;
  bool frame_error;
  ST *scratch_st;
  int32_t scratch_limit, scratch_reserved;
  bool alloca_used, alloca_var;
  bool needs_back_chain;          // the code reads the caller's sp from 0(sp): keep a frame
  int32_t alloca_max;
  int32_t ssp_mode, ssp_needed;
  int32_t reg;                    // the routine's value of the control `reg`
  bool holds_preserved_cr_field;  // a hoisted compare uses c2..c5: the frame saves the fields
  int32_t frame_len, stack2, res_stack;

  // TN, literal and instruction tables.
  TN **tn_table;
  uint32_t *tn_stamp;
  int32_t tn_capacity;
  int32_t next_tn_number;
  int32_t tns_made;
  TN **lit_list;
  int32_t lit_capacity, lit_count;
  Lit_Link **value_hash;
  Sym_Lit_Link **sym_hash;
  int32_t lit_buckets;            // chains in each of the two literal hashes
  int32_t value_links, sym_links;
  INS_Table *ins_tables;
  int32_t ins_number;
  bool commuted_match;            // debug flag 39 at the start of the routine

  // Blocks and instruction storage.
  BB *first_bb, *last_bb;
  int32_t bb_count;
  BB *aux_bb;
  int32_t aux_bb_count;
  INSCH *aux_insch;
  BB *dead_bbs;
  INSCH *insch_free;
  INSCH *spare_links;             // links of expanded blocks: room for the code generator's instructions
  uint32_t serial;                // new for every routine: caches of one routine's objects compare it
  TN *zero_tn;                    // the target's designated zero register TN

  // Constant pool.
  int32_t cpool_size, cpool_capacity, cpool_align;
  unsigned char *cpool_data;
  bool cpool_used;
  ST_Chain *cpool_syms;           // constants placed by the code generator

  // Link blocks of the routine's lists.
  List_Block *list_blocks;

  // The routine symbol each direct call's label TN names (what the
  // register allocator asks of a callee: its profile marks).
  std::unordered_map<const TN *, const ST *> callee_sts;
};

// The state of the current routine (made, zero-filled, on first use).
// Asked for millions of times in a big routine: the common case is inline.
PU_IR &PU_Made();
inline PU_IR &PU() {
  PU_Context *pu = Cur_PU;
  return pu && pu->ir ? *pu->ir : PU_Made();
}
// Makes the current routine's state empty again for the next routine
// (Init_PU_Frame_Syms does it at the start of every routine); the
// reusable tables are kept.
void Reset_PU_IR();
// Forgets the state of a program-unit context that is being released.
void Forget_PU_IR(PU_Context *pu_context);
