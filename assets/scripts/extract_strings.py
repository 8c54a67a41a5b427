#!/usr/bin/env python3
"""One-off helper: collect the numbered interface texts quoted in a design
document (forms: `N "text"`, `"text" (N)`, `"text" (string N)`) and print
them as `id<TAB>text`, flagging ids quoted with differing texts."""
import re
import sys

src = open(sys.argv[1], encoding="utf-8").read()
found = {}
pat1 = re.compile(r'(?<![\w.\-])(\d{1,4}) "((?:[^"\\]|\\.)*)"')
pat2 = re.compile(r'"((?:[^"\\]|\\.)*)" \((?:string )?(\d{1,4})\)')
for m in pat1.finditer(src):
    found.setdefault(int(m.group(1)), set()).add(m.group(2))
for m in pat2.finditer(src):
    found.setdefault(int(m.group(2)), set()).add(m.group(1))
for k in sorted(found):
    texts = sorted(found[k])
    flag = "" if len(texts) == 1 else "\t#CONFLICT"
    for t in texts:
        print(f"{k}\t{t}{flag}")
