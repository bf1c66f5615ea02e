#!/usr/bin/env python3
"""Random C++11 programs over class hierarchies, for differential testing
of the C++ lowering (cxxgen_diff.py runs them against the reference).

Each program has classes with single, multiple and virtual bases, members,
member arrays, virtual functions overridden at random (covariant "me_"
functions among them), user-written or implicit copy and move members, and
routines that build objects (locals, arrays, heap objects, temporaries bound
to references or living in full expressions with && || ?:), call through
base pointers and references, copy, move and assign them, throw from
constructors and destructors at a chosen count of calls and catch through
base class handlers, rethrow, catch (...) and function-try-blocks, use
static locals and globals with constructors (one whose constructor throws
is built again by the next call), overloaded operators as members and
friends, class templates over the generated classes (a member of type T, an
array member of T, a template deriving from T) and function templates
calling virtuals, arrays initialized by braced lists, and exceptions of int
and of the generated classes caught by reference to a base and by value of
a proper base.

Objects returned by value (make_, named_) are copied or not at the
compiler's choice in C++11: they return with g_quiet raised, and the copy
and move constructors and destructors neither trace nor change values while
it is; the caller lowers it (unquiet) once the object is in place.

Every constructor, destructor and virtual call writes a trace line and adds
to a checksum, so a wrong order or value shows as a different line.  Output
is fully determined: no pointer values, no unsequenced calls with side
effects, no assignment of classes with virtual bases (whether the implicit
assignment assigns a virtual base more than once is unspecified), a
destructor throws only when no exception is in flight.

  cxxgen.py SEED [--no-dtor-throw] [--no-elision] ... > prog.cpp

Options named --no-CONSTRUCT leave CONSTRUCT out (see CONSTRUCTS), for a
construct the compiler stops on with "... is not available yet".  --more
adds the forms written later (see MORE), drawn after all the others so that
a seed's program without it stays as it was.  --overloads adds overloaded
calls (see OVERLOADS), drawn after everything else in the same way, and
--library uses of the C++ library over the generated classes (see LIBRARY),
drawn after those.  --layout gives every class a char member first and a
bit-field last (a derived class's char goes in the tail padding of the base
before it) and assigns objects through references to their bases (see
LAYOUT).
"""
import argparse
import random
import sys

# Constructs that can be left out, each by --no-NAME.
CONSTRUCTS = {
    "dtor-throw": "destructors that throw (noexcept(false))",
    "elision": "class prvalues returned by value and initializing objects (copy elision)",
    "virtual-bases": "virtual base classes",
    "function-try": "function-try-blocks",
    "static-locals": "static local objects and global objects with constructors",
    "templates": "class templates over the generated classes",
    "rtti": "dynamic_cast and typeid",
    "heap": "new and delete of objects and arrays",
    "operators": "overloaded operators",
    "throw-objects": "exceptions of int and of the generated classes, caught by value and by reference",
    "array-init": "arrays initialized by a braced list",
    "lambdas": "lambdas capturing by value and by reference, called through templates and function pointers",
    "member-pointers": "pointers to member functions and to data members",
    "placement": "placement new (with a matching placement delete), explicit destructor calls, unions with class members",
    "statics": "static data members, nested classes, default arguments, enum classes in switches",
    "arrays2": "arrays of arrays of objects, on the stack and by new[]",
}

# Forms added later, only with --more (so that the seeds without it keep
# their programs).
MORE = ("range-based for over a user container and over arrays, std::initializer_list constructors, "
        "operators returning objects by value, conversions to virtual bases through intermediate classes, "
        "down- and cross-casts, lambdas capturing objects implicitly and copied or moved; "
        "noexcept conditions of function templates and the noexcept operator over deduced function types, "
        "class templates with virtual members, callbacks through tables of pointers to members, "
        "member arrays of objects partly constructed, conditional expressions of temporaries")

# Overloaded calls, only with --overloads.
OVERLOADS = ("overloaded calls of a base reference and a const reference to one of its bases (nearer base first), "
             "through a wrapper's conversion function to a reference, of a const reference and an rvalue reference "
             "to temporaries and xvalues, of enumerations with a fixed underlying type, and braced lists to "
             "std::initializer_list against int")

# Uses of the C++ library headers, only with --library.
LIBRARY = ("std::vector of the generated classes (growing, copied, inserted into, sorted, with constructors "
           "and copies throwing while it grows), std::function over lambdas holding objects, over pointers to "
           "members and over std::bind, std::shared_ptr and std::unique_ptr with deleters and views of bases, "
           "std::map of the classes, and algorithms with lambdas over them")

# Classes whose members sit in their bases' tail padding, only with --layout.
LAYOUT = ("a char member at the start and a bit-field at the end of every class (the char in the tail padding "
          "of the base before it), kept by the user-written assignments, and assignments of objects through "
          "references to their bases")


class Cls:
    def __init__(self, name):
        self.name = name
        self.bases = []        # [(name, virtual)]
        self.members = []      # [(field, class name, array length or 0)]
        self.declares = set()  # virtual functions declared here: root names
        self.covariant = set()  # roots whose me_ function is declared here
        self.introduces = False
        self.user_copy = False
        self.ftry = False
        self.k = 0
        self.nested = None     # base class of the nested class Inner, or None
        self.smember = None    # class of the static data member sm, or None


