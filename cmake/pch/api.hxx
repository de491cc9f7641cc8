// The component model's core headers, which nearly every library over compimpl parses: runtime
// values, the implementation helpers and the interfaces and exceptions every component names.
// Only headers whose meaning does not depend on the including target belong here.
#pragma once

#include <rtl/ustrbuf.hxx>
#include <rtl/ustring.hxx>
#include <osl/mutex.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/Type.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
