// Gets and sets the field unit of the active module.
#include <shapekit/dlgutil.hxx>

#include <atomic>

namespace
{
std::atomic<sal_uInt16> g_nModuleUnit{FUNIT_CM};
}

FieldUnit GetModuleFieldUnit(const QfxItemSet*)
{
    return static_cast<FieldUnit>(g_nModuleUnit.load());
}

void SetModuleFieldUnit(FieldUnit eUnit)
{
    g_nModuleUnit = eUnit;
}
