/*
 * Exercises zip package storages in memory, as files and against other programs. Small helpers
 * make the conversions and fill streams, and makeTextDocument builds the sample that several tests
 * serialise, save or encrypt. Other tests let a Python script write packages, sound or damaged,
 * into a temporary folder and then open them, expecting either the content or a certain phrase in
 * the error. The commit test lowers the file size limit of the whole process for a moment, so it
 * must restore it before it goes on. Python with its odf and cryptography modules and unzip have
 * to be installed.
 */
#include <storagekit/zipstorage.hxx>

#include <gtest/gtest.h>

#include "tempdir.hxx"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace EM = QotElementMode;

// Takes the bytes as UTF-8 with an explicit length, which matters for passwords such as "pässwörd"
// where one letter takes two bytes.
rtl::OUString u(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

// Takes the whole content whatever the stream's position is, zero bytes included. For a stream
// that is still encrypted this is the ciphertext.
std::string text(const QotZipStream& r)
{
    return {r.GetData().begin(), r.GetData().end()};
}

// Creates the stream or empties an existing one, so the content is exactly rData afterwards. The
// storage must be writable. With an empty rType no media type is set.
void put(QotZipStorage& rStorage, const std::string& rName, const std::string& rData,
         const std::string& rType = "")
{
    QotZipStream* p = rStorage.OpenStreamElement(u(rName), EM::READWRITE | EM::TRUNCATE);
    p->Write(rData.data(), rData.size());
    if (!rType.empty())
        p->SetMediaType(u(rType));
}

// A file that cannot be opened reads as an empty string, so comparing two results says nothing
// about whether the file exists.
std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::stringstream aBuf;
    aBuf << aIn.rdbuf();
    return aBuf.str();
}

// Adds a slash operator that joins a name to the folder. It returns a plain string, so deeper
// paths are written in one piece, as in "no/such/dir.odt".
struct TempDir : quortest::TempDir
{
    TempDir() : quortest::TempDir("quor-zipstorage") {}
    std::string operator/(const std::string& r) const { return file(r); }
};

// Runs a peer command; its output and exit status. A peer that cannot start fails the test.
// Python is Debian's, which has python3-odf.
struct PeerResult
{
    // Stays -1 when the command did not start or was ended by a signal, so a check for 0 fails in
    // both cases.
    int nStatus = -1;
    std::string aOutput;
};

// The command goes through a shell, which is why callers put paths in single quotes. Error output
// is merged into the normal output, so a Python traceback shows up in the failure message.
PeerResult runPeer(const std::string& rCommand)
{
    PeerResult aRes;
    FILE* p = popen((rCommand + " 2>&1").c_str(), "r");
    if (!p)
    {
        ADD_FAILURE() << "cannot start peer: " << rCommand;
        return aRes;
    }
    char aBuf[4096];
    size_t n;
    // The output is read to its end before pclose. Closing earlier could end a peer that is still
    // writing and spoil its exit status.
    while ((n = fread(aBuf, 1, sizeof aBuf, p)) > 0)
        aRes.aOutput.append(aBuf, n);
    const int nWait = pclose(p);
    aRes.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    // popen succeeds even if the program is missing, because the shell itself starts. The shell
    // then reports 127, which tells a missing tool from one that ran and found a fault.
    if (aRes.nStatus == 127)
        ADD_FAILURE() << "peer not installed (tools/packages.txt): " << rCommand << "\n"
                      << aRes.aOutput;
    return aRes;
}

// Each call overwrites peer.py in the test's folder. Scripts find their packages beside that file,
// so they need no paths passed in.
PeerResult runPython(const TempDir& rDir, const std::string& rScript)
{
    const std::string aScript = rDir / "peer.py";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python starts.
    std::ofstream(aScript) << rScript;
    return runPeer("/usr/bin/python3 '" + aScript + "'");
}

// The elements are made in a fixed order (content.xml, styles.xml, Pictures), which the round trip
// checks. The result is bound to no file, so it can be saved or serialised but not committed.
std::unique_ptr<QotZipStorage> makeTextDocument()
{
    auto p = QotZipStorage::CreateEmpty();
    p->SetMediaType(u("application/vnd.oasis.opendocument.text"));
    put(*p, "content.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:text><text:p>Hello package</text:p></office:text></office:body>"
        "</office:document-content>",
        "text/xml");
    put(*p, "styles.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-styles "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "office:version=\"1.2\"/>",
        "text/xml");
    QotZipStorage* pPictures = p->OpenStorageElement(u("Pictures"), EM::READWRITE);
    put(*pPictures, "dot.bin", std::string(300, '\x01'), "application/octet-stream");
    // Opened again without TRUNCATE, so the 300 bytes stay and only the way of storing changes.
    // Equal bytes would pack very well, so finding them stored shows that the setting was followed
    // and not chosen by size.
    pPictures->OpenStreamElement(u("dot.bin"), EM::READWRITE)->SetCompressed(false);
    return p;
}

