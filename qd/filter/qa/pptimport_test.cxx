// The binary presentation import: files written by Apache POI read into slides, compared with
// what POI itself reads back from the same file; damaged and hostile files (made record by
// record) refused with a reason and no pages; the document shell loading by filter name.

#include <animations/transitionpreset.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/presobjimpl.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <docshell/drawdocshell.hxx>
#include <animations/customanimationeffect.hxx>
#include <animations/customanimationpreset.hxx>
#include <filter/ppt/pptanim.hxx>
#include <filter/ppt/pptplaceholders.hxx>
#include <filter/ppt/pptimport.hxx>
#include <filter/ppt/pptrecords.hxx>
#include <filter/qdfilter.hxx>
#include "shelloftest.hxx"

#include <com/tav/quor/util/DateTime.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <unoapi/unomodel.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/previewrenderer.hxx>

#include <appframe/docfile.hxx>
#include <appframe/unoanyitem.hxx>
#include <cppo/implbase.hxx>
#include <itemstore/itemset.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <office/bootstrap.hxx>
#include <office/configuration.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <shapekit/editeng.hxx>
#include <odfio/animimport.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdoole2.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>
#include <shapekit/svditems.hxx>
#include <utilkit/configitem.hxx>
#include <itemstore/filteroptions.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/storage.hxx>

#include <runcommand.hxx>

#include <com/tav/quor/animations/AnimationEndSync.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/TimeFilterPair.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <gtest/gtest.h>

#include <ownconfiguration.hxx>
#include <tempdir.hxx>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

namespace
{
namespace pptimporttest
{
using rtl::OUString;

// Converts to UTF-8, so that gtest compares and prints plain std::string values; text outside
// ASCII survives as its UTF-8 bytes.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Reads the whole file in binary mode, byte for byte. A file that cannot be opened gives an empty
// vector and no error of its own, so a missing file shows up later, as a comparison or a size that
// does not match.
std::vector<sal_uInt8> readBytes(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::vector<sal_uInt8>(std::istreambuf_iterator<char>(aIn), {});
}

using TestShell = OwnShellOfTest;

// Imports the file into the shell's document: empty, or the reason it failed.
std::string importFile(TestShell& rShell, const std::string& rPath)
{
    // The medium, its wrapper and the filter are declared in the order in which each is built on
    // the one before, so the filter is destroyed first and the medium last.
    QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, rShell, false);
    // The word "failed" goes before the reason so that a failure is never the empty string, even
    // when the filter gives no reason; callers test for success by comparing with an empty string.
    return aFilter.ImportDocument() ? std::string() : "failed: " + s(aFilter.GetFailure());
}

// A text as POI's dump writes it: runs marked by their bold, italic and underline.
std::string runsOf(const OutlinerParaObject& rText, sal_uInt16 nPara)
{
    const EEParaData& rPara = rText.GetTextObject().paras()[nPara];
    const OUString& rAll = rPara.aText;
    // Both ends of the text are cuts from the start, so a paragraph without attributes comes out
    // as one unmarked piece. An empty paragraph gives 0 twice, which becomes a single cut below,
    // so that no piece is written.
    std::vector<sal_Int32> aCuts = {0, rAll.getLength()};
    for (const EECharAttrib& a : rPara.aCharAttribs)
        aCuts.insert(aCuts.end(), {a.nStart, a.nEnd});
    // Sorting has to come first: std::unique removes only neighbouring duplicates. Without that
    // step two attributes over the same range would leave cuts of equal value and with them pieces
    // of no length.
    std::sort(aCuts.begin(), aCuts.end());
    aCuts.erase(std::unique(aCuts.begin(), aCuts.end()), aCuts.end());
    std::string aOut;
    for (std::size_t i = 0; i + 1 < aCuts.size(); ++i)
    {
        std::string aMarks;
        // The marks are tried in the fixed order b, i, u, so a run that is bold and underlined
        // reads "bu" whatever the order of its attributes. Since each attribute's ends are cuts,
        // an attribute covers a piece wholly or not at all. What counts is that the item is there,
        // not the value it holds.
        for (const char* pMark : {"b", "i", "u"})
            for (const EECharAttrib& a : rPara.aCharAttribs)
                if (a.nStart <= aCuts[i] && a.nEnd >= aCuts[i + 1] &&
                    a.pItem->Which() == (*pMark == 'b'   ? EE_CHAR_WEIGHT
                                         : *pMark == 'i' ? EE_CHAR_ITALIC
                                                         : EE_CHAR_UNDERLINE))
                    aMarks += pMark;
        // The second argument of copy is a length, hence the difference of the two cuts and not
        // the end position.
        const std::string aText = s(rAll.copy(aCuts[i], aCuts[i + 1] - aCuts[i]));
        // Unmarked text is written bare; marked text repeats the same letters in the closing mark,
        // as in "[bi]text[/bi]".
        aOut += aMarks.empty() ? aText : "[" + aMarks + "]" + aText + "[/" + aMarks + "]";
    }
    return aOut;
}

// The imported document in the dump's form: slide size in points, then per slide its title,
// outline paragraphs with their levels, text frames and other shapes.
std::string dumpOf(QdDrawDocument& rDoc)
{
    // Walks the slides and their objects in z order and writes one line per paragraph. The result
    // is compared character by character with the text that the Java fixture prints, so the words,
    // the blanks and the line ends here are part of a format that both sides must keep.
    std::ostringstream aOut;
    // The size line uses the first slide, so the document must hold at least one page; the test
    // calls this only after an import that succeeded.
    QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
    // From 1/100 mm to points: 2540 units and 72 points make an inch, and adding 1270, half the
    // divisor, rounds to the nearest point. A width of 25400 gives 1,828,800 + 1270 = 1,830,070,
    // divided by 2540 that is 720; a height of 19050 gives 540.
    aOut << "size " << (pFirst->GetWdt() * 72 + 1270) / 2540 << "x"
         << (pFirst->GetHgt() * 72 + 1270) / 2540 << "\n";
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        QdPage* pSlide = rDoc.GetQdPage(i, PK_STANDARD);
        aOut << "slide\n";
        for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
        {
            QdrObject* pObj = pSlide->GetObj(n);
            const PresObjKind eKind = pSlide->GetPresObjKind(pObj);
            const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
            // An empty placeholder is a prompt of the layout and not content of the file, so it
            // gets no line in the dump.
            if (pObj->IsEmptyPresObj())
                continue;
            // An object without text of its own counts as a plain shape and takes one line; its
            // kind and its place are not compared here.
            if (!pText)
            {
                aOut << "shape\n";
                continue;
            }
            const char* pName = eKind == PRESOBJ_TITLE     ? "title"
                                : eKind == PRESOBJ_OUTLINE ? "body"
                                                           : "text";
            // One line for each paragraph. The depth is written for outline text alone; a title or
            // a text frame gets 0, the level that the dump has for them.
            for (sal_uInt16 k = 0; k < pText->Count(); ++k)
                aOut << pName << " " << (eKind == PRESOBJ_OUTLINE ? pText->GetDepth(k) : 0) << " "
                     << runsOf(*pText, k) << "\n";
        }
    }
    return aOut.str();
}

// Records of the format, for files made by hand.
std::vector<sal_uInt8> rec(sal_uInt16 nVerInst, sal_uInt16 nType, const std::vector<sal_uInt8>& b)
{
    // A record is an eight-byte header and its body: version and instance in the first 16 bits,
    // the version in the low four, then the type in 16 bits and the length in 32, each with the
    // low byte first. An empty record made with 0xF and 0x03E8 is 0F 00 E8 03 00 00 00 00. Version
    // 0xF marks a record that holds other records.
    std::vector<sal_uInt8> r = {sal_uInt8(nVerInst), sal_uInt8(nVerInst >> 8), sal_uInt8(nType),
                                sal_uInt8(nType >> 8)};
    // The length is that of the body without the header. Nested calls build the inner records
    // first, so each outer length already includes the headers of the records inside it.
    for (int i = 0; i < 4; ++i)
        r.push_back(sal_uInt8(b.size() >> (8 * i)));
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

// Writes each number as four bytes with the low byte first, whatever the machine's own byte order:
// 256 becomes 00 01 00 00.
std::vector<sal_uInt8> u32(std::initializer_list<sal_uInt32> a)
{
    std::vector<sal_uInt8> r;
    for (sal_uInt32 n : a)
        for (int i = 0; i < 4; ++i)
            r.push_back(sal_uInt8(n >> (8 * i)));
    return r;
}

// Joins the parts in the order given. An empty part adds nothing, which lets callers pass an
// optional record as an empty vector.
std::vector<sal_uInt8> cat(std::initializer_list<std::vector<sal_uInt8>> a)
{
    std::vector<sal_uInt8> r;
    for (const auto& v : a)
        r.insert(r.end(), v.begin(), v.end());
    return r;
}

// The parts of a hand-made file, which the cases below change one at a time.
struct Handmade
{
    // The constructor fills the document and the slide. The directory and the user edit stay
    // empty, and Main then makes them with the right offsets; a test that sets one of them has its
    // bytes written as they are, with offsets of its own.
    std::vector<sal_uInt8> aDocument, aSlide, aDirectory, aEdit;
    // The offset of the user edit before this one, 0 for none. The value 1 is a marker that Main
    // replaces with the offset of the edit itself, which makes a chain that never ends.
    sal_uInt32 nLastEdit = 0;
    // Goes into the second word of the "Current User" stream. With this value the file is read;
    // the test for encrypted files puts another one here.
    sal_uInt32 nToken = 0xE391C05F;
    std::function<void(std::vector<sal_uInt8>&)> aAfter; // changes the finished main stream
    bool bCurrentUser = true; // without it the reader finds the last edit itself

    // The smallest presentation that the tests count as sound: a document of 5760 by 4320 master
    // units, which at 576 an inch is 10 by 7.5 inches, whose slide list names persist object 2 as
    // slide 256 with the text "Hi", and a slide with an empty drawing.
    Handmade()
    {
        // The text in 16-bit characters, low byte first, without a terminating zero: the record's
        // length ends it.
        const auto aText = std::vector<sal_uInt8>{'H', 0, 'i', 0};
        aDocument = rec(0xF, 0x03E8,
                        cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                             rec(0xF, 0x0FF0,
                                 cat({rec(0, 0x03F3, u32({2, 0, 1, 256, 0})),
                                      rec(0, 0x0F9F, u32({0})), rec(0, 0x0FA0, aText)}))}));
        // The slide's atom: the layout number, eight placeholder ids in two words, the master's
        // id, the notes page's id and the flags. It names a master that the document above does
        // not list; withMaster adds one under that id.
        aSlide = rec(0xF, 0x03EE,
                     cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                          rec(0xF, 0x040C, rec(0xF, 0xF002, {}))}));
    }

    // Builds the main stream as document, slide, persist directory and user edit, taking each
    // offset from the size reached so far. With the default parts the slide starts at 116, the
    // directory at 172 and the edit at 192, and the stream ends at 228. The offset of the edit
    // goes out through pEdit, which may be null.
    std::vector<sal_uInt8> Main(sal_uInt32* pEdit = nullptr) const
    {
        std::vector<sal_uInt8> aMain = aDocument;
        const sal_uInt32 nSlide = sal_uInt32(aMain.size());
        aMain.insert(aMain.end(), aSlide.begin(), aSlide.end());
        const sal_uInt32 nDirectory = sal_uInt32(aMain.size());
        // The first word of a directory entry holds the first persist id in its low 20 bits and
        // the number of offsets above them: 1 and 2 here, so object 1 lies at offset 0, the
        // document, and object 2 at the slide's offset.
        const auto aDir =
            aDirectory.empty() ? rec(0, 0x1772, u32({1u | 2u << 20, 0, nSlide})) : aDirectory;
        aMain.insert(aMain.end(), aDir.begin(), aDir.end());
        const sal_uInt32 nEdit = sal_uInt32(aMain.size());
        // The third word is the offset of the edit before, the fourth that of the directory, the
        // fifth the persist id of the document, and the sixth is one more than the highest id in
        // use.
        const auto aUser =
            aEdit.empty()
                ? rec(0, 0x0FF5,
                      u32({256, 0, nLastEdit == 1 ? nEdit : nLastEdit, nDirectory, 1, 3, 0}))
                : aEdit;
        aMain.insert(aMain.end(), aUser.begin(), aUser.end());
        // Set before the hook below runs. Whatever the hook appends or cuts, the "Current User"
        // stream still names the edit written here.
        if (pEdit)
            *pEdit = nEdit;
        // The hook comes last, when the records and their offsets are final; it may append records
        // or cut the stream short.
        if (aAfter)
            aAfter(aMain);
        return aMain;
    }

    /** The record after everything as persist object 3, added by a newer edit that the
        reader finds itself (no current user). */
    void AddInNewerEdit(const std::vector<sal_uInt8>& rRecord)
    {
        // The record is captured by value, since the hook runs later, when File is called. Setting
        // this hook replaces one set earlier, so a hand-made file takes a single added record.
        aAfter = [rRecord](std::vector<sal_uInt8>& r)
        {
            // The user edit is the last record so far, eight bytes of header and seven words: 36
            // bytes. For the default file 228 - 36 = 192. This holds only as long as the edit has
            // that length and nothing follows it.
            const sal_uInt32 nEdit = sal_uInt32(r.size() - 36); // the last user edit
            const sal_uInt32 nRecord = sal_uInt32(r.size());
            r.insert(r.end(), rRecord.begin(), rRecord.end());
            const sal_uInt32 nDirectory = sal_uInt32(r.size());
            // An entry for one object that starts at id 3. Objects 1 and 2 are still found through
            // the older directory, which the new edit reaches by naming the edit before it.
            const auto aDir = rec(0, 0x1772, u32({3u | 1u << 20, nRecord}));
            r.insert(r.end(), aDir.begin(), aDir.end());
            const auto aEdit = rec(0, 0x0FF5, u32({256, 0, nEdit, nDirectory, 1, 4, 0}));
            r.insert(r.end(), aEdit.begin(), aEdit.end());
        };
        // The "Current User" stream would name the older edit, and from there object 3 cannot be
        // reached. Without that stream the reader searches for the last edit and finds the new
        // one.
        bCurrentUser = false;
    }

    // Packs the main stream into a compound file. Main has to run before the second stream is
    // written, since that stream holds the offset of the user edit.
    std::vector<sal_uInt8> File() const
    {
        sal_uInt32 nEdit = 0;
        const std::vector<sal_uInt8> aMain = Main(&nEdit);
        QotStorage aStorage;
        aStorage.OpenQotStream(u"PowerPoint Document")->SetData(aMain);
        if (bCurrentUser)
            aStorage.OpenQotStream(u"Current User")
                ->SetData(rec(0, 0x0FF6, u32({0x14, nToken, nEdit, 0, 0})));
        return aStorage.GetBytes();
    }
};

// The hand-made file with a master, in a newer edit, whose record holds the given records.
std::vector<sal_uInt8> withMaster(const std::vector<sal_uInt8>& rContent)
{
    // The list with instance 1 holds the masters and the one with instance 0 the slides. The
    // master is persist object 3 under the id 0x80000000, the id that the default slide's atom
    // already names, so the slide needs no change.
    Handmade h;
    h.aDocument = rec(0xF, 0x03E8,
                      cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                           rec(0x1F, 0x0FF0, rec(0, 0x03F3, u32({3, 0, 0, 0x80000000, 0}))),
                           rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({2, 0, 1, 256, 0})))}));
    h.AddInNewerEdit(rec(0xF, 0x03F8, rContent));
    return h.File();
}

// The hand-made file whose document holds the record that names a storage record, and the
// storage record as persist object 3.
std::vector<sal_uInt8> withStorageRecord(const std::vector<sal_uInt8>& rStorage,
                                         const std::vector<sal_uInt8>& rNaming)
{
    // The naming record must refer to persist object 3 to reach the storage, because
    // AddInNewerEdit always adds its record under that id. The two functions below let a test name
    // another object on purpose.
    Handmade h;
    const auto aText = std::vector<sal_uInt8>{'H', 0, 'i', 0};
    h.aDocument = rec(0xF, 0x03E8,
                      cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                           rec(0xF, 0x0FF0,
                               cat({rec(0, 0x03F3, u32({2, 0, 1, 256, 0})),
                                    rec(0, 0x0F9F, u32({0})), rec(0, 0x0FA0, aText)})),
                           rNaming}));
    h.AddInNewerEdit(rStorage);
    return h.File();
}

// An embedded object whose atom names persist object nPersist.
std::vector<sal_uInt8> withOleObject(const std::vector<sal_uInt8>& rStorage,
                                     sal_uInt32 nPersist = 3)
{
    // The default 3 is the storage record itself. A test passes 9 to name an object that no
    // directory lists.
    return withStorageRecord(
        rStorage,
        rec(0xF, 0x0409, rec(0xF, 0x0FCC, rec(1, 0x0FC3, u32({1, 0, 1, 0, nPersist, 0})))));
}

// A macro project whose atom names persist object nPersist.
std::vector<sal_uInt8> withMacroProject(const std::vector<sal_uInt8>& rStorage,
                                        sal_uInt32 nPersist = 3)
{
    // The persist id is the first word of the atom here. A test passes 2, which is the slide, so
    // the reference leads to a record of the wrong kind.
    return withStorageRecord(
        rStorage, rec(0xF, 0x07D0, rec(0xF, 0x03FF, rec(2, 0x0400, u32({nPersist, 1, 2})))));
}

// A slide whose programmable tag of the newer extension holds the animation records.
std::vector<sal_uInt8> withAnimationTree(const std::vector<sal_uInt8>& rTree)
{
    // The tag's name in 16-bit characters without a terminating zero. The reader finds the
    // animation records by this name, so the spelling matters.
    std::vector<sal_uInt8> aName;
    for (char c : std::string("___PPT10"))
        aName.insert(aName.end(), {sal_uInt8(c), 0});
    // The tree sits four containers deep: the slide, the list of tags, the tag with its name, and
    // the tag's binary data. The drawing before it stays empty, because these cases are about
    // damaged animation records and need no shape.
    return rec(0xF, 0x03EE,
               cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                    rec(0xF, 0x040C, rec(0xF, 0xF002, {})),
                    rec(0xF, 0x1388,
                        rec(0xF, 0x138A, cat({rec(0, 0x0FBA, aName), rec(0xF, 0x138B, rTree)})))}));
}

// The common ground of the import tests: resources set once for the suite, a fresh application and
// module object for each test, a temporary folder that goes away with the test, and helpers that
// run POI and python3-odf. A test gets a path from maDir, lets POI write the file there and
// imports it.
struct PptImportTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // Names such as those of the layers and the generated masters come from the resources, and
        // several tests look them up through QdResId, so the directory must be known before the
        // first test of the suite runs.
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        // The application is reset before the module object is made, so what an earlier test left
        // in the application does not reach this one.
        Application::ImplResetForTest();
        qd::InitModuleObject();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-pptimport");
        maDir = mpTempDir->path().string();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the folder goes first, then the module object, and
        // the application last.
        mpTempDir.reset();
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }

    // Saves the document as a package, as the document shell does.
    static bool saveOdp(TestShell& rShell, const std::string& rPath)
    {
        // Saves through the XML filter alone, without a document shell. The result tells whether
        // the export worked; most callers assert it, since python3-odf reads the file next.
        QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_WRITE);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, rShell, true);
        if (!aFilter.ExportDocument())
            return false;
        // Reached only after an export that succeeded, so a failed one is never committed to the
        // file.
        aFilterMedium.Commit();
        return true;
    }

    // Loads a package as the document shell does: empty, or the error.
    static std::string loadOdp(TestShell& rShell, const std::string& rPath)
    {
        // Reads the package into the shell's document, which the tests give fresh, so that what
        // they compare afterwards comes from the package alone.
        QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, rShell, false);
        ErrCode nError = ERRCODE_NONE;
        return aFilter.ImportDocument(nError) ? std::string() : "error " + std::to_string(nError);
    }

    // What the python3-odf script prints of the package; a peer that cannot run fails the test.
    static std::string pythonOdf(const char* pScript, const std::string& rPath)
    {
        // The function returns a value, so it has to use EXPECT: a script that fails marks the
        // test as failed, and its output is still returned and shown by the comparison that
        // follows.
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, rPath}, &aOut), 0)
            << "python3-odf could not read the document (install python3-odf): " << aOut;
        return aOut;
    }

    // A configuration of the test's own, holding the defaults file of the office's: the
    // process's configuration until the test ends it.
    void ownConfiguration(const char* pDefaults) const
    {
        namespace fs = std::filesystem;
        // The folder lies in the test's temporary directory and is deleted with it, so a test that
        // calls this has to give the provider back at its end. Otherwise the next test would be
        // left with a configuration whose files are gone.
        const fs::path aConfig = fs::path(maDir) / "config";
        fs::create_directories(aConfig / "defaults");
        // Only the named defaults file is copied. Values of other components are not in this
        // configuration.
        fs::copy_file(fs::path(QD_DEFAULTS_DIR) / pDefaults, aConfig / "defaults" / pDefaults);
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(OUString::fromUtf8(aConfig.string())));
    }
    // Writes the value below the node of the configuration, committed at once.
    static void setConfig(const char16_t* pNode, const char16_t* pKey,
                          const com::tav::quor::orv::Any& rValue)
    {
        // A configuration item has to be derived from to be written: the local class inherits the
        // constructors and turns Commit into an immediate write of the changes.
        struct Writer : utl::ConfigItem
        {
            using utl::ConfigItem::ConfigItem;
            void Commit() override { CommitChanges(); }
        } aItem(pNode);
        // A failed assertion leaves this function but not the test that called it; the value is
        // then not committed, and the checks after it show the difference.
        ASSERT_TRUE(aItem.PutProperties({pKey}, {rValue}));
        aItem.Commit();
    }

    // Runs POI; a peer that cannot start fails the test with its output.
    std::string poi(const std::vector<std::string>& rArgs) const
    {
        // The Java binary, the class path and the fixture's class are joined with the caller's
        // words; the first word picks what the fixture does, such as "write" or "dump".
        std::vector<std::string> aArgv = {PPT_JAVA, "-cp", PPT_CLASSPATH, "PptFixture"};
        aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
        std::string aOut;
        // The exit status is checked with EXPECT, since the function returns the output in either
        // case. Callers compare that output, so a fixture that fails is reported with its own
        // words.
        const int nStatus = quortest::run(aArgv, &aOut);
        EXPECT_EQ(nStatus, 0) << "Apache POI (libapache-poi-java) did not run: " << aOut;
        return aOut;
    }

    // Owned through a pointer, so that the folder is made in SetUp and deleted by the reset in
    // TearDown, before the module and the application go.
    std::unique_ptr<quortest::TempDir> mpTempDir;
    std::string maDir;
};

// A round trip through two readers: POI writes a deck of four slides and dumps it again, and the
// import of the same file must give the same dump. The expected text comes from POI and not from
// this test, so the fixture's deck can change without a change here.
TEST_F(PptImportTest, ReadsWhatPoiWritesAsPoiReadsIt)
{
    const std::string aFile = maDir + "/deck.ppt";
    poi({"write", aFile, "4"});
    const std::string aExpected = poi({"dump", aFile});
    // A dump without a slide would make the comparison below say little, so it stops the test at
    // once and shows what POI printed.
    ASSERT_NE(aExpected.find("slide"), std::string::npos) << aExpected;

    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    EXPECT_EQ(dumpOf(aShell.aDoc), aExpected);
    // Each slide has its notes page; the title slides got the title and outline layout.
    EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_NOTES), 4);
    EXPECT_EQ(aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_TITLE_CONTENT);
}

// File times count 100 ns steps from 1601 in UTC; none for 0 or past the year 9999.
TEST(PptSummaryTimes, FileTimesAsDates)
{
    // The cases cover the start of the count, the Unix epoch, a leap day and both ends that give
    // no date. As an example, 10,000,000 steps of 100 ns are one second, so the second case is one
    // second past midnight on 1 January 1601.
    const struct
    {
        sal_uInt64 nFileTime;
        std::vector<int> aDate; // empty for none
    } aCases[] = {
        {0, {}},
        {10000000, {1601, 1, 1, 0, 0, 1}},
        {116444736000000000, {1970, 1, 1, 0, 0, 0}},
        {125963423990000000, {2000, 2, 29, 23, 59, 59}},
        {132593079670000000, {2021, 3, 4, 5, 6, 7}},
        {0xFFFFFFFFFFFFFFFF, {}},
    };
    for (const auto& c : aCases)
    {
        // The result is optional. It is turned into a vector of six numbers, or an empty one, so
        // that a single comparison covers both outcomes and gtest prints the numbers that differ.
        const auto oTime = qd::ppt::SummaryTimeOf(c.nFileTime);
        const std::vector<int> aGot =
            oTime ? std::vector<int>{oTime->nYear,  oTime->nMonth,   oTime->nDay,
                                     oTime->nHours, oTime->nMinutes, oTime->nSeconds}
                  : std::vector<int>{};
        EXPECT_EQ(aGot, c.aDate) << c.nFileTime;
    }
}

// The slides' names and the hyperlinks come from two places that must fit together: the summary
// streams hold the titles and the list of links, the main stream holds the ids of the links. The
// test checks the document's properties, then the titles, then the links that combine both
// sources.
TEST_F(PptImportTest, SummaryTitlesNameTheSlidesAndHyperlinksTakeTheirIds)
{
    const std::string aFile = maDir + "/summary.ppt";
    poi({"summary", aFile});
    // What POI reads back of its summary and of the main stream's hyperlink records, in the
    // records' order, which the summary's list follows.
    ASSERT_EQ(poi({"links", aFile}), "slides 5\n"
                                     "custom _PID_HLINKS\n"
                                     "record 2 256,1,Slide 1\n"
                                     "record 1 https://example.org/a?b=1&c=2\n");
    TestShell aShell;
    // The filter is kept in a variable here and importFile is not used, because the slide titles
    // and the hyperlinks are read from the filter after the import.
    QfxMedium aMedium(OUString::fromUtf8(aFile), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportDocument()) << s(aFilter.GetFailure());
    ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 5);
    // The summary information is the document's properties.
    EXPECT_EQ(s(aShell.xProps->getTitle()), "Quarterly plan");
    EXPECT_EQ(s(aShell.xProps->getSubject()), "Planning");
    EXPECT_EQ(s(aShell.xProps->getAuthor()), "Ann Example");
    EXPECT_EQ(s(aShell.xProps->getDescription()), "For the board");
    EXPECT_EQ(s(aShell.xProps->getModifiedBy()), "Bo Example");
    ASSERT_EQ(aShell.xProps->getKeywords().getLength(), 1);
    EXPECT_EQ(s(aShell.xProps->getKeywords()[0]), "plan, budget");
    // The creation date goes through the conversion from file times tested above; the expected
    // date is one of that table's cases.
    const com::tav::quor::util::DateTime aCreated = aShell.xProps->getCreationDate();
    EXPECT_EQ((std::vector<int>{aCreated.Year, aCreated.Month, aCreated.Day, aCreated.Hours,
                                aCreated.Minutes, aCreated.Seconds}),
              (std::vector<int>{2021, 3, 4, 5, 6, 7}));
    // The summary's titles name the slides; a repeated title, a default one and "No Slide
    // Title" leave the slide its generated name, which the list then holds.
    const std::vector<OUString>& rTitles = aFilter.GetSlideTitles();
    // An assertion, because the loop below indexes the list and the slides up to this number.
    ASSERT_EQ(rTitles.size(), 5u);
    // An empty string stands for a slide that gets no name from the summary. Its real name is then
    // empty, and the list is expected to hold the generated name.
    const char* aNames[] = {"Welcome", "Plan", "", "", ""};
    for (sal_uInt16 i = 0; i < 5; ++i)
    {
        QdPage* pSlide = aShell.aDoc.GetQdPage(i, PK_STANDARD);
        EXPECT_EQ(s(pSlide->GetRealName()), aNames[i]) << i;
        EXPECT_EQ(rTitles[i], *aNames[i] ? OUString::fromUtf8(aNames[i]) : pSlide->GetName()) << i;
    }
    // Ids from the main stream's hyperlink records; the third has none and keeps 0. Slide
    // sub-addresses are resolved to the slide's name.
    std::vector<std::string> aLinks;
    // Each entry is flattened to index, target, sub-address and resolved name with bars between
    // them. An empty part stays visible that way: "1|...||" is a link with a target only.
    for (const qd::ppt::ImportHyperlinkEntry& r : aFilter.GetHyperlinks())
        aLinks.push_back(std::to_string(r.nIndex) + "|" + s(r.aTarget) + "|" + s(r.aSubAddress) +
                         "|" + s(r.aConvSubString));
    EXPECT_EQ(aLinks,
              (std::vector<std::string>{"2||256,1,Slide 1|Welcome",
                                        "1|https://example.org/a?b=1&c=2||", "0||3|Slide 3"}));
}

// A master's title and body text styles in the form of the fixture's dump: per level the
// size, bold/italic/underline ("none": flags given, none set; "-": not given) and colour.
std::string titleAndBodyStylesOf(const qd::ppt::Page& rMaster)
{
    // Reads what the parser stored, before the import turns it into style sheets. One line per
    // level, in the order of the file, for the title and body types alone; the other text types
    // are left out, as the caller leaves them out of the expected text.
    std::ostringstream aOut;
    for (const qd::ppt::MasterTextStyle& rStyle : rMaster.aTextStyles)
    {
        if (rStyle.nTextType != qd::ppt::TT_Title && rStyle.nTextType != qd::ppt::TT_Body)
            continue;
        for (std::size_t i = 0; i < rStyle.aLevels.size(); ++i)
        {
            const qd::ppt::CharacterStyle& r = rStyle.aLevels[i];
            std::string aMarks = "-";
            // The low 16 bits of the mask tell which of the character flags the level gives at
            // all. Without one of them the level inherits, written "-"; with one of them given but
            // none set it says "none".
            if (r.nMask & 0xFFFF)
            {
                // A flag counts only where the mask gives it and the value sets it. With bold in
                // the mask and in the flags the result is "b"; with bold in the mask alone it is
                // "none".
                const sal_uInt32 nOn = r.nMask & r.nFlags;
                aMarks = std::string(nOn & qd::ppt::CS_BOLD ? "b" : "") +
                         (nOn & qd::ppt::CS_ITALIC ? "i" : "") +
                         (nOn & qd::ppt::CS_UNDERLINE ? "u" : "");
            }
            aOut << "style " << rStyle.nTextType << " " << i << " "
                 << (r.nMask & qd::ppt::CS_SIZE ? std::to_string(r.nFontSize) : "-") << " "
                 << (aMarks.empty() ? "none" : aMarks) << " ";
            // The colour is written in hexadecimal as POI prints it. The stream must go back to
            // decimal, because std::hex stays in force and would change the level numbers of the
            // lines that follow.
            if (r.nMask & qd::ppt::CS_COLOR)
                aOut << std::hex << r.nColor << std::dec << "\n";
            else
                aOut << "-\n";
        }
    }
    return aOut.str();
}

// The paragraph properties of the title and body styles as POI's dump writes them.
std::string titleAndBodyParagraphsOf(const qd::ppt::Page& rMaster)
{
    // Works like the function above for the paragraph values. The lambda writes "-" where the mask
    // says that the level does not give the value, so that a value of 0 and a missing one stay
    // apart.
    std::ostringstream aOut;
    for (const qd::ppt::MasterTextStyle& rStyle : rMaster.aTextStyles)
    {
        if (rStyle.nTextType != qd::ppt::TT_Title && rStyle.nTextType != qd::ppt::TT_Body)
            continue;
        for (std::size_t i = 0; i < rStyle.aParagraphs.size(); ++i)
        {
            const qd::ppt::ParagraphStyle& r = rStyle.aParagraphs[i];
            const auto value = [&r](sal_uInt32 nBit, sal_Int32 n)
            { return r.nMask & nBit ? std::to_string(n) : std::string("-"); };
            aOut << "para " << rStyle.nTextType << " " << i << " "
                 << value(qd::ppt::PS_ALIGN, r.nAlign) << " "
                 << value(qd::ppt::PS_LINE_SPACING, r.nLineSpacing) << " "
                 << value(qd::ppt::PS_SPACE_BEFORE, r.nSpaceBefore) << " "
                 << value(qd::ppt::PS_SPACE_AFTER, r.nSpaceAfter) << "\n";
        }
    }
    return aOut.str();
}

