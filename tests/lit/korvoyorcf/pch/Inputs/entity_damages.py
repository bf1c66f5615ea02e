# A header file whose saved C entities are damaged and the file resealed
# (its checksum made right again, as a forger would): counts, kinds,
# sizes, offsets and references out of range, a pointer aimed at an entry
# of another kind, a tag aimed at a type of another kind, patches of
# entries made before the prefix that do not fit. Each is refused (the
# state is damaged, or does not fit the unit) and the unit is compiled from source to the same object. Then every
# 23rd byte of the entities section inverted in turn: no run may crash or
# stop with an internal error (a resealed scalar of an entry, a flag or a
# size, may change what the prefix declared, as a resealed macro may).
#   entity_damages.py KORVOYORCF WORK INPUTS
import os
import shutil
import subprocess
import sys

ours, work, inputs = (os.path.abspath(a) for a in sys.argv[1:4])
sys.path.insert(0, inputs)
sys.dont_write_bytecode = True
from patch_pch import checksum, state_sections  # noqa: E402

OPTIONS = ["-Xc=mixed+gnu_ext+c99", "-g"]
DECLS = """typedef unsigned long word_t;
struct node { word_t value; struct node *next; };
enum colour { RED, GREEN = 4, BLUE };
extern int counter;
int add(int, struct node *);
"""
UNIT = '#include "decls.h"\nint use(struct node *n) { return add(counter + GREEN, n) + (int) sizeof(word_t); }\n'
ENTITIES = 10
IEK_TYPE, IEK_ROUTINE = 6, 11


def run(args, cwd):
    p = subprocess.run([ours] + OPTIONS + args, cwd=cwd, capture_output=True, text=True, errors="replace")
    return p.returncode, p.stderr


def word(data, at, n=4):
    return int.from_bytes(data[at:at + n], "little")


def var(data, at):
    """A number of 7 bits a byte, low first, the high bit set on all but
    the last: (value, bytes)."""
    value = shift = n = 0
    while True:
        b = data[at + n]
        value |= (b & 0x7F) << shift
        shift += 7
        n += 1
        if not b & 0x80:
            return value, n


def put_var(value):
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def ref_size(data, at):
    cls = data[at]
    if cls in (3, 4):  # a text by its number in the names
        return 1 + var(data, at + 1)[1]
    return 1 if cls == 0 else 2 + var(data, at + 2)[1]


