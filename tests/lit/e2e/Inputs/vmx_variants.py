#!/usr/bin/env python3
"""Writes a C program that calls every implemented vector intrinsic variant
of intrinsic_variants.def on fixed inputs and prints each result's bytes.

  vmx_variants.py VARIANTS_DEF OUT_C

The same program is built by korvoyorcf (whose vec_* come from its own
table) and by the reference compiler with its own <altivec.h> given on the
command line; each call is written with the row's name, so both compilers
resolve the overload themselves, and the printed lanes must agree.
"""
import re
import sys

# Rows the reference compiler does not know, and the vector status
# register (its saturation bit depends on every earlier instruction).
SKIP_ROWS = {'vec_mfvscr', 'vec_mtvscr'}
SKIP_OPS = {'MOP_lvlx', 'MOP_lvlxl', 'MOP_lvrx', 'MOP_lvrxl', 'MOP_stvlx', 'MOP_stvlxl', 'MOP_stvrx', 'MOP_stvrxl'}

C_TYPE = {
    'i': 'int', 'u': 'unsigned int', 'sc': 'signed char', 'uc': 'unsigned char', 'ss': 'short',
    'us': 'unsigned short', 'l': 'long', 'ul': 'unsigned long', 'f': 'float',
    'Vsc': 'vector signed char', 'Vuc': 'vector unsigned char', 'Vbc': 'vector bool char',
    'Vss': 'vector signed short', 'Vus': 'vector unsigned short', 'Vbs': 'vector bool short',
    'Vsi': 'vector signed int', 'Vui': 'vector unsigned int', 'Vbi': 'vector bool int',
    'Vf': 'vector float', 'Vp': 'vector pixel',
}
SIZE = {'sc': 1, 'uc': 1, 'ss': 2, 'us': 2, 'i': 4, 'u': 4, 'l': 4, 'ul': 4, 'f': 4}

# Three vector inputs of 16 bytes each; every vector type reads the same
# bytes, so each lane sees signs, carries, saturation and, as floats,
# ordinary numbers of both signs, zero and a denormal.
INPUT_WORDS = [
    [0x3f800000, 0xc0490fdb, 0x00000000, 0x7f7fffff],
    [0x40400000, 0x3f000000, 0x80000000, 0x00400000],
    [0x0102f3f4, 0x7fff8000, 0xfedcba98, 0x11223344],
]
INT_WORDS = [
    [0x01fe7f80, 0x00ff8001, 0x7ffffffe, 0x80000003],
    [0xff017f7f, 0x80800001, 0x00000002, 0xfffffff0],
    [0x1f0e0d0c, 0x03020100, 0x17161514, 0x1b1a1918],
]


def literal(row, position):
    r = row[4:]
    if r in ('splat', 'vspltb', 'vsplth', 'vspltw'): return '1'
    if r in ('sld', 'vsldoi'): return '5'
    if r in ('ctf', 'cts', 'ctu', 'vcfsx', 'vcfux', 'vctsxs', 'vctuxs'): return '3'
    if r.startswith('splat_u'): return '9'
    if r.startswith('splat_s') or r.startswith('vspltis'): return '-7'
    return '1'


