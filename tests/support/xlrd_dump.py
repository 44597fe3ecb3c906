# Prints every cell of the first sheet of an .xls file as xlrd reads it, one
# line per row, cells separated by tabs: "n:<repr of the float>", "s:<UTF-8 as
# hex>" or "e:" (empty or blank). Formatting is read too, so that a fault in
# the format records fails the read.
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
out = []
for r in range(sheet.nrows):
    cells = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_NUMBER:
            cells.append("n:" + repr(cell.value))
        elif cell.ctype == xlrd.XL_CELL_TEXT:
            cells.append("s:" + cell.value.encode("utf-8").hex())
        elif cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            cells.append("e:")
        else:
            cells.append("?:%d" % cell.ctype)
    out.append("\t".join(cells))
sys.stdout.write(f"{book.nsheets} {sheet.nrows} {sheet.ncols}\n")
sys.stdout.write("\n".join(out) + ("\n" if out else ""))
