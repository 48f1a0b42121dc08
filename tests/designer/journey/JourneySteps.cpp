/*
 * Generates, writes, reads and describes the steps of a journey, and reports how often each step
 * was taken. RandomJourney draws each step's kind by the weights of the kind table and hands out
 * commands in table order from the seed's own share, so that the fixed seeds together cover the
 * command table. It also marks the steps that begin from a saved document. JourneyText and
 * ParseJourney turn steps into "saved kind a b" parts joined by "; " and back, with commands and
 * keys written by name. AddTaken sums the counts of several runs, and TakenReport lists each kind
 * and command and names those never taken.
 */
#include "tests/designer/journey/JourneySteps.h"

#include <QRandomGenerator>
#include <QStringList>

#include "designer/main/MainCommandTable.h"
#include "tests/designer/journey/Journey.h"
#include "tests/designer/journey/JourneyRunner.h"

namespace brxtest {

namespace {

// What a command may do beyond an edit (the default, so that a new command is held to the
// edit's rules until it is named here).
struct TCommandLicence {
    // Compared with a command row's name by qstrcmp, so the two must match exactly.
    const char *name;
    // A bitwise OR of the sl flags the command is allowed beyond an edit.
    unsigned licence;
};

// clang-format off
const TCommandLicence kCommandLicences[] = {
    // New, Open and exit ask whether to save; what they hand over is checked as handed over.
    {"ActionNew",          slSave},
    {"ActionOpen",         slSave},
    {"ActionExit",         slSave},
    {"ActionSave",         slEdit | slSave},
    {"ActionSaveAs",       slEdit | slSave},
    // A print moves the serial numbers and records on and saves that.
    {"ActionPrint",        slEdit | slSave | slSaveIfModified | slProgress},
    {"ActionPreview",      slSaveIfModified},
    {"ActionSaveToPic",    slLook},
    {"ActionLarger",       slLook},
    {"ActionSmall",        slLook},
    {"ActionChinese",      slLook},
    {"ActionTraditional",  slLook},
    {"ActionEnglish",      slLook},
    {"ActionPortugal",     slLook},
    {"ActionKorean",       slLook},
    {"ActionPrintService", slLook},
    {"ActionManual",       slLook},
    {"ActionAbout",        slLook},
    {"ActionLink",         slLook},
    {"ActionData",         slLook},
    // The settings these edit are saved at their OK; their runs print.
    {"ActionScanWork",     slEdit | slSave | slProgress},
    {"ActionSearchWork",   slEdit | slSave | slProgress},
    {"ActionDB",           slEdit | slSave},
    {"ActionTxtData",      slEdit | slSave},
};
// clang-format on

// clang-format off
const TKeyRow kKeys[] = {
    {"Left",       Qt::Key_Left,   Qt::NoModifier,      slEdit},
    {"Right",      Qt::Key_Right,  Qt::NoModifier,      slEdit},
    {"Up",         Qt::Key_Up,     Qt::NoModifier,      slEdit},
    {"Down",       Qt::Key_Down,   Qt::NoModifier,      slEdit},
    {"Ctrl+Right", Qt::Key_Right,  Qt::ControlModifier, slEdit},
    {"Ctrl+Down",  Qt::Key_Down,   Qt::ControlModifier, slEdit},
    {"Alt+Right",  Qt::Key_Right,  Qt::AltModifier,     slEdit},
    {"Delete",     Qt::Key_Delete, Qt::NoModifier,      slEdit},
    {"Ctrl+Z",     Qt::Key_Z,      Qt::ControlModifier, slEdit},
    {"Ctrl+R",     Qt::Key_R,      Qt::ControlModifier, slEdit},
    {"N",          Qt::Key_N,      Qt::NoModifier,      slLook},
    {"M",          Qt::Key_M,      Qt::NoModifier,      slLook},
    {"+",          Qt::Key_Plus,   Qt::NoModifier,      slEdit},
    {"-",          Qt::Key_Minus,  Qt::NoModifier,      slEdit},
    {"Ctrl+=",     Qt::Key_Equal,  Qt::ControlModifier, slLook},
    {"Ctrl+-",     Qt::Key_Minus,  Qt::ControlModifier, slLook},
    {"Ctrl+0",     Qt::Key_0,      Qt::ControlModifier, slLook},
    {"Ctrl+9",     Qt::Key_9,      Qt::ControlModifier, slLook},
    {"Ctrl+S",     Qt::Key_S,      Qt::ControlModifier, slEdit | slSave},
    {"Ctrl+A",     Qt::Key_A,      Qt::ControlModifier, slLook},
    {"Ctrl+C",     Qt::Key_C,      Qt::ControlModifier, slEdit},
    {"Ctrl+Left",  Qt::Key_Left,   Qt::ControlModifier, slEdit},
    {"Ctrl+Up",    Qt::Key_Up,     Qt::ControlModifier, slEdit},
    {"Alt+Left",   Qt::Key_Left,   Qt::AltModifier,     slEdit},
    {"Alt+Up",     Qt::Key_Up,     Qt::AltModifier,     slEdit},
    {"Alt+Down",   Qt::Key_Down,   Qt::AltModifier,     slEdit},
};
// clang-format on

// clang-format off
const TKindRow kKinds[skCount] = {
    {"click-item",      5, false},
    {"click-empty",     2, false},
    {"drag-item",       3, false},
    {"key",             5, false},
    {"panel-edit",      7, true},
    {"command",         9, true},
    {"grid-row",        2, false},
    {"grid-key",        1, false},
    {"double-click",    2, true},
    {"ctrl-click",      2, false},
    {"band-select",     2, false},
    {"handle",          3, false},
    {"panel-control",   4, true},
    {"data-control",    2, true},
    {"activate",        2, false},
    {"lock",            1, true},
    {"edit-unchanged",  2, true},
    {"view",            2, false},
    {"outside-rewrite", 1, true},
    {"list-edit",       1, true},
    {"drag-cut",        1, false},
    {"press-here",      2, false},
};
// clang-format on

template <typename T, std::size_t N> constexpr std::uint32_t Count(const T (&)[N])
{
    // The array's element count, used as the bound of the modulo that picks a key.
    return std::uint32_t(N);
}

} // namespace

std::span<const TCommandRow> Commands()
{
    return MainCommands();
}

unsigned CommandLicence(const TCommandRow &row)
{
    // The first entry with a matching name wins; a command that has no entry falls through to
    // slEdit alone.
    for (const TCommandLicence &entry : kCommandLicences)
        if (qstrcmp(entry.name, row.name) == 0)
            return entry.licence;
    return slEdit;
}

const TKindRow &KindRow(int kind)
{
    // Has no range check, so `kind` must lie in [0, skCount); KindName is the checked form and
    // returns an empty string outside that range.
    return kKinds[kind];
}

QString KindName(int kind)
{
    return kind >= 0 && kind < skCount ? QLatin1String(kKinds[kind].name) : QString();
}

const TCommandRow &CommandOf(std::uint32_t a)
{
    // `a` wraps around the table, so any number names a command: with 30 commands, a = 35 picks
    // row 5.
    return Commands()[a % Commands().size()];
}

const TKeyRow &KeyOf(std::uint32_t a)
{
    return kKeys[a % Count(kKeys)];
}

// A panel entry's value and how it is left: `b` = 2 x value + (1: Enter, 0: Tab).
QString TypedValue(std::uint32_t b)
{
    // The value's index is b / 2 and the low bit chooses how the entry is left; for example, b = 7
    // types value 3 and leaves with Enter.
    return JourneyValue(b / 2);
}
bool LeftWithEnter(std::uint32_t b)
{
    return b % 2 == 1;
}

namespace {

// A name in a regression row for a command or a key, or the number itself.
std::uint32_t ParseA(int kind, const QString &word)
{
    // A plain number is kept as the raw index, so hand-written rows may give numbers. A name is
    // turned into its table index, and an unknown name gives 0.
    bool number = false;
    const std::uint32_t value = word.toUInt(&number);
    if (number)
        return value;
    if (kind == skCommand)
        for (std::size_t i = 0; i < Commands().size(); ++i)
            if (word == QLatin1String(Commands()[i].name))
                return std::uint32_t(i);
    if (kind == skKey)
        for (std::uint32_t i = 0; i < Count(kKeys); ++i)
            if (word == QLatin1String(kKeys[i].name))
                return i;
    return 0;
}

QString TextOfA(const TJourneyStep &step)
{
    // The name written is the one at the wrapped index, so after a round trip through ParseA the
    // step holds that index rather than the original `a`, and it still picks the same command or
    // key.
    if (step.kind == skCommand)
        return QLatin1String(CommandOf(step.a).name);
    if (step.kind == skKey)
        return QLatin1String(KeyOf(step.a).name);
    return QString::number(step.a);
}

} // namespace

TJourneySteps RandomJourney(std::uint64_t seed, int steps)
{
    // The generator depends only on `seed`, so the same seed and step count always give the same
    // journey.
    QRandomGenerator random(quint64(seed) * 0x9E3779B97F4A7C15ULL + 1);
    int total = 0;
    for (const TKindRow &kind : kKinds)
        total += kind.weight;
    // The fixed seeds share the command table out: seed s takes its commands in table order
    // from its own share on, so that together they take every command.
    const std::uint32_t share = (std::uint32_t(Commands().size()) + kFixedSeeds - 1) / kFixedSeeds;
    // Seed 1 starts at 0, seed 2 at one share and so on, with seed kFixedSeeds at the last share.
    // With 4 seeds and a share of 8, seed 4 starts at 24 and seed 5 starts at 0 again, like seed
    // 1.
    std::uint32_t command = std::uint32_t((seed + kFixedSeeds - 1) % kFixedSeeds) * share;
    TJourneySteps journey;
    for (int i = 0; i < steps; ++i) {
        // Picks a kind with a probability proportional to its weight. The pick is reduced by each
        // weight in turn until it falls inside one: with weights 5, 2, 3…, a pick of 6 becomes 1
        // after the first kind and lands on click-empty.
        int pick = int(random.bounded(quint32(total)));
        int kind = 0;
        while (pick >= kKinds[kind].weight)
            pick -= kKinds[kind++].weight;
        // Both numbers are drawn for every step, even for a command whose `a` is then replaced, so
        // that each step consumes the same two draws whatever its kind.
        const std::uint32_t a = random.bounded(1000u), b = random.bounded(1000u);
        // The command counter runs on past its share and wraps at the table's end.
        journey.push_back({kind, kind == skCommand ? command++ % std::uint32_t(Commands().size()) : a, b});
    }
    // The first step of each kind begins from a saved document, and so does each command of
    // the seed's own share: the seeds that reach it beyond their share take it from whatever
    // state they are in (New and Open then ask whether to save).
    QSet<int> met;
    std::uint32_t commands = 0;
    for (TJourneyStep &step : journey) {
        // `commands` counts only command steps, because && skips the increment for other kinds;
        // the first `share` commands, which are those of the seed's own share, count as own.
        const bool ownCommand = step.kind == skCommand && commands++ < share;
        // A step begins from a saved document when it is the first of its kind or one of the
        // seed's own commands.
        step.saved = !met.contains(step.kind) || ownCommand;
        met << step.kind;
    }
    return journey;
}

QString JourneyText(const TJourneySteps &steps)
{
    QStringList parts;
    // Gives a part such as "saved command ActionNew 512"; without the "saved " prefix the part has
    // three words.
    for (const TJourneyStep &step : steps)
        parts << QStringLiteral("%1%2 %3 %4")
                     .arg(step.saved ? QStringLiteral("saved ") : QString(), KindName(step.kind), TextOfA(step))
                     .arg(step.b);
    return parts.join(QStringLiteral("; "));
}

TJourneySteps ParseJourney(const QString &text)
{
    TJourneySteps steps;
    // Parts are separated by ';' and words by blanks, with empty pieces skipped. A part that does
    // not end up with exactly three words, or whose first word is no kind's name, is dropped
    // without notice.
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts)) {
        QStringList words = part.split(u' ', Qt::SkipEmptyParts);
        const bool saved = words.size() == 4 && words[0] == QLatin1String("saved");
        if (saved)
            words.removeFirst();
        if (words.size() != 3)
            continue;
        for (int kind = 0; kind < skCount; ++kind)
            if (words[0] == QLatin1String(kKinds[kind].name))
                steps.push_back({kind, ParseA(kind, words[1]), words[2].toUInt(), saved});
    }
    return steps;
}