def layout(data, payload):
    """Offsets of the entities section's parts."""
    at = payload + 1  # present
    # The names, each once: a count, then each counted with its NUL.
    names = word(data, at)
    at += 4
    for _ in range(names):
        at += 4 + word(data, at)
    parts = {"old_count": at}
    at += 4 + 8
    parts["entry_count"] = at
    count = word(data, at)
    at += 4
    kinds = []
    parts["first_entry"] = at
    starts = []
    for _ in range(count):
        kinds.append(data[at])
        starts.append(at)
        size, n = var(data, at + 2)
        at += 2 + n
        # The packed bytes: a mask of the non-zero words of each run of
        # 64 and those words, each a number as var() reads, then the tail.
        for g in range(0, size // 8, 64):
            mask, n = var(data, at)
            at += n
            for _ in range(bin(mask).count("1")):
                at += var(data, at)[1]
        at += size % 8
    parts["slots"] = at
    slots = []
    at += 4
    for _ in range(word(data, parts["slots"])):
        # The entry as a step from the last slot's, the offset, the reference.
        step = at
        offset = step + var(data, step)[1]
        ref = offset + var(data, offset)[1]
        slots.append({"step": step, "offset": offset, "cls": ref, "kind": ref + 1, "value": ref + 2})
        at = ref + ref_size(data, ref)
    parts["patches"] = at
    parts["first_patch"] = at + 4
    count = word(data, at)
    at += 4
    patches = []
    for _ in range(count):
        # The entry and offset, the former and the new reference, whether
        # the word is one the walker names in a completed entry.
        patch = {"entry": at, "offset": at + 4, "from": at + 8}
        at += 8
        at += ref_size(data, at)
        patch["to"] = at
        at += ref_size(data, at)
        patch["named"] = at
        at += 1
        patches.append(patch)
    parts["patch_list"] = patches
    at += 4 + 12 * word(data, at)  # flag patches
    # Words completed in place: entry, offset, former and new value.
    count = word(data, at)
    at += 4
    word_patches = []
    for _ in range(count):
        fields = [at]
        for _ in range(4):
            at += var(data, at)[1]
            fields.append(at)
        word_patches.append(dict(zip(("entry", "offset", "from", "to"), fields)))
    parts["word_patches"] = word_patches
    at += 4 + 5 * word(data, at)  # kind lists
    at += 4 + 8 * word(data, at)  # basic type caches
    def skip_vars(at, n):
        for _ in range(n):
            at += var(data, at)[1]
        return at

    def var_pairs(at, first, second):
        """A counted list of rows of two numbers: each row's offsets by
        their names, and where the list ends."""
        count = word(data, at)
        at += 4
        rows = []
        for _ in range(count):
            rows.append({first: at, second: skip_vars(at, 1)})
            at = skip_vars(at, 2)
        return rows, at

    def counted_rows(at, fields):
        """A list of rows counted by a word, each of fields ("var", "ref"
        or "byte"): each row's offsets by their names, and where the list
        ends."""
        count = word(data, at)
        at += 4
        rows = []
        for _ in range(count):
            row = {}
            for name, shape in fields:
                row[name] = at
                at = skip_vars(at, 1) if shape == "var" else at + ref_size(data, at) if shape == "ref" else at + 1
            rows.append(row)
        return rows, at

    def tokens_at(at):
        """A token cache: its tokens (kind, payload kind, position,
        serials, and a name or a constant) and where it ends."""
        tokens = []
        ntokens = word(data, at)
        at += 4
        for _ in range(ntokens):
            token = {"kind": at}
            at = skip_vars(at, 1)
            payload_kind = data[at]
            token["payload"] = payload_kind
            token["payload_at"] = at
            at = skip_vars(at + 1, 4)
            if payload_kind == 1:
                token["name"] = at
                at = skip_vars(at, 3) + 3
            elif payload_kind == 2:
                constant = data[at]
                token["constant"] = constant
                token["type"] = at + 1
                at = skip_vars(at + 1 + ref_size(data, at + 1) + 8, 3)
                if constant == 2:
                    token["length"] = at
                    length, n = var(data, at)
                    at += n + length + 4
                else:
                    at = skip_vars(at, 1)
            tokens.append(token)
        return tokens, at

    # The regions at the prefix's start and made by it, then the routine
    # bodies: routine, first entry, count, region, and the definition's
    # position when it has one.
    parts["regions"] = at
    count = word(data, at + 8)
    at += 12
    bodies = []
    for _ in range(count):
        fields = [at]
        for _ in range(4):
            at += var(data, at)[1]
            fields.append(at)
        bodies.append(dict(zip(("routine", "first", "count", "region", "has_position"), fields)))
        at = skip_vars(at + 1, 2) if data[at] else at + 1
    parts["bodies"] = bodies
    # The conversion functions' names: the type and the name's number.
    count = word(data, at)
    at += 4
    for _ in range(count):
        at = skip_vars(at + ref_size(data, at), 1)
    count = word(data, at)
    at += 4
    symbols = {}
    old_members = []
    symbol_list = []

    for _ in range(count):
        kind = data[at]
        placement = data[at + 1]
        # A conversion function's name has its row after it.
        named = 4 if data[at + 2] == 0xFE else 3
        # Where its class or namespace is given (an entry number + 1).
        symbol_list.append({"start": at, "kind": kind, "placement": placement,
                            "parent": skip_vars(skip_vars(at + 3, named) + 6, 1)})
        if data[at + 1] == 3:  # a member of a class made before the prefix
            old_members.append(skip_vars(at + 3, named + 1) + 6 + var(data, skip_vars(at + 3, named + 1) + 6)[1])
        # Its name's number, position, flags, sequence number and class.
        data_ref = skip_vars(skip_vars(at + 3, named) + 6, 2)
        symbols.setdefault(kind, data_ref + 2)  # the entry it stands for
        at = data_ref + ref_size(data, data_ref)
        if kind in (14, 15):  # an external name's record: its type, flags
            at += ref_size(data, at) + 1
        at += 1  # the extra byte
        if kind == 16:  # a member projection: its base class record
            symbol_list[-1]["base"] = at
            at += ref_size(data, at)
        if kind in (4, 5):  # a class's first position, 3 bytes, scope number,
            at = skip_vars(skip_vars(at, 2) + 3, 1)  # its special members' symbols,
            symbol_list[-1]["specials"] = at
            at = skip_vars(at, 8)
            symbol_list[-1]["has_record"] = at  # and its record of special members:
            if data[at]:  # the marks, the defaulted routines, the implicit members
                marks, n = var(data, at + 1)
                symbol_list[-1]["marks"] = at + 1 + n
                at += 1 + n + marks
                for _ in range(5):
                    at += ref_size(data, at)
                symbol_list[-1]["implicit"] = at
                at = skip_vars(at, 6)
            else:
                at += 1
        elif kind == 6:  # an enumeration's first position and flags
            at = skip_vars(at, 2) + 1
        elif kind == 8:  # a member's words
            at = skip_vars(at, 5)
        elif kind == 21:  # a namespace: its names' flags, completeness, marks, first sequence,
            symbol_list[-1]["names_flags"] = at  # its using-directives and inline members
            at = skip_vars(at + 3, 1)
            directives = []
            for _ in range(word(data, at)):
                directives.append(at + 4 if not directives else directives[-1]["end"])
                d = directives[-1]
                directives[-1] = {"ref": d, "flags": d + ref_size(data, d)}
                directives[-1]["end"] = skip_vars(directives[-1]["flags"] + 1, 2)
            at = directives[-1]["end"] if directives else at + 4
            symbol_list[-1]["directives"] = directives
            at = skip_vars(at + 4, word(data, at))
        if placement == 5:  # a scoped enumerator: its scope's number, binding depth, place on its chain
            at = skip_vars(at, 3)
        if placement == 6:  # an overload set's routine: the next one, its scope's number, binding depth
            symbol_list[-1]["next"] = at
            at = skip_vars(at, 3)
        if placement in (4, 9):  # a namespace's member (9: of one made before the prefix): its binding depth and place on its member chain,
            at = skip_vars(at, 2) + 1  # whether it names the namespace
        if placement in (8, 13):  # a friend's record: the class's next one (13: its set's)
            symbol_list[-1]["next"] = at
            at = skip_vars(at, 1)
        if placement in (7, 11, 12):  # a class's special member, an instance's class or variable: its scope's number, binding depth
            at = skip_vars(at, 2)
        symbol_list[-1]["data"] = data_ref
    parts["symbols"] = symbols
    parts["symbol_list"] = symbol_list
    parts["old_members"] = old_members  # where each one's class is
    # The classes made before the prefix that it defines.
    count = word(data, at)
    at += 4
    completions = []
    for _ in range(count):
        completions.append(at)
        at = skip_vars(skip_vars(at, 3) + 3, 1)
    parts["completions"] = completions
    # The file scope sets standing where a routine made before the prefix
    # was: each set's symbol number and that routine's entry.
    parts["folds"], at = var_pairs(at, "set", "entry")
    # The operator functions declared before the prefix and by it, the
    # classes constant evaluations constructed, the implicit members queued
    # for definition.
    at += 8
    count = word(data, at + 4)
    at += 8
    for _ in range(count):
        at += ref_size(data, at)
    count = word(data, at)
    at += 4
    pending = []
    for _ in range(count):
        pending.append(at)
        at = skip_vars(skip_vars(at, 1) + 1, 2)
    parts["pending"] = pending
    # The alias, weak reference and ifunc requests: the entry, the target
    # kind, the name, the position and the request's kind.
    count = word(data, at + 4)
    at += 8
    requests = []
    for _ in range(count):
        target = skip_vars(at, 1)
        kind = skip_vars(target + 1, 3)
        requests.append({"target": target, "kind": kind})
        at = kind + 1
    parts["requests"] = requests
    # The using-directives (the counts before the prefix, the kept and
    # made ones: a reference, flags and two depths), whether lookup walks
    # every scope, the imports (three references and a position).
    at += 16
    for _ in range(2):
        count = word(data, at)
        at += 4
        for _ in range(count):
            at = skip_vars(at + ref_size(data, at) + 1, 2)
    at += 1
    count = word(data, at)
    at += 4
    for _ in range(count):
        for _ in range(3):
            at += ref_size(data, at)
        at = skip_vars(at, 2)
    # The default member initializers: the field, the class, the state,
    # then the tokens (kind, payload kind, position, serials, and a name or
    # a constant).
    count = word(data, at)
    at += 4
    initializers = []
    for _ in range(count):
        item = {"field": at}
        at = skip_vars(at, 1)
        item["cls"] = at
        at += ref_size(data, at) + 1
        tokens, at = tokens_at(at)
        item["tokens"] = tokens
        initializers.append(item)
    parts["initializers"] = initializers
    # The inherited constructors: the routine and its base.
    count = word(data, at)
    at += 4
    inherited = []
    for _ in range(count):
        inherited.append({"routine": at, "base": skip_vars(at, 1)})
        at = skip_vars(at, 1)
        at += ref_size(data, at)
    parts["inherited"] = inherited
    # The bases' constructor templates inherited: the uses (the class, the
    # base, a position), then the instances inherited (the class, the
    # instance) and the constructors inherited from them (the routine, the
    # instance), each list counted.
    count, n = var(data, at)
    at += n
    parts["template_uses"] = []
    for _ in range(count):
        row = {"class": at, "base": skip_vars(at, 1)}
        at = skip_vars(row["base"] + ref_size(data, row["base"]), 2)
        parts["template_uses"].append(row)
    for name, first in (("template_instances", "class"), ("from_instances", "routine")):
        parts[name + "_count"] = at
        count, n = var(data, at)
        at += n
        parts[name] = []
        for _ in range(count):
            parts[name].append({first: at, "instance": skip_vars(at, 1)})
            at = skip_vars(at, 2)
    # The run-time type-information classes the prefix defined: each one's
    # number and entry.
    parts["rtti"], at = var_pairs(at, "number", "entry")
    # The closures: each one's class, call operator, context, variable,
    # class, member, "this" type and default constructor, its position,
    # number and marks, its captures (member, marks, position) and its
    # conversions (three routines).
    count = word(data, at)
    at += 4
    closures = []
    for _ in range(count):
        item = {}
        for name in ("closure", "call_operator", "context", "variable", "class", "field", "outer_this", "constructor"):
            item[name] = at
            at += ref_size(data, at)
        item["position"] = at
        at = skip_vars(at, 2)
        item["number"] = at
        at = skip_vars(at, 1)
        item["flags"] = at
        at += 1
        captures = word(data, at)
        item["captures_count"] = at
        at += 4
        item["captures"] = []
        for _ in range(captures):
            item["captures"].append({"field": at, "flags": at + ref_size(data, at)})
            at = skip_vars(at + ref_size(data, at) + 1, 2)
            item["captures"][-1]["symbol"] = at
            at = skip_vars(at, 1)
        conversions = word(data, at)
        at += 4
        item["conversions"] = []
        for _ in range(conversions):
            refs = []
            for _ in range(3):
                refs.append(at)
                at += ref_size(data, at)
            item["conversions"].append(refs)
        if data[item["flags"]] & 16:
            # A generic lambda's: tokens, depth, scope number, end, call
            # operators (each with its arguments), signature (types and
            # marks, pack, result, read), local names, class, namespace
            # and reported defaults.
            generic = {}
            _, at = tokens_at(at)
            generic["base_depth"] = at
            at = skip_vars(at, 4)
            generic["instances"] = []
            count = word(data, at)
            at += 4
            for _ in range(count):
                generic["instances"].append(at)
                at += ref_size(data, at)
                arguments = word(data, at)
                at += 4
                for _ in range(arguments):
                    at += ref_size(data, at)
            generic["params"] = []
            count = word(data, at)
            at += 4
            for _ in range(count):
                generic["params"].append({"type": at, "deduced": at + ref_size(data, at)})
                at += ref_size(data, at) + 1
            generic["pack"] = at
            at = skip_vars(at, 1)
            at += ref_size(data, at) + 1
            count = word(data, at)
            at += 4
            generic["local_names"] = []
            for _ in range(count):
                generic["local_names"].append(at)
                at = skip_vars(at, 1)
            at += ref_size(data, at)
            at += ref_size(data, at)
            count = word(data, at)
            at = skip_vars(at + 4, 2 * count)
            item["generic"] = generic
        closures.append(item)
    parts["closures"] = closures
    # The function templates: each one's symbol, marks, type, namespace,
    # its header (entry, positions, parameters, tokens) and its
    # definition's (none, the same, or one of its own).
    def header_at(at):
        header = {"entry": at}
        at = skip_vars(at + ref_size(data, at), 4)
        header["count"] = at
        count, n = var(data, at)
        at += n
        params = []
        for _ in range(count):
            param = {"kind": at, "name": at + 2}
            at = skip_vars(at + 2, 5)
            param["refs"] = []
            for _ in range(4):
                param["refs"].append(at)
                at += ref_size(data, at)
            if data[param["kind"]] == 3:  # a template template parameter: its stand-in and default
                param["standin"] = at
                param["standin_named"] = skip_vars(at, 1)
                param["default_template"] = param["standin_named"] + 1
                at = param["default_template"] + ref_size(data, param["default_template"])
                if data[param["standin_named"]] == 2:  # an unnamed one: its own list
                    param["own_list"], at = header_at(at)
            if data[param["kind"] + 1] & 4:  # a non-type default read per use: its tokens
                param["tokens"], at = tokens_at(at)
            params.append(param)
        header["params"] = params
        header["has_tokens"] = at
        at += 1
        if data[at - 1]:
            header["tokens"], at = tokens_at(at)
        return header, at

    def template_head_at(at):
        """A function or variable template's symbol, marks, type and headers."""
        item = {"symbol": at, "flags": skip_vars(at, 1)}
        item["type"] = item["flags"] + 1
        return item, headers_at(item, item["type"] + ref_size(data, item["type"]))

    def partials_at(at):
        """A template's partial specializations: each one's header and arguments."""
        count, n = var(data, at)
        at += n
        partials = []
        for _ in range(count):
            partial = {}
            partial["header"], at = header_at(at)
            partial["pattern"] = at
            at += ref_size(data, at)
            partials.append(partial)
        return partials, at

    def headers_at(item, at):
        """A template's namespace, its header and its definition's."""
        item["home"] = at
        at += ref_size(data, at)
        item["header"], at = header_at(at)
        item["definition"] = at
        at += 1
        if data[at - 1] == 2:
            item["definition_header"], at = header_at(at)
        return at
    count = word(data, at)
    at += 4
    templates = []
    for _ in range(count):
        item, at = template_head_at(at)
        # Its instances: each one's symbol, marks and where it was asked for.
        count, n = var(data, at)
        at += n
        item["instances"] = []
        for _ in range(count):
            item["instances"].append({"symbol": at, "flags": skip_vars(at, 1)})
            at = skip_vars(skip_vars(at, 1) + 1, 2)
        templates.append(item)
    parts["templates"] = templates
    # The queued instances in request order.
    count, n = var(data, at)
    parts["pending_count"] = at
    at += n
    parts["pending"] = []
    for _ in range(count):
        parts["pending"].append(at)
        at = skip_vars(at, 1)
    # The class templates: each one's symbol, class key, namespace, its
    # header and its definition's (none, the same, or one of its own), its
    # members defined outside the class (name, name token, the partial
    # specialization they belong to, whether a member template's, its
    # nesting, header)
    # and its partial specializations.
    count = word(data, at)
    at += 4
    class_templates = []
    for _ in range(count):
        item = {"symbol": at}
        at = skip_vars(at, 1)
        item["key"] = at
        # headers_at reads the namespace first; the stand-in marks follow it.
        item["home"] = at + 1
        item["standin"] = item["home"] + ref_size(data, item["home"])
        at = skip_vars(item["standin"], 1)
        if var(data, item["standin"])[0]:
            item["standin_pack"] = at
            at = skip_vars(at + 1, 1)
        item["header"], at = header_at(at)
        item["definition"] = at
        at += 1
        if data[at - 1] == 2:
            item["definition_header"], at = header_at(at)
        count, n = var(data, at)
        at += n
        item["members"] = []
        for _ in range(count):
            member = {"name": at, "name_token": skip_vars(at, 1), "partial": skip_vars(at, 2),
                      "member_template": skip_vars(at, 3)}
            # Its nesting: a member class's mark, then the classes it is
            # nested in (their count and names).
            member["member_class"] = member["member_template"] + 1
            member["nested_count"] = member["member_class"] + 1
            nested, n = var(data, member["nested_count"])
            member["nested"] = [skip_vars(member["nested_count"], 1 + k) for k in range(nested)]
            member["header"], at = header_at(skip_vars(member["nested_count"], 1 + nested))
            item["members"].append(member)
        item["partials"], at = partials_at(at)
        # Its instances: each one's class's symbol, arguments, where it was
        # asked for, the declaration it was read from (and that one's
        # arguments when a partial specialization's), its marks and, for one
        # over template parameters, the type it stands for.
        item["instance_count"] = at
        count, n = var(data, at)
        at += n
        item["instances"] = []
        for _ in range(count):
            instance = {"symbol": at, "args": skip_vars(at, 1)}
            instance["pattern"] = skip_vars(instance["args"] + ref_size(data, instance["args"]), 2)
            at = skip_vars(instance["pattern"], 1)
            if var(data, instance["pattern"])[0] > 1:
                instance["pattern_args"] = at
                at += ref_size(data, at)
            instance["flags"] = at
            at += 1
            if data[instance["flags"]] & 1:
                instance["expansion"] = at
                at += ref_size(data, at)
            item["instances"].append(instance)
        class_templates.append(item)
    parts["class_templates"] = class_templates
    # The member class templates defined outside, for each class template
    # in order: their count, then each one's name, partial specialization,
    # nested classes' names and its outer and inner headers.
    parts["outside_member_templates"] = []
    for item in class_templates:
        item["outside_count"] = at
        count, n = var(data, at)
        at += n
        for _ in range(count):
            row = {"name": at, "partial": skip_vars(at, 1), "nested_count": skip_vars(at, 2)}
            nested, n = var(data, row["nested_count"])
            row["nested"] = [skip_vars(row["nested_count"], 1 + k) for k in range(nested)]
            row["outer"], at = header_at(skip_vars(row["nested_count"], 1 + nested))
            row["inner"], at = header_at(at)
            parts["outside_member_templates"].append(row)
    # The out-of-class members waiting: template, instance and member
    # numbers, the routine and the marks.
    count, n = var(data, at)
    at += n
    parts["waiting"] = []
    for _ in range(count):
        row = {"template": at, "instance": skip_vars(at, 1), "member": skip_vars(at, 2), "routine": skip_vars(at, 3)}
        row["flags"] = row["routine"] + ref_size(data, row["routine"])
        at = row["flags"] + 1
        parts["waiting"].append(row)
    # The kept member bodies: routine, class, positions, the declaration's
    # marks and counts, the parameter records and the tokens.
    count, n = var(data, at)
    at += n
    parts["kept_bodies"] = []
    for _ in range(count):
        kept = {"routine": at}
        kept["class"] = at + ref_size(data, at)
        at = skip_vars(kept["class"] + ref_size(data, kept["class"]), 4)
        kept["flags"] = at
        at = skip_vars(at + 2, 3)
        count_params, n = var(data, at)
        at += n
        kept["params"] = []
        for _ in range(count_params):
            param = {"naming": at}
            at += 1
            if data[at - 1] == 1:
                param["name"] = at
                at = skip_vars(at, 1)
            param["kind"] = at
            param["ordinal"] = at + 3
            param["type"] = skip_vars(at + 3, 1)
            at = skip_vars(param["type"] + ref_size(data, param["type"]), 4)
            kept["params"].append(param)
        kept["tokens"], at = tokens_at(at)
        parts["kept_bodies"].append(kept)
    # The kept member defaults (the stand-in's entry, the class, the value
    # read), noexcept conditions (the noexcept record's entry, the routine
    # type, the class) and member classes (the class's entry, its owner,
    # its horizon), each row with its tokens last.
    def kept_rows(at, fields):
        count, n = var(data, at)
        at += n
        rows = []
        for _ in range(count):
            row = {}
            for name, shape in fields:
                row[name] = at
                at = skip_vars(at, 1) if shape == "var" else skip_vars(at, 2) if shape == "position" else at + ref_size(data, at)
            row["tokens"], at = tokens_at(at)
            rows.append(row)
        return rows, at

    parts["kept_defaults"], at = kept_rows(at, [("standin", "var"), ("class", "ref"), ("value", "ref")])
    parts["kept_noexcepts"], at = kept_rows(at, [("spec", "var"), ("routine", "ref"), ("class", "ref")])
    parts["kept_classes"], at = kept_rows(at, [("class", "var"), ("owner", "ref"), ("horizon", "position")])
    # The variable templates: each one's symbol, marks, type, namespace,
    # its header and its definition's, its partial specializations (each
    # a header and its arguments) and its instances (each its variable's
    # symbol, arguments, where it was asked for and marks).
    count = word(data, at)
    at += 4
    variable_templates = []
    for _ in range(count):
        item, at = template_head_at(at)
        item["partial_count"] = at
        item["partials"], at = partials_at(at)
        item["instance_count"] = at
        count_instances, n = var(data, at)
        at += n
        item["instances"] = []
        for _ in range(count_instances):
            instance = {"symbol": at, "args": skip_vars(at, 1)}
            instance["position"] = instance["args"] + ref_size(data, instance["args"])
            instance["flags"] = skip_vars(instance["position"], 2)
            at = instance["flags"] + 1
            item["instances"].append(instance)
        variable_templates.append(item)
    parts["variable_templates"] = variable_templates
    # Each class template's alias type (none for a class).
    parts["alias_types"] = []
    for _ in class_templates:
        parts["alias_types"].append(at)
        at += ref_size(data, at)
    # The dependent names: each its type's entry number, the class it
    # names a member of, the member's name, its arguments and its
    # "template" mark.
    parts["dependent_names"], at = counted_rows(at, [("entry", "var"), ("scope", "ref"), ("name", "var"),
                                                     ("args", "ref"), ("form", "byte")])
    # The deferred noexcept conditions: each its namespace, its class, its
    # tokens, the function parameters it names (a name's number, a type,
    # a position, a pack's mark) and the specifications reading it.
    parts["noexcept_conditions"] = []
    count = word(data, at)
    at += 4
    for _ in range(count):
        row = {"ns": at}
        at += ref_size(data, at)
        row["class"] = at
        at += ref_size(data, at)
        row["tokens"], at = tokens_at(at)
        row["param_count"] = at
        params, n = var(data, at)
        at += n
        row["params"] = []
        for _ in range(params):
            param = {"name": at}
            at = skip_vars(at, 1)
            param["type"] = at
            at += ref_size(data, at)
            param["position"] = at
            at = skip_vars(at, 2)
            param["pack"] = at
            at += 1
            row["params"].append(param)
        row["spec_count"] = at
        specs, n = var(data, at)
        at += n
        row["specs"] = []
        for _ in range(specs):
            row["specs"].append(at)
            at = skip_vars(at, 1)
        parts["noexcept_conditions"].append(row)
    # The dependent decltypes: each its type's entry number, namespace,
    # class, horizon, marks, tokens, the template's parameters (kind, pack,
    # name, position), the function parameters it names (name, type,
    # index, level, position, pack) and its tree's nodes (code, type,
    # routine, constant, variable and field, parameter, level, value,
    # marks, name, type arguments each with its expansion mark and value
    # node, operands), then the root's number + 1.
    parts["deferred_decltypes"] = []
    count = word(data, at)
    at += 4
    for _ in range(count):
        row = {"entry": at}
        at = skip_vars(at, 1)
        row["ns"] = at
        at += ref_size(data, at)
        row["class"] = at
        at += ref_size(data, at)
        row["horizon"] = at
        row["marks"] = skip_vars(at, 2)
        row["tokens"], at = tokens_at(row["marks"] + 1)
        row["param_count"] = at
        params, n = var(data, at)
        at += n
        row["params"] = []
        for _ in range(params):
            row["params"].append({"kind": at, "pack": at + 1, "name": at + 2})
            at = skip_vars(at + 2, 3)
        row["function_param_count"] = at
        params, n = var(data, at)
        at += n
        row["function_params"] = []
        for _ in range(params):
            param = {"name": at, "type": skip_vars(at, 1)}
            param["index"] = param["type"] + ref_size(data, param["type"])
            param["level"] = skip_vars(param["index"], 1)
            param["pack"] = skip_vars(param["index"], 4)
            at = param["pack"] + 1
            row["function_params"].append(param)
        row["node_count"] = at
        nodes, n = var(data, at)
        at += n
        row["nodes"] = []
        for _ in range(nodes):
            node = {"code": at}
            at = skip_vars(at, 1)
            for field in ("type", "resolved", "entity", "variable", "field"):
                node[field] = at
                at += ref_size(data, at)
            node["param"] = at
            node["level"] = skip_vars(at, 1)
            node["flags"] = skip_vars(at, 3)
            node["name"] = node["flags"] + 1
            node["arg_count"] = skip_vars(node["name"], 1)
            args, n = var(data, node["arg_count"])
            at = node["arg_count"] + n
            node["args"] = []
            for _ in range(args):
                arg = {"type": at}
                arg["expansion"] = at + ref_size(data, at)
                arg["value"] = arg["expansion"] + 1
                at = skip_vars(arg["value"], 1)
                node["args"].append(arg)
            node["operand_count"] = at
            operands, n = var(data, at)
            at += n
            node["operands"] = []
            for _ in range(operands):
                node["operands"].append(at)
                at = skip_vars(at, 1)
            row["nodes"].append(node)
        row["tree"] = at
        at = skip_vars(at, 1)
        parts["deferred_decltypes"].append(row)
    # The friend templates (the class, the namespace, the name's number, a
    # class template's mark) and the classes holding friend function
    # templates' definitions (the template's symbol, the class).
    parts["friend_templates"], at = counted_rows(at, [("declaring", "ref"), ("ns", "ref"), ("name", "var"),
                                                      ("is_class", "byte"), ("member_of", "ref")])
    parts["friend_classes"], at = counted_rows(at, [("symbol", "var"), ("class", "ref")])
    # The member function templates (the template's symbol, its class, its
    # special kind, the member declaration's marks, its access, whether it
    # is defined in the class).
    parts["member_templates"], at = counted_rows(at, [("symbol", "var"), ("class", "ref"), ("special", "byte"),
                                                      ("flags", "byte"), ("access", "byte"), ("in_class", "byte")])
    # Each class's conversion templates (the class's symbol, then the
    # templates' symbols).
    parts["conversion_lists"] = []
    count = word(data, at)
    at += 4
    for _ in range(count):
        row = {"class": at}
        at = skip_vars(at, 1)
        n, size = var(data, at)
        at += size
        row["templates"] = []
        for _ in range(n):
            row["templates"].append(at)
            at = skip_vars(at, 1)
        parts["conversion_lists"].append(row)
    # The attributes of member templates' declarations (the template's
    # symbol, its list's first entry).
    parts["function_template_attributes"], at = counted_rows(at, [("symbol", "var"), ("first", "ref")])
    # The instances other instances' definitions asked for: each one's
    # number and its requester's.
    parts["instance_request_count"] = at
    count, n = var(data, at)
    at += n
    parts["instance_requests"] = []
    for _ in range(count):
        parts["instance_requests"].append({"instance": at, "requester": skip_vars(at, 1)})
        at = skip_vars(at, 2)
    # The explicit specializations among the instances: their numbers.
    parts["specialized_count"] = at
    count, n = var(data, at)
    at += n
    parts["specialized"] = []
    for _ in range(count):
        parts["specialized"].append(at)
        at = skip_vars(at, 1)
    # The using-directives and inline members added to namespaces made
    # before the prefix: the namespace's entry, how many of each it had,
    # the directives (a reference, flags, two depths), the inline members.
    count = word(data, at)
    at += 4
    additions = []
    for _ in range(count):
        row = {"entry": at, "directives_before": skip_vars(at, 1), "inline_before": skip_vars(at, 2)}
        at = skip_vars(at, 3)
        directives = []
        for _ in range(word(data, at)):
            d = at + 4 if not directives else directives[-1]["end"]
            directives.append({"ref": d, "end": skip_vars(d + ref_size(data, d) + 1, 2)})
        at = directives[-1]["end"] if directives else at + 4
        row["directives"] = directives
        members = []
        n = word(data, at)
        at += 4
        for _ in range(n):
            members.append(at)
            at = skip_vars(at, 1)
        row["members"] = members
        additions.append(row)
    parts["additions"] = additions
    # The imports of the blocks: each one's kind, its scope, alias,
    # nominated namespace and entity, its position.
    count = word(data, at)
    at += 4
    block_imports = []
    for _ in range(count):
        row = {"kind": at}
        at += 1
        for field in ("scope", "alias", "nominated", "entity"):
            row[field] = at
            at += ref_size(data, at)
        at = skip_vars(at, 2)
        block_imports.append(row)
    parts["block_imports"] = block_imports
    # The fields anonymous unions hold: each its symbol's number and its
    # holder's.
    count = word(data, at)
    at += 4
    held = []
    for _ in range(count):
        held.append({"member": at, "holder": skip_vars(at, 1)})
        at = skip_vars(at, 2)
    parts["anonymous_held"] = held
    # Then the last entity number and the class scopes' count end it.
    assert at + 8 == payload + word(data, payload - 4), "the templates, additions and block imports do not end the section"
    parts["entry_starts"] = starts
    return parts, kinds, slots


def saved_state(decls, unit):
    """Compiles the unit from source and writes its header file; the
    object, the header file's body (without its checksum) and its layout."""
    with open(os.path.join(work, "decls.h"), "w") as f:
        f.write(decls)
    with open(os.path.join(work, "unit.c"), "w") as f:
        f.write(unit)
    if os.path.exists(os.path.join(work, "unit.pch")):
        os.remove(os.path.join(work, "unit.pch"))
    run(["unit.c", "-s", "plain.o"], work)
    run(["--create_pch=unit.pch", "unit.c", "-s", "create.o"], work)
    plain = open(os.path.join(work, "plain.o"), "rb").read()
    body = bytearray(open(os.path.join(work, "unit.pch"), "rb").read())[:-8]
    state_at, sections = state_sections(body)
    payload = sections[ENTITIES][1]
    parts, kinds, slots = layout(body, payload)
    return plain, body, state_at, sections, payload, parts, kinds, slots


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
routine = kinds.index(IEK_ROUTINE)
# A slot that refers to a saved type: aimed at the saved routine instead,
# with the kind it names changed to match (decoding takes it; the check of
# the restored pointers does not).
type_slot = next(s for s in slots if body[s["cls"]] == 2 and body[s["kind"]] == IEK_TYPE)


def use(damaged):
    with open(os.path.join(work, "damaged.pch"), "wb") as f:
        f.write(damaged + checksum(damaged).to_bytes(8, "little"))
    status, err = run(["--use_pch=damaged.pch", "--pch_verbose", "unit.c", "-s", "damaged.o"], work)
    same = status == 0 and open(os.path.join(work, "damaged.o"), "rb").read() == plain
    return status, err, same


def report_damage(name, damaged):
    status, err, same = use(damaged)
    said = [l.split(": ", 1)[-1] for l in err.splitlines() if "damaged.pch" in l or "does not fit" in l]
    print(f"{name}: {' / '.join(said)} | status={status} same-object={same}")


def report_damages(label, body, damages, payload=None, what=None):
    """The undamaged state restored, each damaged one refused, then (with
    `what`) every 23rd byte of the section inverted."""
    status, err, same = use(bytearray(body))
    print(f"{label}-undamaged: {'restored' if 'using precompiled' in err else err.strip()} | status={status} same-object={same}")
    for name, damaged in damages:
        report_damage(name, damaged)
    if what:
        invert_bytes(body, payload, what)


def varword(data, at):
    return var(data, at)[0]


# Each change: (offset, width in bytes or "var" for a number as var()
# reads, new value). The changes are made from the last one back, each
# number written in the bytes it needs, with the lengths of the entities
# section and the state made to match.
damages = [
    ("old-entries-other", [(parts["old_count"], 4, word(body, parts["old_count"]) + 1)]),
    ("entry-count-huge", [(parts["entry_count"], 4, 0x7FFFFFFF)]),
    ("entry-kind-unknown", [(parts["first_entry"], 1, 99)]),
    ("entry-size-other", [(parts["first_entry"] + 2, "var", varword(body, parts["first_entry"] + 2) + 8)]),
    ("slot-entry-out-of-range", [(slots[0]["step"], "var", 0xFFFF)]),
    ("slot-offset-misaligned", [(slots[0]["offset"], "var", varword(body, slots[0]["offset"]) + 4)]),
    ("slot-reference-out-of-range", [(type_slot["value"], "var", 0xFFFFFF)]),
    ("slot-kind-other", [(type_slot["kind"], 1, IEK_ROUTINE)]),
    ("pointer-to-other-kind", [(type_slot["kind"], 1, IEK_ROUTINE), (type_slot["value"], "var", routine)]),
    ("patch-entry-out-of-range", [(parts["first_patch"], 4, 0xFFFFFF)]),
    # The struct tag's symbol aimed at the enumeration's type.
    ("tag-of-other-kind", [(parts["symbols"][4], "var", varword(body, parts["symbols"][6]))]),
    # The patch moved to another word, which does not hold its former value.
    ("patch-word-other", [(parts["first_patch"] + 4, 4, word(body, parts["first_patch"] + 4) + 8)]),
    # The routine's name (its symbol's and its entry's, saved once) made
    # one no identifier is spelled as: the assembler took "ad\x9b".
    ("name-not-an-identifier", [(at + 6, 1, 0x9B) for at in range(payload, len(body))
                                if body[at:at + 8] == b"\x04\0\0\0add\0"]),
]
for name, changes in damages:
    damaged = bytearray(body)
    for at, width, value in sorted(changes, reverse=True):
        if width == "var":
            old = var(damaged, at)[1]
            new = put_var(value)
            damaged[at:at + old] = new
            for length_at in (payload - 4, state_at - 4):
                grown = word(damaged, length_at) + len(new) - old
                damaged[length_at:length_at + 4] = grown.to_bytes(4, "little")
        else:
            damaged[at:at + width] = value.to_bytes(width, "little")
    report_damage(name, damaged)


def invert_bytes(body, payload, what):
    section_end = payload + word(body, payload - 4)
    crashed = 0
    tried = 0
    for at in range(payload, section_end, 23):
        damaged = bytearray(body)
        damaged[at] ^= 0xFF
        status, err, same = use(damaged)
        tried += 1
        if status not in (0, 2) or "Internal" in err:
            crashed += 1
            print(f"byte {at - payload}: status={status} {err.strip()}")
        elif "\ufffd" in err:
            print(f"byte {at - payload}: {err.strip()}")
    print(f"{what}: {tried} tried, {crashed} crashed")


invert_bytes(body, payload, "every 23rd byte")

# Entries of the kinds attributes and constants beyond integers bring: a
# string constant, floating and complex values, attribute records. Their
# words are changed inside the packed entry, which is packed again.
DECLS = """extern int old(void) __attribute__((deprecated("use a\\0new one")));
extern int say(const char *, ...) __attribute__((__format__(__printf__, 1, 2), __nonnull__(1)));
extern void stop(void) __attribute__((__noreturn__));
enum { HALF = (int) 2.5, RE = (int) __real__ (2.0 + 3.0i) };
struct __attribute__((packed)) packed_s { char c; int i; };
"""
UNIT = ('#include "decls.h"\n'
        "int use(void) { if (!old()) stop(); return say(\"%d\", HALF + RE) + (int) sizeof(struct packed_s); }\n")
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
IEK_CONSTANT, IEK_ATTRIBUTE = 2, 76
CK_STRING, CK_FLOAT, CK_COMPLEX, CK_TEMPLATE_PARAM = 2, 3, 4, 12
AK_CLEANUP, AK_CONSTRUCTOR = 18, 22


def unpack_entry(data, at):
    """The words and tail bytes of the entry whose kind byte is at `at`,
    and where its packed bytes start and end."""
    size, n = var(data, at + 2)
    start = p = at + 2 + n
    words = [0] * (size // 8)
    for g in range(0, size // 8, 64):
        mask, n = var(data, p)
        p += n
        for k in range(64):
            if mask >> k & 1:
                words[g + k], n = var(data, p)
                p += n
    tail = bytes(data[p:p + size % 8])
    return words, tail, start, p + size % 8


def pack_entry(words, tail):
    out = bytearray()
    for g in range(0, len(words), 64):
        run_words = words[g:g + 64]
        out += put_var(sum(1 << k for k, w in enumerate(run_words) if w))
        for w in run_words:
            if w:
                out += put_var(w)
    return bytes(out) + tail


def entries_of(kind, test):
    for i, at in enumerate(parts["entry_starts"]):
        if kinds[i] == kind and test(unpack_entry(body, at)[0]):
            yield i, at


def with_words(at, change):
    """The state with the entry at `at` changed by change(words), the
    lengths of the entities section and the state made to match."""
    words, tail, start, end = unpack_entry(body, at)
    change(words)
    new = pack_entry(words, tail)
    damaged = bytearray(body)
    damaged[start:end] = new
    for length_at in (payload - 4, state_at - 4):
        grown = word(damaged, length_at) + len(new) - (end - start)
        damaged[length_at:length_at + 4] = grown.to_bytes(4, "little")
    return damaged


def set_byte(words, offset, value):
    w, b = divmod(offset, 8)
    words[w] = words[w] & ~(0xFF << 8 * b) | value << 8 * b


# A constant's kind is the byte at 116 (its flags word at 112), a string's
# length the word at 120; an attribute's kind is the byte at 8.
def constant_kind(kind):
    return lambda words: (words[14] >> 32) & 0xFF == kind


string_i, string_at = next(entries_of(IEK_CONSTANT, constant_kind(CK_STRING)))
float_i, float_at = next(entries_of(IEK_CONSTANT, constant_kind(CK_FLOAT)))
complex_i, complex_at = next(entries_of(IEK_CONSTANT, constant_kind(CK_COMPLEX)))
attribute_i, attribute_at = next(entries_of(IEK_ATTRIBUTE, lambda words: True))
text_slot = next(s for s in slots if body[s["cls"]] == 4 and
                 sum(varword(body, t["step"]) for t in slots[:slots.index(s) + 1]) == string_i)
complex_slot = next(s for s in slots if body[s["cls"]] == 2 and body[s["kind"]] == 29 and
                    sum(varword(body, t["step"]) for t in slots[:slots.index(s) + 1]) == complex_i)
entry_damages = [
    ("string-length-longer", with_words(string_at, lambda w: w.__setitem__(15, w[15] + 1))),
    ("string-length-zero", with_words(string_at, lambda w: w.__setitem__(15, 0))),
    ("string-made-template-parameter", with_words(string_at, lambda w: set_byte(w, 116, CK_TEMPLATE_PARAM))),
    ("float-made-string", with_words(float_at, lambda w: set_byte(w, 116, CK_STRING))),
    ("complex-made-string", with_words(complex_at, lambda w: set_byte(w, 116, CK_STRING))),
    ("attribute-made-cleanup", with_words(attribute_at, lambda w: set_byte(w, 8, AK_CLEANUP))),
    ("attribute-made-constructor", with_words(attribute_at, lambda w: set_byte(w, 8, AK_CONSTRUCTOR))),
]
# A string's text named as an identifier (its bytes are not spelled as
# one), and the complex value's slot aimed at the string constant.
damaged = bytearray(body)
damaged[text_slot["cls"]] = 3
entry_damages.append(("string-text-as-identifier", damaged))
damaged = bytearray(body)
damaged[complex_slot["kind"]] = IEK_CONSTANT
new = put_var(string_i)
old_len = var(damaged, complex_slot["value"])[1]
damaged[complex_slot["value"]:complex_slot["value"] + old_len] = new
for length_at in (payload - 4, state_at - 4):
    grown = word(damaged, length_at) + len(new) - old_len
    damaged[length_at:length_at + 4] = grown.to_bytes(4, "little")
entry_damages.append(("complex-value-aimed-at-a-constant", damaged))
report_damages("attributes-and-constants", body, entry_damages, payload, "every 23rd byte of attributes and constants")

# Routine bodies: each in the regions the prefix made, its function scope
# first among its entries, its routine's region word given when restored.
DECLS = """static inline int classify(int c) {
  static const char *const names[] = { "zero", "one" };
  switch (c) { case 0: return names[0][0]; case 1: return 20; default: break; }
  for (int i = 0; i < c; ++i) if (i == 5) goto out;
out:
  return c;
}
static int twice(int n) { return classify(n) + classify(n + 1); }
static inline int unused(int n) { return n - 1; }
static const int table[] = { 3, 5, 8 };
int *where = (int *) &table[1];
"""
UNIT = '#include "decls.h"\nint use(int a) { return twice(a) + classify(a) + table[a] + *where; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
bodies = parts["bodies"]
regions_made = word(body, parts["regions"] + 4)


def with_var(data, at, value):
    damaged = bytearray(data)
    old = var(damaged, at)[1]
    new = put_var(value)
    damaged[at:at + old] = new
    for length_at in (payload - 4, state_at - 4):
        grown = word(damaged, length_at) + len(new) - old
        damaged[length_at:length_at + 4] = grown.to_bytes(4, "little")
    return damaged


def with_word(data, at, value):
    damaged = bytearray(data)
    damaged[at:at + 4] = value.to_bytes(4, "little")
    return damaged


routine_at = parts["entry_starts"][varword(body, bodies[0]["routine"])]
# A swap of two bodies' routines, the later number written first.
swapped = with_var(body, bodies[1]["routine"], varword(body, bodies[0]["routine"]))
swapped = with_var(swapped, bodies[0]["routine"], varword(body, bodies[1]["routine"]))
body_damages = [
    ("body-routine-not-a-routine", with_var(body, bodies[0]["routine"], kinds.index(IEK_TYPE))),
    ("body-routine-out-of-range", with_var(body, bodies[0]["routine"], 0xFFFFFF)),
    ("body-first-moved", with_var(body, bodies[0]["first"], varword(body, bodies[0]["first"]) + 1)),
    ("body-count-beyond-entries", with_var(body, bodies[0]["count"], 0xFFFFFF)),
    ("body-region-beyond-those-made", with_var(body, bodies[0]["region"], regions_made + 1)),
    ("bodies-share-a-region", with_var(body, bodies[1]["region"], varword(body, bodies[0]["region"]))),
    ("regions-made-huge", with_word(body, parts["regions"] + 4, 0x7FFFFFFF)),
    ("regions-at-start-other", with_word(body, parts["regions"], word(body, parts["regions"]) + 1)),
    ("bodies-routines-swapped", swapped),
    # The routine's region word (at 96) given a region of its own.
    ("routine-region-set", with_words(routine_at, lambda w: w.__setitem__(12, w[12] | 3))),
    # A variable's initial value (an aggregate) and an address constant
    # made template parameters, and the address's base made a label's.
    ("aggregate-made-template-parameter",
     with_words(next(entries_of(IEK_CONSTANT, constant_kind(10)))[1], lambda w: set_byte(w, 116, CK_TEMPLATE_PARAM))),
    ("address-made-template-parameter",
     with_words(next(entries_of(IEK_CONSTANT, constant_kind(6)))[1], lambda w: set_byte(w, 116, CK_TEMPLATE_PARAM))),
    ("address-base-made-label",
     with_words(next(entries_of(IEK_CONSTANT, constant_kind(6)))[1], lambda w: set_byte(w, 120, 8))),
]
report_damages("bodies", body, body_damages, payload, "every 23rd byte of routine bodies")

# Entries made before the prefix that it completes in place: the struct the
# stdio builtins name defined (its type's and class supplement's words, its
# first field, its tag's class words, members entered in it) and builtins
# declared again with attributes (their marks, their attribute lists).
DECLS = """struct _IO_FILE { int _flags; char *_p; struct _IO_FILE *_chain; };
typedef struct _IO_FILE FILE;
extern FILE *stdout;
extern double __fabs(double) __attribute__((__const__, __nothrow__));
"""
UNIT = '#include "decls.h"\nint use(void) { return stdout->_flags + (int) sizeof(FILE) + (int) __fabs(-2.0); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
word_patches = parts["word_patches"]
# The struct's first field: the patch of the word at 168 of its type.
first_field = next(p for p in parts["patch_list"] if body[p["named"]] == 1 and word(body, p["offset"]) == 168)
struct_entry = word(body, first_field["entry"])
struct_words = [p for p in word_patches if varword(body, p["entry"]) == struct_entry]
kind_word = next(p for p in struct_words if varword(body, p["offset"]) == 112)
last_struct_word = struct_words[-1]
completion = parts["completions"][0]
made_pointer = with_var(body, last_struct_word["from"], 0)
made_pointer = with_var(made_pointer, last_struct_word["offset"], 168)
other_kind = with_var(body, first_field["to"] + 2, kinds.index(IEK_TYPE))
other_kind[first_field["to"] + 1] = IEK_TYPE
# The first field's patch made to clear the word (a null reference).
cleared = bytearray(body)
old_size = ref_size(cleared, first_field["to"])
cleared[first_field["to"]:first_field["to"] + old_size] = b"\0"
for length_at in (payload - 4, state_at - 4):
    grown = word(cleared, length_at) + 1 - old_size
    cleared[length_at:length_at + 4] = grown.to_bytes(4, "little")
completion_damages = [
    ("named-patch-cleared", cleared),
    ("word-patch-entry-out-of-range", with_var(body, word_patches[0]["entry"], 0xFFFFFF)),
    ("word-patch-former-value-other", with_var(body, word_patches[0]["from"], varword(body, word_patches[0]["from"]) + 1)),
    # A plain word's patch moved onto the first field's word: a pointer
    # the walker names, which no reference gives.
    ("word-patch-made-pointer", made_pointer),
    # The struct made another kind of type (its kind byte at 116).
    ("word-patch-type-kind-changed", with_var(body, kind_word["to"], varword(body, kind_word["to"]) ^ (1 << 32))),
    ("named-patch-aimed-at-other-kind", other_kind),
    ("named-patch-on-a-plain-word", with_word(body, first_field["offset"], 104)),
    ("completion-entry-other", with_var(body, completion, varword(body, completion) + 1)),
    ("completion-entry-out-of-range", with_var(body, completion, 0xFFFFFF)),
    ("old-member-of-another-class", with_var(body, parts["old_members"][0], varword(body, parts["old_members"][0]) + 1)),
]
report_damages("completions", body, completion_damages, payload, "every 23rd byte of completed entries")

# An alias request's name made one the assembly would not take (a quote).
DECLS = """int target_f(void) { return 4; }
extern int wr(void) __attribute__((weakref("real_wr")));
"""
UNIT = '#include "decls.h"\nint use(void) { return target_f() + (wr ? wr() : 0); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
quoted = bytearray(body)
# The request's name, counted with its NUL (the string constant's text
# counts one more).
name_at = bytes(body).index(b"\x08\0\0\0real_wr\0", payload) + 4
quoted[name_at + 4] = ord('"')
report_damages("aliases", body, [("alias-name-quoted", quoted)])

# Variable-length array parameters (the bound expression a slot of its own,
# which the walker does not name), a vector typedef (the vector types are
# made before the prefix, for the builtins), and ifunc requests beside a
# variable's alias.
DECLS = """extern int sum(int n, int a[n]);
typedef int v4 __attribute__((vector_size(16)));
extern v4 scale(v4);
int impl(void);
static void *resolve_impl(void) { return impl; }
int chosen(void) __attribute__((ifunc("resolve_impl")));
int target_v = 3;
extern int alias_v __attribute__((alias("target_v")));
"""
UNIT = ('#include "decls.h"\nint impl(void) { return 2; }\n'
        "int use(int *p) { v4 a = {1, 2, 3, 4}; a = scale(a); return sum(2, p) + a[1] + chosen() + alias_v; }\n")
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
IEK_EXPR_NODE = 13
TK_ARRAY = 8
AK_ALIAS, AK_IFUNC = 14, 31


# A type's kind is the byte at 116; an array's bound flags the byte at 176,
# its flags the byte at 177 (1: variable length), its bound the word at 200.
def type_kind(kind):
    return lambda words: (words[14] >> 32) & 0xFF == kind


vla_i, vla_at = next(entries_of(IEK_TYPE, lambda w: type_kind(TK_ARRAY)(w) and (w[22] >> 8) & 1))
bound_slot = next(s for s in slots if varword(body, s["offset"]) == 200 and
                  sum(varword(body, t["step"]) for t in slots[:slots.index(s) + 1]) == vla_i)
assert body[bound_slot["kind"]] == IEK_EXPR_NODE
aimed = with_var(body, bound_slot["value"], kinds.index(IEK_TYPE))
aimed[bound_slot["kind"]] = IEK_TYPE
alias_request = next(q for q in parts["requests"] if body[q["kind"]] == AK_ALIAS)
made_ifunc = bytearray(body)
made_ifunc[alias_request["kind"]] = AK_IFUNC
vla_damages = [
    # The bound given in the entry's plain bytes, not by its slot.
    ("vla-bound-in-plain-bytes", with_words(vla_at, lambda w: w.__setitem__(25, 0x10000))),
    ("vla-bound-aimed-at-a-type", aimed),
    # No longer of variable length: an expression bound the walker names.
    ("vla-flag-cleared", with_words(vla_at, lambda w: set_byte(w, 177, (w[22] >> 8) & 0xFE))),
    # A variable's alias made an ifunc, which only a routine may have.
    ("variable-alias-made-ifunc", made_ifunc),
]
report_damages("vla-vector-ifunc", body, vla_damages, payload, "every 23rd byte of vla, vector and ifunc entries")

# A C++ prefix: extern "C" blocks, bool and wchar_t, references, default
# arguments, inline and constexpr routines, a throw() list and a noexcept
# condition.
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti+exceptions", "--c++11", "-g"]
DECLS = """extern "C" { typedef unsigned long size_type; int c_routine(int); extern int counter; }
enum class colour : short { red, green = 4 };
int over(int);
int over(double);
extern bool flag(wchar_t);
int f(int a, int b = 3) throw(int, char *);
int g() noexcept;
int& ref(int&);
constexpr int squared(int x) { return x * x; }
inline int twice(int x) { return 2 * x; }
"""
UNIT = ('#include "decls.h"\n'
        "int use(int a) { int arr[squared(2)]; arr[0] = a; return c_routine(a) + counter + flag(L'x') + f(a) + g() +\n"
        "  ref(a) + twice(arr[0]) + (int) sizeof(size_type) + (int) colour::green + over(a) + over(1.0); }\n")
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
IEK_EXCEPTION_SPECIFICATION = 9
# A throw() list's flags (the byte at 0) made a noexcept constant's: the
# walker reads its operand as a constant, which the slot does not give.
throw_i, throw_at = next(entries_of(IEK_EXCEPTION_SPECIFICATION, lambda w: w[0] & 0xFF == 0))
# A scoped enumerator's symbol made a variable's (its kind byte), and the
# enumeration made unscoped (the byte at 169 of its type: its scope is then
# read as its first enumerator).
enumerator = next(m for m in parts["symbol_list"] if m["placement"] == 5)
made_variable = bytearray(body)
made_variable[enumerator["start"]] = 7
scoped_i, scoped_at = next(entries_of(IEK_TYPE, lambda w: type_kind(2)(w) and (w[21] >> 8) & 0x10))
# An overload set's newest routine made its own next one (a chain that
# loops), and the set standing for the first symbol, no routine of a set.
SK_OVERLOADED_FUNCTION = 17
newest = next(i for i, m in enumerate(parts["symbol_list"]) if m["placement"] == 6)
overload_set = next(m for m in parts["symbol_list"] if m["kind"] == SK_OVERLOADED_FUNCTION)
cxx_damages = [
    ("overload-chain-loops", with_var(body, parts["symbol_list"][newest]["next"], newest + 1)),
    ("overload-set-of-no-routine", with_var(body, overload_set["data"] + 2, 0)),
    ("throw-list-made-noexcept-constant", with_words(throw_at, lambda w: set_byte(w, 0, 1))),
    ("enumerator-made-variable", made_variable),
    ("scoped-enum-made-unscoped", with_words(scoped_at, lambda w: set_byte(w, 169, (w[21] >> 8) & 0xEF))),
]
report_damages("c++", body, cxx_damages, payload, "every 23rd byte of c++ entries")

# Named namespaces, nested and reopened, holding the saved kinds.
DECLS = """namespace lib {
typedef long length;
int f(int);
extern int counter;
namespace inner { int g(int); inline int h(int a) { return a + 1; } }
inline namespace v1 { int in_v1(int); }
}
int f(int);
namespace other { using namespace lib::inner; }
namespace lib { int k(int); }
using namespace other;
namespace li = lib::inner;
namespace la = li;
namespace other2 { using lib::k; }
int f(double);
namespace other3 { using ::f; }
"""
UNIT = ('#include "decls.h"\n'
        "int use(int a) { lib::length n = 2; return lib::f(a) + lib::counter + lib::inner::g(a) + lib::inner::h(a) +\n"
        "  lib::k(a) + ::f(a) + (int) n + lib::in_v1(a) + other::g(a) + g(a) + la::g(a) + other2::k(a) + other3::f(1.0); }\n")
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
IEK_NAMESPACE, IEK_SCOPE, SK_NAMESPACE = 30, 25, 21
outer_i, outer_at = next(entries_of(IEK_NAMESPACE, lambda w: True))
inner_i = [i for i, k in enumerate(kinds) if k == IEK_NAMESPACE][1]
member = next(m for m in parts["symbol_list"] if m["placement"] == 4)
namespace_symbol = next(m for m in parts["symbol_list"] if m["kind"] == SK_NAMESPACE)
# The outer namespace's scope word (at 104) aimed at the inner one's scope.
scope_slot = next(t for t in slots if varword(body, t["offset"]) == 104 and
                  sum(varword(body, u["step"]) for u in slots[:slots.index(t) + 1]) == outer_i)
inner_scope_slot = next(t for t in slots if varword(body, t["offset"]) == 104 and
                        sum(varword(body, u["step"]) for u in slots[:slots.index(t) + 1]) == inner_i)
names_flags = bytearray(body)
names_flags[namespace_symbol["names_flags"]] = 2
# The second alias (its byte at 96 set) named by itself: a chain that loops.
aliases = [i for i, at in enumerate(parts["entry_starts"])
           if kinds[i] == IEK_NAMESPACE and unpack_entry(body, at)[0][12] & 0xFF == 1]
alias_slot = next(t for t in slots if varword(body, t["offset"]) == 104 and
                  sum(varword(body, u["step"]) for u in slots[:slots.index(t) + 1]) == aliases[-1])
# The directive of "other" (nominating lib::inner) made implicit, and aimed
# at a routine.
directive = next(m for m in parts["symbol_list"] if m["kind"] == SK_NAMESPACE and m["directives"])["directives"][0]
made_implicit = bytearray(body)
made_implicit[directive["flags"]] |= 4
aimed_at_routine = with_var(body, directive["ref"] + 2, kinds.index(IEK_ROUTINE))
aimed_at_routine[directive["ref"] + 1] = IEK_ROUTINE
namespace_damages = [
    # The namespace made an alias (the byte at 96): its scope word is then
    # the namespace it names, which the walker does not name.
    ("namespace-made-alias", with_words(outer_at, lambda w: set_byte(w, 96, 1))),
    # A namespace's member entered in a routine.
    ("member-of-a-routine", with_var(body, member["parent"], kinds.index(IEK_ROUTINE) + 1)),
    # The outer namespace's symbol standing for the inner namespace: that
    # one is then two symbols', the outer none's.
    ("namespace-symbol-for-another", with_var(body, namespace_symbol["data"] + 2, inner_i)),
    # The outer namespace's scope the inner one's, which belongs to another.
    ("scope-of-another-namespace", with_var(body, scope_slot["value"], varword(body, inner_scope_slot["value"]))),
    # The names' list flags beyond the one kept.
    ("names-flags-other", names_flags),
    ("alias-chain-loops", with_var(body, alias_slot["value"], aliases[-1])),
    # The using-declaration naming the namespace's symbol (it may name an
    # entity's only).
    ("using-declaration-of-a-namespace", with_var(body, next(m for m in parts["symbol_list"] if m["kind"] == 22)["data"] + 2,
                                                  parts["symbol_list"].index(namespace_symbol))),
    ("directive-made-implicit", made_implicit),
    ("directive-aimed-at-a-routine", aimed_at_routine),
    # The file cut in the middle of its symbols, resealed.
    ("cut-in-the-symbols", bytearray(body[:namespace_symbol["names_flags"]])),
]
report_damages("namespaces", body, namespace_damages, payload, "every 23rd byte of namespace entries")

# Classes: bases (virtual too), virtual functions, constructors and an
# implicit virtual destructor, a nested class, static and private members,
# member typedefs and enumerations, an overloaded member and friends.
DECLS = """struct base { virtual ~base() {} virtual int f() const { return 1; } int b; base() : b(2) {} };
struct derived : virtual base { int f() const override { return 3 + b; } };
class shape {
  friend int peek(const shape&);
  friend int poke(shape&, int);
  int secret;
public:
  struct corner { int x, y; };
  typedef corner point;
  enum side { left = 1, right };
  static int count;
  shape(int s) : secret(s) {}
  shape(const shape& o) : secret(o.secret + 1) {}
  int area(int k) const { return secret * k; }
  int area() const { return secret; }
};
"""
UNIT = ('#include "decls.h"\nint shape::count;\nint peek(const shape& s) { return s.secret; }\n'
        "int poke(shape& s, int v) { return s.secret = v; }\n"
        "int use() { derived d; base& r = d; shape s(2), t(s); shape::point p{1, 2};\n"
        "  return r.f() + peek(t) + poke(s, 3) + s.area(2) + s.area() + p.y + shape::right + shape::count; }\n")
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
SK_CLASS, SK_FIELD = 4, 8
classes = [m for m in parts["symbol_list"] if m["kind"] == SK_CLASS]
with_constructor = next(m for m in classes if varword(body, m["specials"]))
field = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == SK_FIELD)
friend = next(i for i, m in enumerate(parts["symbol_list"]) if m["placement"] == 8)
recorded = next(m for m in classes if body[m["has_record"]])


def specials_with(symbol, k, value):
    """The class's k-th special member's number made value."""
    at = symbol["specials"]
    for _ in range(k):
        at += var(body, at)[1]
    return with_var(body, at, value)


mark_other = bytearray(body)
mark_other[recorded["marks"]] = 2
member = next(m for m in parts["symbol_list"] if m["placement"] == 1 and m["kind"] != SK_FIELD)
class_damages = [
    # The constructor and the destructor aimed at a data member.
    ("constructor-aimed-at-a-field", specials_with(with_constructor, 0, field + 1)),
    ("destructor-aimed-at-a-field", specials_with(classes[0], 2, field + 1)),
    # A friend's record made its own next one (lookup would follow it for ever).
    ("friend-chain-loops", with_var(body, parts["symbol_list"][friend]["next"], friend + 1)),
    # A record's mark neither set nor clear.
    ("special-record-mark-other", mark_other),
    # An implicit member's symbol a data member's.
    ("implicit-member-a-field", with_var(body, recorded["implicit"], field + 1)),
    # A member function's class a routine.
    ("member-of-a-routine", with_var(body, member["parent"], kinds.index(IEK_ROUTINE) + 1)),
]
report_damages("classes", body, class_damages, payload, "every 23rd byte of class entries")

# Operator and conversion functions: a conversion function's name row
# aimed past the rows, and its name made another row's text.
DECLS = """struct vec { int x; bool operator<(const vec& o) const { return x < o.x; } };
inline int operator+(vec a, int b) { return a.x + b; }
struct two { operator int() const { return 1; } operator long() const { return 2; } };
"""
UNIT = '#include "decls.h"\nint use() { vec a{1}; two t; return (a < a) + (a + 2) + (int) t + (long) t; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
conversion = next(m for m in parts["symbol_list"] if body[m["start"] + 2] == 0xFE)
# After the name's number, the row.
row_at = conversion["start"] + 3 + var(body, conversion["start"] + 3)[1]
operator_damages = [
    ("conversion-row-past-the-rows", with_var(body, row_at, 7)),
    ("conversion-row-of-another-name", with_var(body, row_at, 1 - varword(body, row_at))),
    ("conversion-made-plain-name", bytearray(body[:conversion["start"] + 2]) + b"\xff" + body[conversion["start"] + 3:]),
]
report_damages("operators", body, operator_damages, payload, "every 23rd byte of operator entries")

# Inheriting constructors: an inherited constructor's routine aimed at a
# type, two of them given in the wrong order, its base made a routine.
DECLS = """struct B { int a; B(int x) : a(x) {} B(int x, int y) : a(x + y) {} };
struct D : B { using B::B; };
"""
UNIT = '#include "decls.h"\nint use() { D d(1), e(2, 3); return d.a + e.a; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
inherited = parts["inherited"]
inherited_damages = [
    ("inherited-routine-a-type", with_var(body, inherited[0]["routine"], varword(body, inherited[0]["base"] + 2))),
    ("inherited-out-of-order", with_var(body, inherited[1]["routine"], varword(body, inherited[0]["routine"]))),
    ("inherited-base-a-routine", bytearray(body[:inherited[0]["base"] + 1]) + bytes([IEK_ROUTINE]) + body[inherited[0]["base"] + 2:]),
]
report_damages("inherited", body, inherited_damages, payload, "every 23rd byte of inheriting entries")

# Names added to std and __cxxabiv1, made before the prefix, and the
# predeclared type-information classes defined: a member of std entered
# in an entry made before the prefix that is no namespace, or past those
# entries; a type-information class's number past the classes, two of
# them in the wrong order, one aimed at a routine.
DECLS = """namespace std { class type_info { public: virtual ~type_info(); const char* name() const { return n; } protected: const char* n; };
int twice(int); struct nothrow_t { }; extern const nothrow_t nothrow; namespace inner { int deep(int); } }
namespace __cxxabiv1 { class __class_type_info { public: virtual ~__class_type_info(); }; int helper(int); }
inline int in_std(int x) { return std::twice(x) + std::inner::deep(x); }
"""
UNIT = ('#include "decls.h"\nstruct B { virtual ~B() {} };\nstruct D : B { };\n'
        "int use(B* p) { return typeid(*p).name()[0] + (dynamic_cast<D*>(p) != 0) + in_std(1) + __cxxabiv1::helper(2); }\n")
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
std_member = next(m for m in parts["symbol_list"] if m["placement"] == 9)
rtti = parts["rtti"]
std_damages = [
    ("std-member-in-another-entry", with_var(body, std_member["parent"], 1)),
    ("std-member-past-the-entries", with_var(body, std_member["parent"], 1 << 20)),
    ("rtti-class-past-the-classes", with_var(body, rtti[0]["number"], 11)),
    ("rtti-classes-out-of-order", with_var(body, rtti[1]["number"], varword(body, rtti[0]["number"]))),
    ("rtti-class-a-routine", with_var(body, rtti[0]["entry"], kinds.index(IEK_ROUTINE))),
]
report_damages("std", body, std_damages, payload, "every 23rd byte of std entries")

# Closures' records: a closure aimed at a type that is no closure, or at
# another's class; a call operator of another closure; two closures of
# one context given one number; a capture's member made another's; a
# default member initializer's closure capturing more than "this"; marks
# past the marks; a context made a type; a default constructor of another
# closure.
DECLS = """struct holder { int k = 2; int m = [this] { return k; }(); holder() {} };
inline int f(int a) { auto one = [a] { return a; }; auto two = [&a](int b) { return a + b; }; return one() + two(1); }
inline int (*g())(int) { return [](int x) { return x; }; }
"""
UNIT = '#include "decls.h"\nint use(int a) { holder h; return h.m + f(a) + g()(a); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
closures = parts["closures"]
member = next(k for k in closures if k["captures"] and body[k["captures"][0]["flags"]] & 1 and body[k["field"]] == 2)
one, two = [k for k in closures if k["captures"] and k is not member][:2]
converted = next(k for k in closures if k["conversions"])


def ref_value(item, name):
    return item[name] + 2


def with_byte(data, at, value):
    damaged = bytearray(data)
    damaged[at] = value
    return damaged


closure_damages = [
    ("closure-not-a-closure", with_var(body, ref_value(one, "closure"), kinds.index(IEK_TYPE))),
    ("closure-of-another", with_var(body, ref_value(two, "closure"), varword(body, ref_value(one, "closure")))),
    ("closure-call-operator-of-another", with_var(body, ref_value(two, "call_operator"), varword(body, ref_value(one, "call_operator")))),
    ("closures-share-a-number", with_var(body, two["number"], varword(body, one["number"]))),
    ("closure-capture-of-another", with_var(body, ref_value(two["captures"][0], "field"), varword(body, ref_value(one["captures"][0], "field")))),
    ("member-closure-captures-more", with_byte(body, member["captures"][0]["flags"], body[member["captures"][0]["flags"]] & ~1)),
    ("closure-marks-past-the-marks", with_byte(body, one["flags"], 16)),
    ("closure-context-a-type", with_byte(body, one["context"] + 1, IEK_TYPE)),
    ("closure-constructor-of-another", with_var(body, ref_value(two, "constructor"), varword(body, ref_value(converted, "constructor")))),
]
report_damages("closures", body, closure_damages, payload, "every 23rd byte of closure entries")

# A generic lambda's part: a call operator of another closure, one given
# twice, a parameter's mark past the marks, the pack past the parameters,
# a local name past the symbols, a captured variable's symbol given to a
# capture of "this".
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti+exceptions", "--c++14", "-g"]
DECLS = """inline auto by_copy(int k) { return [=](auto x) { return x + k; }; }
struct box { int v; auto getter() const { return [this](auto m) { return v * m; }; } };
inline int f(int a) { return by_copy(a)(1) + by_copy(a)(2L) + box{a}.getter()(2); }
inline int g(int a) { auto plain = [a] { return a; }; return plain(); }
"""
UNIT = '#include "decls.h"\nint use(int a) { return f(a) + by_copy(a)(1.5) + g(a); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
closures = parts["closures"]
copier = next(k for k in closures if "generic" in k and len(k["generic"]["instances"]) == 2)
member = next(k for k in closures if "generic" in k and k is not copier)
plain_closure = next(k for k in closures if "generic" not in k)
instances = copier["generic"]["instances"]
generic_damages = [
    ("generic-call-operator-of-another", with_var(body, instances[0] + 2, varword(body, ref_value(plain_closure, "call_operator")))),
    ("generic-call-operator-twice", with_var(body, instances[1] + 2, varword(body, instances[0] + 2))),
    ("generic-parameter-mark-past-the-marks", with_byte(body, copier["generic"]["params"][0]["deduced"], 2)),
    ("generic-pack-past-the-parameters", with_var(body, copier["generic"]["pack"], 5)),
    ("generic-local-name-past-the-symbols", with_var(body, copier["generic"]["local_names"][0], 1 << 20)),
    ("generic-this-capture-given-a-variable", with_var(body, member["captures"][0]["symbol"],
                                                        varword(body, copier["captures"][0]["symbol"]))),
]
report_damages("generic-closures", body, generic_damages, payload, "every 23rd byte of generic closure entries")
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti+exceptions", "--c++11", "-g"]

# Inline namespaces and using-directives added to std and __cxxabiv1: a
# row's namespace aimed at an entry made before the prefix that is no
# namespace, or past those entries, or at the other row's namespace; the
# count of directives std had made other; a directive aimed at a routine;
# an inline member aimed at a routine's symbol, or at a namespace nested
# in the inline one.
DECLS = """namespace std { inline namespace __cxx11 { int f(int); namespace detail { int g(int); } } }
namespace std { namespace __debug { int dbg(int); } using namespace __debug; }
namespace __cxxabiv1 { inline namespace v { int abi(int); } }
"""
UNIT = '#include "decls.h"\nint use(int a) { return std::f(a) + std::dbg(a) + std::detail::g(a) + __cxxabiv1::abi(a); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
std_row = next(r for r in parts["additions"] if r["directives"] and len(r["directives"]) == 2)
other_row = next(r for r in parts["additions"] if r is not std_row)
directive = std_row["directives"][1]
aimed_at_routine = with_var(body, directive["ref"] + 2, kinds.index(IEK_ROUTINE))
aimed_at_routine[directive["ref"] + 1] = IEK_ROUTINE
routine_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == 11)
nested = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == SK_NAMESPACE and m["placement"] == 4)
addition_damages = [
    ("addition-in-another-entry", with_var(body, std_row["entry"], 1)),
    ("addition-past-the-entries", with_var(body, std_row["entry"], 1 << 20)),
    ("additions-share-a-namespace", with_var(body, other_row["entry"], varword(body, std_row["entry"]))),
    ("addition-directives-before-other", with_var(body, std_row["directives_before"], varword(body, std_row["directives_before"]) + 1)),
    ("addition-directive-aimed-at-a-routine", aimed_at_routine),
    ("inline-member-a-routine", with_var(body, std_row["members"][0], routine_symbol)),
    ("inline-member-a-nested-namespace", with_var(body, std_row["members"][0], nested)),
]
report_damages("additions", body, addition_damages, payload, "every 23rd byte of namespace additions")

