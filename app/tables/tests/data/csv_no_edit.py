# Files a CSV viewer opens and saves with no edit, and the comparison of each
# saved file with the one opened, by Python's csv module.
#   csv_no_edit.py write DIR           writes the files into DIR
#   csv_no_edit.py compare DIR PREFIX  compares DIR/NAME.csv with DIR/PREFIX_NAME.csv
# The comparison prints one line a file: its name, then "bytes" (the same
# bytes), "cells" (the same mark and the same cells) or "differs".
import csv, io, sys

MARK = b'\xef\xbb\xbf'
NAMES = ['header_only', 'extra_field', 'one_column', 'blank_line', 'mark_latin1', 'feff_cell', 'spreadsheet']


def text(rows, **kw):
    out = io.StringIO(newline='')
    csv.writer(out, **kw).writerows(rows)
    return out.getvalue()


def files():
    return {
        'header_only': text([['Code', 'Text']], quoting=csv.QUOTE_ALL).encode(),
        # One row holds a field more than the header.
        'extra_field': text([['A', 'B'], ['1', '2', '3'], ['4', '5']]).encode(),
        # A one-column table with an empty record (Python writes it "").
        'one_column': text([['Name'], ['x'], [''], ['y']]).encode(),
        # The same as a spreadsheet writes it: an empty line.
        'blank_line': b'Name\r\nx\r\n\r\ny\r\n',
        # The UTF-8 mark over Latin-1 bytes, a cut and an overlong sequence.
        'mark_latin1': MARK + b'Name,Unit\r\nCaf\xe9,\xb0F\r\ncut\xc3,over\xc0\xaf\r\n',
        # Cells that begin with U+FEFF, the first of them after the mark.
        'feff_cell': MARK + text([['\ufeffA', 'B'], ['1', '\ufeffx']]).encode(),
        # A spreadsheet's file: quoted only where needed.
        'spreadsheet': text([['ID', 'Addr', 'Note'], ['7', '1 Main St, Apt 2', 'say "hi"'],
                             ['8', 'two\r\nlines', 'lead '], ['9', '\u00e9t\u00e9', '']]).encode(),
    }


def cells(raw):
    mark = raw.startswith(MARK)
    body = raw[3:] if mark else raw
    return mark, list(csv.reader(io.StringIO(body.decode('utf-8', 'surrogateescape'), newline='')))


if sys.argv[1] == 'write':
    for name, raw in files().items():
        with open(sys.argv[2] + name + '.csv', 'wb') as f:
            f.write(raw)
else:
    d, prefix = sys.argv[2], sys.argv[3]
    for name in NAMES:
        a = open(d + name + '.csv', 'rb').read()
        b = open(d + prefix + '_' + name + '.csv', 'rb').read()
        print(name, 'bytes' if a == b else 'cells' if cells(a) == cells(b) else 'differs')