// Checks the master's text styles at three stages: the parsed records against POI's own reading,
// the style sheets that the import makes of them, and the lengths that end up in the saved
// package.
TEST_F(PptImportTest, MasterTextStylesAsPoiReadsThemStyleTheMaster)
{
    const std::string aFile = maDir + "/styles.ppt";
    poi({"styles", aFile});
    const std::string aPoiStyles = poi({"masterstyles", aFile});
    ASSERT_NE(aPoiStyles.find("style 2 0 14 b "), std::string::npos) << aPoiStyles;
    // Keeps the title and body lines of POI's output, types 0 and 1, and sorts them into character
    // and paragraph lines. The notes style and the typefaces, also in that output, are checked on
    // their own further on.
    std::istringstream aPoiLines(aPoiStyles);
    std::string aExpected, aExpectedParagraphs;
    for (std::string aLine; std::getline(aPoiLines, aLine);)
        if (aLine.rfind("style 0 ", 0) == 0 || aLine.rfind("style 1 ", 0) == 0)
            aExpected += aLine + "\n";
        else if (aLine.rfind("para 0 ", 0) == 0 || aLine.rfind("para 1 ", 0) == 0)
            aExpectedParagraphs += aLine + "\n";
    ASSERT_NE(aExpectedParagraphs.find("para 1 0 0 100 20 0\npara 1 1 3 -144 -36 50"),
              std::string::npos)
        << aExpectedParagraphs;
    ASSERT_NE(aExpected.find("style 1 1 28 - fe563412"), std::string::npos) << aExpected;

    // Here the file goes straight to the record reader, without the filter. A mismatch found here
    // lies in the reading of the records and not in how they become style sheets.
    const std::vector<sal_uInt8> aFileBytes = readBytes(aFile);
    auto pStorage = QotStorage::CreateFromBytes(aFileBytes.data(), aFileBytes.size());
    // The lambda returns by value, so each stream's bytes are copied out and do not depend on the
    // stream object after the call.
    const auto stream = [&](const char16_t* pName) {
        return pStorage->OpenQotStream(OUString(pName), QotMode::Read | QotMode::NoCreate)
            ->GetData();
    };
    const qd::ppt::Document aSource =
        qd::ppt::ReadDocument(stream(u"PowerPoint Document"), stream(u"Current User"));
    ASSERT_EQ(aSource.aMasters.size(), 1u);
    EXPECT_EQ(titleAndBodyStylesOf(aSource.aMasters[0]), aExpected);
    EXPECT_EQ(titleAndBodyParagraphsOf(aSource.aMasters[0]), aExpectedParagraphs);

    // The styles become the document master's: sizes in 1/100 mm, colours of the master's
    // scheme or given as red, green, blue.
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    QdPage* pMaster = aShell.aDoc.GetMasterQdPage(0, PK_STANDARD);
    // Index 0 is the title's sheet, 1 to 3 are the outline levels 1 to 3. The item lambda and the
    // helpers below use these indexes, so the order matters.
    std::vector<QfxStyleSheetBase*> aSheets = {pMaster->GetStyleSheetForPresObj(PRESOBJ_TITLE)};
    for (sal_Int32 nLevel = 1; nLevel <= 3; ++nLevel)
        aSheets.push_back(aShell.aDoc.GetQdStyleSheetPool()->Find(
            qd::presobj::outlineSheetName(pMaster->GetLayoutName(), nLevel), QFX_STYLE_FAMILY_PAGE,
            0xFFFF));
    // A sheet that was not found would be a null pointer in the item lambda below, so the test
    // stops here instead.
    for (QfxStyleSheetBase* p : aSheets)
        ASSERT_TRUE(p);
    const auto item = [&](std::size_t nSheet, sal_uInt16 nWhich) -> const QfxPoolItem&
    { return aSheets[nSheet]->GetItemSet().Get(nWhich); };
    // 1411 is 40 points in 1/100 mm: 40 × 2540 / 72 = 1411.1, with the fraction cut off. The other
    // heights are cut the same way; 28 points are 987.8 and become 987.
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(item(0, EE_CHAR_FONTHEIGHT)).GetHeight(),
              1411u);
    EXPECT_EQ(static_cast<const QvxWeightItem&>(item(0, EE_CHAR_WEIGHT)).GetWeight(), WEIGHT_BOLD);
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(item(1, EE_CHAR_FONTHEIGHT)).GetHeight(),
              1058u);
    EXPECT_EQ(static_cast<const QvxPostureItem&>(item(1, EE_CHAR_ITALIC)).GetPosture(),
              ITALIC_NORMAL);
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(item(2, EE_CHAR_FONTHEIGHT)).GetHeight(), 987u);
    // The stored number fe563412 has red in its lowest byte, so it reads 0x12, 0x34, 0x56 from the
    // low end up. The top byte fe goes with a colour given by value and not by its place in the
    // scheme.
    EXPECT_EQ(static_cast<const QvxColorItem&>(item(2, EE_CHAR_COLOR)).GetValue(),
              Color(0x12, 0x34, 0x56));
    EXPECT_EQ(static_cast<const QvxUnderlineItem&>(item(3, EE_CHAR_UNDERLINE)).GetLineStyle(),
              UNDERLINE_SINGLE);
    // The notes master's notes sheet takes the notes style: 14 points, bold.
    QfxStyleSheetBase* pNotes =
        aShell.aDoc.GetMasterQdPage(0, PK_NOTES)->GetStyleSheetForPresObj(PRESOBJ_NOTES);
    ASSERT_TRUE(pNotes);
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(pNotes->GetItemSet().Get(EE_CHAR_FONTHEIGHT))
                  .GetHeight(),
              493u); // 14 pt in 1/100 mm, cut
    EXPECT_EQ(
        static_cast<const QvxWeightItem&>(pNotes->GetItemSet().Get(EE_CHAR_WEIGHT)).GetWeight(),
        WEIGHT_BOLD);
    // Typefaces through the document's font list, as POI names them.
    const struct
    {
        const char* pPoiLine;
        QfxStyleSheetBase* pSheet;
    } aTypefaces[] = {{"typeface 0 0 Courier New\n", aSheets[0]},
                      {"typeface 2 0 Times New Roman\n", pNotes}};
    for (const auto& r : aTypefaces)
    {
        ASSERT_NE(aPoiStyles.find(r.pPoiLine), std::string::npos) << aPoiStyles;
        const std::string aLine(r.pPoiLine);
        // The words before the name, "typeface 0 0 ", are 13 characters, and the line break at the
        // end is one more; the name is what lies between them.
        const std::string aName = aLine.substr(13, aLine.size() - 14);
        EXPECT_EQ(static_cast<const QvxFontItem&>(r.pSheet->GetItemSet().Get(EE_CHAR_FONTINFO))
                      .GetFamilyName(),
                  rtl::OUString::fromUtf8(aName))
            << r.pPoiLine;
    }
    // Paragraphs: the title centred with lines 150 % apart; the second outline level justified,
    // a half inch before it (in 1/100 mm) and lines a quarter inch high.
    const auto adjust = [&](std::size_t n)
    { return static_cast<const QvxAdjustItem&>(item(n, EE_PARA_JUST)).GetAdjust(); };
    const auto lines = [&](std::size_t n) -> const QvxLineSpacingItem&
    { return static_cast<const QvxLineSpacingItem&>(item(n, EE_PARA_SBL)); };
    EXPECT_EQ(adjust(0), QVX_ADJUST_CENTER);
    EXPECT_EQ(lines(0).GetPropLineSpace(), 150);
    EXPECT_EQ(lines(0).GetInterLineSpaceRule(), QVX_INTER_LINE_SPACE_PROP);
    EXPECT_EQ(adjust(2), QVX_ADJUST_BLOCK);
    EXPECT_EQ(lines(2).GetLineSpaceRule(), QVX_LINE_SPACE_FIX);
    EXPECT_EQ(lines(2).GetLineHeight(), 635);
    // Negative spacing in the file is a length in master units, 576 to an inch, and positive
    // spacing is a percentage. The -144 of this level's lines is a quarter inch, 635 in 1/100 mm;
    // the -36 before the paragraph is 158.75, cut to 158, which is what 635 / 4 gives.
    EXPECT_EQ(static_cast<const QvxULSpaceItem&>(item(2, EE_PARA_ULSPACE)).GetUpper(), 635 / 4);
    // Spacing relative to the line is a share of the level's font height: half of the second
    // level's 28 points (987 in 1/100 mm) after it, a fifth of the first level's 30 points
    // (1058) before it, nothing after it.
    const auto spacing = [&](std::size_t n)
    { return static_cast<const QvxULSpaceItem&>(item(n, EE_PARA_ULSPACE)); };
    // Half of 987 is 493.5 and is cut to 493; a fifth of 1058 is 211.6 and is cut to 211. The
    // percentage is taken of the converted font height, so the height must be known before the
    // spacing is computed.
    EXPECT_EQ(spacing(2).GetLower(), 493);
    EXPECT_EQ(spacing(1).GetUpper(), 211);
    EXPECT_EQ(spacing(1).GetLower(), 0);
    // Saved as lengths: python3-odf reads the outline styles' margins.
    const std::string aOdp = maDir + "/styles.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import style
from odf.namespaces import FONS, STYLENS
doc = load(sys.argv[1])
for s in doc.getElementsByType(style.Style):
    name = s.getAttribute('name') or ''
    for p in s.getElementsByType(style.ParagraphProperties):
        top, bottom = p.attributes.get((FONS, 'margin-top')), p.attributes.get((FONS, 'margin-bottom'))
        if name.endswith(('outline1', 'outline2')) and (top or bottom):
            print(name[-8:], top, bottom)
)";
    EXPECT_EQ(pythonOdf(pScript, aOdp), "outline1 0.211cm 0.000cm\n"
                                        "outline2 0.158cm 0.493cm\n");
}

// The master's background shape fills the document master's background: a colour given by
// value, and the default one of the colour scheme.
TEST_F(PptImportTest, MasterBackgroundAsPoiReadsIt)
{
    // Each file in the first loop is read by POI and by the import, and the tuple carries POI's
    // expected line beside the colour expected in the document.
    const std::string aColoured = maDir + "/coloured.ppt", aPlain = maDir + "/plain.ppt";
    poi({"background", aColoured});
    poi({"write", aPlain, "1"});
    for (const auto& [rFile, rExpected, aColor] :
         {std::tuple(aColoured, "background 0 204060\n", Color(0x20, 0x40, 0x60)),
          std::tuple(aPlain, "background 0 ffffff\n", Color(0xFF, 0xFF, 0xFF))})
    {
        ASSERT_EQ(poi({"backgrounds", rFile}), rExpected);
        TestShell aShell;
        ASSERT_EQ(importFile(aShell, rFile), "");
        // The background is looked up as a presentation object of the master, so it must exist
        // before its fill can be read.
        QdrObject* pBackground =
            aShell.aDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND, 1);
        ASSERT_TRUE(pBackground) << rFile;
        // The merged item set includes what the object inherits, so the checks hold whether the
        // import sets the fill on the object itself or on a style sheet.
        const QfxItemSet& rSet = pBackground->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_SOLID)
            << rFile;
        EXPECT_EQ(static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue(),
                  aColor)
            << rFile;
    }
    // A shade: POI reads it from the second colour to the fill colour at 45 degrees; saved,
    // python3-odf finds the master page's style naming a gradient of those colours.
    const std::string aShaded = maDir + "/shaded.ppt";
    poi({"gradient", aShaded});
    // POI lists the second colour before the fill colour. The gradient below is expected in that
    // same order, from 10 20 c0 to c0 10 20.
    ASSERT_EQ(poi({"backgrounds", aShaded}), "background 4 c01020\n"
                                             "gradient linear angle 45 1020c0 c01020\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aShaded), "");
    QdrObject* pBackground =
        aShell.aDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND, 1);
    ASSERT_TRUE(pBackground);
    const QfxItemSet& rSet = pBackground->GetMergedItemSet();
    EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
              XFILL_GRADIENT);
    const XGradient& rGradient =
        static_cast<const XFillGradientItem&>(rSet.Get(XATTR_FILLGRADIENT)).GetGradientValue();
    EXPECT_EQ(rGradient.eStyle, XGRAD_LINEAR);
    EXPECT_EQ(rGradient.aStartColor, Color(0x10, 0x20, 0xC0));
    EXPECT_EQ(rGradient.aEndColor, Color(0xC0, 0x10, 0x20));
    // The gradient's angle counts tenths of a degree, so POI's 45 degrees are 450 here.
    EXPECT_EQ(rGradient.nAngle, 450);
    const std::string aOdp = maDir + "/shaded.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
def walk(e):
    if e.nodeType == e.ELEMENT_NODE:
        if e.qname == (DRAWNS, 'gradient'):
            a = lambda n: e.attributes.get((DRAWNS, n))
            print(a('style'), a('start-color'), a('end-color'), a('angle'))
        for c in e.childNodes:
            walk(c)
walk(doc.topnode)
)";
    // The text searched for ends with the blank before the angle: the style and the two colours
    // are checked in the package, the angle's spelling is not.
    const std::string aRead = pythonOdf(pScript, aOdp);
    EXPECT_NE(aRead.find("linear #1020c0 #c01020 "), std::string::npos) << aRead;
}

// Checks how the transition number, its direction, the speed, the timing and the hidden flag of
// each slide become the document's settings. The second half takes a hand-made file, in which the
// slide has no settings and its master has.
TEST_F(PptImportTest, SlideShowSettingsAsPoiWritesThem)
{
    const std::string aFile = maDir + "/transitions.ppt";
    poi({"transitions", aFile});
    // The fade effects name presets of the office's transition list; the one used here.
    auto& rPresets = qd::TransitionPreset::GetTransitionPresetList();
    // The preset list is shared by the whole process. It is replaced by the one entry that the
    // test needs and cleared again below, before the hand-made case.
    rPresets.clear();
    rPresets.push_back(
        std::make_shared<qd::TransitionPreset>(3, 11, true, 0, u"wipe-right", u"Wipe right"));
    ASSERT_EQ(poi({"showinfo", aFile}), "effect 10 2 speed 1 time 0 hidden false timed false\n"
                                        "effect 17 0 speed 2 time 2500 hidden false timed true\n"
                                        "effect 26 4 speed 0 time 0 hidden true timed false\n"
                                        "none\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 4);
    // Slides are looked up by index each time; the assertion above makes sure that there are four.
    const auto slide = [&](sal_uInt16 n) { return aShell.aDoc.GetQdPage(n, PK_STANDARD); };
    // Effect 10 in direction 2 is the fade effect 1; medium speed lasts 2 seconds.
    EXPECT_EQ(slide(0)->GetFadeEffect(), 1);
    EXPECT_EQ(slide(0)->getTransitionSubtype(), 11);
    // The speeds 0, 1 and 2 of the file are expected as 3, 2 and 1 seconds, so a higher number is
    // a faster and shorter transition.
    EXPECT_EQ(slide(0)->getTransitionDuration(), 2.0);
    EXPECT_EQ(slide(0)->GetPresChange(), 2);
    // Effect 17: transition 12 with subtype 26, fast; 2500 ms of timed advance are 2 s.
    EXPECT_EQ(slide(1)->getTransitionType(), 12);
    EXPECT_EQ(slide(1)->getTransitionSubtype(), 26);
    EXPECT_EQ(slide(1)->getTransitionDuration(), 1.0);
    EXPECT_EQ(slide(1)->GetPresChange(), 1);
    // The time is kept in whole seconds, so the half second of 2500 ms is dropped.
    EXPECT_EQ(slide(1)->GetTime(), 2u);
    // Effect 26 in direction 4: transition 23 with subtype 39, slow; the slide is hidden.
    EXPECT_EQ(slide(2)->getTransitionType(), 23);
    EXPECT_EQ(slide(2)->getTransitionSubtype(), 39);
    EXPECT_EQ(slide(2)->getTransitionDuration(), 3.0);
    EXPECT_TRUE(slide(2)->IsExcluded());
    // Without settings of its own or its master's, a slide keeps the defaults.
    EXPECT_FALSE(slide(3)->IsExcluded());
    EXPECT_EQ(slide(3)->GetPresChange(), 0);
    EXPECT_EQ(slide(3)->getTransitionType(), 0);
    rPresets.clear();

    // A slide without settings of its own takes its master's: effect 17, slow.
    TestShell aHandmade;
    // The file does not exist and is not needed: ImportFromBytes is given the bytes, and the
    // medium serves to construct the filter. The other tests on hand-made files do the same.
    QfxMedium aNoFile(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aNoFileMedium(aNoFile);
    qd::QdPPTFilter aHandmadeFilter(aNoFileMedium, aHandmade, false);
    // The settings sit in the master's record. The byte after the two leading words is the
    // direction and the next one the effect, 17; the speed is 0, hence the 3 seconds expected
    // below.
    ASSERT_TRUE(aHandmadeFilter.ImportFromBytes(
        withMaster(rec(0, 0x03F9, cat({u32({0, 0}), {0, 17, 0, 0, 0, 0, 0, 0}})))))
        << s(aHandmadeFilter.GetFailure());
    EXPECT_EQ(aHandmade.aDoc.GetQdPage(0, PK_STANDARD)->getTransitionType(), 12);
    EXPECT_EQ(aHandmade.aDoc.GetQdPage(0, PK_STANDARD)->getTransitionDuration(), 3.0);
}

// The clicks are checked against POI first and then in the document, where the action number and
// the bookmark together tell what a click does. The rest of the test is about the master's
// objects, which the second slide hides.
TEST_F(PptImportTest, ShapeClicksAsPoiWritesThem)
{
    const std::string aFile = maDir + "/actions.ppt";
    poi({"actions", aFile});
    ASSERT_EQ(poi({"clicks", aFile}), "slide follows master objects true\n"
                                      "click DOCUMENT 1,-1,NEXT\n"
                                      "click URL https://example.org/clicked\n"
                                      "click DOCUMENT 1,-1,LAST\n"
                                      "click DOCUMENT 257,2,Slide 2\n"
                                      "slide follows master objects false\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // Objects without animation information are skipped, so the list holds only shapes with a
    // click, in drawing order.
    std::vector<std::string> aClicks;
    for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
        if (QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pSlide->GetObj(n)))
            aClicks.push_back(std::to_string(pInfo->meClickAction) + " " + s(pInfo->maBookmark));
    // Next page, a document by URL, last page; the slide link's sub-address names the second
    // slide by number, and the summary has no titles: the generated name.
    EXPECT_EQ(aClicks,
              (std::vector<std::string>{"2 ", "6 https://example.org/clicked", "4 ", "5 Slide 2"}));
    // The second slide shows its master's background but not the master's objects.
    const QdrLayerAdmin& rAdmin = aShell.aDoc.GetLayerAdmin();
    // The layers are found by their names in the resources. The assertion guards the check below:
    // an id that means "not found" must not be looked up in the set of layers.
    const QdrLayerID nObjects = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false);
    const QdrLayerID nBackground = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRND).toString(), false);
    ASSERT_NE(nObjects, QDRLAYER_NOTFOUND);
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        // The set of visible layers belongs to the slide and says which of the master's layers it
        // shows. On the first slide both are on; on the second the layer of objects is off and the
        // background stays.
        const SetOfByte& rVisible =
            aShell.aDoc.GetQdPage(i, PK_STANDARD)->TRG_GetMasterPageVisibleLayers();
        EXPECT_EQ(rVisible.IsSet(nObjects), i == 0) << i;
        EXPECT_TRUE(rVisible.IsSet(nBackground)) << i;
    }
}

// A slide with a title placeholder whose text the slide list holds, and a notes page for it.
Handmade slideWithTitleAndNotes()
{
    // The title's text is not in the shape: the shape holds a reference to text 0 of the slide
    // list. The notes page carries its text itself. The pair covers both ways in which a text can
    // be stored.
    Handmade h;
    // The parts are the shape's id, the anchor as four 16-bit numbers in the order top, left,
    // right, bottom, the placeholder with its place in the layout and its id 0x0D, and the
    // reference to text 0.
    const auto aTitleShape =
        rec(0xF, 0xF004,
            cat({rec(0x0CA2, 0xF00A, u32({1025, 0})),
                 rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02}),
                 rec(0xF, 0xF011, rec(0, 0x0BC3, cat({u32({0}), {0x0D, 0, 0, 0}}))),
                 rec(0xF, 0xF00D, rec(0, 0x0F9E, u32({0})))}));
    // The fifth word of the slide's atom, 257, is the id of its notes page, the same id that the
    // document's notes list gives to persist object 3 below.
    h.aSlide = rec(0xF, 0x03EE,
                   cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 257, 0})),
                        rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aTitleShape)))}));
    // Stored with one byte per character, and a carriage return separates the paragraphs, so this
    // is one text of two paragraphs.
    const auto aSay = std::vector<sal_uInt8>{'S', 'a', 'y', '\r', 'i', 't'};
    const auto aNotesShape =
        rec(0xF, 0xF004,
            cat({rec(0x0CA2, 0xF00A, u32({1026, 0})),
                 rec(0xF, 0xF011, rec(0, 0x0BC3, cat({u32({1}), {0x0C, 0, 0, 0}}))),
                 rec(0xF, 0xF00D, cat({rec(0, 0x0F9F, u32({2})), rec(0, 0x0FA8, aSay)}))}));
    // The notes atom names the slide it belongs to, 256. Slide and notes refer to each other, and
    // the two ids have to match on both sides.
    const auto aNotes =
        rec(0xF, 0x03F0,
            cat({rec(1, 0x03F1, cat({u32({256}), {0, 0, 0, 0}})),
                 rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aNotesShape)))}));
    // The notes go into the document's notes list and the persist directory as object 3.
    h.aDocument = rec(0xF, 0x03E8,
                      cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                           rec(0xF, 0x0FF0,
                               cat({rec(0, 0x03F3, u32({2, 0, 1, 256, 0})),
                                    rec(0, 0x0F9F, u32({0})), rec(0, 0x0FA0, {'H', 0, 'i', 0})})),
                           rec(0x2F, 0x0FF0, rec(0, 0x03F3, u32({3, 0, 0, 257, 0})))}));
    h.AddInNewerEdit(aNotes);
    return h;
}

// One file shows three things: the text that only the slide list holds reaches the title, the
// short anchor is placed correctly, and the notes page gets its own text with the paragraphs
// split.
TEST_F(PptImportTest, TitlesFromTheSlideListAndNotesPages)
{
    Handmade h = slideWithTitleAndNotes();
    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pSlide);
    const OutlinerParaObject* pTitle = pSlide->GetPresObj(PRESOBJ_TITLE)->GetOutlinerParaObject();
    ASSERT_TRUE(pTitle);
    EXPECT_EQ(s(pTitle->GetTextObject().GetText(0)), "Hi");
    // The short anchor in master units (576 an inch): top 16, left 32, right 4096.
    EXPECT_EQ(pSlide->GetPresObj(PRESOBJ_TITLE)->GetLogicRect().Left(), 141);
    // 4096 × 2540 / 576 = 18062.2, cut to 18062. The right edge is converted as an edge and not
    // computed from a width.
    EXPECT_EQ(pSlide->GetPresObj(PRESOBJ_TITLE)->GetLogicRect().Right(), 18062);
    QdPage* pNotes = aShell.aDoc.GetQdPage(0, PK_NOTES);
    ASSERT_TRUE(pNotes && pNotes->GetPresObj(PRESOBJ_NOTES));
    const OutlinerParaObject* pText = pNotes->GetPresObj(PRESOBJ_NOTES)->GetOutlinerParaObject();
    ASSERT_TRUE(pText);
    // The carriage return of the stored text has become a paragraph break; the second paragraph is
    // checked below.
    ASSERT_EQ(pText->Count(), 2);
    EXPECT_EQ(s(pText->GetTextObject().GetText(1)), "it");
}

// The import shows its progress: a step for each master, slide and notes page of the file.
TEST_F(PptImportTest, TheImportStepsThroughMastersSlidesAndNotes)
{
    struct Indicator : cppo::WeakImplHelper1<com::tav::quor::task::XStatusIndicator>
    {
        std::string aLog;
        void start(const OUString& rText, sal_Int32 nRange) override
        {
            aLog += "start(" + s(rText) + "," + std::to_string(nRange) + ")";
        }
        void end() override { aLog += " end"; }
        void setText(const OUString&) override {}
        void setValue(sal_Int32 nValue) override { aLog += " " + std::to_string(nValue); }
        void reset() override {}
    };
    const Handmade h = slideWithTitleAndNotes();
    for (const bool bShow : {true, false})
    {
        SCOPED_TRACE(bShow);
        TestShell aShell;
        rtl::Reference<Indicator> xIndicator(new Indicator);
        // The set is made for the id 6597 alone, the range that has to cover the item put into it
        // next.
        auto* pSet = new QfxItemSet(aShell.aDoc.GetItemPool(), {6597, 6597});
        // The indicator travels inside the medium's item set, wrapped as an interface in an Any.
        // That is where the filter has to find it.
        pSet->Put(QfxUnoAnyItem(
            QID_PROGRESS_STATUSBAR_CONTROL,
            com::tav::quor::orv::Any(
                com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>(
                    xIndicator.get()))));
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ, false, nullptr, pSet);
        qd::FilterMedium aFilterMedium(aMedium);
        // The last argument decides whether progress is shown. With false the log must stay empty,
        // although the same indicator is in the medium.
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, bShow);
        ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
        // the file names no master: one slide and its notes page
        EXPECT_EQ(xIndicator->aLog, bShow ? "start(Importing the presentation,2) 1 2 end" : "");
    }
}

// The notes master's placeholders place the header, the page preview and the notes of the
// document's notes master. The test runs once with a reference that leads to the record and once
// with one that leads nowhere, which must not make the import fail.
TEST_F(PptImportTest, TheNotesMasterPlacesTheNotesMastersObjects)
{
    // A placeholder shape: id, anchor (top, left, right, bottom in 16 bits), placeholder id.
    const auto placeholder =
        [](sal_uInt32 nId, std::initializer_list<sal_uInt16> aAnchor, sal_uInt8 nPlaceholder)
    {
        // Each coordinate becomes two bytes, low byte first, which makes the short form of an
        // anchor with eight bytes.
        std::vector<sal_uInt8> aBox;
        for (sal_uInt16 n : aAnchor)
            aBox.insert(aBox.end(), {sal_uInt8(n), sal_uInt8(n >> 8)});
        return rec(
            0xF, 0xF004,
            cat({rec(0x12, 0xF00A, u32({nId, 0x0A00})), rec(0, 0xF010, aBox),
                 rec(0xF, 0xF011, rec(0, 0x0BC3, cat({u32({0}), {nPlaceholder, 0, 0, 0}})))}));
    };
    // The drawing begins with the shape of the group itself, 1024, which is no placeholder; the
    // three placeholders for the preview, the notes and the header follow it.
    const auto aNotesMaster =
        rec(0xF, 0x03F0,
            cat({rec(1, 0x03F1, u32({0x80000000, 0})),
                 rec(0xF, 0x040C,
                     rec(0xF, 0xF002,
                         rec(0xF, 0xF003,
                             cat({rec(0xF, 0xF004, rec(0x12, 0xF00A, u32({1024, 0x0005}))),
                                  placeholder(1025, {400, 600, 3700, 2800}, 0x05),
                                  placeholder(1026, {3000, 500, 3800, 5200}, 0x06),
                                  placeholder(1027, {100, 200, 2000, 400}, 0x0A)}))))}));
    // The document atom names the notes master (persist object 3, or 9, which is not stored).
    for (const sal_uInt32 nPersist : {3u, 9u})
    {
        SCOPED_TRACE(nPersist);
        Handmade h;
        h.aDocument =
            rec(0xF, 0x03E8,
                cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, nPersist, 0, 0, 0})),
                     rec(0xF, 0x0FF0,
                         cat({rec(0, 0x03F3, u32({2, 0, 1, 256, 0})), rec(0, 0x0F9F, u32({0})),
                              rec(0, 0x0FA0, {'H', 0, 'i', 0})}))}));
        // The record is in the file in both runs as persist object 3. Only the number in the
        // document atom differs, so the second run tests the broken reference and nothing else.
        h.AddInNewerEdit(aNotesMaster);
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
        QdPage* pNotesMaster = aShell.aDoc.GetMasterQdPage(0, PK_NOTES);
        ASSERT_TRUE(pNotesMaster);
        const QdrObject* pHeader = pNotesMaster->GetPresObj(PRESOBJ_HEADER);
        // With the reference to object 9 the import still succeeds, and it must not use the
        // rectangles of the record that nobody names.
        if (nPersist == 9)
        {
            // the notes master keeps its own layout
            const QdrObject* pNotes = pNotesMaster->GetPresObj(PRESOBJ_NOTES);
            EXPECT_TRUE(!pNotes || pNotes->GetLogicRect() !=
                                       Rectangle(Point(2204, 13229), Point(16756, 22930)));
            EXPECT_FALSE(pHeader);
            continue;
        }
        ASSERT_TRUE(pNotesMaster->GetPresObj(PRESOBJ_PAGE));
        ASSERT_TRUE(pNotesMaster->GetPresObj(PRESOBJ_NOTES));
        ASSERT_TRUE(pHeader);
        // Master units times 2540 / 576, cut: left 600 gives 2645, top 400 gives 1763, right 3700
        // gives 16315 and bottom 2800 gives 12347.
        EXPECT_EQ(pNotesMaster->GetPresObj(PRESOBJ_PAGE)->GetLogicRect(),
                  Rectangle(Point(2645, 1763), Point(16315, 12347)));
        EXPECT_EQ(pNotesMaster->GetPresObj(PRESOBJ_NOTES)->GetLogicRect(),
                  Rectangle(Point(2204, 13229), Point(16756, 22930)));
        EXPECT_EQ(pHeader->GetLogicRect(), Rectangle(Point(881, 440), Point(8819, 1763)));
    }
}

// The first part tests the choice of a layout as a pure function over a table; the second runs one
// of the table's rows through a whole import.
TEST_F(PptImportTest, SlideLayoutRecordChoosesTheAutoLayout)
{
    // The layout number of the file, the first two placeholder ids and the expected layout. The
    // ids matter only for some numbers: layout 8 with 14 and 20 gives 4, and with the two swapped
    // it gives 7.
    struct Case
    {
        sal_Int32 nLayout;
        sal_uInt8 nFirst, nSecond;
        std::optional<AutoLayout> nExpected;
    } aCases[] = {
        {0, 0, 0, 0},    {1, 14, 0, 1},   {1, 18, 0, 29},  {1, 19, 0, 11},  {1, 20, 0, 2},
        {1, 21, 0, 8},   {1, 23, 0, 5},   {1, 99, 0, 1},   {7, 0, 0, 19},   {8, 14, 20, 4},
        {8, 14, 22, 6},  {8, 14, 19, 10}, {8, 14, 24, 10}, {8, 20, 14, 7},  {8, 22, 14, 9},
        {8, 22, 18, 30}, {8, 19, 14, 13}, {8, 24, 14, 13}, {8, 19, 19, 11}, {8, 14, 14, 3},
        {9, 14, 19, 17}, {9, 19, 14, 14}, {9, 14, 14, 3},  {10, 0, 0, 12},  {11, 0, 0, 15},
        {13, 0, 0, 16},  {14, 0, 0, 18},  {15, 0, 0, 11},  {17, 0, 0, 28},  {18, 0, 0, 27},
        {2, 0, 0, {}},   {6, 0, 0, {}},   {12, 0, 0, {}},  {16, 0, 0, {}},  {19, 0, 0, {}},
        {-1, 0, 0, {}},
    };
    // An empty optional is a result of its own: it stands for the numbers in the table that have
    // no layout here, such as 2, 6 or -1.
    for (const Case& c : aCases)
        EXPECT_EQ(qd::AutoLayoutOfSlideLayout(c.nLayout, c.nFirst, c.nSecond), c.nExpected)
            << c.nLayout << " " << int(c.nFirst) << " " << int(c.nSecond);

    // Two columns of body and chart: the title goes into the layout's title, and the body,
    // which the layout places, into its outline.
    Handmade h;
    // Both shapes get the same anchor on purpose. What sends a shape into the title or into the
    // outline has to be its placeholder id and not its place.
    const auto shape = [](sal_uInt32 nId, sal_uInt8 nPlaceholder, sal_uInt32 nTextType)
    {
        return rec(0xF, 0xF004,
                   cat({rec(0x0CA2, 0xF00A, u32({nId, 0})),
                        rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02}),
                        rec(0xF, 0xF011, rec(0, 0x0BC3, cat({u32({0}), {nPlaceholder, 0, 0, 0}}))),
                        rec(0xF, 0xF00D,
                            cat({rec(0, 0x0F9F, u32({nTextType})), rec(0, 0x0FA8, {'T', 'x'})}))}));
    };
    // The slide's atom: layout 8 and then the placeholder ids as single bytes, 13 for the title,
    // 14 for the body and 20 for the chart. No shape stands for the chart.
    h.aSlide = rec(
        0xF, 0x03EE,
        cat({rec(2, 0x03EF, cat({u32({8}), {13, 14, 20, 0, 0, 0, 0, 0}, u32({0x80000000, 0, 0})})),
             rec(0xF, 0x040C,
                 rec(0xF, 0xF002,
                     rec(0xF, 0xF003, cat({shape(1025, 0x0D, 0), shape(1026, 0x0E, 1)}))))}));
    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // Row {8, 14, 20, 4} of the table above, which leaves out the title's id.
    EXPECT_EQ(pSlide->GetAutoLayout(), 4);
    for (PresObjKind eKind : {PRESOBJ_TITLE, PRESOBJ_OUTLINE})
    {
        ASSERT_TRUE(pSlide->GetPresObj(eKind)) << eKind;
        // An empty placeholder here would mean that the shape's text went into a new object beside
        // the layout's own.
        EXPECT_FALSE(pSlide->GetPresObj(eKind)->IsEmptyPresObj()) << eKind;
    }
}

