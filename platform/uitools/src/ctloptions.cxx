#include <uitools/ctloptions.hxx>

#include <itemstore/hint.hxx>

#include <algorithm>
#include <vector>

namespace
{
QvtCTLOptions::TextNumerals g_eNumerals = QvtCTLOptions::NUMERALS_ARABIC;
std::vector<QvtCTLOptions*>& instances()
{
    static std::vector<QvtCTLOptions*> s_aInstances;
    return s_aInstances;
}
} // namespace

QvtCTLOptions::QvtCTLOptions()
{
    instances().push_back(this);
}

QvtCTLOptions::~QvtCTLOptions()
{
    auto& rAll = instances();
    rAll.erase(std::remove(rAll.begin(), rAll.end(), this), rAll.end());
}

QvtCTLOptions::TextNumerals QvtCTLOptions::GetCTLTextNumerals() const
{
    return g_eNumerals;
}

void QvtCTLOptions::SetCTLTextNumerals(TextNumerals eNumerals)
{
    if (eNumerals == g_eNumerals)
        return;
    g_eNumerals = eNumerals;
    // A listener may delete its options object while it hears the hint.
    const std::vector<QvtCTLOptions*> aAll = instances();
    for (QvtCTLOptions* p : aAll)
        if (std::find(instances().begin(), instances().end(), p) != instances().end())
            p->Broadcast(QfxSimpleHint(QVT_HINT_CTLSETTINGSCHANGED));
}
