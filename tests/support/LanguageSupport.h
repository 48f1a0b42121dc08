#pragma once
// Runs part of a test in one of the delivered languages: the file from resources/language
// becomes the program's language object while the scope lives. Test programs that use it
// link the engine.
#include <QString>
#include <gtest/gtest.h>

#include "engine/foundation/GLang.h"

namespace brxtest {

inline QString DeliveredLanguageFile(const QString &fileName)
{
    return QStringLiteral(BRX_SOURCE_DIR "/resources/language/") + fileName;
}

class TLanguageScope {
public:
    explicit TLanguageScope(const QString &fileName) : FSaved(gLang)
    {
        EXPECT_TRUE(FLang.LoadFile(DeliveredLanguageFile(fileName))) << fileName.toStdString();
        FLang.UpdateMsg();
        gLang = &FLang;
    }
    ~TLanguageScope() { gLang = FSaved; }
    TLanguageScope(const TLanguageScope &) = delete;
    TLanguageScope &operator=(const TLanguageScope &) = delete;

private:
    TGLang FLang;
    TGLang *FSaved;
};

} // namespace brxtest
