// Disposes a statement when the scope ends, also when it threw.
#pragma once

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <orv/Reference.hxx>

namespace dbtools
{
// Disposes a statement when the scope ends, also when running it or reading its result threw.
struct StatementDisposer
{
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XStatement>& r;
    ~StatementDisposer()
    {
        com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> xComponent(
            r, com::tav::quor::orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
    }
};
} // namespace dbtools
