# Writes the bytes of a compiled Java class as a C array (INPUT: the .class file, OUTPUT: the
# include file, NAME: the array's name), so the bridge can define the class without a class path.
file(READ ${INPUT} aHex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," aBytes "${aHex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" aBytes "${aBytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}\nstatic const unsigned char ${NAME}[] = {\n${aBytes}\n};\n")
