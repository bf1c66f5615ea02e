#!/usr/bin/env python3
"""A scripted debugger session over programs compiled with -g: each
program of tests/e2e/debug is compiled and linked by run-c.sh, run once for
its own output, then run again under "qemu-ppc64 -g PORT" with gdb-multiarch
in batch mode attached.  The session stops at breakpoints set by file and
line (the lines marked "STOP <name>"), prints parameters, locals, globals,
structure members, arrays and class objects, shows the backtrace and steps
by line; every printed value is checked against the value that the program
itself printed at that place.

  debug_session.py --bin BUILD_DIR [programs...]
"""
import argparse
import os
import re
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "debug")


def stop_line(src, name):
    with open(src) as f:
        for n, line in enumerate(f, 1):
            if "STOP " + name + " " in line or line.rstrip().endswith("STOP " + name + " */"):
                return n
    sys.exit("no STOP %s line in %s" % (name, src))


def line_of(src, text):
    with open(src) as f:
        for n, line in enumerate(f, 1):
            if text in line:
                return n
    sys.exit("no line %r in %s" % (text, src))


def program_values(output):
    """{"leaf": {"a": "8", ...}, ...} from the program's "where k=v ..." lines."""
    values = {}
    for line in output.splitlines():
        words = line.split()
        if not words:
            continue
        values[words[0]] = dict(w.split("=", 1) for w in words[1:] if "=" in w)
    return values


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# Each session: the program, then (gdb commands, checks).  A check is
# (kind, gdb command, expected) where expected refers to the program's
# values as "where.key" or is a pattern of the command's output.
SESSIONS = {
    "session.c": lambda src: [
        "break session.c:%d" % stop_line(src, "leaf"),
        "break session.c:%d" % stop_line(src, "main"),
        "continue",
        ("value", "print a", "leaf.a"),
        ("value", "print b", "leaf.b"),
        ("value", "print sum", "leaf.sum"),
        ("value", "print scaled", "leaf.scaled"),
        ("value", "print counter", "leaf.counter"),
        ("value", "print table[1]", "leaf.table1"),
        ("value", "print shared.kind", "leaf.shared.kind"),
        ("output", "print shared", r'\{id = 2, kind = 3, name = "shared\\000", weight = 2\.25\}'),
        ("output", "backtrace", r"#0 +leaf \(a=5, b=8\) at .*session\.c:%d\n#1 .* in middle \(r=0x[0-9a-f]+, k=8\) "
                                r"at .*session\.c:%d\n#2 .* in main \(\) at .*session\.c:%d"
                                % (stop_line(src, "leaf"), line_of(src, "int got = leaf"),
                                   line_of(src, "int result = middle"))),
        ("output", "up 2", r"#2 .* main \(\)"),
        ("output", "print arr", r"= \{7, 8, 9\}"),
        ("output", "print local", r'= \{id = 5, kind = 6, name = "loc\\000\\000\\000\\000", weight = 0\.5\}'),
        ("value", "print local.kind", "main.local.kind"),
        ("output", "frame 0", r"#0 +leaf"),
        ("output", "next", r"^%d\s+return sum;" % line_of(src, "return sum;")),
        ("output", "next", r"middle \(r=0x[0-9a-f]+, k=8\) at .*session\.c:%d\n%d\s+return got"
                           % ((line_of(src, "return got + r->kind;"),) * 2)),
        "continue",
        ("value", "print result", "main.result"),
        ("value", "print local.id", "main.local.id"),
        ("value", "print arr[2]", "main.arr", lambda v: v.split(",")[2]),
        "break session.c:%d" % stop_line(src, "narrow"),
        "continue",
        ("output", "print c", r"= 3 '\\003'"),
        ("value", "print s", "narrow.s"),
        ("output", "print u", r"= 200 '\\310'"),
        ("value", "print n", "narrow.n"),
        ("value", "print calls", "narrow.calls"),
        "continue",
    ],
    "session.cpp": lambda src: [
        "break session.cpp:%d" % stop_line(src, "use"),
        "continue",
        ("value", "print k", "use.k"),
        ("value", "print v", "use.v"),
        ("value", "print total", "use.total"),
        ("value", "print s.w", "use.s.w"),
        ("value", "print s.h", "use.s.h"),
        ("output", "print s", r"\{w = 3, h = 4, tag = 115 's', static made = 0\}"),
        ("output", "backtrace", r"#0 +use \(s=.*, k=2\) at .*session\.cpp:%d\n#1 .* in main \(\) at .*session\.cpp:%d"
                                % (stop_line(src, "use"), line_of(src, "int r = use"))),
        ("output", "up", r"#1 .* main \(\)"),
        ("output", "print sh", r"= \{w = 3, h = 4, tag = 115 's', static made = 0\}"),
        ("value", "print sh.w", "use.s.w"),
        "break session.cpp:%d" % stop_line(src, "main"),
        "continue",
        ("value", "print r", "main.r"),
        ("value", "print sh.h", "main.sh.h"),
        # Namespace-scope constants of internal linkage that nothing reads.
        ("output", "print k", r"= 5$"),
        ("output", "ptype k", r"type = const int$"),
        ("output", "print ratio", r"= 2\.5$"),
        ("output", "print wide", r"= -1099511627776$"),
        ("output", "print letter", r"= 120 'x'$"),
        ("output", "print geo::limit", r"= -12$"),
        # A member function defined outside its class, its static member,
        # namespace members and a function template instance.
        "break session.cpp:%d" % stop_line(src, "grow"),
        "break session.cpp:%d" % stop_line(src, "twice"),
        "continue",
        ("value", "print by", "grow.by"),
        ("value", "print w", "grow.w"),
        ("value", "print made", "grow.made"),
        ("value", "print Shape::made", "grow.made"),
        ("output", "backtrace", r"#0 +Shape::grow \(this=0x[0-9a-f]+, by=2\) at .*session\.cpp:%d\n#1 .* in main \(\)"
                                % stop_line(src, "grow")),
        ("output", "ptype Shape", r"static int made;\n(.*\n)*\s+int area\(void\) const;\n\s+int grow\(int\);"),
        ("value", "print geo::scale", "end.scale"),
        ("value", "print geo::unit::depth", "end.depth"),
        ("output", "print geo::scaled(1)", r"= 12$"),
        "continue",
        ("value", "print v", "end.g"),
        ("output", "backtrace", r"#0 +twice<int> \(v=5\) at .*session\.cpp:%d" % stop_line(src, "twice")),
        ("output", "info functions twice", r"int twice<int>\(int\);"),
        ("value", "print r", "end.t"),
        "continue",
    ],
    # Virtual bases, pointers to members, an rvalue reference.
    "classes.cpp": lambda src: [
        "break classes.cpp:%d" % stop_line(src, "main"),
        "break classes.cpp:%d" % stop_line(src, "consume"),
        "continue",
        ("value", "print jn.id", "main.id"),
        ("value", "print jn.l", "main.l"),
        ("value", "print jn.r", "main.r"),
        ("value", "print jn.j", "main.j"),
        ("value", "print rt.id", "main.rid"),
        ("output", "print jn", r"<Left> = \{<Root> = \{id = 11\}, .*l = 12\}, <Right> = \{.*r = 13\}, j = 14\}"),
        # The implicit constructors and their variants are artificial.
        ("output", "ptype Join", r"type = struct Join : public Left, public Right \{\n\s+int j;\n\}$"),
        ("value", "print picked", "main.picked"),
        ("value", "print applied", "main.applied"),
        ("output", "ptype pick", r"type = int Point::\*"),
        ("output", "ptype apply", r"type = int \(Point::\*\)\(Point \* const, int\)"),
        "continue",
        ("output", "print moved", r"= \(int &&\) @0x[0-9a-f]+: 10$"),
        ("value", "print got", "consume.got"),
        ("value", "print uses", "consume.uses"),
        ("output", "ptype moved", r"type = int &&$"),
        "break classes.cpp:%d" % stop_line(src, "top"),
        "continue",
        ("value", "print depth", "end.depth"),
        ("value", "print items[0]", "end.item0"),
        ("value", "print items[1]", "end.item1"),
        ("output", "print shorts", r"= \{items = \{7, -2, 0\}, depth = 2\}"),
        ("output", "ptype shorts", r"type = struct Stack<short, 3> \[with T = short\] \{\n\s+T items\[3\];\n\s+int depth;"),
        # A member function template instance is named with its arguments.
        ("output", "ptype shorts", r"\n\s+long top_as<long>\(void\) const;\n"),
        "break classes.cpp:%d" % stop_line(src, "caught"),
        ("output", "backtrace", r"#0 +Stack<short, 3>::top_as<long> \(this=0x[0-9a-f]+ <shorts>\) at .*classes\.cpp:%d\n#1 .* in main"
                                % stop_line(src, "top")),
        "continue",
        ("value", "print f.code", "caught.code"),
        ("value", "print seen", "caught.seen"),
        ("output", "backtrace", r"#0 +guarded \(v=4\) at .*classes\.cpp:%d\n#1 .* in main" % stop_line(src, "caught")),
        "continue",
    ],
    # Routines in sections of their own, each in a debug unit of its own
    # (-tc191), between routines of the main unit.
    "sections.cpp": lambda src: SECTIONS_STEPS(src),
}
# What the debugger shows of C++ entities: destructors, virtual functions
# (called through the table), enum class, constant static members,
# pointers to member functions, rvalue references, namespaces.
# A template parameter's value where its instance's member function runs.
# (The debugger takes a member pointer for 8 bytes on this 64-bit machine,
# ours are 4: it cannot print M; neither can it find F or MF, not even in
# the reference compiler's program: the instances are checked by name.)
SESSIONS["template_values.cpp"] = lambda src: [
    "break template_values.cpp:%d" % stop_line(src, "ptr"),
    "break template_values.cpp:%d" % stop_line(src, "ref"),
    "break template_values.cpp:%d" % stop_line(src, "method"),
    "continue",
    ("output", "print P", r"= \(int \*\) 0x[0-9a-f]+ <counter>$"),
    ("output", "print *P", r"= 41$"),
    ("output", "ptype Ptr<&counter>", r"type = struct Ptr<&counter> \{\n\s+int tag;"),
    ("output", "ptype ptr", r"type = struct Ptr<&counter> \{"),
    "continue",
    ("output", "print P", r"= \(int \*\) 0x[0-9a-f]+ <table>$"),
    ("output", "print P[2]", r"= 7$"),
    "continue",
    # A reference parameter is the object it names.
    ("output", "print R", r"= 9$"),
    ("output", "ptype ref", r"type = struct Ref<ns::limit> \{"),
    ("output", "ptype fn", r"type = struct Fn<ns::bump> \{"),
    ("output", "ptype field", r"type = struct Field<&Point::y> \{"),
    "continue",
    ("output", "ptype method", r"type = struct Method<&Point::sum> \{"),
    ("output", "ptype Unnamed<7>", r"type = struct Unnamed<7> \{\n\s+int tag;\n\}$"),
    ("value", "print p.y", "field.read", lambda v: str(int(v) - 5)),
    "continue",
]

