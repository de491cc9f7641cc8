// A configuration layer handler that writes down every event it receives, one line each:
// "startLayer", "node NAME ATTR CLEAR", "property NAME ATTR TYPE CLEAR", "value TEXT", ...

#pragma once

#include <com/tav/quor/configuration/backend/XLayerHandler.hxx>
#include <cppo/implbase.hxx>

#include <string>
#include <vector>

// Turns the calls of a layer's producer into a flat list of text lines, so that a test can compare
// the whole sequence with an expected one. Each handler formats its arguments through the private
// helpers and appends one line in order of arrival. Nesting is not checked: an endNode without a
// matching start is recorded like any other call.
class LayerRecorder
    : public cppo::WeakImplHelper1<com::tav::quor::configuration::backend::XLayerHandler>
{
public:
    using Any = com::tav::quor::orv::Any;
    using Type = com::tav::quor::orv::Type;

    void SAL_CALL startLayer() override { add("startLayer"); }
    void SAL_CALL endLayer() override { add("endLayer"); }
    void SAL_CALL overrideNode(const rtl::OUString& rName, sal_Int16 nAttr, bool bClear) override
    {
        // The name "a" with attributes 2 and bClear true gives "node a 2 1".
        add("node " + str(rName) + " " + std::to_string(nAttr) + " " + (bClear ? "1" : "0"));
    }
    void SAL_CALL addOrReplaceNode(const rtl::OUString& rName, sal_Int16) override
    {
        add("addOrReplaceNode " + str(rName));
    }
    void SAL_CALL endNode() override { add("endNode"); }
    void SAL_CALL dropNode(const rtl::OUString& rName) override { add("dropNode " + str(rName)); }
    void SAL_CALL overrideProperty(const rtl::OUString& rName, sal_Int16 nAttr, const Type& rType,
                                   bool bClear) override
    {
        add("property " + str(rName) + " " + std::to_string(nAttr) + " " +
            str(rType.getTypeName()) + " " + (bClear ? "1" : "0"));
    }
    void SAL_CALL setPropertyValue(const Any& rValue) override { add("value " + text(rValue)); }
    void SAL_CALL setPropertyValueForLocale(const Any& rValue, const rtl::OUString&) override
    {
        // The locale is left out, so equal values for two locales give identical lines.
        add("localeValue " + text(rValue));
    }
    void SAL_CALL endProperty() override { add("endProperty"); }
    void SAL_CALL addProperty(const rtl::OUString& rName, sal_Int16, const Type&) override
    {
        add("addProperty " + str(rName));
    }
    void SAL_CALL addPropertyWithValue(const rtl::OUString& rName, sal_Int16, const Any&) override
    {
        // Just the name is kept; attributes and value do not show in the line.
        add("addPropertyWithValue " + str(rName));
    }

    // Nothing here empties the list, so a recorder fed two layers holds the events of both.
    std::vector<std::string> aEvents;

private:
    static std::string str(const rtl::OUString& r) { return std::string(r.toUtf8().view()); }
    static std::string text(const Any& rValue)
    {
        rtl::OUString aString;
        sal_Int32 nLong = 0;
        // The quotes keep text apart from numbers: the string 5 gives '5', the number gives 5.
        if (rValue >>= aString)
            return "'" + str(aString) + "'";
        if (rValue >>= nLong)
            return std::to_string(nLong);
        // Values that neither extraction takes leave their type name, so two different ones of the
        // same type read alike.
        return str(rValue.getValueTypeName());
    }
    void add(std::string aEvent) { aEvents.push_back(std::move(aEvent)); }
};
