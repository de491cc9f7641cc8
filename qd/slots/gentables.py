#!/usr/bin/env python3
"""Turns the table files in tables/ into the module's constant tables (C++).

Usage: gentables.py TABLE_DIR OUTPUT.cxx            the command slot tables
       gentables.py --schemes SCHEME_FILE OUTPUT.cxx  the animation scheme effect table

The table files are the only source of the tables; see README.md for their columns.
Every check that a table is well formed (ascending unique slot ids, known item types, arguments
that parse) happens here, so a broken table file stops the build with the file and line.
"""
import os
import sys

# Rows whose flags are not known take the value most rows of the draw view shell carry.
DEFAULT_FLAGS = 0xE4411
EMPTY_STUBS = ('EmptyExecStub', 'EmptyStateStub')


class TableError(Exception):
    pass


def rows_of(path):
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line and not line.startswith('#'):
                yield n, line.split('\t')


def c_str(s):
    if s is None:
        return 'nullptr'
    assert '"' not in s and '\\' not in s
    return '"' + s + '"'


def ident(s):
    return ''.join(ch if ch.isalnum() else '_' for ch in s)


def read_item_types(path):
    types = []
    for n, c in rows_of(path):
        if len(c) != 3:
            raise TableError(f'{path}:{n}: expected 3 columns')
        members = []
        if c[2] != '-':
            for m in c[2].split('|'):
                i, name = m.split(':', 1)
                members.append((int(i), name))
        types.append((c[0], c[1], members))
    return types


def parse_row(c):
    args = []
    if c[8] != '-':
        for a in c[8].split('|'):
            # The item type may be a qualified name ("videvur::MediaItem").
            name, rest = a.split(':', 1)
            ty, aid = rest.rsplit(':', 1)
            args.append((name, ty, int(aid)))
    return dict(slot=int(c[0]), name=c[1], group=int(c[2]),
                flags=DEFAULT_FLAGS if c[3] == '?' else int(c[3], 16),
                type=c[4], exec=c[5], state=c[6], names=c[7], args=args)


def read_table(path, tables):
    rows = []
    omit = set()
    base = None
    last = -1
    for n, c in rows_of(path):
        where = f'{path}:{n}'
        if c[0] == '@base':
            base = c[1]
            continue
        if c[0] == '@omit':
            omit.add(int(c[1]))
            continue
        if len(c) != 9:
            raise TableError(f'{where}: expected 9 columns, found {len(c)}')
        try:
            rows.append(parse_row(c))
        except ValueError as e:
            raise TableError(f'{where}: {e}')
        sid = rows[-1]['slot']
        if sid <= last:
            raise TableError(f'{where}: slot ids must ascend without repeats')
        last = sid
        if c[7] not in ('full', 'dot', 'none'):
            raise TableError(f'{where}: unknown name form {c[7]}')
    if base is not None:
        src = tables[base]
        missing = omit - {r['slot'] for r in src}
        if missing:
            raise TableError(f'{path}: omitted slot ids not in {base}: {sorted(missing)}')
        rows = [r for r in src if r['slot'] not in omit]
    return rows


def member_arrays(w, types, struct, prefix):
    w('namespace\n{')
    for i, (cls, lib, members) in enumerate(types):
        if members:
            w(f'const {struct} {prefix}{i}[] = {{' +
              ', '.join(f'{{{mid}, {c_str(nm)}}}' for mid, nm in members) + '};')
    w('} // namespace\n')


def handlers_of(rows):
    """The handler members the rows name, in first-use order, without the framework's stubs."""
    handlers = []
    for r in rows:
        for h in (r['exec'], r['state']):
            if h not in EMPTY_STUBS and h not in handlers:
                handlers.append(h)
    return handlers


def next_slots(rows):
    """Next-slot ring: each record links to the next one with the same state handler."""
    same = {}
    for i, r in enumerate(rows):
        same.setdefault(r['state'], []).append(i)
    nxt = {}
    for ring in same.values():
        for k, i in enumerate(ring):
            nxt[i] = ring[(k + 1) % len(ring)]
    return nxt


