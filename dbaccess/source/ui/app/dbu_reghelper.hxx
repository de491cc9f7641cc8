// The registration of one implementation of the module: a function-local static object made by
// the class's registering function enters it in the module's registry; its destructor, run at
// process exit, revokes it.

#pragma once

#include <misc/moduledbu.hxx>

namespace dared
{

/** TYPE offers getImplementationName_Static, getSupportedServiceNames_Static and Create. */
template <class TYPE> class OMultiInstanceAutoRegistration
{
public:
    OMultiInstanceAutoRegistration()
    {
        OModuleRegistry::RegisterModuleComponent(TYPE::getImplementationName_Static(),
                                                 TYPE::getSupportedServiceNames_Static(),
                                                 TYPE::Create, &cppo::createSingleFactory);
    }
    ~OMultiInstanceAutoRegistration()
    {
        OModuleRegistry::RevokeModuleComponent(TYPE::getImplementationName_Static());
    }
    OMultiInstanceAutoRegistration(const OMultiInstanceAutoRegistration&) = delete;
    OMultiInstanceAutoRegistration& operator=(const OMultiInstanceAutoRegistration&) = delete;
};

} // namespace dared