def main():
    rows = []
    for line in open(sys.argv[1]):
        m = re.match(r'VARIANT\("([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", (\w+), (\w+), (\w+)\)', line)
        if m: rows.append(m.groups())
    out = []
    w = out.append
    w('int printf(const char *, ...);')
    w('typedef union { unsigned char b[16]; unsigned int w[4]; vector unsigned char v; } bytes16;')
    w('static void show(const char *name, const void *p) {')
    w('  const unsigned char *b = (const unsigned char *)p; int i;')
    w('  printf("%s", name);')
    w('  for (i = 0; i < 16; ++i) printf(i % 4 ? "%02x" : " %02x", b[i]);')
    w('  printf("\\n");')
    w('}')
    w('static void show_lane(const char *name, const void *p, int lane, int size) {')
    w('  const unsigned char *b = (const unsigned char *)p + lane * size; int i;')
    w('  printf("%s lane %d:", name, lane);')
    w('  for (i = 0; i < size; ++i) printf("%02x", b[i]);')
    w('  printf("\\n");')
    w('}')
    for k, words in enumerate(INPUT_WORDS):
        w('static const bytes16 fin%d = {.w = {%s}};' % (k, ', '.join('0x%08xu' % x for x in words)))
    for k, words in enumerate(INT_WORDS):
        w('static const bytes16 iin%d = {.w = {%s}};' % (k, ', '.join('0x%08xu' % x for x in words)))
    # Memory operands: 48 aligned bytes the loads read and stores write.
    w('static bytes16 mem[3] __attribute__((aligned(16)));')
    w('static void fill(void) { mem[0] = iin0; mem[1] = iin1; mem[2] = iin2; }')
    w('static void clear(void) { int i; for (i = 0; i < 3; ++i) mem[i].w[0] = mem[i].w[1] = mem[i].w[2] = mem[i].w[3] = 0; }')
    w('static int ival[3] = {-3, 77, 1000};')
    w('static float fval[3] = {2.5f, -0.75f, 1e10f};')
    funcs = []
    body = []
    count = 0
    for row, name, res, params, op, hook, flags in rows:
        if op == '0' or row in SKIP_ROWS or op in SKIP_OPS: continue
        codes = params.split(' ') if params else []
        args = []
        pre = []
        lane = None
        vec_k = 0
        scalar_k = 0
        for pos, c in enumerate(codes):
            if c == 'cst':
                args.append(literal(row, pos))
            elif c.startswith('*'):
                t = c[1:]
                args.append('(%s *)&mem[0]' % C_TYPE[t])
            elif c.startswith('V'):
                src = 'fin' if res == 'Vf' or c == 'Vf' else 'iin'
                args.append('(*(const %s *)&%s%d)' % (C_TYPE[c], src, vec_k % 3))
                vec_k += 1
            elif c == 'f':
                args.append('fval[%d]' % (scalar_k % 3)); scalar_k += 1
            else:
                # An offset or index: 16 for a load or store, else a lane.
                if row.startswith('vec_dst'):
                    args.append('0x10010100')
                elif any(x.startswith('*') for x in codes):
                    args.append('16')
                elif row in ('vec_extract', 'vec_insert', 'vec_promote') and pos == len(codes) - 1:
                    args.append('(ival[0] & 3) + 1')
                else:
                    args.append('(%s)ival[%d]' % (C_TYPE[c], scalar_k % 3)); scalar_k += 1
        call = '%s(%s)' % (row, ', '.join(args))
        label = '%s %s' % (name, params)
        stmts = []
        store = res == 'v' and any(x.startswith('*') for x in codes)
        if store: stmts.append('clear();')
        else: stmts.append('fill();')
        if res == 'v':
            stmts.append('%s;' % call)
            if store:
                stmts.append('show("%s", &mem[1]);' % label)
            else:
                stmts.append('printf("%s done\\n");' % label)
        elif res.startswith('V'):
            stmts.append('{ %s r = %s;' % (C_TYPE[res], call))
            r = row[4:]
            if r in ('lde', 'lvebx', 'lvehx', 'lvewx'):
                size = SIZE[codes[1][1:]] if codes[1][1:] in SIZE else 4
                # Only the addressed element is defined: offset 16 is lane 0.
                stmts.append('show_lane("%s", &r, 0, %d); }' % (label, size))
            elif r == 'promote':
                size = SIZE[codes[0]]
                stmts.append('show_lane("%s", &r, (ival[0] & 3) + 1, %d); }' % (label, size))
            else:
                stmts.append('show("%s", &r); }' % label)
        else:
            stmts.append('{ %s r = %s; bytes16 o = {{0}}; *(%s *)&o = r; show_lane("%s", &o, 0, %d); }'
                         % (C_TYPE[res], call, C_TYPE[res], label, SIZE[res]))
        body.append('  ' + ' '.join(stmts))
        count += 1
        if len(body) == 40:
            funcs.append(body); body = []
    if body: funcs.append(body)
    for k, b in enumerate(funcs):
        w('static void part%d(void) {' % k)
        out.extend(b)
        w('}')
    w('int main(void) {')
    for k in range(len(funcs)): w('  part%d();' % k)
    w('  printf("%d calls\\n");' % count)
    w('  return 0;')
    w('}')
    open(sys.argv[2], 'w').write('\n'.join(out) + '\n')


main()