// The import's trace over a configuration of the test's own: as the office comes it is off and
// nothing is written, a path alone switches nothing on; switched on, the file holds the document
// element with the file's address, an element per master, slide and notes page read (Apache
// POI's deck has no notes), and why a damaged file failed, as python3's xml.etree reads it.
TEST_F(PptImportTest, TheTraceIsWrittenOnlyWhereTheConfigurationSwitchesItOn)
{
    namespace fs = std::filesystem;
    // Only the tracing defaults are in this configuration. They are the state in which the office
    // comes, and so the first check shows what happens without a setting of the user.
    ownConfiguration("Office.Tracing.qcd");
    auto set = [](const char16_t* pKey, const com::tav::quor::orv::Any& rValue)
    { setConfig(u"Office.Tracing/Import/PowerPoint", pKey, rValue); };
    // The name holds a blank and an ampersand, so it has to be escaped as a URL on the way into
    // the configuration and turned back when the trace is written.
    const std::string aTrace = maDir + "/trace & one.xml";
    OUString aTraceUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aTrace), aTraceUrl);
    const std::string aDeck = maDir + "/deck.ppt";
    poi({"write", aDeck, "2"});
    // A new document and a new filter for each run, over the same address. The address has an
    // ampersand and escaped brackets, so the trace must escape it once for XML and must not decode
    // it.
    auto import = [&](const std::vector<sal_uInt8>& rFile)
    {
        TestShell aShell;
        QfxMedium aMedium(u"file:///decks/talk&one%20%3C1%3E.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        return aFilter.ImportFromBytes(rFile);
    };
    const char* pRead = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.tag, root.get('DocumentURL'))
for e in root:
    print(e.tag, e.get('Kind'), e.get('Number'), (e.text or '').strip())
)";

    // Nothing is set yet, not even a path. The import itself has to work the same with and without
    // a trace.
    EXPECT_TRUE(import(readBytes(aDeck)));
    set(u"Path", com::tav::quor::orv::Any(aTraceUrl));
    EXPECT_TRUE(import(readBytes(aDeck)));
    // Covers both runs so far, the one without a path and the one with a path but not switched on.
    EXPECT_FALSE(fs::exists(aTrace)) << "the trace is off as the office comes";

    set(u"On", com::tav::quor::orv::Any(true));
    EXPECT_TRUE(import(readBytes(aDeck)));
    std::string aOut;
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pRead, aTrace}, &aOut), 0) << aOut;
    // The trace is parsed by an XML reader rather than searched as text, so it must be well
    // formed, and the address must come back exactly as it was given.
    EXPECT_EQ(aOut, "Document file:///decks/talk&one%20%3C1%3E.ppt\n"
                    "Page master 1 \n"
                    "Page slide 1 \n"
                    "Page slide 2 \n");
    // A damaged file: the trace says why it failed, and replaces the one before.
    EXPECT_FALSE(import(std::vector<sal_uInt8>(600, 'x')));
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pRead, aTrace}, &aOut), 0) << aOut;
    // Only the beginning of the reason is fixed here; a longer message after "no compound file" is
    // accepted.
    const std::string aHead =
        "Document file:///decks/talk&one%20%3C1%3E.ppt\nFailure None None no compound file";
    EXPECT_EQ(aOut.substr(0, aHead.size()), aHead) << aOut;
    // Two lines are the document and the failure. One more would mean that an entry of the trace
    // before was kept.
    EXPECT_EQ(std::count(aOut.begin(), aOut.end(), '\n'), 2) << "no page of it: " << aOut;

    set(u"On", com::tav::quor::orv::Any(false));
    // The old trace has to go first; otherwise the check below would find the file of the last
    // run.
    fs::remove(aTrace);
    EXPECT_TRUE(import(readBytes(aDeck)));
    EXPECT_FALSE(fs::exists(aTrace)) << "switched off again";
    // The configuration's folder is removed with the test, so the process must let go of it here.
    utl::ConfigManager::SetConfigurationProvider({});
}

// Each case breaks one rule of the format and names the words that the reason must contain. The
// test then asks for the same outcome each time: a refusal, the right error code and a document
// without pages.
TEST_F(PptImportTest, DamagedFilesLoadNothingAndSayWhy)
{
    // The sound hand-made file first: the cases below break one rule each.
    {
        // If the unbroken file did not load, the refusals below would prove nothing about the rule
        // that each case breaks.
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        ASSERT_TRUE(aFilter.ImportFromBytes(Handmade().File())) << s(aFilter.GetFailure());
        EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1);
    }
    const std::string aPoiFile = maDir + "/small.ppt";
    poi({"write", aPoiFile, "1"});
    // Read once; one of the cases below captures it by reference and cuts it in half.
    const std::vector<sal_uInt8> aPoi = readBytes(aPoiFile);

    // The file is made by a function and not stored ready, so each case keeps the steps that break
    // it beside its name and builds them only when its turn comes.
    struct Case
    {
        const char* pWhat;
        std::function<std::vector<sal_uInt8>()> aMake;
        const char* pReason;
        // Most damage gives the general error. The encrypted file has a code of its own, so that
        // the two can be told apart.
        sal_uInt32 nError;
    };
    const sal_uInt32 FAILED = qd::ERR_PRESENTATION_IMPORT_FAILED;
    const Case aCases[] = {
        {"no compound file", [] { return std::vector<sal_uInt8>(600, 'x'); }, "no compound file",
         FAILED},
        {"a POI file cut in half",
         [&] { return std::vector<sal_uInt8>(aPoi.begin(), aPoi.begin() + aPoi.size() / 2); },
         "no compound file", FAILED},
        {"no presentation stream",
         []
         {
             QotStorage a;
             a.OpenQotStream(u"Other")->SetData({1, 2, 3});
             return a.GetBytes();
         },
         "PowerPoint Document", FAILED},
        {"encrypted",
         []
         {
             Handmade h;
             // A different token in the "Current User" stream is all that marks the file as
             // encrypted; the records in it are the ordinary ones.
             h.nToken = 0xF3D1C4DF;
             return h.File();
         },
         "encrypted", qd::ERR_PRESENTATION_ENCRYPTED},
        {"a cycle of user edits",
         []
         {
             Handmade h;
             h.nLastEdit = 1; // the edit names itself as the one before
             return h.File();
         },
         "cycle", FAILED},
        {"a child longer than its parent",
         []
         {
             Handmade h;
             // Byte 4 is the lowest byte of the record's length. It turns 48 into 255, while only
             // 104 bytes follow the slide's header in the stream.
             h.aSlide[4] = 0xFF; // the slide record claims more than the stream has
             return h.File();
         },
         "longer than its parent", FAILED},
        {"an absurd persist count",
         []
         {
             Handmade h;
             // The entry promises 4095 offsets and holds one, so the reader has to compare the
             // count with the length of the record before it reads them.
             h.aDirectory = rec(0, 0x1772, u32({1u | 4095u << 20, 0}));
             return h.File();
         },
         "persist directory entry", FAILED},
        {"a persist offset past the end",
         []
         {
             Handmade h;
             // The count is right here and the second offset is not: it lies far past the end of
             // the stream.
             h.aDirectory = rec(0, 0x1772, u32({1u | 2u << 20, 0, 0x7FFFFFF0}));
             return h.File();
         },
         "past the end", FAILED},
        {"the document record missing",
         []
         {
             Handmade h;
             // The low byte of the type changes 0x03E8 into 0x0301. The record still has its place
             // and its length, so only its kind is wrong.
             h.aDocument[2] = 0x01; // another record type
             return h.File();
         },
         "document record", FAILED},
        {"a text reference to nothing",
         []
         {
             // The slide list holds a single text, number 0, and the shape refers to number 7.
             Handmade h;
             const auto aShape = rec(0xF, 0xF004,
                                     cat({rec(0x0CA2, 0xF00A, u32({1025, 0})),
                                          rec(0xF, 0xF00D, rec(0, 0x0F9E, u32({7})))}));
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aShape)))}));
             return h.File();
         },
         "does not have", FAILED},
        {"a click's record longer than its interaction",
         []
         {
             Handmade h;
             // The interaction holds 8 bytes; its atom claims 16 after its header.
             auto aInfo = rec(0xF, 0x0FF2, rec(0, 0x0FF3, {}));
             // Byte 12 is the low byte of the inner record's length, after eight bytes of outer
             // header and four of the inner one.
             aInfo[12] = 16;
             const auto aShape =
                 rec(0xF, 0xF004,
                     cat({rec(0x0012, 0xF00A, u32({1025, 0})),
                          rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02}),
                          rec(0xF, 0xF011, aInfo)}));
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aShape)))}));
             return h.File();
         },
         "longer than its parent", FAILED},
        {"background properties counting past their record",
         []
         {
             Handmade h;
             // 100 properties claimed, one there.
             const auto aShape = rec(0xF, 0xF004,
                                     cat({rec(0x0012, 0xF00A, u32({1024, 0xC00})),
                                          rec(0x0643, 0xF00B, {0x81, 0x01, 0x20, 0x40, 0x60, 0})}));
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, aShape))}));
             return h.File();
         },
         "count more than their record holds", FAILED},
        {"an animation record longer than its parent",
         []
         {
             Handmade h;
             // The time node's atom claims 64 bytes; its container holds 40.
             auto aNode = rec(0xF, 0xF144, rec(0, 0xF127, u32({0, 0, 0, 0, 0, 0, 0, 0})));
             // The same place, byte 12: the inner length goes from 32 to 64, past the 40 bytes
             // that the container holds.
             aNode[12] = 64;
             h.aSlide = withAnimationTree(aNode);
             return h.File();
         },
         "longer than its parent", FAILED},
        {"animation records nested without end",
         []
         {
             Handmade h;
             std::vector<sal_uInt8> aNest = rec(0, 0xF127, u32({0, 0, 0, 0, 0, 0, 0, 0}));
             // Every record is well formed and fits its parent; the depth alone is wrong. Seventy
             // containers show that the reader stops at a limit of its own instead of following
             // the nesting down.
             for (int i = 0; i < 70; ++i)
                 aNest = rec(0xF, 0xF144, aNest);
             h.aSlide = withAnimationTree(aNest);
             return h.File();
         },
         "nested too deeply", FAILED},
        {"an effect's record longer than its animation information",
         []
         {
             Handmade h;
             auto aInfo = rec(0xF, 0x1014, rec(0, 0x0FF1, std::vector<sal_uInt8>(28, 1)));
             // The inner length goes from 28 to 40, more than the information that surrounds the
             // atom holds.
             aInfo[12] = 40; // the atom claims more than the information holds
             const auto aShape =
                 rec(0xF, 0xF004,
                     cat({rec(0x0012, 0xF00A, u32({1025, 0})),
                          rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02}),
                          rec(0xF, 0xF011, aInfo)}));
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aShape)))}));
             return h.File();
         },
         "longer than its parent", FAILED},
        {"an object's storage claiming more than its data unpack to",
         [] {
             // Instance 1 marks a packed storage whose first word is the size once unpacked. Here
             // it claims about two gigabytes for eight bytes of data, which must be refused for
             // the size.
             return withOleObject(rec(0x10, 0x1011, cat({u32({0x7FFFFFF0}), u32({0, 0})})));
         },
         "bytes unpacked", FAILED},
        {"an object's storage that does not unpack",
         [] {
             // The claimed size, 600, is reasonable, and the bytes after it are no packed data, so
             // the failure comes from the unpacking itself.
             return withOleObject(rec(0x10, 0x1011, cat({u32({600}), u32({1, 2, 3})})));
         },
         "does not unpack", FAILED},
        {"an object's storage that is no compound file",
         [] { return withOleObject(rec(0, 0x1011, std::vector<sal_uInt8>(600, 'x'))); },
         "storage is no compound file", FAILED},
        {"an object naming a storage that is not stored",
         [] { return withOleObject(rec(0, 0x1011, {}), 9); }, "is not stored", FAILED},
        {"a macro project naming a slide", [] { return withMacroProject(rec(0, 0x1011, {}), 2); },
         "the macro project has no storage record", FAILED},
        {"a macro project that does not unpack",
         [] {
             // The same bytes as for the embedded object above, reached through the macro project:
             // the reason has to name the project.
             return withMacroProject(rec(0x10, 0x1011, cat({u32({600}), u32({1, 2, 3})})));
         },
         "the macro project's storage does not unpack", FAILED},
        {"a master text style of nine levels",
         [] {
             // The record begins with its number of levels in two bytes, here 9, and nothing
             // follows. The count must be refused before a level is read.
             return withMaster(rec(0, 0x0FA3, {9, 0}));
         },
         "9 levels", FAILED},
        {"a master text style cut short",
         [] {
             // One level whose mask has all its bits set and thus claims its properties, but the
             // record ends right after the mask.
             return withMaster(rec(0, 0x0FA3, {1, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
         },
         "past", FAILED},
    };
    // A new shell for each case, so that pages which one damaged file left behind could not be
    // taken for those of another.
    for (const Case& c : aCases)
    {
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        EXPECT_FALSE(aFilter.ImportFromBytes(c.aMake())) << c.pWhat;
        EXPECT_NE(s(aFilter.GetFailure()).find(c.pReason), std::string::npos)
            << c.pWhat << ": " << s(aFilter.GetFailure());
        EXPECT_EQ(aFilter.GetError(), c.nError) << c.pWhat;
        // The refusal alone is not enough: nothing of the file may stay in the document, not even
        // pages made before the damage was found.
        EXPECT_EQ(aShell.aDoc.GetPageCount(), 0) << c.pWhat;
    }
    {
        // A presentation without slides gives one title slide and its notes page.
        Handmade h;
        // The document has its sizes and no list of slides. The default slide record is still in
        // the stream, but nothing lists it, so it must not turn up.
        h.aDocument = rec(0xF, 0x03E8, rec(1, 0x03E9, u32({5760, 4320, 4320, 5760})));
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
        ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1);
        EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_NOTES), 1);
        EXPECT_EQ(aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_TITLE);
    }
    // Every cut of the sound hand-made stream is refused or read, never read past.
    const std::vector<sal_uInt8> aMain = Handmade().Main();
    for (std::size_t n = 0; n < aMain.size(); n += 7)
    {
        Handmade h;
        // The length is captured by value. The cut happens after the offsets were taken, so
        // "Current User" still names the edit at 192, also where the stream ends before it.
        h.aAfter = [n](std::vector<sal_uInt8>& r) { r.resize(n); };
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        const bool bLoaded = aFilter.ImportFromBytes(h.File());
        // The cuts are not asked to fail: the rule is that pages are there exactly when the import
        // says that it loaded.
        EXPECT_EQ(aShell.aDoc.GetPageCount() != 0, bLoaded) << "cut at " << n;
    }
}

// The view a file was last shown in sets the visible area (the notes page for the notes views),
// the page kind, edit mode and selected page of the document's first frame view (made when the
// document has none), and for the outline and slide sorter the medium's view id; POI writes the
// last view type and reads back what it wrote.
TEST_F(PptImportTest, TheLastViewOfTheFileIsTheViewItOpensIn)
{
    // Catches the visible area that the import hands to the shell; it is not kept in the document,
    // so the test has no other place to read it from.
    struct ViewedShell : TestShell
    {
        Rectangle aVisArea;
        void SetVisArea(const Rectangle& rArea) override { aVisArea = rArea; }
    };
    struct Case
    {
        short nType;
        const char* pWant; // visible area; page kind, edit mode, selected page; view id
    };
    // 10 by 7.5 inches for the slides, 8 by 10 for the notes, in 1/100 mm
    const Case aCases[] = {
        {1, "25400x19050 kind 0 mode 0 page 0 id none"},
        {2, "25400x19050 kind 0 mode 1 page 0 id none"},
        {3, "20320x25400 kind 1 mode 0 page 0 id none"},
        {4, "25400x19050 kind 2 mode 0 page 0 id none"},
        {5, "20320x25400 kind 1 mode 1 page 0 id none"},
        {7, "25400x19050 kind 0 mode 0 page 0 id 3"},
        {8, "25400x19050 kind 0 mode 0 page 0 id 2"},
        {10, "25400x19050 kind 0 mode 1 page 1 id none"},
    };
    // Each view type gets its own file, written by POI, and its own shell. The expected string
    // covers the visible area, the frame view and the item of the medium at once.
    for (const Case& c : aCases)
    {
        const std::string aFile = maDir + "/view" + std::to_string(c.nType) + ".ppt";
        poi({"lastview", aFile, std::to_string(c.nType)});
        ASSERT_EQ(poi({"lastviewinfo", aFile}),
                  "view " + std::to_string(c.nType) + " slide 720x540 notes 576x720\n");
        ViewedShell aShell;
        // Half the documents come with a frame view already, showing another page.
        const bool bHadOne = c.nType % 2 == 0;
        if (bHadOne)
        {
            aShell.aDoc.AppendFrameView(std::make_unique<qd::FrameView>(&aShell.aDoc));
            // Page 5 is in none of the expected results, so a view that the import left as it was
            // would show up.
            aShell.aDoc.GetFrameView(0)->SetSelectedPage(5);
        }
        // The medium gets an item set, since the view id for the outline and the slide sorter is
        // put there; without a set there would be nothing to look it up in.
        QfxMedium aMedium(OUString::fromUtf8(aFile), STREAM_STD_READ, false, nullptr,
                          new QfxAllItemSet(aShell.aDoc.GetItemPool()));
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        ASSERT_TRUE(aFilter.ImportDocument()) << s(aFilter.GetFailure());
        ASSERT_EQ(aShell.aDoc.GetFrameViewCount(), 1u) << "view type " << c.nType;
        const qd::FrameView& rView = *aShell.aDoc.GetFrameView(0);
        // False asks for the item in this set alone and not in a parent. A null pointer means that
        // the import left the choice of the view open.
        const auto* pViewId = aMedium.GetItemSet()->GetItem<QfxUInt16Item>(qd::SID_VIEW_ID, false);
        std::ostringstream aSeen;
        // 576 by 720 points for the notes are 20320 by 25400 in 1/100 mm, and 720 by 540 for the
        // slides are 25400 by 19050. The area is expected to start at 0, 0.
        aSeen << aShell.aVisArea.Left() << "," << aShell.aVisArea.Top() << " "
              << aShell.aVisArea.GetWidth() << "x" << aShell.aVisArea.GetHeight() << " kind "
              << rView.GetPageKind() << " mode " << rView.GetEditModeOfPageKind(rView.GetPageKind())
              << " page " << rView.GetSelectedPage() << " id "
              << (pViewId ? std::to_string(pViewId->GetValue()) : "none");
        EXPECT_EQ(aSeen.str(), std::string("0,0 ") + c.pWant) << "view type " << c.nType;
    }
}

// The document shell's load of a file its medium names a binary presentation.
bool convertFromPpt(qd::DrawDocShell& rShell, const std::string& rPath)
{
    // The entry's name is what tells the shell that the file is a binary presentation. The entry
    // is declared before the medium, which is given its address, and so lives longer than it.
    QfxFilter aFilterEntry(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
    QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_STD_READ, false, &aFilterEntry);
    return rShell.ConvertFrom(aMedium);
}

// Loaded by the document shell, a file last shown in its notes view names that view in the
// document's view data, which the window opened on it starts from, and the shell's visible
// area is the notes page.
TEST_F(PptImportTest, AFileLastShownInItsNotesViewOpensThere)
{
    const std::string aFile = maDir + "/notesview.ppt";
    poi({"lastview", aFile, "3"});
    // The factory is one for the whole process. It is changed before the shell is used and set
    // back at the end of the test, after the block has destroyed the shell.
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    {
        qd::DrawDocShell aShell;
        ASSERT_TRUE(convertFromPpt(aShell, aFile)) << aShell.GetError();
        const Rectangle aArea = aShell.GetVisArea(1); // the content
        EXPECT_EQ(aArea, Rectangle(Point(0, 0), Size(20320, 25400)));
        ASSERT_EQ(aShell.GetDoc()->GetFrameViewCount(), 1u);
        // The model is asked for its view data as a window would ask, so the test does not look at
        // the frame view's own members.
        const rtl::Reference<QdXBrevantDocument> xModel =
            QdXBrevantDocument::GetDocumentObjectOfModel(*aShell.GetDoc());
        ASSERT_TRUE(xModel.is());
        const auto aViews = xModel->GetViewDataSequences();
        ASSERT_EQ(aViews.size(), 1u);
        // The sequence is a list of names and values without a promised order, so the entry is
        // searched by its name.
        const auto it = std::find_if(aViews[0].begin(), aViews[0].end(),
                                     [](const auto& r) { return r.Name == u"PageKind"; });
        ASSERT_NE(it, aViews[0].end());
        // Kind 1 is the notes page, the same number that the table of view types above expects for
        // type 3.
        EXPECT_EQ(it->Value, com::tav::quor::orv::Any(sal_Int16(1)));
    }
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

// The load by way of the shell, with the filter taken from the medium's entry. A good file must
// fill the document; a damaged one must leave the shell with the import's error and the document
// without slides.
TEST_F(PptImportTest, DocumentShellLoadsByFilterName)
{
    const std::string aFile = maDir + "/talk.ppt";
    poi({"write", aFile, "2"});
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    {
        qd::DrawDocShell aShell;
        ASSERT_TRUE(convertFromPpt(aShell, aFile)) << aShell.GetError();
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 2);
        // The second slide is checked and not the first, so that a load that stopped after one
        // page would fail here.
        const OutlinerParaObject* pTitle = aShell.GetDoc()
                                               ->GetQdPage(1, PK_STANDARD)
                                               ->GetPresObj(PRESOBJ_TITLE)
                                               ->GetOutlinerParaObject();
        ASSERT_TRUE(pTitle);
        EXPECT_EQ(s(pTitle->GetTextObject().GetText(0)), "Only a title");
    }
    {
        // A damaged file: the shell's error, no pages.
        std::ofstream(maDir + "/bad.ppt") << "not a presentation";
        qd::DrawDocShell aShell;
        EXPECT_FALSE(convertFromPpt(aShell, maDir + "/bad.ppt"));
        EXPECT_EQ(aShell.GetError(), qd::ERR_PRESENTATION_IMPORT_FAILED);
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 0);
    }
    // Back to the factory that reads packages; the tests after this one rely on it.
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

// What the desktop does with a file its type detection names a binary presentation: the
// model's load with the URL and the filter name.
TEST_F(PptImportTest, TheModelLoadsABinaryPresentationByURLAndFilterName)
{
    namespace beans = com::tav::quor::beans;
    // Goes the way of the desktop: a file URL and a filter name in a sequence of properties,
    // handed to the model's load. That call reports failure by throwing, so the callers catch an
    // exception instead of reading a result.
    const auto load =
        [](qd::DrawDocShell& rShell, const std::string& rPath, const OUString& rFilter)
    {
        OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aURL);
        beans::PropertyValue aArgs[2];
        aArgs[0].Name = u"URL";
        aArgs[0].Value <<= aURL;
        aArgs[1].Name = u"FilterName";
        aArgs[1].Value <<= rFilter;
        static_cast<QdXBrevantDocument*>(rShell.GetBaseModel())
            ->load(com::tav::quor::orv::Sequence<beans::PropertyValue>(aArgs, 2));
    };
    const std::string aFile = maDir + "/byurl.ppt";
    poi({"write", aFile, "3"});
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    {
        qd::DrawDocShell aShell;
        // Without the catch the exception would end the test without its message; this way the
        // reason is printed.
        try
        {
            load(aShell, aFile, u"MS PowerPoint 97");
        }
        catch (const com::tav::quor::orv::Exception& e)
        {
            FAIL() << s(e.Message);
        }
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 3);
        // A document that was just loaded must not ask to be saved.
        EXPECT_FALSE(aShell.IsModified());
    }
    {
        // Damaged content under the binary filter's name: a clear refusal, no pages.
        std::ofstream(maDir + "/damaged.ppt") << "not a presentation";
        // One shell goes through three loads: a damaged presentation, a damaged package and a
        // sound file. Each failure must leave a document that the next load can fill.
        qd::DrawDocShell aShell;
        EXPECT_THROW(load(aShell, maDir + "/damaged.ppt", u"MS PowerPoint 97"),
                     com::tav::quor::io::IOException);
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 0);
        // The document stays usable after a failed load, of either kind: its model still
        // holds it, and the next load reads the file.
        std::ofstream(maDir + "/damaged.odp") << "not a package";
        // An empty filter name, so the file is read as a package and not by the binary filter.
        EXPECT_THROW(load(aShell, maDir + "/damaged.odp", OUString()),
                     com::tav::quor::io::IOException);
        // An assertion, because the load that follows goes through this same link from the model
        // to its document.
        ASSERT_EQ(static_cast<QdXBrevantDocument*>(aShell.GetBaseModel())->GetDoc(),
                  aShell.GetDoc());
        try
        {
            load(aShell, aFile, u"MS PowerPoint 97");
        }
        catch (const com::tav::quor::orv::Exception& e)
        {
            FAIL() << s(e.Message);
        }
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 3);
    }
    {
        // A filter of a format the document does not read is refused before the file is read.
        qd::DrawDocShell aShell;
        // The file itself is sound, so the refusal can come only from the unknown name. It has
        // another exception type than damaged content has.
        EXPECT_THROW(load(aShell, aFile, u"some other format"),
                     com::tav::quor::lang::IllegalArgumentException);
    }
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace orvns = com::tav::quor::orv;
using NodeRef = orvns::Reference<animations::XAnimationNode>;

// A short name for the library's helper, since the tests below walk the animation trees through it
// again and again.
std::vector<NodeRef> childrenOf(const NodeRef& xNode)
{
    return odfio::GetChildNodes(xNode);
}

// Looks up one entry of the node's user data by its name. A name that is not there gives an Any
// without a value, which textOf writes as "void".
orvns::Any userDataOf(const NodeRef& xNode, const char16_t* pName)
{
    for (const beans::NamedValue& r : xNode->getUserData())
        if (r.Name == pName)
            return r.Value;
    return {};
}

// Turns a value of an animation into text for the comparisons. The order of the attempts matters:
// text first, then booleans and 32-bit numbers by their exact type, then other numbers as a
// double. No value gives "void" and an unknown type "?".
std::string textOf(const orvns::Any& rValue)
{
    OUString a;
    double f = 0.0;
    bool b = false;
    if (rValue >>= a)
        return s(a);
    // The type is checked before the value is taken, so that a number is never printed as true or
    // false.
    if (rValue.getValueTypeClass() == orvns::TypeClass_BOOLEAN && (rValue >>= b))
        return b ? "true" : "false";
    // colours, in full
    if (sal_Int32 n = 0; rValue.getValueTypeClass() == orvns::TypeClass_LONG && (rValue >>= n))
        return std::to_string(n);
    if (rValue >>= f)
    {
        // A stream prints six significant digits, which is enough for times and factors. A colour
        // such as 16744448 would come out as 1.67444e+07, which is why 32-bit numbers are handled
        // before this.
        std::ostringstream o;
        o << f;
        return o.str();
    }
    return rValue.hasValue() ? "?" : "void";
}

// A preset is found by its class and number together. A number that has no name in its class gets
// one built from both, such as ppt_entrance_32.
TEST(PptPresetNames, NamesAndSubTypesByNumber)
{
    struct Case
    {
        sal_Int32 nClass, nId, nSubType;
        const char *pPreset, *pSubType;
    };
    // The same sub type number reads differently under different presets: 10 is "across" for the
    // checkerboard, and 4 stays "4" for the wheel, where it is a count. Motion paths keep the
    // plain number, so 528 has a name under class 1 and none under class 4.
    const Case aCases[] = {
        {1, 22, 8, "lmx-entrance-wipe", "from-left"},
        {2, 5, 5, "lmx-exit-checkerboard", "downward"},
        {2, 5, 10, "lmx-exit-checkerboard", "across"},
        {2, 5, 1, "lmx-exit-checkerboard", "from-top"},
        {1, 21, 4, "lmx-entrance-wheel", "4"},
        {3, 8, 2, "lmx-emphasis-spin", "2"},
        {1, 32, 16, "ppt_entrance_32", "in"},
        {1, 18, 12, "lmx-entrance-diagonal-squares", "left-to-bottom"},
        {1, 18, 16, "lmx-entrance-diagonal-squares", "in"},
        {1, 10, 7, "lmx-entrance-fade-in", "7"},
        {2, 17, 10, "lmx-exit-collapse", "across"},
        {4, 5, 528, "lmx-motionpath-5-point-star", "528"},
        {4, 64, 1, "lmx-motionpath-up", "1"},
        {4, 65, 1, "ppt_motionpath_65", "1"},
        {5, 3, 1, "ppt_oleaction_3", "1"},
        {0, 7, 1, "ppt_7", "1"},
        {1, 1, 528, "lmx-entrance-appear", "in-from-screen-center"},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(s(qd::ppt::PresetName(c.nClass, c.nId)), c.pPreset) << c.nClass << "/" << c.nId;
        // Here the order is preset, sub type, class, while the function above takes the class
        // first; with three plain integers the compiler does not notice a mix-up.
        EXPECT_EQ(s(qd::ppt::PresetSubTypeName(c.nId, c.nSubType, c.nClass)), c.pSubType)
            << c.nClass << "/" << c.nId << "/" << c.nSubType;
    }
}

// The function changes the value in place and returns whether it did. Each case gives the
// conversion, the value before, the expected answer and the value after; a value that is left
// alone must come back unchanged.
TEST(PptAnimationValues, ConvertedAsTheComponentModelKeepsThem)
{
    namespace drawing = com::tav::quor::drawing;
    namespace awt = com::tav::quor::awt;
    const auto str = [](const char* p) { return orvns::Any(OUString::fromUtf8(p)); };
    struct Case
    {
        qd::ppt::ValueConversion eConversion;
        orvns::Any aIn;
        bool bConverted;
        orvns::Any aOut;
    };
    using VC = qd::ppt::ValueConversion;
    // Some rows show the limits: a colour channel keeps its low eight bits, so rgb(511,384,256)
    // equals rgb(255,128,0); an angle is cut and not rounded, 90.7 becoming 90 and -45.2 becoming
    // -45; a colour by name and a number where a text is expected are left alone.
    const Case aCases[] = {
        {VC::PositionX, str("#ppt_x+ppt_w*0.5"), true, str("x+width*0.5")},
        {VC::Height, str("1.5,ppt_h"), true, str("1.5,height")},
        {VC::PositionY, str("0.25"), false, str("0.25")},
        {VC::PositionY, orvns::Any(0.25), false, orvns::Any(0.25)},
        {VC::FillColor, str("#ff8000"), true, orvns::Any(sal_Int32(0xFF8000))},
        {VC::LineColor, str("rgb(255,128,0)"), true, orvns::Any(sal_Int32(0xFF8000))},
        {VC::CharColor, str("rgb(511,384,256)"), true, orvns::Any(sal_Int32(0xFF8000))},
        {VC::DimColor, str("hsl(255,255,128)"), true,
         orvns::Any(orvns::Sequence<double>{360.0, 1.0, 128.0 / 255.0})},
        {VC::FillColor, str("blue"), false, str("blue")},
        {VC::Rotate, str("45.5deg"), true, orvns::Any(45.5)},
        {VC::FillStyle, str("solid"), true, orvns::Any(drawing::FillStyle_SOLID)},
        {VC::FillStyle, str("gradient"), true, orvns::Any(drawing::FillStyle_NONE)},
        {VC::LineStyle, str("true"), true, orvns::Any(drawing::LineStyle_SOLID)},
        {VC::CharRotation, str("90.7"), true, orvns::Any(sal_Int16(90))},
        {VC::CharRotation, orvns::Any(-45.2), true, orvns::Any(sal_Int16(-45))},
        {VC::CharWeight, str("bold"), true, orvns::Any(float(150.0))},
        {VC::CharWeight, str("normal"), true, orvns::Any(float(100.0))},
        {VC::CharUnderline, str("true"), true, orvns::Any(sal_Int16(1))},
        {VC::CharFontName, str("Arial"), false, str("Arial")},
        {VC::CharHeight, str("24"), true, orvns::Any(float(24.0))},
        {VC::Opacity, str("0.5"), true, orvns::Any(float(0.5))},
        {VC::CharPosture, str("italic"), true, orvns::Any(awt::FontSlant_ITALIC)},
        {VC::Visibility, str("visible"), true, orvns::Any(true)},
        {VC::Visibility, str("hidden"), true, orvns::Any(false)},
        {VC::Visibility, orvns::Any(sal_Int32(1)), false, orvns::Any(sal_Int32(1))},
        {VC::None, str("anything"), false, str("anything")},
    };
    for (const Case& c : aCases)
    {
        // A copy, since the conversion writes into it and the message below still needs the
        // original value.
        orvns::Any a = c.aIn;
        EXPECT_EQ(qd::ppt::ConvertAnimationValue(c.eConversion, a), c.bConverted)
            << int(c.eConversion) << " " << textOf(c.aIn);
        EXPECT_EQ(a, c.aOut) << int(c.eConversion) << " " << textOf(c.aIn) << " gave " << textOf(a);
    }
    // Both spellings in one formula, with and without the leading sign. The sign is part of the
    // name and goes away with it.
    OUString aFormula(u"ppt_w*ppt_h+#ppt_y");
    EXPECT_TRUE(qd::ppt::ConvertMeasureNames(aFormula));
    EXPECT_EQ(s(aFormula), "width*height+y");
    OUString aPlain(u"x+1");
    EXPECT_FALSE(qd::ppt::ConvertMeasureNames(aPlain));

    const qd::ppt::TransitionFilter* p = qd::ppt::FindTransitionFilter(u"wipe(right)");
    ASSERT_TRUE(p);
    EXPECT_EQ(std::tuple(p->nType, p->nSubtype, p->bDirection), std::tuple(1, 1, false));
    // The assignment is inside the assertion on purpose: the pointer is moved to the next filter
    // and checked before it is used.
    ASSERT_TRUE((p = qd::ppt::FindTransitionFilter(u"image")));
    EXPECT_EQ(std::tuple(p->nType, p->nSubtype, p->bDirection), std::tuple(40, 0, true));
    // The names are compared with their case, so a capital letter finds nothing.
    EXPECT_FALSE(qd::ppt::FindTransitionFilter(u"Wipe(right)"));
}

