// The load, the selection steps and the commands that start and stop them.
#include "platform/busy_pointer.h"
#include "platform/desktop.h"
#include "window/vlm.h"

#include "base/file_source.h"
#include "base/paths.h"
#include "output/shown_text.h"
#include "selection/engine.h"
#include "selection/listing_size.h"
#include "selection/random_source.h"
#include "table/number_reading.h"
#include "window/line_models.h"
#include "window/roll_seed.h"
#include "window/shown_listing.h"
#include "window/window_job.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <new>
#include <utility>

namespace vlm {

namespace {

QStringList placeholder(const char* first) {
    return {VLM::tr(first), QStringLiteral(" "), VLM::tr("Click Cancel to Stop")};
}

double leadingNumber(const QString& text) {
    return readLeadingNumber(text.toStdString()).value;
}

// Above the most units a roll makes, the count box is set to that most.
constexpr double countLimit = Selections::maxCount;

} // namespace

void VLM::startJob() {
    enterBusyState();
    CancelFlag = false;
    // A job starts in the handler of an event: events have just run.
    sinceEvents_.start();
}

void VLM::enterBusyState() {
    BusyFlag = true;
    PickButton->setText(tr("Cancel"));
    disableFrame();
}

void VLM::disableFrame() {
    // Disabling Frame pushes the focus out of it; enableFrame gives it back. The window's
    // own focus is the one it has, or will have once active: without a window manager it
    // may be inactive when the job starts, and be activated during the job, when only
    // PickButton can take the focus.
    if (Frame->isEnabled() && Frame->isAncestorOf(focusWidget())) {
        focusInFrame_ = focusWidget();
    }
    Frame->setEnabled(false);
}

void VLM::enableFrame() {
    Frame->setEnabled(true);
    if (focusInFrame_ && focusInFrame_->isEnabled() && focusInFrame_ != focusWidget()) {
        focusInFrame_->setFocus(Qt::OtherFocusReason);
    }
    focusInFrame_.clear();
}

void VLM::endJob(bool clearCancel) {
    // The job's last event pass, still busy: a click on Cancel made in the job's last
    // stretch, which ran without one, is taken as Cancel here (too late to stop anything),
    // not as a Re-Roll once the button reads Re-Roll again.
    QCoreApplication::processEvents();
    BusyFlag = false;
    if (clearCancel) {
        CancelFlag = false;
    }
    PickButton->setText(tr("Re-Roll"));
    enableFrame();
    if (!loadNote_.isEmpty()) {
        // After the focus is back, whose hint would take its place.
        Info->setHint(std::exchange(loadNote_, {}));
    }
    if (closeWhenIdle_) {
        // A box changed during the job is saved as it stands, without a listing pass.
        SortFlag = checkValue(SortOpt);
        GroupFlag = checkValue(GroupOpt);
        // The close that came during the job; it runs once every handler has returned.
        QTimer::singleShot(0, this, [this] {
            if (!BusyFlag) {
                close();
            }
        });
        return;
    }
    // A box changed while the job ran was left for now (see SortOpt_Click); its handler
    // runs at the end of the job, as if the change came now. One at a time: the job of
    // the first takes up the second when it ends.
    if (std::exchange(sortChangedDuringJob_, false)) {
        SortOpt_Click();
    } else if (std::exchange(groupChangedDuringJob_, false)) {
        GroupOpt_Click();
    }
}

void VLM::ReadFile(const QString& path) {
    ReadFile(QFile::encodeName(path).toStdString());
}

void VLM::ReadFile(const std::string& path) {
    ReadFile(path, DiskFileSource());
}

void VLM::ReadFile(const std::string& path, const FileSource& files) {
    WindowJob job(CancelFlag, sinceEvents_, jobSlice_);
    const LoadResult result =
        loadUnitList(path, QFile::encodeName(FolderPath).toStdString(), *this, job, files);
    if (availModel_->waitsForTable()) {
        if (result.outcome == LoadOutcome::loaded) {
            availModel_->setTable(result.table);
        } else {
            availModel_->clear();
        }
        showAvail();
    }
    if (result.table) {
        table_ = result.table;
        emit tableChanged(shownText(nameOfPath(path)));
    }
}

void VLM::RollThem() {
    setSelectedLines(placeholder(QT_TRANSLATE_NOOP("vlm::VLM", "(Selecting Items)")));
    BusyPointer pointer;
    drawAnew(nextSeed_ ? *std::exchange(nextSeed_, std::nullopt) : seeds_());
}

void VLM::SelectThem() {
    if (drawnAsDeck_ && sel_.table == table_) {
        return; // cards are taken out of the table itself: mapped as they are drawn
    }
    if (drawnAsDeck_) {
        // Cards of another list: there are no draws to map onto this one.
        sel_.RollCount = 0;
        drawnAsDeck_ = false;
        rollSeed_.reset();
        loadNote_ = tr(" The cards drawn were those of another list. Click Re-Roll to draw "
                       "from this one.");
    }
    const QString base = windowTitle();
    setSelectedLines(placeholder(QT_TRANSLATE_NOOP("vlm::VLM", "(Selecting Items)")));
    BusyPointer pointer;
    WindowJob job(CancelFlag, sinceEvents_, jobSlice_);
    mapDraws(sel_, table_, job, [this, &base](int percent) {
        setWindowTitle(base + tr(" (%1% selected)").arg(percent));
    });
    setWindowTitle(base);
}

void VLM::SortThem() {
    setSelectedLines(placeholder(QT_TRANSLATE_NOOP("vlm::VLM", "(Sorting Items)")));
    const QString base = windowTitle();
    setWindowTitle(base + tr(" (Sorting)"));
    BusyPointer pointer;
    WindowJob job(CancelFlag, sinceEvents_, jobSlice_);
    orderSelections(sel_, checkValue(SortOpt) != 0, job);
    setWindowTitle(base);
}

void VLM::ShowThem() {
    listingModel_->clear();
    // This pass replaces the listing whatever happens, and nothing reads it meanwhile
    // (the window is busy): let go of it now, so that two listings of a million lines
    // are never held at once.
    listing_.reset();
    SeedInfo->clear();
    const QString base = windowTitle();
    BusyPointer pointer;
    // Hiding the list uncovers its placeholder while the listing is written.
    Selected->hide();
    WindowJob job(CancelFlag, sinceEvents_, jobSlice_);
    job.yieldNow();
    if (listingSizeBound(sel_, GroupFlag != 0) > maxListingBytes) {
        // Far more than memory holds: say so and list nothing, instead of failing.
        desktop_.message(tr("Listing Too Large"),
                         tr("The listing of these selections would be larger than 1 GB, so it "
                            "is not shown.\r\n\r\nRoll fewer units, or group the listing."));
        listing_ = std::make_shared<const ShownListing>();
        Selected->show();
        setWindowTitle(base);
        return;
    }
    std::shared_ptr<const ShownListing> listing;
    const bool throwsDice = selectsCritItems(sel_);
    try {
        listing = std::make_shared<const ShownListing>(
            writeListing(sel_, GroupFlag != 0, random_, job, [this, &base](int percent) {
                setWindowTitle(base + tr(" (%1% added)").arg(percent));
            }));
    } catch (const std::bad_alloc&) {
        // As a listing too large: said, and nothing listed.
        desktop_.message(tr("Not Enough Memory"),
                         tr("The listing of these selections needs more memory than is free, so "
                            "it is not shown.\r\n\r\nRoll fewer units, or group the listing."));
        listing = std::make_shared<const ShownListing>();
    }
    listing_ = listing;
    listingModel_->setListing(std::move(listing));
    Selected->show();
    setWindowTitle(base);
    if (!CancelFlag) {
        showSeed(throwsDice);
    }
}

std::string_view VLM::listingBytes() const {
    return listing_ ? std::string_view(listing_->text()) : std::string_view();
}

QString VLM::listingText() const {
    const std::string_view text = listingBytes();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void VLM::selectSortShow() {
    // Each step only while nobody asked to stop.
    for (void (VLM::*step)() : {&VLM::SelectThem, &VLM::SortThem, &VLM::ShowThem}) {
        if (!CancelFlag) {
            (this->*step)();
        }
    }
}

void VLM::PickButton_Click() {
    if (leadingNumber(NumUnits->text()) > countLimit) {
        NumUnits->setText(QString::number(Selections::maxCount));
    }
    if (BusyFlag) {
        // Cancel: the running job sees the flag at its next yield.
        CancelFlag = true;
        return;
    }
    if (std::exchange(pressedAsCancel_, false)) {
        return; // pressed while it read Cancel, released once the job was over
    }
    if (table_->ItemCount() == 0) {
        return;
    }
    startJob();
    RollThem();
    selectSortShow();
    if (CancelFlag) {
        setSelectedLines({});
    }
    Avail->setVisible(true);
    endJob(true);
}

void VLM::SortOpt_Click() {
    if (BusyFlag) {
        // Changed while a job runs (only the program can, the box is disabled): a pass
        // of its own now would end the running job's busy state under it and take its
        // Cancel, and would order the selections while they are being mapped or ordered.
        // endJob takes the change up.
        sortChangedDuringJob_ = true;
        return;
    }
    SortFlag = checkValue(SortOpt);
    if (SortFlag == 0) {
        // Unchecking Sort unchecks Group, whose handler runs to its end right here.
        setCheckValue(GroupOpt, 0);
        GroupFlag = 0;
    }
    startJob();
    SortThem();
    ShowThem();
    endJob(false);
}

void VLM::GroupOpt_Click() {
    if (BusyFlag) {
        groupChangedDuringJob_ = true; // as in SortOpt_Click
        return;
    }
    // Grouping needs equal selections side by side: it turns Sort on, whose own handler
    // then runs as a job of its own. That job is started before this one, so that a job
    // that finds the window busy is always one that came during another.
    const bool sortWasOff = checkValue(GroupOpt) == 1 && checkValue(SortOpt) != 1;
    if (sortWasOff) {
        CancelFlag = false;
    } else {
        startJob();
    }
    GroupFlag = checkValue(GroupOpt);
    if (GroupFlag == 1) {
        SortFlag = 1;
        setCheckValue(SortOpt, 1);
        if (sortWasOff) {
            enterBusyState(); // the flag to cancel stays as Sort's job left it
        }
    }
    if (!CancelFlag) {
        SortThem();
    }
    if (!CancelFlag) {
        ShowThem();
    }
    endJob(false);
}

void VLM::NumUnits_LostFocus() {
    if (leadingNumber(NumUnits->text()) > countLimit) {
        NumUnits->setText(QString::number(Selections::maxCount));
    }
}

} // namespace vlm
