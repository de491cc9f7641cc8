# Form controls through python3-odf: "write PATH" writes a text document whose form "Standard"
# holds a text field, a list box, a check box, two option buttons of one group, a second text
# field of the first one's name, a date and a time field, each shown by a control shape in the
# first paragraph; "write-forms PATH" writes two forms, "Standard" with a text field and a rich
# text area, "Other" with a check box and a plain text area; "dump PATH" prints each control of
# each form, one line each: the element, the name and the values it stores.
import sys
from odf.opendocument import OpenDocumentText, load
from odf.office import Forms
from odf.form import Form, Text, Textarea, Listbox, Option, Checkbox, Radio, Date, Time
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


if __name__ == '__main__':
    {'write': write, 'write-forms': write_forms, 'dump': dump}[sys.argv[1]](sys.argv[2])
