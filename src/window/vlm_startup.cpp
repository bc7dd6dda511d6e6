// Start-up and the save at closing.
#include "window/vlm.h"

#include "settings/vlm_bas.h"
#include "table/number_reading.h"
#include "window/folder_lists.h"
#include "window/layout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace vlm {

namespace {

const std::string_view section = "Position";
// Draw as a Deck: a key of its own, which versions without deck draws pass over.
const std::string_view deckKey = "DeckDraws";

// The size of all screens together, pixels; unlimited when there is no screen.
QSize desktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(INT_MAX, INT_MAX);
}

} // namespace

void VLM::Form_Load() {
    SetTabs();

    // A portable folder starts in itself; an installed program where it was left, or
    // among its samples (ProgramPlaces decides).
    ProgramFolder = folders::withTrailingSeparator(ProgramFolder);
    FolderPath = folders::withTrailingSeparator(places_.startFolder);
    if (!folders::isReadableFolder(FolderPath)) {
        FolderPath = ProgramFolder;
    }

    // Drive, then folder, then files, each as if the user had chosen it.
    // Each drive is shown as its system writes it ("C:\" on Windows) and kept as its path.
    Drive1->clear();
    const QString root = folders::volumeRootOf(FolderPath);
    QStringList roots = folders::volumeRoots();
    if (!roots.contains(root)) {
        roots << root;
    }
    for (const QString& volume : roots) {
        Drive1->addItem(QDir::toNativeSeparators(volume), volume);
    }
    Drive1->setCurrentIndex(Drive1->findData(root));
    openFolder(FolderPath);

    AppTitle = programCaption;
    setWindowTitle(AppTitle);

    const VlmBas settings(settingsFolder());
    // Sort before Group: a stored Group of 1 checks Sort through its handler.
    SortFlag = settings.ReadSetting(section, "SortOpt", 0);
    setCheckValue(SortOpt, SortFlag);
    GroupFlag = settings.ReadSetting(section, "GroupOpt", 0);
    setCheckValue(GroupOpt, GroupFlag);
    findChild<QAction*>(QStringLiteral("deckmenu"))
        ->setChecked(settings.ReadSetting(section, deckKey, 0) == 1);

    const std::int32_t state = settings.ReadSetting(section, "WindowState", 0);
    const double tpp = twipsPerPixel();
    if (state != 1) {
        // Each value is applied before the next is read: the separator's default
        // follows the width just applied.
        const auto px = [tpp](std::int32_t twips) { return twipsToPixels(twips, tpp); };
        const std::int32_t left = settings.ReadSetting(section, "Left", 0);
        const std::int32_t top = settings.ReadSetting(section, "Top", 0);
        startPlace_ = QPoint(px(left), px(top));
        move(startPlace_);
        // A size beyond the whole desktop (a hand-edited or damaged file) would make a
        // window of gigabytes that is saved back at every closing: it is cut to the
        // desktop. The position stays as stored.
        const QSize desktop = desktopSize();
        const std::int32_t storedWidth = settings.ReadSetting(section, "Width", kDefaultOuterWidth);
        resize(std::min(px(storedWidth), desktop.width()), height());
        const std::int32_t storedHeight =
            settings.ReadSetting(section, "Height", kDefaultOuterHeight);
        resize(width(), std::min(px(storedHeight), desktop.height()));
        const auto divDefault =
            static_cast<std::int32_t>(roundHalfEven(this->width() * tpp * 0.345));
        divLeft_ = settings.ReadSetting(section, "Div", divDefault);
    }
    // The geometry above becomes the normal geometry of a window that opens maximised.
    if (state == 1) {
        // The window manager maps a window minimised only when told so before it first
        // appears. The native window is made now with its final size, so that showing it
        // changes no geometry (which would tell the window manager "normal" again), and
        // then it is told.
        resize(size());
        create();
        setWindowState(Qt::WindowMinimized);
    } else if (state == 2) {
        restoreTo_ = QRect(startPlace_, size());
        setWindowState(Qt::WindowMaximized);
    }

    const double clientWidth = width() * tpp;
    if (clientWidth > 0) {
        DivRatio = static_cast<float>(divLeft_ / clientWidth);
    }
}

std::string VLM::settingsFolder() const {
    return QFile::encodeName(places_.settingsFolder).toStdString();
}