SESSIONS["entities.cpp"] = lambda src: [
    "break entities.cpp:%d" % stop_line(src, "keep"),
    "break entities.cpp:%d" % stop_line(src, "dtor"),
    "continue",
    ("value", "print a", "keep.a"),
    # (The debugger cannot call through the table here: it reads the
    # table's entries as 8-byte words, ours are 4 bytes.)
    ("output", "print m.plus(1, 2)", r"= 9$"),
    ("value", "print m.units", "keep.units"),
    ("output", "ptype Shape", r"virtual int area\(void\) const;\n\s+virtual int scaled\(int\) const;\n\s+~Shape\((void)?\);"),
    ("output", "ptype geo::Money", r"\n\s+~Money\((void)?\);\n"),
    ("output", "print geo::Money::limit", r"= 7$"),
    ("output", "print scale", r"= geo::Scale::large$"),
    ("output", "print (int)geo::Scale::small", r"= 1$"),
    ("output", "ptype scale", r"type = enum class geo::Scale : short \{geo::Scale::small = 1, geo::Scale::large\}"),
    ("output", "ptype geo::level", r"type = enum geo::Level : unsigned int \{"),
    ("output", "ptype geo::delta", r"type = enum geo::Delta : int \{"),
    ("output", "ptype adder", r"type = int \(geo::Money::\*\)\(geo::Money \* const, int, int\)$"),
    ("output", "ptype keep", r"type = int \(geo::Money &, int &&\)$"),
    ("output", "print extra", r"= \(int &&\) @0x[0-9a-f]+: 2$"),
    ("output", "print geo::inner::depth", r"= 3$"),
    ("output", "print deep::depth", r"= 3$"),
    # A pack's arguments are no parameters named by the members' types.
    ("output", "ptype tagged", r"type = struct Tagged<int, char> \{\n\s+int v;\n\}$"),
    ("output", "ptype untagged", r"type = struct Tagged<> \{\n\s+int v;\n\}$"),
    ("output", "print sizeof(cash::Money)", r"= 8$"),
    # Found through the file's using-directive.
    ("output", "print bonus", r"= 11$"),
    ("output", "print *(Square *)s", r"= \{<Shape> = \{.*id = 5\}, side = 4\}$"),
    "continue",
    ("value", "print units", "dtor.units"),
    ("value", "print geo::Money::made", "dtor.made"),
    ("output", "backtrace", r"#0 +geo::Money::~Money \(this=0x[0-9a-f]+\) at .*entities\.cpp:%d\n#1 .* in main \(\)"
                            % stop_line(src, "dtor")),
    "continue",
]