TEST(ZipStorage, RoundTripKeepsTreeMediaTypesAndCompression)
{
    auto pDoc = makeTextDocument();
    QotZipStorage* pSub = pDoc->OpenStorageElement(u("Object 1"), EM::READWRITE);
    pSub->SetMediaType(u("application/vnd.oasis.opendocument.formula"));
    put(*pSub, "content.xml", "<math/>", "text/xml");
    // A storage with nothing in it has no stream that would imply its path, so it survives only if
    // the package records the folder itself.
    pSub->OpenStorageElement(u("empty"), EM::READWRITE);
    const std::vector<sal_uInt8> aBytes = pDoc->GetBytes();

    auto pBack = QotZipStorage::CreateFromBytes(aBytes.data(), aBytes.size());
    // No mode is passed, so the default READ applies and the storage refuses changes.
    EXPECT_TRUE(pBack->IsReadOnly());
    EXPECT_EQ(pBack->GetMediaType(), u("application/vnd.oasis.opendocument.text"));
    const std::vector<rtl::OUString> aNames = pBack->GetElementNames();
    // Names come back in the order the elements were made, not sorted: "Object 1" was added last
    // and stays last. Only the top level is listed.
    EXPECT_EQ(aNames, (std::vector<rtl::OUString>{u("content.xml"), u("styles.xml"), u("Pictures"),
                                                  u("Object 1")}));
    QotZipStream* pContent = pBack->OpenStreamElement(u("content.xml"), EM::READ);
    EXPECT_NE(text(*pContent).find("Hello package"), std::string::npos);
    EXPECT_EQ(pContent->GetMediaType(), u("text/xml"));
    QotZipStream* pDot = pBack->OpenStorageElement(u("Pictures"), EM::READ)
                             ->OpenStreamElement(u("dot.bin"), EM::READ);
    EXPECT_EQ(text(*pDot), std::string(300, '\x01'));
    EXPECT_FALSE(pDot->IsCompressed());
    EXPECT_TRUE(pContent->IsCompressed());
    QotZipStorage* pObject = pBack->OpenStorageElement(u("Object 1"), EM::READ);
    EXPECT_EQ(pObject->GetMediaType(), u("application/vnd.oasis.opendocument.formula"));
    EXPECT_TRUE(pObject->IsStorageElement(u("empty")));
    // The media type entry and the manifest folder belong to the package format. They are used up
    // while reading and must not appear as elements.
    EXPECT_FALSE(pBack->HasByName(u("mimetype")));
    EXPECT_FALSE(pBack->HasByName(u("META-INF")));
    // Writing again gives the same package content.
    auto pAgain =
        QotZipStorage::CreateFromBytes(pBack->GetBytes().data(), pBack->GetBytes().size());
    EXPECT_EQ(pAgain->GetElementNames(), aNames);
}

TEST(ZipStorage, PeersReadWhatWeWrite)
{
    TempDir aDir;
    const std::string aPath = aDir / "doc.odt";
    makeTextDocument()->SaveToFile(u(aPath));

    PeerResult aUnzip = runPeer("unzip -t '" + aPath + "'");
    EXPECT_EQ(aUnzip.nStatus, 0) << aUnzip.aOutput;
    // Checked besides the exit status, so that a run which tested nothing does not count as a
    // pass.
    EXPECT_NE(aUnzip.aOutput.find("No errors detected"), std::string::npos) << aUnzip.aOutput;

    // The mimetype entry has to come first, stored and without an extra field. Its text then
    // starts at a fixed place, 30 bytes of header plus 8 of name, so byte 38, where programs look
    // to tell the file type. The script also checks that each stream is listed in the manifest.
    PeerResult aZip = runPython(aDir, R"(
import zipfile, sys, xml.dom.minidom
z = zipfile.ZipFile(sys.argv[0].rsplit('/', 1)[0] + '/doc.odt')
assert z.testzip() is None
first = z.infolist()[0]
assert first.filename == 'mimetype', first.filename
assert first.compress_type == zipfile.ZIP_STORED and first.extra == b'', first
assert z.read('mimetype') == b'application/vnd.oasis.opendocument.text'
m = xml.dom.minidom.parseString(z.read('META-INF/manifest.xml'))
NS = 'urn:oasis:names:tc:opendocument:xmlns:manifest:1.0'
entries = {e.getAttributeNS(NS, 'full-path'): e.getAttributeNS(NS, 'media-type')
           for e in m.getElementsByTagNameNS(NS, 'file-entry')}
streams = [n for n in z.namelist() if n not in ('mimetype', 'META-INF/manifest.xml')]
for s in streams:
    assert s in entries, (s, entries)
assert entries['/'] == 'application/vnd.oasis.opendocument.text'
assert entries['Pictures/dot.bin'] == 'application/octet-stream'
assert z.getinfo('Pictures/dot.bin').compress_type == zipfile.ZIP_STORED
assert z.getinfo('content.xml').compress_type == zipfile.ZIP_DEFLATED
print('zipfile ok')
)");
    EXPECT_EQ(aZip.nStatus, 0) << aZip.aOutput;

    // Goes a level above the zip: an ODF library has to accept the manifest and the XML and find
    // the one paragraph.
    PeerResult aOdf = runPython(aDir, R"(
import sys
from odf.opendocument import load
from odf import text, teletype
d = load(sys.argv[0].rsplit('/', 1)[0] + '/doc.odt')
assert d.mimetype == 'application/vnd.oasis.opendocument.text', d.mimetype
ps = d.getElementsByType(text.P)
assert [teletype.extractText(p) for p in ps] == ['Hello package'], ps
print('odf ok')
)");
    EXPECT_EQ(aOdf.nStatus, 0) << aOdf.aOutput;
}

