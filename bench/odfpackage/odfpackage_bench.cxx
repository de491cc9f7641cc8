// Saving and loading a 500-slide presentation with text on every slide through the XML package
// filter, against python3-odf writing and reading the same document in the same run; see
// README.md.

#include "tempdir.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <filter/qdfilter.hxx>
#include <shelloftest.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/xml/qdxmlwrp.hxx>

#include <appframe/docfile.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <storagekit/zipstorage.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <runcommand.hxx>

#include <unistd.h>

namespace
{

// build, the check in load and the Python script all take their slide count from here, so both
// programs handle documents of the same length.
constexpr int SLIDES = 500;
constexpr int ROUNDS = 5;

using Shell = OwnShellOfTest;

// Uses the steady clock, which does not jump when the system time is set. Everything f does
// counts, including the destructors of its locals.
double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Returns the smallest of ROUNDS timings. f runs that many times, so it must be repeatable: save
// writes the same path again and load starts with a new shell.
double best(const std::function<void()>& f)
{
    double fBest = 1e9;
    for (int i = 0; i < ROUNDS; ++i)
        fBest = std::min(fBest, seconds(f));
    return fBest;
}

// Replaces the object's text with one paragraph per line, all at the same depth. build passes -1
// for titles, which are outside the outline levels, and 0 for the first outline level.
void setText(QdrObject* pObj, const std::vector<std::string>& rLines, sal_Int16 nDepth,
             sal_uInt16 nMode)
{
    EditTextObject aEdit;
    std::vector<ParagraphData> aData;
    for (const std::string& r : rLines)
    {
        // The paragraphs and aData grow in step: entry i of aData holds the depth of paragraph i,
        // so a line added to one needs its entry in the other.
        aEdit.paras().emplace_back().aText = rtl::OUString::fromUtf8(r);
        ParagraphData d;
        d.nDepth = nDepth;
        aData.push_back(d);
    }
    pObj->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit, aData, nMode));
    // The object now has text of its own and must no longer be marked as an empty placeholder.
    pObj->SetEmptyPresObj(false);
}

// Makes the document that save writes. Its texts must match those in the Python script, or the two
// sides would no longer handle the same content, and the last slide's must match what load looks
// for.
void build(QdDrawDocument& rDoc)
{
    rDoc.CreateFirstPages();
    rDoc.StopWorkStartupDelay();
    // The layout is set before the other slides are inserted. The loop that fills in the text uses
    // each slide's title and outline object without a null test, so every slide has to have both.
    rDoc.GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    // SLIDES - 1 insertions, each given the index of the slide before it: 0 for the second slide,
    // 498 for the last, which together with the first slide makes 500.
    for (int i = 1; i < SLIDES; ++i)
        rDoc.InsertNewSlide(sal_uInt16(i - 1));
    for (int i = 0; i < SLIDES; ++i)
    {
        QdPage* p = rDoc.GetQdPage(sal_uInt16(i), PK_STANDARD);
        // The numbers in the text count from 1, so the page at index 499 is titled "Slide 500".
        const std::string n = std::to_string(i + 1);
        setText(p->GetPresObj(PRESOBJ_TITLE), {"Slide " + n}, -1, OUTLINERMODE_TITLEOBJECT);
        setText(p->GetPresObj(PRESOBJ_OUTLINE),
                {"First point of slide " + n, "Second point of slide " + n,
                 "Third point with a little more text on slide " + n},
                0, OUTLINERMODE_OUTLINEOBJECT);
    }
}

// Returns false if the export fails, without committing. The commit is inside the timed call, so
// the figure covers writing the package and not only producing the XML.
bool save(Shell& rShell, const std::string& rPath)
{
    QfxMedium aMedium(rtl::OUString::fromUtf8(rPath), STREAM_WRITE);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, rShell, false);
    if (!aFilter.ExportDocument())
        return false;
    aFilterMedium.Commit(); // throws QotStorageError, naming the path, when it cannot write
    return true;
}

// Returns true only if the slide count and the last slide's text are right, so a fast but
// incomplete import cannot pass. The new shell, its destruction and these checks are all timed
// too.
bool load(const std::string& rPath)
{
    Shell aShell;
    QfxMedium aMedium(rtl::OUString::fromUtf8(rPath), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, aShell, false);
    ErrCode nError = ERRCODE_NONE;
    if (!aFilter.ImportDocument(nError) || aShell.aDoc.GetQdPageCount(PK_STANDARD) != SLIDES)
        return false;
    // The text arrived, not only the slides.
    QdPage* pLast = aShell.aDoc.GetQdPage(SLIDES - 1, PK_STANDARD);
    // The index 2 is the third paragraph, counted from 0, which is where build put the "Third
    // point" line. A lost or merged paragraph would fail here.
    return pLast->GetTextForPageObj(PRESOBJ_TITLE) ==
               rtl::OUString::fromUtf8("Slide " + std::to_string(SLIDES)) &&
           pLast->GetTextForPageObj(PRESOBJ_OUTLINE, 2) ==
               rtl::OUString::fromUtf8("Third point with a little more text on slide " +
                                       std::to_string(SLIDES));
}