SESSIONS["locals.cpp"] = lambda src: [
    "break locals.cpp:%d" % stop_line(src, "first"),
    "break locals.cpp:%d" % stop_line(src, "second"),
    "continue",
    ("value", "print sm", "first.sm"),
    ("output", "ptype Item", r"type = struct Item \{\n\s+int count;\n(\s+public:\n)?\s+int twice\(void\) const;\n\}$"),
    ("output", "whatis sm", r"type = Small$"),
    ("output", "ptype Small", r"type = short$"),
    ("value", "print scale", "first.scale"),
    ("value", "print um::base", "first.base"),
    "continue",
    ("value", "print sm", "second.sm"),
    ("value", "print b", "second.b"),
    ("output", "ptype Item", r"type = struct Item \{\n\s+double weight;\n\s+int count;\n\}$"),
    ("output", "ptype it", r"type = struct Item \{\n\s+double weight;"),
    ("output", "ptype Small", r"type = long$"),
    ("output", "whatis q", r"type = Ratio$"),
    ("output", "ptype Ratio", r"type = float$"),
    ("output", "print md", r"= on$"),
    ("output", "ptype Mode", r"type = enum Mode .*\{off, on\}$"),
    ("output", "whatis b", r"type = Byte$"),
    ("output", "ptype Inner", r"type = struct Inner \{\n\s+char c;\n\}$"),
    ("output", "info scope locals.cpp:%d" % stop_line(src, "second"), r"Symbol Inner is a typedef\.\n(.*\n)*Symbol Item is a typedef\."),
    "continue",
]

