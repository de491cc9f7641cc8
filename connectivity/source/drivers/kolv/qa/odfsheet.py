"""Writes a spreadsheet document with python3-odf and prints what it put in, one line per fact:

    column <table> <index> <name> <type>
    cell <table> <row> <index> <kind> <value>       (row counts data rows from 1)
    table <name>                                    (the tables a driver must list, in order)

Kinds: s text, n number, d date (Y-M-D), t time (H:M:S.hh), ts timestamp, b boolean, null.
Fields are separated by tabs. Usage: odfsheet.py OUT.ods
"""
import datetime
import sys

from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import Style, TableProperties
from odf.number import (Boolean, BooleanStyle, CurrencyStyle, CurrencySymbol, DateStyle, Day,
                        Hours, Minutes, Month, Number, PercentageStyle, Seconds, Text, TimeStyle,
                        Year)
from odf.table import (DatabaseRange, DatabaseRanges, Table, TableCell, TableColumn,
                       TableRow)
from odf.text import P

out = sys.argv[1]
doc = OpenDocumentSpreadsheet()
facts = []


def fact(*fields):
    facts.append('\t'.join(str(f) for f in fields))


def style(data_style):
    name = 'ce' + data_style.getAttribute('name')
    st = Style(name=name, family='table-cell', datastylename=data_style.getAttribute('name'))
    doc.automaticstyles.addElement(st)
    return name


date_style = DateStyle(name='Nd')
for part in (Year(style='long'), Text(text='-'), Month(style='long'), Text(text='-'),
             Day(style='long')):
    date_style.addElement(part)
stamp_style = DateStyle(name='Ns')
for part in (Year(style='long'), Text(text='-'), Month(), Text(text='-'), Day(), Text(text=' '),
             Hours(), Text(text=':'), Minutes(), Text(text=':'), Seconds()):
    stamp_style.addElement(part)
time_style = TimeStyle(name='Nt')
for part in (Hours(), Text(text=':'), Minutes(), Text(text=':'), Seconds()):
    time_style.addElement(part)
bool_style = BooleanStyle(name='Nb')
bool_style.addElement(Boolean())
money_style = CurrencyStyle(name='Nc')
money_style.addElement(CurrencySymbol(text='EUR'))
money_style.addElement(Number(decimalplaces='2', minintegerdigits='1'))
pct_style = PercentageStyle(name='Np')
pct_style.addElement(Number(decimalplaces='0', minintegerdigits='1'))
pct_style.addElement(Text(text='%'))
for st in (date_style, stamp_style, time_style, bool_style, money_style, pct_style):
    doc.automaticstyles.addElement(st)
S_DATE, S_STAMP, S_TIME, S_BOOL, S_MONEY, S_PCT = (
    style(s) for s in (date_style, stamp_style, time_style, bool_style, money_style, pct_style))
hidden = Style(name='taHidden', family='table')
hidden.addElement(TableProperties(display='false'))
doc.automaticstyles.addElement(hidden)


def text_cell(value):
    cell = TableCell(valuetype='string')
    cell.addElement(P(text=value))
    return cell


def number_cell(value, **kw):
    cell = TableCell(valuetype=kw.pop('valuetype', 'float'), value=value, **kw)
    cell.addElement(P(text=str(value)))
    return cell


def empty_cell(repeat=1):
    return TableCell(numbercolumnsrepeated=repeat) if repeat > 1 else TableCell()


def row(cells, repeat=1):
    r = TableRow(numberrowsrepeated=repeat) if repeat > 1 else TableRow()
    for c in cells:
        r.addElement(c)
    return r


# ---- People: one column per cell type the driver reads
people = Table(name='People')
people.addElement(TableColumn(numbercolumnsrepeated=12))
headers = ['Name', 'Born', 'Height', 'Member', 'Wake', 'Seen', 'Note', 'Total', 'Label', 'Share',
           'Price', '']
types = ['VARCHAR', 'DATE', 'DECIMAL', 'BOOL', 'TIME', 'TIMESTAMP', 'VARCHAR', 'DECIMAL',
         'VARCHAR', 'DECIMAL', 'DECIMAL', 'VARCHAR']
names = headers[:11] + ['L']
people.addElement(row([text_cell(h) if h else empty_cell() for h in headers]))
for i, (name, t) in enumerate(zip(names, types)):
    fact('column', 'People', i + 1, name, t)