// Packages written by Python's zipfile in the ways other programs write them.
TEST(ZipStorage, ReadsPackagesOthersWrote)
{
    // Five packages hold the same two streams and differ only in how they are written, so one set
    // of checks serves for all of them.
    TempDir aDir;
    // The unseekable target keeps Python from going back to fill in sizes, so they follow the data
    // in a descriptor. The zip64 variant forces the long size fields on a small entry. The
    // manifest variant adds media types, a folder "e/" that has no entry and encryption data for
    // "top".
    PeerResult aGen = runPython(aDir, R"(
import zipfile, io, os
d = os.path.dirname(os.path.abspath(__file__))
MAN = ('<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
       '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/x-test"/>'
       '<manifest:file-entry manifest:full-path="a/b.txt" manifest:media-type="text/plain"/>'
       '<manifest:file-entry manifest:full-path="e/" manifest:media-type="application/x-sub"/>'
       '<manifest:file-entry manifest:full-path="top" manifest:media-type="text/plain">'
       '<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="AA==">'
       '<manifest:algorithm manifest:algorithm-name="Blowfish CFB" '
       'manifest:initialisation-vector="AA=="/></manifest:encryption-data>'
       '</manifest:file-entry>'
       '</manifest:manifest>')
def write(name, method, manifest=False, descriptor=False, zip64=False):
    out = open(os.path.join(d, name), 'wb')
    class Unseekable(io.RawIOBase):
        def writable(self): return True
        def write(self, b): return out.write(b)
    target = Unseekable() if descriptor else out
    with zipfile.ZipFile(target, 'w', method) as z:
        if manifest:
            z.writestr(zipfile.ZipInfo('mimetype'), 'application/x-test')
        with z.open('a/b.txt', 'w', force_zip64=zip64) as f:
            f.write(b'line\n' * 1000)
        z.writestr('top', 'top data')
        if manifest:
            z.writestr('META-INF/manifest.xml', MAN)
    out.close()
write('stored.zip', zipfile.ZIP_STORED)
write('deflated.zip', zipfile.ZIP_DEFLATED)
write('manifest.zip', zipfile.ZIP_DEFLATED, manifest=True)
write('descriptor.zip', zipfile.ZIP_DEFLATED, descriptor=True)
write('zip64.zip', zipfile.ZIP_DEFLATED, zip64=True)
)");
    ASSERT_EQ(aGen.nStatus, 0) << aGen.aOutput;
    for (const char* pName :
         {"stored.zip", "deflated.zip", "manifest.zip", "descriptor.zip", "zip64.zip"})
    {
        SCOPED_TRACE(pName);
        std::unique_ptr<QotZipStorage> p;
        try
        {
            p = QotZipStorage::OpenFile(u(aDir / pName), EM::READ);
        }
        catch (const QotPackageError& e)
        {
            // Reports the message, which an exception escaping from the test would give with less
            // context. The return inside FAIL also keeps the null pointer from being used below.
            FAIL() << e.what();
        }
        QotZipStorage* pA = p->OpenStorageElement(u("a"), EM::READ);
        QotZipStream* pB = pA->OpenStreamElement(u("b.txt"), EM::READ);
        std::string aExpect;
        for (int i = 0; i < 1000; ++i)
            aExpect += "line\n";
        EXPECT_EQ(text(*pB), aExpect);
        // Also holds for manifest.zip, where the stream is marked as encrypted: opening hands out
        // the bytes as they lie in the package and decrypts nothing.
        EXPECT_EQ(text(*p->OpenStreamElement(u("top"), EM::READ)), "top data");
        const bool bManifest = std::string(pName) == "manifest.zip";
        // Without a mimetype entry and a manifest there is nothing to take a type from, so the
        // other four packages give empty ones.
        EXPECT_EQ(p->GetMediaType(), bManifest ? u("application/x-test") : u(""));
        EXPECT_EQ(pB->GetMediaType(), bManifest ? u("text/plain") : u(""));
        // Encryption data in the manifest mark that stream alone as ciphertext.
        EXPECT_EQ(p->OpenStreamElement(u("top"), EM::READ)->IsEncrypted(), bManifest);
        EXPECT_FALSE(pB->IsEncrypted());
        // A folder named only by the manifest is an (empty) storage.
        EXPECT_EQ(p->IsStorageElement(u("e")), bManifest);
    }
}