# Objects of internal linkage that nothing reads: unoptimised in storage,
# optimised described by their initial values where those are plain numbers.
SESSIONS["unread.cpp"] = lambda src: [
    "break unread.cpp:%d" % stop_line(src, "visit"),
    "continue",
    ("value", "print n", "visit.n"),
    ("output", "print counter", r"= 3$"),
    ("output", "info address counter", r'Symbol "counter" is static storage at address 0x[0-9a-f]+\.'),
    ("output", "print level", r"= -1\.25$"),
    ("output", "print blank", r"= 0$"),
    ("output", "info address blank", r'Symbol "blank" is static storage at address 0x[0-9a-f]+\.'),
    ("output", "print motto", r'= 0x[0-9a-f]+ "abc"$'),
    ("output", "ptype motto", r"type = const char \* const$"),
    ("output", "print greeting", r'= 0x[0-9a-f]+ "hello"$'),
    ("output", "print spare", r"= \{first = 6, second = 7\}$"),
    ("output", "ptype spare", r"type = struct Pair \{\n\s+int first;\n\s+int second;\n\}$"),
    ("output", "print steps", r"= \{4, 5, 6\}$"),
    ("output", "print hidden", r"= 17$"),
    ("output", "print visits", r"= 11$"),
    ("output", "info address visits", r'Symbol "visits" is static storage at address 0x[0-9a-f]+\.'),
    ("output", "print label", r'= 0x[0-9a-f]+ "lb"$'),
    ("output", "print counter = 8", r"= 8$"),
    "continue",
]
SESSIONS["unread.cpp@opt"] = lambda src: [
    "break unread.cpp:%d" % stop_line(src, "visit"),
    "continue",
    ("output", "print counter", r"= 3$"),
    ("output", "info address counter", r'Symbol "counter" is constant\.'),
    ("output", "ptype counter", r"type = int$"),
    ("output", "print level", r"= -1\.25$"),
    ("output", "print hidden", r"= 17$"),
    ("output", "print visits", r"= 11$"),
    "continue",
]