records = [
    ('Ann', datetime.date(1990, 5, 17), 1.72, True, (6, 30, 0), datetime.datetime(2024, 3, 1, 8, 15, 30),
     None, 'x'),
    ('Bj\u00f6rn \u65e5\u672c', datetime.date(1899, 12, 30), -0.5, False, (23, 59, 59),
     datetime.datetime(1900, 3, 1, 0, 0, 0), 'late note', 'y'),
    ('', datetime.date(1850, 1, 2), 0.0, None, (0, 0, 0), None, '', 'z'),
    ('Cy', None, 1234567.25, True, (12, 0, 0), datetime.datetime(2000, 2, 29, 23, 59, 59), 'text',
     ''),
]
for r, (name, born, height, member, wake, seen, note, label) in enumerate(records, start=1):
    cells = []
    cells.append(text_cell(name) if name else empty_cell())
    fact('cell', 'People', r, 1, 's', name)
    if born:
        c = TableCell(valuetype='date', datevalue=born.isoformat(), stylename=S_DATE)
        c.addElement(P(text=born.isoformat()))
        cells.append(c)
        fact('cell', 'People', r, 2, 'd', born.isoformat())
    else:
        cells.append(empty_cell())
        fact('cell', 'People', r, 2, 'null', '')
    cells.append(number_cell(height))
    fact('cell', 'People', r, 3, 'n', repr(height))
    if member is None:
        cells.append(empty_cell())
        fact('cell', 'People', r, 4, 'null', '')
    else:
        c = TableCell(valuetype='boolean', booleanvalue='true' if member else 'false',
                      stylename=S_BOOL)
        c.addElement(P(text='TRUE' if member else 'FALSE'))
        cells.append(c)
        fact('cell', 'People', r, 4, 'b', 1 if member else 0)
    h, m, s = wake
    c = TableCell(valuetype='time', timevalue='PT%02dH%02dM%02dS' % wake, stylename=S_TIME)
    c.addElement(P(text='%02d:%02d:%02d' % wake))
    cells.append(c)
    fact('cell', 'People', r, 5, 't', '%02d:%02d:%02d.00' % wake)
    if seen:
        c = TableCell(valuetype='date', datevalue=seen.isoformat(), stylename=S_STAMP)
        c.addElement(P(text=seen.isoformat(' ')))
        cells.append(c)
        fact('cell', 'People', r, 6, 'ts', seen.strftime('%Y-%m-%d %H:%M:%S.00'))
    else:
        cells.append(empty_cell())
        fact('cell', 'People', r, 6, 'null', '')
    # Note: empty in the first data row, text below; an empty cell of a text column reads ''.
    cells.append(text_cell(note) if note else empty_cell())
    fact('cell', 'People', r, 7, 's', note or '')
    total = r * 10
    c = TableCell(valuetype='float', value=total, formula='of:=%d*10' % r)
    c.addElement(P(text=str(total)))
    cells.append(c)
    fact('cell', 'People', r, 8, 'n', repr(float(total)))
    if label:
        c = TableCell(valuetype='string', stringvalue=label, formula='of:="%s"' % label)
        c.addElement(P(text=label))
    else:
        c = empty_cell()
    cells.append(c)
    fact('cell', 'People', r, 9, 's', label)
    cells.append(number_cell(r / 4, valuetype='percentage', stylename=S_PCT))
    fact('cell', 'People', r, 10, 'n', repr(r / 4))
    cells.append(number_cell(r + 0.99, valuetype='currency', currency='EUR', stylename=S_MONEY))
    fact('cell', 'People', r, 11, 'n', repr(r + 0.99))
    cells.append(text_cell('v%d' % r))
    fact('cell', 'People', r, 12, 's', 'v%d' % r)
    people.addElement(row(cells))
# Formatting only, far away: does not widen the table.
people.addElement(row([empty_cell(20), TableCell(stylename=S_DATE)]))
doc.spreadsheet.addElement(people)

# ---- Dup: repeated header names; a value in a far column and row widens the area
dup = Table(name='Dup')
dup.addElement(row([text_cell('Amount'), text_cell('Amount'), text_cell('amount'), empty_cell()]))
dup.addElement(row([number_cell(1), number_cell(2), number_cell(3), number_cell(4)]))
dup.addElement(row([empty_cell(4)], repeat=3))
dup.addElement(row([empty_cell(6), text_cell('far')]))
for i, n in enumerate(['Amount', 'Amount1', 'amount2', 'D', 'E', 'F', 'G'], start=1):
    fact('column', 'Dup', i, n, 'DECIMAL' if i <= 4 else 'VARCHAR')
    fact('cell', 'Dup', 1, i, 'n' if i <= 4 else 's', repr(float(i)) if i <= 4 else '')
    fact('cell', 'Dup', 5, i, 'null' if i <= 4 else 's', 'far' if i == 7 else '')
