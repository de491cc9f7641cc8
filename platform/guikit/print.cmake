# Printers, the print dialog, and the way out of a job: a PDF (cairo) for a file or for a
# queue of the print system (CUPS).
list(APPEND guikit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/print.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/printspool.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/pdfextoutdevdata.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/prndlg.cxx)

find_package(Cups REQUIRED)
pkg_check_modules(GUIKIT_CAIRO_PDF REQUIRED IMPORTED_TARGET cairo-pdf)
list(APPEND guikit_PRIVATE_LIBS Cups::Cups PkgConfig::GUIKIT_CAIRO_PDF)

target_sources(guikit_window_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qa/print_test.cxx)
