#pragma once
// Pictures may hold text (SVG, metafiles), and a label file's load fits its auto-sized texts
// to their glyphs: both need the GUI application's font database, so the picture and label
// file fuzzers start one on the offscreen platform.
#include <QGuiApplication>
#include <memory>

inline void StartFuzzApp(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
}
