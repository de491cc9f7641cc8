#pragma once
// The office's animation node services for the fuzz targets, started once per process: the
// filters make the pages' animation trees through them.

#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>

inline void startAnimationServices()
{
    static const bool s_bStarted = []
    {
        office::OfficeSetup aSetup;
        aSetup.components = {
            rtl::OUString::fromUtf8(office::programDirectory() + "/libanimcore.so")};
        office::setProcessComponentContext(office::createOfficeContext(aSetup));
        return true;
    }();
    (void)s_bStarted;
}
