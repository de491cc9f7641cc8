#include <uitools/cjkoptions.hxx>

#include <uitools/langoptions.hxx>

bool QvtCJKOptions::IsChangeCaseMapEnabled() const
{
    return QvtLanguageOptions().IsAnyEnabled();
}
