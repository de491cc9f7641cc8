# Form controls through python3-odf: "write PATH" writes a text document whose form "Standard"
# holds a text field, a list box, a check box, two option buttons of one group, a second text
# field of the first one's name, a date and a time field, each shown by a control shape in the
# first paragraph; "write-forms PATH" writes two forms, "Standard" with a text field and a rich
# text area, "Other" with a check box and a plain text area; "dump PATH" prints each control of
# each form, one line each: the element, the name and the values it stores; "write-kinds PATH"
# writes a form "Standard" with attributes and properties of its own holding controls of every
# other kind (each with attributes and children of its own), a text field and a list box among
# them, and a nested form with a text field; "dump-all PATH" prints every element under
# office:forms, indented by depth, with all its attributes and its text, then the control shapes.
import sys
from odf.opendocument import OpenDocumentText, load
from odf.office import Forms
from odf.form import Form, Text, Textarea, Listbox, Option, Checkbox, Radio, Date, Time
from odf import form as F
from odf.office import EventListeners
from odf.script import EventListener
from odf.draw import Control
from odf.text import P
from odf.namespaces import FORMNS, XMLNS


def write(path):
    doc = OpenDocumentText()
    forms = Forms(applydesignmode='false', automaticfocus='false')
    form = Form(name='Standard')
    controls = [
        Text(id='c1', name='Edit_1', currentvalue='typed'),
        Listbox(id='c2', name='List1', dropdown='false'),
        Checkbox(id='c3', name='Check1', label='Agree', currentstate='checked'),
        Radio(id='c4', name='Opt', label='x'),
        Radio(id='c5', name='Opt', label='y', currentselected='true'),
        Text(id='c6', name='Edit_1', currentvalue='second'),
        Date(id='c7', name='Date1', currentvalue='2024-01-31'),
        Time(id='c8', name='Time1', currentvalue='10:30:15'),
    ]
    for label, selected in (('a', False), ('b', True), ('c', False)):
        option = Option(label=label)
        if selected:
            option.setAttribute('currentselected', 'true')
        controls[1].addElement(option)
    for c in controls:
        form.addElement(c)
    forms.addElement(form)
    doc.text.addElement(forms)
    p = P(text='Form text')
    for c in controls:
        p.addElement(Control(control=c.getAttribute('id'), anchortype='paragraph',
                             width='4cm', height='0.8cm'))
    doc.text.addElement(p)
    doc.save(path)


def write_forms(path):
    doc = OpenDocumentText()
    forms = Forms(applydesignmode='false', automaticfocus='false')
    area = Textarea(id='a2', name='Area')
    area.addElement(P(text='line 1'))
    area.addElement(P(text='line 2'))
    groups = [('Standard', [Text(id='a1', name='Edit', currentvalue='plain'), area]),
              ('Other', [Checkbox(id='b1', name='Check', label='Yes', currentstate='unchecked'),
                         Textarea(id='b2', name='Note', currentvalue='note')])]
    p = P(text='Two forms')
    for name, controls in groups:
        form = Form(name=name)
        for c in controls:
            form.addElement(c)
            p.addElement(Control(control=c.getAttribute('id'), anchortype='paragraph',
                                 width='5cm', height='1cm'))
        forms.addElement(form)
    doc.text.addElement(forms)
    doc.text.addElement(p)
    doc.save(path)


def dump(path):
    doc = load(path)
    for form in doc.getElementsByType(Form):
        print('form %s' % form.getAttribute('name'))
        for c in form.childNodes:
            if c.qname[0] != FORMNS:
                continue
            values = []
            for attr in ('currentvalue', 'label', 'currentstate', 'currentselected', 'disabled',
                         'readonly'):
                try:
                    v = c.getAttribute(attr)
                except Exception:
                    v = None
                if v is not None:
                    values.append('%s=%s' % (attr, v))
            if c.qname[1] == 'listbox':
                items = []
                for o in c.childNodes:
                    mark = '*' if o.getAttribute('currentselected') == 'true' else ''
                    items.append(mark + o.getAttribute('label'))
                values.append('items=' + ','.join(items))
            if c.qname[1] == 'textarea':
                lines = [str(o) for o in c.childNodes if o.qname == P().qname]
                if lines:
                    values.append('paragraphs=' + '|'.join(lines))
            print('%s %s %s' % (c.qname[1], c.getAttribute('name'), ' '.join(values)))
    shapes = doc.getElementsByType(Control)
    print('shapes %d' % len(shapes))


