#include "window/vlm.h"

#include "platform/desktop.h"
#include "platform/desktop_habits.h"
#include "platform/ui_fonts.h"
#include "selection/engine.h"
#include "selection/random_source.h"
#include "window/hint_line.h"
#include "window/layout.h"
#include "window/line_list_view.h"
#include "window/line_models.h"
#include "window/menu_titles.h"
#include "window/program_icon.h"
#include "window/tab_delegate.h"
#include "window/window_job.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <utility>

namespace vlm {

namespace {

// A check box whose click toggles between unchecked and checked only; the third state
// can be set by the program alone (a stored option value of 2).
class OptionBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

// The file list: a key that moves the current entry chooses that file, as a click does.
// Gaining the focus alone never chooses one, nor makes an entry current: the first
// Down, Home or Space then chooses the first file. Shift+F10 and the Menu key ask for
// the pop-up menu of the selected files.
class FileList final : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> onKeyboardChoice;
    std::function<void()> onMenuKey;

protected:
    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        QListWidget::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid()) {
            selectionModel()->clearCurrentIndex();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            if (onMenuKey) {
                onMenuKey();
            }
            return;
        }
        const QListWidgetItem* before = currentItem();
        if (!before && count() > 0 && event->key() == Qt::Key_Space &&
            event->modifiers() == Qt::NoModifier) {
            setCurrentItem(item(0), QItemSelectionModel::ClearAndSelect);
        } else {
            QListWidget::keyPressEvent(event);
        }
        if (currentItem() && currentItem() != before && onKeyboardChoice) {
            onKeyboardChoice();
        }
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        // The mouse's right button is handled where it goes down.
        if (event->reason() == QContextMenuEvent::Keyboard && onMenuKey) {
            onMenuKey();
            event->accept();
            return;
        }
        QListWidget::contextMenuEvent(event);
    }
};

struct MenuItem {
    const char* menu;    // objectName of the menu it belongs to
    const char* name;    // objectName of the item
    const char* caption; // nullptr for a separator
    const char* shortcut;
    void (VLM::*handler)();
};

struct HintText {
    const char* control;
    const char* text;
};

// Each text starts with one blank; Drive1 has none and leaves the previous one.
constexpr HintText hintTexts[] = {
    {"Avail", QT_TRANSLATE_NOOP(
                  "vlm::VLM", " Available units and their frequency, based on contents of file.")},
    {"Selected",
     QT_TRANSLATE_NOOP("vlm::VLM", " Units or items selected. Click Re-Roll to choose again.")},
    {"Dir1", QT_TRANSLATE_NOOP("vlm::VLM", " Select folder which has the desired files.")},
    {"File1",
     QT_TRANSLATE_NOOP(
         "vlm::VLM",
         " Select desired file to use to make selections. Does not re-roll. Right-click to "
         "View or Edit file.")},
    {"NumUnits", QT_TRANSLATE_NOOP("vlm::VLM", " Enter number of units or rolls to use.")},
    {"SortOpt",
     QT_TRANSLATE_NOOP("vlm::VLM", " Sort Selected Units alphabetically. Does not re-roll.")},
    {"GroupOpt",
     QT_TRANSLATE_NOOP(
         "vlm::VLM", " Group Selected Units together. Will sort automatically. Does not re-roll.")},
    {"PickButton", QT_TRANSLATE_NOOP("vlm::VLM", " Re-roll for new set of selections.")},
    {"CopyButton",
     QT_TRANSLATE_NOOP("vlm::VLM", " Copy to Windows Clipboard. Paste into desired application.")},
    {"PrintButton",
     QT_TRANSLATE_NOOP("vlm::VLM", " Print Selected Units to default Windows printer.")},
};

} // namespace

VLM::VLM(const QString& programFolder, Desktop& desktop, RollSource random, SeedSource seeds,
         QWidget* parent)
    : VLM(ProgramPlaces::portable(programFolder), desktop, random, std::move(seeds), parent) {}

VLM::VLM(const ProgramPlaces& places, Desktop& desktop, RollSource random, SeedSource seeds,
         QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), random_(random), seeds_(std::move(seeds)),
      ProgramFolder(places.programFolder), places_(places), table_(UnitTable::empty()),
      jobSlice_(WindowJob::defaultSlice) {
    setObjectName(QStringLiteral("VLM"));
    setWindowTitle(programCaption);
    setWindowIcon(programIcon());
    // A small sans-serif face, as the design sizes of the controls expect; the other
    // windows and boxes never fall back to a serif face either.
    replaceMissingSystemFaces();
    setFont(windowFont());
    buildControls();
    buildMenus();
    placeDesign();
    Form_Load();
}

VLM::~VLM() = default;

