// Slot lookups over every record of the module's command tables; see README.md.
#include <slots/slottable.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace qd::slots;

namespace
{
// One lookup to make, with the answer known to exist. Both pointers lead into the module's tables
// and own nothing.
struct Query
{
    const SlotInterface* pIf;
    sal_uInt16 nSlotId;
    const char* pName;
};

// Microseconds for one pass over all queries, the fastest of nRuns passes.
template <class F> double fastestPass(int nRuns, const std::vector<Query>& rQueries, F f)
{
    double fBest = 1e300;
    for (int i = 0; i < nRuns; ++i)
    {
        const auto aStart = std::chrono::steady_clock::now();
        // Counting the hits puts every lookup's result to use, so the calls cannot be optimized
        // away as unused.
        size_t nFound = 0;
        for (const Query& q : rQueries)
            nFound += f(q) ? 1 : 0;
        // The clock is read before the count is checked, which keeps the check out of the figure.
        const double fUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - aStart)
                .count();
        // The queries are taken from the tables themselves, so each must be found again. A miss
        // means that table and lookup disagree, and the program ends without printing times.
        if (nFound != rQueries.size())
        {
            std::fprintf(stderr, "lookup failed: %zu of %zu found\n", nFound, rQueries.size());
            std::exit(1);
        }
        fBest = std::min(fBest, fUs);
    }
    return fBest;
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::atoi(argv[1]) : 200;
    std::vector<Query> aQueries;
    for (sal_uInt16 k = 0; k < nSlotInterfaceCount; ++k)
    {
        const SlotInterface& rIf = aSlotInterfaces[k];
        // An interface without a slot array adds nothing, and records without a command name are
        // left out, so all three measurements run over the same queries.
        for (sal_uInt16 i = 0; rIf.pSlots && i < rIf.nSlotCount; ++i)
            if (rIf.pSlots[i].pCommandName && *rIf.pSlots[i].pCommandName)
                aQueries.push_back({&rIf, rIf.pSlots[i].nSlotId, rIf.pSlots[i].pCommandName});
    }
    // The lambda's pointer counts as found when it is not null. As a miss ends the program here,
    // the state pass further down can follow the result of GetSlot(nSlotId) without testing it.
    const double fById =
        fastestPass(nRuns, aQueries, [](const Query& q) { return q.pIf->GetSlot(q.nSlotId); });
    const double fByName =
        fastestPass(nRuns, aQueries, [](const Query& q) { return q.pIf->GetSlot(q.pName); });
    // A state refresh asks each record's state forwarder; finding it is the table's part.
    const double fState = fastestPass(
        nRuns, aQueries, [](const Query& q) { return q.pIf->GetSlot(q.nSlotId)->pStateStub; });
    // Turns a pass into a lookup: 50 us over 1000 records is 0.05 us each.
    const double n = double(aQueries.size());
    std::printf("records looked up: %zu (fastest of %d passes)\n", aQueries.size(), nRuns);
    std::printf("by slot id:      %8.2f us per pass, %.4f us per lookup\n", fById, fById / n);
    std::printf("by command name: %8.2f us per pass, %.4f us per lookup\n", fByName, fByName / n);
    std::printf("state forwarder: %8.2f us per pass, %.4f us per lookup\n", fState, fState / n);
    return 0;
}
