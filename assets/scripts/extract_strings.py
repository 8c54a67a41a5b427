#!/usr/bin/env python3
"""One-off helper: collect the numbered interface texts quoted in a design
document and print them as `id<TAB>text` lines (C escapes kept as written).

Forms recognised: `N "text"`, `"text" (N)`, `"text" (string N)`,
`string N ("text")` and `(string N, "text")`, `"text", N)`. Dialog-control numbers that
look like string references are skipped (SKIP). Ids quoted with two
different texts are reported on stderr."""
import re
import sys

SKIP = {(1, "确认"), (2, "取消"), (3, "res\\tools\\chkbox.img"), (104, "Yes"), (105, "No")}

src = open(sys.argv[1], encoding="utf-8").read()
found = {}
patterns = [
    (re.compile(r'(?<![\w.\-])(\d{1,4}) "((?:[^"\\]|\\.)*)"'), 1, 2),
    (re.compile(r'"((?:[^"\\]|\\.)*)" \((?:string )?(\d{1,4})\)'), 2, 1),
    (re.compile(r'string (\d{1,4}) \("((?:[^"\\]|\\.)*)"\)'), 1, 2),
    (re.compile(r'\(string (\d{1,4}), "((?:[^"\\]|\\.)*)"\)'), 1, 2),
    (re.compile(r'"((?:[^"\\]|\\.)*)", (\d{2,4})\)'), 2, 1),
]
for pat, gid, gtext in patterns:
    for m in pat.finditer(src):
        key = (int(m.group(gid)), m.group(gtext))
        if key not in SKIP:
            found.setdefault(key[0], set()).add(key[1])
for k in sorted(found):
    texts = sorted(found[k])
    if len(texts) > 1:
        print(f"id {k} quoted as {texts}", file=sys.stderr)
    print(f"{k}\t{texts[0]}")