def name_field(r):
    return {'full': '.' + r['name'], 'dot': '.', 'none': None}[r['names']]


def emit_records(w, rows, arg_decl, slot_decl, prefix, exec_ref, state_ref, type_ref):
    """One table's formal arguments and records; returns the argument count."""
    nargs = sum(len(r['args']) for r in rows)
    if nargs:
        w(f'{arg_decl} {prefix}Args[{nargs}] = {{')
        for r in rows:
            for an, at, aid in r['args']:
                w(f'    {{{type_ref(at)}, {c_str(an)}, {aid}}},')
        w('};')
    nxt = next_slots(rows)
    w(f'extern {slot_decl} {prefix}Slots[{len(rows)}];')
    w(f'{slot_decl} {prefix}Slots[{len(rows)}] = {{')
    pos = 0
    for i, r in enumerate(rows):
        nm = name_field(r)
        argp = f'{prefix}Args + {pos}' if nargs else 'nullptr'
        w(f'    {{{r["slot"]}, {r["group"]}, {r["slot"]}, 0x{r["flags"]:x}, 0xFFFF, 0, '
          f'{exec_ref(r["exec"])}, {state_ref(r["state"])}, {type_ref(r["type"])}, {c_str(nm)}, '
          f'{c_str(nm)}, nullptr, &{prefix}Slots[{nxt[i]}], {argp}, {len(r["args"])}, 0, '
          f'{c_str(r["name"])}}},')
        pos += len(r['args'])
    w('};')
    return nargs


def main(table_dir, out):
    types = read_item_types(os.path.join(table_dir, 'itemtypes.tsv'))
    type_index = {t[0]: i for i, t in enumerate(types)}
    interfaces = [c for _, c in rows_of(os.path.join(table_dir, 'interfaces.tsv'))]
    by_file = {}
    tables = {}
    for c in interfaces:
        fn = c[6]
        if fn.endswith('.tsv'):
            if fn not in by_file:
                by_file[fn] = read_table(os.path.join(table_dir, fn), tables)
            tables[c[0]] = by_file[fn]

    o = []
    w = o.append
    w('// Generated by qd/slots/gentables.py from qd/slots/tables; do not edit.')
    w('#include <slots/slottable.hxx>\n')
    w('#include <appframe/shell.hxx>\n')
    w('namespace qd::slots\n{')
    w('const SlotHandler EmptyExecStub{"QfxShell::EmptyExecStub"};')
    w('const SlotHandler EmptyStateStub{"QfxShell::EmptyStateStub"};\n')
    member_arrays(w, types, 'ItemTypeMember', 'aMembers')
    w(f'const ItemTypeInfo aItemTypes[{len(types)}] = {{')
    for i, (cls, lib, members) in enumerate(types):
        mem = f'aMembers{i}' if members else 'nullptr'
        w(f'    {{{c_str(cls)}, {c_str(lib)}, {len(members)}, {mem}}},')
    w('};')
    w(f'const sal_uInt16 nItemTypeCount = {len(types)};\n')
    w('namespace\n{')

    def tref(name, where):
        if name not in type_index:
            raise TableError(f'{where}: unknown item type {name}')
        return f'&aItemTypes[{type_index[name]}]'

    iface_vars = []
    for c in interfaces:
        name, iid, res, parent, count, cls, fn = c
        v = ident(name)
        if name in tables:
            rows = tables[name]
            if len(rows) != int(count):
                raise TableError(f'interfaces.tsv: {name} declares {count} records, table has {len(rows)}')
            handlers = handlers_of(rows)

            def href(h):
                return f'&{h}' if h in EMPTY_STUBS else f'&a{v}Handlers[{handlers.index(h)}]'
            # Each shell class has forwarders of its own, also where they reach the same members.
            w(f'const SlotHandler a{v}Handlers[] = {{' + ', '.join(f'{{{c_str(h)}}}' for h in handlers) + '};')
            nargs = emit_records(w, rows, 'const FormalArgument', 'const SlotRecord', f'a{v}', href,
                                 href, lambda t: tref(t, name))
            order = sorted(range(len(rows)), key=lambda i: rows[i]['name'].encode())
            w(f'const sal_uInt16 a{v}ByName[] = {{' + ', '.join(map(str, order)) + '};')
            iface_vars.append((c, f'a{v}Slots', f'a{v}Args' if nargs else 'nullptr', nargs, f'a{v}ByName'))
        elif fn == 'placeholder':
            w(f'const SlotRecord a{v}Slots[1] = {{{{0, 0, 0, 0, 0xFFFF, 0, &EmptyExecStub, &EmptyStateStub, '
              f'{tref("QfxVoidItem", name)}, "", "", nullptr, nullptr, nullptr, 0, 0, ""}}}};')
            w(f'const sal_uInt16 a{v}ByName[] = {{0}};')
            iface_vars.append((c, f'a{v}Slots', 'nullptr', 0, f'a{v}ByName'))
        elif fn == 'zero':
            w(f'const SlotRecord a{v}Slots[1] = {{}};')
            iface_vars.append((c, f'a{v}Slots', 'nullptr', 0, 'nullptr'))
        else:
            iface_vars.append((c, 'nullptr', 'nullptr', 0, 'nullptr'))
    w('} // namespace\n')
    names = [c[0] for c in interfaces]
    w(f'const SlotInterface aSlotInterfaces[{len(interfaces)}] = {{')
    for c, slots, args, nargs, byname in iface_vars:
        name, iid, res, parent, count, cls, fn = c
        pparent = f'&aSlotInterfaces[{names.index(parent)}]' if parent in names else 'nullptr'
        pname = 'nullptr' if parent == '-' else c_str(parent)
        w(f'    {{{c_str(name)}, {iid}, {res}, {pname}, {pparent}, '
          f'{c_str(None if cls == "-" else cls)}, {count}, {slots}, {args}, {nargs}, {byname}}},')
    w('};')
    w(f'const sal_uInt16 nSlotInterfaceCount = {len(interfaces)};')
    framework_records(w, types, interfaces, tables, tref_name=type_index)
    w('} // namespace qd::slots')
    text = '\n'.join(o) + '\n'
    old = open(out).read() if os.path.exists(out) else None
    if old != text:
        with open(out, 'w') as f:
            f.write(text)


