"""Time limits for a build with the sanitizers (cmake -DKORVO_SANITIZE=ON,
tests/sanitize.sh): the instrumented korvoyorcf compiles several times
slower, and a program over the C++ library headers at -O0 -g outlasted
the two minutes a plain build is given on a loaded machine. The limits of
the plain build stay as they are."""
import os
import re
import subprocess

# How much longer a sanitized compile may take than a plain one.
SLOWDOWN = 4


def sanitized(bin_dir):
    """Whether bin_dir's korvoyorcf links the address sanitizer."""
    needed = subprocess.run(["readelf", "-d", os.path.join(bin_dir, "korvoyorcf")],
                            capture_output=True, text=True).stdout
    return re.search(r"libasan\.so", needed) is not None


def compile_limit(bin_dir, seconds):
    """The seconds one compile by bin_dir's korvoyorcf may take."""
    return seconds * SLOWDOWN if sanitized(bin_dir) else seconds