# Routine bodies that throw, catch, make objects with new and declare
# variables in conditions: a throw's type aimed at a routine, a handler's
# next one aimed at a statement, a new's type aimed at a routine, a
# condition's scope aimed at a throw, a local variable-length array's
# dimension's type aimed at a routine (each slot's kind changed to match:
# decoding takes it, the check of the restored pointers does not).
IEK_HANDLER, IEK_STATEMENT, IEK_NEW_DELETE, IEK_THROW, IEK_CONDITION = 19, 23, 50, 52, 53
DECLS = """struct error { int code; error(int c) : code(c) {} ~error() {} };
inline int risky(int a) { if (a < 0) throw error(-a); error* p = new error(a); int r = p->code; delete p; return r; }
inline int guarded(int a) { try { return risky(a); } catch (const error& e) { return e.code; } catch (int) { return 0; } }
inline int cond(int a) { if (int b = a * 2) return b; return 0; }
inline int local_vla(int n) { int v[n]; v[0] = n; return v[0] + (int) sizeof v; }
"""
UNIT = '#include "decls.h"\nint use(int a) { return guarded(a) + cond(a) + local_vla(a); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
entry = 0
for s in slots:
    entry += varword(body, s["step"])
    s["entry"] = entry


def slot_aimed(owner_kind, target_kind, new_kind):
    """The first slot of an entry of owner_kind naming a target_kind entry,
    aimed at the first entry of new_kind."""
    s = next(s for s in slots if kinds[s["entry"]] == owner_kind and body[s["cls"]] == 2 and body[s["kind"]] == target_kind)
    damaged = with_var(body, s["value"], kinds.index(new_kind))
    damaged[s["kind"]] = new_kind
    return damaged


