#!/usr/bin/env python3
"""Rebuilds the workbook fixtures of test_workbook from the .fods sources here.

Needs LibreOffice Calc (soffice) on the machine that runs it; the project and
its tests do not. Run from this folder: ./make_fixtures.py [FILE...] (only
the fixtures named, e.g. formulas.xls; all without names)
- sets.xlsx/.xls/.ods, offset.xlsx/.xls/.ods: saved by Calc from the sources.
- cells.xlsx/.xls/.ods, cells-1904.xlsx/.xls/.ods: one cell of each kind
  (numbers, dates, times, truth values, formulas, errors) beside its name,
  saved by Calc; the formulas come without results, so Calc computes them.
  cells-1904.fods sets the 1904 date system, which the .xlsx and .xls keep.
- sets.xlsx is then re-packed so that its first sheet lives in
  worksheets/sheet2.xml, stored after sheet1.xml in the zip: the reader must
  follow the workbook's sheet order, not the zip's.
- encrypted.xls, encrypted.ods: saved by Calc with the password "pw".
- encrypted.xlsx: a compound file holding EncryptionInfo and EncryptedPackage
  streams, the container every password-protected .xlsx is stored in (Calc
  cannot write one from the command line).
- formulas.xls: formulas whose results are text, empty text, a number, a
  boolean and an error. formulas.fods holds no results, so Calc computes
  them on loading; a formula that comes with its result (C4 of sets.fods) is
  saved with the number 0 as its result instead of the text.
- sst-continue.xls: long texts (see long_text) whose shared-string table
  spans several CONTINUE records, split inside 8-bit and UTF-16 strings.
- biff5.xls: a sheet in the format before Excel 97 (BIFF5 in a "Book"
  stream), written here since this Calc only reads that format; Calc must
  read it back as the same text.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def soffice(args, home):
    env = dict(os.environ, HOME=home)
    subprocess.run(["soffice", "--headless"] + args, check=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)


SAVED = ("sets", "offset", "cells", "cells-1904")


def convert(home, out):
    for name in SAVED:
        for fmt in ("xlsx", "xls", "ods"):
            soffice(["--convert-to", fmt, "--outdir", out, os.path.join(HERE, name + ".fods")], home)


def swap_first_sheet(path):
    """Makes the first sheet in workbook order the second part in the zip."""
    with zipfile.ZipFile(path) as src:
        parts = {info.filename: src.read(info.filename) for info in src.infolist()}
        order = [info.filename for info in src.infolist()]
    rels = parts["xl/_rels/workbook.xml.rels"].decode()
    rels = rels.replace("worksheets/sheet1.xml", "@").replace("worksheets/sheet2.xml", "worksheets/sheet1.xml")
    parts["xl/_rels/workbook.xml.rels"] = rels.replace("@", "worksheets/sheet2.xml").encode()
    parts["xl/worksheets/sheet1.xml"], parts["xl/worksheets/sheet2.xml"] = (
        parts["xl/worksheets/sheet2.xml"], parts["xl/worksheets/sheet1.xml"])
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as dst:
        for name in order:
            dst.writestr(name, parts[name])


def encrypt_with_calc(home, out):
    csv = os.path.join(out, "secret.csv")
    with open(csv, "w") as f:
        f.write("Secret\nitem\n")
    basic = os.path.join(home, ".config/libreoffice/4/user/basic/Standard")
    soffice(["--convert-to", "ods", "--outdir", out, csv], home)  # creates the profile
    stores = "".join(
        f'  out(0).Value = "{flt}"\n  doc.storeToURL("file://{out}/encrypted.{ext}", out())\n'
        for flt, ext in (("MS Excel 97", "xls"), ("calc8", "ods")))
    module = f'''Sub Encrypt
  Dim args(0) As New com.sun.star.beans.PropertyValue
  args(0).Name = "Hidden"
  args(0).Value = True
  doc = StarDesktop.loadComponentFromURL("file://{csv}", "_blank", 0, args())
  Dim out(1) As New com.sun.star.beans.PropertyValue
  out(0).Name = "FilterName"
  out(1).Name = "Password"
  out(1).Value = "pw"
{stores}  doc.close(True)
End Sub
'''
    escaped = module.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")
    with open(os.path.join(basic, "Module1.xba"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">\n'
                '<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" '
                'script:language="StarBasic">' + escaped + '</script:module>\n')
    xlb = os.path.join(basic, "script.xlb")
    text = open(xlb).read()
    if "Module1" not in text:
        text = text.replace("</library:library>", ' <library:element library:name="Module1"/>\n</library:library>')
        open(xlb, "w").write(text)
    soffice(["macro:///Standard.Module1.Encrypt"], home)


def compound_file(streams):
    """A version 3 compound file holding `streams` [(name, bytes)], each padded
    to 4096 bytes, the size from which a stream lies outside the mini stream.
    Sector 0 holds the allocation table, sector 1 the directory."""
    end, free, fat_sect = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    assert len(streams) <= 3
    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 24, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIII", header, 44, 1, 1, 0, 4096, end, 0, end, 0)
    difat = [0] + [free] * 108
    struct.pack_into("<109I", header, 76, *difat)

    def entry(name, kind, child, right, start, size):
        raw = bytearray(128)
        encoded = (name + "\0").encode("utf-16-le")
        raw[0:len(encoded)] = encoded
        struct.pack_into("<HBB", raw, 64, len(encoded), kind, 1)
        struct.pack_into("<iii", raw, 68, -1, right, child)
        struct.pack_into("<IQ", raw, 116, start, size)
        return bytes(raw)

    fat = [fat_sect, end]
    directory = entry("Root Entry", 5, 1, -1, end, 0)
    data = b""
    for i, (name, content) in enumerate(streams):
        content = content.ljust(max(4096, -(-len(content) // 512) * 512), b"\0")
        start = len(fat)
        count = len(content) // 512
        fat += list(range(start + 1, start + count)) + [end]
        right = i + 2 if i + 1 < len(streams) else -1
        directory += entry(name, 2, -1, right, start, len(content))
        data += content
    directory = directory.ljust(512, b"\0")
    assert len(fat) <= 128
    fat += [free] * (128 - len(fat))
    return bytes(header) + struct.pack("<128I", *fat) + directory + data


def encrypted_package():
    """The container of a password-protected .xlsx, with a random package."""
    info = struct.pack("<HHI", 4, 4, 0x40) + b"<encryption/>"
    return compound_file([("EncryptionInfo", info), ("EncryptedPackage", os.urandom(4096))])


def record(kind, body):
    return struct.pack("<HH", kind, len(body)) + body


BIFF5_TEXTS = ("Straße", "naïve €")  # A1, B1, in Windows-1252


def biff5_workbook():
    """One sheet holding BIFF5_TEXTS, as the format before Excel 97 stores it."""
    def bof(kind):
        return record(0x0809, struct.pack("<HHHH", 0x0500, kind, 0x0DBB, 1996))

    def label(col, text):
        raw = text.encode("cp1252")
        return record(0x0204, struct.pack("<HHHH", 0, col, 15, len(raw)) + raw)

    name = b"Sheet1"
    font = record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + bytes([5]) + b"Arial")
    xfs = b"".join(record(0x00E0, struct.pack("<HHHBBII", 0, 0, 0xFFF5 if i < 15 else 1, 0x20, 0, 0, 0))
                   for i in range(16))
    globals_part = [bof(0x0005), record(0x0042, struct.pack("<H", 1252))] + [font] * 5 + [xfs]
    sheet_entry_size = len(record(0x0085, struct.pack("<IBB", 0, 0, 0) + bytes([len(name)]) + name))
    sheet_at = sum(len(r) for r in globals_part) + sheet_entry_size + len(record(0x000A, b""))
    globals_part += [record(0x0085, struct.pack("<IBB", sheet_at, 0, 0) + bytes([len(name)]) + name),
                     record(0x000A, b"")]
    sheet = [bof(0x0010), record(0x0200, struct.pack("<HHHHH", 0, 1, 0, 2, 0))]
    sheet += [label(col, text) for col, text in enumerate(BIFF5_TEXTS)] + [record(0x000A, b"")]
    return compound_file([("Book", b"".join(globals_part + sheet))])


def long_text(i):
    """Text of cell A(i + 1) in sst-continue.xls: even rows 8-bit, odd rows UTF-16."""
    unit = "abcdefghij" if i % 2 == 0 else "abcdeжзийк"
    return f"Row {i + 1}: " + unit * (30 + 7 * i)


def sst_continue_sheet(path, rows):
    cells = "".join(f'<table:table-row><table:table-cell office:value-type="string"><text:p>{long_text(i)}'
                    f'</text:p></table:table-cell></table:table-row>\n' for i in range(rows))
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
                'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.3" '
                'office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet>'
                '<table:table table:name="Long">\n' + cells +
                '</table:table></office:spreadsheet></office:body></office:document>\n')


def check_biff5_with_calc(home, out, path):
    """Calc must read the hand-written BIFF5 sheet as BIFF5_TEXTS."""
    soffice(["--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out, path], home)
    with open(os.path.join(out, "biff5.csv"), encoding="utf-8") as f:
        assert f.read().strip() == ",".join(BIFF5_TEXTS), "Calc reads biff5.xls differently"


def main(wanted):
    """Rebuilds the fixtures named in `wanted` (file names), or all of them."""
    with tempfile.TemporaryDirectory() as tmp:
        home = os.path.join(tmp, "home")
        out = os.path.join(tmp, "out")
        os.makedirs(home)
        os.makedirs(out)
        made = []
        if not wanted or any(n.rsplit(".", 1)[0] in SAVED for n in wanted):
            convert(home, out)
            swap_first_sheet(os.path.join(out, "sets.xlsx"))
            made += [f"{name}.{fmt}" for name in SAVED for fmt in ("xlsx", "xls", "ods")]
        if not wanted or {"encrypted.xls", "encrypted.ods"} & set(wanted):
            encrypt_with_calc(home, out)
            made += ["encrypted.xls", "encrypted.ods"]
        if not wanted or {"formulas.xls", "sst-continue.xls"} & set(wanted):
            sst_continue_sheet(os.path.join(out, "sst-continue.fods"), 16)
            for source in (os.path.join(HERE, "formulas.fods"), os.path.join(out, "sst-continue.fods")):
                soffice(["--convert-to", "xls", "--outdir", out, source], home)
            made += ["formulas.xls", "sst-continue.xls"]
        if not wanted or "biff5.xls" in wanted:
            with open(os.path.join(out, "biff5.xls"), "wb") as f:
                f.write(biff5_workbook())
            check_biff5_with_calc(home, out, os.path.join(out, "biff5.xls"))
            made.append("biff5.xls")
        for name in made:
            if not wanted or name in wanted:
                shutil.copy(os.path.join(out, name), HERE)
    if not wanted or "encrypted.xlsx" in wanted:
        with open(os.path.join(HERE, "encrypted.xlsx"), "wb") as f:
            f.write(encrypted_package())


if __name__ == "__main__":
    main(sys.argv[1:])
