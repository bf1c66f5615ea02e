#!/usr/bin/env python3
"""Rewrites the platform's own relocation types of an ELF64 big-endian
PowerPC object into standard ones so that GNU ld can link it, in place.

  107  32-bit TOC base word (".TOC.@tocbase32", second word of a routine's
       8-byte descriptor)  ->  R_PPC64_ADDR32 (1) against the symbol ".TOC."
       (added to the symbol table as an undefined global; GNU ld defines it).
  109  small-data 21-bit field ("@sda21": register field plus 16-bit offset
       from the small-data base)  ->  R_PPC64_TOC16 (47), with the register
       field of the instruction set to r2: small data is reached from the
       TOC base, which the start file's descriptor loads into r2.
  110  32-bit thread-local offset word ("@dtprel", only in debug
       information)  ->  R_PPC64_NONE (0): the tests run no debugger.

It also sets the OS/ABI byte to 0 (System V), the flags word of the header
(the platform's 0x01000000, which GNU ld refuses) to 1 (function
descriptors, the ABI of the start file and the routines), and turns sections of the
platform's own type 0xC44C5851 into non-allocated PROGBITS, which GNU ld
keeps out of the image.  Objects without these are left unchanged.
Usage: fixrelocs.py file.o [...]
"""
import struct
import sys

R_NONE, R_ADDR32, R_TOC16 = 0, 1, 47
SHT_SYMTAB, SHT_RELA, SHT_PROGBITS = 2, 4, 1
PLATFORM_SECTION_TYPE = 0xC44C5851
SHF_ALLOC = 0x2


def fail(msg):
    sys.stderr.write("fixrelocs: %s\n" % msg)
    sys.exit(1)


def fix(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 2:
        fail("%s: not an ELF64 big-endian object" % path)
    data[7] = 0
    struct.pack_into(">I", data, 0x30, 1)
    shoff, = struct.unpack_from(">Q", data, 0x28)
    shentsize, shnum = struct.unpack_from(">HH", data, 0x3a)
    if shnum == 0 or shoff + shnum * shentsize > len(data):
        fail("%s: bad section header table" % path)

    def hdr(i):
        return list(struct.unpack_from(">IIQQQQIIQQ", data, shoff + i * shentsize))

    def put(i, h):
        struct.pack_into(">IIQQQQIIQQ", data, shoff + i * shentsize, *h)

    headers = [hdr(i) for i in range(shnum)]
    for i, h in enumerate(headers):
        if h[1] == PLATFORM_SECTION_TYPE:
            h[1] = SHT_PROGBITS
            h[2] &= ~SHF_ALLOC
            put(i, h)

    relas = [(i, h) for i, h in enumerate(headers) if h[1] == SHT_RELA]
    wanted = set()
    for _, h in relas:
        for off in range(h[4], h[4] + h[5], 24):
            info, = struct.unpack_from(">Q", data, off + 8)
            wanted.add(info & 0xffffffff)
    if not wanted & {107, 109, 110}:
        with open(path, "wb") as f:
            f.write(data)
        return

    toc_index = None
    if 107 in wanted:
        symtab = [i for i, h in enumerate(headers) if h[1] == SHT_SYMTAB]
        if len(symtab) != 1:
            fail("%s: expected one symbol table" % path)
        si = symtab[0]
        sh = headers[si]
        strh = headers[sh[6]]
        strtab = bytes(data[strh[4]:strh[4] + strh[5]])
        syms = bytes(data[sh[4]:sh[4] + sh[5]])
        name_off = len(strtab)
        strtab += b".TOC.\0"
        toc_index = len(syms) // 24
        syms += struct.pack(">IBBHQQ", name_off, 0x10, 0, 0, 0, 0)  # global, no type, undefined
        # The grown tables go to the end of the file.
        for index, blob, h in ((sh[6], strtab, strh), (si, syms, sh)):
            while len(data) % 8:
                data.append(0)
            h[4] = len(data)
            h[5] = len(blob)
            data += blob
            put(index, h)

    for _, h in relas:
        for off in range(h[4], h[4] + h[5], 24):
            r_offset, info = struct.unpack_from(">QQ", data, off)
            sym, typ = info >> 32, info & 0xffffffff
            if typ == 107:
                struct.pack_into(">Q", data, off + 8, (toc_index << 32) | R_ADDR32)
            elif typ == 109:
                target = headers[h[7]]
                word_at = target[4] + (r_offset & ~3)
                insn, = struct.unpack_from(">I", data, word_at)
                struct.pack_into(">I", data, word_at, (insn & ~(0x1f << 16)) | (2 << 16))
                struct.pack_into(">QQ", data, off, (r_offset & ~3) + 2, (sym << 32) | R_TOC16)
            elif typ == 110:
                struct.pack_into(">Q", data, off + 8, R_NONE)
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        fail("usage: fixrelocs.py file.o [...]")
    for p in sys.argv[1:]:
        fix(p)