exception_damages = [
    ("throw-type-a-routine", slot_aimed(IEK_THROW, IEK_TYPE, IEK_ROUTINE)),
    ("handler-next-a-statement", slot_aimed(IEK_HANDLER, IEK_HANDLER, IEK_STATEMENT)),
    ("new-type-a-routine", slot_aimed(IEK_NEW_DELETE, IEK_TYPE, IEK_ROUTINE)),
    ("condition-scope-a-throw", slot_aimed(IEK_CONDITION, IEK_SCOPE, IEK_THROW)),
    ("vla-dimension-type-a-routine", slot_aimed(34, IEK_TYPE, IEK_ROUTINE)),
]
report_damages("exceptions", body, exception_damages, payload, "every 23rd byte of throwing bodies")

# Default member initializers: the field aimed at the class's type, the
# class made a routine, a token's kind past the kinds, the end token made
# another kind, an identifier given a constant's payload, a literal's type made a
# routine, a string literal's length past the section.
DECLS = """struct S { int a = 1 + 2; double d{2.5}; const char* p = "ab"; int b = a; };
"""
UNIT = '#include "decls.h"\nint use() { S s; return s.a + (int) s.d + s.p[1] + s.b; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
inits = parts["initializers"]
first = inits[0]
string_token = next(t for i in inits for t in i["tokens"] if t.get("constant") == 2)
name_token = next(t for i in inits for t in i["tokens"] if t["payload"] == 1)
initializer_damages = [
    ("initializer-field-a-type", with_var(body, first["field"], varword(body, first["cls"] + 2))),
    ("initializer-class-a-routine", bytearray(body[:first["cls"] + 1]) + bytes([IEK_ROUTINE]) + body[first["cls"] + 2:]),
    ("token-kind-past-the-kinds", with_var(body, first["tokens"][0]["kind"], 5000)),
    ("end-token-made-another", with_var(body, first["tokens"][-1]["kind"], varword(body, first["tokens"][0]["kind"]))),
    ("identifier-given-constant", bytearray(body[:name_token["payload_at"]]) + b"\x02" + body[name_token["payload_at"] + 1:]),
    ("literal-type-a-routine", bytearray(body[:string_token["type"] + 1]) + bytes([IEK_ROUTINE]) + body[string_token["type"] + 2:]),
    ("string-length-past-the-end", with_var(body, string_token["length"], 0x7FFFFF)),
]
report_damages("initializers", body, initializer_damages, payload, "every 23rd byte of initializer entries")

# Function templates and the instances a routine of the prefix asked for:
# a template's symbol made another's or past the symbols, its type made a
# routine, its header's entry the other template's, a parameter made a
# template template parameter or a type parameter left without its type,
# the marks and the kinds of definition and of tokens past theirs, a
# template's token kind past the kinds; an instance's symbol made its
# template's, one instance given to both templates, queued twice, queued
# though unmarked, the queue cut short.
DECLS = """template <class T> T twice(T a) { return a + a; }
namespace lib { template <class T, int N = 3> T times(T a); }
template <class T, int N> T lib::times(T a) { return twice(a) * N; }
inline int g(int a) { return twice(a) + lib::times(a) + lib::times<long, 2>(a); }
"""
UNIT = '#include "decls.h"\nint use(int a) { return twice(a) + lib::times(a) + lib::times<long, 2>(a) + lib::times<char, 1>(a) + g(a); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
templates = parts["templates"]
first, second = templates
assert second["definition"] and body[second["definition"]] == 2


def with_bytes(data, at, old, new):
    """The old bytes at `at` replaced by new, the lengths made to match."""
    damaged = bytearray(data[:at]) + new + data[at + old:]
    for length_at in (payload - 4, state_at - 4):
        grown = word(damaged, length_at) + len(new) - old
        damaged[length_at:length_at + 4] = grown.to_bytes(4, "little")
    return damaged