TEST(ZipStorage, RefusesBrokenAndUnsafePackages)
{
    TempDir aDir;
    // Each package has one fault. The entity chain in laughs.zip starts with 10 characters and
    // grows tenfold through nine more entities, so the last would expand to 10 billion. In
    // entity.zip a single short entity remains, to show that declaring one is enough for a
    // refusal. The cut in truncated.zip removes the directory at the end, so its unsafe name is
    // never reached.
    PeerResult aGen = runPython(aDir, R"(
import zipfile, os, struct
d = os.path.dirname(os.path.abspath(__file__))
def one(name, entry, data=b'x', method=zipfile.ZIP_STORED):
    with zipfile.ZipFile(os.path.join(d, name), 'w', method) as z:
        z.writestr(zipfile.ZipInfo(entry) if isinstance(entry, str) else entry, data)
one('dotdot.zip', '../evil')
one('inner-dotdot.zip', 'a/../../evil')
one('absolute.zip', '/etc/evil')
one('backslash.zip', 'a\\..\\evil')
one('bomb.zip', 'zeros', b'\0' * (8 << 20), zipfile.ZIP_DEFLATED)
with zipfile.ZipFile(os.path.join(d, 'twice.zip'), 'w') as z:
    z.writestr('a', '1')
    import warnings; warnings.simplefilter('ignore')
    z.writestr('a', '2')
with zipfile.ZipFile(os.path.join(d, 'clash.zip'), 'w') as z:
    z.writestr('a', '1')
    z.writestr('a/b', '2')
with zipfile.ZipFile(os.path.join(d, 'badmanifest.zip'), 'w') as z:
    z.writestr('META-INF/manifest.xml', '<manifest:manifest')
LAUGHS = ('<?xml version="1.0"?><!DOCTYPE m [<!ENTITY a "aaaaaaaaaa">'
          + ''.join('<!ENTITY %s "%s">' % (chr(98 + i), ('&%s;' % chr(97 + i)) * 10)
                    for i in range(9))
          + ']><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
            '<manifest:file-entry manifest:full-path="/" manifest:media-type="&j;"/>'
            '</manifest:manifest>')
with zipfile.ZipFile(os.path.join(d, 'laughs.zip'), 'w') as z:
    z.writestr('META-INF/manifest.xml', LAUGHS)
with zipfile.ZipFile(os.path.join(d, 'entity.zip'), 'w') as z:
    z.writestr('META-INF/manifest.xml', LAUGHS[:LAUGHS.index('<!ENTITY b')] + LAUGHS[LAUGHS.index(']>'):].replace('&j;', '&a;'))
# sizes in the headers that lie about what the data inflates to
def patch(name, size):
    b = bytearray(open(os.path.join(d, 'bomb.zip'), 'rb').read())
    struct.pack_into('<I', b, 22, size)
    c = b.find(b'PK\x01\x02')
    struct.pack_into('<I', b, c + 24, size)
    open(os.path.join(d, name), 'wb').write(b)
patch('understated.zip', 1000)
patch('huge.zip', 0xfffffff0)
b = bytearray(open(os.path.join(d, 'dotdot.zip'), 'rb').read())
open(os.path.join(d, 'truncated.zip'), 'wb').write(b[:len(b) // 2])
one('crc.zip', 'data', b'abcdefgh')
b = bytearray(open(os.path.join(d, 'crc.zip'), 'rb').read())
b[b.find(b'abcdefgh')] ^= 1
open(os.path.join(d, 'crc.zip'), 'wb').write(b)
open(os.path.join(d, 'empty.zip'), 'wb').close()
open(os.path.join(d, 'text.zip'), 'w').write('no zip at all')
)");
    ASSERT_EQ(aGen.nStatus, 0) << aGen.aOutput;
    QotZipLimits aLimits;
    // Sets the limit for one entry to 1 MiB, well below the 8 MiB of zeros in bomb.zip. That entry
    // packs so small that only the unpacked size can give it away.
    aLimits.nMaxEntrySize = 1 << 20;
    const struct
    {
        const char* pFile;
        const char* pMessage;
    } aCases[] = {
        {"dotdot.zip", "unsafe entry name"},
        {"inner-dotdot.zip", "unsafe entry name"},
        {"absolute.zip", "unsafe entry name"},
        {"backslash.zip", "unsafe entry name"},
        {"bomb.zip", "larger than allowed"},
        {"understated.zip", "checksum"}, // inflating stops at the declared size
        {"huge.zip", "larger than allowed"},
        {"twice.zip", "appears twice"},
        {"clash.zip", "clashes"},
        {"badmanifest.zip", "not well-formed"},
        {"laughs.zip", "META-INF/manifest.xml"},
        {"entity.zip", "declares entities"},
        {"truncated.zip", "not a zip package"},
        {"crc.zip", "checksum"},
        {"empty.zip", "not a zip package"},
        {"text.zip", "not a zip package"},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pFile);
        const std::string aPath = aDir / rCase.pFile;
        // Kept to show that a refused opening leaves the file alone, even though the mode below
        // asks for writing.
        const std::string aBefore = readFile(aPath);
        try
        {
            QotZipStorage::OpenFile(u(aPath), EM::READWRITE, aLimits);
            ADD_FAILURE() << "opened";
        }
        catch (const QotPackageError& e)
        {
            // Looks for a part of the message only, since the rest may name the file or the entry.
            EXPECT_NE(std::string(e.what()).find(rCase.pMessage), std::string::npos) << e.what();
        }
        EXPECT_EQ(readFile(aPath), aBefore);
    }
}

TEST(ZipStorage, ElementOperations)
{
    auto p = QotZipStorage::CreateEmpty();
    EXPECT_FALSE(p->HasElements());
    put(*p, "one", "1111");
    put(*p, "two", "22");
    QotZipStorage* pSub = p->OpenStorageElement(u("sub"), EM::READWRITE);
    put(*pSub, "inner", "in", "text/plain");

    // Writing at a position overwrites; TRUNCATE empties; NOCREATE refuses a missing stream.
    QotZipStream* pOne = p->OpenStreamElement(u("one"), EM::READWRITE);
    // Position 2 of "1111": two characters are overwritten and the third is added at the end,
    // which gives "11xyz" with 5 bytes.
    pOne->Seek(2);
    pOne->Write("xyz", 3);
    EXPECT_EQ(text(*pOne), "11xyz");
    EXPECT_EQ(p->OpenStreamElement(u("two"), EM::READWRITE | EM::TRUNCATE)->GetLength(), 0u);
    EXPECT_THROW(p->OpenStreamElement(u("none"), EM::READWRITE | EM::NOCREATE), QotPackageError);
    // Without WRITE a missing stream is never created, so NOCREATE is not needed for the refusal.
    EXPECT_THROW(p->OpenStreamElement(u("none"), EM::READ), QotPackageError);
    // A name stands for one kind of element. Opening a storage as a stream, or a stream as a
    // storage, is an error and replaces nothing.
    EXPECT_THROW(p->OpenStreamElement(u("sub"), EM::READWRITE), QotPackageError);
    EXPECT_THROW(p->OpenStorageElement(u("one"), EM::READWRITE), QotPackageError);
    QotZipStream* pRead = p->OpenStreamElement(u("one"), EM::READ);
    EXPECT_THROW(pRead->Write("a", 1), QotPackageError);
    std::vector<sal_uInt8> aChunk;
    // Opening starts at byte 0 although the write above ended at 5. Of the five bytes the reads
    // take 3, then the remaining 2, then 0 at the end, which is no error.
    EXPECT_EQ(pRead->Read(aChunk, 3), 3);
    EXPECT_EQ(pRead->Read(aChunk, 10), 2);
    EXPECT_EQ(pRead->Read(aChunk, 10), 0);
    // These names would break or leave the path of an entry once it is written, so they are
    // refused on creation and not first when saving.
    for (const char* pBad : {"", "..", ".", "a/b", "a\\b"})
        EXPECT_THROW(p->OpenStreamElement(u(pBad), EM::READWRITE), QotPackageError) << pBad;

    // The renamed element keeps its place in the order, so "first" still leads the list checked
    // below.
    p->RenameElement(u("one"), u("first"));
    EXPECT_THROW(p->RenameElement(u("first"), u("two")), QotPackageError);
    EXPECT_THROW(p->RenameElement(u("missing"), u("x")), QotPackageError);
    p->CopyElementTo(u("sub"), *p, u("sub copy"));
    // The source must be copied in full before the copy is added. Otherwise the walk would find
    // the new child inside the storage it is still copying and would not end.
    p->CopyElementTo(u("sub"), *pSub, u("nested")); // a storage copied into itself
    put(*p->OpenStorageElement(u("sub copy"), EM::READWRITE), "inner", "changed");
    // The copy's stream was changed just before. The original still says "in", so the two share no
    // data.
    EXPECT_EQ(text(*pSub->OpenStreamElement(u("inner"), EM::READ)), "in");
    p->RemoveElement(u("two"));
    EXPECT_THROW(p->RemoveElement(u("two")), QotPackageError);
    // "two" is gone and "nested" is missing because it lies inside "sub": the list covers the
    // root's own elements only.
    EXPECT_EQ(p->GetElementNames(),
              (std::vector<rtl::OUString>{u("first"), u("sub"), u("sub copy")}));

    // The temporary vectors live until the end of the whole expression, so the pointer stays valid
    // while the package is read.
    auto pBack = QotZipStorage::CreateFromBytes(p->GetBytes().data(), p->GetBytes().size());
    QotZipStorage* pNested =
        pBack->OpenStorageElement(u("sub"), EM::READ)->OpenStorageElement(u("nested"), EM::READ);
    EXPECT_EQ(text(*pNested->OpenStreamElement(u("inner"), EM::READ)), "in");
    EXPECT_EQ(text(*pBack->OpenStreamElement(u("first"), EM::READ)), "11xyz");
}

TEST(ZipStorage, OnlyRegularFilesWithinTheLimitsAreRead)
{
    // A FIFO would hold the opening until a writer came, /dev/zero would fill the memory: both
    // are refused before anything is read, as is a file larger than the limits allow a package.
    TempDir aDir;
    const std::string aFifo = aDir / "pipe.odt";
    // No process opens the other end, so an implementation that opened the pipe in the usual
    // blocking way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(aFifo.c_str(), 0600), 0);
    const std::string aDoc = aDir / "doc.odt";
    makeTextDocument()->SaveToFile(u(aDoc));
    QotZipLimits aSmall;
    // 64 bytes are less than the sample takes even when packed, so the size of the file alone is
    // enough to refuse it.
    aSmall.nMaxTotalSize = 64;
    const struct
    {
        std::string aPath;
        QotZipLimits aLimits;
        const char* pSays;
    } aCases[] = {{aFifo, QotZipLimits(), "no regular file"},
                  {"/dev/zero", QotZipLimits(), "no regular file"},
                  {aDoc, aSmall, "larger than a package may be"}};
    // Both modes are tried because one with WRITE accepts an absent file and must still refuse one
    // that exists but cannot be a package.
    for (const auto& c : aCases)
        for (const sal_Int32 nMode : {EM::READ, sal_Int32(EM::READWRITE)})
        {
            SCOPED_TRACE(c.aPath + " mode " + std::to_string(nMode));
            try
            {
                QotZipStorage::OpenFile(u(c.aPath), nMode, c.aLimits);
                ADD_FAILURE() << "opened";
            }
            catch (const QotPackageError& e)
            {
                EXPECT_NE(std::string(e.what()).find(c.pSays), std::string::npos) << e.what();
            }
            std::vector<rtl::OUString> aLost;
            // The reader for damaged packages keeps the same bounds: these are refusals of the
            // whole file and not entries to leave out.
            EXPECT_THROW(QotZipStorage::ReadIntact(u(c.aPath), aLost, c.aLimits), QotPackageError);
        }
    // Within the limits the same package opens.
    EXPECT_TRUE(QotZipStorage::OpenFile(u(aDoc), EM::READ)->IsStreamElement(u("content.xml")));
}

TEST(ZipStorage, ReadOnlyOpeningChangesNothing)
{
    TempDir aDir;
    const std::string aPath = aDir / "doc.odt";
    makeTextDocument()->SaveToFile(u(aPath));
    const std::string aBefore = readFile(aPath);
    auto p = QotZipStorage::OpenFile(u(aPath), EM::READ);
    EXPECT_THROW(p->OpenStreamElement(u("new"), EM::READWRITE), QotPackageError);
    // "Pictures" exists, so it is the write mode that is refused here and not a missing element.
    EXPECT_THROW(p->OpenStorageElement(u("Pictures"), EM::READWRITE), QotPackageError);
    EXPECT_THROW(p->RemoveElement(u("content.xml")), QotPackageError);
    EXPECT_THROW(p->RenameElement(u("content.xml"), u("x")), QotPackageError);
    EXPECT_THROW(p->SetMediaType(u("x")), QotPackageError);
    // Opening with READ succeeds. The refusal comes from the stream itself when it is to be
    // changed.
    EXPECT_THROW(p->OpenStreamElement(u("content.xml"), EM::READ)->Truncate(), QotPackageError);
    EXPECT_THROW(p->Commit(), QotPackageError);
    // With READ alone an absent file is an error. An empty package in its place is only given when
    // the mode has WRITE.
    EXPECT_THROW(QotZipStorage::OpenFile(u(aDir / "absent.odt"), EM::READ), QotPackageError);
    EXPECT_EQ(readFile(aPath), aBefore);
}

TEST(ZipStorage, CommitReplacesTheFileOnlyWhenComplete)
{
    TempDir aDir;
    const std::string aPath = aDir / "doc.odt";
    {
        // The file does not exist yet, so this opens an empty package bound to the path, and the
        // commit creates the file.
        auto p = QotZipStorage::OpenFile(u(aPath), EM::READWRITE);
        put(*p, "a", "first");
        p->Commit();
    }
    auto p = QotZipStorage::OpenFile(u(aPath), EM::READWRITE);
    EXPECT_EQ(text(*p->OpenStreamElement(u("a"), EM::READ)), "first");
    const std::string aBefore = readFile(aPath);

    // A full disk: a file size limit makes the write fail part way.
    put(*p, "big", std::string(1 << 20, 'b'));
    // The megabyte of equal bytes packs to very little and might stay under the limit by itself.
    // The 64 extra streams make sure it does not: their zip headers alone take at least 64 * (30 +
    // 46) = 4864 bytes, more than the 2048 allowed.
    for (int i = 0; i < 64; ++i)
        put(*p, "noise" + std::to_string(i), std::to_string(i * 7919) + std::string(1000, 'n'));
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that the commit can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit aOld{};
    getrlimit(RLIMIT_FSIZE, &aOld);
    rlimit aSmall = aOld;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
    // one again afterwards.
    aSmall.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &aSmall), 0);
    bool bThrown = false;
    try
    {
        p->Commit();
    }
    catch (const QotPackageError&)
    {
        // Only noted here and checked after the limit is lifted, since a failure report going to a
        // log file would come under the limit as well.
        bThrown = true;
    }
    setrlimit(RLIMIT_FSIZE, &aOld);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(readFile(aPath), aBefore);
    // The option -A also lists names that start with a dot, so a hidden temporary file would be
    // noticed.
    PeerResult aLs = runPeer("ls -A '" + aDir.path().string() + "'");
    EXPECT_EQ(aLs.aOutput, "doc.odt\n") << "temporary file left behind";

    // The failed commit left the changes in memory, so the same storage can be committed again
    // once there is room.
    p->Commit();
    auto pBack = QotZipStorage::OpenFile(u(aPath), EM::READ);
    EXPECT_EQ(pBack->OpenStreamElement(u("big"), EM::READ)->GetLength(), 1u << 20);

    // Revert drops what was not committed.
    p->RemoveElement(u("a"));
    put(*p, "uncommitted", "x");
    p->SetMediaType(u("application/x-changed"));
    // The root reads its file again, so stream and storage pointers obtained earlier must not be
    // used after this. The checks below open their elements anew.
    p->Revert();
    EXPECT_EQ(text(*p->OpenStreamElement(u("a"), EM::READ)), "first");
    EXPECT_FALSE(p->HasByName(u("uncommitted")));
    // The committed package had no media type, so revert must clear the changed one and not just
    // restore the elements.
    EXPECT_EQ(p->GetMediaType(), u(""));
    EXPECT_TRUE(p->IsStreamElement(u("big")));

    // TRUNCATE starts from nothing; a storage bound to no file cannot commit.
    auto pFresh = QotZipStorage::OpenFile(u(aPath), EM::READWRITE | EM::TRUNCATE);
    EXPECT_FALSE(pFresh->HasElements());
    put(*pFresh, "new", "n");
    // The file on disk still holds "a" and "big". After opening with TRUNCATE, revert goes back to
    // the empty state and not to that content.
    pFresh->Revert();
    EXPECT_FALSE(pFresh->HasElements());
    EXPECT_THROW(QotZipStorage::CreateEmpty()->Commit(), QotPackageError);
    EXPECT_THROW(QotZipStorage::CreateEmpty()->Revert(), QotPackageError);
    EXPECT_THROW(makeTextDocument()->SaveToFile(u(aDir / "no/such/dir.odt")), QotPackageError);
}
} // namespace