# What blocks declare besides variables: using-declarations, a type of a
# block without variables, a local class's member function.
SESSIONS["blocks.cpp"] = lambda src: [
    "break blocks.cpp:%d" % stop_line(src, "using"),
    "break blocks.cpp:%d" % stop_line(src, "tag"),
    "break blocks.cpp:%d" % stop_line(src, "after"),
    # (gdb also makes a second location of a name from the routine's
    # descriptor, whose 4-byte entries it reads as one 8-byte address.)
    "tbreak 'tally(int)::Entry::doubled() const'",
    "continue",
    ("output", "backtrace", r"#0 +tally\(int\)::Entry::doubled\(\) const \(this=0x[0-9a-f]+\) at .*blocks\.cpp:%d\n"
                            r"#1 .* in tally \(n=5\)" % stop_line(src, "doubled")),
    ("output", "print *this", r"= \{weight = 5\}$"),
    "continue",
    ("value", "print stock", "using.stock"),
    ("output", "print bonus(1)", r"= 3$"),
    ("output", "ptype Crate", r"type = struct store::Crate \{\n\s+int items;\n\}$"),
    ("output", "whatis k", r"type = store::Count$"),
    ("output", "ptype Count", r"type = short$"),
    ("value", "print c.items", "using.items"),
    ("value", "print k", "using.k"),
    "continue",
    ("output", "ptype Tag", r"type = struct Tag \{\n\s+char t\[6\];\n\}$"),
    ("output", "print sizeof(Tag)", r"= 6$"),
    "continue",
    ("value", "print r", "after.r"),
    # The block's type is not in scope after it.
    ("output", "info scope blocks.cpp:%d" % stop_line(src, "after"), r"\A(?![\s\S]*Symbol Tag)[\s\S]*Symbol Entry is a typedef"),
    ("output", "print e.doubled()", r"= 10$"),
    "continue",
]

# Inside a lambda's body the captures are found by the captured variables'
# names; a copy is const unless the lambda is mutable.
def LAMBDA_STEPS(src):
    return [
        "break lambdas.cpp:%d" % stop_line(src, name) for name in ("copy", "all", "refs", "mutable", "member")
    ] + [
        "continue",
        ("value", "print count", "copy.count"),
        ("value", "print sum", "copy.sum"),
        ("output", "print weight", r"= \(double &\) @0x[0-9a-f]+: 5$"),
        ("output", "print total", r"= \(long &\) @0x[0-9a-f]+: 5$"),
        ("output", "whatis count", r"type = const int$"),
        ("output", "print k", r"= 5$"),
        ("value", "print r", "copy.r"),
        ("output", "backtrace", r"#0 +main::\{lambda\(int\)#1\}::operator\(\)\(int\) const \(__closure=0x[0-9a-f]+, k=5\)"),
        "continue",
        ("value", "print count", "all.count"),
        ("value", "print tag", "all.tag"),
        ("output", "whatis tag", r"type = const char$"),
        "continue",
        ("output", "print count", r"= \(int &\) @0x[0-9a-f]+: 5$"),
        ("output", "print total", r"= \(long &\) @0x[0-9a-f]+: 5$"),
        ("output", "print tag", r"= \(char &\) @0x[0-9a-f]+: 116 't'$"),
        "continue",
        ("value", "print count", "mutable.count"),
        ("output", "whatis count", r"type = int$"),
        "continue",
        ("value", "print ticks", "member.ticks"),
        ("value", "print this->ticks", "member.ticks"),
        ("value", "print by", "member.by"),
        ("value", "print k", "member.k"),
        ("output", "whatis this", r"type = Meter \* const$"),
        "continue",
    ]


