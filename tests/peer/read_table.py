"""Reads a DBF table with dbfread and prints what it finds, one line each:
the header's count, the fields, then every record (deleted ones marked)."""
import sys

import dbfread


def text(value):
    return "None" if value is None else str(value)


def main(path):
    table = dbfread.DBF(path, encoding="cp437", load=True)
    print("count", table.header.numrecords)
    print("fields", " ".join("%s:%s:%d:%d" % (f.name, f.type, f.length, f.decimal_count) for f in table.fields))
    for record in table.records:
        print("record", "|".join(text(v) for v in record.values()))
    for record in table.deleted:
        print("deleted", "|".join(text(v) for v in record.values()))


if __name__ == "__main__":
    main(sys.argv[1])