double VLM::twipsPerPixel() const {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0.0;
    // Without a screen that reports its density, the usual 96 DPI stands in.
    return vlm::twipsPerPixel(dpi > 0 ? dpi : 96.0);
}

void VLM::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);

    Frame = new QFrame(client_);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setFrameShape(QFrame::NoFrame);

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    Dir1 = new QListWidget(Frame);
    named(Dir1, "Dir1");
    Div = new QFrame(Frame);
    named(Div, "Div");
    Div->setFrameShape(QFrame::VLine);
    Div->setToolTip(tr("Drag to move separator"));
    Div->setCursor(Qt::SizeHorCursor);
    auto* fileList = new FileList(Frame);
    fileList->onKeyboardChoice = [this] { File1_Click(); };
    fileList->onMenuKey = [this] { File1_MenuKey(); };
    File1 = fileList;
    named(File1, "File1");
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    Phantom = new QListWidget(Frame);
    named(Phantom, "Phantom");
    Phantom->addItems(
        {tr("(Loading Available Items)"), QString(), tr("Click Cancel to Stop Load")});
    Avail = new LineListView(Frame);
    named(Avail, "Avail");
    availModel_ = new AvailModel(Avail);
    Avail->setModel(availModel_);
    Avail->setTextElideMode(Qt::ElideNone);
    tabDelegate_ = new TabDelegate(Avail);
    Avail->setItemDelegate(tabDelegate_);

    NumUnits = new QLineEdit(QStringLiteral("10"), Frame);
    named(NumUnits, "NumUnits");
    SortOpt = new OptionBox(tr("Sort Selected Items"), Frame);
    named(SortOpt, "SortOpt");
    GroupOpt = new OptionBox(tr("Group Selected Items"), Frame);
    named(GroupOpt, "GroupOpt");
    CopyButton = new QPushButton(tr("Copy to Clipboard"), Frame);
    named(CopyButton, "CopyButton");
    PrintButton = new QPushButton(tr("Print Listing"), Frame);
    named(PrintButton, "PrintButton");
    Drive1 = new QComboBox(Frame);
    named(Drive1, "Drive1");

    Phantom2 = new QListWidget(Frame);
    named(Phantom2, "Phantom2");
    Phantom2->addItems({tr("(Updating Listing)"), QString(), tr("Click Cancel to Stop")});
    Selected = new LineListView(Frame);
    named(Selected, "Selected");
    listingModel_ = new ListingModel(Selected);
    Selected->setModel(listingModel_);
    Selected->setTextElideMode(Qt::ElideNone);

    static const char* const labelTexts[6] = {
        QT_TRANSLATE_NOOP("vlm::VLM", "Operating Folder:"),
        QT_TRANSLATE_NOOP("vlm::VLM", "Available Files:"),
        QT_TRANSLATE_NOOP("vlm::VLM", "Available Items and Frequency:"),
        QT_TRANSLATE_NOOP("vlm::VLM", "Selections:"),
        QT_TRANSLATE_NOOP("vlm::VLM", "# Selections/Rolls"),
        QT_TRANSLATE_NOOP("vlm::VLM", "Drives:")};
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new QLabel(tr(labelTexts[i]), Frame);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }

    Info = new HintLine(Frame);
    named(Info, "Info");
    Info->setHintFont(hintFont());

    // PickButton lies outside Frame and in front of it: disabling Frame never disables it.
    PickButton = new QPushButton(tr("Re-Roll"), client_);
    named(PickButton, "PickButton");
    PickButton->setDefault(true);
    PickButton->raise();

    // Placeholders and labels never take the focus; the tab order follows the design.
    for (QWidget* w : {static_cast<QWidget*>(Phantom), static_cast<QWidget*>(Phantom2),
                       static_cast<QWidget*>(Div), static_cast<QWidget*>(Frame)}) {
        w->setFocusPolicy(Qt::NoFocus);
    }

    // Each list and the count box is named by the label over it, for screen readers,
    // and the label leads to it.
    const std::pair<int, QWidget*> labelled[] = {{0, Dir1},     {1, File1},    {2, Avail},
                                                 {3, Selected}, {4, NumUnits}, {5, Drive1}};
    for (const auto& [index, control] : labelled) {
        Label1[index]->setBuddy(control);
        control->setAccessibleName(Label1[index]->text());
    }

    connect(PickButton, &QPushButton::pressed, this, [this] { pressedAsCancel_ = BusyFlag; });
    connect(PickButton, &QPushButton::clicked, this, &VLM::PickButton_Click);
    connect(CopyButton, &QPushButton::clicked, this, &VLM::CopyButton_Click);
    connect(PrintButton, &QPushButton::clicked, this, &VLM::PrintButton_Click);
    connect(SortOpt, &QCheckBox::stateChanged, this, &VLM::SortOpt_Click);
    connect(GroupOpt, &QCheckBox::stateChanged, this, &VLM::GroupOpt_Click);
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openFolder(item->data(Qt::UserRole).toString()); });
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    for (const HintText& hint : hintTexts) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(hint.control))) {
            w->installEventFilter(this);
        }
    }
    Drive1->installEventFilter(this);
    File1->viewport()->installEventFilter(this);
    watchSeparatorDrops();
}

