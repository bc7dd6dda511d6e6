#pragma once

#include "selection/roll_source.h"
#include "selection/selections.h"
#include "table/table_import.h"
#include "table/table_loader.h"
#include "table/unit_table.h"
#include "window/hint_line.h"
#include "window/listing_file.h"
#include "window/program_places.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace vlm {

class AvailModel;
struct AvailLines;
class Desktop;
class VlmBas;
struct Placement;
class ListingModel;
class OddsWindow;
class TabDelegate;
class WindowJob;
class ShownListing;

// The window's caption, before a file's name is added to it.
inline constexpr QLatin1String programCaption("Vellamund V2");

// The program's one window. It owns the state (the table, the selections, the listing,
// the folder, the flags) and wires the controls to the core.
class VLM final : public QMainWindow, private LoaderHost {
    Q_OBJECT
public:
    using SeedSource = std::function<std::uint64_t()>;

    // places: where the settings file and the help file live and where the folder list
    // opens, decided once at start-up. The desktop services, the random source (the
    // program's own generator, or a test's script) and the seeds are the caller's.
    VLM(const ProgramPlaces& places, Desktop& desktop, RollSource random, SeedSource seeds,
        QWidget* parent = nullptr);
    // A portable folder: everything in `programFolder`.
    VLM(const QString& programFolder, Desktop& desktop, RollSource random, SeedSource seeds,
        QWidget* parent = nullptr);
    ~VLM() override;

    // Start-up, the layout and the save at closing.
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void SetTabs();

    // The folder and file lists.
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    // Shift+F10 or the Menu key on the file list: its pop-up menu at the current entry.
    void File1_MenuKey();
    void editfilemenu_Click();
    void CheckFiles();

    // The load and the selection steps.
    void ReadFile(const QString& path);
    // The same for a path as the file system stores it, bytes that need not be UTF-8.
    void ReadFile(const std::string& path);
    // The same through the given files (the disk, or a stand-in for it).
    void ReadFile(const std::string& path, const FileSource& files);
    void RollThem();
    void SelectThem();
    void SortThem();
    void ShowThem();
    // SelectThem, SortThem and ShowThem, each unless the job was cancelled.
    void selectSortShow();

    // Commands.
    void PickButton_Click();
    void SortOpt_Click();
    void GroupOpt_Click();
    void NumUnits_LostFocus();

    // Output, help and the Combine builder.
    void CopyButton_Click();
    void copymenu_Click();
    void PrintButton_Click();
    void printmenu_Click();
    void aboutmenu_Click();
    void CreditsMenu_Click();
    void readmemenu_Click();
    void exitmenu_Click();
    void createnest_Click();
    // The odds window of the loaded table.
    void oddsmenu_Click();
    // A table of another tool, chosen in a file dialogue, read, loaded and offered to
    // be saved as a unit list in the current folder.
    void opentablemenu_Click();
    // The same for the file at `path` (bytes as stored). A .txt file that is no die
    // table is chosen as the unit list it may be.
    void openTable(const QByteArray& path);
    // The listing shown, saved in a file chosen in a dialogue: as text, CSV or JSON.
    void savelistingmenu_Click();
    // The seed of the next roll, asked for; a loaded list is rolled with it at once.
    void seedmenu_Click();
    // Draws as a deck (no card put back) or not, from the next roll on.
    void deckmenu_Click();

    // A drop of `source` on `target`, one of the controls that take the separator (the
    // drive list gets it at every move of the drag, not only at the drop); x and y are
    // twips relative to the target. A drop on any other control does nothing.
    void separatorDropped(const QWidget* target, QObject* source, double x, double y);
    // The separator's left edge, twips.
    double divLeft() const { return divLeft_; }

