// crumbcontent CONTENT_DIR OUT.cpp: compiles the recipe and award definitions of CONTENT_DIR into C++,
// so the game carries its content without a JSON parser. Run by the build; a fault in the
// content fails the build with one line naming the file and the field.

#include "tools/contentc/ContentCompiler.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: crumbcontent CONTENT_DIR OUT.cpp\n";
        return 2;
    }
    const std::string fault = ContentCompiler::Run(argv[1], argv[2]);
    if (!fault.empty()) {
        std::cerr << fault << "\n";
        return 1;
    }
    return 0;
}