def framework_records(w, types, interfaces, tables, tref_name):
    """The same rows as the framework's own records (QfxSlot and its companions), with an exec
    and a state forwarder per handler member and shell class."""
    w('\n// The framework\'s records of the same rows.')
    member_arrays(w, types, 'QfxItemTypeMember', 'aQfxMembers')
    w(f'QfxItemTypeInfo aQfxItemTypes[{len(types)}] = {{')
    for i, (cls, lib, members) in enumerate(types):
        w(f'    {{nullptr, {len(members)}, {f"aQfxMembers{i}" if members else "nullptr"}}},')
    w('};\n')
    w('namespace\n{')

    def tref(name):
        return f'&aQfxItemTypes[{tref_name[name]}]'

    entries = []
    for c in interfaces:
        name, fn, count = c[0], c[6], int(c[4])
        v = ident(name)
        if name in tables:
            rows = tables[name]
            handlers = handlers_of(rows)
            execs = {r['exec'] for r in rows}
            states = {r['state'] for r in rows}
            for k, h in enumerate(handlers):
                if h in execs:
                    w(f'void Exec{v}{k}(QfxShell* p, QfxRequest& r) {{ ForwardExec(a{v}Handlers[{k}], p, r); }}')
                if h in states:
                    w(f'void State{v}{k}(QfxShell* p, QfxItemSet& s) {{ ForwardState(a{v}Handlers[{k}], p, s); }}')

            def fref(h, kind):
                return f'&QfxShell::{h}' if h in EMPTY_STUBS else f'&{kind}{v}{handlers.index(h)}'
            emit_records(w, rows, 'const QfxFormalArgument', 'QfxSlot', f'aQfx{v}',
                         lambda h: fref(h, 'Exec'), lambda h: fref(h, 'State'), tref)
            entries.append(f'aQfx{v}Slots')
        elif fn == 'placeholder':
            w(f'QfxSlot aQfx{v}Slots[1] = {{{{0, 0, 0, 0, 0xFFFF, 0, &QfxShell::EmptyExecStub, '
              f'&QfxShell::EmptyStateStub, {tref("QfxVoidItem")}, "", "", nullptr, nullptr, nullptr, '
              f'0, 0, ""}}}};')
            entries.append(f'aQfx{v}Slots')
        elif fn == 'zero':
            w(f'QfxSlot aQfx{v}Slots[1] = {{}};')
            entries.append(f'aQfx{v}Slots')
        else:
            entries.append('nullptr')
    w('} // namespace\n')
    w(f'QfxSlot* const aQfxSlotTables[{len(entries)}] = {{' + ', '.join(entries) + '};')


