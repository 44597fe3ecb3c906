# Prints the name of the first sheet of an .xls file as xlrd reads it, as hex
# of its UTF-8, and then the width of each of its columns, one a line.
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
sys.stdout.write(sheet.name.encode("utf-8").hex() + "\n")
for c in range(sheet.ncols):
    info = sheet.colinfo_map.get(c)
    sys.stdout.write(f"{info.width if info else sheet.defcolwidth * 256}\n")