SESSIONS["lambdas.cpp"] = LAMBDA_STEPS
# Optimised: the closure's address is in a register (location lists), the
# captures hang from it; at each body's first line, before it changes any.
SESSIONS["lambdas.cpp@opt"] = lambda src: [
    "break lambdas.cpp:%d" % stop_line(src, name + "-entry") for name in ("copy", "all", "refs", "member")
] + [
    "continue",
    ("value", "print count", "copy.count"),
    ("value", "print sum", "copy.sum"),
    ("output", "print weight", r"= \(double &\) @0x[0-9a-f]+: 2.5$"),
    ("output", "print total", r"= \(long &\) @0x[0-9a-f]+: 0$"),
    "continue",
    ("value", "print count", "all.count"),
    ("value", "print tag", "all.tag"),
    "continue",
    ("output", "print count", r"= \(int &\) @0x[0-9a-f]+: 3$"),
    ("output", "print tag", r"= \(char &\) @0x[0-9a-f]+: 116 't'$"),
    "continue",
    ("value", "print ticks", "member.ticks"),
    ("value", "print by", "member.by"),
    ("value", "print k", "member.k"),
    "continue",
]


# Parameters of a class passed by the address of the caller's copy.
def BY_ADDRESS_STEPS(src):
    return [
        "break by_address.cpp:%d" % stop_line(src, name) for name in ("total", "ninth", "main")
    ] + [
        "continue",
        ("value", "print m.units", "total.units"),
        ("value", "print m.cents", "total.cents"),
        ("value", "print times", "total.times"),
        ("output", "print m", r"= \{units = 3, cents = 25, static copies = 1, static gone = 0\}$"),
        ("output", "ptype m", r"type = struct Money \{"),
        ("output", "ptype m", r"int plus\(Money\) const;"),
        ("output", "ptype pick", r"type = int \(\*\)\(Money, int\)"),
        ("output", "backtrace", r"#0 +total \(m=\.\.\., times=2\) at .*by_address\.cpp:%d\n#1 .* in main \(\)"
                                % stop_line(src, "total")),
        "continue",
        ("value", "print m.units", "ninth.units"),
        ("value", "print m.cents", "ninth.cents"),
        ("output", "print m", r"= \{units = 9, cents = 40, static copies = 1, static gone = 1\}$"),
        "continue",
        "continue",
    ]


SESSIONS["by_address.cpp"] = BY_ADDRESS_STEPS
# Optimised: the address lives in a register or a spill slot (location
# lists).
SESSIONS["by_address.cpp@opt"] = BY_ADDRESS_STEPS
# Without -tc191 the same routines stay in the main unit, whose code is then
# not one range.
SESSIONS["sections.cpp@main"] = SESSIONS["sections.cpp"]


