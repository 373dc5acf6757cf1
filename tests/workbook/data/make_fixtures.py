#!/usr/bin/env python3
"""Rebuilds the workbook fixtures of test_workbook from the .fods sources here.

Needs LibreOffice Calc (soffice) on the machine that runs it; the project and
its tests do not. Run from this folder: ./make_fixtures.py
- sets.xlsx/.xls/.ods, offset.xlsx/.xls/.ods: saved by Calc from the sources.
- sets.xlsx is then re-packed so that its first sheet lives in
  worksheets/sheet2.xml, stored after sheet1.xml in the zip: the reader must
  follow the workbook's sheet order, not the zip's.
- encrypted.xls, encrypted.ods: saved by Calc with the password "pw".
- encrypted.xlsx: a compound file holding EncryptionInfo and EncryptedPackage
  streams, the container every password-protected .xlsx is stored in (Calc
  cannot write one from the command line).
"""
import os
import shutil
import struct
import subprocess
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def soffice(args, home):
    env = dict(os.environ, HOME=home)
    subprocess.run(["soffice", "--headless"] + args, check=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)


def convert(home, out):
    for name in ("sets", "offset"):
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


def encrypted_package():
    """A version 3 compound file with two 4096-byte streams (no mini stream)."""
    end, free, fat_sect = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 24, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIII", header, 44, 1, 1, 0, 4096, end, 0, end, 0)
    difat = [0] + [free] * 108
    struct.pack_into("<109I", header, 76, *difat)

    fat = [fat_sect, end] + list(range(3, 10)) + [end] + list(range(11, 18)) + [end]
    fat += [free] * (128 - len(fat))

    def entry(name, kind, child, right, start, size):
        raw = bytearray(128)
        encoded = (name + "\0").encode("utf-16-le")
        raw[0:len(encoded)] = encoded
        struct.pack_into("<HBB", raw, 64, len(encoded), kind, 1)
        struct.pack_into("<iii", raw, 68, -1, right, child)
        struct.pack_into("<IQ", raw, 116, start, size)
        return bytes(raw)

    directory = (entry("Root Entry", 5, 1, -1, end, 0) + entry("EncryptionInfo", 2, -1, 2, 2, 4096) +
                 entry("EncryptedPackage", 2, -1, -1, 10, 4096) + bytes(128))
    info = struct.pack("<HHI", 4, 4, 0x40) + b"<encryption/>"
    return (bytes(header) + struct.pack("<128I", *fat) + directory +
            info.ljust(4096, b"\0") + os.urandom(4096))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        home = os.path.join(tmp, "home")
        out = os.path.join(tmp, "out")
        os.makedirs(home)
        os.makedirs(out)
        convert(home, out)
        swap_first_sheet(os.path.join(out, "sets.xlsx"))
        encrypt_with_calc(home, out)
        for name in ("sets", "offset"):
            for fmt in ("xlsx", "xls", "ods"):
                shutil.copy(os.path.join(out, f"{name}.{fmt}"), HERE)
        for fmt in ("xls", "ods"):
            shutil.copy(os.path.join(out, f"encrypted.{fmt}"), HERE)
    with open(os.path.join(HERE, "encrypted.xlsx"), "wb") as f:
        f.write(encrypted_package())


if __name__ == "__main__":
    main()