void VLM::buildMenus() {
    speakMenuBarCaptionsTrimmed();
    static const MenuItem items[] = {
        {"filemenu", "opentablemenu", QT_TRANSLATE_NOOP("vlm::VLM", "Open &Table..."), nullptr,
         &VLM::opentablemenu_Click},
        {"filemenu", "savelistingmenu", QT_TRANSLATE_NOOP("vlm::VLM", "Save Listing &As..."),
         nullptr, &VLM::savelistingmenu_Click},
        {"filemenu", "dash6", nullptr, nullptr, nullptr},
        {"filemenu", "printmenu",
         QT_TRANSLATE_NOOP("vlm::VLM", "&Print to current Windows printer"), "Ctrl+P",
         &VLM::printmenu_Click},
        {"filemenu", "dash3", nullptr, nullptr, nullptr},
        {"filemenu", "exitmenu", QT_TRANSLATE_NOOP("vlm::VLM", "E&xit"), "Ctrl+Q",
         &VLM::exitmenu_Click},
        {"editmenu2", "copymenu", QT_TRANSLATE_NOOP("vlm::VLM", "&Copy Selections to Clipboard"),
         "Ctrl+C", &VLM::copymenu_Click},
        {"editmenu2", "oddsmenu", QT_TRANSLATE_NOOP("vlm::VLM", "Show &Odds..."), nullptr,
         &VLM::oddsmenu_Click},
        {"editmenu2", "dash5", nullptr, nullptr, nullptr},
        {"editmenu2", "seedmenu", QT_TRANSLATE_NOOP("vlm::VLM", "Roll with &Seed..."), nullptr,
         &VLM::seedmenu_Click},
        {"editmenu2", "deckmenu", QT_TRANSLATE_NOOP("vlm::VLM", "Draw as a &Deck"), nullptr,
         &VLM::deckmenu_Click},
        {"helpmenu", "readmemenu", QT_TRANSLATE_NOOP("vlm::VLM", "&View Readme file (help)"), "F1",
         &VLM::readmemenu_Click},
        {"helpmenu", "dash2", nullptr, nullptr, nullptr},
        {"helpmenu", "CreditsMenu", QT_TRANSLATE_NOOP("vlm::VLM", "C&redits..."), nullptr,
         &VLM::CreditsMenu_Click},
        {"helpmenu", "dash4", nullptr, nullptr, nullptr},
        {"helpmenu", "aboutmenu", QT_TRANSLATE_NOOP("vlm::VLM", "&About VLM..."), nullptr,
         &VLM::aboutmenu_Click},
        // "with NotePad" on Windows, where it is Notepad; "in text editor" elsewhere.
        {"editmenu", "editfilemenu", editFileCaption(), nullptr, &VLM::editfilemenu_Click},
        {"editmenu", "dash1", nullptr, nullptr, nullptr},
        {"editmenu", "createnest",
         QT_TRANSLATE_NOOP("vlm::VLM", "Create Nested File with Selected files"), nullptr,
         &VLM::createnest_Click},
    };
    struct MenuHead {
        const char* name;
        const char* caption;
        bool inBar;
    };
    static const MenuHead heads[] = {
        {"filemenu", QT_TRANSLATE_NOOP("vlm::VLM", "&File   "), true},
        {"editmenu2", QT_TRANSLATE_NOOP("vlm::VLM", " &Edit   "), true},
        {"helpmenu", QT_TRANSLATE_NOOP("vlm::VLM", " &Help   "), true},
        {"editmenu", QT_TRANSLATE_NOOP("vlm::VLM", "Edit"), false}};
    for (const MenuHead& head : heads) {
        auto* menu = new QMenu(tr(head.caption), this);
        menu->setObjectName(QString::fromLatin1(head.name));
        menu->setAccessibleName(spokenMenuCaption(menu->title()));
        if (head.inBar) {
            menuBar()->addMenu(menu);
        } else {
            editmenu = menu;
        }
    }
    for (const MenuItem& item : items) {
        auto* menu = findChild<QMenu*>(QString::fromLatin1(item.menu));
        // A separator has no text: some styles draw a separator's text as a heading.
        auto* action = new QAction(item.caption ? tr(item.caption) : QString(), this);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setSeparator(item.caption == nullptr);
        if (item.shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        }
        if (item.handler) {
            connect(action, &QAction::triggered, this, item.handler);
        }
        menu->addAction(action);
        // Shortcuts work while the window has the focus, menus open or not.
        addAction(action);
    }
    findChild<QAction*>(QStringLiteral("deckmenu"))->setCheckable(true);
    // The seed of the listing, in the free end of the menu bar: it moves no control of
    // the design.
    SeedInfo = new QLabel(menuBar());
    SeedInfo->setObjectName(QStringLiteral("SeedInfo"));
    SeedInfo->setContentsMargins(0, 0, SeedInfo->fontMetrics().averageCharWidth(), 0);
    menuBar()->setCornerWidget(SeedInfo, Qt::TopRightCorner);
    followOdds();
}