doc.spreadsheet.addElement(dup)

# ---- Edges: serial numbers read as dates and times, and rounding at the end of a day
edges = Table(name='Edges')
edges.addElement(row([text_cell('D'), text_cell('T'), text_cell('S')]))
for r, (value, d, t, ts) in enumerate([
        (1.5, '1899-12-31', '12:00:00.00', '1899-12-31 12:00:00.00'),
        # 23:59:59.995 on the null date: the time rounds to the next day's midnight.
        (86399.995 / 86400, '1899-12-30', '00:00:00.00', '1899-12-31 00:00:00.00'),
        (45292.75, '2024-01-01', '18:00:00.00', '2024-01-01 18:00:00.00'),
        (-0.25, '1899-12-29', '18:00:00.00', '1899-12-29 18:00:00.00')], start=1):
    edges.addElement(row([number_cell(value, stylename=st) for st in (S_DATE, S_TIME, S_STAMP)]))
    fact('cell', 'Edges', r, 1, 'd', d)
    fact('cell', 'Edges', r, 2, 't', t)
    fact('cell', 'Edges', r, 3, 'ts', ts)
for i, (n, t) in enumerate([('D', 'DATE'), ('T', 'TIME'), ('S', 'TIMESTAMP')], start=1):
    fact('column', 'Edges', i, n, t)
doc.spreadsheet.addElement(edges)

# ---- Tall: one text cell in the sheet's very last row makes its column text
tall = Table(name='Tall')
tall.addElement(row([text_cell('N'), text_cell('M')]))
tall.addElement(row([number_cell(1), number_cell(2)], repeat=3))
tall.addElement(row([empty_cell(2)], repeat=1048576 - 5))
tall.addElement(row([text_cell('bottom')]))
fact('column', 'Tall', 1, 'N', 'VARCHAR')
fact('column', 'Tall', 2, 'M', 'DECIMAL')
doc.spreadsheet.addElement(tall)

# ---- sheets that are not listed: hidden, empty, data away from A1
secret = Table(name='Secret', stylename='taHidden')
secret.addElement(row([text_cell('h')]))
doc.spreadsheet.addElement(secret)
doc.spreadsheet.addElement(Table(name='Blank'))
away = Table(name='Away')
away.addElement(row([empty_cell()], repeat=4))
away.addElement(row([empty_cell(2), text_cell('far')]))
doc.spreadsheet.addElement(away)

# ---- database ranges on People: one without header starting in column C, an anonymous one
ranges = DatabaseRanges()
ranges.addElement(DatabaseRange(name='Heights', targetrangeaddress='People.C2:People.D3',
                                containsheader='false'))
ranges.addElement(DatabaseRange(name='Times', targetrangeaddress="'People'.E1:'People'.F3"))
# From column K: its second header cell (L1) is empty and is named by its place in the range.
ranges.addElement(DatabaseRange(name='Wide', targetrangeaddress='People.K1:People.L3'))
ranges.addElement(DatabaseRange(name='__Anonymous_Sheet_DB__0',
                                targetrangeaddress='Dup.A1:Dup.B2'))
doc.spreadsheet.addElement(ranges)
fact('column', 'Wide', 1, 'Price', 'DECIMAL')
fact('column', 'Wide', 2, 'B', 'VARCHAR')
fact('column', 'Heights', 1, 'A', 'DECIMAL')
fact('column', 'Heights', 2, 'B', 'BOOL')
fact('column', 'Times', 1, 'Wake', 'TIME')
fact('column', 'Times', 2, 'Seen', 'TIMESTAMP')
for r in (1, 2):
    wake, seen = records[r - 1][4], records[r - 1][5]
    fact('cell', 'Times', r, 1, 't', '%02d:%02d:%02d.00' % wake)
    fact('cell', 'Times', r, 2, 'ts', seen.strftime('%Y-%m-%d %H:%M:%S.00'))
    fact('cell', 'Heights', r, 1, 'n', repr(records[r - 1][2]))
    fact('cell', 'Heights', r, 2, 'b', 1 if records[r - 1][3] else 0)

for name in ('People', 'Dup', 'Edges', 'Tall', 'Heights', 'Times', 'Wide'):
    fact('table', name)

doc.save(out)
print('\n'.join(facts))
