# Makes a damaged or altered copy of a precompiled header file:
#   patch_pch.py IN OUT truncate N      the first N bytes
#   patch_pch.py IN OUT flip OFFSET     one byte inverted (OFFSET from the end when negative)
#   patch_pch.py IN OUT incomplete      the completion word 0 (the checksum kept)
#   patch_pch.py IN OUT replace OLD NEW a text replaced and the checksum made
#                                       right again, as a writer would have
#   patch_pch.py IN OUT word OFFSET V   the 32-bit word at OFFSET set to V,
#                                       the checksum made right again
import sys

MASK = 0xFFFFFFFFFFFFFFFF
MUL = 0x9E3779B97F4A7C15


def step(h, w):
    h = ((h ^ w) * MUL) & MASK
    return ((h << 31) | (h >> 33)) & MASK


def checksum(data):
    # Four lanes of little-endian 8-byte words, folded, then the tail bytes.
    lanes = [0xcbf29ce484222325, 0x84222325cbf29ce4, 0x9ce484222325cbf2, 0x2325cbf29ce48422]
    whole = len(data) // 32 * 32
    for i in range(0, whole, 32):
        for k in range(4):
            lanes[k] = step(lanes[k], int.from_bytes(data[i + 8 * k:i + 8 * k + 8], "little"))
    h = 0xcbf29ce484222325 ^ len(data)
    for lane in lanes:
        h = step(h, lane)
    for b in data[whole:]:
        h = step(h, b)
    return h


def state_sections(data):
    """Offset of the saved state, and {tag: (offset of its length word,
    payload offset)} of its sections: the file taken apart by its layout."""
    def word(at):
        return int.from_bytes(data[at:at + 4], "little")
    at = data.index(b"\0") + 1 + 4
    for _ in range(3):
        at += 4 + word(at)
    for _ in range(2):  # option and directive records
        while True:
            kind = word(at)
            at += 4
            if kind == 0:
                break
            at += 4 + (1 if kind == 1 else 0)
            at += 4 + word(at)
            at += 8
    while True:  # header files
        n = word(at)
        at += 4 + n
        if n == 0:
            break
        at += 12
    at += 8
    state = at + 4
    sections, at = {}, state
    while word(at) != 0:
        sections[word(at)] = (at + 4, at + 8)
        at += 8 + word(at + 4)
    return state, sections


def main():
    src, dst, mode = sys.argv[1:4]
    data = bytearray(open(src, "rb").read())
    if mode == "truncate":
        data = data[:int(sys.argv[4])]
    elif mode == "flip":
        data[int(sys.argv[4])] ^= 0xFF
    elif mode == "incomplete":
        at = data.index(b"\0") + 1
        data[at:at + 4] = b"\0\0\0\0"
    elif mode == "replace":
        old, new = sys.argv[4].encode(), sys.argv[5].encode()
        assert old in data, "text not found"
        body = data[:-8].replace(old, new, 1)
        data = body + checksum(body).to_bytes(8, "little")
    elif mode == "word":
        at = int(sys.argv[4])
        body = data[:-8]
        body[at:at + 4] = int(sys.argv[5], 0).to_bytes(4, "little")
        data = body + checksum(body).to_bytes(8, "little")
    open(dst, "wb").write(data)


if __name__ == "__main__":
    main()