QString StepDescription(const TJourneyStep &step)
{
    // The head is the same text JourneyText writes; the cases below add what `a` and `b` stand for
    // in that kind of step.
    const QString head = QStringLiteral("%1%2 %3 %4")
                             .arg(step.saved ? QStringLiteral("saved ") : QString(), KindName(step.kind), TextOfA(step))
                             .arg(step.b);
    switch (step.kind) {
    case skKey:
        return head + QStringLiteral("  (key %1)").arg(QLatin1String(KeyOf(step.a).name));
    case skCommand:
        return head +
               QStringLiteral("  (%1, dialogs answered by %2)").arg(QLatin1String(CommandOf(step.a).name)).arg(step.b);
    case skPanelEdit:
        return head + QStringLiteral("  (entry %1 of the frame, types \"%2\", then %3)")
                          .arg(step.a)
                          .arg(TypedValue(step.b).left(20))
                          .arg(LeftWithEnter(step.b) ? QStringLiteral("Enter") : QStringLiteral("Tab"));
    case skDoubleClick:
        // An odd `a` names item a / 2, so a = 7 is item 3, and an even `a` stands for the empty
        // label.
        return head + (step.a % 2 ? QStringLiteral("  (on item %1)").arg(step.a / 2)
                                  : QStringLiteral("  (on the empty label)"));
    case skClickItem:
    case skDragItem:
    case skCtrlClick:
        return head + QStringLiteral("  (item %1 in the order of the document's items)").arg(step.a);
    case skHandle:
        // The corner is b % 4 and the distance is b / 4 % 4 mm: b = 13 gives corner 1, moved 3 mm.
        return head +
               QStringLiteral("  (corner %1 of item %2, moved %3 mm)").arg(step.b % 4).arg(step.a).arg(step.b / 4 % 4);
    case skLock:
        return head + (step.a % 2 ? QStringLiteral("  (lock toggled from a double click on the empty label)")
                                  : QStringLiteral("  (lock toggled from the paper frame's button)"));
    case skEditUnchanged: {
        static const char *const editors[] = {"the content editor", "the label properties", "a parameter's editor",
                                              "a serial number's editor"};
        return head + QStringLiteral("  (%1, OK without a change)").arg(QLatin1String(editors[step.a % 4]));
    }
    case skActivate:
        return head + (step.a % 2 ? QStringLiteral("  (another window activated)")
                                  : QStringLiteral("  (another window activated, then this one)"));
    case skOutsideRewrite:
        return head + QStringLiteral("  (the watched record file rewritten, the watch's interval passed)");
    case skPressHere:
        return head + QStringLiteral("  (a click on item %1, key %2, a click where the pointer rests)")
                          .arg(step.a)
                          .arg(QLatin1String(KeyOf(step.b).name));
    case skDragCut:
        return head +
               QStringLiteral("  (item %1 dragged, the drag cut by %2, the button released elsewhere)")
                   .arg(step.a)
                   .arg(step.b / 49 % 2 ? QStringLiteral("another window taking the focus") : QStringLiteral("Esc"));
    case skListEdit:
        return head + (step.a % 2 ? QStringLiteral("  (a serial number's current value edited in its list)")
                                  : QStringLiteral("  (a parameter's value edited in its list)"));
    default:
        return head;
    }
}

