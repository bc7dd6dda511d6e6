#pragma once

#include "platform/desktop.h"
#include "selection/random_source.h"

#include <QFile>
#include <QPrinter>
#include <QStringList>

#include <deque>
#include <memory>

// A desktop that records what the window shows and answers from a script.
class FakeDesktop : public vlm::Desktop {
public:
    struct Shown {
        QString title;
        QString text;
    };
    QList<Shown> messages;
    QList<Shown> questions;
    QList<Shown> inputs;
    std::deque<bool> answers;   // next answers to questions; Yes when empty
    std::deque<QString> typed;  // next answers to input boxes; empty when none left
    QStringList editorPaths;    // as text, for comparing with the window's paths
    QByteArrayList editorBytes; // as the file system has them
    int beeps = 0;
    QString pdfPath; // where the "default printer" prints; none when empty

    void message(const QString& title, const QString& text) override {
        messages.push_back({title, text});
    }
    bool question(const QString& title, const QString& text) override {
        questions.push_back({title, text});
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString input(const QString& title, const QString& prompt, const QString&) override {
        inputs.push_back({title, prompt});
        if (typed.empty()) {
            return {};
        }
        QString text = typed.front();
        typed.pop_front();
        return text;
    }
    void beep() override { ++beeps; }
    bool editorStarts = true; // whether a program for text files can be started
    bool openInEditor(const QByteArray& path) override {
        editorPaths << QFile::decodeName(path);
        editorBytes << path;
        return editorStarts;
    }
    struct Dialogue {
        QString title;
        QString start; // the folder, or the name suggested
        QString filters;
        QString filter; // the filter offered first
    };
    QList<Dialogue> fileDialogues;
    std::deque<QString> chosenFiles; // next answers to file dialogues; cancelled when none
    QString chosenFilter;            // the filter of the next name saved; as offered when empty
    QString openFileName(const QString& title, const QString& folder,
                         const QString& filters) override {
        fileDialogues.push_back({title, folder, filters, {}});
        return nextChosen();
    }
    QString saveFileName(const QString& title, const QString& suggestedPath, const QString& filters,
                         QString* filter) override {
        fileDialogues.push_back({title, suggestedPath, filters, filter ? *filter : QString()});
        if (filter && !chosenFilter.isEmpty()) {
            *filter = chosenFilter;
        }
        return nextChosen();
    }
    QString nextChosen() {
        if (chosenFiles.empty()) {
            return {};
        }
        QString name = chosenFiles.front();
        chosenFiles.pop_front();
        return name;
    }
    std::unique_ptr<QPrinter> defaultPrinter() override {
        if (pdfPath.isEmpty()) {
            return nullptr;
        }
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        return printer;
    }
};

// Draws from a fixed list, then from a seeded generator; re-seeding does not restart it.
class ScriptedRandom final : public vlm::RandomSource {
public:
    std::deque<double> script;
    vlm::Rng64 rest{12345};
    int reseeds = 0;

    void reseed(std::uint64_t) override { ++reseeds; }
    double next() override {
        if (script.empty()) {
            return rest.next();
        }
        const double value = script.front();
        script.pop_front();
        return value;
    }
};
