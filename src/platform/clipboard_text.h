#pragma once

#include <QByteArray>
#include <QMimeData>

namespace vlm {

// Plain text for the clipboard, kept as the UTF-8 bytes it is given. A program that pastes
// it as UTF-8, as nearly all do, is handed those very bytes: no copy, no conversion. One
// that wants another form gets it only while the memory for the conversion (the program's
// and the toolkit's, which runs where nothing here could catch its failure) is free, and
// an empty text otherwise: a paste that cannot be served fails for the pasting program,
// never for this one.
class ClipboardText final : public QMimeData {
public:
    explicit ClipboardText(QByteArray utf8);

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QByteArray utf8_;
};

} // namespace vlm
