// The Java virtual machine as the database drivers reach it.

#pragma once

#include <javaaccess/virtualmachine.hxx>

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>

#include <string>

namespace connectivity
{

/** The process's Java virtual machine, empty when none can be had (pError then names why). */
rtl::Reference<jvmaccess::VirtualMachine>
getJavaVM(const orv::Reference<lang::XMultiServiceFactory>& xFactory,
          std::string* pError = nullptr);

/** Whether the machine can load the class of that dotted name from its own class path. */
bool existsJavaClassByName(const rtl::Reference<jvmaccess::VirtualMachine>& xVM,
                           const rtl::OUString& rClassName);

} // namespace connectivity