// A package whose entries are damaged gives up only those entries; one whose directory is gone
// or that is unsafe gives nothing.
TEST(ZipStorage, ReadsWhatIsIntactOfADamagedPackage)
{
    // Damage is done to packed data while the directory at the end stays whole, so the entries can
    // still be found one by one.
    TempDir aDir;
    // The first place an entry's name occurs is its local header, and the data follows at once, so
    // the four changed bytes are the start of the packed stream. The truncated package loses 30
    // bytes: the end record of 22 and the last 8 of the directory.
    PeerResult aGen = runPython(aDir, R"(
import zipfile, os
d = os.path.dirname(os.path.abspath(__file__))
def package(name):
    p = os.path.join(d, name)
    with zipfile.ZipFile(p, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo('mimetype'), 'application/x-test')
        z.writestr('content.xml', '<content>' + 'words ' * 400 + '</content>')
        z.writestr('Pictures/a.png', 'picture')
        z.writestr('styles.xml', '<styles/>')
    return p
def damage(name, entry):
    b = bytearray(open(package(name), 'rb').read())
    n = b.find(entry.encode()) + len(entry)
    for i in range(n, n + 4):
        b[i] ^= 0x5A
    open(os.path.join(d, name), 'wb').write(b)
damage('content.zip', 'content.xml')
damage('picture.zip', 'Pictures/a.png')
b = bytearray(open(package('truncated.zip'), 'rb').read())
open(os.path.join(d, 'truncated.zip'), 'wb').write(b[:len(b) - 30])
with zipfile.ZipFile(os.path.join(d, 'unsafe.zip'), 'w') as z:
    z.writestr('../evil', 'x')
)");
    ASSERT_EQ(aGen.nStatus, 0) << aGen.aOutput;
    const struct
    {
        const char* pFile;
        const char* pLost;   // the entry left out; null: nothing can be read
        const char* pIntact; // a stream still there
    } aCases[] = {
        {"content.zip", "content.xml", "styles.xml"},
        {"picture.zip", "Pictures/a.png", "content.xml"},
        {"truncated.zip", nullptr, nullptr},
        {"unsafe.zip", nullptr, nullptr},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pFile);
        const std::string aPath = aDir / rCase.pFile;
        // The ordinary opening takes a package whole or not at all, so a single damaged entry is
        // enough for it to throw.
        EXPECT_THROW(QotZipStorage::OpenFile(u(aPath), EM::READ), QotPackageError);
        std::vector<rtl::OUString> aLost;
        if (!rCase.pLost)
        {
            EXPECT_THROW(QotZipStorage::ReadIntact(u(aPath), aLost), QotPackageError);
            // No storage came back, so the checks on its content do not apply to this case.
            continue;
        }
        std::unique_ptr<QotZipStorage> p = QotZipStorage::ReadIntact(u(aPath), aLost);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->IsReadOnly());
        // There is no manifest in these packages, so the type comes from the mimetype entry, which
        // is undamaged in both.
        EXPECT_EQ(p->GetMediaType(), u"application/x-test");
        // Exactly one entry is reported, so the damage did not spread to the entries stored after
        // it.
        ASSERT_EQ(aLost.size(), 1u);
        // The full path within the package is given, folder included, as in "Pictures/a.png".
        EXPECT_EQ(aLost[0], u(rCase.pLost));
        EXPECT_TRUE(p->HasByName(u"styles.xml"));
        const std::string aIntact = rCase.pIntact;
        const std::size_t nSlash = aIntact.find('/');
        EXPECT_TRUE(nSlash == std::string::npos
                        ? p->IsStreamElement(u(aIntact))
                        : p->OpenStorageElement(u(aIntact.substr(0, nSlash)), EM::READ)
                              ->IsStreamElement(u(aIntact.substr(nSlash + 1))));
    }
}

