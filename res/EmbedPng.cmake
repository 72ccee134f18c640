# Writes a PNG file as a C++ array, so the program carries its icons without reading files at run time.
# Run with -DINPUT=<png> -DOUTPUT=<inc> -DNAME=<array name>.
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Rendered from res/icons/corvane.svg when building; not edited by hand.\n"
                       "const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n")
