#pragma once
// The tables a journey's steps are drawn from and read by: the kinds of step, the surface's
// keys, the main window's commands (its own command table, each with what it may do to the
// document and the file) and the values typed into entries.
#include <QString>
#include <Qt>
#include <cstdint>
#include <span>

struct TCommandRow;

namespace brxtest {

enum TStepKind {
    skClickItem,
    skClickEmpty,
    skDragItem,
    skKey,
    skPanelEdit,
    skCommand,
    skGridRow,
    skGridKey,
    skDoubleClick,
    skCtrlClick,
    skBandSelect,
    skHandle,
    skPanelControl,
    skDataControl,
    skActivate,
    skLock,
    skEditUnchanged,
    skView,
    skOutsideRewrite,
    skListEdit,
    skDragCut,
    skPressHere,
    skCount
};

struct TKindRow {
    const char *name;
    int weight;
    // A slot may report an error in the step: it hands the program something it may refuse
    // (a typed value, a dialog's OK, a file, a command).
    bool mayReport;
};
const TKindRow &KindRow(int kind);
QString KindName(int kind);

struct TKeyRow {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned licence;
};
// The key `a` picks (modulo the table).
const TKeyRow &KeyOf(std::uint32_t a);

// The main window's commands, as its command table has them.
std::span<const TCommandRow> Commands();
// The command `a` picks (modulo the table).
const TCommandRow &CommandOf(std::uint32_t a);
// What the command may do (DesignInvariants.h's licence); an edit unless named otherwise.
unsigned CommandLicence(const TCommandRow &row);

// A panel entry's value and how it is left: `b` = 2 x value + (1: Enter, 0: Tab).
QString TypedValue(std::uint32_t b);
bool LeftWithEnter(std::uint32_t b);

} // namespace brxtest
