#include "output/help_window.h"

#include "base/file_access.h"
#include "base/paths.h"
#include "output/shown_text.h"
#include "platform/desktop.h"
#include "table/text_encoding.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace vlm {

namespace {

// Far more than any help file; a larger one is refused rather than read into memory.
constexpr std::size_t largestFile = 16u << 20;

// The file's text by the rule of the lists' contents, its line ends all LF.
QString fileText(std::string_view bytes) {
    QString text = shownText(bytes.substr(utf8BomLength(bytes)));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

QString whyNotRead(const FileError& error) {
    switch (error.kind) {
    case FileError::missing:
        return HelpWindow::tr("it does not exist");
    case FileError::notRegularFile:
        return HelpWindow::tr("it is not a file");
    case FileError::tooLarge:
        return HelpWindow::tr("it is larger than 16 MB");
    case FileError::unreadable:
        break;
    }
    return QString::fromStdString(error.reason);
}

} // namespace

HelpWindow* HelpWindow::showFile(QWidget* owner, Desktop& desktop, const QByteArray& path) {
    for (HelpWindow* shown : owner->findChildren<HelpWindow*>()) {
        if (shown->path() == path) {
            shown->show();
            shown->raise();
            shown->activateWindow();
            return shown;
        }
    }
    const FileRead read = readFile(path.toStdString(), largestFile);
    if (!read.ok()) {
        desktop.message(
            tr("Cannot Open File"),
            tr("The file %1 cannot be shown: %2.").arg(shownPath(path), whyNotRead(read.error())));
        return nullptr;
    }
    auto* window = new HelpWindow(owner, path, fileText(*read));
    window->show();
    window->activateWindow();
    return window;
}

HelpWindow::HelpWindow(QWidget* owner, const QByteArray& path, const QString& text)
    : QWidget(owner, Qt::Window), path_(path) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    const std::string_view bytes(path.constData(), static_cast<std::size_t>(path.size()));
    setWindowTitle(tr("%1 - Vellamund Help").arg(shownText(nameOfPath(bytes))));

    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("HelpText"));
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The help file is laid out in columns of a fixed-pitch face.
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setPlainText(text);
    view_->setAccessibleName(windowTitle());

    auto* findLabel = new QLabel(tr("&Find:"), this);
    findBox_ = new QLineEdit(this);
    findBox_->setObjectName(QStringLiteral("HelpFind"));
    findLabel->setBuddy(findBox_);
    auto* next = new QPushButton(tr("&Next"), this);
    next->setObjectName(QStringLiteral("HelpNext"));
    auto* previous = new QPushButton(tr("&Previous"), this);
    previous->setObjectName(QStringLiteral("HelpPrevious"));
    findState_ = new QLabel(this);
    findState_->setObjectName(QStringLiteral("HelpFindState"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("HelpClose"));

    auto* findRow = new QHBoxLayout;
    for (QWidget* part : {static_cast<QWidget*>(findLabel), static_cast<QWidget*>(findBox_),
                          static_cast<QWidget*>(next), static_cast<QWidget*>(previous),
                          static_cast<QWidget*>(findState_)}) {
        findRow->addWidget(part);
    }
    findRow->addStretch();
    findRow->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addLayout(findRow);

    connect(next, &QPushButton::clicked, this, [this] { findFromBox(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findFromBox(true); });
    connect(findBox_, &QLineEdit::returnPressed, this, [this] { findFromBox(false); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        findBox_->setFocus(Qt::ShortcutFocusReason);
        findBox_->selectAll();
    });
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this,
            [this] { findFromBox(false); });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this,
            [this] { findFromBox(true); });

    // About 84 columns by 36 lines, within the screen.
    const QFontMetrics metrics(view_->font());
    QSize size(metrics.horizontalAdvance(QLatin1Char('M')) * 84, metrics.lineSpacing() * 36);
    if (const QScreen* screen = owner->screen()) {
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
}

bool HelpWindow::find(const QString& text, bool backwards) {
    if (text.isEmpty()) {
        return false;
    }
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (view_->find(text, flags)) {
        return true;
    }
    // Round from the other end.
    QTextCursor cursor = view_->textCursor();
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    view_->setTextCursor(cursor);
    return view_->find(text, flags);
}

void HelpWindow::findFromBox(bool backwards) {
    const bool found = find(findBox_->text(), backwards);
    findState_->setText(found || findBox_->text().isEmpty() ? QString() : tr("Not found"));
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vlm
