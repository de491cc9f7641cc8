#!/usr/bin/python3
"""Encrypts the streams of a package as OpenDocument's package format describes it, written
here from that description alone: each stream packed with raw deflate, then encrypted with a
key derived from the password (AES-256 in CBC mode with a SHA-256 start key, or Blowfish in
CFB mode with a SHA-1 start key as packages before version 1.2 had it), its manifest entry
carrying the cipher, the key derivation and the digest of the first kilobyte.

    encryptpackage.py IN OUT PASSWORD [aes|blowfish] [--stored NAME]...
    encryptpackage.py --decrypt IN OUT PASSWORD

Streams named with --stored are encrypted without packing (as pictures are). "mimetype" and
the manifest stay plain. --decrypt writes the plain package of an AES-encrypted one (a wrong
password fails its checksum). Needs python3-cryptography."""
import base64
import hashlib
import os
import sys
import zipfile
import zlib
from xml.sax.saxutils import quoteattr

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

MANIFEST_NS = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"


def b64(data):
    return base64.b64encode(data).decode()


def encrypt(plain, password, kind, packed):
    body = plain
    if packed:
        z = zlib.compressobj(9, zlib.DEFLATED, -15)
        body = z.compress(plain) + z.flush()
    salt = os.urandom(16)
    if kind == "aes":
        start = hashlib.sha256(password.encode()).digest()
        key = hashlib.pbkdf2_hmac("sha1", start, salt, 100000, 32)
        iv = os.urandom(16)
        pad = 16 - len(body) % 16
        enc = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
        data = enc.update(body + bytes([pad]) * pad) + enc.finalize()
        checksum = hashlib.sha256(body[:1024]).digest()
        xml = ('<manifest:encryption-data manifest:checksum-type="%s#sha256-1k" '
               'manifest:checksum="%s">'
               '<manifest:algorithm manifest:algorithm-name='
               '"http://www.w3.org/2001/04/xmlenc#aes256-cbc" '
               'manifest:initialisation-vector="%s"/>'
               '<manifest:start-key-generation manifest:start-key-generation-name='
               '"http://www.w3.org/2000/09/xmldsig#sha256" manifest:key-size="32"/>'
               '<manifest:key-derivation manifest:key-derivation-name="PBKDF2" '
               'manifest:key-size="32" manifest:iteration-count="100000" '
               'manifest:salt="%s"/></manifest:encryption-data>'
               % (MANIFEST_NS, b64(checksum), b64(iv), b64(salt)))
    else:
        start = hashlib.sha1(password.encode()).digest()
        key = hashlib.pbkdf2_hmac("sha1", start, salt, 1024, 16)
        iv = os.urandom(8)
        enc = Cipher(algorithms.Blowfish(key), modes.CFB(iv)).encryptor()
        data = enc.update(body) + enc.finalize()
        checksum = hashlib.sha1(body[:1024]).digest()
        xml = ('<manifest:encryption-data manifest:checksum-type="SHA1/1K" '
               'manifest:checksum="%s">'
               '<manifest:algorithm manifest:algorithm-name="Blowfish CFB" '
               'manifest:initialisation-vector="%s"/>'
               '<manifest:key-derivation manifest:key-derivation-name="PBKDF2" '
               'manifest:key-size="16" manifest:iteration-count="1024" '
               'manifest:salt="%s"/></manifest:encryption-data>'
               % (b64(checksum), b64(iv), b64(salt)))
    return data, xml


def decrypt(src, dst, password):
    from xml.dom import minidom
    with zipfile.ZipFile(src) as z:
        entries = [(i.filename, z.read(i.filename)) for i in z.infolist()]
    manifest = minidom.parseString(dict(entries)["META-INF/manifest.xml"])
    plain = {}
    for e in manifest.getElementsByTagNameNS(MANIFEST_NS, "file-entry"):
        data = e.getElementsByTagNameNS(MANIFEST_NS, "encryption-data")
        if not data:
            continue
        data = data[0]
        alg = data.getElementsByTagNameNS(MANIFEST_NS, "algorithm")[0]
        kd = data.getElementsByTagNameNS(MANIFEST_NS, "key-derivation")[0]
        get = lambda node, name: node.getAttributeNS(MANIFEST_NS, name)
        start = hashlib.sha256(password.encode()).digest()
        key = hashlib.pbkdf2_hmac("sha1", start, base64.b64decode(get(kd, "salt")),
                                  int(get(kd, "iteration-count")), 32)
        dec = Cipher(algorithms.AES(key), modes.CBC(
            base64.b64decode(get(alg, "initialisation-vector")))).decryptor()
        path = get(e, "full-path")
        body = dec.update(dict(entries)[path]) + dec.finalize()
        body = body[:-body[-1]]
        if hashlib.sha256(body[:1024]).digest() != base64.b64decode(get(data, "checksum")):
            sys.exit("wrong password for " + path)
        try:
            body = zlib.decompress(body, -15)
        except zlib.error:
            pass
        plain[path] = body
        e.removeChild(data)
    with zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as out:
        for name, data in entries:
            if name == "META-INF/manifest.xml":
                data = manifest.toxml().encode()
            kind = zipfile.ZIP_STORED if name == "mimetype" else zipfile.ZIP_DEFLATED
            out.writestr(zipfile.ZipInfo(name) if name == "mimetype" else name,
                         plain.get(name, data), kind)


def main(argv):
    args = [a for a in argv[1:]]
    if args and args[0] == "--decrypt":
        decrypt(*args[1:4])
        return
    stored = set()
    while "--stored" in args:
        i = args.index("--stored")
        stored.add(args[i + 1])
        del args[i:i + 2]
    src, dst, password = args[:3]
    kind = args[3] if len(args) > 3 else "aes"
    with zipfile.ZipFile(src) as z:
        entries = [(i.filename, z.read(i.filename)) for i in z.infolist()]
    types = {}
    manifest = dict(entries).get("META-INF/manifest.xml")
    if manifest:
        from xml.dom import minidom
        for e in minidom.parseString(manifest).getElementsByTagNameNS(MANIFEST_NS, "file-entry"):
            types[e.getAttributeNS(MANIFEST_NS, "full-path")] = e.getAttributeNS(
                MANIFEST_NS, "media-type")
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<manifest:manifest xmlns:manifest="%s" manifest:version="1.2">' % MANIFEST_NS,
             ' <manifest:file-entry manifest:full-path="/" manifest:version="1.2" '
             'manifest:media-type=%s/>' % quoteattr(types.get("/", ""))]
    with zipfile.ZipFile(dst, "w") as out:
        for name, data in entries:
            if name == "META-INF/manifest.xml":
                continue
            if name == "mimetype" or name.endswith("/"):
                out.writestr(zipfile.ZipInfo(name), data, zipfile.ZIP_STORED)
                if name.endswith("/"):
                    lines.append(' <manifest:file-entry manifest:full-path=%s '
                                 'manifest:media-type=%s/>'
                                 % (quoteattr(name), quoteattr(types.get(name, ""))))
                continue
            cipher, xml = encrypt(data, password, kind, name not in stored)
            out.writestr(zipfile.ZipInfo(name), cipher, zipfile.ZIP_STORED)
            lines.append(' <manifest:file-entry manifest:full-path=%s manifest:media-type=%s '
                         'manifest:size="%d">%s</manifest:file-entry>'
                         % (quoteattr(name), quoteattr(types.get(name, "")), len(data), xml))
        lines.append('</manifest:manifest>')
        out.writestr("META-INF/manifest.xml", "\n".join(lines), zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main(sys.argv)