class Gen:
    # Scenario kinds of extra(), with the construct each belongs to.
    EXTRA = {"lambda": "lambdas", "memptr": "member-pointers", "rtti": "rtti", "placement": "placement",
             "statics": "statics", "arrays2": "arrays2"}

    def __init__(self, seed, skip, more=False, overloads=False, library=False, layout=False):
        self.r = random.Random(seed)
        self.layout = layout
        self.library = library
        self.seed = seed
        self.skip = skip
        self.more = more
        self.overloads = overloads
        self.classes = {}
        self.order = []
        self.out = []
        self.nfunc = 0

    def on(self, construct):
        return construct not in self.skip

    # ---- the subobject model: keys are paths, a virtual base's key is ("*", V)
    def subobjects(self, top):
        res = {}

        def walk(c, key):
            if key in res:
                return
            res[key] = c
            for b, virt in self.classes[c].bases:
                walk(b, ("*", b) if virt else key + (b,))
        walk(top, (top,))
        return res

    def direct(self, c, key):
        return [(b, ("*", b) if virt else key + (b,)) for b, virt in self.classes[c].bases]

    def reach(self, c, key):
        seen = {key}
        todo = [(c, key)]
        while todo:
            x, k = todo.pop()
            for b, bk in self.direct(x, k):
                if bk not in seen:
                    seen.add(bk)
                    todo.append((b, bk))
        return seen

    def count(self, top, cls):
        return sum(1 for c in self.subobjects(top).values() if c == cls)

    def finals(self, c, key, target, pred):
        """Keys of the subobjects whose declaration (pred) is the final one
        for the subobject target, seen from subobject key of class c."""
        if target not in self.reach(c, key):
            return set()
        if pred(self.classes[c]):
            return {key}
        found = set()
        for b, bk in self.direct(c, key):
            found |= self.finals(b, bk, target, pred)
        subs = self.subobjects_of_keys(c, key)
        # A declaration in a base subobject of another candidate is hidden.
        return {k for k in found if not any(k != o and k in self.reach(subs[o], o) for o in found)}

    def subobjects_of_keys(self, c, key):
        res = {}

        def walk(x, k):
            if k in res:
                return
            res[k] = x
            for b, bk in self.direct(x, k):
                walk(b, bk)
        walk(c, key)
        return res

    def roots(self, top):
        """Classes introducing virtual functions among top and its bases."""
        return sorted({c for c in self.subobjects(top).values() if self.classes[c].introduces})

    def conflicts(self, name, root, pred):
        subs = self.subobjects(name)
        return any(len(self.finals(name, (name,), k, pred)) > 1 for k, c in subs.items() if c == root)

    def has_vbase(self, name):
        return any(k[0] == "*" for k in self.subobjects(name))

    def assignable(self, name):
        """Assignments of the class are traced in a determined order (no
        virtual base anywhere, every class within assignable)."""
        c = self.classes[name]
        return (not self.has_vbase(name) and all(self.assignable(b) for b, _ in c.bases)
                and all(self.assignable(t) for _, t, _ in c.members))

    def vbases(self, name):
        return [k[1] for k in self.subobjects(name) if k[0] == "*" and len(k) == 2]

    # ---- classes
    def make_class(self, i):
        r = self.r
        c = Cls("C%d" % i)
        c.k = r.randint(1, 9)
        self.classes[c.name] = c
        prev = list(self.order)
        for _ in range(10):
            c.bases = []
            if prev and r.random() < 0.75:
                nb = r.choice([1, 1, 2, 2, 3])
                picks = r.sample(prev, min(nb, len(prev)))
                for b in picks:
                    virt = self.on("virtual-bases") and r.random() < 0.35
                    c.bases.append((b, virt))
            # No direct base that is also a base of another direct base.
            names = [b for b, _ in c.bases]
            if any(b != o and self.count(o, b) for b in names for o in names):
                continue
            # A virtual base is not also a non-virtual one (it is copied by name).
            self.order.append(c.name)
            bad = any(self.count(c.name, vb) > 1 for vb in self.vbases(c.name))
            self.order.pop()
            if bad:
                continue
            if self.valid_overrides(c):
                break
        else:
            c.bases = []
            self.valid_overrides(c)
        c.introduces = not c.bases and r.random() < 0.7 or r.random() < 0.2
        if c.introduces:
            c.declares.add(c.name)
            c.covariant.add(c.name)
        for j in range(r.randint(0, 2)):
            if prev:
                c.members.append(("m%d" % j, r.choice(prev), r.choice([0, 0, 0, 2, 3])))
        c.user_copy = r.random() < 0.5
        c.ftry = self.on("function-try") and r.random() < 0.25
        if self.on("statics") and prev:
            if r.random() < 0.4:
                c.nested = r.choice(prev)
            if r.random() < 0.3:
                c.smember = r.choice(prev)
        self.order.append(c.name)

    def valid_overrides(self, c):
        """Chooses the virtual functions c overrides; False when the bases
        make a covariant override impossible where one is needed."""
        r = self.r
        c.declares = set()
        c.covariant = set()
        self.order.append(c.name)   # for the subobject model
        try:
            for root in self.roots(c.name):
                if root == c.name:
                    continue
                need_f = self.conflicts(c.name, root, lambda x: root in x.declares)
                need_me = self.conflicts(c.name, root, lambda x: root in x.covariant)
                if need_f or r.random() < 0.45:
                    c.declares.add(root)
                # The me_ function returns the class itself: every class with
                # an earlier me_ must be an unambiguous base.
                owners = {x for x in self.subobjects(c.name).values() if root in self.classes[x].covariant}
                can_cov = all(self.count(c.name, o) == 1 for o in owners)
                if need_me or (can_cov and r.random() < 0.45):
                    if not can_cov:
                        return False
                    c.covariant.add(root)
            return True
        finally:
            self.order.pop()

    def emit(self, line=""):
        self.out.append(line)

    def dtor_spec(self):
        return " noexcept(false)" if self.on("dtor-throw") else ""

    def class_text(self, c):
        r = self.r
        n = c.name
        heads = ", ".join(("virtual public " if v else "public ") + b for b, v in c.bases)
        self.emit("struct %s%s {" % (n, " : " + heads if heads else ""))
        if self.layout:
            self.emit("  char t%s;" % n[1:])
        self.emit("  int v%s;" % n[1:])
        for f, t, ln in c.members:
            self.emit("  %s %s%s;" % (t, f, "[%d]" % ln if ln else ""))
        if self.layout:
            # A bit-field last: its class owns its word only up to the field's byte.
            self.emit("  unsigned u%s : 7;" % n[1:])
        # Initializers in a shuffled order: they run in declaration order.
        inits = []
        for b, _ in c.bases:
            inits.append("%s(x + %d)" % (b, r.randint(1, 20)))
        for vb in self.vbases(n):
            if vb not in [b for b, _ in c.bases]:
                inits.append("%s(x + %d)" % (vb, r.randint(21, 40)))
        inits.append("v%s(x * %d + %d)" % (n[1:], c.k, r.randint(0, 9)))
        for f, t, ln in c.members:
            if not ln:
                inits.append("%s(x + %d)" % (f, r.randint(41, 60)))
        if self.layout:
            inits.append("t%s((char)(x + %d))" % (n[1:], c.k))
            inits.append("u%s((x * 2 + %d) & 127)" % (n[1:], c.k))
        r.shuffle(inits)
        thrown = "g_ctors" if self.on("throw-objects") and c.k % 3 == 0 else "Ex1(g_ctors)"
        body = ("tr(\"%s\", v%s); if (++g_ctors == g_throw_at) { tr(\"throw in %s\", g_ctors); throw %s; }"
                % (n, n[1:], n, thrown))
        if c.ftry:
            self.emit("  %s(int x = 0) try : %s { %s } catch (Ex0 &e) { tr(\"%s handler\", e.code); }"
                      % (n, ", ".join(inits), body, n))
        else:
            self.emit("  %s(int x = 0) : %s { %s }" % (n, ", ".join(inits), body))
        if c.user_copy:
            for kind, ref, cast in (("copy", "const %s &" % n, "o"), ("move", "%s &&" % n, "static_cast<%s &&>(o)")):
                ci = []
                for b, _ in c.bases:
                    ci.append("%s(%s)" % (b, cast % n if "%" in cast else cast))
                for vb in self.vbases(n):
                    if vb not in [b for b, _ in c.bases]:
                        ci.append("%s(%s)" % (vb, cast % n if "%" in cast else cast))
                # A copy of a returned object may be elided or not: while
                # g_quiet is set it neither traces nor changes the value.
                ci.append("v%s(o.v%s + (g_quiet ? 0 : %d))" % (n[1:], n[1:], 100 if kind == "copy" else 200))
                if self.layout:
                    ci.append("t%s(o.t%s)" % (n[1:], n[1:]))
                    ci.append("u%s(o.u%s)" % (n[1:], n[1:]))
                for f, t, ln in c.members:
                    if not ln:
                        ci.append("%s(%s)" % (f, "o.%s" % f if kind == "copy" else "static_cast<%s &&>(o.%s)" % (t, f)))
                # Copies throw at their count as constructors do (not the
                # silent ones: whether they happen at all is unspecified).
                self.emit("  %s(%so) : %s { if (!g_quiet) { tr(\"%s %s\", v%s); if (++g_ctors == g_throw_at) "
                          "{ tr(\"throw in %s %s\", g_ctors); throw %s; } } }"
                          % (n, ref, ", ".join(ci), n, kind, n[1:], n, kind, thrown))
            if self.assignable(n):
                for kind, ref in (("assign", "const %s &" % n), ("move-assign", "%s &&" % n)):
                    parts = []
                    for b, _ in c.bases:
                        parts.append("%s::operator=(%s);" % (b, "o" if kind == "assign" else "static_cast<%s &&>(o)" % b))
                    parts.append("v%s = o.v%s + %d;" % (n[1:], n[1:], 1000 if kind == "assign" else 2000))
                    for f, t, ln in c.members:
                        if not ln:
                            parts.append("%s = o.%s;" % (f, f))
                    self.emit("  %s &operator=(%so) { %s tr(\"%s %s\", v%s); return *this; }"
                              % (n, ref, " ".join(parts), n, kind, n[1:]))
        virt = "virtual " if self.roots(n) else ""
        self.emit("  %s~%s()%s { if (g_quiet) return; tr(\"~%s\", v%s); if (++g_dtors == g_dtor_throw_at && !std::uncaught_exception()) "
                  "{ tr(\"throw in ~%s\", g_dtors); throw Ex2(g_dtors); } }"
                  % (virt, n, self.dtor_spec(), n, n[1:], n))
        for root in sorted(c.declares):
            self.emit("  %sint f%s(int a)%s { tr(\"%s::f%s\", a); return a * %d + v%s; }"
                      % ("virtual " if root == n else "", root[1:], "", n, root[1:], r.randint(1, 5), n[1:]))
        for root in sorted(c.covariant):
            self.emit("  %s%s *me%s() { tr(\"%s::me%s\", v%s); return this; }"
                      % ("virtual " if root == n else "", n, root[1:], n, root[1:], n[1:]))
        self.emit("  int get() const { return v%s; }" % n[1:])
        if self.layout:
            self.emit("  int tag() const { return t%s * 3 + u%s; }" % (n[1:], n[1:]))
        if self.on("operators"):
            self.emit("  friend int operator+(const %s &a, const %s &b) { tr(\"%s+\", a.v%s); return a.v%s + b.v%s; }"
                      % (n, n, n, n[1:], n[1:], n[1:]))
            self.emit("  int operator()(int a) const { return a - v%s; }" % n[1:])
            self.emit("  bool operator<(const %s &o) const { return v%s < o.v%s; }" % (n, n[1:], n[1:]))
            self.emit("  int operator[](int i) const { return v%s * 10 + i; }" % n[1:])
            self.emit("  %s &operator+=(int d) { v%s += d; tr(\"%s+=\", v%s); return *this; }" % (n, n[1:], n, n[1:]))
            self.emit("  %s &operator++() { ++v%s; return *this; }" % (n, n[1:]))
            self.emit("  int operator-() const { return -v%s; }" % n[1:])
            self.emit("  explicit operator int() const { return v%s + 7; }" % n[1:])
            self.emit("  friend bool operator==(const %s &a, int b) { return a.v%s == b; }" % (n, n[1:]))
        if self.on("statics"):
            self.emit("  static int cnt;")
            if c.smember:
                self.emit("  static %s sm;" % c.smember)
            if c.nested:
                # A nested class deriving from an earlier class, reading the
                # enclosing class's static member.
                self.emit("  struct Inner : %s { int q; Inner(int x) : %s(x + 3), q(x) { tr(\"%s::Inner\", x); }"
                          " ~Inner()%s { tr(\"~%s::Inner\", q); } int outer() const { return q + cnt; } };"
                          % (c.nested, c.nested, n, self.dtor_spec(), n))
            # Default arguments, one a temporary of an earlier class (destroyed
            # at the end of the call's full expression).
            dflt = "%s(%d).get()" % (r.choice(self.order[:self.order.index(n) + 1]), r.randint(0, 9))
            self.emit("  int dflt(int a, int b = %d, int c = %s) { cnt += a; tr(\"%s::dflt\", a * 100 + b * 10 + c); return a + b + c + v%s; }"
                      % (r.randint(0, 9), dflt, n, n[1:]))
        self.emit("};")
        if self.on("statics"):
            self.emit("int %s::cnt = %d;" % (n, r.randint(0, 9)))
            if c.smember:
                self.emit("%s %s::sm(%s);" % (c.smember, n, self.arg()))

    # ---- expressions on classes
    def arg(self):
        return str(self.r.randint(0, 30))

    def views(self, name):
        """Classes an object of name can be seen as (unambiguous bases)."""
        subs = self.subobjects(name)
        return sorted({c for c in subs.values() if self.count(name, c) == 1})

    def callable_roots(self, static):
        """Roots whose f/me can be called on an object of static class."""
        return [root for root in self.roots(static) if self.count(static, root) == 1]

    def use_object(self, var, name, ptr=False):
        """Statements using an object (or pointer) var of dynamic class name."""
        r = self.r
        acc = "->" if ptr else "."
        lines = ["tr(\"get\", %s%sget());" % (var, acc)]
        views = self.views(name)
        for _ in range(r.randint(1, 3)):
            s = r.choice(views)
            roots = self.callable_roots(s)
            if not roots:
                continue
            root = r.choice(roots)
            addr = var if ptr else "&" + var
            if r.random() < 0.5:
                lines.append("{ %s *w = %s; tr(\"call\", w->f%s(%s)); }" % (s, addr, root[1:], self.arg()))
            else:
                lines.append("{ %s &q = %s%s; tr(\"call\", q.f%s(%s)); }"
                             % (s, "*" if ptr else "", var, root[1:], self.arg()))
            if r.random() < 0.5:
                t = r.choice(self.views(root) if r.random() < 0.5 else [root])
                lines.append("{ %s *w = %s; tr(\"me\", w->me%s()->get()); }" % (s, addr, root[1:]))
                if self.on("rtti") and r.random() < 0.5:
                    # A cast up to a base the static class holds twice is ill-formed.
                    target = r.choice([c for c in self.order if self.count(s, c) <= 1])
                    lines.append("{ %s *w = %s; tr(\"dyn\", dynamic_cast<%s *>(w) != 0); tr(\"tid\", typeid(*w) == typeid(%s)); }"
                                 % (s, addr, target, t))
        return lines

    def temp_expr(self):
        """An int expression with temporaries in && || ?: (sequenced)."""
        r = self.r
        a, b, c = (r.choice(self.order) for _ in range(3))
        forms = [
            "%s(%s).get() > %d && %s(%s).get() < %d ? %s(%s).get() : -1",
            "(%s(%s).get() %% 3 == %d || %s(%s).get() > %d) ? 1 : %s(%s).get()",
        ]
        f = r.choice(forms)
        return f % (a, self.arg(), r.randint(0, 60), b, self.arg(), r.randint(0, 200), c, self.arg())

    def body(self, depth=0):
        """Statements of a scenario."""
        r = self.r
        lines = []
        nstmt = r.randint(2, 5)
        nobj = 0
        for _ in range(nstmt):
            kind = r.choice(["local", "local", "array", "temp", "tempref", "copy", "heap", "box", "throw", "nested",
                             "elide", "static", "ops", "throwobj", "statthrow", "sub"] + sorted(self.EXTRA))
            name = r.choice(self.order)
            v = "o%d" % len(lines)
            if kind == "local":
                lines.append("%s %s(%s);" % (name, v, self.arg()))
                lines += self.use_object(v, name)
            elif kind == "array":
                ln = r.randint(2, 4)
                lines.append("%s %s[%d];" % (name, v, ln))
                lines.append("tr(\"arr\", %s[%d].get());" % (v, ln - 1))
            elif kind == "temp":
                lines.append("tr(\"temp\", %s);" % self.temp_expr())
            elif kind == "tempref":
                views = self.views(name)
                s = r.choice(views)
                lines.append("{ const %s &%s = %s(%s); tr(\"ref\", %s.get()); tr(\"after\", 0); }"
                             % (s, v, name, self.arg(), v))
            elif kind == "copy":
                lines.append("%s %s(%s);" % (name, v, self.arg()))
                lines.append("%s %sc(%s);" % (name, v, v))
                lines.append("%s %sm(static_cast<%s &&>(%sc));" % (name, v, name, v))
                if self.assignable(name):
                    lines.append("%sc = %s; %sm = static_cast<%s &&>(%s);" % (v, v, v, name, v))
                lines.append("tr(\"copies\", %sc.get() + %sm.get());" % (v, v))
                lines.append("tr(\"byval\", take_%s(%sm));" % (name, v))
            elif kind == "heap" and self.on("heap"):
                s = r.choice(self.views(name))
                if self.roots(s) or s == name:
                    lines.append("{ %s *p = new %s(%s);" % (s, name, self.arg()))
                    lines += ["  " + x for x in self.use_object("p", s, ptr=True)]
                    lines.append("  delete p; }")
                lines.append("{ %s *p = new %s[%d]; tr(\"heaparr\", p[1].get()); delete[] p; }"
                             % (name, name, r.randint(2, 3)))
            elif kind == "box" and self.on("templates"):
                lines.append("{ Box<%s> b(%s); tr(\"box\", b.get()); tr(\"boxf\", twice<%s>(b.t)); }"
                             % (name, self.arg(), name))
                s = r.choice(self.views(name))
                roots = self.callable_roots(s)
                if roots:
                    lines.append("{ %s o(%s); tr(\"tcall\", call_f%s<%s>(o, %s)); }"
                                 % (name, self.arg(), r.choice(roots)[1:], s, self.arg()))
            elif kind == "throw":
                lines.append("g_throw_at = g_ctors + %d;" % r.randint(1, 12))
                if self.on("dtor-throw") and r.random() < 0.5:
                    lines.append("g_dtor_throw_at = g_dtors + %d;" % r.randint(1, 12))
                inner = ["%s %s(%s);" % (name, v, self.arg())]
                if self.on("array-init") and r.random() < 0.4:
                    # Elements from a braced list, the rest value-initialized.
                    ln = r.randint(2, 4)
                    inits = ", ".join("{%s}" % self.arg() for _ in range(r.randint(1, ln)))
                    inner.append("%s %sb[%d] = { %s };" % (r.choice(self.order), v, ln, inits))
                else:
                    inner.append("%s %sb[%d];" % (r.choice(self.order), v, r.randint(1, 3)))
                if self.on("templates") and r.random() < 0.3:
                    inner.append("Arr<%s, %d> %sa(%s); tr(\"arrt\", %sa.get());"
                                 % (r.choice(self.order), r.randint(2, 3), v, self.arg(), v))
                inner.append("tr(\"%s\", %s.get());" % ("inner", v))
                if r.random() < 0.4:
                    # Copies (an implicit one copies member arrays element by element) and by-value arguments.
                    inner.append("%s %sc(%s); tr(\"byval\", take_%s(%sc));" % (name, v, v, name, v))
                if self.on("heap") and r.random() < 0.3:
                    h = r.choice(self.order)
                    inner.append("{ %s *q = new %s(%s); %s *qa = new %s[%d]; tr(\"heap\", q->get() + qa[0].get()); delete[] qa; delete q; }"
                                 % (h, h, self.arg(), h, h, r.randint(2, 3)))
                lines.append("try {")
                lines += ["  " + x for x in inner]
                lines.append("} catch (Ex2 &e) { tr(\"caught Ex2\", e.code); } catch (Ex0 &e) { tr(\"caught Ex0\", e.code * 10 + e.kind()); }"
                             " catch (int i) { tr(\"caught int\", i); }")
                lines.append("g_throw_at = -1; g_dtor_throw_at = -1;")
            elif kind == "nested" and depth < 1:
                fn = self.new_func(depth + 1)
                lines.append("try { tr(\"nested\", %s(%s)); } catch (Ex1 &e) { tr(\"caught Ex1\", e.code); }"
                             " catch (const int &i) { tr(\"caught int\", i); } catch (...) { tr(\"caught ...\", 0); }"
                             % (fn, self.arg()))
            elif kind == "elide" and self.on("elision"):
                # make_ and named_ leave g_quiet raised: the copies of the
                # returned object, elided or not, are silent until unquiet().
                lines.append("{ %s %s = make_%s(%s); unquiet(0); tr(\"made\", %s.get()); tr(\"call made\", unquiet(make_%s(%s).get())); }"
                             % (name, v, name, self.arg(), v, name, self.arg()))
                lines.append("{ %s %s = named_%s(%s); unquiet(0); tr(\"named\", %s.get()); tr(\"call named\", unquiet(named_%s(%s)[%s])); }"
                             % (name, v, name, self.arg(), v, name, self.arg(), self.arg())
                             if self.on("operators") else
                             "{ %s %s = named_%s(%s); unquiet(0); tr(\"named\", %s.get()); }" % (name, v, name, self.arg(), v))
            elif kind == "throwobj" and self.on("throw-objects"):
                lines += self.throw_object(name, v)
            elif kind == "statthrow" and self.on("static-locals"):
                # A static local whose constructor throws is built again by the next call.
                self.nstat += 1
                fn = "sthrow%d" % self.nstat
                self.funcs.append(["static int %s(int x) { static %s s(x); tr(\"%s\", x); return s.get(); }" % (fn, name, fn)])
                lines.append("g_throw_at = g_ctors + %d;" % r.randint(1, 3))
                lines.append("try { tr(\"sthrow\", %s(%s)); } catch (Ex0 &e) { tr(\"caught Ex0\", e.code); }"
                             " catch (int i) { tr(\"caught int\", i); }" % (fn, self.arg()))
                lines.append("g_throw_at = -1;")
                lines.append("tr(\"sthrow\", %s(%s)); tr(\"sthrow\", %s(%s));" % (fn, self.arg(), fn, self.arg()))
            elif kind == "sub" and self.on("templates"):
                # A class template deriving from a generated class, used through its bases.
                lines.append("{ Sub<%s> %s(%s);" % (name, v, self.arg()))
                lines += ["  " + x for x in self.use_object(v, name)]
                lines.append("  tr(\"sub\", %s.get() + %s.w); }" % (v, v))
                s = r.choice(self.views(name))
                if self.on("heap") and self.roots(s):
                    lines.append("{ %s *p = new Sub<%s>(%s); tr(\"subheap\", p->get()); delete p; }" % (s, name, self.arg()))
            elif kind == "static" and self.on("static-locals"):
                lines.append("tr(\"static\", stat_%s(%s)); tr(\"static\", stat_%s(%s));"
                             % (name, self.arg(), name, self.arg()))
            elif kind in self.EXTRA and self.on(self.EXTRA[kind]):
                lines += self.extra(kind, name, v)
            elif kind == "ops" and self.on("operators"):
                lines.append("{ %s x(%s), y(%s); tr(\"plus\", x + y); tr(\"less\", x < y); tr(\"call op\", x(%s)); tr(\"index\", x[%s]); }"
                             % (name, self.arg(), self.arg(), self.arg(), self.arg()))
                lines.append("{ %s x(%s); tr(\"pluseq\", (x += %s).get()); tr(\"inc\", (++x).get()); tr(\"neg\", -x);"
                             " tr(\"conv\", static_cast<int>(x)); tr(\"eq\", x == %s); }"
                             % (name, self.arg(), self.arg(), self.arg()))
        return lines

    # ---- the forms of --more
    MORE = ["rangefor", "initlist", "opval", "vbcast", "casts", "lamobj", "pmconst"]
    # Drawn after those (the earlier --more programs keep their first part).
    LATER = ["noexc", "vtmpl", "pmcb", "holder", "condtmp"]

    def more_header(self):
        e = self.emit
        e("#include <initializer_list>")
        # A list constructor beside one of two ints: braces pick the list.
        e("template <class T> struct Bag {")
        e("  int n, sum;")
        e("  Bag(std::initializer_list<T> l) : n((int)l.size()), sum(0) { for (const T &e : l) sum += e.get(); tr(\"Bag list\", n); }")
        e("  Bag(int a, int b) : n(a), sum(b) { tr(\"Bag pair\", a * 100 + b); }")
        e("  int get() const { return n * 1000 + sum; }")
        e("};")
        # A container with a class iterator, and one found by free begin/end.
        e("template <class T, int N> struct Vec {")
        e("  T a[N]; int n;")
        e("  struct It { T *p; T &operator*() const { return *p; } It &operator++() { ++p; return *this; }"
          " bool operator!=(const It &o) const { return p != o.p; } };")
        e("  Vec(int k) : n(k < N ? k : N) { tr(\"Vec\", n); }")
        e("  ~Vec() { tr(\"~Vec\", n); }")
        e("  It begin() { It i = { a }; return i; }")
        e("  It end() { It i = { a + n }; return i; }")
        e("};")
        e("template <class T> struct Span { T *b, *e; };")
        e("template <class T> T *begin(Span<T> s) { return s.b; }")
        e("template <class T> T *end(Span<T> s) { return s.e; }")
        # Exception specifications read for each instance, dropped from
        # deduced function types, kept by decltype.
        e("template <class T> int nx_size() noexcept(sizeof(T) > 8) { return (int)sizeof(T); }")
        e("template <class T> int nx_make(int x) noexcept(noexcept(T(x))) { T t(x); return t.get(); }")
        e("template <class F> int nx_by_value(F f) { return noexcept(f(1)) ? 100 + f(1) : f(1); }")
        e("template <class F> int nx_by_ref(F &f) { return noexcept(f(1)) ? 100 + f(1) : f(1); }")
        e("static int nx_quiet(int a) noexcept { return a + 1; }")
        e("static int nx_loud(int a) { if (a > 1000) throw a; return a + 2; }")
        e("struct NxQ { int v; NxQ(int x) noexcept : v(x) {} int get() const noexcept { return v; } };")
        # A class template with virtual members over a generated class; the
        # constructor calls one (its own class's, while it is being built).
        e("struct VIf { virtual ~VIf()%s {} virtual int run(int a) = 0; virtual int id() const { return 0; } };" % self.dtor_spec())
        e("template <class T> struct VHold : VIf {")
        e("  T t; static int made;")
        e("  VHold(int x) : t(x) { ++made; tr(\"VHold\", t.get()); tr(\"VHold run\", run(1)); }")
        e("  ~VHold() { tr(\"~VHold\", t.get()); }")
        e("  int run(int a) override { return t.get() * 2 + a; }")
        e("  int id() const override { return t.get() + made; }")
        e("  virtual int twice(int a) { return run(a) + run(a + 1); }")
        e("};")
        e("template <class T> int VHold<T>::made = 0;")
        e("template <class T> struct VHold2 : VHold<T> {")
        e("  int k;")
        e("  VHold2(int x) : VHold<T>(x + 1), k(x) { tr(\"VHold2\", k); tr(\"VHold2 run\", this->run(2)); }")
        e("  ~VHold2() { tr(\"~VHold2\", k); }")
        e("  int run(int a) override { return VHold<T>::run(a) - k; }")
        e("};")
        # Callbacks through tables of pointers to members.
        e("template <class T> struct Cb { int (T::*fn)(int); int arg; };")
        e("template <class T, int N> int fire_all(T &t, const Cb<T> (&cbs)[N]) {")
        e("  int s = 0; for (int i = 0; i < N; ++i) { s += (t.*cbs[i].fn)(cbs[i].arg); tr(\"cb\", s); } return s; }")
        e("template <class T, int (T::*F)(int)> int fire_one(T *t, int a) { return (t->*F)(a) + 1; }")
        # Member arrays of objects, partly constructed when one throws.
        e("template <class T, int N> struct Row {")
        e("  T head; T cells[N]; T tail;")
        e("  Row(int x = 0) : head(x), tail(x + 9) { tr(\"Row\", x); }")
        e("  ~Row() { tr(\"~Row\", N); }")
        e("  int get() const { int s = head.get() + tail.get(); for (int i = 0; i < N; ++i) s += cells[i].get(); return s; }")
        e("};")
        e("template <class T> struct Agg3 { T a; T b[2]; int n; };")

    def more_stmt(self, kind, name, v):
        r = self.r
        lines = []
        views = self.views(name)
        s = r.choice(views)
        roots = self.callable_roots(s)
        if kind == "rangefor":
            n = r.randint(1, 3)
            lines.append("{ Vec<%s, 3> %s(%d); int s = 0;" % (name, v, n))
            lines.append("  for (%s &e : %s) { s += e.get(); tr(\"rf\", s); }" % (name, v))
            lines.append("  for (%s e : %s) tr(\"rf copy\", e.get());" % (name, v))
            lines.append("  %s arr[3] = { %s, %s, %s };" % (name, self.arg(), self.arg(), self.arg()))
            lines.append("  for (auto &e : arr) { if (e.get() % 2) continue; tr(\"rf arr\", e.get()); }")
            if roots:
                lines.append("  for (%s &e : arr) { tr(\"rf view\", e.f%s(%s)); if (e.get() > %d) break; }"
                             % (s, r.choice(roots)[1:], self.arg(), r.randint(0, 200)))
            lines.append("  Span<%s> sp = { arr + 1, arr + 3 }; for (const %s &e : sp) tr(\"rf span\", e.get());" % (name, s))
            lines.append("  for (const %s &e : std::initializer_list<%s>{ arr[2], arr[0] }) tr(\"rf list\", e.get());" % (name, name))
            lines.append("  tr(\"rf sum\", s); }")
            # A constructor throwing while the container's elements are built.
            lines.append("g_throw_at = g_ctors + %d;" % r.randint(1, 5))
            lines.append("try { Vec<%s, 2> w(2); for (%s e : w) tr(\"rf thrown\", e.get()); }"
                         " catch (Ex0 &e) { tr(\"caught Ex0\", e.code); } catch (int i) { tr(\"caught int\", i); }" % (name, name))
            lines.append("g_throw_at = -1;")
        elif kind == "initlist":
            a, b, c = self.arg(), self.arg(), self.arg()
            lines.append("{ Bag<%s> b1{%s, %s, %s}; tr(\"bag\", b1.get()); Bag<%s> b2(%s, %s); tr(\"bag\", b2.get());"
                         % (name, a, b, c, name, a, b))
            lines.append("  Bag<%s> b3 = {%s}; tr(\"bag\", b3.get()); Bag<%s> b4{}; tr(\"bag empty\", b4.get());"
                         % (name, self.arg(), name))
            lines.append("  %s x(%s); Bag<%s> b5{x, x}; tr(\"bag copies\", b5.get());" % (name, self.arg(), name))
            lines.append("  tr(\"bag temp\", Bag<%s>{%s, %s}.get()); tr(\"after\", 0);" % (name, self.arg(), self.arg()))
            lines.append("  std::initializer_list<%s> il = {%s, %s}; tr(\"il\", (int)il.size() + il.begin()->get()); }"
                         % (name, self.arg(), self.arg()))
        elif kind == "opval" and self.on("operators"):
            k = r.randint(2, 5)
            lines.append("{ %s x(%s), y(%s);" % (name, self.arg(), self.arg()))
            lines.append("  tr(\"opv\", unquiet((x - y).get()));")
            lines.append("  %s z = x * %d; unquiet(0); tr(\"opz\", z.get());" % (name, k))
            lines.append("  tr(\"opchain\", unquiet(unquiet(((x - y) * %d).get())));" % k)
            lines.append("  const %s &cr = y * %d; unquiet(0); tr(\"opref\", cr.get());" % (s, k))
            lines.append("  tr(\"opidx\", unquiet((x * %d)[%s])); tr(\"opplus\", unquiet((z - x) + y)); }" % (k, self.arg()))
        elif kind == "vbcast":
            mids = [(m, vb) for m in views if m != name for vb in self.vbases(m) if self.count(name, vb) == 1]
            if not mids:
                return lines
            m, vb = r.choice(mids)
            lines.append("{ %s %s(%s); %s *m = &%s; %s *pv = m; tr(\"vb mid\", pv->get()); tr(\"vb same\", pv == static_cast<%s *>(&%s));"
                         % (name, v, self.arg(), m, v, vb, vb, v))
            lines.append("  %s &mr = %s; %s &vr = mr; tr(\"vb ref\", vr.get()); %s *mz = nullptr; %s *vz = mz; tr(\"vb null\", vz == nullptr);"
                         % (m, v, vb, m, vb))
            vroots = self.callable_roots(vb)
            if vroots:
                lines.append("  tr(\"vb call\", pv->f%s(%s));" % (r.choice(vroots)[1:], self.arg()))
            lines.append("}")
        elif kind == "casts":
            downs = [b for b in views if b != name and self.nonvirtual_base(name, b)]
            poly = [x for x in views if self.roots(x)]
            if not downs and not (self.on("rtti") and len(poly) > 1):
                return lines
            lines.append("{ %s %s(%s);" % (name, v, self.arg()))
            if downs:
                b = r.choice(downs)
                lines.append("  %s *pb = &%s; tr(\"down\", static_cast<%s *>(pb) == &%s); tr(\"down ref\", static_cast<%s &>(*pb).get());"
                             % (b, v, name, v, name))
                lines.append("  %s *bn = nullptr; tr(\"down null\", static_cast<%s *>(bn) == nullptr);" % (b, name))
            if self.on("rtti") and len(poly) > 1:
                b1, b2 = r.sample(poly, 2)
                lines.append("  %s *p1 = &%s; %s *p2 = dynamic_cast<%s *>(p1); tr(\"cross\", p2 == static_cast<%s *>(&%s));"
                             % (b1, v, b2, b2, b2, v))
                lines.append("  %s *n1 = nullptr; tr(\"cross null\", dynamic_cast<%s *>(n1) == nullptr);" % (b1, b2))
                lines.append("  %s alone(%s); tr(\"cross alone\", dynamic_cast<%s *>(&alone) != nullptr);" % (b1, self.arg(), b2))
            lines.append("}")
        elif kind == "pmconst" and self.on("member-pointers"):
            # Constant pointers to members of a base converted to the derived class.
            bases = [b for b in views if b != name and self.nonvirtual_base(name, b)]
            if not bases:
                return lines
            b = r.choice(bases)
            lines.append("{ %s %s(%s); int %s::*pd = &%s::v%s; int (%s::*pg)() const = &%s::get;"
                         % (name, v, self.arg(), name, b, b[1:], name, b))
            lines.append("  tr(\"pmc\", %s.*pd + (%s.*pg)()); %s.*pd += %s; tr(\"pmc eq\", pd == static_cast<int %s::*>(&%s::v%s));"
                         " tr(\"pmc get\", static_cast<%s &>(%s).get()); }"
                         % (v, v, v, self.arg(), name, b, b[1:], b, v))
        elif kind == "lamobj" and self.on("lambdas"):
            lines.append("{ %s %s(%s);" % (name, v, self.arg()))
            lines.append("  auto l1 = [=](int k) { return %s.get() + k; }; auto l2 = l1; tr(\"lam obj\", l1(%s) + l2(%s));"
                         % (v, self.arg(), self.arg()))
            lines.append("  auto l3 = static_cast<decltype(l1) &&>(l1); tr(\"lam moved\", l3(%s));" % self.arg())
            lines.append("  int t = 0; auto l4 = [&](int k) { t += %s.get() * k; return t; }; tr(\"lam implicit\", l4(2) + l4(3));" % v)
            if roots:
                lines.append("  auto l5 = [&%s](int k) { %s &q = %s; return q.f%s(k); }; tr(\"lam view\", l5(%s));"
                             % (v, s, v, r.choice(roots)[1:], self.arg()))
            if self.on("operators"):
                lines.append("  auto l6 = [%s]() mutable { %s += %s; return %s.get(); }; tr(\"lam mut\", l6()); tr(\"lam mut\", l6()); tr(\"orig\", %s.get());"
                             % (v, v, self.arg(), v, v))
            lines.append("}")
        return lines

    def later_stmt(self, kind, name, v):
        """The later forms of --more (see LATER)."""
        r = self.r
        lines = []
        views = self.views(name)
        s = r.choice(views)
        roots = self.callable_roots(s)
        arm = "g_throw_at = g_ctors + %d;" % r.randint(1, 6)
        catch = " catch (Ex0 &e) { tr(\"caught Ex0\", e.code); } catch (int i) { tr(\"caught int\", i); }"
        if kind == "noexc":
            lines.append("{ tr(\"nx size\", nx_size<%s>() + noexcept(nx_size<%s>()) * 1000 + noexcept(nx_size<char>()) * 100);"
                         % (name, name))
            lines.append("  tr(\"nx make\", noexcept(nx_make<%s>(1)) * 10 + noexcept(nx_make<NxQ>(1)) + nx_make<NxQ>(%s));"
                         % (name, self.arg()))
            lines.append("  tr(\"nx val\", nx_by_value(nx_quiet) + nx_by_value(nx_loud) * 1000);"
                         " tr(\"nx ref\", nx_by_ref(nx_quiet) + nx_by_ref(nx_loud) * 1000);")
            lines.append("  auto p = nx_quiet; auto &q = nx_quiet; decltype(&nx_quiet) d = nx_quiet;"
                         " tr(\"nx auto\", noexcept(p(1)) * 100 + noexcept(q(1)) * 10 + noexcept(d(1)));")
            lines.append("  %s %s(%s); tr(\"nx obj\", noexcept(%s.get()) * 10 + noexcept(NxQ(1).get())); }"
                         % (name, v, self.arg(), v))
            lines.append(arm)
            lines.append("try { tr(\"nx made\", nx_make<%s>(%s)); }%s" % (name, self.arg(), catch))
            lines.append("g_throw_at = -1;")
        elif kind == "vtmpl":
            a = self.arg()
            lines.append("{ VIf *p = new VHold2<%s>(%s); tr(\"vt run\", p->run(%s)); tr(\"vt id\", p->id());"
                         % (name, self.arg(), a))
            lines.append("  tr(\"vt twice\", static_cast<VHold<%s> *>(p)->twice(%s)); delete p;" % (name, self.arg()))
            lines.append("  VHold<%s> h(%s); VIf &r = h; tr(\"vt ref\", r.run(%s) + VHold<%s>::made);"
                         % (name, self.arg(), self.arg(), name))
            if roots:
                lines.append("  %s &t = h.t; tr(\"vt member\", t.f%s(%s)); }" % (s, r.choice(roots)[1:], self.arg()))
            else:
                lines.append("}")
            lines.append(arm)
            lines.append("try { VIf *q = new VHold2<%s>(%s); tr(\"vt made\", q->run(0)); delete q; }%s" % (name, self.arg(), catch))
            lines.append("g_throw_at = -1;")
        elif kind == "pmcb" and self.on("member-pointers"):
            # Pointers to members of the class and of its bases reached
            # without a virtual base (virtual ones dispatch to the final
            # overrider).
            own = [root for root in self.callable_roots(name) if root == name or self.nonvirtual_base(name, root)]
            if not own:
                return lines
            entries = ", ".join("{ static_cast<int (%s::*)(int)>(&%s::f%s), %s }" % (name, root, root[1:], self.arg())
                                for root in [r.choice(own) for _ in range(r.randint(1, 4))])
            lines.append("{ %s %s(%s); Cb<%s> cbs[] = { %s };" % (name, v, self.arg(), name, entries))
            lines.append("  tr(\"cb all\", fire_all(%s, cbs)); cbs[0].arg += %s; tr(\"cb again\", fire_all(%s, cbs));"
                         % (v, self.arg(), v))
            root = r.choice(own)
            lines.append("  tr(\"cb one\", fire_one<%s, &%s::f%s>(&%s, %s)); }" % (root, root, root[1:], v, self.arg()))
        elif kind == "holder":
            n = r.randint(1, 3)
            lines.append("{ Row<%s, %d> row(%s); tr(\"row\", row.get()); }" % (name, n, self.arg()))
            lines.append(arm)
            lines.append("try { Row<%s, %d> row(%s); tr(\"row made\", row.get()); }%s" % (name, n, self.arg(), catch))
            lines.append("g_throw_at = -1;")
            if self.on("heap"):
                lines.append("g_throw_at = g_ctors + %d;" % r.randint(1, 12))
                lines.append("try { Row<%s, %d> *h = new Row<%s, %d>[2]; tr(\"rows made\", h[1].get()); delete[] h; }%s"
                             % (name, n, name, n, catch))
                lines.append("g_throw_at = -1;")
            lines.append("{ Agg3<%s> ag = { %s, { %s, %s }, %s }; tr(\"agg3\", ag.a.get() + ag.b[1].get() + ag.n); }"
                         % (name, self.arg(), self.arg(), self.arg(), self.arg()))
        elif kind == "condtmp":
            k = r.randint(0, 300)
            a, b = self.arg(), self.arg()
            lines.append("{ %s x(%s), y(%s);" % (name, self.arg(), self.arg()))
            lines.append("  tr(\"cond tmp\", (x.get() > %d ? %s(%s) : %s(%s)).get());" % (k, name, a, name, b))
            lines.append("  tr(\"cond lv\", (x.get() > %d ? x : y).get()); tr(\"cond copy\", (y.get() > %d ? x : %s(%s)).get());"
                         % (k, k, name, self.arg()))
            lines.append("  tr(\"cond moved\", (x.get() > %d ? static_cast<%s &&>(y) : %s(%s)).get());" % (k, name, name, a))
            lines.append("  const %s &r = x.get() > %d ? %s(%s) : %s(%s); tr(\"cond bound\", r.get());" % (s, k, name, a, name, b))
            lines.append("  const %s &r2 = y.get() > %d ? x : %s(%s); tr(\"cond bound copy\", r2.get());" % (name, k, name, b))
            if roots:
                # A root callable on the view s only (two subobjects of it in
                # name) is called through the view.
                root = r.choice(roots)
                cond = "(y.get() > %d ? %s(%s) : %s(%s))" % (k, name, a, name, b)
                if root not in self.callable_roots(name):
                    cond = "static_cast<%s &&>%s" % (s, cond)
                lines.append("  tr(\"cond call\", %s.f%s(%s));" % (cond, root[1:], self.arg()))
            lines.append("}")
            lines.append(arm)
            lines.append("try { %s x(%s); tr(\"cond thrown\", (x.get() > %d ? %s(%s) : %s(%s)).get() + %s(%s).get()); }%s"
                         % (name, self.arg(), k, name, a, name, b, name, self.arg(), catch))
            lines.append("g_throw_at = -1;")
        return lines

    def overload_header(self):
        e = self.emit
        e("#include <initializer_list>")
        e("template <class T> struct RefTo { T *p; operator T &() const { return *p; } };")
        e("enum Small8 : signed char { SM_A = -3 };")
        e("enum Wide8 : unsigned char { WD_A = 200 };")
        e("static int ov_e(int) { return 1; }")
        e("static int ov_e(signed char) { return 2; }")
        e("static int ov_e(unsigned char) { return 3; }")
        e("static int ov_l(int) { return 1; }")
        e("static int ov_l(std::initializer_list<double> l) { return 10 + (int)l.size(); }")

    def overload_stmt(self, name):
        """Overloaded calls with an object of name (see OVERLOADS)."""
        r = self.r
        views = self.views(name)
        s1 = r.choice(views)
        # s2 is s1 or a base of it, both unambiguous in name: the calls have
        # a best candidate.
        s2 = r.choice(sorted(set(self.views(s1)) & set(views)) or [s1])
        a, b = self.arg(), self.arg()
        return ["{ struct P { static int at(%s &) { return 1; } static int at(const %s &) { return 2; }" % (s1, s2),
                "             static int rv(const %s &) { return 3; } static int rv(%s &&) { return 4; } };" % (s1, s2),
                "  %s x(%s); RefTo<%s> w = { &x };" % (name, a, name),
                "  tr(\"ov lv\", P::at(x)); tr(\"ov ref\", P::at(w)); tr(\"ov rv\", P::rv(%s(%s)));" % (name, b),
                "  tr(\"ov xv\", P::rv(static_cast<%s &&>(x))); }" % name,
                "tr(\"ov enum\", ov_e(SM_A) * 10 + ov_e(WD_A)); tr(\"ov list\", ov_l({%s}) + ov_l({%s, %s}) * 100);"
                % (a, a, b)]

    # ---- the forms of --library
    LIB = ["lvec", "lfunc", "lptr", "lmap"]

    def library_header(self):
        e = self.emit
        e("template <class T> struct Del { int tag; void operator()(T *p) const { tr(\"del\", tag * 1000 + p->get()); delete p; } };")
        e("template <class T> struct ArrDel { void operator()(T *p) const { tr(\"del[]\", p[0].get()); delete[] p; } };")

    def library_stmt(self, kind, name, v):
        """Uses of the C++ library with an object of name (see LIBRARY)."""
        r = self.r
        lines = []
        views = self.views(name)
        s = r.choice(views)
        roots = self.callable_roots(s)
        arm = "g_throw_at = g_ctors + %d;" % r.randint(1, 8)
        catch = " catch (Ex0 &e) { tr(\"caught Ex0\", e.code); } catch (int i) { tr(\"caught int\", i); }"
        if kind == "lvec":
            n = r.randint(1, 5)
            lines.append("{ std::vector<%s> %s; for (int i = 0; i < %d; ++i) { %s.push_back(%s(i * %d)); tr(\"vec size\", (int)%s.size()); }"
                         % (name, v, n, v, name, r.randint(1, 9), v))
            lines.append("  %s.emplace_back(%s); %s x(%s); %s.push_back(x); tr(\"vec back\", %s.back().get());"
                         % (v, self.arg(), name, self.arg(), v, v))
            if roots:
                lines.append("  for (%s &e : %s) tr(\"vec view\", e.f%s(%s));" % (s, v, r.choice(roots)[1:], self.arg()))
            lines.append("  std::vector<%s> w(%s); tr(\"vec copy\", w.front().get() + (int)w.size());" % (name, v))
            lines.append("  for (const %s &e : %s) tr(\"vec elem\", e.get());" % (s, v))
            if self.assignable(name):
                # Inserting and erasing assign the elements after the place.
                lines.append("  %s.insert(%s.begin() + %d, w.back()); %s.pop_back(); %s.erase(%s.begin());"
                             % (v, v, r.randint(0, n), v, v, v))
                # Copies, moves and assignments add hundreds to the value:
                # the key below stays the same for the sort's moved values.
                lines.append("  std::sort(%s.begin(), %s.end(), [](const %s &a, const %s &b) { return (a.get() %% 100 + 100) %% 100 > (b.get() %% 100 + 100) %% 100; });"
                             % (v, v, name, name))
                lines.append("  for (const %s &e : %s) tr(\"vec sorted\", e.get());" % (name, v))
                lines.append("  w = %s; tr(\"vec assigned\", (int)w.size());" % v)
            lines.append("  tr(\"vec count\", (int)std::count_if(%s.begin(), %s.end(), [](const %s &e) { return e.get() %% 2 == 0; })); }"
                         % (v, v, s))
            lines.append(arm)
            lines.append("try { std::vector<%s> %s(%d); for (int i = 0; i < 4; ++i) %s.push_back(%s(%s));"
                         " tr(\"vec grown\", (int)%s.size()); std::vector<%s> c(%s); tr(\"vec copied\", c.back().get()); }%s"
                         % (name, v, r.randint(0, 2), v, name, self.arg(), v, name, v, catch))
            lines.append("g_throw_at = -1;")
        elif kind == "lfunc" and self.on("lambdas"):
            lines.append("{ %s %s(%s); std::function<int(int)> f = [%s](int k) { return %s.get() * 2 + k; };"
                         % (name, v, self.arg(), v, v))
            lines.append("  tr(\"fn\", f(%s)); std::function<int(int)> g = f; tr(\"fn copy\", g(%s));"
                         " std::function<int(int)> h = std::move(f); tr(\"fn moved\", h(%s) + !f);"
                         % (self.arg(), self.arg(), self.arg()))
            lines.append("  g = nullptr; tr(\"fn empty\", g == nullptr); int t = 0;"
                         " std::function<void(int)> acc = [&t, &%s](int k) { t += %s.get() + k; }; acc(1); acc(2); tr(\"fn ref\", t);"
                         % (v, v))
            if roots and self.on("member-pointers"):
                root = r.choice(roots)
                lines.append("  %s &q = %s; std::function<int(%s &, int)> m = &%s::f%s; tr(\"fn mem\", m(q, %s));"
                             % (s, v, s, root, root[1:], self.arg()))
                lines.append("  auto b1 = std::bind(&%s::f%s, std::ref(q), std::placeholders::_1); tr(\"fn bind\", b1(%s));"
                             % (root, root[1:], self.arg()))
                lines.append("  std::function<int()> b2 = std::bind(&%s::f%s, &q, %s); tr(\"fn bind ptr\", b2());"
                             % (root, root[1:], self.arg()))
                lines.append("  std::function<int(int)> b3 = std::bind(std::plus<int>(), std::bind(b1, std::placeholders::_1), %s);"
                             " tr(\"fn nested\", b3(%s));" % (self.arg(), self.arg()))
            lines.append("  std::function<int(const %s &)> gm = std::mem_fn(&%s::get); tr(\"fn get\", gm(%s)); }" % (s, s, v))
            lines.append(arm)
            lines.append("try { %s x(%s); std::function<int(int)> f = [x](int k) { return x.get() + k; }; std::function<int(int)> g(f);"
                         " tr(\"fn made\", g(%s)); }%s" % (name, self.arg(), self.arg(), catch))
            lines.append("g_throw_at = -1;")
        elif kind == "lptr" and self.on("heap"):
            lines.append("{ std::shared_ptr<%s> p(new %s(%s), Del<%s>{%d}); std::shared_ptr<%s> ps = p; tr(\"sh view\", ps->get() + (int)p.use_count());"
                         % (name, name, self.arg(), name, r.randint(1, 9), s))
            lines.append("  std::shared_ptr<%s> m = std::make_shared<%s>(%s); std::shared_ptr<%s> ms(m); m.reset(); tr(\"sh count\", (int)ms.use_count());"
                         % (name, name, self.arg(), s))
            if roots:
                lines.append("  tr(\"sh call\", ms->f%s(%s) + ps->f%s(%s));" % (r.choice(roots)[1:], self.arg(), r.choice(roots)[1:], self.arg()))
            lines.append("  std::weak_ptr<%s> w = p; p.reset(); tr(\"sh weak\", w.expired()); ps.reset(); tr(\"sh expired\", w.expired());"
                         % name)
            lines.append("  std::shared_ptr<int> al(ms, &ms->v%s); ms.reset(); tr(\"sh alias\", *al);" % s[1:])
            lines.append("  std::unique_ptr<%s, Del<%s> > u(new %s(%s), Del<%s>{%d}); tr(\"up\", u->get());"
                         % (name, name, name, self.arg(), name, r.randint(1, 9)))
            lines.append("  std::unique_ptr<%s, Del<%s> > u2(std::move(u)); tr(\"up moved\", u == nullptr); u2.reset(new %s(%s)); tr(\"up reset\", u2->get());"
                         % (name, name, name, self.arg()))
            lines.append("  std::unique_ptr<%s[], ArrDel<%s> > ua(new %s[%d]); tr(\"up arr\", ua[0].get()); }"
                         % (name, name, name, r.randint(1, 3)))
            lines.append(arm)
            lines.append("try { std::shared_ptr<%s> a = std::make_shared<%s>(%s); std::shared_ptr<%s> b(new %s(%s), Del<%s>{0});"
                         " tr(\"sh made\", a->get() + b->get()); }%s" % (name, name, self.arg(), name, name, self.arg(), name, catch))
            lines.append("g_throw_at = -1;")
        elif kind == "lmap":
            keys = r.sample(range(10), r.randint(2, 4))
            lines.append("{ std::map<int, %s> %s;" % (name, v))
            for k in keys:
                lines.append("  %s.insert(std::make_pair(%d, %s(%s))); %s.emplace(%d, %s);"
                             % (v, k, name, self.arg(), v, (k + 5) % 10, self.arg()))
            lines.append("  tr(\"map get\", %s[%d].get()); tr(\"map size\", (int)%s.size());" % (v, r.randint(0, 12), v))
            lines.append("  for (const auto &kv : %s) tr(\"map elem\", kv.first * 1000 + kv.second.get());" % v)
            lines.append("  tr(\"map erase\", (int)%s.erase(%d)); auto it = %s.find(%d); tr(\"map find\", it == %s.end() ? -1 : it->second.get());"
                         % (v, r.choice(keys), v, r.choice(keys), v))
            lines.append("  int sum = std::accumulate(%s.begin(), %s.end(), 0, [](int a, const std::pair<const int, %s> &kv) { return a + kv.second.get(); });"
                         " tr(\"map sum\", sum);" % (v, v, name))
            lines.append("  std::map<int, %s> c(%s); c.clear(); tr(\"map cleared\", (int)c.size() + (int)%s.size()); }" % (name, v, v))
            lines.append(arm)
            lines.append("try { std::map<int, %s> m; for (int i = 0; i < 4; ++i) m.emplace(i, %s); tr(\"map made\", (int)m.size()); }%s"
                         % (name, self.arg(), catch))
            lines.append("g_throw_at = -1;")
        return lines

    # ---- the forms of --layout
    def layout_stmt(self, name, v):
        """Assignments of an object of name through references to its bases
        (see LAYOUT): each class's char keeps its value where the user-written
        assignments keep it, and every one is traced."""
        r = self.r
        if not self.assignable(name):
            return []
        subs = sorted(set(c for c in self.subobjects(name).values()))
        tags = " + ".join("%s.%s::tag() * %d" % (v, c, 10 ** (i % 4)) for i, c in enumerate(subs) if self.count(name, c) == 1)
        lines = ["{ %s %s(%s), o(%s); tr(\"lay tags\", %s);" % (name, v, self.arg(), self.arg(), tags)]
        for b in r.sample(self.views(name), min(3, len(self.views(name)))):
            lines.append("  { %s &to = %s; const %s &from = o; to = from; tr(\"lay base\", %s.get()); tr(\"lay tags\", %s); }"
                         % (b, v, b, v, tags))
            lines.append("  { %s &to = %s; to = %s(%s); tr(\"lay temp\", %s.get()); tr(\"lay tags\", %s); }"
                         % (b, v, b, self.arg(), v, tags))
        lines.append("  %s = o; tr(\"lay whole\", %s); %s arr[2]; arr[1] = %s; tr(\"lay elem\", arr[1].tag() + arr[1].get()); }"
                     % (v, tags, name, v))
        return lines

    def nonvirtual_base(self, name, b):
        """Whether b is an unambiguous base of name reached without a virtual
        base (a pointer to its members converts to one to name's)."""
        return self.count(name, b) == 1 and any(c == b and k[0] != "*" for k, c in self.subobjects(name).items())

    def extra(self, kind, name, v):
        """Statements of the constructs added later (lambdas, pointers to
        members, RTTI, placement new, statics, arrays of arrays)."""
        r = self.r
        lines = []
        views = self.views(name)
        s = r.choice(views)
        roots = self.callable_roots(s)
        if kind == "lambda":
            k = "k%s" % v
            lines.append("{ %s %s(%s); int %s = %s;" % (name, v, self.arg(), k, self.arg()))
            lines.append("  auto &&byval = [%s, %s](int a) { return %s.get() * 3 + a + %s; };" % (v, k, v, k))
            lines.append("  tr(\"lam val\", apply_c(byval, %s)); tr(\"lam copy\", apply_v(byval, %s));" % (self.arg(), self.arg()))
            if roots:
                root = r.choice(roots)
                lines.append("  %s &q = %s;" % (s, v))
                lines.append("  auto &&byref = [&q, &%s](int a) { %s += a; return q.f%s(a); };" % (k, k, root[1:]))
                lines.append("  tr(\"lam ref\", apply_c(byref, %s)); tr(\"k\", %s);" % (self.arg(), k))
                lines.append("  auto &&mut = [%s](int a) mutable { return %s.f%s(a) + %s.get(); };"
                             % (v, v, root[1:], v) if s == name and self.count(name, root) == 1 else
                             "  auto &&mut = [=](int a) mutable { %s += a; return %s; };" % (k, k))
                lines.append("  tr(\"lam mut\", apply_m(mut, %s)); tr(\"lam mut\", apply_m(mut, %s));" % (self.arg(), self.arg()))
            lines.append("  int (*fp)(int) = [](int a) { return a * %d - 1; };" % r.randint(2, 9))
            lines.append("  tr(\"fp\", fp(%s)); tr(\"fp call\", call_fp([](int a) { return a + %d; }, %s));"
                         % (self.arg(), r.randint(1, 9), self.arg()))
            lines.append("  tr(\"iife\", [&](int a) { return [&](int b) { return a * b + %s.get(); }(a + 1); }(%s));"
                         % (v, self.arg()))
            lines.append("  try { [&]() { if (%s > 0) throw %s + 1; }(); tr(\"no throw\", 0); } catch (int i) { tr(\"lam caught\", i); }"
                         % (k, k))
            lines.append("}")
        elif kind == "memptr":
            lines.append("{ %s %s(%s); %s &q = %s;" % (name, v, self.arg(), s, v))
            # A non-virtual member function and a data member of a base seen
            # through the derived class (the pointer's this adjusted).
            b = r.choice(views)
            lines.append("  int (%s::*pg)() const = &%s::get; tr(\"pm get\", (%s.*pg)()); tr(\"pm eq\", pg == &%s::get);"
                         % (b, b, v, b))
            lines.append("  int %s::*pd = &%s::v%s; %s.*pd += %s; tr(\"pm data\", static_cast<%s &>(%s).get());"
                         % (b, b, b[1:], v, self.arg(), b, v))
            if self.nonvirtual_base(name, b):
                lines.append("  int (%s::*pg2)() const = pg; int %s::*pd2 = pd; tr(\"pm conv\", (%s.*pg2)() + (&%s)->*pd2);"
                             % (name, name, v, v))
            lines.append("  int %s::*pz = nullptr; tr(\"pm null\", pz == nullptr); pz = pd; tr(\"pm set\", pz != nullptr);" % b)
            if roots:
                root = r.choice(roots)
                # A virtual function called through a pointer to member:
                # the final overrider runs.
                lines.append("  auto pf = &%s::f%s; %s *w = &q; tr(\"pm virt\", (q.*pf)(%s) + (w->*pf)(%s));"
                             % (s, root[1:], s, self.arg(), self.arg()))
                lines.append("  int (%s::*pr)(int) = &%s::f%s; tr(\"pm root\", (q.*pr)(%s));"
                             % (root, root, root[1:], self.arg()))
                if self.nonvirtual_base(s, root):
                    lines.append("  int (%s::*ps)(int) = pr; tr(\"pm root conv\", (w->*ps)(%s));" % (s, self.arg()))
            lines.append("}")
        elif kind == "rtti":
            poly = [x for x in views if self.roots(x)]
            if not poly:
                return lines
            s = r.choice(poly)
            lines.append("{ %s %s(%s); %s *w = &%s; const %s *cw = w;" % (name, v, self.arg(), s, v, s))
            lines.append("  tr(\"dyn void\", dynamic_cast<void *>(w) == static_cast<void *>(&%s));" % v)
            lines.append("  tr(\"dyn self\", dynamic_cast<%s *>(w) == &%s);" % (name, v))
            for t in r.sample(self.order, min(3, len(self.order))):
                if self.count(s, t) > 1 or (self.count(s, t) == 0 and not self.roots(s)):
                    continue
                lines.append("  tr(\"dyn %s\", dynamic_cast<%s *>(w) != nullptr); tr(\"dyn const\", dynamic_cast<const %s *>(cw) != nullptr);"
                             % (t, t, t))
                lines.append("  try { %s &rr = dynamic_cast<%s &>(*w); tr(\"dyn ref\", rr.get()); } catch (...) { tr(\"bad cast\", 0); }"
                             % (t, t))
            lines.append("  tr(\"tid\", typeid(*w) == typeid(%s)); tr(\"tid static\", typeid(%s) == typeid(%s)); }"
                         % (name, s, r.choice(self.order)))
        elif kind == "placement":
            lines.append("{ alignas(8) unsigned char buf[sizeof(%s)];" % name)
            lines.append("  %s *p = new (Place(), buf) %s(%s);" % (name, name, self.arg()))
            lines += ["  " + x for x in self.use_object("p", name, ptr=True)]
            if self.roots(s) and r.random() < 0.5:
                lines.append("  %s *b = p; b->~%s(); }" % (s, s))
            else:
                lines.append("  p->~%s(); }" % name)
            # A constructor that throws: the matching placement delete runs.
            lines.append("g_throw_at = g_ctors + %d;" % r.randint(1, 3))
            lines.append("try { alignas(8) unsigned char buf[sizeof(%s)]; %s *p = new (Place(), buf) %s(%s); tr(\"placed\", p->get()); p->~%s(); }"
                         " catch (Ex0 &e) { tr(\"caught Ex0\", e.code); } catch (int i) { tr(\"caught int\", i); }"
                         % (name, name, name, self.arg(), name))
            lines.append("g_throw_at = -1;")
            lines.append("{ union U%s { %s a; int i; U%s() : i(%s) {} ~U%s() {} } u; tr(\"union int\", u.i);"
                         % (v, name, v, self.arg(), v))
            lines.append("  new (Place(), &u.a) %s(%s); tr(\"union obj\", u.a.get()); u.a.~%s(); u.i = %s; tr(\"union int\", u.i); }"
                         % (name, self.arg(), name, self.arg()))
        elif kind == "statics":
            c = self.classes[name]
            lines.append("{ %s %s(%s); tr(\"dflt\", %s.dflt(%s)); tr(\"dflt\", %s.dflt(%s, %s)); tr(\"cnt\", %s::cnt + %s.cnt);"
                         % (name, v, self.arg(), v, self.arg(), v, self.arg(), self.arg(), name, v))
            lines.append("  int *pc = &%s::cnt; *pc += %s; tr(\"cnt\", %s::cnt);" % (name, self.arg(), name))
            if c.smember:
                lines.append("  tr(\"sm\", %s::sm.get()); %s::sm += %s;" % (name, name, self.arg()))
            if c.nested:
                lines.append("  { %s::Inner in(%s); tr(\"inner\", in.outer() + in.get()); }" % (name, self.arg()))
            fn = "pick_%s" % v
            self.nfunc += 1
            fn = "pick%d" % self.nfunc
            t = r.choice(self.order)
            self.funcs.append(["static int %s(Kind k, %s &o) {" % (fn, name),
                               "  switch (k) {",
                               "  case Kind::A: return o.get();",
                               "  case Kind::B: return o.dflt(%s);" % self.arg(),
                               "  case Kind::C: { %s t(%s); return t.get() + 1; }" % (t, self.arg()),
                               "  default: break;",
                               "  }",
                               "  return k == Kind::D ? -1 : -2;",
                               "}"])
            lines.append("  for (int i = 0; i < 5; ++i) tr(\"pick\", %s(static_cast<Kind>(i), %s)); }" % (fn, v))
            if roots:
                # A reference to a base returned from a function.
                self.nfunc += 1
                fn = "asbase%d" % self.nfunc
                self.funcs.append(["static %s &%s(%s &o) { return o; }" % (s, fn, name)])
                lines.append("{ %s %s(%s); tr(\"base ref\", %s(%s).f%s(%s)); tr(\"base ref get\", %s(%s).get()); }"
                             % (name, v, self.arg(), fn, v, r.choice(roots)[1:], self.arg(), fn, v))
        elif kind == "arrays2":
            a, b = r.randint(1, 3), r.randint(1, 3)
            arm = "g_throw_at = g_ctors + %d;" % r.randint(1, 10)
            if self.on("array-init") and r.random() < 0.5:
                # g++ 12 destroys elements twice when a constructor throws
                # in a braced list of rows: the throws come after it.
                rows = ", ".join("{ %s }" % ", ".join("{%s}" % self.arg() for _ in range(r.randint(1, b)))
                                 for _ in range(r.randint(1, a)))
                lines.append("try {")
                lines.append("  %s %s[%d][%d] = { %s }; %s" % (name, v, a, b, rows, arm))
            else:
                lines.append(arm)
                lines.append("try {")
                lines.append("  %s %s[%d][%d];" % (name, v, a, b))
            lines.append("  tr(\"arr2\", %s[%d][%d].get());" % (v, a - 1, b - 1))
            if self.on("heap"):
                lines.append("  %s (*h)[%d] = new %s[%d][%d]; tr(\"heaparr2\", h[%d][%d].get()); delete[] h;"
                             % (name, b, name, a, b, a - 1, b - 1))
            lines.append("} catch (Ex0 &e) { tr(\"caught Ex0\", e.code); } catch (int i) { tr(\"caught int\", i); }")
            lines.append("g_throw_at = -1;")
        return lines

    def throw_object(self, name, v):
        """Throws an object of a generated class (copied: it outlives the
        try block) or an int, caught by reference to a base and by value of
        a proper base (a copy of the same type may be elided)."""
        r = self.r
        lines = []
        if r.random() < 0.25:
            lines.append("try { try { throw %s; } catch (int &i) { tr(\"int\", i); i += 5; throw; } }"
                         " catch (int i) { tr(\"caught int\", i); }" % self.arg())
            return lines
        proper = [b for b in self.views(name) if b != name]
        lines.append("{ %s %s(%s);" % (name, v, self.arg()))
        lines.append("  try {")
        lines.append("    try { tr(\"throwing\", %s.get()); throw %s; }" % (v, v))
        ref = r.choice(self.views(name))
        roots = self.callable_roots(ref)
        call = " tr(\"call\", e.f%s(%s));" % (r.choice(roots)[1:], self.arg()) if roots else ""
        lines.append("    catch (%s &e) { tr(\"caught ref\", e.get());%s %s }"
                     % (ref, call, "throw;" if proper else ""))
        if proper:
            b = r.choice(proper)
            lines.append("  } catch (%s e) { tr(\"caught value\", e.get()); }" % b)
        else:
            lines.append("  } catch (...) { tr(\"caught ...\", 0); }")
        lines.append("  tr(\"after\", %s.get()); }" % v)
        return lines

    def new_func(self, depth):
        """A routine that throws from a depth of calls, rethrows on its way."""
        r = self.r
        self.nfunc += 1
        fn = "nest%d" % self.nfunc
        name = r.choice(self.order)
        ex = r.choice(["Ex0", "Ex1", "Ex2"] + (["int"] if self.on("throw-objects") else []))
        text = []
        head = "static int %s(int n)" % fn
        text.append(head + (" try {" if self.on("function-try") and r.random() < 0.3 else " {"))
        ftry = text[0].endswith("try {")
        text.append("  %s guard(n);" % name)
        text.append("  if (n <= 0) { tr(\"throw %s\", n); throw %s(n + %d); }" % (ex, ex if ex != "int" else "", r.randint(1, 9)))
        text.append("  try {")
        text.append("    int k = %s(n - %d);" % (fn, r.randint(3, 9)))
        text.append("    return k + guard.get();")
        text.append("  } catch (%s &e) {" % r.choice(["Ex0", "Ex1"]))
        text.append("    tr(\"%s rethrow\", e.code);" % fn)
        text.append("    throw;")
        text.append("  }")
        if ftry:
            text.append("} catch (Ex2 &e) { tr(\"%s function handler\", e.code); return -e.code; }" % fn)
        else:
            text.append("}")
        self.funcs.append(text)
        return fn

    def generate(self):
        r = self.r
        self.funcs = []
        self.nstat = 0
        ncls = r.randint(3, 7)
        for i in range(ncls):
            self.make_class(i)
        e = self.emit
        e("// EXCEPTIONS")
        if self.library:
            e("// CXX_LIBRARY")
        e("// Generated by cxxgen.py, seed %d%s%s%s%s%s." % (self.seed, "".join(" --no-" + s for s in sorted(self.skip)),
                                                             " --more" if self.more else "",
                                                             " --overloads" if self.overloads else "",
                                                             " --library" if self.library else "",
                                                             " --layout" if self.layout else ""))
        e("#include <stdio.h>")
        if self.on("rtti"):
            e("#include <typeinfo>")
        if self.library:
            for h in ("exception", "vector", "map", "memory", "functional", "algorithm", "numeric"):
                e("#include <%s>" % h)
        else:
            e("namespace std { bool uncaught_exception() throw(); }")
        e("static unsigned g_sum;")
        e("static int g_ctors, g_dtors, g_throw_at = -1, g_dtor_throw_at = -1, g_quiet;")
        e("static int unquiet(int v) { --g_quiet; return v; }")
        e("static void tr(const char *w, int v) {")
        e("  g_sum = g_sum * 33u + (unsigned)v;")
        e("  for (const char *p = w; *p; ++p) g_sum = g_sum * 5u + (unsigned char)*p;")
        e("  printf(\"%s %d\\n\", w, v);")
        e("}")
        e("struct Ex0 { int code; Ex0(int c) : code(c) {} virtual ~Ex0() {} virtual int kind() const { return 0; } };")
        e("struct Ex1 : Ex0 { Ex1(int c) : Ex0(c) {} int kind() const { return 1; } };")
        e("struct Ex2 : Ex1 { Ex2(int c) : Ex1(c) {} int kind() const { return 2; } };")
        if self.on("placement"):
            # A placement form of its own (the library has no <new>), with
            # the delete a throwing constructor calls.
            e("struct Place {};")
            e("void *operator new(decltype(sizeof 0) n, Place, void *p) noexcept { tr(\"place\", (int)n); return p; }")
            e("void operator delete(void *, Place, void *) noexcept { tr(\"unplace\", 0); }")
        if self.on("statics"):
            e("enum class Kind : unsigned char { A, B, C, D };")
        if self.more:
            self.more_header()
        if self.overloads:
            self.overload_header()
        if self.library:
            self.library_header()
        if self.on("lambdas"):
            e("template <class F> int apply_c(const F &f, int a) { return f(a) + 1; }")
            e("template <class F> int apply_v(F f, int a) { return f(a) + 2; }")
            e("template <class F> int apply_m(F &f, int a) { return f(a) + 3; }")
            e("static int call_fp(int (*f)(int), int a) { return f(a) * 2; }")
        for name in self.order:
            self.class_text(self.classes[name])
            e("static int take_%s(%s o) { tr(\"take\", o.get()); return o.get() * 2; }" % (name, name))
            if self.on("elision"):
                e("static %s make_%s(int x) { tr(\"make\", x); ++g_quiet; return %s(x + 1); }" % (name, name, name))
                e("static %s named_%s(int x) { %s r(x); tr(\"named\", r.get()); ++g_quiet; return r; }" % (name, name, name))
            if self.on("static-locals"):
                e("static int stat_%s(int x) { static %s s(x); tr(\"stat\", x); return s.get() + x; }" % (name, name))
            if self.more:
                # Operators returning objects by value: quiet on return as make_ is.
                e("static %s operator-(const %s &a, const %s &b) { %s r(a.get() - b.get()); tr(\"%s-\", r.get()); ++g_quiet; return r; }"
                  % (name, name, name, name, name))
                e("static %s operator*(const %s &a, int k) { tr(\"%s*\", k); ++g_quiet; return %s(a.get() * k); }"
                  % (name, name, name, name))
        if self.on("templates"):
            e("template <class T> struct Box {")
            e("  T t; int tag;")
            e("  Box(int x) : t(x * 2), tag(x) { tr(\"Box\", x); }")
            e("  ~Box() { tr(\"~Box\", tag); }")
            e("  int get() const { return t.get() + tag; }")
            e("};")
            e("template <class T> int twice(const T &t) { return t.get() * 2; }")
            e("template <class T> struct Sub : T {")
            e("  int w;")
            e("  Sub(int x) : T(x + 1), w(x) { tr(\"Sub\", x); }")
            e("  ~Sub() { tr(\"~Sub\", w); }")
            e("};")
            e("template <class T, int N> struct Arr {")
            e("  int tag; T a[N];")
            e("  Arr(int x) : tag(x) { tr(\"Arr\", N); }")
            e("  ~Arr() { tr(\"~Arr\", tag); }")
            e("  int get() const { int s = tag; for (int i = 0; i < N; ++i) s += a[i].get(); return s; }")
            e("};")
            for root in sorted({c for c in self.order if self.classes[c].introduces}):
                e("template <class S> int call_f%s(S &s, int a) { return s.f%s(a) + 1; }" % (root[1:], root[1:]))
        if self.on("static-locals"):
            g = r.choice(self.order)
            e("static %s g_global(%s);" % (g, self.arg()))
        scen = []
        for i in range(r.randint(3, 6)):
            lines = self.body()
            scen.append(lines)
        if self.more:
            # Drawn after everything else: without --more a seed's program is unchanged.
            for i in range(r.randint(2, 4)):
                lines = []
                for _ in range(r.randint(2, 4)):
                    lines += self.more_stmt(r.choice(self.MORE), r.choice(self.order), "o%d" % len(lines))
                scen.append(lines)
            for i in range(r.randint(1, 3)):
                lines = []
                for _ in range(r.randint(2, 4)):
                    lines += self.later_stmt(r.choice(self.LATER), r.choice(self.order), "o%d" % len(lines))
                scen.append(lines)
        if self.overloads:
            # Drawn after everything else: without --overloads a seed's program is unchanged.
            for i in range(r.randint(1, 3)):
                lines = []
                for _ in range(r.randint(2, 4)):
                    lines += self.overload_stmt(r.choice(self.order))
                scen.append(lines)
        if self.library:
            # Drawn after everything else: without --library a seed's program is unchanged.
            for i in range(r.randint(1, 3)):
                lines = []
                for _ in range(r.randint(2, 4)):
                    lines += self.library_stmt(r.choice(self.LIB), r.choice(self.order), "o%d" % len(lines))
                scen.append(lines)
        if self.layout:
            # Drawn after everything else: without --layout a seed's program is unchanged.
            for i in range(r.randint(1, 2)):
                lines = []
                # Classes with bases first: their members may sit in a base's padding.
                derived = [c for c in self.order if self.assignable(c) and self.classes[c].bases]
                for _ in range(r.randint(2, 4)):
                    lines += self.layout_stmt(r.choice(derived or self.order), "o%d" % len(lines))
                scen.append(lines)
        for text in self.funcs:
            for line in text:
                e(line)
        for i, lines in enumerate(scen):
            e("static void scenario%d() {" % i)
            for line in lines:
                e("  " + line)
            e("}")
        e("int main() {")
        for i in range(len(scen)):
            e("  try { scenario%d(); } catch (Ex0 &e) { tr(\"main caught\", e.code * 10 + e.kind()); }"
              " catch (int i) { tr(\"main caught int\", i); }" % i)
            e("  g_throw_at = -1; g_dtor_throw_at = -1;")
        e("  printf(\"checksum %u\\n\", g_sum);")
        e("  return 0;")
        e("}")
        return "\n".join(self.out) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("seed", type=int)
    for name, what in CONSTRUCTS.items():
        ap.add_argument("--no-" + name, dest=name.replace("-", "_"), action="store_true", help="leave out " + what)
    ap.add_argument("--more", action="store_true", help="add the later forms: " + MORE)
    ap.add_argument("--overloads", action="store_true", help="add " + OVERLOADS)
    ap.add_argument("--library", action="store_true", help="add " + LIBRARY)
    ap.add_argument("--layout", action="store_true", help="add " + LAYOUT)
    opts = ap.parse_args()
    skip = {name for name in CONSTRUCTS if getattr(opts, name.replace("-", "_"))}
    sys.stdout.write(Gen(opts.seed, skip, opts.more, opts.overloads, opts.library, opts.layout).generate())


if __name__ == "__main__":
    main()
