// Commands of the module's tables dispatched through the framework: execution by command name
// and the state query of every slot (a full toolbar refresh); see README.md.
#include <slots/slottable.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/shell.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace qd::slots;

namespace
{
// A shell with nothing of its own but the interface it is given, through which its slots are
// reached. The interface is not owned and must outlive the shell.
class TableShell : public QfxShell
{
public:
    explicit TableShell(const QfxInterface* pIF) : mpIF(pIF) {}
    const QfxInterface* GetInterface() const override { return mpIF; }

private:
    const QfxInterface* mpIF;
};

// One interface with its own shell and dispatcher. Members are destroyed in reverse order, so
// pDisp goes before the shell that was pushed on it; keep pShell declared first. The shell lives
// on the heap, so its address stays the same when a Frame is moved into the vector.
struct Frame
{
    std::unique_ptr<TableShell> pShell;
    std::unique_ptr<QfxDispatcher> pDisp;
    const QfxInterface* pIF;
};

// Times whole passes: f goes over all slots or commands, and main divides by their number when
// printing.
template <class F> double fastestUs(int nRuns, F f)
{
    double fBest = 1e300;
    for (int i = 0; i < nRuns; ++i)
    {
        const auto aStart = std::chrono::steady_clock::now();
        f();
        fBest = std::min(fBest, std::chrono::duration<double, std::micro>(
                                    std::chrono::steady_clock::now() - aStart)
                                    .count());
    }
    return fBest;
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::atoi(argv[1]) : 50;
    std::vector<Frame> aFrames;
    size_t nSlots = 0, nNamed = 0;
    for (sal_uInt16 k = 0; k < nSlotInterfaceCount; ++k)
    {
        QfxInterface* pIF = GetStaticInterface(aSlotInterfaces[k].pName);
        // An interface that is not registered, or whose first record has slot id 0, is left out of
        // the counts and of both measurements.
        if (!pIF || !pIF->GetSlotByPos(0)->nSlotId)
            continue;
        Frame f{std::make_unique<TableShell>(pIF), std::make_unique<QfxDispatcher>(), pIF};
        // Pushing and flushing here keeps the setting up of the shell stack out of the timed
        // passes.
        f.pDisp->Push(*f.pShell);
        f.pDisp->Flush();
        nSlots += pIF->Count();
        // The first character is read without a null test: a slot without a name must have an
        // empty string.
        for (sal_uInt16 i = 0; i < pIF->Count(); ++i)
            nNamed += *pIF->GetSlotByPos(i)->pUnoName ? 1 : 0;
        aFrames.push_back(std::move(f));
    }
    // Adds up over all passes of both measurements, so one unknown slot counts 50 times in 50
    // state passes. Only zero or not zero matters below.
    size_t nBad = 0;
    const double fState =
        fastestUs(nRuns,
                  [&]
                  {
                      for (Frame& f : aFrames)
                          for (sal_uInt16 i = 0; i < f.pIF->Count(); ++i)
                          {
                              const QfxPoolItem* pState = nullptr;
                              if (f.pDisp->QueryState(f.pIF->GetSlotByPos(i)->nSlotId, pState) ==
                                  QFX_ITEM_UNKNOWN)
                                  ++nBad;
                          }
                  });
    // The pairs point into aFrames, which must not grow from here on, or the pointers would
    // dangle. The command strings are made now, so that the timed loop only executes them.
    std::vector<std::pair<Frame*, rtl::OUString>> aCommands;
    for (Frame& f : aFrames)
        for (sal_uInt16 i = 0; i < f.pIF->Count(); ++i)
            if (*f.pIF->GetSlotByPos(i)->pUnoName)
                aCommands.emplace_back(&f, f.pIF->GetSlotByPos(i)->GetCommand());
    const double fByName =
        fastestUs(nRuns,
                  [&]
                  {
                      for (auto& c : aCommands)
                      {
                          // The synchronous mode has the command carried out within the call, so
                          // the time includes it and the error read next belongs to this command.
                          c.first->pDisp->Execute(c.second, QFX_CALLMODE_SYNCHRON);
                          if (c.first->pDisp->GetLastError() == QfxDispatchError::UnknownSlot)
                              ++nBad;
                      }
                  });
    if (nBad)
    {
        std::fprintf(stderr, "%zu commands not found\n", nBad);
        return 1;
    }
    std::printf("interfaces: %zu, slots: %zu, named: %zu (fastest of %d passes)\n", aFrames.size(),
                nSlots, nNamed, nRuns);
    std::printf("state of every slot: %9.1f us in all, %.3f us per slot\n", fState,
                fState / double(nSlots));
    std::printf("execute by name:     %9.1f us in all, %.3f us per command\n", fByName,
                fByName / double(aCommands.size()));
    return 0;
}
