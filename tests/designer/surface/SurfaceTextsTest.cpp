// The property panel's captions in every delivered language file.
#include <gtest/gtest.h>

#include "designer/surface/SurfaceTexts.h"
#include "tests/support/LanguageSupport.h"

TEST(SurfaceTexts, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TSurfaceTexts::Keys());
}