type_ref = first["header"]["params"][0]["refs"][0]
marks_at = first["header"]["params"][0]["kind"] + 1
template_damages = [
    ("template-symbol-of-another", with_var(body, first["symbol"], varword(body, first["symbol"]) + 1)),
    ("template-symbol-past-the-symbols", with_var(body, second["symbol"], 1 << 20)),
    ("templates-out-of-order", with_var(body, second["symbol"], varword(body, first["symbol"]))),
    ("template-type-a-routine", bytearray(body[:first["type"] + 1]) + bytes([IEK_ROUTINE]) + body[first["type"] + 2:]),
    ("template-entry-of-the-other", with_var(body, first["header"]["entry"] + 2, varword(body, second["header"]["entry"] + 2))),
    ("parameter-made-template-template",
     bytearray(body[:first["header"]["params"][0]["kind"]]) + b"\x03" + body[first["header"]["params"][0]["kind"] + 1:]),
    ("type-parameter-without-its-type", with_bytes(body, type_ref, ref_size(body, type_ref), b"\x00")),
    ("template-marks-past-the-marks", bytearray(body[:first["flags"]]) + b"\x20" + body[first["flags"] + 1:]),
    ("definition-kind-past-the-kinds", bytearray(body[:first["definition"]]) + b"\x03" + body[first["definition"] + 1:]),
    ("definition-header-of-the-declaration", with_var(body, second["definition_header"]["entry"] + 2,
                                                       varword(body, second["header"]["entry"] + 2))),
    ("template-token-past-the-kinds", with_var(body, first["header"]["tokens"][0]["kind"], 5000)),
    # The instances: one's symbol made the template's own, one given to
    # both templates, one queued twice, one queued that is not, the queue
    # cut short.
    ("instance-symbol-the-template", with_var(body, first["instances"][0]["symbol"], varword(body, first["symbol"]))),
    ("instance-of-both-templates", with_var(body, second["instances"][0]["symbol"], varword(body, first["instances"][0]["symbol"]))),
    ("instance-queued-twice", with_var(body, parts["pending"][1], varword(body, parts["pending"][0]))),
    ("instance-queued-unmarked", bytearray(body[:first["instances"][0]["flags"]]) + b"\x02" + body[first["instances"][0]["flags"] + 1:]),
    ("queue-cut-short", with_var(body, parts["pending_count"], len(parts["pending"]) - 1)),
    # A parameter's marks: a pack given a default, a mark past the marks.
    ("pack-with-a-default", bytearray(body[:marks_at]) + b"\x03" + body[marks_at + 1:]),
    ("parameter-marks-past-the-marks", bytearray(body[:marks_at]) + b"\x10" + body[marks_at + 1:]),
    ("instance-defined-without-a-body",
     bytearray(body[:first["instances"][0]["flags"]]) + bytes([body[first["instances"][0]["flags"]] | 4]) +
     body[first["instances"][0]["flags"] + 1:]),
]
report_damages("templates", body, template_damages, payload, "every 23rd byte of template entries")

