#!/usr/bin/env bash
# The real reader under Xvfb on the demo book: a window appears, a screenshot of it is not
# blank, and closing it writes the settings file.
# Usage: xvfb_end_to_end.sh READER BOOK WORKDIR
set -euo pipefail
reader=$1 book=$2 work=$3
rm -rf "$work" && mkdir -p "$work/config"
export XDG_CONFIG_HOME=$work/config
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1024x768x24" "$reader" "$book" --screenshot "$work/window.png"
python3 - "$work/window.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
width, height = struct.unpack('>II', data[16:24])
assert width >= 300 and height >= 200, f'window too small: {width}x{height}'
# Count distinct filtered-row bytes as a cheap blankness check: a blank window compresses to
# almost nothing and has next to no distinct values.
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
assert len(set(raw)) > 16, 'the window picture is blank'
print(f'window {width}x{height}, {len(set(raw))} distinct byte values')
PY
test -f "$work/config/Quillvault/$(basename "$reader").ini" || { echo "no settings file written"; exit 1; }
echo "settings written: $(basename "$reader").ini"
