// The program's entry: the one application object, and the toolkit's main routine that runs it.
#include "app/CRenamerApp.h"

namespace {
corvane::CRenamerApp theApp;
}

int main(int argc, char** argv) {
    return corvane::AfxWinMain(argc, argv);
}
