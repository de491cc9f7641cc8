#!/usr/bin/env python3
"""Writes the conversion tables (paged maps, grouped index, word dictionary) as C++ arrays.

Inputs: libhangul's hanja.txt and the text dumps of OpenCC's dictionaries (opencc_dict -t text).
Every position in the tables is a 16-bit code unit offset: data that does not fit is refused.
"""
import sys

NONE = 0xFFFF
LIMIT = 0xFFFF
MAX_S2T = 8   # longest Simplified source word kept
MAX_T2S = 10  # longest Traditional source word kept
MIN_HANGUL_WORD, MAX_HANGUL_WORD = 2, 4  # the Hangul words kept, in syllables


class LayoutError(Exception):
    pass


def bmp(text):
    return all(ord(c) < 0x10000 for c in text)


def read_opencc(path):
    """(source, [targets]) in file order; a source listed twice keeps its first line."""
    seen = set()
    out = []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if "\t" not in line:
                raise LayoutError(f"{path}:{lineno}: no tab between source and targets")
            src, targets = line.split("\t", 1)
            if src in seen:
                continue
            seen.add(src)
            out.append((src, targets.split(" ")))
    return out


def char_map(pairs, pick):
    """Single BMP character to single BMP character; identities convert nothing."""
    m = {}
    for src, targets in pairs:
        if len(src) != 1 or not bmp(src):
            continue
        t = pick(targets)
        if len(t) == 1 and bmp(t) and t != src:
            m[ord(src)] = ord(t)
    return m


def paged(mapping, name):
    index = [NONE] * 256
    data = []
    for high in range(256):
        page = [mapping.get((high << 8) | low, NONE) for low in range(256)]
        if all(v == NONE for v in page):
            continue
        if len(data) > LIMIT - 255:
            raise LayoutError(f"{name}: page offset {len(data)} does not fit 16 bits")
        index[high] = len(data)
        data.extend(page)
    return index, data


