#!/usr/bin/env python3
"""Compares the type DIEs that korvoyorcf -g writes with those of the
reference compilers (powerpc-linux-gnu-gcc and -g++, DWARF 2, the data
model's options) for the same declarations: tests/e2e/debug/types.c and
types.cpp declare globals "v_..." of every type form, and each global's
type must be described alike: names, sizes, encodings, member names and
offsets, bit-fields, array bounds, enumerators, qualifiers, pointers and
references.

The C++ reference is not held to strict DWARF 2 (-gstrict-dwarf): that
leaves out the namespace DIEs, which this compiler writes in its version 2
units as the debuggers read them.

Where this compiler's description differs by design, both sides are
brought to one form first:
  - base types: this compiler names them by its type codes ("short",
    "unsigned long long", "bool" in C as in C++, "complex" and "double
    complex"), the reference as the GNU compilers do ("short int", "long
    long unsigned int", "_Bool", "complex float"); char16_t and char32_t
    are UTF characters (DW_ATE_UTF) on both sides. The reference's names
    are mapped onto this compiler's, in instance names too; and the
    reference spells the
    qualifiers of a template argument after the type ("unsigned int
    const", "char const*"), this compiler before it, as the debuggers
    read both;
  - pointer and reference types: the reference adds DW_AT_byte_size (4),
    this compiler leaves the size to the unit's address size;
  - a member's offset is compared as a number, whatever its form; a
    virtual base's location as the table slot its expression reads
    (the offset subtracted from the virtual pointer);
  - rvalue references: the reference uses DW_TAG_rvalue_reference_type,
    which DWARF 2 lacks; this compiler writes DW_TAG_reference_type;
  - the members of a class other than its data members (member
    functions, static data members, nested types) are compared as a set:
    the reference writes them in the order of declaration, this compiler
    data members first; so are a template instance's parameters (this
    compiler writes them first, the reference last);
  - the virtual pointer member: this compiler names it "_vptr$", the
    reference "_vptr." and the class's name; both are left out (the
    debuggers know either by its prefix);
  - the parameters of routine types are compared without the artificial
    "this" (the debuggers add it from the containing class).

  debug_types.py --bin BUILD_DIR
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "debug")
REF_FLAGS = ["-g", "-gdwarf-2", "-O0", "-c", "-mlong-double-64", "-fsigned-char",
             "-funsigned-bitfields", "-fshort-wchar"]
# The reference's base type names and this compiler's (see above).
BASE_NAMES = {"short int": "short", "short unsigned int": "unsigned short", "long int": "long",
              "long unsigned int": "unsigned long", "long long int": "long long",
              "long long unsigned int": "unsigned long long", "_Bool": "bool",
              "complex float": "complex", "complex double": "double complex",
              "complex long double": "double complex"}


def parse_info(obj):
    """{offset: die} where die = {"tag", "attrs", "children"}; and the CU's children."""
    text = subprocess.run(["powerpc64-linux-gnu-readelf", "--debug-dump=info", obj], capture_output=True,
                          check=True).stdout.decode(errors="replace")
    dies, stack, top = {}, [], []
    for line in text.splitlines():
        m = re.match(r"\s*<(\d+)><([0-9a-f]+)>: Abbrev Number: (\d+)(?: \((\w+)\))?", line)
        if m:
            depth, off, tag = int(m.group(1)), int(m.group(2), 16), m.group(4)
            del stack[depth:]
            if tag is None:
                continue
            die = {"tag": tag, "attrs": {}, "children": []}
            dies[off] = die
            if depth == 1:
                top.append(die)
            elif depth > 1 and stack:
                stack[-1]["children"].append(die)
            stack.append(die)
            continue
        m = re.match(r"\s*<[0-9a-f]+>\s+(DW_AT_\w+)\s*:\s*(.*)", line)
        if m and stack:
            stack[-1]["attrs"][m.group(1)] = m.group(2).strip()
    return dies, top


def value(die, attr):
    v = die["attrs"].get(attr)
    if v is None:
        return None
    m = re.search(r"\(indirect string, offset: (?:0x)?[0-9a-f]+\): (.*)", v)
    if m:
        return m.group(1)
    m = re.search(r"DW_OP_dup; DW_OP_deref; DW_OP_(?:consts: |lit)(\d+); DW_OP_minus; DW_OP_deref; DW_OP_plus", v)
    if m:
        return "vtable-%s" % m.group(1)
    m = re.search(r"DW_OP_plus_uconst: (\d+)", v)
    if m:
        return int(m.group(1))
    m = re.match(r"<0x([0-9a-f]+)>", v)
    if m:
        return ("ref", int(m.group(1), 16))
    m = re.match(r"(-?(?:0x[0-9a-f]+|\d+))\b", v)
    if m:
        return int(m.group(1), 0)
    return v


