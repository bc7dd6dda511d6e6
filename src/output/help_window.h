#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vlm {

class Desktop;

// A text file shown to read, with find: the help file where it is not given to an editor
// (platform/desktop_habits.h). Read-only; Ctrl+F goes to the find box, Enter there or F3
// finds the next place, Shift+F3 the one before, the search wrapping round at the ends;
// Escape closes the window.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows the file at `path` (its bytes as stored) in a window of `owner`'s, or brings
    // up the one that shows it already. When the file cannot be read, a box says why and
    // no window opens: null then.
    static HelpWindow* showFile(QWidget* owner, Desktop& desktop, const QByteArray& path);

    const QByteArray& path() const { return path_; }
    // Selects the next place (or the one before) holding `text`, in any letter case,
    // wrapping round at the ends; false when there is none.
    bool find(const QString& text, bool backwards = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    HelpWindow(QWidget* owner, const QByteArray& path, const QString& text);
    void findFromBox(bool backwards);

    QByteArray path_;
    QPlainTextEdit* view_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QLabel* findState_ = nullptr;
};

} // namespace vlm
