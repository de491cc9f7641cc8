# What a spreadsheet holds beside its cells, through python3-odf and gnumeric's xlsx.
#   odfsheetkeep.py write PATH: "Sheet1" with A1:B2 merged ("joined"), A8:C8 merged ("wide"),
#     values 10, 20, 30 in A4:A6, C3 validated by a list, the named range "Prices" (A4:A6) and
#     the named expression "Rate", a print range, protection, a shape, one anchored to D2 and a
#     form; and "Sheet2".
#   odfsheetkeep.py dump PATH: per sheet its print ranges, protection, merged cells, covered
#     cells, validated cells, shapes and forms; then the document's validations and named
#     ranges and expressions, and the texts of the sheet's first 10 rows and 4 columns.
#   odfsheetkeep.py xlsx PATH: the merged ranges and defined names an .xlsx holds.
import re
import sys
import zipfile
from odf.opendocument import OpenDocumentSpreadsheet, load
from odf.table import (Table, TableColumn, TableRow, TableCell, CoveredTableCell,
                       NamedExpressions, NamedRange, NamedExpression, ContentValidations,
                       ContentValidation, Shapes)
from odf.text import P
from odf.draw import Rect
from odf.form import Form
from odf.office import Forms, Spreadsheet
from odf.namespaces import TABLENS, DRAWNS, FORMNS, OFFICENS

ROWS, COLUMNS = 10, 4


def text_cell(text, **kw):
    c = TableCell(valuetype='string', **kw)
    c.addElement(P(text=text))
    return c


def value_cell(v):
    c = TableCell(valuetype='float', value=str(v))
    c.addElement(P(text=str(v)))
    return c


def write(path):
    doc = OpenDocumentSpreadsheet()
    validations = ContentValidations()
    validations.addElement(ContentValidation(
        name='val1', condition='of:cell-content-is-in-list("red";"green")',
        allowemptycell='true', basecelladdress='Sheet1.C3'))
    doc.spreadsheet.addElement(validations)
    sheet = Table(name='Sheet1', printranges='Sheet1.A1:Sheet1.D8', protected='true')
    forms = Forms()
    forms.addElement(Form(name='Standard'))
    sheet.addElement(forms)
    shapes = Shapes()
    shapes.addElement(Rect(x='1cm', y='1cm', width='2cm', height='1cm', name='Box'))
    sheet.addElement(shapes)
    sheet.addElement(TableColumn(numbercolumnsrepeated=4))
    row = TableRow()
    row.addElement(text_cell('joined', numbercolumnsspanned=2, numberrowsspanned=2))
    row.addElement(CoveredTableCell())
    row.addElement(text_cell('c1'))
    sheet.addElement(row)
    row = TableRow()
    row.addElement(CoveredTableCell(numbercolumnsrepeated=2))
    row.addElement(text_cell('c2'))
    pinned = TableCell()
    pinned.addElement(Rect(x='0cm', y='0cm', width='1cm', height='1cm', name='Pin',
                           endcelladdress='Sheet1.D3', endx='0cm', endy='0cm'))
    row.addElement(pinned)
    sheet.addElement(row)
    row = TableRow()
    row.addElement(TableCell(numbercolumnsrepeated=2))
    row.addElement(TableCell(contentvalidationname='val1'))
    sheet.addElement(row)
    for v in (10, 20, 30):
        row = TableRow()
        row.addElement(value_cell(v))
        sheet.addElement(row)
    sheet.addElement(TableRow())
    row = TableRow()
    row.addElement(text_cell('wide', numbercolumnsspanned=3))
    row.addElement(CoveredTableCell(numbercolumnsrepeated=2))
    sheet.addElement(row)
    doc.spreadsheet.addElement(sheet)
    other = Table(name='Sheet2')
    other.addElement(TableColumn())
    row = TableRow()
    row.addElement(text_cell('x'))
    other.addElement(row)
    doc.spreadsheet.addElement(other)
    names = NamedExpressions()
    names.addElement(NamedRange(name='Prices', cellrangeaddress='$Sheet1.$A$4:.$A$6',
                                basecelladdress='$Sheet1.$A$1'))
    names.addElement(NamedExpression(name='Rate', expression='of:=0.25',
                                     basecelladdress='$Sheet1.$A$1'))
    doc.spreadsheet.addElement(names)
    doc.save(path)


def cell_name(column, row):
    letters = ''
    column += 1
    while column:
        column, r = divmod(column - 1, 26)
        letters = chr(65 + r) + letters
    return '%s%d' % (letters, row + 1)


