/*
 * Tracks, by code id, the blocks each collected code's line took in the list, and rewrites those
 * blocks once the code is marked.
 */
#include "designer/data/production/ScanCodeLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void TScanCodeLines::Add(quint64 id, const QString &line)
{
    // A second Add for the same id replaces the waiting span; the earlier line is never marked.
    FWaiting[id] = AppendListLine(FList, line);
}

void TScanCodeLines::Mark(quint64 id, const QString &line)
{
    const auto found = FWaiting.find(id);
    if (found == FWaiting.end())
        return;
    const TListLineSpan span = found->second;
    FWaiting.erase(found);
    QTextDocument *document = FList->document();
    const QTextBlock last = document->findBlockByNumber(span.First + span.Count - 1);
    QTextCursor cursor(document->findBlockByNumber(span.First));
    // The selection ends just before the last block's separator, so the replacement keeps the line
    // break that follows it.
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(line);
    // A mark with more or fewer line breaks than the line it replaced moves the lines after it.
    const int shift = cursor.blockNumber() - (span.First + span.Count - 1);
    // E.g. span {First 4, Count 2} replaced by a one-line mark ends in block 4, so shift is -1,
    // and a waiting span at First 7 moves to 6.
    for (auto &waiting : FWaiting) {
        if (waiting.second.First > span.First)
            waiting.second.First += shift;
    }
}
