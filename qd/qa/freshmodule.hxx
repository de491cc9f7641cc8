#pragma once

// The module started afresh for a test and ended after it: a module an earlier test of the
// program started keeps what it read then (its options, its resources).

#include <module/qdmod.hxx>

namespace qdtest
{
struct FreshModule
{
    FreshModule()
    {
        qd::ExitModuleObject();
        qd::InitModuleObject();
    }
    ~FreshModule() { qd::ExitModuleObject(); }
    FreshModule(const FreshModule&) = delete;
    FreshModule& operator=(const FreshModule&) = delete;
};
} // namespace qdtest
