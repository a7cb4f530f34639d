#!/bin/sh
# Run once to write the compressed-text and encrypted-entry goldens with zlib
# (through Python) and the openssl command line, independently of the code
# under test. The outputs are committed; this script documents how.
set -e
cd "$(dirname "$0")"
python3 - <<'PY'
import base64, zlib
def raw_deflate(data):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()
bom = b'\xef\xbb\xbf'
xml = b'<?xml version="1.0" encoding="utf-8" standalone="yes"?><Root ><Count V="3" /><Currency V="1" /></Root>'
open('compressed_text.txt', 'w').write(base64.b64encode(raw_deflate(bom + 'سلام abc'.encode())).decode())
open('compressed_xml.txt', 'w').write(base64.b64encode(raw_deflate(bom + xml)).decode())
# Binary content of a profile: present, UserId "ab", Cost 3/1, Scores {9}.
content = bytes.fromhex('01 0102 6162 01 03000000 01000000 01000000 09000000')
open('compressed_bytes.txt', 'w').write(base64.b64encode(raw_deflate(content) + len(content).to_bytes(4, 'little')).decode())
PY
password=secret
iv=0102030405060708
text=abc
key=$(python3 -c "import hashlib; print(hashlib.pbkdf2_hmac('sha1', b'$password', bytes.fromhex('$iv'), 1000, 8).hex())")
cipher=$( (printf '%s' "$iv" | xxd -r -p; printf '%s' "$text" | openssl enc -des-cbc -provider legacy -provider default -K "$key" -iv "$iv") | base64 -w0)
hashed=$(printf '%s' PlayerData | md5sum | cut -d' ' -f1 | tr a-f A-F)
checksum=$(printf '%s' "$cipher" | md5sum | cut -d' ' -f1 | tr a-f A-F)
printf 'key=PlayerData\nhashed=%s\npassword=%s\niv=%s\ntext=%s\ncipher=%s\nchecksumKey=CHECKSUM%s\nchecksum=%s\n' \
  "$hashed" "$password" "$iv" "$text" "$cipher" "$hashed" "$checksum" > secure_entry.txt
