# Spreadsheet formatting through python3-odf and gnumeric's xlsx.
#   odfsheetformats.py write PATH: "Sheet1" with a wide first column, a tall first row, A1 a
#     number shown with two decimals in bold red on yellow, B1 a text with a note, C2 an empty
#     cell on blue, and a hidden row 3.
#   odfsheetformats.py dump PATH: per sheet the columns' and rows' styles with their widths,
#     heights and visibility, and each cell's style (its data style and text and cell
#     properties) and note, as python3-odf reads them; runs of columns and rows counted out up
#     to the sheet's first 8 columns and 6 rows.
#   odfsheetformats.py xlsx PATH: what an .xlsx holds of the same: the first column's width,
#     the first row's height, hidden rows, bold, italic and red fonts, font faces and sizes,
#     centred formats, fills and comments.
import re
import sys
import zipfile
from odf.opendocument import OpenDocumentSpreadsheet, load
from odf.style import (Style, TextProperties, TableColumnProperties, TableRowProperties,
                       TableCellProperties)
from odf.number import NumberStyle, Number
from odf.table import Table, TableColumn, TableRow, TableCell
from odf.text import P
from odf.office import Annotation
from odf.namespaces import OFFICENS, TABLENS, STYLENS, FONS

COLUMNS, ROWS = 8, 6


def write(path):
    doc = OpenDocumentSpreadsheet()
    number = NumberStyle(name='N2')
    number.addElement(Number(decimalplaces='2', minintegerdigits='1'))
    doc.automaticstyles.addElement(number)
    bold = Style(name='ce1', family='table-cell', datastylename='N2')
    bold.addElement(TableCellProperties(backgroundcolor='#ffff00'))
    bold.addElement(TextProperties(fontweight='bold', color='#ff0000'))
    doc.automaticstyles.addElement(bold)
    blue = Style(name='ce2', family='table-cell')
    blue.addElement(TableCellProperties(backgroundcolor='#0000ff'))
    doc.automaticstyles.addElement(blue)
    wide = Style(name='co1', family='table-column')
    wide.addElement(TableColumnProperties(columnwidth='5cm'))
    doc.automaticstyles.addElement(wide)
    tall = Style(name='ro1', family='table-row')
    tall.addElement(TableRowProperties(rowheight='1.5cm'))
    doc.automaticstyles.addElement(tall)
    sheet = Table(name='Sheet1')
    sheet.addElement(TableColumn(stylename=wide))
    sheet.addElement(TableColumn(numbercolumnsrepeated=3))
    row = TableRow(stylename=tall)
    c = TableCell(valuetype='float', value='3.14159', stylename=bold)
    c.addElement(P(text='3.14'))
    row.addElement(c)
    c = TableCell(valuetype='string')
    note = Annotation()
    note.addElement(P(text='a note'))
    c.addElement(note)
    c.addElement(P(text='hello'))
    row.addElement(c)
    sheet.addElement(row)
    row = TableRow()
    row.addElement(TableCell(numbercolumnsrepeated=2))
    row.addElement(TableCell(stylename=blue))
    sheet.addElement(row)
    row = TableRow(visibility='collapse')
    c = TableCell(valuetype='float', value='7')
    c.addElement(P(text='7'))
    row.addElement(c)
    sheet.addElement(row)
    doc.spreadsheet.addElement(sheet)
    doc.save(path)


def styles_of(doc):
    found = {}
    for container in (doc.styles, doc.automaticstyles):
        for s in container.childNodes:
            if s.nodeType == s.ELEMENT_NODE and s.qname[1] in ('style', 'number-style') and s.getAttrNS(STYLENS, 'name'):
                found[s.getAttrNS(STYLENS, 'name')] = s
    return found


def properties(style):
    if style is None:
        return ''
    parts = []
    data = style.getAttrNS(STYLENS, 'data-style-name')
    if data:
        parts.append('data=' + data)
    for p in style.childNodes:
        if p.nodeType != p.ELEMENT_NODE:
            continue
        for (ns, name), value in sorted(p.attributes.items()):
            parts.append('%s=%s' % (name, value))
    return ' '.join(parts)


