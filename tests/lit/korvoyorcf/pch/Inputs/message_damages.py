# A header file whose saved messages are damaged and the file resealed:
# a flag, counts and numbers out of range, message numbers out of order,
# blocks after more listing events than were saved or out of order, an
# empty block, more messages counted than blocks or none for the blocks,
# a repeat record's severity and column out of range. Each is refused and
# the unit is compiled from source, to the same messages and object; the
# settings the messages were given under changed is a unit that does not
# print them as saved. Then every 7th byte of the section inverted in
# turn: no run may crash or stop with an internal error.
#   message_damages.py KORVOYORCF WORK INPUTS
import os
import shutil
import subprocess
import sys

ours, work, inputs = (os.path.abspath(a) for a in sys.argv[1:4])
sys.path.insert(0, inputs)
sys.dont_write_bytecode = True
from patch_pch import checksum, state_sections  # noqa: E402

OPTIONS = ["-Xc=cp+bool+wchar_t+rtti", "--c++11", "-H"]
MESSAGES = 11
FILES = {
    "w.h": '#define A 1\n#define A 2\n#include "x.h"\n#warning careful\n'
           'inline int f() { int x; return 1; }\ntemplate <class T, class U> T make() { return T(); }\n',
    "x.h": "#warning inner\n",
}
UNIT = '#include "w.h"\nint main() { int y; return f() + make<int, int>(); }\n'


def run(args, cwd):
    p = subprocess.run([ours] + OPTIONS + args, cwd=cwd, capture_output=True, text=True, errors="replace")
    return p.returncode, p.stderr


def word(data, at):
    return int.from_bytes(data[at:at + 4], "little")


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
for name, text in FILES.items():
    with open(os.path.join(work, name), "w") as f:
        f.write(text)
with open(os.path.join(work, "unit.cpp"), "w") as f:
    f.write(UNIT)
_, plain_err = run(["unit.cpp", "-s", "plain.o"], work)
plain = open(os.path.join(work, "plain.o"), "rb").read()
run(["--create_pch=unit.pch", "unit.cpp", "-s", "made.o"], work)
body = bytearray(open(os.path.join(work, "unit.pch"), "rb").read())[:-8]
_, sections = state_sections(body)
payload = sections[MESSAGES][1]
end = payload + word(body, payload - 4)

# The section's parts.
at = payload + 8
at += 4 + word(body, at)  # the primary source's name
warnings_at, remarks_at, limit_at = at, at + 4, at + 8
at += 9
issued_at = at
at += 4 + 8 * word(body, at)
blocks_at = at
blocks = []
at += 4
for _ in range(word(body, blocks_at)):
    blocks.append(at)
    at += 4
    at += 4 + word(body, at)
repeats_at = at
first_repeat = at + 4


def use(damaged):
    with open(os.path.join(work, "damaged.pch"), "wb") as f:
        f.write(damaged + checksum(damaged).to_bytes(8, "little"))
    status, err = run(["--use_pch=damaged.pch", "--pch_verbose", "unit.cpp", "-s", "damaged.o"], work)
    same = open(os.path.join(work, "damaged.o"), "rb").read() == plain
    messages = [l for l in err.splitlines() if not l.startswith('"')] == \
               [l for l in plain_err.splitlines() if not l.startswith('"')]
    return status, err, same, messages


status, err, same, messages = use(bytearray(body))
print(f"undamaged: {'restored' if 'using precompiled' in err else err.strip()} | status={status} "
      f"same-object={same} same-messages={messages} blocks={len(blocks)} "
      f"repeats={word(body, repeats_at)} first-block-inside-the-listing={0 < word(body, blocks[0]) < word(body, blocks[-1])}")
damages = [
    ("limit-flag-past-one", limit_at, 1, 2),
    ("issued-count-huge", issued_at, 4, 0x7FFFFFFF),
    ("issued-number-past-the-catalogue", issued_at + 4, 4, 2800),
    ("issued-numbers-out-of-order", issued_at + 12, 4, word(body, issued_at + 4)),
    ("block-after-more-events-than-saved", blocks[-1], 4, 99),
    # The last block (after all the listing) made to come before the first
    # (after some of it).
    ("blocks-out-of-order", blocks[-1], 4, word(body, blocks[0]) - 1),
    ("block-empty", blocks[0] + 4, 4, 1),
    ("more-warnings-than-blocks", warnings_at, 4, len(blocks) + 1),
    ("no-messages-for-the-blocks", warnings_at, 8, 0),
    ("repeat-severity-past-errors", first_repeat + 4, 1, 9),
    ("repeat-column-past-columns", first_repeat + 9, 4, 0x10000),
    ("settings-other", payload, 8, word(body, payload) ^ 1),
]
for name, at, width, value in damages:
    damaged = bytearray(body)
    damaged[at:at + width] = value.to_bytes(width, "little")
    status, err, same, messages = use(damaged)
    said = [l.split(": ", 1)[-1] for l in err.splitlines() if l.startswith('"damaged.pch"')]
    print(f"{name}: {' / '.join(said)} | status={status} same-object={same} same-messages={messages}")

crashed = tried = 0
for at in range(payload, end, 7):
    damaged = bytearray(body)
    damaged[at] ^= 0xFF
    status, err, _, _ = use(damaged)
    tried += 1
    if status not in (0, 2) or "Internal" in err:
        crashed += 1
        print(f"byte {at - payload}: status={status} {err.strip()}")
print(f"every 7th byte of the messages: {tried} tried, {crashed} crashed")
