# Character classification over ICU and the system locale.
find_package(ICU REQUIRED COMPONENTS uc i18n)
list(APPEND utilkit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/charclass.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/syslocale.cxx)
list(APPEND utilkit_PRIVATE_LIBS ICU::uc ICU::i18n langtags)
quor_test(utilkit_charclass_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/charclass_test.cxx
    LIBS utilkit)
# Transliteration over ICU: case changes, widths, kana.
list(APPEND utilkit_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/transliteration.cxx)
quor_test(utilkit_transliteration_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/transliteration_test.cxx
    LIBS utilkit)
