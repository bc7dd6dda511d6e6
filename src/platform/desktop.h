#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QPrinter;

namespace vlm {

// The platform services a test must be able to replace: message boxes, the input box,
// the beep, the text editor, the printer and the file dialogues.
class Desktop {
public:
    virtual ~Desktop() = default;

    // An information box with an OK button; returns when it is closed.
    virtual void message(const QString& title, const QString& text) = 0;
    // A question with Yes, No and Cancel; true only for Yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    // A one-line input box; the empty text when cancelled.
    virtual QString input(const QString& title, const QString& prompt,
                          const QString& defaultText) = 0;
    virtual void beep() = 0;
    // Opens a file in a text editor without waiting for it, never in this program. The
    // path is the bytes the file system has (UTF-8 on Windows), handed over as one
    // argument; no shell ever sees it. False when no program could be started for it.
    virtual bool openInEditor(const QByteArray& path) = 0;
    // The default printer, ready to print without a dialog; null when there is none.
    virtual std::unique_ptr<QPrinter> defaultPrinter() = 0;
    // The system's file dialogues, opening in `folder`; `filters` are
    // "Name (*.a *.b);;Other (*.c)". The file chosen, or the empty text when cancelled.
    // A file to save may be given a first name; `filter`, when given, starts as the
    // filter to offer first and ends as the filter of the name chosen. Saving over a
    // file that exists has been asked about.
    virtual QString openFileName(const QString& title, const QString& folder,
                                 const QString& filters) = 0;
    virtual QString saveFileName(const QString& title, const QString& suggestedPath,
                                 const QString& filters, QString* filter) = 0;
};

} // namespace vlm
