// The connection acceptor's factory function (see office/connectionacceptor.hxx).
#pragma once

#include <office/connectionacceptor.hxx>

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

namespace office
{
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createConnectionAcceptor(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
