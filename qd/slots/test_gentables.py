"""A table file with a fault stops the generator with the file and line that hold it."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, 'gentables.py')
TABLES = os.path.join(HERE, 'tables')

ROW = '{slot}\tCmd{slot}\t32703\t0xe4411\tQfxVoidItem\tqd::X::Exec\tqd::X::State\tfull\t{args}\n'


def run(files, schemes=None):
    """Writes the files into a copy of the table set and runs the generator on it."""
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(TABLES, 'itemtypes.tsv')) as f:
            itemtypes = f.read()
        base = {'itemtypes.tsv': itemtypes,
                'interfaces.tsv': 'T\t1\t0\t-\t2\tqd::X\tt.tsv\n'}
        base.update(files)
        for name, text in base.items():
            with open(os.path.join(d, name), 'w') as f:
                f.write(text)
        out = os.path.join(d, 'out.cxx')
        if schemes is not None:
            args = [GENERATOR, '--schemes', os.path.join(d, 'schemes.tsv'), out]
            with open(os.path.join(d, 'schemes.tsv'), 'w') as f:
                f.write(schemes)
        else:
            args = [GENERATOR, d, out]
        p = subprocess.run([sys.executable] + args, capture_output=True, text=True)
        if p.returncode != 0:
            return p.returncode, p.stderr, ''
        with open(out) as f:
            return p.returncode, p.stderr, f.read()


class TableErrors(unittest.TestCase):
    def test_good_table_generates_ring_and_arguments(self):
        rc, err, out = run({'t.tsv': ROW.format(slot=1, args='A:QfxBoolItem:7')
                            + ROW.format(slot=2, args='-')})
        self.assertEqual(rc, 0, err)
        self.assertIn('&aTSlots[1]', out)  # the first record's next slot is the second
        self.assertIn('{&aItemTypes[', out)
        self.assertIn('"A", 7}', out)

    def test_faults(self):
        cases = [
            ('descending ids', {'t.tsv': ROW.format(slot=2, args='-') + ROW.format(slot=1, args='-')},
             't.tsv:2: slot ids must ascend'),
            ('repeated id', {'t.tsv': ROW.format(slot=1, args='-') + ROW.format(slot=1, args='-')},
             't.tsv:2: slot ids must ascend'),
            ('unknown item type', {'t.tsv': ROW.format(slot=1, args='A:QfxNoItem:7')
                                   + ROW.format(slot=2, args='-')}, 'unknown item type QfxNoItem'),
            ('short row', {'t.tsv': '1\tCmd\t0\n'}, 't.tsv:1: expected 9 columns'),
            ('count differs', {'t.tsv': ROW.format(slot=1, args='-')},
             'T declares 2 records, table has 1'),
            ('bad number', {'t.tsv': ROW.format(slot=1, args='-').replace('32703', 'x')
                            + ROW.format(slot=2, args='-')}, 't.tsv:1: invalid literal'),
            ('bad name form', {'t.tsv': ROW.format(slot=1, args='-').replace('full', 'half')
                               + ROW.format(slot=2, args='-')}, 'unknown name form half'),
        ]
        for what, files, message in cases:
            with self.subTest(what):
                rc, err, _ = run(files)
                self.assertNotEqual(rc, 0)
                self.assertIn(message, err)

    def test_scheme_faults(self):
        good = '@scheme\t0\tmr4v-a\t-\n'
        row = '0\tT\tlmx-x\t0\t-\t-\t-\t-\t-\t-\t0\t-\n'
        rc, err, out = run({'t.tsv': ROW.format(slot=1, args='-') + ROW.format(slot=2, args='-')},
                           schemes=good + row)
        self.assertEqual(rc, 0, err)
        self.assertIn('{0, u"lmx-x", 0, u"", 0, -1, -1.0, -1, -1, false, -1.0, u"", 0, false}', out)
        for what, text, message in [
            ('gap in scheme ids', '@scheme\t1\tmr4v-a\t-\n', 'scheme indexes must count up'),
            ('row of no scheme', good + row.replace('0\tT', '5\tT', 1), 'rows must follow'),
            ('bad target', good + row.replace('\tT\t', '\tX\t'), 'target must be T or B'),
        ]:
            with self.subTest(what):
                rc, err, _ = run({}, schemes=text)
                self.assertNotEqual(rc, 0)
                self.assertIn(message, err)


if __name__ == '__main__':
    unittest.main()
