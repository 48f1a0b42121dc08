#pragma once
// Pictures may hold text (SVG, metafiles), and drawing text needs the GUI application's
// font database: every picture fuzzer starts one on the offscreen platform.
#include <QGuiApplication>
#include <memory>

inline void StartFuzzApp(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
}