// The older effect record holds a method and a direction as bytes. The test checks what the class
// makes of them: preset and sub type, special durations, the delay, the start, and how the text is
// taken apart.
TEST(PptOlderEffects, PresetsTimingAndTextFromTheRecord)
{
    struct Case
    {
        sal_uInt8 nBuild, nMethod, nDirection, nSubEffect;
        sal_uInt32 nFlags;
        sal_Int32 nDelay;
        const char *pPreset, *pSubType;
        double fSpecialDuration; // 0: none
        double fDelay;
        sal_Int16 nNodeType, nTextType;
        double fIterationDelay; // 0: none
    };
    // A few rows as examples: flag 0x4 with 1500 ms gives node type 3 and 1.5 seconds; the delay
    // 0x7FFFFFFF counts as none; build type 0 gives no preset at all; method 14 lasts half a
    // second in direction 1 and has no special duration in direction 3.
    const Case aCases[] = {
        {0, 12, 0, 0, 0, 0, "", "", 0, 0, 1, 0, 0},
        {1, 12, 29, 0, 0, 0, "", "", 0, 0, 1, 0, 0},
        {1, 14, 1, 0, 0, 0, "lmx-entrance-flash-once", "", 0.5, 0, 1, 0, 0},
        {1, 14, 3, 0, 0, 0, "lmx-entrance-flash-once", "", 0, 0, 1, 0, 0},
        {1, 6, 0, 0, 0, 0x7FFFFFFF, "lmx-entrance-appear", "", 0, 0, 1, 0, 0},
        {1, 15, 0, 0, 0x4, 1500, "lmx-entrance-appear", "", 0, 1.5, 3, 0, 0},
        {1, 12, 21, 2, 0, 0, "lmx-entrance-zoom", "out-from-screen-center", 0, 0, 1, 2, 0.075},
        {1, 12, 28, 1, 0, 0, "lmx-entrance-spiral-in", "", 0, 0, 1, 1, 0.3},
        {2, 9, 7, 0, 0, 0, "lmx-entrance-diagonal-squares", "right-to-bottom", 0, 0, 1, 0, 0},
        {3, 9, 3, 0, 0, 0, "", "", 0, 0, 1, 0, 0},
        {1, 3, 1, 0, 0, 0, "lmx-entrance-checkerboard", "downward", 0, 0, 1, 0, 0},
        {1, 13, 3, 0, 0, 0, "lmx-entrance-split", "vertical-in", 0, 0, 1, 0, 0},
    };
    for (const Case& c : aCases)
    {
        qd::ppt::AnimationInfo aInfo;
        aInfo.nBuildType = c.nBuild;
        aInfo.nFlyMethod = c.nMethod;
        aInfo.nFlyDirection = c.nDirection;
        aInfo.nSubEffect = c.nSubEffect;
        aInfo.nFlags = c.nFlags;
        aInfo.nDelay = c.nDelay;
        qd::ppt::Ppt97Animation a(aInfo);
        const std::string aWhat = std::to_string(c.nMethod) + "/" + std::to_string(c.nDirection);
        EXPECT_EQ(s(a.GetPresetId()), c.pPreset) << aWhat;
        EXPECT_EQ(s(a.GetPresetSubType()), c.pSubType) << aWhat;
        // Starts at a value that no case expects, so a function that reports success without
        // writing the number would be noticed.
        double f = -1.0;
        EXPECT_EQ(a.GetSpecialDuration(f), c.fSpecialDuration != 0) << aWhat;
        if (c.fSpecialDuration != 0)
        {
            EXPECT_DOUBLE_EQ(f, c.fSpecialDuration) << aWhat;
        }
        EXPECT_DOUBLE_EQ(a.GetDelayTimeInSeconds(), c.fDelay) << aWhat;
        EXPECT_EQ(a.GetEffectNodeType(), c.nNodeType) << aWhat;
        EXPECT_EQ(a.GetTextAnimationType(), c.nTextType) << aWhat;
        EXPECT_EQ(a.GetSpecialTextIterationDelay(f), c.fIterationDelay != 0) << aWhat;
        if (c.fIterationDelay != 0)
        {
            EXPECT_DOUBLE_EQ(f, c.fIterationDelay) << aWhat;
        }
        EXPECT_EQ(a.HasParagraphEffect(), c.nBuild > 1) << aWhat;
        // The build type says how the text comes in: 1 brings the object as a whole, and from 2 on
        // the paragraphs of level 1, 2 and so on, so the level is the type less one.
        EXPECT_EQ(a.GetParagraphLevel(), c.nBuild >= 2 ? c.nBuild - 1 : 0) << aWhat;
    }
    // Appear and random keep animating the shape with its text; the others let go of it.
    for (const auto& [nMethod, bKept] : {std::pair{0, true}, {1, true}, {5, false}})
    {
        qd::ppt::AnimationInfo aInfo;
        aInfo.nBuildType = 1;
        aInfo.nFlyMethod = sal_uInt8(nMethod);
        aInfo.nFlags = qd::ppt::AI_ANIMATE_ASSOCIATED_SHAPE;
        qd::ppt::Ppt97Animation a(aInfo);
        // Asks to let go of the shape. The class decides by the method whether it obeys: methods 0
        // and 1 keep the shape and 5 gives it up.
        a.SetAnimateAssociatedShape(false);
        EXPECT_EQ(a.HasAnimateAssociatedShape(), bKept) << nMethod;
    }
}

// Imports with the office's animation node services, which make the pages' trees.
struct PptAnimationTest : PptImportTest
{
    void SetUp() override
    {
        // The base class goes first, because the folder that it makes is used for the
        // configuration below.
        PptImportTest::SetUp();
        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"libanimcore.so")};
        // Read here, so a derived fixture has to set the flag in its constructor; setting it after
        // this SetUp would come too late.
        if (mbPresets)
            aSetup.configuration =
                OUString::fromUtf8(quortest::OwnConfiguration(
                                       std::filesystem::path(maDir) / "installed", QD_DEFAULTS_DIR)
                                       .string());
        mxContext = office::createOfficeContext(aSetup);
        // The context becomes that of the process, so that code without a context of its own, such
        // as the pages when they make their animation nodes, finds the services.
        office::setProcessComponentContext(mxContext);
    }
    void TearDown() override
    {
        // The process lets go of the context before it is disposed, so nothing can ask a dead
        // context for a service. The base class comes last, as it did the opposite way in SetUp.
        office::setProcessComponentContext({});
        if (orvns::Reference<com::tav::quor::lang::XComponent> x{mxContext, orvns::QUERY}; x.is())
            x->dispose();
        PptImportTest::TearDown();
    }

    // What python3-odf reads of the saved main sequences: each effect with its start, preset
    // and sub type, then each animation below it with its attribute and its target's text.
    static std::string odfEffects(const std::string& rPath)
    {
        // The script first collects the elements that have an id, since an animation names its
        // target by id and the target may stand anywhere in the page. Then it walks the animation
        // elements and prints an effect's line before the lines of what lies below it.
        const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, teletype
from odf.namespaces import ANIMNS, PRESENTATIONNS as P, SMILNS, XMLNS
doc = load(sys.argv[1])
ids = {}
def walk(e):
    if e.nodeType == e.ELEMENT_NODE:
        i = e.attributes.get((XMLNS, 'id'))
        if i is not None:
            ids[i] = e
        for c in e.childNodes:
            walk(c)
walk(doc.presentation)
def show(e, depth):
    for c in e.childNodes:
        if c.nodeType != c.ELEMENT_NODE or c.qname[0] != ANIMNS:
            continue
        kind = c.attributes.get((P, 'node-type'))
        if kind in ('on-click', 'with-previous', 'after-previous'):
            print('effect', kind, c.attributes.get((P, 'preset-id')), c.attributes.get((P, 'preset-sub-type')), c.attributes.get((P, 'preset-class')), c.attributes.get((SMILNS, 'begin')))
        elif c.attributes.get((SMILNS, 'targetElement')) is not None:
            t = ids.get(c.attributes.get((SMILNS, 'targetElement')))
            print(' ', c.qname[1], c.attributes.get((SMILNS, 'attributeName')), c.attributes.get((SMILNS, 'to')), c.attributes.get((SMILNS, 'dur')), t.qname[1] if t else None, teletype.extractText(t) if t else '')
        show(c, depth + 1)
for page in doc.getElementsByType(draw.Page):
    print('page', page.getAttribute('name'))
    show(page, 0)
)";
        return pythonOdf(pScript, rPath);
    }

    orvns::Reference<orvns::XComponentContext> mxContext;
    // With the module's configuration, so that the effect preset catalogue loads.
    bool mbPresets = false;
};

// The catalogue of effect presets is made once a process.
struct PptPresetEffectsTest : PptAnimationTest
{
    // Set in the constructor, which runs before SetUp, where the flag is read.
    PptPresetEffectsTest() { mbPresets = true; }
    void SetUp() override
    {
        PptAnimationTest::SetUp();
        // An earlier test may have made it without the module's configuration: empty then.
        if (qd::CustomAnimationPresets& rPresets = qd::CustomAnimationPresets::GetInstance();
            rPresets.GetEntrancePresets().empty())
            rPresets.LoadCatalogue();
    }
};

// Runs without the preset catalogue, so each effect is made in its bare form. The test checks the
// order, the start, the delay, the dimming after the effect and the taking apart of the text.
TEST_F(PptAnimationTest, OlderEffectsAsPoiWritesThemJoinTheMainSequence)
{
    const std::string aFile = maDir + "/effects.ppt";
    poi({"effects", aFile});
    // POI reads the records back as written: the boxes' order numbers, delays and starts.
    ASSERT_EQ(poi({"effectinfo", aFile}),
              "Box 1 order 2 delay 1500 automatic true dim fe0000ff\n"
              "Box 2 order 1 delay 2147483647 automatic false dim fe0000ff\n"
              "Box 3 order 3 delay 0 automatic false dim fe0000ff\n"
              "Box 4 order 4 delay 0 automatic false dim fe0000ff\n"
              "Box 5 order 5 delay 250 automatic false dim fe0000ff\n");
    // The five boxes come in with order numbers that differ from their order on the slide. The
    // sequence must follow the numbers, so Box 2 goes before Box 1.
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    const auto pSequence = pSlide->getMainSequence();
    // In order number order; Box 3 has no effect and Box 4 a direction no preset has.
    std::ostringstream aSeen;
    for (const qd::CustomAnimationEffectPtr& p : pSequence->getSequence())
    {
        // The effect knows its target as a component object, the page its drawing objects. The two
        // are matched through their XInterface references, whose equality means that they are the
        // same object.
        QdrObject* pObj = nullptr;
        for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
            if (orvns::Reference<orvns::XInterface>(p->getTargetShape(), orvns::QUERY) ==
                pSlide->GetObj(n)->getOrvShape())
                pObj = pSlide->GetObj(n);
        ASSERT_TRUE(pObj);
        // Stays 0 where the effect has no colour to dim to, which is how "dim 0" gets into the
        // expected text.
        sal_Int32 nDim = 0;
        p->getDimColor() >>= nDim;
        aSeen << s(pObj->GetOutlinerParaObject()->GetTextObject().paras()[0].aText) << " "
              << s(p->getPresetId()) << " type " << p->getNodeType() << " begin " << p->getBegin()
              << " duration " << p->getDuration() << " after " << p->hasAfterEffect() << "/"
              << p->getAfterEffectOnNext() << " dim " << std::hex << nDim << std::dec << " iterate "
              << p->getIterateType() << "/" << p->getIterateInterval() << "\n";
    }
    // Box 2 has the delay 2147483647, which stands for none, so it begins at 0. Box 1 starts by
    // itself after 1500 ms, hence type 3 and 1.5. The file's colour fe0000ff has its red in the
    // low byte and becomes ff0000.
    EXPECT_EQ(aSeen.str(),
              "Box 2 lmx-entrance-flash-once type 1 begin 0 duration 0.5 after 1/0 dim ff0000 "
              "iterate 0/0\n"
              "Box 1 lmx-entrance-fly-in type 3 begin 1.5 duration 0.001 after 0/0 dim 0 "
              "iterate 0/0\n"
              "Box 5 lmx-entrance-wipe type 1 begin 0.25 duration 0.001 after 1/1 dim 0 "
              "iterate 2/0.075\n");

    const std::string aOdp = maDir + "/effects.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    EXPECT_EQ(odfEffects(aOdp), "page page1\n"
                                "effect on-click lmx-entrance-flash-once None entrance 0s\n"
                                "  set visibility visible 0.5s frame Box 2\n"
                                "  animateColor DimColor #ff0000 0.001s frame Box 2\n"
                                "effect after-previous lmx-entrance-fly-in from-right entrance "
                                "1.5s\n"
                                "  set visibility visible 0.001s frame Box 1\n"
                                "effect on-click lmx-entrance-wipe from-left entrance 0.25s\n"
                                // by letter: the effect iterates over its target; hidden at
                                // the next click
                                "  set visibility hidden 0.001s frame Box 5\n");
}

// The same file as in the test before, now with the catalogue loaded. The effects must take over
// the parts of their templates, such as the moves in x and y of the fly-in, and keep the start,
// the direction and the delay of the file.
TEST_F(PptPresetEffectsTest, OlderEffectsTakeTheirPresetsTemplates)
{
    // Without the presets the effects would be built as in the test above, and the comparison
    // below would fail without saying why.
    ASSERT_TRUE(qd::CustomAnimationPresets::GetInstance().FindPresetById(u"lmx-entrance-fly-in"))
        << "the installed effect presets were not found";
    const std::string aFile = maDir + "/effects.ppt";
    poi({"effects", aFile});
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    // The preset's only variant (flash once, taken to the file's half second, its parts
    // scaled alike) and the variant of the file's direction (fly-in from the right); the
    // wipe by letters iterates its template over the text (its parts name no target).
    const std::string aOdp = maDir + "/effects.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    EXPECT_EQ(odfEffects(aOdp), "page page1\n"
                                "effect on-click lmx-entrance-flash-once None entrance 0s\n"
                                "  set visibility visible 5e-04s frame Box 2\n"
                                "  animate opacity 1 0.5s frame Box 2\n"
                                "  animateColor DimColor #ff0000 0.001s frame Box 2\n"
                                "effect after-previous lmx-entrance-fly-in from-right entrance "
                                "1.5s\n"
                                "  set visibility visible 0.001s frame Box 1\n"
                                "  animate x None 0.5s frame Box 1\n"
                                "  animate y None 0.5s frame Box 1\n"
                                "effect on-click lmx-entrance-wipe from-left entrance 0.25s\n"
                                "  set visibility hidden 0.001s frame Box 5\n");
}

// The newer way to store animations is a tree of time nodes beside the shapes. Each node of the
// tree must become a node of the page's animation, and the effects in it must then be found as the
// main sequence.
TEST_F(PptAnimationTest, TimeNodeTreeAsPoiKeepsItBecomesTheMainSequence)
{
    const std::string aFile = maDir + "/timenodes.ppt";
    poi({"timenodes", aFile});
    // POI reads the slide as written, the tree among the slide's records kept as their bytes.
    ASSERT_EQ(poi({"dump", aFile}), "size 720x540\n"
                                    "slide\n"
                                    "text 0 First line\n"
                                    "text 0 Second line\n"
                                    "shape\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // Checked before the next line, so that the test looks at a tree which the import set and not
    // at one made by asking for it.
    ASSERT_TRUE(pSlide->hasAnimationNode());
    const NodeRef xRoot = pSlide->getAnimationNode();
    sal_Int16 nType = 0;
    EXPECT_TRUE(userDataOf(xRoot, u"node-type") >>= nType);
    EXPECT_EQ(nType, 5);
    const auto pSequence = pSlide->getMainSequence();
    // Three effects with one click each; the loop writes each effect and, indented, the animations
    // below it.
    ASSERT_EQ(pSequence->getSequence().size(), 3u);
    std::ostringstream aSeen;
    for (const qd::CustomAnimationEffectPtr& p : pSequence->getSequence())
    {
        const NodeRef& xEffect = p->getNode();
        aSeen << s(p->getPresetId()) << " " << textOf(userDataOf(xEffect, u"preset-sub-type"))
              << " class " << p->getPresetClass() << " type " << p->getNodeType() << "\n";
        for (const NodeRef& xChild : childrenOf(xEffect))
        {
            const orvns::Reference<animations::XAnimate> xAnimate(xChild, orvns::QUERY);
            ASSERT_TRUE(xAnimate.is());
            // The target is either a shape or a paragraph of one. The attempt to read it as a
            // paragraph tells which, and -1 is printed for a whole shape.
            animations::ParagraphTarget aPara;
            const bool bPara = xAnimate->getTarget() >>= aPara;
            aSeen << "  " << xChild->getType() << " " << s(xAnimate->getAttributeName()) << " to "
                  << textOf(xAnimate->getTo()) << " by " << textOf(xAnimate->getBy()) << " dur "
                  << textOf(xChild->getDuration()) << (bPara ? " paragraph " : " shape ")
                  << (bPara ? aPara.Paragraph : -1) << " sub " << xAnimate->getSubItem();
            if (const auto aValues = xAnimate->getValues(); aValues.getLength() == 2)
                aSeen << " values " << textOf(aValues[0]) << ";" << textOf(aValues[1]) << " at "
                      << xAnimate->getKeyTimes()[0] << ";" << xAnimate->getKeyTimes()[1];
            if (const orvns::Reference<animations::XTransitionFilter> xFilter{xChild, orvns::QUERY};
                xFilter.is())
                aSeen << " filter " << xFilter->getTransition() << "/" << xFilter->getSubtype()
                      << " mode " << xFilter->getMode();
            aSeen << "\n";
        }
    }
    // The second animation names its paragraph by the range of text in the file: paragraph 1 is
    // the second line. Its two values y+0.1 and y show the names of the measures already
    // converted.
    EXPECT_EQ(aSeen.str(), "lmx-entrance-fade-in void class 1 type 1\n"
                           "  5 Visibility to true by void dur 0.001 shape -1 sub 0\n"
                           "  4 Y to void by void dur 0.5 paragraph 1 sub 2 values y+0.1;y at 0;1\n"
                           "lmx-emphasis-spin 2 class 3 type 1\n"
                           "  8  to void by 360 dur 2 shape -1 sub 0\n"
                           "lmx-exit-checkerboard across class 2 type 1\n"
                           "  9  to void by void dur 0.5 shape -1 sub 0 filter 39/108 mode 0\n");

    const std::string aOdp = maDir + "/timenodes.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    EXPECT_EQ(odfEffects(aOdp), "page page1\n"
                                "effect on-click lmx-entrance-fade-in None entrance None\n"
                                "  set visibility visible 0.001s frame First lineSecond line\n"
                                "  animate y None 0.5s p Second line\n"
                                "effect on-click lmx-emphasis-spin 2 emphasis None\n"
                                "  animateTransform None None 2s rect \n"
                                "effect on-click lmx-exit-checkerboard across exit None\n"
                                "  transitionFilter None None 0.5s rect \n");

    // The package loads again with the same three effects.
    TestShell aLoaded;
    QfxMedium aMedium(OUString::fromUtf8(aOdp), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, aLoaded, true);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(aFilter.ImportDocument(nError)) << nError;
    // Only the presets are compared after loading; what lies below them was checked before the
    // save.
    std::vector<std::string> aPresets;
    for (const qd::CustomAnimationEffectPtr& p :
         aLoaded.aDoc.GetQdPage(0, PK_STANDARD)->getMainSequence()->getSequence())
        aPresets.push_back(s(p->getPresetId()));
    EXPECT_EQ(aPresets, (std::vector<std::string>{"lmx-entrance-fade-in", "lmx-emphasis-spin",
                                                  "lmx-exit-checkerboard"}));
}

// The records POI cannot write itself are made by the fixture and placed through POI (see
// PptFixture timedetails): an effect whose actions end it with all its children, a move with a
// time filter and a formula, and a colour change.
TEST_F(PptAnimationTest, TimeFilterFormulaValueTypeAndEndSynchronisationAsTheFileGivesThem)
{
    // The fixture writes the file, and POI's dump shows that the slide holds a single shape. The
    // animation is looked at only in the imported document.
    const std::string aFile = maDir + "/timedetails.ppt";
    poi({"timedetails", aFile});
    ASSERT_EQ(poi({"dump", aFile}), "size 720x540\n"
                                    "slide\n"
                                    "shape\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    const auto pSequence = pSlide->getMainSequence();
    ASSERT_EQ(pSequence->getSequence().size(), 1u);
    const NodeRef& xEffect = pSequence->getSequence().front()->getNode();
    // Starts at -1 so that a value which was never read cannot be taken for a constant of the
    // model.
    sal_Int16 nEndSync = -1;
    EXPECT_TRUE(xEffect->getEndSync() >>= nEndSync);
    EXPECT_EQ(nEndSync, animations::AnimationEndSync::ALL);
    const std::vector<NodeRef> aChildren = childrenOf(xEffect);
    ASSERT_EQ(aChildren.size(), 2u);
    // Writes each animation as one line: the attribute, the way of interpolating, the type of the
    // values, the formula, the values, the time filter and the end synchronisation.
    std::ostringstream aSeen;
    for (const NodeRef& xChild : aChildren)
    {
        const orvns::Reference<animations::XAnimate> xAnimate(xChild, orvns::QUERY);
        ASSERT_TRUE(xAnimate.is());
        aSeen << s(xAnimate->getAttributeName()) << " calc " << xAnimate->getCalcMode() << " type "
              << xAnimate->getValueType() << " formula '" << s(xAnimate->getFormula())
              << "' values";
        for (const orvns::Any& a : xAnimate->getValues())
            aSeen << " " << textOf(a);
        aSeen << " filter";
        for (const animations::TimeFilterPair& r : xAnimate->getTimeFilter())
            aSeen << " " << r.Time << "," << r.Progress;
        aSeen << " sync " << (xChild->getEndSync().hasValue() ? "set" : "void") << "\n";
    }
    // The formula's names become the model's; a pair without "," paces as 0, 0.
    EXPECT_EQ(aSeen.str(),
              "X calc 1 type 1 formula 'x+width*0.5' values 0.25 0.75 filter 0,0 "
              "0.5,0.8 0,0 sync void\n"
              "FillColor calc 0 type 2 formula '' values 0 16744448 filter sync void\n");

    // The file format keeps the formula and the end synchronisation (it has no value type or
    // time filter); python3-odf reads them where its grammar puts them.
    const std::string aOdp = maDir + "/timedetails.odp";
    // From here on, the format is the limit: what it has no place for is not asked for again after
    // loading.
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import anim
from odf.namespaces import ANIMNS, SMILNS
doc = load(sys.argv[1])
for e in doc.getElementsByType(anim.Par):
    if e.attributes.get((SMILNS, 'endsync')) is not None:
        print('par', e.attributes.get((SMILNS, 'endsync')))
for e in doc.getElementsByType(anim.Animate):
    print('animate', e.attributes.get((SMILNS, 'attributeName')), e.attributes.get((SMILNS, 'calcMode')), e.attributes.get((SMILNS, 'values')), e.attributes.get((SMILNS, 'keyTimes')), e.attributes.get((ANIMNS, 'formula')))
)";
    // In the package the attribute has its own spelling, fill-color for FillColor, and the colour
    // 16744448, which is 0xFF8000, is written as a number.
    EXPECT_EQ(pythonOdf(pScript, aOdp), "par all\n"
                                        "animate x linear 0.25;0.75 0;1 x+width*0.5\n"
                                        "animate fill-color None 0;16744448 0;1 None\n");

    // and reads them back
    TestShell aLoaded;
    // Loads into a second shell, so that what is found there can only have come from the package.
    ASSERT_EQ(loadOdp(aLoaded, aOdp), "");
    const auto pLoaded = aLoaded.aDoc.GetQdPage(0, PK_STANDARD)->getMainSequence();
    ASSERT_EQ(pLoaded->getSequence().size(), 1u);
    const NodeRef& xLoaded = pLoaded->getSequence().front()->getNode();
    EXPECT_TRUE(xLoaded->getEndSync() >>= nEndSync);
    EXPECT_EQ(nEndSync, animations::AnimationEndSync::ALL);
    const orvns::Reference<animations::XAnimate> xMove(childrenOf(xLoaded).at(0), orvns::QUERY);
    ASSERT_TRUE(xMove.is());
    EXPECT_EQ(s(xMove->getFormula()), "x+width*0.5");
}

// Trees of time node records made in memory, as the reader gives them.
using qd::ppt::RecordNode;

// The records below are made as the reader hands them over, already taken apart, and not as bytes.
// An atom has a body and no children.
RecordNode atomRec(sal_uInt16 nType, std::vector<sal_uInt8> aBody, sal_uInt16 nInstance = 0)
{
    RecordNode r;
    r.nType = nType;
    r.nInstance = nInstance;
    r.aBody = std::move(aBody);
    return r;
}

// A container has children and no body of its own; the flag tells the two kinds apart even when a
// container is empty.
RecordNode boxRec(sal_uInt16 nType, std::vector<RecordNode> aChildren, sal_uInt16 nInstance = 0)
{
    RecordNode r;
    r.nType = nType;
    r.nInstance = nInstance;
    r.bContainer = true;
    r.aChildren = std::move(aChildren);
    return r;
}

// A value record begins with one byte for its type, and 1 is a 32-bit integer. As a property, the
// instance says which property it is.
RecordNode intVar(sal_uInt16 nInstance, sal_uInt32 n)
{
    return atomRec(0xF142, cat({{1}, u32({n})}), nInstance);
}

// Type 3 is a text in 16-bit characters, low byte first. The terminating zero is part of the
// stored body and is therefore appended before the loop.
RecordNode strVar(sal_uInt16 nInstance, const std::u16string& rText)
{
    std::vector<sal_uInt8> b = {3};
    for (char16_t c : rText + u'\0')
        b.insert(b.end(), {sal_uInt8(c), sal_uInt8(c >> 8)});
    return atomRec(0xF142, b, nInstance);
}

// The bits of each float are copied into an integer of the same size and written from there, so
// the byte order is the file's and not the machine's.
std::vector<sal_uInt8> f32(std::initializer_list<float> a)
{
    std::vector<sal_uInt8> r;
    for (float f : a)
    {
        sal_uInt32 n = 0;
        std::memcpy(&n, &f, 4);
        const auto b = u32({n});
        r.insert(r.end(), b.begin(), b.end());
    }
    return r;
}

// A time node: its atom (group type, fill, duration, node type), properties, other records.
RecordNode timeRec(sal_Int32 nGroup, sal_Int32 nDuration, sal_Int32 nNodeType,
                   std::vector<RecordNode> aProps, std::vector<RecordNode> aRest = {})
{
    // The atom comes first, then the container of properties, which is there even when it is
    // empty, then the other records in their order. A negative duration is stored as a 32-bit
    // pattern; -1 stands for a duration that is not given.
    std::vector<RecordNode> aChildren = {
        atomRec(0xF127, u32({0, 0, sal_uInt32(nGroup), 0, 0, 0, sal_uInt32(nDuration),
                             sal_uInt32(nNodeType)})),
        boxRec(0xF13D, std::move(aProps))};
    for (RecordNode& r : aRest)
        aChildren.push_back(std::move(r));
    return boxRec(0xF144, std::move(aChildren));
}

RecordNode condRec(sal_uInt16 nInstance, sal_Int32 nTrigger, sal_Int32 nDelay)
{
    // The instance says what the condition is for: 1 the begin, 2 the end. The second word is the
    // trigger and the fourth the delay in milliseconds, with -1 for none.
    return boxRec(0xF125, {atomRec(0xF128, u32({0, sal_uInt32(nTrigger), 0, sal_uInt32(nDelay)}))},
                  nInstance);
}

RecordNode targetRec(sal_Int32 nShape, sal_Int32 nType = 0, sal_Int32 nStart = -1,
                     sal_Int32 nEnd = -1)
{
    // The second word, 1, says that the number after it names a shape; a sound has 2 there. Start
    // and end matter for a range of text and are -1 otherwise.
    return boxRec(0xF13C, {atomRec(0x2AFB, u32({sal_uInt32(nType), 1, sal_uInt32(nShape),
                                                sal_uInt32(nStart), sal_uInt32(nEnd)}))});
}

RecordNode behaviourRec(RecordNode aTarget, const std::u16string& rAttribute,
                        std::vector<RecordNode> aMore = {})
{
    // The target comes first. An empty attribute name leaves out the list of names altogether, as
    // for scaling or a command, which change no named attribute.
    std::vector<RecordNode> a = {std::move(aTarget)};
    if (!rAttribute.empty())
        a.push_back(boxRec(0xF13E, {strVar(0, rAttribute)}));
    for (RecordNode& r : aMore)
        a.push_back(std::move(r));
    return boxRec(0xF12A, std::move(a));
}

// A behaviour node of the kind's container and the container's records.
RecordNode behaviourNode(sal_uInt16 nKind, std::vector<RecordNode> aRecords,
                         std::vector<RecordNode> aProps = {}, std::vector<RecordNode> aTiming = {})
{
    // The conditions go before the container of the behaviour. The node lasts 1000 ms and is of
    // group type 3, the type of the nodes that change something.
    std::vector<RecordNode> aRest = std::move(aTiming);
    aRest.push_back(boxRec(nKind, std::move(aRecords)));
    return timeRec(3, 1000, 24, std::move(aProps), std::move(aRest));
}

