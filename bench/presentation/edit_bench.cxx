// Editing a slide of 200 shapes and a text of 2,000 words in the draw view shell, by posted
// events as a user gives them, each event with the repaint it causes; see README.md.
#include "drawshellharness.hxx"

#include <benchtiming.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/event.hxx>
#include <guikit/winrender.hxx>

#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr int SHAPES = 200;
constexpr int PARAGRAPHS = 20;
constexpr int WORDS_PER_PARAGRAPH = 100;
constexpr int RUNS = 3;
const Size WINDOW(1024, 768);

using benchtiming::Clock;
using benchtiming::msSince;

/** Where an event's time goes: handling it (dispatch, layout, invalidation), and the repaint
    (the windows' Paint of what it made invalid and composing that area's pixels again). */
struct Split
{
    double fHandle = 0;
    double fRepaint = 0;
    double fArea = 0; // pixels composed again
    double total() const { return fHandle + fRepaint; }
};

/** 2,000 words of a fixed vocabulary in 20 paragraphs, the same in every run. */
rtl::OUString words()
{
    static const char* const aWords[] = {
        "the",     "slide",  "shows",    "a",       "chart",   "of",       "quarterly", "sales",
        "by",      "region", "and",      "product", "line",    "with",     "notes",     "for",
        "speaker", "who",    "presents", "it",      "to",      "board",    "members",   "after",
        "lunch",   "on",     "Tuesday",  "morning", "results", "improved", "steadily",  "overall"};
    constexpr unsigned nWords = sizeof(aWords) / sizeof(aWords[0]);
    rtl::OUStringBuffer aText;
    unsigned nSeed = 12345;
    for (int p = 0; p < PARAGRAPHS; ++p)
    {
        if (p)
            aText.append(u'\n');
        for (int w = 0; w < WORDS_PER_PARAGRAPH; ++w)
        {
            nSeed = nSeed * 1103515245u + 12345u;
            if (w)
                aText.append(u' ');
            aText.appendAscii(aWords[(nSeed >> 16) % nWords]);
        }
        aText.append(u'.');
    }
    return aText.makeStringAndClear();
}

class EditBench : public qdtest::DrawShellHarness
{
public:
    EditBench()
    {
        qdtest::useModuleResources();
        openShell(WINDOW);
        mpPicture = std::make_unique<WindowPicture>(mpFrame->GetWindow());
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        addShapes();
        addText();
        maUndoManager.Clear();
        show();
    }
    ~EditBench()
    {
        mpPicture.reset();
        closeShell();
    }

    /** Handles the event, then repaints what it made invalid, each part timed. */
    void timed(Split& rSplit, const std::function<void()>& rEvent)
    {
        auto aStart = Clock::now();
        rEvent();
        rSplit.fHandle += msSince(aStart);
        aStart = Clock::now();
        const Rectangle aArea = mpPicture->Update();
        rSplit.fRepaint += msSince(aStart);
        rSplit.fArea += aArea.IsEmpty() ? 0.0 : double(aArea.GetWidth()) * aArea.GetHeight();
    }
    /** Untimed: repaints what is invalid. */
    void show() { mpPicture->Update(); }
    /** With a directory to write to, the window as shown now, as a PNG file of that name. */
    void look(const char* pName)
    {
        if (const char* pDir = std::getenv("QUOR_BENCH_PNG_DIR"))
            RenderWindowToPNG(mpFrame->GetWindow(),
                              rtl::OUString::fromUtf8(std::string(pDir) + "/" + pName + ".png"));
    }

    /** Per event, the split of the fastest of the runs of nEvents events each. */
    Split fastest(const char* pName, int nEvents, const std::function<void(Split&, int)>& rRun,
                  const std::function<void()>& rBefore, const std::function<void()>& rAfter)
    {
        Split aBest;
        double fBest = 1e300;
        for (int nRun = 0; nRun <= RUNS; ++nRun) // run 0 warms up and is not counted
        {
            rBefore();
            Split aSplit;
            for (int i = 0; i < nEvents; ++i)
                rRun(aSplit, i);
            if (nRun == RUNS && pName)
                look(pName);
            rAfter();
            if (nRun && aSplit.total() < fBest)
            {
                fBest = aSplit.total();
                aBest = aSplit;
            }
        }
        aBest.fHandle /= nEvents;
        aBest.fRepaint /= nEvents;
        aBest.fArea /= nEvents;
        return aBest;
    }