// Encrypted streams of packages another program encrypted: the right password gives the plain
// stream (packed or stored), a wrong one says so, and a cipher not known is no wrong password.
TEST(ZipStorage, EncryptedStreamsOpenWithTheirPassword)
{
    TempDir aDir;
    // The sizes lie on both sides of the first kilobyte that the password check covers: short.xml
    // has 4 bytes, a.bin has 256 * 5 = 1280 and is kept stored, so its digest covers only a part.
    PeerResult aGen = runPython(aDir, R"(
import zipfile, os
d = os.path.dirname(os.path.abspath(__file__))
with zipfile.ZipFile(os.path.join(d, 'plain.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/x-test')
    z.writestr('content.xml', '<content>' + 'secret words ' * 300 + '</content>')
    z.writestr('short.xml', '<s/>')
    z.writestr('Pictures/a.bin', bytes(range(256)) * 5)
)");
    ASSERT_EQ(aGen.nStatus, 0) << aGen.aOutput;
    for (const char* pKind : {"aes", "blowfish"})
    {
        const std::string aOut = aDir / (std::string(pKind) + ".zip");
        // QUOR_ENCRYPT_PACKAGE is joined to the literals around it, so the build has to define it
        // as a quoted string. The password is passed in UTF-8, the encoding u() expects.
        const PeerResult aEnc =
            runPeer("/usr/bin/python3 '" QUOR_ENCRYPT_PACKAGE "' '" + (aDir / "plain.zip") + "' '" +
                    aOut + "' 'pässwörd' " + pKind + " --stored Pictures/a.bin");
        ASSERT_EQ(aEnc.nStatus, 0) << aEnc.aOutput;
    }
    std::string aPicture;
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 256; ++c)
            aPicture += char(c);
    std::string aContent = "<content>";
    for (int i = 0; i < 300; ++i)
        aContent += "secret words ";
    aContent += "</content>";
    const struct
    {
        const char* pFile;
        const char* pStream;
        std::string aPlain;
    } aCases[] = {
        {"aes.zip", "content.xml", aContent},    {"aes.zip", "short.xml", "<s/>"},
        {"aes.zip", "Pictures/a.bin", aPicture}, {"blowfish.zip", "content.xml", aContent},
        {"blowfish.zip", "short.xml", "<s/>"},   {"blowfish.zip", "Pictures/a.bin", aPicture},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(std::string(rCase.pFile) + " " + rCase.pStream);
        std::unique_ptr<QotZipStorage> p = QotZipStorage::OpenFile(u(aDir / rCase.pFile), EM::READ);
        const std::string aName = rCase.pStream;
        const size_t nSlash = aName.find('/');
        QotZipStorage* pParent = nSlash == std::string::npos
                                     ? p.get()
                                     : p->OpenStorageElement(u(aName.substr(0, nSlash)), EM::READ);
        // For a name without a slash nSlash is npos, and npos + 1 wraps to 0, so substr gives the
        // whole name. For "Pictures/a.bin" it gives "a.bin".
        const QotZipStream* pStream =
            pParent->OpenStreamElement(u(aName.substr(nSlash + 1)), EM::READ);
        ASSERT_TRUE(pStream->IsEncrypted());
        // Opening does not decrypt: the stream's own bytes are still the ciphertext.
        EXPECT_NE(text(*pStream), rCase.aPlain);
        // Decrypt returns the plain bytes and leaves the stream unchanged, so the wrong passwords
        // below are tried on the same ciphertext.
        const std::vector<sal_uInt8> aPlain = pStream->Decrypt(u("pässwörd"));
        EXPECT_EQ(std::string(aPlain.begin(), aPlain.end()), rCase.aPlain);
        // The last one differs only by a space at the end, so the password must be used exactly as
        // given and not trimmed.
        for (const char* pWrong : {"password", "", "pässwörd "})
            EXPECT_THROW(pStream->Decrypt(u(pWrong)), QotWrongPasswordError) << pWrong;
    }
    // The whole tree at once: a wrong password leaves every stream encrypted.
    std::unique_ptr<QotZipStorage> pTree = QotZipStorage::OpenFile(u(aDir / "aes.zip"), EM::READ);
    EXPECT_TRUE(pTree->HasEncryptedStreams());
    EXPECT_THROW(pTree->DecryptStreams(u("password")), QotWrongPasswordError);
    // The failure came while the tree was being decrypted. Plain bytes replace the old ones only
    // after all streams have succeeded, so this one is still encrypted.
    EXPECT_TRUE(pTree->OpenStreamElement(u("short.xml"), EM::READ)->IsEncrypted());
    // Works on a storage opened with READ: only the content in memory is replaced, and the file
    // keeps its ciphertext.
    pTree->DecryptStreams(u("pässwörd"));
    EXPECT_FALSE(pTree->HasEncryptedStreams());
    EXPECT_EQ(text(*pTree->OpenStreamElement(u("content.xml"), EM::READ)), aContent);
    EXPECT_EQ(text(*pTree->OpenStorageElement(u("Pictures"), EM::READ)
                        ->OpenStreamElement(u("a.bin"), EM::READ)),
              aPicture);

    // The manifest of ReadsPackagesOthersWrote's kind: encryption data without a key
    // derivation cannot be decrypted, which is no question of the password.
    const PeerResult aBad = runPython(aDir, R"(
import zipfile, os
d = os.path.dirname(os.path.abspath(__file__))
src = zipfile.ZipFile(os.path.join(d, 'aes.zip'))
with zipfile.ZipFile(os.path.join(d, 'unknown.zip'), 'w') as z:
    for i in src.infolist():
        data = src.read(i.filename)
        if i.filename == 'META-INF/manifest.xml':
            data = data.replace(b'aes256-cbc', b'aes256-gcm')
        z.writestr(i, data)
src = zipfile.ZipFile(os.path.join(d, 'aes.zip'))
with zipfile.ZipFile(os.path.join(d, 'rounds.zip'), 'w') as z:
    for i in src.infolist():
        data = src.read(i.filename)
        if i.filename == 'META-INF/manifest.xml':
            data = data.replace(b'iteration-count="100000"', b'iteration-count="2000000000"')
        z.writestr(i, data)
)");
    ASSERT_EQ(aBad.nStatus, 0) << aBad.aOutput;
    std::unique_ptr<QotZipStorage> pUnknown =
        QotZipStorage::OpenFile(u(aDir / "unknown.zip"), EM::READ);
    const QotZipStream* pContent = pUnknown->OpenStreamElement(u("content.xml"), EM::READ);
    // The order of the handlers matters. The wrong password error derives from the package error,
    // so it must be caught first or the two could not be told apart.
    try
    {
        pContent->Decrypt(u("pässwörd"));
        // Also reached if the script's replacement in the manifest found nothing to change, so the
        // case cannot pass without being tested.
        ADD_FAILURE() << "an unknown cipher decrypted";
    }
    catch (const QotWrongPasswordError&)
    {
        ADD_FAILURE() << "an unknown cipher was taken for a wrong password";
    }
    catch (const QotPackageError& e)
    {
        EXPECT_NE(std::string(e.what()).find("aes256-gcm"), std::string::npos) << e.what();
    }
    // A key derivation of two billion rounds would hold the reader for hours: refused at once,
    // for the stream and for the package.
    std::unique_ptr<QotZipStorage> pRounds =
        QotZipStorage::OpenFile(u(aDir / "rounds.zip"), EM::READ);
    try
    {
        pRounds->OpenStreamElement(u("content.xml"), EM::READ)->Decrypt(u("pässwörd"));
        ADD_FAILURE() << "two billion rounds were run";
    }
    catch (const QotWrongPasswordError&)
    {
        ADD_FAILURE() << "too many rounds were taken for a wrong password";
    }
    catch (const QotPackageError& e)
    {
        EXPECT_NE(std::string(e.what()).find("rounds"), std::string::npos) << e.what();
    }
    // This check accepts derived errors too. The two handlers above are what rule out a wrong
    // password error.
    EXPECT_THROW(pRounds->DecryptStreams(u("pässwörd")), QotPackageError);
}

