# The addresses of an IL dump (-tr1) masked, so that two runs' dumps compare
# equal when only where their entries lie differs. The dump prints an
# address as the low 32 bits of the pointer in hex, with as few digits as
# the value has: an entry just above a 4 GB boundary (where a region's
# pages may be mapped) prints as "fe68" or "2c8", which no count of digits
# tells from a number. So a short one is masked by what the dump puts
# before an address (a parameter's "[...]" after "(" or ",", "0x", a source
# file's "SRC_FILE" and range, a declaration's "iek_variable:", the named
# links), a long one (five digits or more) wherever it is.
#   il_mask.py < DUMP  (or import mask_addresses)
import re
import sys

LONG = re.compile(r"(0x)?[0-9a-f]{5,16}")
# The text kept before a short address, and the address.
SHORT = re.compile(r"(0v|[(,]\[(?:T=)?|SRC_FILE |TSP|HNDLR|DIP|DM|PDSL:|AVSID\(|@|->|next=|next_sorted=|scope==|"
                   r"sorted=|maybe_function=|VFIBC=|TY=|VLA_DIM |ASM_ENTRY |STATIC_VAR |NESTED_TYPE |"
                   r"MEMBER_FUNCTION |oblt-dip |-OVF |iek_[a-z_]+:)([0-9a-f]{1,4})(?![0-9A-Za-z_])")
# "0x" goes with the address, as in LONG.
HEX_PREFIX = re.compile(r"0x[0-9a-f]{1,4}(?![0-9A-Za-z_])")
SOURCE_RANGE = re.compile(r"\(([0-9a-f]{1,16})\.\.([0-9a-f]{1,16})\)")


def mask_addresses(text):
    text = SOURCE_RANGE.sub(lambda m: "(%s..%s)" % tuple("0" if g == "0" else "ADDR" for g in m.groups()), text)
    text = HEX_PREFIX.sub("ADDR", text)
    text = SHORT.sub(lambda m: m.group(1) + "ADDR", text)
    return LONG.sub("ADDR", text)


if __name__ == "__main__":
    sys.stdout.write(mask_addresses(sys.stdin.read()))
