// The cases a deep type detector's tests share: a broken package asked about through a scripted
// interaction handler, and what the detector writes back into the media descriptor (over
// compcore, the API headers and gtest).
#pragma once

#include "runcommand.hxx"
#include "scriptedinteraction.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/ucb/XContent.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quortest
{
// A copy of the package at rTarget with its entry's bytes (or, for "-directory", the zip's
// directory) damaged.
inline void damagedCopy(const std::filesystem::path& rPackage, const std::filesystem::path& rTarget,
                        const char* pEntry)
{
    std::string sOut;
    EXPECT_EQ(
        run({"/usr/bin/python3", QUOR_DAMAGE_PACKAGE, rPackage.string(), rTarget.string(), pEntry},
            &sOut),
        0)
        << "python3 cannot damage a copy of " << rPackage << ": " << sOut;
}

// One way of asking about a broken package, and what must come of it.
struct RepairCase
{
    const char* pWhat;
    bool bHandler;         // a scripted handler is given
    bool bApprove;         // its answer to the question
    bool bRepairRequested; // the descriptor says "RepairPackage" true already
    bool bTypeAsked;       // the descriptor asks for the type
    rtl::OUString aAnswer;
    std::vector<const char*> aAsked; // "question", "notice" or "error", in order
    bool bRepairWritten;             // "RepairPackage" and "AsTemplate" true appended
    bool bTitleWritten;              // "DocumentTitle" holds the file's name
};

inline com::tav::quor::beans::PropertyValue property(const char16_t* pName,
                                                     const com::tav::quor::orv::Any& rValue)
{
    com::tav::quor::beans::PropertyValue a;
    a.Name = pName;
    a.Value = rValue;
    return a;
}

// The value of the last entry of that name; void when there is none.
inline com::tav::quor::orv::Any
valueOf(const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor,
        const char16_t* pName)
{
    com::tav::quor::orv::Any a;
    for (const auto& r : rDescriptor)
        if (r.Name == pName)
            a = r.Value;
    return a;
}

inline void runRepairCases(
    const com::tav::quor::orv::Reference<com::tav::quor::document::XExtendedFilterDetection>&
        xDetect,
    const rtl::OUString& rUrl, const rtl::OUString& rType, const rtl::OUString& rTitle,
    const std::vector<RepairCase>& rCases)
{
    namespace orv = com::tav::quor::orv;
    for (const RepairCase& c : rCases)
    {
        SCOPED_TRACE(c.pWhat);
        rtl::Reference<ScriptedInteraction> xHandler = new ScriptedInteraction(c.bApprove);
        std::vector<com::tav::quor::beans::PropertyValue> aArgs{property(u"URL", orv::Any(rUrl))};
        if (c.bTypeAsked)
            aArgs.push_back(property(u"TypeName", orv::Any(rType)));
        if (c.bHandler)
            aArgs.push_back(
                property(u"InteractionHandler",
                         orv::Any(orv::Reference<com::tav::quor::task::XInteractionHandler>(
                             xHandler.get()))));
        if (c.bRepairRequested)
            aArgs.push_back(property(u"RepairPackage", orv::Any(true)));
        orv::Sequence<com::tav::quor::beans::PropertyValue> aDescriptor(aArgs.data(),
                                                                        sal_Int32(aArgs.size()));
        EXPECT_EQ(xDetect->detect(aDescriptor), c.aAnswer);
        std::vector<std::string> aAsked;
        for (const ScriptedInteraction::Asked& r : xHandler->asked())
        {
            aAsked.push_back(r.aType == u"com.tav.quor.ucb.InteractiveAppException" ? "error"
                             : r.bQuestion                                          ? "question"
                                                                                    : "notice");
            if (aAsked.back() != "error")
            {
                EXPECT_EQ(r.aTitle, rTitle);
            }
        }
        EXPECT_EQ(aAsked, std::vector<std::string>(c.aAsked.begin(), c.aAsked.end()));
        const bool bAppended =
            !c.bRepairRequested && valueOf(aDescriptor, u"RepairPackage").hasValue();
        EXPECT_EQ(bAppended, c.bRepairWritten);
        bool bTemplate = false;
        EXPECT_EQ((valueOf(aDescriptor, u"AsTemplate") >>= bTemplate) && bTemplate,
                  c.bRepairWritten);
        rtl::OUString aTitle;
        valueOf(aDescriptor, u"DocumentTitle") >>= aTitle;
        EXPECT_EQ(aTitle, c.bTitleWritten ? rTitle : rtl::OUString());
    }
}

// The cases of every detector's frame, with the answers that differ: aApproved for an agreed
// repair, aRefused where none was agreed (refused, already asked for, or no one to ask), and
// aUnreadable for a package whose directory is gone.
inline std::vector<RepairCase> repairCases(const rtl::OUString& aApproved,
                                           const rtl::OUString& aRefused,
                                           const rtl::OUString& aUnasked)
{
    return {
        {"approved", true, true, false, true, aApproved, {"question"}, true, true},
        {"refused", true, false, false, true, aRefused, {"question", "notice"}, false, true},
        {"repair asked for already", true, true, true, true, aRefused, {"notice"}, false, true},
        {"no handler", false, true, false, true, aRefused, {}, false, false},
        {"no type asked for", true, true, false, false, aUnasked, {}, false, false},
    };
}

// A whole file's descriptor comes back with the medium's stream (from its start) and content
// appended behind what it held.
inline void checkStreamAndContent(const com::tav::quor::orv::Reference<
                                      com::tav::quor::document::XExtendedFilterDetection>& xDetect,
                                  const rtl::OUString& rUrl, const std::string& rStart)
{
    namespace orv = com::tav::quor::orv;
    orv::Sequence<com::tav::quor::beans::PropertyValue> aDescriptor{
        property(u"URL", orv::Any(rUrl))};
    xDetect->detect(aDescriptor);
    ASSERT_GE(aDescriptor.getLength(), 3);
    EXPECT_EQ(aDescriptor[1].Name, u"InputStream");
    EXPECT_EQ(aDescriptor[2].Name, u"UCBContent");
    orv::Reference<com::tav::quor::io::XInputStream> xStream;
    ASSERT_TRUE(aDescriptor[1].Value >>= xStream);
    orv::Sequence<sal_Int8> aBytes;
    ASSERT_EQ(xStream->readBytes(aBytes, sal_Int32(rStart.size())), sal_Int32(rStart.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(aBytes.getConstArray()), rStart.size()),
              rStart);
    orv::Reference<com::tav::quor::ucb::XContent> xContent;
    ASSERT_TRUE(aDescriptor[2].Value >>= xContent);
    EXPECT_TRUE(xContent.is());
}
} // namespace quortest