def hanja_lines(path):
    """hanja.txt's (Hangul, Hanja) pairs, in file order: "key:value:comment" lines."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or ":" not in line:
                continue
            fields = line.rstrip("\n").split(":")
            if len(fields) >= 2:
                yield fields[0], fields[1]


def hanja(path):
    """Single Hangul syllable -> its single-character Hanja readings, in file order."""
    groups = {}
    for hangul, han in hanja_lines(path):
        if len(hangul) != 1 or not 0xAC00 <= ord(hangul) <= 0xD7A3:
            continue
        if len(han) != 1 or not bmp(han) or han == hangul:
            continue
        lst = groups.setdefault(ord(hangul), [])
        if ord(han) not in lst:
            lst.append(ord(han))
    records = []
    data = []
    reverse = {}
    for syl in sorted(groups):
        if len(data) + len(groups[syl]) > LIMIT:
            raise LayoutError(f"Hangul to Hanja: candidate position {len(data)} does not fit 16 bits")
        records.append((syl, len(data), len(groups[syl])))
        for h in groups[syl]:
            reverse.setdefault(h, syl)  # first reading in file order
        data.extend(groups[syl])
    if len(records) > LIMIT:
        raise LayoutError("Hangul to Hanja: too many index records for a 16-bit count")
    data.extend([0, 0])
    return records, data, reverse


def is_hanja(c):
    """A CJK ideograph of the BMP (unified, extension A or compatibility)."""
    o = ord(c)
    return 0x3400 <= o <= 0x4DBF or 0x4E00 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF


def hangul_words(path):
    """Words of 2 to 4 Hangul syllables and their Hanja spellings of as many characters, in
    file order. The word data holds each word, sorted by code units, NUL-terminated, then its
    candidates, each NUL-terminated, then an empty word; the entries are the words' positions
    (32-bit: the list is far beyond 16-bit positions)."""
    groups = {}
    for hangul, han in hanja_lines(path):
        if not MIN_HANGUL_WORD <= len(hangul) <= MAX_HANGUL_WORD:
            continue
        if not all(0xAC00 <= ord(c) <= 0xD7A3 for c in hangul):
            continue
        if len(han) != len(hangul) or not all(is_hanja(c) for c in han):
            continue
        lst = groups.setdefault(hangul, [])
        if han not in lst:
            lst.append(han)
    data = []
    entries = []
    for word in sorted(groups, key=units):
        entries.append(len(data))
        data.extend(units(word) + [0])
        for han in groups[word]:
            data.extend(units(han) + [0])
        data.append(0)
    if len(data) > 0x7FFFFFFF:
        raise LayoutError("Hangul words: the word data does not fit 32-bit positions")
    return data, entries


def units(word):
    return [ord(c) for c in word]


def words(st_phrases, ts_phrases, s2t_chars, t2s_chars):
    """Pairs (Simplified, Traditional) and which of them each direction looks up.

    OpenCC's phrase list is far beyond 16-bit positions; a word whose conversion the character
    map already gives is left out (it adds nothing), and the rest is taken shortest first, by code
    units, while the word data stays within 16-bit positions. Traditional-to-Simplified words go
    first so that the smaller direction is kept whole."""

    def by_chars(word, m):
        return "".join(chr(m.get(ord(c), ord(c))) for c in word)

    t2s = []
    for t, targets in ts_phrases:
        s = targets[0]
        if 2 <= len(t) <= MAX_T2S and s and bmp(t) and bmp(s) and by_chars(t, t2s_chars) != s:
            t2s.append((s, t))
    s2t = []
    for s, targets in st_phrases:
        t = targets[0]
        if 2 <= len(s) <= MAX_S2T and t and bmp(s) and bmp(t) and by_chars(s, s2t_chars) != t:
            s2t.append((s, t))
    key = lambda w: (len(w), units(w))
    t2s.sort(key=lambda p: key(p[1]))
    s2t.sort(key=lambda p: key(p[0]))

    data = []
    pos = {}  # pair -> position of its Simplified word

    def add(pair):
        if pair in pos:
            return True
        need = len(pair[0]) + len(pair[1]) + 2
        if len(data) + need > LIMIT:
            return False
        pos[pair] = len(data)
        data.extend(units(pair[0]) + [0] + units(pair[1]) + [0])
        return True

    t2s_kept = []
    for p in t2s:
        if not add(p):
            raise LayoutError("Traditional to Simplified words do not fit 16-bit positions")
        t2s_kept.append(p)
    s2t_kept = []
    for p in s2t:
        if not add(p):
            break  # shortest first: everything after is as long or longer
        s2t_kept.append(p)

    def direction(kept, source, offset, maximum):
        entries = [pos[p] + offset(p) for p in kept]
        top = max((len(source(p)) for p in kept), default=0)
        if top > maximum:
            raise LayoutError("word longer than the maximum")
        index = [0] * (top + 2)
        for L in range(top + 2):
            index[L] = sum(1 for p in kept if len(source(p)) < L)
        if any(e > LIMIT for e in entries):
            raise LayoutError("word position does not fit 16 bits")
        return index, entries, top

    s_index, s_entries, s_max = direction(s2t_kept, lambda p: p[0], lambda p: 0, MAX_S2T)
    t_index, t_entries, t_max = direction(t2s_kept, lambda p: p[1], lambda p: len(p[0]) + 1,
                                          MAX_T2S)
    return data, (s_index, s_entries, s_max), (t_index, t_entries, t_max)


def array(name, values):
    values = values or [0]  # C++ has no empty arrays; a count of 0 keeps readers off it
    body = ",".join(f"0x{v:04x}" for v in values)
    # Wrap on value boundaries: "0xhhhh," is 7 characters.
    lines = [body[i:i + 98] for i in range(0, len(body), 98)]
    return f"const sal_uInt16 {name}[] = {{\n" + "\n".join(lines) + f"\n}};\n"


def literal(name, values):
    """A char16_t string of the code units (compiled far faster than an array of numbers): NUL
    as an octal escape, which no digit follows, every other unit as itself."""
    def piece(v):
        if v == 0:
            return "\\0"
        if v < 0xA0 or 0xD800 <= v < 0xE000:
            raise LayoutError(f"{name}: unit 0x{v:04x} has no place in the literal")
        return chr(v)
    pieces = [piece(v) for v in values]
    lines = ['u"' + "".join(pieces[i:i + 60]) + '"' for i in range(0, len(pieces), 60)]
    return f"const char16_t {name}[] =\n" + "\n".join(lines or ['u""']) + ";\n"


def array32(name, values):
    values = values or [0]
    # Ten values a line: a line never breaks a number.
    lines = [",".join(str(v) for v in values[i:i + 10]) + "," for i in range(0, len(values), 10)]
    return f"const sal_uInt32 {name}[] = {{\n" + "\n".join(lines) + f"\n}};\n"


def main(argv):
    if len(argv) != 8:
        sys.stderr.write("usage: gentables.py hanja.txt STCharacters.txt TSCharacters.txt "
                         "STPhrases.txt TSPhrases.txt out.cxx out-sizes.txt\n")
        return 2
    hanja_txt, stc, tsc, stp, tsp, out, sizes = argv[1:]
    try:
        records, hdata, reverse = hanja(hanja_txt)
        st_chars = read_opencc(stc)
        ts_chars = read_opencc(tsc)
        s2t = char_map(st_chars, lambda t: t[0])
        s2v = char_map(st_chars, lambda t: t[1] if len(t) > 1 else t[0])
        t2s = char_map(ts_chars, lambda t: t[0])
        wdata, (si, se, smax), (ti, te, tmax) = words(read_opencc(stp), read_opencc(tsp), s2t, t2s)
        kdata, kentries = hangul_words(hanja_txt)
        maps = {name: paged(m, name) for name, m in
                (("Hanja2Hangul", reverse), ("S2T", s2t), ("S2V", s2v), ("T2S", t2s))}
    except (LayoutError, OSError, UnicodeDecodeError) as e:
        sys.stderr.write(f"gentables.py: {e}\n")
        return 1

    chunks = ["// Generated by gentables.py from libhangul's and OpenCC's data: do not edit.\n",
             '#include "tables.hxx"\n\nnamespace convdicts\n{\n']
    chunks.append(array("aHangul2HanjaIndex", [v for r in records for v in r]))
    chunks.append(f"const sal_uInt16 nHangul2HanjaIndexCount = {len(records)};\n")
    chunks.append(array("aHangul2HanjaData", hdata))
    for name, (index, data) in maps.items():
        chunks.append(array(f"a{name}Index", index))
        chunks.append(array(f"a{name}Data", data))
    chunks.append(array("aWordData", wdata))
    chunks.append(f"const sal_Int32 nWordDataLength = {len(wdata)};\n")
    chunks.append(array("aWordIndexS2T", si))
    chunks.append(array("aWordEntryS2T", se))
    chunks.append(f"const sal_Int32 nWordMaxS2T = {smax};\n")
    chunks.append(array("aWordIndexT2S", ti))
    chunks.append(array("aWordEntryT2S", te))
    chunks.append(f"const sal_Int32 nWordMaxT2S = {tmax};\n")
    chunks.append(literal("aHangulWordData", kdata))
    chunks.append(f"const sal_Int32 nHangulWordDataLength = {len(kdata)};\n")
    chunks.append(array32("aHangulWordEntry", kentries))
    chunks.append(f"const sal_Int32 nHangulWordCount = {len(kentries)};\n")
    chunks.append("} // namespace convdicts\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(chunks))
    with open(sizes, "w", encoding="utf-8") as f:
        f.write(f"Hangul2Hanja records {len(records)} data {len(hdata)}\n")
        for name, (index, data) in maps.items():
            f.write(f"{name} pages {len(data) // 256}\n")
        f.write(f"WordData units {len(wdata)} S2T entries {len(se)} max {smax} "
                f"T2S entries {len(te)} max {tmax}\n")
        f.write(f"HangulWords units {len(kdata)} entries {len(kentries)}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