    Split keyPresses(int nEvents);
    Split dragMoves(int nEvents);
    Split selectAll(int nEvents);
    struct UndoTimes
    {
        double fEdits;   // nEdits moves of shapes by the arrow keys
        double fUndo;    // undoing them all through the dispatcher
        double fRepaint; // then showing the slide again
    };
    /** Milliseconds of each part. */
    UndoTimes editsAndUndo(int nEdits);

private:
    void addShapes();
    void addText();
    Point pixelOf(const Point& rLogic) { return win().LogicToPixel(rLogic); }

    QdrTextObj* mpText = nullptr;
    std::unique_ptr<WindowPicture> mpPicture; // the frame's window as a display shows it
};

void EditBench::addShapes()
{
    // A 20 x 10 grid of 1.2 x 0.8 cm frames over the top half of the slide, every other an
    // ellipse.
    for (int i = 0; i < SHAPES; ++i)
    {
        const Rectangle aFrame(Point((i % 20) * 1400 + 100, (i / 20) * 1000 + 100),
                               Size(1200, 800));
        QdrObject* pObj = i % 2 ? static_cast<QdrObject*>(new QdrCircObj(OBJ_CIRC, aFrame))
                                : new QdrRectObj(aFrame);
        page().InsertObject(pObj);
    }
}

void EditBench::addText()
{
    // A frame drawn with the text tool below the grid, as wide as the slide allows; its text
    // is set in the model, since typing 12,000 characters would take longer than the bench.
    const Point aFrom = pixelOf(Point(200, 10500));
    const Point aTo = pixelOf(Point(27500, 12000));
    run(u".orv:Text");
    drag(aFrom, aTo);
    type("x");
    key(KEY_ESCAPE);
    mpText = dynamic_cast<QdrTextObj*>(obj(page().GetObjCount() - 1));
    if (!mpText)
    {
        std::fprintf(stderr, "presentation_edit_bench: the text tool made no frame\n");
        std::exit(1);
    }
    mpText->SetMergedItem(QvxFontHeightItem(353)); // 10 pt
    Outliner aOutliner(&maDoc.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(words());
    mpText->SetOutlinerParaObject(aOutliner.CreateParaObject());
    // The frame grows with its text, as it would have while typed.
    mpText->SetLogicRect(mpText->GetAutoGrowRect(win(), mpText->GetOutlinerParaObject()));
    run(u".orv:SelectObject");
    settle();
}

Split EditBench::keyPresses(int nEvents)
{
    // A double click in the fourth paragraph opens the text there; a letter and a backspace in
    // turn keep the text as it was.
    const Rectangle aRect = mpText->GetLogicRect();
    const Point aInside = pixelOf(Point(aRect.Center().X(), aRect.Top() + 3000));
    return fastest(
        "keypress", nEvents,
        [&](Split& rSplit, int i)
        { timed(rSplit, [&] { i % 2 ? key(KEY_BACKSPACE, 0x08) : key(0, sal_Unicode('e')); }); },
        [&]
        {
            click(aInside);
            press(aInside, 0, 2);
            release(aInside, 0, 2);
            if (!view().IsTextEdit())
            {
                std::fprintf(stderr, "presentation_edit_bench: the text did not open\n");
                std::exit(1);
            }
            key(KEY_RIGHT); // a double click marks a word: the typing goes beside it
            show();
        },
        [&]
        {
            key(KEY_ESCAPE);
            run(u".orv:SelectObject");
            settle();
            show();
        });
}

Split EditBench::dragMoves(int nEvents)
{
    // The shape in the middle of the grid, pressed and dragged along a diagonal to and fro.
    const Point aStart = pixelOf(obj(SHAPES / 2 + 10)->GetLogicRect().Center());
    return fastest(
        "drag", nEvents,
        [&](Split& rSplit, int i)
        {
            const int nStep = (i % 40 < 20 ? i % 40 : 40 - i % 40) + 1;
            timed(rSplit, [&] { moveTo(Point(aStart.X() + 3 * nStep, aStart.Y() + 2 * nStep)); });
        },
        [&]
        {
            press(aStart);
            moveTo(Point(aStart.X() + 1, aStart.Y()));
            show();
        },
        [&]
        {
            moveTo(aStart);
            release(aStart);
            click(pixelOf(Point(27900, 10300))); // empty: nothing marked
            show();
        });
}

Split EditBench::selectAll(int nEvents)
{
    return fastest(
        nullptr, nEvents,
        [&](Split& rSplit, int i)
        {
            timed(rSplit, [&] { run(u".orv:SelectAll"); });
            if (i == nEvents - 1)
                look("selectall");
            view().UnmarkAllObj();
            show();
        },
        [] {}, [] {});
}

EditBench::UndoTimes EditBench::editsAndUndo(int nEdits)
{
    maUndoManager.Clear();
    maUndoManager.SetMaxUndoActionCount(sal_uInt16(nEdits));
    auto aStart = Clock::now();
    for (int i = 0; i < nEdits; ++i)
    {
        // Each shape in turn, marked and moved by one step to the right or back.
        view().UnmarkAllObj();
        view().MarkObj(obj(sal_uInt32(i % SHAPES)), view().GetQdrPageView());
        key((i / SHAPES) % 2 ? KEY_LEFT : KEY_RIGHT);
    }
    const double fEdits = msSince(aStart);
    if (maUndoManager.GetUndoActionCount() != nEdits)
    {
        std::fprintf(stderr, "presentation_edit_bench: %d edits made %d undo actions\n", nEdits,
                     int(maUndoManager.GetUndoActionCount()));
        std::exit(1);
    }
    view().UnmarkAllObj();
    show();
    aStart = Clock::now();
    for (int i = 0; i < nEdits; ++i)
        run(u".orv:Undo");
    settle();
    const double fUndo = msSince(aStart);
    aStart = Clock::now();
    show();
    const double fRepaint = msSince(aStart);
    if (maUndoManager.GetUndoActionCount() != 0)
    {
        std::fprintf(stderr, "presentation_edit_bench: undo left %d actions\n",
                     int(maUndoManager.GetUndoActionCount()));
        std::exit(1);
    }
    return {fEdits, fUndo, fRepaint};
}

void print(const char* pName, const Split& r)
{
    std::printf("%-26s %8.2f ms  (handling %5.2f, repaint %5.2f of %4.0f %% of the window)%s\n",
                pName, r.total(), r.fHandle, r.fRepaint,
                100 * r.fArea / (double(WINDOW.Width()) * WINDOW.Height()),
                r.total() < 16 ? "" : "  over 16");
}
} // namespace

