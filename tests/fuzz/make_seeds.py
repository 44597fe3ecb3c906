#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets.  Run by hand when the seeds
should change:

    tests/fuzz/make_seeds.py [DEMO_ROOT]

The seeds of cli_parse (the command line's texts) are written every time.
Those of the table targets need DEMO_ROOT, laid out by
`tonghop-cli --root DEMO_ROOT init-demo`: tables of each DBF variant written
by an independent writer (python3-dbf), with memo fields, deletion marks and
figure fields that hold no whole number, plus small tables of the demo
workspace.
"""
import glob
import os
import shutil
import struct
import sys
import tempfile

import dbf

here = os.path.dirname(os.path.abspath(__file__))


def cli_parse_seeds():
    """One input a file: its first byte chooses the parser (see cli_parse_fuzz.cpp)."""
    out = os.path.join(here, 'seeds', 'cli_parse')
    os.makedirs(out, exist_ok=True)
    for f in glob.glob(os.path.join(out, '*')):
        os.remove(f)
    # The verb byte counts in the verbs' name order: 4 consolidate, 5 dbf,
    # 7 history, 18 select, 19 totals.
    verbs = {'consolidate': 4, 'dbf': 5, 'history': 7, 'select': 18, 'totals': 19}
    words = [('select', ['--form', '01A', '--month', '6', '--year', '2009']),
             ('totals', ['--form', '01A', '--by', 'unit', '--compare', '--columns', 'c2,c1']),
             ('dbf', ['--info', 'H01A0609.F05']),
             ('consolidate', ['--form', '01A', '--from', '--yes']),
             ('history', ['--since'])]
    articles = open(os.path.join(here, '..', '..', 'workspace', 'demo', 'articles.csv'),
                    'rb').read().split(b'\n')
    texts = {
        'csv-cli-output': b'file,office,form,period,records,outcome,reason\n'
                          b'H01A0609.F05,05,01A,06/09,12,append,\n'
                          b'x.F05,,,,0,refused,"a, ""b""\r\nc"\n',
        'csv-demo-articles': b'\n'.join(articles[:6]) + b'\n',
        'csv-line-breaks': b'h\r\na\rb\n\n,\n',
        'regress-csv-last-quoted-empty-row': b'h\n""',
    }
    seeds = {}
    for verb, given in words:
        seeds['words-' + verb] = bytes([0, verbs[verb]]) + b'\0'.join(w.encode() for w in given)
    for name, text in texts.items():
        seeds[name] = b'\1' + text
    for name in ['H01A0609.F05', 't01c1209.f105', 'H070609.F05', 'T091215.F62', 'H4A10609.F05',
                 'H01C062005.F05']:
        seeds['name-' + name] = b'\2' + name.encode()
    seeds['regress-name-blank-in-form'] = b'\2H01A 0609.F05'
    seeds['parts'] = b'\3\1\2\0\6\0\x09\1\xa5\0\5\x20'
    for name, text in [('2009', b'2009'), ('leading-blanks', b'  02015x'), ('2016', b'2016')]:
        seeds['year-' + name] = b'\4' + text
    seeds['regress-year-wraps-to-2009'] = b'\x044294969305'
    for name, text in [('c2-c1', b'c2,c1'), ('twice', b'c1,c1'), ('beyond', b'c35')]:
        seeds['columns-' + name] = b'\5\x22' + text  # 34 figures, as form 01A
    for name, data in seeds.items():
        open(os.path.join(out, name), 'wb').write(data)


cli_parse_seeds()
if len(sys.argv) < 2:
    sys.exit(0)
demo = sys.argv[1]
tables = os.path.join(here, 'seeds', 'dbf_read')
sources = os.path.join(here, 'seeds', 'exchange')


def variant(name, layout, kind, rows, deleted=()):
    """A table of one variant; memo files are left beside the table file."""
    work = tempfile.mkdtemp()
    path = os.path.join(work, name + '.dbf')
    t = dbf.Table(path, layout, dbf_type=kind, codepage='cp1252')
    t.open(dbf.READ_WRITE)
    for i, row in enumerate(rows):
        t.append(row)
        if i in deleted:
            dbf.delete(t[-1])
    t.close()
    return path


def patch_field(path, recno, field_offset, raw):
    """Puts raw bytes into a record, as another program might have left them."""
    with open(path, 'r+b') as f:
        head = f.read(12)
        header_len, record_len = struct.unpack('<HH', head[8:12])
        f.seek(header_len + (recno - 1) * record_len + field_offset)
        f.write(raw)


def first_records(src, dst, count):
    """A copy of src cut to its first count records, header adjusted."""
    data = bytearray(open(src, 'rb').read())
    header_len, record_len = struct.unpack('<HH', data[8:12])
    count = min(count, struct.unpack('<I', data[4:8])[0])
    data[4:8] = struct.pack('<I', count)
    del data[header_len + count * record_len:]
    data += b'\x1a'
    open(dst, 'wb').write(data)


os.makedirs(tables, exist_ok=True)
os.makedirs(sources, exist_ok=True)
rows = [('05', '93', 12, 1.5), ('\xb8\xa8', '104', 0, 0.25), ('11', '5a', 999999, 0)]
db3 = variant('db3', 'dv C(3); dl C(5); c1 N(6,0); tien N(8,2)', 'db3', rows, deleted={1})
shutil.copy(db3, os.path.join(tables, 'dbase3-deleted.dbf'))
memo = variant('memo', 'dv C(3); ghichu M; c1 N(6,0)', 'db3',
               [('05', 'long text ' * 20, 1), ('06', '', 2)])
shutil.copy(memo, os.path.join(tables, 'dbase3-memo-without-its-dbt.dbf'))
# python3-dbf cannot write FoxPro 2: its tables have the dBASE III layout
# under the version byte 0xF5.
fp = os.path.join(tables, 'foxpro2-memo.dbf')
shutil.copy(memo, fp)
with open(fp, 'r+b') as f:
    f.write(b'\xf5')
vfp = variant('vfp', 'dv C(3); so I; tien B; gia Y; luc T; ten C(4) null; c1 N(6,0)', 'vfp',
              [('05', 7, 1.25, 3, None, None, 4), ('06', -1, 0, 0, None, 'ab', 5)])
shutil.copy(vfp, os.path.join(tables, 'visual-foxpro-nulls.dbf'))
# Figures that hold no whole number: the reading of sums must stop there.
for name, raw in [('point', b'   1.5'), ('stars', b'******'), ('comma', b'   1,5'),
                  ('exponent', b'  1e99'), ('nul', b'\0\0\0\0\0\0'), ('signs', b'   --1')]:
    path = os.path.join(tables, 'figure-' + name + '.dbf')
    shutil.copy(db3, path)
    patch_field(path, 1, 1 + 3 + 5, raw)
    shutil.copy(path, os.path.join(sources, 'figure-' + name + '.F05'))
# Another office's data files as they arrive: whole demo tables, cut short.
for pattern, count in [('B01A_09/Data/H01A0609.F05', 12), ('B01C_09/Data/H01C0609.F05', 12),
                       ('B01B_09/Data/H01B0609.F05', 6)]:
    src = glob.glob(os.path.join(demo, pattern))[0]
    first_records(src, os.path.join(sources, os.path.basename(src)), count)
    first_records(src, os.path.join(tables, 'demo-' + os.path.basename(src)), count)
for name in ['User.dbf', 'DSMauBieu.dbf', 'KyThongKe.dbf', 'PassWord.dbf', 'QT1A.dbf', 'A.dbf',
             'Dong_1C.dbf', 'huyen.dbf']:
    src = glob.glob(os.path.join(demo, '*', '*', name)) + glob.glob(os.path.join(demo, '*', name))
    shutil.copy(src[0], os.path.join(tables, 'demo-' + name))
shutil.copy(db3, os.path.join(sources, 'dbase3-deleted.F05'))
shutil.copy(vfp, os.path.join(sources, 'visual-foxpro.F05'))
