#!/usr/bin/env python3
"""Builds the native tree's string table from a resource script.

Reads the STRINGTABLE blocks of an .rc file (following its #include files
for the #define'd ids) and writes a C++ source that registers every string
with the class library at start-up, so that CString::LoadString finds the
same texts natively as the program's string table gives on Windows.

usage: native_string_table.py SCRIPT.rc OUTPUT.cpp [INCLUDE_DIR ...]
"""
import os
import re
import sys


class ScriptError(Exception):
    pass


def strip_comments(text):
    """Removes // and /* */ comments, leaving string literals alone."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n:
                if text[j] == '\\':
                    j += 2
                    continue
                if text[j] == '"':
                    if j + 1 < n and text[j + 1] == '"':   # "" inside an rc string
                        j += 2
                        continue
                    break
                j += 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            out.append(' ')
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


class Preprocessor:
    def __init__(self, include_dirs):
        self.include_dirs = include_dirs
        self.defines = {}
        self.seen = set()

    def find(self, name, base_dir):
        for d in [base_dir] + self.include_dirs:
            path = os.path.join(d, name)
            if os.path.isfile(path):
                return path
        return None

    def evaluate(self, expr):
        expr = expr.strip()
        tokens = re.findall(r'0[xX][0-9a-fA-F]+[uUlL]*|\d+[uUlL]*|[A-Za-z_]\w*|\S', expr)
        parts = []
        for t in tokens:
            if re.match(r'0[xX]', t):
                parts.append(str(int(t.rstrip('uUlL'), 16)))
            elif t[0].isdigit():
                parts.append(str(int(t.rstrip('uUlL'), 10)))
            elif re.match(r'[A-Za-z_]', t):
                if t not in self.defines:
                    raise ScriptError('unknown id %s' % t)
                parts.append('(%d)' % self.evaluate(self.defines[t]))
            elif t in '+-|&()~<>*/':
                parts.append(t)
            else:
                raise ScriptError('bad expression %r' % expr)
        text = ''.join(parts).replace('/', '//')
        return int(eval(text, {'__builtins__': {}}, {}))

    def condition(self, kind, rest):
        rest = rest.strip()
        if kind == 'ifdef':
            return rest in self.defines
        if kind == 'ifndef':
            return rest not in self.defines
        rest = re.sub(r'defined\s*\(\s*(\w+)\s*\)|defined\s+(\w+)',
                      lambda m: '1' if (m.group(1) or m.group(2)) in self.defines else '0', rest)
        try:
            return self.evaluate(rest) != 0
        except ScriptError:
            return False

    def process(self, path):
        """The text of a file with directives applied and includes expanded."""
        path = os.path.abspath(path)
        if path in self.seen:
            return ''
        self.seen.add(path)
        with open(path, encoding='latin-1') as f:
            text = strip_comments(f.read().replace('\\\r\n', '').replace('\\\n', ''))
        base_dir = os.path.dirname(path)
        out = []
        active = [True]
        taken = [True]
        for line in text.splitlines():
            m = re.match(r'\s*#\s*(\w+)(.*)', line)
            if not m:
                if all(active):
                    out.append(line)
                continue
            directive, rest = m.group(1), m.group(2)
            if directive in ('if', 'ifdef', 'ifndef'):
                value = all(active) and self.condition(directive, rest)
                active.append(value)
                taken.append(value)
            elif directive == 'elif':
                value = not taken[-1] and all(active[:-1]) and self.condition('if', rest)
                active[-1] = value
                taken[-1] = taken[-1] or value
            elif directive == 'else':
                active[-1] = not taken[-1] and all(active[:-1])
                taken[-1] = True
            elif directive == 'endif':
                if len(active) > 1:
                    active.pop()
                    taken.pop()
            elif not all(active):
                continue
            elif directive == 'define':
                d = re.match(r'\s*(\w+)(?:\s+(.*))?$', rest)
                if d:
                    self.defines[d.group(1)] = (d.group(2) or '').strip()
            elif directive == 'undef':
                self.defines.pop(rest.strip(), None)
            elif directive == 'include':
                inc = re.match(r'\s*["<]([^">]+)[">]', rest)
                if inc:
                    found = self.find(inc.group(1), base_dir)
                    if found:
                        out.append(self.process(found))
        return '\n'.join(out)


TOKEN = re.compile(r'"(?:[^"\\]|\\.|"")*"|[{}]|,|[^\s,{}"]+', re.S)

ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', 'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v',
           '\\': '\\', '"': '"', "'": "'", '?': '?'}


def unquote(literal):
    body = literal[1:-1]
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c == '"' and i + 1 < len(body) and body[i + 1] == '"':
            out.append(ord('"'))
            i += 2
        elif c == '\\' and i + 1 < len(body):
            e = body[i + 1]
            if e in 'xX':
                m = re.match(r'[0-9a-fA-F]{1,2}', body[i + 2:])
                out.append(int(m.group(0), 16) if m else ord('x'))
                i += 2 + (len(m.group(0)) if m else 0)
            elif e in '01234567':
                m = re.match(r'[0-7]{1,3}', body[i + 1:])
                out.append(int(m.group(0), 8) & 0xFF)
                i += 1 + len(m.group(0))
            else:
                out.extend(ESCAPES.get(e, e).encode('latin-1'))
                i += 2
        else:
            out.extend(c.encode('latin-1'))
            i += 1
    return bytes(out)


def string_tables(text, pp):
    tokens = TOKEN.findall(text)
    entries = {}
    i = 0
    while i < len(tokens):
        if tokens[i].upper() != 'STRINGTABLE':
            i += 1
            continue
        i += 1
        while i < len(tokens) and tokens[i].upper() not in ('BEGIN', '{'):
            i += 1
        i += 1
        while i < len(tokens) and tokens[i].upper() not in ('END', '}'):
            id_tokens = []
            while i < len(tokens) and not tokens[i].startswith('"') and tokens[i] != ',':
                id_tokens.append(tokens[i])
                i += 1
            if i < len(tokens) and tokens[i] == ',':
                i += 1
            text_bytes = b''
            while i < len(tokens) and tokens[i].startswith('"'):
                text_bytes += unquote(tokens[i])
                i += 1
            if not id_tokens:
                raise ScriptError('string without an id near token %d' % i)
            entries[pp.evaluate(' '.join(id_tokens)) & 0xFFFF] = text_bytes
        i += 1
    return entries


def c_literal(data):
    out = []
    for b in data:
        ch = chr(b)
        if ch == '"' or ch == '\\':
            out.append('\\' + ch)
        elif 0x20 <= b < 0x7F and ch != '?':
            out.append(ch)
        else:
            out.append('\\%03o' % b)
    return '"' + ''.join(out) + '"'


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    script, output, include_dirs = argv[1], argv[2], argv[3:]
    pp = Preprocessor(include_dirs)
    pp.defines['RC_INVOKED'] = '1'
    try:
        entries = string_tables(pp.process(script), pp)
    except ScriptError as e:
        sys.stderr.write('%s: %s\n' % (script, e))
        return 1
    lines = ['// Generated from %s; do not edit.' % os.path.basename(script),
             '#include "StringTable.h"', '', 'namespace {', '',
             'const AFX_STRING_ENTRY kEntries[] = {']
    for nid in sorted(entries):
        data = entries[nid]
        lines.append('    {%du, %s, %d},' % (nid, c_literal(data), len(data)))
    if not entries:
        lines.append('    {0u, "", -1},')
    lines += ['};', '',
              'AFX_STRINGTABLE_INIT s_init(kEntries, %d);' % len(entries), '', '}', '']
    text = '\n'.join(lines)
    if os.path.exists(output):
        with open(output) as f:
            if f.read() == text:
                return 0
    with open(output, 'w') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
