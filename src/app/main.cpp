#include "window/vlm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vlm::VLM window;
    window.show();
    return QApplication::exec();
}
