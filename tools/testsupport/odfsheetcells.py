# Spreadsheets through python3-odf.
#   odfsheetcells.py write PATH: a document of two sheets: "Sheet1" with a number, a text, a
#     formula with its result, a boolean and a date; "My sheet" with a text.
#   odfsheetcells.py dump PATH: every filled cell, "Sheet.A1 type=... value=... formula=... |
#     text", repeated cells counted out.
import sys
from odf.opendocument import OpenDocumentSpreadsheet, load
from odf.table import Table, TableColumn, TableRow, TableCell
from odf.text import P
from odf.namespaces import OFFICENS, TABLENS


def cell(row, text=None, **attributes):
    c = TableCell(**attributes)
    if text is not None:
        c.addElement(P(text=text))
    row.addElement(c)


def write(path):
    doc = OpenDocumentSpreadsheet()
    sheet = Table(name='Sheet1')
    sheet.addElement(TableColumn(numbercolumnsrepeated=4))
    row = TableRow()
    cell(row, '2.5', valuetype='float', value='2.5')
    cell(row, 'text', valuetype='string')
    cell(row, '5', valuetype='float', value='5', formula='of:=[.A1]*2')
    cell(row, 'TRUE', valuetype='boolean', booleanvalue='true')
    sheet.addElement(row)
    row = TableRow()
    cell(row, '4', valuetype='float', value='4')
    cell(row, '02/29/24', valuetype='date', datevalue='2024-02-29')
    sheet.addElement(row)
    doc.spreadsheet.addElement(sheet)
    other = Table(name='My sheet')
    other.addElement(TableColumn())
    row = TableRow()
    cell(row, 'other', valuetype='string')
    other.addElement(row)
    doc.spreadsheet.addElement(other)
    doc.save(path)


def letters(column):
    name = ''
    column += 1
    while column:
        column, rest = divmod(column - 1, 26)
        name = chr(65 + rest) + name
    return name


def text_of(element):
    paragraphs = []
    for p in element.childNodes:
        if p.qname[1] == 'p':
            paragraphs.append(''.join(
                ' ' * int(n.getAttribute('c') or 1) if getattr(n, 'qname', ('', ''))[1] == 's'
                else '\t' if getattr(n, 'qname', ('', ''))[1] == 'tab' else str(n)
                for n in p.childNodes))
    return '/'.join(paragraphs)


def dump(path):
    doc = load(path)
    out = []
    for sheet in doc.spreadsheet.getElementsByType(Table):
        name = sheet.getAttribute('name')
        r = 0
        for row in sheet.getElementsByType(TableRow):
            rows = int(row.getAttribute('numberrowsrepeated') or 1)
            c = 0
            for element in row.childNodes:
                if element.qname[1] not in ('table-cell', 'covered-table-cell'):
                    continue
                columns = int(element.getAttribute('numbercolumnsrepeated') or 1)
                kind = element.attributes.get((OFFICENS, 'value-type'))
                formula = element.attributes.get((TABLENS, 'formula'))
                text = text_of(element)
                if kind or formula or text:
                    value = ''
                    for attribute in ('value', 'date-value', 'time-value', 'boolean-value'):
                        if (OFFICENS, attribute) in element.attributes:
                            value = element.attributes[(OFFICENS, attribute)]
                    for i in range(rows):
                        for j in range(columns):
                            out.append('%s.%s%d type=%s value=%s formula=%s | %s' % (
                                name, letters(c + j), r + i + 1, kind or '-', value or '-',
                                formula or '-', text))
                c += columns
            r += rows
    print('\n'.join(out))


if __name__ == '__main__':
    {'write': write, 'dump': dump}[sys.argv[1]](sys.argv[2])
