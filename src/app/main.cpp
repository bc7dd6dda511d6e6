#include "base/program_arguments.h"
#include "platform/qt_desktop.h"
#include "selection/random_source.h"
#include "window/program_places.h"
#include "window/vlm.h"

#include <QApplication>
#include <QTimer>

// vellamund [FILE.txt]: with a file, the window starts in its folder with it chosen.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv); // takes the toolkit's own options out of argv
    vlm::QtDesktop desktop;
    vlm::Rng64 random;
    // A portable folder keeps its settings and help file beside the program; an
    // installed program uses the user's configuration folder and the shared data.
    const vlm::ProgramPlaces places =
        vlm::findProgramPlaces(QCoreApplication::applicationDirPath());
    vlm::VLM window(places, desktop, random, vlm::freshSeed);
    desktop.setParent(&window);
    window.show();
    const std::vector<std::string> arguments = vlm::programArguments(argc, argv);
    if (!arguments.empty()) {
        // The bytes as given: a name that is not UTF-8 still names its file.
        const QByteArray file = QByteArray::fromStdString(arguments.front());
        QTimer::singleShot(0, &window, [&window, file] { window.chooseFile(file); });
    }
    return QApplication::exec();
}
