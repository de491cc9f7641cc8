// Whether the change-of-case map of the Asian language options is enabled.
#include <uitools/cjkoptions.hxx>

#include <uitools/langoptions.hxx>

bool QvtCJKOptions::IsChangeCaseMapEnabled() const
{
    return QvtLanguageOptions().IsAnyEnabled();
}
