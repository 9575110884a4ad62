"""Writes a small table with python3-dbf, as another program would."""
import sys

import dbf


def main(path):
    table = dbf.Table(path, "nome C(20); punti N(5,1); turno N(3,0)", dbf_type="db3", codepage="cp437")
    table.open(mode=dbf.READ_WRITE)
    table.append(("Anna", 1.5, 1))
    table.append(("Bruno", 0, 12))
    table.append({"nome": "Carla"})
    table.close()


if __name__ == "__main__":
    main(sys.argv[1])