int main(int argc, char** argv)
{
    const int nEvents = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
    // A second argument runs one part alone (for a profiler): key, drag, select or undo.
    const std::string aOnly = argc > 2 ? argv[2] : "";
    const auto wanted = [&](const char* pPart) { return aOnly.empty() || aOnly == pPart; };
    EditBench aBench;
    std::printf("%d shapes and %d words in a %ld x %ld window; ms per event, fastest of %d runs "
                "of %d events (target 16)\n",
                SHAPES, PARAGRAPHS * WORDS_PER_PARAGRAPH, WINDOW.Width(), WINDOW.Height(), RUNS,
                nEvents);
    if (wanted("key"))
        print("key press in text edit", aBench.keyPresses(nEvents));
    if (wanted("drag"))
        print("mouse move during a drag", aBench.dragMoves(nEvents));
    if (wanted("select"))
        print("select all", aBench.selectAll(nEvents));
    if (!wanted("undo"))
        return 0;

    std::printf("\nedits (arrow key moves) and undoing them all, fastest of %d runs\n", RUNS);
    std::printf("%8s %10s %10s %8s %9s %12s\n", "edits", "edits ms", "undo ms", "growth", "undo µs",
                "repaint ms");
    double fLast = 0;
    for (const int nEdits : {250, 500, 1000, 2000})
    {
        EditBench::UndoTimes aBest{1e300, 1e300, 1e300};
        aBench.editsAndUndo(nEdits); // uncounted
        for (int nRun = 0; nRun < RUNS; ++nRun)
        {
            const EditBench::UndoTimes aRun = aBench.editsAndUndo(nEdits);
            aBest.fEdits = std::min(aBest.fEdits, aRun.fEdits);
            aBest.fUndo = std::min(aBest.fUndo, aRun.fUndo);
            aBest.fRepaint = std::min(aBest.fRepaint, aRun.fRepaint);
        }
        char aGrowth[16] = "-";
        if (fLast > 0)
            std::snprintf(aGrowth, sizeof aGrowth, "%.2f", aBest.fUndo / fLast);
        std::printf("%8d %10.1f %10.1f %8s %9.1f %12.1f\n", nEdits, aBest.fEdits, aBest.fUndo,
                    aGrowth, 1000 * aBest.fUndo / nEdits, aBest.fRepaint);
        fLast = aBest.fUndo;
    }
    return 0;
}
