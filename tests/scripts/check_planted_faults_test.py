#!/usr/bin/env python3
"""The planted-fault check on a repository made for the purpose: one source file, a ninja build
whose test programs are small scripts that fail when the source holds the word FAULT (and
sleep on SLOW), and a table per case. Each case: what the check says, how it ends, and that
the source and the build tree are as they were afterwards. A file "broken" beside the sources
makes every test fail, fault or not."""
import importlib.machinery
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

CHECK = Path(sys.argv[1])


def check_suites():
    loader = importlib.machinery.SourceFileLoader('check_planted_faults', str(CHECK))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module.SUITES


# The test programs the check builds and runs, as the check itself names them.
PROGRAMS = sorted({suite[1] for suite in check_suites()})
SOURCE = 'int first = 1;\nint second = 2;\nint second_again = 2;\n'

FAKE_TEST = '''#!/usr/bin/env python3
import os, sys, time
text = open(%r).read()
if os.path.exists(%r):
    text += 'FAULT'

if 'SLOW' in text:
    time.sleep(60)
print('[ RUN      ] Fake.Test')
if 'FAULT' in text:
    print('fake.cpp:1: Failure')
    print('[  FAILED  ] Fake.Test (1 ms)')
    sys.exit(1)
print('[       OK ] Fake.Test (1 ms)')
'''


def make_repo(root, rows):
    (root / 'scripts').mkdir(parents=True)
    shutil.copy(CHECK, root / 'scripts' / CHECK.name)
    (root / 'scripts' / (CHECK.name + '.rows')).write_text(rows)
    (root / 'src').mkdir()
    (root / 'src' / 'a.cpp').write_text(SOURCE)
    build = root / 'build'
    (build / 'bin').mkdir(parents=True)
    (build / 'fake.py').write_text(FAKE_TEST % (str(root / 'src' / 'a.cpp'), str(root / 'broken')))
    lines = ['rule program', '  command = cp fake.py $out && chmod +x $out', '']
    for program in PROGRAMS:
        lines.append(f'build bin/{program}: program ../src/a.cpp | fake.py')
        lines.append(f'build {program}: phony bin/{program}')
    (build / 'build.ninja').write_text('\n'.join(lines) + '\n')
    subprocess.run(['ninja', '-C', str(build)], check=True, capture_output=True)
    # The source older than what was built from it, as in a tree built a while ago.
    os.utime(root / 'src' / 'a.cpp', ns=(1_000_000_000_000_000_000, 1_000_000_000_000_000_000))
    return build


def row(row_id, find, put):
    return f'id: {row_id}\nfault: {row_id} as a user meets it\nfile: src/a.cpp\nfind: {find}\nput: {put}\n\n'


def tree_state(root):
    source = root / 'src' / 'a.cpp'
    times = {path: path.stat().st_mtime_ns for path in (root / 'build').rglob('*') if path.is_file()}
    return source.read_bytes(), source.stat().st_mtime_ns, times


# (id, rows, expected exit status, text the output must hold, signal sent after a moment or None,
#  tests failing without a fault)
CASES = [
    ('caught', row('caught', 'first = 1', 'first = FAULT'), 0, 'caught', None, False),
    ('missed', row('missed', 'first = 1', 'first = 3'), 1, 'MISSED', None, False),
    ('text not found', row('gone', 'third = 3', 'third = FAULT'), 2, 'stands 0 times', None, False),
    ('text found twice', row('twice', '= 2;', '= FAULT;'), 2, 'stands 2 times', None, False),
    ('a line break makes it unique', row('unique', '= 2;\\nint second_again', '= FAULT;\\nint second_again'),
     0, 'caught', None, False),
    ('one caught, one missed', row('caught', 'first = 1', 'first = FAULT') + row('missed', 'first = 1', 'first = 3'),
     1, 'MISSED', None, False),
    ('stopped while the tests run', row('slow', 'first = 1', 'first = SLOW'), 130, 'putting the tree back',
     signal.SIGTERM, False),
    ('a test that fails anyway catches nothing', row('harmless', 'first = 1', 'first = 3'), 2,
     'fail with no fault planted', None, True),
]


def run_case(case_id, rows, expected, text, stop, broken):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        make_repo(root, rows)
        if broken:
            (root / 'broken').touch()
        before = tree_state(root)
        process = subprocess.Popen([sys.executable, str(root / 'scripts' / CHECK.name)], cwd=root,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if stop:
            time.sleep(3)
            process.send_signal(stop)
        output, _ = process.communicate(timeout=120)
        problems = []
        if process.returncode != expected:
            problems.append(f'exit status {process.returncode}, expected {expected}')
        if text not in output:
            problems.append(f'no "{text}" in the output')
        after = tree_state(root)
        if after[0] != before[0]:
            problems.append('the source differs')
        if after[1] != before[1]:
            problems.append('the source has another time')
        changed = [str(path.relative_to(root)) for path, mtime in after[2].items() if before[2].get(path) != mtime]
        if changed:
            problems.append('build files with other times: ' + ', '.join(changed))
        if (root / 'build' / '.planted-faults').exists():
            problems.append('the kept bytes were left in the build tree')
        ninja = subprocess.run(['ninja', '-C', str(root / 'build'), '-n'], capture_output=True, text=True)
        if 'no work to do' not in ninja.stdout:
            problems.append('ninja finds work to do')
        if problems:
            return [f'{case_id}: ' + '; '.join(problems) + '\n' + output]
        return []


def run_mended_leftover():
    """A run killed outright left a.cpp planted: the next run puts it back before anything."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        make_repo(root, row('caught', 'first = 1', 'first = FAULT'))
        kept = root / 'build' / '.planted-faults' / 'src'
        kept.mkdir(parents=True)
        (kept / 'a.cpp').write_text(SOURCE)
        (root / 'src' / 'a.cpp').write_text(SOURCE.replace('first = 1', 'first = FAULT'))
        result = subprocess.run([sys.executable, str(root / 'scripts' / CHECK.name)], cwd=root, capture_output=True,
                                text=True, timeout=120)
        problems = []
        if 'put back src/a.cpp' not in result.stdout:
            problems.append('the leftover was not named')
        if (root / 'src' / 'a.cpp').read_text() != SOURCE:
            problems.append('the source was not put back')
        if result.returncode != 0:
            problems.append(f'exit status {result.returncode}')
        return [f'leftover mended: ' + '; '.join(problems) + '\n' + result.stdout + result.stderr] if problems else []


def main():
    failures = []
    for case in CASES:
        failures += run_case(*case)
    failures += run_mended_leftover()
    for failure in failures:
        print(failure)
    print(f'{len(CASES) + 1 - len(failures)} passed, {len(failures)} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
