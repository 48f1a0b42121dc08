#pragma once
// The user's locale, and with it the ANSI code page, set for a scope and given back after.
#include <QLocale>

#include "platform/UserLocale.h"

namespace brxtest {

class TUserLocaleScope {
public:
    explicit TUserLocaleScope(const QLocale &locale) : FSaved(UserLocale()) { SetUserLocale(locale); }
    ~TUserLocaleScope() { SetUserLocale(FSaved); }
    TUserLocaleScope(const TUserLocaleScope &) = delete;
    TUserLocaleScope &operator=(const TUserLocaleScope &) = delete;

private:
    QLocale FSaved;
};

} // namespace brxtest