void VLM::Form_QueryUnload() {
    const VlmBas settings(settingsFolder());
    if (places_.installed) {
        // The configuration folder may not be there yet on a first run.
        QDir().mkpath(places_.settingsFolder);
        saveLastFolder(settings);
    }
    const Qt::WindowStates state = windowState();
    if (state & (Qt::WindowMinimized | Qt::WindowFullScreen)) {
        return;
    }
    // Maximised, the place and size it comes back to when restored are kept, and the
    // separator at its fraction of that width: the next start opens maximised with the
    // separator where it was, and restoring puts the window where it stood.
    const bool maximised = (state & Qt::WindowMaximized) != 0;
    QRect place = maximised ? restorePlace() : QRect(pos(), size());
    place.moveTopLeft(placeToStore(place.topLeft()));
    const double tpp = twipsPerPixel();
    const auto twips = [tpp](int pixels) {
        return formatGeneralNumber(static_cast<float>(pixels * tpp));
    };
    const double div = maximised ? double(DivRatio) * place.width() * tpp : divLeft_;
    // One write for all of them: two windows closing at once leave the values of the
    // one or of the other, never the left edge of one with the top of the other.
    std::vector<Setting> entries = {
        {section, "WindowState", maximised ? "2" : "0"},
        {section, "Left", twips(place.x())},
        {section, "Top", twips(place.y())},
        {section, "Width", twips(place.width())},
        {section, "Height", twips(place.height())},
        {section, "Div", formatGeneralNumber(static_cast<float>(div))},
        {section, "SortOpt", std::to_string(SortFlag)},
        {section, "GroupOpt", std::to_string(GroupFlag)},
    };
    // Written once it has been on, so that a file of a user who never draws decks stays
    // as it always was.
    if (drawsAsDeck() || settings.ReadText(section, deckKey)) {
        entries.push_back({section, deckKey, drawsAsDeck() ? "1" : "0"});
    }
    // A failed write is silent and leaves the old file whole.
    settings.WriteSettings(entries);
}

void VLM::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    noteFrameOffset(windowState());
    noteSettledPlace();
}

void VLM::noteFrameOffset(Qt::WindowStates state) {
    // Only a window that is not maximised has the frame it is restored with.
    if (state == Qt::WindowNoState && isVisible()) {
        frameOffset_ = geometry().topLeft() - pos();
    }
}

void VLM::noteSettledPlace() {
    // A window manager puts a window at most its border's width off the place asked for;
    // a move further than that is someone moving it.
    constexpr int kPlacingSlack = 8;
    if (movedByUser_ || !isVisible() || windowState() != Qt::WindowNoState) {
        return;
    }
    if ((pos() - startPlace_).manhattanLength() <= kPlacingSlack) {
        settledPlace_ = pos();
    } else {
        movedByUser_ = true;
    }
}

void VLM::restoreToStartPlace(Qt::WindowStates before) {
    if (!restoreTo_ || !(before & Qt::WindowMaximized) || windowState() != Qt::WindowNoState) {
        return;
    }
    // Once the restore itself is done.
    QTimer::singleShot(0, this, [this, place = *restoreTo_] {
        if (windowState() == Qt::WindowNoState) {
            move(place.topLeft());
            resize(place.size());
        }
    });
    restoreTo_.reset();
}

QPoint VLM::placeToStore(QPoint now) const {
    // A window manager may put a window a little off the place asked for (beside a
    // screen's edge, where its own border must stay on the screen) and report that
    // place: stored, the next start would ask for it, and the number in the file would
    // carry the border. A window nobody moved is stored where the start put it.
    return !movedByUser_ && settledPlace_ && now == *settledPlace_ ? startPlace_ : now;
}

QRect VLM::restorePlace() const {
    // The toolkit keeps the restored window's inner rectangle; its outer left and top
    // are that less the frame, as it was while the window was not maximised.
    const QRect normal = normalGeometry();
    return {normal.topLeft() - frameOffset_, normal.size()};
}

void VLM::saveLastFolder(const VlmBas& settings) const {
    const QByteArray folder = QFile::encodeName(FolderPath);
    // One line, and blanks at its ends would be lost on reading: such a folder is not
    // kept, and the next start opens where the one before was left.
    if (folder.contains('\n') || folder.contains('\r') || folder != folder.trimmed()) {
        return;
    }
    settings.WriteSetting(kFoldersSection, kLastFolderKey, folder.toStdString());
}

} // namespace vlm