def SECTIONS_STEPS(src):
    return [
        "break sections.cpp:%d" % stop_line(src, name) for name in ("hot", "plain", "cold", "advance", "largest", "main")
    ] + [
        "continue",
        ("value", "print x", "hot.x"),
        ("value", "print y", "hot.y"),
        ("output", "backtrace", r"#0 +hot \(x=4\) at .*sections\.cpp:%d\n#1 .* in main \(\) at .*sections\.cpp:%d"
                                % (stop_line(src, "hot"), line_of(src, "int r = hot(4);"))),
        ("output", "info symbol $pc", r"in section hot_code"),
        "continue",
        ("value", "print a", "plain.a"),
        ("value", "print b", "plain.b"),
        "continue",
        ("value", "print c", "cold.c"),
        ("value", "print d", "cold.d"),
        ("output", "info symbol $pc", r"in section kcode"),
        ("output", "next", r"^%d\s+return d;" % (stop_line(src, "cold") + 1)),
        ("output", "next", r"main \(\) at .*sections\.cpp:%d" % line_of(src, "r += m.advance(3);")),
        "continue",
        ("value", "print by", "advance.by"),
        ("value", "print ticks", "advance.ticks"),
        ("value", "print now", "advance.now"),
        ("output", "print *this", r"= \{ticks = 8, scale = 2\}"),
        ("output", "info symbol $pc", r"in section meter_code"),
        ("output", "backtrace", r"#0 +Meter::advance \(this=0x[0-9a-f]+, by=3\) at .*sections\.cpp:%d"
                                % stop_line(src, "advance")),
        "continue",
        ("value", "print big", "largest.big"),
        ("output", "backtrace", r"#0 +largest<int> \(a=7, b=9\) at .*sections\.cpp:%d" % stop_line(src, "largest")),
        "continue",
        ("value", "print r", "main.r"),
        ("output", "info line hot", r"Line %d of .*sections\.cpp" % line_of(src, "__attribute__((section(\"hot_code\"))) int hot")),
        "continue",
    ]


SESSIONS.update({
    # Register-allocated locals and parameters: the debugger finds them
    # through their location lists (a conditional breakpoint reads one at
    # every hit).
    "optimised.c": lambda src: [
        "break optimised.c:%d if i == 2" % stop_line(src, "loop"),
        "break optimised.c:%d" % stop_line(src, "walk"),
        "break optimised.c:%d" % stop_line(src, "spread"),
        "break optimised.c:%d" % stop_line(src, "main"),
        "continue",
        ("value", "print i", "loop.i"),
        ("value", "print w", "loop.w"),
        ("value", "print total", "loop.total"),
        ("value", "print n", "loop.n"),
        ("value", "print step", "loop.step"),
        ("output", "info address total", r"multi-location"),
        ("output", "backtrace", r"#0 +walk \(n=5, step=2\) at .*optimised\.c:%d\n#1 .* in main \(\)"
                                % stop_line(src, "loop")),
        "continue",
        ("value", "print total", "walk.total"),
        ("value", "print i", "walk.i"),
        ("value", "print n", "walk.n"),
        ("value", "print step", "walk.step"),
        "continue",
        ("value", "print lo", "spread.lo"),
        ("value", "print hi", "spread.hi"),
        "break optimised.c:%d" % stop_line(src, "many"),
        "continue",
        ("value", "print k", "many.k"),
    ] + [("value", "print a%d" % i, "many.a%d" % i) for i in range(22)] + [
        "continue",
        ("value", "print r", "main.r"),
        ("value", "print s", "main.s"),
        ("value", "print m", "main.m"),
        "continue",
    ],
})

SESSIONS.update({
    # Calls inlined at -O2: the debugger stops in the inlined bodies by the
    # routine's name, shows the inlined frames and finds the inlined
    # routine's parameters and locals where the caller keeps them.
    "inlined.c": lambda src: [
        "break scale",
        "continue",
        ("output", "backtrace", r"#0 +scale \(v=.*, f=.*\) at .*inlined\.c:\d+\n#1 .*top \(a=3, b=4\) at .*inlined\.c:%d\n"
                                r"#2 .*main \(argc=.*, argv=.*\) at .*inlined\.c:%d"
                                % (line_of(src, "int q = scale"), line_of(src, "int x = top"))),
        "delete",
        # The third call's body (k == 2) prints last.
        "break inlined.c:%d if t == 8" % stop_line(src, "scale"),
        "continue",
        ("value", "print v", "scale.v"),
        ("value", "print t", "scale.t"),
        ("output", "info frame", r"inlined into frame"),
        ("output", "up", r"#1 .*top \(a=3, b=4\)"),
        "delete",
        "continue",
    ],
})


