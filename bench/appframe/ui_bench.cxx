// Framework dispatch and state refresh over a table of the draw view shell's size, and the
// painting of a full-screen window tree. Prints medians of several runs; method in README.md.

#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>

#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/status.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Times the framework on three jobs and prints the median of seven runs for each: executing the
// generated commands by name, refreshing the state of their slots, and painting a 1920x1080 window
// tree. The first two go through BenchShell, whose slot table GetStaticInterface builds on its
// first call and hands out again afterwards. The names, slots and item type live in globals
// because the table holds pointers into them. Exec counts its calls in gExecuted, which main turns
// into the exit status once both benchmarks are done.
constexpr sal_uInt16 SLOT_COUNT = 1825;
constexpr sal_uInt16 FIRST_SLOT = 10000;
constexpr int RING = 9;

// Shared by all Exec calls; still zero at the end means that no command got as far as the shell.
long gExecuted = 0;

class BenchShell : public QfxViewShell
{
public:
    using QfxViewShell::QfxViewShell;
    static void Exec(QfxShell*, QfxRequest& rReq)
    {
        ++gExecuted;
        rReq.Done();
    }
    static void State(QfxShell*, QfxItemSet& rSet)
    {
        QfxWhichIter aIter(rSet);
        // The iterator gives 0 after the last id, which ends the loop.
        for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
        {
            // The ids spread over three outcomes: 10000 leaves 1 and is disabled, 10001 leaves 2
            // and stays as the set has it, 10002 leaves 0 and gets true because it is even.
            if (n % 3 == 0)
                rSet.Put(QfxBoolItem(n, n % 2 == 0));
            else if (n % 3 == 1)
                rSet.DisableItem(n);
        }
    }
    static const QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

// Each slot points at this one object, so the type that benchDispatch fills in at run time reaches
// them all.
QfxItemTypeInfo aBoolType{nullptr, 0, nullptr};
std::vector<std::string> aNames;
std::vector<QfxSlot> aSlots;

// Every RING consecutive slots share a state handler, as the tables' rings group them; the
// stubs differ per ring so that each ring is asked on its own.
template <int N> void ringState(QfxShell* p, QfxItemSet& r)
{
    BenchShell::State(p, r);
}
// Turns a ring number known only at run time into one of the compile-time stubs: the pack expands
// into an array of function pointers, and n picks one, wrapping at the array's size.
template <int... N> constexpr QfxStateFunc stateFor(int n, std::integer_sequence<int, N...>)
{
    constexpr QfxStateFunc aStubs[] = {&ringState<N>...};
    return aStubs[n % sizeof...(N)];
}

const QfxInterface* BenchShell::GetStaticInterface()
{
    static std::unique_ptr<QfxInterface> pIF;
    if (pIF)
        return pIF.get();
    // The slots keep c_str() pointers into these strings. Without the reserve a push_back could
    // reallocate the vector and move the short strings, whose characters lie inside the string
    // object, and the earlier pointers would dangle.
    aNames.reserve(SLOT_COUNT);
    aSlots.resize(SLOT_COUNT);
    for (sal_uInt16 i = 0; i < SLOT_COUNT; ++i)
    {
        aNames.push_back("Command" + std::to_string(FIRST_SLOT + i));
        QfxSlot& r = aSlots[i];
        r = QfxSlot{};
        r.nSlotId = FIRST_SLOT + i;
        r.nHelpId = r.nSlotId;
        r.nMasterSlotId = 0xFFFF;
        r.fnExec = &BenchShell::Exec;
        // Slots 0 to 8 fall into ring 0, 9 to 17 into ring 1, and slot 1824 into ring 202. That
        // stays below the 256 stubs, so no two rings share a handler.
        r.fnState = stateFor(i / RING, std::make_integer_sequence<int, 256>());
        r.pType = &aBoolType;
        r.pUnoName = aNames.back().c_str();
    }
    pIF = std::make_unique<QfxInterface>("BenchShell", 0u, 203, nullptr, aSlots.data(), SLOT_COUNT);
    return pIF.get();
}

// Runs f nRuns times and returns the middle duration in microseconds, which a single slow run
// hardly moves. With 7 runs the sorted index is 7 / 2 = 3, the fourth fastest; nRuns must be at
// least 1.
template <class F> double medianMicros(int nRuns, F&& f)
{
    std::vector<double> a;
    for (int i = 0; i < nRuns; ++i)
    {
        auto t0 = std::chrono::steady_clock::now();
        f();
        auto t1 = std::chrono::steady_clock::now();
        a.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(a.begin(), a.end());
    return a[a.size() / 2];
}

// The listener for one slot: it only counts the notifications, so the refresh is timed without the
// cost of a real control's reaction.
struct Sink : QfxControllerItem
{
    using QfxControllerItem::QfxControllerItem;
    long n = 0;
    void StateChanged(sal_uInt16, QfxItemState, const QfxPoolItem*) override { ++n; }
};

void benchDispatch()
{
    aBoolType.nType = QfxBoolItem::StaticType();
    // Fills aNames, which the command loop below reads.
    BenchShell::GetStaticInterface();
    QfxObjectShell aDoc;
    QfxViewFrame aFrame(&aDoc, true);
    BenchShell aShell(&aFrame, 63);
    QfxDispatcher& rDisp = *aFrame.GetDispatcher();
    std::vector<rtl::OUString> aCommands;
    // The command strings are made ahead of the timing, so that only the dispatch itself is
    // measured.
    for (sal_uInt16 i = 0; i < SLOT_COUNT; ++i)
        aCommands.push_back(rtl::OUString::createFromAscii((".orv:" + aNames[i]).c_str()));
    // Slots with i % 3 == 1 are disabled: those calls end at the state check, as they would.
    double fDispatch = medianMicros(7,
                                    [&]
                                    {
                                        for (const rtl::OUString& r : aCommands)
                                            rDisp.Execute(r, QFX_CALLMODE_SYNCHRON);
                                    });
    std::printf("dispatch by name: %.3f us per call (%u commands, %.0f us)\n",
                fDispatch / SLOT_COUNT, SLOT_COUNT, fDispatch);

    QfxBindings& rBindings = aFrame.GetBindings();
    // Declared after the frame, so the sinks are destroyed before the bindings they were
    // constructed with.
    std::vector<std::unique_ptr<Sink>> aSinks;
    for (sal_uInt16 i = 0; i < SLOT_COUNT; ++i)
        aSinks.push_back(std::make_unique<Sink>(FIRST_SLOT + i, rBindings));
    // The first update after the sinks are made stays outside the timed runs.
    rBindings.Update();
    double fRefresh = medianMicros(7,
                                   [&]
                                   {
                                       rBindings.InvalidateAll(true);
                                       rBindings.Update();
                                   });
    std::printf("state refresh of all %u slots: %.0f us (%.3f us per slot, %llu state calls in "
                "all runs)\n",
                SLOT_COUNT, fRefresh, fRefresh / SLOT_COUNT,
                (unsigned long long)rBindings.GetStateCallCount());
}

void benchPaint()
{
    WorkWindow aTop;
    aTop.SetSizePixel(Size(1920, 1080));
    ToolBox* pBox = new ToolBox(&aTop);
    pBox->SetPosSizePixel(Point(0, 0), Size(1920, 28));
    for (sal_uInt16 i = 1; i <= 30; ++i)
        pBox->InsertItem(i, rtl::OUString::createFromAscii(("Tool " + std::to_string(i)).c_str()));
    StatusBar* pStatus = new StatusBar(&aTop);
    pStatus->SetPosSizePixel(Point(0, 1060), Size(1920, 20));
    for (sal_uInt16 i = 1; i <= 5; ++i)
    {
        pStatus->InsertItem(i, 200, SIB_IN | SIB_CENTER);
        pStatus->SetItemText(i, "Status");
    }
    // Starts at 2 for the tool box and the status bar; the loop therefore adds 198 controls.
    int nControls = 2;
    for (int i = 0; nControls < 200; ++i, ++nControls)
    {
        // Ten controls to a row. The last, i = 197, lands at x = 10 + 7 * 190 = 1340 and y = 40 +
        // 19 * 50 = 990, so with its height of 40 it ends above the status bar at 1060.
        Point aPos(10 + (i % 10) * 190, 40 + (i / 10) * 50);
        Control* p = nullptr;
        switch (i % 4)
        {
        case 0:
            p = new PushButton(&aTop);
            p->SetText("Button");
            break;
        case 1:
            p = new Edit(&aTop);
            p->SetText("Some text");
            break;
        case 2:
        {
            auto* pCheck = new CheckBox(&aTop);
            pCheck->SetText("Option");
            // Check boxes come at i = 2, 6, 10, 14; the test ticks every other one, 2 and 10 here.
            pCheck->Check(i % 8 == 2);
            p = pCheck;
            break;
        }
        default:
        {
            auto* pList = new ListBox(&aTop);
            for (const char* s : {"one", "two", "three"})
                pList->InsertEntry(rtl::OUString::createFromAscii(s));
            pList->SelectEntryPos(1);
            p = pList;
            break;
        }
        }
        p->SetPosSizePixel(aPos, Size(170, 40));
        p->Show();
    }
    pBox->Show();
    pStatus->Show();
    aTop.Show();
    double fPaint = medianMicros(7,
                                 [&]
                                 {
                                     // Invalidated anew in each run, so that a run does not depend
                                     // on what the one before it has painted.
                                     aTop.Invalidate();
                                     RenderWindow(aTop);
                                 });
    std::printf("painting 1920x1080 with %d controls to cairo: %.1f ms\n", nControls,
                fPaint / 1000);
}
} // namespace

int main()
{
    benchDispatch();
    benchPaint();
    return gExecuted > 0 ? 0 : 1;
}
