# Appends to the library's _SOURCES/_LIBS/_PRIVATE_LIBS and defines its tests.