void VLM::closeEvent(QCloseEvent* event) {
    if (BusyFlag) {
        // Nothing is torn down under a running job: stop it, and close once it is over.
        CancelFlag = true;
        closeWhenIdle_ = true;
        event->ignore();
        return;
    }
    Form_QueryUnload();
    event->accept();
}

void VLM::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The central widget, the client area, has its new size by now.
    Form_Resize();
}

void VLM::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // The frame as it was before maximising, which the restored window gets back.
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        noteFrameOffset(before);
        restoreToStartPlace(before);
    }
    QMainWindow::changeEvent(event);
    // Another face or size measures the captions anew.
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::FontChange) {
        Form_Resize();
    }
}

void VLM::showHint(QObject* control, Qt::FocusReason reason) {
    for (const HintText& hint : hintTexts) {
        if (control->objectName() == QLatin1String(hint.control)) {
            if (control == File1 && reason == Qt::MouseFocusReason) {
                // Re-reading now would move other names under the pointer before the
                // click lands; the click itself re-reads the folder first.
                QTimer::singleShot(0, this, [this] { CheckFiles(); });
            } else if (control == File1) {
                CheckFiles();
            } else if (control == NumUnits) {
                NumUnits->selectAll();
            }
            Info->setHint(tr(hint.text));
            return;
        }
    }
}

void VLM::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The size events of a hidden window come before it counts as shown.
    Form_Resize();
    if (!shownOnce_) {
        // The file list is first in the tab order: it has the focus when the window
        // opens, and its hint is the first one shown, active window or not.
        shownOnce_ = true;
        File1->setFocus(Qt::OtherFocusReason);
        if (Info->text().isEmpty()) {
            showHint(File1, Qt::OtherFocusReason);
        }
    }
}

void VLM::keyPressEvent(QKeyEvent* event) {
    // PickButton is the window's default button: Enter presses it from any control
    // that does not use the key itself.
    // The folder list uses Enter itself, to open a folder.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && QApplication::focusWidget() != Dir1) {
        PickButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool VLM::eventFilter(QObject* watched, QEvent* event) {
    if (separatorEvent(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The press that gives the focus reaches the box after this.
        countFocusedByMouse_ = watched == NumUnits && reason == Qt::MouseFocusReason;
        showHint(watched, reason);
    } else if (event->type() == QEvent::FocusOut && watched == NumUnits) {
        countFocusedByMouse_ = false;
        NumUnits_LostFocus();
    } else if (event->type() == QEvent::MouseButtonPress && watched == NumUnits &&
               std::exchange(countFocusedByMouse_, false)) {
        // The click that brought the focus selected the whole count, as Tab does, so
        // that typing replaces it; it does not put the caret at the click.
        return true;
    } else if (event->type() == QEvent::ShortcutOverride && watched == NumUnits &&
               static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Ctrl+C is the window's copy of the listing here too, not the box's own copy.
        event->ignore();
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == NumUnits) {
        // Only digits and Backspace are typed; control keys (copy, paste shortcuts,
        // arrows, Enter) are left to the box and the window.
        // A Ctrl chord is a shortcut even where the platform reports its letter as text.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool chord = (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
        if (!chord && text.size() == 1 && text.at(0).unicode() >= 0x20 &&
            text.at(0).unicode() != 0x7F &&
            !(text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))) {
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == File1->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        File1_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
        // The right button only opens the menu: the files chosen for a Combine file stay
        // selected.
        if (mouse->button() == Qt::RightButton) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void VLM::setSelectedLines(const QStringList& lines) {
    listingModel_->setLines(lines);
}

int VLM::checkValue(const QCheckBox* box) const {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void VLM::setCheckValue(QCheckBox* box, int value) {
    // Only 0, 1 and 2 are values a check box can take; anything else is refused and the
    // box keeps its state.
    if (value == 0) {
        box->setCheckState(Qt::Unchecked);
    } else if (value == 1) {
        box->setCheckState(Qt::Checked);
    } else if (value == 2) {
        box->setCheckState(Qt::PartiallyChecked);
    }
}

} // namespace vlm
