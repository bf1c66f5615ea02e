// What is known about the alignment of addresses: the residues modulo 8
// an address may have, or its offset from a known base with the bytes of
// the object from there.
#pragma once

#include <cstdint>

struct ND;

// Residue set: bit r set when the address may be r modulo 8 (255 any, 0x55
// even, 0x11 multiples of 4, 1 multiples of 8); below 1 when unknown.
int s_Possible_Alignment(const ND *address);
int Possible_Alignment(const ND *address);
// Offset (masked by `mask`, -1 when unknown) and size (-1 when unknown).
void Address_Alignment(const ND *object, int32_t mask, int32_t *offset, int32_t *size);
void Address_Of_Expr(const ND *address, int32_t mask, int32_t *offset, int32_t *size);