def const_value(die, signed):
    """A DW_AT_const_value as a number: data forms or a block of big-endian
    bytes (sign-extended for a signed type)."""
    v = die["attrs"].get("DW_AT_const_value", "")
    m = re.match(r"\d+ byte block: ((?:[0-9a-f]+ ?)+)", v)
    if m:
        data = bytes(int(b, 16) for b in m.group(1).split())
        return int.from_bytes(data, "big", signed=signed)
    return value(die, "DW_AT_const_value")


def qualifiers_first(name):
    """A type's qualifiers written before it: "unsigned int const" (the
    reference's spelling in instance names) as "const unsigned int"; those
    after a '*' stay, they are the pointer's own ("char* const")."""
    pattern = re.compile(r"((?:[A-Za-z_][\w:]*\s)*[A-Za-z_][\w:]*) (const|volatile)\b")
    while True:
        named = pattern.sub(lambda m: "%s %s" % (m.group(2), m.group(1))
                            if m.group(1).split()[0] not in ("const", "volatile") else m.group(0), name)
        if named == name:
            return name
        name = named


def describe(dies, off, seen):
    if off is None:
        return "void"
    die = dies[off]
    tag = die["tag"]
    target = value(die, "DW_AT_type")
    inner = lambda: describe(dies, target[1] if target else None, seen)
    name = value(die, "DW_AT_name")
    if tag == "DW_TAG_base_type":
        enc = value(die, "DW_AT_encoding")
        return "%s/%d/%d" % (BASE_NAMES.get(name, name), value(die, "DW_AT_byte_size"), enc)
    if tag == "DW_TAG_typedef":
        return "typedef %s=%s" % (name, inner())
    if tag == "DW_TAG_ptr_to_member_type":
        cls = value(die, "DW_AT_containing_type")
        return "%s::*%s" % (value(dies[cls[1]], "DW_AT_name") if cls else "?", inner())
    if tag == "DW_TAG_rvalue_reference_type":
        tag = "DW_TAG_reference_type"
    if tag in ("DW_TAG_pointer_type", "DW_TAG_reference_type"):
        return ("*" if tag == "DW_TAG_pointer_type" else "&") + inner()
    if tag in ("DW_TAG_const_type", "DW_TAG_volatile_type"):
        # One form for a chain of qualifiers, whatever their order.
        quals, t = set(), off
        while dies[t]["tag"] in ("DW_TAG_const_type", "DW_TAG_volatile_type"):
            quals.add(dies[t]["tag"][7:-5])
            nxt = value(dies[t], "DW_AT_type")
            t = nxt[1] if nxt else None
            if t is None:
                break
        return " ".join(sorted(quals)) + " " + describe(dies, t, seen)
    if tag == "DW_TAG_array_type":
        dims = []
        for c in die["children"]:
            if c["tag"] == "DW_TAG_subrange_type":
                dims.append(value(c, "DW_AT_upper_bound") + 1 - (value(c, "DW_AT_lower_bound") or 0))
        return inner() + "".join("[%d]" % d for d in dims)
    if tag == "DW_TAG_enumeration_type":
        items = ",".join("%s=%d" % (value(c, "DW_AT_name"), value(c, "DW_AT_const_value")) for c in die["children"])
        return "enum %s/%s{%s}" % (name, value(die, "DW_AT_byte_size"), items)
    if tag == "DW_TAG_subroutine_type":
        params = [describe(dies, value(c, "DW_AT_type")[1], seen) for c in die["children"]
                  if c["tag"] == "DW_TAG_formal_parameter" and not value(c, "DW_AT_artificial")]
        return "fn(%s)->%s" % (",".join(params), inner())
    if tag in ("DW_TAG_structure_type", "DW_TAG_union_type", "DW_TAG_class_type"):
        kind = tag[7:-5]
        if isinstance(name, str):
            for long_name in sorted(BASE_NAMES, key=len, reverse=True):
                name = re.sub(r"\b%s\b" % long_name, BASE_NAMES[long_name], name)
            name = qualifiers_first(name)
        if off in seen:
            return "%s %s" % (kind, name)
        seen = seen | {off}
        members, others = [], []
        for c in die["children"]:
            if c["tag"] == "DW_TAG_member" and "DW_AT_declaration" in c["attrs"]:
                others.append("static %s:%s" % (value(c, "DW_AT_name"), describe(dies, value(c, "DW_AT_type")[1], seen)))
            elif c["tag"] == "DW_TAG_subprogram" and value(c, "DW_AT_artificial"):
                continue
            elif c["tag"] == "DW_TAG_member" and str(value(c, "DW_AT_name")).startswith("_vptr"):
                continue
            elif c["tag"] == "DW_TAG_subprogram":
                t = value(c, "DW_AT_type")
                params = [describe(dies, value(p, "DW_AT_type")[1], seen | {off}) for p in c["children"]
                          if p["tag"] == "DW_TAG_formal_parameter" and not value(p, "DW_AT_artificial")]
                others.append("fn %s(%s)->%s" % (value(c, "DW_AT_name"), ",".join(params),
                                                  describe(dies, t[1] if t else None, seen)))
            elif c["tag"] in ("DW_TAG_structure_type", "DW_TAG_class_type", "DW_TAG_union_type",
                              "DW_TAG_enumeration_type", "DW_TAG_typedef"):
                others.append("nested %s" % value(c, "DW_AT_name"))
            elif c["tag"] == "DW_TAG_template_type_param":
                others.append("<%s=%s>" % (value(c, "DW_AT_name"), describe(dies, value(c, "DW_AT_type")[1], seen)))
            elif c["tag"] == "DW_TAG_template_value_param":
                t = describe(dies, value(c, "DW_AT_type")[1], seen)
                others.append("<%s=%s:%s>" % (value(c, "DW_AT_name"), t, const_value(c, t.endswith(("/5", "/6")))))
            elif c["tag"] == "DW_TAG_inheritance":
                members.append("%sbase %s@%s" % ("virtual " if value(c, "DW_AT_virtuality") == 1 else "",
                                                 describe(dies, value(c, "DW_AT_type")[1], seen),
                                                 value(c, "DW_AT_data_member_location")))
            elif c["tag"] == "DW_TAG_member":
                m = "%s@%s:%s" % (value(c, "DW_AT_name"), value(c, "DW_AT_data_member_location") or 0,
                                  describe(dies, value(c, "DW_AT_type")[1], seen))
                if "DW_AT_bit_size" in c["attrs"]:
                    m += ":%s/%s/%s" % (value(c, "DW_AT_byte_size"), value(c, "DW_AT_bit_offset"),
                                        value(c, "DW_AT_bit_size"))
                members.append(m)
        return "%s %s/%s{%s}" % (kind, name, value(die, "DW_AT_byte_size"), "; ".join(members + sorted(others)))
    return "<%s>" % tag


