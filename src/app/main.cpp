#include "base/large_buffers.h"
#include "base/program_arguments.h"
#include "platform/console_output.h"
#include "platform/qt_desktop.h"
#include "selection/random_source.h"
#include "window/program_options.h"
#include "window/program_places.h"
#include "window/user_language.h"
#include "window/vlm.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

namespace {

constexpr int exitUsage = 2;

} // namespace

// vellamund [FILE.txt | FOLDER]: the window, started on a list or in a folder.
int main(int argc, char* argv[]) {
    vlm::tuneMemoryForTheWindow();
    // Read before Qt starts: --help and --version need no display. They speak the
    // window's language.
    const vlm::SayInLanguage say = [](const char* english) {
        return vlm::translatedForUser("vlm::ProgramOptions", english).toStdString();
    };
    const vlm::ProgramOptions options =
        vlm::readProgramOptions(vlm::programArguments(argc, argv), say);
    switch (options.kind) {
    case vlm::ProgramOptions::Kind::print:
        vlm::writeToConsole(vlm::ConsoleStream::output, options.text);
        return 0;
    case vlm::ProgramOptions::Kind::usageError:
        vlm::writeToConsole(vlm::ConsoleStream::error, vlm::usageErrorText(options.text, say));
        return exitUsage;
    case vlm::ProgramOptions::Kind::open:
        break;
    }
    // Every argument is the program's own: Qt is given none of them to take as its options.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    // The user's language where the window speaks it (LANGUAGE, LC_ALL, LC_MESSAGES or
    // LANG here, the language of the user's Windows there), else English.
    vlm::useLanguage(vlm::languageFor(QLocale::system().uiLanguages()));
    vlm::QtDesktop desktop;
    vlm::Rng64 random;
    // A portable folder keeps its settings and help file beside the program; an
    // installed program uses the user's configuration folder and the shared data.
    const vlm::ProgramPlaces places =
        vlm::findProgramPlaces(QCoreApplication::applicationDirPath());
    vlm::VLM window(places, desktop, random, vlm::freshSeed);
    desktop.setParent(&window);
    window.show();
    if (!options.given.empty()) {
        // The bytes as given: a name that is not UTF-8 still names its file.
        QByteArrayList given;
        for (const std::string& name : options.given) {
            given << QByteArray::fromStdString(name);
        }
        QTimer::singleShot(0, &window, [&window, given] { window.openGiven(given); });
    }
    return QApplication::exec();
}
