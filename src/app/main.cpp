#include "platform/qt_desktop.h"
#include "selection/random_source.h"
#include "window/vlm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vlm::QtDesktop desktop;
    vlm::Rng64 random;
    // The program keeps its settings and help file in its own folder.
    vlm::VLM window(QCoreApplication::applicationDirPath(), desktop, random, vlm::freshSeed);
    desktop.setParent(&window);
    window.show();
    return QApplication::exec();
}
