// Rolls that can be told and repeated: the seed of a roll, given or shown, and draws
// from a deck.
#include "window/vlm.h"

#include "platform/desktop.h"
#include "selection/deck.h"
#include "selection/engine.h"
#include "selection/random_source.h"
#include "window/roll_seed.h"
#include "window/window_job.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>

namespace vlm {

void VLM::seedmenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    const QString typed = desktop_.input(
        tr("Roll with Seed"),
        tr("The same seed, list and options give the same listing, here and with "
           "vellamund-roll --seed.\n\nSeed (a whole number from 0 to 18446744073709551615):"),
        rollSeed_ ? QString::number(*rollSeed_) : QString());
    if (typed.trimmed().isEmpty()) {
        return; // cancelled
    }
    const std::optional<std::uint64_t> seed = seedFromText(typed);
    if (!seed) {
        desktop_.message(tr("Not a Seed"), tr("%1 is no seed: a seed is a whole number from 0 to "
                                              "18446744073709551615.")
                                               .arg(typed.trimmed()));
        return;
    }
    nextSeed_ = seed;
    if (table_->ItemCount() == 0) {
        Info->setHint(tr(" The next Re-Roll uses seed %1.").arg(*seed));
        return;
    }
    PickButton_Click();
}

bool VLM::drawsAsDeck() const {
    const auto* item = findChild<QAction*>(QStringLiteral("deckmenu"));
    return item && item->isChecked();
}

void VLM::deckmenu_Click() {
    // Only the next roll is changed: harmless while a job runs.
    Info->setHint(drawsAsDeck() ? tr(" From the next Re-Roll on, each selection takes one "
                                     "card out of the list's deck.")
                                : tr(" From the next Re-Roll on, each selection is drawn from "
                                     "the whole list."));
}

void VLM::drawAnew(std::uint64_t seed) {
    WindowJob job(CancelFlag, sinceEvents_, jobSlice_);
    random_.reseed(seed);
    rollSeed_ = seed;
    diceSinceDraws_ = false;
    drawnAsDeck_ = drawsAsDeck();
    const std::int32_t count = countFromText(NumUnits->text().toStdString());
    if (!drawnAsDeck_) {
        rollDraws(sel_, count, random_, job);
        return;
    }
    // The cards come from the generator that then throws the crit dice, as the roller's
    // do; a random source of a test's own stands in with a generator of the same seed.
    Rng64* const own = random_.own();
    Rng64 standIn(seed);
    drawFromDeck(sel_, table_, count, own ? *own : standIn, job);
    const std::int64_t cards = deckCards(*table_);
    if (count > cards) {
        loadNote_ = cards == 1
                        ? tr(" The deck holds only 1 card: it was drawn.")
                        : tr(" The deck holds only %1 cards: all of them were drawn.").arg(cards);
    }
}

void VLM::showSeed(bool listingThrewDice) {
    QString text;
    QString tip;
    if (rollSeed_ && sel_.RollCount > 0) {
        // The first listing after the draws throws its crit dice where the roller does; a
        // later one throws them again, and only the selections are the seed's then.
        const bool asRolled = !diceSinceDraws_;
        diceSinceDraws_ = diceSinceDraws_ || listingThrewDice;
        const QString seed = QString::number(*rollSeed_);
        text = asRolled ? tr("Seed %1").arg(seed) : tr("Seed %1, crits thrown again").arg(seed);
        tip = asRolled ? tr("vellamund-roll --seed %1 gives this listing again.").arg(seed)
                       : tr("vellamund-roll --seed %1 gives these selections again; their "
                            "crit dice have been thrown again since.")
                             .arg(seed);
    }
    SeedInfo->setText(text);
    SeedInfo->setToolTip(tip);
    // The menu bar sizes its corner once it is given one: given again, for the new text.
    menuBar()->setCornerWidget(SeedInfo, Qt::TopRightCorner);
}

} // namespace vlm
