#!/usr/bin/env python3
"""The literal check on a repository of sample sources: each row a line of code, where it
stands, and what the check must say of its literal (the reason it gives, or nothing)."""
import os
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]

# (id, file, code, expected reason or None)
ROWS = [
    ('shown caption', 'designer/A.cpp', 'void f() { label->setText(QStringLiteral("Hello")); }', 'shown by setText'),
    ('caption from the texts', 'designer/A.cpp', 'void f() { label->setText(t.Caption); }', None),
    ('a key inside a shown call', 'designer/A.cpp',
     'void f() { setWindowTitle(s.Text(QStringLiteral("Title"), t.Title)); }', None),
    ('a format without words', 'designer/A.cpp',
     'void f() { label->setText(QStringLiteral("%1/%2").arg(a).arg(b)); }', None),
    ('thrown message', 'engine/A.cpp', 'void f() { throw EAppError(QStringLiteral("Cannot open %1").arg(f)); }',
     'shown by EAppError'),
    ('thrown standard exception', 'engine/A.cpp', 'void f() { throw std::runtime_error("bad data"); }', 'thrown'),
    ('a key looked up inside a throw', 'engine/A.cpp',
     'void f() { throw EAppError(LocalText(kSection, QLatin1StringView("sMsgBad"), t)); }', None),
    ('Chinese anywhere', 'data/A.cpp', 'const QString kName = QStringLiteral("标签");', 'Chinese or Korean text'),
    ('Korean anywhere', 'data/A.cpp', 'const char16_t *k = u"확인";', 'Chinese or Korean text'),
    ('a message held in a field', 'barcode/A.cpp', 'void f() { FErrorText = QStringLiteral("The text is too big."); }',
     'a message held in FErrorText'),
    ('a comparison is no assignment', 'barcode/A.cpp', 'bool f() { return FErrorText == QStringLiteral("Too big"); }',
     None),
    ('a line for the log', 'engine/A.cpp', 'void f() { gLog->WriteString(QStringLiteral("Language file not loaded")); }',
     None),
    ('a file name', 'engine/A.cpp', 'void f() { QFile file(QStringLiteral("Setting.ini")); }', None),
    ('a filter without words', 'designer/A.cpp', 'QString f() { return QtFileFilter(QStringLiteral("(*.txt)|*.txt")); }',
     None),
    ('a filter with words', 'designer/A.cpp',
     'QString f() { return QtFileFilter(QStringLiteral("Text File(*.txt)|*.txt")); }', 'shown by QtFileFilter'),
    ('a lambda body ends the call around it', 'designer/A.cpp',
     'void f() { connect(a, &A::b, [this] { Use(QStringLiteral("Some key")); }); }', None),
    ('a call inside a lambda', 'designer/A.cpp',
     'void f() { QTimer::singleShot(0, this, [this] { label->setText(QStringLiteral("Done")); }); }',
     'shown by setText'),
    ('a braced list inside the call', 'designer/A.cpp',
     'void f() { box->addItems({QStringLiteral("First row"), other}); }', 'shown by addItems'),
    ('a comment', 'designer/A.cpp', '// label->setText(QStringLiteral("Hello"));', None),
    ('Chinese default in a texts table', 'designer/ATexts.h', 'struct TATexts { QString A = QStringLiteral("中文"); };',
     None),
    ('English in a texts table', 'designer/ATexts.cpp',
     'TMessages Current() { return {QStringLiteral("Save complete")}; }',
     'English in a texts table, whose built-in texts are Chinese'),
    ('a section name in a texts table', 'designer/ATexts.cpp', 'BRX_DEFINE_TEXTS(TATexts, "FmData", kKeys)', None),
    ('tests may speak as they like', 'tests/A.cpp', 'void f() { label->setText(QStringLiteral("Hello")); }', None),
    ('a filter held in a constant array', 'designer/A.cpp', 'const char kPictureFilter[] = "Image Files|*.jpg";',
     'a message held in kPictureFilter'),
    ('an array of names is no message', 'designer/A.cpp', 'const char kNames[] = "Image Files";', None),
    # A library's message: English whatever the user chose, so wherever it may reach the user.
    ('a file error shown', 'engine/A.cpp',
     'void f() { RaiseFileError(&TAppTexts::sMsgCannotOpen, name, file.errorString()); }',
     "a library's message shown by RaiseFileError"),
    ('a file error inside our text', 'engine/A.cpp', 'void f() { throw EAppError(t.sMsg.arg(file.errorString())); }',
     "a library's message shown by EAppError"),
    ('a system error returned', 'platform/A.cpp', 'QString f() { return QString::fromLocal8Bit(std::strerror(errno)); }',
     "a library's message returned"),
    ('a file error held', 'platform/A.cpp', 'void f() { out.Failure = file.errorString(); }',
     "a library's message held in Failure"),
    ('a parser error handed to a helper', 'data/A.cpp', 'void f() { refuse(Utf8(result.description())); }',
     "a library's message passed to Utf8"),
    ('an SQL error thrown', 'engine/A.cpp', 'void f() { throw EAppError(query.lastError().text()); }',
     "a library's message shown by EAppError"),
    ('a library error for the log', 'engine/A.cpp',
     'void f() { gLog->WriteString(QStringLiteral("SQL"), query.lastError().text()); }', None),
    ('a library error turned into our text', 'engine/A.cpp', 'void f() { throw EAppError(SqlReason(query.lastError())); }',
     None),
    ('asking whether there is an error', 'engine/A.cpp', 'void f() { if (query.lastError().isValid()) g(); }', None),
    ('a declaration is no call', 'platform/A.h', 'class E { const char *what() const noexcept override; };', None),
]


def run(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stderr


def main():
    failures = []
    for row_id, path, code, expected in ROWS:
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(['git', 'init', '-q', root], check=True)
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(code + '\n')
            code_, said = run(root)
            found = [line for line in said.splitlines() if line.startswith(path + ':')]
            if expected is None and (found or code_ != 0):
                failures.append(f'{row_id}: reported {found or said}')
            elif expected is not None and not (len(found) == 1 and found[0].endswith(f'({expected})')):
                failures.append(f'{row_id}: expected "{expected}", got {found}')

    # The allow-list lets a listed literal through, and an entry that matches nothing fails.
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(['git', 'init', '-q', root], check=True)
        os.makedirs(os.path.join(root, 'designer'))
        os.makedirs(os.path.join(root, 'scripts'))
        with open(os.path.join(root, 'designer', 'A.cpp'), 'w', encoding='utf-8') as f:
            f.write('void f() { setWindowTitle(QStringLiteral("Brindomex")); }\n')
        allowed = os.path.join(root, 'scripts', 'literals-allowed')
        with open(allowed, 'w', encoding='utf-8') as f:
            f.write('# names\ndesigner/A.cpp\tBrindomex\tthe program\'s name\n')
        code_, said = run(root)
        if code_ != 0:
            failures.append(f'allowed literal: {said}')
        with open(allowed, 'a', encoding='utf-8') as f:
            f.write('designer/A.cpp\tGone\tno longer there\n')
        code_, said = run(root)
        if code_ == 0 or 'matches nothing' not in said:
            failures.append(f'stale entry: {said}')

    for failure in failures:
        print(failure)
    print(f'{len(ROWS) + 2 - len(failures)} of {len(ROWS) + 2} cases as expected')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
