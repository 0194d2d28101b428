// Program entry: no arguments, no configuration; everything is read from the
// working directory.
#include "app/MerkflunderU.h"
#include "kit/Application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TMerkflunderF MerkflunderF;
    MerkflunderF.show();
    MerkflunderF.activateWindow(); // take the focus at once, also without a window manager
    return application.exec();
}