def text_of(element):
    return ''.join(str(n) for n in element.childNodes if n.nodeType == n.TEXT_NODE) + ''.join(
        text_of(n) for n in element.childNodes if n.nodeType == n.ELEMENT_NODE)


def dump(path):
    doc = load(path)
    styles = styles_of(doc)
    for sheet in doc.body.getElementsByType(Table)[:1]:
        name = sheet.getAttrNS(TABLENS, 'name')
        column = 0
        for col in sheet.getElementsByType(TableColumn):
            count = int(col.getAttrNS(TABLENS, 'number-columns-repeated') or 1)
            style = col.getAttrNS(TABLENS, 'style-name')
            for _ in range(min(count, COLUMNS - column)):
                print('%s column %d style=%s %s' % (name, column + 1, style,
                                                    properties(styles.get(style))))
                column += 1
        rownumber = 0
        for row in sheet.getElementsByType(TableRow):
            repeat = int(row.getAttrNS(TABLENS, 'number-rows-repeated') or 1)
            for _ in range(min(repeat, ROWS - rownumber)):
                style = row.getAttrNS(TABLENS, 'style-name')
                print('%s row %d style=%s visibility=%s %s' % (
                    name, rownumber + 1, style, row.getAttrNS(TABLENS, 'visibility'),
                    properties(styles.get(style))))
                column = 0
                for cell in row.childNodes:
                    if cell.nodeType != cell.ELEMENT_NODE or cell.qname[1] not in ('table-cell', 'covered-table-cell'):
                        continue
                    count = int(cell.getAttrNS(TABLENS, 'number-columns-repeated') or 1)
                    style = cell.getAttrNS(TABLENS, 'style-name')
                    notes = [text_of(a) for a in cell.childNodes
                             if a.nodeType == a.ELEMENT_NODE and a.qname == (OFFICENS, 'annotation')]
                    for _ in range(min(count, COLUMNS - column)):
                        if style or notes:
                            print('%s %s%d style=%s %s%s' % (
                                name, chr(65 + column), rownumber + 1, style,
                                properties(styles.get(style)),
                                ''.join(' note=' + n for n in notes)))
                        column += 1
                rownumber += 1


def xlsx(path):
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        sheet = z.read('xl/worksheets/sheet1.xml').decode()
        styles = z.read('xl/styles.xml').decode()
        comments = ''.join(z.read(n).decode() for n in names if 'comments' in n)
    width = re.search(r'<col [^>]*min="1"[^>]*width="([0-9.]+)"', sheet)
    height = re.search(r'<row [^>]*r="1"[^>]*ht="([0-9.]+)"', sheet)
    print('first column width=%s' % (width.group(1) if width else '-'))
    print('first row height=%s' % (height.group(1) if height else '-'))
    print('hidden rows=%s' % ','.join(re.findall(r'<row [^>]*r="(\d+)"[^>]*hidden="1"', sheet)))
    print('bold fonts=%d' % styles.count('<b val="1"/>'))
    print('italic fonts=%d' % styles.count('<i val="1"/>'))
    print('font faces=%s' % ','.join(sorted(set(
        '%s %s' % f for f in re.findall(r'<name val="([^"]*)"/>\s*<vertAlign[^>]*/>\s*<sz val="([^"]*)"/>', styles)))))
    print('red fonts=%d' % len(re.findall(r'<color rgb="FFFF0000"/>', styles)))
    print('centred formats=%d' % styles.count('horizontal="center"'))
    print('fills=%s' % ','.join(sorted(set(re.findall(r'<fgColor rgb="([0-9A-F]+)"/>', styles)))))
    print('comments=%s' % ','.join(re.findall(r'<t[^>]*>([^<]*)</t>', comments)))


{'write': write, 'dump': dump, 'xlsx': xlsx}[sys.argv[1]](sys.argv[2])
