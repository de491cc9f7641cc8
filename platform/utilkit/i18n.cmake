# Character classification over ICU and the system locale.
find_package(ICU REQUIRED COMPONENTS uc i18n)
list(APPEND utilkit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/charclass.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/syslocale.cxx)
list(APPEND utilkit_PRIVATE_LIBS ICU::uc ICU::i18n langtags)
# Transliteration over ICU: case changes, widths, kana.
list(APPEND utilkit_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/transliteration.cxx)
# Collation over ICU: strings compared in the order of a locale.
list(APPEND utilkit_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/collator.cxx)
quor_test(utilkit_i18n_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/charclass_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/transliteration_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/collator_test.cxx
    LIBS utilkit)
