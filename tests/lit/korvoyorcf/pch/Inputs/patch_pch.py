# Makes a damaged or altered copy of a precompiled header file:
#   patch_pch.py IN OUT truncate N      the first N bytes
#   patch_pch.py IN OUT flip OFFSET     one byte inverted (OFFSET from the end when negative)
#   patch_pch.py IN OUT incomplete      the completion word 0 (the checksum kept)
#   patch_pch.py IN OUT replace OLD NEW a text replaced and the checksum made
#                                       right again, as a writer would have
#   patch_pch.py IN OUT word OFFSET V   the 32-bit word at OFFSET set to V,
#                                       the checksum made right again
import sys

FNV_OFFSET, FNV_PRIME = 0xcbf29ce484222325, 0x100000001b3


def checksum(data):
    h = FNV_OFFSET
    for b in data:
        h = ((h ^ b) * FNV_PRIME) & 0xFFFFFFFFFFFFFFFF
    return h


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
