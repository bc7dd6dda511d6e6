#pragma once

#include "base/job.h"
#include "shown_load_host.h"
#include "table/table_loader.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace vlm::test {

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Keeps what a load showed: the list, its visibility, the caption, the message boxes, and
// every call in order.
class RecordingHost final : public ShownLoadHost {
public:
    void setCaption(std::string_view text) override {
        caption = qs(text);
        captions << caption;
        events << QStringLiteral("caption ") + caption;
    }
    void clearAvail() override {
        avail.clear();
        events << QStringLiteral("clearAvail");
    }
    void appendAvail(std::string_view line) override {
        avail << qs(line);
        ++appended;
    }
    void insertAvailAtTop(std::string_view line) override {
        avail.prepend(qs(line));
        events << QStringLiteral("insertAvailAtTop");
    }
    void setAvailVisible(bool shown) override {
        availVisible = shown;
        events << (shown ? QStringLiteral("showAvail") : QStringLiteral("hideAvail"));
    }
    void clearSelected() override { events << QStringLiteral("clearSelected"); }
    void showMessage(std::string_view title, std::string_view text) override {
        messages << qs(title) + QStringLiteral("|") + qs(text);
        events << QStringLiteral("message ") + qs(title);
    }

    QStringList avail;
    bool availVisible = true;
    QString caption = QStringLiteral("before");
    QStringList captions;
    QStringList messages;
    QStringList events;
    long appended = 0;
};

// A job that polls at every element and stops at the chosen one (0: never).
class StopAtJob final : public Job {
public:
    explicit StopAtJob(int stopAt = 0) : Job(1), stopAt_(stopAt) {}
    bool cancelled() const override { return stopped_; }
    int yields = 0;

protected:
    bool poll() override {
        ++yields;
        if (stopAt_ > 0 && yields >= stopAt_) {
            stopped_ = true;
        }
        return stopped_;
    }

private:
    int stopAt_;
    bool stopped_ = false;
};

} // namespace vlm::test
