// The office's Asian language options, as far as the change-of-case commands ask them.
//
// Simulated: the options dialog turns them all on with the Asian language support, so they
// follow QvtLanguageOptions' setting.
#pragma once

class QvtCJKOptions
{
public:
    /** Whether the width and kana changes of case are offered. */
    bool IsChangeCaseMapEnabled() const;
};
