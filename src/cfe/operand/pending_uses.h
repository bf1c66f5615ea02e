// Pending symbol uses: whether a name is really used (a variable read, its
// address taken, a routine needed) is known only once the enclosing
// expression is analysed. The name gets a record on the current context's
// queue and on its operand's chain; later operations change the record's
// use flags, and the record is marked through the reference marking when it
// is committed, at the latest when the context ends.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/diag/line_map.h"

struct fe_symbol;
struct operand;

enum : uint32_t {
  puf_reference = 0x0004,
  puf_value = 0x0008,
  puf_mark_before_change = 0x0010,
  puf_address = 0x0020,
  puf_withdrawn = 0x0040,
  puf_parser_1000 = 0x1000,
  puf_rvalue_fetch = 0x2000,
  puf_extra = 0x4000,
  puf_parser_10000 = 0x10000,
  // With puf_address: the routine is called, its address is not kept.
  puf_call = 0x100000,
  puf_modifier_mask = 0x13078 | puf_call,
};

struct pending_use {
  uint32_t use_flags;
  uint8_t committed;
  uint8_t listed;  // scratch mark of keep_listed_uses
  fe_symbol* symbol;
  void* entity;
  source_position position;
  pending_use* queue_next;
  pending_use* operand_next;
};

// The queue of the current context, oldest first.
extern pending_use* pending_use_queue;
// Makes another list the queue (contexts save and restore it).
void set_pending_use_queue(pending_use* head);
// Takes the whole queue away (answering its head, and its tail through
// tail); the queue is left empty.
pending_use* take_pending_use_queue(pending_use** tail);
// Puts a list (head to tail, linked through queue_next) back in front of
// the queue.
void prepend_pending_uses(pending_use* head, pending_use* tail);

pending_use* note_symbol_use(fe_symbol* s, const source_position* pos);
pending_use* new_pending_use(fe_symbol* s, const source_position* pos);
pending_use* copy_pending_uses(pending_use* chain);
void commit_pending_use(pending_use* p);
void commit_and_free_pending_use(pending_use* p);
void commit_queue();
// The uses of an operand whose evaluation is known only once its type is
// (typeid): while a hold is open, committed uses wait in it; released,
// they are marked as evaluated uses or only noted as unevaluated ones.
// Holds nest.
struct held_use {
  uint32_t use_flags;
  fe_symbol* symbol;
  void* entity;
  source_position position;
};
struct use_hold {
  std::vector<held_use> uses;
  use_hold* outer = nullptr;
  pending_use* outer_queue = nullptr;
  pending_use* outer_queue_tail = nullptr;
};
// Opens a hold and sets the enclosing expression's queue aside.
void open_use_hold(use_hold* h);
// Closes the hold: the operand's queue and held uses are committed (to the
// enclosing hold, if any) when evaluated, else noted without marking; the
// enclosing queue comes back.
void close_use_hold(use_hold* h, bool evaluated);
void commit_operand_uses(operand* o);
void commit_operand_uses_with_flag_0x10(operand* o);
void keep_listed_uses(pending_use* chain1, pending_use* chain2);
void set_pending_use_flags(pending_use* chain, uint32_t flags);
void withdraw_pending_uses(pending_use* chain);
void withdraw_operand_uses(operand* o);
void replace_pending_use_flags(pending_use* chain, uint32_t flags, uint32_t selector);
void reset_operand_uses(operand* o);
void detach_operand_uses(operand* o);
void requeue_operand_uses(operand* o);

// Free-list housekeeping (module reset).
void reset_pending_use_free_list();