// Builds the records in memory and imports them onto a page with two shapes, a text under the
// number 7 and a rectangle under 8. Each block then checks one group of rules, on nodes that come
// back from the page's own tree.
TEST_F(PptAnimationTest, TimeNodesBecomeTheModelsNodes)
{
    TestShell aShell;
    aShell.aDoc.CreateFirstPages();
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // Three paragraphs, "Hello", "World!" and "End". With a break counted as one character they
    // start at 0, 6 and 13, the numbers that the text ranges below refer to.
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Point(9000, 4000)));
    pText->SetModel(&aShell.aDoc);
    {
        EditTextObject aEdit;
        for (const char16_t* p : {u"Hello", u"World!", u"End"})
            aEdit.paras().emplace_back().aText = OUString(p);
        pText->NbcSetOutlinerParaObject(
            new OutlinerParaObject(aEdit, std::vector<ParagraphData>(3), OUTLINERMODE_TEXTOBJECT));
    }
    pPage->NbcInsertObject(pText);
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 5000), Point(4000, 8000)));
    pRect->SetModel(&aShell.aDoc);
    pPage->NbcInsertObject(pRect);
    // The shape is queried for the drawing interface before it is put into the Any, so that it has
    // the same type as the targets it is compared with.
    const orvns::Any aTextShape(
        orvns::Reference<com::tav::quor::drawing::XShape>(pText->getOrvShape(), orvns::QUERY));
    const orvns::Any aRectShape(
        orvns::Reference<com::tav::quor::drawing::XShape>(pRect->getOrvShape(), orvns::QUERY));

    // Imports the nodes under a timing root; the root's children come back.
    const auto import = [&](std::vector<RecordNode> aNodes)
    {
        // The page's tree is emptied first. The blocks below share one page, and the children
        // returned must be those of this import alone.
        pPage->setAnimationNode({});
        // The two functions answer for the file's numbers: 7 and 8 are shapes and others are none;
        // colour 2 of the scheme is 0x336699 and others are unknown. This lets the test ask for a
        // shape or a colour that is not there.
        qd::ppt::TimeNodeImporter aImporter(
            [&](sal_uInt32 n) -> QdrObject* { return n == 7   ? pText
                                                     : n == 8 ? pRect
                                                              : nullptr; },
            [](sal_uInt32 n) -> std::optional<sal_uInt32>
            { return n == 2 ? std::optional<sal_uInt32>(0x336699) : std::nullopt; });
        // The nodes are wrapped in a parallel node whose type property is 9, the timing root; what
        // comes back are the nodes below it.
        EXPECT_TRUE(aImporter.Import(*pPage, timeRec(0, 0, 0, {intVar(20, 9)}, std::move(aNodes))));
        return childrenOf(pPage->getAnimationNode());
    };
    const auto animate = [](const NodeRef& x)
    { return orvns::Reference<animations::XAnimate>(x, orvns::QUERY_THROW); };
    const auto setNode = [](std::vector<RecordNode> aBehaviour, std::u16string aTo)
    {
        // The new value is the last record of the container, after the behaviour itself. The
        // vector is a copy, so the caller's list is not changed.
        aBehaviour.push_back(strVar(0, aTo));
        return behaviourNode(0xF131, std::move(aBehaviour));
    };

    {
        // A parallel node with iterate data iterates its first child's target by word.
        auto a = import(
            {timeRec(0, 2000, 0, {},
                     {atomRec(0xF140, cat({f32({50.0f}), u32({1, 0, 0, 0})})),
                      setNode({behaviourRec(targetRec(8), u"style.visibility")}, u"visible")})});
        // The atom's number 50 is a percentage, hence the interval of 0.5 below. The first word
        // after it, 1, is the kind of iteration, by word.
        ASSERT_EQ(a.size(), 1u);
        const orvns::Reference<animations::XIterateContainer> xIterate(a[0], orvns::QUERY);
        ASSERT_TRUE(xIterate.is());
        EXPECT_EQ(xIterate->getTarget(), aRectShape);
        EXPECT_EQ(xIterate->getIterateType(), 1);
        EXPECT_DOUBLE_EQ(xIterate->getIterateInterval(), 0.5);
        ASSERT_EQ(childrenOf(a[0]).size(), 1u);
        // The target has moved up to the iterating node. Left on the child as well, it would name
        // the shape twice.
        EXPECT_FALSE(animate(childrenOf(a[0])[0])->getTarget().hasValue());
    }
    {
        // Preset 24 of class 2 is a random exit; node types 9 and 5 are stored as 5 and 6;
        // begins of a trigger 0 with 500 ms, ends on a click without offset, durations.
        auto a = import({timeRec(0, -1, 0, {intVar(9, 24), intVar(11, 2), intVar(20, 5)},
                                 {condRec(1, 0, 500), condRec(2, 5, -1)}),
                         timeRec(0, 1500, 0, {intVar(20, 9)},
                                 {condRec(1, 0, 100), condRec(1, 0, 200), condRec(1, 3, 0)})});
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0]->getType(), animations::AnimationNodeType::PAR);
        EXPECT_EQ(textOf(userDataOf(a[0], u"preset-id")), "lmx-exit-random");
        // Reads the node types as 16-bit numbers, the width in which they are kept in the user
        // data.
        sal_Int16 n = 0;
        EXPECT_TRUE((userDataOf(a[0], u"node-type") >>= n) && n == 6);
        EXPECT_TRUE((userDataOf(a[1], u"node-type") >>= n) && n == 5);
        // One condition gives a plain number, 500 ms as 0.5. Several conditions give a sequence,
        // which is checked on the second node.
        EXPECT_EQ(a[0]->getBegin(), orvns::Any(0.5));
        animations::Event aEvent;
        ASSERT_TRUE(a[0]->getEnd() >>= aEvent);
        EXPECT_EQ(aEvent.Trigger, animations::EventTrigger::ON_CLICK);
        EXPECT_FALSE(aEvent.Offset.hasValue());
        // The duration -1 of the first node leaves the value unset, and the second node's 1500 ms
        // become 1.5 seconds.
        EXPECT_FALSE(a[0]->getDuration().hasValue());
        EXPECT_EQ(a[1]->getDuration(), orvns::Any(1.5));
        orvns::Sequence<orvns::Any> aBegins;
        // Numbers and events stand side by side in the sequence, in the order of the records: 0.1,
        // 0.2 and then the event that trigger 3 stands for.
        ASSERT_TRUE(a[1]->getBegin() >>= aBegins);
        ASSERT_EQ(aBegins.getLength(), 3);
        EXPECT_EQ(aBegins[0], orvns::Any(0.1));
        EXPECT_EQ(aBegins[1], orvns::Any(0.2));
        ASSERT_TRUE(aBegins[2] >>= aEvent);
        EXPECT_EQ(aEvent.Trigger, animations::EventTrigger::BEGIN_EVENT);
    }
    {
        // Targets: the runtime context "PPT" keeps one, another drops its node; text ranges
        // name a paragraph by its first character.
        const auto visibility = [&](RecordNode aTarget, std::vector<RecordNode> aMore = {})
        {
            return setNode(
                {behaviourRec(std::move(aTarget), u"style.visibility", std::move(aMore))},
                u"hidden");
        };
        // Eight nodes go in. The one for another runtime context and the one for the shape 9,
        // which does not exist, are dropped, so six come back.
        auto a = import({visibility(targetRec(8), {boxRec(0xF13D, {strVar(2, u"PPT")})}),
                         visibility(targetRec(8), {boxRec(0xF13D, {strVar(2, u"other")})}),
                         visibility(targetRec(7, 2, 0, 5)), visibility(targetRec(7, 2, 3, 8)),
                         visibility(targetRec(7, 2, 6, 12)), visibility(targetRec(7, 2, 100, 104)),
                         visibility(targetRec(7, 6)), visibility(targetRec(9))});
        ASSERT_EQ(a.size(), 6u);
        std::string aSeen;
        for (const NodeRef& x : a)
        {
            animations::ParagraphTarget aPara;
            const orvns::Any aTarget = animate(x)->getTarget();
            aSeen += (aTarget >>= aPara)     ? "paragraph " + std::to_string(aPara.Paragraph)
                     : aTarget == aRectShape ? std::string("rect")
                     : aTarget == aTextShape ? std::string("text")
                                             : std::string("?");
            aSeen += " " + std::to_string(animate(x)->getSubItem()) + " " +
                     s(animate(x)->getAttributeName()) + "=" + textOf(animate(x)->getTo()) + "\n";
        }
        // The range 3 to 8 gives paragraph 1: "Hello" begins before it, and "World!", which begins
        // at 6, lies inside. The range 100 to 104 is past the text and falls back to the whole
        // shape. Target type 6 gives the shape with sub item 1.
        EXPECT_EQ(aSeen, "rect 0 Visibility=false\n"
                         "paragraph 0 2 Visibility=false\n"
                         "paragraph 1 2 Visibility=false\n"
                         "paragraph 1 2 Visibility=false\n"
                         "text 0 Visibility=false\n"
                         "text 1 Visibility=false\n");
    }
    {
        // Scale pairs, "fill.on" sets, commands, value lists with a formula, colours, audio.
        const auto scale = [&](sal_uInt32 nFlags)
        {
            return behaviourNode(
                0xF130, {behaviourRec(targetRec(8), u""),
                         atomRec(0xF139, cat({u32({nFlags}), f32({150, 150, 50, 25, 200, 300}),
                                              u32({0})}))});
        };
        const auto command = [&](const std::u16string& rCommand)
        {
            return behaviourNode(0xF132, {behaviourRec(targetRec(8), u""),
                                          atomRec(0xF13B, u32({3, 0})), strVar(0, rCommand)});
        };
        // Of the eight nodes seven come back. The one that sets "fill.on" makes no node of its
        // own, which is why the command is found at index 2.
        auto a = import(
            {scale(1), scale(3), setNode({behaviourRec(targetRec(8), u"fill.on")}, u"true"),
             command(u"playFrom(2.5)"), command(u"nextSlide"),
             behaviourNode(0xF12B,
                           {behaviourRec(targetRec(8), u"ppt_y"),
                            boxRec(0xF13F, {atomRec(0xF143, u32({0})),
                                            atomRec(0xF142, cat({{2}, f32({0.5f})})),
                                            strVar(0, u"#ppt_y*2"), atomRec(0xF143, u32({500})),
                                            strVar(0, u"ppt_h"), strVar(0, u"")})}),
             behaviourNode(0xF12C,
                           {behaviourRec(targetRec(8), u"fillColor"),
                            atomRec(0xF135, u32({6, 0, 0, 0, 0, 0, 255, 128, 0, 2, 2, 0, 0}))}),
             timeRec(4, 0, 0, {}, {condRec(1, 0, 300), targetRec(8)})});
        ASSERT_EQ(a.size(), 7u);
        const auto transform = [&](const NodeRef& x)
        { return orvns::Reference<animations::XAnimateTransform>(x, orvns::QUERY_THROW); };
        EXPECT_EQ(transform(a[0])->getTransformType(), 1);
        // The record holds three pairs in percent, 150 by 150, 50 by 25 and 200 by 300, and the
        // flags say which count. Flag 1 gives the first pair alone, which becomes the target value
        // "1.5,1.5"; the pair 200 and 300 is not flagged and must not appear.
        EXPECT_EQ(textOf(animate(a[0])->getTo()), "1.5,1.5");
        EXPECT_FALSE(animate(a[0])->getFrom().hasValue());
        // With the flags 3 there is a start as well, so the first pair stays a relative change in
        // By and To remains empty.
        EXPECT_EQ(textOf(animate(a[1])->getFrom()), "0.5,0.25");
        EXPECT_EQ(textOf(animate(a[1])->getBy()), "1.5,1.5");
        EXPECT_FALSE(animate(a[1])->getTo().hasValue());
        const orvns::Reference<animations::XCommand> xPlay(a[2], orvns::QUERY_THROW);
        // The text "playFrom(2.5)" becomes a known command with the time as a named parameter. A
        // command that the model does not know is kept as its text under "UserDefined".
        EXPECT_EQ(xPlay->getCommand(), 2);
        EXPECT_EQ(xPlay->getTarget(), aRectShape);
        orvns::Sequence<beans::NamedValue> aParameters;
        ASSERT_TRUE(xPlay->getParameter() >>= aParameters);
        ASSERT_EQ(aParameters.getLength(), 1);
        EXPECT_EQ(s(aParameters[0].Name), "MediaTime");
        EXPECT_EQ(aParameters[0].Value, orvns::Any(2.5));
        const orvns::Reference<animations::XCommand> xCustom(a[3], orvns::QUERY_THROW);
        EXPECT_EQ(xCustom->getCommand(), 0);
        ASSERT_TRUE(xCustom->getParameter() >>= aParameters);
        EXPECT_EQ(s(aParameters[0].Name), "UserDefined");
        EXPECT_EQ(textOf(aParameters[0].Value), "nextSlide");
        // The double with a formula stays the value; a pair of texts becomes a pair, whose
        // measure names are converted.
        EXPECT_EQ(s(animate(a[4])->getAttributeName()), "Y");
        // The first entry has the time 0 and the number 0.5, the second the time 500 and a text.
        // The key times count thousandths, so 500 is 0.5.
        const auto aValues = animate(a[4])->getValues();
        ASSERT_EQ(aValues.getLength(), 2);
        EXPECT_EQ(aValues[0], orvns::Any(0.5));
        EXPECT_EQ(textOf(aValues[1]), "height");
        EXPECT_EQ(animate(a[4])->getKeyTimes()[1], 0.5);
        // From a palette colour to an RGB one; the last model set decides the interpolation.
        EXPECT_EQ(s(animate(a[5])->getAttributeName()), "FillColor");
        // The flags 6 leave the first colour out. The start is the RGB triple 255, 128, 0 and the
        // end is entry 2 of the scheme, which the function above gives as 0x336699.
        EXPECT_EQ(animate(a[5])->getFrom(), orvns::Any(sal_Int32(0xFF8000)));
        EXPECT_EQ(animate(a[5])->getTo(), orvns::Any(sal_Int32(0x336699)));
        const orvns::Reference<animations::XAudio> xAudio(a[6], orvns::QUERY_THROW);
        EXPECT_EQ(xAudio->getSource(), aRectShape);
        // The record of the audio node has a start condition of 300 ms, and the node must not take
        // it over.
        EXPECT_FALSE(xAudio->getBegin().hasValue());
        EXPECT_FALSE(xAudio->getEnd().hasValue());
    }
}

// The tree under the main sequence as "begin [begin: nodes] ..." a line per click group: effects
// numbered in order with their begin when set, after effects with the effect they follow.
std::string afterEffectTree(const NodeRef& xSequence)
{
    // An event is written by its trigger, "next" or "end"; a begin that is no event goes through
    // textOf, so it reads as a number or "void".
    const auto begin = [](const orvns::Any& rBegin)
    {
        animations::Event aEvent;
        if (!(rBegin >>= aEvent))
            return textOf(rBegin);
        return aEvent.Trigger == animations::EventTrigger::ON_NEXT     ? std::string("next")
               : aEvent.Trigger == animations::EventTrigger::END_EVENT ? std::string("end")
                                                                       : std::string("?");
    };
    // Effects are numbered in the order in which they are met, and an after effect is written with
    // the number of its master. The format supposes that an effect stands before the after effect
    // that names it.
    std::vector<NodeRef> aEffects;
    std::string aOut;
    for (const NodeRef& xClick : childrenOf(xSequence))
    {
        aOut += begin(xClick->getBegin());
        for (const NodeRef& xTiming : childrenOf(xClick))
        {
            aOut += " [" + begin(xTiming->getBegin()) + ":";
            for (const NodeRef& xNode : childrenOf(xTiming))
            {
                // The user data name the effect that this node follows. A node without that entry
                // is an effect of its own.
                NodeRef xMaster;
                if ((userDataOf(xNode, u"master-element") >>= xMaster) && xMaster.is())
                {
                    // The position in the list counts from 0 and the names in the output from 1.
                    const auto it = std::find(aEffects.begin(), aEffects.end(), xMaster);
                    aOut += " after(E" + std::to_string(it - aEffects.begin() + 1) + " " +
                            begin(xNode->getBegin()) + ")";
                    continue;
                }
                aEffects.push_back(xNode);
                aOut += " E" + std::to_string(aEffects.size());
                if (xNode->getBegin().hasValue())
                    aOut += "@" + begin(xNode->getBegin());
            }
            aOut += "]";
        }
        aOut += "\n";
    }
    return aOut;
}

TEST_F(PptAnimationTest, AfterEffectsJoinTheEffectTheyFollow)
{
    // An after effect is stored inside its effect but belongs at another place in the tree,
    // sometimes in the group of the next click. The cases check where it goes, what happens when
    // there is no next click, and that the saved package has the same tree.
    TestShell aShell;
    aShell.aDoc.CreateFirstPages();
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 5000), Point(4000, 8000)));
    pRect->SetModel(&aShell.aDoc);
    pPage->NbcInsertObject(pRect);

    // An effect showing the shape: its start (1 on click, 3 after the previous one), its delay
    // in ms (-1 none), and its after effect hiding the shape: -1 none, else its master relation
    // (0 at the effect's end, 2 with the next effect).
    struct Effect
    {
        sal_uInt32 nType = 1;
        sal_Int32 nDelay = -1;
        sal_Int32 nAfter = -1;
    };
    using Clicks = std::vector<std::vector<std::vector<Effect>>>;
    const auto effectRec = [](const Effect& r)
    {
        // Both nodes share these records: the effect shows the shape, and the after effect is the
        // same set with its last record exchanged for "hidden".
        std::vector<RecordNode> aSet = {behaviourRec(targetRec(8), u"style.visibility"),
                                        strVar(0, u"visible")};
        std::vector<RecordNode> aNodes = {behaviourNode(0xF131, aSet)};
        if (r.nAfter >= 0)
        {
            aSet.back() = strVar(0, u"hidden");
            // Two properties make the second node an after effect: number 13, a boolean that is
            // true, and number 5, the relation to its master, 0 for its end and 2 for the next
            // effect.
            aNodes.push_back(behaviourNode(
                0xF131, aSet, {atomRec(0xF142, {0, 1}, 13), intVar(5, sal_uInt32(r.nAfter))}));
        }
        std::vector<RecordNode> aRest;
        if (r.nDelay >= 0)
            aRest.push_back(condRec(1, 0, r.nDelay));
        for (RecordNode& x : aNodes)
            aRest.push_back(std::move(x));
        // The properties 9, 11 and 20 are the preset, its class and the node type. The last one,
        // from the case, says whether the effect starts on a click or after the one before.
        return timeRec(0, 0, 0, {intVar(9, 1), intVar(11, 1), intVar(20, r.nType)},
                       std::move(aRest));
    };
    // Clicks hold timing groups, and these hold effects, hence the three levels of braces. The
    // flags are two digits for each effect, so "10 11 00" reads: one with an after effect at its
    // end, one that waits for the next effect, one without.
    const struct
    {
        Clicks aClicks;
        const char* pTree;  // as imported and as saved
        const char* pFlags; // each effect's after effect and whether it waits for the next one
    } aCases[] = {
        // at the end of its effect beside it; with the next click at the start of that click
        {{{{{1, -1, 0}}}, {{{1, -1, 2}}}, {{{}}}},
         "next [void: E1 after(E1 end)]\n"
         "next [void: E2]\n"
         "next [void: E3 after(E2 void)]\n",
         "10 11 00"},
        // no next click group: one is made for it
        {{{{{}}}, {{{1, -1, 2}}}},
         "next [void: E1]\n"
         "next [void: E2]\n"
         "next [0: after(E2 void)]\n",
         "00 11"},
        // it starts with the next group's first effect
        {{{{{1, -1, 2}}}, {{{1, 500, -1}}}},
         "next [void: E1]\n"
         "next [void: E2@0.5 after(E1 0.5)]\n",
         "11 00"},
        // the next timing group of its click comes before the next click group
        {{{{{1, -1, 2}}, {{3, 250, -1}}}, {{{}}}},
         "next [void: E1] [void: E2@0.25 after(E1 0.25)]\n"
         "next [void: E3]\n",
         "11 00 00"},
    };
    // The saved package read back in the same form.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import anim
from odf.namespaces import PRESENTATIONNS as P, SMILNS, XMLNS
doc = load(sys.argv[1])
def elements(e):
    return [c for c in e.childNodes if c.nodeType == 1]
def begin(e):
    b = e.attributes.get((SMILNS, 'begin'))
    if b is None:
        return 'void'
    if b.endswith('.end'):
        return 'end'
    return b[:-1] if b.endswith('s') else b
seq = [s for s in doc.getElementsByType(anim.Seq) if s.attributes.get((P, 'node-type')) == 'main-sequence'][0]
effects = []
for click in elements(seq):
    line = begin(click)
    for timing in elements(click):
        line += ' [' + begin(timing) + ':'
        for n in elements(timing):
            master = n.attributes.get((P, 'master-element'))
            if master is not None:
                line += ' after(E%d %s)' % (effects.index(master) + 1, begin(n))
                continue
            effects.append(n.attributes.get((XMLNS, 'id')))
            line += ' E%d' % len(effects)
            if n.attributes.get((SMILNS, 'begin')) is not None:
                line += '@' + begin(n)
        line += ']'
    print(line)
)";
    // Numbers the saved files as well as the messages, so each case writes a package of its own.
    int nCase = 0;
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(nCase);
        std::vector<RecordNode> aClickRecs;
        for (const auto& rClick : rCase.aClicks)
        {
            // Trigger 0 without a delay is how a group that waits for a click is stored; the tree
            // shows it as "next".
            std::vector<RecordNode> aClick = {condRec(1, 0, -1)};
            for (const auto& rTiming : rClick)
            {
                std::vector<RecordNode> aTiming;
                for (const Effect& r : rTiming)
                    aTiming.push_back(effectRec(r));
                aClick.push_back(timeRec(0, 0, 0, {}, std::move(aTiming)));
            }
            aClickRecs.push_back(timeRec(0, 0, 0, {}, std::move(aClick)));
        }
        pPage->setAnimationNode({});
        qd::ppt::TimeNodeImporter aImporter([&](sal_uInt32 n) { return n == 8 ? pRect : nullptr; },
                                            [](sal_uInt32) { return std::optional<sal_uInt32>(); });
        // The root has the node type 9 and the sequence in it 4, the type that makes it the main
        // sequence. The click groups go into the sequence.
        ASSERT_TRUE(aImporter.Import(
            *pPage, timeRec(0, 0, 0, {intVar(20, 9)},
                            {timeRec(1, -1, 0, {intVar(20, 4)}, std::move(aClickRecs))})));
        const std::vector<NodeRef> aRoot = childrenOf(pPage->getAnimationNode());
        ASSERT_EQ(aRoot.size(), 1u);
        // The tree is compared before the sequence of effects is asked for, so it shows what the
        // import made.
        EXPECT_EQ(afterEffectTree(aRoot[0]), rCase.pTree);
        for (const NodeRef& xClick : childrenOf(aRoot[0]))
            for (const NodeRef& xTiming : childrenOf(xClick))
                for (const NodeRef& xNode : childrenOf(xTiming))
                    EXPECT_FALSE(userDataOf(xNode, u"after-effect").hasValue());

        // Now the effects as the model presents them: each one must know its after effect although
        // that node was moved elsewhere in the tree.
        std::string aFlags;
        for (const qd::CustomAnimationEffectPtr& p : pPage->getMainSequence()->getSequence())
            aFlags += (aFlags.empty() ? "" : " ") + std::to_string(p->hasAfterEffect()) +
                      std::to_string(p->getAfterEffectOnNext());
        EXPECT_EQ(aFlags, rCase.pFlags);

        const std::string aOdp = maDir + "/after" + std::to_string(nCase++) + ".odp";
        ASSERT_TRUE(saveOdp(aShell, aOdp));
        EXPECT_EQ(pythonOdf(pScript, aOdp), rCase.pTree);
    }
}

// POI prints one line for the slides and one for the notes. Each page of the document must match
// the line of its kind; then the texts are looked up in the saved package, and a hand-made file
// checks the title slides.
TEST_F(PptImportTest, HeadersAndFootersAsPoiWritesThem)
{
    const std::string aFile = maDir + "/footers.ppt";
    poi({"footers", aFile});
    const std::string aExpected = poi({"footerinfo", aFile});
    ASSERT_NE(aExpected.find("Quarterly"), std::string::npos) << aExpected;
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    // Every slide and every notes page shows what POI reads for slides and for notes.
    for (PageKind eKind : {PK_STANDARD, PK_NOTES})
        for (sal_uInt16 i = 0; i < 2; ++i)
        {
            // The settings are kept on each page, although the file stores them once for the
            // slides and once for the notes.
            const qd::HeaderFooterSettings& r =
                aShell.aDoc.GetQdPage(i, eKind)->getHeaderFooterSettings();
            const auto t = [](const OUString& a) { return a.isEmpty() ? "null" : s(a); };
            const auto b = [](bool x) { return x ? "true" : "false"; };
            // Builds the line word by word as the fixture prints it, with "null" for a text that
            // is missing. A date counts as fixed only while it is shown.
            std::ostringstream aLine;
            aLine << "date " << b(r.dateTimeVisible) << " fixed "
                  << b(r.dateTimeVisible && r.dateTimeFixed) << " " << t(r.dateTimeText)
                  << " | header " << b(r.headerVisible) << " " << t(r.headerText) << " | footer "
                  << b(r.footerVisible) << " " << t(r.footerText) << " | number "
                  << b(r.pageNumberVisible) << "\n";
            // The first line of POI's output is that of the slides and the second that of the
            // notes; the loop below reads up to the wanted one.
            const std::size_t nLine = eKind == PK_STANDARD ? 0 : 1;
            std::istringstream aLines(aExpected);
            std::string aWanted;
            for (std::size_t n = 0; n <= nLine; ++n)
                std::getline(aLines, aWanted);
            EXPECT_EQ(aLine.str(), aWanted + "\n") << eKind << " " << i;
        }

    // Saved, python3-odf finds the slides' footer and date texts and what they display.
    ASSERT_TRUE(saveOdp(aShell, maDir + "/footers.odp"));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, presentation, style, teletype
from odf.namespaces import PRESENTATIONNS as P, DRAWNS
doc = load(sys.argv[1])
decls = {}
for kind in (presentation.FooterDecl, presentation.DateTimeDecl, presentation.HeaderDecl):
    for d in doc.getElementsByType(kind):
        decls[d.getAttribute('name')] = teletype.extractText(d)
styles = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    for p in s.getElementsByType(style.DrawingPageProperties):
        styles[s.getAttribute('name')] = p
for page in doc.getElementsByType(draw.Page):
    p = styles.get(page.attributes.get((DRAWNS, 'style-name')))
    shown = [k for k in ('display-footer', 'display-page-number', 'display-date-time', 'display-header') if p is not None and p.attributes.get((P, k)) == 'true']
    print(page.getAttribute('name'), decls.get(page.attributes.get((P, 'use-footer-name'))), decls.get(page.attributes.get((P, 'use-date-time-name'))), ' '.join(shown))
)";
    EXPECT_EQ(pythonOdf(pScript, maDir + "/footers.odp"),
              "page1 Quarterly & <plan> 17 December display-footer display-page-number "
              "display-date-time\n"
              "page2 Quarterly & <plan> 17 December display-footer display-page-number "
              "display-date-time\n");

    // A title slide of a document that omits them on title slides shows none of them.
    for (const bool bOmit : {false, true})
    {
        Handmade h;
        std::vector<sal_uInt8> aAtom = u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0});
        // Byte 37 lies in the last word of the atom, after the nine words before it. It is the
        // switch that hides the footers on title slides.
        aAtom[37] = bOmit;
        std::vector<sal_uInt8> aFooter;
        for (char c : std::string("Footer"))
            aFooter.insert(aFooter.end(), {sal_uInt8(c), 0});
        // The settings' flags 0x28 stand for the slide number and the footer; the date's flag is
        // not set, so the date stays hidden in both runs.
        h.aDocument =
            rec(0xF, 0x03E8,
                cat({rec(1, 0x03E9, aAtom),
                     rec(0xF, 0x0FF0,
                         cat({rec(0, 0x03F3, u32({2, 0, 1, 256, 0})), rec(0, 0x0F9F, u32({0})),
                              rec(0, 0x0FA0, {'H', 0, 'i', 0})})),
                     rec(0x3F, 0x0FD9,
                         cat({rec(0, 0x0FDA, {0, 0, 0x28, 0}), rec(0x20, 0x0FBA, aFooter)}))}));
        TestShell aTitled;
        QfxMedium aHandmade(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aHandmadeMedium(aHandmade);
        qd::QdPPTFilter aImport(aHandmadeMedium, aTitled, false);
        ASSERT_TRUE(aImport.ImportFromBytes(h.File())) << s(aImport.GetFailure());
        const qd::HeaderFooterSettings& r =
            aTitled.aDoc.GetQdPage(0, PK_STANDARD)->getHeaderFooterSettings();
        EXPECT_EQ(r.footerVisible, !bOmit) << bOmit;
        EXPECT_EQ(r.pageNumberVisible, !bOmit) << bOmit;
        EXPECT_FALSE(r.dateTimeVisible) << bOmit;
        // The text is kept even when it is not shown, so switching the footer on again brings it
        // back.
        EXPECT_EQ(s(r.footerText), "Footer") << bOmit;
    }
}

// A file whose main stream holds the records as persist objects 1, 2, ... in their order,
// the first the document, in one user edit.
std::vector<sal_uInt8> fileOfRecords(const std::vector<std::vector<sal_uInt8>>& rRecords,
                                     const std::vector<sal_uInt8>& rPictures = {})
{
    // Works out the offsets while it joins the records, so a test gives the records alone. The
    // first must be the document, since the user edit names object 1 as such, and the numbers used
    // inside the records are their places in the list, counted from 1.
    std::vector<sal_uInt8> aMain;
    std::vector<sal_uInt32> aOffsets;
    for (const auto& r : rRecords)
    {
        aOffsets.push_back(sal_uInt32(aMain.size()));
        aMain.insert(aMain.end(), r.begin(), r.end());
    }
    const sal_uInt32 nDirectory = sal_uInt32(aMain.size());
    // One directory entry covers them all: the first id is 1 and the count stands above the low 20
    // bits. For five records the word is 1 | 5 << 20, and five offsets follow it.
    std::vector<sal_uInt8> aEntries = u32({1u | sal_uInt32(aOffsets.size()) << 20});
    for (sal_uInt32 n : aOffsets)
        aEntries = cat({aEntries, u32({n})});
    const auto aDir = rec(0, 0x1772, aEntries);
    aMain.insert(aMain.end(), aDir.begin(), aDir.end());
    const sal_uInt32 nEdit = sal_uInt32(aMain.size());
    const auto aEdit =
        rec(0, 0x0FF5, u32({256, 0, 0, nDirectory, 1, sal_uInt32(aOffsets.size() + 1), 0}));
    aMain.insert(aMain.end(), aEdit.begin(), aEdit.end());
    QotStorage aStorage;
    aStorage.OpenQotStream(u"PowerPoint Document")->SetData(aMain);
    aStorage.OpenQotStream(u"Current User")
        ->SetData(rec(0, 0x0FF6, u32({0x14, 0xE391C05F, nEdit, 0, 0})));
    // The stream is left out when there are no pictures, so that a test can also have a file
    // without it.
    if (!rPictures.empty())
        aStorage.OpenQotStream(u"Pictures")->SetData(rPictures);
    return aStorage.GetBytes();
}

// Two masters, red and blue, and a slide on each; made record by record.
std::vector<sal_uInt8> twoMasters()
{
    // The flags 0xC00 mark the shape as the background. Its two properties are the kind of fill, 0
    // for solid, and the colour; the 2 in 0x0023 is their number.
    const auto background = [](sal_uInt32 nColor)
    {
        const auto aShape = rec(
            0xF, 0xF004,
            cat({rec(0x0012, 0xF00A, u32({1024, 0xC00})),
                 rec(0x0023, 0xF00B, cat({{0x80, 0x01}, u32({0}), {0x81, 0x01}, u32({nColor})}))}));
        return rec(0xF, 0x040C, rec(0xF, 0xF002, aShape));
    };
    // The fourth word of the atom is the id of the master. That is how each slide of the file
    // finds its own.
    const auto slide = [](sal_uInt32 nMaster)
    {
        return rec(0xF, 0x03EE,
                   cat({rec(2, 0x03EF, u32({1, 0, 0, nMaster, 0, 0})),
                        rec(0xF, 0x040C, rec(0xF, 0xF002, {}))}));
    };
    // The ids follow the order of this list: 1 is the document, 2 the first slide, 3 and 4 the two
    // masters and 5 the second slide. The lists in the document refer to these numbers.
    const std::vector<std::vector<sal_uInt8>> aRecords = {
        rec(0xF, 0x03E8,
            cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                 rec(0x1F, 0x0FF0,
                     cat({rec(0, 0x03F3, u32({3, 0, 0, 0x80000000, 0})),
                          rec(0, 0x03F3, u32({4, 0, 0, 0x80000001, 0}))})),
                 rec(0xF, 0x0FF0,
                     cat({rec(0, 0x03F3, u32({2, 0, 0, 256, 0})),
                          rec(0, 0x03F3, u32({5, 0, 0, 257, 0}))}))})),
        slide(0x80000000), rec(0xF, 0x03F8, background(0x0000FF)), // red in the low byte
        rec(0xF, 0x03F8, background(0xFF0000)), slide(0x80000001)};
    return fileOfRecords(aRecords);
}

// Each master must become a pair of masters, for slides and for notes, with its own background,
// names and style sheets, and each slide must refer to the right one, both in the document and in
// the saved package.
TEST_F(PptImportTest, EachMasterOfTheFileIsADocumentMaster)
{
    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(twoMasters())) << s(aFilter.GetFailure());
    QdDrawDocument& rDoc = aShell.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 2);
    ASSERT_EQ(rDoc.GetMasterQdPageCount(PK_STANDARD), 2);
    ASSERT_EQ(rDoc.GetMasterQdPageCount(PK_NOTES), 2);
    QdPage* pFirst = rDoc.GetMasterQdPage(0, PK_STANDARD);
    QdPage* pSecond = rDoc.GetMasterQdPage(1, PK_STANDARD);
    // The names are put together from the same resources that the import uses, so the test holds
    // in another language of the resources too.
    const OUString aOutline = u"~LT~" + QdResId(20778).toString();
    EXPECT_EQ(s(pFirst->GetLayoutName()), s(QdResId(20795).toString() + aOutline));
    EXPECT_EQ(s(pSecond->GetName()), s(QdResId(20843).toString() + "1"));
    EXPECT_EQ(s(pSecond->GetLayoutName()), s(pSecond->GetName() + aOutline));
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        QdPage* pMaster = i == 0 ? pFirst : pSecond;
        QdPage* pSlide = rDoc.GetQdPage(i, PK_STANDARD);
        // Compares addresses: the slide must use this very master and not one that looks the same.
        EXPECT_EQ(&pSlide->TRG_GetMasterPage(), pMaster) << i;
        EXPECT_EQ(s(pSlide->GetLayoutName()), s(pMaster->GetLayoutName())) << i;
        QdPage* pNotes = rDoc.GetQdPage(i, PK_NOTES);
        EXPECT_EQ(s(static_cast<QdPage&>(pNotes->TRG_GetMasterPage()).GetLayoutName()),
                  s(pMaster->GetLayoutName()))
            << i;
        QdrObject* pBackground = pMaster->GetPresObj(PRESOBJ_BACKGROUND, 1);
        ASSERT_TRUE(pBackground) << i;
        EXPECT_EQ(
            static_cast<const XFillColorItem&>(pBackground->GetMergedItemSet().Get(XATTR_FILLCOLOR))
                .GetColorValue(),
            i == 0 ? Color(0xFF, 0, 0) : Color(0, 0, 0xFF))
            << i;
        // The second master's outline sheets exist for its slides' text.
        EXPECT_TRUE(rDoc.GetQdStyleSheetPool()->Find(
            qd::presobj::outlineSheetName(pMaster->GetLayoutName(), 1), QFX_STYLE_FAMILY_PAGE,
            0xFFFF))
            << i;
    }
    // Saved, python3-odf finds both masters and the slides on them.
    const std::string aOdp = maDir + "/masters.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, style