def write_kinds(path):
    doc = OpenDocumentText()
    forms = Forms(applydesignmode='true', automaticfocus='true')
    form = Form(name='Standard', command='SELECT * FROM t', commandtype='command',
                targetframe='_blank', method='post', href='http://example.invalid/submit',
                allowdeletes='false', applyfilter='true', datasource='Addresses')
    props = F.Properties()
    props.addElement(F.Property(propertyname='Tag', valuetype='string', stringvalue='kept'))
    form.addElement(props)
    text = Text(id='k1', name='Field', currentvalue='typed', maxlength='12', title='Tip',
                tabindex='3', controlimplementation='ooo:com.sun.star.form.component.TextField')
    listeners = EventListeners()
    listeners.addElement(EventListener(eventname='form:performaction', language='ooo:script',
                                       href='vnd.sun.star.script:Standard.Module1.Go'))
    text.addElement(listeners)
    button = F.Button(id='k2', name='Push', label='Go', buttontype='submit', defaultbutton='true')
    combo = F.Combobox(id='k3', name='Combo', currentvalue='two', dropdown='true')
    for v in ('one', 'two'):
        combo.addElement(F.Item(label=v))
    listbox = Listbox(id='k4', name='List', dropdown='true', boundcolumn='1')
    for label in ('x', 'y'):
        listbox.addElement(Option(label=label, value='v' + label))
    number = F.Number(id='k5', name='Amount', currentvalue='12.5', minvalue='0', maxvalue='99',
                      controlimplementation='ooo:com.sun.star.form.component.CurrencyField')
    pattern = F.FormattedText(id='k6', name='Pattern', currentvalue='AB-12',
                              controlimplementation='ooo:com.sun.star.form.component.PatternField')
    hidden = F.Hidden(id='k7', name='Secret', value='s3')
    fixed = F.FixedText(id='k8', name='Caption', label='Name:', **{'for': 'k1'})
    frame = F.Frame(id='k9', name='Group', label='Choices')
    fileb = F.File(id='k10', name='Upload', currentvalue='/tmp/a.txt')
    image = F.Image(id='k11', name='Picture', imagedata='Pictures/none.png', buttontype='push')
    grid = F.Grid(id='k12', name='Table')
    column = F.Column(name='Col', label='Column A')
    column.addElement(F.Text(id='k13', name='ColText'))
    grid.addElement(column)
    nested = Form(name='Inner', command='inner', commandtype='table')
    nested.addElement(Text(id='k14', name='InnerField', currentvalue='inside'))
    controls = [text, button, combo, listbox, number, pattern, hidden, fixed, frame, fileb, image,
                grid]
    for c in controls:
        form.addElement(c)
    form.addElement(nested)
    forms.addElement(form)
    doc.text.addElement(forms)
    p = P(text='Kinds of controls')
    for n, c in enumerate(controls + [nested.childNodes[0]]):
        if c is hidden:
            continue
        p.addElement(Control(control=c.getAttribute('id'), anchortype='paragraph',
                             width='%dcm' % (n + 2), height='1cm'))
    doc.text.addElement(p)
    doc.save(path)


def dump_all(path):
    doc = load(path)

    def show(e, depth):
        if e.nodeType != e.ELEMENT_NODE:
            return
        attrs = sorted(set('%s=%s' % (k[1], v) for k, v in e.attributes.items()))
        line = '  ' * depth + e.qname[1] + ' ' + ' '.join(attrs)
        if e.qname == P().qname:
            line += ' | ' + str(e)
        print(line.rstrip())
        for c in e.childNodes:
            show(c, depth + 1)

    for forms in doc.getElementsByType(Forms):
        show(forms, 0)
    for line in sorted('shape %s %s %s' % (c.getAttribute('control'), c.getAttribute('width'),
                                           c.getAttribute('height'))
                       for c in doc.getElementsByType(Control)):
        print(line)


if __name__ == '__main__':
    {'write': write, 'write-forms': write_forms, 'write-kinds': write_kinds, 'dump': dump,
     'dump-all': dump_all}[sys.argv[1]](sys.argv[2])