    // What the window holds, for the output commands and for tests.
    const QString& folderPath() const { return FolderPath; }
    const QString& programFolder() const { return ProgramFolder; }
    const ProgramPlaces& places() const { return places_; }
    // Chooses a file given from outside (the command line) as a click in the list
    // would: its folder is opened and the file chosen and loaded; a file that cannot be
    // used gives the loader's message. The path is as the file system stores it.
    void chooseFile(const QByteArray& path);
    // The start on what the command line names: the first name is chosen as above, or,
    // when it is the help file, readme.txt, its folder opens and the file is shown (never
    // handed on), or, when it is a file but no unit list, its folder opens and a box says
    // why it is not loaded; a box says that further names are not opened.
    void openGiven(const QByteArrayList& given);
    // The listing as one text, every line ended by CR LF: as it is kept (UTF-8), and
    // converted.
    std::string_view listingBytes() const;
    QString listingText() const;
    const UnitTable& table() const { return *table_; }
    const Selections& selections() const { return sel_; }
    bool busy() const { return BusyFlag; }
    // The seed the draws on screen were rolled with; none before the first roll.
    std::optional<std::uint64_t> listingSeed() const { return rollSeed_; }
    bool drawsAsDeck() const;
    float divRatio() const { return DivRatio; }
    double twipsPerPixel() const;
    // The folder list's path, as the user opened it.
    void openFolder(const QString& folder);
    // How much work the window's jobs do between two event passes; tests shorten it so
    // that a timer can act at a chosen step of a job.
    void setJobTimeSlice(std::chrono::milliseconds slice) { jobSlice_ = slice; }

signals:
    // A load has made a new table, from the file named.
    void tableChanged(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // LoaderHost: the load shown in the caption, Avail and message boxes.
    void loadStarted(std::string_view fileName) override;
    void entriesRead(const EntryBlock& entries) override;
    void entriesOutsideTable(const EntryBlock& entries) override;
    void nestedFileFound() override;
    void progress(int percent, Pass pass) override;
    void problem(const LoadProblem& problem) override;
    void totalReached(std::int64_t total) override;
    void loadFinished(LoadOutcome outcome) override;
    // After a load that ran out of memory: the list, caption and listing of before.
    void giveBackWhatWasShown();
    // Avail with every line it holds, after a load.
    void showAvail();

    void buildControls();
    void showHint(QObject* control, Qt::FocusReason reason);
    double leftTwips(const QWidget* control) const;
    void startSeparatorDrag();
    void watchSeparatorDrops();
    // A control that takes a drop of the separator.
    struct SeparatorTarget {
        QWidget* control;
        bool refusedWhileBusy; // a running job refuses the drop with a beep
        bool followsDrag;      // the separator follows the pointer over it, before any drop
    };
    // The target whose control, or whose list's viewport, is `watched`.
    const SeparatorTarget* separatorTarget(const QObject* watched) const;
    bool separatorEvent(QObject* watched, QEvent* event);
    void buildMenus();
    // The odds menu item and the odds window follow the loads and the count box.
    void followOdds();
    // The loaded table in the odds window, made when there is none; false, with a
    // message and no odds window, when memory runs out.
    bool showOddsOfTable();
    void placeDesign();
    // The control of that name at a place given in twips; nullptr when there is none.
    QWidget* placeAt(std::string_view name, const Placement& twips, double tpp);
    // Every caption whole in the window's face: a control whose text needs more room
    // than its place gives takes it beside it, and a smaller size for what is missing.
    void fitTexts();
    void fillDir1();
    void fillFile1();
    QString currentFileName() const;
    QByteArray currentFileStored() const; // the current name as the folder stores it
    std::string settingsFolder() const;
    void saveLastFolder(const VlmBas& settings) const;
    // Where the window stands when it is restored from maximised: outer left and top,
    // inner size, pixels.
    QRect restorePlace() const;
    // Keeps the frame's offset of a window in `state` when that is neither maximised
    // nor minimised.
    void noteFrameOffset(Qt::WindowStates state);
    // Keeps where the window manager put the window, until someone moves it.
    void noteSettledPlace();
    // A window that opened maximised, restored for the first time, goes to the place
    // and size stored for it (a window manager that never saw it there would centre it).
    void restoreToStartPlace(Qt::WindowStates before);
    // The outer corner to store for a window whose corner is `now`.
    QPoint placeToStore(QPoint now) const;

    // The busy protocol around a job.
    void startJob();
    void endJob(bool clearCancel);
    // Busy, Frame disabled, "Cancel" on PickButton; the cancel flag is left alone.
    void enterBusyState();
    // Frame off and on again, the focus inside it kept.
    void disableFrame();
    void enableFrame();
    void setSelectedLines(const QStringList& lines);
    static QString formatDescription(ImportFormat format);
    // The bytes of the listing shown, as saved in `format`.
    std::string listingBytes(ListingFormat format) const;
    void loadHeldTable(const QByteArray& path, const std::string& listText);
    void offerToSave(const QString& shown, ImportFormat format, const ImportedList& list,
                     const QString& listName, const std::string& listText);
    void saveUnitList(const QString& name, const std::string& listText);
    // The draws of a Re-Roll, as a deck or not, from the seed given or a fresh one.
    void drawAnew(std::uint64_t seed);
    // The seed of the listing at the end of the menu bar; `listingThrewDice` says
    // whether the listing just written threw crit dice.
    void showSeed(bool listingThrewDice);
    int checkValue(const QCheckBox* box) const;
    void setCheckValue(QCheckBox* box, int value);

    Desktop& desktop_;
    RollSource random_;
    SeedSource seeds_;

    // Controls, named as the program's documentation names them.
    QWidget* client_ = nullptr;
    QFrame* Frame = nullptr;
    QPushButton* PickButton = nullptr;
    QListWidget* Dir1 = nullptr;
    QFrame* Div = nullptr;
    QListWidget* File1 = nullptr;
    QListView* Avail = nullptr;
    QLineEdit* NumUnits = nullptr;
    QCheckBox* SortOpt = nullptr;
    QCheckBox* GroupOpt = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Phantom = nullptr;
    QListView* Selected = nullptr;
    QListWidget* Phantom2 = nullptr;
    QLabel* Label1[6] = {};
    HintLine* Info = nullptr;
    QLabel* SeedInfo = nullptr; // the seed of the listing, at the end of the menu bar
    QMenu* editmenu = nullptr;
    std::vector<SeparatorTarget> separatorTargets_;
    QPointer<QWidget> focusInFrame_; // the focus Frame had when it was disabled
    QPointer<OddsWindow> oddsWindow_;
    QString tableFile_; // the name of the file the table was loaded from

    AvailModel* availModel_ = nullptr;
    ListingModel* listingModel_ = nullptr;
    TabDelegate* tabDelegate_ = nullptr;

    // State.
    QString AppTitle;
    QString FolderPath;
    QString ProgramFolder;
    ProgramPlaces places_;
    QString CurrentFile;
    QString loadCaption_; // AppTitle, " - " and the name of the file being loaded
    // What the window showed before the load, given back when memory runs out.
    std::unique_ptr<AvailLines> availBeforeLoad_;
    // The load's rows follow Avail's first loadRowsFrom_ lines; this many told so far.
    std::size_t loadRowsFrom_ = 0;
    std::size_t loadRowsTold_ = 0;
    QString captionBeforeLoad_;
    // What the hint line says at the end of the job (a frequency clamped, a deck drawn
    // whole).
    QString loadNote_;
    QString Dir1Path;
    std::shared_ptr<const ShownListing> listing_; // the text of the last listing pass
    std::shared_ptr<const UnitTable> table_;
    Selections sel_;
    std::optional<std::uint64_t> nextSeed_; // given by Roll with Seed, for the next roll
    std::optional<std::uint64_t> rollSeed_; // the seed of the draws made last
    bool drawnAsDeck_ = false;              // those draws are cards taken out of sel_.table
    bool diceSinceDraws_ = false;           // a listing has thrown crit dice since those draws
    std::int32_t SortFlag = 0;
    std::int32_t GroupFlag = 0;
    float DivRatio = 0.0F;
    bool DivMoved = false;
    double divLeft_ = 3300.0; // the separator's left edge, twips
    QPoint frameOffset_;      // the inner area's corner less the outer one, when not maximised
    QPoint startPlace_;       // the outer corner the start asked for, pixels
    // Where the window manager put the window asked to stand at startPlace_: while it
    // still stands there, the start's own place is what is stored.
    std::optional<QPoint> settledPlace_;
    bool movedByUser_ = false;
    std::optional<QRect> restoreTo_; // set while a window opened maximised is not restored
    std::chrono::milliseconds jobSlice_;
    QElapsedTimer sinceEvents_; // when a job last let events run
    bool BusyFlag = false;
    bool CancelFlag = false;
    bool closeWhenIdle_ = false;
    bool pressedAsCancel_ = false; // PickButton went down while a job ran
    bool sortChangedDuringJob_ = false;
    bool groupChangedDuringJob_ = false;

    bool shownOnce_ = false;
    bool countFocusedByMouse_ = false; // the press that focused NumUnits is still to come
};

} // namespace vlm