# Class templates: a template's symbol made another's, two out of order,
# its class key past the keys, a namespace's template given no namespace
# (its symbol is the namespace's member), its header's entry the other
# template's, its definition's kind past the kinds and its definition's
# header the declaration's; a member defined outside given a name past the
# names, its name token past its header's tokens and its header's entry
# the template's own; a partial specialization's member given a partial
# specialization past them, a partial specialization's header on the
# template's entry and its arguments aimed at a type.
DECLS = """template <class T, int N = 2> struct box { T v[N]; T get() const; static int count; };
template <class T, int N> T box<T, N>::get() const { return v[N - 1]; }
template <class T, int N> int box<T, N>::count = N;
template <class T> struct box<T*, 1> { T* p; T get() const; };
template <class T> T box<T*, 1>::get() const { return *p; }
namespace lib { template <class K, class V = int> struct entry; }
template <class K, class V> struct lib::entry { K k; V v; V value() const { return v + box<V>::count; } };
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { box<int> b = {{a, 2}}; lib::entry<char> e = {1, a}; box<int*, 1> p = {&a};\n'
        '  return b.get() + e.value() + box<long, 3>::count + p.get(); }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
first, second = parts["class_templates"]
member = first["members"][0]
assert second["definition"] and body[second["definition"]] == 2 and len(first["members"]) == 3
partial = first["partials"][0]
class_template_damages = [
    ("class-template-symbol-of-another", with_var(body, first["symbol"], varword(body, first["symbol"]) + 1)),
    ("class-templates-out-of-order", with_var(body, second["symbol"], varword(body, first["symbol"]))),
    ("class-key-past-the-keys", bytearray(body[:first["key"]]) + b"\x63" + body[first["key"] + 1:]),
    ("namespace-template-given-none", with_bytes(body, second["home"], ref_size(body, second["home"]), b"\x00")),
    ("class-template-entry-of-the-other",
     with_var(body, first["header"]["entry"] + 2, varword(body, second["header"]["entry"] + 2))),
    ("class-definition-kind-past-the-kinds", bytearray(body[:first["definition"]]) + b"\x03" + body[first["definition"] + 1:]),
    ("class-definition-of-the-declaration", with_var(body, second["definition_header"]["entry"] + 2,
                                                     varword(body, second["header"]["entry"] + 2))),
    ("member-name-past-the-names", with_var(body, member["name"], 1 << 20)),
    ("member-name-token-past-the-tokens", with_var(body, member["name_token"], len(member["header"]["tokens"]) + 1)),
    ("member-header-the-template's", with_var(body, member["header"]["entry"] + 2, varword(body, first["header"]["entry"] + 2))),
    ("member-of-a-partial-past-the-partials", with_var(body, first["members"][2]["partial"], 2)),
    ("member-template-mark-past-the-marks",
     bytearray(body[:member["member_template"]]) + b"\x02" + body[member["member_template"] + 1:]),
    ("partial-header-the-template's", with_var(body, partial["header"]["entry"] + 2, varword(body, first["header"]["entry"] + 2))),
    ("partial-arguments-a-type", bytearray(body[:partial["pattern"] + 1]) + bytes([IEK_TYPE]) + body[partial["pattern"] + 2:]),
]
report_damages("class-templates", body, class_template_damages, payload, "every 23rd byte of class template entries")

# Member classes and members of nested classes defined outside: a member
# class's mark past the marks, a member class given a name token, a
# member function marked a member class, a nested class's name past the
# names and a nested member's name taken away (only a named member is
# nested: a nested class's constructor is made for every instance).
DECLS = """template <class T> struct list { struct node; struct cell { T v; T get() const; cell(T a); }; node* head; };
template <class T> struct list<T>::node { T v; node* next; };
template <class T> T list<T>::cell::get() const { return v; }
template <class T> list<T>::cell::cell(T a) : v(a) {}
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { list<int>::node n = {a, 0}; list<int> l = {&n}; list<long>::cell c(2);\n'
        '  return l.head->v + (int) c.get(); }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
node, get = parts["class_templates"][0]["members"][:2]
assert body[node["member_class"]] == 1 and not get["nested"] is None and len(get["nested"]) == 1
member_nesting_damages = [
    ("member-class-mark-past-the-marks", bytearray(body[:node["member_class"]]) + b"\x02" + body[node["member_class"] + 1:]),
    ("member-class-given-a-name-token", with_var(body, node["name_token"], 1)),
    ("member-function-marked-a-member-class",
     bytearray(body[:get["member_class"]]) + b"\x01" + body[get["member_class"] + 1:]),
    ("nested-class-name-past-the-names", with_var(body, get["nested"][0], 1 << 20)),
    ("nested-member-given-no-name", with_var(body, get["name"], 0)),
]
report_damages("member-nesting", body, member_nesting_damages, payload, "every 23rd byte of member nesting entries")

# Member class templates defined outside: one's name past the names, its
# partial specialization past the template's, a nested class's name past
# the names, its inner header on its outer header's entry or the
# template's, and its outer header given a template template parameter.
DECLS = """template <class T> struct A { template <class U> struct In; struct N { template <class V> struct Deep; }; };
template <class T> template <class U> struct A<T>::In { T t; U u; };
template <class T> template <class V> struct A<T>::N::Deep { V v; T t; };
template <class T> struct P {};
template <class T> struct P<T*> { template <class U> struct M; };
template <class T> template <class U> struct P<T*>::M { T* p; U u; };
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { A<int>::In<char> i = {a, 1}; A<long>::N::Deep<char> d = {1, 2}; P<int*>::M<long> m = {&a, 3};\n'
        '  return i.t + (int) d.t + (int) m.u + g(a); }\nint g(int a) { return a; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
in_row, deep_row, m_row = parts["outside_member_templates"]
a_item, p_item = parts["class_templates"][:2]
assert not in_row["nested"] and len(deep_row["nested"]) == 1 and varword(body, m_row["partial"]) == 1
outside_template_damages = [
    ("outside-template-name-past-the-names", with_var(body, in_row["name"], 1 << 20)),
    ("outside-template-partial-past-the-partials", with_var(body, m_row["partial"], 2)),
    ("outside-template-nested-name-past-the-names", with_var(body, deep_row["nested"][0], 1 << 20)),
    ("outside-template-inner-on-the-outer-entry",
     with_var(body, in_row["inner"]["entry"] + 2, varword(body, in_row["outer"]["entry"] + 2))),
    ("outside-template-inner-on-the-template-entry",
     with_var(body, in_row["inner"]["entry"] + 2, varword(body, a_item["header"]["entry"] + 2))),
    ("outside-template-outer-parameter-made-template-template",
     bytearray(body[:in_row["outer"]["params"][0]["kind"]]) + b"\x03" + body[in_row["outer"]["params"][0]["kind"] + 1:]),
]
report_damages("outside-member-templates", body, outside_template_damages, payload,
               "every 23rd byte of outside member template entries")

# Non-type defaults read per use: an integer's (its record made again
# from its tokens when restored) left unmarked as made again, a type
# parameter marked as read per use, a default's constant aimed at its
# parameter's own, its token's kind past the kinds and a name among its
# tokens given marks of a lookup; a pointer's (the placeholder no argument
# equals) marked as made again.
DECLS = """template <class T> struct is_int { static const bool value = false; };
template <class T, int N = sizeof(T)> int size(T) { return N; }
template <class T, bool = is_int<T>::value> struct pick { static const int v = 1; };
template <class T, T* P = nullptr> struct holder { static bool null() { return P == nullptr; } };
int g(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { return size(a) + pick<char>::v + holder<int>::null() + g(a); }\nint g(int a) { return a; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
size_default = parts["templates"][0]["header"]["params"][1]
pick_default = parts["class_templates"][1]["header"]["params"][1]
holder_default = parts["class_templates"][2]["header"]["params"][1]
assert body[size_default["kind"] + 1] == 13 and body[pick_default["kind"] + 1] == 13 and body[holder_default["kind"] + 1] == 5


def with_marks(param, marks):
    return bytearray(body[:param["kind"] + 1]) + bytes([marks]) + body[param["kind"] + 2:]


def lookup_marked(tokens):
    """The first name among the tokens given a mark of a lookup."""
    token = next(t for t in tokens if t["payload"] == 1)
    at = token["name"]
    for _ in range(3):
        at += var(body, at)[1]
    damaged = bytearray(body)
    damaged[at] = 1
    return damaged


default_refs = size_default["refs"]
default_damages = [
    ("default-left-unmarked-as-remade", with_marks(size_default, 5)),
    ("type-parameter-marked-per-use", with_marks(parts["class_templates"][1]["header"]["params"][0], 5)),
    ("default-constant-the-parameter's",
     with_var(body, default_refs[2] + 2, varword(body, default_refs[3] + 2))),
    ("default-token-past-the-kinds", with_var(body, pick_default["tokens"][0]["kind"], 5000)),
    ("default-token-marked-looked-up", lookup_marked(pick_default["tokens"])),
    ("pointer-default-marked-remade", with_marks(holder_default, 13)),
]
report_damages("parameter-defaults", body, default_damages, payload, "every 23rd byte of parameter default entries")

# Friend templates: one's class aimed at a routine, its namespace at a
# type, its name past the names, its mark of a class template past the
# marks; a friend function template's class given to the symbol before
# its template's, two given out of order, one aimed at a type that is no
# class.
DECLS = """namespace lib { class A { int v; template <class T> friend int peek(const A&, T); template <class U> friend struct reader;
  template <class T> friend int twice(const A& a, T t) { return a.v + (int) t; } public: explicit A(int x) : v(x) {} };
  template <class T> int peek(const A& a, T t) { return a.v + (int) t; }
  template <class U> struct reader { static int get(const A& a) { return a.v; } }; }
struct B { int w; template <class T> friend int thrice(const B& b, T t) { return 3 * b.w + (int) t; } };
typedef int* intp;
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { lib::A x(a); B y = {a}; intp p = &a;\n'
        '  return peek(x, 1) + twice(x, 2) + lib::reader<int>::get(x) + thrice(y, 2) + *p + g(a); }\nint g(int a) { return a; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
friend = parts["friend_templates"][0]
holders = parts["friend_classes"]
assert len(parts["friend_templates"]) == 4 and len(holders) == 2
pointer_type, _ = next(entries_of(IEK_TYPE, type_kind(6)))
friend_damages = [
    ("friend-class-a-routine", bytearray(body[:friend["declaring"] + 1]) + bytes([IEK_ROUTINE]) + body[friend["declaring"] + 2:]),
    ("friend-namespace-a-type", bytearray(body[:friend["ns"] + 1]) + bytes([IEK_TYPE]) + body[friend["ns"] + 2:]),
    ("friend-name-past-the-names", with_var(body, friend["name"], 1 << 20)),
    ("friend-mark-past-the-marks", bytearray(body[:friend["is_class"]]) + b"\x02" + body[friend["is_class"] + 1:]),
    ("friend-holder-the-symbol-before", with_var(body, holders[0]["symbol"], varword(body, holders[0]["symbol"]) - 1)),
    ("friend-holders-out-of-order", with_var(body, holders[1]["symbol"], varword(body, holders[0]["symbol"]))),
    ("friend-holder-a-pointer-type", with_var(body, holders[0]["class"] + 2, pointer_type)),
]
report_damages("friend-templates", body, friend_damages, payload, "every 23rd byte of friend template entries")

# A friend template naming a member function template of another class:
# that class aimed at a routine, or at a type that is no class.
DECLS = """class Box;
struct Peeker { template <class T> int peek(const Box& b, T extra); };
typedef int* intp;
class Box { int secret; public: explicit Box(int s) : secret(s) {} template <class T> friend int Peeker::peek(const Box&, T); };
template <class T> int Peeker::peek(const Box& b, T extra) { return b.secret + (int)extra; }
"""
UNIT = '#include "decls.h"\nint use(int a) { Box b(a); Peeker p; intp q = &a; return p.peek(b, 2) + *q; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
assert len(parts["friend_templates"]) == 1
member_of = parts["friend_templates"][0]["member_of"]
pointer_type, _ = next(entries_of(IEK_TYPE, type_kind(6)))
report_damages("friend-member-templates", body, [
    ("friend-member-class-a-routine", bytearray(body[:member_of + 1]) + bytes([IEK_ROUTINE]) + body[member_of + 2:]),
    ("friend-member-class-a-pointer-type", with_var(body, member_of + 2, pointer_type)),
], payload, "every 23rd byte of friend member template entries")

# Class template instances the prefix made, with their waiting members and
# kept bodies: an instance's symbol made its template's, one instance given
# to both templates, its arguments aimed at a type and given another
# instance's, the declaration it was read from past the partial
# specializations, its marks both dependent and specialized; a waiting
# member's definition past the template's and its routine aimed at a type;
# a kept body's routine given twice and its class another one's, a
# parameter's name past the names and its record's kind another, a token's
# kind past the kinds, a name token marked in error (it would be looked up
# silently, an error expression with no message).
DECLS = """template <class T> struct box { T v; T get() const { return v; } T twice(T k) const; static int count; };
template <class T> T box<T>::twice(T k) const { return v * k; }
template <class T> int box<T>::count = 2;
template <class T> struct box<T*> { T* p; T get() const { return *p; } };
template <class T> struct other { T w; int peek(int n) const { return n + (int) w; } };
template <> struct other<char> { int peek(int n) const { return n; } };
inline int f(int a) { box<int> b = {a}; box<int*> p = {&a}; other<long> o = {3}; other<char> c;
  return b.get() + b.twice(2) + p.get() + o.peek(1) + c.peek(2) + box<int>::count; }
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { box<int> b = {a}; box<long> l = {2}; return f(a) + b.get() + (int) l.get() + g(a); }\n'
        'int g(int a) { return a; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
first, second = parts["class_templates"]
assert len(first["instances"]) == 2 and len(second["instances"]) == 2 and parts["waiting"] and len(parts["kept_bodies"]) >= 3
named = next(p for b in parts["kept_bodies"] for p in b["params"] if "name" in p)
kept = parts["kept_bodies"]
other_class = next(b for b in kept if varword(body, b["class"] + 2) != varword(body, kept[0]["class"] + 2))
named_token = next(t for b in kept for t in b["tokens"] if "name" in t)
state_flags = named_token["name"]
for _ in range(3):  # the name's number, line and column
    state_flags += var(body, state_flags)[1]
state_flags += 1  # past the way it was written
instance_damages = [
    ("instance-symbol-the-template", with_var(body, first["instances"][0]["symbol"], varword(body, first["symbol"]))),
    ("instance-of-both-templates",
     with_var(body, second["instances"][0]["symbol"], varword(body, first["instances"][0]["symbol"]))),
    ("instance-arguments-a-type",
     bytearray(body[:first["instances"][0]["args"] + 1]) + bytes([IEK_TYPE]) + body[first["instances"][0]["args"] + 2:]),
    ("instance-arguments-of-another", with_var(body, first["instances"][0]["args"] + 2,
                                               varword(body, first["instances"][1]["args"] + 2))),
    ("instance-pattern-past-the-partials", with_var(body, first["instances"][0]["pattern"], 9)),
    ("instance-marks-dependent-and-specialized",
     bytearray(body[:first["instances"][0]["flags"]]) + b"\x03" + body[first["instances"][0]["flags"] + 1:]),
    ("waiting-member-past-the-members", with_var(body, parts["waiting"][0]["member"], 9)),
    ("waiting-routine-a-type",
     bytearray(body[:parts["waiting"][0]["routine"]]) + b"\x02" + bytes([IEK_TYPE]) + body[parts["waiting"][0]["routine"] + 2:]),
    ("kept-body-routine-twice", with_var(body, kept[1]["routine"] + 2, varword(body, kept[0]["routine"] + 2))),
    ("kept-body-class-another's", with_var(body, kept[0]["class"] + 2, varword(body, other_class["class"] + 2))),
    ("kept-parameter-name-past-the-names", with_var(body, named["name"], 1 << 20)),
    ("kept-parameter-kind-other", bytearray(body[:named["kind"]]) + b"\x04" + body[named["kind"] + 1:]),
    ("kept-token-past-the-kinds", with_var(body, kept[0]["tokens"][0]["kind"], 1 << 20)),
    # A name's state flags (after its number and position) marking it in error.
    ("kept-token-name-in-error", bytearray(body[:state_flags]) + b"\x40" + body[state_flags + 1:]),
]
report_damages("class-instances", body, instance_damages, payload, "every 23rd byte of class instance entries")

# The parts of an instance the prefix kept to be read on use: a default's
# stand-in aimed at a type, two defaults out of order, a default's value
# made its stand-in, its class aimed at a routine, a token's kind past the
# kinds, a name marked in error (it would find nothing, silently); a
# condition's noexcept record aimed at a default's stand-in, its
# routine type another condition's; a member class's entry aimed at a
# routine, its owner made itself or another class; a count past the
# section; every 5th byte of these records.
DECLS = """template <class T> struct holder {
  T v;
  T get(T k = T(1)) const { return v + k; }
  T later(T k = T(2), T m = T(3)) const { return v + k + m; }
  T ask() const noexcept(noexcept(T(v))) { return v; }
  T tell() const noexcept(sizeof(T) > 2) { return v; }
  struct in { T w; };
  struct out { T z; };
};
template <class T> struct other { T u; T peek(T d = T(4)) const { return u + d; } };
inline int f() { holder<int> h = {1}; other<int> o = {2}; return h.get() + o.u; }
"""
UNIT = ('#include "decls.h"\nint use() { holder<int> h = {2}; holder<int>::in i = {3}; holder<int>::out o = {4}; other<int> p = {5};\n'
        '  return h.get() + h.later() + noexcept(h.ask()) + noexcept(h.tell()) + i.w + o.z + p.peek() + f(); }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
defaults, conditions, classes = parts["kept_defaults"], parts["kept_noexcepts"], parts["kept_classes"]
assert len(defaults) == 4 and len(conditions) == 2 and len(classes) == 2
assert sum(1 for d in defaults if body[d["value"]]) == 1
a_type = kinds.index(IEK_TYPE)
a_routine = kinds.index(IEK_ROUTINE)
read = next(d for d in defaults if body[d["value"]])
other_class = next(d["class"] for d in defaults if varword(body, d["class"] + 2) != varword(body, classes[0]["owner"] + 2))
# The state flags of a default's first name: after its name, where it
# was written and how it was qualified.
name_state = defaults[0]["tokens"][0]["name"]
for _ in range(3):
    name_state += var(body, name_state)[1]
name_state += 1
kept_part_damages = [
    ("kept-default-standin-a-type", with_var(body, defaults[0]["standin"], a_type)),
    ("kept-defaults-out-of-order", with_var(body, defaults[1]["standin"], varword(body, defaults[0]["standin"]))),
    ("kept-default-value-its-standin", with_var(body, read["value"] + 2, varword(body, read["standin"]))),
    ("kept-default-class-a-routine",
     bytearray(body[:defaults[0]["class"] + 1]) + bytes([IEK_ROUTINE]) + body[defaults[0]["class"] + 2:]),
    ("kept-default-token-past-the-kinds", with_var(body, defaults[0]["tokens"][0]["kind"], 1 << 20)),
    ("kept-default-token-name-in-error",
     bytearray(body[:name_state]) + bytes([body[name_state] | 0x40]) + body[name_state + 1:]),
    ("kept-noexcept-spec-a-standin", with_var(body, conditions[0]["spec"], varword(body, defaults[0]["standin"]))),
    ("kept-noexcept-routine-type-another's",
     with_var(body, conditions[0]["routine"] + 2, varword(body, conditions[1]["routine"] + 2))),
    ("kept-class-a-routine", with_var(body, classes[0]["class"], a_routine)),
    ("kept-class-owner-itself", with_var(body, classes[0]["owner"] + 2, varword(body, classes[0]["class"]))),
    ("kept-class-owner-another-class", with_var(body, classes[0]["owner"] + 2, varword(body, other_class + 2))),
    ("kept-classes-count-past-the-section", with_var(body, classes[0]["class"] - 1, 1 << 20)),
]
report_damages("kept-member-parts", body, kept_part_damages)
crashed = tried = 0
for at in range(defaults[0]["standin"], parts["alias_types"][0], 5):
    damaged = bytearray(body)
    damaged[at] ^= 0xFF
    status, err, same = use(damaged)
    tried += 1
    if status not in (0, 2) or "Internal" in err or "\ufffd" in err:
        crashed += 1
        print(f"byte {at - payload}: status={status} {err.strip()}")
print(f"every 5th byte of kept member part records: {tried} tried, {crashed} crashed")

# Placement forms of operator new beside the predeclared ones, whose sets
# stand where those routines were: a set's number made a routine's, the
# routine's entry past the entries made before the prefix, or the first
# of them, the two sets' routines swapped, the second set given the first
# one's routine, the sets out of order.
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti+array_nd", "--c++11", "-g"]
DECLS = """inline void* operator new(__SIZE_TYPE__, void* p) noexcept { return p; }
inline void* operator new[](__SIZE_TYPE__, void* p) noexcept { return p; }
inline void* operator new(__SIZE_TYPE__ n, int, void* p) noexcept { return static_cast<char*>(p) + n; }
inline int* place(void* p) { return new (p) int(4); }
"""
UNIT = ('#include "decls.h"\nint use() { static int b[8]; int* q = new (b + 2) int[2]; return *place(b) + (new (1, b) int(3) != q) + '
        '*new (b) int(1); }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
folds = parts["folds"]
assert len(folds) == 2
member = next(i for i, m in enumerate(parts["symbol_list"]) if m["placement"] == 6)
fold_damages = [
    ("fold-set-made-a-routine", with_var(body, folds[0]["set"], member)),
    ("fold-routine-past-the-old-entries", with_var(body, folds[0]["entry"], word(body, parts["old_count"]))),
    ("fold-routine-made-the-first-entry", with_var(body, folds[0]["entry"], 0)),
    # The two sets' routines swapped: each of the other's name.
    ("fold-routines-swapped", with_var(with_var(body, folds[1]["entry"], varword(body, folds[0]["entry"])),
                                       folds[0]["entry"], varword(body, folds[1]["entry"]))),
    ("fold-routine-folded-twice", with_var(body, folds[1]["entry"], varword(body, folds[0]["entry"]))),
    ("folds-out-of-order", with_var(body, folds[1]["set"], varword(body, folds[0]["set"]))),
]
report_damages("folds", body, fold_damages, payload, "every 23rd byte of placement new entries")

# Function and class templates added to std (made before the prefix): a
# class template's namespace and its symbol's moved together to another
# entry made before the prefix, its namespace made a saved entry; a
# function template's namespace another entry than its symbol's, one past
# the entries made before the prefix, and a saved namespace.
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti+array_nd", "--c++11"]
DECLS = """namespace std { template <class T> struct cell { T v; T get() const; }; template <class T> T twice(T a) { return a + a; }
  namespace inner { template <class T> T thrice(T a) { return a * 3; } } }
template <class T> T std::cell<T>::get() const { return twice(v); }
int g(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { std::cell<int> c = {a}; return c.get() + std::twice(a) + std::inner::thrice(a); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
cell, = parts["class_templates"]
twice, thrice = parts["templates"]
cell_symbol = parts["symbol_list"][varword(body, cell["symbol"])]
assert body[cell["home"]] == 1 and body[twice["home"]] == 1 and body[thrice["home"]] == 2 and cell_symbol["placement"] == 9
std_template_damages = [
    ("std-class-template-in-another-entry",
     with_var(with_var(body, cell["home"] + 2, 0), cell_symbol["parent"], 1)),
    ("std-class-template-namespace-made-saved", bytearray(body[:cell["home"]]) + b"\x02" + body[cell["home"] + 1:]),
    ("std-function-template-not-its-symbol's", with_var(body, twice["home"] + 2, 0)),
    ("std-function-template-past-the-entries", with_var(body, twice["home"] + 2, 1 << 20)),
    ("std-function-template-given-inner", with_bytes(body, twice["home"], ref_size(body, twice["home"]),
                                                     bytes(body[thrice["home"]:thrice["home"] + ref_size(body, thrice["home"])]))),
]
report_damages("std-templates", body, std_template_damages, payload, "every 23rd byte of std template entries")

# Class templates' instances over template parameters (in the function
# templates' types): an instance's symbol made a function template's, its
# arguments another template's instance's, two instances given one symbol,
# a symbol of each template swapped; the type it stands for made a
# routine; a template's count of them past the section. An alias
# template's type made a routine, past the entries, or given to a class
# template.
DECLS = """template <class T, class U = int> struct pair { T a; U b; };
template <class T> struct box { T v; };
template <class T> using pbox = box<T*>;
template <class T> pair<T> make(T a) { pair<T> p = {a, 1}; return p; }
template <class T, class U> U second(const pair<T, U>& p) { return p.b; }
template <class T> T open(box<T> b) { return b.v; }
int g(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { pair<int> p = make(a); box<char> b = {\'c\'}; return second(p) + open(b); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
pairs, boxes, pboxes = parts["class_templates"]
pair_alias, box_alias, pbox_alias = parts["alias_types"]
assert body[pbox_alias] == 2 and body[box_alias] == 0
assert len(pairs["instances"]) == 2 and len(boxes["instances"]) == 2 and not pboxes["instances"]
assert all(body[i["flags"]] == 1 for i in pairs["instances"] + boxes["instances"])
pair_row, box_row = pairs["instances"][0], boxes["instances"][0]
routine = kinds.index(IEK_ROUTINE)
dependent_damages = [
    ("dependent-instance-symbol-a-function-template's", with_var(body, pair_row["symbol"], varword(body, parts["templates"][0]["symbol"]))),
    ("dependent-instance-arguments-of-another", with_var(body, pair_row["args"] + 2, varword(body, box_row["args"] + 2))),
    ("dependent-instances-share-a-symbol", with_var(body, pairs["instances"][1]["symbol"], varword(body, pair_row["symbol"]))),
    # Swapped: the later row first, so that the earlier offset still holds.
    ("dependent-instances-of-the-other-template",
     with_var(with_var(body, box_row["symbol"], varword(body, pair_row["symbol"])), pair_row["symbol"], varword(body, box_row["symbol"]))),
    ("dependent-instance-expansion-a-routine",
     with_bytes(body, pair_row["expansion"], ref_size(body, pair_row["expansion"]), bytes([2, IEK_ROUTINE]) + put_var(routine))),
    ("dependent-instance-count-past-the-section", with_var(body, pairs["instance_count"], 1 << 20)),
    ("alias-type-a-routine", bytearray(body[:pbox_alias + 1]) + bytes([IEK_ROUTINE]) + body[pbox_alias + 2:]),
    ("alias-type-past-the-entries", with_var(body, pbox_alias + 2, 1 << 20)),
    ("alias-type-given-a-class", with_bytes(body, box_alias, 1, bytes(body[pbox_alias:pbox_alias + ref_size(body, pbox_alias)]))),
]
report_damages("dependent-instances", body, dependent_damages, payload, "every 23rd byte of dependent instance entries")

# The marks explicit instantiations left on the saved instances (a section
# of their own: each row an instance's symbol and its marks): a row's
# symbol made a routine's, a dependent instance's or one past the symbols,
# two rows out of order, a class instance's marks both defined here and
# elsewhere or past the marks, a function instance's past its marks, no
# marks, a count past the section; the member classes of instances
# explicitly specialized (one aimed at a routine, past the entries, two
# out of order, a count past the section); every byte of the section.
EXPLICIT_DIRECTIVES = 12
SK_ROUTINE = 11
DECLS = """template <class T> struct box { T v; T get() const { return v; } T twice() const; };
template <class T> T box<T>::twice() const { return v * 2; }
template <class T> T id(T t) { return t + 1; }
template <class T> T keep(box<T> b) { return b.v; }
template struct box<long>;
extern template struct box<int>;
template int id<int>(int);
extern template long id<long>(long);
template <class T> struct outer { struct in { T w; T get() const { return w; } }; };
template <> struct outer<int>::in { long z; long get() const { return z; } };
template <> struct outer<char>::in { int q; };
int g(int);
"""
UNIT = ('#include "decls.h"\nint use() { box<int> b = {1}; box<long> c = {2}; outer<int>::in i = {3};\n'
        '  return b.twice() + (int) c.get() + id(2) + (int) id(3L) + keep(b) + (int) i.get(); }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
symbols = parts["symbol_list"]
boxes = parts["class_templates"][0]
dependent = next(varword(body, i["symbol"]) for i in boxes["instances"] if body[i["flags"]] & 1)
a_routine = next(k for k, m in enumerate(symbols) if m["placement"] == 0 and m["kind"] == SK_ROUTINE)
payload = sections[EXPLICIT_DIRECTIVES][1]
rows, at = [], payload + 4
for _ in range(word(body, payload)):
    rows.append({"symbol": at, "marks": at + var(body, at)[1]})
    at = rows[-1]["marks"] + 1
specialized_count, specialized = at, []
at += 4
for _ in range(word(body, specialized_count)):
    specialized.append(at)
    at += var(body, at)[1]
assert at == payload + word(body, payload - 4) and len(rows) == 4 and len(specialized) == 2
class_rows = [r for r in rows if symbols[varword(body, r["symbol"])]["placement"] == 11]
function_rows = [r for r in rows if symbols[varword(body, r["symbol"])]["placement"] == 10]
assert len(class_rows) == 2 and len(function_rows) == 2
# The dependent instance's symbol stands before the first row's, which
# the damage gives it: only the instance it names is wrong.
assert dependent < varword(body, rows[0]["symbol"])
explicit_damages = [
    ("explicit-row-a-routine", with_var(body, rows[0]["symbol"], a_routine)),
    ("explicit-row-a-dependent-instance", with_var(body, rows[0]["symbol"], dependent)),
    ("explicit-row-past-the-symbols", with_var(body, rows[-1]["symbol"], len(symbols))),
    ("explicit-rows-out-of-order", with_var(body, rows[1]["symbol"], varword(body, rows[0]["symbol"]))),
    ("explicit-class-defined-and-elsewhere", with_bytes(body, class_rows[0]["marks"], 1, b"\x03")),
    ("explicit-class-marks-past-the-marks", with_bytes(body, class_rows[0]["marks"], 1, b"\x08")),
    ("explicit-function-marks-past-the-marks", with_bytes(body, function_rows[0]["marks"], 1, b"\x04")),
    ("explicit-row-without-marks", with_bytes(body, rows[0]["marks"], 1, b"\x00")),
    ("explicit-count-past-the-section", with_bytes(body, payload, 4, (1 << 20).to_bytes(4, "little"))),
    ("specialized-class-a-routine", with_var(body, specialized[0], kinds.index(IEK_ROUTINE))),
    ("specialized-class-past-the-entries", with_var(body, specialized[1], len(kinds))),
    ("specialized-classes-out-of-order", with_var(body, specialized[1], varword(body, specialized[0]))),
    ("specialized-count-past-the-section", with_bytes(body, specialized_count, 4, (1 << 20).to_bytes(4, "little"))),
]
report_damages("explicit-instantiations", body, explicit_damages)
crashed = tried = 0
for at in range(payload - 8, payload + word(body, payload - 4)):
    damaged = bytearray(body)
    damaged[at] ^= 0xFF
    status, err, same = use(damaged)
    tried += 1
    if status not in (0, 2) or "Internal" in err or "\ufffd" in err or (status == 0 and not same):
        crashed += 1
        print(f"byte {at - payload}: status={status} same-object={same} {err.strip()}")
print(f"every byte of explicit directive records: {tried} tried, {crashed} crashed")

# Function template instances that other instances' definitions asked for
# (read for constants of the prefix): a request's requester past the
# instances, the instance itself, one whose body was not read; two
# requests out of order, two instances asking for each other (a chain
# that never ends), the count past the instances; and explicit
# specializations: one past the instances, two out of order, one marked
# queued, one marked made from its template; every 23rd byte.
DECLS = """template <class T> constexpr T sq(T t) { return t * t; }
template <class T> constexpr T cube(T t) { return t * sq(t); }
template <class T> T slow(T t) { return t + 1; }
template <class T> constexpr T pick(T t) { return t > 0 ? t : slow(t); }
enum { C = cube(2), P = pick(3) };
template <class T> T id(T t) { return t; }
template <> int id<int>(int t) { return t * 2; }
template <> long id<long>(long t);
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { return sq(a) + cube(a) + pick(a) + slow(a) + C + P + g(a) + id(a) + (int) id(1L); }\n'
        'int g(int a) { return a; }\ntemplate <> long id<long>(long t) { return t * 3; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
requests = parts["instance_requests"]
instances = sum(len(t["instances"]) for t in parts["templates"])
assert len(requests) == 2 and instances == 6 and len(parts["specialized"]) == 2
special = [varword(body, at) for at in parts["specialized"]]
flags_of = {k: i["flags"] for k, i in enumerate(i for t in parts["templates"] for i in t["instances"])}
first, second = requests
unread = next(k for k in range(instances) if k not in (varword(body, first["requester"]), varword(body, second["requester"]),
                                                        varword(body, first["instance"])))
request_damages = [
    ("request-requester-past-the-instances", with_var(body, first["requester"], instances)),
    ("request-requester-itself", with_var(body, first["requester"], varword(body, first["instance"]))),
    ("request-requester-body-unread", with_var(body, first["requester"], unread)),
    ("requests-out-of-order", with_var(body, second["instance"], varword(body, first["instance"]))),
    # The second request made the reverse of the first: each instance the
    # other's requester (the later offset first, so the earlier still holds).
    ("requests-in-a-loop", with_var(with_var(body, second["requester"], varword(body, first["instance"])),
                                    second["instance"], varword(body, first["requester"]))),
    ("request-count-past-the-instances", with_var(body, parts["instance_request_count"], instances + 1)),
    ("specialization-past-the-instances", with_var(body, parts["specialized"][1], instances)),
    ("specializations-out-of-order", with_var(body, parts["specialized"][1], special[0])),
    ("specialization-marked-queued", bytearray(body[:flags_of[special[0]]]) + bytes([body[flags_of[special[0]]] | 1]) +
     body[flags_of[special[0]] + 1:]),
    ("specialization-marked-made", bytearray(body[:flags_of[special[1]]]) + bytes([body[flags_of[special[1]]] | 4]) +
     body[flags_of[special[1]] + 1:]),
]
report_damages("instance-requests", body, request_damages, payload, "every 23rd byte of instance request entries")

# Template template parameters and their stand-ins: a parameter's
# stand-in aimed at a real class template, past the symbols, or (in the
# stand-in's own list) at that stand-in itself; the mark of its name past
# the marks; its default template made a type's reference or dropped; a
# stand-in's position moved, its pack mark flipped; a real class template
# marked as a stand-in.
DECLS = """template <class T> struct one { T t; };
template <template <class> class C = one> struct holder { C<int> c; };
template <template <template <class> class Y> class X> struct outer { X<one> x; };
template <template <class> class C, class T> int size_of(const C<T>&) { return (int) sizeof(C<T>); }
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { holder<> h; outer<holder> o; h.c.t = a; o.x.c.t = 1;\n'
        '  return size_of(h.c) + o.x.c.t + h.c.t + g(a); }\nint g(int a) { return a; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
ones, holders, outers = parts["class_templates"][:3]
standins = parts["class_templates"][3:]
# holder's C (shared with Y of X's own list, named otherwise there) and
# outer's X.
assert len(standins) == 2 and all(varword(body, s["standin"]) == 1 for s in standins)
assert varword(body, ones["standin"]) == 0
c_param = holders["header"]["params"][0]
x_param = outers["header"]["params"][0]
x_standin = next(s for s in standins if varword(body, s["symbol"]) == varword(body, x_param["standin"]))
y_param = x_standin["header"]["params"][0]
assert body[c_param["kind"]] == 3 and body[c_param["standin_named"]] == 1 and body[y_param["standin_named"]] == 0
standin_damages = [
    ("standin-a-real-template", with_var(body, c_param["standin"], varword(body, ones["symbol"]))),
    ("standin-past-the-symbols", with_var(body, c_param["standin"], 1 << 20)),
    ("standin-own-list-naming-itself", with_var(body, y_param["standin"], varword(body, x_standin["symbol"]))),
    ("standin-name-mark-past-the-marks",
     bytearray(body[:c_param["standin_named"]]) + b"\x03" + body[c_param["standin_named"] + 1:]),
    ("default-template-a-type",
     bytearray(body[:c_param["default_template"] + 1]) + bytes([IEK_TYPE]) + body[c_param["default_template"] + 2:]),
    ("default-template-dropped",
     with_bytes(body, c_param["default_template"], ref_size(body, c_param["default_template"]), b"\x00")),
    ("standin-position-moved", with_var(body, x_standin["standin"], 2)),
    ("standin-pack-mark-flipped", bytearray(body[:x_standin["standin_pack"]]) + b"\x01" + body[x_standin["standin_pack"] + 1:]),
    ("real-template-marked-standin", with_bytes(body, ones["standin"], 1, b"\x01\x00\x00")),
]
report_damages("template-template-parameters", body, standin_damages, payload,
               "every 23rd byte of template template parameter entries")

# Unnamed template template parameters (no stand-in, their own lists
# saved with them): one given a stand-in, given a name, its own list's
# parameter made a template template parameter, its own list given tokens.
DECLS = """template <int N> struct abi { static const int size = N; };
template <template <int> class, class T> struct wrap { T t; int size() const { return (int) sizeof(T); } };
template <template <int> class...> struct abi_list { static const int n = 0; };
template <template <int> class A> struct abi_list<A> { static const int n = A<2>::size; };
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { wrap<abi, long> w = {a}; return w.size() + abi_list<abi>::n + abi_list<abi, abi>::n; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
unnamed = parts["class_templates"][1]["header"]["params"][0]
assert body[unnamed["kind"]] == 3 and body[unnamed["standin_named"]] == 2 and varword(body, unnamed["name"]) == 0
own = unnamed["own_list"]
unnamed_damages = [
    ("unnamed-given-a-standin", with_var(body, unnamed["standin"], varword(body, parts["class_templates"][1]["symbol"]))),
    ("unnamed-given-a-name", with_var(body, unnamed["name"], 1)),
    ("own-list-parameter-made-template-template",
     bytearray(body[:own["params"][0]["kind"]]) + b"\x03" + body[own["params"][0]["kind"] + 1:]),
    ("own-list-given-tokens", bytearray(body[:own["has_tokens"]]) + b"\x01" + body[own["has_tokens"] + 1:]),
]
report_damages("unnamed-template-template-parameters", body, unnamed_damages, payload,
               "every 23rd byte of unnamed template template parameter entries")

# Pointers to members, typeid of a type and literal operators: a member
# pointer's constant made a data member's where it names a member function
# (and the other way), given an entity qualifier, its flags past the flags;
# a typeid constant made one of __uuidof or of a variable; a literal
# operator's suffix made no identifier.
DECLS = """namespace std { class type_info { public: virtual ~type_info(); protected: const char* n; }; }
struct A { int a; int f() const { return a; } };
int A::*const field = &A::a;
int (A::*const method)() const = &A::f;
const std::type_info* const info = &typeid(A);
constexpr unsigned long long operator"" _k(unsigned long long v) { return v * 1024; }
"""
UNIT = '#include "decls.h"\nint use() { A x = {2}; return x.*field + (x.*method)() + (info != 0) + (int) 3_k; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
CK_ADDRESS, CK_PTR_TO_MEMBER = 6, 7
(field_i, field_at), (method_i, method_at) = sorted(
    entries_of(IEK_CONSTANT, constant_kind(CK_PTR_TO_MEMBER)), key=lambda e: (unpack_entry(body, e[1])[0][14] >> 40) & 2)
typeid_i, typeid_at = next(entries_of(IEK_CONSTANT, lambda w: constant_kind(CK_ADDRESS)(w) and w[15] & 0xFF == 5))
suffix = next(at for at in range(payload, len(body)) if body[at:at + 19] == b"\x0f\0\0\0operator \"\" _k\0")
member_damages = [
    # The flags are the byte at 117, the qualifier the word at 128; an
    # address's base kind the byte at 120.
    ("member-pointer-made-a-field's", with_words(method_at, lambda w: set_byte(w, 117, 0))),
    ("member-pointer-made-a-routine's", with_words(field_at, lambda w: set_byte(w, 117, 2))),
    ("member-pointer-flags-past-the-flags", with_words(field_at, lambda w: set_byte(w, 117, 4))),
    ("member-pointer-given-a-qualifier", with_words(field_at, lambda w: w.__setitem__(16, 0x1000))),
    ("typeid-made-uuidof", with_words(typeid_at, lambda w: set_byte(w, 120, 4))),
    ("typeid-made-a-variable's", with_words(typeid_at, lambda w: set_byte(w, 120, 1))),
    ("literal-suffix-not-an-identifier", bytearray(body[:suffix + 16]) + b"9" + body[suffix + 17:]),
]
report_damages("member-pointers", body, member_damages, payload, "every 23rd byte of member pointer entries")

# The parameters of a pack's elements in an instance ("rest#0"): the
# index made no number, the pack's name no identifier.
DECLS = """constexpr int total() { return 0; }
template <class... T> constexpr int total(int a, T... rest) { return a + total(rest...); }
static_assert(total(1, 2) == 3, "sum");
"""
UNIT = '#include "decls.h"\nint use(int a) { return total(a, 2) + total(a); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
element = next(at for at in range(payload, len(body)) if body[at:at + 11] == b"\x07\0\0\0rest#0\0")
report_damages("pack-elements", body, [
    ("pack-element-index-no-number", bytearray(body[:element + 9]) + b"x" + body[element + 10:]),
    ("pack-element-of-no-identifier", bytearray(body[:element + 4]) + b"9" + body[element + 5:]),
])

# Using-declarations of base members in classes: a projection's member
# made a routine of the file scope or the projection itself, its base
# class record aimed at another class's, made a routine, or moved out of
# its class.
DECLS = """struct Base { int f(int) { return 1; } int g; protected: int h; };
struct Other { int o; };
struct Der : Other, Base { using Base::f; using Base::h; int f(const char*) { return 3; } };
struct Solo : Other { };
int plain(int);
struct Counter { int count(); };
class Guarded { int hits = 0; friend int Counter::count(); };
"""
UNIT = ('#include "decls.h"\nint Counter::count() { Guarded g; return g.hits; }\n'
        'int use() { Der d; d.h = 1; Solo s; s.o = 2; Counter c; return d.f(1) + d.f("a") + d.h + s.o + plain(1) + c.count(); }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
SK_PROJECTION, SK_ROUTINE = 16, 11
projections = [m for m in parts["symbol_list"] if m["kind"] == SK_PROJECTION]
assert len(projections) == 2 and all(body[m["base"]] == 2 for m in projections)
projection = next(m for m in projections if m["placement"] != 6)
numbers = {id(m): i for i, m in enumerate(parts["symbol_list"])}
routine_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == SK_ROUTINE)
# The other class's base records: Solo's (the last base record saved).
base_records = [i for i, k in enumerate(kinds) if k == 39]
friend = next(m for m in parts["symbol_list"] if m["placement"] == 8)
field_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == 8)
projection_damages = [
    ("projection-of-a-file-scope-routine", with_var(body, projection["data"] + 2, routine_symbol)),
    ("projection-of-itself", with_var(body, projection["data"] + 2, numbers[id(projection)])),
    ("projection-base-of-another-class", with_var(body, projection["base"] + 2, base_records[-1])),
    ("projection-base-a-routine", bytearray(body[:projection["base"] + 1]) + bytes([IEK_ROUTINE]) + body[projection["base"] + 2:]),
    ("projection-out-of-its-class", with_var(body, projection["parent"], 0)),
    # The friend record of Counter::count aimed at a data member's symbol.
    ("friend-of-a-data-member", with_var(body, friend["data"] + 2, field_symbol)),
]
report_damages("member-projections", body, projection_damages, payload, "every 23rd byte of member projection entries")

# A class's friends of one name (another class's constructor and
# destructor): a set's record made its own next one, aimed at a data
# member's symbol, or made a record of the class's own chain (reached
# from no class then).
DECLS = """struct Vault;
struct Key { Key(); ~Key(); int taken; };
struct Vault { friend Key::Key(); friend Key::~Key(); static int gold; };
"""
UNIT = ('#include "decls.h"\nint Vault::gold = 10;\nKey::Key() : taken(Vault::gold) {}\nKey::~Key() { Vault::gold = taken; }\n'
        'int use() { Key k; return k.taken; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
in_sets = [i for i, m in enumerate(parts["symbol_list"]) if m["placement"] == 13]
assert len(in_sets) == 2
record = parts["symbol_list"][in_sets[0]]
field_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == 8)
made_own = bytearray(body)
made_own[record["start"] + 1] = 8
report_damages("friend-sets", body, [
    ("friend-set-record-loops", with_var(body, record["next"], in_sets[0] + 1)),
    ("friend-set-record-of-a-data-member", with_var(body, record["data"] + 2, field_symbol)),
    ("friend-set-record-in-the-class-chain", made_own),
], payload, "every 23rd byte of friend set entries")

# The imports of a block of a routine the prefix defines, for the debug
# information (a using-declaration of a variable, the one import saved):
# its scope aimed at a namespace's (in no saved body), its kind past the
# kinds, made a routine's with the variable kept, made a directive with
# the variable kept, its entity's reference made a type's.
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti", "--c++11", "-g"]
DECLS = "namespace lib { int v; }\ninline int f() { using lib::v; return v; }\n"
UNIT = '#include "decls.h"\nint use() { return f(); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
IEK_VARIABLE = 7
assert len(parts["block_imports"]) == 1
imports, entity = parts["block_imports"][0]["kind"], parts["block_imports"][0]["entity"]


assert body[entity:entity + 2] == bytes([2, IEK_VARIABLE])
block_import_damages = [
    ("block-import-in-no-body", with_var(body, parts["block_imports"][0]["scope"] + 2, kinds.index(IEK_SCOPE))),
    ("block-import-kind-past-the-kinds", with_byte(body, imports, 4)),
    ("block-import-made-a-routine's", with_byte(body, imports, 2)),
    ("block-import-made-a-directive", with_byte(body, imports, 0)),
    ("block-import-entity-made-a-type", with_byte(with_byte(body, imports, 3), entity + 1, IEK_TYPE)),
]
report_damages("block-imports", body, block_import_damages, payload, "every 23rd byte of block import entries")

# Members of anonymous unions at namespace scope: a row's member made its
# holder's (a variable's symbol), its holder a routine's or the member
# itself, two rows out of order, a row of a member bound at file scope
# dropped.
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti", "--c++11", "-g"]
DECLS = """static union { int word; char low; };
namespace cfg { static union { int mode; short half; }; }
inline int pre() { word = 3; return low + cfg::mode; }
"""
UNIT = '#include "decls.h"\nint use() { cfg::half = 2; return pre() + word + low + cfg::mode; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
held = parts["anonymous_held"]
assert len(held) == 4
routine_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == 11)


def without_held_row(data, k):
    out = with_bytes(data, held[k]["member"], (held[k + 1]["member"] if k + 1 < len(held) else held[k]["holder"] + var(data, held[k]["holder"])[1]) - held[k]["member"], b"")
    count_at = held[0]["member"] - 4
    out[count_at:count_at + 4] = (word(data, count_at) - 1).to_bytes(4, "little")
    return out


anonymous_damages = [
    ("anonymous-member-a-variable's", with_var(body, held[0]["member"], varword(body, held[0]["holder"]))),
    ("anonymous-holder-a-routine's", with_var(body, held[0]["holder"], routine_symbol)),
    ("anonymous-holder-the-member", with_var(body, held[0]["holder"], varword(body, held[0]["member"]))),
    ("anonymous-members-out-of-order", with_var(body, held[1]["member"], varword(body, held[0]["member"]))),
    ("anonymous-member-row-dropped", without_held_row(body, 0)),
]
report_damages("anonymous-unions", body, anonymous_damages, payload, "every 23rd byte of anonymous union entries")

# Using-declarations of function templates in overload sets (a set of
# templates, a routine beside them): such a projection aimed at a class
# template's symbol, at its own set's, at another using-declaration's.
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti", "--c++11", "-g"]
DECLS = """namespace lib {
template <class T> int pick(T) { return 1; }
template <class T> int pick(T*, int) { return 2; }
template <class T> struct box { T v; };
}
namespace app { int pick(long); using lib::pick; }
"""
UNIT = '#include "decls.h"\nint use(int a) { lib::box<int> b = {a}; return app::pick(1L) + app::pick(a) + app::pick(&a, 1) + b.v; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
SK_CLASS_TEMPLATE, SK_NAMESPACE_PROJECTION = 19, 22
numbers = {id(m): i for i, m in enumerate(parts["symbol_list"])}
usings = [m for m in parts["symbol_list"] if m["kind"] == SK_NAMESPACE_PROJECTION and m["placement"] == 6]
assert len(usings) == 2


def set_chain(m):
    """The numbers of an overload set's routines, newest first."""
    chain, k = [], varword(body, m["data"] + 2) + 1
    while k:
        chain.append(k - 1)
        k = varword(body, parts["symbol_list"][k - 1]["next"])
    return chain


set_of_usings = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == SK_OVERLOADED_FUNCTION and
                     numbers[id(usings[0])] in set_chain(m))
class_template = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == SK_CLASS_TEMPLATE)
template_using_damages = [
    ("overloaded-using-of-a-class-template", with_var(body, usings[0]["data"] + 2, class_template)),
    ("overloaded-using-of-its-set", with_var(body, usings[0]["data"] + 2, set_of_usings)),
    ("overloaded-using-of-a-using", with_var(body, usings[0]["data"] + 2, numbers[id(usings[1])])),
]
report_damages("template-usings", body, template_using_damages, payload, "every 23rd byte of template using entries")

# Member function templates of classes: one's symbol made a routine's,
# two given out of order, one's row dropped (its template a member with no
# class), its class aimed at another class and at a pointer type, its
# special kind a constructor's (its symbol bound in the class) and a
# constructor template's none (its symbol bound nowhere), its marks virtual, its access past the
# kinds, its mark of a definition in the class past the marks, a plain
# one's special kind an operator's and an operator template's none; an
# instance's class made another.
DECLS = """struct S { int v; template <class U> U as() const { return U(v); } int get() const { return v; }
  template <class U> int get(U u) const { return v + (int) u; } template <class U> static U make(int k);
  template <class U> S& operator+=(U u) { v += (int) u; return *this; } };
template <class U> U S::make(int k) { return U(k * 2); }
struct T { int k; template <class U> T(U u) : k((int) u) {} template <class U> U twice(U u) const { return u + u + k; } };
typedef int* intp;
inline int in_prefix() { S s{2}; T t(1L); s += 'a'; return s.as<int>() + s.get(1L) + t.twice(3); }
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { S s{a}; T t(a); T u(\'a\'); intp p = &a;\n'
        '  s += 2L; return s.as<int>() + (int) s.as<double>() + s.get() + s.get(2) + S::make<long>(a) + t.twice(*p) + u.k +\n'
        '  in_prefix() + g(a); }\nint g(int a) { return a; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
members = parts["member_templates"]
assert len(members) == 6 and [body[m["special"]] for m in members].count(1) == 1
assert [body[m["special"]] for m in members].count(5) == 1 and body[members[0]["special"]] == 0
constructor = next(m for m in members if body[m["special"]] == 1)
operator = next(m for m in members if body[m["special"]] == 5)
pointer_type, _ = next(entries_of(IEK_TYPE, type_kind(6)))
t_class = varword(body, members[-1]["class"] + 2)
routine_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == 11)
s_class = varword(body, members[0]["class"] + 2)
instance = next(m for m in parts["symbol_list"] if m["placement"] == 10 and varword(body, m["parent"]) == s_class + 1)


def without_row(data, row, end):
    """The rows' section with the row from `row` to `end` taken out (its
    count one less)."""
    count_at = members[0]["symbol"] - 4
    out = with_bytes(data, row, end - row, b"")
    out[count_at:count_at + 4] = (word(data, count_at) - 1).to_bytes(4, "little")
    return out


member_damages = [
    ("member-template-a-routine's-symbol", with_var(body, members[0]["symbol"], routine_symbol)),
    ("member-templates-out-of-order", with_var(body, members[1]["symbol"], varword(body, members[0]["symbol"]))),
    ("member-template-row-dropped", without_row(body, members[0]["symbol"], members[1]["symbol"])),
    ("member-template-of-another-class", with_var(body, members[0]["class"] + 2, t_class)),
    ("member-template-of-a-pointer-type", with_var(body, members[0]["class"] + 2, pointer_type)),
    ("member-template-a-constructor", with_byte(body, members[0]["special"], 1)),
    ("constructor-template-made-plain", with_byte(body, constructor["special"], 0)),
    ("member-template-virtual", with_byte(body, members[0]["flags"], 0x04 | body[members[0]["flags"]])),
    ("member-template-access-past-the-kinds", with_byte(body, members[0]["access"], 4)),
    ("member-template-in-class-past-the-marks", with_byte(body, members[0]["in_class"], 2)),
    ("member-template-made-an-operator", with_byte(body, members[0]["special"], 5)),
    ("operator-template-made-plain", with_byte(body, operator["special"], 0)),
    ("member-instance-of-another-class", with_var(body, instance["parent"], t_class + 1)),
]
report_damages("member-templates", body, member_damages, payload, "every 23rd byte of member template entries")

# Conversion function templates: a class's list given a routine's symbol,
# a template listed twice, one made a plain member template (listed, yet
# not a conversion), and one given a constructor's kind.
DECLS = """struct Any { int v; template <class U> operator U() const { return U(v); } };
template <class T> struct Wrap { T t; template <class U> operator U*() const { return nullptr; }
  template <class U> operator U() const { return U(t) + 1; } };
inline int f() { Any a{1}; Wrap<int> w{2}; long l = a; int k = w; char* p = w; return (int) l + k + (p ? 1 : 0); }
int g(int);
"""
UNIT = ('#include "decls.h"\nint use() { Any a{3}; double d = a; Wrap<int> w{4}; long l = w; int* p = w;\n'
        '  return f() + (int) d + (int) l + (p ? 1 : 0) + g(1); }\nint g(int a) { return a; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
lists = parts["conversion_lists"]
assert len(lists) == 2 and [len(l["templates"]) for l in lists] == [1, 2]
conversions = [m for m in parts["member_templates"] if body[m["special"]] == 3]
routine_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == 11)
conversion_damages = [
    ("conversion-list-of-a-routine", with_var(body, lists[0]["class"], routine_symbol)),
    ("conversion-template-listed-twice", with_var(body, lists[1]["templates"][1], varword(body, lists[1]["templates"][0]))),
    ("conversion-template-made-plain", with_byte(body, conversions[0]["special"], 0)),
    ("conversion-template-a-constructor", with_byte(body, conversions[0]["special"], 1)),
]
report_damages("conversion-templates", body, conversion_damages, payload, "every 23rd byte of conversion template entries")

# The attributes of function templates' declarations (members' and
# namespaces'): a row given a plain routine's symbol or a class
# template's, a type for its list, an
# entry past the entries, the rows out of order, a null list (a damaged
# file refused, never trusted).
DECLS = """struct S { int v; template <class U> __attribute__((always_inline)) inline U as(U u) const { return U(v); }
  template <class U> [[noreturn]] void stop(U) const { for (;;) {} } };
template <class T> __attribute__((pure)) T get(const T* p) { return *p; }
template <class T> struct box { T v; template <class U> __attribute__((warn_unused_result)) U to() const { return U(v); } };
typedef box<int> bi;
inline int f(bi b) { return b.to<int>(); }
int g(int);
"""
UNIT = ('#include "decls.h"\nint use(int a) { S s{a}; bi b{a}; if (a > 9) s.stop(1); return s.as(2) + f(b) + get(&a) + g(a); }\n'
        'int g(int a) { return a; }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
rows = parts["function_template_attributes"]
assert len(rows) == 4, rows
members = parts["member_templates"]
routine_symbol = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == 11)
member_symbols = {varword(body, m["symbol"]) for m in members}
SK_FUNCTION_TEMPLATE = 20
class_template = next(i for i, m in enumerate(parts["symbol_list"]) if m["kind"] == SK_CLASS_TEMPLATE)
type_entry, _ = next(entries_of(IEK_TYPE, lambda w: True))
first = rows[0]["first"]
attribute_entry = varword(body, first + 2)
attribute_damages = [
    ("function-template-attributes-of-a-routine", with_var(body, rows[0]["symbol"], routine_symbol)),
    ("function-template-attributes-of-a-class-template", with_var(body, rows[0]["symbol"], class_template)),
    ("function-template-attributes-a-type", with_var(with_byte(body, first + 1, IEK_TYPE), first + 2, type_entry)),
    ("function-template-attributes-past-the-entries", with_var(body, first + 2, len(kinds) + 5)),
    ("function-template-attributes-out-of-order", with_var(body, rows[1]["symbol"], varword(body, rows[0]["symbol"]))),
    ("function-template-attributes-null", with_byte(body, first, 0)),
]
report_damages("function-template-attributes", body, attribute_damages, payload,
               "every 23rd byte of function template attribute entries")

# Dependent names in function templates' signatures (a section of their
# own: each its type's entry, scope, name, arguments and mark): a row's
# type made a routine, the scope's type (no dependent name), past the
# entries, two rows out of order; its scope none, a routine or past the
# entries; its name past the names; its arguments a type; its mark out of
# range; a count past the section; every 23rd byte.
DECLS = """template <class T> struct holder { typedef T value_type; template <class U> struct rebind { typedef holder<U> other; }; };
template <class C> typename C::value_type first_of(const C&, typename C::value_type d) { return d + 1; }
template <class C, class U> typename C::template rebind<U>::other rebound(const C&, U) { return typename C::template rebind<U>::other(); }
template <class T> int pick(typename T::value_type*) { return 1; }
template <class T> int pick(...) { return 2; }
int g(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { holder<int> h; rebound(h, 1L); return first_of(h, a) + pick<holder<char> >(0) + pick<int>(0); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
names = parts["dependent_names"]
assert len(names) >= 4 and any(body[n["args"]] != 0 for n in names)
plain_row = next(n for n in names if body[n["args"]] == 0 and body[n["scope"]] == 2)
member_row = next(n for n in names if body[n["args"]] != 0)
scope_type = varword(body, plain_row["scope"] + 2)
routine = kinds.index(IEK_ROUTINE)
dependent_name_damages = [
    ("dependent-name-a-routine", with_var(body, plain_row["entry"], routine)),
    ("dependent-name-given-its-scope", with_var(body, plain_row["entry"], scope_type)),
    ("dependent-name-past-the-entries", with_var(body, plain_row["entry"], 1 << 20)),
    ("dependent-names-out-of-order", with_var(body, names[1]["entry"], varword(body, names[0]["entry"]))),
    ("dependent-name-scope-none", with_bytes(body, plain_row["scope"], ref_size(body, plain_row["scope"]), bytes([0]))),
    ("dependent-name-scope-a-routine", with_bytes(body, plain_row["scope"], ref_size(body, plain_row["scope"]),
                                                  bytes([2, IEK_ROUTINE]) + put_var(routine))),
    ("dependent-name-scope-past-the-entries", with_var(body, plain_row["scope"] + 2, 1 << 20)),
    ("dependent-name-past-the-names", with_var(body, plain_row["name"], 1 << 20)),
    ("dependent-name-arguments-a-type", bytearray(body[:member_row["args"] + 1]) + bytes([IEK_TYPE]) + body[member_row["args"] + 2:]),
    ("dependent-name-mark-out-of-range", with_bytes(body, plain_row["form"], 1, bytes([2]))),
    ("dependent-name-count-past-the-section", with_bytes(body, names[0]["entry"] - 4, 4, (1 << 20).to_bytes(4, "little"))),
]
report_damages("dependent-names", body, dependent_name_damages, payload, "every 23rd byte of dependent name entries")

# Deferred noexcept conditions of function templates (a section of their
# own: each its namespace, class, tokens, the function parameters it names
# and the specifications reading it): a specification made a plain
# noexcept one's, a routine,
# given to two conditions, past the entries, their count past the section; the
# namespace a type; a parameter's type a routine, its name past the names,
# its pack mark out of range; a count past the section; every 23rd byte.
DECLS = """struct quiet { quiet(int) noexcept {} int get() const noexcept { return 2; } };
namespace lib { template <class T> int make(int x) noexcept(noexcept(T(x))) { T t(x); return t.get(); } }
template <class T> int size_of() noexcept(sizeof(T) > 2) { return (int) sizeof(T); }
template <class T> int get_both(const T& a, const T& b) noexcept(noexcept(a.get()) && noexcept(b.get())) { return a.get() + b.get(); }
inline int in_prefix() { return lib::make<quiet>(1) + get_both(quiet(1), quiet(2)); }
int g(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { quiet q(a); return noexcept(size_of<long>()) + get_both(q, q) + lib::make<quiet>(a) + in_prefix(); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
conditions = parts["noexcept_conditions"]
assert len(conditions) == 3
make_row, size_row, both_row = conditions
assert all(len(r["specs"]) == 1 for r in conditions) and len(both_row["params"]) == 2 and body[make_row["ns"]] == 2
routine = kinds.index(IEK_ROUTINE)
IEK_EXCEPTION_SPECIFICATION = 9
read = {varword(body, s) for r in conditions for s in r["specs"]}
# A constructor's plain "noexcept", read by no condition.
plain_spec = next(i for i, k in enumerate(kinds) if k == IEK_EXCEPTION_SPECIFICATION and i not in read)
noexcept_damages = [
    ("noexcept-spec-a-plain-noexcept", with_var(body, size_row["specs"][0], plain_spec)),
    ("noexcept-spec-a-routine", with_var(body, size_row["specs"][0], routine)),
    ("noexcept-spec-read-twice", with_var(body, size_row["specs"][0], varword(body, make_row["specs"][0]))),
    ("noexcept-spec-past-the-entries", with_var(body, size_row["specs"][0], 1 << 20)),
    ("noexcept-spec-count-past-the-section", with_var(body, size_row["spec_count"], 1 << 20)),
    ("noexcept-namespace-a-type", bytearray(body[:make_row["ns"] + 1]) + bytes([IEK_TYPE]) + body[make_row["ns"] + 2:]),
    ("noexcept-parameter-a-routine", with_bytes(body, both_row["params"][0]["type"], ref_size(body, both_row["params"][0]["type"]),
                                                bytes([2, IEK_ROUTINE]) + put_var(routine))),
    ("noexcept-parameter-past-the-names", with_var(body, both_row["params"][0]["name"], 1 << 20)),
    ("noexcept-parameter-pack-mark", with_bytes(body, both_row["params"][1]["pack"], 1, bytes([2]))),
    ("noexcept-count-past-the-section", with_bytes(body, make_row["ns"] - 4, 4, (1 << 20).to_bytes(4, "little"))),
]
report_damages("noexcept-conditions", body, noexcept_damages, payload, "every 23rd byte of noexcept condition entries")

# Variable templates (a section of their own: each its symbol, marks, type,
# namespace, headers, partial specializations and instances): an
# instance's symbol made its template's, one instance given to both
# templates, its arguments aimed at a type and given another instance's
# (its variable's are not those), its marks past the marks; a template's
# marks past the marks, its type aimed at a routine, its namespace another
# than its symbol's, a partial specialization's arguments aimed at a type
# and its count past the section; every 23rd byte.
DECLS = """template <class T> constexpr bool is_ptr = false;
template <class T> constexpr bool is_ptr<T*> = true;
template <class T> T counter = T(10);
template <> int counter<char> = 77;
namespace geo { template <class T> T origin = T(-1); }
inline int f() { return is_ptr<int*> + is_ptr<long> + counter<int> + counter<char> + geo::origin<int>; }
int g(int);
"""
UNIT = '#include "decls.h"\nint use() { return f() + is_ptr<char*> + counter<int> + (int) geo::origin<long> + g(1); }\nint g(int a) { return a; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
ptr_row, counter_row, origin_row = parts["variable_templates"]
assert len(ptr_row["instances"]) == 2 and len(counter_row["instances"]) == 2 and len(ptr_row["partials"]) == 1
assert body[origin_row["home"]] == 2
routine = kinds.index(IEK_ROUTINE)
variable_damages = [
    ("variable-instance-symbol-the-template", with_var(body, ptr_row["instances"][0]["symbol"], varword(body, ptr_row["symbol"]))),
    ("variable-instance-of-both-templates",
     with_var(body, counter_row["instances"][0]["symbol"], varword(body, ptr_row["instances"][0]["symbol"]))),
    ("variable-instance-arguments-a-type",
     with_bytes(body, ptr_row["instances"][0]["args"] + 1, 1, bytes([IEK_TYPE]))),
    ("variable-instance-arguments-of-another", with_var(body, ptr_row["instances"][0]["args"] + 2,
                                                        varword(body, ptr_row["instances"][1]["args"] + 2))),
    ("variable-instance-marks-past-the-marks", with_bytes(body, ptr_row["instances"][0]["flags"], 1, b"\x08")),
    ("variable-template-marks-past-the-marks", with_bytes(body, ptr_row["flags"], 1, b"\x02")),
    ("variable-template-type-a-routine", with_bytes(body, counter_row["type"], ref_size(body, counter_row["type"]),
                                                    bytes([2, IEK_ROUTINE]) + put_var(routine))),
    ("variable-template-namespace-none", with_bytes(body, origin_row["home"], ref_size(body, origin_row["home"]), bytes([0]))),
    ("variable-partial-arguments-a-type", with_bytes(body, ptr_row["partials"][0]["pattern"] + 1, 1, bytes([IEK_TYPE]))),
    ("variable-partial-count-past-the-section", with_var(body, ptr_row["partial_count"], 1 << 20)),
]
report_damages("variable-templates", body, variable_damages, payload, "every 23rd byte of variable template entries")

# Constructors inherited from bases' constructor templates: a use's class
# aimed at a routine, its base a routine's reference, two uses out of
# order; an inherited instance's class a
# routine, an instance given twice; a constructor inherited from an
# instance that is no inherited constructor, its instance a type, two out
# of order; every 23rd byte.
DECLS = """struct Base { int v; template <class T> Base(T t) : v((int) t + 1) {} Base(int a, int b) : v(a * b) {} };
struct Derived : Base { using Base::Base; };
struct Tag { int t; template <class T> explicit Tag(T* p) : t(p ? 1 : 0) {} };
struct Tagged : Tag { using Tag::Tag; };
inline int f() { Derived d(2.5); Derived e('a'); int x = 0; Tagged t(&x); return d.v + e.v + t.t; }
int g(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { Derived d(2.5); Derived e(1L); Tagged t(&a); return f() + d.v + e.v + t.t + g(a); }\nint g(int a) { return a; }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
uses, instances, from_rows = parts["template_uses"], parts["template_instances"], parts["from_instances"]
assert len(uses) == 2 and len(instances) == 3 and len(from_rows) == 3
routine = kinds.index(IEK_ROUTINE)
plain_routine = next(i for i, k in enumerate(kinds) if k == IEK_ROUTINE and i not in {varword(body, r["routine"]) for r in from_rows})
inherited_template_damages = [
    ("inherited-use-class-a-routine", with_var(body, uses[0]["class"], routine)),
    ("inherited-use-base-a-routine", with_bytes(body, uses[0]["base"], ref_size(body, uses[0]["base"]),
                                                bytes([2, IEK_ROUTINE]) + put_var(routine))),
    ("inherited-uses-out-of-order", with_var(body, uses[1]["class"], 0)),
    ("inherited-instance-class-a-routine", with_var(body, instances[0]["class"], routine)),
    ("inherited-instance-given-twice", with_var(body, instances[1]["instance"], varword(body, instances[0]["instance"]))
     if varword(body, instances[1]["class"]) == varword(body, instances[0]["class"]) else
     with_var(body, instances[2]["instance"], varword(body, instances[1]["instance"]))),
    ("from-instance-not-inherited", with_var(body, from_rows[0]["routine"], plain_routine)),
    ("from-instance-instance-a-type", with_var(body, from_rows[0]["instance"], varword(body, uses[0]["class"]))),
    ("from-instances-out-of-order", with_var(body, from_rows[1]["routine"], varword(body, from_rows[0]["routine"]))),
    ("from-instance-count-past-the-section", with_var(body, parts["from_instances_count"], 1 << 20)),
]
report_damages("inherited-templates", body, inherited_template_damages, payload, "every 23rd byte of inherited template entries")

# Dependent decltypes of function templates' signatures (a section of
# their own: each its type's entry, namespace, class, horizon, marks,
# tokens, the template's and function's parameters it names and its tree):
# the entry another type or past the entries, a bound's another constant, the marks out of range, a
# template parameter of no kind, a function parameter's type a routine, a
# node's code past the names or a text no tree holds, an operand naming
# its own node, a literal without its type, the root past the nodes, the
# count past the section; every 23rd byte.
DECLS = """namespace std { template <class T> T&& declval(); }
struct A { int f() { return 1; } };
template <class T> auto has_f(int) -> decltype(std::declval<T>().f(), 1) { return 1; }
template <class T> int has_f(...) { return 0; }
template <class T, class U> auto add(T a, U b) -> decltype(a + b) { return a + b; }
template <class T> int big(char (*)[sizeof(T) > 1]) { return 1; }
template <class T> int big(...) { return 0; }
inline int in_prefix() { return has_f<A>(0) + add(1, 2) + big<int>(0); }
int g(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { return has_f<A>(0) + has_f<int>(0) + (int) add(a, 2.5) + big<char>(0) + in_prefix(); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
rows = parts["deferred_decltypes"]
assert len(rows) == 3
bound_row = next(r for r in rows if kinds[varword(body, r["entry"])] == IEK_CONSTANT)
probe_row, add_row = [r for r in rows if r is not bound_row]
plain_constant = next(i for i, k in enumerate(kinds) if k == IEK_CONSTANT and i != varword(body, bound_row["entry"]))
assert len(add_row["function_params"]) == 2 and len(probe_row["nodes"]) >= 3
plain_type = next(i for i, k in enumerate(kinds) if k == IEK_TYPE and i not in {varword(body, r["entry"]) for r in rows})
literal = next(n for n in probe_row["nodes"] if body[n["type"]] != 0)
with_operand = next(n for n in probe_row["nodes"] if n["operands"])
decltype_damages = [
    ("decltype-entry-another-type", with_var(body, add_row["entry"], plain_type)),
    ("decltype-entry-past-the-entries", with_var(body, add_row["entry"], 1 << 20)),
    ("decltype-bound-another-constant", with_var(body, bound_row["entry"], plain_constant)),
    ("decltype-marks-out-of-range", with_bytes(body, add_row["marks"], 1, bytes([16]))),
    ("decltype-parameter-of-no-kind", with_bytes(body, add_row["params"][0]["kind"], 1, bytes([7]))),
    ("decltype-function-parameter-a-routine",
     with_bytes(body, add_row["function_params"][0]["type"], ref_size(body, add_row["function_params"][0]["type"]),
                bytes([2, IEK_ROUTINE]) + put_var(kinds.index(IEK_ROUTINE)))),
    ("decltype-code-past-the-names", with_var(body, with_operand["code"], 1 << 20)),
    ("decltype-code-no-tree-holds", with_var(body, with_operand["code"], varword(body, add_row["function_params"][0]["name"]) + 1)),
    ("decltype-operand-its-own-node", with_var(body, with_operand["operands"][0], probe_row["nodes"].index(with_operand))),
    ("decltype-literal-without-type", with_bytes(body, literal["type"], ref_size(body, literal["type"]), bytes([0]))),
    ("decltype-root-past-the-nodes", with_var(body, probe_row["tree"], 1 << 20)),
    ("decltype-count-past-the-section", with_bytes(body, probe_row["entry"] - 4, 4, (1 << 20).to_bytes(4, "little"))),
]
report_damages("deferred-decltypes", body, decltype_damages, payload, "every 23rd byte of deferred decltype entries")

# Kept default arguments over a template's parameters (rows of the
# deferred decltypes: the entry their constant, of its own form): the
# entry a plain constant or a type, a dependent decltype's row aimed at a
# kept default's constant, the tokens' count past the section; every 23rd byte.
DEFAULTS = """template <class T> int f(T* p = 0) { return p != 0; }
struct S { long v; template <class T = int> S(T k = T(5)) : v(k) {} };
template <class T> int g(T t, T u = T() + 1) { return t + u; }
inline int in_prefix() { S s; return f<int>() + g(1) + (int) s.v; }
int h(int);
"""
UNIT = '#include "decls.h"\nint use(int a) { S s, t(2.5); return f<char>() + g(a) + g(2.5) + (int) s.v + (int) t.v + in_prefix(); }\n'
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DEFAULTS, UNIT)
rows = parts["deferred_decltypes"]
assert len(rows) == 3 and all(kinds[varword(body, r["entry"])] == IEK_CONSTANT for r in rows)
plain_constant = next(i for i, k in enumerate(kinds) if k == IEK_CONSTANT and i not in {varword(body, r["entry"]) for r in rows})
a_type = kinds.index(IEK_TYPE)
default_damages = [
    ("default-entry-a-plain-constant", with_var(body, rows[0]["entry"], plain_constant)),
    ("default-entry-a-type", with_var(body, rows[0]["entry"], a_type)),
    ("default-entry-another-default", with_var(body, rows[1]["entry"], varword(body, rows[0]["entry"]))),
    ("default-count-past-the-section", with_bytes(body, rows[0]["entry"] - 4, 4, (1 << 20).to_bytes(4, "little"))),
]
report_damages("kept-defaults", body, default_damages, payload, "every 23rd byte of kept default entries")

# Attributes of routines and variables declared in the blocks of the bodies
# the prefix defines: entries of those bodies that entries of the file
# scope's region name. A routine's attribute aimed at a type (the slot's
# kind changed to match) or past the entries, the body's count cut before
# it; every 23rd byte.
OPTIONS[:] = ["-Xc=cp+bool+wchar_t+rtti+exceptions+gnu_ext", "--c++11", "-Xgnuversion=470", "-g"]
DECLS = """namespace lib {
  extern "C++" __attribute__((__noreturn__, __always_inline__)) inline void stop() noexcept {
    void halt() noexcept __attribute__((__noreturn__)); halt(); }
  inline int fetch(int a) { int pick(int) __attribute__((__pure__)); extern int counter __attribute__((__weak__));
    return &counter ? counter + pick(a) : pick(a); }
}
int g(int);
"""
UNIT = ('#include "decls.h"\nnamespace lib { void halt() noexcept; int pick(int a) { return a + 1; } int counter; }\n'
        'int use(int a) { if (a > 90) lib::stop(); return lib::fetch(a); }\n')
plain, body, state_at, sections, payload, parts, kinds, slots = saved_state(DECLS, UNIT)
entry = 0
for s in slots:
    entry += varword(body, s["step"])
    s["entry"] = entry
first_local = varword(body, parts["bodies"][0]["first"])
block_slots = [s for s in slots if kinds[s["entry"]] in (IEK_ROUTINE, IEK_VARIABLE) and s["entry"] < first_local and
               body[s["cls"]] == 2 and body[s["kind"]] == IEK_ATTRIBUTE and varword(body, s["value"]) >= first_local]
assert len(block_slots) >= 2, block_slots
aimed = with_var(body, block_slots[0]["value"], kinds.index(IEK_TYPE))
aimed[block_slots[0]["kind"]] = IEK_TYPE
owner = next(b for b in parts["bodies"] if varword(body, b["first"]) <= varword(body, block_slots[0]["value"]) <
             varword(body, b["first"]) + varword(body, b["count"]))
block_damages = [
    ("block-attribute-a-type", aimed),
    ("block-attribute-past-the-entries", with_var(body, block_slots[0]["value"], 1 << 20)),
    ("block-attribute-body-cut", with_var(body, owner["count"], varword(body, owner["count"]) - 1)),
]
report_damages("block-declarations", body, block_damages, payload, "every 23rd byte of block declaration entries")
