// The record of a routine kept for inlining, shared by the saving and the
// inlining of call sites.
#pragma once

#include <cstdint>
#include <vector>

struct ND;
struct ST;
struct Scope_Rec;

struct SFI_Context {
  ST *routine;
  uint32_t kind;               // INLINE_QUALIFIED, INLINE_MUST
  int size;                    // nodes of the body less 5, at least 0
  bool has_result;             // not a routine without a result
  int32_t local_bytes;         // bytes of its locals
  ND *body;                    // in file memory, on the stand-ins below
  std::vector<ST *> formals;   // stand-ins of the formals, in order
  std::vector<ST *> symbols;   // stand-ins of every local, formal and label
  // The stand-in of the hidden result address when the body only
  // dereferences it, else null.
  ST *hidden_result = nullptr;
  bool call_site_found = false;  // a caller's call of it met the inliner
  // The share (percent) of a caller's limit that its calls may grow the
  // caller to, settled the first time a caller is looked at; -1 until then.
  int share = -1;
  // Under FP_CONTRACT OFF: a caller that takes the body in is compiled
  // under it too, so that the body's products are not fused there.
  bool fp_contract_off = false;
  // Under -g: file-lasting copies of the body's lexical scopes, which the
  // body's nodes point at (the routine's outermost has no outer); a call
  // site makes scopes of its own from them.
  std::vector<Scope_Rec *> scopes;
};

SFI_Context *Saved_For_Inlining(const ST *routine);
