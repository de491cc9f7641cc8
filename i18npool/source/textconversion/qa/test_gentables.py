"""The table generator: the layouts it writes from small inputs, and the data it refuses."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gentables.py")


def arrays(text):
    out = {}
    for name, body in re.findall(r"sal_uInt16 (\w+)\[\] = \{\n(.*?)\n\};", text, re.S):
        out[name] = [int(v, 16) for v in body.replace("\n", "").split(",") if v]
    for name, value in re.findall(r"const sal_\w+ (\w+) = (\d+);", text):
        out[name] = int(value)
    for name, body in re.findall(r"sal_uInt32 (\w+)\[\] = \{\n(.*?)\n\};", text, re.S):
        out[name] = [int(v) for v in body.replace("\n", "").split(",") if v]
    for name, body in re.findall(r"const char16_t (\w+)\[\] =\n(.*?);\n", text, re.S):
        joined = "".join(re.findall(r'u"(.*?)"', body))
        out[name] = [ord(c) for c in joined.replace("\\0", "\0")]
    return out


class Generator(unittest.TestCase):
    def run_on(self, hanja="", st="", ts="", stp="", tsp=""):
        d = tempfile.TemporaryDirectory()
        self.addCleanup(d.cleanup)
        paths = []
        for name, text in (("hanja", hanja), ("st", st), ("ts", ts), ("stp", stp), ("tsp", tsp)):
            path = os.path.join(d.name, name + ".txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            paths.append(path)
        out = os.path.join(d.name, "tables.cxx")
        proc = subprocess.run([sys.executable, GENERATOR, *paths, out,
                               os.path.join(d.name, "sizes.txt")],
                              capture_output=True, text=True)
        tables = None
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                tables = arrays(f.read())
        return proc, tables

    def test_layouts_of_small_data(self):
        proc, t = self.run_on(
            hanja="# comment\n한:韓:나라\n한:漢:한수\n한:韓:again\n국:國:나라\n한국:韓國:두 글자\n",
            st="国\t國\n发\t發 髮\n一\t一\n",
            ts="國\t国\n發\t发\n",
            stp="头发\t頭髮\n国家\t國家\n中华人民\t中華人民\n",
            tsp="頭髮\t头发\n")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        # 국 sorts before 한; duplicates and two-syllable words are left out.
        self.assertEqual(t["aHangul2HanjaIndex"], [ord("국"), 0, 1, ord("한"), 1, 2])
        self.assertEqual(t["nHangul2HanjaIndexCount"], 2)
        self.assertEqual(t["aHangul2HanjaData"], [ord("國"), ord("韓"), ord("漢"), 0, 0])

        def look(prefix, c):
            page = t[prefix + "Index"][ord(c) >> 8]
            return None if page == 0xFFFF else t[prefix + "Data"][page + (ord(c) & 0xFF)]

        cases = [("S2T", "国", ord("國")), ("S2T", "发", ord("發")), ("S2V", "发", ord("髮")),
                 ("S2V", "国", ord("國")), ("S2T", "一", None), ("S2T", "图", 0xFFFF), ("S2T", "A", None),
                 ("T2S", "國", ord("国")), ("Hanja2Hangul", "漢", ord("한"))]
        for table, c, want in cases:
            with self.subTest(table=table, c=c):
                self.assertEqual(look("a" + table, c), want)
        # 国家 converts character by character already; the T2S word comes first in the data.
        units = lambda w: [ord(c) for c in w] + [0]
        self.assertEqual(t["aWordData"], units("头发") + units("頭髮") + units("中华人民") +
                         units("中華人民"))
        self.assertEqual(t["aWordIndexT2S"], [0, 0, 0, 1])
        self.assertEqual(t["aWordEntryT2S"], [3])
        self.assertEqual(t["aWordIndexS2T"], [0, 0, 0, 1, 1, 2])
        self.assertEqual(t["aWordEntryS2T"], [0, 6])
        self.assertEqual((t["nWordMaxS2T"], t["nWordMaxT2S"]), (4, 2))
        # The Hangul word: the word, its Hanja spelling, an empty word; single syllables are not
        # words, and a spelling of another length or with Hangul in it is none.
        self.assertEqual(t["aHangulWordData"], units("한국") + units("韓國") + [0])
        self.assertEqual(t["aHangulWordEntry"], [0])
        self.assertEqual((t["nHangulWordCount"], t["nHangulWordDataLength"]), (1, 7))

    def test_hangul_words_are_sorted_with_their_spellings_in_file_order(self):
        proc, t = self.run_on(hanja="한국:韓國:나라\n가구:家口:집\n가구:家具:살림\n가구:家口:again\n"
                                    "가구점:家具店:가게\n가다:가多:섞임\n가나:加:짧음\n")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        units = lambda w: [ord(c) for c in w] + [0]
        self.assertEqual(t["aHangulWordData"],
                         units("가구") + units("家口") + units("家具") + [0] +
                         units("가구점") + units("家具店") + [0] +
                         units("한국") + units("韓國") + [0])
        self.assertEqual(t["aHangulWordEntry"], [0, 10, 19])

    def test_refuses_data_beyond_16_bit_positions(self):
        syllables = [chr(0xAC00 + i) for i in range(11172)]
        many_hanja = "".join(f"{s}:{chr(0x4E00 + k)}:\n" for s in syllables for k in range(6))
        long_words = "".join(f"{chr(0x4E00 + i // 100)}{chr(0x4E00 + i % 100)}"
                             f"甲乙丙丁戊己庚辛\t{chr(0x4E00 + i)}\n" for i in range(8000))
        cases = [
            ("hanja", dict(hanja=many_hanja), "does not fit 16 bits"),
            ("words", dict(tsp=long_words), "do not fit 16-bit positions"),
            ("no tab", dict(st="国 國\n"), "st.txt:1: no tab"),
        ]
        for name, inputs, message in cases:
            with self.subTest(name):
                proc, tables = self.run_on(**inputs)
                self.assertEqual(proc.returncode, 1)
                self.assertIn(message, proc.stderr)
                self.assertIsNone(tables, "nothing is written for refused data")

    def test_simplified_words_past_the_budget_are_cut_shortest_first(self):
        words = "".join(f"{chr(0x4E00 + i // 200)}{chr(0x5000 + i % 200)}\t"
                        f"{chr(0x6000 + i // 200)}{chr(0x7000 + i % 200)}\n" for i in range(12000))
        proc, t = self.run_on(stp=words + "中华人民\t中華人民\n")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertLessEqual(len(t["aWordData"]), 0xFFFF)
        self.assertEqual(t["nWordMaxS2T"], 2, "the longer word is the one left out")
        kept = t["aWordIndexS2T"][3]
        self.assertEqual(kept, 0xFFFF // 6)


if __name__ == "__main__":
    unittest.main()
