#pragma once
// The user's manual as a PDF, made at build time from the user's guide in README.md, so the
// manual the Help menu opens says what the README says.
#include <QString>
#include <QStringList>

// The section of `markdown` that starts with the level-two heading `heading` ("## " + heading)
// and runs to the next level-two heading or the end; empty when there is no such heading.
// Headings inside fenced code blocks do not count.
QString GuideSection(const QString &markdown, const QString &heading);

// Writes `markdown` as an A4 PDF under the title `title`, the same file at every path in
// `outputs`.
// Relative image paths are read from `baseFolder`; a picture wider than the text is scaled
// down to the text's width. Raises EAppError when a file cannot be written.
void WriteManualPdf(const QString &markdown, const QString &baseFolder, const QString &title,
                    const QStringList &outputs);