// What the storage encrypts another program decrypts as the package format says, and reads
// back itself; a stream read encrypted and written again keeps its encryption data.
TEST(ZipStorage, EncryptedStreamsAreWrittenAsPackagesHaveThem)
{
    TempDir aDir;
    std::unique_ptr<QotZipStorage> p = makeTextDocument();
    // Encrypts the streams in memory, and the save that follows writes them out with their
    // encryption data in the manifest.
    p->EncryptStreams(u("geheim"));
    const std::string aPath = aDir / "locked.odt";
    p->SaveToFile(u(aPath));
    // Derives the key and decrypts without using this library. The last plain byte tells how much
    // padding to drop: 300 bytes are padded by 4 to 304. Bytes that do not inflate are taken as
    // stored, which is the case for dot.bin, and the final length must equal the size in the
    // manifest.
    PeerResult aPeer = runPython(aDir, R"(
import base64, hashlib, os, zipfile, zlib
from xml.dom import minidom
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
NS = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"
d = os.path.dirname(os.path.abspath(__file__))
z = zipfile.ZipFile(os.path.join(d, "locked.odt"))
assert z.read("mimetype") == b"application/vnd.oasis.opendocument.text"
for e in minidom.parseString(z.read("META-INF/manifest.xml")).getElementsByTagNameNS(NS, "file-entry"):
    path = e.getAttributeNS(NS, "full-path")
    data = e.getElementsByTagNameNS(NS, "encryption-data")
    if path in ("/", "Pictures/"):
        assert not data, path
        continue
    data = data[0]
    alg = data.getElementsByTagNameNS(NS, "algorithm")[0]
    kd = data.getElementsByTagNameNS(NS, "key-derivation")[0]
    sk = data.getElementsByTagNameNS(NS, "start-key-generation")[0]
    assert alg.getAttributeNS(NS, "algorithm-name") == "http://www.w3.org/2001/04/xmlenc#aes256-cbc"
    assert sk.getAttributeNS(NS, "start-key-generation-name") == "http://www.w3.org/2000/09/xmldsig#sha256"
    assert z.getinfo(path).compress_type == zipfile.ZIP_STORED, path
    start = hashlib.sha256("geheim".encode()).digest()
    key = hashlib.pbkdf2_hmac("sha1", start, base64.b64decode(kd.getAttributeNS(NS, "salt")),
                              int(kd.getAttributeNS(NS, "iteration-count")), 32)
    dec = Cipher(algorithms.AES(key), modes.CBC(
        base64.b64decode(alg.getAttributeNS(NS, "initialisation-vector")))).decryptor()
    plain = dec.update(z.read(path)) + dec.finalize()
    plain = plain[:-plain[-1]]
    assert hashlib.sha256(plain[:1024]).digest() == base64.b64decode(
        data.getAttributeNS(NS, "checksum")), path
    try:
        body = zlib.decompress(plain, -15)
    except zlib.error:
        body = plain
    assert len(body) == int(e.getAttributeNS(NS, "size")), path
    print(path, len(body), body[:40])
)");
    ASSERT_EQ(aPeer.nStatus, 0) << aPeer.aOutput;
    EXPECT_NE(aPeer.aOutput.find("content.xml"), std::string::npos) << aPeer.aOutput;
    // The script prints the path and the plain length, so this line also proves that the stream
    // inside a folder was decrypted to its 300 bytes.
    EXPECT_NE(aPeer.aOutput.find("Pictures/dot.bin 300"), std::string::npos) << aPeer.aOutput;

    std::unique_ptr<QotZipStorage> pBack = QotZipStorage::OpenFile(u(aPath), EM::READ);
    // The failed attempt leaves the ciphertext in place, which the next save needs.
    EXPECT_THROW(pBack->DecryptStreams(u("other")), QotWrongPasswordError);
    // Written again while still encrypted, the package keeps what opens it.
    const std::string aAgain = aDir / "again.odt";
    // Saving to another path is allowed for a storage opened with READ, since its own file is not
    // touched.
    pBack->SaveToFile(u(aAgain));
    std::unique_ptr<QotZipStorage> pAgain = QotZipStorage::OpenFile(u(aAgain), EM::READ);
    pAgain->DecryptStreams(u("geheim"));
    // A fresh sample gives the expected text, as the first one holds only ciphertext since it was
    // encrypted.
    const std::unique_ptr<QotZipStorage> pPlain = makeTextDocument();
    EXPECT_EQ(text(*pAgain->OpenStreamElement(u("content.xml"), EM::READ)),
              text(*pPlain->OpenStreamElement(u("content.xml"), EM::READ)));
    EXPECT_EQ(text(*pAgain->OpenStorageElement(u("Pictures"), EM::READ)
                        ->OpenStreamElement(u("dot.bin"), EM::READ)),
              std::string(300, '\x01'));
}