doc = load(sys.argv[1])
shown = {m.getAttribute('name'): m.getAttribute('displayname') or m.getAttribute('name') for m in doc.masterstyles.getElementsByType(style.MasterPage)}
print(len(shown))
for page in doc.getElementsByType(draw.Page):
    print(shown[page.getAttribute('masterpagename')])
)";
    // Two masters in the package, and after them the display names of the masters that the two
    // slides use, in page order.
    EXPECT_EQ(pythonOdf(pScript, aOdp),
              "2\n" + s(QdResId(20795).toString()) + "\n" + s(pSecond->GetName()) + "\n");
}

// The slide's shapes refer to a shape of the master by its id and take over what they lack. The
// test looks at the records as they were read and then at the clicks in the document.
TEST_F(PptImportTest, AShapeTakesItsMastersShapeClickAndEffect)
{
    // The master's shape 2049 jumps to the next slide and flies in; the slide's shape 1025
    // stands for it and has neither; shape 1026 has a click of its own, which it keeps.
    const auto shape = [](sal_uInt32 nId, sal_uInt32 nMasterShape, std::vector<sal_uInt8> aData)
    {
        // The parts are joined step by step. The reference to the master's shape and the client
        // data are optional, since an empty record in their place would be something else than
        // none.
        std::vector<sal_uInt8> aParts =
            cat({rec(0x0012, 0xF00A, u32({nId, 0})),
                 rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02})});
        if (nMasterShape)
            aParts = cat({aParts, rec(0x0013, 0xF00B, cat({{0x01, 0x03}, u32({nMasterShape})}))});
        if (!aData.empty())
            aParts = cat({aParts, rec(0xF, 0xF011, aData)});
        return rec(0xF, 0xF004, aParts);
    };
    // The byte 3 is the action, a jump, and the byte two places on says where to: 1 is the next
    // slide and 4 the last.
    const auto jump = [](sal_uInt8 nJump) {
        return rec(0xF, 0x0FF2, rec(0, 0x0FF3, cat({u32({0, 0}), {3, 0, nJump, 0, 0, 0, 0, 0}})));
    };
    std::vector<sal_uInt8> aEffect(28, 0);
    aEffect[20] = 1;  // the whole object
    aEffect[21] = 12; // flies in
    aEffect[22] = 2;  // from the right
    const auto aMasterShape =
        shape(2049, 0, cat({jump(1), rec(0xF, 0x1014, rec(0x1, 0x0FF1, aEffect))}));
    Handmade h;
    // The last word of the atom is 1, the flag with which the slide follows its master's objects.
    h.aSlide = rec(0xF, 0x03EE,
                   cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 1})),
                        rec(0xF, 0x040C,
                            rec(0xF, 0xF002,
                                rec(0xF, 0xF003,
                                    cat({shape(1025, 2049, {}), shape(1026, 2049, jump(4))}))))}));
    h.aDocument = rec(0xF, 0x03E8,
                      cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                           rec(0x1F, 0x0FF0, rec(0, 0x03F3, u32({3, 0, 0, 0x80000000, 0}))),
                           rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({2, 0, 1, 256, 0})))}));
    h.AddInNewerEdit(
        rec(0xF, 0x03F8, rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aMasterShape)))));
    const std::vector<sal_uInt8> aFile = h.File();

    const std::vector<sal_uInt8> aBytes = aFile;
    auto pStorage = QotStorage::CreateFromBytes(aBytes.data(), aBytes.size());
    // The second argument, the "Current User" stream, is empty, since the file is made without
    // one; the reader has to find the last user edit in the main stream.
    const qd::ppt::Document aSource = qd::ppt::ReadDocument(
        pStorage->OpenQotStream(u"PowerPoint Document", QotMode::Read | QotMode::NoCreate)
            ->GetData(),
        {});
    ASSERT_EQ(aSource.aSlides.size(), 1u);
    const auto& rShapes = aSource.aSlides[0].aShapes;
    ASSERT_EQ(rShapes.size(), 2u);
    // Checks the reference and the inherited values on the parsed shapes, where they can be told
    // apart from what the import does with them.
    EXPECT_EQ(rShapes[0].nMasterShapeId, 2049u);
    ASSERT_TRUE(rShapes[0].oClick);
    EXPECT_EQ(rShapes[0].oClick->nJump, 1);
    ASSERT_TRUE(rShapes[0].oAnimation);
    EXPECT_EQ(rShapes[0].oAnimation->nFlyMethod, 12);
    ASSERT_TRUE(rShapes[1].oClick);
    EXPECT_EQ(rShapes[1].oClick->nJump, 4);
    // A click of its own does not stop the shape from taking the effect: each of the two is
    // inherited by itself.
    EXPECT_TRUE(rShapes[1].oAnimation);
    EXPECT_TRUE(aSource.aSlides[0].bFollowMasterObjects);

    // The slide's objects jump to the next and to the last slide.
    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(aFile)) << s(aFilter.GetFailure());
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    std::vector<int> aActions;
    for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
        if (QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pSlide->GetObj(n));
            pInfo && pInfo->meClickAction != 0)
            aActions.push_back(pInfo->meClickAction);
    // The jump 1 becomes action 2 and the jump 4 becomes action 4, in the order of the shapes.
    EXPECT_EQ(aActions, (std::vector<int>{2, 4}));
}

// An empty placeholder is moved with the layout only if it already sits where the layout would put
// it. The function is tested alone, with rectangles in 1/100 mm, for each of the areas that a
// layout has.
TEST(PptPlaceholders, AnEmptyPlaceholderFollowsTheLayoutWhereItPutsIt)
{
    // The master's title and outline; the outline 20,000 wide.
    const Rectangle aTitle(Point(1000, 500), Size(20000, 2500));
    const Rectangle aOutline(Point(1000, 4000), Size(20000, 11000));
    const auto at = [](long nLeft, long nTop, long nWidth, long nHeight)
    { return Rectangle(Point(nLeft, nTop), Size(nWidth, nHeight)); };
    // The area counts from 0, the title, then the parts of the outline. A column may be from 0.48
    // to half of the outline's width: 9600 of 20000 is accepted, while 9500 and 10200 are not. The
    // edges may differ by two units, so 1002 passes for 1000 and 1003 does not.
    struct Case
    {
        sal_Int32 nArea, nLayout;
        Rectangle aRect;
        bool bFollows;
    } aCases[] = {
        {0, 1, aTitle, true},
        {0, 8, at(1001, 500, 20000, 2500), false}, // the title only exactly
        {1, 1, aOutline, true},
        {1, 1, at(1000, 4000, 20000, 10999), false},
        {1, 8, at(1000, 4000, 10000, 11000), true},  // a left column, half as wide
        {1, 8, at(1000, 4000, 9600, 11000), true},   // 0.48
        {1, 8, at(1000, 4000, 9500, 11000), false},  // narrower
        {1, 8, at(1000, 4000, 10200, 11000), false}, // slightly wider
        {1, 8, at(1002, 3998, 10000, 11002), true},  // within two units
        {1, 8, at(1003, 4000, 10000, 11000), false},
        {2, 8, at(11000, 4000, 10000, 11000), true}, // the right column
        {2, 8, at(1000, 4000, 10000, 11000), false},
        {1, 9, at(1000, 4000, 20000, 5000), true}, // the upper row
        {1, 9, at(1000, 4000, 19000, 5000), false},
        {2, 9, at(1000, 9000, 20000, 6000), true}, // the lower row
        {2, 9, at(1000, 9000, 20000, 5000), false},
        {1, 12, at(1000, 4000, 5000, 5000), true}, // other layouts: the corners
        {2, 12, at(16000, 4000, 5000, 5000), true},
        {2, 12, at(16000, 4100, 5000, 5000), false},
        {3, 14, at(1000, 10000, 5000, 5000), true},
        {3, 14, at(1000, 10000, 5000, 4000), false},
        {4, 14, at(16000, 10000, 5000, 5000), true},
        {4, 14, at(15000, 10000, 5000, 5000), false},
        {-1, 8, at(0, 0, 10, 10), true}, // no area: not measured
        {5, 8, at(0, 0, 10, 10), true},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(qd::ppt::FollowsSlideLayout(c.nArea, c.nLayout, c.aRect, aTitle, aOutline),
                  c.bFollows)
            << c.nArea << " " << c.nLayout << " " << c.aRect.Left() << "," << c.aRect.Top() << " "
            << c.aRect.GetWidth() << "x" << c.aRect.GetHeight();
    // Without master objects nothing sits where they are.
    EXPECT_FALSE(qd::ppt::FollowsSlideLayout(0, 1, aTitle, Rectangle(), aOutline));
    // Without an outline there is nothing to measure a column against, so the placeholder does not
    // follow.
    EXPECT_FALSE(qd::ppt::FollowsSlideLayout(1, 8, aOutline, aTitle, Rectangle()));
}

// A table by the number of the format in the file, from 0 to 12. A date stands in the low four
// bits and a time above them, so number 7, a date with 01:45 PM, is 5 | 6 << 4 = 101.
TEST(PptPlaceholders, DateFormatIdsBecomeTheFieldsFormats)
{
    // time format × 16 + date format (shapekit's flditem.hxx): 5 02/13/1996, 6 Feb 13, 1996,
    // 7 February 13, 1996, 9 Tuesday, February 13, 1996; 3 13:45, 4 13:45:30, 6 01:45 PM,
    // 7 01:45:30 PM.
    const sal_Int32 aExpected[] = {5,          9,          7,      7,      6,      7,     6,
                                   5 | 6 << 4, 5 | 7 << 4, 3 << 4, 4 << 4, 6 << 4, 7 << 4};
    for (sal_uInt16 n = 0; n < std::size(aExpected); ++n)
        EXPECT_EQ(qd::ppt::DateTimeFormatOfId(n), aExpected[n]) << n;
    // The numbers from 13 on are outside the table and give no format instead of a wrong one.
    for (sal_uInt16 n : {13, 14, 255, 0xFFFF})
        EXPECT_EQ(qd::ppt::DateTimeFormatOfId(n), std::nullopt) << n;
}
// A shape of the type with a placeholder atom (its place in the layout and its id) and a short
// anchor in master units; with a text of the type when one is given.
std::vector<sal_uInt8> placeholderShape(sal_uInt16 nShapeType, sal_Int32 nPosition,
                                        sal_uInt8 nPlaceholder,
                                        std::array<sal_uInt16, 4> aTopLeftRightBottom,
                                        std::optional<sal_uInt32> oTextType = {},
                                        const std::string& rText = {})
{
    // The four numbers go in as 16 bits each, in the order of the argument: top, left, right,
    // bottom.
    std::vector<sal_uInt8> aAnchor;
    for (sal_uInt16 n : aTopLeftRightBottom)
        aAnchor.insert(aAnchor.end(), {sal_uInt8(n), sal_uInt8(n >> 8)});
    // The shape's type sits above the version in the first word. Type 1 gives 0x12 and type 202
    // would give 0x0CA2, the value written out in other tests here.
    std::vector<sal_uInt8> aParts =
        cat({rec(sal_uInt16(nShapeType << 4 | 2), 0xF00A, u32({1025, 0})), rec(0, 0xF010, aAnchor),
             rec(0xF, 0xF011,
                 rec(0, 0x0BC3, cat({u32({sal_uInt32(nPosition)}), {nPlaceholder, 0, 0, 0}})))});
    // Without a text type the shape has no text record at all, which is what makes the placeholder
    // an empty one.
    if (oTextType)
        aParts =
            cat({aParts,
                 rec(0xF, 0xF00D,
                     cat({rec(0, 0x0F9F, u32({*oTextType})),
                          rec(0, 0x0FA8, std::vector<sal_uInt8>(rText.begin(), rText.end()))}))});
    return rec(0xF, 0xF004, aParts);
}

std::vector<sal_uInt8> drawingOf(const std::vector<sal_uInt8>& rShapes)
{
    // The shapes go into the group of the drawing. They may be joined records, so one call holds
    // several shapes.
    return rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, rShapes)));
}

// Checks on a whole import what the function tested above decides: which of the empty placeholders
// the layout goes on moving. The master supplies the title and the outline that they are measured
// against.
TEST_F(PptImportTest, EmptyPlaceholdersFollowTheLayoutOnlyWhereTheyFitIt)
{
    constexpr sal_uInt16 RECTANGLE = 1, PICTURE_FRAME = 75;
    // The master: title and outline, and a subtitle's text, which a master does not keep.
    const auto aMaster =
        rec(0xF, 0x03F8,
            drawingOf(cat({placeholderShape(RECTANGLE, 0, 1, {100, 200, 5560, 700}, 0, "Title"),
                           placeholderShape(RECTANGLE, 1, 2, {800, 200, 5560, 4000}, 1, "Body"),
                           placeholderShape(RECTANGLE, 2, 4, {4100, 200, 5560, 4300}, 5, "Sub")})));
    // A two-column slide of text and object: an empty title where the master's is, an empty
    // left column a little narrower than half the outline, a right column a little wider, and
    // an empty object placeholder drawn as a picture frame.
    const auto aSlide = rec(
        0xF, 0x03EE,
        cat({rec(2, 0x03EF, cat({u32({8}), {13, 14, 19, 14, 0, 0, 0, 0}, u32({0x80000000, 0, 1})})),
             drawingOf(cat({placeholderShape(RECTANGLE, 0, 13, {100, 200, 5560, 700}),
                            placeholderShape(RECTANGLE, 1, 14, {800, 200, 2820, 4000}),
                            placeholderShape(RECTANGLE, 2, 14, {800, 2650, 5560, 4000}),
                            placeholderShape(PICTURE_FRAME, -1, 19, {4100, 200, 1000, 4300})}))}));
    // The master is persist object 2 and the slide 3, after the order in which the records are
    // passed to fileOfRecords below.
    const auto aDocument =
        rec(0xF, 0x03E8,
            cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                 rec(0x1F, 0x0FF0, rec(0, 0x03F3, u32({2, 0, 0, 0x80000000, 0}))),
                 rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({3, 0, 1, 256, 0})))}));
    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(fileOfRecords({aDocument, aMaster, aSlide})))
        << s(aFilter.GetFailure());

    // The master's objects where the file puts them (master units: 576 an inch); no subtitle.
    QdPage* pMaster = aShell.aDoc.GetMasterQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pMaster->GetPresObj(PRESOBJ_TITLE));
    // Master units times 2540 / 576, cut: 200 gives 881, 100 gives 440, 5560 gives 24518 and 700
    // gives 3086.
    EXPECT_EQ(pMaster->GetPresObj(PRESOBJ_TITLE)->GetLogicRect(),
              Rectangle(Point(881, 440), Point(24518, 3086)));
    ASSERT_TRUE(pMaster->GetPresObj(PRESOBJ_OUTLINE));
    EXPECT_EQ(pMaster->GetPresObj(PRESOBJ_OUTLINE)->GetLogicRect(),
              Rectangle(Point(881, 3527), Point(24518, 17638)));
    for (sal_uInt32 n = 0; n < pMaster->GetObjCount(); ++n)
    {
        const OutlinerParaObject* p = pMaster->GetObj(n)->GetOutlinerParaObject();
        EXPECT_TRUE(!p || s(p->GetTextObject().GetText(0)) != "Sub") << n;
    }

    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // Layout 8 of the file with a body and an object, 14 and 19, gives 10, as in the table of the
    // layout test.
    EXPECT_EQ(pSlide->GetAutoLayout(), 10);
    QdrObject* pTitle = pSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle);
    EXPECT_TRUE(pTitle->IsEmptyPresObj());
    // The user call ties an object to the page's layout. It is set for the placeholders that
    // follow it and null for one that keeps its own place.
    EXPECT_EQ(pTitle->GetUserCall(), pSlide);
    QdrObject* pLeft = pSlide->GetPresObj(PRESOBJ_OUTLINE, 1);
    QdrObject* pRight = pSlide->GetPresObj(PRESOBJ_OUTLINE, 2);
    ASSERT_TRUE(pLeft && pRight);
    // The outline is 5360 master units wide and the left column 2620, which is 0.489 of it and so
    // within the limits.
    EXPECT_EQ(pLeft->GetUserCall(), pSlide);
    // The wider column keeps its place: the layout does not move it.
    EXPECT_EQ(pRight->GetUserCall(), nullptr);
    // The right column is 2910 of 5360 units, 0.543 of the outline's width, and therefore keeps
    // the place that the file gives it.
    EXPECT_EQ(pRight->GetLogicRect(), Rectangle(Point(11685, 3527), Point(24518, 17638)));
    QdrObject* pObject = pSlide->GetPresObj(PRESOBJ_OBJECT);
    ASSERT_TRUE(pObject);
    EXPECT_TRUE(pObject->IsEmptyPresObj());
}

// POI names each placeholder with its place in points, and the import must put the same objects in
// the same places, on the master and on the slide. The slide's own footer and the format of its
// date are the special cases.
TEST_F(PptImportTest, PlaceholdersAsPoiReadsThem)
{
    const std::string aFile = maDir + "/placeholders.ppt";
    poi({"placeholders", aFile});
    const std::string aPoi = poi({"placeholderinfo", aFile});
    // Points: the master's title and footer moved, its band, the slide's empty body and its
    // own footer; dates in format 5 ("October 03").
    for (const char* pLine : {"master TITLE 72 36 576 72 ", "master FOOTER 216 486 288 36 ",
                              "master - 0 522 720 18\n", "slide BODY 36 126 648 356\n",
                              "slide FOOTER 36 500 200 30 Own footer\n", "date format 5\n"})
        ASSERT_NE(aPoi.find(pLine), std::string::npos) << pLine << " in\n" << aPoi;

    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    // Back to points with rounding, as in the dump's size line, so that the numbers can be
    // compared as POI prints them.
    const auto points = [](const Rectangle& r)
    {
        const auto pt = [](long n) { return std::to_string((n * 72 + 1270) / 2540); };
        return pt(r.Left()) + " " + pt(r.Top()) + " " + pt(r.GetWidth()) + " " + pt(r.GetHeight());
    };
    QdPage* pMaster = aShell.aDoc.GetMasterQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pMaster->GetPresObj(PRESOBJ_TITLE) && pMaster->GetPresObj(PRESOBJ_FOOTER));
    EXPECT_EQ(points(pMaster->GetPresObj(PRESOBJ_TITLE)->GetLogicRect()), "72 36 576 72");
    EXPECT_EQ(points(pMaster->GetPresObj(PRESOBJ_FOOTER)->GetLogicRect()), "216 486 288 36");
    // The band is one of the master's background objects.
    const QdrLayerID nObjects =
        aShell.aDoc.GetLayerAdmin().GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false);
    // Collects the objects of the master that are no placeholders. Exactly one is expected, the
    // band; a second one would mean that a placeholder was also made as a plain shape.
    std::vector<std::string> aBands;
    for (sal_uInt32 n = 0; n < pMaster->GetObjCount(); ++n)
        if (QdrObject* pObj = pMaster->GetObj(n); !pMaster->IsPresObj(pObj))
        {
            aBands.push_back(points(pObj->GetLogicRect()));
            EXPECT_EQ(pObj->GetLayer(), nObjects);
        }
    EXPECT_EQ(aBands, std::vector<std::string>{"0 522 720 18"});

    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // The slide's objects take their layout's sheets, which carry the master's text styles.
    for (PresObjKind eKind : {PRESOBJ_TITLE, PRESOBJ_OUTLINE})
    {
        ASSERT_TRUE(pSlide->GetPresObj(eKind)) << eKind;
        EXPECT_TRUE(pSlide->GetStyleSheetForPresObj(eKind)) << eKind;
        // Compares the sheet with the one that the page gives for this kind, so that text typed
        // later looks like the master's.
        EXPECT_EQ(pSlide->GetPresObj(eKind)->GetStyleSheet(),
                  pSlide->GetStyleSheetForPresObj(eKind))
            << eKind;
    }
    QdrObject* pBody = pSlide->GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_TRUE(pBody);
    EXPECT_TRUE(pBody->IsEmptyPresObj());
    EXPECT_EQ(points(pBody->GetLogicRect()), "36 126 648 356");
    // The slide's own footer is its first object and stands in for the master's.
    const OutlinerParaObject* pFooter = pSlide->GetObj(0)->GetOutlinerParaObject();
    ASSERT_TRUE(pFooter);
    EXPECT_EQ(s(pFooter->GetTextObject().GetText(0)), "Own footer");
    EXPECT_EQ(points(pSlide->GetObj(0)->GetLogicRect()), "36 500 200 30");
    const qd::HeaderFooterSettings& r = pSlide->getHeaderFooterSettings();
    // The footer from the master is switched off, since otherwise two footers would be drawn. The
    // number and the date are still the master's.
    EXPECT_FALSE(r.footerVisible);
    EXPECT_TRUE(r.pageNumberVisible);
    EXPECT_TRUE(r.dateTimeVisible);
    // The file's format 5 is the sixth entry in the table of date formats above, which gives 7.
    EXPECT_EQ(r.dateTimeFormat, 7); // February 13, 1996: the field has no month-and-year form
}

// A title master is a slide record that stands in the list of masters and names another master.
// With its flag it takes the background from there, and the test follows that link in the parsed
// file and then in the document.
TEST_F(PptImportTest, ATitleMasterShowsTheBackgroundAndStylesOfItsMaster)
{
    // The master's background is blue; the title master follows its background.
    const auto aBackground = rec(
        0xF, 0xF004,
        cat({rec(0x0012, 0xF00A, u32({1024, 0xC00})),
             rec(0x0023, 0xF00B, cat({{0x80, 0x01}, u32({0}), {0x81, 0x01}, u32({0xFF0000})}))}));
    const auto aMaster = rec(0xF, 0x03F8, rec(0xF, 0x040C, rec(0xF, 0xF002, aBackground)));
    // The fourth word is the master that it belongs to, and the flags 7 make it follow that one.
    // The slide below has the same flags and names this title master.
    const auto aTitleMaster =
        rec(0xF, 0x03EE,
            cat({rec(2, 0x03EF, cat({u32({0, 0, 0}), u32({0x80000000, 0, 7})})),
                 rec(0xF, 0x040C, rec(0xF, 0xF002, {}))}));
    const auto aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, cat({u32({0, 0, 0}), u32({0x80000001, 0, 7})})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, {}))}));
    const auto aDocument = rec(0xF, 0x03E8,
                               cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                                    rec(0x1F, 0x0FF0,
                                        cat({rec(0, 0x03F3, u32({2, 0, 0, 0x80000000, 0})),
                                             rec(0, 0x03F3, u32({3, 0, 0, 0x80000001, 0}))})),
                                    rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({4, 0, 1, 256, 0})))}));
    // In this order the persist ids are 1 for the document, 2 for the master, 3 for the title
    // master and 4 for the slide, as the document's lists say.
    const std::vector<sal_uInt8> aFile = fileOfRecords({aDocument, aMaster, aTitleMaster, aSlide});
    const std::vector<sal_uInt8>* pMain = nullptr;
    auto pStorage = QotStorage::CreateFromBytes(aFile.data(), aFile.size());
    // The pointer leads into the data of the stream and is not a copy, so the storage has to stay
    // alive until the reader is done.
    pMain = &pStorage->OpenQotStream(u"PowerPoint Document", QotMode::Read | QotMode::NoCreate)
                 ->GetData();
    const qd::ppt::Document aSource = qd::ppt::ReadDocument(*pMain, {});
    ASSERT_EQ(aSource.aMasters.size(), 2u);
    EXPECT_FALSE(aSource.aMasters[0].bTitleMaster);
    EXPECT_TRUE(aSource.aMasters[1].bTitleMaster);
    // Compares addresses, because the function has to lead to the other master itself.
    EXPECT_EQ(&aSource.BackgroundSource(aSource.aMasters[1]), &aSource.aMasters[0]);

    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(aFile)) << s(aFilter.GetFailure());
    ASSERT_EQ(aShell.aDoc.GetMasterQdPageCount(PK_STANDARD), 2);
    QdPage* pTitleMaster = aShell.aDoc.GetMasterQdPage(1, PK_STANDARD);
    EXPECT_EQ(&aShell.aDoc.GetQdPage(0, PK_STANDARD)->TRG_GetMasterPage(), pTitleMaster);
    // Both masters must end up with the same blue. The one for titles has no fill of its own in
    // the file, so it can have it only from the first.
    for (QdPage* pPage : {aShell.aDoc.GetMasterQdPage(0, PK_STANDARD), pTitleMaster})
    {
        QdrObject* pBackground = pPage->GetPresObj(PRESOBJ_BACKGROUND, 1);
        ASSERT_TRUE(pBackground);
        const QfxItemSet& rSet = pBackground->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_SOLID);
        EXPECT_EQ(static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue(),
                  Color(0, 0, 0xFF));
    }
}

// The slides have backgrounds of their own, in three forms: shaded about the middle, shaded along
// the shape, and solid. POI's reading comes first, then the fill of each page's background object.
TEST_F(PptImportTest, SlideBackgroundsShadedAsPoiReadsThem)
{
    const std::string aFile = maDir + "/shades.ppt";
    poi({"shades", aFile});
    // The master's white, then the slides' own: about the middle, along the shape, solid.
    ASSERT_EQ(poi({"backgrounds", aFile}), "background 0 ffffff\n"
                                           "background 5 f0e020\n"
                                           "gradient circular angle 90 203090 f0e020\n"
                                           "background 6 f0e020\n"
                                           "gradient shape angle 90 203090 f0e020\n"
                                           "background 0 f0e020\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 3);
    // The expected style for each of the first two slides, by the index of the loop; the third
    // slide is solid and is checked after it.
    const XGradientStyle aStyles[] = {XGRAD_RADIAL, XGRAD_RECT};
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        const QdrObject* pBackground = aShell.aDoc.GetQdPage(i, PK_STANDARD)->GetBackgroundObj();
        ASSERT_TRUE(pBackground) << i;
        const QfxItemSet& rSet = pBackground->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_GRADIENT);
        const XGradient& r =
            static_cast<const XFillGradientItem&>(rSet.Get(XATTR_FILLGRADIENT)).GetGradientValue();
        EXPECT_EQ(r.eStyle, aStyles[i]) << i;
        // The fill colour outside, the second colour in the middle (as POI draws it).
        EXPECT_EQ(r.aStartColor, Color(0xF0, 0xE0, 0x20)) << i;
        EXPECT_EQ(r.aEndColor, Color(0x20, 0x30, 0x90)) << i;
        EXPECT_EQ(r.nOfsX, 50) << i;
        EXPECT_EQ(r.nOfsY, 50) << i;
        // The page's size.
        EXPECT_EQ(pBackground->GetLogicRect().GetSize(),
                  aShell.aDoc.GetQdPage(i, PK_STANDARD)->GetSize());
    }
    // The third slide's fill type 0 is a single colour, the one that the other two have at their
    // edge.
    const QdrObject* pSolid = aShell.aDoc.GetQdPage(2, PK_STANDARD)->GetBackgroundObj();
    ASSERT_TRUE(pSolid);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pSolid->GetMergedItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue(),
              Color(0xF0, 0xE0, 0x20));
}
// Loads the binary presentation through a document shell, which the preview renderer needs.
bool loadThroughShell(qd::DrawDocShell& rShell, const std::string& rFile)
{
    // The factory is set only for the time of the load and put back before the result is returned,
    // whether the load worked or not, so that callers need not think about it.
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    QfxFilter aFilterEntry(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
    QfxMedium aMedium(OUString::fromUtf8(rFile), STREAM_STD_READ, false, &aFilterEntry);
    const bool bLoaded = rShell.ConvertFrom(aMedium);
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
    return bLoaded;
}

// The slide painted at 240 × 180 pixels into the PNG file, and what ImageMagick's "convert"
// prints of it with the arguments; a peer that cannot run fails the test.
std::string paintedSlide(qd::DrawDocShell& rShell, sal_uInt16 nSlide, const std::string& rPath,
                         const std::vector<std::string>& rArgs)
{
    // The renderer needs a document shell, so the tests that paint load their files through
    // loadThroughShell and not through importFile.
    qd::PreviewRenderer aRenderer(nullptr, false);
    const Bitmap aBitmap =
        aRenderer
            .RenderPage(rShell.GetDoc()->GetQdPage(nSlide, PK_STANDARD), Size(240, 180), OUString())
            .GetBitmap();
    std::vector<sal_uInt8> aPng;
    EXPECT_TRUE(EncodeBitmapToPNG(aBitmap, aPng));
    // The stream is a temporary object: the file is written and closed at the end of the
    // statement, before the program started below reads it.
    std::ofstream(rPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(aPng.data()), std::streamsize(aPng.size()));
    std::vector<std::string> aArgv = {"/usr/bin/convert", rPath};
    // What is printed depends on the caller's words: colours at given points, a row of pixels as
    // text, or just the size.
    aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
    std::string aOut;
    EXPECT_EQ(quortest::run(aArgv, &aOut), 0)
        << "ImageMagick (imagemagick) could not read the slide image: " << aOut;
    return aOut;
}

// Whether the colour ImageMagick wrote as hexadecimal digits lies within the slack of each
// channel of the wanted one.
bool nearColour(const std::string& rHex, const std::array<int, 3>& rWant, int nSlack)
{
    // Fewer than six digits cannot be a colour, for example when the program printed nothing; this
    // answers no instead of reading past the end. With a slack of 2, F0E020 is near 240, 224, 32,
    // and F3E020 is not.
    if (rHex.size() < 6)
        return false;
    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(std::stoi(rHex.substr(2 * c, 2), nullptr, 16) - rWant[c]) > nSlack)
            return false;
    return true;
}

// Goes one step further than the test on the fills: the slides are painted, and the pixels are
// read by another program. That shows that the shade is drawn the right way round.
TEST_F(PptImportTest, ShadedSlideBackgroundsArePainted)
{
    const std::string aFile = maDir + "/shades.ppt";
    poi({"shades", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile)) << aShell.GetError();
    // Each slide's colours where ImageMagick reads them: below the middle, partway out, and in
    // a corner, which the fill colour reaches (the second colour lies at the focus, as POI
    // draws it); a solid page is one colour.
    const std::array<int, 3> aFill = {0xF0, 0xE0, 0x20}, aBack = {0x20, 0x30, 0x90};
    // The point at 120, 150 lies below the middle of the 240 × 180 picture, and 4, 176 in the
    // lower left corner.
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        const std::string aOut =
            paintedSlide(aShell, i, maDir + "/slide" + std::to_string(i) + ".png",
                         {"-format", "%[hex:p{120,150}] %[hex:p{4,176}]", "info:"});
        std::istringstream aColours(aOut);
        std::string aMiddle, aCorner;
        aColours >> aMiddle >> aCorner;
        // The solid slide has the same colour at both points, with next to no slack.
        if (i == 2)
        {
            EXPECT_TRUE(nearColour(aMiddle, aFill, 2) && nearColour(aCorner, aFill, 2)) << aOut;
            continue;
        }
        // Part of the way out the colour must be a mixture, so it may be close to neither end. A
        // fill painted in one colour would fail here.
        EXPECT_FALSE(nearColour(aMiddle, aFill, 40) || nearColour(aMiddle, aBack, 40))
            << i << " " << aOut;
        EXPECT_TRUE(nearColour(aCorner, aFill, 40)) << i << " " << aOut;
    }
}

