// Every label file the repository keeps (the test fixtures, every label file the tests read,
// the label-file fuzz corpus) is either refused at load, cleanly, or comes back from a save in
// the form it was saved in: load, save, load, save gives the same bytes.
//
// The first save may differ from the stored bytes: it writes what the program made of the
// file (a grid's extent from its lists, auto-sized texts and labels fitted, numbers in their
// shortest form, the record table in its own stream). The file itself keeps its bytes until
// the user saves; what must never happen is that a saved form opens as another one, or not at
// all.
#include <QDirIterator>
#include <QLocale>
#include <gtest/gtest.h>
#include <iostream>

#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "platform/AppError.h"
#include "tests/engine/document/FileDoc.h"
#include "tests/support/TestSupport.h"

namespace {

QStringList FilesBelow(const QString &dir, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(dir, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// The bytes the document writes to a label file.
QByteArray SavedBytes(TLabelPrint &doc, const QString &path)
{
    doc.SaveToFile(path);
    return brxtest::ReadAll(path);
}

// The first line where two saved forms part, for the failure message.
std::string FirstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> left = a.split('\n');
    const QList<QByteArray> right = b.split('\n');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QByteArray l = i < left.size() ? left.at(i).trimmed() : QByteArray("(end)");
        const QByteArray r = i < right.size() ? right.at(i).trimmed() : QByteArray("(end)");
        if (l != r)
            return "line " + std::to_string(i + 1) + ": " + l.left(200).toStdString() + " | then | " +
                   r.left(200).toStdString();
    }
    return "no line differs";
}

struct TTally {
    int files = 0, kept = 0, refused = 0, notLabel = 0, changedByFirstSave = 0;
};

// Loads the file; a file that loads is saved, loaded and saved again, and the two saved forms
// must be the same bytes.
void RoundTrip(const QString &file, const QString &work, TTally &tally)
{
    ++tally.files;
    const std::string id = file.toStdString();
    const QByteArray stored = brxtest::ReadAll(file);
    TFileDoc first;
    const QString untouched = first.doc.SaveToString();
    bool loaded = false;
    try {
        loaded = first.doc.LoadFromBytes(stored);
    } catch (const EAppError &e) {
        // Refused with a message a user can read, and nothing of the file left behind.
        ++tally.refused;
        EXPECT_FALSE(e.Message().trimmed().isEmpty()) << id;
        EXPECT_EQ(first.doc.SaveToString(), untouched) << id << ": a refused file changed the document";
        return;
    }
    if (!loaded) {
        ++tally.notLabel;
        EXPECT_EQ(first.doc.SaveToString(), untouched) << id << ": a file that is no label file changed the document";
        return;
    }
    EXPECT_TRUE(DocumentValuesInRange(first.doc)) << id;
    const QByteArray saved = SavedBytes(first.doc, work + QStringLiteral("/first.qzd"));
    if (saved != stored)
        ++tally.changedByFirstSave;

    TFileDoc second;
    try {
        ASSERT_TRUE(second.doc.LoadFromBytes(saved)) << id << ": the saved form is no label file";
    } catch (const EAppError &e) {
        ADD_FAILURE() << id << ": the saved form is refused: " << e.Message().toStdString();
        return;
    }
    const QByteArray again = SavedBytes(second.doc, work + QStringLiteral("/second.qzd"));
    EXPECT_TRUE(again == saved) << id << ": saved again differently at " << FirstDifference(saved, again);
    ++tally.kept;
}

} // namespace

TEST(RoundTrip, EveryLabelFileTheRepositoryKeepsSavesInTheFormItOpensAs)
{
    const QString work = brxtest::FreshDir(QStringLiteral("round-trip"));
    const struct {
        const char *id;
        QStringList files;
        int atLeast; // the walk found the files it is meant to find
    } sets[] = {
        // The fixtures and any label file a test reads from the source tree.
        {"test files", FilesBelow(QStringLiteral(BRX_SOURCE_DIR "/tests"), {"*.qzd", "*.xml"}), 2},
        {"fuzz corpus", FilesBelow(QStringLiteral(BRX_LABELFILE_CORPUS), {"*"}), 16},
    };
    // Lengths are written with the user's decimal separator: a comma as well as a point.
    const QLocale before;
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const auto &set : sets) {
            EXPECT_GE(set.files.size(), set.atLeast) << set.id;
            TTally tally;
            for (const QString &file : set.files)
                RoundTrip(file, work, tally);
            std::cout << set.id << " (" << locale.name().toStdString() << "): " << tally.files << " files, "
                      << tally.kept << " saved and opened as saved (" << tally.changedByFirstSave
                      << " written in another form than stored), " << tally.refused << " refused at load, "
                      << tally.notLabel << " no label file\n";
            EXPECT_GT(tally.kept, 0) << set.id;
        }
    }
    QLocale::setDefault(before);
}