// Lists the kinds in table order and then "command " plus each command's name. These are the keys
// under which TakenReport looks up the counts.
QStringList EveryStepTaken()
{
    QStringList names;
    for (const TKindRow &kind : kKinds)
        names << QLatin1String(kind.name);
    for (const TCommandRow &row : Commands())
        names << QStringLiteral("command ") + QLatin1String(row.name);
    return names;
}

void AddTaken(TTakenCounts &into, const TTakenCounts &counts)
{
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // operator[] adds a name missing from `into` before adding to it, so counts from any run
        // are merged.
        into[it.key()].times += it->times;
        into[it.key()].fromClean += it->fromClean;
    }
}

QString TakenReport(const TTakenCounts &counts)
{
    QStringList lines, never, neverClean;
    for (const QString &name : EveryStepTaken()) {
        // A name with no entry is read as a default-constructed TTaken. Names in `counts` that
        // this list lacks are not reported.
        const TTaken taken = counts.value(name);
        lines << QStringLiteral("%1: %2 taken, %3 from clean").arg(name).arg(taken.times).arg(taken.fromClean);
        // A step never taken goes into `never` only, and one taken but never from clean goes into
        // `neverClean`, so no name appears in both.
        if (taken.times == 0)
            never << name;
        else if (taken.fromClean == 0)
            neverClean << name;
    }
    if (!never.isEmpty())
        lines << QStringLiteral("never taken: ") + never.join(QStringLiteral(", "));
    if (!neverClean.isEmpty())
        lines << QStringLiteral("never taken from clean: ") + neverClean.join(QStringLiteral(", "));
    return lines.join(u'\n');
}

} // namespace brxtest