# The options a program is compiled with (-g when not listed).
FLAGS = {"inlined.c": "-g -O2", "unread.cpp@opt": "-g -O2 -Xinlinesize=0 -Xautoinlinesize=0", "optimised.c": "-g -Xreg=2 -Xmopt=1", "by_address.cpp@opt": "-g -O2", "lambdas.cpp@opt": "-g -O2 -Xinlinesize=0 -Xautoinlinesize=0", "sections.cpp": "-g -tc191", "sections.cpp@main": "-g"}


def run_session(name, bin_dir, work):
    # "file@variant": the same program with other options (FLAGS).
    src = os.path.join(SOURCES, name.split("@")[0])
    exe = os.path.join(work, name + ".exe")
    env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=FLAGS.get(name, "-g"), KORVO_E2E_EXE=exe,
               KORVO_E2E_CACHE=os.path.join(bin_dir, "e2e"))
    p = subprocess.run([os.path.join(HERE, "run-c.sh"), src], capture_output=True, env=env, timeout=600)
    if p.returncode != 0:
        return ["%s: building or running failed (%d): %s" % (name, p.returncode, p.stderr.decode(errors="replace")[-600:])]
    values = program_values(p.stdout.decode())
    steps = SESSIONS[name](src)
    # One gdb command per step; each check's output is found between echo
    # marks.
    script = ["set pagination off", "set confirm off", "set width 0", "set print address on"]
    for i, step in enumerate(steps):
        command = step if isinstance(step, str) else step[1]
        script += ["echo @@%d@@\\n" % i, command]
    script.append("echo @@end@@\\n")
    for attempt in range(3):
        port = free_port()
        qemu = subprocess.Popen(["qemu-ppc64", "-g", str(port), exe], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        time.sleep(0.3)
        gdb_file = os.path.join(work, name + ".gdb")
        with open(gdb_file, "w") as f:
            f.write("\n".join(["target remote 127.0.0.1:%d" % port] + script) + "\n")
        g = subprocess.run(["gdb-multiarch", "-nx", "-batch", "-x", gdb_file, exe], capture_output=True, timeout=120)
        out = g.stdout.decode(errors="replace")
        try:
            qout, _ = qemu.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            qemu.kill()
            qout, _ = qemu.communicate()
        if "@@0@@" in out:
            break
    else:
        return ["%s: gdb could not attach: %s" % (name, (g.stdout + g.stderr).decode(errors="replace")[-600:])]
    errors = re.findall(r".*Error in sourced command file:\n.*", g.stderr.decode(errors="replace"))
    if errors:
        return ["%s: the session stopped: %s" % (name, errors[0].replace("\n", " "))]
    # The debugger's complaints about the debug information itself.
    complaints = re.findall(r".*(?:Internal error|DWARF Error|During symbol reading).*", g.stderr.decode(errors="replace"))
    if complaints:
        return ["%s: the debugger complains: %s" % (name, complaints[0])]
    if qout != p.stdout:
        return ["%s: the program's output under the debugger differs: %r" % (name, qout.decode(errors="replace"))]
    failures = []
    for i, step in enumerate(steps):
        if isinstance(step, str):
            continue
        start = out.find("@@%d@@\n" % i)
        end = out.find("@@", start + 4 + len(str(i)))
        piece = out[start + len("@@%d@@\n" % i):end] if start >= 0 else ""
        kind, command, expected = step[0], step[1], step[2]
        if kind == "value":
            where, key = expected.split(".", 1)
            want = values.get(where, {}).get(key)
            if want is not None and len(step) > 3:
                want = step[3](want)
            m = re.search(r"\$\d+ = (-?\w+)", piece)
            got = m.group(1) if m else None
            if want is None or got != want:
                failures.append("%s: %s printed %r, the program %r" % (name, command, piece.strip(), want))
        elif not re.search(expected, piece, re.M):
            failures.append("%s: %s printed %r, expected /%s/" % (name, command, piece.strip(), expected))
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("names", nargs="*", help="only these programs")
    args = ap.parse_args()
    bin_dir = os.path.abspath(args.bin)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name in sorted(SESSIONS):
            if not args.names or name in args.names:
                failures += run_session(name, bin_dir, work)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        sys.exit(1)
    print("%d sessions passed" % len(SESSIONS))


if __name__ == "__main__":
    main()
