#pragma once

// Slides given the user's text in their placeholders, as the tests of slide commands need it.

#include <docmodel/qdpage.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qdtest
{
/** Paragraphs of a text, each with its outline depth (-1 for a title). */
using Paragraphs = std::vector<std::pair<const char*, sal_Int16>>;

/** The slide's placeholder of the kind takes the paragraphs as the user's text. */
inline void SetPresObjText(QdPage& rPage, PresObjKind eKind, const Paragraphs& rParas)
{
    auto* pObj = dynamic_cast<QdrTextObj*>(rPage.GetPresObj(eKind));
    ASSERT_NE(nullptr, pObj) << "the slide has no such placeholder";
    const sal_uInt16 nMode =
        eKind == PRESOBJ_TITLE ? OUTLINERMODE_TITLEOBJECT : OUTLINERMODE_OUTLINEOBJECT;
    ::Outliner aOutliner(&rPage.GetModel()->GetItemPool(), nMode);
    for (const auto& [pText, nDepth] : rParas)
        aOutliner.Insert(rtl::OUString::createFromAscii(pText), EE_PARA_ALL, nDepth);
    pObj->SetOutlinerParaObject(aOutliner.CreateParaObject());
    pObj->SetEmptyPresObj(false);
}

} // namespace qdtest