def u_str(s):
    assert '"' not in s and '\\' not in s
    return 'u"' + s + '"'


def schemes(path, out):
    ids = []
    rows = []
    for n, c in rows_of(path):
        where = f'{path}:{n}'
        if c[0] == '@scheme':
            if int(c[1]) != len(ids):
                raise TableError(f'{where}: scheme indexes must count up from 0')
            ids.append((c[2], '' if c[3] == '-' else c[3]))
            continue
        if len(c) != 12:
            raise TableError(f'{where}: expected 12 columns, found {len(c)}')
        idx = int(c[0])
        if idx >= len(ids) or (rows and idx < rows[-1]['idx']):
            raise TableError(f'{where}: rows must follow the scheme order')
        if c[1] not in ('T', 'B'):
            raise TableError(f'{where}: target must be T or B')
        it = (-1, -1) if c[7] == '-' else tuple(int(x) for x in c[7].split(','))
        rows.append(dict(idx=idx, target=0 if c[1] == 'T' else 1, preset=c[2], cls=int(c[3]),
                         subtype='' if c[4] == '-' else c[4],
                         start=-1 if c[5] == '-' else int(c[5]),
                         duration=-1.0 if c[6] == '-' else float(c[6]), iterate=it,
                         dim=c[8] == 'yes', opacity=-1.0 if c[9] == '-' else float(c[9]),
                         grouping=int(c[10]), reverse=c[11] == 'yes'))
    o = ['// Generated by qd/slots/gentables.py from qd/slots/tables; do not edit.',
         '#include <slots/animschemes.hxx>', '', 'namespace qd', '{']
    o.append(f'const AnimationSchemeId aAnimationSchemeIds[{len(ids) + 1}] = {{')
    for i, (sid, _) in enumerate(ids):
        o.append(f'    {{{i}, {u_str(sid)}}},')
    o.append(f'    {{{len(ids)}, nullptr}},')
    o.append('};')
    o.append(f'const AnimationSchemeEffect aAnimationSchemeEffects[{len(rows) + 1}] = {{')
    for r in rows:
        o.append(f'    {{{r["idx"]}, {u_str(r["preset"])}, {r["cls"]}, {u_str(ids[r["idx"]][1])}, '
                 f'{r["target"]}, {r["start"]}, {r["duration"]!r}, {r["iterate"][0]}, '
                 f'{r["iterate"][1]}, {str(r["dim"]).lower()}, {r["opacity"]!r}, '
                 f'{u_str(r["subtype"])}, {r["grouping"]}, {str(r["reverse"]).lower()}}},')
    o.append(f'    {{{len(ids)}, u"", 0, u"", 0, 0, 0.0, 0, 0, false, 0.0, u"", 0, false}},')
    o.append('};')
    o.append('} // namespace qd')
    text = '\n'.join(o) + '\n'
    old = open(out).read() if os.path.exists(out) else None
    if old != text:
        with open(out, 'w') as f:
            f.write(text)


if __name__ == '__main__':
    try:
        if sys.argv[1] == '--schemes':
            schemes(sys.argv[2], sys.argv[3])
        else:
            main(sys.argv[1], sys.argv[2])
    except (TableError, ValueError) as e:
        sys.exit(f'gentables: {e}')