// The same document written and read by python3-odf; prints its best times of ROUNDS.
const char PYTHON_SCRIPT[] = R"(
import sys, time
from odf.opendocument import OpenDocumentPresentation, load
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.text import P, List, ListItem
from odf.draw import Page, Frame, TextBox
from odf import teletype, text
slides, rounds, ours, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
def write():
    doc = OpenDocumentPresentation()
    pl = PageLayout(name="PM1")
    pl.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm", printorientation="landscape"))
    doc.automaticstyles.addElement(pl)
    mp = MasterPage(name="Default", pagelayoutname=pl)
    doc.masterstyles.addElement(mp)
    for i in range(1, slides + 1):
        page = Page(name="page%d" % i, masterpagename=mp)
        doc.presentation.addElement(page)
        f = Frame(width="25.2cm", height="3.5cm", x="1.4cm", y="0.8cm", attributes={'class': 'title'})
        page.addElement(f); tb = TextBox(); f.addElement(tb); tb.addElement(P(text="Slide %d" % i))
        o = Frame(width="25.2cm", height="13.8cm", x="1.4cm", y="4.9cm", attributes={'class': 'outline'})
        page.addElement(o); tb2 = TextBox(); o.addElement(tb2)
        for t in ("First point of slide %d", "Second point of slide %d", "Third point with a little more text on slide %d"):
            l = List(); tb2.addElement(l); li = ListItem(); l.addElement(li); li.addElement(P(text=t % i))
    doc.save(path)
def read(p):
    doc = load(p)
    n = sum(len(teletype.extractText(x)) for x in doc.getElementsByType(text.P))
    assert n > 0
best_w = min((lambda t0: (write(), time.perf_counter() - t0)[1])(time.perf_counter()) for _ in range(rounds))
best_r = min((lambda t0: (read(ours), time.perf_counter() - t0)[1])(time.perf_counter()) for _ in range(rounds))
print("%.6f %.6f" % (best_w, best_r))
)";

// rOurs is the package the script reads and rPath the one it writes, so save must have run before.
// Besides a nonzero exit, for instance from the script's assertion that text was found, output
// without two numbers gives false.
bool runPython(const std::string& rOurs, const std::string& rPath, double& rWrite, double& rRead)
{
    std::string aOut;
    const int nRc = quortest::run({"/usr/bin/python3", "-c", PYTHON_SCRIPT, std::to_string(SLIDES),
                                   std::to_string(ROUNDS), rOurs, rPath},
                                  &aOut);
    return nRc == 0 && std::sscanf(aOut.c_str(), "%lf %lf", &rWrite, &rRead) == 2;
}

// The size of the content stream as the storage hands it out, printed beside the size of the whole
// package file.
std::size_t contentSize(const std::string& rPath)
{
    auto pStorage = QotZipStorage::OpenFile(rtl::OUString::fromUtf8(rPath), QotElementMode::READ);
    return pStorage->OpenStreamElement(rtl::OUString(u"content.xml"), QotElementMode::READ)
        ->GetData()
        .size();
}

} // namespace

// The order matters: our save produces the file that our load, the Python reader and contentSize
// all open. Results are printed only when both programs have succeeded.
int main()
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();
    const quortest::TempDir aTempDir("odfpackage-bench");
    const std::string aDir = aTempDir.path().string();
    const std::string aOurs = aDir + "/ours.odp", aPeer = aDir + "/peer.odp";

    // One document is built once, outside the timing, and saved in every round.
    Shell aShell;
    build(aShell.aDoc);
    bool bOk = true;
    // After a failed round the && skips the remaining saves, and such empty rounds would give a
    // best time near zero. The figures therefore mean something only if bOk is still true, which
    // is tested before they are used.
    const double fSave = best([&] { bOk = bOk && save(aShell, aOurs); });
    const double fLoad = best([&] { bOk = bOk && load(aOurs); });
    if (!bOk)
    {
        std::fprintf(stderr, "saving or loading failed\n");
        return 1;
    }
    double fPyWrite = 0, fPyRead = 0;
    if (!runPython(aOurs, aPeer, fPyWrite, fPyRead))
    {
        std::fprintf(stderr, "python3-odf did not run (install python3-odf)\n");
        return 1;
    }
    // The %ju format needs uintmax_t, hence the casts of both sizes.
    std::printf("%d slides, best of %d, package %ju bytes (content.xml %ju bytes)\n", SLIDES,
                ROUNDS, std::uintmax_t(std::filesystem::file_size(aOurs)),
                std::uintmax_t(contentSize(aOurs)));
    // The factor is their time divided by ours, so larger is better: 50 ms against 1000 ms prints
    // 20.0x.
    std::printf("save   %8.1f ms   python3-odf write %8.1f ms   %5.1fx\n", fSave * 1e3,
                fPyWrite * 1e3, fPyWrite / fSave);
    std::printf("load   %8.1f ms   python3-odf read  %8.1f ms   %5.1fx\n", fLoad * 1e3,
                fPyRead * 1e3, fPyRead / fLoad);
    // The quotient of the sums, not the mean of the two factors above, so the slower operation
    // weighs more.
    std::printf("both   %8.1f ms   python3-odf both  %8.1f ms   %5.1fx\n", (fSave + fLoad) * 1e3,
                (fPyWrite + fPyRead) * 1e3, (fPyWrite + fPyRead) / (fSave + fLoad));
    // The save factor turned round, ours divided by theirs: 20.0x above appears here as 0.050.
    std::printf("ratio ours/python3-odf saving %d slides %.3f (target <= 0.1)\n", SLIDES,
                fSave / fPyWrite);
    return 0;
}