// Pictures can fill a background in three ways: stretched over it, repeated as a texture, or as a
// small pattern in two colours. The test checks the fill items of each, and then paints the first
// two.
TEST_F(PptImportTest, PictureBackgroundsAsPoiWritesThem)
{
    const std::string aFile = maDir + "/pictures.ppt";
    poi({"pictures", aFile});
    // The master's picture is a JPEG, the slides' a PNG of 4 × 2 pixels, red left, blue right.
    // A pattern of 2 × 2 pixels, black on the diagonal, in green on yellow.
    ASSERT_EQ(poi({"backgrounds", aFile}),
              "picture 3 JPEG\npicture 3 PNG\npicture 2 PNG\npicture 1 PNG\n");
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile)) << aShell.GetError();
    QdDrawDocument& rDoc = *aShell.GetDoc();
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        const QdrObject* pBackground = rDoc.GetQdPage(i, PK_STANDARD)->GetBackgroundObj();
        ASSERT_TRUE(pBackground) << i;
        const QfxItemSet& rSet = pBackground->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_BITMAP);
        // A copy of the bitmap; the read access further on needs an object that is not const.
        Bitmap aBitmap =
            static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP)).GetBitmapValue();
        EXPECT_EQ(aBitmap.GetSizePixel(), Size(4, 2)) << i;
        // The tile item is what separates a texture from a stretched picture; the bitmap is the
        // same for both slides.
        EXPECT_EQ(static_cast<const XFillBmpTileItem&>(rSet.Get(XATTR_FILLBMP_TILE)).GetValue(),
                  i == 1);
    }
    {
        const QdrObject* pBackground = rDoc.GetQdPage(2, PK_STANDARD)->GetBackgroundObj();
        ASSERT_TRUE(pBackground);
        const QfxItemSet& rSet = pBackground->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillBmpTileItem&>(rSet.Get(XATTR_FILLBMP_TILE)).GetValue(),
                  true);
        Bitmap aBitmap =
            static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP)).GetBitmapValue();
        ASSERT_EQ(aBitmap.GetSizePixel(), Size(2, 2));
        Bitmap::ScopedReadAccess pRead(aBitmap);
        ASSERT_TRUE(pRead);
        const Color aGreen(0x10, 0x80, 0x10), aYellow(0xFF, 0xE0, 0x00);
        for (long n = 0; n < 4; ++n)
        {
            // Takes the row first and the column second, so n runs over the four pixels row by
            // row. The two on the diagonal, where row and column are equal, have the fill colour.
            const BitmapColor c = pRead->GetPixel(n / 2, n % 2);
            EXPECT_EQ(Color(c.GetRed(), c.GetGreen(), c.GetBlue()),
                      n % 2 == n / 2 ? aGreen : aYellow)
                << n;
        }
    }
    // The master's JPEG stretched over its background.
    const QdrObject* pMasterBackground =
        rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND, 1);
    ASSERT_TRUE(pMasterBackground);
    const QfxItemSet& rMasterSet = pMasterBackground->GetMergedItemSet();
    EXPECT_EQ(static_cast<const XFillStyleItem&>(rMasterSet.Get(XATTR_FILLSTYLE)).GetValue(),
              XFILL_BITMAP);
    EXPECT_EQ(static_cast<const XFillBitmapItem&>(rMasterSet.Get(XATTR_FILLBITMAP))
                  .GetBitmapValue()
                  .GetSizePixel(),
              Size(4, 2));
    // Painted: the picture stretched is red on the left half and blue on the right; as a
    // texture its tiles alternate along a row.
    const std::array<int, 3> aRed = {0xFF, 0, 0}, aBlue = {0, 0, 0xFF};
    // The number of changes between red and blue along one row of pixels: a stretched picture has
    // a single change, and tiles have many.
    std::vector<int> aChanges;
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        // Cuts out one row of 240 pixels at the height 120 and prints it as text, one pixel to a
        // line.
        std::istringstream aRow(paintedSlide(aShell, i, maDir + "/picture.png",
                                             {"-crop", "240x1+0+120", "-depth", "8", "txt:"}));
        int nChanges = 0;
        char cLast = 0;
        for (std::string aLine; std::getline(aRow, aLine);)
        {
            const std::size_t nHash = aLine.find('#');
            // Skips the heading, which begins with the sign, and lines without a colour.
            if (aLine.rfind("#", 0) == 0 || nHash == std::string::npos)
                continue;
            const std::string aHex = aLine.substr(nHash + 1, 6);
            // A pixel between the two colours, as scaling makes them at an edge, counts as neither
            // and is passed over. Otherwise one soft edge would count as several changes.
            const char c = nearColour(aHex, aRed, 60) ? 'r' : nearColour(aHex, aBlue, 60) ? 'b' : 0;
            if (c && cLast && c != cLast)
                ++nChanges;
            if (c)
                cLast = c;
        }
        aChanges.push_back(nChanges);
    }
    EXPECT_EQ(aChanges[0], 1);
    // Twenty is far more than the one change of a stretched picture, and leaves the exact size of
    // the tiles open.
    EXPECT_GT(aChanges[1], 20);
}

// Covers the shapes of a single slide: two pictures, three shapes with fills and two text boxes.
// The indexes below follow the order in which POI lists them.
TEST_F(PptImportTest, PicturesFillsAndTextDistancesOfShapesAsPoiReadsThem)
{
    const std::string aFile = maDir + "/shapes.ppt";
    poi({"shapepictures", aFile});
    // The pictures are 4 × 2 pixels, red on the left and blue on the right; the distances
    // in points.
    ASSERT_EQ(poi({"shapeinfo", aFile}),
              "master header java.awt.Rectangle[x=72,y=9,width=360,height=27]\n"
              "picture PNG 4x2 ff0000 0000ff\n"
              "picture DIB 4x2 ff0000 0000ff\n"
              "fill 3 PNG\n"
              "fill 2 PNG\n"
              "fill 1 PNG\n"
              "insets 7.2 3.6 7.2 3.6\n"
              "insets 18.0 9.0 36.0 0.0\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    // The master's header placeholder places its header object.
    const QdrObject* pHeader =
        aShell.aDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_HEADER);
    ASSERT_TRUE(pHeader);
    // The header at 72, 9 with 360 by 27 points: 9 points are 317.5 and become 317, and the right
    // edge is 432 points, 15240.
    EXPECT_EQ(pHeader->GetLogicRect(), Rectangle(Point(2540, 317), Point(15240, 1270)));
    const QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // An assertion on the number, since the checks below take the objects by index.
    ASSERT_EQ(pSlide->GetObjCount(), 7u);
    // Takes the column first, as one speaks of a point, and passes the row first to the access,
    // whose order is the other way round.
    const auto colourAt = [](Bitmap& rBitmap, long nX, long nY)
    {
        Bitmap::ScopedReadAccess pRead(rBitmap);
        const BitmapColor c = pRead->GetPixel(nY, nX);
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    for (size_t i = 0; i < 2; ++i)
    {
        // The cast tells a real picture object from a shape that is only filled with a picture, as
        // the ones after it are.
        const auto* pGraf = dynamic_cast<const QdrGrafObj*>(pSlide->GetObj(i));
        ASSERT_TRUE(pGraf) << i;
        Bitmap aBitmap = pGraf->GetGraphic().GetBitmap();
        ASSERT_EQ(aBitmap.GetSizePixel(), Size(4, 2)) << i;
        EXPECT_EQ(colourAt(aBitmap, 0, 0), Color(0xFF, 0, 0)) << i;
        EXPECT_EQ(colourAt(aBitmap, 3, 1), Color(0, 0, 0xFF)) << i;
        // 36 points from the left and the top, 288 × 144 points
        EXPECT_EQ(pGraf->GetLogicRect(),
                  Rectangle(Point(i ? 13970 : 1270, 1270), Point(i ? 24130 : 11430, 6350)))
            << i;
        // The file gives the frames no fill and no outline: the picture alone shows.
        const QfxItemSet& rSet = pGraf->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_NONE)
            << i;
        EXPECT_EQ(static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE)).GetValue(),
                  XLINE_NONE)
            << i;
    }
    for (size_t i = 2; i < 4; ++i)
    {
        // Both shapes have the same bitmap; only the one at index 3 repeats it.
        const QfxItemSet& rSet = pSlide->GetObj(i)->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_BITMAP)
            << i;
        Bitmap aBitmap =
            static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP)).GetBitmapValue();
        ASSERT_EQ(aBitmap.GetSizePixel(), Size(4, 2)) << i;
        EXPECT_EQ(colourAt(aBitmap, 0, 0), Color(0xFF, 0, 0)) << i;
        EXPECT_EQ(static_cast<const XFillBmpTileItem&>(rSet.Get(XATTR_FILLBMP_TILE)).GetValue(),
                  i == 3);
    }
    // The pattern: the checks' black diagonal in the fill colour, the rest in the second.
    {
        // Like the pattern of the slide's background: the stored checks become a bitmap of two by
        // two pixels in the two colours of the fill.
        const QfxItemSet& rSet = pSlide->GetObj(4)->GetMergedItemSet();
        EXPECT_TRUE(static_cast<const XFillBmpTileItem&>(rSet.Get(XATTR_FILLBMP_TILE)).GetValue());
        Bitmap aBitmap =
            static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP)).GetBitmapValue();
        ASSERT_EQ(aBitmap.GetSizePixel(), Size(2, 2));
        for (long n = 0; n < 4; ++n)
            EXPECT_EQ(colourAt(aBitmap, n % 2, n / 2),
                      n % 2 == n / 2 ? Color(0x10, 0x80, 0x10) : Color(0xFF, 0xE0, 0x00))
                << n;
    }
    // POI's points in hundredths of a millimetre: 7.2 → 254, 3.6 → 127, 18 → 635, 9 → 317
    // (of 317.5), 36 → 1270.
    const struct
    {
        size_t nObj;
        sal_Int32 nLeft, nTop, nRight, nBottom;
    } aDistances[] = {{5, 254, 127, 254, 127}, {6, 635, 317, 1270, 0}};
    // The first row holds the distances that a text box has by default and the second one's are
    // all different, so two sides that were mixed up would show.
    for (const auto& c : aDistances)
    {
        const QfxItemSet& rSet = pSlide->GetObj(c.nObj)->GetMergedItemSet();
        EXPECT_EQ(
            static_cast<const QdrTextLeftDistItem&>(rSet.Get(QDRATTR_TEXT_LEFTDIST)).GetValue(),
            c.nLeft);
        EXPECT_EQ(
            static_cast<const QdrTextUpperDistItem&>(rSet.Get(QDRATTR_TEXT_UPPERDIST)).GetValue(),
            c.nTop);
        EXPECT_EQ(
            static_cast<const QdrTextRightDistItem&>(rSet.Get(QDRATTR_TEXT_RIGHTDIST)).GetValue(),
            c.nRight);
        EXPECT_EQ(
            static_cast<const QdrTextLowerDistItem&>(rSet.Get(QDRATTR_TEXT_LOWERDIST)).GetValue(),
            c.nBottom);
    }
}

// A movie is a picture with a click that plays it. It becomes a media object if its file can be
// named here and stays the poster picture if not. The looping, the place and the fill have to
// survive a save and a load.
TEST_F(PptImportTest, MoviesThatAClickPlaysBecomeMediaObjects)
{
    const std::string aFile = maDir + "/movies.ppt";
    const std::string aClip = maDir + "/clip.mpg";
    poi({"movies", aFile, aClip});
    // POI lists the movies last first; the first shape's loops. The third shape's click
    // jumps, so POI sees no movie in it either.
    ASSERT_EQ(poi({"movieinfo", aFile}), "movie 3 loop false " + aClip + "\n" +
                                             "movie 2 loop false C:\\clips\\intro.avi\n" +
                                             "movie 1 loop true " + aClip + "\n" + "shape " +
                                             aClip + "\n" + "shape C:\\clips\\intro.avi\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    // One line for each object with its kind and left edge, so that the same description can be
    // taken before the save and after the load.
    const auto objectsOf = [](QdDrawDocument& rDoc)
    {
        std::string aOut;
        const QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
        for (size_t i = 0; i < pSlide->GetObjCount(); ++i)
        {
            const QdrObject* pObj = pSlide->GetObj(i);
            if (const auto* pMedia = dynamic_cast<const QdrMediaObj*>(pObj))
                aOut += "media " + s(pMedia->getURL()) + (pMedia->isLoop() ? " loop" : "") +
                        (pMedia->isMute() ? " mute" : "") + " " +
                        std::to_string(pObj->GetLogicRect().Left()) + "\n";
            else if (dynamic_cast<const QdrGrafObj*>(pObj))
                aOut += "picture " + std::to_string(pObj->GetLogicRect().Left()) + "\n";
            else
                aOut += "other\n";
        }
        return aOut;
    };
    // A Windows path names no file here: that movie stays its poster picture, as does the one
    // whose click plays nothing.
    const std::string aWant =
        "media file://" + aClip + " loop 1270\npicture 8890\npicture 16510\nother\nother\n";
    EXPECT_EQ(objectsOf(aShell.aDoc), aWant);
    // Without a click the mouse passing over a shape gives it its action; a click keeps its own.
    for (const auto& [nObj, eWant] :
         {std::pair(size_t(3), com::tav::quor::presentation::ClickAction_NEXTPAGE),
          std::pair(size_t(4), com::tav::quor::presentation::ClickAction_LASTPAGE)})
    {
        // Looks the information up without making it: a shape that got no action from the import
        // must be noticed.
        QdAnimationInfo* pInfo =
            qd::FindAnimationInfo(aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetObj(nObj), false);
        ASSERT_TRUE(pInfo) << nObj;
        EXPECT_EQ(pInfo->meClickAction, eWant) << nObj;
    }
    const QdrObject* pMedia = aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetObj(0);
    // The frame keeps the fill and the line that the file gives it, although it is now a media
    // object and no longer a picture.
    const QfxItemSet& rSet = pMedia->GetMergedItemSet();
    EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
              XFILL_SOLID);
    EXPECT_EQ(static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE)).GetValue(),
              XLINE_SOLID);

    // Saved as a plugin frame python3-odf reads, and loaded back the same.
    const std::string aOdp = maDir + "/movies.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
for p in doc.getElementsByType(draw.Plugin):
    params = ['%s=%s' % (q.getAttribute('name'), q.getAttribute('value'))
              for q in p.getElementsByType(draw.Param)]
    print(p.parentNode.qname[1], p.getAttribute('href'), ' '.join(params))
)";
    EXPECT_EQ(pythonOdf(pScript, aOdp), "frame file://" + aClip + " Loop=true Mute=false\n");
    TestShell aLoaded;
    ASSERT_EQ(loadOdp(aLoaded, aOdp), "");
    // The same string as before the save covers the kinds, the address, the loop and the places at
    // once.
    EXPECT_EQ(objectsOf(aLoaded.aDoc), aWant);
}

// Embedded objects carry a compound file of their own. It has to arrive in the document's storage
// unpacked and unchanged, be saved with a picture to stand for it, and be readable there by
// another library.
TEST_F(PptImportTest, EmbeddedObjectsAsPoiWritesThemAreKeptThroughSave)
{
    const std::string aFile = maDir + "/objects.ppt";
    poi({"oleobjects", aFile});
    // Besides printing the list, this call writes each object's data to numbered files in the
    // folder, which are compared below.
    ASSERT_EQ(poi({"oleinfo", aFile, maDir}), "object 1 Excel.Sheet.8 72,108 216x162\n"
                                              "object 2 Package 360,108 216x162\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    const QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // The objects' data lie in the storage that belongs to the document, apart from the drawing
    // objects, which know only the name.
    QotZipStorage* pObjects = storagekit::getZipStorage(aShell.aDoc.getStorage());
    ASSERT_TRUE(pObjects);
    std::string aSeen;
    std::vector<std::string> aNames;
    for (size_t i = 0; i < pSlide->GetObjCount(); ++i)
    {
        // The cast leaves out other shapes, so the names are collected in the order of the objects
        // alone.
        const auto* pObj = dynamic_cast<const QdrOle2Obj*>(pSlide->GetObj(i));
        if (!pObj)
            continue;
        const Rectangle& r = pObj->GetLogicRect();
        // The first object starts at 72, 108 points, 2540 and 3810, and ends at 288, 270 points,
        // 10160 and 9525. An object counts as connected when it is tied to its data.
        aSeen += s(pObj->GetProgName()) + " " + std::to_string(r.Left()) + "," +
                 std::to_string(r.Top()) + " " + std::to_string(r.Right()) + "," +
                 std::to_string(r.Bottom()) + (pObj->IsConnected() ? " connected" : "") + "\n";
        aNames.push_back(s(pObj->GetPersistName()));
    }
    // POI's points at 2540 hundredths of a millimetre an inch, corner to corner.
    EXPECT_EQ(aSeen, "Excel.Sheet.8 2540,3810 10160,9525 connected\n"
                     "Package 12700,3810 20320,9525 connected\n");
    ASSERT_EQ(aNames.size(), 2u);
    // The objects' data are the compound files POI reads back, unpacked.
    for (size_t i = 0; i < aNames.size(); ++i)
    {
        ASSERT_TRUE(pObjects->IsStreamElement(OUString::fromUtf8(aNames[i]))) << aNames[i];
        // POI's files are numbered from 1, the list of names from 0.
        EXPECT_EQ(pObjects->OpenStreamElement(OUString::fromUtf8(aNames[i]), QotElementMode::READ)
                      ->GetData(),
                  readBytes(maDir + "/" + std::to_string(i + 1) + ".ole"))
            << aNames[i];
    }

    // Saved as draw:object-ole with the shape's picture as the replacement; python3-olefile
    // reads each object's stream.
    const std::string aOdp = maDir + "/objects.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys, io, zipfile, olefile
from odf.opendocument import load
from odf import draw
from odf.namespaces import XLINKNS
doc = load(sys.argv[1])
package = zipfile.ZipFile(sys.argv[1])
for o in doc.getElementsByType(draw.ObjectOle):
    href = o.getAttrNS(XLINKNS, 'href')
    images = [i.getAttrNS(XLINKNS, 'href') for i in o.parentNode.getElementsByType(draw.Image)]
    ole = olefile.OleFileIO(io.BytesIO(package.read(href[2:])))
    picture = package.read(images[0][2:])
    print(href, images[0], ole.openstream('Contents').read().decode(), picture[1:4].decode())
)";
    EXPECT_EQ(pythonOdf(pScript, aOdp),
              "./" + aNames[0] + " ./ObjectReplacements/" + aNames[0] + " object 1 PNG\n" + "./" +
                  aNames[1] + " ./ObjectReplacements/" + aNames[1] + " object 2 PNG\n");
}

// The macro project is kept as the file holds it for a binary save to write back; nothing
// runs it.
TEST_F(PptImportTest, TheMacroProjectIsKeptForTheBinarySave)
{
    struct Case
    {
        const char* pFixture; // POI's fixture and its arguments
        const char* pFlag;
        bool bKept;
    };
    // A file with a project, one made by the same fixture without it, and one that never had to do
    // with macros. The last two must leave nothing behind.
    const Case aCases[] = {{"macros", "1", true}, {"macros", "0", false}, {"write", "1", false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pFixture) + " " + c.pFlag);
        const std::string aFile = maDir + "/" + c.pFixture + c.pFlag + ".ppt";
        const std::string aProject = maDir + "/macros.ole";
        // The fixture writes the project to this name. It is removed before each case, so that a
        // file from the case before cannot be compared by mistake.
        std::remove(aProject.c_str());
        poi({c.pFixture, aFile, c.pFlag});
        if (std::string(c.pFixture) == "macros")
        {
            EXPECT_EQ(poi({"macroinfo", aFile, maDir}),
                      std::string("macros 4 ") + (c.bKept ? "true" : "false") + "\n");
        }
        TestShell aShell;
        ASSERT_EQ(importFile(aShell, aFile), "");
        QotZipStorage* pObjects = storagekit::getZipStorage(aShell.aDoc.getStorage());
        ASSERT_TRUE(pObjects);
        // The project lies in the document's storage under a fixed name, where the import puts it
        // and the save looks for it.
        const OUString aName(qd::MACRO_PROJECT_STREAM);
        ASSERT_EQ(pObjects->IsStreamElement(aName), c.bKept);

        // The save's filter takes what the import kept.
        QfxMedium aMedium(OUString::fromUtf8(maDir + "/saved.ppt"), STREAM_STD_READWRITE);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aSave(aFilterMedium, aShell, false);
        // Has to be called before GetMacroData, which returns what this step took out of the
        // document's storage.
        aSave.PrepareMacroStorage();
        if (!c.bKept)
        {
            EXPECT_TRUE(aSave.GetMacroData().empty());
            continue;
        }
        // The compound file POI reads from the project's record, unpacked, and
        // python3-olefile reads the project's streams from it.
        EXPECT_EQ(aSave.GetMacroData(), readBytes(aProject));
        // The inner block closes the file before python opens it.
        const std::string aKept = maDir + "/kept.ole";
        {
            std::ofstream aOut(aKept, std::ios::binary);
            aOut.write(reinterpret_cast<const char*>(aSave.GetMacroData().data()),
                       std::streamsize(aSave.GetMacroData().size()));
        }
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                                 "import sys, olefile\n"
                                 "o = olefile.OleFileIO(sys.argv[1])\n"
                                 "print(o.exists('VBA/dir'), o.openstream('PROJECT').read()"
                                 ".decode().split()[1])",
                                 aKept},
                                &aOut),
                  0)
            << "python3-olefile could not read the project (install python3-olefile): " << aOut;
        EXPECT_EQ(aOut, "True Module=Module1\n");

        // Saved in the format, the file's macro record names the project again, and POI reads
        // back the same compound file.
        const std::vector<sal_uInt8> aOriginal = readBytes(aProject);
        qd::DrawDocShell aLoaded;
        ASSERT_TRUE(loadThroughShell(aLoaded, aFile)) << aLoaded.GetError();
        {
            // The export runs in a block, so the medium is closed and the file is complete before
            // POI reads it.
            ShellOfTest aLoadedShell(aLoaded);
            QfxFilter aFilter(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_EXPORT,
                              u"impress_MS_PowerPoint_97",
                              u"com.tav.quor.presentation.PresentationDocument", u"qppt");
            QfxMedium aOutput(OUString::fromUtf8(maDir + "/saved.ppt"), STREAM_WRITE | STREAM_TRUNC,
                              false, &aFilter);
            qd::FilterMedium aOutputMedium(aOutput);
            qd::QdPPTFilter aExport(aOutputMedium, aLoadedShell, false);
            // The export writes the project that was prepared here, so this call has to come
            // before ExportDocument.
            aExport.PrepareMacroStorage();
            ASSERT_TRUE(aExport.ExportDocument()) << s(aExport.GetFailure());
        }
        std::remove(aProject.c_str());
        const std::string aSavedInfo = poi({"macroinfo", maDir + "/saved.ppt", maDir});
        ASSERT_EQ(aSavedInfo.rfind("macros ", 0), 0u) << aSavedInfo;
        // The number after "macros " may differ from the one in the first file, so the comparison
        // starts at the blank behind it.
        EXPECT_EQ(aSavedInfo.substr(aSavedInfo.find(' ', 7)), " true\n") << aSavedInfo;
        EXPECT_EQ(readBytes(aProject), aOriginal);

        // The saved file read again keeps the project for the next save.
        TestShell aAgain;
        // Closes the circle: imported, saved and imported again, the project is still the same
        // byte for byte.
        ASSERT_EQ(importFile(aAgain, maDir + "/saved.ppt"), "");
        qd::QdPPTFilter aNext(aFilterMedium, aAgain, false);
        aNext.PrepareMacroStorage();
        EXPECT_EQ(aNext.GetMacroData(), aOriginal);
    }
}

// Saves the pictures through the shell and reads them in three ways: the package is checked as an
// archive, python3-odf lists the fill images, and the loaded copy is painted and compared with the
// original.
TEST_F(PptImportTest, PictureBackgroundsAreKeptInTheSavedPackage)
{
    const std::string aFile = maDir + "/pictures.ppt";
    poi({"pictures", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile)) << aShell.GetError();
    const std::string aOdp = maDir + "/pictures.odp";
    // Saved by the shell itself and not by saveOdp, since the file is also loaded by a shell
    // afterwards.
    ASSERT_TRUE(aShell.SaveDocumentTo(OUString::fromUtf8(aOdp), u"brevant8", false))
        << s(aShell.GetSaveFailure());
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/unzip", "-t", aOdp}, &aOut), 0) << "unzip -t: " << aOut;

    // Each fill image python3-odf finds names a picture of the package with its manifest
    // entry: the master's stretched picture, the slides' picture and texture (the same
    // bitmap, one file) and the pattern in its colours.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", QUOR_ODF_FILL_IMAGES, aOdp}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // Three pictures for four fills, since the stretched one and the texture of the slides share
    // theirs. The last two words are the ways of filling that were found.
    EXPECT_EQ(aOut, "Pictures/1.png True image/png | Pictures/2.png True image/png | "
                    "Pictures/3.png True image/png | repeat | stretch\n");

    // Loaded back, every slide's background paints as it did (above the master's date, footer
    // and number, which only the imported master paints as boxes).
    qd::DrawDocShell aLoaded;
    QfxMedium aMedium(OUString::fromUtf8(aOdp), STREAM_STD_READ);
    ASSERT_TRUE(aLoaded.Load(aMedium)) << aLoaded.GetError();
    ASSERT_EQ(aLoaded.GetDoc()->GetQdPageCount(PK_STANDARD), 3);
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        // Each slide is painted from both documents into files with the number of the slide, and
        // the size that the program prints is not used.
        const std::string aBefore = maDir + "/before" + std::to_string(i) + ".png";
        const std::string aAfter = maDir + "/after" + std::to_string(i) + ".png";
        paintedSlide(aShell, i, aBefore, {"-format", "%wx%h", "info:"});
        paintedSlide(aLoaded, i, aAfter, {"-format", "%wx%h", "info:"});
        std::string aDiff;
        // The comparison is cut to the upper 150 of 180 rows, which leaves out the master's lower
        // line. The program ends with 0 only when no pixel differs.
        EXPECT_EQ(quortest::run({"/usr/bin/compare", "-metric", "AE", aBefore + "[240x150+0+0]",
                                 aAfter + "[240x150+0+0]", "null:"},
                                &aDiff),
                  0)
            << "slide " << i << ": ImageMagick's compare counts " << aDiff << " differing pixels";
    }
}

// A picture that cannot be read must not stop the import: the slide comes in without a background.
// The same document and slide are used for all the cases, and only the stream with the pictures
// changes.
TEST_F(PptImportTest, APictureBackgroundOnlyWhenThePictureIsSound)
{
    // A slide with a picture background of the store's first picture, which lies at the start
    // of the "Pictures" stream: a PNG record, its id and tag byte, then the file.
    const auto aDocument = rec(0xF, 0x03E8,
                               cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                                    rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({2, 0, 1, 256, 0}))),
                                    rec(0xF, 0x040B,
                                        rec(0xF, 0xF000,
                                            rec(0xF, 0xF001,
                                                rec(0x0062, 0xF007,
                                                    cat({{6, 6},
                                                         std::vector<sal_uInt8>(18),
                                                         u32({0}),
                                                         u32({1, 0}),
                                                         u32({0}),
                                                         u32({0})})))))}));
    // The fill type is 3, a picture, and the other property names picture 1, counted from 1 in the
    // store.
    const auto aBackground =
        rec(0xF, 0xF004,
            cat({rec(0x0012, 0xF00A, u32({1024, 0xC00})),
                 rec(0x0023, 0xF00B, cat({{0x80, 0x01}, u32({3}), {0x86, 0x41}, u32({1})}))}));
    const auto aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0, 0, 1})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, aBackground))}));
    Bitmap aTwoByTwo(Size(2, 2), 24);
    aTwoByTwo.Erase(Color(0x80, 0x40, 0x20));
    std::vector<sal_uInt8> aPng;
    ASSERT_TRUE(EncodeBitmapToPNG(aTwoByTwo, aPng));
    // The same file promising 100,000 pixels a side (its header's width and height).
    std::vector<sal_uInt8> aHuge = aPng;
    // The width stands at byte 16 and the height at byte 20, the high byte first: 00 01 86 A0 is
    // 100,000. The picture's data are still those of four pixels.
    for (std::size_t n : {16u, 20u})
        aHuge[n] = 0, aHuge[n + 1] = 0x01, aHuge[n + 2] = 0x86, aHuge[n + 3] = 0xA0;
    // Sixteen bytes of id and one tag byte come before the picture's own file, which is kept as it
    // is.
    const auto blip = [](const std::vector<sal_uInt8>& rFile) {
        return rec(0x6E00, 0xF01E, cat({std::vector<sal_uInt8>(16), {0xFF}, rFile}));
    };
    std::vector<sal_uInt8> aCut = blip(aPng);
    // The record's length still has the old value, so the record promises ten bytes more than
    // there are.
    aCut.resize(aCut.size() - 10); // the record runs past the stream
    const struct
    {
        const char* pWhat;
        std::vector<sal_uInt8> aPictures;
        bool bPicture;
    } aCases[] = {
        {"a PNG of 2 x 2", blip(aPng), true},
        {"a PNG promising 100,000 pixels a side", blip(aHuge), false},
        {"a record longer than the stream", aCut, false},
        {"a JPEG record", rec(0x46A0, 0xF01D, cat({std::vector<sal_uInt8>(17), aPng})), false},
        {"no Pictures stream", {}, false},
    };
    for (const auto& c : aCases)
    {
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        // The import has to succeed in each case; that is the point of the test.
        ASSERT_TRUE(aFilter.ImportFromBytes(fileOfRecords({aDocument, aSlide}, c.aPictures)))
            << c.pWhat << ": " << s(aFilter.GetFailure());
        const QdrObject* pBackground = aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetBackgroundObj();
        // There is a background object only where the picture could be read; a slide must not get
        // an empty fill instead.
        EXPECT_EQ(pBackground != nullptr, c.bPicture) << c.pWhat;
        if (!pBackground)
            continue;
        const Bitmap& rBitmap = static_cast<const XFillBitmapItem&>(
                                    pBackground->GetMergedItemSet().Get(XATTR_FILLBITMAP))
                                    .GetBitmapValue();
        EXPECT_EQ(rBitmap.GetSizePixel(), Size(2, 2)) << c.pWhat;
    }
}
std::string hexOf(const std::vector<sal_uInt8>& r)
{
    // Two digits for each byte, the high half first and in small letters, the form in which the
    // Java fixture prints its data.
    static const char DIGITS[] = "0123456789abcdef";
    std::string a;
    for (sal_uInt8 n : r)
        a += {DIGITS[n >> 4], DIGITS[n & 0xF]};
    return a;
}

// A WAV of four 8-bit samples at 8000 Hz, mono, as Python's wave module writes it.
const std::vector<sal_uInt8> CHIME_WAV = {
    'R',  'I', 'F', 'F', 0x28, 0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't',  ' ',
    0x10, 0,   0,   0,   1,    0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F, 0,    0,
    1,    0,   8,   0,   'd',  'a', 't', 'a', 4,    0,    0,   0,   0x80, 0xC8, 0x80, 0x38};

// The office's user folder for a test, where its gallery lies; the folder the test had before
// comes back at the end.
struct UserInstallation
{
    explicit UserInstallation(const std::string& rDir)
    {
        // The folder is made before the setting is changed, so that the office finds a place that
        // exists. The variable is one for the process, which is why the destructor clears it.
        std::filesystem::create_directories(rDir);
        rtl::Bootstrap::set(u"UserInstallation", OUString::fromUtf8("file://" + rDir));
    }
    ~UserInstallation() { rtl::Bootstrap::set(u"UserInstallation", OUString()); }
};