def namespace_name(dies, die):
    """A namespace DIE's name; an extension's is that of the DIE it extends."""
    for _ in range(100):
        ext = value(die, "DW_AT_extension")
        if not ext:
            break
        die = dies[ext[1]]
    return value(die, "DW_AT_name")


def globals_of(obj):
    """The "v_" variables of the unit and of its namespaces (named "ns::v_...")."""
    dies, top = parse_info(obj)
    out = {}

    def scan(children, prefix):
        for d in children:
            name = value(d, "DW_AT_name")
            if d["tag"] == "DW_TAG_namespace":
                scan(d["children"], prefix + "%s::" % namespace_name(dies, d))
            elif d["tag"] == "DW_TAG_variable" and isinstance(name, str) and name.startswith("v_"):
                t = value(d, "DW_AT_type")
                out[prefix + name] = describe(dies, t[1] if t else None, frozenset())

    scan(top, "")
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    args = ap.parse_args()
    korvo = os.path.join(os.path.abspath(args.bin), "korvoyorcf")
    failures = 0
    compared = 0
    with tempfile.TemporaryDirectory() as work:
        for src, ours, ref, extra in (("types.c", ["-Xc=mixed+gnu_ext+c99"], "powerpc-linux-gnu-gcc", ["-gstrict-dwarf"]),
                                      ("types.cpp", ["-Xc=cp+bool+wchar_t", "--c++11"], "powerpc-linux-gnu-g++", [])):
            path = os.path.join(SOURCES, src)
            mine, theirs = os.path.join(work, src + ".o"), os.path.join(work, src + ".ref.o")
            p = subprocess.run([korvo] + ours + ["-O0", "-g", "-s", mine, path], capture_output=True, cwd=work)
            if p.returncode:
                print("FAIL: %s does not compile: %s" % (src, p.stderr.decode(errors="replace")[-400:]))
                failures += 1
                continue
            subprocess.run([ref] + REF_FLAGS + extra + ["-o", theirs, path], check=True, cwd=work)
            a, b = globals_of(mine), globals_of(theirs)
            for name in sorted(set(a) | set(b)):
                compared += 1
                if a.get(name) != b.get(name):
                    failures += 1
                    print("FAIL: %s %s\n  korvoyorcf: %s\n  reference:  %s" % (src, name, a.get(name), b.get(name)))
    print("%d globals compared, %d differ" % (compared, failures))
    if failures or not compared:
        sys.exit(1)


if __name__ == "__main__":
    main()
