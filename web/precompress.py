"""Stores each file given beside itself compressed, as FILE.br (brotli at its best
quality) and FILE.gz (gzip at level 9, with no name or time in its header, so that a
build makes the same bytes every time), for a server to send in place of the file to a
browser that takes that coding (web/serve.mjs; nginx's brotli_static and gzip_static).

usage: precompress.py FILE...
"""

import gzip
import sys

import brotli


def main(paths):
    for path in paths:
        with open(path, "rb") as file:
            data = file.read()
        with open(path + ".br", "wb") as out:
            out.write(brotli.compress(data, quality=11))
        with open(path + ".gz", "wb") as out:
            out.write(gzip.compress(data, compresslevel=9, mtime=0))


if __name__ == "__main__":
    main(sys.argv[1:])