// Sounds are stored once in the file and used by slides, clicks and effects. The import has to put
// a new sound into the user's gallery and take one that is known there from where it is; then the
// test follows them through the saved package.
TEST_F(PptAnimationTest, SoundsOfSlidesClicksAndEffectsGoThroughTheGallery)
{
    const std::string aWav = maDir + "/chime.wav", aFile = maDir + "/sounds.ppt";
    {
        // The block closes the file before POI is asked to put it into the presentation.
        std::ofstream aOut(aWav, std::ios::binary);
        aOut.write(reinterpret_cast<const char*>(CHIME_WAV.data()), CHIME_WAV.size());
    }
    poi({"sounds", aFile, aWav});
    ASSERT_EQ(poi({"soundinfo", aFile}), "sound chime.wav .WAV " + hexOf(CHIME_WAV) +
                                             "\n"
                                             "sound applause.wav .WAV 52494646\n"
                                             "sound silent.wav .WAV -\n"
                                             "slide 1 sound true loop true stop false\n"
                                             "slide 2 sound true loop false stop false\n"
                                             "slide 0 sound false loop false stop true\n"
                                             "slide 3 sound true loop false stop false\n"
                                             "click 1 action 0 jump 0\n"
                                             "click 2 action 3 jump 1\n"
                                             "click 0 action 6 jump 0\n");
    // The gallery's sound theme holds an applause of its own; the chime is new to it.
    const std::string aUser = maDir + "/user", aGallery = aUser + "/gallery";
    // Has to exist before the import and live until the end of the test, since the gallery is
    // found through this setting.
    UserInstallation aInstallation(aUser);
    std::filesystem::create_directories(aGallery);
    {
        // A theme that already knows an applause. The file's own applause has other data, and the
        // gallery's one must win by its name.
        std::ofstream aTheme(aGallery + "/sounds.thm");
        aTheme
            << "QuorGalleryTheme\nid 18\nname Sounds\nobject 256 file:///opt/sounds/applause.wav\n";
    }
    const std::string aChime = "file://" + aGallery + "/chime.wav";
    const std::string aApplause = "file:///opt/sounds/applause.wav";

    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    const auto slide = [&aShell](sal_uInt16 n) { return aShell.aDoc.GetQdPage(n, PK_STANDARD); };
    // The sound's state in one string, so that the slides can be compared before the save and
    // after the load.
    const auto soundOf = [](const QdPage* p)
    {
        return std::string(p->IsSoundOn() ? "on " : "off ") + s(p->GetSoundFile()) +
               (p->IsLoopSound() ? " loop" : "") + (p->IsStopSound() ? " stop" : "");
    };
    ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 4);
    EXPECT_EQ(soundOf(slide(0)), "on " + aChime + " loop");
    EXPECT_EQ(soundOf(slide(1)), "on " + aApplause);
    // No sound of its own, but the order to stop the one that is playing; the blank before "stop"
    // remains because the name is empty.
    EXPECT_EQ(soundOf(slide(2)), "off  stop");
    EXPECT_EQ(soundOf(slide(3)), "off ") << "a sound without data and not in the gallery";
    // The chime is written once, however many use it, with the bytes POI reads, and joins the
    // user's sound theme.
    std::vector<std::string> aFiles;
    for (const auto& r : std::filesystem::directory_iterator(aGallery))
        aFiles.push_back(r.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(aFiles.begin(), aFiles.end());
    EXPECT_EQ(aFiles, (std::vector<std::string>{"chime.wav", "sounds.thm", "theme21.thm"}));
    EXPECT_EQ(readBytes(aGallery + "/chime.wav"), CHIME_WAV);
    std::ifstream aTheme(aGallery + "/theme21.thm");
    const std::string aThemeText{std::istreambuf_iterator<char>(aTheme), {}};
    // The chime becomes an entry in a theme that the import made for the user; the theme that was
    // there is not touched.
    EXPECT_EQ(aThemeText, "QuorGalleryTheme\nid 21\nname User sounds\nobject 256 " + aChime + "\n");

    // The clicks: the chime; the applause before going on (kept as the bookmark only: the
    // model plays a sound with the sound and vanish actions alone, so saving leaves it out);
    // the applause as media.
    QdPage* pFirst = slide(0);
    ASSERT_GE(pFirst->GetObjCount(), 4u);
    std::vector<std::string> aClicks;
    // The first two shapes keep their actions as clicks; the third one becomes a media object and
    // is looked at below.
    for (sal_uInt32 n = 0; n < 2; ++n)
    {
        QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pFirst->GetObj(n));
        ASSERT_TRUE(pInfo) << n;
        aClicks.push_back(std::to_string(pInfo->meClickAction) + " " + s(pInfo->maBookmark));
    }
    EXPECT_EQ(aClicks, (std::vector<std::string>{"8 " + aChime, "2 " + aApplause}));
    const auto* pMedia = dynamic_cast<const QdrMediaObj*>(pFirst->GetObj(2));
    ASSERT_TRUE(pMedia);
    EXPECT_EQ(s(pMedia->getURL()), aApplause);

    // A second import finds the chime in the gallery and writes nothing.
    TestShell aAgain;
    ASSERT_EQ(importFile(aAgain, aFile), "");
    EXPECT_EQ(s(aAgain.aDoc.GetQdPage(0, PK_STANDARD)->GetSoundFile()), aChime);
    // The second import must know the chime again; a copy under a new name would show that it did
    // not.
    EXPECT_FALSE(std::filesystem::exists(aGallery + "/chime-2.wav"));

    // Saved: each slide's sound in its drawing-page properties and its transition's par (looped
    // or stopping the sound before), the clicks' sounds, the effect's audio.
    const std::string aOdp = maDir + "/sounds.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import anim, draw, presentation, style
from odf.namespaces import ANIMNS, PRESENTATIONNS, SMILNS, XLINKNS
doc = load(sys.argv[1])
styles = {s.getAttribute('name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}
for page in doc.getElementsByType(draw.Page):
    st = styles.get(page.getAttribute('stylename'))
    sounds = [s.getAttribute('href') for s in st.getElementsByType(presentation.Sound)] if st else []
    items = []
    for par in page.getElementsByType(anim.Par):
        if par.parentNode.attributes.get((PRESENTATIONNS, 'node-type')) != 'timing-root':
            continue
        for e in par.childNodes:
            if e.qname == (ANIMNS, 'audio'):
                items.append('audio %s %s' % (e.attributes.get((XLINKNS, 'href')), e.attributes.get((SMILNS, 'repeatCount'))))
            if e.qname == (ANIMNS, 'command'):
                items.append('command ' + e.attributes.get((ANIMNS, 'command')))
    print('page', sounds, items)
    for l in page.getElementsByType(presentation.EventListener):
        print(' click', l.getAttribute('action'), [s.getAttribute('href') for s in l.getElementsByType(presentation.Sound)])
    for seq in page.getElementsByType(anim.Seq):
        for a in seq.getElementsByType(anim.Audio):
            print(' effect audio', a.getAttribute('href'))
)";
    // The chime appears in four places of the first slide: the page's properties, the transition,
    // a click and an effect. The click with the jump has no sound in the package.
    EXPECT_EQ(pythonOdf(pScript, aOdp),
              "page ['" + aChime + "'] ['audio " + aChime + " indefinite']\n" + " click sound ['" +
                  aChime + "']\n" + " click next-page []\n" + " effect audio " + aChime + "\n" +
                  "page ['" + aApplause + "'] ['audio " + aApplause + " None']\n" +
                  "page [] ['command stop-audio']\n" + "page [] []\n");

    // Loaded back, the slides keep their sounds.
    TestShell aLoaded;
    ASSERT_EQ(loadOdp(aLoaded, aOdp), "");
    // Compared with the imported slides and not with fixed text, so the two documents have to
    // agree.
    for (sal_uInt16 n = 0; n < 4; ++n)
        EXPECT_EQ(soundOf(aLoaded.aDoc.GetQdPage(n, PK_STANDARD)), soundOf(slide(n))) << n;
}

// The name of a sound comes from the file and becomes the name of a file on disk, so a name that
// leads out of the gallery must write nothing. The slide then plays no sound, and the import goes
// on.
TEST_F(PptImportTest, SoundsThatCannotBeKeptPlayNothing)
{
    // A slide playing sound 1, whose name would leave the gallery's folder.
    const auto aSound =
        rec(0xF, 0x07E6,
            cat({rec(0, 0x0FBA, {'.', 0, '.', 0, '/', 0, 'x', 0, '.', 0, 'w', 0, 'a', 0, 'v', 0}),
                 rec(0x10, 0x0FBA, {}), rec(0x20, 0x0FBA, {'1', 0}), rec(0, 0x07E7, {1, 2, 3})}));
    const std::string aUser = maDir + "/user";
    UserInstallation aInstallation(aUser);
    TestShell aShell;
    QfxMedium aNoFile(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aNoFileMedium(aNoFile);
    qd::QdPPTFilter aFilter(aNoFileMedium, aShell, false);
    // The sound's name is "../x.wav", its id is "1" and its data are three bytes. The slide's
    // settings name sound 1 and have the flag 0x10, which plays it.
    ASSERT_TRUE(aFilter.ImportFromBytes(
        fileOfRecords({rec(0xF, 0x03E8,
                           cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                                rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({2, 0, 1, 256, 0}))),
                                rec(0xF, 0x07E4, aSound)})),
                       rec(0xF, 0x03EE,
                           cat({rec(2, 0x03EF, u32({0, 0, 0, 0, 0, 1})),
                                rec(0, 0x03F9, cat({u32({0, 1}), {0, 0, 0x10, 0, 0, 0, 0, 0}}))}))},
                      {})))
        << s(aFilter.GetFailure());
    EXPECT_FALSE(aShell.aDoc.GetQdPage(0, PK_STANDARD)->IsSoundOn());
    EXPECT_FALSE(std::filesystem::exists(maDir + "/x.wav"));
    // One step up from the gallery's folder is the user's folder, so this is where the name would
    // have led.
    EXPECT_FALSE(std::filesystem::exists(aUser + "/x.wav"));
}

// Metafiles are not turned into pixels: the picture object keeps the file itself with its media
// type, and the package stores it again byte for byte. Programs that know the formats read the
// stored files at the end.
TEST_F(PptImportTest, MetafilePicturesAreKeptAsTheFilesPoiWasGiven)
{
    // A placeable Windows metafile of one rectangle (100 x 50 at 1440 an inch), and an
    // enhanced metafile of its header and end, both by hand; a Macintosh picture that
    // ImageMagick writes.
    const std::vector<sal_uInt8> aWmf = {
        0xd7, 0xcd, 0xc6, 0x9a, 0, 0,    0,    0,    0, 0, 0x64, 0, 0x32, 0,    0xa0,
        0x05, 0,    0,    0,    0, 0xe7, 0x52, 1,    0, 9, 0,    0, 3,    0x13, 0,
        0,    0,    0,    0,    7, 0,    0,    0,    0, 0, 7,    0, 0,    0,    0x1b,
        4,    0x28, 0,    0x5a, 0, 0x0a, 0,    0x0a, 0, 3, 0,    0, 0,    0,    0};
    // The header takes 88 bytes and the end record 20, together the 108 that the header itself
    // states as the size of the file.
    const std::vector<sal_uInt8> aEmf =
        cat({u32({1, 88, 0, 0, 100, 50, 0, 0, 2646, 1323, 0x464D4520, 0x10000, 108, 2}),
             {1, 0, 0, 0},
             u32({0, 0, 0, 1024, 768, 320, 240, 14, 20, 0, 16, 20})});
    const std::string aWmfFile = maDir + "/pic.wmf", aEmfFile = maDir + "/pic.emf",
                      aPictFile = maDir + "/pic.pct", aFile = maDir + "/metafiles.ppt";
    // The loop goes over pointers, so neither the names nor the bytes are copied into the list.
    for (const auto& [pPath, pData] : {std::pair(&aWmfFile, &aWmf), std::pair(&aEmfFile, &aEmf)})
    {
        std::ofstream aOut(*pPath, std::ios::binary);
        aOut.write(reinterpret_cast<const char*>(pData->data()), pData->size());
    }
    std::string aOut;
    ASSERT_EQ(
        quortest::run({"/usr/bin/convert", "-size", "4x2", "xc:red", "pict:" + aPictFile}, &aOut),
        0)
        << "ImageMagick could not write a PICT (install imagemagick): " << aOut;
    const std::vector<sal_uInt8> aPict = readBytes(aPictFile);
    poi({"metafiles", aFile, aWmfFile, aEmfFile, aPictFile});
    // POI gives a Windows metafile back with a placeable header of its own (72 an inch) before
    // the data the record keeps; the others as they were.
    const std::string aPoi = poi({"metafileinfo", aFile});
    const std::string aWmfHex = hexOf(aWmf), aPoiWmf = aPoi.substr(0, aPoi.find('\n'));
    ASSERT_EQ(aPoiWmf.substr(0, 12), "picture WMF ");
    // The words "picture WMF " are 12 characters, and a placeable header of 22 bytes takes 44
    // digits. After it the data of both files have to agree.
    EXPECT_EQ(aPoiWmf.substr(12 + 44), aWmfHex.substr(44));
    EXPECT_EQ(aPoi.substr(aPoi.find('\n') + 1),
              "picture EMF " + hexOf(aEmf) + "\npicture PICT " + hexOf(aPict) + "\n");

    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    // The media type and the bytes of each picture in one string; "-" stands for a picture without
    // a file of its own.
    const auto picturesOf = [](QdDrawDocument& rDoc)
    {
        std::vector<std::string> a;
        const QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
        for (size_t i = 0; i < pSlide->GetObjCount(); ++i)
            if (const auto* p = dynamic_cast<const QdrGrafObj*>(pSlide->GetObj(i)))
                a.push_back(s(p->GetNativePictureMimeType()) + " " +
                            (p->GetNativePicture() ? hexOf(*p->GetNativePicture()) : "-"));
        return a;
    };
    const std::vector<std::string> aWant = {"image/x-wmf " + aWmfHex, "image/x-emf " + hexOf(aEmf),
                                            "image/x-pict " + hexOf(aPict)};
    EXPECT_EQ(picturesOf(aShell.aDoc), aWant);

    // Saved under Pictures/ with their media types, byte for byte; the Windows metafile and the
    // Macintosh picture read by their own readers.
    const std::string aOdp = maDir + "/metafiles.odp";
    ASSERT_TRUE(saveOdp(aShell, aOdp));
    const char* pScript = R"(
import sys, zipfile
from xml.dom import minidom
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
manifest = minidom.parseString(zipfile.ZipFile(sys.argv[1]).read('META-INF/manifest.xml'))
types = {e.getAttribute('manifest:full-path'): e.getAttribute('manifest:media-type')
         for e in manifest.getElementsByTagName('manifest:file-entry')}
for i, image in enumerate(doc.getElementsByType(draw.Image)):
    href = image.getAttribute('href')
    data = doc.Pictures[href][1]
    print(href, types.get(href), data.hex())
    open('%s.%d' % (sys.argv[1], i), 'wb').write(data)
)";
    // The numbers count the pictures of the package and the ending follows from the format. The
    // script also writes each picture beside the package, under the name with its number, for the
    // programs below.
    EXPECT_EQ(pythonOdf(pScript, aOdp), "Pictures/1.wmf image/x-wmf " + aWmfHex +
                                            "\nPictures/2.emf image/x-emf " + hexOf(aEmf) +
                                            "\nPictures/3.pct image/x-pict " + hexOf(aPict) + "\n");
    ASSERT_EQ(quortest::run({"/usr/bin/wmf2svg", aOdp + ".0"}, &aOut), 0)
        << "wmf2svg could not read the stored metafile (install libwmf-bin): " << aOut;
    // The reader finds the size of 100 by 50 and the one rectangle that the file draws, so the
    // header that was put before the data fits them.
    EXPECT_NE(aOut.find("<svg width=\"100\" height=\"50\""), std::string::npos) << aOut;
    EXPECT_NE(aOut.find("<rect x=\"10.000000\" y=\"10.000000\" width=\"80.000000\" "
                        "height=\"30.000000\""),
              std::string::npos)
        << aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/identify", "-format", "%m %wx%h", aOdp + ".2"}, &aOut), 0)
        << "ImageMagick could not read the stored picture: " << aOut;
    EXPECT_EQ(aOut, "PICT 4x2");

    // Loaded back, the pictures are the same files.
    TestShell aLoaded;
    ASSERT_EQ(loadOdp(aLoaded, aOdp), "");
    // The same list as after the import: a save and a load have changed neither the types nor the
    // bytes.
    EXPECT_EQ(picturesOf(aLoaded.aDoc), aWant);
}

// Calls the reader of pictures directly with a record. Metafiles are stored packed or plain with
// sizes that the record states itself, and each case has one of these statements wrong.
TEST(PptMetafilePictures, DamagedMetafilesAreNoPictures)
{
    // The metafile header: uncompressed size, bounds, size in EMU, saved size, compression,
    // filter.
    const auto header = [](sal_uInt32 nSize, sal_uInt32 nSaved, sal_uInt8 nCompression) {
        // The sizes go in as the case gives them, so a test can claim one that does not fit the
        // data. The compression byte is 0 for packed data and 0xFE for plain.
        return cat({u32({nSize, 0, 0, 100, 50, 63500, 31750, nSaved}), {nCompression, 0xFE}});
    };
    const std::vector<sal_uInt8> aData = {1, 0, 9, 0, 0, 3, 0x0C, 0, 0, 0};
    // zlib's deflate of aData, as Python's zlib.compress writes it.
    const std::vector<sal_uInt8> aPacked = {0x78, 0x9c, 0x63, 0x64, 0xe0, 0x64, 0x60, 0x60, 0xe6,
                                            0x61, 0x60, 0x60, 0x00, 0x00, 0x00, 0x9b, 0x00, 0x1a};
    // Sixteen bytes of id come before the metafile's header, and no tag byte as in the record of a
    // PNG.
    const auto wmf = [](const std::vector<sal_uInt8>& rBody) {
        return rec(0x2160, 0xF01B, cat({std::vector<sal_uInt8>(16), rBody}));
    };
    const struct
    {
        const char* pWhat;
        std::vector<sal_uInt8> aRecord;
        bool bPicture;
    } aCases[] = {
        {"stored", wmf(cat({header(10, 10, 0xFE), aData})), true},
        {"deflated", wmf(cat({header(10, sal_uInt32(aPacked.size()), 0), aPacked})), true},
        {"deflated to another size", wmf(cat({header(11, sal_uInt32(aPacked.size()), 0), aPacked})),
         false},
        {"saved size past the record", wmf(cat({header(10, 99, 0xFE), aData})), false},
        {"an unknown compression", wmf(cat({header(10, 10, 0x07), aData})), false},
        {"data that do not inflate", wmf(cat({header(10, 10, 0), aData})), false},
        {"a header cut short", wmf({1, 2, 3}), false},
        {"an absurd size", wmf(cat({header(0xFFFFFFF0, sal_uInt32(aPacked.size()), 0), aPacked})),
         false},
    };
    for (const auto& c : aCases)
    {
        qd::ppt::Document aDocument;
        // A single picture at the offset 0 of the stream, so number 1, counted from 1, finds the
        // record at its start.
        aDocument.aPictureOffsets = {0};
        const auto o = qd::ppt::ReadPicture(aDocument, c.aRecord, 1);
        ASSERT_EQ(o.has_value(), c.bPicture) << c.pWhat;
        if (!o)
            continue;
        // Bounds 100 x 50 over 63,500 EMU make 1440 an inch in the placeable header.
        EXPECT_EQ(hexOf(o->aData), "d7cdc69a00000000000064003200a00500000000e752" + hexOf(aData))
            << c.pWhat;
    }
}

// A sound in the tree of time nodes is named by its number in the file. The importer asks a third
// function for its address, and that is what the audio node must carry.
TEST_F(PptAnimationTest, AudioNodesNameTheirSoundByItsURL)
{
    TestShell aShell;
    aShell.aDoc.CreateFirstPages();
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // Sound 5 has an address, and other numbers give an empty text, as for a sound that the file
    // does not have.
    qd::ppt::TimeNodeImporter aImporter(
        [](sal_uInt32) -> QdrObject* { return nullptr; },
        [](sal_uInt32) { return std::optional<sal_uInt32>(); },
        [](sal_uInt32 n) { return n == 5 ? OUString(u"file:///s/bell.wav") : OUString(); });
    // Audio nodes whose target elements name the sounds 5 and 6 (reference type 2).
    const auto audio = [](sal_uInt32 nSound)
    {
        // The 2 in the second word says that the number names a sound; with 1, as in targetRec, it
        // would be a shape.
        return timeRec(
            4, 0, 0, {},
            {boxRec(0xF13C, {atomRec(0x2AFB, u32({0, 2, nSound, 0xFFFFFFFF, 0xFFFFFFFF}))})});
    };
    ASSERT_TRUE(aImporter.Import(*pPage, timeRec(0, 0, 0, {intVar(20, 9)}, {audio(5), audio(6)})));
    const auto a = childrenOf(pPage->getAnimationNode());
    ASSERT_EQ(a.size(), 2u);
    const orvns::Reference<animations::XAudio> xBell(a[0], orvns::QUERY_THROW);
    EXPECT_EQ(xBell->getSource(), orvns::Any(OUString(u"file:///s/bell.wav")));
    const orvns::Reference<animations::XAudio> xNone(a[1], orvns::QUERY_THROW);
    // The node itself stays in the tree, so the order and the number of the nodes are as in the
    // file; only its source is empty.
    EXPECT_FALSE(xNone->getSource().hasValue()) << "a sound the file does not hold names nothing";
}

// Custom shows are lists of persist ids, and the settings name one of them. The test checks how
// both arrive in the document, and then what a file without settings gives.
TEST_F(PptImportTest, CustomShowsAndTheSlideShowsSettingsComeFromTheDocument)
{
    const auto chars = [](const std::u16string& r)
    {
        std::vector<sal_uInt8> a;
        for (char16_t c : r)
            a.insert(a.end(), {sal_uInt8(c & 0xFF), sal_uInt8(c >> 8)});
        return a;
    };
    // Named shows: a name, then the slides' persist ids (the slides are persist objects 2 to 4).
    const auto show = [&](const std::u16string& rName, std::initializer_list<sal_uInt32> aIds)
    {
        // An empty name leaves the name's record out, which is not the same as a record with an
        // empty text.
        return rec(0xF, 0x0411,
                   cat({rName.empty() ? std::vector<sal_uInt8>() : rec(0, 0x0FBA, chars(rName)),
                        rec(0, 0x0412, u32(aIds))}));
    };
    const auto aShows = rec(0xF, 0x0410,
                            cat({show(u"Short", {4, 2}), show(u"Gone", {99}), show(u"", {2}),
                                 show(u"Long", {2, 3, 4})}));
    // Pen colour, restart time, start and end slide, the show's name in 64 bytes, flags: a
    // custom show without animations, advanced by hand, endless and looping.
    std::vector<sal_uInt8> aName = chars(u"Long");
    // The name's field has a fixed length of 64 bytes; the rest is filled with zeros, which end
    // the name.
    aName.resize(64);
    const auto aSettings = rec(0, 0x0401,
                               cat({{0x20, 0x40, 0x60, 0xFE},
                                    u32({0}),
                                    {2, 0, 3, 0},
                                    aName,
                                    u32({0x08 | 0x02 | 0x20 | 0x80})}));
    // A document of three slides with the given records added to it. The slides are persist
    // objects 2, 3 and 4, so a show of 4 and 2 has the third page and then the first.
    const auto fileWith = [](std::vector<std::vector<sal_uInt8>> aDocumentRecords)
    {
        std::vector<std::vector<sal_uInt8>> aDocument = {
            rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
            rec(0xF, 0x0FF0,
                cat({rec(0, 0x03F3, u32({2, 0, 0, 256, 0})), rec(0, 0x03F3, u32({3, 0, 0, 257, 0})),
                     rec(0, 0x03F3, u32({4, 0, 0, 258, 0}))}))};
        aDocument.insert(aDocument.end(), aDocumentRecords.begin(), aDocumentRecords.end());
        std::vector<sal_uInt8> aBody;
        for (const auto& r : aDocument)
            aBody.insert(aBody.end(), r.begin(), r.end());
        const auto aSlide = rec(0xF, 0x03EE, rec(2, 0x03EF, u32({0, 0, 0, 0, 0, 1})));
        return fileOfRecords({rec(0xF, 0x03E8, aBody), aSlide, aSlide, aSlide});
    };
    const auto import = [](TestShell& rShell, const std::vector<sal_uInt8>& rFile)
    {
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, rShell, false);
        return aFilter.ImportFromBytes(rFile) ? std::string() : s(aFilter.GetFailure());
    };
    // One line for each show with its pages, and a star before the one that is current. A document
    // without a list gives an empty string.
    const auto showsOf = [](QdDrawDocument& rDoc)
    {
        std::string aOut;
        if (QdCustomShowList* pList = rDoc.GetCustomShowList(false))
            for (sal_uInt32 i = 0; i < pList->Count(); ++i)
            {
                aOut += (i == pList->GetCurPos() ? "*" : "") + s(pList->GetObject(i)->GetName());
                for (sal_uInt32 n = 0; n < pList->GetObject(i)->Count(); ++n)
                    aOut += " " + s(pList->GetObject(i)->GetObject(n)->GetName());
                aOut += "\n";
            }
        return aOut;
    };
    {
        TestShell aShell;
        ASSERT_EQ(import(aShell, fileWith({aShows, aSettings})), "");
        // A show of no slide here and one without a name are none; the settings name the
        // current one. The slides have no titles: their generated names.
        EXPECT_EQ(showsOf(aShell.aDoc), "Short Page 3 Page 1\n*Long Page 1 Page 2 Page 3\n");
        const qd::SlideShowSettings& r = aShell.aDoc.getPresentationSettings();
        // The first three bytes of the settings are red, green and blue, and the fourth is not
        // part of the colour.
        EXPECT_EQ(r.mnPenColor, 0x204060);
        EXPECT_TRUE(r.mbManual);
        EXPECT_FALSE(r.mbAnimationAllowed);
        EXPECT_TRUE(r.mbAll);
        EXPECT_TRUE(r.mbCustomShow);
        EXPECT_TRUE(r.mbFullScreen);
        EXPECT_TRUE(r.mbEndless);
        EXPECT_TRUE(r.mbLoop);
        // The file counts its slides from 1, so the start 2 and the end 3 are these two names.
        EXPECT_EQ(s(r.maPresPage), "Page 2");
        EXPECT_EQ(s(r.maPresLastPage), "Page 3");
        EXPECT_TRUE(aShell.aDoc.IsSummationOfParagraphs());
    }
    {
        // Without settings: the defaults, a timed show of every slide; the first show current.
        TestShell aShell;
        ASSERT_EQ(import(aShell, fileWith({aShows})), "");
        // The star is on the first show now, although no settings chose it.
        EXPECT_EQ(showsOf(aShell.aDoc), "*Short Page 3 Page 1\nLong Page 1 Page 2 Page 3\n");
        const qd::SlideShowSettings& r = aShell.aDoc.getPresentationSettings();
        EXPECT_EQ(r.mnPenColor, 0);
        EXPECT_FALSE(r.mbManual);
        EXPECT_TRUE(r.mbAnimationAllowed);
        EXPECT_FALSE(r.mbCustomShow);
        EXPECT_FALSE(r.mbLoop);
        EXPECT_EQ(s(r.maPresPage), "");
    }
}

TEST_F(PptPresetEffectsTest, AnEffectByParagraphBecomesATextGroupByItsLevel)
{
    // The effect's parts come from the preset's template, so a missing catalogue is reported here
    // and not as a wrong group below.
    ASSERT_TRUE(qd::CustomAnimationPresets::GetInstance().FindPresetById(u"lmx-entrance-fly-in"))
        << "the installed effect presets were not found";
    // Fly in from the right, on click, by the first level's paragraphs (build type 2): by
    // paragraph, by word, and by paragraph in reverse order.
    const struct
    {
        // One string describes the whole group, so the number of its effects is checked together
        // with their depths and starts.
        const char* pWhat;
        sal_uInt8 nSubEffect;
        sal_uInt32 nFlags;
        const char* pWant; // each effect of the group: its paragraph's depth and node type
    } aCases[] = {
        {"by paragraph", 0, 0, "0:1 1:1 1:2 0:1"},
        {"by word", 1, 0, "0:1 1:1 1:3 0:1"},
        {"in reverse", 0, qd::ppt::AI_REVERSE, "0:1 1:1 1:2 0:2"},
    };
    for (const auto& c : aCases)
    {
        TestShell aShell;
        aShell.aDoc.CreateFirstPages();
        QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
        // The outliner builds the text with its levels: two paragraphs of the first level, with
        // two of the second between them.
        Outliner aOutliner(&aShell.aDoc.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
        for (const auto& [pText, nDepth] : {std::pair{u"One", 0}, std::pair{u"One a", 1},
                                            std::pair{u"One b", 1}, std::pair{u"Two", 0}})
            aOutliner.Insert(pText, EE_PARA_ALL, sal_Int16(nDepth));
        auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Point(9000, 6000)));
        pText->SetModel(&aShell.aDoc);
        pText->NbcSetOutlinerParaObject(aOutliner.CreateParaObject());
        pPage->NbcInsertObject(pText);
        qd::ppt::AnimationInfo aInfo;
        // Build type 2 groups by the first level. Method 12 in direction 2 is the fly-in from the
        // right, as in the other tests of older effects.
        aInfo.nBuildType = 2;
        aInfo.nFlyMethod = 12;
        aInfo.nFlyDirection = 2;
        aInfo.nSubEffect = c.nSubEffect;
        aInfo.nFlags = c.nFlags;
        aInfo.nDelay = qd::ppt::AI_NO_DELAY;
        qd::ppt::Ppt97Animation aAnimation(aInfo);
        // The effect is made directly on the page, without a file, so the text and the flags can
        // be chosen freely for each case.
        ASSERT_TRUE(aAnimation.CreateEffect(*pPage, *pText)) << c.pWhat;
        const auto pSequence = pPage->getMainSequence();
        ASSERT_TRUE(pSequence->getRootNode().is());
        std::string aGot;
        // The loop ends at the first number for which there is no effect. Each entry is depth and
        // node type; "1:2" is a paragraph of the second level that starts with the one before it.
        for (sal_Int32 n = 0; const auto p = pSequence->effectAt(n); ++n)
            aGot += (n ? " " : "") + std::to_string(p->getParaDepth()) + ":" +
                    std::to_string(p->getNodeType());
        EXPECT_EQ(aGot, c.pWant) << c.pWhat;
    }
}

// The export's options word follows the filter options of the office configuration: the
// conversions of embedded objects set their bits; with the preview on, the saved file carries
// the first slide's picture (the master's colour in its corner) as the thumbnail of its summary,
// a device-independent bitmap of the Windows clipboard, as python3-olefile and PIL read it. With
// the preview off, or no filter options, the file has no summary.
TEST_F(PptImportTest, TheFilterOptionsPreviewIsTheSavedFilesThumbnail)
{
    // Without filter options no bit is set, not even those that are on by default.
    EXPECT_EQ(qd::QdPPTFilter::ExportOptions(std::nullopt), 0u);
    ownConfiguration("Office.Common.qcd");
    auto set = [](std::initializer_list<std::pair<const char16_t*, bool>> aValues)
    {
        for (const auto& [pKey, bOn] : aValues)
            setConfig(u"Office.Common/Filter/Microsoft/Export", pKey,
                      com::tav::quor::orv::Any(bOn));
    };
    // as the office comes: the conversions on, no preview
    EXPECT_EQ(qd::QdPPTFilter::ExportOptions(QvtFilterOptions::Get()), 0xFu);
    set({{u"MathToMathType", false}, {u"CalcToExcel", false}});
    // From 0xF to 0xA: switching off these two conversions clears the bits 0x1 and 0x4, and the
    // other two stay.
    EXPECT_EQ(qd::QdPPTFilter::ExportOptions(QvtFilterOptions::Get()), 0xAu);

    // its first slide shaded out to yellow in the corners
    const std::string aFile = maDir + "/shades.ppt";
    // The shaded slide has a colour in its corner that neither a white page nor an empty picture
    // would show.
    poi({"shades", aFile});
    qd::DrawDocShell aShell;
    ASSERT_TRUE(loadThroughShell(aShell, aFile)) << aShell.GetError();
    const char* pRead = R"(
import io, struct, sys, olefile
from PIL import Image
ole = olefile.OleFileIO(sys.argv[1])
if not ole.exists('\x05SummaryInformation'):
    print('no summary')
    sys.exit(0)
cf = ole.getproperties('\x05SummaryInformation')[17]
tag, kind = struct.unpack('<iI', cf[:8])
dib = cf[8:]
header = struct.unpack('<I', dib[:4])[0]
bmp = b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, 14 + header) + dib
image = Image.open(io.BytesIO(bmp)).convert('RGB')
print(tag, kind, image.size, '%02x%02x%02x' % image.getpixel((3, image.size[1] - 4)))
)";
    // The order matters: the file is first saved without the preview and then with it under the
    // same name, so the thumbnail can only come from the second save.
    for (const bool bPreview : {false, true})
    {
        SCOPED_TRACE(bPreview ? "with the preview" : "without");
        set({{u"EnablePowerPointPreview", bPreview}});
        // The preview has the bit 0x8000, and the two conversions that are still on give 0xA.
        EXPECT_EQ(qd::QdPPTFilter::ExportOptions(QvtFilterOptions::Get()),
                  bPreview ? 0x800Au : 0xAu);
        const std::string aSaved = maDir + "/saved.ppt";
        {
            // The export is in a block of its own, so the file is closed before python reads it.
            ShellOfTest aSaveShell(aShell);
            QfxFilter aFilter(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_EXPORT,
                              u"impress_MS_PowerPoint_97",
                              u"com.tav.quor.presentation.PresentationDocument", u"qppt");
            QfxMedium aOutput(OUString::fromUtf8(aSaved), STREAM_WRITE | STREAM_TRUNC, false,
                              &aFilter);
            qd::FilterMedium aOutputMedium(aOutput);
            qd::QdPPTFilter aExport(aOutputMedium, aSaveShell, false);
            ASSERT_TRUE(aExport.ExportDocument()) << s(aExport.GetFailure());
        }
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pRead, aSaved}, &aOut), 0)
            << "python3-olefile and PIL could not read the file (install python3-olefile, "
               "python3-pil): "
            << aOut;
        if (!bPreview)
        {
            // Without a thumbnail there is nothing to put into a summary, so the stream itself is
            // missing.
            EXPECT_EQ(aOut, "no summary\n");
            continue;
        }
        // 256 pixels wide, the page's 4:3 below, the corner yellow
        ASSERT_EQ(aOut.substr(0, aOut.rfind(' ')), "-1 8 (256, 192)") << aOut;
        // The part after the last blank is the colour of a pixel near the lower left corner. The
        // slack of 40 allows for the shade, which reaches its full colour only at the very edge.
        EXPECT_TRUE(nearColour(aOut.substr(aOut.rfind(' ') + 1, 6), {0xF0, 0xE0, 0x20}, 40))
            << aOut;
    }
    // The configuration lies in the test's folder, which is about to be deleted, so the process
    // must not keep it.
    utl::ConfigManager::SetConfigurationProvider({});
}
} // namespace pptimporttest
} // namespace
