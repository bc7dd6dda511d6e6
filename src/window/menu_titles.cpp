#include "window/menu_titles.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace vlm {

QString spokenMenuCaption(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is a literal ampersand; a lone one only marks the access key.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        spoken += caption[i];
    }
    return spoken.trimmed();
}

namespace {

// A menu of the menu bar as assistive technology sees it: the toolkit's own item but
// for its name.
class MenuBarTitle final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuBarTitle(QMenuBar* bar, QAction* action) : bar_(bar), action_(action) {}

    bool isValid() const override { return bar_ && action_; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu()
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int childCount() const override { return action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == action_->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return spokenMenuCaption(action_->text());
        }
        if (t == QAccessible::Accelerator) {
            const qsizetype amp = action_->text().indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < action_->text().size()) {
                return QStringLiteral("Alt+") + action_->text().at(amp + 1).toUpper();
            }
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return bar_->actionGeometry(action_).translated(bar_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !bar_->isVisible() || !action_->isVisible();
        s.focused = bar_->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        s.hotTracked = bar_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& name) override {
        if (name != showMenuAction() || !action_->isEnabled()) {
            return;
        }
        if (action_->menu() && action_->menu()->isVisible()) {
            action_->menu()->hide();
        } else {
            bar_->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenuBar> bar_;
    QPointer<QAction> action_;
};

QAccessibleInterface* menuBarTitleFactory(const QString& className, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || !action || !action->menu()) {
        return nullptr;
    }
    for (QObject* owner : action->associatedObjects()) {
        if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
            return new MenuBarTitle(bar, action);
        }
    }
    return nullptr;
}

} // namespace

void speakMenuBarCaptionsTrimmed() {
    static const bool installed = [] {
        QAccessible::installFactory(menuBarTitleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vlm
