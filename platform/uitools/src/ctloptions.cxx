// The complex-text-layout option of how digits are drawn.
#include <uitools/ctloptions.hxx>

#include <itemstore/settingbroadcasters.hxx>

namespace
{
// One value for the whole process: a change made through one object is read through each of the
// others.
QvtCTLOptions::TextNumerals g_eNumerals = QvtCTLOptions::NUMERALS_ARABIC;
using Instances = QfxSettingBroadcasters<QvtCTLOptions>;
} // namespace

QvtCTLOptions::QvtCTLOptions()
{
    Instances::Add(this);
}

QvtCTLOptions::~QvtCTLOptions()
{
    Instances::Remove(this);
}

QvtCTLOptions::TextNumerals QvtCTLOptions::GetCTLTextNumerals() const
{
    return g_eNumerals;
}

void QvtCTLOptions::SetCTLTextNumerals(TextNumerals eNumerals)
{
    if (eNumerals == g_eNumerals)
        return;
    // Stored before the broadcast, so a listener that reads the setting back gets the new value.
    g_eNumerals = eNumerals;
    Instances::BroadcastAll(QVT_HINT_CTLSETTINGSCHANGED);
}