def text_of(cell):
    return '\n'.join(str(p) for p in cell.childNodes
                     if p.nodeType == p.ELEMENT_NODE and p.qname == (cell.qname[0], 'p')
                     or p.nodeType == p.ELEMENT_NODE and p.tagName == 'text:p')


def rows_of(table):
    # Rows in document order, inside groups and headers too.
    for node in table.childNodes:
        if node.nodeType != node.ELEMENT_NODE:
            continue
        if node.qname == (TABLENS, 'table-row'):
            yield node
        elif node.qname[0] == TABLENS and node.qname[1] in ('table-row-group', 'table-header-rows',
                                                             'table-rows'):
            yield from rows_of(node)


def dump(path):
    doc = load(path)
    # Gnumeric's files start the body with white space: look below it.
    body = doc.body.getElementsByType(Spreadsheet)[0]
    for table in body.getElementsByType(Table):
        print('sheet %s print-ranges=%s protected=%s' % (
            table.getAttrNS(TABLENS, 'name'), table.getAttrNS(TABLENS, 'print-ranges'),
            table.getAttrNS(TABLENS, 'protected')))
        merged, covered, validated, texts = [], [], [], {}
        r = 0
        for row in rows_of(table):
            repeat = int(row.getAttrNS(TABLENS, 'number-rows-repeated') or 1)
            if r >= ROWS * 4:
                break
            for k in range(min(repeat, ROWS * 4)):
                c = 0
                for cell in row.childNodes:
                    if cell.nodeType != cell.ELEMENT_NODE or cell.qname[0] != TABLENS:
                        continue
                    n = int(cell.getAttrNS(TABLENS, 'number-columns-repeated') or 1)
                    for i in range(min(n, COLUMNS * 4)):
                        name = cell_name(c + i, r + k)
                        if cell.qname[1] == 'covered-table-cell':
                            covered.append(name)
                        cols = cell.getAttrNS(TABLENS, 'number-columns-spanned')
                        rows = cell.getAttrNS(TABLENS, 'number-rows-spanned')
                        if cols and int(cols) > 1 or rows and int(rows) > 1:
                            merged.append('%s %sx%s' % (name, cols or 1, rows or 1))
                        if cell.getAttrNS(TABLENS, 'content-validation-name'):
                            validated.append('%s=%s' % (
                                name, cell.getAttrNS(TABLENS, 'content-validation-name')))
                        t = text_of(cell)
                        if t and c + i < COLUMNS and r + k < ROWS:
                            texts[name] = t
                    c += n
            r += repeat
        print('  merged: ' + ', '.join(merged))
        print('  covered: ' + ', '.join(covered))
        print('  validated: ' + ', '.join(validated))
        print('  shapes: ' + ', '.join('%s %s' % (s.tagName, s.getAttrNS(DRAWNS, 'name'))
                                       for s in table.getElementsByType(Rect)))
        print('  forms: ' + ', '.join(str(f.getAttrNS(FORMNS, 'name'))
                                      for f in table.getElementsByType(Form)))
        print('  texts: ' + ', '.join('%s=%s' % kv for kv in sorted(texts.items())))
    for v in body.getElementsByType(ContentValidation):
        print('validation %s condition=%s base=%s' % (
            v.getAttrNS(TABLENS, 'name'), v.getAttrNS(TABLENS, 'condition'),
            v.getAttrNS(TABLENS, 'base-cell-address')))
    for n in body.getElementsByType(NamedRange):
        print('named range %s=%s' % (n.getAttrNS(TABLENS, 'name'),
                                     n.getAttrNS(TABLENS, 'cell-range-address')))
    for n in body.getElementsByType(NamedExpression):
        print('named expression %s=%s' % (n.getAttrNS(TABLENS, 'name'),
                                          n.getAttrNS(TABLENS, 'expression')))


def xlsx(path):
    with zipfile.ZipFile(path) as z:
        workbook = z.read('xl/workbook.xml').decode()
        for m in re.finditer(r'<definedName [^>]*name="([^"]+)"[^>]*>([^<]*)<', workbook):
            print('defined name %s=%s' % (m.group(1), m.group(2)))
        sheets = sorted(n for n in z.namelist() if re.match(r'xl/worksheets/sheet\d+\.xml$', n))
        for name in sheets:
            sheet = z.read(name).decode()
            refs = re.findall(r'<mergeCell ref="([^"]+)"', sheet)
            print('%s merged: %s' % (name.split('/')[-1], ', '.join(refs)))


if __name__ == '__main__':
    {'write': write, 'dump': dump, 'xlsx': xlsx}[sys.argv[1]](sys.argv[2])
